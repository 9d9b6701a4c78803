// The comparisons, the makers' performance and the best and worst sellers on the trade-report frame: the
// basis recomputing, the chart of the rows, the net per maker and its filter on the fetched rows, the count
// check, the total's format, and what their prints bind (typed dates, the filters' names) over the shipped
// templates.
#include "server/tradereports/TradeSummariesFixture.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/report/PreparedReport.h"
#include "core/report/Report.h"
#include "core/report/ReportPreview.h"
#include "core/ui/GridDetailLevels.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "server/core/DefaultTemplates.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShippedPrint.h"
#include "tradereports/TradeGoodsFilters.h"
#include "tradereports/UMonthLy_BuySell.h"
#include "tradereports/URepCompare.h"
#include "tradereports/URepMarker.h"
#include "tradereports/URepSaleKala.h"
#include "tradereports/URepVariousFactor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace
{

// Every test starts from the same four documents, entered by SetUp, and the sums expected below
// are worked out from them. Changing a price, quantity or party there moves numbers in nearly
// every test. A test that needs more data adds it before it computes.
class TradeSummaryFormsTest : public TradeSummariesFixture
{
protected:
    // Seeds two sales, one counter sale and one return. Goods A and B go to the debtor and C to
    // the creditor, while the counter sale of C goes to the debtor again, so a filter on the party
    // splits C's 370 into 300 and 70.
    void SetUp() override
    {
        TradeSummariesFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the code below would go on with a server that may not have started.
        if (HasFatalFailure())
            return;
        // The engine and database are set before connect, and the forms under test are handed this
        // connection already open.
        conn.setEngine(&inst->engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        // One Invoice is filled twice, so whatever the second sale must not inherit has to be set
        // again, such as the line discount going back to 0.
        Invoice v;
        v.number = 1;
        v.party = kDebtor;
        v.items = {kA, kB};
        v.price = 1000 * kUnit;
        // The discount is for the whole line and not per piece: 2 × 1,000 − 100 gives the 1,900
        // expected for A and for B.
        v.lineDiscount = 100 * kUnit;
        v.qty = 2;
        sale(v);
        v.number = 2;
        v.party = kCreditor;
        v.items = {kC};
        v.price = 300 * kUnit;
        v.lineDiscount = 0;
        v.qty = 1;
        sale(v);
        // A fresh Invoice, so no discount carries over from the sales. Its 7 pieces at 10 make 70,
        // small in amount but the largest quantity, which lets the tests tell a view by amount
        // from one by quantity.
        Invoice counter;
        counter.number = 1;
        counter.party = kDebtor;
        counter.items = {kC};
        counter.qty = 7;
        counter.price = 10 * kUnit;
        counterSale(counter);
        Invoice back;
        back.number = 1;
        back.party = kDebtor;
        back.items = {kA};
        // The quantity stays at the Invoice's default, and the 5,000 expected for returns counts
        // one piece. The price is set above A's whole sales so that its maker's net falls below
        // zero.
        back.price = 5000 * kUnit;
        saleReturn(back);
    }

    // Only fills the two date boxes. The caller still has to compute, or click an option that
    // does, and must set the dates before that click.
    template <typename Form> void dates(Form& f)
    {
        f.AzEdit->setText(u"1403/01/01"_s);
        f.TaEdit->setText(u"1403/12/29"_s);
    }

    // Reads a field down the form's rows in their present order, so comparing the result checks
    // the sorting as well as the values. A null value comes out as an empty string, and no rows
    // give an empty list.
    static QStringList column(const TTradeReportFrame& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }

    static void pressEnter(QWidget* to)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the caller can check the effect on its next line.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    }

    // Gives one string per dialog shown, so comparing with a list of one also proves that no
    // second dialog came up.
    static QStringList messages(const testsupport::ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown()) {
            QStringList labels = s.labels;
            // Empty labels go first, or the join would leave stray separators in the text
            // compared.
            labels.removeAll(QString());
            out << labels.join(u" | "_s);
        }
        return out;
    }

    // The shipped template of a file prepared over what a job binds; the first page's texts checked.
    static void expectPrepared(const QString& file, const report::TemplatePrintJob& job,
                               const QStringList& texts)
    {
        testsupport::expectShippedPrint(file, job, texts);
    }

    // The forms keep working through this connection's address. It belongs to the fixture, which
    // outlives the forms made inside a test body.
    TMSConnection conn;
};

