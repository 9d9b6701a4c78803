// The monthly comparison forms: the ticked months' columns, the level condition whatever number is
// typed, the account list's level refusals, a parent reported through its children, the grid rebuilt in
// reverse field order and printed as it stands.
#include "core/TestWorkstation.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/ReportFrame.h"
#include "finreports/UCompareMonthForAcc.h"
#include "finreports/UMonthRep.h"
#include "server/accounts/AccountsServer.h"
#include "server/finreports/FinreportsServer.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace month_comparison_forms_test
{

// Runs two month reports over one small ledger: a level-3 account with two level-4 children and
// three vouchers in solar year 1403. SetUp registers the servers, connects a company year and
// writes accounts and vouchers through db(); the forms then read them over the same connection.
// The month report is filled by Compute, while the comparison needs an account chosen from its
// list before SearchOptionOk builds its rows. Dialogs that the forms open are answered by a script
// queued beforehand.
class MonthComparisonFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Silences message sounds and keeps the previous player, so that TearDown can put it back.
        m_sounds = installMessageSoundPlayer([](MessageSound) {});
        server::accounts::registerAccountsServer();
        server::finreports::registerFinreportsServer();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(u"فروشگاه"_s);
        ws->addYear(co, 1403, u"Shop_1403"_s, false);
        // db() goes through FDM1's connection, so the inserts below must come after the year is
        // connected.
        year = ws->connectYear(co, u"Shop_1403"_s);
        db().exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (5001, 'u5001', 'ALL'))sql"_s);
        UserAccVisibility = u"5001"_s;
        // The parent goes in before its children, because account() marks the parent with an
        // UPDATE, which changes nothing if the row is not there yet.
        account(u"10010091"_s, u"صندوق آزمون"_s, 3, u"1001"_s);
        account(u"1001009100001"_s, u"صندوق الف"_s, 4, u"10010091"_s);
        account(u"1001009100002"_s, u"صندوق ب"_s, 4, u"10010091"_s);
        // The first child gets 100 in month 1 and 5 in month 4, the second 40 in month 2. The
        // parent has no line of its own, so any figure it shows comes from the children.
        voucher(1, 1403, 1, 10, u"1001009100001"_s, 100);
        voucher(2, 1403, 2, 5, u"1001009100002"_s, 40);
        voucher(3, 1403, 4, 20, u"1001009100001"_s, 5);
    }
    void TearDown() override
    {
        // The connected year is released before the workstation it was opened on.
        year.reset();
        ws.reset();
        installMessageSoundPlayer(std::move(m_sounds));
    }
    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }
    void account(const QString& code, const QString& name, int level, const QString& parent)
    {
        db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                         VALUES (:C, :N, :L, :P))sql"_s,
                  {{u"C"_s, code}, {u"N"_s, name}, {u"L"_s, level}, {u"P"_s, parent}});
        db().exec(uR"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :P)sql"_s,
                  {{u"P"_s, parent}});
    }
    // `units` on the account's debit against the seed's 20010001.
    void voucher(int n, int y, int m, int d, const QString& code, qint64 units)
    {
        // The solar date becomes a calendar day once, and both stored forms come from it: the
        // Gregorian timestamp and the solar text. They cannot disagree.
        const QDate day = EncodeSolarDate(y, m, d).date();
        db().exec(
            uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
                         VALUES (:A, :A, :D, :F, 0, 1, :T, :T))sql"_s,
            {{u"A"_s, n},
             {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s},
             {u"F"_s, DateToSolarStr(day)},
             {u"T"_s, units * 10000}});
        // Each voucher is a debit line and an equal credit line under the same number, matching
        // the header's two totals. Amounts are stored as ten-thousandths, so 100 units become
        // 1000000.
        db().exec(
            uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :C, 0, :V, 0))sql"_s,
            {{u"N"_s, n}, {u"C"_s, code}, {u"V"_s, units * 10000}});
        db().exec(
            uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, '20010001', 1, 0, :V))sql"_s,
            {{u"N"_s, n}, {u"V"_s, units * 10000}});
    }
    // Unticked months are hidden in the view but stay in the model, so a column number means the
    // same in both and the hidden ones have to be skipped here.
    static QStringList shownFields(const QTableView& view, const finreports::ReportRows& rows)
    {
        QStringList out;
        for (int c = 0; c < rows.columnCount(); ++c)
            if (!view.isColumnHidden(c))
                out << rows.columns()[c].field;
        return out;
    }
    // The seeded chart has accounts of its own, so expected row counts are queried instead of
    // written as fixed numbers.
    int accountsOfLevel(int level)
    {
        return db()
            .scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Level = :L)sql"_s,
                    {{u"L"_s, level}})
            .toInt();
    }
    // Chooses the list's row of a code as Enter does.
    static void choose(TFCompareMonthForAcc& f, const QString& code)
    {
        // A negative row means the list does not offer the code, for instance because the user may
        // not see it.
        const int row = f.P_Code->rows()->findRow(u"Acc_Code"_s, code);
        ASSERT_GE(row, 0) << code.toStdString();
        f.P_Code->List->setCurrentIndex(f.P_Code->rows()->index(row, 0));
        f.P_Code->select();
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;

private:
    MessageSoundPlayer m_sounds;
};

