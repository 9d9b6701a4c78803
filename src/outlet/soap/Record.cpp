#include "Record.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

const Rows kNoRows;

std::string describe(const RecordType& type, const QString& field)
{
    return (type.name + u"."_s + field).toStdString();
}

} // namespace

void checkIntegerRange(const FieldDef& field, qint64 value)
{
    qint64 low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
    switch (field.type) {
    case FieldType::Short:
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
        break;
    case FieldType::UnsignedByte:
        low = 0;
        high = 255;
        break;
    case FieldType::Int:
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
        break;
    default:
        break;
    }
    if (value < low || value > high)
        throw FieldError(field.name.toStdString() + ": " + std::to_string(value) +
                         " is out of the range of " + typeName(field.type).toStdString());
}

Record::Record(const RecordType& type) : m_type(&type), m_values(size_t(type.fields.size())) {}

Record Record::request(const QString& operationName)
{
    return Record(*operation(operationName).request);
}

Record Record::response(const QString& operationName)
{
    return Record(*operation(operationName).response);
}

Record Record::row(const QString& rowName)
{
    const RecordType* t = findRowType(rowName);
    if (!t)
        throw std::invalid_argument("the head-office service has no row type " + rowName.toStdString());
    return Record(*t);
}

int Record::indexFor(const QString& field, std::initializer_list<FieldType> allowed) const
{
    const int i = m_type->indexOf(field);
    if (i < 0)
        throw FieldError(describe(*m_type, field) + ": no such field");
    if (allowed.size() == 0)
        return i;
    for (FieldType t : allowed)
        if (m_type->fields[i].type == t)
            return i;
    throw FieldError(describe(*m_type, field) + ": the field is of type " +
                     typeName(m_type->fields[i].type).toStdString());
}

Record& Record::setInteger(const QString& field, qint64 value)
{
    const int i =
        indexFor(field, {FieldType::Short, FieldType::UnsignedByte, FieldType::Int, FieldType::Long});
    checkIntegerRange(m_type->fields[i], value);
    m_values[size_t(i)] = value;
    return *this;
}

Record& Record::setFlag(const QString& field, bool value)
{
    m_values[size_t(indexFor(field, {FieldType::Boolean}))] = value;
    return *this;
}

Record& Record::setNumber(const QString& field, double value)
{
    m_values[size_t(indexFor(field, {FieldType::Double}))] = value;
    return *this;
}

Record& Record::setText(const QString& field, const QString& value)
{
    // A null QString is still a present, empty text.
    m_values[size_t(indexFor(field, {FieldType::String}))] = value.isNull() ? u""_s : value;
    return *this;
}

Record& Record::setDecimal(const QString& field, Currency value)
{
    m_values[size_t(indexFor(field, {FieldType::Decimal}))] = value;
    return *this;
}

Record& Record::setDateTime(const QString& field, const QDateTime& value)
{
    m_values[size_t(indexFor(field, {FieldType::DateTime}))] = value;
    return *this;
}

Record& Record::setRows(const QString& field, Rows rows)
{
    const int i = indexFor(field, {FieldType::Array});
    for (const Record& r : rows)
        if (&r.type() != m_type->fields[i].rowType)
            throw FieldError(describe(*m_type, field) + ": rows of " + r.type().name.toStdString() +
                             " where " + m_type->fields[i].rowType->name.toStdString() + " belongs");
    m_values[size_t(i)] = std::move(rows);
    return *this;
}

Record& Record::appendRow(const QString& field, Record row)
{
    const int i = indexFor(field, {FieldType::Array});
    if (&row.type() != m_type->fields[i].rowType)
        throw FieldError(describe(*m_type, field) + ": a row of " + row.type().name.toStdString());
    Value& v = m_values[size_t(i)];
    if (!std::holds_alternative<Rows>(v))
        v = Rows();
    std::get<Rows>(v).push_back(std::move(row));
    return *this;
}

Record& Record::setNil(const QString& field)
{
    const int i = indexFor(field, {});
    if (!m_type->fields[i].nillable)
        throw FieldError(describe(*m_type, field) + ": the field may not be nil");
    m_values[size_t(i)] = NilValue{};
    return *this;
}

Record& Record::clear(const QString& field)
{
    m_values[size_t(indexFor(field, {}))] = AbsentValue{};
    return *this;
}

Presence Record::presenceAt(int index) const
{
    const Value& v = m_values[size_t(index)];
    if (std::holds_alternative<AbsentValue>(v))
        return Presence::Absent;
    if (std::holds_alternative<NilValue>(v))
        return Presence::Nil;
    return Presence::Present;
}

Presence Record::presence(const QString& field) const
{
    return presenceAt(indexFor(field, {}));
}

qint64 Record::integer(const QString& field) const
{
    const Value& v = m_values[size_t(
        indexFor(field, {FieldType::Short, FieldType::UnsignedByte, FieldType::Int, FieldType::Long}))];
    return std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : 0;
}

bool Record::flag(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::Boolean}))];
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

double Record::number(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::Double}))];
    return std::holds_alternative<double>(v) ? std::get<double>(v) : 0.0;
}

QString Record::text(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::String}))];
    return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
}

std::optional<Currency> Record::decimal(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::Decimal}))];
    if (std::holds_alternative<Currency>(v))
        return std::get<Currency>(v);
    return std::nullopt;
}

std::optional<QDateTime> Record::dateTime(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::DateTime}))];
    if (std::holds_alternative<QDateTime>(v))
        return std::get<QDateTime>(v);
    return std::nullopt;
}

const Rows& Record::rows(const QString& field) const
{
    const Value& v = m_values[size_t(indexFor(field, {FieldType::Array}))];
    return std::holds_alternative<Rows>(v) ? std::get<Rows>(v) : kNoRows;
}

bool operator==(const Record& a, const Record& b)
{
    if (a.m_type != b.m_type)
        return false;
    for (size_t i = 0; i < a.m_values.size(); ++i) {
        const auto& x = a.m_values[i];
        const auto& y = b.m_values[i];
        if (x.index() != y.index())
            return false;
        if (std::holds_alternative<Rows>(x)) {
            if (std::get<Rows>(x) != std::get<Rows>(y))
                return false;
        } else if (std::holds_alternative<qint64>(x)) {
            if (std::get<qint64>(x) != std::get<qint64>(y))
                return false;
        } else if (std::holds_alternative<bool>(x)) {
            if (std::get<bool>(x) != std::get<bool>(y))
                return false;
        } else if (std::holds_alternative<double>(x)) {
            if (std::get<double>(x) != std::get<double>(y))
                return false;
        } else if (std::holds_alternative<QString>(x)) {
            if (std::get<QString>(x) != std::get<QString>(y))
                return false;
        } else if (std::holds_alternative<Currency>(x)) {
            if (std::get<Currency>(x) != std::get<Currency>(y))
                return false;
        } else if (std::holds_alternative<QDateTime>(x)) {
            if (std::get<QDateTime>(x) != std::get<QDateTime>(y))
                return false;
        }
    }
    return true;
}

} // namespace soap
