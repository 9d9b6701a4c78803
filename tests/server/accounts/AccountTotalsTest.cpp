// The year's switch of the chart's running totals: off, the voucher procedures keep the voucher headers'
// totals and balance flag only; turning it on makes every account's totals again from its lines.
#include "AccountsFixture.h"
#include "support/TestFiles.h"

#include "server/accounts/AccountTotals.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::kBank;
using testsupport::kCash;

// Both tests post their credit lines here without creating the account first, so the code has to
// be in the seed chart.
const QString kSalesAccount = u"40010001"_s;

class AccountTotalsTest : public AccountsFixture
{
protected:
    // The base SetUp reads this flag when it decides whether to empty Accounting_Code, so it must
    // be set by construction time. With a blank chart the lines would have no accounts to land on.
    AccountTotalsTest() { blankChart = false; }
    void SetUp() override
    {
        // Registered ahead of the base SetUp, which creates the year database and opens the
        // connection.
        server::accounts::registerVoucherLineEdit();
        AccountsFixture::SetUp();
        // The return value is the new voucher's number; addLine() and header() work on this one
        // voucher throughout a test.
        aNum = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
    }
    // Type 0 puts the amount on the debit side, type 1 on the credit side. The returned ID is what
    // a later delete or edit of the line needs.
    qint64 addLine(const QString& acc, int type, qint64 amount)
    {
        const auto r = db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, aNum},
                                                        {u"Acc_Code"_s, acc},
                                                        {u"Type"_s, type},
                                                        {u"price"_s, amount},
                                                        {u"NOTE"_s, u"شرح"_s},
                                                        {u"message"_s, 0}});
        EXPECT_GT(r.returnValue, 0);
        return r.output(u"ID"_s).toLongLong();
    }
    void setSwitch(bool on)
    {
        EXPECT_EQ(db->call(u"usp_VoucherTriggers;1"_s, {{u"Enabled"_s, on}}).returnValue, 0);
    }
    // Debit total first, then credit. The account must exist, because the first row is read
    // directly.
    std::pair<qint64, qint64> account(const QString& acc)
    {
        const auto r = db->query(uR"sql(SELECT Bedeh, Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                 {{u"A"_s, acc}});
        return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
    }
    // Debit total, credit total and the balance flag, which is 1 when the two totals agree.
    std::tuple<qint64, qint64, int> header()
    {
        const auto r = db->query(uR"sql(SELECT T_BEDEH, T_BESTAN, Balance FROM HeadS WHERE A_Num = :A)sql"_s,
                                 {{u"A"_s, aNum}});
        return {r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong(), r.rows[0][2].toInt()};
    }
    qint64 aNum = 0;
};

TEST_P(AccountTotalsTest, OffKeepsTheHeaderButNotTheChartAndOnRecomputesTheChart)
{
    addLine(kCash, 0, 70000);
    addLine(kSalesAccount, 1, 70000);
    // No test step has touched the switch yet, so this also shows that a new database keeps the
    // chart's totals.
    EXPECT_EQ(account(kCash), std::make_pair(qint64(70000), qint64(0)));

    setSwitch(false);
    EXPECT_FALSE(server::accounts::accountTotalsKept(*db));
    const qint64 debit = addLine(kCash, 0, 30000);
    EXPECT_EQ(header(), std::make_tuple(qint64(100000), qint64(70000), 0));
    addLine(kSalesAccount, 1, 30000);
    EXPECT_EQ(header(), std::make_tuple(qint64(100000), qint64(100000), 1));
    // Removing the 30000 debit takes the header from 100000 back to 70000 against 100000, so the
    // flag must drop from 1 to 0.
    EXPECT_EQ(db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, debit}}).returnValue >= 0, true);
    EXPECT_EQ(header(), std::make_tuple(qint64(70000), qint64(100000), 0));
    // The chart stayed where the switch left it.
    EXPECT_EQ(account(kCash), std::make_pair(qint64(70000), qint64(0)));
    // The lines now sum to 70000 + 30000 = 100000, yet the total still reads 70000.
    EXPECT_EQ(account(kSalesAccount), std::make_pair(qint64(0), qint64(70000)));

    // Only the sales account can prove the recomputation: the extra cash line came and went while
    // the switch was off, so cash is 70000 either way.
    setSwitch(true);
    EXPECT_TRUE(server::accounts::accountTotalsKept(*db));
    EXPECT_EQ(account(kCash), std::make_pair(qint64(70000), qint64(0)));
    EXPECT_EQ(account(kSalesAccount), std::make_pair(qint64(0), qint64(100000)));
    // No account's totals differ from its lines.
    EXPECT_EQ(db->scalar(uR"sql(
                  SELECT COUNT(*) FROM Accounting_Code A WHERE A.Bedeh <>
                  COALESCE((SELECT SUM(S.BEDEH) FROM Sanad S WHERE S.Acc_Code = A.Acc_Code), 0)
                  OR A.Bestan <> COALESCE((SELECT SUM(S.BESTAN) FROM Sanad S WHERE S.Acc_Code = A.Acc_Code), 0))sql"_s)
                  .toInt(),
              0);
}

TEST_P(AccountTotalsTest, OneChangeOfALineOnTwoAccountsMovesEachByItsOwnDifference)
{
    const qint64 line = addLine(kCash, 0, 50000);
    addLine(kBank, 0, 20000);
    addLine(kSalesAccount, 1, 70000);
    // The cash line becomes a bank line of another amount.
    const auto r = db->call(u"Edit_Sanad_Record;1"_s, {{u"ID"_s, line},
                                                       {u"Acc_Code"_s, kBank},
                                                       {u"Type"_s, 0},
                                                       {u"price"_s, 45000},
                                                       {u"NOTE"_s, u"شرح"_s},
                                                       {u"Comment"_s, QVariant()}});
    EXPECT_GE(r.returnValue, 0);
    // Cash loses the old amount, 50000 - 50000 = 0, while bank gains the new one, 20000 + 45000 =
    // 65000. Using one difference of -5000 for both accounts would fail here.
    EXPECT_EQ(account(kCash), std::make_pair(qint64(0), qint64(0)));
    EXPECT_EQ(account(kBank), std::make_pair(qint64(65000), qint64(0)));
    // The header sees just the net change: 70000 - 50000 + 45000 = 65000, which no longer matches
    // the credit of 70000.
    EXPECT_EQ(header(), std::make_tuple(qint64(65000), qint64(70000), 0));
}

OUTLET_ON_ALL_ENGINES(AccountTotalsTest);

} // namespace
