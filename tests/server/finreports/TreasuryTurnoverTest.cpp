// The turnover of a treasury account on both engines: the brought-forward sums and the running balance with
// its side, a line on the start day under either date kind of the company, the money voucher behind a line,
// and the three listings of reconciliation marks.
#include "BookFixture.h"

#include "server/engine/Engine.h"
#include "server/finreports/TreasuryTurnover.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury_turnover_test
{

// kCash is the parent of the two thirteen-character accounts. kBox is the account whose turnover
// is asked for, and kOther takes the opposite side of each voucher so that all of them balance.
const QString kCash = u"10010001"_s;
const QString kBox = u"1001000100001"_s;
const QString kOther = u"1001000100002"_s;

class TreasuryTurnoverTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        addAccount(kBox, u"صندوق مرکزي"_s, 4, kCash);
        addAccount(kOther, u"صندوق دوم"_s, 4, kCash);
        // Brought forward 500 and 200; in the period 300 and 100 credited.
        addVoucher(1, 1, u"2025-03-20"_s, u"1403/12/30"_s,
                   {{"1001000100001", "500", nullptr}, {"1001000100002", nullptr, "500"}});
        // Like voucher 1 it falls before 1 April, the start turnover() asks from, so it counts in
        // the brought-forward credit and is not listed.
        addVoucher(2, 2, u"2025-03-25"_s, u"1404/01/05"_s,
                   {{"1001000100001", nullptr, "200"}, {"1001000100002", "200", nullptr}});
        // The notes on this voucher and the next differ, which lets the listing test tell the two
        // lines apart.
        addVoucher(3, 3, u"2025-04-05"_s, u"1404/01/16"_s,
                   {{"1001000100001", nullptr, "300", "اول"}, {"1001000100002", "300", nullptr}});
        addVoucher(4, 4, u"2025-04-10"_s, u"1404/01/21"_s,
                   {{"1001000100001", nullptr, "100", "دوم"}, {"1001000100002", "100", nullptr}});
        auto master = inst->connect();
        // Ties the year database to company 1. The option row below belongs to the same company,
        // and its date kind of 0 is the starting point for each test.
        master->exec(uR"sql(INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1404', :Db))sql"_s,
                     {{u"Db"_s, db->database()}});
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, ViewRep_Date_Kind) VALUES (1, 0))sql"_s);
    }
    // Asks for kBox over April 2025. The default of "2" lists lines with and without a
    // reconciliation mark.
    engine::ProcResult turnover(const QVariant& verify = u"2"_s)
    {
        return db->call(u"usp_RepSpecialAccCode;1"_s, {{u"AccCode"_s, kBox},
                                                       {u"AzDate"_s, QDate(2025, 4, 1)},
                                                       {u"TaDate"_s, QDate(2025, 4, 30)},
                                                       {u"VerifyKind"_s, verify}});
    }
    // Stored money is in ten-thousandths, so 5000000 reads as 500. Fractions are cut off, which
    // loses nothing with the whole amounts used here.
    static qint64 rials(const engine::ResultSet& r, int row, const QString& column)
    {
        return r.value(row, column).toLongLong() / 10000;
    }
};

TEST_P(TreasuryTurnoverTest, BroughtForwardThenTheRunningBalanceAndItsSide)
{
    const auto r = turnover();
    ASSERT_EQ(r.resultSets.size(), 2);
    // The lines come first and the sums second; the sums are a single row.
    const auto& totals = r.resultSets[1];
    // M_ columns hold what came before the range (500 debit, 200 credit) and D_ columns what falls
    // inside it (300 + 100 = 400 credit).
    EXPECT_EQ(rials(totals, 0, u"M_Bedeh"_s), 500);
    EXPECT_EQ(rials(totals, 0, u"M_Bestan"_s), 200);
    EXPECT_EQ(rials(totals, 0, u"D_Bedeh"_s), 0);
    EXPECT_EQ(rials(totals, 0, u"D_Bestan"_s), 400);
    const auto& lines = r.resultSets[0];
    ASSERT_EQ(lines.rowCount(), 2);
    // Positions are checked as well as names, here and for columns 11 and 12.
    EXPECT_EQ(lines.columns.mid(0, 2), (QStringList{u"M_Num"_s, u"NuMoney"_s}));
    EXPECT_EQ(lines.columns.at(11), u"RecVerify"_s);
    EXPECT_EQ(lines.columns.at(12), u"SRecID"_s);
    // The running balance starts from what was brought forward: 500 - 200 - 300 = 0, which has the
    // side "-". The next credit of 100 takes it to the credit side, and the amount is shown
    // unsigned with the side in Tash.
    EXPECT_EQ(rials(lines, 0, u"Mandeh"_s), 0);
    EXPECT_EQ(lines.value(0, u"Tash"_s).toString(), u"-"_s);
    EXPECT_EQ(rials(lines, 1, u"Mandeh"_s), 100);
    EXPECT_EQ(lines.value(1, u"Tash"_s).toString(), u"بس"_s);
    EXPECT_EQ(lines.value(0, u"NuMoney"_s).toString(), u"0"_s) << "no money voucher behind it";
}

