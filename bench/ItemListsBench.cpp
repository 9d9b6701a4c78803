// Opening the shared goods lists on the embedded installation: 50,000 goods held in 5 warehouses, for a
// user who sees every item and for one whose visibility list names 2,000 of them.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/goods/ItemListViews.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kGoods = 50000;
constexpr int kWarehouses = 5;
constexpr int kListedGoods = 2000;

QString code(int i)
{
    return QStringLiteral("10-023-%1").arg(i, 8, 10, QLatin1Char('0'));
}

struct ItemListsBenchSetup {
    ItemListsBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(QStringLiteral("Data"))});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(QStringLiteral("Store_1403"), engine::DatabaseKind::Year);
        conn = eng->connect(QStringLiteral("Store_1403"));
        engine::Transaction tx(*conn);
        conn->exec(QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'G', '0', 1)"));
        conn->exec(QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'S', '10', 2)"));
        conn->exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'U')"));
        for (int w = 0; w < kWarehouses; ++w)
            conn->exec(QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, :C)"),
                       {{QStringLiteral("A"), QString::number(100 + w)},
                        {QStringLiteral("N"), QStringLiteral("انبار %1").arg(w)},
                        {QStringLiteral("C"), w % 2}});
        QStringList listed;
        for (int i = 1; i <= kGoods; ++i) {
            conn->exec(QStringLiteral(
                           "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, K_PrFo, CtrMojodi, "
                           "K_CodeUser) VALUES (:K, :N, '10023', 1, :P, :P, :C, :U)"),
                       {{QStringLiteral("K"), code(i)},
                        {QStringLiteral("N"), QStringLiteral("کالاي شماره %1").arg((i * 7919) % 100003)},
                        {QStringLiteral("P"), qint64(i) * 10000},
                        {QStringLiteral("C"), i % 3 == 0 ? 1 : 0},
                        {QStringLiteral("U"), QStringLiteral("U%1").arg(i)}});
            for (int w = 0; w < kWarehouses; ++w)
                conn->exec(
                    QStringLiteral("INSERT INTO Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh) "
                                   "VALUES (:A, :K, :M, 90000, 120000)"),
                    {{QStringLiteral("A"), QString::number(100 + w)},
                     {QStringLiteral("K"), code(i)},
                     {QStringLiteral("M"), double((i + w) % 11)}});
            if (i % (kGoods / kListedGoods) == 0)
                listed << code(i);
        }
        conn->exec(
            QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (6001, 'all', 'ALL')"));
        conn->exec(
            QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (6002, 'some', :V)"),
            {{QStringLiteral("V"), listed.join(u',')}});
        tx.commit();
    }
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
    QString sql =
        server::goods::itemListSql(server::goods::ItemList::MsKalaExits, 8, engine::EngineKind::Sqlite);
    sql.replace(QStringLiteral("&AnbarId"),
                warehouse.isEmpty() ? QString() : QLatin1String(server::goods::kOneWarehouse));
    sql.replace(QStringLiteral("&GI_Condition"), QString());
    sql.replace(QStringLiteral("&Filter"), QString());
    sql.replace(QStringLiteral("&ORDER"),
                QLatin1String(warehouse.isEmpty() ? server::goods::kOrderAllWarehouses
                                                  : server::goods::kOrderOneWarehouse));
    return sql;
}

void openList(benchmark::State& state, const QString& user, const QString& warehouse, int expectedRows)
{
    auto& s = setup();
    const QString sql = statement(warehouse);
    engine::Params p = server::goods::itemListVisibilityParams(user);
    p.insert(QStringLiteral("A_Code"), warehouse);
    p.insert(QStringLiteral("CodeKind"), QStringLiteral("UC"));
    p.insert(QStringLiteral("NameKind"), QStringLiteral("KN"));
    for (auto _ : state) {
        const engine::ResultSet rows = s.conn->query(sql, p);
        if (rows.rowCount() != expectedRows)
            state.SkipWithError("unexpected row count");
        benchmark::DoNotOptimize(rows.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * expectedRows);
}

void BM_ItemListAllWarehouses(benchmark::State& state)
{
    openList(state, QStringLiteral("6001"), {}, kGoods * kWarehouses);
}
BENCHMARK(BM_ItemListAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemListOneWarehouse(benchmark::State& state)
{
    openList(state, QStringLiteral("6001"), QStringLiteral("102"), kGoods);
}
BENCHMARK(BM_ItemListOneWarehouse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ItemListRestrictedUserAllWarehouses(benchmark::State& state)
{
    openList(state, QStringLiteral("6002"), {}, kListedGoods * kWarehouses);
}
BENCHMARK(BM_ItemListRestrictedUserAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
