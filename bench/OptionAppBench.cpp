// What each bulk goods button of the program settings costs over 50,000 goods: one call of
// OptionApp_BulkGoods (its statements in one transaction), a quarter of the goods from outside suppliers
// and half of the own goods taxable.
#include "BenchGoods.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoods = 50000;

struct BulkBenchSetup {
    BulkBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Bulk_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Bulk_1403"_s);
        // One transaction around the 50,000 inserts; without it each insert would be a commit of
        // its own.
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        for (int i = 1; i <= kGoods; ++i) {
            // Goods 4, 8, 12 and on are outside goods with supplier code 1; the others get a null
            // of type int. HasTax follows odd numbers: item 1 is own and taxable, item 2 own and
            // not taxable, item 4 outside and not taxable.
            const bool outside = i % 4 == 0;
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_ProviderKind, K_Type, K_ProviderCode, HasTax)
                VALUES (:K, :N, :G, 1, :P, :T, :C, :H))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"P"_s, outside ? u"E"_s : u"I"_s},
                        {u"T"_s, outside ? u"EG"_s : u"GO"_s},
                        {u"C"_s, outside ? QVariant(1) : QVariant(QMetaType::fromType<int>())},
                        {u"H"_s, i % 2}});
        }
        tx.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

BulkBenchSetup& setup()
{
    // Built on the first call, before any timed loop, and shared by the eight actions. Each action
    // therefore works on the goods as the earlier ones left them.
    static BulkBenchSetup s;
    return s;
}

// The benchmark's argument is an index into this list, so DenseRange(0, 7) below must change with
// its length.
const char* const kActions[] = {
    "Duty", "Tax", "Taxable", "NotTaxable", "StockControlOn", "StockControlOff", "DecimalOn", "DecimalOff"};

void BM_BulkGoodsButton(benchmark::State& state)
{
    auto& s = setup();
    const QString action = QLatin1String(kActions[state.range(0)]);
    state.SetLabel(action.toStdString());
    for (auto _ : state) {
        // Every action is passed the rate. The second and third iterations repeat the action on
        // goods it has already been applied to.
        const int changed =
            s.conn->call(u"OptionApp_BulkGoods;1"_s, {{u"Action"_s, action}, {u"Rate"_s, 9}}).returnValue;
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_BulkGoodsButton)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
