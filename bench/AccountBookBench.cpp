// Speed of the account book's detail book with its reconciliation marks and of storing them, on both
// engines (PostgreSQL under scripts/with-postgres), over the ledger books' year of 1,000,000 lines:
// - the book of the detail account (100,000 lines) with every line, and with the unreconciled ones only;
// - storing a mark on every line of that book (100,000 keys) in one call, alternately reconciled and not,
//   so every call changes every line.
#include "LedgerBenchYear.h"

#include "server/finreports/AccountBookMarks.h"
#include "server/finreports/LedgerBooks.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

engine::Params accountBookParams(int verifyKind)
{
    return {{u"Acc_Code"_s, kBookDetail},
            {u"AzDate"_s, QDate(2024, 3, 20)},
            {u"TaDate"_s, QDate(2025, 3, 20)},
            {u"S_Kind"_s, 0},
            {u"S_Type"_s, 1},
            {u"WithCloseVoucher"_s, 0},
            {u"VerifyKind"_s, verifyKind}};
}

void BM_AccountBookOfTheYear(benchmark::State& state, engine::EngineKind kind, int verifyKind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    s->db->exec(uR"sql(UPDATE Sanad SET RecVerify = 0 WHERE RecVerify <> 0)sql"_s);
    const engine::Params p = accountBookParams(verifyKind);
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_RepTafzil"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBookVouchers)
            state.SkipWithError("not every line of the account");
    }
}
BENCHMARK_CAPTURE(BM_AccountBookOfTheYear, SQLite_every_line, engine::EngineKind::Sqlite,
                  server::finreports::VerifyAll)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AccountBookOfTheYear, SQLite_unreconciled, engine::EngineKind::Sqlite,
                  server::finreports::VerifyUnmarked)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AccountBookOfTheYear, PostgreSQL_every_line, engine::EngineKind::Postgres,
                  server::finreports::VerifyAll)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AccountBookOfTheYear, PostgreSQL_unreconciled, engine::EngineKind::Postgres,
                  server::finreports::VerifyUnmarked)
    ->Unit(benchmark::kMillisecond);

void BM_MarkEveryLineOfTheBook(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::ProcResult book =
        s->db->call(u"usp_RepTafzil"_s, accountBookParams(server::finreports::VerifyAll));
    const engine::ResultSet& lines = book.resultSets.value(0);
    const int key = lines.columnIndex(u"SRecID"_s);
    QVector<server::finreports::VerifyMark> marks;
    marks.reserve(lines.rowCount());
    for (const engine::Row& row : lines.rows)
        marks.push_back({row.value(key).toLongLong(), true});
    bool on = true;
    for (auto _ : state) {
        for (auto& m : marks)
            m.mark = on;
        const engine::Params p{
            {u"Marks"_s, QVariant::fromValue(server::finreports::verifyMarksParam(marks))}};
        const engine::ProcResult r = s->db->call(u"usp_SaveRecVerify"_s, p);
        if (r.returnValue != server::finreports::RecVerifySaved ||
            r.output(u"Changed"_s).toLongLong() != kBookVouchers)
            state.SkipWithError("not every line marked");
        on = !on;
    }
    s->db->exec(uR"sql(UPDATE Sanad SET RecVerify = 0 WHERE RecVerify <> 0)sql"_s);
}
BENCHMARK_CAPTURE(BM_MarkEveryLineOfTheBook, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MarkEveryLineOfTheBook, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
