// Speed of the stock reports' server calls over a year of an outlet (bench/TradeBenchYear.h's sales, with
// their issue notes, an opening receipt and two purchases of every item), on both engines: the stock on a
// mid-year day and on the year's last day over all goods, the value by each method, the methods compared,
// the cost list, the order suggestion and the purchase and sales book of the year.
#include "TradeBenchYear.h"

#include "server/stock/ItemFigures.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

// The trade year with the notes its sales wrote (at 100 rials a unit), an opening receipt of 100,000 of
// every item and purchases of 1,000 at 120 and at 140 rials on days 100 and 200; the stock rows, the
// goods' figures and the moving averages as the stock service would have left them.
struct StockBenchYear : TradeBenchYear {
    explicit StockBenchYear(engine::EngineKind kind) : TradeBenchYear(kind, u"Bench_Stock_1403"_s)
    {
        engine::Connection& c = *conn;
        engine::Transaction tx(c);
        c.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) SELECT '100', K.K_Code FROM KalaId K
                      WHERE NOT EXISTS (SELECT 1 FROM Inventory I WHERE I.A_Code = '100' AND I.K_Code = K.K_Code))sql"_s);
        const struct {
            qint64 id;
            int kind, day;
            qint64 unit, qty;
            const char* basis;
        } receipts[] = {{1, 9, 0, 1000000, 100000, "P"},
                        {2, 2, 100, 1200000, 1000, "P"},
                        {3, 2, 200, 1400000, 1000, "P"}};
        for (const auto& r : receipts) {
            const engine::Params p{{u"Id"_s, r.id},
                                   {u"Nu"_s, -r.id},
                                   {u"Kind"_s, r.kind},
                                   {u"D"_s, DateToSolarStr(kTradeYearStart.addDays(r.day))},
                                   {u"U"_s, r.unit},
                                   {u"Q"_s, r.qty},
                                   {u"V"_s, r.unit * r.qty},
                                   {u"B"_s, QLatin1String(r.basis)},
                                   {u"Row"_s, 300000000 + r.id * 10000}};
            c.exec(
                uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
                          VALUES (:Id, :Nu, 0, :Kind, :D, :D, 1000))sql"_s,
                p);
            c.exec(
                uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
                          SELECT :Row + G.I, :Id, '100', G.K, :Q, :U, :V, :B FROM TradeGoods G)sql"_s,
                p);
        }
        c.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
                      SELECT 1000000 + Id_FO, Id_FO, 1, 1, FO_Date, FO_Date, 10 FROM H_FO)sql"_s);
        c.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh)
                      SELECT RowID, 1000000 + Id_FO, A_Code, K_Code, K_Qty1, 1000000, 1000000 * K_Qty1 FROM D_FO)sql"_s);
        c.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
                      SELECT 2000000 + R_ID, 2000000 + R_ID, 1, 5, R_FDate, R_FDate, 4 FROM H_Tillery)sql"_s);
        c.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh)
                      SELECT 100000000 + RowID, 2000000 + Id_R, A_Code, K_Code, K_Qty1, 1000000, 1000000 * K_Qty1
                      FROM D_Tillery)sql"_s);
        c.exec(uR"sql(UPDATE Inventory SET Mojodi = T.Q FROM (
                          SELECT K_Code, SUM(Q) AS Q FROM (SELECT K_Code, K_Qty1 AS Q FROM D_Resid
                              UNION ALL SELECT K_Code, -K_Qty1 FROM D_Havaleh) X GROUP BY K_Code) T
                      WHERE T.K_Code = Inventory.K_Code AND Inventory.A_Code = '100')sql"_s);
        c.exec(uR"sql(UPDATE KalaId SET All_Inventory = T.All_Inventory, RealInventory = T.RealInventory,
                          FixInventory = T.FixInventory, Q_KH = T.Q_KH, Q_FO = T.Q_FO
                      FROM ()sql"_s +
               server::stock::itemFiguresSql() + uR"sql() T WHERE T.K_Code = KalaId.K_Code)sql"_s);
        c.exec(uR"sql(INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
                      SELECT K_Code, SUM(Q), SUM(V), CAST(ROUND(SUM(V) / SUM(Q)) AS BIGINT) FROM (
                          SELECT K_Code, K_Qty1 AS Q, Arzesh AS V FROM D_Resid
                          UNION ALL SELECT K_Code, -K_Qty1, -Arzesh FROM D_Havaleh) X GROUP BY K_Code)sql"_s);
        tx.commit();
        bench::analyzeOnPostgres(c, kind,
                                 {"H_Ghabz", "D_Resid", "D_Havaleh", "Inventory", "KalaId", "Kala_Arzesh"});
        bench::settleBenchYear(*eng, c);
    }
};

