// The price-formula language: the help panel's ROUND tables, rounding after calculation, the dialog's
// check with the parser beside it, the display form, and the exact evaluator.

#include "base/PriceFormula.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace priceformula;

namespace
{

// Throws instead of handing back an empty optional, so a mistyped table entry fails the test at
// once and is never compared as some other amount.
Currency formulaAmount(const char* text)
{
    const auto parsed = Currency::parse(QString::fromUtf8(text));
    if (!parsed)
        throw std::invalid_argument(std::string("test amount does not parse: ") + text);
    return *parsed;
}

// Both numbers are text, so the table holds exact decimals and no binary floating-point value
// comes between the table and the code under test.
struct FormulaRoundCase {
    const char* number;
    int digits;
    const char* expected;
};

// A positive digit count keeps that many decimals, 0 gives whole units, and a negative count
// rounds to tens, hundreds and so on. 154561 at -3 goes to the nearest thousand, 155000; at -6 it
// is below half a million and becomes 0. Halves move away from zero: 2.5 gives 3 and -2.5 gives
// -3.
TEST(PriceFormulaRound, HelpPanelTablesAtEveryDigitCount)
{
    const FormulaRoundCase cases[] = {
        {"150.754", -1, "150"},    {"150.754", -2, "200"},   {"150.754", -3, "0"},
        {"150.754", 0, "151"},     {"150.754", 1, "150.8"},  {"150.754", 2, "150.75"},
        {"150.754", 3, "150.754"}, {"154561", 1, "154561"},  {"154561", 0, "154561"},
        {"154561", -1, "154560"},  {"154561", -2, "154600"}, {"154561", -3, "155000"},
        {"154561", -4, "150000"},  {"154561", -5, "200000"}, {"154561", -6, "0"},
        {"2.5", 0, "3"},           {"-2.5", 0, "-3"},        {"-150.754", -1, "-150"},
    };
    for (const FormulaRoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " at " + std::to_string(c.digits));
        const auto rounded = RoundDecimal(QString::fromUtf8(c.number), c.digits);
        // An assertion, because the optional is dereferenced on the next line; a failure ends the
        // whole test, not just this row.
        ASSERT_TRUE(rounded.has_value());
        EXPECT_EQ(*rounded, formulaAmount(c.expected));
    }
    // Text that is not one number gives no value, rather than the part before the second point.
    EXPECT_FALSE(RoundDecimal(u"1.2.3"_s, 0).has_value());
}

