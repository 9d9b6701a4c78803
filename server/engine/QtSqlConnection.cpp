/*
 * Runs an engine's SQL through one named Qt connection and keeps that connection's session row in
 * the master database. run offers wanted queries to the engine's own reader first, then takes a
 * cached prepared statement or prepares a new one, and has the engine's translate turn driver
 * errors into EngineError. Statements, session number and transaction depth belong to one physical
 * connection, so close and reopen clear them between them. Closing has a fixed order: session row,
 * statements, driver, Qt name.
 */
#include "QtSqlConnection.h"

#include "Engine.h"
#include "SchemaRegistry.h"
#include "SqlText.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlRecord>
#include <QSysInfo>
#include <atomic>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

namespace
{

// Qt keeps connections by name for the whole process, and adding a name again replaces the
// connection that had it. The serial keeps the names apart: vx_conn_1, vx_conn_2 and so on.
std::atomic<int> g_connectionSerial{0};
// A corrected sale's call and its set-up run 130 texts; each evicted one costs the server a new PREPARE
// and a DEALLOCATE besides its EXECUTE.
constexpr int kStatementCacheSize = 256;

} // namespace

QtSqlConnection::QtSqlConnection(Engine& engine, const QString& database)
    : Connection(engine, database), m_qtName(u"vx_conn_%1"_s.arg(++g_connectionSerial))
{
}

QtSqlConnection::~QtSqlConnection()
{
    try {
        close();
    } catch (...) {
        // Closing never throws to a destructor's caller; the server drops the session with the socket.
    }
}

QSqlDatabase QtSqlConnection::db() const
{
    return QSqlDatabase::database(m_qtName, false);
}

void QtSqlConnection::openDriver(const QString& driver, const std::function<void(QSqlDatabase&)>& configure)
{
    {
        QSqlDatabase d = QSqlDatabase::contains(m_qtName) ? QSqlDatabase::database(m_qtName, false)
                                                          : QSqlDatabase::addDatabase(driver, m_qtName);
        configure(d);
        if (!d.open()) {
            const QSqlError e = d.lastError();
            // The handle must be let go before the name is removed, or Qt warns of a connection
            // still in use. The error is copied out first; with the name gone, a later attempt
            // starts again from addDatabase.
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_qtName);
            throw EngineError(Phase::Connect, e.text(), {}, true, e.nativeErrorCode());
        }
    }
}

bool QtSqlConnection::isOpen() const
{
    return QSqlDatabase::contains(m_qtName) && db().isOpen();
}

void QtSqlConnection::dropStatements()
{
    m_statements.clear();
    dropReadStatements();
}

void QtSqlConnection::close()
{
    if (!QSqlDatabase::contains(m_qtName))
        return;
    // Needs the driver still open, because it runs statements of its own.
    if (isOpen())
        unregisterSession();
    // Prepared queries hold on to the driver, so they go before it closes.
    dropStatements();
    m_depth = 0;
    {
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_qtName);
}

