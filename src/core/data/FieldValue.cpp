#include "FieldValue.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

FieldValue::FieldValue(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value))
{
    // An amount reads as a money column holds it, so a parameter given as Currency reads like the
    // column it is written to.
    if (m_value.metaType() == QMetaType::fromType<Currency>())
        m_value = QVariant::fromValue<qlonglong>(m_value.value<Currency>().raw());
}

bool FieldValue::isNull() const
{
    return m_value.isNull();
}

QString FieldValue::asString() const
{
    return isNull() ? QString() : m_value.toString();
}

qint64 FieldValue::asInt64() const
{
    if (isNull())
        return 0;
    if (m_value.metaType() == QMetaType::fromType<bool>())
        return m_value.toBool() ? 1 : 0;
    if (m_value.metaType() == QMetaType::fromType<double>() ||
        m_value.metaType() == QMetaType::fromType<float>()) {
        // A real column read as an integer is truncated, as a cast would; beyond the range it is refused.
        const double d = m_value.toDouble();
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            refuse("an integer");
        return qint64(d);
    }
    bool ok = false;
    const qint64 v = m_value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        refuse("an integer");
    return v;
}

int FieldValue::asInteger() const
{
    const qint64 v = asInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        refuse("a 32-bit integer");
    return int(v);
}

double FieldValue::asFloat() const
{
    if (isNull())
        return 0.0;
    bool ok = false;
    const double v = m_value.toDouble(&ok);
    if (!ok)
        refuse("a number");
    return v;
}

Currency FieldValue::asCurrency() const
{
    if (isNull())
        return {};
    // A computed money value may come back real (a sum multiplied by a quantity); it is still in
    // ten-thousandths, brought to the nearest one.
    if (m_value.metaType() == QMetaType::fromType<double>() ||
        m_value.metaType() == QMetaType::fromType<float>()) {
        const double d = std::round(m_value.toDouble());
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            refuse("an amount");
        return Currency::fromRaw(qint64(d));
    }
    bool ok = false;
    const qint64 raw = m_value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        refuse("an amount");
    return Currency::fromRaw(raw);
}

bool FieldValue::asBoolean() const
{
    if (isNull())
        return false;
    if (m_value.metaType() == QMetaType::fromType<QString>()) {
        const QString t = m_value.toString().trimmed().toLower();
        if (t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("false") || t.isEmpty())
            return false;
        bool ok = false;
        const double number = t.toDouble(&ok);
        if (!ok)
            refuse("a flag");
        return number != 0;
    }
    return m_value.toBool(); // a number is true when it is not zero
}

void FieldValue::refuse(const char* type) const
{
    throw std::invalid_argument(
        u"The value '%1' of field %2 is not %3"_s.arg(m_value.toString(), m_name, QLatin1String(type))
            .toStdString());
}
