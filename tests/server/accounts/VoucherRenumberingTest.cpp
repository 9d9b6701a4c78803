// Renumbering the year's vouchers, the vouchers forms hold open, and deleting special vouchers.
#include "AccountsFixture.h"
#include "support/TestFiles.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/VoucherRenumbering.h"
#include "server/accounts/YearVouchers.h"
#include "server/company/Companies.h"

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{
using testsupport::kBank;
using testsupport::kCash;

// An opening voucher, number 1, exists before a case begins, so the vouchers a case makes start at
// 2. voucherOn returns the key A_Num, which renumbering leaves alone; mNumOf turns it into the
// shown number, which renumbering may change.
class VoucherRenumberingTest : public AccountsFixture
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyServer(); // Years: the closed-year refusal
        AccountsFixture::SetUp();
        for (const QString& code : {u"1"_s, u"1001"_s, kCash, kBank})
            ASSERT_EQ(newAccount(code, false), AccountCreated);
        ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s, {}).returnValue, OpeningCreated);
    }

    // A new voucher dated `day`, with a balanced pair of lines unless empty; its A_Num.
    qint64 voucherOn(QDate day, bool withLines = true)
    {
        // New_Heads is given no date and dates the voucher by the current day, so the clock is
        // moved for that one call and then put back.
        setToday(day);
        const auto r = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
        setToday(kToday);
        EXPECT_GT(r.returnValue, 0);
        if (!withLines)
            return r.returnValue;
        // Debits cash and credits bank with 5000. A voucher without this pair counts as empty,
        // which makes it a candidate for removal when renumbering.
        for (int type : {0, 1}) {
            EXPECT_GT(db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, r.returnValue},
                                                       {u"Acc_Code"_s, type == 0 ? kCash : kBank},
                                                       {u"Type"_s, type},
                                                       {u"price"_s, 5000}})
                          .returnValue,
                      0);
        }
        return r.returnValue;
    }
    qint64 mNumOf(qint64 aNum)
    {
        // A voucher that is gone reads as 0, so a case can expect removal in the same way as a
        // number.
        const QVariant m =
            db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}});
        return m.isNull() ? 0 : m.toLongLong();
    }
    // The row copies the number the voucher has at this moment, so a later renumbering has to
    // update the copy too. An unknown key inserts nothing.
    void special(qint64 aNum, const QString& type, const QString& kind, const QString& desc)
    {
        db->exec(uR"sql(
            INSERT INTO Special_Voucher (A_Num, M_Num, S_Desc, S_Type, S_Type_Kind)
            SELECT A_Num, M_Num, :D, :T, :K FROM HeadS WHERE A_Num = :A)sql"_s,
                 {{u"A"_s, aNum}, {u"T"_s, type}, {u"K"_s, kind}, {u"D"_s, desc}});
    }
    // Ordered by key, so a number stays paired with its voucher and a swap shows. Ordered by
    // M_Num, the list could look the same before and after.
    QList<qint64> numbers()
    {
        QList<qint64> out;
        for (const auto& row : db->query(uR"sql(SELECT M_Num FROM HeadS ORDER BY A_Num)sql"_s).rows)
            out << row[0].toLongLong();
        return out;
    }
    engine::ProcResult sort(engine::Connection& c) { return c.call(u"SortSanad;1"_s, {}); }
    // The hold belongs to the connection passed in. Releasing works with number 0 even when the
    // form held another voucher.
    int hold(engine::Connection& c, qint64 mNum, bool on = true)
    {
        return c.call(u"Hold_Voucher;1"_s, {{u"Form"_s, u"FSanad"_s}, {u"M_Num"_s, mNum}, {u"Hold"_s, on}})
            .returnValue;
    }

    const QDate kToday{2025, 3, 21};
};

