/*
 * Exercises the automatic postings from writing through numbering, refusals and the balance rule
 * to deletion and printing. A test usually posts through the fixture, takes the DS_ID, number and
 * voucher from the outputs, and follows them into the posting row, the voucher and its lines.
 * Refusals are checked by their code and by unchanged row counts, because a refused call must
 * leave nothing behind. Two tests run a pair of threads with a connection each, to show that
 * numbers and balances hold when calls overlap.
 */
#include "DirectPostingsFixture.h"

#include "server/core/DefaultTemplates.h"
#include "server/core/UsageChecks.h"

#include <functional>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace directpostings_test
{

// Each kind: its sides, the charge pair, DS_ID on every line through the link row, a balanced voucher.
TEST_P(DirectPostingsTest, EveryKindPostsItsSidesIntoABalancedVoucher)
{
    struct Case {
        const char* what;
        Post post;
    };
    // One case for each of the seven kinds. Each is the first of its kind in the year, which is
    // why number 1 is expected throughout the loop.
    const Case cases[] = {
        {"expense paid by a bank, with a charge", {u"TH"_s, kExpense, kBank1, 120, 5}},
        {"income into a cash box", {u"TD"_s, kBox1, kIncome, 300}},
        {"cash box to bank", {u"SB"_s, kBank1, kBox1, 200}},
        {"bank to bank, with a charge", {u"BB"_s, kBank2, kBank1, 150, 3}},
        {"bank to cash box, with a charge", {u"BS"_s, kBox1, kBank1, 90, 2}},
        {"cash box to cash box", {u"SS"_s, kBox2, kBox1, 40}},
        {"account to account", {u"HH"_s, kDebtors, kCreditors, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = post(c.post);
        ASSERT_EQ(r.returnValue, DirectPosted);
        const qint64 dsId = r.output(u"DS_ID"_s).toLongLong();
        EXPECT_EQ(r.output(u"D_Nu_Sg"_s).toLongLong(), 1) << "the first posting of its kind";
        // The returned link must be the one that a lookup by DS_ID finds, since the lines reach
        // their posting through it.
        EXPECT_EQ(r.output(u"LinkID"_s).toLongLong(), documentLinkId(*db, DocumentLink::DirectPosting, dsId))
            << "the link its lines carry";
        // The posting row keeps the voucher's internal key, A_Num, while callers receive M_Num;
        // the join leads from one to the other.
        const auto row = db->query(uR"sql(
                SELECT D.D_Kind, D.Acc_Bedeh, D.Acc_Bestan, D.D_Price, D.Bank_Cost, H.M_Num, H.Balance,
                H.T_BEDEH, D.D_Note, D.D_Nubarge FROM DirectInSanad D JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
                WHERE D.DS_ID = :ID)sql"_s,
                                   {{u"ID"_s, dsId}});
        ASSERT_EQ(row.rowCount(), 1);
        EXPECT_EQ(row.rows[0][0].toString(), c.post.kind);
        EXPECT_EQ(row.rows[0][3].toLongLong(), units(c.post.rials));
        // A posting without a charge stores null in Bank_Cost, not zero.
        EXPECT_EQ(row.rows[0][4].isNull(), c.post.chargeRials == 0);
        EXPECT_EQ(row.rows[0][5].toLongLong(), r.output(u"Sg_Nu_Sanad"_s).toLongLong());
        EXPECT_EQ(row.rows[0][6].toInt(), 1) << "balanced";
        // The voucher's debit total includes the charge: 120 and 5 for the first case make 125
        // rials.
        EXPECT_EQ(row.rows[0][7].toLongLong(), units(c.post.rials + c.post.chargeRials));
        EXPECT_EQ(row.rows[0][9].toString(), u"77"_s);

        // All lines of the voucher are read, with a left join to the link. A line without its link
        // therefore stays in the result and fails the check below instead of dropping out
        // unnoticed.
        const auto lines = db->query(uR"sql(
                SELECT S.Acc_Code, S.Type, S.BEDEH + S.BESTAN, S.Auto_Create, L.DS_ID, S.NOTE
                FROM Sanad S LEFT JOIN LinkNumber L ON L.LinkId = S.Act_Code
                WHERE S.Num = (SELECT Sanad_A_Num FROM DirectInSanad WHERE DS_ID = :ID)
                ORDER BY S.ID)sql"_s,
                                     {{u"ID"_s, dsId}});
        QStringList got;
        for (const auto& l : lines.rows) {
            EXPECT_EQ(l[3].toInt(), 1) << "automatic";
            EXPECT_EQ(l[4].toLongLong(), dsId) << "linked to the posting";
            EXPECT_EQ(l[5].toString(), u"پرداخت قبض"_s);
            got << u"%1 %2 %3"_s.arg(l[0].toString(), l[1].toInt() ? u"Cr"_s : u"Dr"_s)
                       .arg(l[2].toLongLong());
        }
        // The main pair comes first and the charge pair after it, with the charge credited to the
        // same paying account. The first case gives expense Dr 120, bank Cr 120, charge account Dr
        // 5, bank Cr 5, each scaled by units.
        QStringList expected{u"%1 Dr %2"_s.arg(c.post.debit).arg(units(c.post.rials)),
                             u"%1 Cr %2"_s.arg(c.post.credit).arg(units(c.post.rials))};
        if (c.post.chargeRials > 0)
            expected << u"%1 Dr %2"_s.arg(kCharge1).arg(units(c.post.chargeRials))
                     << u"%1 Cr %2"_s.arg(c.post.credit).arg(units(c.post.chargeRials));
        EXPECT_EQ(got, expected);
    }
    // The charges of the TH, BB and BS cases add up here, all three paid by bank 1.
    EXPECT_EQ(balanceOf(kCharge1), units(5 + 3 + 2)) << "the charges reached bank 1's charge account";
}

TEST_P(DirectPostingsTest, ChosenVoucherTakesTheLinesAndAFinalisedOneIsRefusedWithNothingWritten)
{
    const auto first = post({u"TD"_s, kBox1, kIncome, 10});
    ASSERT_EQ(first.returnValue, DirectPosted);
    const qint64 chosen = first.output(u"Sg_Nu_Sanad"_s).toLongLong();
    Post into{u"TD"_s, kBox1, kIncome, 20};
    into.voucher = chosen;
    const auto second = post(into);
    ASSERT_EQ(second.returnValue, DirectPosted);
    EXPECT_EQ(second.output(u"Sg_Nu_Sanad"_s).toLongLong(), chosen);
    // Two lines from the first posting and two from the second, all in the chosen voucher.
    EXPECT_EQ(
        scalar(
            uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = (SELECT A_Num FROM HeadS WHERE M_Num = :M))sql"_s,
            {{u"M"_s, chosen}}),
        4);

    // Finalising reports through the output Mes and not through the return value.
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, chosen}}).output(u"Mes"_s).toInt(), Finalised);
    const auto before = written();
    into.rials = 30;
    EXPECT_EQ(post(into).returnValue, DirectVoucherFinal);
    into.voucher = 999;
    EXPECT_EQ(post(into).returnValue, DirectVoucherMissing);
    EXPECT_EQ(written(), before);
    // Back to a voucher of the procedure's choosing, which must not be the finalised one.
    into.voucher = 0;
    const auto third = post(into);
    ASSERT_EQ(third.returnValue, DirectPosted);
    EXPECT_EQ(third.output(u"D_Nu_Sg"_s).toLongLong(), 3) << "the refused postings used no number";
    EXPECT_NE(third.output(u"Sg_Nu_Sanad"_s).toLongLong(), chosen);
}

