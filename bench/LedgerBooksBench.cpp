// Speed of the ledger books and the journal on both engines (PostgreSQL when the benchmark runs under
// scripts/with-postgres), over a year of 1,000,000 voucher lines: 100,000 vouchers of ten lines, dated in
// no order over the year, one detail account carrying a line of each voucher (100,000 lines).
// - the detail book of that account over the year (usp_RepTafzil: totals, lines, running balance);
// - the subsidiary book above it (usp_RepMoein), the same lines reached by the code range;
// - the journal at the general level over the year (usp_RepRozname "k": the 1,000,000 lines summed);
// - the journal line by line over one month (usp_RepRozname "a": about 83,000 rows).
#include "LedgerBenchYear.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

void runBook(benchmark::State& state, engine::EngineKind kind, const QString& procedure, const QString& code)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"Acc_Code"_s, code},
                           {u"AzDate"_s, QDate(2024, 3, 20)},
                           {u"TaDate"_s, QDate(2025, 3, 20)},
                           {u"S_Kind"_s, 0},
                           {u"S_Type"_s, 1},
                           {u"WithCloseVoucher"_s, 0}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(procedure, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBookVouchers)
            state.SkipWithError("not every line of the account");
    }
}

void BM_DetailBookOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runBook(state, kind, u"usp_RepTafzil"_s, kBookDetail);
}
BENCHMARK_CAPTURE(BM_DetailBookOfTheYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetailBookOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_SubsidiaryBookOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runBook(state, kind, u"usp_RepMoein"_s, u"10010001"_s);
}
BENCHMARK_CAPTURE(BM_SubsidiaryBookOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubsidiaryBookOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void runJournal(benchmark::State& state, engine::EngineKind kind, const QString& letter, QDate from, QDate to,
                int minimumRows)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::Params p{
        {u"Kind"_s, letter}, {u"AzDate"_s, from}, {u"TaDate"_s, to}, {u"S_Kind"_s, 0}, {u"S_Type"_s, 1}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_RepRozname"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() < minimumRows)
            state.SkipWithError("rows missing");
        state.counters["rows"] = r.resultSets.isEmpty() ? 0 : r.resultSets[0].rowCount();
    }
}

void BM_GeneralJournalOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runJournal(state, kind, u"k"_s, QDate(2024, 3, 20), QDate(2025, 3, 20), kBookVouchers * 2);
}
BENCHMARK_CAPTURE(BM_GeneralJournalOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeneralJournalOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_LineJournalOfAMonth(benchmark::State& state, engine::EngineKind kind)
{
    runJournal(state, kind, u"a"_s, QDate(2024, 3, 20), QDate(2024, 4, 19), 70000);
}
BENCHMARK_CAPTURE(BM_LineJournalOfAMonth, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineJournalOfAMonth, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