// The digit count runs the other way from RoundDecimal: here 1 means tens and 3 means thousands.
// The direction is fixed by the flag, not by the nearest value, so 1660.0001 going up becomes 1670
// while an exact 1660 stays. A count of 0 or 11 leaves the price as it is; going down to a
// multiple of 10^11 would otherwise turn 1666 into 0.
TEST(PriceFormulaRound, RoundingAfterCalculationGoesUpOrDownToTheDigits)
{
    struct Case {
        const char* price;
        int digits;
        bool up;
        const char* expected;
    } const cases[] = {
        {"1666", 1, true, "1670"},      {"1666", 1, false, "1660"}, {"1660", 1, true, "1660"},
        {"1666", 2, true, "1700"},      {"1666", 3, false, "1000"}, {"1666.5", 1, false, "1660"},
        {"1660.0001", 1, true, "1670"}, {"1666", 0, true, "1666"},  {"1666", 11, false, "1666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + (c.up ? " up " : " down ") + std::to_string(c.digits));
        EXPECT_EQ(RoundAfterCalculation(formulaAmount(c.price), c.digits, c.up), formulaAmount(c.expected));
    }
}

// Keeps two verdicts apart: rulesPass is what CheckFormula says alone, accepted is what
// IsAcceptedFormula says.
struct FormulaCheckCase {
    const char* what;
    const char* formula;
    bool rulesPass;
    bool accepted;
};

// Rows with true and then false are the reason for both columns: the rules let "(2)(3)" or an
// empty text through, and only the full acceptance refuses them. No row is accepted after failing
// the rules. A new rule should therefore keep the first five rows passing in both columns.
TEST(PriceFormulaCheck, RefusesAndAcceptsAsTheDialogConfirms)
{
    const FormulaCheckCase cases[] = {
        {"wholesale plus ten percent", "{PFO1}*1.1", true, true},
        {"percent of a price", "{PKH}%10+{PKH}", true, true},
        {"rounded to two decimals", "(({PFO1}*1.1)$2)", true, true},
        {"rounded to thousands", "(({PFO1}*1.1)^3)", true, true},
        {"a divisor of ten", "{PKH}/10", true, true},
        {"begins with an operator", "*{PKH}", false, false},
        {"begins with a minus", "-{PKH}", false, false},
        {"odd parentheses", "({PKH}*2", false, false},
        {"odd braces", "{PKH}}", false, false},
        {"two operators", "{PKH}*+2", false, false},
        {"operator before a parenthesis", "({PKH}*)", false, false},
        {"operator before a brace", "{PKH}*}{PRE}", false, false},
        {"digit after a parenthesis", "(2)3", false, false},
        {"token after a parenthesis", "(2){PKH}", false, false},
        {"token after a token", "{PKH}{PRE}", false, false},
        {"unknown token", "{PXX}*2", false, false},
        {"division by a leading zero", "{PKH}/0.5", false, false},
        {"ends with an operator", "{PKH}*{PRE}+", true, false},
        {"closing before opening", ")({PKH}*2", true, false},
        {"lone closing braces", "{PKH}}}", true, false},
        {"suffix after a token", "({PKH}$2)", true, false},
        {"two decimal points", "{PKH}*1.2.3", true, false},
        {"groups side by side", "(2)(3)", true, false},
        {"empty", "", true, false},
    };
    for (const FormulaCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = QString::fromUtf8(c.formula);
        EXPECT_EQ(CheckFormula(f), c.rulesPass);
        EXPECT_EQ(IsAcceptedFormula(f), c.accepted);
    }
}

// Only the first "$" and the first "^" are turned into the rounding word. With two "$" suffixes
// the second stays as typed, as in the "$3" row, and the same holds for "^2" after "^1".
TEST(PriceFormulaDisplay, TokensBecomeWordsAndTheFirstSuffixOfEachSignRound)
{
    const QString wholesale = tokenWords(PFO1);
    EXPECT_EQ(BuildPFormula(u"{PFO1}*1.1"_s), wholesale + u"*1.1"_s);
    EXPECT_EQ(BuildPFormula(u"(({PFO1}*1.1)$2)"_s), u"(("_s + wholesale + u"*1.1)رند2)"_s);
    EXPECT_EQ(BuildPFormula(u"(((({PKH}*2)$2)+1)$3)"_s), u"(((("_s + tokenWords(PKH) + u"*2)رند2)+1)$3)"_s);
    EXPECT_EQ(BuildPFormula(u"((({PRE})^1)^2)"_s), u"((("_s + tokenWords(PRE) + u")رند1)^2)"_s);
    EXPECT_EQ(BuildPFormula(u"{PKH}+{PKH}"_s), tokenWords(PKH) + u"+"_s + tokenWords(PKH));
    // An opening brace that is never closed gives no display text at all.
    EXPECT_FALSE(BuildPFormula(u"{PK*2"_s).has_value());
    EXPECT_EQ(BuildPFormula(u"12}"_s), u"12}"_s); // a lone "}" passes the rebuild
}

// For a status other than Ok the expected value is "0", so the table also fixes what a failed
// evaluation leaves in the result.
struct FormulaEvalCase {
    const char* what;
    const char* formula;
    EvalStatus status;
    const char* expected;
};

TEST(PriceFormulaEval, PrecedencePercentParenthesesAndExactArithmetic)
{
    // Prices are indexed by the token constants, so each assignment below feeds the token of the
    // same name in the formulas.
    ItemPrices prices{};
    prices[PKH] = formulaAmount("1000");
    prices[PFO1] = formulaAmount("1200");
    prices[PRE] = formulaAmount("1500");
    prices[PFO2] = Currency(); // a price never set reads 0
    // Four decimals on purpose: 333.3333 x 3 is 999.9999, which "$0" must bring to 1000.
    prices[PFO3] = formulaAmount("333.3333");
    prices[PFO4] = formulaAmount("10");
    prices[PFO5] = formulaAmount("7");
    // Intermediate results are not cut to four decimals. 1000/3*3 must give 1000, whereas a third
    // stored as 333.3333 would give 999.9999. Only the final value is made an amount: 1200/7 =
    // 171.42857... becomes 171.4286. Percent ranks with times and division and means "times, over
    // 100": 1000%10*2 is 100 x 2 = 200.
    const FormulaEvalCase cases[] = {
        {"times before plus", "{PKH}+{PFO1}*2", EvalStatus::Ok, "3400"},
        {"parentheses first", "({PKH}+{PFO1})*2", EvalStatus::Ok, "4400"},
        {"minus left to right", "{PKH}-{PFO1}-100", EvalStatus::Ok, "-300"},
        {"division left to right", "{PKH}/4/5", EvalStatus::Ok, "50"},
        {"percent binds as times", "{PKH}+{PKH}%10", EvalStatus::Ok, "1100"},
        {"percent left to right", "{PKH}%10*2", EvalStatus::Ok, "200"},
        {"help panel's ten percent", "{PKH}*10/100+{PKH}", EvalStatus::Ok, "1100"},
        {"percent of a price", "{PKH}%{PFO4}", EvalStatus::Ok, "100"},
        {"a third stays exact", "{PKH}/3*3", EvalStatus::Ok, "1000"},
        {"made an amount at the end", "{PFO1}/7", EvalStatus::Ok, "171.4286"},
        {"round to whole units", "(({PFO3}*3)$0)", EvalStatus::Ok, "1000"},
        {"round to hundreds", "(({PRE}/7)^2)", EvalStatus::Ok, "200"},
        {"round to two decimals", "(({PFO1}/7)$2)", EvalStatus::Ok, "171.43"},
        {"half away from zero", "(({PFO5}/2)$0)", EvalStatus::Ok, "4"},
        {"negative half away", "((0-{PFO5}/2)$0)", EvalStatus::Ok, "-4"},
        {"a rounded part", "(({PFO5}/2)$0)*2+1", EvalStatus::Ok, "9"},
        {"a token that reads 0", "{PFO2}*5", EvalStatus::Ok, "0"},
        {"division by a zero price", "{PKH}/{PFO2}", EvalStatus::DivisionByZero, "0"},
        {"division by a zero group", "{PKH}/(2-2)", EvalStatus::DivisionByZero, "0"},
        {"a leading minus inside", "(-{PKH})*2", EvalStatus::Ok, "-2000"},
        {"beyond the range", "{PKH}*99999999999999999999*99999999999999999999", EvalStatus::OutOfRange, "0"},
    };
    for (const FormulaEvalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = PriceFormula::parse(QString::fromUtf8(c.formula));
        // A row must parse before it can be evaluated; division by zero and overflow are found
        // only in the evaluation, so those formulas parse as well.
        ASSERT_TRUE(f.has_value());
        const EvalResult r = f->evaluate(prices);
        EXPECT_EQ(r.status, c.status);
        // The value is compared on failure too, where it must be 0 and not a half-finished amount.
        EXPECT_EQ(r.value, formulaAmount(c.expected));
    }
}

// Entries are found by group and text together, and equal pointers show that a text was not parsed
// twice.
TEST(PriceFormulaCacheTest, ParsesOncePerTextAndDropsAGroup)
{
    PriceFormulaCache cache;
    const auto a = cache.formula(7, u"({PKH}*2)"_s);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.formula(7, u"({PKH}*2)"_s), a);
    // Another text of the same group (changed elsewhere) is parsed on its own.
    const auto b = cache.formula(7, u"({PKH}*3)"_s);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(cache.formula(8, u"({PKH}*2+)"_s), nullptr);
    // The refused text of group 8 is counted as well: two entries for group 7 and one for group 8.
    // A null result is thus remembered like a parsed formula.
    EXPECT_EQ(cache.size(), 3);
    cache.dropGroup(7);
    EXPECT_EQ(cache.size(), 1);
    // After the drop the same text gives a different object, so nothing of group 7 was kept.
    EXPECT_NE(cache.formula(7, u"({PKH}*2)"_s), a);
}

} // namespace