TEST_P(DirectPostingsTest, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        Post post;
        int code;
    };
    // 6001000199999 has a valid shape but no account behind it, and 1001 exists only as a heading.
    // TH may carry a charge, but a cash box has no bank and so no charge account, whereas SB takes
    // no charge at all; hence the two different codes.
    const Case cases[] = {
        {"unknown debit account", {u"TH"_s, u"6001000199999"_s, kBox1, 10}, DirectDebitNotPostable},
        {"heading as the credit account", {u"TH"_s, kExpense, u"1001"_s, 10}, DirectCreditNotPostable},
        {"neither account postable: the debit's refusal first",
         {u"TH"_s, u"6001000199999"_s, u"1001"_s, 10},
         DirectDebitNotPostable},
        {"unknown kind", {u"PV"_s, kExpense, kBox1, 10}, DirectBadInput},
        {"no amount", {u"TH"_s, kExpense, kBox1, 0}, DirectBadInput},
        {"a charge on a kind without one", {u"SB"_s, kBank1, kBox1, 10, 1}, DirectBadInput},
        {"a charge from a bank without a charge account",
         {u"BB"_s, kBank1, kBank2, 10, 1},
         DirectNoChargeAccount},
        {"a charge on an expense paid from a cash box",
         {u"TH"_s, kExpense, kBox1, 10, 1},
         DirectNoChargeAccount},
    };
    // Taken once before the loop, so a row left by one refusal would also fail the cases after it.
    const auto before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(post(c.post).returnValue, c.code);
        EXPECT_EQ(written(), before);
    }
    EXPECT_EQ(balanceOf(kExpense), 0);
}

