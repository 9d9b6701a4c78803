// What the goods picker costs over 60,000 goods held in 5 warehouses: opening one warehouse's list with
// and without the filter panel's bound condition, and one keystroke of the word filter (filtering every
// fetched row, then ordering the kept rows by name as the grid does).
#include "BenchGoods.h"

#include "base/PersianOrder.h"
#include "core/data/ItemListFilter.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/goods/ItemListViews.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoods = 60000;
constexpr int kWarehouses = 5;

struct PickerBenchSetup {
    PickerBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Picker_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Picker_1403"_s);
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        for (int w = 0; w < kWarehouses; ++w)
            conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, 0))sql"_s,
                       {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"W%1"_s.arg(w)}});
        for (int i = 1; i <= kGoods; ++i) {
            // The goods row carries its stock over the warehouses, as the stock service keeps it.
            double all = 0;
            for (int w = 0; w < kWarehouses; ++w)
                all += double((i + w) % 7);
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, All_Inventory)
                VALUES (:K, :N, :G, 1, :U, :All))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"U"_s, u"U%1"_s.arg(i)},
                        {u"All"_s, all}});
            for (int w = 0; w < kWarehouses; ++w)
                conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :M))sql"_s,
                           {{u"A"_s, QString::number(100 + w)},
                            {u"K"_s, bench::goodsCode(i)},
                            {u"M"_s, double((i + w) % 7)}});
        }
        tx.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

PickerBenchSetup& setup()
{
    static PickerBenchSetup s;
    return s;
}

// One warehouse's sale list as the year connection sends it, with the panel's condition in &GI_Condition;
// `countOnly` runs the same statement on the server and fetches one number, which parts the server's work
// from turning the rows into values.
engine::ResultSet openList(const ItemListCondition& condition, bool countOnly = false)
{
    QString sql =
        server::goods::itemListSql(server::goods::ItemList::MsKalaExits, 1, engine::EngineKind::Sqlite);
    const ItemListConditionSql built = buildItemListCondition(condition);
    sql.replace(u"&AnbarId"_s, QLatin1String(server::goods::kOneWarehouse));
    sql.replace(u"&GI_Condition"_s, built.text);
    sql.replace(u"&Filter"_s, QString());
    sql.replace(u"&ORDER"_s, QLatin1String(server::goods::kOrderOneWarehouse));
    engine::Params p = server::goods::itemListVisibilityParams(u"ALL"_s);
    p.insert(u"A_Code"_s, u"102"_s);
    p.insert(u"CodeKind"_s, u"UC"_s);
    p.insert(u"NameKind"_s, u"KN"_s);
    p.insert(built.params);
    if (countOnly)
        sql = uR"sql(SELECT COUNT(*) AS N FROM ()sql"_s + sql + u") X"_s;
    return setup().conn->query(sql, p);
}

void BM_PickerOpenOneWarehouse(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        const engine::ResultSet rows = openList({});
        if (rows.rowCount() != kGoods)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_PickerOpenOneWarehouse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PickerOpenOneWarehouseServerOnly(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        const engine::ResultSet rows = openList({}, true);
        if (rows.rows.value(0).value(0).toInt() != kGoods)
            state.SkipWithError("unexpected row count");
    }
}
BENCHMARK(BM_PickerOpenOneWarehouseServerOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PickerFilterPanelGroupSectionStock(benchmark::State& state)
{
    setup();
    ItemListCondition c;
    c.group = u"11"_s;
    c.section = u"11003"_s;
    c.compare = ItemListCompare::Greater;
    c.value = 0;
    for (auto _ : state) {
        const engine::ResultSet rows = openList(c);
        if (rows.rowCount() == 0 || rows.rowCount() >= kGoods / 2)
            state.SkipWithError("condition did not narrow the list");
        benchmark::DoNotOptimize(rows.rows.data());
    }
}
BENCHMARK(BM_PickerFilterPanelGroupSectionStock)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the name filter box: every row tested, the kept rows ordered by name.
void BM_PickerWordFilterKeystroke(benchmark::State& state)
{
    const engine::ResultSet rows = openList({});
    const int nameCol = rows.columnIndex(u"K_Name1"_s);
    const QString text = QString::fromUtf8(state.range(0) == 0 ? "شیر کاکائو" : "ش");
    for (auto _ : state) {
        QVector<int> kept = wordFilterRows(rows, u"K_Name1"_s, text);
        // In Persian alphabetical order, a key built once per kept row, as the grid orders them.
        QVector<QString> keys(rows.rowCount());
        for (int r : std::as_const(kept))
            keys[r] = PersianSortKey(rows.rows[r][nameCol].toString());
        std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        if (kept.isEmpty())
            state.SkipWithError("filter kept nothing");
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * rows.rowCount());
}
BENCHMARK(BM_PickerWordFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
