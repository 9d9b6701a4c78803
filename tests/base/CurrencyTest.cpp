/*
 * Pins the behaviour of Currency, a signed 64-bit count of ten-thousandths, so that 1.5 is held as
 * raw 15000. Most tests walk a table of cases: money() turns the amounts written as text into
 * values, name() labels the rounding rule, and SCOPED_TRACE tells which row failed. Since money()
 * relies on Currency::parse, a fault in parsing also shows up in the arithmetic tests, so the
 * parsing results are best read first. Results that do not fit the range must throw
 * CurrencyOverflow and never wrap.
 */
#include "base/Currency.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{

// As an amount this is 922337203685477.5807. The lower end is one ten-thousandth larger in size,
// so it has no positive counterpart, which is the source of several edge cases below.
constexpr qint64 RawMax = std::numeric_limits<qint64>::max();
constexpr qint64 RawMin = std::numeric_limits<qint64>::min();

// Throws on text that does not parse, so a mistyped amount in a table stops the test with its text
// instead of being compared as some other value.
Currency money(const char* text)
{
    const auto parsed = Currency::parse(QString::fromUtf8(text));
    if (!parsed)
        throw std::invalid_argument(std::string("test amount does not parse: ") + text);
    return *parsed;
}

const char* name(Rounding rounding)
{
    // There is no default branch, so a compiler with switch warnings on can point out a rounding
    // rule added later. The "?" is reached only by a value outside the enumeration.
    switch (rounding) {
    case Rounding::Truncate:
        return "Truncate";
    case Rounding::HalfEven:
        return "HalfEven";
    case Rounding::HalfUp:
        return "HalfUp";
    }
    return "?";
}

// ---- parsing ----

struct ParseCase {
    const char* text; // UTF-8
    std::optional<qint64> raw;
};

