/*
 * Carries out the engine-independent half of the database server: creating, attaching, detaching,
 * inspecting, backing up and locking databases, while the SQLite and PostgreSQL subclasses supply
 * the primitives it calls. Creation runs from a name check through an empty database to a build
 * step in one transaction, and drops the database again if that step throws. Backup, restore,
 * attach and detach go through `backupfile`, which is handed this engine where it needs a
 * database. Work on a database here uses connections without a session row, so it does not show up
 * in the session list it reports.
 */
#include "Engine.h"

#include "Backup.h"
#include "PostgresEngine.h"
#include "QtSqlConnection.h"
#include "SchemaRegistry.h"
#include "SqlText.h"
#include "SqliteEngine.h"

#include <QDir>
#include <QLockFile>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

QString kindName(DatabaseKind kind)
{
    return kind == DatabaseKind::Master ? u"master"_s : u"year"_s;
}

// The match is exact and case-sensitive, unlike database names: "year" is accepted, "Year" throws.
// These are the strings kindName writes to VX_DbInfo, so both functions must change together.
DatabaseKind kindFromName(const QString& name)
{
    if (name == u"master")
        return DatabaseKind::Master;
    if (name == u"year")
        return DatabaseKind::Year;
    throw EngineError(Phase::Execute, u"Unknown database kind '%1'."_s.arg(name));
}

Engine::Engine(const EngineConfig& config) : m_config(config)
{
    registerEngineSchema();
}

Engine::~Engine() = default;

std::unique_ptr<Engine> Engine::open(const EngineConfig& config)
{
    if (config.kind == EngineKind::Sqlite)
        return std::make_unique<SqliteEngine>(config);
    // Any kind other than Sqlite ends up here.
    return std::make_unique<PostgresEngine>(config);
}

