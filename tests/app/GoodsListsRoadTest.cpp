// The goods lists form's road in the running program, on a company made from the seed chart: "گزارشات
// متفاوت مربوط به کالا" from the main menu; the near-expiry list and Ctrl+P; a maker's goods with their
// stock in each warehouse, Ctrl+P and its chart; the model/colour card of a model chosen in the goods tree
// picker, a double click on its purchase number into the invoice, and Ctrl+P. Pictures are kept.

#include "InvoiceRoad.h"
#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridKit.h"
#include "goods/UtreeListOfKala.h"
#include "shell/UMain.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/Pictures.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/URepKalaVarious.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace goods_lists_road
{

// Drives the goods lists form as a user would, by keys, actions and emitted signals, against rows
// written beforehand through the same connection the forms read. One good is prepared in stock,
// model and batch tables whose quantities must agree, since three pages then report on it in turn.
// Each page is chosen, refreshed with F5, checked by row values, kept as a picture and printed.
// Dialogs met on the way go to one handler, which answers them and collects unexpected ones in a
// message list the checks read. The data must be complete before the form is opened, and the
// screen print setting made before the first print.
class GoodsListsRoad : public roadtest::ProgramRoad
{
protected:
    GoodsListsRoad() : ProgramRoad(u"goods-lists-road"_s) {}
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    // Ctrl+P on the page shown: the preview it opened, holding `text`.
    void printsWith(TFRep_KalaVaroius& form, const QString& text, QStringList& messages)
    {
        messages.clear();
        // Without this, a Ctrl+P that opened nothing would leave the preceding preview here and
        // the check could pass on it.
        FDM1->Reports->lastPreview.clear();
        testsupport::activateShortcut(form, QKeySequence(u"Ctrl+P"_s));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
        // A fatal assertion in a helper returns only from the helper, so the test goes on to its
        // next page after a failed print.
        ASSERT_NE(preview, nullptr);
        // value(0) gives an empty default page when the report has none, so an empty report fails
        // the check and doesn't crash.
        EXPECT_TRUE(preview->report().pages.value(0).containsText(text)) << text.toStdString();
        delete preview;
    }
};

TEST_F(GoodsListsRoad, NearExpiryAMakersStockAndAModelsCardFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه کالاها"_s, u"KalaVar"_s, u"KalaVar-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    // Delivers what the closing queued before the start-up messages are dropped, so later checks
    // see only messages of this road.
    QCoreApplication::processEvents();
    messages.clear();

    // One item of the maker in two warehouses, bought into the first: 10 of it, of model M1, in a batch
    // expiring tomorrow; 3 more in the second warehouse.
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    for (const auto& [code, name] :
         {std::pair{u"771"_s, u"انبار يک"_s}, std::pair{u"772"_s, u"انبار دو"_s}}) {
        const auto w = testsupport::addWarehouse(year(), code, name);
        ASSERT_FALSE(w) << w.text();
    }
    // The good is given both warehouses at once; the stock update for 772 further down needs its
    // Inventory row to exist already.
    const auto good = testsupport::addGood(year(), u"771,772"_s, u"شير راه"_s);
    ASSERT_FALSE(good) << good.text();
    // The code is looked up by name, as addGood answers only an error; the statements below are
    // keyed on it.
    const QString kala = year().scalar(u"SELECT K_Code FROM KalaId WHERE K_Name1 = 'شير راه'"_s).toString();
    ASSERT_FALSE(kala.isEmpty());
    const QString party =
        year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    // The purchase goes through the issuing procedure, so that D_Resid holds a real receipt line.
    // The M_Resid insert below copies from that line and would add nothing without it.
    ASSERT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, party,
                                            u"771"_s, kala, 10, 9000),
              0);
    const QDate tomorrow = QDate::currentDate().addDays(1);
    year().exec(u"UPDATE KalaId SET Model_Flag = 1, Exp_Flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kala}});
    // An UPDATE, not an INSERT: with no row for 772 it would silently change nothing, and the
    // maker's list would miss its 3.
    year().exec(u"UPDATE Inventory SET Mojodi = 3 WHERE A_Code = '772' AND K_Code = :K"_s, {{u"K"_s, kala}});
    year().exec(u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح راه', :Mk)"_s,
                {{u"Mk"_s, testsupport::kFixtureMaker}});
    // The constant RowID suits a single receipt line. A second purchase of this good would make
    // the SELECT return two rows with the same 99001.
    year().exec(uR"sql(INSERT INTO M_Resid (RowID, ID_Resid, Resid_RowID, A_Code, K_Code, M_Code, Qty)
        SELECT 99001, Id_Resid, RowID, A_Code, K_Code, 'M1', K_Qty1 FROM D_Resid WHERE K_Code = :K)sql"_s,
                {{u"K"_s, kala}});
    // Must stay equal to the purchased quantity: 10 in Inventory for 771, 10 here and 10 in the
    // batch below.
    year().exec(
        u"INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('771', :K, 'M1', 10)"_s,
        {{u"K"_s, kala}});
    // The expiry day is stored twice, as a Gregorian timestamp and as solar text; both come from
    // the same variable and so cannot disagree.
    year().exec(uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
        VALUES ('771', :K, 'B-راه', :E, :S, 10))sql"_s,
                {{u"K"_s, kala},
                 {u"E"_s, tomorrow.toString(u"yyyy-MM-dd 00:00:00"_s)},
                 {u"S"_s, DateToSolarStr(tomorrow)}});
    // Stays in force to the end of the test. Any dialog other than the picker leaves its text in
    // messages, which makes the print checks fail.
    runner->handler = [&](QDialog& d) -> int {
        // The goods tree picker: the model's node, chosen.
        if (auto* tree = qobject_cast<goods::TFtreeListOfKala*>(&d)) {
            // The search is recursive because the model's node may lie below the top level.
            const QList<QTreeWidgetItem*> found =
                tree->KalaTree->findItems(u"طرح راه"_s, Qt::MatchExactly | Qt::MatchRecursive, 0);
            if (found.isEmpty()) {
                messages << u"no model node"_s;
                return MrCancel;
            }
            tree->KalaTree->setCurrentItem(found.first());
            tree->ChooseKalaClick();
            // Passes on the result the picker set for itself, so a refused choice is not reported
            // as accepted.
            return d.result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    // The print checks look for a preview window, so output has to go to the screen.
    CoOptions.PrintOutputKind = POK_Screen;

    main->action(u"RepKalaVarious"_s)->trigger();
    auto* form = qobject_cast<TFRep_KalaVaroius*>(main->FindMdiForm(u"FRep_KalaVaroius"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->currentPage(), nullptr);

    // The near-expiry list: tomorrow's batch within one day.
    form->chooseEntry(GoodsListId::ExpNear);
    auto* near = form->pageAs<TGoodsListPage>(GoodsListId::ExpNear);
    ASSERT_NE(near, nullptr);
    testsupport::activateShortcut(*form, QKeySequence(Qt::Key_F5));
    // No period is typed: the page's starting values must already take in a batch that expires
    // tomorrow.
    ASSERT_EQ(near->rows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(near->rows().value(0, u"BatchNo"_s).toString(), u"B-راه"_s);
    // The condition is never true, so this just runs events up to the limit and lets the window
    // paint before its picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"near-expiry.png"_s)));
    printsWith(*form, u"B-راه"_s, messages);

    // The maker with stock in each warehouse, its print and its chart.
    form->chooseEntry(GoodsListId::MakerByWarehouse);
    auto* maker = form->pageAs<TGoodsListPage>(GoodsListId::MakerByWarehouse);
    ASSERT_NE(maker, nullptr);
    // The maker has to be set before F5, which computes the list from the page's fields.
    ASSERT_TRUE(chooseCode(maker->Maker, testsupport::kFixtureMaker));
    testsupport::activateShortcut(*form, QKeySequence(Qt::Key_F5));
    // One row per warehouse, 771 before 772: 10 and 3. A list that summed them into one row of 13
    // would fail here.
    ASSERT_EQ(maker->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(maker->rows().value(0, u"Mojodi"_s).toDouble(), 10);
    EXPECT_EQ(maker->rows().value(1, u"Mojodi"_s).toDouble(), 3);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"maker-stock.png"_s)));
    printsWith(*form, u"شير راه"_s, messages);
    ASSERT_TRUE(maker->ChartAction && maker->ChartAction->isVisible());
    messages.clear();
    // The print above used the same slot, so it is emptied again and the chart has to fill it
    // itself.
    FDM1->Reports->lastPreview.clear();
    maker->ChartAction->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    auto* chart = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->report().pages.value(0).containsText(u"شير راه"_s));
    delete chart;

    // The model/colour card: the model chosen in the tree, computed at once; its purchase opens.
    form->chooseEntry(GoodsListId::ModelCard);
    // Choosing the entry has already run the tree picker through the handler; a cancelled pick
    // would show in the subpage check below.
    auto* card = form->pageAs<TGoodsCardPage>(GoodsListId::ModelCard);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->subPage(), ModelCardPage::P_MODEL) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(card->MCode->text(), u"M1"_s);
    // Starting from yesterday keeps a purchase dated today inside the period; F5 then recomputes
    // the card.
    card->AzEdit->setText(DateToSolarStr(QDate::currentDate().addDays(-1)));
    testsupport::activateShortcut(*form, QKeySequence(Qt::Key_F5));
    ASSERT_EQ(card->rows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    // The balance is the model's alone: 10 from the copied receipt line. The 3 in warehouse 772
    // carry no model and must not raise it to 13.
    EXPECT_EQ(card->EdMandeh->text(), u"10"_s);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"model-card.png"_s)));
    printsWith(*form, u"كاردكس طرح و رنگ كالا"_s, messages);
    // The column is found by its key, so moving columns does not break the test; a negative answer
    // means there is no such column.
    const int purchase = gridkit::columnOfKey(*card->cxGrid1, u"NuKH"_s);
    ASSERT_GE(purchase, 0);
    card->cxGrid1->setCurrentIndex(card->cxGrid1->model()->index(0, purchase));
    emit card->cxGrid1->doubleClicked(card->cxGrid1->currentIndex());
    // Waits for the invoice form, which may open only once events run; if it never does, the check
    // below reports it.
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) != nullptr; });
    EXPECT_NE(main->FindMdiForm(u"FEditBill"_s), nullptr) << messages.join(u" | "_s).toStdString();
}

} // namespace goods_lists_road
