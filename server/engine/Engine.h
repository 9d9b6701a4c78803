#pragma once

#include "Connection.h"
#include "SqlDialect.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace engine
{

enum class DatabaseKind { Master, Year };
QString kindName(DatabaseKind kind);            // "master" / "year"
DatabaseKind kindFromName(const QString& name); // throws EngineError on an unknown name

// Where the installation lives. SQLite: one file per database in dataFolder. PostgreSQL: one schema per
// database inside `database` on host:port.
struct EngineConfig {
    EngineKind kind = EngineKind::Sqlite;
    QString dataFolder;
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // createDatabase takes a database made ahead with the same schema when there is one, instead of
    // building every module again. PostgreSQL: a spare schema listed in public.vx_spare, renamed. SQLite: a
    // closed file in spareFolder named by SqliteEngine::spareFileName, copied. Test installations prepare
    // such databases once and copy them for every case; the program never does.
    bool takeSpareDatabases = false;
    QString spareFolder;
    // SQLite: every commit waits until the disk has it (synchronous FULL). Off only for installations thrown
    // away after use, such as the tests', where the waits were most of the time on a virtual machine's disk.
    bool durableWrites = true;
};

// Who a connection works for; shown in the session list.
struct SessionInfo {
    QString userCode;
    QString program = QStringLiteral("outlet");
    QString host; // empty: this computer's name
};

// One live session, as the server's process list showed it.
struct SessionRow {
    int spid = 0;
    QString userCode;
    QString host;
    QString program;
    QString database;
    QString loginTime; // ISO date-time
    QString lastBatch; // ISO date-time of the last heartbeat
    qint64 pid = 0;    // the client's operating-system process id
};

struct DatabaseProperties {
    QString name;
    DatabaseKind kind = DatabaseKind::Year;
    int schemaPatch = 0;
    QString created; // ISO date-time
    qint64 sizeBytes = 0;
};

// Told the share of a backup's rows written, checked or restored so far (0 to 100, rising), from the
// thread that does the work.
using BackupProgress = std::function<void(int percent)>;

struct BackupOptions {
    QString description;
    QString name;
    BackupProgress progress;
};

// What a backup file says of itself.
struct BackupHeader {
    QString database;
    DatabaseKind kind = DatabaseKind::Year;
    int schemaPatch = 0;
    QString description;
    QString name;
    QString created;        // ISO date-time of the backup
    QString programVersion; // "4.0.4.6"
    QString sourceEngine;   // "sqlite" / "postgresql"
    qint64 tableCount = 0;
    qint64 rowCount = 0;
    // The last id every identity table (lower-cased names) and every id counter had handed out when the
    // backup was taken. Ids of rows deleted since are named nowhere the file shows, yet may still be named
    // by rows that do not point at them by a key (what a temporary document became), so a restore puts
    // each identity and counter at least here. Files of earlier builds carry none.
    QHash<QString, qint64> identityMarks;
    QHash<QString, qint64> counterMarks;
};

// A lock that every workstation of the installation sees, held until the handle goes; a holder whose
// process ends lets go of it without a trace left behind.
class InstallationLock
{
public:
    virtual ~InstallationLock() = default;
};

// The installation's database server: databases by name, connections, administration, sessions,
// backups. Thread-safe for connect() and the administration calls.
class Engine
{
public:
    static std::unique_ptr<Engine> open(const EngineConfig& config); // throws EngineError(Connect)
    virtual ~Engine();

    virtual EngineKind kind() const = 0;
    const SqlDialect& dialect() const { return dialectFor(kind()); }
    const EngineConfig& config() const { return m_config; }

    // A connection whose default database is `database` (which must exist). Registers a session row
    // when the master database exists.
    virtual std::unique_ptr<Connection> connect(const QString& database, const SessionInfo& session = {}) = 0;
    // A connection of the engine's own work (creation, listing, administration): it has no session row.
    virtual std::unique_ptr<Connection> connectWithoutSession(const QString& database) = 0;

    // Database names compare case-insensitively; the list gives them as created.
    virtual QStringList databases() = 0;
    virtual bool databaseExists(const QString& name);
    // Creates a database and runs every schema module of its kind, then the seeds. Refuses a name in use
    // or one that is not a plain identifier. A failure leaves no database behind.
    void createDatabase(const QString& name, DatabaseKind kind);
    // Creates an empty database and runs `build` on a connection to it inside one transaction; the same
    // checks of the name as createDatabase. A failure leaves no database behind.
    void createDatabaseWith(const QString& name, const std::function<void(Connection&)>& build);
    virtual void dropDatabase(const QString& name) = 0;
    // Puts the contents of `source` in place of `target` in one step and removes `source`; `target` need
    // not exist. Other connections to `target` see the new contents from their next statement.
    virtual void replaceDatabase(const QString& source, const QString& target) = 0;
    // The tables of a database (engine tables included), in creation order.
    virtual QStringList tableNames(const QString& database) = 0;

    // A detached database is a file in the backup format: attach restores it under a name that is not
    // in use; detach writes that file and drops the database.
    void attachDatabase(const QString& name, const QString& file);
    void detachDatabase(const QString& name, const QString& file);

    virtual QString serverVersion() = 0;
    virtual void vacuum(const QString& name) = 0;
    // Maintenance of one database, each on a connection of the engine's own; other sessions keep working.
    // What a read of the whole database found wrong, one line per fault; empty when it is sound. SQLite:
    // integrity_check; PostgreSQL: every row of every table read through, and each B-tree index checked
    // with amcheck when that extension is installed.
    virtual QStringList checkIntegrity(const QString& name) = 0;
    // Builds every index of the database again from its table (REINDEX).
    virtual void rebuildIndexes(const QString& name) = 0;
    // Refreshes the planner's statistics (ANALYZE); PostgreSQL also reclaims dead rows (VACUUM ANALYZE).
    virtual void analyze(const QString& name) = 0;
    // Sets the identity of `table` in the connection's database so that its next generated key is `next`,
    // inside the connection's transaction (PostgreSQL's sequences keep the value even when it rolls
    // back). False when the table has no identity column.
    virtual bool setNextIdentity(Connection& c, const QString& table, qint64 next) = 0;
    // The text columns of a table of the connection's database, in their order.
    virtual QStringList textColumns(Connection& c, const QString& table) = 0;
    virtual qint64 databaseSize(const QString& name) = 0;
    DatabaseProperties properties(const QString& name);

    // Takes the installation-wide lock of this name, waiting while another workstation holds it. SQLite: a
    // lock file beside the databases; PostgreSQL: an advisory lock on a connection of its own.
    std::unique_ptr<InstallationLock> lockInstallation(const QString& name);

    // The live sessions (sp_who); sessions of ended processes are cleared on the way.
    QVector<SessionRow> sessions();
    // Ends a session: its connection fails with a lost-connection error from its next statement.
    // False when no such live session exists.
    virtual bool kill(int spid) = 0;

    BackupHeader backup(const QString& database, const QString& file, const BackupOptions& options = {});
    BackupHeader readBackupHeader(const QString& file); // throws EngineError on a damaged or foreign file
    // Reads the whole file and checks it; false with the reason when it is damaged or foreign.
    bool verifyBackup(const QString& file, QString* why = nullptr, const BackupProgress& progress = {});
    // Replaces `database` (created when missing) by the backup's contents. A damaged or foreign file,
    // or any failure on the way, leaves `database` as it was.
    BackupHeader restore(const QString& file, const QString& database, const BackupProgress& progress = {});

    // Called by engine internals after identity columns were filled with explicit values: each identity
    // hands out next an id above its table's largest and above its floor (lower-cased table name -> the
    // last id it may be taken to have handed out).
    virtual void resetIdentities(Connection& c, const QHash<QString, qint64>& floors) = 0;
    void resetIdentities(Connection& c) { resetIdentities(c, {}); }
    // The last id each identity table of the connection's database handed out (lower-cased names).
    virtual QHash<QString, qint64> identityMarks(Connection& c) = 0;

protected:
    explicit Engine(const EngineConfig& config);
    virtual void createEmptyDatabase(const QString& name) = 0;
    // createDatabaseWith after its checks of the name.
    void buildNewDatabase(const QString& name, const std::function<void(Connection&)>& build);
    // Gives a spare database of this kind and schema the name `name`; false when there is none.
    virtual bool takeSpareDatabase(const QString& name, DatabaseKind kind) { return false; }
    // Live-session rows: the engine drops those whose owner is gone, where it can without waiting on a
    // caller's transaction (SQLite drops them when a session opens instead).
    virtual void purgeDeadSessions(Connection& master) = 0;
    // A session that was ended but whose row may still stand.
    virtual bool sessionEnded(int) { return false; }
    // Whether a listed session's owner is gone, decided without writing: SQLite's list cannot write while
    // a caller's write transaction holds the master database, and a session it lists must still not hold
    // anything. PostgreSQL's purge runs on a connection of its own.
    virtual bool sessionOwnerGone(const SessionRow&) { return false; }
    // Common session bookkeeping for connections.
    friend class SessionBook;

    EngineConfig m_config;
};

// The master database's fixed name.
inline const QString kMasterDb = QStringLiteral("VX_MDB");

} // namespace engine