Connection::Execution QtSqlConnection::run(const QString& sql, const QVector<QVariant>& values, bool wantRows)
{
    if (!isOpen())
        throw EngineError(Phase::Execute, u"The connection is closed."_s, {}, true);
    beforeStatement();
    if (wantRows && sqltext::isQuery(sql)) {
        Execution direct;
        if (readRows(adapt(sqltext::stripDefaultSchema(sql)), values, direct.rows))
            return direct;
    }
    std::shared_ptr<QSqlQuery> q;
    // The key is the caller's text before the default schema is stripped and adapt applied, so a
    // hit skips both. Whatever changes what adapt gives for the same text has to be followed by
    // dropStatements.
    auto it = m_statements.find(sql);
    if (values.isEmpty() && !prepareWithoutValues()) {
        // The server prepares only data statements; a statement without values runs as it is.
        q = std::make_shared<QSqlQuery>(db());
        q->setForwardOnly(true);
        if (!q->exec(adapt(sqltext::stripDefaultSchema(sql)))) {
            const QSqlError e = q->lastError();
            if (lostConnection(e))
                close();
            throw translate(e, Phase::Execute);
        }
    } else if (it != m_statements.end()) {
        it->lastUse = ++m_statementUses;
        q = it->query;
    } else {
        q = std::make_shared<QSqlQuery>(db());
        q->setForwardOnly(true);
        if (!q->prepare(adapt(sqltext::stripDefaultSchema(sql)))) {
            const QSqlError e = q->lastError();
            if (lostConnection(e))
                close();
            throw translate(e, Phase::Execute);
        }
        keepStatement(sql, q);
    }
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values[i]);
    Execution out;
    // A statement run directly above is already active and must not run twice. A cached one is
    // inactive here because run finishes it after use; left active, it would not be executed
    // again.
    if (!q->isActive() && !q->exec()) {
        const QSqlError e = q->lastError();
        q->finish();
        if (lostConnection(e)) {
            m_statements.remove(sql);
            close();
        }
        throw translate(e, Phase::Execute);
    }
    if (q->isSelect()) {
        const QSqlRecord rec = q->record();
        const int n = rec.count();
        if (wantRows) {
            out.rows.columns.reserve(n);
            for (int i = 0; i < n; ++i)
                out.rows.columns << rec.fieldName(i);
        }
        // Unwanted rows are still stepped through, so that an error raised while fetching shows in
        // lastError below.
        while (q->next()) {
            if (!wantRows)
                continue;
            // Each value is made over its row's empty variant, which holds nothing to release: no
            // value is moved in, and no emptied one destroyed (see SqliteColumnValues::row).
            Row row(n);
            QVariant* cell = row.data();
            for (int i = 0; i < n; ++i)
                new (cell + i) QVariant(q->value(i));
            out.rows.rows.append(std::move(row));
        }
        if (q->lastError().isValid()) {
            const QSqlError e = q->lastError();
            q->finish();
            throw translate(e, Phase::Execute);
        }
    }
    // Read before finish, since an inactive query answers -1.
    out.affected = q->numRowsAffected();
    q->finish();
    return out;
}

// The use counter stands in for a clock: with lastUse 5, 3 and 9 in a full cache, the statement
// with 3 is erased before the new one goes in. The whole cache is searched, but only when a new
// text meets a full one.
void QtSqlConnection::keepStatement(const QString& sql, std::shared_ptr<QSqlQuery> q)
{
    if (m_statements.size() >= kStatementCacheSize) {
        auto oldest = m_statements.begin();
        for (auto e = m_statements.begin(); e != m_statements.end(); ++e)
            if (e->lastUse < oldest->lastUse)
                oldest = e;
        m_statements.erase(oldest);
    }
    m_statements.insert(sql, {std::move(q), ++m_statementUses});
}

// Sends the text as it stands, past the cache and adapt, as for the ROLLBACK in unregisterSession.
// A failing text that starts with BEGIN is reported as TransactionStart, others as Execute.
void QtSqlConnection::runPlain(const QString& sql)
{
    if (!isOpen())
        throw EngineError(Phase::TransactionStart, u"The connection is closed."_s, {}, true);
    beforeStatement();
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        if (lostConnection(e))
            close();
        throw translate(e, sql.startsWith(QLatin1String("BEGIN")) ? Phase::TransactionStart : Phase::Execute);
    }
}

