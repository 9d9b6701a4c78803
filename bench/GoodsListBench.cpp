// What the goods master list costs over 50,000 goods: its statement (every column the goods forms use,
// with units, sections, groups and suppliers joined, filtered by the user's visibility list) read and
// loaded into the list's model, for a user who sees every item and for one whose list names 2,000 items;
// one keystroke of the name search over the loaded rows; and the whole form opened on the year connection.
#include "BenchGoods.h"

#include "goods/UKala.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/core/Visibility.h"
#include "server/engine/Engine.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoods = 50000;
constexpr int kVisible = 2000;

struct ListBenchSetup {
    ListBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"List_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"List_1403"_s);
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        for (int i = 1; i <= kGoods; ++i)
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode)
                VALUES (:K, :N, :G, 1, :U, :B))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"U"_s, u"U%1"_s.arg(i)},
                        {u"B"_s, u"626%1"_s.arg(i, 10, 10, QLatin1Char('0'))}});
        QStringList some;
        for (int i = 1; i <= kVisible; ++i)
            some << bench::goodsCode(i * (kGoods / kVisible));
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Kala)
            VALUES (5000, 'a', 'ALL'))sql"_s);
        conn->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (6001, 'b', :L))sql"_s,
                   {{u"L"_s, some.join(u',')}});
        tx.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

ListBenchSetup& setup()
{
    static ListBenchSetup s;
    return s;
}

void openList(benchmark::State& state, const QString& user, int expected)
{
    auto& s = setup();
    const QString sql = goods::kalaListSql(QString(), 0, false);
    const engine::Params p = server::core::visibilityParams(user);
    goods::KalaListModel model;
    for (auto _ : state) {
        model.setRows(s.conn->query(sql, p));
        if (model.shownCount() != expected)
            state.SkipWithError("unexpected row count");
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

void BM_GoodsListOpenAll(benchmark::State& state)
{
    openList(state, u"5000"_s, kGoods);
}
BENCHMARK(BM_GoodsListOpenAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GoodsListOpenRestrictedUser(benchmark::State& state)
{
    openList(state, u"6001"_s, kVisible);
}
BENCHMARK(BM_GoodsListOpenRestrictedUser)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GoodsListNameKeystroke(benchmark::State& state)
{
    auto& s = setup();
    goods::KalaListModel model;
    model.setRows(
        s.conn->query(goods::kalaListSql(QString(), 0, false), server::core::visibilityParams(u"5000"_s)));
    int i = 0;
    for (auto _ : state) {
        model.setNameFilter(i++ % 2 ? u"شیر کره"_s : u"ماست"_s);
        benchmark::DoNotOptimize(model.shownCount());
    }
}
BENCHMARK(BM_GoodsListNameKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

// The form itself on the year connection: built (lookups, grid, filter row, actions) and its list read.
void BM_GoodsListFormOpen(benchmark::State& state)
{
    auto& s = setup();
    TFDM1 dm1;
    dm1.MSConnection1->setEngine(s.eng.get());
    dm1.MSConnection1->setDatabase(u"List_1403"_s);
    dm1.MSConnection1->connect();
    FDM1 = &dm1;
    CurrentUserCode = u"5000"_s;
    for (auto _ : state) {
        goods::TFKala form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.FormActivate();
        if (form.shownCount() != kGoods)
            state.SkipWithError("unexpected row count");
    }
    CurrentUserCode.clear();
    FDM1 = nullptr;
}
BENCHMARK(BM_GoodsListFormOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