TEST_P(DirectPostingsTest, PassedNumberIsKeptAndATakenOneRefused)
{
    Post p{u"BB"_s, kBank2, kBank1, 10};
    // Far above the next free number, 1, so the later automatic number can come only from this
    // one: 7 + 1 = 8.
    p.number = 7;
    const auto r = post(p);
    ASSERT_EQ(r.returnValue, DirectPosted);
    EXPECT_EQ(r.output(u"D_Nu_Sg"_s).toLongLong(), 7);
    // The same posting again still passes 7, and that number now belongs to the first one.
    EXPECT_EQ(post(p).returnValue, DirectNumberTaken);
    p.number = 0;
    EXPECT_EQ(post(p).output(u"D_Nu_Sg"_s).toLongLong(), 8) << "numbering goes on after the largest";
    Post other{u"SS"_s, kBox2, kBox1, 10};
    EXPECT_EQ(post(other).output(u"D_Nu_Sg"_s).toLongLong(), 1) << "each kind numbers its own";
}

TEST_P(DirectPostingsTest, TwoConnectionsPostingOneKindGetConsecutiveUniqueNumbers)
{
    constexpr int perStation = 8;
    // A refusal is turned into an exception so that the loop stops and the main thread sees its
    // code. The catch also keeps exceptions from leaving the thread, which would end the process.
    auto station = [this](QList<qint64>* got, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            for (int i = 0; i < perStation; ++i) {
                const auto r = post({u"HH"_s, kDebtors, kCreditors, 1}, c.get());
                if (r.returnValue != DirectPosted)
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                got->append(r.output(u"D_Nu_Sg"_s).toLongLong());
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QList<qint64> first, second;
    std::string e1, e2;
    std::thread t1(station, &first, &e1);
    std::thread t2(station, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    std::set<qint64> numbers(first.begin(), first.end());
    numbers.insert(second.begin(), second.end());
    // Sixteen distinct numbers with 1 as the smallest and 16 as the largest leave no room for a
    // gap. This check is fatal because the next two read the ends of the set, which must not be
    // empty.
    ASSERT_EQ(numbers.size(), size_t(2 * perStation));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * perStation);
}

TEST_P(DirectPostingsTest, VoucherEditorCannotDeleteAPostingsLine)
{
    ASSERT_EQ(post({u"TH"_s, kExpense, kBox1, 10}).returnValue, DirectPosted);
    // The funding voucher's lines carry no link, so this picks out the two lines of the posting.
    const auto ids = db->query(uR"sql(SELECT ID FROM Sanad WHERE Act_Code IS NOT NULL)sql"_s);
    ASSERT_EQ(ids.rowCount(), 2);
    for (const auto& id : ids.rows)
        EXPECT_EQ(db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, id[0]}}).returnValue, LineMadeBySystem);
    // A document line that only carries its link (no automatic flag) belongs to its document as well.
    db->exec(uR"sql(UPDATE Sanad SET Auto_Create = 0 WHERE Act_Code IS NOT NULL)sql"_s);
    EXPECT_EQ(db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, ids.rows[0][0]}}).returnValue, LineMadeBySystem);
    EXPECT_EQ(count(u"Sanad"_s), 2 + 5) << "the funding voucher's five lines and the posting's two";
}