StockBenchYear* stockYearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<StockBenchYear>(state, kind, u"Bench_Stock_1403"_s,
                                                 [kind] { return std::make_unique<StockBenchYear>(kind); });
}

QString benchDay(int day)
{
    return DateToSolarStr(kTradeYearStart.addDays(day));
}

void expectRows(benchmark::State& state, qint64 rows, qint64 least)
{
    state.counters["rows"] = double(rows);
    if (rows < least)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
}

void runFunction(benchmark::State& state, engine::EngineKind kind, const QString& function,
                 const engine::Params& p)
{
    auto* s = stockYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->selectFunction(function, p).rowCount();
    expectRows(state, rows, 1000);
}

void runProcedure(benchmark::State& state, engine::EngineKind kind, const QString& procedure,
                  const engine::Params& p, qint64 least)
{
    auto* s = stockYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->call(procedure, p).resultSets.value(0).rowCount();
    expectRows(state, rows, least);
}

void BM_StockOnAMidYearDay(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"D_Mojodi_OnDate"_s, {{u"Requested_Date"_s, benchDay(182)}});
}
void BM_StockOnTheYearsLastDay(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"D_Mojodi_OnDate"_s, {{u"Requested_Date"_s, benchDay(364)}});
}
void BM_ValueOfTheStock(benchmark::State& state, engine::EngineKind kind, const char* method)
{
    runFunction(state, kind, u"Arzesh_Kala"_s,
                {{u"InDate"_s, benchDay(364)}, {u"Arzesh_Kind"_s, QLatin1String(method)}});
}
void BM_MethodsCompared(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"Arzesh_List"_s, {{u"Arzesh_Kind"_s, u"A"_s}});
}
void BM_CostList(benchmark::State& state, engine::EngineKind kind)
{
    runProcedure(state, kind, u"usp_KalaCostList;1"_s, {}, 1000);
}
void BM_OrderSuggestionOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runProcedure(state, kind, u"Guess_Order;1"_s,
                 {{u"AzDate"_s, benchDay(0)}, {u"TaDate"_s, benchDay(364)}, {u"RequestParam"_s, 1.5}}, 1000);
}
void BM_BookOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runProcedure(
        state, kind, u"usp_RepDaftar_KhFo;1"_s,
        {{u"Kind"_s, 2}, {u"AzDate"_s, benchDay(0)}, {u"TaDate"_s, benchDay(364)}, {u"ViewKind"_s, 1}}, 1000);
}

#define STOCK_BENCH(fn)                                                                                      \
    BENCHMARK_CAPTURE(fn, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(fn, PostgreSQL, engine::EngineKind::Postgres)                                          \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()

STOCK_BENCH(BM_StockOnAMidYearDay);
STOCK_BENCH(BM_StockOnTheYearsLastDay);
void BM_ValueAtTheAverage(benchmark::State& state, engine::EngineKind kind)
{
    BM_ValueOfTheStock(state, kind, "A");
}
void BM_ValueFifo(benchmark::State& state, engine::EngineKind kind)
{
    BM_ValueOfTheStock(state, kind, "F");
}
void BM_ValueLifo(benchmark::State& state, engine::EngineKind kind)
{
    BM_ValueOfTheStock(state, kind, "L");
}
void BM_ValueAtTheLastPurchase(benchmark::State& state, engine::EngineKind kind)
{
    BM_ValueOfTheStock(state, kind, "P");
}
STOCK_BENCH(BM_ValueAtTheAverage);
STOCK_BENCH(BM_ValueFifo);
STOCK_BENCH(BM_ValueLifo);
STOCK_BENCH(BM_ValueAtTheLastPurchase);
STOCK_BENCH(BM_MethodsCompared);
STOCK_BENCH(BM_CostList);
STOCK_BENCH(BM_OrderSuggestionOfTheYear);
STOCK_BENCH(BM_BookOfTheYear);

} // namespace
