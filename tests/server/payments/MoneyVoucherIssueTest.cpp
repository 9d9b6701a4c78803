// Issuing money vouchers on both engines: the postings of every line kind against a hand table, the
// cheque rows they write and move, the refusal codes with nothing written and no number used, the choice of
// accounting voucher, numbering and balances under two connections, and the issue inside a caller's
// transaction.

#include "PaymentsFixture.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/payments/Settlement.h"
#include "server/treasury/ChequeChain.h"

#include <latch>
#include <map>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace
{

// A temporary voucher is built with newTmp(), addLine() and setHeader(), or in one go with
// cashReceipt() and cashPayment(), and issue() turns it into a numbered voucher with postings, an
// accounting voucher and cheque rows. The tests then read the result back by number through
// postedLines(), chequeRowOf() and chequeRow(). A line can refer only to a cheque already on file,
// so receivedCheque() issues a receipt of its own first. For concurrent issues, twoStations()
// prepares a voucher on each of two connections and releases both issues together.
class MoneyVoucherIssueTest : public PaymentsFixture
{
public:
    // Debit and credit of each account over the lines linked to money voucher `number`.
    std::map<QString, std::pair<qint64, qint64>> postedLines(qint64 number)
    {
        std::map<QString, std::pair<qint64, qint64>> out;
        const auto rows = db->query(uR"sql(
            SELECT S.Acc_Code, SUM(S.BEDEH), SUM(S.BESTAN) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
            WHERE L.NuMoney = :N AND S.Auto_Create = 1 GROUP BY S.Acc_Code)sql"_s,
                                    {{u"N"_s, number}});
        // Dividing by 10000 undoes the scale of the stored amounts, so the results compare
        // directly with hand tables written in rials.
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
    // Goes through the voucher's lines in V_SysNo order, so nth 0 and 1 are the first and second
    // line of that kind. A missing line gives 0, because value() falls back to a default element.
    qint64 chequeRowOf(qint64 number, const QString& kind, int nth = 0)
    {
        const auto rows = db->query(uR"sql(
            SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE H.Nu_Vajh = :N AND D.V_kind = :K ORDER BY D.V_SysNo)sql"_s,
                                    {{u"N"_s, number}, {u"K"_s, kind}});
        return rows.rows.value(nth).value(0).toLongLong();
    }
    // Gives type, state, current flag, giver and holder. A missing row has -1 in the three
    // numbers, so it cannot be mistaken for a received cheque in hand, whose type and state are
    // both 0.
    std::tuple<int, int, int, QString, QString> chequeRow(qint64 id)
    {
        const auto r = db->query(uR"sql(
            SELECT Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_SeAcc, Ch_DtAcc FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                                 {{u"Id"_s, id}});
        if (r.isEmpty())
            return {-1, -1, -1, {}, {}};
        return {r.rows[0][0].toInt(), r.rows[0][1].toInt(), r.rows[0][2].toInt(), r.rows[0][3].toString(),
                r.rows[0][4].toString()};
    }
    // A received cheque in hand, brought in by a receipt from the buyer.
    qint64 receivedCheque(qint64 rials)
    {
        const qint64 tmp = newTmp(Receipt);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, buyer, kChequesIn, u"5001"_s}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, buyer}});
        const auto r = issue(Receipt, tmp);
        EXPECT_EQ(r.returnValue, MoneyVoucherIssued);
        return chequeRowOf(r.output(u"Nu_Vajh"_s).toLongLong(), u"1"_s);
    }
    // The year is closed by a Years row naming this database with both flags at 1. It is written
    // over a connection opened without the year's database name, as the company options are.
    void closeYear()
    {
        inst->connect()->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
            VALUES (1, '1403', :Db, 1, 1))sql"_s,
                              {{u"Db"_s, db->database()}});
    }
    // Switches whether each issue gets an accounting voucher of its own. Deleting before inserting
    // leaves one option row however often it is called. The Years row, which ties this database to
    // company 1, is added only when absent, with both flags at 0 so that the year stays open.
    void selfVoucherOption(bool on)
    {
        auto master = inst->connect();
        master->exec(uR"sql(DELETE FROM Co_Options WHERE Co_Id = 1)sql"_s);
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, SaveEachActionAtSelfSanad) VALUES (1, :On))sql"_s,
                     {{u"On"_s, on ? 1 : 0}});
        if (master
                ->scalar(uR"sql(SELECT COUNT(*) FROM Years WHERE Year_DbNAme = :Db)sql"_s,
                         {{u"Db"_s, db->database()}})
                .toInt() == 0)
            master->exec(uR"sql(
                INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
                VALUES (1, '1403', :Db, 0, 0))sql"_s,
                         {{u"Db"_s, db->database()}});
    }
    // Two workstations: each thread connects, prepares its temporary voucher, and the two issues start
    // together.
    std::pair<int, int> twoStations(const std::function<qint64(engine::Connection&)>& prepare,
                                    MoneyDirection d)
    {
        // Preparation ends before the latch, so the time it takes does not pull the two issues
        // apart. prepare must work through the connection it is given; the fixture's own would be
        // shared by both threads.
        std::latch ready(2);
        int codes[2] = {0, 0};
        auto station = [&](int i) {
            auto c = inst->connect(db->database());
            const qint64 tmp = prepare(*c);
            ready.arrive_and_wait();
            // The zeros leave the voucher number and the accounting voucher to be chosen by the
            // issue.
            codes[i] = issue(d, tmp, 0, 0, c.get()).returnValue;
        };
        std::thread a(station, 0);
        std::thread b(station, 1);
        a.join();
        b.join();
        return {codes[0], codes[1]};
    }
};

