// The day's details form on a connected year holding the work day with its lines: it opens on the first
// page and computes today at once, the day's rows and the totals panel per page, an invalid date refused
// with every page kept, Page Down to an empty day, and each grid's layout kept under its own name.

#include "core/TestWorkstation.h"
#include "server/pos/WorkDayLines.h"

#include "pos/PosForms.h"
#include "pos/UReviewDWork.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/Modules.h"
#include "server/pos/PosWorkReports.h"
#include "support/ScriptedModalRunner.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace daily_work_details_forms_test
{

// The workstation, the connected year and the data module are static and built once for the whole
// suite, so every test works on the same stored day. Each test makes its own form, which keeps
// dates, pages and column widths from leaking between tests.
class DailyWorkDetailsFormsTest : public ::testing::Test
{
public:
    static inline std::unique_ptr<TestWorkstation> ws;
    static inline std::unique_ptr<testsupport::ConnectedYear> y;
    static inline std::unique_ptr<TFDM2> dm2;

    static void SetUpTestSuite()
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(engine::EngineKind::Sqlite);
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        y = ws->connectYear(coId, u"Shop_1402"_s);
        dm2 = std::make_unique<TFDM2>();
        // FDM2 is a plain global pointer that owns nothing; dm2 holds the object and must outlive
        // every use of the global.
        FDM2 = dm2.get();
        pos::registerPosForms();
        workday::writeWorkDay(*y->year);
        workday::writeLines(*y->year);
    }
    static void TearDownTestSuite()
    {
        // The global is cleared before its object is destroyed, so it never dangles. The rest goes
        // in reverse order of setup: data module, year, then workstation.
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }
    static qint64 rows(const pos::TFReviewDWork& f, int page) { return f.pageRows(page).rowCount(); }
    static qint64 sum(const engine::ResultSet& r, const QString& column)
    {
        qint64 total = 0;
        for (int i = 0; i < r.rowCount(); ++i)
            total += r.value(i, column).toLongLong();
        return total;
    }
};

TEST_F(DailyWorkDetailsFormsTest, TheRegistryOpensTheFormOnItsFirstPageComputingToday)
{
    std::unique_ptr<QWidget> w(CreateRegisteredForm(u"TFReviewDWork"_s, nullptr));
    auto* f = qobject_cast<pos::TFReviewDWork*>(w.get());
    ASSERT_NE(f, nullptr);
    // The unique_ptr owns the form, so Qt must not delete it on close as well; that would be a
    // double delete.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->PageControl1->count(), server::pos::kDailyWorkPageCount);
    EXPECT_EQ(f->PageControl1->tabText(7), u"دريافتي هاي خرده فروشي"_s);
    // Today holds nothing of the fixture: computed, with empty pages and the panel at zero.
    EXPECT_EQ(rows(*f, 0), 0);
    EXPECT_FALSE(f->TotalsPanel->isHidden());
    EXPECT_EQ(f->Tax->text(), u"0"_s);
}

TEST_F(DailyWorkDetailsFormsTest, TheDaysRowsAndTheTotalsPanelFollowThePage)
{
    pos::TFReviewDWork f;
    f.EdDate->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    // Each pair is a zero-based page index and its expected row count, so {6, 5} means five rows
    // on the seventh tab. Pages 2 and 5 are not in the table.
    const std::pair<int, int> counts[] = {{0, 2}, {1, 3}, {3, 1},  {4, 1},  {6, 5},  {7, 3},
                                          {8, 2}, {9, 4}, {10, 1}, {11, 1}, {12, 2}, {13, 1}};
    for (const auto& [page, n] : counts)
        EXPECT_EQ(rows(f, page), n) << "page " << page;
    // Raw currency values carry four decimal places, so 90000 is written as 90000 * 10000.
    // Building the expected text with the same formatter keeps the test independent of how digits
    // are grouped.
    EXPECT_EQ(f.Tax->text(), Currency::fromRaw(90000LL * 10000).toString(0, true));
    EXPECT_EQ(f.Hazine->text(), Currency::fromRaw(7000LL * 10000).toString(0, true));
    f.PageControl1->setCurrentIndex(4);
    EXPECT_EQ(f.TAf->text(), Currency::fromRaw(1000LL * 10000).toString(0, true));
    f.PageControl1->setCurrentIndex(6);
    // isHidden() reads the widget's own hide state. This form is never shown, so isVisible() would
    // be false on every page and could not tell them apart.
    EXPECT_TRUE(f.TotalsPanel->isHidden());
    f.PageControl1->setCurrentIndex(10);
    EXPECT_FALSE(f.TotalsPanel->isHidden());
    EXPECT_EQ(f.Takhfif->text(), Currency::fromRaw(2000LL * 10000).toString(0, true));
    // The hidden code column is there to be shown, not in the way.
    const int code = gridkit::columnOfKey(*f.grid(0), u"K_Code"_s);
    // A negative index means the key was not found; the assert stops the test before that index
    // reaches the grid.
    ASSERT_GE(code, 0);
    EXPECT_TRUE(f.grid(0)->isColumnHidden(code));
}