// The number is the raw value, so "12.5" gives 125000; nullopt means the text must be refused.
// Where separators are used, the first group has one to three digits and each later one exactly
// three: "1,234,567.89" passes, "1,23,456" does not. A fifth decimal is refused even when it is
// zero, as in "1.00000".
const ParseCase parseCases[] = {
    {"0", 0},
    {"12", 120000},
    {"-12", -120000},
    {"+12", 120000},
    {"  12.5\t", 125000},
    {"1,234,567.89", 12345678900},
    {"1234567.8900", 12345678900},
    {"0.0001", 1},
    {"-0.0001", -1},
    {".5", 5000},
    {"5.", 50000},
    {"-0", 0},
    {"007", 70000},
    {"۱۲۳٬۴۵۶٫۷۸", 1234567800}, // Persian digits and separators
    {"٣٫١٤١٥", 31415},          // Arabic-Indic digits
    {"۱,۲۳۴.۵", 12345000},      // Persian digits, ASCII separators
    {"١٢۳", 1230000},           // mixed digit sets, as keyboards produce them
    {"922,337,203,685,477.5807", RawMax},
    {"-922337203685477.5808", RawMin},

    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {".", std::nullopt},
    {"-.", std::nullopt},
    {"1,5", std::nullopt}, // a comma is never a decimal point
    {"1,23", std::nullopt},
    {"1234,567", std::nullopt},
    {"1,23,456", std::nullopt},
    {"1,234,56", std::nullopt},
    {"1,234,5678", std::nullopt},
    {"12,34.5", std::nullopt},
    {",123", std::nullopt},
    {"123,", std::nullopt},
    {"1,,234", std::nullopt},
    {"٬۱۲۳", std::nullopt},
    {"1.23456", std::nullopt}, // refused, not rounded
    {"1.00000", std::nullopt},
    {"0.00005", std::nullopt},
    {"1 234", std::nullopt},
    {"12a", std::nullopt},
    {"1e5", std::nullopt},
    {"0x10", std::nullopt},
    {"--1", std::nullopt},
    {"- 1", std::nullopt},
    {"+-1", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1.5,0", std::nullopt},
    {"١٫٢٫٣", std::nullopt},
    {"(5)", std::nullopt},
    {"12−3", std::nullopt}, // U+2212
    {"922337203685477.5808", std::nullopt},
    {"-922337203685477.5809", std::nullopt},
    {"1000000000000000", std::nullopt},
    {"99999999999999999999999999999999999999999", std::nullopt},
    {"340282366920938463463374607431768211457", std::nullopt}, // 2^128 + 1: would wrap to 1
};

TEST(CurrencyTest, ParsesValidTextAndRefusesEverythingElse)
{
    for (const ParseCase& c : parseCases) {
        SCOPED_TRACE(c.text);
        const std::optional<Currency> parsed = Currency::parse(QString::fromUtf8(c.text));
        // This has to be an ASSERT, because parsed is dereferenced below. On a mismatch it leaves
        // the whole test, so later rows are not tried.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (c.raw) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
}

// ---- formatting ----

struct FormatCase {
    qint64 raw;
    // -1 shows as many decimals as the amount needs, without trailing zeros. Zero or more fixes
    // the count: raw 15000 with 6 gives "1.500000".
    int decimals;
    bool grouped;
    const char* expected;
};

// Rounding happens on the text alone: raw 12345 is 1.2345 and shows as 1.23, while raw 12350 is
// 1.2350, a tie, and shows as 1.24. That is why RawMax can show as ...478, an amount Currency
// itself cannot hold. Raw -4000 is -0.4, which rounds to zero and must lose its sign.
const FormatCase formatCases[] = {
    {0, -1, false, "0"},
    {15000, -1, false, "1.5"},
    {-15000, -1, false, "-1.5"},
    {1, -1, false, "0.0001"},
    {-1, -1, false, "-0.0001"},
    {10000000, -1, false, "1000"},
    {10000000, -1, true, "1,000"},
    {9990000, -1, true, "999"},
    {12345675000, -1, true, "1,234,567.5"},
    {-10000000, -1, true, "-1,000"},
    {12345678900, 2, true, "1,234,567.89"},
    {10000, 2, false, "1.00"},
    {10000, 4, false, "1.0000"},
    {15000, 6, false, "1.500000"},
    {12345, 2, false, "1.23"},
    {12350, 2, false, "1.24"}, // shown half away from zero
    {-12350, 2, false, "-1.24"},
    {-5000, 0, false, "-1"},
    {-4000, 0, false, "0"}, // never "-0"
    {RawMax, -1, true, "922,337,203,685,477.5807"},
    {RawMin, -1, true, "-922,337,203,685,477.5808"},
    {RawMax, 0, true, "922,337,203,685,478"}, // rounding past the range still formats
    {RawMin, 2, false, "-922337203685477.58"},
};

TEST(CurrencyTest, FormatsWithDecimalsAndGrouping)
{
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(testing::Message() << c.raw << " decimals " << c.decimals << " grouped " << c.grouped);
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(c.decimals, c.grouped), QString::fromUtf8(c.expected));
    }
}

TEST(CurrencyTest, FormatGroupedDropsTrailingZeroDecimals)
{
    // Same result as toString(-1, true): grouped, with just the decimals that are needed.
    EXPECT_EQ(money("1234567.5000").formatGrouped(), u"1,234,567.5"_s);
    EXPECT_EQ(money("-1000").formatGrouped(), u"-1,000"_s);
    EXPECT_EQ(money("0.0100").formatGrouped(), u"0.01"_s);
}

TEST(CurrencyTest, FormattedTextParsesBackToTheSameAmount)
{
    for (qint64 raw :
         {qint64(0), qint64(1), qint64(-1), qint64(12345678900), qint64(-10000000), RawMax, RawMin}) {
        const Currency amount = Currency::fromRaw(raw);
        // parse() returns an optional, and an empty one never equals an amount, so a refusal fails
        // here without being dereferenced. RawMin is the hard value: a parser that built the
        // positive number first and then negated it would overflow.
        EXPECT_EQ(Currency::parse(amount.toString()), amount) << raw;
        EXPECT_EQ(Currency::parse(amount.formatGrouped()), amount) << raw;
    }
}

// ---- rounding ----

struct WholeRoundingCase {
    const char* amount;
    const char* truncate;
    const char* halfEven;
    const char* halfUp;
};

