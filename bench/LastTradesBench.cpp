// The last eight trades of an item over a year of a million sales lines (100,000 invoices of ten lines
// over 1,000 goods and 50 parties): the list reads the item's lines through their (K_Code, header)
// index, so its time follows the item's lines (a thousand here), not the year's. Beside them, the newest
// eight of the year, read down the invoice-number index.
#include "BenchGoods.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/stock/TradeLines.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kTradeItems = 1000;
constexpr int kInvoices = 100000;
constexpr int kLinesPerInvoice = 10;

struct LastTradesSetup {
    LastTradesSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        bench::addGoodsGroups(*conn);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'A', 1))sql"_s);
        // Maps an item's index to its goods code, so that the million lines can be computed inside
        // one SQL statement instead of being sent row by row. The table is temporary and therefore
        // visible to this connection only.
        conn->exec(uR"sql(CREATE TEMP TABLE BenchCodes (I INTEGER PRIMARY KEY, K TEXT NOT NULL))sql"_s);
        engine::Transaction t(*conn);
        for (int i = 0; i < kTradeItems; ++i) {
            // One parameter set serves both inserts, and each statement names only the parameters
            // it needs.
            const engine::Params p{{u"I"_s, i},
                                   {u"K"_s, bench::goodsCode(i)},
                                   {u"N"_s, bench::goodsName(i)},
                                   {u"G"_s, bench::goodsSection(i)}};
            conn->exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s, p);
            conn->exec(uR"sql(INSERT INTO BenchCodes (I, K) VALUES (:I, :K))sql"_s, p);
        }
        conn->exec(uR"sql(
            WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :Count)
            INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode)
            SELECT I, I, '1403/05/01', 'P' || (I % 50) FROM N)sql"_s,
                   {{u"Count"_s, kInvoices}});
        // Each invoice's ten lines are ten different goods; every item has a thousand lines.
        conn->exec(uR"sql(
            WITH RECURSIVE N(J) AS (SELECT 0 UNION ALL SELECT J + 1 FROM N WHERE J < :Count - 1)
            INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO)
            SELECT N.J + 1, N.J / :PerInvoice + 1, '100', C.K, 1, 10000, 10000
            FROM N JOIN BenchCodes C ON C.I = (N.J * 7 + N.J / :Items) % :Items)sql"_s,
                   {{u"Count"_s, kInvoices * kLinesPerInvoice},
                    {u"PerInvoice"_s, kLinesPerInvoice},
                    {u"Items"_s, kTradeItems}});
        t.commit();
        // Statistics are gathered after the rows are in, so SQLite's planner chooses its indexes
        // by the real sizes of the tables.
        conn->exec(u"ANALYZE"_s);
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

LastTradesSetup& lastTradesSetup()
{
    static LastTradesSetup s;
    return s;
}

// Shared body of the three benchmarks; the two flags decide which filter fields are set, and a
// field left unset does not narrow the list.
void runLastTrades(benchmark::State& state, bool ofItem, bool ofParty)
{
    // Taken before the loop so that building the year is not timed.
    auto& s = lastTradesSetup();
    int i = 0;
    for (auto _ : state) {
        server::stock::TradeFilter f;
        if (ofItem)
            f.item = bench::goodsCode(i % kTradeItems);
        // Party and item move together: pass 1234 asks for item 234 and party P34. Each item has
        // 20 lines with each party (1000 lines over 50 parties), so eight can always be found.
        if (ofParty)
            f.party = u"P%1"_s.arg(i % 50);
        f.top = 8;
        const engine::ResultSet r = server::stock::tradeLines(*s.conn, server::stock::TradeKind::Sale, f);
        // An empty list would mean the filter missed the seeded data, and more than eight that the
        // limit was not applied.
        if (r.rowCount() == 0 || r.rowCount() > 8)
            state.SkipWithError("not the last trades");
        ++i;
    }
    // A plain total of 1,000,000 shown beside the time, not a rate.
    state.counters["lines"] = double(kInvoices * kLinesPerInvoice);
}

void BM_LastTradesOfAnItem(benchmark::State& state)
{
    runLastTrades(state, true, false);
}
BENCHMARK(BM_LastTradesOfAnItem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LastTradesOfAnItemWithOneParty(benchmark::State& state)
{
    runLastTrades(state, true, true);
}
BENCHMARK(BM_LastTradesOfAnItemWithOneParty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LastTradesOfTheYear(benchmark::State& state)
{
    runLastTrades(state, false, false);
}
BENCHMARK(BM_LastTradesOfTheYear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