TEST_P(VoucherRenumberingTest, NumbersByDateAfterTheOpeningVoucherAndKeepsEveryReference)
{
    // In creation order; expected: the new shown number, 0 when removed as empty.
    struct Case {
        QDate day;
        bool lines;
        const char* special; // S_Type_Kind of a closing voucher, or null
        qint64 expected;
    } cases[] = {
        {{2025, 4, 5}, true, nullptr, 6},   // out of date order
        {{2025, 3, 25}, true, nullptr, 3},  // equal dates: the old number first
        {{2025, 3, 22}, false, nullptr, 0}, // empty: removed
        {{2025, 3, 25}, true, nullptr, 4},  //
        {{2025, 3, 30}, true, "tmp", 5},    // a closing voucher is numbered like any other
        {{2025, 3, 23}, false, "perm", 2},  // an empty special voucher stays
        {{2025, 4, 9}, false, nullptr, 7},  // the newest, empty: kept
    };
    // At creation the vouchers carry 2 to 8. Sorted by date, and by old number within 25 March,
    // six of them become 2 to 7. The empty one of 22 March goes; the empty one of 9 April stays
    // because none was created after it.
    QList<qint64> keys;
    for (const Case& c : cases) {
        keys << voucherOn(c.day, c.lines);
        if (c.special)
            special(keys.last(), u"CloseAcc"_s, QString::fromLatin1(c.special), u"بستن حسابها"_s);
    }
    // A document's line and a reconciliation row refer to the voucher by key.
    db->exec(uR"sql(UPDATE Sanad SET Act_Code = 77 WHERE Num = :A)sql"_s, {{u"A"_s, keys[1]}});
    // This voucher moves from 5 to 4, but the row stores its key and so must stay as it is.
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Verified) VALUES (:A, 1))sql"_s, {{u"A"_s, keys[3]}});
    const qint64 lines = count(u"Sanad"_s);

    ASSERT_EQ(sort(*db).returnValue, Renumbered);

    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(mNumOf(keys[i]), cases[i].expected) << "voucher " << i;
    EXPECT_EQ(mNumOf(kOpeningVoucherKey), kOpeningVoucherNumber);
    EXPECT_EQ(count(u"Sanad"_s), lines);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = :A AND Act_Code = 77)sql"_s,
                         {{u"A"_s, keys[1]}})
                  .toInt(),
              2);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Nu_A_Sanad FROM D_VB)sql"_s).toLongLong(), keys[3]);
    EXPECT_EQ(db->scalar(uR"sql(
                  SELECT COUNT(*) FROM Special_Voucher S INNER JOIN HeadS H ON H.A_Num = S.A_Num
                  WHERE S.M_Num = H.M_Num)sql"_s)
                  .toInt(),
              3)
        << "the special rows follow their vouchers' numbers";
    EXPECT_EQ(count(u"VoucherRenumber"_s), 0);
    const auto next = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}});
    EXPECT_EQ(next.output(u"M_Num"_s).toLongLong(), 8);

    // Once numbered, renumbering again changes nothing.
    const QList<qint64> before = numbers();
    // Voucher 8 has to go first: with it present, the empty voucher 7 would no longer be the
    // newest and the second run would remove it. Being the last one made, 8 ends the list and is
    // cut off for the comparison.
    db->exec(uR"sql(DELETE FROM HeadS WHERE M_Num = 8)sql"_s);
    ASSERT_EQ(sort(*db).returnValue, Renumbered);
    EXPECT_EQ(numbers(), QList<qint64>(before.begin(), before.end() - 1));
}

TEST_P(VoucherRenumberingTest, AVoucherCreatedMeanwhileWaitsAndGetsTheNextNumber)
{
    voucherOn({2025, 4, 2});
    voucherOn({2025, 4, 3}, false); // removed: the largest number falls from 4 to 3
    voucherOn({2025, 3, 28});
    // Keeps the renumbering uncommitted while the station asks for a number.
    engine::Transaction tx(*db);
    ASSERT_EQ(sort(*db).returnValue, Renumbered);
    qint64 created = 0;
    std::string error;
    std::thread station([&] {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            created = c->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).output(u"M_Num"_s).toLongLong();
        } catch (const std::exception& e) {
            error = e.what();
        }
    });
    // Gives the station time to reach New_Heads and wait there. Had it read the old numbers, with
    // 4 the largest, it would get 5; after the commit the largest is 3 and it gets 4.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit has to come before the join, since the station is waiting for this transaction to
    // end.
    tx.commit();
    station.join();
    ASSERT_EQ(error, "");
    EXPECT_EQ(created, 4) << "it read the numbers after renumbering, not before";
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(DISTINCT M_Num) FROM HeadS)sql"_s).toInt(), 4);
}

