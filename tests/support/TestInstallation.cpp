#include "TestInstallation.h"

#include "server/Modules.h"
#include "server/core/Installation.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace testsupport {

namespace {

std::atomic<int> g_serial{0};

engine::EngineConfig postgresBase()
{
    engine::EngineConfig c;
    c.kind = engine::EngineKind::Postgres;
    c.host = qEnvironmentVariable("OUTLET_TEST_PGHOST", QStringLiteral("127.0.0.1"));
    c.port = qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT");
    c.user = qEnvironmentVariable("OUTLET_TEST_PGUSER", QStringLiteral("postgres"));
    c.password = qEnvironmentVariable("OUTLET_TEST_PGPASSWORD");
    return c;
}

// Runs one statement on the server's maintenance database.
void onServer(const engine::EngineConfig& c, const QString& sql)
{
    const QString name = QStringLiteral("vx_test_admin_%1").arg(++g_serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(c.host);
        db.setPort(c.port);
        db.setUserName(c.user);
        db.setPassword(c.password);
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open())
            throw std::runtime_error("test PostgreSQL server unreachable: " + db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw std::runtime_error("test PostgreSQL: " + q.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool postgresConfigured() { return qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") > 0; }

std::vector<engine::EngineKind> engineKinds()
{
    std::vector<engine::EngineKind> kinds{engine::EngineKind::Sqlite};
    if (postgresConfigured())
        kinds.push_back(engine::EngineKind::Postgres);
    return kinds;
}

std::string engineName(const testing::TestParamInfo<engine::EngineKind>& info)
{
    return info.param == engine::EngineKind::Sqlite ? "SQLite" : "PostgreSQL";
}

TempInstallation::TempInstallation(engine::EngineKind kind, bool withMaster)
{
    server::registerServerModules();
    if (kind == engine::EngineKind::Sqlite) {
        m_config.kind = engine::EngineKind::Sqlite;
        m_config.dataFolder = m_dir.filePath(QStringLiteral("Data"));
    } else {
        if (!postgresConfigured())
            throw std::runtime_error("no PostgreSQL test server is configured");
        m_config = postgresBase();
        m_pgDatabase = QStringLiteral("vxtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_serial);
        m_config.database = m_pgDatabase;
        onServer(m_config, QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
    }
    m_engine = engine::Engine::open(m_config);
    if (withMaster)
        server::core::ensureInstallation(*m_engine);
}

TempInstallation::~TempInstallation()
{
    m_engine.reset();
    if (!m_pgDatabase.isEmpty()) {
        try {
            onServer(m_config, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

std::unique_ptr<engine::Connection> TempInstallation::connect(const QString& database, const engine::SessionInfo& who)
{
    return m_engine->connect(database, who);
}

} // namespace testsupport
