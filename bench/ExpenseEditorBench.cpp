// Speed of the expense-invoice editor on both engines over issued internal-use invoices of 500 lines: a
// typed number shown (the header with its voucher and note, the lines), and the navigation header moving to
// the next invoice. The copy and the save of a correction are ExpenseInvoiceBench's.
#include "IssuedEditorSetup.h"

#include "documents/UEditFz.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kFzEditorInvoices = 4;
const QString kFzEditorDb = u"Bench_FzEditor_1403"_s;

using FzEditorSetup = bench::IssuedEditorSetup;

FzEditorSetup* fzEditorSetup(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<FzEditorSetup>(state, kind, kFzEditorDb, [&] {
        return std::make_unique<FzEditorSetup>(kind, kFzEditorDb, kFzEditorInvoices, bench::issueBenchExpense,
                                               bench::addExpenseAccounts);
    });
    if (s)
        s->activate([] {
            FDM1->Edit_Fz_Kind = Ed_Fz_Masraf;
            CurrentAccess.F_Fz_Masraf.insert(TypeAmaliat::FA_View);
        });
    return s;
}

// A typed number shown, as Enter in the number box does.
void BM_ExpenseEditorShowsA500LineInvoice(benchmark::State& state, engine::EngineKind kind)
{
    if (!fzEditorSetup(state, kind))
        return;
    documents::TFEditFz editor;
    int n = 0;
    for (auto _ : state) {
        editor.EdFzNu->setText(QString::number(1 + n++ % kFzEditorInvoices));
        if (!editor.EdFzNuEnter() || editor.lineCount() != bench::kIssueLines)
            state.SkipWithError("the invoice's lines were not shown");
    }
}
BENCHMARK_CAPTURE(BM_ExpenseEditorShowsA500LineInvoice, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_ExpenseEditorShowsA500LineInvoice, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The navigation header's next, from the first invoice to the last and back to the first.
void BM_ExpenseEditorMovesToTheNextInvoice(benchmark::State& state, engine::EngineKind kind)
{
    if (!fzEditorSetup(state, kind))
        return;
    documents::TFEditFz editor;
    editor.EdFzNu->setText(u"1"_s);
    editor.EdFzNuEnter();
    for (auto _ : state) {
        const qint64 before = editor.FID;
        editor.cxHeader2SectionClick(editor.FID == kFzEditorInvoices ? 0 : 2);
        if (editor.FID == before || editor.lineCount() != bench::kIssueLines)
            state.SkipWithError("the editor did not move to another invoice");
    }
}
BENCHMARK_CAPTURE(BM_ExpenseEditorMovesToTheNextInvoice, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_ExpenseEditorMovesToTheNextInvoice, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

} // namespace
