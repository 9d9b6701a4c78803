// Speed of an expense invoice: 500 lines over 50 goods (every line checked for stock) issued into the
// invoice, its issue note with the stock movements and its voucher in one call, in summary and in
// line-by-line posting, on both engines. The temporary invoice is built outside the timing. Then the editor's
// two calls on such an invoice: its copy into the temporary tables, and the save of a correction (one line's
// quantity changed) rewriting invoice, note and voucher lines.
#include "IssueBenchSetup.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The issuing year with the accounts an expense invoice needs besides the seed chart's.
bench::IssueBenchSetup* expenseSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    bench::IssueBenchSetup* s = bench::issueBenchSetup(state, kind, u"Bench_Expense_1403"_s);
    if (!s ||
        s->conn->scalar(u"SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '50010012'"_s).toInt() > 0)
        return s;
    bench::addExpenseAccounts(*s->conn);
    return s;
}

void BM_IssueExpenseOf500Lines(benchmark::State& state, engine::EngineKind kind, bool summary)
{
    if (auto* s = expenseSetupFor(state, kind))
        bench::timeIssues(state, *s, summary, bench::issueBenchExpense, "the expense invoice was refused");
}
BENCHMARK_CAPTURE(BM_IssueExpenseOf500Lines, SQLite_summary, engine::EngineKind::Sqlite, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueExpenseOf500Lines, SQLite_lines, engine::EngineKind::Sqlite, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueExpenseOf500Lines, PostgreSQL_summary, engine::EngineKind::Postgres, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueExpenseOf500Lines, PostgreSQL_lines, engine::EngineKind::Postgres, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Issues a 500-line internal-use invoice (outside the timing); its number and voucher.
std::pair<qint64, int> issueForEdit(bench::IssueBenchSetup* s)
{
    const qint64 tmp = s->buildInvoice(1);
    const qint64 number = s->nextNumber++;
    const int voucher = bench::issueBenchExpense(*s->conn, tmp, number);
    return {number, voucher};
}

int copyExpense(bench::IssueBenchSetup* s, qint64 number)
{
    return s->conn->call(u"Create_View_FZ;1"_s, {{u"NuFZ"_s, number}, {u"Kind_Fz"_s, 1}}).returnValue;
}

void BM_CopyExpenseOf500Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = expenseSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [number, voucher] = issueForEdit(s);
        if (voucher <= 0)
            state.SkipWithError("the expense invoice was refused");
        state.ResumeTiming();
        if (copyExpense(s, number) <= 0)
            state.SkipWithError("the copy was refused");
    }
}
BENCHMARK_CAPTURE(BM_CopyExpenseOf500Lines, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CopyExpenseOf500Lines, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_SaveExpenseCorrectionOf500Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = expenseSetupFor(state, kind);
    if (!s)
        return;
    s->conn->exec(uR"sql(UPDATE Options SET Collaps = 1)sql"_s);
    for (auto _ : state) {
        state.PauseTiming();
        const auto [number, voucher] = issueForEdit(s);
        const int tmp = copyExpense(s, number);
        if (voucher <= 0 || tmp <= 0)
            state.SkipWithError("the invoice or its copy was refused");
        // One more unit on the first line.
        s->conn->exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 1, Sum_Price = Sum_Price + Price
            WHERE RowID = (SELECT MIN(RowID) FROM TmpDFactor WHERE Id = :T))sql"_s,
                      {{u"T"_s, tmp}});
        state.ResumeTiming();
        const int r = s->conn
                          ->call(u"Correction_F_FZ;1"_s, {{u"TmpId"_s, tmp},
                                                          {u"NuFz"_s, number},
                                                          {u"Nu_Sanad"_s, voucher},
                                                          {u"Nu_Havaleh"_s, QVariant()},
                                                          {u"Acc_Haz_Factor"_s, QVariant()},
                                                          {u"ExpenseCenter"_s, QVariant()},
                                                          {u"Kind_Fz"_s, 1}})
                          .returnValue;
        if (r != voucher)
            state.SkipWithError("the correction was refused");
    }
}
BENCHMARK_CAPTURE(BM_SaveExpenseCorrectionOf500Lines, SQLite_summary, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SaveExpenseCorrectionOf500Lines, PostgreSQL_summary, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
