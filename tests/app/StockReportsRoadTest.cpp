// The stock reports' road in the running program, on a company made from the seed chart: "گزارش موجودي کالا
// در يک تاريخ خاص" from the main menu, F5, an item typed into the item panel (Ctrl+3), Ctrl+P to the
// preview of its default template, the valuation report refused while it is open; then the purchase and
// sales book and the order suggestion, F5 and Ctrl+P to the grid's preview. Pictures are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "shell/UMain.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/Pictures.h"
#include "tradereports/URepArzeshKala.h"
#include "tradereports/URepDaftar_KH_FO.h"
#include "tradereports/URepRequest.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace stock_reports_road
{

class StockReportsRoad : public roadtest::ProgramRoad
{
protected:
    StockReportsRoad() : ProgramRoad(u"stock-reports-road"_s) {}
};

TEST_F(StockReportsRoad, StockOnADateTheBookAndTheOrderFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه موجودي"_s, u"Mojodi"_s, u"Sheshom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    // Two goods received by hand today in a warehouse of their own.
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl, GI_PCode) VALUES ('77', 'گروه راه', 1, '0')"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (77, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('777', 'انبار راه')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active) VALUES
        ('RK1', 'شير راه', '77', 77, 1), ('RK2', 'ماست راه', '77', 77, 1))sql"_s);
    year.exec(
        uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('777', 'RK1', 5), ('777', 'RK2', 3))sql"_s);
    year.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
        VALUES (97001, 97001, 0, 8, :D, :D, 2))sql"_s,
              {{u"D"_s, today}});
    year.exec(
        uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
        VALUES (97001, 97001, '777', 'RK1', 5, 1000000, 5000000, 'P'),
               (97002, 97001, '777', 'RK2', 3, 2000000, 6000000, 'P'))sql"_s);

    main->action(u"RepMojodiOnDate"_s)->trigger();
    auto* stock = qobject_cast<tradereports::TFRepArzeshKala*>(main->FindMdiForm(u"FRepArzeshKala"_s));
    ASSERT_NE(stock, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(stock->page(), 0);
    EXPECT_EQ(stock->DATE_DATE->text(), today);
    testsupport::activateShortcut(*stock, QKeySequence(Qt::Key_F5));
    ASSERT_EQ(stock->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();

    // Ctrl+3: the item panel, the name typed, Enter twice.
    testsupport::activateShortcut(*stock, QKeySequence(u"Ctrl+3"_s));
    ASSERT_TRUE(stock->Pkala->isVisible());
    testsupport::typeKeys(stock->Pkala->EdName, u"ماست"_s);
    testsupport::pressKey(stock->Pkala->EdName, Qt::Key_Return);
    testsupport::pressKey(stock->Pkala->DBGrid, Qt::Key_Return);
    EXPECT_EQ(stock->Label11->text(), u"RK2"_s);
    ASSERT_EQ(stock->rows().rowCount(), 1);
    EXPECT_EQ(stock->rows().value(0, u"Mojodi_Qty"_s).toDouble(), 3);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-on-date.png"_s)));

    // Ctrl+P: its default template in the preview.
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen;
    testsupport::activateShortcut(*stock, QKeySequence(u"Ctrl+P"_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->report().pages.value(0).containsText(u"ماست راه"_s));
    delete preview;

    // The valuation report while this one is open: the one-report message, no second form.
    messages.clear();
    main->action(u"RepArzeshOnDate"_s)->trigger();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(stock->page(), 0);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(stock->parentWidget()))
        frame->close();
    else
        stock->close();
    roadtest::eventsUntil([&] { return !main->FindMdiForm(u"FRepArzeshKala"_s); }, 200);

    // The book: F5 over the year's rest, Ctrl+P to the grid's preview.
    main->action(u"repDaftar_Kh_FO"_s)->trigger();
    auto* book = qobject_cast<tradereports::TFRepDaftar_KH_FO*>(main->FindMdiForm(u"FRepDaftar_KH_FO"_s));
    ASSERT_NE(book, nullptr) << messages.join(u" | "_s).toStdString();
    book->AzEdit->setText(today);
    testsupport::activateShortcut(*book, QKeySequence(Qt::Key_F5));
    ASSERT_EQ(book->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(book->rows().value(0, u"ResidQty"_s).toDouble(), 5);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"stock-book.png"_s)));
    const int before = main->findChildren<report::ReportPreview*>().size();
    testsupport::activateShortcut(*book, QKeySequence(u"Ctrl+P"_s));
    const QList<report::ReportPreview*> previews = main->findChildren<report::ReportPreview*>();
    ASSERT_EQ(previews.size(), before + 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(previews.last()->report().pages.value(0).containsText(u"شير راه"_s));
    EXPECT_TRUE(previews.last()->report().pages.value(0).containsText(u"دفتر خرید و فروش"_s));
    EXPECT_GT(previews.last()->report().pages.value(0).size.width(),
              previews.last()->report().pages.value(0).size.height())
        << "landscape";

    // The order suggestion: nothing sold, so nothing to order.
    main->action(u"RepRequest"_s)->trigger();
    auto* order = qobject_cast<tradereports::TFRepRequest*>(main->FindMdiForm(u"FRepRequest"_s));
    ASSERT_NE(order, nullptr) << messages.join(u" | "_s).toStdString();
    testsupport::activateShortcut(*order, QKeySequence(Qt::Key_F5));
    EXPECT_EQ(order->rows().rowCount(), 0) << messages.join(u" | "_s).toStdString();
}

} // namespace stock_reports_road