TEST_P(DirectPostingsTest, DeletionTakesBackLinesLinkAndRow)
{
    const auto r = post({u"TH"_s, kExpense, kBank1, 100, 4});
    ASSERT_EQ(r.returnValue, DirectPosted);
    const qint64 m = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // The bank paid the 100 and the charge of 4.
    ASSERT_EQ(balanceOf(kBank1), units(1000 - 104));
    // A deletion needs both the kind and the number to match: TH has no posting 2, and number 1
    // belongs to TH and not to TD.
    EXPECT_EQ(remove(u"TH"_s, 2), DirectMissing);
    EXPECT_EQ(remove(u"TD"_s, 1), DirectMissing);
    EXPECT_EQ(remove(u"TH"_s, 1), DirectDeleted);
    EXPECT_EQ(count(u"DirectInSanad"_s), 0);
    EXPECT_EQ(count(u"LinkNumber"_s), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Act_Code IS NOT NULL)sql"_s), 0);
    EXPECT_EQ(balanceOf(kBank1), units(1000));
    EXPECT_EQ(balanceOf(kExpense), 0);
    EXPECT_EQ(balanceOf(kCharge1), 0);
    // With the posting's lines gone, the totals of its voucher must be back at zero, just as the
    // account balances are.
    EXPECT_EQ(scalar(uR"sql(SELECT T_BEDEH + T_BESTAN FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, m}}), 0);
    EXPECT_EQ(remove(u"TH"_s, 1), DirectMissing);
}

TEST_P(DirectPostingsTest, DeletionRefusals)
{
    struct Case {
        const char* what;
        // Brings a fresh posting into the state that should block its deletion. The fixture is
        // passed in because the steps are stored in the case table and run later, inside the loop.
        std::function<void(DirectPostingsTest&, qint64 dsId, qint64 mNum)> arrange;
        int code;
    };
    // Registers a usage check that treats a posting as used by cards when its note has one
    // particular text. The test can then trigger the refusal by changing the note, and the other
    // cases, which keep the note that post wrote, are unaffected.
    server::core::registerUsageCheck({kDirectPostingUsage, 10, DirectUsedByCards,
                                      uR"sql(SELECT 1 FROM DirectInSanad WHERE DS_ID = :Key
                                             AND D_Note = 'کارت')sql"_s,
                                      u"DirectInSanad"_s});
    const Case cases[] = {
        {"finalised voucher",
         [](DirectPostingsTest& t, qint64, qint64 m) {
             ASSERT_EQ(t.year().call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, m}}).output(u"Mes"_s).toInt(),
                       Finalised);
         },
         DirectInFinalVoucher},
        {"used by card transactions",
         [](DirectPostingsTest& t, qint64 id, qint64) {
             t.year().exec(uR"sql(UPDATE DirectInSanad SET D_Note = 'کارت' WHERE DS_ID = :ID)sql"_s,
                           {{u"ID"_s, id}});
         },
         DirectUsedByCards},
        {"sent to the head office",
         [](DirectPostingsTest& t, qint64 id, qint64) {
             t.year().exec(uR"sql(UPDATE DirectInSanad SET SDtoCnt = 1 WHERE DS_ID = :ID)sql"_s,
                           {{u"ID"_s, id}});
         },
         DirectSentToCentre},
        {"a line ticked in a bank reconciliation",
         [](DirectPostingsTest& t, qint64 id, qint64) {
             // Type 1 is the credit side, so one of the posting's two lines is marked as verified.
             t.year().exec(uR"sql(
                 INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified)
                 SELECT S.Num, S.ID, 1 FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
                 WHERE L.DS_ID = :ID AND S.Type = 1)sql"_s,
                           {{u"ID"_s, id}});
         },
         DirectReconciled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes a posting of its own, because those of the earlier cases were refused
        // deletion and are still there. Its number is therefore read from the output.
        const auto r = post({u"SS"_s, kBox2, kBox1, 10});
        ASSERT_EQ(r.returnValue, DirectPosted);
        c.arrange(*this, r.output(u"DS_ID"_s).toLongLong(), r.output(u"Sg_Nu_Sanad"_s).toLongLong());
        // Read after arrange, so the comparison covers the deletion alone.
        const auto before = written();
        const qint64 box = balanceOf(kBox1);
        EXPECT_EQ(remove(u"SS"_s, r.output(u"D_Nu_Sg"_s).toLongLong()), c.code);
        EXPECT_EQ(written(), before);
        EXPECT_EQ(balanceOf(kBox1), box);
    }
}

