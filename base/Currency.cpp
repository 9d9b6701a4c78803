#include "Currency.h"

#include <QDebug>

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

// 128-bit intermediates hold every exact product and quotient below; GCC and Clang provide them.
__extension__ typedef __int128 Int128;

namespace
{

constexpr Int128 RawMax = std::numeric_limits<qint64>::max();
constexpr Int128 RawMin = std::numeric_limits<qint64>::min();
// 10^38 is the largest power of ten below 2^127.
constexpr int MaxPow10 = 38;

Int128 pow10(int exponent)
{
    Int128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// numerator / denominator (denominator > 0) brought to an integer by the rule.
Int128 divideRounded(Int128 numerator, Int128 denominator, Rounding rounding)
{
    Int128 quotient = numerator / denominator; // toward zero
    const Int128 remainder = numerator % denominator;
    if (remainder == 0 || rounding == Rounding::Truncate)
        return quotient;
    const Int128 below = remainder < 0 ? -remainder : remainder;
    const Int128 above = denominator - below; // compared instead of doubling, which could overflow
    const bool awayFromZero =
        below > above || (below == above && (rounding == Rounding::HalfUp || quotient % 2 != 0));
    if (awayFromZero)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

[[noreturn]] void fail(const char* operation, const char* reason)
{
    throw CurrencyOverflow(std::string("Currency::") + operation + ": " + reason);
}

Currency checkedRaw(Int128 raw, const char* operation)
{
    if (raw < RawMin || raw > RawMax)
        fail(operation, "amount out of range");
    return Currency::fromRaw(qint64(raw));
}

// numerator × 10^exponent / denominator, rounded to a raw amount. Every caller keeps |numerator| below
// 2^120 (a raw amount times a 17-digit mantissa), so a denominator scaled past 2^127 leaves a quotient far
// below one half, and a numerator scaled past 2^127 a quotient far beyond the range.
Currency scaledQuotient(Int128 numerator, int exponent, Int128 denominator, Rounding rounding,
                        const char* operation)
{
    if (denominator == 0)
        fail(operation, "division by zero");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (numerator == 0)
        return Currency();
    if (exponent > 0) {
        if (exponent > MaxPow10 || __builtin_mul_overflow(numerator, pow10(exponent), &numerator))
            fail(operation, "amount out of range");
    } else if (exponent < 0) {
        if (-exponent > MaxPow10 || __builtin_mul_overflow(denominator, pow10(-exponent), &denominator))
            return Currency();
    }
    return checkedRaw(divideRounded(numerator, denominator, rounding), operation);
}

// A finite double as ±mantissa × 10^exponent, taken at its shortest round-trip decimal.
struct Decimal {
    Int128 mantissa = 0; // at most 17 digits
    int exponent = 0;
};

Decimal shortestDecimal(double value, const char* operation)
{
    if (!std::isfinite(value))
        fail(operation, "not a finite number");
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    Decimal decimal;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        decimal.mantissa = decimal.mantissa * 10 + (*p - '0');
        if (inFraction)
            ++fractionDigits;
    }
    int exponent = 0;
    if (p < written.ptr) {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, written.ptr, exponent);
    }
    decimal.exponent = exponent - fractionDigits;
    if (negative)
        decimal.mantissa = -decimal.mantissa;
    return decimal;
}

// The raw amount rounded to `decimals` places, unchecked so that formatting never throws.
Int128 roundedRaw(qint64 raw, int decimals, Rounding rounding)
{
    if (decimals >= 4)
        return raw;
    const int exponent = 4 - decimals;
    if (exponent > MaxPow10) // a step beyond 10^38 is far more than twice any amount
        return 0;
    const Int128 step = pow10(exponent);
    return divideRounded(raw, step, rounding) * step;
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9) // Persian
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic
        return u - 0x0660;
    return -1;
}

bool isThousandsSeparator(QChar c)
{
    return c == u',' || c == QChar(0x066C);
}
bool isDecimalPoint(QChar c)
{
    return c == u'.' || c == QChar(0x066B);
}

} // namespace

