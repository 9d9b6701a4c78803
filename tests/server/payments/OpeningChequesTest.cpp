// Opening cheques on both engines: the opening number rule, a batch of received and issued cheques posted
// into the opening voucher against the capital account with their first cheque rows, and the refusals
// that leave nothing written.

#include "PaymentsFixture.h"

#include "server/payments/OpeningCheques.h"

#include <latch>
#include <map>
#include <optional>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace openingchequestest
{

// Prepares temporary vouchers of cheques, issues them through the two opening procedures and
// compares the rows and return codes that result. A test builds a batch with its lines and header,
// passes the temporary id to the issuing call, then reads the posted accounts or checks that
// nothing moved. Receipts and payments draw on one descending sequence of numbers, so the order of
// issues within a test decides the numbers it expects. The number rule is also tested without a
// database, and a last pair of tests covers two connections issuing at once and the ordinary issue
// being given an opening number.
class OpeningChequesTest : public PaymentsFixture
{
public:
    // The direction picks the procedure, and nothing here checks that the temporary voucher is of
    // the same kind; a refusal case relies on that. A number of 0 leaves the choice to the
    // procedure, which returns it in Nu_Vajh.
    engine::ProcResult issueOpening(MoneyDirection d, qint64 tmpId, qint64 number = 0)
    {
        return db->call(d == Receipt ? u"Sabte_BYCheqe_Daryaftee;1"_s : u"Sabte_BYCheqe_Pardakhti;1"_s,
                        {{u"TmpId"_s, tmpId}, {u"Nu_Vajh"_s, number}, {u"SBYCheqe"_s, true}});
    }
    // A batch of one cheque of `rials`: received into the cheques-in-hand account, or drawn on the bank.
    qint64 batch(MoneyDirection d, qint64 rials, const QString& counterParty = kCapital)
    {
        // The counter-party goes into the header alone, while the line keeps the capital account.
        // A batch for another counter-party therefore differs from a good one in its header and
        // nowhere else.
        const qint64 tmp = newTmp(d);
        const Line line = d == Receipt ? Line{u"1"_s, rials, kCapital, kChequesIn, u"7001"_s}
                                       : Line{u"1"_s, rials, kChequesOut, kCapital, u"8001"_s, 0, 0, kBank};
        EXPECT_EQ(addLine(tmp, line).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, counterParty}});
        return tmp;
    }
    // Debit and credit of each account on the opening voucher.
    std::map<QString, std::pair<qint64, qint64>> openingLines()
    {
        std::map<QString, std::pair<qint64, qint64>> out;
        const auto rows = db->query(uR"sql(
            SELECT Acc_Code, SUM(BEDEH), SUM(BESTAN) FROM Sanad WHERE Num = -1 GROUP BY Acc_Code)sql"_s);
        // The sums read back as 10000 times the rials, so a cheque of 300 arrives as 3000000 and
        // is divided down to 300.
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
};

// The proposal is one below the smaller of -10 and the smallest number in use: 1 and -5 both give
// -11, while -15 gives -16. An empty table is a case of its own and gives -12, not -11.
TEST(OpeningChequeNumberTest, ProposalBelowEveryNumberInUse)
{
    const struct {
        const char* what;
        std::optional<qint64> smallest;
        qint64 proposal;
    } cases[] = {
        {"an empty table", std::nullopt, -12},
        {"positive numbers only", 1, -11},
        {"zero", 0, -11},
        {"a number between -10 and -1 is never proposed again", -5, -11},
        {"-1", -1, -11},
        {"-10", -10, -11},
        {"after a first batch", -11, -12},
        {"after several", -15, -16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openingChequeNumberAfter(c.smallest), c.proposal);
    }
}

