// What the status panel and the issued-cheques form read on both engines: the bank projection for one bank
// and for every bank, due by the date; a party's cheque totals beside its balance; the banks a clearing
// document would overdraw.

#include "server/payments/PaymentsFixture.h"

#include "server/parties/PartyBalances.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"
#include "server/treasury/ChequeReviews.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// Puts cheques into known states and checks what three reads make of them: usp_VajhNaghd_ReView
// for banks, usp_Guy_ReView for a party and LessB_O_CSC for a clearing document. A cheque starts
// as a line on a money voucher, through receivedCheque or issuedCheque, which return its row id;
// move then carries it to a new status by issuing a one-line cheque document. The shortage test
// calls tmpDocument and record directly, because it needs several lines on a document that is not
// yet issued.
class ChequeReviewsTest : public PaymentsFixture
{
public:
    // The account that cheques in collection are moved to. Its first eight digits are the P_Code
    // of the row SetUp adds, so the two belong together.
    static inline const QString kInFlow = u"1002000300001"_s;

    void SetUp() override
    {
        // The base set-up comes first, as newAccount and the insert need its database. The
        // Bank_Acc row carries B_Code 1, and the projection is expected to count money in this
        // account as in flow for kBank and not for kBank2.
        PaymentsFixture::SetUp();
        ASSERT_EQ(newAccount(kInFlow), server::accounts::AccountCreated);
        db->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '10020003'))sql"_s,
                 {{u"A"_s, kInFlow}});
    }

    // count reads the one value the query selects, here a row id and not a number of rows. The
    // voucher is matched on number and direction together, and the line on V_kind 1, the kind both
    // helpers below give their only line, so one row answers.
    qint64 chequeOf(const engine::ProcResult& issued, server::payments::MoneyDirection d)
    {
        EXPECT_EQ(issued.returnValue, server::payments::MoneyVoucherIssued);
        return count(uR"sql(
            SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE H.Nu_Vajh = :N AND H.Type_Vajh = :T AND D.V_kind = '1')sql"_s,
                     {{u"N"_s, issued.output(u"Nu_Vajh"_s)}, {u"T"_s, int(d)}});
    }
    // The money runs from the party to kChequesIn. The number is 5001 each time, so tests must
    // tell received cheques apart by the returned row id.
    qint64 receivedCheque(qint64 rials, const QString& from)
    {
        const qint64 tmp = newTmp(server::payments::Receipt);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, from, kChequesIn, u"5001"_s}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, from}});
        return chequeOf(issue(server::payments::Receipt, tmp), server::payments::Receipt);
    }
    // The mirror of receivedCheque: the money runs from kChequesOut to the party, and the line
    // also names the bank the cheque is drawn on.
    qint64 issuedCheque(qint64 rials, const QString& bank, const QString& to)
    {
        const qint64 tmp = newTmp(server::payments::Payment);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, kChequesOut, to, u"9001"_s, 0, 0, bank}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, to}});
        return chequeOf(issue(server::payments::Payment, tmp), server::payments::Payment);
    }
    // Issues a document with this one cheque on it. The received flag picks the document type and
    // the procedure together, and they must match: type 1 goes with Sodore_Csc_Daryaftee, type 2
    // with Sodore_Csc_Pardakhty. Only the received side passes CscD_Kind.
    qint64 move(qint64 row, int status, const QString& dest, bool received = true)
    {
        const qint64 doc = tmpDocument(received ? 1 : 2);
        EXPECT_EQ(record(doc, row, status, dest), TmpChequeLineRecorded);
        engine::Params p{{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}};
        if (received)
            p.insert(u"CscD_Kind"_s, ListInHand);
        const auto r = db->call(received ? u"Sodore_Csc_Daryaftee;1"_s : u"Sodore_Csc_Pardakhty;1"_s, p);
        EXPECT_EQ(r.returnValue, ChequeDocumentIssued);
        return count(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe)sql"_s);
    }
    qint64 tmpDocument(int typeTemp)
    {
        return db->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, typeTemp}}).returnValue;
    }
    // Returns the procedure's code unchecked, so that callers can assert it themselves. The row id
    // travels as a double, which holds whole numbers exactly up to 2^53.
    int record(qint64 doc, qint64 row, int status, const QString& dest)
    {
        return db
            ->call(u"N_TmpCsc_Record;1"_s, {{u"CscID"_s, doc},
                                            {u"ch_AutoId"_s, double(row)},
                                            {u"New_Status"_s, status},
                                            {u"Ch_DtAccCode"_s, dest},
                                            {u"ch_CSC_Note"_s, u"n"_s}})
            .returnValue;
    }
    // The raw integer of a Currency counts ten-thousandths, so a raw 110000 reads as 11.
    static qint64 rials(const engine::ProcResult& r, const QString& name)
    {
        return r.output(name).value<Currency>().raw() / 10000;
    }
};