// Walks one form through its three bases in turn: the group it opens with, then the maker, then
// the item. The chart and print checks at the end therefore see the item basis narrowed to the
// creditor.
TEST_P(TradeSummaryFormsTest, ComparisonRecomputesOnTheBasisAndChartsItsRows)
{
    TFRepCompare f(&conn, u"5001"_s, CompareKind::Sale, nullptr);
    f.resize(1200, 700);
    f.show();
    dates(f);
    EXPECT_EQ(f.rows().rowCount(), 0) << "nothing until asked";
    ASSERT_TRUE(f.Compute());
    // A: 1,900, B: 1,900, C: 300 + 70 counter.
    EXPECT_EQ(column(f, u"Code"_s), (QStringList{u"10"_s, kOtherGroup}));
    // A and C share group 10, so it holds 1,900 + 370 = 2,270 and comes ahead of B's group with
    // 1,900.
    EXPECT_EQ(column(f, u"SumPrice"_s),
              (QStringList{QString::number(2270 * kUnit), QString::number(1900 * kUnit)}));
    // No Compute follows, because the click itself has to bring the new rows. C's 370 drops out of
    // them, as only goods with a maker are listed.
    f.RZ_GKind->button(2)->click();
    EXPECT_EQ(column(f, u"Code"_s), (QStringList{u"12345678"_s, kOtherMaker})) << "the maker basis at once";
    EXPECT_EQ(f.rows().value(0, u"SumPrice"_s).toLongLong(), 1900 * kUnit) << "C has no maker";
    // The account is set before the click, since the click is what computes with it. The creditor
    // bought only C, for 300; the 70 over the counter went to the debtor.
    f.Label2->setText(kCreditor);
    f.RZ_GKind->button(1)->click();
    EXPECT_EQ(column(f, u"Code"_s), QStringList{u"10023"_s});
    ASSERT_TRUE(f.Charts->showChart());
    EXPECT_EQ(f.Levels->currentIndex(), 1);
    EXPECT_EQ(f.Charts->shownCategories(), column(f, u"Name"_s));
    // The rows hold 300 × kUnit while the chart shows plain 300, so the chart's values have the
    // unit divided out.
    EXPECT_EQ(f.Charts->shownValues(), QList<double>{300});
    // The print binds the rows under the template's query name, the dates typed and the basis.
    report::TemplatePrintJob job;
    f.callPreparePrint(job);
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].name, u"FO"_s);
    // The type is checked apart from the value because toDate would also convert a text that looks
    // like a date, and a text bound by mistake could pass the next line.
    EXPECT_EQ(job.variables.value(u"AzDate"_s).metaType(), QMetaType::fromType<QDate>());
    EXPECT_EQ(job.variables.value(u"AzDate"_s).toDate(), SolarStrToDate(u"1403/01/01"_s).date());
    EXPECT_EQ(job.variables.value(u"TCode"_s).toString(), kCreditor);
    EXPECT_EQ(job.variables.value(u"Kind"_s).toString(), u"KI"_s);
    EXPECT_EQ(f.printBase(), u"Compare_foroush"_s);
    expectPrepared(f.printBase(), job, {u"1403/01/01"_s, u"300"_s});
}

