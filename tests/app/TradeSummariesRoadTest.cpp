// The trade summaries' road in the running program, on a company made from the seed chart: the combined
// sales report from the main menu with a group and a property, F5, a line's serials and Ctrl+P to the
// preview; the sales comparison by maker with its chart; the monthly comparison drawn as a chart. Pictures
// are kept.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportPrint.h"
#include "core/ui/GridDetailLevels.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"
#include "tradereports/TradeGoodsFilters.h"
#include "tradereports/UMonthLy_BuySell.h"
#include "tradereports/URepCompare.h"
#include "tradereports/URepVariousFactor.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace trade_summaries_road
{

// Writes one invoice of two lines straight into the new company's database, then reads it back
// through three report windows opened by their menu actions. The rows must all be in place before
// the first window opens, because every check afterwards counts on that same sale and on the solar
// date it shares with the date boxes. Each window is found by its form name, given its dates and
// choices, made to load by a key or a click, and checked through its rows before its serials,
// preview or chart is looked at. Texts of dialogs gather in one list that explains a failed step.
class TradeSummariesRoad : public roadtest::ProgramRoad
{
protected:
    TradeSummariesRoad() : ProgramRoad(u"trade-summaries-road"_s) {}

    // Sends the press and the release one after the other, both before the call returns, so a
    // caller can read the result on its next line. The events live on the stack because sendEvent
    // does not take ownership. A key the widget ignores goes on to its parents, so a key sent to
    // an edit box can reach its form.
    static void key(QWidget* to, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QCoreApplication::sendEvent(to, &release);
    }
};

// ASSERT guards the pointers and row counts that later steps use and ends the test at once; EXPECT
// records a failure and lets the road go on.
TEST_F(TradeSummariesRoad, CombinedReportComparisonByMakerAndMonthlyChartFromTheMenu)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه خلاصه"_s, u"Kholase"_s, u"Haftom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();
    // Answers each dialog with OK, so none waits for a user, and keeps its text for the failure
    // output. It is set only once the company is open.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };

    // Two goods of two groups and makers, one with a property, sold today.
    const QString today = DateToSolarStr(QDateTime::currentDateTime());
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const QString party = u"10020001"_s; // the seed chart's debtors
    // The goods hang on the second level, 71001 and 72001, while the report is later filtered by
    // the parent 71, so the choice has to reach down to the child group.
    year.exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES
        ('71', 'لبنیات راه', '0', 1), ('72', 'نوشیدنی راه', '0', 1),
        ('71001', 'شیر راه', '71', 2), ('72001', 'آب راه', '72', 2))sql"_s);
    year.exec(uR"sql(INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('71000001', 'سازنده یک'),
        ('72000001', 'سازنده دو'))sql"_s);
    year.exec(u"INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('کم چرب')"_s);
    // The new property's id is read back because it is needed twice: in the milk's row and to find
    // the entry in the report's property box.
    const QVariant prop = year.scalar(u"SELECT MAX(KPr1_ID) FROM Kala_Prop1"_s);
    year.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (71, 'عدد')"_s);
    year.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('771', 'انبار خلاصه')"_s);
    year.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, K_PropID1, Active) VALUES
        ('SK1', 'شیر کم چرب راه', '71001', 71, '71000001', :P, 1),
        ('SK2', 'آب معدنی راه', '72001', 71, '72000001', NULL, 1))sql"_s,
              {{u"P"_s, prop}});
    year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note)
        VALUES (98001, 51, :D, '2025-01-01 09:00:00', :P, 'فاکتور خلاصه'))sql"_s,
              {{u"D"_s, today}, {u"P"_s, party}});
    // Each sum is quantity times price: 2 x 10,000,000 = 20,000,000 for SK1 and 3 x 5,000,000 =
    // 15,000,000 for SK2. Both lines point to invoice 98001.
    year.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO, Tax) VALUES
        (98001, 98001, '771', 'SK1', 2, 10000000, 20000000, 0),
        (98002, 98001, '771', 'SK2', 3, 5000000, 15000000, 0))sql"_s);
    // Issued by note 98010, whose milk line went out with two serials.
    year.exec(u"UPDATE H_FO SET Nu_Havaleh = 98010 WHERE Id_FO = 98001"_s);
    // The note carries the id that the invoice's Nu_Havaleh was just given; this number ties the
    // sale to the goods issued and, through them, to the serials.
    year.exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
        VALUES (98010, 98010, 1, 1, :D, :D, 2))sql"_s,
              {{u"D"_s, today}});
    year.exec(uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES
        (98001, 98010, '771', 'SK1', 2), (98002, 98010, '771', 'SK2', 3))sql"_s);
    year.exec(
        uR"sql(INSERT INTO S_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, SerialNu, BWar, EWar)
        VALUES (98001, 98010, 98001, '771', 'SK1', 'SR-1', :D, NULL),
               (98002, 98010, 98001, '771', 'SK1', 'SR-2', :D, NULL))sql"_s,
        {{u"D"_s, today}});

    // The combined sales report from the menu, a group and a property, F5, Ctrl+P.
    main->action(u"RepVForosh"_s)->trigger();
    auto* combined =
        qobject_cast<tradereports::TFRepVariousFactor*>(main->FindMdiForm(u"FRepVariousFactor"_s));
    ASSERT_NE(combined, nullptr) << messages.join(u" | "_s).toStdString();
    // Confirms that this menu action opened the form in the kind K_Fo.
    EXPECT_EQ(combined->kindFactor(), u"K_Fo"_s);
    combined->AzEdit->setText(today);
    ASSERT_TRUE(combined->Filters->chooseGroup(u"71"_s));
    // The entry is looked up by the property's id, not by its text or position. SK2 has no
    // property and sits under group 72, so SK1 is the one row expected.
    combined->CoProp[0]->setCurrentIndex(combined->CoProp[0]->findData(prop));
    key(combined->AzEdit, Qt::Key_F5);
    ASSERT_EQ(combined->rows().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(combined->rows().value(0, u"K_Code"_s).toString(), u"SK1"_s);
    // The line's serials under the grid.
    combined->cxGrid1->setCurrentIndex(combined->cxGrid1->model()->index(0, 0));
    ASSERT_TRUE(combined->Details->levelShown(0));
    EXPECT_EQ(combined->Details->levelRows(0).rowCount(), 2);
    EXPECT_EQ(combined->Details->levelRows(0).value(1, u"SerialNu"_s).toString(), u"SR-2"_s);
    // The condition is never true, so the call runs to its limit of 50 and the window can paint
    // before its picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"combined-sales.png"_s)));
    // Has to be set before Ctrl+P, so that the print goes to a preview on the screen, which the
    // next lines look for.
    CoOptions.PrintOutputKind = POK_Screen;
    messages.clear();
    key(combined->AzEdit, Qt::Key_P, Qt::ControlModifier);
    auto* preview = qobject_cast<report::ReportPreview*>(FDM1->Reports->lastPreview.data());
    ASSERT_NE(preview, nullptr) << messages.join(u" | "_s).toStdString();
    // Asking for page 0 through value gives an empty page when the report has none, so that case
    // fails the check instead of reading past the end.
    EXPECT_TRUE(preview->report().pages.value(0).containsText(u"شیر کم چرب راه"_s));
    delete preview;

    // The sales comparison by maker and its chart.
    main->action(u"RepCompareFo"_s)->trigger();
    auto* compare = qobject_cast<tradereports::TFRepCompare*>(main->FindMdiForm(u"FRep_FoComapre"_s));
    ASSERT_NE(compare, nullptr) << messages.join(u" | "_s).toStdString();
    compare->AzEdit->setText(today);
    // The click both picks the grouping by maker and loads the rows, with no F5 after it, so the
    // date has to be in the box already. Each good has its own maker, hence two rows.
    compare->RZ_GKind->button(2)->click();
    ASSERT_EQ(compare->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    compare->Charts->BtnChart->click();
    EXPECT_TRUE(compare->Charts->chartShown());
    EXPECT_EQ(compare->Charts->shownCategories(), (QStringList{u"سازنده یک"_s, u"سازنده دو"_s}));
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"compare-by-maker.png"_s)));

    // The monthly comparison of the sales as a chart.
    main->action(u"Monthly_buySell"_s)->trigger();
    auto* monthly = qobject_cast<tradereports::TFMonthLy_BuySell*>(main->FindMdiForm(u"FMonthLy_BuySell"_s));
    ASSERT_NE(monthly, nullptr) << messages.join(u" | "_s).toStdString();
    monthly->AzEdit->setText(today);
    // Here too the click loads the report, after the date is set.
    monthly->Rz_SKind->button(1)->click();
    ASSERT_EQ(monthly->rows().rowCount(), 2) << messages.join(u" | "_s).toStdString();
    monthly->Charts->BtnChart->click();
    EXPECT_TRUE(monthly->Charts->chartShown());
    // The two rows are drawn as a single series, not one for each row.
    EXPECT_EQ(monthly->Charts->shownSeries().size(), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"monthly-chart.png"_s)));
}

} // namespace trade_summaries_road