// Ties tell the rules apart: 2.5 gives 2, 2 and 3, while 3.5 gives 3, 4 and 4. HalfUp moves away
// from zero, so -2.5 becomes -3 and not -2. One ten-thousandth off the tie is enough to decide:
// 2.4999 goes down and 2.5001 up under both half rules.
const WholeRoundingCase wholeRoundingCases[] = {
    {"2.5", "2", "2", "3"},     {"3.5", "3", "4", "4"},    {"-2.5", "-2", "-2", "-3"},
    {"-3.5", "-3", "-4", "-4"}, {"0.5", "0", "0", "1"},    {"-0.5", "0", "0", "-1"},
    {"2.4999", "2", "2", "2"},  {"2.5001", "2", "3", "3"}, {"-2.5001", "-2", "-3", "-3"},
    {"7", "7", "7", "7"},
};

TEST(CurrencyTest, RoundsToWholeAmountsByEachRule)
{
    for (const WholeRoundingCase& c : wholeRoundingCases) {
        SCOPED_TRACE(c.amount);
        const Currency amount = money(c.amount);
        EXPECT_EQ(amount.round(0, Rounding::Truncate), money(c.truncate));
        EXPECT_EQ(amount.round(0, Rounding::HalfEven), money(c.halfEven));
        EXPECT_EQ(amount.round(0, Rounding::HalfUp), money(c.halfUp));
    }
}

struct RoundCase {
    const char* amount;
    // Negative values count places to the left of the point: -3 rounds to thousands, so 1500
    // becomes 2000 under HalfUp.
    int decimals;
    Rounding rounding;
    const char* expected;
};

// HalfEven looks at the last digit kept: 1.2350 goes to 1.24 because 3 is odd, 1.2250 stays at
// 1.22 because 2 is even. Four or more decimals leave the amount as it is. At -30 the rounding
// step is far larger than 64 bits can hold, and the answer must still be plain 0.
const RoundCase roundCases[] = {
    {"1.2399", 2, Rounding::Truncate, "1.23"},
    {"-1.2399", 2, Rounding::Truncate, "-1.23"},
    {"1.2350", 2, Rounding::HalfEven, "1.24"},
    {"1.2250", 2, Rounding::HalfEven, "1.22"},
    {"1.2250", 2, Rounding::HalfUp, "1.23"},
    {"1500", -3, Rounding::HalfUp, "2000"},
    {"1499.9999", -3, Rounding::HalfUp, "1000"},
    {"2500", -3, Rounding::Truncate, "2000"},
    {"-2500", -3, Rounding::HalfEven, "-2000"},
    {"-2500", -3, Rounding::HalfUp, "-3000"},
    {"1234567.89", -3, Rounding::Truncate, "1234000"},
    {"45", -1, Rounding::HalfEven, "40"},
    {"55", -1, Rounding::HalfEven, "60"},
    {"999", -6, Rounding::HalfUp, "0"},
    {"500000", -6, Rounding::HalfUp, "1000000"},
    {"1.2345", 4, Rounding::HalfUp, "1.2345"},
    {"1.2345", 7, Rounding::HalfUp, "1.2345"},
    {"922337203685477.5807", -30, Rounding::HalfUp, "0"},
};

TEST(CurrencyTest, RoundsToDecimalsAndToTensHundredsThousands)
{
    for (const RoundCase& c : roundCases) {
        SCOPED_TRACE(testing::Message() << c.amount << " to " << c.decimals << ' ' << name(c.rounding));
        EXPECT_EQ(money(c.amount).round(c.decimals, c.rounding), money(c.expected));
    }
}

// ---- from and to double ----

struct FromDoubleCase {
    double value;
    Rounding rounding;
    qint64 raw;
};

// The double is taken at the decimal value it is written as. The binary number behind 0.29 lies
// just below it, so truncating its exact value would give raw 2899, yet 2900 is expected. Ties
// follow the same reading: 0.00015 is 1.5 raw units and goes to the even 2, and 0.00025 is 2.5 and
// also goes to 2.
const FromDoubleCase fromDoubleCases[] = {
    {1.5, Rounding::Truncate, 15000},
    {-0.1, Rounding::Truncate, -1000},
    {12345.6789, Rounding::Truncate, 123456789},
    {0.29, Rounding::Truncate, 2900}, // the binary value lies just below 0.29
    {0.00005, Rounding::Truncate, 0},
    {0.00005, Rounding::HalfEven, 0},
    {0.00005, Rounding::HalfUp, 1},
    {-0.00005, Rounding::HalfEven, 0},
    {-0.00005, Rounding::HalfUp, -1},
    {0.00015, Rounding::HalfEven, 2}, // a tie as written, though the binary value lies below it
    {0.00025, Rounding::HalfEven, 2},
    {0.000149, Rounding::HalfUp, 1},
    {1e-300, Rounding::HalfUp, 0},
    {-0.0, Rounding::Truncate, 0},
    {922337203685477.0, Rounding::Truncate, 9223372036854770000},
    {-922337203685477.0, Rounding::Truncate, -9223372036854770000},
};