// The three vouchers build on each other, so their order is fixed: the receipt takes back the
// cheque written by the first payment, and the second payment gives away the two cheques the
// receipt brought in.
TEST_P(MoneyVoucherIssueTest, PostingsOfEveryKindMatchTheHandTable)
{
    fund(kBank, 1000);
    // An issued cheque to the colleague, which the receipt below takes back.
    const qint64 p1 = newTmp(Payment);
    // The account given up is kChequesOut, and the bank the cheque is drawn on is named separately
    // at the end. The bank's balance is not touched by it, as the final 1000 - 405 shows.
    ASSERT_EQ(addLine(p1, {u"1"_s, 300, kChequesOut, buyer, u"9001"_s, 0, 0, kBank}).returnValue, 1);
    setHeader(p1, {{u"Acc_TarafHesab"_s, buyer}});
    const auto issuedP1 = issue(Payment, p1);
    ASSERT_EQ(issuedP1.returnValue, MoneyVoucherIssued);
    const qint64 ownCheque = chequeRowOf(issuedP1.output(u"Nu_Vajh"_s).toLongLong(), u"1"_s);
    EXPECT_EQ(chequeRow(ownCheque), std::make_tuple(1, 7, 1, kChequesOut, buyer));

    const qint64 r1 = newTmp(Receipt);
    ASSERT_EQ(addLine(r1, {u"0"_s, 1000, buyer, kBox}).returnValue, 1);
    ASSERT_EQ(addLine(r1, {u"1"_s, 200, buyer, kChequesIn, u"5001"_s}).returnValue, 1);
    ASSERT_EQ(addLine(r1, {u"1"_s, 150, buyer, kChequesIn, u"5002"_s}).returnValue, 1);
    // The typed amount is 0 because the line takes the 300 from the cheque it names.
    ASSERT_EQ(addLine(r1, {u"2"_s, 0, buyer, {}, {}, 0, ownCheque}).returnValue, 1);
    // A card line's Se_Acc holds the creditors heading; the counter-party is credited.
    ASSERT_EQ(addLine(r1, {u"4"_s, 50, kCreditors, kCard, u"C-1"_s}).returnValue, 1);
    setHeader(r1, {{u"Acc_TarafHesab"_s, buyer},
                   {u"Takhfif"_s, QVariant::fromValue(Currency::fromRaw(units(20)))}});
    const auto issuedR1 = issue(Receipt, r1);
    ASSERT_EQ(issuedR1.returnValue, MoneyVoucherIssued);
    const qint64 nR1 = issuedR1.output(u"Nu_Vajh"_s).toLongLong();
    // The buyer's credit is the sum of the debits: 1000 + 350 + 300 + 50 + 20 = 1720. The discount
    // counts towards that total but is not a line, which is why Items_Vajh is 5 below.
    const std::map<QString, std::pair<qint64, qint64>> receiptTable{
        {kBox, {1000, 0}}, {kChequesIn, {350, 0}}, {kChequesOut, {300, 0}},
        {kCard, {50, 0}},  {kDiscountIn, {20, 0}}, {buyer, {0, 1000 + 350 + 300 + 50 + 20}}};
    EXPECT_EQ(postedLines(nR1), receiptTable);
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, nR1}}),
              units(1720));
    EXPECT_EQ(count(uR"sql(SELECT Items_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, nR1}}), 5);
    // Issuing uses up the temporary voucher, so its header must be gone.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, r1}}), 0);
    // The issued cheque came back: its open row is superseded by state 9, held by the issued-cheques account.
    EXPECT_EQ(std::get<2>(chequeRow(ownCheque)), 0);
    EXPECT_EQ(chequeRow(chequeRowOf(nR1, u"2"_s)), std::make_tuple(1, 9, 1, buyer, kChequesOut));
    const qint64 in1 = chequeRowOf(nR1, u"1"_s, 0);
    const qint64 in2 = chequeRowOf(nR1, u"1"_s, 1);
    EXPECT_EQ(chequeRow(in1), std::make_tuple(0, 0, 1, buyer, kChequesIn));

    const qint64 p2 = newTmp(Payment);
    // The 5 is a bank fee on top of the 400. The bank is credited 405 and the fee goes to kCharge,
    // while the colleague is debited only the 400.
    ASSERT_EQ(addLine(p2, {u"0"_s, 400, kBank, colleague, {}, 5}).returnValue, 1);
    ASSERT_EQ(addLine(p2, {u"2"_s, 0, {}, colleague, {}, 0, in1}).returnValue, 1);
    ASSERT_EQ(addLine(p2, {u"3"_s, 0, {}, colleague, {}, 0, in2}).returnValue, 1);
    setHeader(p2, {{u"Acc_TarafHesab"_s, colleague},
                   {u"Takhfif"_s, QVariant::fromValue(Currency::fromRaw(units(10)))}});
    const auto issuedP2 = issue(Payment, p2);
    ASSERT_EQ(issuedP2.returnValue, MoneyVoucherIssued);
    const qint64 nP2 = issuedP2.output(u"Nu_Vajh"_s).toLongLong();
    // Both sides come to 765: 760 + 5 in debit against 405 + 350 + 10 in credit.
    const std::map<QString, std::pair<qint64, qint64>> paymentTable{{colleague, {400 + 200 + 150 + 10, 0}},
                                                                    {kBank, {0, 405}},
                                                                    {kCharge, {5, 0}},
                                                                    {kChequesIn, {0, 350}},
                                                                    {kDiscountOut, {0, 10}}};
    EXPECT_EQ(postedLines(nP2), paymentTable);
    // The cheque given back ends in state 4 and the one passed on in state 6. Both leave
    // kChequesIn for the colleague, so the state alone tells them apart.
    EXPECT_EQ(chequeRow(chequeRowOf(nP2, u"2"_s)), std::make_tuple(0, 4, 1, kChequesIn, colleague));
    EXPECT_EQ(chequeRow(chequeRowOf(nP2, u"3"_s)), std::make_tuple(0, 6, 1, kChequesIn, colleague));
    EXPECT_EQ(balanceOf(kBank), units(1000 - 405));
    // One sequence for both directions.
    EXPECT_EQ(issuedP1.output(u"Nu_Vajh"_s).toLongLong(), 1);
    // The numbers run 1, 2, 3 although the bank was funded first, so the funding takes no number
    // from this sequence.
    EXPECT_EQ(nR1, 2);
    EXPECT_EQ(nP2, 3);
}

TEST_P(MoneyVoucherIssueTest, IssuedVoucherKeepsItsLinesDatedAndLinked)
{
    const qint64 tmp = cashReceipt(buyer, 70);
    // 21 March 2025 is the first day of the Persian year 1404, so a conversion one day off would
    // get the year wrong as well.
    setHeader(tmp, {{u"Tarikh_Vajh"_s, QDateTime(QDate(2025, 3, 21), QTime(0, 0))},
                    {u"Note_Vajh"_s, u"دريافت نقدي"_s},
                    {u"RefNu"_s, u"R-9"_s}});
    const auto r = issue(Receipt, tmp);
    ASSERT_EQ(r.returnValue, MoneyVoucherIssued);
    // The joins are part of the check: a row comes back only if the header's references to its
    // accounting voucher and to its link both lead to existing rows.
    const auto h = db->query(uR"sql(
        SELECT H.ShDate_Vajh, H.RefNu, HS.M_Num, HS.User_FDate, L.NuMoney, H.Nu_Vajh FROM H_Vajh H
        JOIN HeadS HS ON HS.A_Num = H.S_A_Num JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber)sql"_s);
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.rows[0][0].toString(), u"1404/01/01"_s);
    EXPECT_EQ(h.rows[0][1].toString(), u"R-9"_s);
    EXPECT_EQ(h.rows[0][2].toLongLong(), r.output(u"Sg_Nu_Sanad"_s).toLongLong());
    EXPECT_EQ(h.rows[0][3].toString(), u"1404/01/01"_s);
    EXPECT_EQ(h.rows[0][4].toLongLong(), h.rows[0][5].toLongLong());
    // The lines belong to the document: the voucher editor may not delete them.
    for (const auto& id : db->query(uR"sql(SELECT ID FROM Sanad WHERE Act_Code IS NOT NULL)sql"_s).rows)
        EXPECT_LT(db->call(u"D_Sanad_Record;1"_s, {{u"ID"_s, id[0]}}).returnValue, 0);
}

