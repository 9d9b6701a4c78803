/*
 * Runs SQL for one database connection and keeps its transactions nested. Statements with named
 * parameters are translated to positional ones, cached by their text, and sent through run;
 * transaction commands go through runPlain. m_depth counts the open levels: the first is a real
 * transaction and deeper ones are savepoints, so begin must be paired with commit or rollback,
 * which the Transaction guard does. Stored procedures are looked up in a registry and run as C++
 * functions inside such a guard. Bulk inserts and long value lists are cut into blocks to stay
 * within parameter limits.
 */
#include "Connection.h"

#include "CommitHook.h"
#include "Engine.h"
#include "ProcedureRegistry.h"
#include "RowReader.h"
#include "SqlText.h"

#include "base/Currency.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

// Names match in any case; an output that was not set gives an invalid QVariant.
QVariant ProcResult::output(const QString& name) const
{
    for (auto it = outputs.begin(); it != outputs.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

Connection::Connection(Engine& engine, const QString& database) : m_engine(engine), m_database(database) {}

Connection::~Connection() = default;

const SqlDialect& Connection::dialect() const
{
    return m_engine.dialect();
}

namespace
{

// Brings a value into a form both engines store alike: Currency as its raw integer, a bool as 1 or
// 0. Other types pass through unchanged.
QVariant bindable(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return QVariant::fromValue<qlonglong>(v.value<Currency>().raw());
    if (v.metaType().id() == QMetaType::Bool)
        return QVariant::fromValue<int>(v.toBool() ? 1 : 0);
    // No text column of PostgreSQL holds a NUL character, and its driver cuts the statement at one: every
    // bound text goes without them on both engines, so both keep the same text.
    if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString();
        // The copy is made only when there is something to remove; "ab", NUL, "c" is bound as
        // "abc".
        if (text.contains(QChar(0))) {
            QString kept = text;
            kept.remove(QChar(0));
            return kept;
        }
    }
    return v;
}

} // namespace

// The reference points into the cache, so it must be used before the next call of parsed, which
// may insert or clear.
const std::pair<QString, QStringList>& Connection::parsed(const QString& sql)
{
    auto found = m_parsed.constFind(sql);
    if (found == m_parsed.constEnd()) {
        sqltext::PositionalSql p = sqltext::toPositional(sql);
        // The cache is emptied whole once it holds 512 texts, before the insert, so the new entry
        // survives and the size never passes 512. Statements that build values into their text
        // would fill it with entries used once.
        if (m_parsed.size() >= 512)
            m_parsed.clear();
        found = m_parsed.insert(sql, {std::move(p.sql), std::move(p.names)});
    }
    return *found;
}

// For callers that already hold the values in the order of the statement's markers, which saves
// the lookup by name. A wrong count is refused before anything is sent, but a wrong order cannot
// be noticed here.
qint64 Connection::execInOrder(const QString& sql, const QVector<QVariant>& values)
{
    const auto& statement = parsed(sql);
    if (statement.second.size() != values.size())
        throw EngineError(Phase::Execute, u"The statement has %1 parameters but %2 values were given"_s
                                              .arg(statement.second.size())
                                              .arg(values.size()));
    QVector<QVariant> bound;
    bound.reserve(values.size());
    for (const QVariant& v : values)
        bound << bindable(v);
    ++m_statementsSent;
    return run(statement.first, bound, false).affected;
}

namespace
{

// Several rows a statement, under the smallest bound-parameter limit of the SQLite builds in use (999):
// `runBlock(sql, values, rows)` runs each statement, `head` and `tail` around its VALUES list.
template <typename RunBlock>
void insertInBlocks(const QString& head, const QString& tail, const QStringList& columns,
                    const QVector<Row>& rows, bool bind, RunBlock&& runBlock)
{
    // No rows means no statement at all. The check on columns also guards the division below.
    if (rows.isEmpty() || columns.isEmpty())
        return;
    // With 3 columns 999 / 3 = 333 is cut to 200 rows; with 12 columns it is 83 rows, or 996
    // parameters. Above 999 columns the quotient is 0 and is raised to 1, without which the loop
    // below would not advance.
    const qsizetype perStatement = std::clamp(qsizetype(999 / columns.size()), qsizetype(1), qsizetype(200));
    const auto sqlFor = [&](qsizetype n) {
        QString sql = head + u" VALUES "_s;
        for (qsizetype r = 0; r < n; ++r) {
            sql += r ? u", ("_s : u"("_s;
            for (qsizetype c = 0; c < columns.size(); ++c)
                sql += c ? u", ?"_s : u"?"_s;
            sql += u')';
        }
        return sql + tail;
    };
    // Full blocks share one text, built at the first of them; only a shorter last block needs its
    // own. 450 rows in blocks of 200 run as 200, 200 and 50 with two texts.
    QString fullSql;
    QVector<QVariant> values;
    for (qsizetype at = 0; at < rows.size(); at += perStatement) {
        const qsizetype n = std::min(perStatement, rows.size() - at);
        const QString sql =
            n == perStatement ? (fullSql.isEmpty() ? (fullSql = sqlFor(n)) : fullSql) : sqlFor(n);
        values.clear();
        values.reserve(n * columns.size());
        for (qsizetype r = at; r < at + n; ++r) {
            // Values are bound by position, so a short row would shift all that follow it. Blocks
            // before this one have already run; a caller that wants all or nothing needs a
            // transaction around the insert.
            if (rows[r].size() != columns.size())
                throw EngineError(
                    Phase::Execute,
                    u"A row of %1 values was given for %2 columns"_s.arg(rows[r].size()).arg(columns.size()));
            // Without bind the values go on exactly as given, which spares bulk loads the
            // conversion; their caller must hand over types that run accepts.
            if (bind)
                for (const QVariant& v : rows[r])
                    values << bindable(v);
            else
                values += rows[r];
        }
        runBlock(sql, values, n);
    }
}

} // namespace

// Inserts rows with the keys they already have. Table and column names go into the text as they
// are, and the values are not passed through bindable.
void Connection::insertRows(const QString& table, const QStringList& columns, const QVector<Row>& rows)
{
    QString head = u"INSERT INTO %1 (%2)"_s.arg(table, columns.join(u", "_s));
    // PostgreSQL refuses explicit values for a GENERATED ALWAYS identity column without this
    // clause.
    if (m_engine.kind() == EngineKind::Postgres)
        head += u" OVERRIDING SYSTEM VALUE"_s;
    insertInBlocks(head, {}, columns, rows, false,
                   [this](const QString& sql, const QVector<QVariant>& values, qsizetype) {
                       ++m_statementsSent;
                       run(sql, values, false);
                   });
}

// Returns the keys so that the id at index i belongs to rows[i]. This relies on idColumn being
// numbered upwards by the database, so it must not be among the columns given.
QVector<qint64> Connection::insertReturningIds(const QString& table, const QStringList& columns,
                                               const QVector<Row>& rows, const QString& idColumn)
{
    QVector<qint64> ids;
    ids.reserve(rows.size());
    insertInBlocks(u"INSERT INTO %1 (%2)"_s.arg(table, columns.join(u", "_s)), u" RETURNING "_s + idColumn,
                   columns, rows, true,
                   [&](const QString& sql, const QVector<QVariant>& values, qsizetype n) {
                       ++m_statementsSent;
                       const ResultSet returned = run(sql, values, true).rows;
                       // A missing key would pair every later row with the wrong id, so a
                       // differing count is an error.
                       if (returned.rowCount() != n)
                           throw EngineError(
                               Phase::Execute,
                               u"%1 rows were inserted into %2 but %3 keys came back"_s.arg(n).arg(table).arg(
                                   returned.rowCount()));
                       // The rows of one statement are numbered in their order, each above the one before it,
                       // whatever order the engine hands the keys back in.
                       QVector<qint64> block;
                       block.reserve(n);
                       for (const Row& r : returned.rows)
                           block << r.value(0).toLongLong();
                       // Keys that come back as 12, 10, 11 are put as 10, 11, 12 against the
                       // first, second and third row of the block.
                       std::sort(block.begin(), block.end());
                       ids += block;
                   });
    return ids;
}

// Text and blobs are copied out of the viewed bytes, so the variant stays valid after the source
// of the LoadValue moves on. BlockLoader depends on this, as it keeps rows across many calls.
QVariant LoadValue::toVariant() const
{
    switch (kind) {
    case Integer:
        return QVariant(qlonglong(integer));
    case Real:
        return QVariant(real);
    case Text:
        return bytes.isEmpty() ? QVariant(u""_s) : QVariant(QString::fromUtf8(bytes));
    case Bytes:
        return bytes.isEmpty() ? QVariant(QByteArray("", 0)) : QVariant(bytes.toByteArray());
    case Null:
        break;
    }
    return {};
}

namespace
{

// Gathers a table's rows and hands them to the connection's bulk insert a block at a time.
class BlockLoader final : public RowLoader
{
public:
    BlockLoader(Connection& c, const QString& table, const QStringList& columns)
        : m_c(c), m_table(table), m_columns(columns)
    {
    }

    // Reads one value per column from the array, which must be at least that long.
    void add(const LoadValue* values) override
    {
        Row row(m_columns.size());
        for (qsizetype i = 0; i < row.size(); ++i) {
            row[i] = values[i].toVariant();
            // The 8 stands for the value itself, so numbers and nulls count towards the limit too.
            m_pendingBytes += values[i].bytes.size() + 8;
        }
        m_pending.append(std::move(row));
        // Checked after the row is added, so one large row may carry the block past the byte
        // limit. Twenty nulls a row count 160 bytes, and 4000 such rows only 640,000, so there the
        // row limit comes first.
        if (m_pending.size() >= kBlockRows || m_pendingBytes >= kMaxPendingBytes)
            finish();
    }

    // Must be called after the last add: nothing sends a remaining part block on destruction. With
    // no rows pending it does nothing, so an extra call does no harm.
    void finish() override
    {
        if (m_pending.isEmpty())
            return;
        m_c.insertRows(m_table, m_columns, m_pending);
        // Reached only when the insert succeeded; if it throws, the rows are still pending.
        m_pending.clear();
        m_pendingBytes = 0;
    }

private:
    static constexpr qsizetype kBlockRows = 4000;
    // 8 << 20 is 8,388,608 bytes.
    static constexpr qint64 kMaxPendingBytes = 8 << 20;

    // A reference, so the connection must outlive the loader.
    Connection& m_c;
    QString m_table;
    QStringList m_columns;
    QVector<Row> m_pending;
    qint64 m_pendingBytes = 0;
};

} // namespace

std::unique_ptr<RowLoader> Connection::loadRows(const QString& table, const QStringList& columns)
{
    return std::make_unique<BlockLoader>(*this, table, columns);
}

namespace detail
{

// Gives one value per entry of names, in that order; a name listed twice gets its value twice.
// Parameters that no marker uses are ignored.
QVector<QVariant> markerValues(const QStringList& names, const Params& params)
{
    QVector<QVariant> values;
    values.reserve(names.size());
    for (const QString& name : names) {
        auto it = params.constFind(name);
        if (it == params.constEnd()) {
            // The exact lookup comes first, so this scan over all parameters is paid only when the
            // case differs, as with :Id and "ID".
            for (auto j = params.constBegin(); j != params.constEnd(); ++j)
                if (j.key().compare(name, Qt::CaseInsensitive) == 0) {
                    it = j;
                    break;
                }
        }
        if (it == params.constEnd())
            throw EngineError(Phase::Execute, u"No value given for parameter :%1"_s.arg(name));
        values << bindable(*it);
    }
    return values;
}

} // namespace detail

// The count goes up before the values are matched and the statement runs, so a failed statement is
// counted as well.
Connection::Execution Connection::prepareAndRun(const QString& sql, const Params& params, bool wantRows)
{
    const auto& statement = parsed(sql);
    ++m_statementsSent;
    return run(statement.first, detail::markerValues(statement.second, params), wantRows);
}

ResultSet Connection::query(const QString& sql, const Params& params)
{
    return prepareAndRun(sql, params, true).rows;
}

qint64 Connection::exec(const QString& sql, const Params& params)
{
    return prepareAndRun(sql, params, false).affected;
}

// An empty result gives an invalid QVariant. The query is run in full and only its first value is
// used.
QVariant Connection::scalar(const QString& sql, const Params& params)
{
    const ResultSet r = query(sql, params);
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return {};
    return r.rows.first().first();
}

// Statements run one by one without parameters, so a :name marker in a script throws. No
// transaction is opened here: if the third statement fails, the first two stand unless the caller
// began one.
void Connection::execScript(const QString& script)
{
    for (const QString& statement : sqltext::splitStatements(script))
        prepareAndRun(statement, {}, false);
}

// The savepoint carries the depth at which it was made: the second begin creates vx_sp1, the third
// vx_sp2. The depth rises only after the command succeeded, so a failed begin needs no rollback.
void Connection::begin()
{
    ++m_statementsSent;
    if (m_depth == 0)
        runPlain(dialect().beginTransaction());
    else
        runPlain(u"SAVEPOINT vx_sp%1"_s.arg(m_depth));
    ++m_depth;
}

// Refused at any depth above 0, because an inner level is only a savepoint and cannot take a new
// snapshot.
void Connection::beginSnapshot()
{
    if (m_depth > 0)
        throw EngineError(Phase::TransactionStart, u"A snapshot cannot start inside a transaction."_s);
    ++m_statementsSent;
    runPlain(dialect().beginSnapshot());
    ++m_depth;
}

namespace
{
CommitHook& commitHook()
{
    // One hook serves all connections of the process; an empty one tests false and is skipped.
    static CommitHook hook;
    return hook;
}
} // namespace

void setCommitHook(CommitHook hook)
{
    commitHook() = std::move(hook);
}

void Connection::commit()
{
    if (m_depth == 0)
        throw EngineError(Phase::Execute, u"commit without a transaction"_s);
    const bool outermost = m_depth == 1;
    // The depth is still 1 here, so if the hook throws, the Transaction guard rolls back real
    // work.
    if (outermost && commitHook())
        commitHook()(*this, false);
    ++m_statementsSent;
    if (outermost)
        runPlain(u"COMMIT"_s);
    else
        runPlain(u"RELEASE SAVEPOINT vx_sp%1"_s.arg(m_depth - 1));
    // Lowered only after the command succeeded, so after a failed COMMIT a rollback still has a
    // level to end.
    --m_depth;
    // The depth is already 0, so when this call throws, the guard's rollback returns at once and
    // the committed work stands.
    if (outermost && commitHook())
        commitHook()(*this, true);
}

void Connection::rollback()
{
    // Lets the guard call rollback even when no level is open any more.
    if (m_depth == 0)
        return;
    const int depth = m_depth;
    --m_depth; // the transaction is over for us even when the server already ended it
    ++m_statementsSent;
    // ROLLBACK TO undoes the work but keeps the savepoint. A later begin at this depth sets a new
    // one of the same name, and the commands then address the newer one.
    if (depth == 1)
        runPlain(u"ROLLBACK"_s);
    else
        runPlain(u"ROLLBACK TO SAVEPOINT vx_sp%1"_s.arg(depth - 1));
}

ProcResult Connection::call(const QString& procedure, const Params& params)
{
    const QString name = sqltext::procedureName(procedure);
    const Procedure* proc = procedures().procedure(name);
    if (!proc)
        throw EngineError(Phase::Execute, u"Could not find stored procedure '%1'."_s.arg(name));
    ProcResult result;
    ProcedureContext ctx(*this, params, result);
    // Inside a caller's transaction this is a savepoint, so a refused call undoes its own writes
    // and leaves the caller's in place. Any other exception passes through to the caller after the
    // same rollback.
    Transaction tx(*this);
    try {
        result.returnValue = (*proc)(ctx);
    } catch (const ProcedureRefused& refused) {
        // The guard rolls the call's writes back on the way out; the caller reads the code.
        result.returnValue = refused.code;
        // Result sets gathered before the refusal are dropped, while outputs already set stay in
        // the result.
        result.resultSets.clear();
        return result;
    }
    tx.commit();
    return result;
}

// Unlike call, this opens no transaction, so a table function should only read.
ResultSet Connection::selectFunction(const QString& function, const Params& params)
{
    const QString name = sqltext::procedureName(function);
    const TableFunction* fn = procedures().function(name);
    if (!fn)
        throw EngineError(Phase::Execute, u"Invalid object name '%1'."_s.arg(name));
    // Needed only to build the context; what the function puts into it is discarded.
    ProcResult result;
    ProcedureContext ctx(*this, params, result);
    return (*fn)(ctx);
}

Transaction::Transaction(Connection& c, Kind kind) : m_c(c)
{
    if (kind == Snapshot)
        m_c.beginSnapshot();
    else
        m_c.begin();
}

Transaction::~Transaction()
{
    if (!m_done) {
        // An exception that left a destructor would end the program, so a failing rollback is
        // swallowed.
        try {
            m_c.rollback();
        } catch (...) {
            // The server has already ended the transaction (lost connection); nothing is left to undo.
        }
    }
}

void Transaction::commit()
{
    m_c.commit();
    // Set only once the commit returned; if it throws, the destructor still tries to roll back.
    m_done = true;
}

// The %1 in sql takes the marker list, as in "id IN (%1)"; 1200 values run as 500, 500 and 200. No
// values means no query. ORDER BY and aggregates apply to each batch alone, and a value present in
// two batches yields its rows twice.
void queryInBatches(Connection& db, const QString& sql, const QVariantList& values,
                    const std::function<void(const Row&)>& row, const Params& params)
{
    constexpr qsizetype kPerStatement = 500;
    for (qsizetype from = 0; from < values.size(); from += kPerStatement) {
        QStringList markers;
        Params bound = params;
        for (qsizetype i = from; i < std::min(values.size(), from + kPerStatement); ++i) {
            markers << u":V%1"_s.arg(i - from);
            // Numbering restarts at V0 in each batch, so full batches share one text and its
            // cached parse. Names V0 to V499 are taken: an entry of params with such a name would
            // be replaced.
            bound.insert(u"V%1"_s.arg(i - from), values[i]);
        }
        for (const Row& r : db.query(sql.arg(markers.join(u", "_s)), bound).rows)
            row(r);
    }
}

// The strings become variants, so batching and numbering stay in the overload above.
void queryInBatches(Connection& db, const QString& sql, const QStringList& values,
                    const std::function<void(const Row&)>& row, const Params& params)
{
    QVariantList asValues;
    asValues.reserve(values.size());
    for (const QString& v : values)
        asValues << v;
    queryInBatches(db, sql, asValues, row, params);
}

} // namespace engine
