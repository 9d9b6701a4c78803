#pragma once

#include "Engine.h"

#include <QMutex>
#include <QRecursiveMutex>

class QThread;

namespace engine
{

// The installation on a PostgreSQL server, for an outlet with several workstations: one schema per
// database inside the installation's PostgreSQL database, and the catalogue table public.vx_database
// keeping the names as they were created.
class PostgresEngine final : public Engine
{
public:
    explicit PostgresEngine(const EngineConfig& config);
    ~PostgresEngine() override;

    EngineKind kind() const override { return EngineKind::Postgres; }
    std::unique_ptr<Connection> connect(const QString& database, const SessionInfo& session = {}) override;
    std::unique_ptr<Connection> connectWithoutSession(const QString& database) override
    {
        return open(database, false, {});
    }
    QStringList databases() override;
    bool databaseExists(const QString& name) override;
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

    // The schema of a database (PostgreSQL folds unquoted names to lower case).
    static QString schemaOf(const QString& name) { return name.toLower(); }

protected:
    void createEmptyDatabase(const QString& name) override;
    bool takeSpareDatabase(const QString& name, DatabaseKind kind) override;
    void purgeDeadSessions(Connection& master) override;

private:
    // The engine's own connection to the catalogue schema for one administration call. The thread that made
    // the engine reuses one such connection (each new one costs the server a backend start); other threads
    // get one of their own. A call that ends in an exception closes the reused connection, so that a lost
    // server is reached anew by the next call.
    class Admin
    {
    public:
        explicit Admin(PostgresEngine& engine);
        ~Admin();
        Admin(const Admin&) = delete;
        Admin& operator=(const Admin&) = delete;
        Connection* operator->() const { return m_connection; }
        Connection& operator*() const { return *m_connection; }

    private:
        PostgresEngine& m_engine;
        std::unique_ptr<Connection> m_own;
        Connection* m_connection = nullptr;
        bool m_shared = false;
        int m_exceptions = 0;
    };

    std::unique_ptr<Connection> open(const QString& database, bool withSession, const SessionInfo& who);
    Admin admin();
    // Idle server connections of the engine's own thread, kept when a connection closes and handed to the
    // next one opened (by their Qt connection names): a new backend costs the server a process start.
    QString takeIdleBackend();
    bool keepIdleBackend(const QString& qtName);
    void closeIdleBackends();
    QString canonical(const QString& name); // empty when no such database
    void forget();

    QMutex m_mutex;
    QRecursiveMutex m_adminMutex;
    std::unique_ptr<Connection> m_admin;
    int m_adminDepth = 0;
    bool m_adminBroken = false;
    QThread* m_home = nullptr;
    qint64 m_process = 0; // the process the idle backends belong to
    QStringList m_idle;
    QStringList m_names;
    bool m_namesValid = false;
    friend class PostgresConnection;
};

} // namespace engine