TEST(CurrencyTest, ConvertsDoublesAtTheirWrittenDecimalValue)
{
    for (const FromDoubleCase& c : fromDoubleCases) {
        SCOPED_TRACE(testing::Message() << c.value << ' ' << name(c.rounding));
        EXPECT_EQ(Currency::fromDouble(c.value, c.rounding).raw(), c.raw);
    }
}

TEST(CurrencyTest, RefusesDoublesThatAreNoAmount)
{
    // 922337203685478.0 is the first whole number past the upper end, .4193 above it. NaN and the
    // infinities are reported by the same exception type as a value that is too large.
    for (double value :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          922337203685478.0, -922337203685478.0, 1e300, -1e300}) {
        EXPECT_THROW(Currency::fromDouble(value, Rounding::Truncate), CurrencyOverflow) << value;
    }
}

TEST(CurrencyTest, DoubleAndWholeUnitsOfAnAmount)
{
    EXPECT_EQ(money("12345.6789").toDouble(), 12345.6789);
    EXPECT_EQ(money("-0.0001").toDouble(), -0.0001);
    EXPECT_EQ(money("1.9999").truncatedUnits(), 1);
    // Units are cut towards zero; rounding down would give -2 here.
    EXPECT_EQ(money("-1.9999").truncatedUnits(), -1);
    EXPECT_EQ(Currency::max().truncatedUnits(), 922337203685477);
    // A double preserves any decimal of up to 15 significant digits, and the longest amount here
    // has exactly 15. Amounts near the ends of the range have 19, so this round trip cannot be
    // expected of them.
    for (const char* text : {"0.0001", "-12345.6789", "99999999999.9999", "0.29"})
        EXPECT_EQ(Currency::fromDouble(money(text).toDouble(), Rounding::HalfEven), money(text)) << text;
}

// ---- multiplication ----

template <typename T>
concept MultipliesByDouble = requires(T a)
{
    // The two orders are joined by "or", so the negated assertion below holds only if neither
    // amount * 2.5 nor 2.5 * amount compiles.
    a * 2.5;
}
|| requires(T a)
{
    2.5 * a;
};
// Joined by "and" this time: the count must be accepted on both sides of the operator.
template <typename T>
concept MultipliesByCount = requires(T a)
{
    a * 3;
}
&&requires(T a)
{
    3 * a;
};

// A quantity silently converted to a count would drop its fraction.
static_assert(!MultipliesByDouble<Currency>);
static_assert(MultipliesByCount<Currency>);

TEST(CurrencyTest, MultipliesByCountExactly)
{
    EXPECT_EQ(money("1.5") * 3, money("4.5"));
    EXPECT_EQ(3 * money("-2.0001"), money("-6.0003"));
    // Multiplying either end of the range by one must not be taken for an overflow. The lower end
    // is tried with a qint64, the upper with an int.
    EXPECT_EQ(Currency::max() * 1, Currency::max());
    EXPECT_EQ(Currency::min() * qint64(1), Currency::min());
}

struct MultiplyCase {
    const char* amount;
    double quantity;
    Rounding rounding;
    const char* expected;
};

