#pragma once

// One message or row of the head-office contract: a value per field of its RecordType, and for each field
// whether it is absent, nil or present. A field the caller never set stays absent and is not written; a
// text set to empty is present and travels as an empty element; nil travels as xsi:nil. Reading sets
// exactly the fields whose elements came.
//
// Values are held exactly: integers as qint64 (checked against the field's range), decimals as Currency
// (never a double), dates as QDateTime, texts as QString, arrays as rows (Records of the row type).

#include "Contract.h"

#include "base/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace soap
{

// A field name the record's type does not have, or a value of the wrong type for the field.
class FieldError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

enum class Presence { Absent, Nil, Present };

class Record;
using Rows = std::vector<Record>;

class Record
{
public:
    struct AbsentValue {
    };
    struct NilValue {
    };
    using Value =
        std::variant<AbsentValue, NilValue, qint64, bool, double, QString, Currency, QDateTime, Rows>;

    explicit Record(const RecordType& type);
    // The request of an operation; throws std::invalid_argument for a name the contract lacks.
    static Record request(const QString& operationName);
    static Record response(const QString& operationName);
    static Record row(const QString& rowName);

    const RecordType& type() const { return *m_type; }

    // Setters. Each throws FieldError for a name the type lacks or a field of another type, and for an
    // integer out of the field's range. They return the record, so calls chain.
    Record& setInteger(const QString& field, qint64 value); // short, unsignedByte, int, long
    Record& setFlag(const QString& field, bool value);
    Record& setNumber(const QString& field, double value); // double fields only
    Record& setText(const QString& field, const QString& value);
    Record& setDecimal(const QString& field, Currency value);
    Record& setDateTime(const QString& field, const QDateTime& value);
    Record& setRows(const QString& field, Rows rows);
    Record& appendRow(const QString& field, Record row);
    Record& setNil(const QString& field); // nillable fields only
    Record& clear(const QString& field);  // back to absent

    Presence presence(const QString& field) const;
    bool isSet(const QString& field) const { return presence(field) == Presence::Present; }

    // Readers: absent and nil read as zero, false, empty text, no object, no rows.
    qint64 integer(const QString& field) const;
    bool flag(const QString& field) const;
    double number(const QString& field) const;
    QString text(const QString& field) const;
    std::optional<Currency> decimal(const QString& field) const;
    std::optional<QDateTime> dateTime(const QString& field) const;
    const Rows& rows(const QString& field) const;

    // By position, for the codec: index is the field's place in the type.
    const Value& valueAt(int index) const { return m_values[size_t(index)]; }
    Presence presenceAt(int index) const;
    // Stores a value already checked against the field (the codec's reader).
    void storeAt(int index, Value value) { m_values[size_t(index)] = std::move(value); }

    friend bool operator==(const Record& a, const Record& b);

private:
    int indexFor(const QString& field, std::initializer_list<FieldType> allowed) const;

    const RecordType* m_type;
    std::vector<Value> m_values;
};

// The range of an integer type; throws FieldError for a value outside it.
void checkIntegerRange(const FieldDef& field, qint64 value);

} // namespace soap