// Each refusal, in a year of its own: nothing written, no number used (the next issue takes the number the
// refused one would have had).
TEST_P(MoneyVoucherIssueTest, RefusalsWriteNothingAndUseNoNumber)
{
    // prepare returns the arguments for the issue to be tried: direction, temporary voucher, typed
    // number and chosen accounting voucher. The last two are 0 when left open.
    struct Case {
        const char* what;
        int code;
        std::function<std::tuple<MoneyDirection, qint64, qint64, qint64>(MoneyVoucherIssueTest&)> prepare;
    };
    using T = MoneyVoucherIssueTest;
    const Case cases[] = {
        {"a closed year", IssueYearClosed,
         [](T& t) {
             // Prepared before the year is closed, so that the refusal comes from the issue and
             // not from the preparation.
             const qint64 tmp = t.cashReceipt(t.buyer, 10);
             t.closeYear();
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"no such temporary voucher of the direction", IssueNoTmpHeader,
         [](T& t) {
             // A complete receipt sent as a payment: the key exists, so only the direction can
             // make the lookup fail.
             return std::tuple{Payment, t.cashReceipt(t.buyer, 10), qint64(0), qint64(0)};
         }},
        {"no line", IssueNothingToIssue,
         [](T& t) {
             const qint64 tmp = t.newTmp(Receipt);
             t.setHeader(tmp, {{u"Acc_TarafHesab"_s, t.buyer}});
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"no counter-party", IssueBadCounterParty,
         [](T& t) {
             const qint64 tmp = t.newTmp(Receipt);
             EXPECT_EQ(t.addLine(tmp, {u"0"_s, 10, t.buyer, t.kBox}).returnValue, 1);
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"a line on a heading", IssueBadLineAccount,
         [](T& t) {
             const qint64 tmp = t.newTmp(Receipt);
             // The line is accepted into the temporary voucher even though its account is a
             // heading, which leaves the refusal to the issue.
             EXPECT_EQ(t.addLine(tmp, {u"0"_s, 10, t.buyer, u"10010001"_s}).returnValue, 1);
             t.setHeader(tmp, {{u"Acc_TarafHesab"_s, t.buyer}});
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"a fee from a bank without a charge account", IssueHeadingMissing,
         [](T& t) {
             // With 100 in the bank the 11 to be paid is covered, so an overdraft cannot be the
             // reason; what is lacking is an account for the fee of 1.
             t.fund(t.kBank2, 100);
             return std::tuple{Payment, t.cashPayment(t.buyer, t.kBank2, 10, 1), qint64(0), qint64(0)};
         }},
        {"a discount without its account", IssueNoDiscountAccount,
         [](T& t) {
             const qint64 tmp = t.cashReceipt(t.buyer, 10);
             // The discount is what makes the account necessary. The follow-up receipt at the end
             // of the loop has no discount and passes although the account is still missing.
             t.setHeader(tmp, {{u"Takhfif"_s, QVariant::fromValue(Currency::fromRaw(units(1)))}});
             t.db->exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = NULL)sql"_s);
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"a typed number already used", IssueNumberTaken,
         [](T& t) {
             // A receipt takes number 5 and then a payment asks for it, so the number is held
             // across directions. The receipt also puts 10 into the box, enough for the payment of
             // 5.
             EXPECT_EQ(t.issue(Receipt, t.cashReceipt(t.buyer, 10), 5).returnValue, MoneyVoucherIssued);
             return std::tuple{Payment, t.cashPayment(t.buyer, t.kBox, 5), qint64(5), qint64(0)};
         }},
        {"a chosen accounting voucher that does not exist", IssueVoucherUnavailable,
         [](T& t) {
             return std::tuple{Receipt, t.cashReceipt(t.buyer, 10), qint64(0), qint64(999)};
         }},
        {"a chosen accounting voucher that is final", IssueVoucherUnavailable,
         [](T& t) {
             t.fund(t.kBox, 10);
             // The funding has just written an accounting voucher, so the highest number is a real
             // one that only needs to be made final.
             const qint64 m = t.count(uR"sql(SELECT MAX(M_Num) FROM HeadS)sql"_s);
             t.db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s, {{u"M"_s, m}});
             return std::tuple{Receipt, t.cashReceipt(t.buyer, 10), qint64(0), m};
         }},
        {"a cheque another document moved", IssueChequeChanged,
         [](T& t) {
             const qint64 cheque = t.receivedCheque(40);
             const qint64 tmp = t.newTmp(Payment);
             // The line is added while the cheque is still in hand; another connection then moves
             // the cheque and commits. In the opposite order the change between preparing and
             // issuing would not be tested.
             EXPECT_EQ(t.addLine(tmp, {u"3"_s, 0, {}, t.colleague, {}, 0, cheque}).returnValue, 1);
             t.setHeader(tmp, {{u"Acc_TarafHesab"_s, t.colleague}});
             auto other = t.inst->connect(t.db->database());
             engine::Transaction tx(*other);
             EXPECT_TRUE(server::treasury::moveCheque(*other, {cheque, 1, {}, t.kBank, 0, {}}).moved());
             tx.commit();
             return std::tuple{Payment, tmp, qint64(0), qint64(0)};
         }},
        {"an invoice link to no sale", IssueLinksUnresolved,
         [](T& t) {
             const qint64 tmp = t.cashReceipt(t.buyer, 10);
             t.db->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, 77, 10))sql"_s,
                        {{u"Id"_s, tmp}});
             return std::tuple{Receipt, tmp, qint64(0), qint64(0)};
         }},
        {"a payment beyond the box", IssueOverdraws,
         [](T& t) {
             t.fund(t.kBox, 500);
             return std::tuple{Payment, t.cashPayment(t.buyer, t.kBox, 501), qint64(0), qint64(0)};
         }},
        {"a fee beyond the bank", IssueOverdraws,
         [](T& t) {
             t.fund(t.kBank, 500);
             // The amount alone would fit. The fee takes it to 501 against 500 in the bank.
             return std::tuple{Payment, t.cashPayment(t.buyer, t.kBank, 500, 1), qint64(0), qint64(0)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some preparations close the year or clear an account setting, which would spoil the
        // cases after them, so each gets a new installation.
        freshInstallation();
        const auto [direction, tmp, number, voucher] = c.prepare(*this);
        // The snapshot and the counter are read after prepare, because what the preparation writes
        // is not part of the refused issue.
        const auto before = written();
        const qint64 counter = engine::currentNumber(*db, u"H_Vajh.Nu_Vajh"_s);
        EXPECT_EQ(issue(direction, tmp, number, voucher).returnValue, c.code);
        EXPECT_EQ(written(), before);
        EXPECT_EQ(engine::currentNumber(*db, u"H_Vajh.Nu_Vajh"_s), counter);
        // The follow-up issue shows that the refusal left the sequence usable, but a closed year
        // would refuse it too. In the case of the typed number the largest on file is 5, so the
        // next must be 6.
        if (c.code != IssueYearClosed) {
            const qint64 largest = count(uR"sql(SELECT COALESCE(MAX(Nu_Vajh), 0) FROM H_Vajh)sql"_s);
            const auto next = issue(Receipt, cashReceipt(buyer, 1));
            EXPECT_EQ(next.returnValue, MoneyVoucherIssued);
            EXPECT_EQ(next.output(u"Nu_Vajh"_s).toLongLong(), largest + 1);
        }
    }
}

TEST_P(MoneyVoucherIssueTest, TypedFreeNumberIsTakenAndNumberingGoesOnAfterIt)
{
    // A typed number above the counter carries the counter along: after 7 the next automatic
    // number is 8.
    auto r = issue(Receipt, cashReceipt(buyer, 1), 7);
    ASSERT_EQ(r.returnValue, MoneyVoucherIssued);
    EXPECT_EQ(r.output(u"Nu_Vajh"_s).toLongLong(), 7);
    r = issue(Payment, cashPayment(buyer, kBox, 1));
    EXPECT_EQ(r.output(u"Nu_Vajh"_s).toLongLong(), 8) << "the payment continues the receipts' sequence";
    // A typed number below the counter fills the free place without pulling the counter back, so
    // the last automatic number is 9 and not 4. A negative number is answered like one already
    // taken.
    r = issue(Receipt, cashReceipt(buyer, 1), 3);
    EXPECT_EQ(r.output(u"Nu_Vajh"_s).toLongLong(), 3) << "a free number below the counter";
    EXPECT_EQ(issue(Receipt, cashReceipt(buyer, 1), 8).returnValue, IssueNumberTaken);
    EXPECT_EQ(issue(Receipt, cashReceipt(buyer, 1), -4).returnValue, IssueNumberTaken);
    EXPECT_EQ(issue(Receipt, cashReceipt(buyer, 1)).output(u"Nu_Vajh"_s).toLongLong(), 9);
}

TEST_P(MoneyVoucherIssueTest, AccountingVoucherFollowsTheOptionTheDayAndTheChoice)
{
    auto voucherOf = [&](const engine::ProcResult& r) { return r.output(u"Sg_Nu_Sanad"_s).toLongLong(); };
    selfVoucherOption(false);
    const qint64 first = voucherOf(issue(Receipt, cashReceipt(buyer, 1)));
    EXPECT_EQ(voucherOf(issue(Receipt, cashReceipt(buyer, 2))), first) << "the day's open voucher";
    const qint64 other = cashReceipt(buyer, 3);
    setHeader(other, {{u"Tarikh_Vajh"_s, QDateTime(QDate(2025, 3, 25), QTime(0, 0))}});
    const qint64 ownDay = voucherOf(issue(Receipt, other));
    EXPECT_NE(ownDay, first) << "another day: a voucher dated as the money voucher";
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M AND User_FDate = '1404/01/05')sql"_s,
                    {{u"M"_s, ownDay}}),
              1);
    // The latest accounting voucher is now that of the other day, so getting the first one back
    // shows that the explicit choice decides.
    EXPECT_EQ(voucherOf(issue(Receipt, cashReceipt(buyer, 4), 0, first)), first) << "the chosen voucher";
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M)sql"_s, {{u"M"_s, ownDay}});
    const qint64 afterFinal = voucherOf(issue(Receipt, cashReceipt(buyer, 5)));
    EXPECT_NE(afterFinal, ownDay) << "a finalised last voucher is not the day's open one";

    selfVoucherOption(true);
    // With the option on, two receipts of the same day no longer share an accounting voucher as
    // the first two did.
    const qint64 a = voucherOf(issue(Receipt, cashReceipt(buyer, 6)));
    const qint64 b = voucherOf(issue(Receipt, cashReceipt(buyer, 7)));
    EXPECT_NE(a, b) << "each action its own voucher";
    EXPECT_NE(a, afterFinal);
}

