// Speed of the item ledger cards and the stock lists over the trade year (bench/TradeBenchYear.h) with the
// warehouse notes its invoices write: one issue note per wholesale invoice and per counter sale, its lines
// the invoice's (511 movements of each item over the year) after an opening receipt of every item. Timed
// as the forms call the server: the card's movements and its totals (Kardex_Kala, MandehKala) of one item
// in its warehouse and over all warehouses, the warehouse's stock list (1,000 items) and the item's.
#include "TradeBenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

struct CardBenchYear : TradeBenchYear {
    explicit CardBenchYear(engine::EngineKind kind) : TradeBenchYear(kind, u"Bench_Card_1403"_s)
    {
        engine::Connection& c = *conn;
        engine::Transaction tx(c);
        // The counter sales' lines numbered past the wholesale lines, as the one line counter numbers both.
        c.exec(uR"sql(UPDATE D_Tillery SET RowID = RowID + 100000000)sql"_s);
        c.exec(
            uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) SELECT '100', K_Code, 0 FROM KalaId)sql"_s);
        c.exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (9001, 'انباردار', 'ALL'))sql"_s);
        // The opening receipt: every item, enough for the year.
        c.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Note)
                      VALUES (1, -1, 0, 9, '1403/01/01', 'موجودي اول دوره'))sql"_s);
        c.exec(uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Arzesh)
                      SELECT 200000000 + ROW_NUMBER() OVER (ORDER BY K_Code), 1, '100', K_Code, 2000, 2000000000
                      FROM KalaId)sql"_s);
        // A note per invoice, numbered after the invoices, its lines the invoice's.
        c.exec(
            uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Note, Taraf_AccCode)
                      SELECT 10 + Id_FO, Id_FO, 1, 1, FO_Date, 'حواله فروش', Debit_AccCode FROM H_FO)sql"_s);
        c.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Arzesh)
                      SELECT RowID, 10 + Id_FO, A_Code, K_Code, K_Qty1, 80000000 FROM D_FO)sql"_s);
        c.exec(
            uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Note, Taraf_AccCode)
                      SELECT 1000000 + R_ID, 1000000 + R_ID, 1, 5, R_FDate, 'حواله فروش خرده', Debit_AccCode
                      FROM H_Tillery)sql"_s);
        c.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Arzesh)
                      SELECT RowID, 1000000 + Id_R, A_Code, K_Code, K_Qty1, 40000000 FROM D_Tillery)sql"_s);
        c.exec(uR"sql(UPDATE Inventory SET Mojodi = 2000
                      - COALESCE((SELECT SUM(D.K_Qty1) FROM D_Havaleh D WHERE D.K_Code = Inventory.K_Code), 0))sql"_s);
        tx.commit();
        bench::analyzeOnPostgres(c, kind, {"H_Ghabz", "D_Resid", "D_Havaleh", "Inventory", "D_Tillery"});
        bench::settleBenchYear(*eng, c);
    }
};

CardBenchYear* cardYearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<CardBenchYear>(state, kind, u"Bench_Card_1403"_s,
                                                [kind] { return std::make_unique<CardBenchYear>(kind); });
}

void runCard(benchmark::State& state, engine::EngineKind kind, bool oneWarehouse)
{
    auto* s = cardYearFor(state, kind);
    if (!s)
        return;
    engine::Params p{{u"KCode"_s, bench::goodsCode(321)},
                     {u"AzDate"_s, kTradeYearStart},
                     {u"TaDate"_s, kTradeYearStart.addDays(kYearDays - 1)}};
    if (oneWarehouse)
        p.insert(u"ACode"_s, u"100"_s);
    qint64 rows = 0;
    for (auto _ : state) {
        const engine::ProcResult totals = s->conn->call(u"MandehKala;1"_s, p);
        const engine::ResultSet r = s->conn->selectFunction(u"Kardex_Kala"_s, p);
        rows = r.rowCount();
        if (rows < 500 || totals.output(u"Sum_Exit"_s).toDouble() <= 0)
            state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    }
    state.counters["rows"] = double(rows);
}

void BM_ItemCardOfOneWarehouse(benchmark::State& state, engine::EngineKind kind)
{
    runCard(state, kind, true);
}
BENCHMARK_CAPTURE(BM_ItemCardOfOneWarehouse, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ItemCardOfOneWarehouse, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ItemCardOfAllWarehouses(benchmark::State& state, engine::EngineKind kind)
{
    runCard(state, kind, false);
}
BENCHMARK_CAPTURE(BM_ItemCardOfAllWarehouses, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ItemCardOfAllWarehouses, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void runList(benchmark::State& state, engine::EngineKind kind, const QString& function,
             const engine::Params& p, int least)
{
    auto* s = cardYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = s->conn->selectFunction(function, p).rowCount();
        if (rows < least)
            state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    }
    state.counters["rows"] = double(rows);
}

void BM_StockOfTheFullestWarehouse(benchmark::State& state, engine::EngineKind kind)
{
    // The bench year's user sees every item.
    runList(state, kind, u"TradeWarehouseStock"_s, {{u"ACode"_s, u"100"_s}, {u"User"_s, u"9001"_s}}, 1000);
}
BENCHMARK_CAPTURE(BM_StockOfTheFullestWarehouse, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StockOfTheFullestWarehouse, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StockOfOneItem(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, u"TradeItemStock"_s, {{u"KCode"_s, bench::goodsCode(321)}}, 1);
}
BENCHMARK_CAPTURE(BM_StockOfOneItem, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StockOfOneItem, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
