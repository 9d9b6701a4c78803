// Speed of the invoice editor on both engines over issued sales of 500 lines: a typed number shown (the
// header, the party, the lines, the linked voucher and note), and the navigation header moving to the next
// invoice. Four sales are issued once through the issuing procedure.
#include "IssuedEditorSetup.h"

#include "documents/UEditBill.h"

#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kEditorBenchSales = 4;
const QString kEditorBenchDb = u"Bench_Editor_1403"_s;

using EditorBenchSetup = bench::IssuedEditorSetup;

EditorBenchSetup* editorSetup(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<EditorBenchSetup>(state, kind, kEditorBenchDb, [&] {
        return std::make_unique<EditorBenchSetup>(kind, kEditorBenchDb, kEditorBenchSales,
                                                  bench::issueBenchSale);
    });
    if (s)
        s->activate([] { CurrentAccess.F_FO_Access.insert(TypeAmaliat::FA_View); });
    return s;
}

std::unique_ptr<TFEditBill> saleEditor()
{
    auto editor = std::make_unique<TFEditBill>();
    editor->setProperty("Ed_Bill_Kind", u"TEB_FO"_s);
    editor->SetFactorAccess();
    return editor;
}

// A typed number shown, as Enter in the number box does.
void BM_InvoiceEditorShowsA500LineSale(benchmark::State& state, engine::EngineKind kind)
{
    if (!editorSetup(state, kind))
        return;
    auto editor = saleEditor();
    int n = 0;
    for (auto _ : state) {
        editor->Edit1->setText(QString::number(1 + n++ % kEditorBenchSales));
        editor->Edit1Change();
        editor->Edit1KeyDown(Qt::Key_Return);
        if (editor->lineRows()->rowCount() != bench::kIssueLines)
            state.SkipWithError("the invoice's lines were not shown");
    }
}
BENCHMARK_CAPTURE(BM_InvoiceEditorShowsA500LineSale, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_InvoiceEditorShowsA500LineSale, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The navigation header's next, from the first sale to the last and back to the first.
void BM_InvoiceEditorMovesToTheNextSale(benchmark::State& state, engine::EngineKind kind)
{
    if (!editorSetup(state, kind))
        return;
    auto editor = saleEditor();
    editor->Edit1->setText(u"1"_s);
    editor->Edit1Change();
    editor->Edit1KeyDown(Qt::Key_Return);
    for (auto _ : state) {
        const qint64 before = editor->FID;
        editor->cxHeader2SectionClick(editor->FID == kEditorBenchSales ? 0 : 2);
        if (editor->FID == before || editor->lineRows()->rowCount() != bench::kIssueLines)
            state.SkipWithError("the editor did not move to another sale");
    }
}
BENCHMARK_CAPTURE(BM_InvoiceEditorMovesToTheNextSale, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_InvoiceEditorMovesToTheNextSale, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// A scanned "code#qty" in a correction of a 500-line sale over 50,000 goods becomes its 501st line: the code
// looked up by key, the default price, the line written, the award rule asked, the lines and totals read
// again. Sale 4 is corrected; the goods are added to the SQLite year once.
void BM_CorrectionScannedCodeBecomesALine(benchmark::State& state)
{
    EditorBenchSetup* s = editorSetup(state, engine::EngineKind::Sqlite);
    if (!s)
        return;
    constexpr int kScanGoods = 50000;
    static const bool added = [s] {
        engine::Connection& c = *s->issued.conn;
        const engine::ResultSet first = c.query(u"SELECT K_GI, U_Code1 FROM KalaId LIMIT 1"_s);
        engine::Transaction tx(c);
        for (int i = 1; i <= kScanGoods; ++i) {
            const QString code = u"99-%1"_s.arg(i, 6, 10, QLatin1Char('0'));
            c.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, K_PrRe)
                          VALUES (:K, :N, :G, :U, :C, 12000000))sql"_s,
                   {{u"K"_s, code},
                    {u"N"_s, u"کالاي %1"_s.arg(i)},
                    {u"G"_s, first.value(0, u"K_GI"_s)},
                    {u"U"_s, first.value(0, u"U_Code1"_s)},
                    {u"C"_s, u"S%1"_s.arg(i)}});
            c.exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 10)"_s,
                   {{u"K"_s, code}});
        }
        tx.commit();
        return true;
    }();
    Q_UNUSED(added)
    CurrentAccess.F_FO_Access.insert(TypeAmaliat::FA_Edit);
    auto editor = saleEditor();
    editor->Edit1->setText(QString::number(kEditorBenchSales));
    editor->Edit1Change();
    editor->Edit1KeyDown(Qt::Key_Return);
    // The copy, as the edit button makes it (its message and checks are the form's, not measured).
    if (!editor->LoadBillToTemp()) {
        state.SkipWithError("the sale was not copied");
        return;
    }
    editor->cxLookupAnbar->addItem(u"100"_s, u"100"_s);
    editor->cxLookupAnbar->setCurrentIndex(editor->cxLookupAnbar->count() - 1);
    editor->OpenTempLines();
    int n = 0;
    for (auto _ : state) {
        editor->cxTextEdit2->setText(u"S%1#2"_s.arg(1 + (n++ * 7919) % kScanGoods));
        editor->cxTextEdit2KeyDown(Qt::Key_Return);
        if (editor->lineRows()->rowCount() != bench::kIssueLines + 1)
            state.SkipWithError("the line was not added");
        state.PauseTiming();
        s->issued.conn->exec(u"DELETE FROM TmpDFactor WHERE Id = :T AND K_Code LIKE '99-%'"_s,
                             {{u"T"_s, editor->TmpNumber}});
        editor->OpenTempLines();
        state.ResumeTiming();
    }
    s->issued.conn->exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, editor->TmpNumber}});
    editor->TmpNumber = 0;
    state.counters["goods"] = kScanGoods;
}
BENCHMARK(BM_CorrectionScannedCodeBecomesALine)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
