// One finalised voucher in the standard layout: loading by number (looked up when loaded), the whole
// account names by level, navigation at both ends and never onto the opening voucher.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/UEstandardSanad.h"
#include "base/Currency.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

// Drives the standard voucher form against vouchers written through the server procedures, then
// reads the result back from its widgets. Each voucher has two numbers: the key returned by
// New_Heads, under which its lines are stored, and M_Num, which finalises it and is typed into the
// form's number box. Helpers create the header, add a debit and a credit line and, if asked,
// finalise. Vouchers must exist before the form loads or navigates, since the form shows what the
// database holds at that moment.
class UEstandardSanadTest : public AccountsFormFixture
{
protected:
    // A balanced voucher of `raw` from the bank to the cash box; finalised when asked. Its M_Num.
    int voucher(qint64 raw, bool finalise = true)
    {
        // The return value keys the lines below; the M_Num output is what callers get back,
        // because the form searches by it.
        const auto head = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        const int a = head.returnValue;
        // The same amount goes in as Type 0 on the cash box and Type 1 on the bank, which is what
        // keeps the voucher balanced.
        for (const auto& [acc, type] : {std::pair{kCash, 0}, std::pair{kBank, 1}})
            EXPECT_GT(
                db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                                  {u"Acc_Code"_s, acc},
                                                  {u"Type"_s, type},
                                                  {u"price"_s, QVariant::fromValue(Currency::fromRaw(raw))},
                                                  {u"Comment"_s, QVariant()},
                                                  {u"ExpenseCenter"_s, QVariant()},
                                                  {u"NOTE"_s, u"انتقال"_s},
                                                  {u"message"_s, 0}})
                    .returnValue,
                0);
        const int m = head.output(u"M_Num"_s).toInt();
        if (finalise)
            fix(m);
        return m;
    }
    void fix(int m)
    {
        // 21 March 2025 is the first day of 1404 in the Persian calendar, the day the first test
        // reads as 1404/01/01.
        EXPECT_EQ(db().call(u"Sodore_Sanad;1"_s,
                            {{u"M_Num"_s, m}, {u"S_Date"_s, QDateTime(QDate(2025, 3, 21), {})}})
                      .output(u"Mes"_s)
                      .toInt(),
                  server::accounts::Finalised);
    }
    QString nameOf(const QString& code)
    {
        // Trimmed, so that blanks around the stored name cannot upset the comparison with the
        // grid's text.
        return db()
            .scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, code}})
            .toString()
            .trimmed();
    }
    static QString cell(const TFEstandardSanad& f, int row, int column)
    {
        // item() is null for a cell that was never filled; an empty string then gives a failed
        // comparison instead of a crash.
        const auto* item = f.cxGrid1DBTableView1->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_P(UEstandardSanadTest, ShowsTheLargestFinalisedVoucherWithWholeNamesByLevel)
{
    voucher(10000);
    // The expected voucher is neither the first nor the last one made: 10000 is finalised but
    // smaller in number, 30000 is later but still open.
    const int last = voucher(25000);
    voucher(30000, false);
    TFEstandardSanad f(&conn);
    f.FormShow();
    EXPECT_EQ(f.SEdit1->text(), QString::number(last));
    EXPECT_EQ(f.Edit1->text(), u"1404/01/01"_s);
    EXPECT_EQ(f.EdBedeh->text(), Currency::fromRaw(25000).formatGrouped());
    // Two lines give four rows, a general account row before each account row. The assertion stops
    // here if rows are missing, before the loop reads them.
    ASSERT_EQ(f.cxGrid1DBTableView1->rowCount(), 4);
    const QStringList codes{kGeneral, kCash, kGeneral, kBank};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(f, r, 6), codes[r]);
        EXPECT_EQ(cell(f, r, 7), QString::number(r + 1));
    }
    EXPECT_EQ(cell(f, 0, 5), nameOf(kGeneral));
    EXPECT_EQ(cell(f, 1, 5), u"    "_s + nameOf(kCash)); // the whole name, one step in
    EXPECT_EQ(cell(f, 1, 2), Currency::fromRaw(25000).formatGrouped());
    EXPECT_EQ(cell(f, 1, 4), u"انتقال"_s);
    // The general rows carry the totals, debit in column 1 and credit in column 0, while the
    // account's own amount stands in column 2.
    EXPECT_EQ(cell(f, 0, 1), Currency::fromRaw(25000).formatGrouped());
    EXPECT_EQ(cell(f, 2, 0), Currency::fromRaw(25000).formatGrouped());
}

TEST_P(UEstandardSanadTest, UnfinalisedNumberIsRefusedAndOneFinalisedLaterIsFound)
{
    voucher(10000);
    const int open = voucher(20000, false);
    TFEstandardSanad f(&conn);
    f.FormShow();
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SEdit1->setText(QString::number(open));
    EXPECT_FALSE(f.LoadVoucher());
    EXPECT_EQ(texts(dialogs), QStringList{TFEstandardSanad::NotFoundText()});
    // The same form and the same typed number now succeed, so the lookup must query again on each
    // load and not rely on what FormShow saw.
    fix(open);
    EXPECT_TRUE(f.LoadVoucher());
    EXPECT_EQ(f.EdBestan->text(), Currency::fromRaw(20000).formatGrouped());
}

TEST_P(UEstandardSanadTest, NavigationStopsAtBothEndsAndNeverReachesTheOpeningVoucher)
{
    ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated);
    // The opening header is marked as finalised too, so leaving it out of navigation has to depend
    // on its being the opening voucher and not on its state.
    db().exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"_s);
    const int first = voucher(10000), second = voucher(20000), third = voucher(30000);
    voucher(40000, false);
    struct NavCase {
        QString start;
        int direction;
        int expected;
    };
    // Besides the two ends, the cases start from places with no finalised voucher to stand on: 99
    // is past the end, so stepping back gives the third, and an empty box or the opening number
    // also leads to the third.
    const QList<NavCase> cases = {
        {QString::number(first), 1, second},
        {QString::number(third), 1, third},
        {QString::number(second), -1, first},
        {QString::number(first), -1, first},
        {u"99"_s, -1, third},
        {QString(), 1, third},
        {QString::number(server::accounts::kOpeningVoucherNumber), 1, third},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " " + std::to_string(c.direction));
        // A new form for every case keeps the previous position out of the result; FormShow is not
        // called, so the text in the box is the only starting point.
        TFEstandardSanad f(&conn);
        f.SEdit1->setText(c.start);
        c.direction > 0 ? f.Next() : f.Previous();
        EXPECT_EQ(f.SEdit1->text(), QString::number(c.expected));
        // The opening header's key is -1, so a positive key confirms that an ordinary voucher is
        // shown.
        EXPECT_GT(f.shownANum(), 0);
    }
}

TEST_P(UEstandardSanadTest, NothingShownPrintsNothing)
{
    TFEstandardSanad f(&conn);
    f.FormShow();
    EXPECT_EQ(f.cxGrid1DBTableView1->rowCount(), 0);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.Print();
    EXPECT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});
}

OUTLET_ON_FORM_ENGINES(UEstandardSanadTest);

} // namespace
