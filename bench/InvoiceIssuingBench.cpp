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
    auto* s = issueSetupFor(state, kind);
    if (!s)
        return;
    s->conn->exec(uR"sql(UPDATE Options SET Collaps = :C)sql"_s, {{u"C"_s, summary ? 1 : 0}});
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 tmp = s->buildInvoice(1);
        const qint64 number = s->nextNumber++;
        state.ResumeTiming();
        const int r = s->conn
                          ->call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                                      {u"NuFO"_s, number},
                                                      {u"Debit_Acc"_s, kIssueParty},
                                                      {u"NuSanad"_s, 0},
                                                      {u"NuGhabz"_s, QVariant()}})
                          .returnValue;
        if (r <= 0)
            state.SkipWithError("the sale was refused");
    }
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
