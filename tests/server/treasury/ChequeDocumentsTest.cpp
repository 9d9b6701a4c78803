// Status-change documents of cheques on both engines: every change of the table as a table (new state,
// holder accounts, voucher lines, kind), impossible changes refused with nothing written, the other
// refusal codes, two connections issuing one cheque, cancelling newest first, the returned-cheques row and
// the temporary document's own procedures.

#include "server/treasury/ChequeDocumentsFixture.h"

#include <latch>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class ChequeDocumentsTest : public ChequeDocumentsFixture
{
};

TEST_P(ChequeDocumentsTest, EveryChangeOfTheTablePostsAndMovesTheCheque)
{
    // Clearing an issued cheque credits the bank, and the issue refuses to overdraw it.
    fund(kBank, 100000);
    struct Case {
        const char* name;
        bool received;
        int list;         // the list the document is made from
        int before;       // the state the cheque is first brought to (0 in hand / 7 open: none)
        int status;       // the new state
        QString dest;     // the line's destination
        QString credited; // the account the cheque leaves
        int kind;         // the document's CscKind
    };
    const QString colleagueAcc = colleague;
    // For received cheques the credited account follows from the earlier state: the
    // received-cheques account when in hand, the colleague when endorsed, the bounced account when
    // bounced. For the two issued cases that column is not read, as the destination itself is
    // credited.
    const std::vector<Case> cases{
        {"endorse to a party", true, ListInHand, 0, ChequeEndorsed, colleagueAcc, kChequesIn, CscKindInHand},
        {"endorse to an account", true, ListInHand, 0, ChequeEndorsed, kCard, kChequesIn, CscKindInHand},
        {"bounce", true, ListInHand, 0, ChequeBounced, kBounced, kChequesIn, CscKindInHand},
        {"into collection", true, ListInHand, 0, ChequeInCollection, kInFlow, kChequesIn, CscKindInHand},
        {"back to its owner", true, ListInHand, 0, ChequeReturnedToOwner, buyer, kChequesIn, CscKindInHand},
        {"cashed into a box", true, ListInHand, 0, ChequeCashed, kBox, kChequesIn, CscKindInHand},
        {"cashed into a bank", true, ListInHand, 0, ChequeCollected, kBank, kChequesIn, CscKindInHand},
        {"endorsed bounces", true, ListEndorsed, 6, ChequeBounced, kBounced, colleagueAcc, CscKindEndorsed},
        {"endorsed comes back", true, ListEndorsed, 6, ChequeInHand, kChequesIn, colleagueAcc,
         CscKindEndorsed},
        {"bounced cashed", true, ListBounced, 2, ChequeCashed, kBox, kBounced, CscKindBounced},
        {"bounced collected", true, ListBounced, 2, ChequeCollected, kBank, kBounced, CscKindBounced},
        {"bounced into collection", true, ListBounced, 2, ChequeInCollection, kInFlow, kBounced,
         CscKindBounced},
        {"bounced to its owner", true, ListBounced, 2, ChequeReturnedToOwner, buyer, kBounced,
         CscKindBounced},
        {"bounced endorsed", true, ListBounced, 2, ChequeEndorsed, kCard, kBounced, CscKindBounced},
        {"issued cleared", false, 0, 7, ChequeIssuedCleared, kBank, kBank, CscKindIssued},
        {"issued returned", false, 0, 7, ChequeIssuedReturned, colleagueCreditor, colleagueCreditor,
         CscKindIssued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 row = c.received ? receivedCheque(40) : issuedCheque(40);
        // States 0 and 7 are what a fresh received or issued cheque already has, so only 6 and 2
        // need a move first. row is overwritten so that the case starts from the current row.
        if (c.before == ChequeEndorsed)
            row = change(row, ListInHand, ChequeEndorsed, colleagueAcc);
        if (c.before == ChequeBounced)
            row = change(row, ListInHand, ChequeBounced, kBounced);
        const qint64 doc = newDoc(c.received ? 1 : 2);
        ASSERT_EQ(record(doc, row, c.status, c.dest), TmpChequeLineRecorded);
        const auto issued = issueDoc(doc, c.list, c.received);
        ASSERT_EQ(issued.returnValue, ChequeDocumentIssued);
        const qint64 nu = issued.output(u"Nu_Csc"_s).toLongLong();
        const qint64 newRow = newRowOf(nu);
        // Received: the destination is debited and the holder credited; issued: the issued-cheques account
        // is debited and the destination credited.
        const QString debited = c.received ? c.dest : kChequesOut;
        // For a cleared issued cheque of 40 this gives a debit of 40 to the issued-cheques account
        // and a credit of 40 to the bank.
        const QString credited = c.received ? c.credited : c.dest;
        EXPECT_EQ(state(newRow), std::make_tuple(c.status, 1, credited, debited));
        EXPECT_EQ(std::get<1>(state(row)), 0) << "the row it left is superseded";
        const auto lines = postedLines(nu);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.at(debited), std::make_pair(qint64(40), qint64(0)));
        EXPECT_EQ(lines.at(credited), std::make_pair(qint64(0), qint64(40)));
        // One query ties the parts together: the header's kind and total, the voucher whose number
        // the call returned, and exactly one line that leads from the old row to the new one.
        const auto head = db->query(uR"sql(
            SELECT H.CscKind, H.SumPrice, V.M_Num, (SELECT COUNT(*) FROM D_Csc D WHERE D.CscId = H.Id_Csc AND
                   D.Ch_OldAutoId = :Old AND D.Ch_NewAutoId = :New)
            FROM H_Csc H JOIN HeadS V ON V.A_Num = H.S_A_NUM WHERE H.Nu_Csc = :N)sql"_s,
                                    {{u"N"_s, nu}, {u"Old"_s, row}, {u"New"_s, newRow}});
        ASSERT_FALSE(head.isEmpty());
        EXPECT_EQ(head.rows[0][0].toInt(), c.kind);
        EXPECT_EQ(head.rows[0][1].toLongLong(), units(40));
        EXPECT_EQ(head.rows[0][2].toLongLong(), issued.output(u"Sg_Nu_Sanad"_s).toLongLong());
        EXPECT_EQ(head.rows[0][3].toInt(), 1);
        // The new cheque row must carry the same voucher id as its document's header.
        EXPECT_EQ(count(uR"sql(SELECT CSC_S_A_Num FROM Cheqe WHERE Ch_AutoId = :R)sql"_s, {{u"R"_s, newRow}}),
                  count(uR"sql(SELECT S_A_NUM FROM H_Csc WHERE Nu_Csc = :N)sql"_s, {{u"N"_s, nu}}));
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHCsc WHERE Id_Csc = :D)sql"_s, {{u"D"_s, doc}}), 0)
            << "the temporary document goes with its issue";
    }
    // One sequence for every kind: the numbers run without a gap.
    EXPECT_EQ(count(uR"sql(SELECT MAX(Nu_Csc) - MIN(Nu_Csc) + 1 - COUNT(*) FROM H_Csc)sql"_s), 0);
    // Sixteen cases and seven preparing moves make 23 documents, so the sum above is 23 - 1 + 1 -
    // 23 = 0. A lowest number of 1 then fixes the run at 1 to 23.
    EXPECT_EQ(count(uR"sql(SELECT MIN(Nu_Csc) FROM H_Csc)sql"_s), 1);
}

