// Speed of the weighed goods' transfer into the scale software's database: 5,000 goods sent through the ODBC
// path the program uses (the SQLite ODBC driver over a file of the vendor's tables), into an empty goods
// table and into one that already holds them (prices updated), the year on both engines. The vendor's
// goods are emptied outside the timing where a run needs it empty.
#include "BenchYear.h"

#include "devices/DibalExport.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Times sending weighed goods from a year database into a vendor file over ODBC. TransferSetup,
// made through benchSetupOnce, writes the goods, creates the vendor's tables and connects a data
// module to the same year. transfer() then points the global FDM1 at that module, opens the
// export, brings the vendor's goods to the wanted state before each timed send, and finally closes
// the export and clears FDM1. The benchmarks differ only in engine and in whether the goods are
// already there.
constexpr int kWeighed = 5000;

struct TransferSetup {
    explicit TransferSetup(engine::EngineKind kind) : year(kind, u"Bench_Transfer_1403"_s)
    {
        year.conn->exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        year.conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'کيلو'))sql"_s);
        // Each goods gets its own six-digit code and price: n = 1 gives W1, code 100002 and price
        // 1001 * 10000 = 10,010,000.
        year.conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, K_CodeFani, K_PrRe, K_Type)
            SELECT 'W' || CAST(n AS VARCHAR(10)), 'کالاي وزني ' || CAST(n AS VARCHAR(10)), '10', 1, 1,
                   CAST(100001 + n AS VARCHAR(10)), (1000 + n) * 10000, 'GO'
            FROM N)sql"_s,
                        {{u"Count"_s, kWeighed}});
        bench::analyzeOnPostgres(*year.conn, kind, {"KalaId"});
        vendorFile = year.dir.filePath(u"OnlineSales.db"_s);
        {
            // The inner block ends the life of the database handle and the query before
            // removeDatabase runs; Qt warns that a connection is still in use if either is alive
            // at that point.
            QSqlDatabase v = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench-vendor"_s);
            v.setDatabaseName(vendorFile);
            v.open();
            QSqlQuery q(v);
            for (const char* t : {"Sales", "SalesCopy", "SalesView", "Items_Back"})
                q.exec(u"CREATE TABLE %1 (Id INTEGER, Code INTEGER)"_s.arg(QLatin1StringView(t)));
            q.exec(u"CREATE TABLE Items (Id INTEGER, Code INTEGER, Barcode VARCHAR(30), Name1 NVARCHAR(120), "
                   u"Price INTEGER, Type INTEGER, Extra VARCHAR(10))"_s);
            v.close();
        }
        QSqlDatabase::removeDatabase(u"bench-vendor"_s);
        // The module works on the engine owned by year, through a bare pointer, and the database
        // name must match the one given to year in the constructor.
        dm1.MSConnection1->setEngine(year.eng.get());
        dm1.MSConnection1->setDatabase(u"Bench_Transfer_1403"_s);
        dm1.MSConnection1->connect();
    }
    // Stands before dm1 so that it is destroyed after it, since the connection in dm1 holds a
    // pointer to this year's engine.
    bench::BenchYear year;
    TFDM1 dm1;
    QString vendorFile;
};

void transfer(benchmark::State& state, engine::EngineKind kind, bool intoFull)
{
    // Tested before the setup, so a machine without the driver does not build the year for
    // nothing.
    if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s)) {
        state.SkipWithError("the Qt ODBC driver is not installed (scripts/setup)");
        return;
    }
    auto* s = bench::benchSetupOnce<TransferSetup>(state, kind, u"scale-transfer"_s,
                                                   [kind] { return std::make_unique<TransferSetup>(kind); });
    if (!s)
        return;
    // From here on both ways out set FDM1 back to null, so it does not keep pointing at this setup
    // after the run.
    FDM1 = &s->dm1;
    QString error;
    const QString text = devices::DibalConnectionString(
        {u"انبار"_s, s->vendorFile, u"scale"_s, u"secret"_s, u"2008"_s}, u"SQLite3"_s, &error);
    devices::DibalExport e;
    // The earlier test covers only Qt's ODBC plugin; a missing SQLite driver on the ODBC side
    // shows up first here.
    if (!e.open(text, &error)) {
        state.SkipWithError("the SQLite ODBC driver is not installed (scripts/setup)");
        FDM1 = nullptr;
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed send leaves the goods behind, so without clearAll the second iteration would
        // already meet a full table. For the full case an untimed send puts all 5,000 in place
        // first.
        if (!intoFull)
            e.clearAll();
        else if (!e.transfer(devices::DibalKind::Weighed).ok)
            state.SkipWithError("the filling transfer failed");
        state.ResumeTiming();
        const devices::DibalOutcome out = e.transfer(devices::DibalKind::Weighed);
        // The same count is required in both cases, so goods that were already present must be
        // reported as written too.
        if (!out.ok || out.written != kWeighed)
            state.SkipWithError("not every weighed goods was sent");
    }
    e.close();
    FDM1 = nullptr;
}

void BM_ScaleTransferIntoEmpty(benchmark::State& state, engine::EngineKind kind)
{
    transfer(state, kind, false);
}
void BM_ScaleTransferIntoFull(benchmark::State& state, engine::EngineKind kind)
{
    transfer(state, kind, true);
}
// Wall-clock time also covers waiting on a database server, which CPU time of this process would
// miss. Fixing three iterations also limits how often the untimed clearing or filling is repeated.
BENCHMARK_CAPTURE(BM_ScaleTransferIntoEmpty, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScaleTransferIntoEmpty, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScaleTransferIntoFull, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScaleTransferIntoFull, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