// Runs the same form once per kind over the same documents. A kind that read another's figures
// would show up at once, as sales give two sums, returns one, and the two purchase kinds none.
TEST_P(TradeSummaryFormsTest, EveryComparisonMemberReadsItsOwnKind)
{
    const struct {
        CompareKind kind;
        QStringList sums;
    } cases[] = {{CompareKind::Sale, {QString::number(2270 * kUnit), QString::number(1900 * kUnit)}},
                 {CompareKind::SaleReturn, {QString::number(5000 * kUnit)}},
                 {CompareKind::Purchase, {}},
                 {CompareKind::PurchaseReturn, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(compareMember(c.kind).className);
        TFRepCompare f(&conn, u"5001"_s, c.kind, nullptr);
        f.show();
        dates(f);
        // Compute succeeds even when nothing is found; an empty answer is not a refusal. Only
        // printing objects to it, as the branch below checks.
        ASSERT_TRUE(f.Compute());
        EXPECT_EQ(column(f, u"SumPrice"_s), c.sums);
        if (c.sums.isEmpty()) {
            testsupport::ScriptedDialogs dialogs;
            // The answer is queued before Print, which opens the dialog and returns only after it
            // is closed.
            dialogs.answer(1);
            f.Print();
            EXPECT_EQ(messages(dialogs), QStringList{report::NothingToPrintText()});
        }
    }
}

// The maker filter works on rows already fetched: the two rows shrink to one and come back without
// a second Compute.
TEST_P(TradeSummaryFormsTest, MakersNetMayBeNegativeAndTheMakerFilterNarrowsTheFetchedRows)
{
    TFRepMarker f(&conn, u"5001"_s, nullptr);
    f.resize(1200, 700);
    f.show();
    // The opening date is compared only when the global data module exists and knows the year's
    // start; otherwise the check is skipped and the test goes on.
    if (FDM0 && FDM0->BeginYearDate.isValid())
        EXPECT_EQ(f.AzEdit->text(), DateToSolarStr(FDM0->BeginYearDate)) << "the fiscal year's first day";
    dates(f);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(column(f, u"S_Code"_s), (QStringList{u"12345678"_s, kOtherMaker}));
    // A: sales 2,000 less 100 of discounts, 5,000 returned.
    EXPECT_EQ(f.rows().value(0, u"TotPrice"_s).toLongLong(), -3100 * kUnit);
    // The second maker has only B's sale, 2 × 1,000 − 100, with nothing returned.
    EXPECT_EQ(f.rows().value(1, u"TotPrice"_s).toLongLong(), 1900 * kUnit);
    EXPECT_EQ(f.rows().value(1, u"SB_Code"_s).toString(), u"نشان دوم"_s);
    // A maker chosen changes nothing until F6 or the next computation.
    ASSERT_TRUE(f.Filters->chooseMaker(kOtherMaker));
    EXPECT_EQ(f.rows().rowCount(), 2);
    f.applyMakerFilter();
    EXPECT_EQ(column(f, u"S_Code"_s), QStringList{kOtherMaker});
    // Clearing undoes two things, the narrowing of the rows and the choice in the box. The print
    // below relies on the second: with no maker chosen it binds no M_Code.
    f.clearMakerFilter();
    EXPECT_EQ(f.rows().rowCount(), 2);
    EXPECT_FALSE(f.Filters->maker().has_value());
    // The print: the fixed file, the Solar dates as texts, the maker only when chosen.
    EXPECT_EQ(f.fixedPrintFile(), u"RepMaker.fr3"_s);
    report::TemplatePrintJob job;
    f.callPreparePrint(job);
    // Here the dates are bound as the typed Solar texts, unlike the comparison's print, which
    // binds true dates.
    EXPECT_EQ(job.objectTexts.value(u"MazDate"_s).toString(), u"1403/01/01"_s);
    EXPECT_EQ(job.variables.value(u"TaDate"_s).toString(), u"1403/12/29"_s);
    EXPECT_FALSE(job.variables.contains(u"M_Code"_s));
    expectPrepared(u"RepMaker"_s, job, {u"-3,100"_s, u"1,900"_s});
}

// State carries on from step to step: once the quantity option is checked it stays so, which is
// why the later print says "q" and the chart counts pieces.
TEST_P(TradeSummaryFormsTest, BestSellersCheckTheCountFormatTheTotalAndPrintTheFiltersNames)
{
    TFRepSaleKala f(&conn, u"5001"_s, nullptr);
    f.resize(1200, 700);
    f.show();
    EXPECT_EQ(f.TaEdit->text(), DateToSolarStr(QDateTime::currentDateTime().addDays(1))) << "tomorrow";
    EXPECT_EQ(f.ED_Num->value(), 1);
    dates(f);
    {
        // Zero can be entered in the box, so Compute itself has to refuse it with a message. The
        // inner block ends the scripted dialogs before the next steps.
        f.ED_Num->setValue(0);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f.Compute());
        EXPECT_EQ(messages(dialogs), QStringList{u"لطفا تعداد ركورد را وارد كنيد ."_s});
    }
    // Five is more than the three goods sold, so from here on the count never cuts the list and a
    // missing row can only come from a filter.
    f.ED_Num->setValue(5);
    // Enter walks from the to-date to the invoice kind, and computes there.
    f.TaEdit->setFocus();
    pressEnter(f.TaEdit);
    EXPECT_EQ(f.rows().rowCount(), 0) << "the to-date's Enter only moves on";
    pressEnter(f.Ch_Omde);
    EXPECT_EQ(f.rows().rowCount(), 3);
    EXPECT_EQ(column(f, u"K_Code"_s), (QStringList{kA, kB, kC})) << "by amount, the tie by code";
    EXPECT_EQ(f.rows().columns()[0].kind, gridkit::ReportRows::Kind::Money);
    // Only the column's format follows the option at once. The rows keep their order by amount
    // until Compute asks again, so for a moment the format and the order belong to different
    // settings.
    f.Rz_Q->setChecked(true);
    EXPECT_EQ(f.rows().columns()[0].kind, gridkit::ReportRows::Kind::Quantity) << "the format at once";
    EXPECT_EQ(column(f, u"K_Code"_s), (QStringList{kA, kB, kC})) << "the rows wait for the next computation";
    // Counter sales alone contain nothing but the 7 pieces of C, so A and B vanish.
    f.Ch_Tillery->setChecked(true);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(column(f, u"K_Code"_s), QStringList{kC});
    // The filters reach the procedure, the print and the chart print alike; the maker memo is its name.
    f.Ch_Omde->setChecked(true);
    // The group is chosen before the section, because the section box is enabled only while a
    // group is chosen. B is the one item that fits this group, section and maker together.
    ASSERT_TRUE(f.Filters->chooseGroup(kOtherGroup));
    EXPECT_TRUE(f.Filters->CxItem->isEnabled());
    ASSERT_TRUE(f.Filters->chooseSection(kOtherSection));
    ASSERT_TRUE(f.Filters->chooseMaker(kOtherMaker));
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(column(f, u"K_Code"_s), QStringList{kB});
    report::TemplatePrintJob job;
    f.callPreparePrint(job);
    // The same choice is bound twice in two forms: the code as a variable and the name as the text
    // of a memo.
    EXPECT_EQ(job.variables.value(u"K_Sazandeh"_s).toString(), kOtherMaker);
    EXPECT_EQ(job.objectTexts.value(u"MMaker"_s).toString(), u"سازنده دوم"_s);
    EXPECT_EQ(job.objectTexts.value(u"MItem"_s).toString(), u"بخش دوم"_s);
    EXPECT_EQ(job.variables.value(u"RepField"_s).toString(), u"q"_s);
    expectPrepared(f.printBase(), job, {u"1403/01/01"_s});
    ASSERT_TRUE(f.Charts->showChart());
    // B was sold in 2 pieces. Dividing by kUnit as for amounts would have drawn next to nothing.
    EXPECT_EQ(f.Charts->shownValues(), QList<double>{2}) << "quantities chart as whole units";
    // Emptying the group empties its section: the call no longer names it.
    f.Filters->CxGroup->setCurrentIndex(0);
    EXPECT_FALSE(f.Filters->section().has_value());
    EXPECT_FALSE(f.Filters->CxItem->isEnabled());
    // Also drops the maker, which emptying the group had left chosen; with it still set only B
    // would be found.
    f.Filters->clear();
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.rows().rowCount(), 3);
    // The name is read from the second row before the text is set, so the filter cannot disturb
    // what it is given. Setting the text narrows the rows with no Compute.
    f.ED_Filter->setText(f.rows().value(1, u"K_Name1"_s).toString());
    EXPECT_EQ(f.rows().rowCount(), 1) << "the name filter on the computed rows";
}

