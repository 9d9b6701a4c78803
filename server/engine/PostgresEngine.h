#pragma once

#include "Engine.h"

#include <QMutex>

namespace engine {

// The installation on a PostgreSQL server, for an outlet with several workstations: one schema per
// database inside the installation's PostgreSQL database, and the catalogue table public.vx_database
// keeping the names as they were created.
class PostgresEngine final : public Engine {
public:
    explicit PostgresEngine(const EngineConfig& config);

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
    qint64 databaseSize(const QString& name) override;
    bool kill(int spid) override;
    void resetIdentities(Connection& c) override;

    // The schema of a database (PostgreSQL folds unquoted names to lower case).
    static QString schemaOf(const QString& name) { return name.toLower(); }

protected:
    void createEmptyDatabase(const QString& name) override;
    void purgeDeadSessions(Connection& master) override;

private:
    std::unique_ptr<Connection> open(const QString& database, bool withSession, const SessionInfo& who);
    std::unique_ptr<Connection> admin();
    QString canonical(const QString& name); // empty when no such database
    void forget();

    QMutex m_mutex;
    QStringList m_names;
    bool m_namesValid = false;
    friend class PostgresConnection;
};

} // namespace engine
