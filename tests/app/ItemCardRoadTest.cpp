// The item card's road in the running program, on a company made from the seed chart: "کاردکس کالا" from the
// main menu, the warehouse and the item chosen in the tree picker, F5 over a hand receipt and a sale's issue
// note, a double click into the sale's invoice and into the receipt note, Ctrl+P to the preview of the
// shipped template; the card again from the price list; the one-item stock report as an invoice line opens
// it, and its row into the card. Pictures are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "goods/GoodsCommon.h"
#include "goods/UPriceList.h"
#include "goods/UtreeListOfKala.h"
#include "shell/UMain.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/Pictures.h"
#include "tradereports/URepKardexKala.h"
#include "tradereports/URepStockLists.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace item_card_road
{

class ItemCardRoad : public roadtest::ProgramRoad
{
protected:
    ItemCardRoad() : ProgramRoad(u"item-card-road"_s) {}

    static void closeForm(QWidget* form)
    {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            frame->close();
        else
            form->close();
    }
    // Double clicks the card's cell of `field` on the row whose `field` holds `value`; false without one.
    static bool doubleClick(tradereports::TFRepKardexKala& card, const QString& field, const QString& value)
    {
        const int column = gridkit::columnOfKey(*card.cxGrid1, field);
        QAbstractItemModel* model = card.cxGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (card.rows().value(card.rowOf(model->index(r, 0)), field).toString() == value) {
                card.cxGrid1->setCurrentIndex(model->index(r, column));
                emit card.cxGrid1->doubleClicked(card.cxGrid1->currentIndex());
                return true;
            }
        return false;
    }
};

TEST_F(ItemCardRoad, FromTheMenuThePriceListAndAStockRow)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه کاردکس"_s, u"Kardex"_s, u"Sheshom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();

    // Item RK1 in warehouse 777: five received by hand, then two sold on invoice 41 and issued by its note,
    // whose line keeps the invoice line's RowID.
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl, GI_PCode) VALUES ('77', 'گروه راه', 1, '0')"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active)
        VALUES ('RK1', 'شير راه', '77', 77, 1))sql"_s);
    year.exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('777', 'RK1', 3)"_s);
    year.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
        VALUES (97005, 97005, 0, 8, :D, :D, 1), (97010, 97010, 1, 1, :D, :D, 1))sql"_s,
              {{u"D"_s, today}});
    year.exec(
        uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
        VALUES (97005, 97005, '777', 'RK1', 5, 1000000, 5000000, 'P'))sql"_s);
    year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note, Nu_Havaleh)
        VALUES (97001, 41, :D, '2025-01-01 09:00:00', '1', 'فاکتور راه', 97010))sql"_s,
              {{u"D"_s, today}});
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO, Tax)
        VALUES (97001, 97001, '777', 'RK1', 2, 10000000, 20000000, 0))sql"_s);
    year.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh)
        VALUES (97001, 97010, '777', 'RK1', 2, 1000000, 2000000))sql"_s);

    // The tree picker: the warehouse, then the item on its goods page.
    int picked = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<goods::TFtreeListOfKala*>(&d)) {
            ++picked;
            if (picker->currentPage() == u"ANBAR"_s) {
                EXPECT_TRUE(picker->AnbarGrid->locate(u"A_Code"_s, u"777"_s));
                picker->ChooseAnbarClick();
            }
            if (picker->result() == 0) {
                EXPECT_EQ(picker->currentPage(), u"KALA_ONLY"_s);
                const int row = picker->KalaRows->findRow(u"K_Code"_s, u"RK1"_s);
                EXPECT_GE(row, 0);
                if (row < 0)
                    return 2;
                picker->KalaGrid->setCurrentIndex(picker->KalaRows->index(row, 0));
                picker->ChooseKalaClick();
            }
            return picker->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    main->action(u"Kardex_Kala"_s)->trigger();
    auto* card = qobject_cast<tradereports::TFRepKardexKala*>(main->FindMdiForm(u"FRepKardexKala"_s));
    ASSERT_NE(card, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(card->L_CODE_ANBAR_K->text(), u"777"_s);
    EXPECT_EQ(card->L_CODE_KALA_K->text(), u"RK1"_s) << messages.join(u" | "_s).toStdString();
    card->AzEdit->setText(today);
    card->TaEdit->setText(today);
    testsupport::activateShortcut(*card, QKeySequence(Qt::Key_F5));
    ASSERT_EQ(card->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(card->EdInput->text(), u"5"_s);
    EXPECT_EQ(card->EdOutPut->text(), u"2"_s);
    EXPECT_EQ(card->EdMandeh->text(), u"3"_s);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"item-card.png"_s)));

    // A double click into the sale's number: the invoice editor on invoice 41.
    ASSERT_TRUE(doubleClick(*card, u"NuFO"_s, u"41"_s));
    QWidget* invoice = main->FindMdiForm(u"FEditBill"_s);
    ASSERT_NE(invoice, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(invoice->property("Edit1").toString(), u"41"_s);
    closeForm(invoice);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });

    // Into the receipt's note: the note editor on note 97005.
    ASSERT_TRUE(doubleClick(*card, u"NuGhabz"_s, u"97005"_s));
    QWidget* note = main->FindMdiForm(u"FEditGhabzAnbar"_s);
    ASSERT_NE(note, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(note->property("EdGhabzNu").toString(), u"97005"_s);
    closeForm(note);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditGhabzAnbar"_s) == nullptr; });

    // Ctrl+P: the shipped template over the card's rows, in the preview.
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen;
    testsupport::activateShortcut(*card, QKeySequence(u"Ctrl+P"_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    ASSERT_NE(preview, nullptr);
    const report::PreparedPage page = preview->report().pages.value(0);
    EXPECT_TRUE(page.containsText(u"شير راه"_s)) << page.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(page.containsText(u"97005"_s)) << "the card's rows on the page";
    EXPECT_TRUE(page.containsText(u"41"_s));
    delete preview;
    closeForm(card);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FRepKardexKala"_s) == nullptr; });

    // The price list: a double click on the item opens its card, the tree picker starting from it.
    picked = 0;
    main->action(u"Rep_PriceList"_s)->trigger();
    auto* prices = qobject_cast<goods::TFPriceList*>(main->FindMdiForm(u"FPriceList"_s));
    ASSERT_NE(prices, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(prices->locate(u"RK1"_s)) << "the item in the price list";
    emit prices->View1->doubleClicked(prices->View1->currentIndex());
    card = qobject_cast<tradereports::TFRepKardexKala*>(main->FindMdiForm(u"FRepKardexKala"_s));
    ASSERT_NE(card, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(card->L_CODE_KALA_K->text(), u"RK1"_s);
    closeForm(card);
    closeForm(prices);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FRepKardexKala"_s) == nullptr; });

    // An invoice line's item stock: the one-item report of RK1, and its warehouse row into the card.
    ASSERT_TRUE(IsFormOperationRegistered(u"TFRepKala"_s));
    CallFormOperation(u"TFRepKala"_s, {u"RK1"_s, u"شير راه"_s});
    auto* stock = qobject_cast<tradereports::TFRepStockList*>(main->FindMdiForm(u"FRepKala"_s));
    ASSERT_NE(stock, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(stock->rows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(stock->rows().value(0, u"A_Code"_s).toString(), u"777"_s);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"item-stock.png"_s)));
    stock->cxGrid1->setCurrentIndex(stock->cxGrid1->model()->index(0, 0));
    emit stock->cxGrid1->doubleClicked(stock->cxGrid1->currentIndex());
    card = qobject_cast<tradereports::TFRepKardexKala*>(main->FindMdiForm(u"FRepKardexKala"_s));
    ASSERT_NE(card, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(card->L_CODE_ANBAR_K->text(), u"777"_s);
    EXPECT_EQ(card->L_CODE_KALA_K->text(), u"RK1"_s);
    EXPECT_EQ(card->TaEdit->text(), today);
    EXPECT_EQ(card->rows().rowCount(), 2) << "computed at once, from three months back";
    EXPECT_EQ(card->EdMandeh->text(), u"3"_s);
}

} // namespace item_card_road
