// Speed of the engine on the embedded installation: a procedure call, writing an invoice-sized batch of
// lines in one transaction, and a grouped sum over a year's lines.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/engine/MemoryTuning.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Holds the one embedded year database that the three engine benchmarks share, built on first use
// and removed with its temporary directory at exit. The constructor registers the bench table and
// procedure before it creates the database, so that the new year has both. Lines written by one
// benchmark stay for the next, so the grouped sum may run over more than its own 100,000 lines.
// main sets up Qt and then runs the benchmarks registered in the program.
struct Bench {
    Bench()
    {
        server::registerServerModules();
        engine::schemas().add({u"bench"_s,
                               engine::DatabaseKind::Year,
                               900,
                               uR"(
CREATE TABLE BnT_Line (
    RID     IDENTITY,
    FactorNo BIGINT NOT NULL,
    KalaId  VARCHAR(15) NOT NULL,
    AnbarID INT NOT NULL,
    Num     REAL NOT NULL,
    Price   MONEY NOT NULL,
    Tarikh  SDATE NOT NULL
);
CREATE INDEX IX_BnT_Line_Kala ON BnT_Line (KalaId);
)"_s,
                               {}});
        // Takes the next number and writes a single line under it, so one call covers dispatch,
        // numbering and an insert. The number is also the return value, narrowed to int.
        engine::procedures().add(u"BnT_NewFactor"_s, [](engine::ProcedureContext& ctx) {
            const qint64 no = engine::allocateNumber(ctx.db, u"BnT_Factor"_s);
            ctx.db.exec(
                uR"sql(
                    INSERT INTO BnT_Line (FactorNo, KalaId, AnbarID, Num, Price, Tarikh)
                    VALUES (:No, :Kala, 1, 1, :Price, '1403/01/01'))sql"_s,
                {{u"No"_s, no}, {u"Kala"_s, ctx.param(u"Kala"_s)}, {u"Price"_s, ctx.param(u"Price"_s)}});
            return int(no);
        });
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Bench_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Bench_1403"_s);
    }
    // Members are destroyed in reverse order: the connection closes first, then the engine, and
    // only then is the directory with the data files deleted. Keep this order.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

Bench& bench()
{
    static Bench b;
    return b;
}

void insertLines(engine::Connection& c, int count, qint64 factorNo)
{
    // One transaction spans all the lines, so the cost of a commit is paid once and not per line.
    engine::Transaction tx(c);
    // The remainders spread the data evenly and repeatably: 100,000 lines give 20 for each of
    // 5,000 goods. Days stop at 28, so every month has them; i = 30 gives 1403/07/03.
    for (int i = 0; i < count; ++i)
        c.exec(uR"sql(
            INSERT INTO BnT_Line (FactorNo, KalaId, AnbarID, Num, Price, Tarikh)
            VALUES (:No, :Kala, :Anbar, :Num, :Price, :Tarikh))sql"_s,
               {{u"No"_s, factorNo},
                {u"Kala"_s, u"K%1"_s.arg(i % 5000)},
                {u"Anbar"_s, 1 + i % 3},
                {u"Num"_s, 1.5 + i % 7},
                {u"Price"_s, qint64(10000) * (1000 + i % 977)},
                {u"Tarikh"_s,
                 u"1403/%1/%2"_s.arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'))}});
    tx.commit();
}

void BM_ProcedureCall(benchmark::State& state)
{
    auto& c = *bench().conn;
    for (auto _ : state) {
        const auto r = c.call(u"BnT_NewFactor;1"_s, {{u"Kala"_s, u"K1"_s}, {u"Price"_s, 25000}});
        benchmark::DoNotOptimize(r.returnValue);
    }
}
BENCHMARK(BM_ProcedureCall)->Unit(benchmark::kMicrosecond);

void BM_Insert100kLinesInOneTransaction(benchmark::State& state)
{
    auto& c = *bench().conn;
    qint64 no = 1000000;
    for (auto _ : state)
        insertLines(c, 100000, ++no);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Insert100kLinesInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroupedSumOverLines(benchmark::State& state)
{
    auto& c = *bench().conn;
    // Fills the table only when it is short of lines, as when this benchmark is run alone through
    // a filter.
    if (c.scalar(uR"sql(SELECT COUNT(*) FROM BnT_Line)sql"_s).toLongLong() < 100000)
        insertLines(c, 100000, 1);
    for (auto _ : state) {
        // The range covers every generated date, so no line is left out and the result has 5,000
        // groups.
        const auto r = c.query(uR"sql(
            SELECT KalaId, SUM(Num) AS Num, SUM(Price) AS Price FROM BnT_Line
            WHERE Tarikh BETWEEN :From AND :To GROUP BY KalaId ORDER BY KalaId)sql"_s,
                               {{u"From"_s, u"1403/01/01"_s}, {u"To"_s, u"1403/12/29"_s}});
        benchmark::DoNotOptimize(r.rows.size());
    }
}
BENCHMARK(BM_GroupedSumOverLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As the program does at start-up: the large results measured here reuse the freed heap.
    engine::keepFreedHeapForReuse();
    // Widgets may be measured too (pickers open over tens of thousands of rows); no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform must be chosen before this line, since QApplication reads the variable when it
    // is constructed.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
