#pragma once

#include "base/Currency.h"

#include <QString>
#include <QVariant>

// One value of a dataset's current row (or a procedure parameter), read the way forms read fields.
// A null value reads as "", 0, 0.0, zero money and false. A value that cannot be read as the type asked
// for (the text "abc" as an integer) throws std::invalid_argument naming the field. A Currency value
// reads as a money column holds it, in ten-thousandths (value() too); asCurrency() gives the amount.
class FieldValue
{
public:
    FieldValue() = default;
    FieldValue(QString name, QVariant value);

    const QString& name() const { return m_name; }
    const QVariant& value() const { return m_value; }
    bool isNull() const;

    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    // Money columns hold the amount's ten-thousandths as an integer.
    Currency asCurrency() const;
    bool asBoolean() const;

private:
    [[noreturn]] void refuse(const char* type) const;

    QString m_name;
    QVariant m_value;
};