// Month columns are not fixed: they come from the answer, and the grid, footer, chart and caption
// must all follow them whenever the range or the kind changes.
TEST_P(TradeSummaryFormsTest, MonthlyColumnsFooterAndSeriesAreMadeFromTheAnswer)
{
    // The fixture's sales all fall in month 02, so this one in month 03 is what gives the report a
    // second column.
    Invoice later;
    later.number = 9;
    later.party = kDebtor;
    later.items = {kA};
    later.qty = 4;
    later.price = 10 * kUnit;
    later.date = u"1403/03/10"_s;
    sale(later);
    TFMonthLy_BuySell f(&conn, u"5001"_s, nullptr);
    f.resize(1200, 700);
    f.show();
    f.AzEdit->setText(u"1403/02/01"_s);
    f.TaEdit->setText(u"1403/03/31"_s);
    f.Rz_SKind->button(1)->click(); // sales: computed at once
    EXPECT_EQ(f.monthColumns(), (QStringList{u"1403/02"_s, u"1403/03"_s}));
    // The first three grid columns are fixed ones, so the comparison skips them and the months
    // begin at index 3.
    EXPECT_EQ(gridkit::columnKeys(*f.cxGrid1).mid(3), f.monthColumns()) << "the grid's columns follow";
    // Debtor with A, debtor with B, creditor with C, and debtor with C. A's two sales share one
    // row, with 2 in the first month and 4 in the second.
    EXPECT_EQ(f.rows().rowCount(), 4) << "a row per party and item, the counter sale's own";
    // Quantities: A 2 then 4, B 2, C 1 and 7.
    ASSERT_TRUE(f.Footer->quantity(u"1403/02"_s).has_value());
    // 2 of A, 2 of B, 1 of C and 7 of C over the counter make 12.
    EXPECT_DOUBLE_EQ(*f.Footer->quantity(u"1403/02"_s), 12);
    EXPECT_DOUBLE_EQ(*f.Footer->quantity(u"1403/03"_s), 4);
    EXPECT_EQ(
        f.Charts->TextPanel->text(),
        u"مقایسه ماهیانه خرید و فروش بر مبنای گروه بندی تعداد و از تاریخ 1403/02/01 تا تاریخ 1403/03/31 و نوع فاکتور فروش "_s);
    ASSERT_TRUE(f.Charts->showChart());
    // The series carry month names while the columns keep the "1403/02" keys, in the same order.
    EXPECT_EQ(f.Charts->shownSeries(), (QStringList{u"اردیبهشت"_s, u"خرداد"_s}));
    EXPECT_EQ(f.Charts->shownCategories(), column(f, u"K_Name"_s));
    // The amount: money columns and sums; a shown chart is drawn again from the new answer.
    f.RZ_GKind->button(2)->click();
    EXPECT_EQ(f.rows().columns()[3].kind, gridkit::ReportRows::Kind::Money);
    ASSERT_TRUE(f.Footer->money(u"1403/03"_s).has_value());
    // 4 pieces at 10 make 40 units, held in the raw scale of kUnit.
    EXPECT_EQ(f.Footer->money(u"1403/03"_s)->raw(), 40 * kUnit);
    EXPECT_TRUE(f.Charts->chartShown());
    // Emptying the group empties its section: the call no longer narrows to it.
    ASSERT_TRUE(f.Filters->chooseGroup(kOtherGroup));
    ASSERT_TRUE(f.Filters->chooseSection(kOtherSection));
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(column(f, u"K_Code"_s), QStringList{kB});
    f.Filters->CxGroup->setCurrentIndex(0);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.rows().rowCount(), 4);
    // A range inside one month: one column; the month names of two years are the same name.
    f.AzEdit->setText(u"1403/03/01"_s);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.monthColumns(), QStringList{u"1403/03"_s});
    // The caption looks at the month only, so the year makes no difference. A key that is not a
    // month gives an empty caption, as "total" does below.
    EXPECT_EQ(solarMonthCaption(u"1404/03"_s), solarMonthCaption(u"1403/03"_s));
    EXPECT_EQ(solarMonthCaption(u"1403/12"_s), u"اسفند"_s);
    EXPECT_TRUE(solarMonthCaption(u"total"_s).isEmpty());
}

