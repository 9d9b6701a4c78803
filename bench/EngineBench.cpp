// Speed of the engine on the embedded installation: a procedure call, writing an invoice-sized batch of
// lines in one transaction, and a grouped sum over a year's lines.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Bench {
    Bench()
    {
        server::registerServerModules();
        engine::schemas().add({QStringLiteral("bench"), engine::DatabaseKind::Year, 900, QStringLiteral(R"(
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
)"), {}});
        engine::procedures().add(QStringLiteral("BnT_NewFactor"), [](engine::ProcedureContext& ctx) {
            const qint64 no = engine::allocateNumber(ctx.db, QStringLiteral("BnT_Factor"));
            ctx.db.exec(QStringLiteral("INSERT INTO BnT_Line (FactorNo, KalaId, AnbarID, Num, Price, Tarikh) "
                                       "VALUES (:No, :Kala, 1, 1, :Price, '1403/01/01')"),
                        {{QStringLiteral("No"), no}, {QStringLiteral("Kala"), ctx.param(QStringLiteral("Kala"))},
                         {QStringLiteral("Price"), ctx.param(QStringLiteral("Price"))}});
            return int(no);
        });
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(QStringLiteral("Data"))});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(QStringLiteral("Bench_1403"), engine::DatabaseKind::Year);
        conn = eng->connect(QStringLiteral("Bench_1403"));
    }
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
    engine::Transaction tx(c);
    for (int i = 0; i < count; ++i)
        c.exec(QStringLiteral("INSERT INTO BnT_Line (FactorNo, KalaId, AnbarID, Num, Price, Tarikh) "
                              "VALUES (:No, :Kala, :Anbar, :Num, :Price, :Tarikh)"),
               {{QStringLiteral("No"), factorNo},
                {QStringLiteral("Kala"), QStringLiteral("K%1").arg(i % 5000)},
                {QStringLiteral("Anbar"), 1 + i % 3},
                {QStringLiteral("Num"), 1.5 + i % 7},
                {QStringLiteral("Price"), qint64(10000) * (1000 + i % 977)},
                {QStringLiteral("Tarikh"), QStringLiteral("1403/%1/%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'))}});
    tx.commit();
}

void BM_ProcedureCall(benchmark::State& state)
{
    auto& c = *bench().conn;
    for (auto _ : state) {
        const auto r = c.call(QStringLiteral("BnT_NewFactor;1"), {{QStringLiteral("Kala"), QStringLiteral("K1")},
                                                                   {QStringLiteral("Price"), 25000}});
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
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BnT_Line")).toLongLong() < 100000)
        insertLines(c, 100000, 1);
    for (auto _ : state) {
        const auto r = c.query(QStringLiteral("SELECT KalaId, SUM(Num) AS Num, SUM(Price) AS Price FROM BnT_Line "
                                              "WHERE Tarikh BETWEEN :From AND :To GROUP BY KalaId ORDER BY KalaId"),
                               {{QStringLiteral("From"), QStringLiteral("1403/01/01")}, {QStringLiteral("To"), QStringLiteral("1403/12/29")}});
        benchmark::DoNotOptimize(r.rows.size());
    }
}
BENCHMARK(BM_GroupedSumOverLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets may be measured too (pickers open over tens of thousands of rows); no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