TEST_P(ChequeDocumentsTest, ImpossibleChangesAreRefusedWithNothingWritten)
{
    fund(kBank, 100000);
    // These four cheques are brought to states that no further change may leave. The bank is
    // funded above for the sake of the issued one.
    const qint64 collected = change(receivedCheque(10), ListInHand, ChequeCollected, kBank);
    const qint64 cashed = change(receivedCheque(10), ListInHand, ChequeCashed, kBox);
    const qint64 returned = change(receivedCheque(10), ListInHand, ChequeReturnedToOwner, buyer);
    const qint64 cleared = change(issuedCheque(10), 0, ChequeIssuedCleared, kBank, false);
    const qint64 inHand = receivedCheque(10);
    const qint64 open = issuedCheque(10);
    // PS_AutoId points to the row a cheque row was made from, here the in-hand row that collecting
    // it superseded.
    const qint64 supersededRow =
        count(uR"sql(SELECT PS_AutoId FROM Cheqe WHERE Ch_AutoId = :R)sql"_s, {{u"R"_s, collected}});
    struct Case {
        const char* name;
        qint64 row;
        int status;
        int list;
        bool received;
    };
    // The list always suits the kind of cheque, so that the state of the row is the reason for the
    // refusal.
    const std::vector<Case> cases{
        {"collected twice", collected, ChequeCollected, ListInHand, true},
        {"bounced after it was cashed", cashed, ChequeBounced, ListInHand, true},
        {"endorsed after it was returned", returned, ChequeEndorsed, ListInHand, true},
        {"cleared twice", cleared, ChequeIssuedCleared, 0, false},
        {"a received cheque cleared as an issued one", inHand, ChequeIssuedCleared, ListInHand, true},
        {"an issued cheque endorsed", open, ChequeEndorsed, 0, false},
        {"in hand to in hand", inHand, ChequeInHand, ListInHand, true},
        {"a superseded row", supersededRow, ChequeBounced, ListInHand, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 doc = newDoc();
        // Taken after newDoc, so the new header cannot be mistaken for something the refused line
        // wrote.
        const auto before = writtenByDocuments();
        // The box is an account that accepts postings, which leaves the impossible change as the
        // only ground for refusal.
        EXPECT_EQ(record(doc, c.row, c.status, kBox), TmpChequeLineRefused);
        EXPECT_EQ(writtenByDocuments(), before) << "a refused line is not recorded";
        // A client that writes the line itself gets the same answer from the issue.
        db->exec(
            uR"sql(INSERT INTO TmpDCsc (CscID, ch_AutoId, New_Status, Ch_DtAccCode) VALUES (:D, :R, :S, :A))sql"_s,
            {{u"D"_s, doc}, {u"R"_s, c.row}, {u"S"_s, c.status}, {u"A"_s, kBox}});
        // A new snapshot is needed, because the line inserted directly is itself counted in
        // TmpDCsc.
        const auto snapshot = writtenByDocuments();
        // The issue checks the change again and does not rely on the line having passed through
        // record.
        EXPECT_EQ(issueDoc(doc, c.list, c.received).returnValue, CscChequeChanged);
        EXPECT_EQ(writtenByDocuments(), snapshot);
    }
    // A cheque in hand issued as if from the endorsed list: not in the state it was listed in.
    const qint64 doc = newDoc();
    // Bouncing from the hand is allowed, so the line is accepted. What the issue objects to is the
    // list: the cheque is in hand and not endorsed.
    ASSERT_EQ(record(doc, inHand, ChequeBounced, kBounced), TmpChequeLineRecorded);
    const auto snapshot = writtenByDocuments();
    EXPECT_EQ(issueDoc(doc, ListEndorsed).returnValue, CscChequeChanged);
    EXPECT_EQ(writtenByDocuments(), snapshot);
}

// The cases use the same two cheques throughout. That works because a refused issue leaves them in
// the state they were in.
TEST_P(ChequeDocumentsTest, RefusalCodesWriteNothingAndUseNoNumber)
{
    const qint64 inHand = receivedCheque(30);
    const qint64 open = issuedCheque(30); // the bank has no money: clearing would overdraw it
    struct Case {
        const char* name;
        // Run inside the loop, so each case builds its document just before its own snapshot.
        std::function<qint64(ChequeDocumentsTest&)> prepare; // the temporary document
        bool received;
        qint64 number;
        qint64 voucher;
        int expected;
    };
    const std::vector<Case> cases{
        {"no such document", [](ChequeDocumentsTest&) { return qint64(987654); }, true, 0, 0, CscNoTmpHeader},
        {"no line", [](ChequeDocumentsTest& t) { return t.newDoc(); }, true, 0, 0, CscNothingToIssue},
        {"a heading as destination",
         [&](ChequeDocumentsTest& t) {
             // Recording does not test whether the destination can be posted to, so the heading
             // gets through until the issue.
             const qint64 d = t.newDoc();
             EXPECT_EQ(t.record(d, inHand, ChequeEndorsed, kHeading), TmpChequeLineRecorded);
             return d;
         },
         true, 0, 0, CscBadAccount},
        {"a chosen voucher that does not exist",
         [&](ChequeDocumentsTest& t) {
             // The line itself is valid; only the chosen voucher 999 stands in the way.
             const qint64 d = t.newDoc();
             EXPECT_EQ(t.record(d, inHand, ChequeCashed, kBox), TmpChequeLineRecorded);
             return d;
         },
         true, 0, 999, CscVoucherUnavailable},
        {"a bank overdrawn by a cleared cheque",
         [&](ChequeDocumentsTest& t) {
             // The header is of type 2 because the cheque is an issued one, and clearing it would
             // take 30 from a bank that was never funded in this test.
             const qint64 d = t.newDoc(2);
             EXPECT_EQ(t.record(d, open, ChequeIssuedCleared, kBank), TmpChequeLineRecorded);
             return d;
         },
         false, 0, 0, CscBankOverdrawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 doc = c.prepare(*this);
        // prepare writes a header and perhaps a line, so the snapshot has to follow it.
        const auto before = writtenByDocuments();
        // For the issued cheque the list passed here is dropped by issueDoc.
        EXPECT_EQ(issueDoc(doc, ListInHand, c.received, c.number, c.voucher).returnValue, c.expected);
        EXPECT_EQ(writtenByDocuments(), before);
    }
    // A typed number already used.
    const qint64 first = newDoc();
    ASSERT_EQ(record(first, inHand, ChequeCashed, kBox), TmpChequeLineRecorded);
    // No document bears number 7 yet, so a typed number may run ahead of the sequence.
    ASSERT_EQ(issueDoc(first, ListInHand, true, 7).returnValue, ChequeDocumentIssued);
    const qint64 second = newDoc();
    ASSERT_EQ(record(second, receivedCheque(5), ChequeCashed, kBox), TmpChequeLineRecorded);
    const auto before = writtenByDocuments();
    EXPECT_EQ(issueDoc(second, ListInHand, true, 7).returnValue, CscNumberTaken);
    EXPECT_EQ(writtenByDocuments(), before);
    // The same document is issued again with no typed number. That it succeeds shows the refusal
    // kept its header and line in place.
    const auto next = issueDoc(second, ListInHand);
    ASSERT_EQ(next.returnValue, ChequeDocumentIssued);
    EXPECT_EQ(next.output(u"Nu_Csc"_s).toLongLong(), 8) << "a typed number moves the sequence on";
}

TEST_P(ChequeDocumentsTest, ClosedYearIssuesNothing)
{
    const qint64 doc = newDoc();
    // The line is recorded while the year is still open, so the refusal below comes from the
    // issue.
    ASSERT_EQ(record(doc, receivedCheque(30), ChequeCashed, kBox), TmpChequeLineRecorded);
    // Closes the year by adding a row that names this database with Create_Next_Year and
    // Trans_Hesab both set to 1.
    inst->connect()->exec(uR"sql(
        INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
        VALUES (1, '1403', :Db, 1, 1))sql"_s,
                          {{u"Db"_s, db->database()}});
    const auto before = writtenByDocuments();
    EXPECT_EQ(issueDoc(doc, ListInHand).returnValue, CscYearClosed);
    EXPECT_EQ(writtenByDocuments(), before);
}

TEST_P(ChequeDocumentsTest, TwoConnectionsIssuingOneChequeOneWins)
{
    const qint64 row = receivedCheque(60);
    // Holds both threads until each has recorded its line. Otherwise one could issue before the
    // other had recorded, and the loser would be refused too early.
    std::latch ready(2);
    // Each thread writes its own element, and they are read only after both joins, so no lock is
    // needed.
    int codes[2] = {0, 0};
    auto station = [&](int i) {
        // Each thread opens its own connection and hands it to every helper; leaving it out would
        // fall back to the shared db.
        auto c = inst->connect(db->database());
        const qint64 doc = newDoc(1, c.get());
        // The two stations ask for different changes, both possible from the hand. EXPECT matters
        // here: an ASSERT would return before the latch and leave the other thread waiting for
        // ever.
        EXPECT_EQ(
            record(doc, row, i == 0 ? ChequeCashed : ChequeEndorsed, i == 0 ? kBox : colleague, c.get()),
            TmpChequeLineRecorded);
        ready.arrive_and_wait();
        codes[i] = issueDoc(doc, ListInHand, true, 0, 0, c.get()).returnValue;
    };
    std::thread a(station, 0);
    std::thread b(station, 1);
    a.join();
    b.join();
    // Either thread may win, so the codes are compared by size and not by thread. This relies on
    // the refusal code being the smaller of the two.
    EXPECT_EQ(std::min(codes[0], codes[1]), CscChequeChanged);
    EXPECT_EQ(std::max(codes[0], codes[1]), ChequeDocumentIssued);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 1);
    // Ch_Chain holds the id of a cheque's first row, so row finds the whole chain. One current row
    // means the two moves did not both take effect.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Chain = :C AND Ch_IsLastStatus = 1)sql"_s,
                    {{u"C"_s, row}}),
              1);
    EXPECT_EQ(count(uR"sql(SELECT MAX(Nu_Csc) FROM H_Csc)sql"_s), 1) << "the refused issue used no number";
}

