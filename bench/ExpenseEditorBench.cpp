// Speed of the expense-invoice editor on both engines over issued internal-use invoices of 500 lines: a
// typed number shown (the header with its voucher and note, the lines), and the navigation header moving to
// the next invoice. The copy and the save of a correction are ExpenseInvoiceBench's.
#include "IssueBenchSetup.h"

#include "documents/DocumentsForms.h"
#include "documents/UEditFz.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kFzEditorInvoices = 4;
const QString kFzEditorDb = u"Bench_FzEditor_1403"_s;

struct FzEditorSetup {
    explicit FzEditorSetup(engine::EngineKind kind) : issued(kind, kFzEditorDb)
    {
        bench::addExpenseAccounts(*issued.conn);
        for (int n = 1; n <= kFzEditorInvoices; ++n) {
            const qint64 tmp = issued.buildInvoice(1);
            const int r = issued.conn
                              ->call(u"Sodore_Fz_Masraf;1"_s, {{u"TmpId"_s, tmp},
                                                               {u"NuFz"_s, n},
                                                               {u"Acc_Haz_MAsraf"_s, QVariant()},
                                                               {u"ExpenseCenter"_s, QVariant()},
                                                               {u"NuSanad"_s, 0},
                                                               {u"NuGhabz"_s, 0}})
                              .returnValue;
            if (r <= 0)
                qFatal("the expense invoice was refused: %d", r);
        }
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(issued.eng.get());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->ThisYearIsActive = true;
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(issued.eng.get());
        dm1->MSConnection1->setDatabase(kFzEditorDb);
        dm1->MSConnection1->connect();
        documents::registerDocumentsForms();
    }
    void activate()
    {
        FDM0 = dm0.get();
        FDM1 = dm1.get();
        FDM1->Edit_Fz_Kind = Ed_Fz_Masraf;
        CurrentAccess = TAccess{};
        CurrentAccess.F_Fz_Masraf.insert(TypeAmaliat::FA_View);
    }

    bench::IssueBenchSetup issued;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
};

FzEditorSetup* fzEditorSetup(benchmark::State& state, engine::EngineKind kind)
{
    // Kept to the end of the process: the engines must not be torn down after Qt's own statics.
    static auto* setups = new std::map<engine::EngineKind, std::unique_ptr<FzEditorSetup>>;
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    auto& s = (*setups)[kind];
    if (!s)
        s = std::make_unique<FzEditorSetup>(kind);
    s->activate();
    return s.get();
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