TEST_P(OpeningChequesTest, BatchesPostIntoTheOpeningVoucherAgainstCapital)
{
    // Asking for a proposal reserves nothing: the receipt issued next still gets -12.
    EXPECT_EQ(proposeOpeningChequeNumber(*db), -12);
    const auto received = issueOpening(Receipt, batch(Receipt, 300));
    ASSERT_EQ(received.returnValue, OpeningChequesIssued);
    EXPECT_EQ(received.output(u"Nu_Vajh"_s).toLongLong(), -12);
    const auto paid = issueOpening(Payment, batch(Payment, 200));
    ASSERT_EQ(paid.returnValue, OpeningChequesIssued);
    EXPECT_EQ(paid.output(u"Nu_Vajh"_s).toLongLong(), -13);

    // The receipt debits cheques in hand and credits capital with 300; the payment debits capital
    // and credits cheques out with 200. Capital thus holds 200 against 300, and an extra account
    // on the voucher would fail the comparison.
    const std::map<QString, std::pair<qint64, qint64>> table{
        {kChequesIn, {300, 0}}, {kChequesOut, {0, 200}}, {kCapital, {200, 300}}};
    EXPECT_EQ(openingLines(), table);
    EXPECT_EQ(count(uR"sql(SELECT T_BEDEH - T_BESTAN FROM HeadS WHERE A_Num = -1)sql"_s), 0);
    // The money vouchers and their first cheque rows: received in hand, issued open on the bank.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Nu_Vajh < 0 AND Acc_TarafHesab = :C)sql"_s,
                    {{u"C"_s, kCapital}}),
              2);
    // Descending order puts -12 before -13, so row 0 is the received cheque and row 1 the issued
    // one.
    const auto cheques = db->query(uR"sql(
        SELECT C.Ch_Type, C.Ch_Status, C.Ch_SeAcc, C.Ch_DtAcc, C.Ch_P_AccBank FROM Cheqe C
        JOIN H_Vajh H ON H.Id_Vajh = C.Vajh_Id ORDER BY H.Nu_Vajh DESC)sql"_s);
    ASSERT_EQ(cheques.rowCount(), 2);
    EXPECT_EQ(cheques.rows[0][0].toInt(), 0);
    EXPECT_EQ(cheques.rows[0][1].toInt(), 0);
    EXPECT_EQ(cheques.rows[0][2].toString(), kCapital);
    EXPECT_EQ(cheques.rows[0][3].toString(), kChequesIn);
    EXPECT_EQ(cheques.rows[1][0].toInt(), 1);
    EXPECT_EQ(cheques.rows[1][1].toInt(), 7);
    EXPECT_EQ(cheques.rows[1][4].toString().trimmed(), kBank);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh)sql"_s), 0);
    // The ordinary vouchers go on from one.
    const qint64 cash = cashReceipt(buyer, 10);
    EXPECT_EQ(issue(Receipt, cash).output(u"Nu_Vajh"_s).toLongLong(), 1);
    // The ordinary voucher 1 does not disturb the sequence, as the smallest number is still -13.
    EXPECT_EQ(proposeOpeningChequeNumber(*db), -14);
}