TEST_P(ChequeReviewsTest, BankProjectionForOneBankAndEveryBankDueByTheDate)
{
    fund(kBank, 1000);
    fund(kBank2, 300);
    fund(kBox, 70);
    issuedCheque(40, kBank, colleague);
    issuedCheque(15, kBank2, colleague);
    receivedCheque(25, buyer);
    // Once in collection this cheque counts as in flow and no longer as received, so the received
    // sum stays at 25 instead of 36.
    const qint64 collecting = receivedCheque(11, buyer);
    move(collecting, ChequeInCollection, kInFlow);
    // Every cheque is due on 2025/04/21 (Gregorian); the day before none is.
    const QVariant due = QDateTime(QDate(2025, 4, 21), QTime(8, 30));
    const QVariant before = QDateTime(QDate(2025, 4, 20), QTime(0, 0));
    struct Case {
        const char* name;
        QVariant bank;
        QVariant date;
        qint64 bankBalance, inFlow, boxes, received, issued;
    };
    // With NULL the banks are added up: 1000 + 300 = 1300 in balance and 40 + 15 = 55 issued. The
    // box balance and the cheques in hand belong to no single bank, so 70 and 25 stay the same
    // whichever bank is asked for. A day earlier the balances stand, while each cheque sum drops
    // to 0.
    const std::vector<Case> cases{
        {"the first bank", kBank, due, 1000, 11, 70, 25, 40},
        {"the second bank", kBank2, due, 300, 0, 70, 25, 15},
        {"every bank (NULL)", QVariant(QMetaType::fromType<QString>()), due, 1300, 11, 70, 25, 55},
        {"before the cheques are due", kBank, before, 1000, 0, 70, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r =
            db->call(u"usp_VajhNaghd_ReView;1"_s, {{u"AtDAte"_s, c.date}, {u"AccCodeBAnk"_s, c.bank}});
        // A failed read ends the whole test here, since its outputs would say nothing about the
        // case.
        ASSERT_EQ(r.returnValue, BankReviewRead);
        EXPECT_EQ(rials(r, u"_BankMojodi"_s), c.bankBalance);
        EXPECT_EQ(rials(r, u"_BankInFlow"_s), c.inFlow);
        EXPECT_EQ(rials(r, u"_SandoghMojodi"_s), c.boxes);
        EXPECT_EQ(rials(r, u"_SumCh_Dar"_s), c.received);
        EXPECT_EQ(rials(r, u"_SumCh_Par"_s), c.issued);
    }
    // A code that is no bank's current account.
    EXPECT_EQ(
        db->call(u"usp_VajhNaghd_ReView;1"_s, {{u"AtDAte"_s, due}, {u"AccCodeBAnk"_s, kBox}}).returnValue,
        BankReviewUnknownBank);
}

TEST_P(ChequeReviewsTest, PartyReviewGivesItsChequesBesideItsTotals)
{
    // Covers the cheque of 7 that is cleared against this bank below.
    fund(kBank, 1000);
    // The buyer's cheques: one in hand, one endorsed on (still the buyer's until cleared), one bounced back
    // to him, one collected (no longer open).
    receivedCheque(10, buyer);
    move(receivedCheque(20, buyer), ChequeEndorsed, colleague);
    const qint64 bounced = receivedCheque(30, buyer);
    // A bounced cheque goes back to its payer, so the destination is the buyer's own account,
    // looked up by party code.
    move(bounced, ChequeBounced, server::parties::partyAccount(*db, u"00001"_s, 0));
    move(receivedCheque(5, buyer), ChequeCollected, kBank);
    // The colleague's: two issued to it, one cleared since.
    issuedCheque(40, kBank, colleague);
    // The false selects the issued side in move; without it the cheque would go on a document for
    // received ones.
    move(issuedCheque(7, kBank, colleague), ChequeIssuedCleared, kBank, false);
    struct Case {
        const char* name;
        QString guy;
        qint64 received, issued, bouncedSum;
        int bouncedCount;
    };
    // The buyer's two 30s are unrelated: the open sum is 10 + 20, in hand and endorsed, while the
    // bounced sum is the single cheque of 30. Counting the bounced cheque as open would give 60,
    // the collected one 35. The colleague holds the endorsed 20 yet shows 0 received, since it
    // counts for the payer. An unknown code still reads successfully, with zeros.
    const std::vector<Case> cases{
        {"the buyer", u"00001"_s, 30, 0, 30, 1},
        {"the colleague", u"00002"_s, 0, 40, 0, 0},
        {"no such party", u"77"_s, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = db->call(u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, c.guy}});
        EXPECT_EQ(r.returnValue, server::parties::GuyTotalsRead);
        EXPECT_EQ(rials(r, u"_SumCh_Dar"_s), c.received);
        EXPECT_EQ(rials(r, u"_SumCh_Par"_s), c.issued);
        EXPECT_EQ(rials(r, u"_SumRCheqe"_s), c.bouncedSum);
        EXPECT_EQ(r.output(u"_CountRCheqe"_s).toInt(), c.bouncedCount);
    }
    // The totals are still the party's.
    const auto buyerReview = db->call(u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, u"00001"_s}});
    EXPECT_GT(buyerReview.output(u"_SumBestan"_s).value<Currency>().raw(), 0);
}

