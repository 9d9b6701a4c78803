// The road of a sale proforma in the running program, on a company made from the seed chart alone: the
// main form's "ثبت پيش فاکتور فروش" opens the proforma form, whose party picker opens by itself; two goods
// are entered through the item dialog, Ctrl+P saves and previews the proforma with the saved number in
// its message; Esc with a new line asks the closing question; the invoice-source picker offers the
// saved proforma.

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InvoiceSourcePicker.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "invoices/UCDF.h"
#include "invoices/UPishFactor.h"
#include "invoices/USelectKala.h"
#include "parties/USelectTarafHesab.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ProformaRoad : public roadtest::ProgramRoad
{
protected:
    ProformaRoad() : ProgramRoad(u"proforma-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    void call(const QString& procedure, const engine::Params& params)
    {
        EXPECT_GE(year().call(procedure, params).returnValue, 0) << procedure.toStdString();
    }
    // Two goods in the company's warehouse, as the goods forms make them.
    void addGoods()
    {
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        ASSERT_FALSE(catalogue) << catalogue.text();
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
        ASSERT_FALSE(warehouse.isEmpty());
        for (const QString& name : {u"شير پرچرب"_s, u"شير کم چرب"_s})
            call(u"New_Kala;1"_s, {{u"AnbarList"_s, warehouse},
                                   {u"K_Code"_s, QVariant()},
                                   {u"Barcode"_s, QVariant()},
                                   {u"K_Name1"_s, name},
                                   {u"K_Name2"_s, QVariant()},
                                   {u"M_Code"_s, u"12345678"_s},
                                   {u"U_Code1"_s, 1},
                                   {u"K_GI"_s, u"10023"_s},
                                   {u"K_Desc"_s, QVariant()},
                                   {u"U_Code2"_s, QVariant()},
                                   {u"K_NuInBox"_s, 0},
                                   {u"R_Unit1_2"_s, 0},
                                   {u"Point_Flag"_s, false},
                                   {u"CtrMojodi"_s, false},
                                   {u"K_Active"_s, true},
                                   {u"VisibilityOnFactorSearch"_s, true},
                                   {u"K_CodeFani"_s, QVariant()},
                                   {u"K_CodeUser"_s, QVariant()},
                                   {u"K_PriceKh"_s, 0},
                                   {u"K_PriceFo"_s, 0},
                                   {u"K_PriceOmdeh"_s, 0},
                                   {u"HasTax"_s, false},
                                   {u"K_Type"_s, u"GO"_s},
                                   {u"K_ProviderKind"_s, u"I"_s},
                                   {u"K_Pic"_s, QVariant()},
                                   {u"ImgType"_s, QVariant()}});
    }
    static void key(QWidget* target, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(target, &e);
    }

    QString warehouse;
};

TEST_F(ProformaRoad, SaleProformaIsSavedPrintedAndOfferedToTheInvoice)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه پيش"_s, u"Pish"_s, u"Pish_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const QString party =
        year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    addGoods();
    ASSERT_FALSE(HasFailure());

    // ---- The action opens the form; its picker opens by itself and takes the head-office party.
    int pickers = 0;
    double quantity = 2;
    qint64 price = 150000000;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            ++pickers;
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1000"_s);
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        if (auto* item = qobject_cast<TFSelectKala*>(&d)) {
            item->CxQuantity->setValue(quantity);
            item->CxUnitPrice->setValue(Currency::fromRaw(price));
            return QDialog::Accepted;
        }
        if (qobject_cast<TFShareForm*>(&d))
            return 1;
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    QAction* open = main->action(u"N81"_s);
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto* form = qobject_cast<TFPishFactor*>(main->FindMdiForm(u"FPishFactor"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return pickers > 0; })) << "the picker opens by itself";
    EXPECT_EQ(form->windowTitle(), u"ثبت پيش فاکتور فروش"_s);
    EXPECT_EQ(form->AccCodeTarafHesab, party);

    // ---- Two goods through the item dialog.
    form->SelectWarehouse(warehouse);
    for (const QString& code : {u"10-023-00000001"_s, u"10-023-00000002"_s}) {
        form->cxTextEdit1->setText(code);
        form->SearchEntered();
        quantity = 1;
        price = 200000000;
    }
    ASSERT_EQ(form->LineRows().rowCount(), 2) << messages.join(u" | "_s).toStdString();

    // ---- F4 on the first line: the item dialog on its values, the new quantity written.
    form->TvKala->setCurrentItem(form->TvKala->topLevelItem(0));
    double shownQuantity = 0;
    quantity = 3;
    const auto entering = runner->handler;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* item = qobject_cast<TFSelectKala*>(&d))
            shownQuantity = item->CxQuantity->value();
        return entering(d);
    };
    key(form, Qt::Key_F4);
    runner->handler = entering;
    EXPECT_EQ(shownQuantity, 2);
    EXPECT_EQ(form->LineRows().value(0, u"K_Qty1"_s).toDouble(), 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"proforma-lines.png"_s)));

    // ---- Ctrl+P: the saved number in the message, the proforma on the screen.
    CoOptions.PrintOutputKind = POK_Screen;
    messages.clear();
    key(form, Qt::Key_P, Qt::ControlModifier);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.join(u" "_s).contains(u"شماره دخيره : 1"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    EXPECT_EQ(form->Edit1->text(), u"2"_s);

    // ---- Esc with a line asks the closing question; No keeps the form.
    form->SelectWarehouse(warehouse);
    form->cxTextEdit1->setText(u"10-023-00000001#1"_s);
    form->SearchEntered();
    QString question;
    runner->handler = [&](QDialog& d) -> int {
        question = roadtest::dialogMessage(d);
        return MrNo;
    };
    key(form, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(question.startsWith(u"پيش فاكتور فروش شما دخيره نشده است"_s)) << question.toStdString();
    EXPECT_EQ(main->FindMdiForm(u"FPishFactor"_s), form);

    // ---- The invoice's source picker offers the saved proforma of the party.
    int offered = -1;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFCDF*>(&d)) {
            offered = picker->Documents().rowCount();
            EXPECT_TRUE(picker->LocateRow(u"NuDraft"_s, 1));
            return 1;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    InvoiceSourceRequest request;
    request.source = TCDF::CDF_PishFactor;
    request.partyAccount = party;
    const InvoiceSourceAnswer answer = PickInvoiceSource(request);
    EXPECT_EQ(offered, 1);
    ASSERT_TRUE(answer.chosen);
    EXPECT_EQ(answer.row.value(u"NuDraft"_s).toLongLong(), 1);
    EXPECT_EQ(answer.row.value(u"Taraf_AccCode"_s).toString(), party);
}

} // namespace