TEST_P(ChequeDocumentsTest, CancellingNewestFirstRestoresTheRowsAndTheBooks)
{
    const qint64 row = receivedCheque(50);
    const qint64 boxBefore = balanceOf(kBox);
    const qint64 endorsed = change(row, ListInHand, ChequeEndorsed, colleague);
    // change returns a cheque row and not a document number, so the number is read as the highest
    // one straight after each move.
    const qint64 older = count(uR"sql(SELECT MAX(Nu_Csc) FROM H_Csc)sql"_s);
    const qint64 back = change(endorsed, ListEndorsed, ChequeBounced, kBounced);
    const qint64 newer = count(uR"sql(SELECT MAX(Nu_Csc) FROM H_Csc)sql"_s);
    auto del = [&](qint64 nu) { return db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, nu}}).returnValue; };

    auto before = writtenByDocuments();
    // Its cheque has since been bounced by the newer document, so the order has to be newest
    // first.
    EXPECT_EQ(del(older), CscLaterChange) << "a later document moved its cheque";
    EXPECT_EQ(writtenByDocuments(), before);
    EXPECT_EQ(del(4242), CscNoDocument);

    EXPECT_EQ(del(newer), ChequeDocumentDeleted);
    // state gives this tuple for a row that no longer exists.
    EXPECT_EQ(state(back), std::make_tuple(-1, -1, QString(), QString())) << "the row it made is gone";
    EXPECT_EQ(std::get<1>(state(endorsed)), 1) << "the row it superseded is current again";
    // The bounce was the only posting to this account, so cancelling it brings the balance back to
    // 0.
    EXPECT_EQ(balanceOf(kBounced), 0);
    EXPECT_TRUE(postedLines(newer).empty());
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM LinkNumber WHERE NuCsc = :N)sql"_s, {{u"N"_s, newer}}), 0);

    // The older one's voucher finalised: refused, nothing changes.
    db->exec(
        uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = (SELECT S_A_NUM FROM H_Csc WHERE Nu_Csc = :N))sql"_s,
        {{u"N"_s, older}});
    // Taken again, since the deletion and the finalised voucher have changed the books since the
    // first snapshot.
    before = writtenByDocuments();
    EXPECT_EQ(del(older), CscVoucherFinal);
    EXPECT_EQ(writtenByDocuments(), before);
    EXPECT_EQ(std::get<1>(state(endorsed)), 1);
    // Reopens all vouchers, so that the same call can now succeed.
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
    EXPECT_EQ(del(older), ChequeDocumentDeleted);
    EXPECT_EQ(std::get<1>(state(row)), 1);
    // Only the row from the receipt remains in the chain; both documents took away the rows they
    // had made.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Chain = :C)sql"_s, {{u"C"_s, row}}), 1);
    EXPECT_EQ(balanceOf(colleague), 0);
    EXPECT_EQ(balanceOf(kBox), boxBefore);
    // The cheque moves again as it did before the documents.
    EXPECT_GT(change(row, ListInHand, ChequeCashed, kBox), 0);
}

