// Speed of the purchase, sales and return reports' server calls over a year of sales (bench/TradeBenchYear.h:
// 365,000 wholesale and 146,000 counter-sale lines over 1,000 goods and 50 customers), on both engines, as
// the sales report makes them on F5: the line function with the report mode's filters (every line or
// totals), then Summary_Rep_Factor over the same filters.
// - one customer over the year, every line (about 10,200 lines) and totals (one row per item);
// - one item over the year, every line (about 510 lines);
// - one day, every line (1,400 lines), and the year's totals (one row per customer and item);
// - the invoice-level totals of one customer and of the whole year.
#include "TradeBenchYear.h"

#include "server/stock/TradeLines.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

struct Filter {
    QString party, item;
    QDate from = kTradeYearStart, to = kTradeYearStart.addDays(kYearDays - 1);
    bool totals = false;
};

engine::Params lineParams(const Filter& f)
{
    engine::Params p{{u"AzDate"_s, f.from}, {u"TaDate"_s, f.to}};
    if (!f.party.isEmpty())
        p.insert(u"TCode"_s, f.party);
    if (!f.item.isEmpty())
        p.insert(u"KCode"_s, f.item);
    return p;
}

void runLines(benchmark::State& state, engine::EngineKind kind, const Filter& f, int least, int most)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    engine::Params p = lineParams(f);
    p.insert(u"Tot"_s, f.totals ? u"1"_s : u"0"_s);
    const QString function = server::stock::tradeFunctionName(server::stock::TradeKind::Sale);
    qint64 rows = 0;
    for (auto _ : state) {
        const engine::ResultSet r = s->conn->selectFunction(function, p);
        rows = r.rowCount();
        if (rows < least || rows > most)
            state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    }
    state.counters["rows"] = double(rows);
}

void runSummary(benchmark::State& state, engine::EngineKind kind, const Filter& f)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    engine::Params p = lineParams(f);
    p.insert(u"Kind"_s, 1);
    for (auto _ : state) {
        const engine::ProcResult r = s->conn->call(u"Summary_Rep_Factor;1"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].value(0, u"S_FactorTaKhfif"_s).toLongLong() == 0)
            state.SkipWithError("no invoice discount summed");
    }
}

void BM_SalesOfACustomerOverTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runLines(state, kind, {tradeParty(7), {}}, 10000, 10500);
}
BENCHMARK_CAPTURE(BM_SalesOfACustomerOverTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SalesOfACustomerOverTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalesTotalsOfACustomerOverTheYear(benchmark::State& state, engine::EngineKind kind)
{
    Filter f{tradeParty(7), {}};
    f.totals = true;
    runLines(state, kind, f, 900, 1000);
}
BENCHMARK_CAPTURE(BM_SalesTotalsOfACustomerOverTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SalesTotalsOfACustomerOverTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalesOfAnItemOverTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runLines(state, kind, {{}, bench::goodsCode(321)}, 365, 800);
}
BENCHMARK_CAPTURE(BM_SalesOfAnItemOverTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SalesOfAnItemOverTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalesOfADay(benchmark::State& state, engine::EngineKind kind)
{
    Filter f;
    f.from = f.to = kTradeYearStart.addDays(150);
    runLines(state, kind, f, 1400, 1400);
}
BENCHMARK_CAPTURE(BM_SalesOfADay, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SalesOfADay, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalesTotalsOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    Filter f;
    f.totals = true;
    runLines(state, kind, f, 10000, 50000);
}
BENCHMARK_CAPTURE(BM_SalesTotalsOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SalesTotalsOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_SalesSummaryOfACustomer(benchmark::State& state, engine::EngineKind kind)
{
    runSummary(state, kind, {tradeParty(7), {}});
}
BENCHMARK_CAPTURE(BM_SalesSummaryOfACustomer, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SalesSummaryOfACustomer, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SalesSummaryOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runSummary(state, kind, {});
}
BENCHMARK_CAPTURE(BM_SalesSummaryOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SalesSummaryOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
