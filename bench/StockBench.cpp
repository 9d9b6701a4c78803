// Speed of the stock service: 10,000 movements written as notes of 100 lines (receipts at their cost,
// then issues at the moving average, each note in its own committed transaction), the consistency check
// over them, and the shortage list of a 100-line document.
#include "BenchGoods.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/invoices/InvoiceIds.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockValuation.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kStockItems = 100;
constexpr int kNotesPerRun = 100; // of kStockItems lines: 10,000 movements

struct StockBenchSetup {
    StockBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        bench::addGoodsGroups(*conn);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'A', 1))sql"_s);
        for (int i = 0; i < kStockItems; ++i) {
            const engine::Params p{{u"K"_s, bench::goodsCode(i)},
                                   {u"N"_s, bench::goodsName(i)},
                                   {u"G"_s, bench::goodsSection(i)}};
            conn->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, CtrMojodi)
                VALUES (:K, :N, :G, 1, 1))sql"_s,
                       p);
            conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K))sql"_s, p);
        }
        receiptDoc = document(5);
        issueDoc = document(4);
    }
    // A temporary document of one line per item.
    qint64 document(double qty)
    {
        const qint64 header = conn->call(u"New_TmpHFactor;1"_s).returnValue;
        engine::Transaction t(*conn);
        for (int i = 0; i < kStockItems; ++i)
            conn->exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, A_Code, K_Code, K_Qty1, Price)
                VALUES (:R, :H, '100', :K, :Q, :P))sql"_s,
                       {{u"R"_s, server::invoices::newLineRowId(*conn)},
                        {u"H"_s, header},
                        {u"K"_s, bench::goodsCode(i)},
                        {u"Q"_s, qty},
                        {u"P"_s, qint64(1000 + i) * 10000}});
        t.commit();
        return header;
    }
    // Receipts and issues alternate, so the stock stays positive and every issue is checked.
    void writeNotes(int notes)
    {
        for (int n = 0; n < notes; ++n) {
            // The note lines keep the temporary lines' RowIDs: every note of the run needs fresh ones.
            conn->exec(uR"sql(UPDATE TmpDFactor SET RowID = RowID + 1000000 WHERE Id IN (:R, :I))sql"_s,
                       {{u"R"_s, receiptDoc}, {u"I"_s, issueDoc}});
            server::stock::NoteRequest r;
            const bool receipt = n % 2 == 0;
            r.type = receipt ? server::stock::NoteType::Receipt : server::stock::NoteType::Issue;
            r.ghKind = receipt ? server::stock::GhPurchase : server::stock::GhSale;
            r.cost = receipt ? server::stock::CostBasis::Priced : server::stock::CostBasis::Average;
            r.tmpId = receipt ? receiptDoc : issueDoc;
            r.date = u"1403/05/01"_s;
            engine::Transaction t(*conn);
            if (!server::stock::writeNote(*conn, r).ok())
                qFatal("a note was refused");
            t.commit();
        }
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 receiptDoc = 0, issueDoc = 0;
};

StockBenchSetup& stockSetup()
{
    static StockBenchSetup s;
    return s;
}

void BM_StockWrite10000Movements(benchmark::State& state)
{
    auto& s = stockSetup();
    for (auto _ : state)
        s.writeNotes(kNotesPerRun);
    state.counters["movements"] = double(kNotesPerRun * kStockItems);
}
BENCHMARK(BM_StockWrite10000Movements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Over everything the write benchmark left (10,000 movements and more).
void BM_StockConsistencyCheck(benchmark::State& state)
{
    auto& s = stockSetup();
    if (s.conn->scalar(uR"sql(SELECT COUNT(*) FROM D_Resid)sql"_s).toLongLong() == 0)
        s.writeNotes(kNotesPerRun);
    for (auto _ : state)
        if (!server::stock::checkStockConsistency(*s.conn).isEmpty())
            state.SkipWithError("the stock does not follow its movements");
    state.counters["movements"] = double(
        s.conn->scalar(uR"sql(SELECT (SELECT COUNT(*) FROM D_Resid) + (SELECT COUNT(*) FROM D_Havaleh))sql"_s)
            .toLongLong());
}
BENCHMARK(BM_StockConsistencyCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockShortageList(benchmark::State& state)
{
    auto& s = stockSetup();
    for (auto _ : state) {
        const engine::ResultSet r = s.conn->selectFunction(u"Less_Mojodi"_s, {{u"TempId"_s, s.issueDoc}});
        benchmark::DoNotOptimize(r.rowCount());
    }
}
BENCHMARK(BM_StockShortageList)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