TEST_P(VoucherRenumberingTest, AVoucherHeldOpenRefusesUntilItsConnectionEnds)
{
    const qint64 late = voucherOn({2025, 4, 2});
    voucherOn({2025, 3, 28});
    const QList<qint64> before = numbers();
    auto other = inst->connect(u"Shop_1403"_s);
    ASSERT_EQ(hold(*other, mNumOf(late)), VoucherHeld);
    // The refused hold does not give up the earlier one: renumbering is still refused afterwards.
    EXPECT_EQ(hold(*other, 999), HoldNoVoucher);
    const auto refused = sort(*db);
    EXPECT_EQ(refused.returnValue, RenumberVoucherHeld);
    EXPECT_FALSE(refused.output(u"Host"_s).toString().isEmpty()) << "the refusal names the workstation";
    EXPECT_EQ(numbers(), before);

    // Released, then held by another form of this connection: that refuses too.
    ASSERT_EQ(hold(*other, 0, false), VoucherReleased);
    // Number 0 names no voucher and is accepted all the same, unlike 999, and it blocks
    // renumbering just as a real number does.
    ASSERT_EQ(hold(*db, 0), VoucherHeld);
    EXPECT_EQ(sort(*db).returnValue, RenumberVoucherHeld);
    ASSERT_EQ(hold(*db, 0, false), VoucherReleased);

    // Held by a connection that has ended: it no longer counts.
    ASSERT_EQ(hold(*other, mNumOf(late)), VoucherHeld);
    // No release is sent, so the end of the connection must drop the hold by itself. The late
    // voucher then moves from 2 to 3, behind the one of 28 March.
    other.reset();
    EXPECT_EQ(sort(*db).returnValue, Renumbered);
    EXPECT_EQ(mNumOf(late), 3);
}

TEST_P(VoucherRenumberingTest, AClosedYearRefusesAndChangesNothing)
{
    voucherOn({2025, 4, 2});
    voucherOn({2025, 3, 28});
    const QList<qint64> before = numbers();
    // The year row is written over a connection opened without a database name, and Year_DbNAme
    // ties it to the ledger under test.
    inst->connect()->exec(uR"sql(
        INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
        VALUES (1, '1403', 'Shop_1403', 1, 1))sql"_s);
    EXPECT_EQ(sort(*db).returnValue, VoucherYearClosed);
    EXPECT_EQ(numbers(), before);
}

TEST_P(VoucherRenumberingTest, DeletingSpecialVouchers)
{
    const qint64 temporary = voucherOn({2025, 3, 29});
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, mNumOf(temporary)}}).returnValue, Finalised);
    // By now the voucher is final, and it also gets system-made lines and an unverified
    // reconciliation row. Del_Sanad refuses an ordinary final voucher, but the tmp closing kind
    // still lets this one go.
    db->exec(uR"sql(UPDATE Sanad SET Edit_FLag = 1 WHERE Num = :A)sql"_s, {{u"A"_s, temporary}});
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Verified) VALUES (:A, 0))sql"_s, {{u"A"_s, temporary}});
    special(temporary, u"CloseAcc"_s, u"tmp"_s, u"بستن حسابهاي موقت"_s);
    const qint64 permanent = voucherOn({2025, 3, 30});
    special(permanent, u"CloseAcc"_s, u"perm"_s, u"اختتاميه سال"_s);
    auto del = [this](qint64 m) { return db->call(u"Del_Sanad;1"_s, {{u"Sanad_Nu"_s, m}}).returnValue; };

    // Neither refusal depends on the final mark: the permanent closing voucher was not finalised,
    // so its special row alone protects it.
    EXPECT_EQ(del(kOpeningVoucherNumber), VoucherIsOpening);
    EXPECT_EQ(del(mNumOf(permanent)), VoucherIsYearClosing);
    EXPECT_EQ(del(mNumOf(temporary)), VoucherDeleted);
    EXPECT_EQ(mNumOf(temporary), 0);
    const engine::Params a{{u"A"_s, temporary}};
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = :A)sql"_s, a).toInt(), 0);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Nu_A_Sanad = :A)sql"_s, a).toInt(), 0);
    EXPECT_EQ(count(u"Special_Voucher"_s), 2) << "the opening and the permanent closing rows stay";
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT Bedeh FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, kCash}})
            .toLongLong(),
        5000)
        << "only the permanent closing voucher's line remains in the totals";
}

OUTLET_ON_ALL_ENGINES(VoucherRenumberingTest);

} // namespace