// Print follows what is on screen: the same call gives the grid while the table is shown and a
// picture once the chart is.
TEST_P(TradeSummaryFormsTest, MonthlyPrintPreviewsTheViewShown)
{
    TFMonthLy_BuySell f(&conn, u"5001"_s, nullptr);
    f.resize(1200, 700);
    f.show();
    dates(f);
    f.Rz_SKind->button(1)->click();
    ASSERT_GT(f.rows().rowCount(), 0);
    // Prints, then finds the preview among the application's windows, keeps a copy of its report
    // and closes it. Hidden windows are skipped, so a preview closed by the first call is not
    // taken for the second one's. If none opens, the report stays empty and the page count check
    // stops the test.
    const auto printed = [&f]() -> report::PreparedReport {
        f.Print();
        report::PreparedReport out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::ReportPreview*>(w); p && p->isVisible()) {
                out = p->report();
                p->close();
            }
        return out;
    };
    // The table: the grid on A4 with its month columns and rows.
    const report::PreparedReport grid = printed();
    ASSERT_EQ(grid.pageCount(), 1);
    // A width of 210 mm means the A4 page stands upright; the tolerance takes up the rounding of
    // the unit conversion.
    EXPECT_NEAR(grid.pages[0].size.width(), report::unitsFromMm(210), 0.01);
    EXPECT_TRUE(grid.pages[0].containsText(f.monthColumns().value(0)));
    EXPECT_TRUE(grid.pages[0].containsText(column(f, u"K_Name"_s).value(0)));
    // The chart: one A4 page holding its picture.
    ASSERT_TRUE(f.Charts->showChart());
    const report::PreparedReport chart = printed();
    ASSERT_EQ(chart.pageCount(), 1);
    int pictures = 0;
    for (const auto& o : chart.pages[0].objects)
        pictures += o.kind == report::ObjectKind::Picture && !o.image.isNull();
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(chart.pages[0].containsText(column(f, u"K_Name"_s).value(0))) << "not the grid";
}