TEST_F(DailyWorkDetailsFormsTest, AnInvalidDateIsToldAndEveryPageStays)
{
    pos::TFReviewDWork f;
    f.EdDate->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    // Month 13 and day 40 are both out of range, so no calendar reading makes this a date.
    f.EdDate->setText(u"1402/13/40"_s);
    ScriptedDialogs dialogs;
    // The answer is queued before the step because the message comes up inside StepDay.
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.StepDay(1));
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"تاريخ روز را صحيح وارد نمائيد."_s});
    // These are the figures of the earlier Compute: a refused step must leave rows and totals as
    // they were, not clear them.
    EXPECT_EQ(rows(f, 0), 2);
    EXPECT_EQ(rows(f, 6), 5);
    EXPECT_EQ(f.Tax->text(), Currency::fromRaw(90000LL * 10000).toString(0, true));
}

TEST_F(DailyWorkDetailsFormsTest, PageDownStepsToTheNextDayAndThenAnEmptyOne)
{
    pos::TFReviewDWork f;
    f.EdDate->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    // No Compute call follows, so the new counts show that StepDay both moves the date and
    // recomputes.
    ASSERT_TRUE(f.StepDay(1));
    EXPECT_EQ(f.EdDate->dateText(), workday::kNextDay);
    EXPECT_EQ(rows(f, 6), 1);  // receipt 502
    EXPECT_EQ(rows(f, 10), 1); // the next day's service sale
    ASSERT_TRUE(f.StepDay(1));
    for (int page = 0; page < server::pos::kDailyWorkPageCount; ++page)
        EXPECT_EQ(rows(f, page), 0) << "page " << page;
    EXPECT_EQ(f.Takhfif->text(), u"0"_s);
}

TEST_F(DailyWorkDetailsFormsTest, ThePrintBindsTheRowsShownPageByPageWithTheDay)
{
    pos::TFReviewDWork f;
    f.EdDate->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    const report::TemplatePrintJob job = f.printJob();
    EXPECT_EQ(job.baseReport, u"ReviewDailyWork_d"_s);
    // The size is asserted, not just expected, because the loop below indexes dataSets by page
    // number.
    ASSERT_EQ(job.dataSets.size(), server::pos::kDailyWorkPageCount);
    for (int page = 0; page < server::pos::kDailyWorkPageCount; ++page) {
        EXPECT_EQ(job.dataSets[page].name, server::pos::dailyWorkPageDataSets()[page]);
        EXPECT_EQ(job.dataSets[page].rows.rowCount(), rows(f, page)) << "page " << page;
    }
    EXPECT_TRUE(job.dataSets[6].moneyFields.contains(u"V_Price"_s));
    EXPECT_EQ(job.objectTexts.value(u"DayDate"_s).toString(), workday::kDay);
    EXPECT_EQ(job.objectTexts.value(u"DayDate14"_s).toString(), workday::kDay);
    // The print variable is a real date, not the Persian text: 19 March 2024 is 1402/12/29.
    EXPECT_EQ(job.variables.value(u"Pdate"_s).toDate(), QDate(2024, 3, 19));
    // Equal row counts could still hide different rows, so a money column is totalled on both
    // sides.
    EXPECT_EQ(sum(job.dataSets[1].rows, u"PriceKoll"_s), sum(f.pageRows(1), u"PriceKoll"_s));
}

TEST_F(DailyWorkDetailsFormsTest, EachGridKeepsItsOwnLayout)
{
    QTemporaryDir dir;
    // Both globals are shared by the whole process, so they are saved here and put back at the
    // end.
    const QString previousFolder = RepositoryFolder, previousUser = CurrentUserCode;
    RepositoryFolder = dir.filePath(u"RepositoryPath"_s);
    CurrentUserCode = u"5001"_s;
    {
        // The inner scope destroys the first form before the second exists, so a width of 211 can
        // reach the second only through the stored layout.
        pos::TFReviewDWork f;
        f.grid(2)->setColumnWidth(0, 211);
        gridkit::storeGridLayout(*f.grid(2), u"FReviewDWork"_s, u"cxGrid3"_s);
    }
    pos::TFReviewDWork f;
    // Both grids start at 57, a width different from the stored one, so a restored grid can be
    // told from an untouched one.
    f.grid(0)->setColumnWidth(0, 57);
    f.grid(2)->setColumnWidth(0, 57);
    f.show();
    f.PageControl1->setCurrentIndex(2);
    // EXPECT rather than ASSERT matters here: a failed ASSERT would return at once and skip
    // restoring the globals below.
    EXPECT_EQ(f.grid(2)->columnWidth(0), 211);
    EXPECT_EQ(f.grid(0)->columnWidth(0), 57); // nothing stored for the first grid
    RepositoryFolder = previousFolder;
    CurrentUserCode = previousUser;
}

} // namespace daily_work_details_forms_test
