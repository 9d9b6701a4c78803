// The road to the invoice editor in the running program, on a company made from the seed chart alone with
// one good bought in, sold twice and returned once through the issuing procedures: the main form's
// sales-return action opens the editor, a typed number shows the return with its voucher and note numbers,
// the three prints (invoice, voucher, note) each reach a preview, and the published opening operation
// shows a sale, whose navigation moves to the other sale and back.

#include "InvoiceRoad.h"
#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "documents/UEditBill.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "core/ui/ListRows.h"
#include "server/invoices/InvoiceIds.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kEditorRoadGoods = u"10-023-00000001"_s;

class InvoiceEditorRoad : public roadtest::ProgramRoad
{
protected:
    InvoiceEditorRoad() : ProgramRoad(u"invoice-editor-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    void call(const QString& procedure, const engine::Params& params)
    {
        const int r = year().call(procedure, params).returnValue;
        EXPECT_GE(r, 0) << procedure.toStdString();
    }
    // One good in the company's warehouse, as the goods forms make it.
    void addGoods()
    {
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        ASSERT_FALSE(catalogue) << catalogue.text();
        // The new company's own warehouse.
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
        ASSERT_FALSE(warehouse.isEmpty());
        const auto good = testsupport::addGood(year(), warehouse, u"شير پرچرب"_s);
        ASSERT_FALSE(good) << good.text();
    }
    // A temporary invoice of `qty` of the good at `price` rials, issued as `procedure` numbered `number`.
    void issue(const QString& procedure, const QString& numberParam, qint64 number, const QString& partyParam,
               double qty, qint64 price)
    {
        const int r = roadtest::issueOneLineInvoice(year(), procedure, numberParam, number, partyParam, party,
                                                    warehouse, kEditorRoadGoods, qty, price);
        EXPECT_GT(r, 0) << procedure.toStdString() << " answered " << r;
    }

    QString party, warehouse;
};

TEST_F(InvoiceEditorRoad, TheReturnActionOpensTheEditorAndASaleOpensByTheOperation)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اصلاح"_s, u"Eslah"_s, u"Eslah_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    party = year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    addGoods();
    ASSERT_FALSE(HasFailure());
    issue(u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, 10, 9000);
    issue(u"Sodore_F_FO;1"_s, u"NuFO"_s, 1, u"Debit_Acc"_s, 2, 12000);
    issue(u"Sodore_F_FO;1"_s, u"NuFO"_s, 2, u"Debit_Acc"_s, 3, 12500);
    issue(u"Sodore_F_BFO;1"_s, u"NuBFO"_s, 1, u"Credit_Acc"_s, 1, 12000);
    ASSERT_FALSE(HasFailure());

    // ---- The sales-return action opens the editor; the typed number shows the return.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"ViewF_BFO"_s)->trigger();
    auto* editor = qobject_cast<TFEditBill*>(main->FindMdiForm(u"FEditBill"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->Ed_Bill_Kind, TEB_BFO);
    EXPECT_EQ(editor->windowTitle(), u"اصلاح فاکتور برگشت از فروش"_s);
    editor->Edit1->setText(u"1"_s);
    editor->Edit1Change();
    editor->Edit1KeyDown(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(editor->lineRows()->rowCount(), 1);
    const QString voucher = year()
                                .scalar(uR"sql(
        SELECT H.M_Num FROM H_BFO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuBFO = 1)sql"_s)
                                .toString();
    const QString note = year().scalar(uR"sql(SELECT Nu_Resid FROM H_BFO WHERE NuBFO = 1)sql"_s).toString();
    EXPECT_FALSE(note.isEmpty());
    EXPECT_FALSE(voucher.isEmpty());
    EXPECT_EQ(editor->Label23->text(), voucher);
    EXPECT_EQ(editor->Label25->text(), note);
    EXPECT_LE(editor->minimumSizeHint().width(), 1024) << "the editor fits the narrowest screen";
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sales-return.png"_s)));

    // ---- The three prints, each to a preview.
    CoOptions.PrintOutputKind = POK_Screen;
    const auto previewed = [&](const std::function<void()>& print, const char* what) {
        if (FDM1->Reports->lastPreview)
            delete FDM1->Reports->lastPreview.data();
        print();
        EXPECT_TRUE(FDM1->Reports->lastPreview) << what << ": " << messages.join(u" | "_s).toStdString();
        if (FDM1->Reports->lastPreview)
            delete FDM1->Reports->lastPreview.data();
    };
    previewed([&] { editor->PrintBillByNumber(u"1"_s); }, "the invoice");
    previewed([&] { editor->SpeedButton2Click(); }, "the voucher");
    previewed([&] { editor->SpeedButton3Click(); }, "the note");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ---- A sale by the published operation, then the navigation to the other sale and back.
    auto* sale = qobject_cast<TFEditBill*>(
        OpenInvoiceEditor({InvoiceEditorKind::Sale, u"2"_s, OpenEditorRule::Refuse, QString()}));
    ASSERT_NE(sale, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(sale->Ed_Bill_Kind, TEB_FO);
    EXPECT_EQ(sale->FID, 2);
    sale->cxHeader2SectionClick(1);
    EXPECT_EQ(sale->FID, 1);
    EXPECT_EQ(sale->Edit1->text(), u"1"_s);
    sale->cxHeader2SectionClick(3);
    EXPECT_EQ(sale->FID, 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sale.png"_s)));
}

} // namespace