// One form goes through all the filter cases, then the supplier refusal, the club option and the
// print. The extra data is entered before the form is made, so its boxes can offer the new
// supplier and properties.
TEST_P(TradeSummaryFormsTest, CombinedReportPassesEachFilterAndTheClubLeavesTheTotalsWhole)
{
    // C comes from a foreign supplier; A carries a pair of properties, B only the second.
    db->exec(u"INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (77, 'تامین کننده')"_s);
    db->exec(
        u"UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 77 WHERE K_Code = :K"_s,
        {{u"K"_s, kC}});
    db->exec(u"INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز')"_s);
    db->exec(u"INSERT INTO Kala_Prop2 (KPr_Name) VALUES ('بزرگ')"_s);
    // The properties' codes are read back after the insert, as the highest ones, because the boxes
    // are searched by them further down.
    const QVariant red = db->scalar(u"SELECT MAX(KPr1_ID) FROM Kala_Prop1"_s);
    const QVariant large = db->scalar(u"SELECT MAX(KPr2_ID) FROM Kala_Prop2"_s);
    db->exec(u"UPDATE KalaId SET K_PropID1 = :R, K_PropID2 = :L WHERE K_Code = :K"_s,
             {{u"R"_s, red}, {u"L"_s, large}, {u"K"_s, kA}});
    db->exec(u"UPDATE KalaId SET K_PropID2 = :L WHERE K_Code = :K"_s, {{u"L"_s, large}, {u"K"_s, kB}});
    // The creditor's party has a club card, the debtor's none.
    db->exec(u"INSERT INTO Guys (Guy_Code, G_Name, G_RFIDCode) VALUES ('00001', 'عضو', 'CARD-1')"_s);
    db->exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00001', :A)"_s, {{u"A"_s, kCreditor}});
    // Puts an item in two parties' invoices and gives the creditor a discount of 7. The discounts
    // then add up to 50 + 7 = 57, and a total narrowed to the club member would show 7.
    Invoice second;
    second.number = 3;
    second.party = kCreditor;
    second.items = {kA};
    second.price = 100 * kUnit;
    second.invoiceDiscount = 7 * kUnit;
    sale(second);
    // The debtor's invoices carry a discount of their own: the totals must keep it under the club option.
    db->exec(u"UPDATE H_FO SET UnTakhfif = :D WHERE Debit_AccCode = :P"_s,
             {{u"D"_s, 50 * kUnit}, {u"P"_s, kDebtor}});

    TFRepVariousFactor f(&conn, u"5001"_s, nullptr);
    // The kind is set before Init, which prepares the form for it; the title and the club box
    // checked below depend on it.
    f.setKindFactor(u"K_Fo"_s);
    f.Init();
    f.resize(1300, 720);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"گزارش فروش برحسب گروه، بخش، سازنده كالا"_s);
    EXPECT_FALSE(f.ClubMembers->isHidden());
    dates(f);
    // Sorted and without repeats, since A stands on invoices of both parties. The cases ask which
    // goods are found, not in what order or on how many lines.
    const auto codes = [&f] {
        QStringList out = column(f, u"K_Code"_s);
        std::sort(out.begin(), out.end());
        out.removeDuplicates();
        return out;
    };
    const QString a = kA, b = kB, c = kC;
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(codes(), (QStringList{a, b, c}));
    // The choices are stored as functions and run only in the loop, after the form has been reset,
    // so one case cannot lean on another.
    const struct {
        const char* what;
        std::function<void()> choose;
        QStringList expected;
    } cases[] = {
        {"the other group", [&] { f.Filters->chooseGroup(kOtherGroup); }, {b}},
        {"a group then emptied leaves no section",
         [&] {
             f.Filters->chooseGroup(kOtherGroup);
             f.Filters->chooseSection(kOtherSection);
             f.Filters->CxGroup->setCurrentIndex(0);
         },
         {a, b, c}},
        {"a maker", [&] { f.Filters->chooseMaker(kOtherMaker); }, {b}},
        {"domestic suppliers", [&] { f.ProviderKind->button(2)->click(); }, {a, b}},
        {"the foreign supplier",
         [&] {
             // The supplier kind comes first, then the supplier by its code 77, the one entered
             // for C.
             f.ProviderKind->button(1)->click();
             f.CxBoExh->setCurrentIndex(f.CxBoExh->findData(77));
         },
         {c}},
        {"a property pair",
         [&] {
             f.CoProp[0]->setCurrentIndex(f.CoProp[0]->findData(red));
             f.CoProp[1]->setCurrentIndex(f.CoProp[1]->findData(large));
         },
         {a}},
        {"the second property alone",
         [&] { f.CoProp[1]->setCurrentIndex(f.CoProp[1]->findData(large)); },
         {a, b}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Goods filters, supplier kind and properties are reset separately, as clearing the first
        // does not stand for the others.
        f.Filters->clear();
        f.ProviderKind->button(0)->click();
        for (QComboBox* box : f.CoProp)
            box->setCurrentIndex(0);
        k.choose();
        ASSERT_TRUE(f.Compute());
        EXPECT_EQ(codes(), k.expected);
    }
    // A foreign supplier kind with no supplier is refused before the server is asked.
    f.Filters->clear();
    // The last case left a property chosen, so the boxes are emptied once more before the checks
    // that expect every party.
    for (QComboBox* box : f.CoProp)
        box->setCurrentIndex(0);
    f.ProviderKind->button(1)->click();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f.Compute());
        EXPECT_EQ(messages(dialogs), QStringList{u"تامین کننده را انتخاب نمایید"_s});
    }
    f.ProviderKind->button(0)->click();
    ASSERT_TRUE(f.Compute());
    // Kept before the club option is set, to compare the same total after it.
    const QString allDiscounts = f.Ed_FactorTakhfif->text();
    // Club members only: the creditor's lines; the invoice totals still over every party.
    f.ClubMembers->setChecked(true);
    ASSERT_FALSE(column(f, u"T_Code"_s).isEmpty());
    EXPECT_EQ(codes(), (QStringList{a, c}));
    for (const QString& party : column(f, u"T_Code"_s))
        EXPECT_EQ(party, kCreditor);
    EXPECT_EQ(allDiscounts, u"57"_s);
    EXPECT_EQ(f.Ed_FactorTakhfif->text(), allDiscounts);
    // The print: the lines as "Factor", the totals as "Sum", the dates typed, the totals view's own base.
    report::TemplatePrintJob job;
    f.callPreparePrint(job);
    EXPECT_EQ(job.dataSets.value(0).name, u"Factor"_s);
    EXPECT_EQ(job.dataSets.value(1).name, u"Sum"_s);
    EXPECT_EQ(job.variables.value(u"AzDate"_s).metaType(), QMetaType::fromType<QDate>());
    expectPrepared(f.printBase(), job, {u"1403/01/01"_s});
    EXPECT_EQ(f.printBase(), u"Rep_VForosh"_s);
    f.RadioGroup1->button(1)->click();
    EXPECT_EQ(f.printBase(), u"Rep_VForoshAll"_s);
    // Another kind: no club box, its own base name in both views.
    TFRepVariousFactor purchases(&conn, u"5001"_s, nullptr);
    purchases.setKindFactor(u"K_Kh"_s);
    purchases.Init();
    purchases.show();
    EXPECT_TRUE(purchases.ClubMembers->isHidden());
    EXPECT_EQ(purchases.printBase(), u"Rep_VKharid"_s);
    purchases.RadioGroup1->button(1)->click();
    EXPECT_EQ(purchases.printBase(), u"Rep_VKharid"_s);
}