TEST_P(DirectPostingsTest, ClosedYearTakesNoPostingAndGivesNoneBack)
{
    ASSERT_EQ(post({u"SS"_s, kBox2, kBox1, 10}).returnValue, DirectPosted);
    auto master = inst->connect();
    // Marks the year as closed. It comes after the first posting, which had to be accepted so that
    // there is something to try to delete.
    master->exec(uR"sql(
        INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
        VALUES (1, '1403', 'Shop_1403', 1, 1))sql"_s);
    const auto before = written();
    EXPECT_EQ(post({u"SS"_s, kBox2, kBox1, 10}).returnValue, VoucherYearClosed);
    EXPECT_EQ(remove(u"SS"_s, 1), VoucherYearClosed);
    EXPECT_EQ(written(), before);
}

// Bank 1 and cash box 1 hold 500 each; the rule guards the credited account of the tested kinds.
TEST_P(DirectPostingsTest, BalanceRule)
{
    // The bank heading 10010002 stands from the second digit on. The rule must therefore compare
    // the start of a code and not search inside it.
    const QString lookalike = u"6100100020001"_s; // holds the bank heading's digits, under expenses
    ASSERT_EQ(newAccount(u"6100"_s), AccountCreated);
    ASSERT_EQ(newAccount(u"61001000"_s), AccountCreated);
    ASSERT_EQ(newAccount(lookalike, false), AccountCreated);
    // No alert is on yet: bank 1 and cash box 1 keep 500, cash box 2 nothing, bank 2 is in credit.
    ASSERT_EQ(post({u"BB"_s, kBank2, kBank1, 500}).returnValue, DirectPosted);
    ASSERT_EQ(post({u"SS"_s, kBox2, kBox1, 500}).returnValue, DirectPosted);
    // Box 2 held 1000 and received 500, so paying 1500 brings it to exactly zero.
    ASSERT_EQ(post({u"HH"_s, kDebtors, kBox2, 1500}).returnValue, DirectPosted);
    // Bank 2 had 1000 + 500 and pays 1600, which leaves it 100 in credit.
    ASSERT_EQ(post({u"HH"_s, kDebtors, kBank2, 1600}).returnValue, DirectPosted);
    ASSERT_EQ(balanceOf(kBank2), -units(100));

    struct Case {
        const char* what;
        bool cashAlert, bankAlert;
        PayingBalanceTest test;
        PayingBalance expected;
    };
    // Paying the whole 500 passes because zero is allowed as a result, while 501 would go
    // negative. An account already at zero or below gets CreditBalance even for 1 rial. A charge
    // counts with the amount, 490 + 11 = 501, and an old amount is added to what is held, 500 +
    // 100 = 600.
    const Case cases[] = {
        {"the whole balance", false, true, {u"TH"_s, kBank1, units(500)}, PayingBalance::Passes},
        {"one more than the balance",
         false,
         true,
         {u"TH"_s, kBank1, units(501)},
         PayingBalance::WouldGoNegative},
        {"cash box, one more", true, false, {u"SS"_s, kBox1, units(501)}, PayingBalance::WouldGoNegative},
        {"zero balance", true, true, {u"SS"_s, kBox2, units(1)}, PayingBalance::CreditBalance},
        {"credit balance", true, true, {u"BS"_s, kBank2, units(1)}, PayingBalance::CreditBalance},
        {"both alerts off", false, false, {u"BB"_s, kBank1, units(5000)}, PayingBalance::Passes},
        {"the bank alert only, a cash box", false, true, {u"SB"_s, kBox1, units(501)}, PayingBalance::Passes},
        {"the heading's digits inside another code",
         true,
         true,
         {u"TH"_s, lookalike, units(1)},
         PayingBalance::Passes},
        {"a charge that tips it",
         false,
         true,
         {u"TH"_s, kBank1, units(490), units(11)},
         PayingBalance::WouldGoNegative},
        {"a charge that fits", false, true, {u"BB"_s, kBank1, units(490), units(10)}, PayingBalance::Passes},
        {"income is not tested", true, true, {u"TD"_s, kBank2, units(1)}, PayingBalance::Passes},
        {"account to account is not tested", true, true, {u"HH"_s, kBank2, units(1)}, PayingBalance::Passes},
        {"the old amount added back",
         false,
         true,
         {u"TH"_s, kBank1, units(600), 0, units(100)},
         PayingBalance::Passes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the settings of the previous case. The balances stay as arranged above, because
        // the check asks without posting.
        setAlerts(c.cashAlert, c.bankAlert);
        EXPECT_EQ(checkPayingBalance(*db, c.test), c.expected);
    }
}

TEST_P(DirectPostingsTest, ProcedureRepeatsTheBalanceRuleSoOneBalanceIsNotSpentTwice)
{
    setAlerts(true, true);
    // Bank 1 still holds 1000 here, so the check in advance approves 800.
    ASSERT_EQ(checkPayingBalance(*db, {u"TH"_s, kBank1, units(800)}), PayingBalance::Passes);
    // Meanwhile another workstation spends most of it.
    auto other = inst->connect(u"Shop_1403"_s);
    ASSERT_EQ(post({u"BS"_s, kBox1, kBank1, 300}, other.get()).returnValue, DirectPosted);
    const auto before = written();
    EXPECT_EQ(post({u"TH"_s, kExpense, kBank1, 800}).returnValue, DirectBalanceShort);
    // 700 are left after the other station's payment: 650 + 51 is one too many, and 650 + 50 below
    // takes the balance to zero. The last payment then meets an empty account and gets the other
    // code.
    EXPECT_EQ(post({u"TH"_s, kExpense, kBank1, 650, 51}).returnValue, DirectBalanceShort);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(post({u"TH"_s, kExpense, kBank1, 650, 50}).returnValue, DirectPosted);
    EXPECT_EQ(post({u"TH"_s, kExpense, kBank1, 1}).returnValue, DirectBalanceCredit);
}

// Two workstations pay 600 each from a bank holding 1,000 at the same moment: one of them is refused.
TEST_P(DirectPostingsTest, ConcurrentPaymentsCannotSpendOneBalanceTwice)
{
    setAlerts(true, true);
    // Both threads pay from the same bank on connections of their own. The codes and any exception
    // text come back through the pointers.
    auto station = [this](int* code, std::string* error) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            *code = post({u"TH"_s, kExpense, kBank1, 600}, c.get()).returnValue;
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    int first = 0, second = 0;
    std::string e1, e2;
    std::thread t1(station, &first, &e1);
    std::thread t2(station, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    // Whichever payment comes second finds 400 for its 600 and is refused as short. The order is
    // left open, so the codes are compared as a multiset.
    EXPECT_EQ(std::multiset<int>({first, second}), std::multiset<int>({DirectPosted, DirectBalanceShort}));
    EXPECT_EQ(balanceOf(kBank1), units(400));
}

TEST_P(DirectPostingsTest, PassedNumberBeyondTheCounterMovesItOn)
{
    Post p{u"SS"_s, kBox2, kBox1, 10};
    ASSERT_EQ(post(p).output(u"D_Nu_Sg"_s).toLongLong(), 1);
    // Skips 2 to 4; the next automatic number must be 6, following the passed one.
    p.number = 5;
    ASSERT_EQ(post(p).returnValue, DirectPosted);
    p.number = 0;
    EXPECT_EQ(post(p).output(u"D_Nu_Sg"_s).toLongLong(), 6);
    // The editor's replacement: removed, then written again under its own number.
    ASSERT_EQ(remove(u"SS"_s, 1), DirectDeleted);
    p.number = 1;
    EXPECT_EQ(post(p).output(u"D_Nu_Sg"_s).toLongLong(), 1);
    p.number = 0;
    // Writing number 1 again must not pull the counter back: the largest number given so far is 6,
    // so 7 follows.
    EXPECT_EQ(post(p).output(u"D_Nu_Sg"_s).toLongLong(), 7);
}

TEST_P(DirectPostingsTest, MergedVoucherKeepsThePostingsVoucherAndItsDeletion)
{
    const auto r = post({u"SS"_s, kBox2, kBox1, 10});
    ASSERT_EQ(r.returnValue, DirectPosted);
    const qint64 source = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // No voucher has this number yet, so the transfer below is told to build it.
    const qint64 dest = source + 1;
    ASSERT_EQ(db->call(u"TransferSanad;1"_s,
                       {{u"DestNum"_s, dest}, {u"BuildDestIfNotExists"_s, true}, {u"SurcNum"_s, source}})
                  .returnValue,
              MoveDone);
    // The printed row must show the voucher that holds the lines now, not the one they were first
    // written to.
    EXPECT_EQ(directPostingPrintRows(*db, r.output(u"DS_ID"_s).toLongLong()).value(0, u"M_Num"_s).toLongLong(),
              dest);
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, dest}}).output(u"Mes"_s).toInt(), Finalised);
    // The posting's deletion follows it into the merged voucher and is refused because that one is
    // final.
    EXPECT_EQ(remove(u"SS"_s, 1), DirectInFinalVoucher);
}

