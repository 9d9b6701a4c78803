// The renumbering form: its date-ordered list, the question only Yes passes, and the refusal of a voucher
// held open elsewhere.
#include "AccountsFormFixture.h"

#include "accounts/USortSanad.h"
#include "core/data/TMSQuery.h"
#include "server/accounts/VoucherRenumbering.h"
#include "server/accounts/YearVouchers.h"

#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Each test starts on a year whose opening voucher already holds number 1, so the vouchers a test
// makes are numbered from 2 in creation order. The helpers read the result from two sides:
// listed() from the grid, numbers() from the table.
class USortSanadTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated);
    }
    // A voucher dated `day` with a balanced pair of lines unless empty; its A_Num.
    qint64 voucher(QDate day, bool lines = true)
    {
        // New_Heads gets no date here, so the day must be set before the call for the voucher to
        // carry it.
        setToday(day);
        const auto r = db().call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        // Types 0 and 1 get the same price, so the two lines cancel out. With `lines` false the
        // loop does not run and the header stays empty.
        for (int type = 0; lines && type < 2; ++type) {
            db().call(u"N_Sanad_Record;1"_s, {{u"Num"_s, r.returnValue},
                                              {u"Acc_Code"_s, type == 0 ? u"10030001"_s : u"40010001"_s},
                                              {u"Type"_s, type},
                                              {u"price"_s, 70000}});
        }
        return r.returnValue;
    }
    QStringList listed(const TFSortSanad& f) // the old-number column, in grid order
    {
        QStringList out;
        for (int r = 0; r < f.Tv_Sanad->rowCount(); ++r)
            out << f.Tv_Sanad->item(r, 4)->text();
        return out;
    }
    QList<qint64> numbers()
    {
        // M_Num is what renumbering changes. Ordering by A_Num keeps each voucher at its place in
        // the result, so lists taken before and after can be compared item by item.
        QList<qint64> out;
        for (const auto& row : db().query(uR"sql(SELECT M_Num FROM HeadS ORDER BY A_Num)sql"_s).rows)
            out << row[0].toLongLong();
        return out;
    }
    static const QString kQuestion;
};

// The pieces join into one literal and are compared character by character, line breaks included.
const QString USortSanadTest::kQuestion =
    u"با انجام اين عمل در ابتدا سندهاي خالي (سندهاي بدون داده ) حذف شده \r\n"
    "و سپس تمامي اسناد بر اساس تاريخ آنها مجدداً شماره گذاري خواهند شـد.\r\n\r\n"
    "آيا مايل به انجام اين عمليات مي باشيد؟"_s;

TEST_P(USortSanadTest, ListsByDateAndRenumbersOnlyOnYes)
{
    voucher({2025, 4, 2});         // 2
    voucher({2025, 3, 22}, false); // 3, empty
    voucher({2025, 3, 28});        // 4
    voucher({2025, 3, 28});        // 5
    TFSortSanad f(&conn, 5001);
    // The opening voucher leads, 3 is of 22 March, 4 and 5 share 28 March, and 2 is of 2 April
    // although it was made first.
    EXPECT_EQ(listed(f), (QStringList{u"1"_s, u"3"_s, u"4"_s, u"5"_s, u"2"_s}))
        << "by date, the old number breaking ties";
    EXPECT_FALSE(f.B_Select->isEnabled());
    EXPECT_FALSE(f.SpeedButton1->isEnabled());

    const QList<qint64> before = numbers();
    for (int answer : {MrNo, MrClose, MrCancel}) {
        // A new script for each answer keeps the texts of one round out of the next.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(answer);
        f.BtnSortSanadClick();
        EXPECT_EQ(texts(dialogs), QStringList{kQuestion});
        EXPECT_EQ(numbers(), before) << answer;
        EXPECT_TRUE(f.listOpen());
    }

    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.BtnSortSanadClick();
    EXPECT_EQ(texts(dialogs), (QStringList{kQuestion, u"عمليات مورد نظر به درستي انجام شد"_s}))
        << texts(dialogs).join(u"\n"_s).toStdString();
    EXPECT_TRUE(f.listOpen());
    // The empty voucher, old number 3, has gone, so four rows are left.
    EXPECT_EQ(listed(f), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s})) << "the list is read again";
    // In creation order: 1 stays, 2 of 2 April becomes 4, 3 is deleted, and 4 and 5 become 2 and
    // 3.
    EXPECT_EQ(numbers(), (QList<qint64>{1, 4, 2, 3}));
}

TEST_P(USortSanadTest, AVoucherHeldElsewhereIsNamedAndTheListReopens)
{
    voucher({2025, 4, 2});
    voucher({2025, 3, 28});
    // The hold has to belong to another session than the form's, and it lasts while `other` is in
    // scope.
    auto other = inst->connect(u"Shop_1403"_s);
    ASSERT_EQ(other->call(u"Hold_Voucher;1"_s, {{u"Form"_s, u"FSanad"_s}, {u"M_Num"_s, 2}, {u"Hold"_s, 1}})
                  .returnValue,
              server::accounts::VoucherHeld);
    const QList<qint64> before = numbers();
    TFSortSanad f(&conn, 5001);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.BtnSortSanadClick();
    ASSERT_EQ(texts(dialogs).size(), 2);
    // The message names the holder's station, which is looked up by the session id of the second
    // connection. The user name is expected to be empty.
    QString host;
    for (const engine::SessionRow& s : inst->engine().sessions())
        if (s.spid == other->sessionId())
            host = s.host;
    ASSERT_FALSE(host.isEmpty());
    EXPECT_EQ(texts(dialogs).last(),
              u"سندي در ايستگاه «%1» توسط کاربر «%2» باز است ؛ پس از بستن آن دوباره اقدام نماييد"_s.arg(
                  host, QString()));
    EXPECT_EQ(numbers(), before);
    EXPECT_TRUE(f.listOpen());
    EXPECT_EQ(f.Tv_Sanad->rowCount(), 3);
}

OUTLET_ON_FORM_ENGINES(USortSanadTest);

} // namespace