// The exact product is formed first and rounded once: 12345.6789 * 3.3 is 40740.74037, so Truncate
// gives .7403 and both half rules .7404. Half of 0.0003 is 1.5 raw units and goes to the even 2;
// half of 0.0005 is 2.5 and also goes to 2. A zero amount times 1e300 is 0 and not an overflow.
const MultiplyCase multiplyCases[] = {
    {"12345.6789", 3.3, Rounding::HalfUp, "40740.7404"}, // exactly 40740.74037
    {"12345.6789", 3.3, Rounding::HalfEven, "40740.7404"},
    {"12345.6789", 3.3, Rounding::Truncate, "40740.7403"},
    {"-12345.6789", 3.3, Rounding::Truncate, "-40740.7403"},
    {"-12345.6789", 3.3, Rounding::HalfUp, "-40740.7404"},
    {"1234567", 0.09, Rounding::Truncate, "111111.03"}, // a truncated 9% duty loses nothing to binary
    {"1", 0.29, Rounding::Truncate, "0.29"},
    {"0.0001", 0.5, Rounding::Truncate, "0"},
    {"0.0001", 0.5, Rounding::HalfEven, "0"},
    {"0.0001", 0.5, Rounding::HalfUp, "0.0001"},
    {"-0.0001", 0.5, Rounding::HalfEven, "0"},
    {"-0.0001", 0.5, Rounding::HalfUp, "-0.0001"},
    {"0.0003", 0.5, Rounding::HalfEven, "0.0002"},
    {"0.0005", 0.5, Rounding::HalfEven, "0.0002"},
    {"10", -2.5, Rounding::HalfUp, "-25"},
    {"100", 1.0 / 3, Rounding::HalfUp, "33.3333"},
    {"200", 1.0 / 3, Rounding::HalfUp, "66.6667"},
    {"200", 1.0 / 3, Rounding::Truncate, "66.6666"},
    {"2", 1e-300, Rounding::HalfUp, "0"},
    {"0", 1e300, Rounding::HalfUp, "0"},
    {"922337203685477.5807", 1.0, Rounding::Truncate, "922337203685477.5807"},
    {"-922337203685477.5808", 0.5, Rounding::Truncate, "-461168601842738.7904"},
};

TEST(CurrencyTest, MultipliesByQuantityExactlyThenRounds)
{
    for (const MultiplyCase& c : multiplyCases) {
        SCOPED_TRACE(testing::Message() << c.amount << " * " << c.quantity << ' ' << name(c.rounding));
        EXPECT_EQ(money(c.amount).multiplied(c.quantity, c.rounding), money(c.expected));
    }
}

// ---- division ----

struct DivideByCountCase {
    const char* amount;
    qint64 divisor;
    Rounding rounding;
    const char* expected;
};

// Truncate cuts towards zero whatever the signs: -2 / 3 and 2 / -3 both give -0.6666. The last two
// rows divide by the lowest qint64, whose size does not fit a qint64. The lower end over it is
// exactly one raw unit, 0.0001; the upper end over it is a hair less than one unit in size and
// HalfUp brings it to -0.0001.
const DivideByCountCase divideByCountCases[] = {
    {"10", 3, Rounding::Truncate, "3.3333"},
    {"10", 3, Rounding::HalfUp, "3.3333"},
    {"2", 3, Rounding::Truncate, "0.6666"},
    {"2", 3, Rounding::HalfEven, "0.6667"},
    {"2", 3, Rounding::HalfUp, "0.6667"},
    {"-2", 3, Rounding::Truncate, "-0.6666"},
    {"-2", 3, Rounding::HalfUp, "-0.6667"},
    {"2", -3, Rounding::Truncate, "-0.6666"},
    {"0.0001", 2, Rounding::Truncate, "0"},
    {"0.0001", 2, Rounding::HalfEven, "0"},
    {"0.0001", 2, Rounding::HalfUp, "0.0001"},
    {"-0.0001", 2, Rounding::HalfEven, "0"},
    {"-0.0001", 2, Rounding::HalfUp, "-0.0001"},
    {"0.0003", 2, Rounding::Truncate, "0.0001"},
    {"0.0003", 2, Rounding::HalfEven, "0.0002"},
    {"0.0005", 2, Rounding::HalfEven, "0.0002"},
    {"-0.0005", 2, Rounding::HalfEven, "-0.0002"},
    {"-922337203685477.5808", 2, Rounding::Truncate, "-461168601842738.7904"},
    {"-922337203685477.5808", RawMin, Rounding::Truncate, "0.0001"},
    {"922337203685477.5807", RawMin, Rounding::HalfUp, "-0.0001"},
};

