// The day's summary, the cashier's statement and the station and cashier work reports on a connected
// year holding the fixture day: the summary's boxes and formulas, Page Down across the year's end and an
// empty day; the statement's brought-forward and running balances as a table of cases, the voucher
// states, the range's ends and the drill-down by right; the reports' lists and totals, both end days of a
// range, the settled filter after a settlement, the drill-down replacing an open review, the edition's
// refusal and the export refused without the group's flag.

#include "core/ui/GridFilterRow.h"
#include "core/TestWorkstation.h"
#include "server/finreports/BookFixture.h"
#include "server/pos/WorkDayFixture.h"

#include "pos/PosForms.h"
#include "pos/UFTillery_NE.h"
#include "pos/UPosWorkReports.h"
#include "pos/URepSoratHesabCashier.h"
#include "pos/UReviewDailyWork.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace pos_work_report_forms_test
{

// Runs the forms against a real year database and compares what they show with figures known from
// the fixture day. The suite builds one workstation, year and set of cashiers, and its tests share
// them, so a test that writes either uses account codes and voucher numbers of its own or puts
// back what it changed. A test creates its form, fills the form's own widgets, calls Compute and
// then reads both the figures and the texts shown. Messages are caught by ScriptedDialogs, and the
// calls that leave a form go to a fake host or a registered operation. Rights, group flags and the
// edition are globals, reset around each test.
class WorkReportFormsTest : public ::testing::Test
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
        // FDM2 is a plain global pointer to an object owned by dm2. It is set before the forms are
        // registered and used, and cleared again in TearDownTestSuite before the object goes.
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        pos::registerPosForms();
        engine::Connection& db = *y->year;
        workday::writeWorkDay(db);
        db.exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'صندوق يک', 'pc1'))sql"_s);
        db.exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('2', 'صندوق دو', 'pc2'))sql"_s);
        // Cashier 7 is the one with a ledger account. The picker test expects that account in the
        // statement's header once he is chosen, and the report tests select him by the code 7.
        db.exec(
            uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode)
            VALUES ('7', 'علي', 'رضايي', 'u7', 'x', :A))sql"_s,
            {{u"A"_s, workday::kCashierAcc}});
        // Cashier 8 is there to be left out: with Chr_IsActive at 0 the picker must not list him.
        // Cashier 7 is inserted without that column and is still listed, so the column's default
        // has to count as active.
        db.exec(
            uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_IsActive)
            VALUES ('8', 'حسن', 'احمدي', 'u8', 'x', 0))sql"_s);
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in the reverse order of the set-up. The global goes first so that it never
        // points at a destroyed module, and the workstation goes last because the year and the
        // data module were built on top of it.
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }
    void SetUp() override
    {
        CurrentAccess = ResetAccessRecord();
        // Zero flags are the state the export test relies on: it sets nothing itself and expects
        // the refusal.
        GroupWorkFlags = 0;
    }
    void TearDown() override
    {
        ResetAccess();
        GroupWorkFlags = 0;
        // The drill-down test switches the edition and leaves it switched; clearing it here keeps
        // later tests in the process from running under that edition.
        EditionName.clear();
    }
    engine::Connection& db() { return *y->year; }
    static QStringList said(const ScriptedDialogs& d) { return TestWorkstation::texts(d); }
};

// ---- The day's summary ----------------------------------------------------------------------------------

TEST_F(WorkReportFormsTest, TheSummaryShowsTheDayWithItsNetAndTotalBoxes)
{
    pos::TFReviewDailyWork d;
    d.EdDate->setText(workday::kDay);
    ASSERT_TRUE(d.Compute());
    // Amounts are listed in whole rials, while Currency keeps four decimal places in its raw
    // integer, hence the factor 10000 below: 935000 becomes 9350000000. The qint64 in the pair
    // matters, since that product no longer fits a 32-bit int. The entries mix constants for
    // computed boxes with plain column names, and both are looked up through the same figure and
    // box calls.
    const std::pair<const char*, qint64> expected[] = {{pos::kNetSale, 935000},
                                                       {pos::kNetCounterSale, 495000},
                                                       {pos::kNetPurchase, 823000},
                                                       {pos::kTotalReceived, 155000},
                                                       {pos::kTotalReceivedCounter, 300000},
                                                       {pos::kTotalPaid, 120000},
                                                       {"_Fo", 1000000},
                                                       {"_Hazineh", 40000}};
    for (const auto& [name, rials] : expected) {
        EXPECT_EQ(d.figure(QString::fromLatin1(name)), Currency::fromRaw(rials * 10000)) << name;
        EXPECT_EQ(d.box(QString::fromLatin1(name))->text(),
                  Currency::fromRaw(rials * 10000).toString(0, true))
            << name;
    }
}

