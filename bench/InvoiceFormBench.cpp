// What opening the invoice form costs with 50,000 goods held in 5 warehouses: the form built (a new
// temporary invoice, the proposed number, the warehouses, agents and expense centres) and a warehouse
// chosen; then choosing another warehouse, which only sets the shared goods list's inputs (the list is
// read when a goods picker needs it).
#include "BenchGoods.h"

#include "invoices/LineEntry.h"
#include "invoices/UFactor.h"

#include "core/access/LoginState.h"
#include "core/data/ItemLists.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterPartyPicker.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kInvoiceBenchGoods = 50000;
constexpr int kInvoiceBenchWarehouses = 5;
const QString kInvoiceBenchDb = u"Invoice_1403"_s;

struct InvoiceFormBenchSetup {
    InvoiceFormBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(kInvoiceBenchDb, engine::DatabaseKind::Year);
        conn = eng->connect(kInvoiceBenchDb);
        engine::Transaction tx(*conn);
        conn->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Anbar) VALUES (5001, 'u', 'ALL', 'ALL'))sql"_s);
        bench::addGoodsGroups(*conn);
        for (int w = 0; w < kInvoiceBenchWarehouses; ++w)
            conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, 0))sql"_s,
                       {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"W%1"_s.arg(w)}});
        for (int i = 1; i <= kInvoiceBenchGoods; ++i) {
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser) VALUES (:K, :N, :G, 1, :U))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"U"_s, u"U%1"_s.arg(i)}});
            for (int w = 0; w < kInvoiceBenchWarehouses; ++w)
                conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :M))sql"_s,
                           {{u"A"_s, QString::number(100 + w)},
                            {u"K"_s, bench::goodsCode(i)},
                            {u"M"_s, double(i % 7)}});
        }
        tx.commit();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(eng.get());
        dm1->MSConnection1->setDatabase(kInvoiceBenchDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        CurrentUserCode = u"5001"_s;
        UserKalaVisibility = u"5001"_s;
        UserAnbarVisibility = u"ALL"_s;
        dm1->ConnectFDM1DataSet();
        // The picker of a shown form is not part of opening it.
        CounterPartyPickerHook.publish(
            [](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) { a.modalResult = CPR_Cancel; });
    }
    ~InvoiceFormBenchSetup()
    {
        CounterPartyPickerHook.withdraw();
        CurrentUserCode.clear();
        FDM1 = nullptr;
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    std::unique_ptr<TFDM1> dm1;
};

InvoiceFormBenchSetup& invoiceSetup()
{
    static InvoiceFormBenchSetup s;
    return s;
}

// The sale form built and a warehouse chosen, as the guide's sale step opens it.
void BM_InvoiceFormOpen(benchmark::State& state)
{
    invoiceSetup();
    FDM1->Selected_Factor_Kind = F_Fo;
    for (auto _ : state) {
        TFFactor form;
        form.cxLookupAnbar->setCurrentIndex(2);
        if (FDM1->ItemLists->MsKalaExits->active())
            state.SkipWithError("the goods list was read on opening");
        state.PauseTiming();
        form.FormClose(); // the temporary invoice goes with the form
        state.ResumeTiming();
    }
    state.counters["goods"] = kInvoiceBenchGoods;
}
BENCHMARK(BM_InvoiceFormOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// Choosing another warehouse on the open form.
void BM_InvoiceFormChooseWarehouse(benchmark::State& state)
{
    invoiceSetup();
    FDM1->Selected_Factor_Kind = F_Fo;
    TFFactor form;
    int i = 0;
    for (auto _ : state)
        form.cxLookupAnbar->setCurrentIndex(1 + (i++ % kInvoiceBenchWarehouses));
    form.FormClose();
}
BENCHMARK(BM_InvoiceFormChooseWarehouse)->Unit(benchmark::kMicrosecond)->Iterations(200);

// For comparison: what reading the chosen warehouse's goods list costs when a picker needs it.
void BM_InvoiceFormGoodsListRead(benchmark::State& state)
{
    invoiceSetup();
    for (auto _ : state) {
        FDM1->ItemLists->chooseWarehouse(FDM1->ItemLists->MsKalaExits, u"102"_s);
        FDM1->ItemLists->openList(FDM1->ItemLists->MsKalaExits);
        if (FDM1->ItemLists->MsKalaExits->recordCount() != kInvoiceBenchGoods)
            state.SkipWithError("unexpected row count");
    }
}
BENCHMARK(BM_InvoiceFormGoodsListRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// A scanned code with "#" on an invoice of 299 lines becomes its 300th line: the code looked up by key,
// the default price, the line written and the lines and totals read again.
void BM_InvoiceQuickEntryLine300(benchmark::State& state)
{
    invoiceSetup();
    FDM1->Selected_Factor_Kind = F_Fo;
    TFFactor form;
    form.cxLookupAnbar->setCurrentIndex(1);
    const QString aCode = invoices::FormWarehouse(form);
    for (int i = 1; i < 300; ++i)
        invoiceSetup().conn->exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price)
            VALUES (:R, :H, 'F', :A, :K, 1, 10000000))sql"_s,
                                  {{u"R"_s, 900000 + i},
                                   {u"H"_s, form.TmpFaktorID},
                                   {u"A"_s, aCode},
                                   {u"K"_s, bench::goodsCode(i * 100)}});
    form.RefreshLines();
    int n = 0;
    for (auto _ : state) {
        form.EdCode->setText(u"U%1#2"_s.arg(40001 + n++ % 9000));
        invoices::CodeEntered(form);
        if (form.lineCount() != 300)
            state.SkipWithError("the line was not added");
        state.PauseTiming();
        invoiceSetup().conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :H AND RowID < 900000)sql"_s,
                                  {{u"H"_s, form.TmpFaktorID}});
        form.RefreshLines();
        state.ResumeTiming();
    }
    // An empty invoice closes without the keep-or-discard question, which would wait for a user.
    invoiceSetup().conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :H)sql"_s,
                              {{u"H"_s, form.TmpFaktorID}});
    form.RefreshLines();
    form.FormClose();
    state.counters["goods"] = kInvoiceBenchGoods;
}
BENCHMARK(BM_InvoiceQuickEntryLine300)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