TEST_P(DirectPostingsTest, PrintRowsAndTheSevenTemplates)
{
    const auto r = post({u"BB"_s, kBank2, kBank1, 150, 3});
    ASSERT_EQ(r.returnValue, DirectPosted);
    const auto rows = directPostingPrintRows(*db, r.output(u"DS_ID"_s).toLongLong());
    ASSERT_EQ(rows.rowCount(), 1);
    // 20 March 2025, the date that post sends, is the last day of the Persian leap year 1403.
    EXPECT_EQ(rows.value(0, u"D_FDate"_s).toString(), u"1403/12/30"_s);
    EXPECT_EQ(rows.value(0, u"M_Num"_s).toLongLong(), r.output(u"Sg_Nu_Sanad"_s).toLongLong());
    EXPECT_EQ(rows.value(0, u"Bank_Cost"_s).toLongLong(), units(3));
    EXPECT_FALSE(rows.value(0, u"BedehName"_s).toString().isEmpty());
    QStringList shipped;
    // Picks the direct posting templates by their file name prefix. Each must use the DirectSanad
    // dataset and contain its own file name.
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName.startsWith(u"Rep_DirectSanad_"_s)) {
            shipped << t.fileName;
            EXPECT_TRUE(t.data.contains("dataset=\"DirectSanad\"")) << t.fileName.toStdString();
            EXPECT_TRUE(t.data.contains(t.fileName.toUtf8())) << t.fileName.toStdString();
        }
    QStringList expected;
    for (const DirectKind& k : directKinds())
        expected << k.report;
    // The templates and the kinds may be listed in different orders, so both lists are sorted. The
    // comparison then finds a kind without a template as well as a template without a kind.
    shipped.sort();
    expected.sort();
    EXPECT_EQ(shipped, expected);
}

OUTLET_ON_ALL_ENGINES(DirectPostingsTest);

} // namespace directpostings_test