TEST_F(WorkReportFormsTest, PageDownStepsOverTheYearsEndAndAnEmptyDayShowsZero)
{
    pos::TFReviewDailyWork d;
    d.EdDate->setText(workday::kDay);
    ASSERT_TRUE(d.Compute());
    // StepDay moves the date and recomputes in one call; no Compute follows it here, yet the
    // figures below are already those of the new day.
    ASSERT_TRUE(d.StepDay(1));
    EXPECT_EQ(d.EdDate->dateText(), workday::kNextDay);
    // The LL suffix keeps the product in 64 bits: 999000 * 10000 is 9990000000, above the
    // 2147483647 an int can hold.
    EXPECT_EQ(d.figure(u"_DV_Naghd"_s), Currency::fromRaw(999000LL * 10000));
    EXPECT_EQ(d.figure(u"_Fo"_s), Currency());
    // The second step lands on a day with no work at all. Every column's box must then read 0,
    // neither blank nor left over from the day before, and the computed net must follow.
    ASSERT_TRUE(d.StepDay(1));
    for (const QString& column : server::pos::dailyWorkColumns())
        EXPECT_EQ(d.box(column)->text(), u"0"_s) << column.toStdString();
    EXPECT_EQ(d.box(QString::fromLatin1(pos::kNetSale))->text(), u"0"_s);
}

TEST_F(WorkReportFormsTest, AnInvalidDayIsRefusedAndTheBoxesStay)
{
    pos::TFReviewDailyWork d;
    d.EdDate->setText(workday::kDay);
    ASSERT_TRUE(d.Compute());
    // Month 13 and day 40 cannot be a date. Compute has to refuse before it touches the figures,
    // so the net sale checked at the end is still the one from the valid day computed first.
    d.EdDate->setText(u"1402/13/40"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.Compute());
    EXPECT_EQ(said(dialogs), QStringList{u"تاريخ روز را صحيح وارد نمائيد."_s});
    EXPECT_EQ(d.figure(QString::fromLatin1(pos::kNetSale)), Currency::fromRaw(935000LL * 10000));
}

// ---- The cashier's statement ----------------------------------------------------------------------------

struct StatementCase {
    // Printed through SCOPED_TRACE when a check fails, which is how a failing row of the table is
    // told from the others.
    const char* name;
    // In each line one of debit and credit is set and the other is nullptr; the loop below tests
    // debit against nullptr to decide the side of the balancing entry.
    std::vector<std::tuple<const char*, const char*, const char*, const char*, bool>>
        lines; // date, solar, debit, credit, final
    // Index put into RadioGroup1: 0 leaves the vouchers unfiltered, 1 keeps the final ones.
    int mode;
    // One pair for each row expected in the range. The balance is given without a sign and the
    // side stands beside it, so a credit of 200 is "200" with the credit mark, and a zero balance
    // has "-" for its side.
    std::vector<std::pair<const char*, const char*>> balances; // Mandeh, Tash of each row
    const char* openingDebit;
    const char* openingCredit;
    const char* openingSide;
    const char* periodDebit;
};

