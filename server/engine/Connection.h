#pragma once

#include "EngineError.h"
#include "ResultSet.h"
#include "SqlDialect.h"

#include <QByteArrayView>
#include <QHash>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace engine
{

class Engine;

// Named values for `:Name` parameters (names compare case-insensitively). A null QVariant binds NULL;
// a `Currency` binds its ten-thousandths.
using Params = QVariantMap;

// One value of a restore's row as a backup file holds it: texts in UTF-8, blobs as bytes. The bytes are
// the caller's and need to live only until the call that takes them returns.
struct LoadValue {
    enum Kind : quint8 { Null, Integer, Real, Text, Bytes };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;

    // The value as a fetched row would hold it; an empty text or blob stays apart from null.
    QVariant toVariant() const;
};

// Takes one table's rows of a restore as they are read, the engine choosing how they travel. Rows may
// wait in it until `finish`, which reports every failure still pending; dropped unfinished, it discards
// what it held and leaves the connection usable (the caller's transaction then fails as a whole).
// No other statement may run on the connection while one is open.
class RowLoader
{
public:
    virtual ~RowLoader() = default;
    virtual void add(const LoadValue* values) = 0; // one value per column, in the columns' order
    virtual void finish() = 0;
};

// What a stored-procedure call gives back.
struct ProcResult {
    int returnValue = 0; // RETURN_VALUE
    QVariantMap outputs; // output parameters by name
    QVector<ResultSet> resultSets;

    QVariant output(const QString& name) const; // case-insensitive; null when not set
};

// One connection of the application to one database of the installation. The database is the
// default for unqualified names; `Other.Table` reaches another database of the installation.
// Not thread-safe: a connection belongs to the thread that opened it.
class Connection
{
public:
    virtual ~Connection();

    Engine& engine() const { return m_engine; }
    const SqlDialect& dialect() const;
    const QString& database() const { return m_database; }
    // The session id of this connection (the server process id of the Parts); 0 when it has none
    // (connections made before the master database exists).
    int sessionId() const { return m_sessionId; }

    ResultSet query(const QString& sql, const Params& params = {});
    // Runs a statement that returns no rows; the number of rows it changed.
    qint64 exec(const QString& sql, const Params& params = {});
    // Runs a statement whose values come in the order its markers appear, each marker once: for bulk
    // loads, where looking every value up by name would cost more than the statement itself.
    qint64 execInOrder(const QString& sql, const QVector<QVariant>& values);
    // Inserts rows into `table` (plain identifiers, checked by the caller), each row's values in the
    // columns' order as a backup file holds them (null, integers, reals, texts, blobs): a restore's load.
    // Inside the caller's transaction; keys are kept as given, also in columns the database numbers itself.
    virtual void insertRows(const QString& table, const QStringList& columns, const QVector<Row>& rows);
    // Inserts new rows into `table` a few hundred a statement, the database numbering `idColumn` itself;
    // the numbers it gave, in the rows' order. A document's many rows that need their keys back (to link
    // other rows to them) cost a statement per few hundred instead of one each.
    QVector<qint64> insertReturningIds(const QString& table, const QStringList& columns,
                                       const QVector<Row>& rows, const QString& idColumn);
    // The same load, row by row as a file is read (see RowLoader); by default blocks of rows handed to
    // `insertRows`.
    virtual std::unique_ptr<RowLoader> loadRows(const QString& table, const QStringList& columns);
    // The first column of the first row; null when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs every statement of a script in order (see sqltext::splitStatements).
    void execScript(const QString& script);

    // Transactions nest: an inner begin is a savepoint. Prefer the Transaction guard below.
    void begin();
    // Begins a read-only snapshot transaction (outermost only); commit or rollback end it.
    void beginSnapshot();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Statements this connection has sent to its engine (transaction control included): on a server, its
    // round trips. What a call costs in statements is the difference around it.
    quint64 statementsSent() const { return m_statementsSent; }
    // For readers that run a statement without going through query() (see RowReader).
    void noteStatementSent() { ++m_statementsSent; }
    bool inTransaction() const { return m_depth > 0; }

    // Calls a registered procedure ("Name", "dbo.Name;1"...) inside one transaction (a savepoint when a
    // transaction is open); the procedure's writes are undone whole when it fails or refuses.
    ProcResult call(const QString& procedure, const Params& params = {});
    // Runs a registered table function and returns its rows.
    ResultSet selectFunction(const QString& function, const Params& params = {});

    // Makes another database of the installation the default one.
    virtual void useDatabase(const QString& name) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Opens the connection again on the same database (a new session).
    virtual void reopen() = 0;

protected:
    Connection(Engine& engine, const QString& database);

    // The engine's statement execution: positional '?' markers and their values in order.
    struct Execution {
        ResultSet rows;
        qint64 affected = 0;
    };
    virtual Execution run(const QString& sql, const QVector<QVariant>& values, bool wantRows) = 0;
    virtual void runPlain(const QString& sql) = 0; // transaction control, no parameters

    Execution prepareAndRun(const QString& sql, const Params& params, bool wantRows);
    // The statement in positional form and its parameter names in order, from the cache.
    const std::pair<QString, QStringList>& parsed(const QString& sql);

    Engine& m_engine;
    QString m_database;
    // Statements seen on this connection, already turned into positional form.
    QHash<QString, std::pair<QString, QStringList>> m_parsed;
    int m_sessionId = 0;
    int m_depth = 0;
    quint64 m_statementsSent = 0;
};

// Scope guard: begins on construction, rolls back on destruction unless committed.
class Transaction
{
public:
    enum Kind { Write, Snapshot };
    explicit Transaction(Connection& c, Kind kind = Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_c;
    bool m_done = false;
};

// `sql` with its marker list %1 (the lowest placeholder left: ":V0, :V1, ...") run for the values a few
// hundred at a time, as many as every engine binds in one statement; each answer row to `row`. `params`
// are bound beside the values in every statement.
void queryInBatches(Connection& db, const QString& sql, const QVariantList& values,
                    const std::function<void(const Row&)>& row, const Params& params = {});
void queryInBatches(Connection& db, const QString& sql, const QStringList& values,
                    const std::function<void(const Row&)>& row, const Params& params = {});

} // namespace engine
