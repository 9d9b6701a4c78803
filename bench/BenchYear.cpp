/*
 * Creates the installation and empty year that a benchmark works on, and offers helpers to fill
 * and settle it. BenchYear takes its settings from benchEngineConfig, which for PostgreSQL also
 * makes sure that a database exists for the folder. Callers should ask benchEngineReady first, as
 * benchSetupOnce does, because a server that cannot be reached ends the process. Once rows are
 * loaded, settleBenchYear or analyzeOnPostgres brings the storage or statistics up to date before
 * timing starts.
 */
#include "BenchYear.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/SqliteEngine.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace bench
{

namespace
{

// A PostgreSQL database of the cluster for the installation in `folder`, made the first time the folder
// asks. Installations share the cluster, and a year is a schema of the installation's database: two
// set-ups of one run that both make "Shop_1403" would otherwise meet in one database. Its name comes from
// the folder, so every engine opened on that installation reaches the same database.
QString benchPostgresDatabase(const engine::EngineConfig& server, const QString& folder)
{
    // The process id separates runs that share a cluster, and twelve hex digits of the folder's
    // hash separate installations within a run. The name holds only lower-case letters, digits and
    // underscores, so it works unquoted and matches datname exactly.
    const QString name =
        u"vxbench_%1_%2"_s.arg(QCoreApplication::applicationPid())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12)));
    const QString link = u"vx_bench_admin"_s;
    {
        // The named link is reused by later calls. Passing false stops Qt from opening it before
        // the settings below are in place.
        QSqlDatabase db = QSqlDatabase::contains(link) ? QSqlDatabase::database(link, false)
                                                       : QSqlDatabase::addDatabase(u"QPSQL"_s, link);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        // Connects to the maintenance database, since the wanted one may not exist yet.
        db.setDatabaseName(u"postgres"_s);
        if (!db.isOpen() && !db.open())
            qFatal("PostgreSQL: %s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        // PostgreSQL has no IF NOT EXISTS for databases, hence the lookup. The name can be bound
        // here but not in CREATE DATABASE, where it is put into the text.
        q.prepare(u"SELECT 1 FROM pg_database WHERE datname = ?"_s);
        q.addBindValue(name);
        if (!q.exec())
            qFatal("PostgreSQL: %s", qPrintable(q.lastError().text()));
        if (!q.next() && !q.exec(u"CREATE DATABASE %1"_s.arg(name)))
            qFatal("PostgreSQL: %s", qPrintable(q.lastError().text()));
    }
    return name;
}

} // namespace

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
        // The port is 0 when the variable is unset or not a number. No server is contacted then,
        // so a configuration can still be built.
        c.database = c.port > 0 ? benchPostgresDatabase(c, folder) : u"postgres"_s;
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

// The steps depend on each other: the engine needs the folder, the year needs the installation,
// and the connection needs the year.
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
    // A negative return value is a refusal. Stopping here prevents timings over a chart that lacks
    // the account.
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
    // With :Count = 3 the rows are 0, 1 and 2. The starting row is unconditional, so a count of 0
    // still yields one row.
    return uR"sql(WITH RECURSIVE N(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM N WHERE n + 1 < :Count))sql"_s;
}

void analyzeOnPostgres(engine::Connection& conn, engine::EngineKind kind,
                       std::initializer_list<const char*> tables)
{
    if (kind != engine::EngineKind::Postgres)
        return;
    // Table names cannot be bound as values and go straight into the statement, so pass plain
    // names from code.
    for (const char* table : tables)
        conn.exec(u"ANALYZE %1"_s.arg(QLatin1String(table)));
}

void settleBenchYear(engine::Engine& eng, engine::Connection& conn)
{
    auto* sqlite = dynamic_cast<engine::SqliteEngine*>(&eng);
    if (!sqlite) {
        // Skipped inside an open transaction, where PostgreSQL refuses to vacuum. Commit the load
        // before calling, or nothing is settled.
        if (!conn.inTransaction())
            eng.analyze(conn.database());
        return;
    }
    // Finishes the engine's own checkpoints first, then empties what remains of the log.
    sqlite->finishCheckpoints();
    conn.query(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
}

} // namespace bench
