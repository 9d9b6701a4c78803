// Speed of the goods lists form's server calls over the trade year (bench/TradeBenchYear.h: 1,000 goods of
// 20 makers in two groups of one section each, every fourth item with two models and three batches), with
// the goods in two warehouses and the warehouse notes of one item's wholesale sales (its busiest subject:
// 365 issues, each of its first model and its first batch, after an opening receipt). Timed as the form
// calls the server: the largest maker's three lists, the largest group's and section's stock lists, the
// near-expiry list of every batch, a maker's models, and the three cards over all warehouses (the totals and
// the movements of the item, its model and its batch).
#include "TradeBenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

const QString kSubject = bench::goodsCode(0);

struct GoodsListsBenchYear : TradeBenchYear {
    explicit GoodsListsBenchYear(engine::EngineKind kind) : TradeBenchYear(kind, u"Bench_GoodsLists_1403"_s)
    {
        engine::Connection& c = *conn;
        engine::Transaction tx(c);
        c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار دوم', 1))sql"_s);
        c.exec(
            uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) SELECT '100', K_Code, 20 FROM KalaId)sql"_s);
        c.exec(
            uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) SELECT '101', K_Code, 5 FROM KalaId)sql"_s);
        c.exec(uR"sql(UPDATE KalaId SET All_Inventory = 25)sql"_s);
        c.exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (9001, 'انباردار', 'ALL'))sql"_s);
        // The subject's opening receipt, then a note per wholesale invoice of it, each line of its first
        // model and batch.
        c.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Note)
                      VALUES (1, -1, 0, 9, '1403/01/01', 'موجودي اول دوره'))sql"_s);
        c.exec(uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Arzesh)
                      VALUES (900000001, 1, '100', :K, 2000, 2000000000))sql"_s,
               {{u"K"_s, kSubject}});
        c.exec(uR"sql(INSERT INTO M_Resid (RowID, ID_Resid, Resid_RowID, A_Code, K_Code, M_Code, Qty)
                      VALUES (900000001, 1, 900000001, '100', :K, :M, 2000))sql"_s,
               {{u"K"_s, kSubject}, {u"M"_s, tradeModel(0, 0)}});
        c.exec(uR"sql(INSERT INTO Exp_Resid (RowID, ID_Resid, Resid_RowID, A_Code, K_Code, BatchNo, Qty)
                      VALUES (900000001, 1, 900000001, '100', :K, 'B0-0', 2000))sql"_s,
               {{u"K"_s, kSubject}});
        c.exec(
            uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Note, Taraf_AccCode)
                      SELECT 10 + F.Id_FO, F.Id_FO, 1, 1, F.FO_Date, 'حواله فروش', F.Debit_AccCode FROM H_FO F
                      WHERE F.Id_FO IN (SELECT D.Id_FO FROM D_FO D WHERE D.K_Code = :K))sql"_s,
            {{u"K"_s, kSubject}});
        for (const char* insert :
             {R"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Arzesh)
                      SELECT RowID, 10 + Id_FO, A_Code, K_Code, K_Qty1, 80000000 FROM D_FO WHERE K_Code = :K)sql",
              R"sql(INSERT INTO M_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, M_Code, Qty)
                      SELECT RowID, 10 + Id_FO, RowID, A_Code, K_Code, :M, K_Qty1 FROM D_FO WHERE K_Code = :K)sql",
              R"sql(INSERT INTO Exp_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, BatchNo, Qty)
                      SELECT RowID, 10 + Id_FO, RowID, A_Code, K_Code, 'B0-0', K_Qty1 FROM D_FO WHERE K_Code = :K)sql"})
            c.exec(QString::fromUtf8(insert), {{u"K"_s, kSubject}, {u"M"_s, tradeModel(0, 0)}});
        tx.commit();
        bench::analyzeOnPostgres(c, kind,
                                 {"Inventory", "KalaId", "H_Ghabz", "D_Resid", "D_Havaleh", "M_Resid",
                                  "M_Havaleh", "Exp_Resid", "Exp_Havaleh"});
        bench::settleBenchYear(*eng, c);
    }
};

GoodsListsBenchYear* yearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<GoodsListsBenchYear>(state, kind, u"Bench_GoodsLists_1403"_s, [kind] {
        return std::make_unique<GoodsListsBenchYear>(kind);
    });
}

void runList(benchmark::State& state, engine::EngineKind kind, engine::Params p, int least)
{
    auto* s = yearFor(state, kind);
    if (!s)
        return;
    p.insert(u"User"_s, u"9001"_s);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = s->conn->selectFunction(u"GoodsListRows"_s, p).rowCount();
        if (rows < least)
            state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    }
    state.counters["rows"] = double(rows);
}

