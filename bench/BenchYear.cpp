#include "BenchYear.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/SqliteEngine.h"

using namespace Qt::Literals::StringLiterals;

namespace bench
{

engine::EngineConfig benchEngineConfig(engine::EngineKind kind, const QString& folder)
{
    engine::EngineConfig c;
    c.kind = kind;
    c.dataFolder = folder;
    if (kind == engine::EngineKind::Postgres) {
        c.host = qEnvironmentVariable("OUTLET_TEST_PGHOST", u"127.0.0.1"_s);
        c.port = qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT");
        c.user = qEnvironmentVariable("OUTLET_TEST_PGUSER", u"postgres"_s);
        c.password = qEnvironmentVariable("OUTLET_TEST_PGPASSWORD");
        c.database = u"postgres"_s; // the throw-away cluster's own database
    }
    return c;
}

bool benchEngineReady(benchmark::State& state, engine::EngineKind kind)
{
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return false;
    }
    return true;
}

BenchYear::BenchYear(engine::EngineKind kind, const QString& dbName)
{
    server::registerServerModules();
    eng = engine::Engine::open(benchEngineConfig(kind, dir.filePath(u"Data"_s)));
    server::core::ensureInstallation(*eng);
    eng->createDatabase(dbName, engine::DatabaseKind::Year);
    conn = eng->connect(dbName);
}

void addBenchAccount(engine::Connection& conn, const QString& code, const QString& name)
{
    const int r = conn.call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                  {u"L_Bestan"_s, 0},
                                                  {u"Can_Child"_s, false},
                                                  {u"ReadOnly"_s, false},
                                                  {u"Acc_Code"_s, code},
                                                  {u"Acc_Name"_s, name},
                                                  {u"Status"_s, QVariant()},
                                                  {u"Acc_Type"_s, QVariant()}})
                      .returnValue;
    if (r < 0)
        qFatal("New_Acc_Code answered %d for %s", r, qPrintable(code));
}

void addBenchCashier(engine::Connection& conn, const QString& account)
{
    conn.exec(uR"sql(
        INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode)
        VALUES ('1', 'صندوقدار', 'يک', 'u1', 'x', :A))sql"_s,
              {{u"A"_s, account}});
}

QString benchNumbers()
{
    return uR"sql(WITH RECURSIVE N(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM N WHERE n + 1 < :Count))sql"_s;
}

void analyzeOnPostgres(engine::Connection& conn, engine::EngineKind kind,
                       std::initializer_list<const char*> tables)
{
    if (kind != engine::EngineKind::Postgres)
        return;
    for (const char* table : tables)
        conn.exec(u"ANALYZE %1"_s.arg(QLatin1String(table)));
}

void settleBenchYear(engine::Engine& eng, engine::Connection& conn)
{
    auto* sqlite = dynamic_cast<engine::SqliteEngine*>(&eng);
    if (!sqlite)
        return;
    sqlite->finishCheckpoints();
    conn.query(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
}

} // namespace bench