TEST_P(TreasuryTurnoverTest, ALineOnTheStartDayUnderEitherDateKind)
{
    // A voucher of the day before whose line carries the start day as its own date.
    addVoucher(5, 5, u"2025-03-31"_s, u"1404/01/11"_s,
               {{"1001000100001", "50", nullptr}, {"1001000100002", nullptr, "50"}});
    // Only the lines' date moves to 1 April; the header stays on 31 March. The voucher is thus
    // before the range by one date and on its first day by the other.
    db->exec(uR"sql(UPDATE Sanad SET tarikh = '2025-04-01 00:00:00' WHERE Num = 5)sql"_s);
    struct Case {
        const char* name;
        int kind;
        qint64 broughtForward;
        int lines;
    };
    // By the voucher's date the 50 is brought forward, 500 + 50 = 550, and two lines remain. By
    // the line's own date it is inside the range, so 500 stays brought forward and three lines are
    // listed.
    const Case cases[] = {{"the voucher's date", 0, 550, 2}, {"the line's own date", 1, 500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst->connect()->exec(uR"sql(UPDATE Co_Options SET ViewRep_Date_Kind = :K)sql"_s, {{u"K"_s, c.kind}});
        const auto r = turnover();
        EXPECT_EQ(rials(r.resultSets[1], 0, u"M_Bedeh"_s), c.broughtForward);
        EXPECT_EQ(r.resultSets[0].rowCount(), c.lines);
    }
}

TEST_P(TreasuryTurnoverTest, TheMoneyVoucherBehindALineAndTheReconciliationListings)
{
    // The line will store the generated LinkId, not 77, so the expected 77 can only appear if the
    // link is followed.
    const qint64 link =
        db->scalar(uR"sql(INSERT INTO LinkNumber (NuMoney) VALUES (77) RETURNING LinkId)sql"_s).toLongLong();
    // Restricted to kBox's line of voucher 3. Voucher 4 stays unmarked, so each kind of listing
    // has a line to tell it by.
    db->exec(uR"sql(UPDATE Sanad SET Act_Code = :L, RecVerify = 1 WHERE Num = 3 AND Acc_Code = :A)sql"_s,
             {{u"L"_s, link}, {u"A"_s, kBox}});
    const auto all = turnover();
    ASSERT_EQ(all.resultSets[0].rowCount(), 2);
    EXPECT_EQ(all.resultSets[0].value(0, u"NuMoney"_s).toString(), u"77"_s);
    struct Case {
        QVariant kind;
        QStringList notes;
    };
    // "1" lists the marked line, "0" the unmarked one and "2" both, in date order.
    const Case cases[] = {{u"1"_s, {u"اول"_s}}, {u"0"_s, {u"دوم"_s}}, {u"2"_s, {u"اول"_s, u"دوم"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toString().toStdString());
        const auto r = turnover(c.kind);
        QStringList notes;
        for (int i = 0; i < r.resultSets[0].rowCount(); ++i)
            notes << r.resultSets[0].value(i, u"NOTE"_s).toString();
        EXPECT_EQ(notes, c.notes);
        // The period's sums do not follow the listing.
        EXPECT_EQ(rials(r.resultSets[1], 0, u"D_Bestan"_s), 400);
    }
}

OUTLET_ON_ALL_ENGINES(TreasuryTurnoverTest);

} // namespace