TEST_F(WorkReportFormsTest, TheStatementsBalancesFollowTheCases)
{
    // The range is 1403/01/10 .. 1403/01/20 (2024-03-29 .. 2024-04-08).
    const StatementCase cases[] = {
        {"no earlier lines",
         {{"2024-04-01", "1403/01/13", "300", nullptr, true}},
         0,
         {{"300", "بد"}},
         "0",
         "0",
         "ندارد",
         "300"},
        {"debit brought forward",
         {{"2024-03-24", "1403/01/05", "1000", nullptr, true},
          {"2024-04-01", "1403/01/13", nullptr, "1000", true},
          {"2024-04-02", "1403/01/14", "500", nullptr, true}},
         0,
         {{"0", "-"}, {"500", "بد"}},
         "1000",
         "0",
         "بد",
         "500"},
        {"credit brought forward",
         {{"2024-03-24", "1403/01/05", nullptr, "300", true},
          {"2024-04-01", "1403/01/13", "100", nullptr, true}},
         0,
         {{"200", "بس"}},
         "0",
         "300",
         "بس",
         "100"},
        {"final vouchers only",
         {{"2024-03-24", "1403/01/05", "1000", nullptr, true},
          {"2024-03-25", "1403/01/06", "400", nullptr, false},
          {"2024-04-01", "1403/01/13", "50", nullptr, false},
          {"2024-04-02", "1403/01/14", "20", nullptr, true}},
         1,
         {{"1020", "بد"}},
         "1000",
         "0",
         "بد",
         "20"},
        {"first day out of the brought forward, last day in",
         {{"2024-03-28", "1403/01/09", "7", nullptr, true},
          {"2024-03-29", "1403/01/10", "10", nullptr, true},
          {"2024-04-08", "1403/01/20", "5", nullptr, true},
          {"2024-04-09", "1403/01/21", "900", nullptr, true}},
         0,
         {{"17", "بد"}, {"22", "بد"}},
         "7",
         "0",
         "بد",
         "15"},
    };
    // Both counters keep the cases apart in the shared year. The account suffix runs from 20 to 24
    // for the five cases and must stay two digits for the codes to keep their length; the fourteen
    // vouchers take 100 to 113, clear of the 500s used by the drill-down tests.
    int account = 20, aNum = 100;
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = u"10020001000"_s + QString::number(account++);
        addBookAccount(db(), code, u"صندوقدار"_s, 4, u"10020001"_s);
        for (const auto& [date, solar, debit, credit, isFinal] : c.lines) {
            // A final voucher is balanced against another account.
            const bool d = debit != nullptr;
            // The second entry mirrors the first: a debit of 300 on the cashier gives a credit of
            // 300 on the other account, and the reverse for a credit. The toLatin1 temporary
            // behind constData lives until this call ends, so the pointer must not be moved into a
            // variable declared before it.
            addBookVoucher(db(), aNum, aNum, QString::fromLatin1(date), QString::fromUtf8(solar),
                           {{code.toLatin1().constData(), debit, credit},
                            {"1001000100001", d ? nullptr : credit, d ? debit : nullptr}},
                           isFinal);
            ++aNum;
        }
        pos::TFRepSoratHesabCashier f(FDM1->MSConnection1, UserAccVisibility);
        // The labels are filled directly, and Compute takes the account and the range from them.
        // The options panel and its date check in Accept therefore play no part in these cases.
        f.LbAccCode->setText(code);
        f.AzLb->setText(u"1403/01/10"_s);
        f.TaLb->setText(u"1403/01/20"_s);
        f.RadioGroup1->setCurrentIndex(c.mode);
        ASSERT_TRUE(f.Compute());
        // The row count is asserted before the loop because the expected balances are indexed by
        // row. With final vouchers only, four lines come down to one row: 400 is missing from the
        // brought forward and 50 from the range, leaving 1000 + 20 = 1020.
        ASSERT_EQ(f.rows().rowCount(), int(c.balances.size()));
        for (int r = 0; r < f.rows().rowCount(); ++r) {
            EXPECT_EQ(Currency::fromRaw(f.rows().value(r, u"Mandeh"_s).toLongLong()),
                      bookMoney(c.balances[r].first))
                << r;
            EXPECT_EQ(f.rows().value(r, u"Tash"_s).toString(), QString::fromUtf8(c.balances[r].second)) << r;
        }
        // The brought-forward amounts stand apart from the period's total. In the last case 7 lies
        // before the range, 10 and 5 fall on its first and last day and 900 after it, so the
        // opening is 7, the period's debit 15 and the final balance 22.
        EXPECT_EQ(f.openingDebit(), bookMoney(c.openingDebit));
        EXPECT_EQ(f.openingCredit(), bookMoney(c.openingCredit));
        EXPECT_EQ(f.LbTashAzGhabl->text(), QString::fromUtf8(c.openingSide));
        EXPECT_EQ(f.periodDebit(), bookMoney(c.periodDebit));
    }
}