// A cheque cashed into the bank: while a finalised bank reconciliation holds the document's bank line the
// document is not cancelled (nothing changes); after the operation is cancelled it is, and its line's
// reconciliation row goes with the line.
TEST_P(ChequeDocumentsTest, CancellingWaitsForTheBankReconciliationOfItsLine)
{
    const qint64 row = receivedCheque(30);
    const qint64 collected = change(row, ListInHand, ChequeCollected, kBank);
    const qint64 nu = count(uR"sql(SELECT MAX(Nu_Csc) FROM H_Csc)sql"_s);
    // The reconciliation row needs the id of the posted line and its voucher number, so the bank's
    // line is looked up through the document's link.
    const auto line = db->query(uR"sql(
        SELECT S.ID, S.Num FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE L.NuCsc = :N AND S.Acc_Code = :Bank)sql"_s,
                                {{u"N"_s, nu}, {u"Bank"_s, kBank}});
    ASSERT_EQ(line.rowCount(), 1);
    // RETURNING hands the new header's id to count, which reads it as an ordinary single value.
    const qint64 operation =
        count(uR"sql(INSERT INTO H_VB (Nu_VB, Date_VB) VALUES (3, :D) RETURNING ID_VB)sql"_s,
              {{u"D"_s, QDateTime(QDate(2025, 3, 21), QTime())}});
    // Verified 1 together with the line's id is what makes the cancellation below wait.
    db->exec(
        uR"sql(
        INSERT INTO D_VB (Acc_Bank, Nu_A_Sanad, Sanad_ID, Verified, H_ID) VALUES (:Bank, :A, :Line, 1, :Op))sql"_s,
        {{u"Bank"_s, kBank}, {u"A"_s, line.rows[0][1]}, {u"Line"_s, line.rows[0][0]}, {u"Op"_s, operation}});
    auto del = [&] { return db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, nu}}).returnValue; };
    const qint64 bankBefore = balanceOf(kBank);

    const auto before = writtenByDocuments();
    // The document is the newest for its cheque and its voucher is not final, so the
    // reconciliation alone causes this refusal.
    EXPECT_EQ(del(), CscReconciled);
    EXPECT_EQ(writtenByDocuments(), before);
    EXPECT_EQ(std::get<1>(state(collected)), 1) << "the cheque stays collected";
    EXPECT_EQ(balanceOf(kBank), bankBefore);
    // The refused call must not have released the reconciliation row either.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Verified = 1)sql"_s), 1);

    // 3 is the number given to the operation inserted above.
    ASSERT_EQ(db->call(u"Del_BankVerify;1"_s, {{u"Nu_VB"_s, 3}}).returnValue, 1);
    EXPECT_EQ(del(), ChequeDocumentDeleted);
    EXPECT_EQ(std::get<1>(state(row)), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_VB)sql"_s), 0);
}

