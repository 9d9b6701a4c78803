#pragma once

#include "Engine.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <atomic>
#include <memory>
#include <mutex>

QT_FORWARD_DECLARE_CLASS(QThread)
struct sqlite3_stmt;

namespace engine
{

class WalCheckpointer;

// The embedded installation: one SQLite file per database in the data folder, in WAL mode with full
// synchronisation, so a committed document survives a power cut. With the data folder ":memory:" the
// databases live in memory, shared by the engine's connections (the local "MEMORY" database).
class SqliteEngine final : public Engine
{
public:
    explicit SqliteEngine(const EngineConfig& config);
    ~SqliteEngine() override;

    EngineKind kind() const override { return EngineKind::Sqlite; }
    std::unique_ptr<Connection> connect(const QString& database, const SessionInfo& session = {}) override;
    std::unique_ptr<Connection> connectWithoutSession(const QString& database) override
    {
        return open(database, false, {});
    }
    QStringList databases() override;
    void dropDatabase(const QString& name) override;
    void replaceDatabase(const QString& source, const QString& target) override;
    QStringList tableNames(const QString& database) override;
    QString serverVersion() override;
    void vacuum(const QString& name) override;
    QStringList checkIntegrity(const QString& name) override;
    void rebuildIndexes(const QString& name) override;
    void analyze(const QString& name) override;
    bool setNextIdentity(Connection& c, const QString& table, qint64 next) override;
    QStringList textColumns(Connection& c, const QString& table) override;
    qint64 databaseSize(const QString& name) override;
    bool kill(int spid) override;
    void resetIdentities(Connection& c, const QHash<QString, qint64>& floors) override;
    using Engine::resetIdentities;
    QHash<QString, qint64> identityMarks(Connection& c) override;

    bool inMemory() const { return m_memory; }
    bool durableWrites() const { return config().durableWrites; }
    // Makes the write-ahead logs' checkpoints that commits asked for; the caller waits for them.
    void finishCheckpoints();
    // No checkpoint runs while the lock lives (tests that fork workstations hold it across the forks).
    std::unique_lock<std::mutex> holdCheckpoints();
    // The file of a database; the canonical spelling of its name when it exists.
    QString fileOf(const QString& name) const;
    QString canonicalName(const QString& name);
    // Bumped by every kill in this process, so connections check their session only when it moved.
    static std::atomic<quint64> killEpoch;
    QString killMarker(int spid) const;
    // The file name a spare database of this kind and of the registered schema has in the spare folder.
    static QString spareFileName(DatabaseKind kind);

protected:
    void createEmptyDatabase(const QString& name) override;
    bool takeSpareDatabase(const QString& name, DatabaseKind kind) override;
    void purgeDeadSessions(Connection& master) override;
    bool sessionEnded(int spid) override;
    bool sessionOwnerGone(const SessionRow& s) override;

private:
    std::unique_ptr<Connection> open(const QString& database, bool withSession, const SessionInfo& who);
    // Removes the session rows of processes that have ended or were killed, through a connection just
    // opened (outside any transaction).
    void dropDeadSessionRows(Connection& c);

    // Opening a database reads its whole schema (and the attached master's), most of a short connection's
    // cost: a closed connection's handle, clean and outside a transaction, waits here for the next opening
    // of the same database on the engine's thread, as long as neither file was replaced meanwhile.
    struct FileStamp {
        quint64 device = 0, inode = 0;
        qint64 changedSec = 0, changedNsec = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The statements a connection keeps prepared (by their adapted text), reset.
    using KeptStatements = QHash<QString, sqlite3_stmt*>;
    struct IdleHandle {
        QString qtName;
        QString database;
        FileStamp file;
        FileStamp master; // the attached master's; empty when none is attached
        KeptStatements statements;
    };
    // Its statements finalised, then the handle closed.
    static void closeIdle(const IdleHandle& h);
    static FileStamp stampOf(const QString& path);
    bool idleHandlesHere() const;
    QString takeIdleHandle(const QString& database, bool masterAttached, KeptStatements& statements);
    bool keepIdleHandle(const QString& qtName, const QString& database, bool masterAttached,
                        const KeptStatements& statements);
    // Closes the idle handles of one database (of every one when `database` is empty).
    void closeIdleHandles(const QString& database = {});

    bool m_memory = false;
    QThread* m_home = nullptr;
    qint64 m_process = 0;
    QList<IdleHandle> m_idle;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    QMutex m_mutex;
    QStringList m_memoryDatabases;
    QHash<QString, QSqlDatabase> m_memoryKeepers;
    friend class SqliteConnection;
};

} // namespace engine
