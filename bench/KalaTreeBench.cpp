// What the warehouse and goods tree picker costs over 50,000 goods held in 5 warehouses: TreeListOfKala for
// one warehouse and for every warehouse (stock summed), each with the rows handed to the picker's model,
// and one keystroke of its word filter.
#include "BenchGoods.h"

#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Both the number of goods seeded and the row count the benchmarks demand, so the data and the
// checks change together.
constexpr int kTreeGoods = 50000;
constexpr int kTreeWarehouses = 5;

// One seeded year that the three benchmarks share and only read. It is built once, because filling
// it takes 50,000 goods rows and 250,000 stock rows.
struct TreeBenchSetup {
    TreeBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Tree_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Tree_1403"_s);
        // All the seeding runs in one transaction. Without it SQLite would commit each of the
        // roughly 300,000 inserts on its own.
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        // Any user already holding code 5000 goes first, so the insert below cannot meet a
        // duplicate. treeList passes this same code as UserCode.
        conn->exec(uR"sql(DELETE FROM Users WHERE User_code = 5000)sql"_s);
        conn->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar) VALUES (5000, 'u', 'ALL'))sql"_s);
        // Warehouse codes run from 100 to 104; the one-warehouse case asks for 102, so that code
        // must stay within this range.
        for (int w = 0; w < kTreeWarehouses; ++w)
            conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, 0))sql"_s,
                       {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"W%1"_s.arg(w)}});
        for (int i = 1; i <= kTreeGoods; ++i) {
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser)
                VALUES (:K, :N, :G, 1, :U))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"U"_s, u"U%1"_s.arg(i)}});
            // Stock runs from 0 to 6 and differs by warehouse: item 5 holds 5, 6, 0, 1 and 2,
            // which sum to 14. Some goods therefore have zero stock in warehouse 102, yet the
            // benchmark still expects a row for each of them.
            for (int w = 0; w < kTreeWarehouses; ++w)
                conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :M))sql"_s,
                           {{u"A"_s, QString::number(100 + w)},
                            {u"K"_s, bench::goodsCode(i)},
                            {u"M"_s, double((i + w) % 7)}});
        }
        tx.commit();
    }
    // Members are destroyed in reverse order: the connection closes first, then the engine, and
    // only then is the folder with the database files removed.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

TreeBenchSetup& treeSetup()
{
    // Built on the first call and kept until the process ends.
    static TreeBenchSetup s;
    return s;
}

engine::ResultSet treeList(const QVariant& anbar)
{
    auto r = treeSetup().conn->call(u"TreeListOfKala;1"_s, {{u"List_Kind"_s, u"Kala_Only"_s},
                                                            {u"A_Code"_s, anbar},
                                                            {u"kind"_s, false},
                                                            {u"Active_Kala"_s, 1},
                                                            {u"UserCode"_s, u"5000"_s},
                                                            {u"CodeKind"_s, u"UC"_s}});
    // value(0) yields a default-constructed result set when the call returns none, where an index
    // would run out of range.
    return r.resultSets.value(0);
}

// Each column pairs a heading with the field it reads from the result set. The word filter
// benchmark names the field "Name", so the two must agree.
std::vector<gridkit::PickerRows::Column> treeColumns()
{
    return {{u"کد"_s, u"K_UserCode"_s}, {u"نام کالا"_s, u"Name"_s}, {u"موجودي"_s, u"Mojodi"_s}};
}

// range 0: one warehouse; 1: every warehouse.
void BM_TreeListOpenGoodsOnly(benchmark::State& state)
{
    // Called for its side effect: the year is built here, before the timed loop, and not inside
    // the first iteration.
    treeSetup();
    const QVariant anbar = state.range(0) == 0 ? QVariant(u"102"_s) : QVariant();
    for (auto _ : state) {
        // A new model each time, so an iteration covers the call, handing over the rows and
        // freeing them, as one opening of the picker does.
        gridkit::PickerRows model(treeColumns());
        model.setRows(treeList(anbar));
        if (model.rowCount() != kTreeGoods)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kTreeGoods);
}
BENCHMARK(BM_TreeListOpenGoodsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The procedure's rows alone (the statement and reading its values), every warehouse.
void BM_TreeListCallOnly(benchmark::State& state)
{
    treeSetup();
    for (auto _ : state) {
        // Same call as the every-warehouse case above but with no model, so the difference between
        // the two times is roughly the model's share.
        const engine::ResultSet rows = treeList(QVariant());
        if (rows.rowCount() != kTreeGoods)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.rows.data());
    }
}
BENCHMARK(BM_TreeListCallOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TreeListWordFilterKeystroke(benchmark::State& state)
{
    // The model is filled once outside the timing; the loop then measures the filter alone, over
    // all 50,000 rows.
    gridkit::PickerRows model(treeColumns());
    model.setRows(treeList(QVariant()));
    const QString text = QString::fromUtf8("شیر کاکائو");
    for (auto _ : state) {
        model.setWordFilter(u"Name"_s, text);
        if (model.rowCount() == 0)
            state.SkipWithError("filter kept nothing");
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_TreeListWordFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