TEST_P(ChequeDocumentsTest, BouncedChequeHandedToItsPayerIsRecordedOnce)
{
    // Counts by chain, because the return is tied to one cheque row while the cheque goes on to
    // others. Only open returns count.
    auto returns = [&](qint64 chain) {
        return count(uR"sql(
            SELECT COUNT(*) FROM CheqeReturns R JOIN Cheqe C ON C.Ch_AutoId = R.Ch_AutoID
            WHERE C.Ch_Chain = :C AND R.ChR_Place = 'C' AND R.ChR_Status = 0)sql"_s,
                     {{u"C"_s, chain}});
    };
    // Bounced with the payer as destination, then from the bounced list to its owner: one row.
    const qint64 a = receivedCheque(20);
    // Naming the payer as destination makes the bounce itself the hand-over, so the return is
    // recorded at once.
    const qint64 bounced = change(a, ListInHand, ChequeBounced, buyer);
    EXPECT_EQ(returns(a), 1);
    // The return refers to the row the bounce made, not to the row it superseded.
    EXPECT_EQ(count(uR"sql(SELECT Ch_AutoID FROM CheqeReturns)sql"_s), bounced);
    // The cheque is handed to its payer a second time on paper; the count must stay at 1, or he
    // would owe the money twice.
    change(bounced, ListBounced, ChequeReturnedToOwner, buyer);
    EXPECT_EQ(returns(a), 1);
    // Bounced and held, then handed back: the row comes with the hand-over.
    const qint64 b = receivedCheque(20);
    const qint64 held = change(b, ListInHand, ChequeBounced, kBounced);
    EXPECT_EQ(returns(b), 0);
    // The steps of change are written out because the cancellation below needs the document's
    // number, which change does not return.
    const qint64 nu = [&] {
        const qint64 doc = newDoc();
        EXPECT_EQ(record(doc, held, ChequeReturnedToOwner, buyer), TmpChequeLineRecorded);
        return issueDoc(doc, ListBounced).output(u"Nu_Csc"_s).toLongLong();
    }();
    EXPECT_EQ(returns(b), 1);
    // Returned straight from the hand is no bounce; cancelling the hand-over takes its row away.
    const qint64 c = receivedCheque(20);
    // The same new state as for the cheque before it, but from the hand, so no return may appear.
    change(c, ListInHand, ChequeReturnedToOwner, buyer);
    EXPECT_EQ(returns(c), 0);
    // The cancelled document is the one that handed over the second cheque, and it takes with it
    // the return it had added.
    EXPECT_EQ(db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, nu}}).returnValue, ChequeDocumentDeleted);
    EXPECT_EQ(returns(b), 0);
}

