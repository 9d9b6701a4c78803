// What adding a warehouse's whole stock to an outlet's return request costs: 5,000 items in stock in one
// warehouse, all of them made lines of a fresh temporary document by one procedure call (one statement,
// one transaction). The document is emptied between runs outside the timing.
#include "BenchGoods.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kItems = 5000;

struct WholeStockSetup {
    WholeStockSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Stock_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Stock_1403"_s);
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'W', 1)"_s);
        for (int i = 1; i <= kItems; ++i) {
            conn->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)}});
            conn->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, :M)"_s,
                       {{u"K"_s, bench::goodsCode(i)}, {u"M"_s, 1 + i % 17}});
        }
        tx.commit();
        tmp = conn->call(u"New_TmpHFactor;1"_s, {}).returnValue;
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 tmp = 0;
};

void BM_WholeStockOfAWarehouse(benchmark::State& state)
{
    static WholeStockSetup s;
    for (auto _ : state) {
        const int added =
            s.conn->call(u"Oz_AddAllStock;1"_s, {{u"TmpId"_s, s.tmp}, {u"A_Code"_s, u"100"_s}}).returnValue;
        if (added != kItems)
            state.SkipWithError("not every item was added");
        state.PauseTiming();
        s.conn->exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, s.tmp}});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeStockOfAWarehouse)->Unit(benchmark::kMillisecond);

} // namespace
