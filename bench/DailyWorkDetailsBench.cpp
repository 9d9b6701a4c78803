// Speed of the day's detail pages over the trade bench year (bench/TradeBenchYear.h: 100 wholesale
// invoices of ten lines, 100 counter sales of four lines and 10 sales returns of three lines a day), on
// both engines: the fourteen statements of one day in the middle of the year, with their totals.
#include "TradeBenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

void BM_DailyWorkDetailsOfADay(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    const QDate day = kTradeYearStart.addDays(180);
    qint64 sales = -1, counter = -1;
    for (auto _ : state) {
        const engine::ProcResult r = s->conn->call(u"usp_ReviewDWork;1"_s, {{u"PDate"_s, day}});
        sales = r.resultSets.size() > 1 ? r.resultSets[0].rowCount() : -1;
        counter = r.resultSets.size() > 1 ? r.resultSets[1].rowCount() : -1;
    }
    if (sales != kInvoicesPerDay * kInvoiceLines || counter != kInvoicesPerDay * kCounterLines)
        state.SkipWithError(qPrintable(u"%1 and %2 rows"_s.arg(sales).arg(counter)));
    state.counters["sales"] = double(sales);
    state.counters["counter"] = double(counter);
}
BENCHMARK_CAPTURE(BM_DailyWorkDetailsOfADay, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_DailyWorkDetailsOfADay, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