TEST_P(ChequeDocumentsTest, TemporaryDocumentKeepsOneLinePerChequeAndItsTotals)
{
    const qint64 a = receivedCheque(70);
    const qint64 b = receivedCheque(30);
    const qint64 doc = newDoc();
    // Item count and total from the header, in rials. They are read afresh each time to show that
    // the procedures keep them in step with the lines.
    auto totals = [&] {
        const auto r = db->query(uR"sql(SELECT Csc_Items, SumPrice FROM TmpHCsc WHERE Id_Csc = :D)sql"_s,
                                 {{u"D"_s, doc}});
        return std::make_pair(r.rows[0][0].toInt(), r.rows[0][1].toLongLong() / 10000);
    };
    ASSERT_EQ(record(doc, a, ChequeEndorsed, colleague), TmpChequeLineRecorded);
    ASSERT_EQ(record(doc, b, ChequeCashed, kBox), TmpChequeLineRecorded);
    // 70 and 30 make 100 over two lines.
    EXPECT_EQ(totals(), std::make_pair(2, qint64(100)));
    // A second action for a cheque replaces its line.
    ASSERT_EQ(record(doc, a, ChequeBounced, kBounced), TmpChequeLineRecorded);
    // The totals stay at 2 and 100. Had the second action been added beside the first, they would
    // read 3 and 170.
    EXPECT_EQ(totals(), std::make_pair(2, qint64(100)));
    EXPECT_EQ(count(uR"sql(SELECT New_Status FROM TmpDCsc WHERE CscID = :D AND ch_AutoId = :R)sql"_s,
                    {{u"D"_s, doc}, {u"R"_s, a}}),
              ChequeBounced);
    EXPECT_EQ(record(doc, a, ChequeBounced, u""_s), TmpChequeLineRefused) << "a line names its destination";
    // No header has this id, so there is nothing to attach the line to.
    EXPECT_EQ(record(987654, a, ChequeBounced, kBounced), TmpChequeLineRefused);

    EXPECT_EQ(
        db->call(u"Del_TmpCsc_Record;1"_s, {{u"CscID"_s, doc}, {u"ch_AutoId"_s, double(b)}}).returnValue,
        TmpChequeLineRecorded);
    // Removing the cheque of 30 leaves one line of 70.
    EXPECT_EQ(totals(), std::make_pair(1, qint64(70)));
    // Clears the lines but keeps the header, which the rest of the test goes on using.
    EXPECT_EQ(db->call(u"Del_TmpCsc_Lines;1"_s, {{u"CscID"_s, doc}}).returnValue, TmpChequeLineRecorded);
    EXPECT_EQ(totals(), std::make_pair(0, qint64(0)));

    // The header's date and an empty description, stored NULL and issued so.
    ASSERT_EQ(record(doc, b, ChequeCashed, kBox), TmpChequeLineRecorded);
    // The description is three spaces, which counts as empty.
    ASSERT_EQ(db->call(u"Set_TmpHCsc;1"_s, {{u"CscID"_s, doc},
                                            {u"CscDate"_s, QDateTime(QDate(2025, 5, 1), QTime(0, 0))},
                                            {u"CscDesc"_s, u"   "_s}})
                  .returnValue,
              TmpChequeLineRecorded);
    EXPECT_TRUE(
        db->scalar(uR"sql(SELECT CscDesc FROM TmpHCsc WHERE Id_Csc = :D)sql"_s, {{u"D"_s, doc}}).isNull());
    // Issued without a date of its own: the document takes 2025-05-01 from the header set above,
    // which is 1404/02/11.
    const auto issued = issueDoc(doc, ListInHand);
    ASSERT_EQ(issued.returnValue, ChequeDocumentIssued);
    const auto head = db->query(uR"sql(SELECT CscDesc, Csc_ShDate FROM H_Csc WHERE Nu_Csc = :N)sql"_s,
                                {{u"N"_s, issued.output(u"Nu_Csc"_s)}});
    EXPECT_TRUE(head.rows[0][0].isNull());
    EXPECT_EQ(head.rows[0][1].toString(), u"1404/02/11"_s);

    EXPECT_EQ(db->call(u"Del_TmpHCsc;1"_s, {{u"CscID"_s, doc}}).returnValue, TmpChequeLineRefused)
        << "the issue took the temporary document away";
    const qint64 other = newDoc();
    // This cheque is still in hand: its lines were removed before any issue, so it can be recorded
    // again.
    ASSERT_EQ(record(other, a, ChequeCashed, kBox), TmpChequeLineRecorded);
    EXPECT_EQ(db->call(u"Del_TmpHCsc;1"_s, {{u"CscID"_s, other}}).returnValue, TmpChequeLineRecorded);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDCsc WHERE CscID = :D)sql"_s, {{u"D"_s, other}}), 0);
}