// Shows that serials are looked up by note and line together. By item alone the first line would
// also list SN-3 and SN-9, and by item and note still SN-3.
TEST_P(TradeSummaryFormsTest, ALinesSerialsAreItsOwnOnANoteWithTwoLinesOfItsItem)
{
    // Invoice 4: two lines of A and one of B, issued by note 5004 whose lines keep the invoice lines' RowID;
    // the first A line went out with two serials, the second with one, B with none.
    Invoice v;
    v.number = 4;
    v.party = kDebtor;
    v.items = {kA, kA, kB};
    v.price = 10 * kUnit;
    sale(v);
    db->exec(u"UPDATE H_FO SET Nu_Havaleh = 5004 WHERE NuFO = 4"_s);
    // The RowIDs are read back in order, so index 0 is the first A line, 1 the second and 2 the
    // line of B. The note lines below reuse them.
    const engine::ResultSet lines =
        db->query(u"SELECT D.RowID, D.K_Code FROM D_FO D JOIN H_FO H ON H.Id_FO = D.Id_FO WHERE H.NuFO = 4 "
                  "ORDER BY D.RowID"_s);
    ASSERT_EQ(lines.rowCount(), 3);
    // The note's number 5004 and its key 85004 differ on purpose: the invoice holds the number,
    // while the note's lines and serials hold the key.
    db->exec(u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) "
             "VALUES (85004, 5004, 1, 1, '2024-04-20')"_s);
    // Another note of the same item whose line number is one of ours must not be read either.
    db->exec(u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) "
             "VALUES (85005, 5005, 1, 1, '2024-04-20')"_s);
    for (int i = 0; i < 3; ++i)
        db->exec(
            u"INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (:R, 85004, '100', :K, 2)"_s,
            {{u"R"_s, lines.value(i, u"RowID"_s)}, {u"K"_s, lines.value(i, u"K_Code"_s)}});
    // This line has item A in common with the invoice but another note and its own RowID, so SN-9
    // must never appear.
    db->exec(
        u"INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (990001, 85005, '100', :K, 1)"_s,
        {{u"K"_s, kA}});
    const struct {
        int id;
        qint64 note;
        QVariant line;
        const char* serial;
    } serials[] = {{1, 85004, lines.value(0, u"RowID"_s), "SN-1"},
                   {2, 85004, lines.value(0, u"RowID"_s), "SN-2"},
                   {3, 85004, lines.value(1, u"RowID"_s), "SN-3"},
                   {4, 85005, 990001, "SN-9"}};
    for (const auto& s : serials)
        db->exec(
            u"INSERT INTO S_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, SerialNu, BWar, EWar) "
            "VALUES (:I, :N, :L, '100', :K, :S, '1403/01/31', '1404/01/31')"_s,
            {{u"I"_s, s.id},
             {u"N"_s, s.note},
             {u"L"_s, s.line},
             {u"K"_s, kA},
             {u"S"_s, QString::fromLatin1(s.serial)}});

    TFRepVariousFactor f(&conn, u"5001"_s, nullptr);
    f.setKindFactor(u"K_Fo"_s);
    f.Init();
    f.resize(1300, 720);
    f.show();
    dates(f);
    ASSERT_TRUE(f.Compute());
    // Selects the grid row of an invoice line, as a user would, and returns the serials the detail
    // level then shows. The grid's index is turned into a row of the data through rowOf, so the
    // lookup does not depend on the grid's order. A hidden level gives an empty list.
    const auto serialsOf = [&f](const QVariant& line) {
        QAbstractItemModel* model = f.cxGrid1->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (f.rows().value(f.rowOf(index), u"RowID"_s) != line)
                continue;
            f.cxGrid1->setCurrentIndex(index);
            QStringList out;
            if (!f.Details->levelShown(0))
                return out;
            const gridkit::ReportRows& shown = f.Details->levelRows(0);
            for (int s = 0; s < shown.rowCount(); ++s)
                out << shown.value(s, u"SerialNu"_s).toString();
            return out;
        }
        // A fatal assertion needs a function returning nothing, so a missing line is recorded as a
        // plain failure and an empty list returned.
        ADD_FAILURE() << "no grid row for line " << line.toString().toStdString();
        return QStringList{};
    };
    EXPECT_EQ(serialsOf(lines.value(0, u"RowID"_s)), (QStringList{u"SN-1"_s, u"SN-2"_s}));
    EXPECT_EQ(serialsOf(lines.value(1, u"RowID"_s)), QStringList{u"SN-3"_s});
    EXPECT_EQ(serialsOf(lines.value(2, u"RowID"_s)), QStringList{}) << "no serial tab for B's line";
    // Going back to the first line after B proves that the level comes back with that line's
    // serials, once hidden and after showing another's.
    EXPECT_EQ(serialsOf(lines.value(0, u"RowID"_s)), (QStringList{u"SN-1"_s, u"SN-2"_s}));
    EXPECT_EQ(f.Details->levelRows(0).headerData(2, Qt::Horizontal).toString(), u"شماره سریال "_s);
    // The totals have no lines, so no serials.
    f.RadioGroup1->button(1)->click();
    ASSERT_TRUE(f.Compute());
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, 0));
    EXPECT_FALSE(f.Details->levelShown(0));
}