// The limit is inclusive: 501 is refused, 500 empties the box, and after that even 1 is too much.
TEST_P(MoneyVoucherIssueTest, BalanceOfTheBoxIsTheLimit)
{
    fund(kBox, 500);
    EXPECT_EQ(issue(Payment, cashPayment(buyer, kBox, 501)).returnValue, IssueOverdraws);
    // The function reports the shortage from a temporary voucher without issuing it, so the
    // payment of 501 is prepared once more for it to read.
    EXPECT_EQ(db->selectFunction(u"dbo.LessPVajhMojodi"_s,
                                 {{u"TmpId"_s, cashPayment(buyer, kBox, 501)}, {u"Kind"_s, 0}})
                  .rowCount(),
              1);
    EXPECT_EQ(issue(Payment, cashPayment(buyer, kBox, 500)).returnValue, MoneyVoucherIssued);
    EXPECT_EQ(balanceOf(kBox), 0);
    EXPECT_EQ(issue(Payment, cashPayment(buyer, kBox, 1)).returnValue, IssueOverdraws);
}

// Each payment of 300 fits into 500, but the two together do not. If both issues checked the
// balance before either had posted, both would pass and leave the box at -100.
TEST_P(MoneyVoucherIssueTest, TwoPaymentsFromOneBoxAtOnceCannotBothSpendIt)
{
    fund(kBox, 500);
    const auto [r1, r2] =
        twoStations([this](engine::Connection& c) { return cashPayment(buyer, kBox, 300, 0, &c); }, Payment);
    EXPECT_EQ(std::multiset<int>({r1, r2}), std::multiset<int>({MoneyVoucherIssued, IssueOverdraws}));
    EXPECT_EQ(balanceOf(kBox), units(200));
}

