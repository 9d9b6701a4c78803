// The posting editor's replacement: one transaction that takes the old posting back and writes the new one
// under its number, in its voucher or a chosen one.
#include "DirectPostingsFixture.h"

#include "server/accounts/DirectPostingReplace.h"

#include <set>
#include <thread>

namespace directpostings_test
{

// Adds replacement calls to the inherited year, in which the boxes and banks start at 1,000. Tests
// write a posting with post or posted, replace it by its DS_ID, and compare stored snapshots from
// before and after.
class DirectPostingReplaceTest : public DirectPostingsTest
{
protected:
    // Has no number field, unlike Post, because the replacement takes over the number of the
    // posting it replaces. Amounts are whole rials and replace scales them.
    struct Edit {
        QString kind;
        QString debit;
        QString credit;
        qint64 rials = 0;
        qint64 chargeRials = 0;
        qint64 voucher = 0; // 0: the posting's own
    };
    // Sheet number, date and note differ from those that post sends, so a check of the printed row
    // can tell the new posting from the old one. A charge of 0 is sent as null. With no connection
    // given, the fixture's is used.
    engine::ProcResult replace(qint64 dsId, const Edit& e, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"Edit_DirectInSanad;1"_s,
                  {{u"DS_ID"_s, dsId},
                   {u"Sg_Nu_Sanad"_s, e.voucher},
                   {u"D_Kind"_s, e.kind},
                   {u"AccCode_Bedehkar"_s, e.debit},
                   {u"AccCode_Bestankar"_s, e.credit},
                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(units(e.rials)))},
                   {u"D_NuBarge"_s, u"88"_s},
                   {u"D_Date"_s, QDateTime(QDate(2025, 3, 18), QTime(0, 0))},
                   {u"Note_Sanad"_s, u"اصلاح شده"_s},
                   {u"ExpenseCenter"_s, QVariant()},
                   {u"Bank_Cost"_s, e.chargeRials > 0
                                        ? QVariant::fromValue(Currency::fromRaw(units(e.chargeRials)))
                                        : QVariant()}});
    }
    // The posting's number, amount, voucher number and its lines as "account Dr/Cr amount".
    struct Stored {
        qint64 number = 0;
        qint64 amount = 0;
        qint64 voucher = 0;
        QStringList lines;
        // Compares the three numbers and the lines in their order, so a single EXPECT_EQ notices a
        // change in the row, its voucher or its lines.
        bool operator==(const Stored&) const = default;
    };
    Stored stored(qint64 dsId)
    {
        Stored s;
        const auto row = db->query(uR"sql(
                SELECT D.D_Nu, D.D_Price, H.M_Num FROM DirectInSanad D JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
                WHERE D.DS_ID = :ID)sql"_s,
                                   {{u"ID"_s, dsId}});
        // A missing posting gives a default Stored, which is the value the tests compare with to
        // show that a row is gone.
        if (row.isEmpty())
            return s;
        s.number = row.rows[0][0].toLongLong();
        s.amount = row.rows[0][1].toLongLong();
        s.voucher = row.rows[0][2].toLongLong();
        // Lines are found through the link row, not through the voucher, so other postings in the
        // same voucher stay out. Adding BEDEH and BESTAN gives the amount on whichever side it
        // stands.
        const auto lines = db->query(uR"sql(
                SELECT S.Acc_Code, S.Type, S.BEDEH + S.BESTAN FROM Sanad S
                JOIN LinkNumber L ON L.LinkId = S.Act_Code WHERE L.DS_ID = :ID ORDER BY S.ID)sql"_s,
                                     {{u"ID"_s, dsId}});
        // Dividing by 10000 undoes units: 300000 is shown as 30.
        for (const auto& l : lines.rows)
            s.lines << u"%1 %2 %3"_s.arg(l[0].toString(), l[1].toInt() ? u"Cr"_s : u"Dr"_s)
                           .arg(l[2].toLongLong() / 10000);
        return s;
    }
    // Uses EXPECT because GoogleTest's fatal assertions cannot be used in a function that returns
    // a value. A refused posting is reported here and the caller still gets a result.
    qint64 posted(const Post& p)
    {
        const auto r = post(p);
        EXPECT_EQ(r.returnValue, DirectPosted);
        return r.output(u"DS_ID"_s).toLongLong();
    }
};