#define GOODS_LISTS_BENCH(name)                                                                              \
    BENCHMARK_CAPTURE(name, SQLite, engine::EngineKind::Sqlite)                                              \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime();                                                                                     \
    BENCHMARK_CAPTURE(name, PostgreSQL, engine::EngineKind::Postgres)                                        \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()

// Every maker has 50 goods; the first is as large as any.
void BM_GoodsListsMakersGoods(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, {{u"List"_s, u"MakerStock"_s}, {u"MCode"_s, tradeMaker(0)}}, 50);
}
GOODS_LISTS_BENCH(BM_GoodsListsMakersGoods);

void BM_GoodsListsMakersStockPerWarehouse(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, {{u"List"_s, u"MakerByWarehouse"_s}, {u"MCode"_s, tradeMaker(0)}}, 100);
}
GOODS_LISTS_BENCH(BM_GoodsListsMakersStockPerWarehouse);

void BM_GoodsListsMakersStockInAWarehouse(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind,
            {{u"List"_s, u"MakerInWarehouse"_s}, {u"MCode"_s, tradeMaker(0)}, {u"ACode"_s, u"101"_s}}, 50);
}
GOODS_LISTS_BENCH(BM_GoodsListsMakersStockInAWarehouse);

void BM_GoodsListsGroupStock(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, {{u"List"_s, u"GroupStock"_s}, {u"GICode"_s, u"10"_s}}, 500);
}
GOODS_LISTS_BENCH(BM_GoodsListsGroupStock);

void BM_GoodsListsSectionStock(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, {{u"List"_s, u"SectionStock"_s}, {u"GICode"_s, u"11003"_s}}, 500);
}
GOODS_LISTS_BENCH(BM_GoodsListsSectionStock);

void BM_GoodsListsNearExpiryOfAllBatches(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, {{u"List"_s, u"ExpNear"_s}, {u"Until"_s, u"2030-01-01"_s}},
            kTradeGoods / kVariantShare * kItemBatches);
}
GOODS_LISTS_BENCH(BM_GoodsListsNearExpiryOfAllBatches);

void BM_GoodsListsMakersModels(benchmark::State& state, engine::EngineKind kind)
{
    // The maker of item 0 makes every twentieth item, each with two models.
    runList(state, kind, {{u"List"_s, u"MakerModels"_s}, {u"MCode"_s, tradeMaker(0)}}, 100);
}
GOODS_LISTS_BENCH(BM_GoodsListsMakersModels);

// A card over all warehouses as the form computes it: the totals, then the movements.
void runCard(benchmark::State& state, engine::EngineKind kind, const QString& function, engine::Params p)
{
    auto* s = yearFor(state, kind);
    if (!s)
        return;
    p.insert(u"KCode"_s, kSubject);
    engine::Params totals = p;
    totals.insert(u"AzDAte"_s, kTradeYearStart);
    totals.insert(u"TaDAte"_s, kTradeYearStart.addDays(kYearDays - 1));
    p.insert(u"AzDate"_s, kTradeYearStart);
    p.insert(u"TaDate"_s, kTradeYearStart.addDays(kYearDays - 1));
    qint64 rows = 0;
    for (auto _ : state) {
        const engine::ProcResult t = s->conn->call(u"MandehKala;1"_s, totals);
        rows = s->conn->selectFunction(function, p).rowCount();
        if (rows < 300 || t.output(u"Sum_Exit"_s).toDouble() <= 0)
            state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    }
    state.counters["rows"] = double(rows);
}

void BM_GoodsListsItemCard(benchmark::State& state, engine::EngineKind kind)
{
    runCard(state, kind, u"Kardex_Kala"_s, {});
}
GOODS_LISTS_BENCH(BM_GoodsListsItemCard);

void BM_GoodsListsModelCard(benchmark::State& state, engine::EngineKind kind)
{
    runCard(state, kind, u"Kardex_Model_Color"_s, {{u"MCode"_s, tradeModel(0, 0)}});
}
GOODS_LISTS_BENCH(BM_GoodsListsModelCard);

void BM_GoodsListsBatchCard(benchmark::State& state, engine::EngineKind kind)
{
    runCard(state, kind, u"Kardex_Exp"_s, {{u"BatchNo"_s, u"B0-0"_s}});
}
GOODS_LISTS_BENCH(BM_GoodsListsBatchCard);

} // namespace