TEST_P(ChequeDocumentsTest, CorrectionRewritesEveryRowOfAChequeInHand)
{
    // Three rows in one chain: in hand, endorsed and back in hand. Only the last is current, and
    // all three describe the same cheque.
    const qint64 first = receivedCheque(25);
    const qint64 endorsed = change(first, ListInHand, ChequeEndorsed, colleague);
    const qint64 current = change(endorsed, ListEndorsed, ChequeInHand, kChequesIn);
    // The place is sent with spaces around it and the user code empty, to see the first trimmed
    // and the second stored as NULL.
    auto upd = [&](qint64 row, const QString& no, const QVariant& date, const QString& jary) {
        return db
            ->call(u"UPD_D_Cheqe;1"_s, {{u"Ch_AutoId"_s, double(row)},
                                        {u"N_Ch_No"_s, no},
                                        {u"N_Ch_Date"_s, date},
                                        {u"N_Ch_Jary"_s, jary},
                                        {u"N_Ch_Place"_s, u" ملت "_s},
                                        {u"N_Ch_UserCode"_s, u""_s}})
            .returnValue;
    };
    // The first four months of the year have 31 days each, so 124 days after 2025-03-21 comes
    // 2025-07-23, which is 1404/05/01.
    const QDateTime date(QDate(2025, 7, 23), QTime(0, 0));
    EXPECT_EQ(upd(endorsed, u"8"_s, date, u"12"_s), UpdChequeNotInHand) << "only the current row in hand";
    // Number, date and account are each required; a number of spaces counts as missing.
    EXPECT_EQ(upd(current, u"  "_s, date, u"12"_s), UpdChequeBadValue);
    EXPECT_EQ(upd(current, u"8"_s, QVariant(), u"12"_s), UpdChequeBadValue);
    EXPECT_EQ(upd(current, u"8"_s, date, u""_s), UpdChequeBadValue);
    // The refused calls carried number 8, so finding it would mean that one of them had written
    // something.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_No = '8')sql"_s), 0);
    // The spaces around 8808 are dropped before it is stored.
    ASSERT_EQ(upd(current, u" 8808 "_s, date, u"12-7"_s), ChequeDetailsUpdated);
    const auto rows = db->query(uR"sql(
        SELECT Ch_No, Ch_ShDate, Ch_Jary, Ch_Place, Ch_UserCode FROM Cheqe WHERE Ch_Chain = :C)sql"_s,
                                {{u"C"_s, first}});
    ASSERT_EQ(rows.rowCount(), 3);
    // Older rows are rewritten too, so the history of a cheque does not show two different numbers
    // for it.
    for (const auto& r : rows.rows) {
        EXPECT_EQ(r[0].toString(), u"8808"_s);
        EXPECT_EQ(r[1].toString(), u"1404/05/01"_s);
        EXPECT_EQ(r[2].toString(), u"12-7"_s);
        EXPECT_EQ(r[3].toString(), u"ملت"_s);
        EXPECT_TRUE(r[4].isNull());
    }
}