// A save keeps the posting's number and voucher; a chosen voucher takes it, and each replacement is a new
// row that the print binds.
TEST_P(DirectPostingReplaceTest, KeepsTheNumberAndTheVoucherOrMovesIntoTheChosenOne)
{
    // This posting takes number 1 so that the edited one gets 2; a replacement that restarted the
    // numbering would then be noticed.
    ASSERT_GT(posted({u"SS"_s, kBox2, kBox1, 10}), 0);
    const qint64 dsId = posted({u"SS"_s, kBox2, kBox1, 20});
    const Stored before = stored(dsId);
    ASSERT_EQ(before.number, 2);
    const qint64 other = post({u"TD"_s, kBox1, kIncome, 5}).output(u"Sg_Nu_Sanad"_s).toLongLong();
    ASSERT_NE(other, before.voucher);

    // Swaps the two boxes and changes the amount, so lines left over from the old posting could
    // not pass for the new ones.
    const auto kept = replace(dsId, {u"SS"_s, kBox1, kBox2, 30});
    ASSERT_EQ(kept.returnValue, DirectReplaced);
    const qint64 keptId = kept.output(u"DS_ID"_s).toLongLong();
    EXPECT_NE(keptId, dsId);
    EXPECT_EQ(kept.output(u"D_Nu_Sg"_s).toLongLong(), 2);
    EXPECT_EQ(kept.output(u"Sg_Nu_Sanad"_s).toLongLong(), before.voucher);
    EXPECT_EQ(stored(keptId),
              (Stored{2, units(30), before.voucher, {kBox1 + u" Dr 30"_s, kBox2 + u" Cr 30"_s}}));
    EXPECT_EQ(stored(dsId), Stored{}) << "the old row is gone";
    EXPECT_EQ(directPostingPrintRows(*db, dsId).rowCount(), 0);
    const auto printed = directPostingPrintRows(*db, keptId);
    ASSERT_EQ(printed.rowCount(), 1);
    EXPECT_EQ(printed.value(0, u"D_Note"_s).toString(), u"اصلاح شده"_s);
    EXPECT_EQ(printed.value(0, u"D_FDate"_s).toString(), u"1403/12/28"_s);

    // The second replacement must start from keptId, since the first one removed the row with
    // dsId.
    Edit into{u"SS"_s, kBox1, kBox2, 30};
    into.voucher = other;
    const auto moved = replace(keptId, into);
    ASSERT_EQ(moved.returnValue, DirectReplaced);
    const qint64 movedId = moved.output(u"DS_ID"_s).toLongLong();
    EXPECT_EQ(stored(movedId).voucher, other);
    EXPECT_EQ(stored(movedId).number, 2);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                            WHERE H.M_Num = :M)sql"_s,
                     {{u"M"_s, before.voucher}}),
              0)
        << "nothing of it is left in its old voucher";
    EXPECT_EQ(scalar(uR"sql(SELECT Balance FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, other}}), 1);
    // Box 1 starts at 1000, pays 10 in the first posting, receives 5 as income and 30 from the
    // replacement. The 20 it paid in the replaced posting no longer counts, which leaves 1025.
    EXPECT_EQ(balanceOf(kBox1), units(1000 + 5 + 30 - 10));
    Post next{u"SS"_s, kBox2, kBox1, 1};
    EXPECT_EQ(post(next).output(u"D_Nu_Sg"_s).toLongLong(), 3) << "the kind's numbering goes on";
}

// The balance rule runs after the old posting was taken back: its amount counts for the account it came from.
TEST_P(DirectPostingReplaceTest, OldAmountCountsOnlyForTheAccountThatPaidIt)
{
    setAlerts(false, true);
    qint64 dsId = posted({u"TH"_s, kExpense, kBank1, 900});
    // Brings bank 2 down to 100 through an account-to-account posting, a kind that the balance
    // rule does not test.
    ASSERT_EQ(post({u"HH"_s, kDebtors, kBank2, 900}).returnValue, DirectPosted);
    ASSERT_EQ(balanceOf(kBank1), units(100));
    ASSERT_EQ(balanceOf(kBank2), units(100));
    // The cases build on one another. Taking back the 900 lifts bank 1 from 100 to 1000, so 500
    // fits and leaves 500; 1001 exceeds the 1000 available; 1000 leaves 0. Bank 2 holds 100 and
    // gets no credit for bank 1's old amount, so 500 is refused. Finally 990 + 10 uses up the 1000
    // exactly.
    const struct {
        const char* what;
        Edit edit;
        int code;
        qint64 bank1After;
    } cases[] = {
        {"lowered, paid by the same bank", {u"TH"_s, kExpense, kBank1, 500}, DirectReplaced, 500},
        {"more than the bank held before it", {u"TH"_s, kExpense, kBank1, 1001}, ReplaceBalanceShort, 500},
        {"all of it", {u"TH"_s, kExpense, kBank1, 1000}, DirectReplaced, 0},
        {"the same amount from another bank", {u"TH"_s, kExpense, kBank2, 500}, ReplaceBalanceShort, 0},
        {"a charge that the old amount and charge cover",
         {u"TH"_s, kExpense, kBank1, 990, 10},
         DirectReplaced,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Stored before = stored(dsId);
        const auto r = replace(dsId, c.edit);
        EXPECT_EQ(r.returnValue, c.code);
        // An accepted replacement has a new DS_ID that the next case must use; after a refusal the
        // old one still holds.
        if (r.returnValue == DirectReplaced)
            dsId = r.output(u"DS_ID"_s).toLongLong();
        else
            EXPECT_EQ(stored(dsId), before);
        EXPECT_EQ(balanceOf(kBank1), units(c.bank1After));
        EXPECT_EQ(balanceOf(kBank2), units(100));
    }
}

// Whatever refuses, the removal's checks or the write after them, the old posting and its lines stay.
TEST_P(DirectPostingReplaceTest, ARefusalLeavesTheOldPostingAndItsLines)
{
    const qint64 dsId = posted({u"TH"_s, kExpense, kBank1, 100, 4});
    const qint64 finalised = post({u"TD"_s, kBox1, kIncome, 5}).output(u"Sg_Nu_Sanad"_s).toLongLong();
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, finalised}}).output(u"Mes"_s).toInt(), Finalised);
    const Stored before = stored(dsId);
    // The expense and the bank for 100, then the charge account and the bank for 4.
    ASSERT_EQ(before.lines.size(), 4);
    // Counts over whole tables catch rows that a refused replacement might leave behind and that
    // stored, which looks at one posting, would not show.
    const auto totals = written();
    // TD is a valid kind with valid accounts, yet it is bad input here because the stored posting
    // is a TH: a replacement cannot change the kind.
    const struct {
        const char* what;
        Edit edit;
        int code;
    } cases[] = {
        {"the new credit account is not postable",
         {u"TH"_s, kExpense, u"1001"_s, 100},
         ReplaceCreditNotPostable},
        {"the new debit account does not exist",
         {u"TH"_s, u"6001000199999"_s, kBank1, 100},
         ReplaceDebitNotPostable},
        {"a charge paid from a cash box", {u"TH"_s, kExpense, kBox1, 100, 4}, ReplaceNoChargeAccount},
        {"no amount", {u"TH"_s, kExpense, kBank1, 0}, ReplaceBadInput},
        {"another kind", {u"TD"_s, kBox1, kIncome, 100}, ReplaceBadInput},
        {"a finalised chosen voucher", {u"TH"_s, kExpense, kBank1, 100, 0, finalised}, ReplaceVoucherFinal},
        {"a chosen voucher that does not exist",
         {u"TH"_s, kExpense, kBank1, 100, 0, 999},
         ReplaceVoucherMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(replace(dsId, c.edit).returnValue, c.code);
        EXPECT_EQ(stored(dsId), before);
        EXPECT_EQ(written(), totals);
        EXPECT_EQ(balanceOf(kBank1), units(1000 - 104));
    }
    // The removal's own refusals come first, with the codes of the deletion.
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, before.voucher}}).output(u"Mes"_s).toInt(),
              Finalised);
    // The credit account 1001 alone would give ReplaceCreditNotPostable, as in the first case
    // above. Getting the deletion's code instead shows that the removal is checked before the new
    // posting.
    EXPECT_EQ(replace(dsId, {u"TH"_s, kExpense, u"1001"_s, 100}).returnValue, DirectInFinalVoucher);
    EXPECT_EQ(stored(dsId), before);
    // Reopens the voucher directly, so that the next refusal comes from SDtoCnt and not from the
    // final voucher.
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 0 WHERE M_Num = :M)sql"_s, {{u"M"_s, before.voucher}});
    db->exec(uR"sql(UPDATE DirectInSanad SET SDtoCnt = 1 WHERE DS_ID = :ID)sql"_s, {{u"ID"_s, dsId}});
    EXPECT_EQ(replace(dsId, {u"TH"_s, kExpense, kBank1, 50}).returnValue, DirectSentToCentre);
    EXPECT_EQ(stored(dsId), before);
    EXPECT_EQ(written(), totals);
}