Currency Currency::fromDouble(double value, Rounding rounding)
{
    const Decimal decimal = shortestDecimal(value, "fromDouble");
    return scaledQuotient(decimal.mantissa, decimal.exponent + 4, 1, rounding, "fromDouble");
}

std::optional<Currency> Currency::parse(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }

    // The whole units stop growing once past the range, so a long run of digits cannot overflow.
    constexpr Int128 UnitsLimit = RawMax / Scale + 1;
    Int128 units = 0;
    int integerDigits = 0;
    int groupDigits = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        const int digit = digitValue(s[i]);
        if (digit >= 0) {
            if (units <= UnitsLimit)
                units = units * 10 + digit;
            ++integerDigits;
            ++groupDigits;
        } else if (isThousandsSeparator(s[i])) {
            // The first group has one to three digits, each later one exactly three.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3)
        return std::nullopt;

    Int128 fraction = 0;
    int fractionDigits = 0;
    if (i < n && isDecimalPoint(s[i])) {
        for (++i; i < n; ++i) {
            const int digit = digitValue(s[i]);
            if (digit < 0)
                break;
            if (++fractionDigits > 4)
                return std::nullopt;
            fraction = fraction * 10 + digit;
        }
    }
    if (i != n || integerDigits + fractionDigits == 0)
        return std::nullopt;

    Int128 raw = units * Scale + fraction * pow10(4 - fractionDigits);
    if (negative)
        raw = -raw;
    if (raw < RawMin || raw > RawMax)
        return std::nullopt;
    return Currency(qint64(raw));
}

double Currency::toDouble() const
{
    // Below 2^53 the raw value is exact as a double and one division rounds correctly.
    constexpr qint64 Exact = qint64(1) << 53;
    if (m_raw > -Exact && m_raw < Exact)
        return double(m_raw) / Scale;
    return double((long double)m_raw / Scale);
}

QString Currency::toString(int decimals, bool grouped) const
{
    const Int128 value = decimals >= 0 ? roundedRaw(m_raw, decimals, Rounding::HalfUp) : Int128(m_raw);
    const Int128 magnitude = value < 0 ? -value : value;

    QString result = QString::number(quint64(magnitude / Scale));
    if (grouped) {
        for (qsizetype at = result.size() - 3; at > 0; at -= 3)
            result.insert(at, u',');
    }

    QString fraction = QString::number(int(magnitude % Scale)).rightJustified(4, u'0');
    if (decimals < 0) {
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    } else if (decimals < 4) {
        fraction.truncate(decimals); // the dropped digits are zero after rounding
    } else {
        fraction = fraction.leftJustified(decimals, u'0');
    }
    if (!fraction.isEmpty())
        result += u'.' + fraction;
    if (value < 0)
        result.prepend(u'-');
    return result;
}

Currency Currency::round(int decimals, Rounding rounding) const
{
    return checkedRaw(roundedRaw(m_raw, decimals, rounding), "round");
}

Currency Currency::multiplied(double quantity, Rounding rounding) const
{
    const Decimal decimal = shortestDecimal(quantity, "multiplied");
    return scaledQuotient(Int128(m_raw) * decimal.mantissa, decimal.exponent, 1, rounding, "multiplied");
}

Currency Currency::divided(double divisor, Rounding rounding) const
{
    // amount / (m × 10^e) = amount × 10^-e / m
    const Decimal decimal = shortestDecimal(divisor, "divided");
    return scaledQuotient(m_raw, -decimal.exponent, decimal.mantissa, rounding, "divided");
}

Currency Currency::dividedByCount(bool negativeDivisor, quint64 divisorMagnitude, Rounding rounding) const
{
    const Int128 divisor = negativeDivisor ? -Int128(divisorMagnitude) : Int128(divisorMagnitude);
    return scaledQuotient(m_raw, 0, divisor, rounding, "divided");
}

QDebug operator<<(QDebug debug, Currency amount)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Currency(" << amount.toString() << ')';
    return debug;
}

std::ostream& operator<<(std::ostream& out, Currency amount)
{
    return out << amount.toString().toStdString();
}