TEST_F(WorkReportFormsTest, TheStateCaptionsSitOnTheirOwnFilters)
{
    pos::TFRepSoratHesabCashier f(FDM1->MSConnection1, UserAccVisibility);
    ASSERT_EQ(f.RadioGroup1->count(), 3);
    // The captions and the filter are set in different places and tied by the index alone.
    // Checking both for the same index catches a reordered list, which would otherwise filter by
    // something other than its caption.
    f.RadioGroup1->setCurrentIndex(1);
    EXPECT_EQ(f.RadioGroup1->currentText(), u"فقط سند هاي قطعي"_s);
    EXPECT_EQ(f.voucherState(), finreports::FinalisedVouchers);
    f.RadioGroup1->setCurrentIndex(2);
    EXPECT_EQ(f.RadioGroup1->currentText(), u"فقط سندهاي تراز"_s);
    EXPECT_EQ(f.voucherState(), finreports::BalancedVouchers);
}

TEST_F(WorkReportFormsTest, ThePickerListsActiveCashiersAndAChoiceFillsTheHeader)
{
    pos::TFRepSoratHesabCashier f(FDM1->MSConnection1, UserAccVisibility);
    ASSERT_EQ(f.PCashier->rows().rowCount(), 1) << "the inactive cashier is left out";
    // A star matches any rest, so one letter is enough to find the active cashier. The full name
    // used next belongs to the inactive one and must still find nothing: the text narrows the
    // active list and does not search beyond it.
    f.PCashier->EdName->setText(u"ع*"_s);
    EXPECT_EQ(f.PCashier->rows().rowCount(), 1);
    f.PCashier->EdName->setText(u"حسن"_s);
    EXPECT_EQ(f.PCashier->rows().rowCount(), 0);
    // Without this the list would still be empty and choose would have no row to take.
    f.PCashier->clearFilters();
    ASSERT_TRUE(f.PCashier->choose());
    EXPECT_EQ(f.LbAccCode->text(), workday::kCashierAcc);
    EXPECT_EQ(f.LbName->text(), u"علي"_s);
    // The options panel refuses a start after the end.
    f.AzEdit->setText(u"1403/01/20"_s);
    f.TaEdit->setText(u"1403/01/10"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.Accept());
    EXPECT_EQ(
        said(dialogs),
        QStringList{u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s});
}

TEST_F(WorkReportFormsTest, ARowOpensItsVoucherOnlyWithVoucherRights)
{
    const QString code = u"1002000100050"_s;
    addBookAccount(db(), code, u"صندوقدار"_s, 4, u"10020001"_s);
    // The voucher gets two different numbers, 500 and 57, so the check on 57 shows which of them
    // the drill-down hands over.
    addBookVoucher(db(), 500, 57, u"2024-04-01"_s, u"1403/01/13"_s, {{"1002000100050", "10", nullptr}});
    QVariantList opened;
    // Stands in for the voucher editor and records the first argument of each call. The lambda
    // holds a reference to the local list, so the operation is unregistered before the test
    // returns.
    RegisterFormOperation(u"ShowVoucherInEditor"_s, [&opened](const QVariantList& a) -> QVariant {
        opened << a.value(0);
        return {};
    });
    pos::TFRepSoratHesabCashier f(FDM1->MSConnection1, UserAccVisibility);
    f.LbAccCode->setText(code);
    f.AzLb->setText(u"1403/01/10"_s);
    f.TaLb->setText(u"1403/01/20"_s);
    ASSERT_TRUE(f.Compute());
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, 0));
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    f.DrillDown();
    EXPECT_EQ(opened, QVariantList{57});
    // The list must stay at its one entry: without access the same row and the same call open
    // nothing, while read-only access was enough above.
    CurrentAccess.FSanad = TAccessForms::NoAccess;
    f.DrillDown();
    EXPECT_EQ(opened, QVariantList{57});
    UnregisterForm(u"ShowVoucherInEditor"_s);
}

