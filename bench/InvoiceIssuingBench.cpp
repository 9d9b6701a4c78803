// Speed of issuing: a 500-line sale (50 goods, every line checked for stock) issued into its invoice,
// warehouse note, stock movement and voucher in one call, in summary and in line-by-line posting, on both
// engines. The temporary invoice is built outside the timing.
#include "IssueBenchSetup.h"

#include "server/Modules.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

IssueBenchSetup* issueSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::issueBenchSetup(state, kind, u"Bench_Issue_1403"_s);
}

// One 500-line sale issued (one committed transaction: the invoice, the note with its stock checks and
// movements, the voucher).
void BM_IssueSaleOf500Lines(benchmark::State& state, engine::EngineKind kind, bool summary)
{
    if (auto* s = issueSetupFor(state, kind))
        bench::timeIssues(state, *s, summary, bench::issueBenchSale, "the sale was refused");
}
BENCHMARK_CAPTURE(BM_IssueSaleOf500Lines, SQLite_summary, engine::EngineKind::Sqlite, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueSaleOf500Lines, SQLite_lines, engine::EngineKind::Sqlite, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueSaleOf500Lines, PostgreSQL_summary, engine::EngineKind::Postgres, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueSaleOf500Lines, PostgreSQL_lines, engine::EngineKind::Postgres, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