TEST_P(MonthComparisonFormsTest, TheMonthRepShowsTheTickedMonthsOfTheLevelsAccounts)
{
    TFMonthRep f(FDM1->MSConnection1);
    f.show();
    // The list index is the account level less two: 0, 1 and 2 stand for levels 2, 3 and 4.
    f.ComboBox1->setCurrentIndex(2); // "تفضيل"
    f.Compute();
    EXPECT_EQ(shownFields(*f.btvMontLyRep, *f.MsMonthLyRep), (QStringList{u"Acc_Code"_s, u"AccName"_s}))
        << "no month ticked";
    EXPECT_EQ(f.MsMonthLyRep->rowCount(), accountsOfLevel(4));

    // Months counts from zero, so entry 1 is month 2 and brings the 02 columns.
    f.Months[1]->setChecked(true);
    f.Compute();
    EXPECT_EQ(shownFields(*f.btvMontLyRep, *f.MsMonthLyRep),
              (QStringList{u"Acc_Code"_s, u"AccName"_s, u"02Deb"_s, u"02Cre"_s}));
    // After code and name, month m has its debit at column 2m and its credit at 2m + 1: month 2
    // debit is column 4, month 12 credit column 25. Headers exist for hidden months too.
    EXPECT_EQ(f.MsMonthLyRep->headerData(4, Qt::Horizontal).toString(), u"برج2 بده"_s);
    EXPECT_EQ(f.MsMonthLyRep->headerData(25, Qt::Horizontal).toString(), u"برج 12 بس"_s);

    // The level condition holds whatever number is typed: 1001 exists, but not at level 3, so that
    // case lists no row. An empty number drops only the number condition.
    const struct {
        const char* what;
        int levelIndex;
        bool oneAccount;
        QString number;
        int rows;
    } cases[] = {
        {"one account with an empty number lists the level", 1, true, QString(), accountsOfLevel(3)},
        {"one subsidiary", 1, true, u"10010091"_s, 1},
        {"a general's number at the subsidiary level lists nothing", 1, true, u"1001"_s, 0},
        {"the number is ignored for every account", 0, false, u"10010091"_s, accountsOfLevel(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.ComboBox1->setCurrentIndex(c.levelIndex);
        (c.oneAccount ? f.OneAccount : f.AllAccounts)->setChecked(true);
        f.Edit1->setText(c.number);
        f.Compute();
        EXPECT_EQ(f.MsMonthLyRep->rowCount(), c.rows);
    }
    f.Edit1->setText(u"10010091"_s);
    f.OneAccount->setChecked(true);
    f.ComboBox1->setCurrentIndex(1);
    f.Compute();
    // The parent shows its children's sums, each month by itself: month 2 is 40, not 140. Month 1
    // can be read although it is not ticked, since ticks only decide which columns are shown.
    EXPECT_EQ(f.MsMonthLyRep->value(0, u"01Deb"_s).toLongLong(), 100 * 10000);
    EXPECT_EQ(f.MsMonthLyRep->value(0, u"02Deb"_s).toLongLong(), 40 * 10000);
    f.CloseQuery();
    EXPECT_EQ(f.MsMonthLyRep->rowCount(), 0) << "opening the level list empties the grid";
}

TEST_P(MonthComparisonFormsTest, TheComparisonTakesSubsidiaryAndDetailAccountsOnly)
{
    // The script must be in place before the form can open a dialog, and each answer is queued
    // before the step that asks for it.
    testsupport::ScriptedDialogs dialogs;
    TFCompareMonthForAcc f(FDM1->MSConnection1, u"5001"_s);
    f.show();
    ASSERT_TRUE(f.P_Code->isVisible()) << "showing opens the account list";

    dialogs.answer(MrOk);
    // 1001 is the parent of the level-3 account and so lies above the two levels allowed. The
    // refusal must leave both the open list and the empty code label as they were.
    choose(f, u"1001"_s);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"کد انتخابي بايد از سطوح معين و تفضيل باشد."_s));
    EXPECT_TRUE(f.P_Code->isVisible()) << "the list stays";
    EXPECT_TRUE(f.LbCodeAcc->text().isEmpty());

    // F5 without an account: the dates pass, the account is asked for.
    f.AzEdit->setText(u"1403/01/01"_s);
    f.TaEdit->setText(u"1403/05/20"_s);
    dialogs.answer(MrOk);
    // This call both checks the options and, when they pass, rebuilds the rows. The later parts of
    // the test therefore read rows() straight after it.
    EXPECT_FALSE(f.SearchOptionOk());
    EXPECT_TRUE(dialogs.shown().back().labels.contains(u"حساب مربوطه را انتخاب نمائيد."_s))
        << dialogs.shown().back().labels.join(u" | "_s).toStdString();

    choose(f, u"10010091"_s);
    EXPECT_TRUE(f.SelectedAccHasChild);
    EXPECT_EQ(f.LbCodeAcc->text(), u"10010091"_s);
    EXPECT_TRUE(f.PSearchOption->isVisible()) << "the date panel follows the choice";

    // Five months: seven columns in reverse field order, the code last.
    f.AzEdit->setText(u"1403/01/01"_s);
    f.TaEdit->setText(u"1403/05/20"_s);
    ASSERT_TRUE(f.SearchOptionOk());
    finreports::ReportRows& rows = *f.rows();
    // Five months plus name and code. Reversed, month 5 is column 0, month 1 column 4, the name 5
    // and the code 6.
    ASSERT_EQ(rows.columnCount(), 7);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), solarMonthName(5) + u" 1403"_s);
    EXPECT_EQ(rows.headerData(5, Qt::Horizontal).toString(), u"نام حساب"_s);
    EXPECT_EQ(rows.headerData(6, Qt::Horizontal).toString(), u"کد حساب"_s);
    ASSERT_EQ(rows.rowCount(), 2) << "the parent's children";
    EXPECT_EQ(rows.value(0, u"Acc_Code"_s).toString(), u"1001009100001"_s);
    // The month columns carry a running balance: 100 from month 1 plus 5 from month 4 gives 105. A
    // month's movement alone would be 5.
    EXPECT_EQ(rows.value(0, solarMonthName(4) + u" 1403"_s).toLongLong(), 105 * 10000);
    EXPECT_EQ(rows.value(1, solarMonthName(2) + u" 1403"_s).toLongLong(), 40 * 10000);

    // A detail account is reported as itself.
    f.OpenAccountList();
    choose(f, u"1001009100002"_s);
    EXPECT_FALSE(f.SelectedAccHasChild);
    // The dates typed for the parent still stand, so only the account changes between the two
    // runs.
    ASSERT_TRUE(f.SearchOptionOk());
    ASSERT_EQ(f.rows()->rowCount(), 1);
    EXPECT_EQ(f.rows()->value(0, u"Acc_Code"_s).toString(), u"1001009100002"_s);

    // Printing shows the grid as it stands.
    const report::PreparedReport printed = f.printedReport();
    // Stops here if nothing was laid out, because the next lines index the first page.
    ASSERT_GE(printed.pageCount(), 1);
    EXPECT_TRUE(printed.pages[0].containsText(u"1001009100002"_s));
    EXPECT_TRUE(printed.pages[0].containsText(u"صندوق ب"_s));
    EXPECT_TRUE(printed.pages[0].containsText(u"40"_s));
}

TEST_P(MonthComparisonFormsTest, TheListShowsOnlyTheAccountsTheUserMaySee)
{
    // Replaces the ALL given in SetUp with a comma-separated list of two codes. It must be stored
    // before the forms load their lists.
    db().exec(uR"sql(UPDATE Users SET Vi_Acc = '10010091,1001009100001' WHERE User_code = 5001)sql"_s);
    TFCompareMonthForAcc f(FDM1->MSConnection1, u"5001'--"_s);
    f.show();
    EXPECT_EQ(f.P_Code->rows()->rowCount(), 0) << "a code matching no user, bound as a value, sees nothing";
    // The same database and the real user code give exactly the two listed accounts, which shows
    // that the empty list above comes from the code and not from missing data.
    TFCompareMonthForAcc g(FDM1->MSConnection1, u"5001"_s);
    g.show();
    EXPECT_EQ(g.P_Code->rows()->rowCount(), 2);
}

OUTLET_ON_FORM_ENGINES(MonthComparisonFormsTest);

} // namespace month_comparison_forms_test