TEST_P(OpeningChequesTest, RefusalsLeaveNothingWritten)
{
    // This issue must come first: it takes the number -12 that a later case reuses, and it posts
    // the opening voucher that another case marks final.
    ASSERT_EQ(issueOpening(Receipt, batch(Receipt, 50)).returnValue, OpeningChequesIssued); // -12
    const struct {
        const char* what;
        std::function<qint64()> prepare; // the temporary voucher
        std::function<void()> settings;
        MoneyDirection direction;
        qint64 number;
        int code;
    } cases[] = {
        {"no line",
         [&] {
             const qint64 t = newTmp(Receipt);
             setHeader(t, {{u"Acc_TarafHesab"_s, kCapital}});
             return t;
         },
         {},
         Receipt,
         0,
         OpeningNothingToIssue},
        {"another counter-party",
         [&] { return batch(Receipt, 10, buyer); },
         {},
         Receipt,
         0,
         OpeningBadCounterParty},
        {"a cash line",
         [&] {
             const qint64 t = newTmp(Receipt);
             EXPECT_EQ(addLine(t, {u"0"_s, 10, kCapital, kBox}).returnValue, 1);
             setHeader(t, {{u"Acc_TarafHesab"_s, kCapital}});
             return t;
         },
         {},
         Receipt,
         0,
         OpeningBadLine},
        {"a received cheque against another account",
         [&] {
             // The header names the capital account, so the buyer on the line is what gets this
             // batch refused.
             const qint64 t = newTmp(Receipt);
             EXPECT_EQ(addLine(t, {u"1"_s, 10, buyer, kChequesIn, u"7002"_s}).returnValue, 1);
             setHeader(t, {{u"Acc_TarafHesab"_s, kCapital}});
             return t;
         },
         {},
         Receipt,
         0,
         OpeningBadLine},
        {"a receipt through the payment's procedure",
         [&] { return batch(Receipt, 10); },
         {},
         Payment,
         0,
         OpeningNoTmpHeader},
        {"a used number", [&] { return batch(Receipt, 10); }, {}, Receipt, -12, OpeningNumberTaken},
        {"a number above zero", [&] { return batch(Receipt, 10); }, {}, Receipt, 5, OpeningNumberTaken},
        {"no capital account", [&] { return batch(Receipt, 10); },
         [&] { db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = NULL)sql"_s); }, Receipt, 0,
         OpeningNoCapital},
        {"a final opening voucher", [&] { return batch(Payment, 10); },
         [&] { db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"_s); }, Payment, 0,
         OpeningVoucherFinal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 tmp = c.prepare();
        if (c.settings)
            c.settings();
        // The snapshot follows the preparation and the settings, so their own writes do not count
        // as changes made by the refused call.
        const auto before = written();
        EXPECT_EQ(issueOpening(c.direction, tmp, c.number).returnValue, c.code);
        EXPECT_EQ(written(), before);
        // The cases share one database, so the capital account, the final mark and the temporary
        // headers are reset after each, whether or not it changed them.
        db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = :C)sql"_s, {{u"C"_s, kCapital}});
        db->exec(uR"sql(UPDATE HeadS SET Fiexd = 0 WHERE A_Num = -1)sql"_s);
        db->exec(uR"sql(DELETE FROM TmpHVajh)sql"_s);
    }
}

TEST_P(OpeningChequesTest, TwoStationsTakeTwoNumbers)
{
    ASSERT_GE(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, 0);
    std::latch ready(2);
    qint64 numbers[2] = {0, 0};
    int codes[2] = {0, 0};
    // Each station has its own connection to the same database and writes only its own array slot,
    // so the arrays need no lock and are read after both joins.
    auto station = [&](int i) {
        auto c = inst->connect(db->database());
        const qint64 tmp = newTmp(Receipt, c.get());
        EXPECT_EQ(addLine(tmp, {u"1"_s, 10, kCapital, kChequesIn, u"T%1"_s.arg(i)}, c.get()).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, kCapital}}, c.get());
        // Both batches are complete before either thread passes the latch, which brings the two
        // issuing calls as close together as possible.
        ready.arrive_and_wait();
        const auto r = c->call(u"Sabte_BYCheqe_Daryaftee;1"_s,
                               {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"SBYCheqe"_s, true}});
        codes[i] = r.returnValue;
        numbers[i] = r.output(u"Nu_Vajh"_s).toLongLong();
    };
    std::thread a(station, 0);
    std::thread b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ(codes[0], OpeningChequesIssued);
    EXPECT_EQ(codes[1], OpeningChequesIssued);
    // Either station may come first, so the numbers are compared as a set; a number given twice
    // would leave one element and fail.
    EXPECT_EQ(std::set<qint64>({numbers[0], numbers[1]}), std::set<qint64>({-12, -13}));
}

TEST_P(OpeningChequesTest, OrdinaryIssueTakesNoOpeningNumber)
{
    // No voucher has been issued in this test, so -11 is refused although no row holds it.
    const qint64 tmp = cashReceipt(buyer, 10);
    EXPECT_EQ(issue(Receipt, tmp, -11).returnValue, IssueNumberTaken);
}

OUTLET_ON_ALL_ENGINES(OpeningChequesTest);

} // namespace openingchequestest