// Two editors loaded the same posting: the first save replaces it, the second finds it gone.
TEST_P(DirectPostingReplaceTest, TheSecondEditorOfOnePostingFindsItGone)
{
    const qint64 dsId = posted({u"BB"_s, kBank2, kBank1, 100});
    const auto first = replace(dsId, {u"BB"_s, kBank2, kBank1, 150});
    ASSERT_EQ(first.returnValue, DirectReplaced);
    const qint64 firstId = first.output(u"DS_ID"_s).toLongLong();
    const Stored saved = stored(firstId);
    const auto totals = written();
    // The stale edit swaps the banks and asks for 999, so any effect it had would show in the
    // saved posting or the totals.
    EXPECT_EQ(replace(dsId, {u"BB"_s, kBank1, kBank2, 999}).returnValue, DirectMissing);
    EXPECT_EQ(stored(firstId), saved);
    EXPECT_EQ(written(), totals);
    EXPECT_EQ(replace(0, {u"BB"_s, kBank2, kBank1, 1}).returnValue, DirectMissing);
}

// Two workstations saving one posting at the same moment: one replaces it, the other is told it is gone.
TEST_P(DirectPostingReplaceTest, TwoWorkstationsSavingOnePostingAtOnce)
{
    const qint64 dsId = posted({u"SS"_s, kBox2, kBox1, 100});
    // Each thread opens its own connection and hands it to replace. The result and any exception
    // text go back through pointers and are asserted after the joins.
    auto station = [this, dsId](qint64 rials, int* code, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            *code = replace(dsId, {u"SS"_s, kBox2, kBox1, rials}, c.get()).returnValue;
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    int first = 0, second = 0;
    std::string e1, e2;
    std::thread t1(station, 110, &first, &e1);
    std::thread t2(station, 120, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // Either station may win, so the two codes are compared without regard to order.
    EXPECT_EQ(std::multiset<int>({first, second}), std::multiset<int>({DirectReplaced, DirectMissing}));
    EXPECT_EQ(count(u"DirectInSanad"_s), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT D_Nu FROM DirectInSanad)sql"_s), 1);
    // The posting moves money from one box to the other, so the sum stays 2000 whether 110 or 120
    // was saved. One remaining row with number 1 shows that the loser wrote nothing.
    EXPECT_EQ(balanceOf(kBox1) + balanceOf(kBox2), units(2000));
}

OUTLET_ON_ALL_ENGINES(DirectPostingReplaceTest);

} // namespace directpostings_test