TEST_P(ChequeDocumentsTest, ReviewListsTheLinesOfADocument)
{
    const qint64 row = receivedCheque(45);
    const qint64 doc = newDoc();
    // The null connection only holds its place so that the note can be given. The same note is
    // expected back in the listing.
    ASSERT_EQ(record(doc, row, ChequeCashed, kBox, nullptr, u"نقد"_s), TmpChequeLineRecorded);
    const auto issued = issueDoc(doc, ListInHand);
    ASSERT_EQ(issued.returnValue, ChequeDocumentIssued);
    // The listing is asked for by the document's number and not by its id.
    const auto r = db->call(u"usp_ReviewCsc;1"_s, {{u"Nu_Csc"_s, issued.output(u"Nu_Csc"_s)}});
    ASSERT_EQ(r.resultSets.size(), 1);
    const auto& rows = r.resultSets[0];
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, u"Ch_No"_s).toString(), u"5001"_s);
    // Amounts are listed in stored units, so 45 rials reads as 450000.
    EXPECT_EQ(rows.value(0, u"Ch_Price"_s).toLongLong(), units(45));
    EXPECT_EQ(rows.value(0, u"F_status"_s).toString(), u"نقد شده"_s);
    // The source is shown by the trimmed name of the account the cheque left, here the
    // received-cheques account.
    EXPECT_EQ(rows.value(0, u"Source"_s).toString(),
              db->scalar(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                         {{u"A"_s, kChequesIn}})
                  .toString());
    EXPECT_EQ(rows.value(0, u"DesT"_s).toString(), u"حساب "_s + kBox);
    EXPECT_EQ(rows.value(0, u"Ch_CSC_Note"_s).toString(), u"نقد"_s);
    // A null number lists nothing. value(0) yields an empty result when there is no result set at
    // all, so the check holds either way.
    EXPECT_TRUE(db->call(u"usp_ReviewCsc;1"_s, {{u"Nu_Csc"_s, QVariant()}}).resultSets.value(0).isEmpty());
}

OUTLET_ON_ALL_ENGINES(ChequeDocumentsTest);

} // namespace
