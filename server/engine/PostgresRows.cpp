#include "PostgresRows.h"

#include "EngineError.h"
#include "SharedColumnTexts.h"

#include <QDate>
#include <QMetaType>
#include <QtNumeric>

#include <libpq-fe.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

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

// The null of a shape's type, as the driver gives it: copied, not made through its type each time (a
// book's rows carry a null in several columns of most lines).
const QVariant& nullOf(Shape shape)
{
    static const QVariant nulls[] = {
        QVariant(metaTypeOf(Shape::Bool), nullptr),     QVariant(metaTypeOf(Shape::Int), nullptr),
        QVariant(metaTypeOf(Shape::LongLong), nullptr), QVariant(metaTypeOf(Shape::Double), nullptr),
        QVariant(metaTypeOf(Shape::Text), nullptr),     QVariant(metaTypeOf(Shape::Date), nullptr),
        QVariant(metaTypeOf(Shape::Bytes), nullptr)};
    static_assert(std::size(nulls) == size_t(Shape::Bytes) + 1);
    return nulls[size_t(shape)];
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

class PostgresRowReader : public RowReader
{
public:
    PostgresRowReader(PGresult* result, QStringList columns, QVector<Shape> shapes)
        : m_result(result), m_columns(std::move(columns)), m_shapes(std::move(shapes)),
          m_rows(result ? PQntuples(result) : 0), m_texts(int(m_shapes.size()))
    {
    }
    ~PostgresRowReader() override { PQclear(m_result); }

    const QStringList& columns() const override { return m_columns; }
    bool next() override { return ++m_at < m_rows || nextBatch(); }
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

protected:
    // The rows after the last of the present result: none, unless the answer comes in batches.
    virtual bool nextBatch() { return false; }

    // The next batch in place of the present one; false when it holds no row.
    bool replaceBatch(PGresult* batch)
    {
        PQclear(m_result);
        m_result = batch;
        m_rows = PQntuples(batch);
        m_at = 0;
        return m_rows > 0;
    }
    int rowsInBatch() const { return m_rows; }
    int rowInBatch() const { return m_at; }

private:
    // The value the Qt driver makes of the same text.
    QVariant value(int column) const
    {
        const Shape shape = m_shapes[column];
        if (PQgetisnull(m_result, m_at, column))
            return nullOf(shape);
        const char* text = PQgetvalue(m_result, m_at, column);
        const int length = PQgetlength(m_result, m_at, column);
        switch (shape) {
        case Shape::Bool:
            return QVariant(text[0] == 't');
        case Shape::Int:
            return QVariant(std::atoi(text));
        case Shape::LongLong: {
            // The driver gives a value that is not negative as unsigned.
            if (text[0] == '-') {
                qlonglong v = 0;
                std::from_chars(text, text + length, v);
                return QVariant(v);
            }
            qulonglong v = 0;
            std::from_chars(text, text + length, v);
            return QVariant(v);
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

// The columns' names and shapes of a result; nothing when one is of a type this reading does not make.
std::optional<std::pair<QStringList, QVector<Shape>>> columnsOf(const PGresult* r)
{
    const int columns = PQnfields(r);
    QStringList names;
    QVector<Shape> shapes;
    names.reserve(columns);
    shapes.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const std::optional<Shape> shape = shapeOf(PQftype(r, c));
        if (!shape)
            return std::nullopt;
        names << QString::fromUtf8(PQfname(r, c));
        shapes << *shape;
    }
    return std::pair{std::move(names), std::move(shapes)};
}

// Rows a batch holds. The first batch is smaller, so that the caller starts placing rows at once.
constexpr int kFirstBatch = 1000;
constexpr int kBatch = 5000;
// While a batch is asked for, what has come of it is taken off the socket every so many rows placed, so
// that the server is never held up by a full socket.
constexpr int kTakeInputEvery = 512;

class StreamedRowReader final : public PostgresRowReader
{
public:
    StreamedRowReader(PGconn* pg, QByteArray cursor, PGresult* first, QStringList columns,
                      QVector<Shape> shapes, int asked, std::function<EngineError(const PGresult*)> failure)
        : PostgresRowReader(first, std::move(columns), std::move(shapes)), m_pg(pg),
          m_cursor(std::move(cursor)), m_failure(std::move(failure))
    {
        if (rowsInBatch() == asked)
            ask();
        else
            closeCursor();
    }
    ~StreamedRowReader() override
    {
        // A reader dropped before its end leaves the connection as it found it.
        if (m_asked)
            while (PGresult* r = PQgetResult(m_pg))
                PQclear(r);
        m_asked = false;
        closeCursor();
    }

    bool next() override
    {
        if (m_asked && (rowInBatch() + 1) % kTakeInputEvery == 0)
            PQconsumeInput(m_pg);
        return PostgresRowReader::next();
    }

protected:
    bool nextBatch() override
    {
        if (!m_asked)
            return false;
        m_asked = false;
        PGresult* batch = PQgetResult(m_pg);
        // The end of the fetch's answer; a fault has a result of its own.
        while (PGresult* rest = PQgetResult(m_pg))
            PQclear(rest);
        if (PQresultStatus(batch) != PGRES_TUPLES_OK) {
            const EngineError e = m_failure(batch);
            PQclear(batch);
            m_open = false; // the transaction has failed with it
            throw e;
        }
        const bool any = replaceBatch(batch);
        if (rowsInBatch() == kBatch)
            ask();
        else
            closeCursor();
        return any;
    }

private:
    void ask()
    {
        const QByteArray fetch = "FETCH " + QByteArray::number(kBatch) + " FROM " + m_cursor;
        if (PQsendQuery(m_pg, fetch.constData()) != 1)
            throw m_failure(nullptr);
        m_asked = true;
    }

    void closeCursor()
    {
        if (!m_open)
            return;
        m_open = false;
        const QByteArray close = "CLOSE " + m_cursor;
        PQclear(PQexec(m_pg, close.constData()));
    }

    PGconn* m_pg;
    QByteArray m_cursor;
    std::function<EngineError(const PGresult*)> m_failure;
    bool m_asked = false;
    bool m_open = true;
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

namespace
{
// The parameters' texts as libpq takes them, a null for each null value.
QVector<const char*> valuesOf(const PostgresParams& params)
{
    QVector<const char*> values(params.texts.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i] = params.nulls[i] ? nullptr : params.texts[i].constData();
    return values;
}
} // namespace

std::unique_ptr<RowReader> readPostgresRows(PGconn* pg, const QByteArray& sql, const PostgresParams& params,
                                            const std::function<EngineError(const PGresult*)>& failure)
{
    const QVector<const char*> values = valuesOf(params);
    PGresult* r = PQexecParams(pg, sql.constData(), int(values.size()), nullptr, values.constData(), nullptr,
                               nullptr, 0);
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
    std::optional<std::pair<QStringList, QVector<Shape>>> shaped = columnsOf(r);
    if (!shaped) {
        PQclear(r);
        return nullptr;
    }
    return std::make_unique<PostgresRowReader>(r, std::move(shaped->first), std::move(shaped->second));
}

std::unique_ptr<RowReader> streamPostgresRows(PGconn* pg, const QByteArray& sql, const PostgresParams& params,
                                              std::function<EngineError(const PGresult*)> failure)
{
    static std::atomic<quint64> cursors{0};
    const QByteArray cursor = "vx_rows_" + QByteArray::number(++cursors);
    const auto run = [&](const char* text, int count, const char* const* values) {
        PGresult* r = PQexecParams(pg, text, count, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            const EngineError e = failure(r);
            PQclear(r);
            throw e;
        }
        return r;
    };
    // A cursor is planned for its first tenth by default: this one is read to its end, so it is planned as
    // the statement alone would be, and the transaction's setting is put back once it is declared.
    PGresult* setting = run("SELECT current_setting('cursor_tuple_fraction'), "
                            "set_config('cursor_tuple_fraction', '1', true)",
                            0, nullptr);
    const QByteArray before = PQgetvalue(setting, 0, 0);
    PQclear(setting);
    const QVector<const char*> values = valuesOf(params);
    const QByteArray declare = "DECLARE " + cursor + " NO SCROLL CURSOR FOR " + sql;
    PQclear(run(declare.constData(), int(values.size()), values.constData()));
    const char* const restore[] = {before.constData()};
    PQclear(run("SELECT set_config('cursor_tuple_fraction', $1, true)", 1, restore));
    const QByteArray fetch = "FETCH " + QByteArray::number(kFirstBatch) + " FROM " + cursor;
    PGresult* first = run(fetch.constData(), 0, nullptr);
    std::optional<std::pair<QStringList, QVector<Shape>>> shaped = columnsOf(first);
    if (!shaped) {
        PQclear(first);
        const QByteArray close = "CLOSE " + cursor;
        PQclear(PQexec(pg, close.constData()));
        return nullptr;
    }
    return std::make_unique<StreamedRowReader>(pg, cursor, first, std::move(shaped->first),
                                               std::move(shaped->second), kFirstBatch, std::move(failure));
}

} // namespace engine