TEST_P(ChequeReviewsTest, ShortageListsTheBanksAClearingDocumentOverdraws)
{
    fund(kBank, 100);
    fund(kBank2, 500);
    const qint64 a = issuedCheque(60, kBank, colleague);
    // Either 60 fits the balance of 100 alone; only together, at 120, do they overdraw it, so the
    // shortage has to be summed per bank and not judged cheque by cheque.
    const qint64 b = issuedCheque(60, kBank, colleague);
    const qint64 c = issuedCheque(50, kBank2, colleague);
    // Large enough to show if it were counted: the first bank's sum would be 1020 instead of 120.
    const qint64 back = issuedCheque(900, kBank, colleague);
    const qint64 doc = tmpDocument(2);
    ASSERT_EQ(record(doc, a, ChequeIssuedCleared, kBank), TmpChequeLineRecorded);
    ASSERT_EQ(record(doc, b, ChequeIssuedCleared, kBank), TmpChequeLineRecorded);
    ASSERT_EQ(record(doc, c, ChequeIssuedCleared, kBank2), TmpChequeLineRecorded);
    // A returned cheque takes nothing from the bank.
    ASSERT_EQ(record(doc, back, ChequeIssuedReturned, colleagueCreditor), TmpChequeLineRecorded);
    // Read from the temporary document before it is issued, so the first bank still has its full
    // 100, and 120 - 100 leaves B_Kasry at 20. The second bank, with 50 against 500, must be
    // absent.
    const auto shortage = db->selectFunction(u"LessB_O_CSC"_s, {{u"Tmp_CSC_ID"_s, doc}});
    ASSERT_EQ(shortage.rowCount(), 1) << "only the first bank is short";
    EXPECT_EQ(shortage.value(0, u"B_Acc"_s).toString(), kBank);
    EXPECT_EQ(shortage.value(0, u"B_Name"_s).toString(), u"بانک 1"_s);
    EXPECT_EQ(shortage.value(0, u"B_Mandeh"_s).toLongLong(), units(100));
    EXPECT_EQ(shortage.value(0, u"Sum_Cheqe"_s).toLongLong(), units(120));
    EXPECT_EQ(shortage.value(0, u"B_Kasry"_s).toLongLong(), units(20));
    // The issue refuses the same document.
    const auto refused = db->call(u"Sodore_Csc_Pardakhty;1"_s,
                                  {{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
    // The list and the issue have to agree: a document that shows a shortage is not issued.
    EXPECT_EQ(refused.returnValue, CscBankOverdrawn);
    // Within the balance nothing is listed.
    const qint64 small = tmpDocument(2);
    // Cheque a alone takes 60 of the 100. Only the lines of the document asked for may count; with
    // b added the sum would be 120 again.
    ASSERT_EQ(record(small, a, ChequeIssuedCleared, kBank), TmpChequeLineRecorded);
    EXPECT_TRUE(db->selectFunction(u"LessB_O_CSC"_s, {{u"Tmp_CSC_ID"_s, small}}).isEmpty());
}

// Instantiates the suite, without which the TEST_P bodies above would not run.
OUTLET_ON_ALL_ENGINES(ChequeReviewsTest);

} // namespace
