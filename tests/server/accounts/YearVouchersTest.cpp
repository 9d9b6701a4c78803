// The opening voucher, the daily voucher opened at connect, and the removal of empty vouchers.
#include "AccountsFixture.h"
#include "support/TestFiles.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{
using testsupport::kBank;
using testsupport::kCash;

// Checks how a year's vouchers begin and get cleaned up, by calling the procedures on a small
// chart of accounts and reading the headers back. Each test builds its vouchers with voucherOn()
// under a chosen day, fills some with addLine(), runs one procedure and compares the sorted
// voucher numbers. Numbers are handed out in sequence, so the expected lists depend on the order
// in which vouchers are made. The opening voucher holds number 1 and has to be made before any
// ordinary one takes it.
class YearVouchersTest : public AccountsFixture
{
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        // Shorter codes come first, so that a parent account exists before the accounts beneath
        // it.
        for (const QString& code : {u"1"_s, u"1001"_s, kCash, kBank})
            ASSERT_EQ(newAccount(code, false), AccountCreated);
    }

    // A new voucher dated `day`; its M_Num.
    int voucherOn(QDate day)
    {
        // The server's day is changed only for this one call and then set to kToday, whatever it
        // was before. Later calls in the test therefore run on kToday.
        setToday(day);
        const auto r = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        setToday(kToday);
        EXPECT_GT(r.returnValue, 0);
        return r.output(u"M_Num"_s).toInt();
    }
    // Callers know the voucher by its number, but a line needs the header's key, so that is looked
    // up first. A failed ASSERT leaves only this helper; the calling test continues.
    void addLine(int mNum, const QString& acc, int type, qint64 raw)
    {
        const int a =
            db->scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}}).toInt();
        ASSERT_GT(db->call(u"N_Sanad_Record;1"_s,
                           {{u"Num"_s, a}, {u"Acc_Code"_s, acc}, {u"Type"_s, type}, {u"price"_s, raw}})
                      .returnValue,
                  0);
    }
    // Reads 1 for a finalised voucher and 0 for an open one.
    int fixedFlag(int mNum)
    {
        return db->scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}}).toInt();
    }
    // Sorted, so one comparison shows missing, extra and surviving vouchers together.
    QList<int> numbers()
    {
        QList<int> out;
        for (const auto& row : db->query(uR"sql(SELECT M_Num FROM HeadS ORDER BY M_Num)sql"_s).rows)
            out << row[0].toInt();
        return out;
    }
    // An empty list still sends a row set with its M_Num column, so choosing nothing reaches the
    // procedure as zero rows.
    engine::ProcResult deleteEmpty(const QList<int>& chosen)
    {
        engine::ResultSet rows;
        rows.columns = {u"M_Num"_s};
        for (int m : chosen)
            rows.rows.append(QVariantList{m});
        return db->call(u"Del_EmptySanad;1"_s, {{u"EmptySanad"_s, QVariant::fromValue(rows)}});
    }

    // The two days lie on either side of the Persian new year: 2025-03-21 is 1404/01/01 and the
    // day before is 1403/12/30.
    const QDate kToday{2025, 3, 21};
    const QDate kYesterday{2025, 3, 20};
};

// The second call must report the existing voucher and leave a single header. The voucher is also
// recorded in Special_Voucher as OpenAcc.
TEST_P(YearVouchersTest, OpeningVoucherIsMadeOnceUnderTheYearsFirstNumber)
{
    EXPECT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated);
    EXPECT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningExists);
    const auto head = db->query(uR"sql(SELECT A_Num, M_Num, Fiexd, User_FDate FROM HeadS)sql"_s);
    ASSERT_EQ(head.rowCount(), 1);
    EXPECT_EQ(head.rows[0][0].toInt(), kOpeningVoucherKey);
    EXPECT_EQ(head.rows[0][1].toInt(), kOpeningVoucherNumber);
    EXPECT_EQ(head.rows[0][3].toString(), u"1404/01/01"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT S_Type FROM Special_Voucher WHERE A_Num = -1)sql"_s).toString(),
              u"OpenAcc"_s);
    EXPECT_EQ(voucherOn(kToday), 2) << "ordinary vouchers follow the opening voucher";
}