// Both stations add the line while the cheque is still free, so the conflict can show only at the
// issue, where the later one finds the cheque already moved.
TEST_P(MoneyVoucherIssueTest, OneChequeOnTwoVouchersFromTwoConnections)
{
    const qint64 cheque = receivedCheque(80);
    const auto [r1, r2] = twoStations(
        [&](engine::Connection& c) {
            const qint64 tmp = newTmp(Payment, &c);
            EXPECT_EQ(addLine(tmp, {u"3"_s, 0, {}, colleague, {}, 0, cheque}, &c).returnValue, 1);
            setHeader(tmp, {{u"Acc_TarafHesab"_s, colleague}}, &c);
            return tmp;
        },
        Payment);
    EXPECT_EQ(std::multiset<int>({r1, r2}), std::multiset<int>({MoneyVoucherIssued, IssueChequeChanged}));
    // The rows of one cheque share Ch_Chain, here the key of its first row. The receipt and a
    // single move make 2; a second move would make 3.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Chain = :C)sql"_s, {{u"C"_s, cheque}}), 2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Chain = :C AND Ch_IsLastStatus = 1)sql"_s,
                    {{u"C"_s, cheque}}),
              1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Type_Vajh = 1)sql"_s), 1);
}

TEST_P(MoneyVoucherIssueTest, ConcurrentIssuersGetUniqueGapFreeNumbers)
{
    constexpr int perStation = 6;
    auto station = [this](QList<qint64>* got, std::string* error) {
        // An exception leaving a thread's function would end the whole process, so it is caught
        // and handed over as text for the main thread to check after the joins.
        try {
            auto c = inst->connect(db->database());
            for (int i = 0; i < perStation; ++i) {
                // Receipts and payments alternate, three of each per station, so both directions
                // draw on the sequence at the same time.
                const auto r =
                    issue(i % 2 ? Payment : Receipt,
                          i % 2 ? cashPayment(buyer, kBox, 1, 0, c.get()) : cashReceipt(buyer, 1, c.get()), 0,
                          0, c.get());
                if (r.returnValue != MoneyVoucherIssued)
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                got->append(r.output(u"Nu_Vajh"_s).toLongLong());
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    // Funded before the threads start, so that the payments do not depend on which receipts happen
    // to be issued first.
    fund(kBox, 100);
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
    // Twelve different numbers of which the lowest is 1 and the highest 12 leave no room for a
    // gap.
    ASSERT_EQ(numbers.size(), size_t(2 * perStation));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * perStation);
}

TEST_P(MoneyVoucherIssueTest, IssueInsideACallersTransaction)
{
    // The invoice issuing procedures' way: their own writes, then the voucher, in one transaction.
    engine::procedures().add(u"Test_IssueThenFail"_s, [](engine::ProcedureContext& ctx) {
        // The direction is not set because the default is a receipt, which is what the temporary
        // voucher is.
        MoneyVoucherIssue issue;
        issue.tmpId = ctx.param(u"TmpId"_s).toLongLong();
        const IssuedMoneyVoucher out = issueMoneyVoucher(ctx.db, issue);
        ctx.setOutput(u"Issued"_s, out.code);
        if (ctx.param(u"Fail"_s).toInt() == 1)
            ctx.fail(-99); // a failure of the caller after the voucher was written
        return out.code;
    });
    // One temporary voucher serves the whole test: it has to survive the caller's failure and then
    // a refusal before it is finally issued.
    const qint64 tmp = cashReceipt(buyer, 10);
    const auto before = written();
    const auto failed = db->call(u"Test_IssueThenFail"_s, {{u"TmpId"_s, tmp}, {u"Fail"_s, 1}});
    EXPECT_EQ(failed.returnValue, -99);
    EXPECT_EQ(written(), before) << "the caller's failure takes the voucher with it";
    // The number drawn by the issue is given back together with its rows, so the counter still
    // stands at 0 and the successful issue below gets 1.
    EXPECT_EQ(engine::currentNumber(*db, u"H_Vajh.Nu_Vajh"_s), 0);

    // A refusal of the issue leaves the caller's own writes to it.
    {
        engine::Transaction tx(*db);
        db->exec(uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure) VALUES (41, 100))sql"_s);
        MoneyVoucherIssue wrong;
        wrong.direction = Payment;
        wrong.tmpId = tmp;
        // The refusal comes back as a code and does not end the transaction: the row written
        // before it stays, and the right voucher is issued and committed together with it.
        EXPECT_EQ(issueMoneyVoucher(*db, wrong).code, IssueNoTmpHeader);
        MoneyVoucherIssue right;
        right.tmpId = tmp;
        const IssuedMoneyVoucher out = issueMoneyVoucher(*db, right);
        EXPECT_TRUE(out.issued());
        EXPECT_EQ(out.number, 1);
        tx.commit();
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Fo_Liqui WHERE Nu_Fo = 41)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
}

TEST_P(MoneyVoucherIssueTest, LinksToATemporaryInvoiceFollowTheIssuedSale)
{
    const qint64 tmp = cashReceipt(buyer, 90);
    // The link names a temporary invoice, 501, by its key; no issued number is recorded with it
    // yet.
    db->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, TmpFo_ID, HowMoney) VALUES (:Id, 501, :M))sql"_s,
             {{u"Id"_s, tmp}, {u"M"_s, units(90)}});
    engine::Transaction tx(*db);
    openSaleSettlement(*db, 12, units(150), u"1404/02/01"_s);
    MoneyVoucherIssue unresolved;
    unresolved.tmpId = tmp;
    // Sale 12 is already open, but nothing says that 501 became 12, so the link leads nowhere. The
    // refusal leaves both the transaction and the temporary voucher usable for the second try.
    EXPECT_EQ(issueMoneyVoucher(*db, unresolved).code, IssueLinksUnresolved);
    MoneyVoucherIssue resolved = unresolved;
    // The caller supplies the pair of temporary key and issued number; with it the link to 501 is
    // carried over to sale 12.
    resolved.issuedInvoices.insert(501, 12);
    const IssuedMoneyVoucher out = issueMoneyVoucher(*db, resolved);
    ASSERT_TRUE(out.issued());
    tx.commit();
    // 90 of the sale's 150 is now covered, and the settlement line for this voucher shows the same
    // 90.
    EXPECT_EQ(count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 12)sql"_s), units(90));
    EXPECT_EQ(count(uR"sql(SELECT PureVajh FROM D_Fo_Liqui WHERE Nu_Fo = 12 AND Nu_Vajh = :V)sql"_s,
                    {{u"V"_s, out.number}}),
              units(90));
}

// The tests above are parameterised and run only once the suite is instantiated for its engines.
OUTLET_ON_ALL_ENGINES(MoneyVoucherIssueTest);

} // namespace
