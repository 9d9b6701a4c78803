#include "PostgresRows.h"

#include "EngineError.h"

#include <QDate>
#include <QMetaType>
#include <QtNumeric>

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace engine
{

namespace
{

// Type keys of pg_type, fixed since PostgreSQL's first releases.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kUnknown = 705,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kNumeric = 1700,
};

// How a column's values are made: the Qt driver's type for the column's server type.
enum class Shape { Bool, Int, LongLong, Double, Text, Date, Bytes };

std::optional<Shape> shapeOf(Oid type)
{
    switch (type) {
    case kBool:
        return Shape::Bool;
    case kInt2:
    case kInt4:
        return Shape::Int;
    case kInt8:
        return Shape::LongLong;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return Shape::Double;
    case kText:
    case kVarchar:
    case kBpchar:
    case kName:
    case kUnknown:
        return Shape::Text;
    case kDate:
        return Shape::Date;
    case kBytea:
        return Shape::Bytes;
    default:
        // Times and the rest are left to the driver, whose conversions of them are its own.
        return std::nullopt;
    }
}

QMetaType metaTypeOf(Shape shape)
{
    switch (shape) {
    case Shape::Bool:
        return QMetaType::fromType<bool>();
    case Shape::Int:
        return QMetaType::fromType<int>();
    case Shape::LongLong:
        return QMetaType::fromType<qlonglong>();
    case Shape::Double:
        return QMetaType::fromType<double>();
    case Shape::Text:
        return QMetaType::fromType<QString>();
    case Shape::Date:
        return QMetaType::fromType<QDate>();
    case Shape::Bytes:
        return QMetaType::fromType<QByteArray>();
    }
    return {};
}

QVariant doubleOf(const char* text)
{
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    if (end != text && *end == '\0')
        return d;
    if (qstricmp(text, "NaN") == 0)
        return qQNaN();
    if (qstricmp(text, "Infinity") == 0)
        return qInf();
    if (qstricmp(text, "-Infinity") == 0)
        return -qInf();
    return {};
}

class PostgresRowReader final : public RowReader
{
public:
    PostgresRowReader(PGresult* result, QStringList columns, QVector<Shape> shapes)
        : m_result(result), m_columns(std::move(columns)), m_shapes(std::move(shapes)),
          m_rows(PQntuples(result))
    {
    }
    ~PostgresRowReader() override { PQclear(m_result); }

    const QStringList& columns() const override { return m_columns; }
    bool next() override { return ++m_at < m_rows; }
    bool isNull(int column) const override { return PQgetisnull(m_result, m_at, column) != 0; }

    qint64 integer(int column) const override
    {
        if (isNull(column))
            return 0;
        const Shape shape = m_shapes[column];
        if (shape == Shape::Int || shape == Shape::LongLong) {
            const char* text = PQgetvalue(m_result, m_at, column);
            qint64 v = 0;
            std::from_chars(text, text + PQgetlength(m_result, m_at, column), v);
            return v;
        }
        // What the ordinary reading's value would give.
        return value(column).toLongLong();
    }

    QVariant take(int column) override { return value(column); }

    bool textBytes(int column, QByteArrayView& bytes) override
    {
        if (m_shapes[column] != Shape::Text || isNull(column))
            return false;
        bytes = QByteArrayView(PQgetvalue(m_result, m_at, column), PQgetlength(m_result, m_at, column));
        return true;
    }

private:
    // The value the Qt driver makes of the same text.
    QVariant value(int column) const
    {
        const Shape shape = m_shapes[column];
        if (PQgetisnull(m_result, m_at, column))
            return QVariant(metaTypeOf(shape), nullptr);
        const char* text = PQgetvalue(m_result, m_at, column);
        const int length = PQgetlength(m_result, m_at, column);
        switch (shape) {
        case Shape::Bool:
            return QVariant(text[0] == 't');
        case Shape::Int:
            return QVariant(std::atoi(text));
        case Shape::LongLong: {
            // The driver gives a value that is not negative as unsigned.
            const QByteArray digits = QByteArray::fromRawData(text, length);
            return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
        }
        case Shape::Double:
            return doubleOf(text);
        case Shape::Text:
            return QVariant(QString::fromUtf8(text, length));
        case Shape::Date:
            return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
        case Shape::Bytes: {
            size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return QVariant(out);
        }
        }
        return {};
    }

    PGresult* m_result;
    QStringList m_columns;
    QVector<Shape> m_shapes;
    int m_rows;
    int m_at = -1;
};

} // namespace

std::optional<PostgresParams> postgresParams(const QVector<QVariant>& values)
{
    PostgresParams out;
    out.texts.reserve(values.size());
    out.nulls.reserve(values.size());
    for (const QVariant& v : values) {
        if (v.isNull()) {
            out.texts << QByteArray();
            out.nulls << true;
            continue;
        }
        QByteArray text;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            text = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
            text = QByteArray::number(v.toULongLong());
            break;
        case QMetaType::QString:
            text = v.toString().toUtf8();
            break;
        case QMetaType::QDate:
            text = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        default:
            // Reals, times, bytes and the rest keep the driver's own spelling.
            return std::nullopt;
        }
        out.texts << text;
        out.nulls << false;
    }
    return out;
}

std::unique_ptr<RowReader> readPostgresRows(PGconn* pg, const QByteArray& sql, const PostgresParams& params,
                                            const std::function<EngineError(const PGresult*)>& failure)
{
    const int n = int(params.texts.size());
    QVector<const char*> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = params.nulls[i] ? nullptr : params.texts[i].constData();
    PGresult* r = PQexecParams(pg, sql.constData(), n, nullptr, values.constData(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK) {
        if (status == PGRES_COMMAND_OK) {
            // Not a query after all: nothing to read.
            PQclear(r);
            return std::make_unique<PostgresRowReader>(nullptr, QStringList(), QVector<Shape>());
        }
        const EngineError e = failure(r);
        PQclear(r);
        throw e;
    }
    const int columns = PQnfields(r);
    QStringList names;
    QVector<Shape> shapes;
    names.reserve(columns);
    shapes.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const std::optional<Shape> shape = shapeOf(PQftype(r, c));
        if (!shape) {
            PQclear(r);
            return nullptr;
        }
        names << QString::fromUtf8(PQfname(r, c));
        shapes << *shape;
    }
    return std::make_unique<PostgresRowReader>(r, std::move(names), std::move(shapes));
}

} // namespace engine