// An ordinary voucher made first gets number 1. The refusal must leave neither a second header nor
// a stray Special_Voucher row.
TEST_P(YearVouchersTest, OpeningVoucherRefusedWhileItsNumberIsTaken)
{
    ASSERT_EQ(voucherOn(kToday), 1);
    EXPECT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningNumberTaken);
    EXPECT_EQ(count(u"HeadS"_s), 1);
    EXPECT_EQ(count(u"Special_Voucher"_s), 0);
}

TEST_P(YearVouchersTest, DailyVoucherByActionType)
{
    // The state of the newest voucher before the call. None means that there are no headers at
    // all, not even the opening voucher.
    enum Last { None, Today, YesterdayBalanced, YesterdayUnbalanced, YesterdayEmpty };
    struct Case {
        const char* action;
        Last last;
        int code;
        QList<int> numbers; // every header's M_Num afterwards (1 is the opening voucher)
        // With NS and no headers the result is {1, 2}: the call makes the opening voucher as well
        // as the day's own. FL finalises the last voucher only if it is from an earlier day and
        // balanced, and lower case works the same. The return code tells whether finalising took
        // place, since a new voucher is opened either way.
        int lastFixed;      // Fiexd of the former last voucher (2) afterwards; -1 when there is none
    } cases[] = {
        {"NO", None, DailyNothingToDo, {}, -1},
        {"", YesterdayBalanced, DailyNothingToDo, {1, 2}, 0},
        {"NS", None, DailyVoucherOpened, {1, 2}, -1},
        {"NS", Today, DailyNothingToDo, {1, 2}, 0},
        {"NS", YesterdayBalanced, DailyVoucherOpened, {1, 2, 3}, 0},
        {"FL", Today, DailyNothingToDo, {1, 2}, 0},
        {"FL", YesterdayBalanced, DailyLastFinalisedAndOpened, {1, 2, 3}, 1},
        {"fl", YesterdayBalanced, DailyLastFinalisedAndOpened, {1, 2, 3}, 1},
        // A voucher that cannot be finalised stays open; the new day still gets its voucher.
        {"FL", YesterdayUnbalanced, DailyVoucherOpened, {1, 2, 3}, 0},
        {"FL", YesterdayEmpty, DailyVoucherOpened, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " case " + std::to_string(int(c.last)));
        // Each case starts from empty tables, so numbering begins at 1 again and the former last
        // voucher is number 2 wherever there is one.
        db->exec(uR"sql(DELETE FROM Sanad)sql"_s);
        db->exec(uR"sql(DELETE FROM HeadS)sql"_s);
        db->exec(uR"sql(DELETE FROM Special_Voucher)sql"_s);
        if (c.last != None) {
            ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated);
            const int m = voucherOn(c.last == Today ? kToday : kYesterday);
            // YesterdayEmpty gets no lines. The unbalanced voucher has 10000 on debit and 9999 on
            // credit, so a difference of one unit is enough to keep it open.
            if (c.last == YesterdayBalanced || c.last == YesterdayUnbalanced || c.last == Today) {
                addLine(m, kCash, 0, 10000);
                addLine(m, kBank, 1, c.last == YesterdayUnbalanced ? 9999 : 10000);
            }
        }
        const auto r = db->call(u"SetFixLastSanad;1"_s, {{u"ActionType"_s, QString::fromLatin1(c.action)}});
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_EQ(numbers(), c.numbers);
        if (c.lastFixed >= 0) {
            EXPECT_EQ(fixedFlag(2), c.lastFixed);
        }
        // The newly opened voucher has the highest number, so the last entry of the expected list
        // is also the number the call must return. It is dated today even when the previous
        // voucher is from yesterday.
        if (c.code != DailyNothingToDo) {
            const int opened = c.numbers.last();
            EXPECT_EQ(r.output(u"M_Num"_s).toInt(), opened);
            EXPECT_EQ(
                db->scalar(uR"sql(SELECT User_FDate FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, opened}})
                    .toString(),
                u"1404/01/01"_s);
        }
    }
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE Fiexd = 1 AND T_BEDEH <> T_BESTAN)sql"_s).toInt(),
        0);
}

