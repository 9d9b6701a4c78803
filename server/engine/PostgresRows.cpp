#include "PostgresRows.h"

#include "EngineError.h"
#include "SharedColumnTexts.h"

#include <QDate>
#include <QMetaType>
#include <QtNumeric>

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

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
          m_rows(PQntuples(result)), m_texts(int(m_shapes.size()))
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
            return m_texts.text(column, text, length);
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
    // A year's book carries its account's code and a few hundred dates on every line: each text once.
    mutable SharedColumnTexts m_texts;
};

EngineError partFailure(PGconn* pg, const PGresult* r)
{
    const char* text = r ? PQresultErrorMessage(r) : nullptr;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const bool lost = PQstatus(pg) != CONNECTION_OK;
    return EngineError(Phase::Execute, QString::fromUtf8(text && *text ? text : PQerrorMessage(pg)).trimmed(),
                       {}, lost, QString::fromLatin1(state ? state : ""));
}

class PostgresPartReader final : public RowReader
{
public:
    PostgresPartReader(PostgresPart where, QByteArray sql, PostgresParams params)
        : m_where(std::move(where)), m_sql(std::move(sql)), m_params(std::move(params))
    {
    }
    ~PostgresPartReader() override
    {
        m_rows.reset();
        if (m_pg) {
            PQclear(PQexec(m_pg, "COMMIT"));
            PQfinish(m_pg);
        }
    }

    const QStringList& columns() const override { return rows().columns(); }
    bool next() override { return rows().next(); }
    bool isNull(int column) const override { return m_rows->isNull(column); }
    qint64 integer(int column) const override { return m_rows->integer(column); }
    QVariant take(int column) override { return m_rows->take(column); }
    bool textBytes(int column, QByteArrayView& bytes) override { return m_rows->textBytes(column, bytes); }

private:
    RowReader& rows() const
    {
        if (!m_rows)
            open();
        return *m_rows;
    }

    void open() const
    {
        QVector<const char*> keys, values;
        for (qsizetype i = 0; i < m_where.keywords.size(); ++i) {
            keys << m_where.keywords[i].constData();
            values << m_where.values[i].constData();
        }
        keys << nullptr;
        values << nullptr;
        m_pg = PQconnectdbParams(keys.constData(), values.constData(), 0);
        if (PQstatus(m_pg) != CONNECTION_OK)
            throw EngineError(Phase::Connect, QString::fromUtf8(PQerrorMessage(m_pg)).trimmed(), {}, true);
        const QByteArray setUp =
            "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SET TRANSACTION SNAPSHOT '" + m_where.snapshot +
            "'; SET LOCAL search_path TO " + m_where.schema;
        PGresult* r = PQexec(m_pg, setUp.constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            const EngineError e = partFailure(m_pg, r);
            PQclear(r);
            throw e;
        }
        PQclear(r);
        m_rows =
            readPostgresRows(m_pg, m_sql, m_params, [&](const PGresult* f) { return partFailure(m_pg, f); });
        if (!m_rows)
            throw EngineError(Phase::Execute, u"A part of the statement answers a column of a type read only "
                                              u"through the driver."_s);
    }

    PostgresPart m_where;
    QByteArray m_sql;
    PostgresParams m_params;
    mutable PGconn* m_pg = nullptr;
    mutable std::unique_ptr<RowReader> m_rows;
};

} // namespace

std::unique_ptr<RowReader> postgresPartReader(PostgresPart where, QByteArray sql, PostgresParams params)
{
    return std::make_unique<PostgresPartReader>(std::move(where), std::move(sql), std::move(params));
}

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