void QtSqlConnection::registerSession(const SessionInfo& who)
{
    // Remembered before the master is looked for, so that reopen tries to register the session
    // again even if no master existed this time.
    m_who = who;
    m_sessionWanted = true;
    if (!m_engine.databaseExists(kMasterDb))
        return;
    const QString host = who.host.isEmpty() ? QSysInfo::machineHostName() : who.host;
    const QVariant spid =
        scalar(u"INSERT INTO VX_MDB.VX_Session (UserCode, Host, Program, DbName, LoginTime, LastBatch, Pid, "
               u"BackendPid, Killed) "
               "VALUES (:User, :Host, :Program, :Db, :Now, :Now, :Pid, :Backend, 0) RETURNING SessionId"_s,
               {{u"User"_s, who.userCode},
                {u"Host"_s, host},
                {u"Program"_s, who.program},
                {u"Db"_s, m_database},
                {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                {u"Pid"_s, QCoreApplication::applicationPid()},
                {u"Backend"_s, backendPid()}});
    m_sessionId = spid.toInt();
    m_registered = true;
    // A restored master's session table numbers from 1 again, so a new session may get the number of one
    // ended before the restore, whose ending still stands (and still ends that one should it run again):
    // the new session takes the next number instead.
    if (m_sessionId != 0 && sessionNumberEnded(m_sessionId)) {
        // If number 7 had ended, the new row may get 8. Row 7 is deleted only afterwards, so its
        // number is still occupied while the new one is drawn.
        const int ended = m_sessionId;
        m_sessionId = 0; // not this session's number: its statements must not count as the ended one's
        registerSession(who);
        exec(uR"sql(DELETE FROM VX_MDB.VX_Session WHERE SessionId = :Id)sql"_s, {{u"Id"_s, ended}});
    }
}

void QtSqlConnection::reopen()
{
    close();
    // close needs the old number to delete its row; only then is it cleared, and the new
    // connection carries none until it is registered.
    m_sessionId = 0;
    openBackend();
    if (m_sessionWanted)
        registerSession(m_who);
}

// m_database must already hold the new name.
void QtSqlConnection::moveSession()
{
    exec(uR"sql(UPDATE VX_MDB.VX_Session SET DbName = :Db WHERE SessionId = :Id)sql"_s,
         {{u"Db"_s, m_database}, {u"Id"_s, m_sessionId}});
}

void QtSqlConnection::unregisterSession()
{
    if (!m_registered || m_sessionId == 0)
        return;
    // Cleared first: if a statement below finds the connection lost, run calls close again, and
    // that call must not enter this work a second time.
    m_registered = false;
    try {
        // An open transaction is rolled back first, so that the DELETE does not become part of it
        // and get lost with it.
        if (m_depth > 0) {
            runPlain(u"ROLLBACK"_s);
            m_depth = 0;
        }
        exec(uR"sql(DELETE FROM VX_MDB.VX_Session WHERE SessionId = :Id)sql"_s, {{u"Id"_s, m_sessionId}});
    } catch (const EngineError&) {
        // A killed or lost session has no row to remove, or the purge of dead sessions removes it.
    }
}

// Both database kinds get the common tables; VX_Session goes to the master alone, its order 1
// putting it after the common module of order 0. No module here sets onlyOn, so createSchema
// expands type words such as IDENTITY and FLAG for the engine in use.
void registerEngineSchema()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static const char* common = R"(
CREATE TABLE VX_DbInfo (
    Kind        TEXT NOT NULL,
    SchemaPatch INT NOT NULL,
    Created     DATETIME NOT NULL
);
CREATE TABLE VX_Counter (
    Name   VARCHAR(100) NOT NULL,
    LastNo BIGINT NOT NULL,
    CONSTRAINT PK_VX_Counter PRIMARY KEY (Name)
);
)";
        static const char* master = R"(
CREATE TABLE VX_Session (
    SessionId  IDENTITY,
    UserCode   VARCHAR(20),
    Host       VARCHAR(100),
    Program    VARCHAR(100),
    DbName     VARCHAR(100),
    LoginTime  DATETIME,
    LastBatch  DATETIME,
    Pid        BIGINT,
    BackendPid BIGINT,
    Killed     FLAG NOT NULL DEFAULT 0
);
)";
        schemas().add({u"engine"_s, DatabaseKind::Master, 0, QString::fromUtf8(common), {}});
        schemas().add({u"engine"_s, DatabaseKind::Year, 0, QString::fromUtf8(common), {}});
        schemas().add({u"engine-sessions"_s, DatabaseKind::Master, 1, QString::fromUtf8(master), {}});
    });
}

} // namespace engine