// The filter row narrows the rows shown; the drill-down and the selected rows' sums read the rows behind
// what is shown, not the statement's rows at the same places.
TEST_F(WorkReportFormsTest, TheFilterRowNarrowsTheRowsAndTheShownRowsAreTheOnesRead)
{
    const QString code = u"1002000100051"_s;
    addBookAccount(db(), code, u"صندوقدار"_s, 4, u"10020001"_s);
    addBookVoucher(db(), 510, 71, u"2024-04-01"_s, u"1403/01/13"_s, {{"1002000100051", "10", nullptr}});
    addBookVoucher(db(), 511, 83, u"2024-04-02"_s, u"1403/01/14"_s, {{"1002000100051", "25", nullptr}});
    QVariantList opened;
    RegisterFormOperation(u"ShowVoucherInEditor"_s, [&opened](const QVariantList& a) -> QVariant {
        opened << a.value(0);
        return {};
    });
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    pos::TFRepSoratHesabCashier f(FDM1->MSConnection1, UserAccVisibility);
    f.LbAccCode->setText(code);
    f.AzLb->setText(u"1403/01/10"_s);
    f.TaLb->setText(u"1403/01/20"_s);
    ASSERT_TRUE(f.Compute());
    ASSERT_NE(f.FilterRow, nullptr);
    ASSERT_EQ(f.cxGrid1->model()->rowCount(), 2);
    // After filtering, the shown row 0 is the statement's row 1. Reading the statement at the
    // shown index would give voucher 71 and a total of 10; going through the filter gives 83 and
    // 25.
    f.FilterRow->setFilterText(u"M_Num"_s, u"83"_s);
    ASSERT_EQ(f.cxGrid1->model()->rowCount(), 1);
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, 0));
    f.cxGrid1->selectAll();
    EXPECT_EQ(f.selectedTotals().debit, bookMoney("25"));
    f.DrillDown();
    EXPECT_EQ(opened, QVariantList{83});
    f.FilterRow->clear();
    EXPECT_EQ(f.cxGrid1->model()->rowCount(), 2);
    UnregisterForm(u"ShowVoucherInEditor"_s);
}

// ---- The work reports -----------------------------------------------------------------------------------

void choose(QComboBox* box, const QString& code)
{
    // Looks the entry up by its stored code, not its caption. A code that is not in the list gives
    // -1, which leaves the box with nothing selected instead of failing here.
    box->setCurrentIndex(box->findData(code));
}

TEST_F(WorkReportFormsTest, AStationsDayListsItsInvoicesWithTheirTotals)
{
    pos::TF_RepCashWork f;
    {
        // The scope ends the scripted dialogs before the rest of the test, whose computations are
        // expected to ask nothing.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.Compute());
        EXPECT_EQ(said(dialogs), QStringList{u"لطفا صندوق مورد نظر را انتخاب كنيد"_s});
    }
    choose(f.L_Cash, u"1"_s);
    f.E_date->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    ASSERT_EQ(f.Invoices->rowCount(), 2);
    EXPECT_EQ(f.totals().count, 2);
    EXPECT_EQ(f.totals().total, Currency::fromRaw(458000LL * 10000));
    EXPECT_EQ(f.E_TotPrice->text(), u"458,000 ريال"_s);
    EXPECT_EQ(f.E_SumNum->text(), u"2"_s);
    EXPECT_EQ(f.Invoices->value(0, u"Chr_Name"_s).toString(), u"علي"_s);
    // A day without invoices: nothing listed, every total 0.
    f.E_date->setText(workday::kNextDay);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.Invoices->rowCount(), 0);
    EXPECT_EQ(f.E_TotPrice->text(), u"0 ريال"_s);
}

TEST_F(WorkReportFormsTest, TheRangeReportIncludesBothEndDays)
{
    pos::TFRep_FWork f;
    choose(f.L_Cashier, u"7"_s);
    choose(f.L_Cash, u"1"_s);
    f.E_Azdate->setText(u"1402/12/28"_s);
    f.E_TaDate->setText(u"1403/01/05"_s);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.Invoices->rowCount(), 3);
    // The sum of 380000 is reached only with all three invoices. The LL on the first term carries
    // the whole product in 64 bits, as 3800000000 is too large for an int.
    EXPECT_EQ(f.totals().sumPrice, Currency::fromRaw((100000LL + 230000 + 50000) * 10000));
}

TEST_F(WorkReportFormsTest, TheUnsettledFilterDropsAnInvoiceOnceSettled)
{
    pos::TF_RepCashWork f;
    choose(f.L_Cash, u"1"_s);
    f.E_date->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    f.Cb_Paid->setCurrentIndex(2);
    ASSERT_TRUE(f.SettledChanged());
    ASSERT_EQ(f.Invoices->rowCount(), 1);
    EXPECT_EQ(f.Invoices->value(0, u"R_Nu"_s).toLongLong(), 12);
    // The change goes straight to the table behind the form's back. SettledChanged must read the
    // invoices again for the list to become empty; filtering the rows already loaded would still
    // show invoice 12.
    db().exec(u"UPDATE H_Tillery SET Is_Paid = 1 WHERE R_Nu = 12"_s);
    ASSERT_TRUE(f.SettledChanged());
    EXPECT_EQ(f.Invoices->rowCount(), 0);
    EXPECT_EQ(f.totals().count, 0);
    // Put back because the year is shared with the other tests. Index 1 then shows the opposite
    // half, the settled invoice 11.
    db().exec(u"UPDATE H_Tillery SET Is_Paid = 0 WHERE R_Nu = 12"_s);
    f.Cb_Paid->setCurrentIndex(1);
    ASSERT_TRUE(f.SettledChanged());
    EXPECT_EQ(f.Invoices->rowCount(), 1);
    EXPECT_EQ(f.Invoices->value(0, u"R_Nu"_s).toLongLong(), 11);
}

