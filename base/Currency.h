#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

class QDebug;

// Raised when an operation's exact result is not a representable amount: overflow of the 64-bit range,
// a non-finite or out-of-range double, a division by zero. The operands are left untouched.
class CurrencyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

// How an exact result is brought to the ten-thousandth (or to the step given to Currency::round).
enum class Rounding {
    Truncate, // toward zero: taxes and duties
    HalfEven, // ties to the even neighbour: wages
    HalfUp,   // ties away from zero
};

// An exact amount of money: a signed 64-bit count of ten-thousandths, the way the databases store it.
//
// Nothing wraps: every operation that would leave the range throws CurrencyOverflow. Every operation
// whose exact result may have more than four decimals takes an explicit Rounding.
//
// Doubles (quantities, rates, values from fromDouble) are read at their shortest round-trip decimal, the
// number the user typed or was shown: 0.09 is nine hundredths, not the binary fraction just below it, so a
// truncated 9% tax never loses a ten-thousandth to the binary representation.
//
// To bind an amount to a query, pass QVariant::fromValue(amount): the database layer binds a Currency
// variant as its raw integer.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    template <std::floating_point F> static Currency fromRaw(F) = delete; // use fromDouble

    static constexpr Currency fromUnits(qint64 units)
    {
        qint64 raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw))
            throw CurrencyOverflow("Currency::fromUnits: amount out of range");
        return Currency(raw);
    }
    template <std::floating_point F> static Currency fromUnits(F) = delete; // use fromDouble

    // Throws CurrencyOverflow for NaN, infinities and values beyond the range.
    static Currency fromDouble(double value, Rounding rounding);

    // Accepts an optional sign, digits (ASCII, Persian U+06F0..U+06F9 or Arabic-Indic U+0660..U+0669, in
    // any mix), thousands separators ',' or U+066C in groups of three, and a decimal point '.' or U+066B
    // with at most four decimals; spaces around the number are ignored. Anything else, more than four
    // decimals (never rounded away) and amounts out of range give nullopt.
    static std::optional<Currency> parse(const QString& text);

    static constexpr Currency max() { return Currency(std::numeric_limits<qint64>::max()); }
    static constexpr Currency min() { return Currency(std::numeric_limits<qint64>::min()); }

    constexpr qint64 raw() const { return m_raw; }
    constexpr qint64 truncatedUnits() const { return m_raw / Scale; }
    double toDouble() const;
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }

    // decimals < 0: as many as needed (none for a whole amount); 0..3: rounded half away from zero;
    // 4 and more: padded with zeros. '.' is the decimal point, ',' the thousands separator when grouped.
    QString toString(int decimals = -1, bool grouped = false) const;
    // "1,234,567.5", "-1,000".
    QString formatGrouped() const { return toString(-1, true); }
    // The grouped text of an amount read as its ten-thousandths (a money column of a result row).
    static QString groupedFromRaw(qint64 raw) { return fromRaw(raw).formatGrouped(); }

    // Rounds to `decimals` places: 0..3, or negative for tens (-1), hundreds (-2), thousands (-3)...
    // 4 or more leaves the amount as it is.
    Currency round(int decimals, Rounding rounding) const;

    constexpr Currency operator-() const
    {
        qint64 raw = 0;
        if (__builtin_sub_overflow(qint64(0), m_raw, &raw))
            throw CurrencyOverflow("Currency: negation out of range");
        return Currency(raw);
    }
    constexpr Currency abs() const { return m_raw < 0 ? -*this : *this; }

    constexpr Currency& operator+=(Currency other)
    {
        qint64 raw = 0;
        if (__builtin_add_overflow(m_raw, other.m_raw, &raw))
            throw CurrencyOverflow("Currency: sum out of range");
        m_raw = raw;
        return *this;
    }
    constexpr Currency& operator-=(Currency other)
    {
        qint64 raw = 0;
        if (__builtin_sub_overflow(m_raw, other.m_raw, &raw))
            throw CurrencyOverflow("Currency: difference out of range");
        m_raw = raw;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }

    // An integer count is exact. A double never converts to a count silently: use multiplied().
    template <std::integral I> friend constexpr Currency operator*(Currency a, I count)
    {
        qint64 raw = 0;
        if (__builtin_mul_overflow(a.m_raw, count, &raw))
            throw CurrencyOverflow("Currency: product out of range");
        return Currency(raw);
    }
    template <std::integral I> friend constexpr Currency operator*(I count, Currency a) { return a * count; }
    template <std::floating_point F> friend Currency operator*(Currency, F) = delete;
    template <std::floating_point F> friend Currency operator*(F, Currency) = delete;

    // amount × quantity, computed exactly and then rounded to the ten-thousandth.
    Currency multiplied(double quantity, Rounding rounding) const;

    // amount ÷ divisor, computed exactly and then rounded to the ten-thousandth; zero throws.
    template <std::integral I> Currency divided(I divisor, Rounding rounding) const
    {
        // Sign and magnitude, so that an unsigned 64-bit count is taken whole.
        if constexpr (std::is_signed_v<I>)
            return dividedByCount(divisor < 0, divisor < 0 ? 0 - quint64(divisor) : quint64(divisor),
                                  rounding);
        else
            return dividedByCount(false, quint64(divisor), rounding);
    }
    Currency divided(double divisor, Rounding rounding) const;

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    Currency dividedByCount(bool negativeDivisor, quint64 divisorMagnitude, Rounding rounding) const;

    qint64 m_raw = 0;
};

QDebug operator<<(QDebug debug, Currency amount);
std::ostream& operator<<(std::ostream& out, Currency amount); // toString(); also how test failures print

Q_DECLARE_METATYPE(Currency)