// Focus order differs from form to form though the filter boxes are shared, so each form gets its
// own block and is gone before the next one opens.
TEST_P(TradeSummaryFormsTest, KeysWalkTheGoodsFiltersAsEachFormOrdersThem)
{
    // Sends the key straight to a widget, whether or not it has the focus. Letters also carry
    // their text, as a real key press would.
    const auto press = [](QWidget* to, int key, const QString& text = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(to, &event);
    };
    // The combined report: Enter only; group to maker (no section without a group), maker to the first
    // property, a property to the next, the last to the compute button; a letter stays in its box.
    {
        TFRepVariousFactor f(&conn, u"5001"_s, nullptr);
        f.setKindFactor(u"K_Fo"_s);
        f.Init();
        f.resize(1300, 720);
        f.show();
        f.Filters->CxGroup->setFocus();
        press(f.Filters->CxGroup, Qt::Key_A, u"a"_s);
        // focusWidget gives the window's own focus child, which does not need the window to be
        // active on the screen.
        EXPECT_EQ(f.focusWidget(), f.Filters->CxGroup) << "a letter is the box's own";
        press(f.Filters->CxGroup, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.Filters->CxSazande);
        press(f.Filters->CxSazande, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.CoProp[0]);
        // Key_Enter is the keypad's key and differs from Key_Return, so both have to be
        // recognised.
        press(f.CxBoExh, Qt::Key_Enter);
        EXPECT_EQ(f.focusWidget(), f.CoProp[0]) << "the supplier leads to the first property";
        for (int i = 0; i < 3; ++i) {
            press(f.CoProp[std::size_t(i)], Qt::Key_Return);
            EXPECT_EQ(f.focusWidget(), f.CoProp[std::size_t(i + 1)]);
        }
        press(f.CoProp[3], Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.BtnCompute);
        EXPECT_EQ(f.rows().rowCount(), 0) << "Enter on the last property only moves to the button";
        // A chosen group enables its section, which comes between the group and the maker.
        ASSERT_TRUE(f.Filters->chooseGroup(kOtherGroup));
        f.Filters->CxGroup->setFocus();
        press(f.Filters->CxGroup, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.Filters->CxItem);
        press(f.Filters->CxItem, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.Filters->CxSazande);
    }
    // The monthly comparison: any key in a closed box moves on, the maker to the from-date; Tab is Tab's.
    {
        TFMonthLy_BuySell f(&conn, u"5001"_s, nullptr);
        f.resize(1300, 720);
        f.show();
        f.Filters->CxGroup->setFocus();
        // In a closed combo box the down key would normally step to the next entry; here it must
        // move the focus instead.
        press(f.Filters->CxGroup, Qt::Key_Down);
        EXPECT_EQ(f.focusWidget(), f.Filters->CxSazande);
        press(f.Filters->CxSazande, Qt::Key_B, u"b"_s);
        EXPECT_EQ(f.focusWidget(), f.AzEdit);
    }
    // The makers' report: Enter in the maker box goes to the from-date.
    {
        TFRepMarker f(&conn, u"5001"_s, nullptr);
        f.resize(1200, 700);
        f.show();
        f.Filters->CxSazande->setFocus();
        press(f.Filters->CxSazande, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.AzEdit);
    }
    // The best sellers: any key in the maker box goes to the grid.
    {
        TFRepSaleKala f(&conn, u"5001"_s, nullptr);
        f.resize(1200, 700);
        f.show();
        f.Filters->CxSazande->setFocus();
        press(f.Filters->CxSazande, Qt::Key_C, u"c"_s);
        EXPECT_EQ(f.focusWidget(), f.cxGrid1);
    }
}

// Works on the templates alone, with rows made by hand and no form. Texts are checked by the
// shared helper, but the bars need a preparation of their own, since only its objects tell their
// widths.
TEST_P(TradeSummaryFormsTest, ChartTemplatesDrawABarPerRowByItsShare)
{
    for (const auto& [file, dataset, label, amount] :
         {std::tuple{u"CH_MinMaxsale"_s, u"Sale"_s, u"K_Name1"_s, u"Chart_FO"_s},
          std::tuple{u"CH_VFactor"_s, u"Factor"_s, u"K_Name"_s, u"PriceKoll"_s}}) {
        SCOPED_TRACE(file.toStdString());
        engine::ResultSet rows;
        // The best sellers' rows carry their total beside the chart's value.
        rows.columns = {label, amount, u"Sum_FO"_s};
        rows.rows = {{u"شير"_s, 800 * kUnit, 800 * kUnit}, {u"ماست"_s, 200 * kUnit, 200 * kUnit}};
        report::TemplatePrintJob job;
        job.dataSets.push_back({dataset, report::chartRows(rows, amount), {amount, u"Sum_FO"_s}});
        expectPrepared(file, job, {u"شير"_s, u"800"_s});
        QByteArray xml;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == file)
                xml = t.data;
        // The template is loaded and the rows are bound before prepare, which lays the pages out
        // from both.
        report::Report rep;
        rep.loadFromXml(xml);
        rep.bindTable(dataset, report::chartRows(rows, amount), {amount, u"Sum_FO"_s});
        rep.prepare();
        QVector<double> bars;
        // Bars are the page's shape objects. The count of two below therefore also requires that
        // the first page has no other shape.
        for (const auto& o : rep.prepared().pages.value(0).objects)
            if (o.kind == report::ObjectKind::Shape)
                bars << o.rect.width();
        ASSERT_EQ(bars.size(), 2);
        // 200 against 800 is a quarter, so the second bar must be a quarter as wide as the first,
        // whatever the full width is.
        EXPECT_NEAR(bars[1], bars[0] / 4, 0.01);
    }
}

// A TEST_P body runs only for a suite that is instantiated with parameters; without this line none
// of the tests above would run.
OUTLET_ON_FORM_ENGINES(TradeSummaryFormsTest);

} // namespace