TEST_F(WorkReportFormsTest, TheCashiersReportListsHisRefundsOnItsSecondPage)
{
    pos::TF_RepCashierWork f;
    choose(f.L_Cashier, u"7"_s);
    f.E_date->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    EXPECT_EQ(f.Invoices->rowCount(), 2);
    ASSERT_EQ(f.Returns->rowCount(), 1);
    EXPECT_EQ(f.Ed_SumBFactor->text(), u"30,000 ريال"_s);
    EXPECT_EQ(f.Ed_SumBNum->text(), u"1"_s);
}

// Replaces the main window for forms that open other forms. It keeps added forms by object name,
// records the names shown and displays nothing.
class FakeHost : public MdiHost
{
public:
    QWidget main;
    QHash<QString, QWidget*> open;
    QStringList shown;
    QWidget* mainForm() override { return &main; }
    QWidget* find(const QString& name) override
    {
        QWidget* w = open.value(name);
        // A form is found only while it still carries the name it was added under, so one that has
        // been renamed counts as gone.
        return w && w->objectName() == name ? w : nullptr;
    }
    void bringForward(QWidget*) override {}
    void add(QWidget* form) override
    {
        // The main widget becomes the owner and deletes the form at the end; the hash holds bare
        // pointers and owns nothing. Adding a second form of the same name replaces the first in
        // the hash.
        form->setParent(&main);
        open.insert(form->objectName(), form);
    }
    void show(QWidget* form) override { shown << form->objectName(); }
};

TEST_F(WorkReportFormsTest, ADrillDownReplacesAnOpenReviewAndTheEditionMayRefuseIt)
{
    FakeHost host;
    // The hook hands out a pointer to a local host, so it is withdrawn at the end of the test,
    // before the host is destroyed.
    MdiHostHook.publish([&host] { return &host; });
    pos::TF_RepCashWork f;
    choose(f.L_Cash, u"1"_s);
    f.E_date->setText(workday::kDay);
    ASSERT_TRUE(f.Compute());
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(0, 0));
    ASSERT_TRUE(f.OpenInvoice());
    auto* first = qobject_cast<TFTillery_NE*>(host.find(u"FTillery_NE_View"_s));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Edit1->text(), u"11"_s);
    EXPECT_TRUE(first->RZ_All->isChecked());
    // Row 1 is invoice 12. The review is looked up under the same name as before, so a different
    // pointer with 12 in its number box shows that a new form took the place of the old one.
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(1, 0));
    ASSERT_TRUE(f.OpenInvoice());
    auto* second = qobject_cast<TFTillery_NE*>(host.find(u"FTillery_NE_View"_s));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Edit1->text(), u"12"_s);
    EXPECT_EQ(host.shown.size(), 2);

    // The counter edition shows invoices only to a cashier allowed to see them.
    EditionName = u"VXPOS"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.OpenInvoice());
    EXPECT_EQ(said(dialogs), QStringList{u"كاربر محترم شما مجوز مشاهده فاكتورها را دارا نمي باشيد"_s});
    EXPECT_EQ(host.shown.size(), 2);
    MdiHostHook.withdraw();
}

TEST_F(WorkReportFormsTest, TheExportIsRefusedWithoutTheGroupsFlag)
{
    pos::TF_RepCashWork f;
    choose(f.L_Cash, u"1"_s);
    f.E_date->setText(workday::kDay);
    // The report is filled first, so the refusal cannot come from an empty grid.
    ASSERT_TRUE(f.Compute());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.ExportGrid(gridkit::GridExportFormat::Text));
    EXPECT_EQ(said(dialogs).size(), 1);
    EXPECT_TRUE(said(dialogs).value(0).startsWith(u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد"_s));
}

} // namespace pos_work_report_forms_test
