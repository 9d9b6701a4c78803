// Speed of the stock lists over a year of an outlet (bench/TradeBenchYear.h's goods and sales) stocked in
// fifty warehouses, on both engines: the sales-to-purchase ratio over all goods, the stock in all fifty
// warehouses ticked, the warehouse columns over all goods, the minimum list of all warehouses with the
// last purchase prices, the stock by properties unfiltered and the total stock list.
#include "TradeBenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

constexpr int kWarehouses = 50;
constexpr int kPurchasesPerDay = 20;
constexpr int kPurchaseLines = 5;
const QString kBenchUser = u"9001"_s;

// The trade year with 49 more warehouses (101 to 149), a stock row of every item in each (50,000, some
// below their minimum of 5 and some negative), the goods' kept totals and 20 purchases of five lines a day
// (36,500 lines), so that every item has a last purchase price.
struct StockListsBenchYear : TradeBenchYear {
    explicit StockListsBenchYear(engine::EngineKind kind) : TradeBenchYear(kind, u"Bench_StockLists_1403"_s)
    {
        engine::Connection& c = *conn;
        engine::Transaction tx(c);
        for (int w = 1; w < kWarehouses; ++w)
            c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, 1))sql"_s,
                   {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"انبار %1"_s.arg(w)}});
        c.exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Anbar) VALUES (9001, 'bench', 'ALL', 'ALL'))sql"_s);
        c.exec(uR"sql(DELETE FROM Inventory)sql"_s);
        c.exec(
            uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max, L_P_Kharid, L_P_Forosh)
                      SELECT A.A_Code, G.K, ((G.I * 7 + CAST(A.A_Code AS INT)) % 41) - 5, 5, 30, 1000000, 1500000
                      FROM AnbarId A CROSS JOIN TradeGoods G)sql"_s);
        c.exec(uR"sql(UPDATE KalaId SET
                          Q_KH = (SELECT G.I % 97 + 1 FROM TradeGoods G WHERE G.K = KalaId.K_Code),
                          Q_FO = (SELECT G.I % 53 FROM TradeGoods G WHERE G.K = KalaId.K_Code),
                          All_Inventory = (SELECT SUM(I.Mojodi) FROM Inventory I WHERE I.K_Code = KalaId.K_Code),
                          FixInventory = (SELECT SUM(I.Mojodi) FROM Inventory I WHERE I.K_Code = KalaId.K_Code))sql"_s);
        const QString numbers = bench::benchNumbers();
        for (int day = 0; day < kYearDays; ++day) {
            const qint64 first = qint64(day) * kPurchasesPerDay + 1;
            c.exec(numbers + uR"sql(
                INSERT INTO H_KH (Id_KH, NuKH, KH_Date, Credit_AccCode)
                SELECT :First + n, :First + n, :Solar, '2001000100001' FROM N)sql"_s,
                   {{u"Count"_s, kPurchasesPerDay},
                    {u"First"_s, first},
                    {u"Solar"_s, DateToSolarStr(kTradeYearStart.addDays(day))}});
            c.exec(numbers + uR"sql(
                INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH, Price_Takhfif, Sum_KH, Tax)
                SELECT :Row + n, :First + n / :Per, '100', G.K, 3, 1000000 + n * 100, 0, 3000000, 0
                FROM N JOIN TradeGoods G ON G.I = (:Day * 53 + n * 13) % 1000)sql"_s,
                   {{u"Count"_s, kPurchasesPerDay * kPurchaseLines},
                    {u"First"_s, first},
                    {u"Row"_s, qint64(day) * kPurchasesPerDay * kPurchaseLines + 1},
                    {u"Per"_s, kPurchaseLines},
                    {u"Day"_s, day}});
        }
        tx.commit();
        bench::analyzeOnPostgres(c, kind, {"Inventory", "KalaId", "AnbarId", "H_KH", "D_KH"});
        bench::settleBenchYear(*eng, c);
    }
};

StockListsBenchYear* stockListsYearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<StockListsBenchYear>(state, kind, u"Bench_StockLists_1403"_s, [kind] {
        return std::make_unique<StockListsBenchYear>(kind);
    });
}

void expectRows(benchmark::State& state, qint64 rows, qint64 least)
{
    state.counters["rows"] = double(rows);
    if (rows < least)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
}

void runFunction(benchmark::State& state, engine::EngineKind kind, const QString& function,
                 const engine::Params& p, qint64 least)
{
    auto* s = stockListsYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->selectFunction(function, p).rowCount();
    expectRows(state, rows, least);
}

void runProcedure(benchmark::State& state, engine::EngineKind kind, const QString& procedure,
                  const engine::Params& p, qint64 least)
{
    auto* s = stockListsYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->call(procedure, p).resultSets.value(0).rowCount();
    expectRows(state, rows, least);
}

void BM_SaleRatioOfAllGoods(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"TradeSaleRatio"_s, {{u"N"_s, 100000}}, 900);
}
void BM_StockInFiftyWarehouses(benchmark::State& state, engine::EngineKind kind)
{
    QStringList codes;
    for (int w = 0; w < kWarehouses; ++w)
        codes << QString::number(100 + w);
    runFunction(state, kind, u"TradeChosenStock"_s, {{u"Codes"_s, codes}, {u"User"_s, kBenchUser}}, 1000);
}
void BM_WarehouseColumns(benchmark::State& state, engine::EngineKind kind)
{
    runProcedure(state, kind, u"CrossAnbarMojodi;1"_s, {{u"User"_s, kBenchUser}}, 1000);
}
void BM_BelowMinimumWithLastPrices(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"TradeMinMaxStock"_s,
                {{u"Kind"_s, 0}, {u"WithPrice"_s, 1}, {u"User"_s, kBenchUser}}, 1000);
}
void BM_StockByPropertiesUnfiltered(benchmark::State& state, engine::EngineKind kind)
{
    runProcedure(state, kind, u"RPT_Mojodi;1"_s, {}, 50000);
}
void BM_TotalStock(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"TradeAllInventory"_s, {{u"User"_s, kBenchUser}}, 1000);
}

#define STOCK_LISTS_BENCH(fn)                                                                                \
    BENCHMARK_CAPTURE(fn, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(fn, PostgreSQL, engine::EngineKind::Postgres)                                          \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()

STOCK_LISTS_BENCH(BM_SaleRatioOfAllGoods);
STOCK_LISTS_BENCH(BM_StockInFiftyWarehouses);
STOCK_LISTS_BENCH(BM_WarehouseColumns);
STOCK_LISTS_BENCH(BM_BelowMinimumWithLastPrices);
STOCK_LISTS_BENCH(BM_StockByPropertiesUnfiltered);
STOCK_LISTS_BENCH(BM_TotalStock);

} // namespace
