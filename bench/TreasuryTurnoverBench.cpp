// Speed of a treasury account's turnover on both engines (PostgreSQL under scripts/with-postgres): the
// book year's detail account, 100,000 lines over the year, read by usp_RepSpecialAccCode with every line
// listed, and the running balance and its side the turnover tab adds on the client.
#include "LedgerBenchYear.h"

#include "treasury/TreasuryTurnoverTab.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

void BM_TreasuryTurnoverOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"AccCode"_s, kBookDetail},
                           {u"AzDate"_s, QDate(2024, 3, 20)},
                           {u"TaDate"_s, QDate(2025, 3, 20)},
                           {u"VerifyKind"_s, u"2"_s}};
    for (auto _ : state) {
        engine::ProcResult r = s->db->call(u"usp_RepSpecialAccCode;1"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBookVouchers) {
            state.SkipWithError("not every line of the account");
            return;
        }
        treasury::AddRunningBalance(r.resultSets[0], Currency(), Currency());
        benchmark::DoNotOptimize(r.resultSets[0].rows.back());
    }
}
BENCHMARK_CAPTURE(BM_TreasuryTurnoverOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TreasuryTurnoverOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