bool Engine::databaseExists(const QString& name)
{
    // Compares with every listed name, ignoring case, so "vx_mdb" counts as taken once "VX_MDB"
    // exists.
    for (const QString& n : databases())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace
{

void checkNewName(Engine& engine, const QString& name)
{
    if (!sqltext::isPlainIdentifier(name))
        throw EngineError(Phase::Execute, u"'%1' is not a valid database name."_s.arg(name));
    if (engine.databaseExists(name))
        throw EngineError(Phase::Execute,
                          u"Database '%1' already exists. Choose a different database name."_s.arg(name));
}

} // namespace

void Engine::createDatabase(const QString& name, DatabaseKind kind)
{
    checkNewName(*this, name);
    // A spare that was taken ends the work here: neither the schema build nor the VX_DbInfo insert
    // below runs for it.
    if (m_config.takeSpareDatabases && takeSpareDatabase(name, kind))
        return;
    buildNewDatabase(name, [kind](Connection& c) {
        schemas().createSchema(c, kind);
        c.exec(uR"sql(
            INSERT INTO VX_DbInfo (Kind, SchemaPatch, Created)
            VALUES (:Kind, :Patch, :Now))sql"_s,
               {{u"Kind"_s, kindName(kind)},
                {u"Patch"_s, schemas().patchNumber(kind)},
                {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    });
}

void Engine::createDatabaseWith(const QString& name, const std::function<void(Connection&)>& build)
{
    checkNewName(*this, name);
    buildNewDatabase(name, build);
}

void Engine::buildNewDatabase(const QString& name, const std::function<void(Connection&)>& build)
{
    // Stays outside the try: when this throws, for instance because the name was taken meanwhile,
    // the handler must not drop a database this call did not make.
    createEmptyDatabase(name);
    try {
        // Both locals live inside the try block, so on a failure the transaction rolls back first,
        // then the connection closes, and only then does the handler drop the database.
        auto c = connectWithoutSession(name);
        Transaction tx(*c);
        build(*c);
        tx.commit();
    } catch (...) {
        try {
            dropDatabase(name);
        } catch (const EngineError&) {
            // The database was never usable; what is left of it is removed with the next create.
        }
        // Rethrows the build's own exception, not the EngineError a failed drop may have raised
        // and that was swallowed above.
        throw;
    }
}

void Engine::attachDatabase(const QString& name, const QString& file)
{
    // Restore replaces a database that already has this name, so attaching has to refuse it
    // beforehand.
    if (databaseExists(name))
        throw EngineError(Phase::Execute,
                          u"Database '%1' already exists. Choose a different database name."_s.arg(name));
    backupfile::restore(*this, file, name);
}

void Engine::detachDatabase(const QString& name, const QString& file)
{
    if (!databaseExists(name))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(name));
    // The file is written before the drop; if writing throws, the database stays.
    backupfile::write(*this, name, file, {u"detached"_s, name});
    dropDatabase(name);
}

DatabaseProperties Engine::properties(const QString& name)
{
    DatabaseProperties p;
    auto c = connectWithoutSession(name);
    const ResultSet r = c->query(uR"sql(SELECT Kind, SchemaPatch, Created FROM VX_DbInfo)sql"_s);
    p.name = c->database();
    // Without a VX_DbInfo row the defaults stand: kind Year, patch 0 and an empty creation time.
    if (!r.isEmpty()) {
        p.kind = kindFromName(r.rows[0][0].toString());
        p.schemaPatch = r.rows[0][1].toInt();
        p.created = r.rows[0][2].toString();
    }
    c.reset();
    p.sizeBytes = databaseSize(name);
    return p;
}

QVector<SessionRow> Engine::sessions()
{
    QVector<SessionRow> out;
    if (!databaseExists(kMasterDb))
        return out;
    auto master = connectWithoutSession(kMasterDb);
    // Purging comes before the query so that rows it removes are not listed.
    purgeDeadSessions(*master);
    const ResultSet r = master->query(uR"sql(
            SELECT SessionId, UserCode, Host, Program, DbName, LoginTime, LastBatch, Pid FROM VX_Session
            WHERE Killed = 0 AND SessionId <> :Self ORDER BY SessionId)sql"_s,
                                      {{u"Self"_s, master->sessionId()}});
    for (const Row& row : r.rows) {
        if (sessionEnded(row[0].toInt()))
            continue;
        SessionRow s;
        s.spid = row[0].toInt();
        s.userCode = row[1].toString();
        s.host = row[2].toString();
        s.program = row[3].toString();
        s.database = row[4].toString();
        s.loginTime = row[5].toString();
        s.lastBatch = row[6].toString();
        s.pid = row[7].toLongLong();
        // Needs the filled row, unlike the sessionEnded check above, which needs only the id and
        // so runs first.
        if (sessionOwnerGone(s))
            continue;
        out << s;
    }
    return out;
}

BackupHeader Engine::backup(const QString& database, const QString& file, const BackupOptions& options)
{
    return backupfile::write(*this, database, file, options);
}

BackupHeader Engine::readBackupHeader(const QString& file)
{
    return backupfile::readHeader(file);
}

// Turns the exception verify throws into a result. Only EngineError becomes false; other
// exceptions pass through, and `why` is left untouched on success.
bool Engine::verifyBackup(const QString& file, QString* why, const BackupProgress& progress)
{
    try {
        backupfile::verify(file, progress);
        return true;
    } catch (const EngineError& e) {
        if (why)
            *why = e.serverMessage();
        return false;
    }
}

BackupHeader Engine::restore(const QString& file, const QString& database, const BackupProgress& progress)
{
    return backupfile::restore(*this, file, database, progress);
}

namespace
{

class FileLock : public InstallationLock
{
public:
    explicit FileLock(const QString& path) : m_file(path)
    {
        // Held as long as the work takes: only a holder that is gone makes the file stale.
        m_file.setStaleLockTime(0);
        // Waits without a time limit while another holder has the file; false means an error such
        // as a folder that cannot be written. QLockFile's destructor releases the lock.
        if (!m_file.lock())
            throw EngineError(Phase::Connect, u"The lock %1 cannot be taken."_s.arg(path));
    }

private:
    QLockFile m_file;
};

class AdvisoryLock : public InstallationLock
{
public:
    AdvisoryLock(std::unique_ptr<Connection> connection, const QString& name)
        : m_connection(std::move(connection)), m_name(name)
    {
        // Blocks until the server grants the lock, which belongs to this connection's session;
        // that is why the object owns the connection. The key is a hash, so two names with the
        // same hash would wait for each other.
        m_connection->query(uR"sql(SELECT pg_advisory_lock(hashtext(:N)))sql"_s, {{u"N"_s, m_name}});
    }
    ~AdvisoryLock() override
    {
        // Nothing may leave a destructor, so a failed unlock is swallowed.
        try {
            m_connection->query(uR"sql(SELECT pg_advisory_unlock(hashtext(:N)))sql"_s, {{u"N"_s, m_name}});
        } catch (const std::exception&) {
            // The connection's end lets go of the lock as well.
        }
    }

private:
    std::unique_ptr<Connection> m_connection;
    QString m_name;
};

} // namespace

std::unique_ptr<InstallationLock> Engine::lockInstallation(const QString& name)
{
    // On SQLite the name becomes part of a file path: "Backup" locks Backup.lock in the data
    // folder.
    if (!sqltext::isPlainIdentifier(name))
        throw EngineError(Phase::Connect, u"\"%1\" is not a lock name."_s.arg(name));
    if (kind() == EngineKind::Sqlite)
        return std::make_unique<FileLock>(QDir(m_config.dataFolder).filePath(name + u".lock"_s));
    return std::make_unique<AdvisoryLock>(connectWithoutSession(kMasterDb), name);
}

} // namespace engine
