// The road of a proforma correction in the running program, on a company made from the seed chart alone
// with one sale proforma saved by its procedure: the main form's "مشاهده و اصلاح پيش فاکتور فروش" opens the
// draft editor, the number and Enter show the proforma, Insert opens the correction, F4 on the line opens
// the item-details dialog where a new quantity is typed, Ctrl+P saves through the header dialog and prints
// the proforma with the new quantity and totals. The good was bought in first.

#include "InvoiceRoad.h"
#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UShareForm.h"
#include "documents/UEditDraft.h"
#include "invoices/USelectKala.h"
#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class DraftEditorRoad : public roadtest::ProgramRoad
{
protected:
    DraftEditorRoad() : ProgramRoad(u"draft-editor-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    static void key(QWidget* target, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(target, &e);
    }
    // A sale proforma of 2 of the good at 1,500 for the party, saved by its procedure; answers its number.
    qint64 saveProforma(const QString& warehouse, const QString& kala, const QString& party)
    {
        const qint64 tmp = year().call(u"New_TmpHFactor;1"_s).returnValue;
        EXPECT_EQ(year()
                      .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                      {u"A_Code"_s, warehouse},
                                                      {u"K_Code"_s, kala},
                                                      {u"K_Desc"_s, QString()},
                                                      {u"K_Qty"_s, 2},
                                                      {u"K_Qty2"_s, 0},
                                                      {u"Price"_s, 1500 * 10000},
                                                      {u"Takhfif"_s, 0},
                                                      {u"K_Profit"_s, 0},
                                                      {u"K_Tax"_s, 0},
                                                      {u"K_Duty"_s, 0},
                                                      {u"Hazineh"_s, 0},
                                                      {u"Id_NIR"_s, QVariant()},
                                                      {u"K_Kind"_s, u"F"_s},
                                                      {u"K_Width"_s, 0},
                                                      {u"K_Height"_s, 0},
                                                      {u"K_Num"_s, 0},
                                                      {u"K_Weight"_s, 0},
                                                      {u"KAward_PId"_s, QVariant()}})
                      .returnValue,
                  1);
        const engine::ProcResult r = year().call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                                                      {u"TmpId"_s, tmp},
                                                                      {u"D_Kind"_s, u"1"_s},
                                                                      {u"D_Type"_s, u"1"_s},
                                                                      {u"D_TarafAccCode"_s, party},
                                                                      {u"Exporter"_s, u"APP"_s},
                                                                      {u"IDDraft"_s, 0}});
        EXPECT_EQ(r.returnValue, 1);
        return r.output(u"NuDraft"_s).toLongLong();
    }
};

TEST_F(DraftEditorRoad, AProformasQuantityIsCorrectedSavedAndPrinted)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه اصلاح پيش"_s, u"EPish"_s, u"EPish_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const QString party =
        year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year(), warehouse, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    const QString kala = year().scalar(uR"sql(SELECT MIN(K_Code) FROM KalaId)sql"_s).toString();
    // Goods in stock: the item-details dialog weighs a proforma's quantity against the stock as for a sale.
    ASSERT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, party,
                                            warehouse, kala, 10, 900),
              0);
    const qint64 number = saveProforma(warehouse, kala, party);
    ASSERT_EQ(number, 1);

    // ---- The action, the number and Enter, Insert.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    QAction* open = main->action(u"N88"_s);
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto* editor = qobject_cast<TFEditDraft*>(main->FindMdiForm(u"FEditDraft"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->windowTitle(), u"اصلاح فاکتور پيش فاکتور فروش"_s);
    editor->Edit1->setText(QString::number(number));
    key(editor->Edit1, Qt::Key_Return);
    ASSERT_EQ(editor->LineRows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    key(editor, Qt::Key_Insert);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    ASSERT_GT(editor->TmpNumber, 0);

    // ---- F4 on the line: the item-details dialog and a new quantity.
    messages.clear();
    bool picked = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFSelectKala*>(&d)) {
            picked = true;
            line->FormShow();
            line->CxQuantity->setValue(4);
            emit line->CxQuantity->textEdited(line->CxQuantity->text());
            line->OkClick();
            return line->result();
        }
        if (qobject_cast<TFShareForm*>(&d))
            return 1;
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    editor->GvKala->setCurrentItem(editor->GvKala->topLevelItem(0));
    key(editor, Qt::Key_F4);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(editor->dxButton5->isEnabled()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->LineRows().rows.value(0).value(5).toDouble(), 4);

    // ---- Ctrl+P: saved, the message, the proforma printed with the new quantity and totals.
    CoOptions.PrintOutputKind = POK_Screen;
    messages.clear();
    key(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(messages.contains(u"فاکتور مورد نظر اصلاح شد"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year().scalar(uR"sql(SELECT K_Qty1 FROM D_Draft)sql"_s).toDouble(), 4);
    EXPECT_EQ(year().scalar(uR"sql(SELECT Tot_Price FROM H_Draft WHERE NuDraft = 1)sql"_s).toLongLong(),
              6000LL * 10000);
    ASSERT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.prepare();
    QStringList printed;
    for (const report::PreparedPage& page : rep.prepared().pages)
        for (const auto& o : page.objects)
            printed << o.text;
    const QString all = printed.join(u" "_s);
    EXPECT_TRUE(all.contains(u"6,000"_s)) << all.toStdString();
    delete FDM1->Reports->lastPreview.data();
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditDraft"_s) == nullptr; });
    EXPECT_EQ(main->FindMdiForm(u"FEditDraft"_s), nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace
