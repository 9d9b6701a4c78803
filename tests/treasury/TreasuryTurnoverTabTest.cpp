// The treasury lists' turnover tab: the running balance and its side from the brought-forward balance as a
// table, and on a connected year the bank's lines, the brought-forward and period totals, the range checks
// and the bank list entering the tab on its current bank.

#include "IssuedChequesFixture.h"

#include "treasury/TreasuryTurnoverTab.h"
#include "treasury/UBank.h"

#include "core/report/ReportTemplate.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "server/core/DefaultTemplates.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;

namespace
{

// Amounts are given in whole units, and stored cells and expected values both go through raw(), so
// the comparisons do not depend on how Currency scales its number.
Currency rials(qint64 n)
{
    return Currency::fromUnits(n);
}

// Needs no database: AddRunningBalance works on a result set built by hand, so each case is only
// the brought-forward sums, the lines and the balance expected after each line.
TEST(TurnoverBalanceTest, RunningBalanceAndSides)
{
    // A balance is expected as an unsigned amount with its side in the text beside it, so 100 on
    // the credit side is {100, بس} and not -100.
    struct Case {
        const char* name;
        qint64 broughtDebit, broughtCredit;
        std::vector<std::pair<qint64, qint64>> lines; // debit, credit
        std::vector<std::pair<qint64, QString>> balances;
    };
    // First case: 500 - 200 brings 300 debit forward, a credit of 300 leaves 0 with the side "-",
    // and a further credit of 100 gives 100 بس. Last case: 90 credit forward less a debit of 40
    // leaves 50, still بس.
    const std::vector<Case> cases{
        {"credited down to zero and past it", 500, 200, {{0, 300}, {0, 100}}, {{0, u"-"_s}, {100, u"بس"_s}}},
        {"nothing brought forward", 0, 0, {{70, 0}, {0, 20}}, {{70, u"بد"_s}, {50, u"بد"_s}}},
        {"a credit balance brought forward", 0, 90, {{40, 0}}, {{50, u"بس"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResultSet lines;
        // Only the two amount columns are given; Mandeh and Tash, read by name below, have to be
        // added by the call.
        lines.columns = {u"S_Bedeh"_s, u"S_Bestan"_s};
        for (const auto& [d, k] : c.lines)
            lines.rows.push_back({rials(d).raw(), rials(k).raw()});
        AddRunningBalance(lines, rials(c.broughtDebit), rials(c.broughtCredit));
        // Stops the test on a wrong row count, since the loop uses the row number as an index into
        // the expected balances.
        ASSERT_EQ(lines.rowCount(), int(c.balances.size()));
        for (int r = 0; r < lines.rowCount(); ++r) {
            EXPECT_EQ(lines.value(r, u"Mandeh"_s).toLongLong(), rials(c.balances[r].first).raw());
            EXPECT_EQ(lines.value(r, u"Tash"_s).toString(), c.balances[r].second);
        }
    }
    // PostgreSQL answers the names lower-cased: the same columns are found, and no second balance is added.
    engine::ResultSet lower;
    lower.columns = {u"s_bedeh"_s, u"s_bestan"_s, u"mandeh"_s, u"tash"_s};
    // The balance cells start empty and are filled in place: 70 debit, then 70 - 100 leaves 30 on
    // the credit side.
    lower.rows.push_back({rials(70).raw(), rials(0).raw(), QVariant(), QVariant()});
    lower.rows.push_back({rials(0).raw(), rials(100).raw(), QVariant(), QVariant()});
    AddRunningBalance(lower, rials(0), rials(0));
    // Still four columns after the call. This has to hold before the cells are read by the fixed
    // positions 2 and 3.
    ASSERT_EQ(lower.columns.size(), 4);
    EXPECT_EQ(lower.rows[0][2].toLongLong(), rials(70).raw());
    EXPECT_EQ(lower.rows[1][2].toLongLong(), rials(30).raw());
    EXPECT_EQ(lower.rows[1][3].toString(), u"بس"_s);
    // Equal sums have no side, so the caller's own text comes back; the running balance shows "-"
    // for the same state, while the brought-forward label shows ندارد.
    EXPECT_EQ(BalanceSide(rials(5), rials(5), u"ندارد"_s), u"ندارد"_s);
    EXPECT_EQ(BalanceSide(rials(5), rials(2), u"ندارد"_s), u"بد"_s);
    EXPECT_EQ(BalanceSide(rials(2), rials(5), u"ندارد"_s), u"بس"_s);
}

TEST(TurnoverSourceTest, TheSideRuleOfBanksAndOfIncomes)
{
    struct Case {
        const char* name;
        bool moneyAccount;
        QString money, voucher;
        qint64 debit, credit;
        TurnoverSource source;
    };
    // The same credit of 5 is a payment for a money account and a receipt for an income, so the
    // flag swaps the sides. A money number of "0" counts as none and lets the voucher number
    // decide; text that does not parse, such as "x1", gives no source.
    const std::vector<Case> cases{
        {"a bank credited: a payment", true, u"12"_s, u"0"_s, 0, 5, TurnoverSource::Payment},
        {"a bank debited: a receipt", true, u"12"_s, u"0"_s, 5, 0, TurnoverSource::Receipt},
        {"an income credited: a receipt", false, u"12"_s, u"0"_s, 0, 5, TurnoverSource::Receipt},
        {"an income debited: a payment", false, u"12"_s, u"0"_s, 5, 0, TurnoverSource::Payment},
        {"no money voucher", true, u"0"_s, u"0"_s, 5, 0, TurnoverSource::None},
        {"the voucher", true, u"0"_s, u"7"_s, 5, 0, TurnoverSource::Voucher},
        {"a number that is no number", true, u"x1"_s, u"0"_s, 5, 0, TurnoverSource::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TurnoverSourceOf(c.moneyAccount, c.money, c.voucher, rials(c.debit), rials(c.credit)),
                  c.source);
    }
}

// The second argument is the account's nature, 0 for debit and 1 for credit. A settled balance,
// "-", is against neither.
TEST(TurnoverBalanceTest, ABalanceAgainstTheAccountsNature)
{
    EXPECT_TRUE(BalanceAgainstNature(u"بس"_s, 0));
    EXPECT_TRUE(BalanceAgainstNature(u"بد"_s, 1));
    EXPECT_FALSE(BalanceAgainstNature(u"بد"_s, 0));
    EXPECT_FALSE(BalanceAgainstNature(u"بس"_s, 1));
    EXPECT_FALSE(BalanceAgainstNature(u"-"_s, 0));
    EXPECT_FALSE(BalanceAgainstNature(u"-"_s, 1));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the
// instantiation at the end of the file refers to.
class TreasuryTurnoverTabTest : public IssuedChequesFixture
{
};

TEST_P(TreasuryTurnoverTabTest, TheStartDayFollowsTheReportOptions)
{
    // CoOptions outlives the test, so it is copied here and put back on the last line. The checks
    // between are EXPECTs, which do not return early, so a failed one still reaches the restore.
    const CompanyOptions kept = CoOptions;
    CoOptions.RepAccount_BdateKind = u"BT"_s;
    CoOptions.RepAccount_DayAgo = 10;
    TreasuryTurnoverTab tab;
    tab.Enter(kBank);
    EXPECT_EQ(tab.EdFrom->displayText(), DateToSolarStr(QDate::currentDate().addDays(-10)));
    CoOptions.RepAccount_BdateKind = u"BY"_s;
    // Entering the same bank again works the start day out afresh, so a changed option takes
    // effect without a new tab.
    tab.Enter(kBank);
    EXPECT_EQ(tab.EdFrom->displayText(), DateToSolarStr(FDM0->BeginYearDate));
    CoOptions = kept;
}

TEST_P(TreasuryTurnoverTabTest, EachLinesOwnTickIsSavedAndABalanceAgainstTheNatureIsRed)
{
    fund(kBank, 100);
    fund(kBank, 30);
    ScriptedDialogs dialogs;
    TreasuryTurnoverTab tab;
    tab.setCanVerify(true);
    tab.Enter(kBank);
    ASSERT_EQ(tab.Lines->rowCount(), 2);
    EXPECT_TRUE(tab.cxCheckBox1->isChecked());
    const int tick = tab.Lines->columnOfField(u"RecVerify"_s);
    // The record ID is taken now because it, unlike the row number, still names the line in the
    // table after filtering and saving.
    const qint64 first = tab.Lines->value(0, u"SRecID"_s).toLongLong();
    // Ticking changes only the listed row; the mark reaches Sanad through SaveVerifyStatus below.
    ASSERT_TRUE(tab.Lines->setData(tab.Lines->index(0, tick), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(tab.Lines->data(tab.Lines->index(0, tick), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The colour switch paints the unreconciled line's balance apart.
    const int balance = tab.Lines->columnOfField(u"Mandeh"_s);
    tab.SetCheckItemColor(true);
    EXPECT_EQ(tab.Lines->data(tab.Lines->index(1, balance), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 202, 228));
    EXPECT_EQ(tab.Lines->data(tab.Lines->index(0, balance), Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::white));
    tab.SetCheckItemColor(false);
    // A filter hiding the ticked line does not keep it from being written.
    tab.Lines->setContainsFilter(u"SRecID"_s, QString::number(tab.Lines->value(1, u"SRecID"_s).toLongLong()));
    ASSERT_TRUE(tab.SaveVerifyStatus(false, false));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE ID = :I AND RecVerify = 1"_s, {{u"I"_s, first}}), 1);
    // Together with the count before it, this shows that the ticked line was written and the other
    // one left alone.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A AND RecVerify = 1"_s, {{u"A"_s, kBank}}),
              1);
    // A bank is of debit nature: its debit balance is not highlighted, a credit-natured account's is.
    EXPECT_FALSE(tab.Lines->data(tab.Lines->index(1, 0), Qt::BackgroundRole).isValid());
    // The rows stay the same and only the nature changes: the 130 debit that suited nature 0 is
    // now against nature 1, and the colours follow without a refresh.
    tab.Lines->AccStatus = 1;
    EXPECT_EQ(tab.Lines->data(tab.Lines->index(1, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 79, 79));
    EXPECT_EQ(tab.Lines->data(tab.Lines->index(1, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(128, 0, 64));
}

TEST_P(TreasuryTurnoverTabTest, TheReconciliationBoxRefusesAUserWithoutTheRight)
{
    fund(kBank, 100);
    ScriptedDialogs dialogs;
    TreasuryTurnoverTab tab;
    tab.setCanVerify(false);
    tab.Enter(kBank);
    EXPECT_FALSE(tab.cxCheckBox1->isChecked());
    EXPECT_FALSE(tab.VerifyPanel->isEnabled());
    dialogs.answer(MrOk);
    // click() acts as a user does and toggles the box before the handler runs, so a refusal has to
    // clear the tick again.
    tab.cxCheckBox1->click();
    EXPECT_EQ(messages(dialogs), QStringList{NoPermissionText()});
    EXPECT_FALSE(tab.cxCheckBox1->isChecked());
    EXPECT_FALSE(tab.VerifyPanel->isEnabled());
    const int tick = tab.Lines->columnOfField(u"RecVerify"_s);
    // The right is also checked when a line is ticked and when saving, not only by the disabled
    // panel.
    EXPECT_FALSE(tab.Lines->setData(tab.Lines->index(0, tick), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(tab.SaveVerifyStatus(false, false));
}

TEST_P(TreasuryTurnoverTabTest, ABanksLinesWithTheirTotalsAndTheRangeChecks)
{
    fund(kBank, 100);
    fund(kBank, 30);
    ScriptedDialogs dialogs;
    TreasuryTurnoverTab tab;
    tab.Enter(kBank);
    ASSERT_EQ(tab.Lines->rowCount(), 2);
    EXPECT_EQ(tab.Lines->value(1, u"Mandeh"_s).toLongLong(), rials(130).raw());
    EXPECT_EQ(tab.Lines->value(1, u"Tash"_s).toString(), u"بد"_s);
    EXPECT_EQ(tab.LaTash->text(), u"ندارد"_s);
    EXPECT_EQ(tab.EdBedeh->text(), rials(130).formatGrouped());
    // The period starting tomorrow: both lines are brought forward.
    tab.EdFrom->setText(DateToSolarStr(QDate::currentDate().addDays(1)));
    ASSERT_TRUE(tab.Refresh());
    EXPECT_EQ(tab.Lines->rowCount(), 0);
    // 100 + 30 leave the list and reappear as the brought-forward debit, so the side label changes
    // from ندارد to بد.
    EXPECT_EQ(tab.broughtDebit(), rials(130));
    EXPECT_EQ(tab.LaTash->text(), u"بد"_s);
    // A reversed range and a bad day are refused and keep the shown turnover.
    tab.EdTo->setText(DateToSolarStr(QDate::currentDate()));
    dialogs.answer(MrOk);
    EXPECT_FALSE(tab.Refresh());
    // The solar year has no month 13. The end day is still today, yet only the start day's message
    // is expected from this refresh.
    tab.EdFrom->setText(u"1404/13/01"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(tab.Refresh());
    EXPECT_EQ(
        messages(dialogs),
        (QStringList{u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s,
                     u"تاريخ شروع را درست وارد کنيد"_s}));
    // Still the 130 of the last refresh that succeeded.
    EXPECT_EQ(tab.broughtDebit(), rials(130));
}

TEST_P(TreasuryTurnoverTabTest, TheBankListEntersTheTabOnItsCurrentBank)
{
    fund(kBank, 100);
    ScriptedDialogs dialogs;
    TFBank form;
    // Nothing here calls Enter: switching the page has to do it, with the list's current bank.
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    EXPECT_EQ(form.Turnover->account(), kBank);
    EXPECT_EQ(form.Turnover->Lines->rowCount(), 1);
    // Printing binds the listed lines and the bank's name and code to its shipped template.
    const report::TemplatePrintJob job = form.Turnover->printJob();
    EXPECT_EQ(job.baseReport, u"Rep_Bank"_s);
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].name, u"MsBank"_s);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 1);
    EXPECT_EQ(job.objectTexts.value(u"BName"_s).toString(), u"ملت"_s);
    EXPECT_EQ(job.objectTexts.value(u"BCode"_s).toString(), kBank);
    QStringList shipped;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName.startsWith(u"Rep_"_s) &&
            QStringList{u"Rep_Bank"_s, u"Rep_Sandogh"_s, u"Rep_Daramad"_s, u"Rep_Hazineh"_s}.contains(
                t.fileName)) {
            shipped << t.fileName;
            report::ReportTemplate design = report::ReportTemplate::fromXml(t.data);
            ASSERT_NE(design.findBand(u"MasterData1"_s), nullptr) << t.fileName.toStdString();
            EXPECT_NE(design.findObject(u"azDate"_s), nullptr) << t.fileName.toStdString();
        }
    // The loop passes over a template that is not there without failing, so this count is what
    // catches a missing one.
    EXPECT_EQ(shipped.size(), 4);
    // Printing right after a date change reads the period again first.
    form.Turnover->EdFrom->setText(DateToSolarStr(QDate::currentDate().addDays(1)));
    form.Turnover->TEST_MOD = true;
    dialogs.answer(MrOk);
    form.Turnover->Print();
    // No Refresh was called after the date change, so an empty list shows that Print read the
    // period itself. With no rows left it reports that there is nothing to print.
    EXPECT_EQ(form.Turnover->Lines->rowCount(), 0);
    EXPECT_EQ(messages(dialogs).last(), report::NothingToPrintText());
}

TEST_P(TreasuryTurnoverTabTest, MarkingEveryUnreconciledLineEmptiesThatListingAndALineGoneWritesNone)
{
    fund(kBank, 100);
    fund(kBank, 30);
    ScriptedDialogs dialogs;
    TreasuryTurnoverTab tab;
    tab.setCanVerify(true);
    // Chosen before Enter, so the first load is already limited to these lines.
    tab.RadioGroup3->setCurrentIndex(1); // the unreconciled lines
    tab.Enter(kBank);
    ASSERT_EQ(tab.Lines->rowCount(), 2);
    // With true every listed line is marked, whatever its own tick; the list is then read again
    // under the same choice, and none is left in it.
    ASSERT_TRUE(tab.SaveVerifyStatus(true));
    EXPECT_EQ(tab.Lines->rowCount(), 0);
    tab.RadioGroup3->setCurrentIndex(2); // the reconciled lines
    ASSERT_TRUE(tab.Refresh());
    EXPECT_EQ(tab.Lines->rowCount(), 2);
    // One of the listed lines goes meanwhile: the call is refused and no mark changes.
    year->exec(u"DELETE FROM Sanad WHERE ID = :I"_s,
               {{u"I"_s, tab.Lines->value(0, u"SRecID"_s).toLongLong()}});
    dialogs.answer(MrOk);
    EXPECT_FALSE(tab.SaveVerifyStatus(false));
    // Two marked lines less the deleted one: the remaining line keeps its mark, as the refused
    // call wrote nothing.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A AND RecVerify = 1"_s, {{u"A"_s, kBank}}),
              1);
    // Without the right the commands are off.
    tab.setCanVerify(false);
    EXPECT_FALSE(tab.SaveVerifyStatus(false));
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the name here has to match the
// fixture class above.
OUTLET_ON_FORM_ENGINES(TreasuryTurnoverTabTest);

} // namespace