TEST(CurrencyTest, DividesByCountThenRounds)
{
    for (const DivideByCountCase& c : divideByCountCases) {
        SCOPED_TRACE(testing::Message() << c.amount << " / " << c.divisor << ' ' << name(c.rounding));
        EXPECT_EQ(money(c.amount).divided(c.divisor, c.rounding), money(c.expected));
    }
}

TEST(CurrencyTest, DividesByUnsignedCountsOfAnySize)
{
    EXPECT_EQ(money("1").divided(3u, Rounding::HalfUp), money("0.3333"));
    // 2^63 fits only an unsigned count; read as signed it would be negative and the result would
    // turn positive.
    EXPECT_EQ(Currency::min().divided(quint64(1) << 63, Rounding::Truncate), money("-0.0001"));
    // The quotient is (2^63 - 1) / (2^64 - 1) raw units, just under one half, so even HalfUp gives
    // 0. Taken as signed, the divisor would be -1 and the result the negated maximum.
    EXPECT_EQ(Currency::max().divided(std::numeric_limits<quint64>::max(), Rounding::HalfUp), money("0"));
}

struct DivideByQuantityCase {
    const char* amount;
    double divisor;
    Rounding rounding;
    const char* expected;
};

// Divisors are also taken at their written decimal value: 0.3 / 0.1 must truncate to 3, where the
// exact binary divisor would leave 2.9999. 0.0003 / -2 is -1.5 raw units, which HalfUp takes away
// from zero to -0.0002. A huge divisor gives 0 and does not throw.
const DivideByQuantityCase divideByQuantityCases[] = {
    {"100", 0.3, Rounding::Truncate, "333.3333"},
    {"100", 0.3, Rounding::HalfUp, "333.3333"},
    {"200", 0.3, Rounding::HalfUp, "666.6667"},
    {"10", 0.25, Rounding::Truncate, "40"},
    {"-7", 0.5, Rounding::Truncate, "-14"},
    {"1", 3.0, Rounding::HalfUp, "0.3333"},
    {"0.0001", 2.0, Rounding::HalfUp, "0.0001"},
    {"0.0001", 2.0, Rounding::HalfEven, "0"},
    {"0.0003", -2.0, Rounding::HalfUp, "-0.0002"},
    {"0.3", 0.1, Rounding::Truncate, "3"}, // the binary 0.1 is a little more than a tenth
    {"1", 1e300, Rounding::HalfUp, "0"},
    {"922337203685477.5807", 1e20, Rounding::HalfUp, "0"},
};

TEST(CurrencyTest, DividesByQuantityExactlyThenRounds)
{
    for (const DivideByQuantityCase& c : divideByQuantityCases) {
        SCOPED_TRACE(testing::Message() << c.amount << " / " << c.divisor << ' ' << name(c.rounding));
        EXPECT_EQ(money(c.amount).divided(c.divisor, c.rounding), money(c.expected));
    }
}

// ---- overflow ----

struct OverflowCase {
    const char* operation;
    // Held as a callable so that the operation runs inside EXPECT_THROW. Evaluated while the table
    // is being built, it would throw before any test had started.
    std::function<Currency()> run;
};

// One raw unit, that is 0.0001, not one whole unit: the smallest step that takes either end out of
// range.
const Currency one = Currency::fromRaw(1);