// Yesterday's voucher is number 2, so all four stations find the day without a voucher. Only one
// may open number 3; a check and insert that could overlap would show up as 4 or more.
TEST_P(YearVouchersTest, WorkstationsConnectingOnANewDayOpenOneDailyVoucher)
{
    ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated);
    voucherOn(kYesterday);
    constexpr int stations = 4;
    std::vector<std::thread> threads;
    // Sized before the threads start, with one slot for each, so they write without a lock. The
    // texts are read only after every thread has been joined.
    std::vector<std::string> errors(stations);
    for (int i = 0; i < stations; ++i)
        threads.emplace_back([this, i, &errors] {
            // An exception leaving a thread function would end the whole test program, so it is
            // kept as text and reported afterwards.
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                c->call(u"SetFixLastSanad;1"_s, {{u"ActionType"_s, u"NS"_s}});
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    for (auto& t : threads)
        t.join();
    for (const std::string& e : errors)
        EXPECT_EQ(e, "");
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
}

// Six vouchers are made and only 2 and 5 may be offered: 1 is the opening voucher, 3 has a line, 4
// is marked special and 6 is the newest. Number 5 shows that an empty voucher after a special one
// is still found.
TEST_P(YearVouchersTest, EmptyVoucherListSparesOpeningNewestFilledAndSpecialVouchers)
{
    ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated); // 1, empty
    const int empty = voucherOn(kToday);                                        // 2
    const int filled = voucherOn(kToday);                                       // 3
    addLine(filled, kCash, 0, 10000);
    const int closing = voucherOn(kToday); // 4
    // Voucher 4 has no lines either, so this row alone keeps it off the list.
    db->exec(uR"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) SELECT A_Num, M_Num, 'CloseAcc' FROM HeadS
        WHERE M_Num = :M)sql"_s,
             {{u"M"_s, closing}});
    const int alsoEmpty = voucherOn(kToday); // 5
    voucherOn(kToday);                       // 6, the newest
    const engine::ResultSet list = emptyVouchers(*db);
    QList<int> offered;
    for (const auto& row : list.rows)
        offered << row[0].toInt();
    EXPECT_EQ(offered, (QList<int>{empty, alsoEmpty}));
    for (const char* column : {"M_Num", "Mandeh", "Tarikh"})
        EXPECT_GE(list.columnIndex(QString::fromLatin1(column)), 0) << column;
}

TEST_P(YearVouchersTest, DeletingEmptyVouchersIsAllOrNothing)
{
    ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated);
    for (int i = 0; i < 4; ++i)
        voucherOn(kToday); // 2..5
    // Apart from the empty choice, each list pairs the deletable voucher 2 with one that must
    // stay. If the rows were deleted one by one without undoing, 2 would be missing afterwards.
    struct Case {
        QList<int> chosen;
        int code;
    } refused[] = {
        {{}, EmptyNoneChosen},
        {{2, kOpeningVoucherNumber}, EmptyNoLongerEmpty}, // the opening voucher is never deleted
        {{2, 5}, EmptyNoLongerEmpty},                     // the newest neither
        {{2, 42}, EmptyNoLongerEmpty},                    // gone meanwhile
    };
    for (const Case& c : refused) {
        EXPECT_EQ(deleteEmpty(c.chosen).returnValue, c.code);
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5})) << "a refused deletion removes nothing";
    }
    // The line makes voucher 3 non-empty at the time of the call, so emptiness has to be checked
    // again on deletion and not taken from the list the user saw.
    addLine(3, kCash, 0, 500); // another workstation filled 3 after the list was read
    EXPECT_EQ(deleteEmpty({2, 3}).returnValue, EmptyNoLongerEmpty);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5}));

    // On success the return value is the number of vouchers removed. The rest keep their numbers,
    // so gaps remain at 2 and 4.
    const auto done = deleteEmpty({2, 4});
    EXPECT_EQ(done.returnValue, 2);
    EXPECT_EQ(numbers(), (QList<int>{1, 3, 5}));
}

OUTLET_ON_ALL_ENGINES(YearVouchersTest);

} // namespace
