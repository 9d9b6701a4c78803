// Opening the shared goods lists on the embedded installation: 50,000 goods held in 5 warehouses, for a
// user who sees every item and for one whose visibility list names 2,000 of them.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/goods/ItemListViews.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoods = 50000;
constexpr int kWarehouses = 5;
constexpr int kListedGoods = 2000;

// Pads the number to eight digits, so 25 becomes "10-023-00000025". The goods rows, the stock rows
// and the visibility list all use it and must agree on the text.
QString code(int i)
{
    return u"10-023-%1"_s.arg(i, 8, 10, QLatin1Char('0'));
}

// Fills one SQLite year with 50,000 goods and a stock row for each in all five warehouses, 250,000
// rows. The row counts the benchmarks expect rest on this full grid.
struct ItemListsBenchSetup {
    ItemListsBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Store_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Store_1403"_s);
        engine::Transaction tx(*conn);
        conn->exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10', 'G', '0', 1))sql"_s);
        conn->exec(uR"sql(
                INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
                VALUES ('10023', 'S', '10', 2))sql"_s);
        conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'U'))sql"_s);
        for (int w = 0; w < kWarehouses; ++w)
            conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, :C))sql"_s,
                       {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"انبار %1"_s.arg(w)}, {u"C"_s, w % 2}});
        QStringList listed;
        for (int i = 1; i <= kGoods; ++i) {
            // The multiplier scatters the names: good 1 is number 7919, good 2 is 15838, good 13
            // is 2944. Sorting by name therefore differs from insertion order, and no two goods
            // share a name. The product stays below 396 million, within an int.
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, K_PrFo, CtrMojodi,
                K_CodeUser) VALUES (:K, :N, '10023', 1, :P, :P, :C, :U))sql"_s,
                       {{u"K"_s, code(i)},
                        {u"N"_s, u"کالاي شماره %1"_s.arg((i * 7919) % 100003)},
                        {u"P"_s, qint64(i) * 10000},
                        {u"C"_s, i % 3 == 0 ? 1 : 0},
                        {u"U"_s, u"U%1"_s.arg(i)}});
            // Stock runs from 0 to 10, so some rows hold nothing (good 10 in warehouse 101). The
            // expected counts include those rows.
            for (int w = 0; w < kWarehouses; ++w)
                conn->exec(
                    uR"sql(
                        INSERT INTO Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh)
                        VALUES (:A, :K, :M, 90000, 120000))sql"_s,
                    {{u"A"_s, QString::number(100 + w)}, {u"K"_s, code(i)}, {u"M"_s, double((i + w) % 11)}});
            // Every 25th good goes on the list, 2,000 in all. The division must stay exact if the
            // constants change, or the restricted benchmark's expected count no longer fits.
            if (i % (kGoods / kListedGoods) == 0)
                listed << code(i);
        }
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Kala)
            VALUES (6001, 'all', 'ALL'))sql"_s);
        // The visibility list is one comma-separated text of 2,000 codes with 15 characters each,
        // about 32,000 characters, so this user also measures the cost of a long list.
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Kala)
            VALUES (6002, 'some', :V))sql"_s,
                   {{u"V"_s, listed.join(u',')}});
        tx.commit();
    }
    // Declared before the engine and the connection, so that it is destroyed after both and the
    // files are not removed while still open.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

ItemListsBenchSetup& setup()
{
    static ItemListsBenchSetup s;
    return s;
}

// The list statement as the year connection sends it: the macros switched by the warehouse choice.
QString statement(const QString& warehouse)
{
    // Every macro has to be replaced before the text is sent. An empty warehouse drops the
    // warehouse condition and takes the ordering for all warehouses; a code such as "102" brings
    // in both one-warehouse texts. The group condition and the filter stay blank.
    QString sql =
        server::goods::itemListSql(server::goods::ItemList::MsKalaExits, 8, engine::EngineKind::Sqlite);
    sql.replace(u"&AnbarId"_s, warehouse.isEmpty() ? QString() : QLatin1String(server::goods::kOneWarehouse));
    sql.replace(u"&GI_Condition"_s, QString());
    sql.replace(u"&Filter"_s, QString());
    sql.replace(u"&ORDER"_s, QLatin1String(warehouse.isEmpty() ? server::goods::kOrderAllWarehouses
                                                               : server::goods::kOrderOneWarehouse));
    return sql;
}

// Set-up, statement text and parameters are prepared before the loop, so an iteration times the
// query with its fetched rows and the count check.
void openList(benchmark::State& state, const QString& user, const QString& warehouse, int expectedRows)
{
    auto& s = setup();
    const QString sql = statement(warehouse);
    engine::Params p = server::goods::itemListVisibilityParams(user);
    p.insert(u"A_Code"_s, warehouse);
    p.insert(u"CodeKind"_s, u"UC"_s);
    p.insert(u"NameKind"_s, u"KN"_s);
    for (auto _ : state) {
        const engine::ResultSet rows = s.conn->query(sql, p);
        // A wrong count marks the benchmark as failed, so that a list that lost or repeated rows
        // does not pass as a fast one.
        if (rows.rowCount() != expectedRows)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.rows.data());
    }
    // Reports rows per second, which lets lists of different lengths be compared.
    state.SetItemsProcessed(state.iterations() * expectedRows);
}

void BM_ItemListAllWarehouses(benchmark::State& state)
{
    openList(state, u"6001"_s, {}, kGoods * kWarehouses);
}
// Five iterations are fixed, since each one fetches 250,000 rows.
BENCHMARK(BM_ItemListAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemListOneWarehouse(benchmark::State& state)
{
    // Warehouse 102 is one of the codes 100 to 104 made by the set-up and holds every good once,
    // hence 50,000 rows.
    openList(state, u"6001"_s, u"102"_s, kGoods);
}
BENCHMARK(BM_ItemListOneWarehouse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemListRestrictedUserAllWarehouses(benchmark::State& state)
{
    // The 2,000 listed goods in five warehouses make 10,000 rows, against 250,000 for the user who
    // sees everything.
    openList(state, u"6002"_s, {}, kListedGoods * kWarehouses);
}
BENCHMARK(BM_ItemListRestrictedUserAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