// Negating the lower end, or taking its abs, needs 922337203685477.5808, one raw unit more than
// the maximum. The rounding rows leave the range only through rounding: the maximum would become
// ...478 in whole units, and the minimum -...480 in tens. Division by zero, with either sign, and
// NaN operands end in the same exception.
const OverflowCase overflowCases[] = {
    {"max + 0.0001", [] { return Currency::max() + one; }},
    {"min + -0.0001", [] { return Currency::min() + Currency::fromRaw(-1); }},
    {"min - 0.0001", [] { return Currency::min() - one; }},
    {"max - -0.0001", [] { return Currency::max() - Currency::fromRaw(-1); }},
    {"-min", [] { return -Currency::min(); }},
    {"abs(min)", [] { return Currency::min().abs(); }},
    {"fromUnits too large", [] { return Currency::fromUnits(922337203685478); }},
    {"fromUnits too small", [] { return Currency::fromUnits(-922337203685478); }},
    {"fromDouble", [] { return Currency::fromDouble(1e16, Rounding::Truncate); }},
    {"max * 2", [] { return Currency::max() * 2; }},
    {"min * -1", [] { return Currency::min() * -1; }},
    {"2 * max", [] { return 2 * Currency::max(); }},
    {"max * 1.0001", [] { return Currency::max().multiplied(1.0001, Rounding::Truncate); }},
    {"1e9 * 1e10", [] { return money("1000000000").multiplied(1e10, Rounding::Truncate); }},
    {"min * -1.0", [] { return Currency::min().multiplied(-1.0, Rounding::Truncate); }},
    {"* NaN", [] { return one.multiplied(std::nan(""), Rounding::HalfUp); }},
    {"* inf", [] { return one.multiplied(std::numeric_limits<double>::infinity(), Rounding::HalfUp); }},
    {"/ 0", [] { return one.divided(0, Rounding::HalfUp); }},
    {"/ 0u", [] { return one.divided(0u, Rounding::HalfUp); }},
    {"min / -1", [] { return Currency::min().divided(-1, Rounding::Truncate); }},
    {"/ 0.0", [] { return one.divided(0.0, Rounding::HalfUp); }},
    {"/ -0.0", [] { return one.divided(-0.0, Rounding::HalfUp); }},
    {"/ NaN", [] { return one.divided(std::nan(""), Rounding::HalfUp); }},
    {"/ 1e-300", [] { return one.divided(1e-300, Rounding::HalfUp); }},
    {"max / 0.5", [] { return Currency::max().divided(0.5, Rounding::Truncate); }},
    {"max rounded up to units", [] { return Currency::max().round(0, Rounding::HalfUp); }},
    {"min rounded away to tens", [] { return Currency::min().round(-1, Rounding::HalfUp); }},
};

TEST(CurrencyTest, ThrowsOnOverflowInsteadOfWrapping)
{
    for (const OverflowCase& c : overflowCases) {
        SCOPED_TRACE(c.operation);
        EXPECT_THROW(c.run(), CurrencyOverflow);
    }
    // The range itself is reachable.
    EXPECT_EQ(Currency::max().round(0, Rounding::Truncate), money("922337203685477"));
    EXPECT_EQ(Currency::fromUnits(-922337203685477), money("-922337203685477"));
    // The ends differ in size by one raw unit, so their sum is raw -1; it is a valid sum although
    // both operands are extremes.
    EXPECT_EQ(Currency::min() + Currency::max(), Currency::fromRaw(-1));
}

TEST(CurrencyTest, FailedCompoundAssignmentLeavesAmountUnchanged)
{
    Currency amount = money("922337203685477");
    // Caught here as std::overflow_error, so code that handles only the standard type also sees a
    // failed += or -=. The new value has to be checked before it is stored, or the amount would
    // already be changed when the exception leaves.
    EXPECT_THROW(amount += money("1"), std::overflow_error);
    EXPECT_EQ(amount, money("922337203685477"));
    // Whole units have a mirror image on the other side, so this negation is in range, and taking
    // away one more unit passes the lower end.
    amount = -amount;
    EXPECT_THROW(amount -= money("1"), std::overflow_error);
    EXPECT_EQ(amount, money("-922337203685477"));
}

// ---- the rest ----

TEST(CurrencyTest, OrdersBySignedValue)
{
    // For negative amounts the larger size is the smaller value, so comparing sizes or texts would
    // get this pair wrong.
    EXPECT_LT(money("-2"), money("-1.9999"));
    EXPECT_LT(money("-0.0001"), Currency());
    EXPECT_GT(money("0.0001"), Currency());
    // A default-constructed amount is zero, and "-0" parses to that same zero, so there is no
    // separate negative zero to compare.
    EXPECT_EQ(Currency(), money("-0"));
    EXPECT_LT(Currency::min(), Currency::max());
}

TEST(CurrencyTest, TravelsInQVariant)
{
    const Currency amount = money("-12345.6789");
    const QVariant variant = QVariant::fromValue(amount);
    // The variant must hold Currency as its own type. Stored as a double or a text it could still
    // read back as a similar amount, so the type is checked as well as the value.
    EXPECT_EQ(variant.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(variant.value<Currency>(), amount);
    // -12345.6789 is raw -123456789: all four decimals come through the variant exactly.
    EXPECT_EQ(variant.value<Currency>().raw(), -123456789);
}

} // namespace
