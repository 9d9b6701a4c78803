// Collection of received cheques at banks on both engines: a cheque given to a bank, then cleared (with and
// without a charge), bounced to its first payer or taken back; the details recorded with their line in one
// call; the settlement's refusals; a cancelled document giving back its InFlow rows; and the money of a
// returned cheque taken on a receipt that is issued and marked together.

#include "server/treasury/ChequeDocumentsFixture.h"

#include "server/payments/ReturnedChequeReceipt.h"
#include "server/treasury/ChequeCollection.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// Cases start from inCollection, which leaves a cheque at a bank, and then use recordSettlement to
// put the bank's action on a new temporary document and settle to issue it. inFlowRow reads the
// entry back by the in-collection row's id, so a case must keep that id even after the settlement
// has made a newer cheque row.
class ChequeCollectionTest : public ChequeDocumentsFixture
{
public:
    static inline const QString kInFlow2 = u"1002000300002"_s; // the second bank's in-collection account
    // The first eight digits of both in-collection accounts: 1002000300001 and 1002000300002 share
    // 10020003.
    static inline const QString kInFlowHeading = u"10020003"_s;

    // The base must run first, because it opens the database and creates kInFlow, which the
    // Bank_Acc rows below name.
    void SetUp() override
    {
        ChequeDocumentsFixture::SetUp();
        ASSERT_EQ(newAccount(kInFlow2), server::accounts::AccountCreated);
        // These rows tie each in-collection account to its bank code: kInFlow to 1 and kInFlow2 to
        // 2. Recording checks a bank against its account, and a move without details finds its
        // bank from the account, so both tests depend on this pairing.
        for (const auto& [acc, bank] : {std::pair{kInFlow, u"1"_s}, std::pair{kInFlow2, u"2"_s}})
            db->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, :B, :P))sql"_s,
                     {{u"A"_s, acc}, {u"B"_s, bank}, {u"P"_s, kInFlowHeading}});
        // Years is reached through a connection opened without a database name, not through the
        // year database in db.
        auto master = inst->connect();
        // Emptied first so that the row inserted below is the one year that settlement dates are
        // judged by.
        master->exec(uR"sql(DELETE FROM Years)sql"_s);
        // The year runs from 2025-03-21 to 2026-03-20. The default action date 2025-05-01 falls
        // inside it, and the 2026-04-01 used for a refusal falls after it.
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (1, '1404', '2025-03-21 00:00:00', '2026-03-20 00:00:00', :Db))sql"_s,
                     {{u"Db"_s, db->database()}});
    }

    // N_TmpCscInFlow_Record putting `row` into collection at `bank` on document `doc`.
    int recordToBank(qint64 doc, qint64 row, const QString& bank, const QString& account)
    {
        // The procedure's code is returned without a check, because one test expects a refusal.
        // The three cost parameters are sent as null: giving a cheque to a bank carries no charge
        // here. GivingToABankWritesTheEntryFromItsDetails looks for the fixed values 77 and true
        // in the InFlow row, so change them together.
        return db
            ->call(u"N_TmpCscInFlow_Record;1"_s, {{u"CscID"_s, doc},
                                                  {u"ch_AutoId"_s, double(row)},
                                                  {u"New_Status"_s, ChequeInCollection},
                                                  {u"Ch_DtAccCode"_s, account},
                                                  {u"ch_CSC_Note"_s, u"برات"_s},
                                                  {u"CscCostPrice"_s, QVariant()},
                                                  {u"CscCostDesc"_s, QVariant()},
                                                  {u"CscCostAcc"_s, QVariant()},
                                                  {u"IF_NuResid"_s, u"77"_s},
                                                  {u"IF_Date"_s, QDate(2025, 4, 25)},
                                                  {u"BankCode"_s, bank},
                                                  {u"Ch_Place"_s, true}})
            .returnValue;
    }
    // A received cheque given to the bank by a document of its own; the row in collection.
    qint64 inCollection(qint64 rials, const QString& bank = u"1"_s, const QString& account = kInFlow)
    {
        // EXPECT is used in this helper because ASSERT returns without a value and so does not
        // compile in a function that returns one. After a failure the helper goes on, and the row
        // it returns may be meaningless.
        const qint64 doc = newDoc(2);
        EXPECT_EQ(recordToBank(doc, receivedCheque(rials), bank, account), TmpInFlowRecorded);
        const auto issued = issueDoc(doc, ListInHand);
        EXPECT_EQ(issued.returnValue, ChequeDocumentIssued);
        // The issue makes a new cheque row, so the id from receivedCheque is already superseded
        // here. Settlements must be given this new id.
        return newRowOf(issued.output(u"Nu_Csc"_s).toLongLong());
    }
    // Status and action have to agree: collected goes with 3, bounced with 2 and back in hand with
    // 4. A mismatch is refused when the line is recorded. No bank is sent, as the cheque is
    // already at one.
    int recordSettlement(qint64 doc, qint64 row, int status, const QString& dest, const QString& action,
                         qint64 chargeRials = 0, const QString& chargeDesc = {},
                         const QDate& on = QDate(2025, 5, 1))
    {
        // The same charge goes out twice, as the line's cost and as the action's expense. Amounts
        // are stored in ten-thousandths of a rial, so a charge of 3 is sent as 30000. No charge is
        // sent as a zero amount and not as null.
        const QVariant charge = QVariant::fromValue(Currency::fromRaw(units(chargeRials)));
        return db
            ->call(u"N_TmpCscInFlow_Record;1"_s, {{u"CscID"_s, doc},
                                                  {u"ch_AutoId"_s, double(row)},
                                                  {u"New_Status"_s, status},
                                                  {u"Ch_DtAccCode"_s, dest},
                                                  {u"ch_CSC_Note"_s, u"تسويه"_s},
                                                  {u"CscCostPrice"_s, charge},
                                                  {u"CscCostDesc"_s, chargeDesc},
                                                  {u"CscCostAcc"_s, QVariant()},
                                                  {u"ActionType"_s, action},
                                                  {u"ActionExpense"_s, charge},
                                                  {u"ExpenseDesc"_s, chargeDesc},
                                                  {u"ActionDate"_s, on}})
            .returnValue;
    }
    // Both zeros leave the document number and the voucher to the procedure, and the number it
    // took is read from the output Nu_Csc. Unlike issueDoc, no source list is passed.
    engine::ProcResult settle(qint64 doc)
    {
        return db->call(u"Sodore_Csc_InFlow;1"_s,
                        {{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
    }
    // Values come back in the order of the SELECT, so index 3 is ActionType, 4 ActionDate and 5
    // ActionExpense. A missing entry gives an empty list, which is why callers assert a size of 7
    // before they index it.
    QList<QVariant> inFlowRow(qint64 row)
    {
        const auto r = db->query(uR"sql(
            SELECT BankCode, IF_NuResid, Ch_Place, ActionType, ActionDate, ActionExpense, ExpenseDesc
            FROM InFlow WHERE Ch_AutoId = :Row)sql"_s,
                                 {{u"Row"_s, row}});
        return r.isEmpty() ? QList<QVariant>() : QList<QVariant>(r.rows[0].begin(), r.rows[0].end());
    }
    // Settling changes an InFlow row in place, which a count of rows would not show. Counting the
    // entries still at action 1 does: a settlement that got through would lower it by one.
    QList<qint64> writtenBySettlement()
    {
        QList<qint64> out = writtenByDocuments();
        out << count(uR"sql(SELECT COUNT(*) FROM InFlow WHERE ActionType = '1')sql"_s);
        return out;
    }
};

// Follows the values recordToBank sends through the temporary details into the InFlow row of the
// new cheque row.
TEST_P(ChequeCollectionTest, GivingToABankWritesTheEntryFromItsDetails)
{
    const qint64 row = inCollection(40);
    EXPECT_EQ(std::get<0>(state(row)), ChequeInCollection);
    const auto entry = inFlowRow(row);
    ASSERT_EQ(entry.size(), 7);
    EXPECT_EQ(entry[0].toString(), u"1"_s);
    EXPECT_EQ(entry[1].toString(), u"77"_s);
    EXPECT_EQ(entry[2].toInt(), 1);
    // Action 1 marks an entry as still in collection; a settlement replaces it with 2, 3 or 4.
    EXPECT_EQ(entry[3].toString(), u"1"_s);
    EXPECT_TRUE(entry[4].isNull()) << "no settlement yet";
    // No MAX or WHERE is needed, since inCollection has issued the only document in this database
    // so far.
    EXPECT_EQ(count(uR"sql(SELECT CscKind FROM H_Csc)sql"_s), CscKindToCollection);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDInFlow)sql"_s), 0)
        << "the details went with the document";
}

TEST_P(ChequeCollectionTest, AnotherFormsActionIntoCollectionFindsTheBankByItsAccount)
{
    // The received cheques form records no details: the bank is the one whose in-collection account it is.
    const qint64 row = change(receivedCheque(25), ListInHand, ChequeInCollection, kInFlow2);
    // change records its line through N_TmpCsc_Record, which carries no bank code. The entry still
    // names bank 2, found from kInFlow2 through the Bank_Acc row added in SetUp.
    const auto entry = inFlowRow(row);
    ASSERT_EQ(entry.size(), 7);
    EXPECT_EQ(entry[0].toString(), u"2"_s);
    EXPECT_EQ(entry[3].toString(), u"1"_s);
}

TEST_P(ChequeCollectionTest, EachSettlementMovesTheChequeAndRecordsItsAction)
{
    struct Case {
        const char* name;
        int status;
        QString action;
        QString dest;
    };
    // The action codes stand beside the state each one leads to. The destination differs as well:
    // the bank's own account, the payer, or the received-cheques account.
    const std::vector<Case> cases{
        {"cleared", ChequeCollected, u"3"_s, kBank},
        {"bounced to its first payer", ChequeBounced, u"2"_s, buyer},
        {"taken back", ChequeInHand, u"4"_s, kChequesIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A settled cheque has left collection and cannot be settled again, so each case brings in
        // a cheque of its own.
        const qint64 row = inCollection(40);
        const qint64 doc = newDoc(2);
        ASSERT_EQ(recordSettlement(doc, row, c.status, c.dest, c.action), TmpInFlowRecorded);
        const auto issued = settle(doc);
        ASSERT_EQ(issued.returnValue, CollectionIssued);
        const qint64 nu = issued.output(u"Nu_Csc"_s).toLongLong();
        // The new row shows the cheque as leaving the in-collection account for the case's
        // destination, and it is the current row of its chain.
        EXPECT_EQ(state(newRowOf(nu)), std::make_tuple(c.status, 1, kInFlow, c.dest));
        // The entry is looked up by the in-collection row and not by the row just made: the
        // settlement writes its action on the existing entry.
        const auto entry = inFlowRow(row);
        ASSERT_EQ(entry.size(), 7);
        EXPECT_EQ(entry[3].toString(), c.action);
        // Only the date part is compared, so a time after it in the returned text does not matter.
        EXPECT_EQ(entry[4].toString().left(10), u"2025-05-01"_s);
        const auto head =
            db->query(uR"sql(SELECT CscKind, Csc_ShDate FROM H_Csc WHERE Nu_Csc = :N)sql"_s, {{u"N"_s, nu}});
        EXPECT_EQ(head.rows[0][0].toInt(), CscKindOnCollection);
        // The year begins on 2025-03-21, which is 1404/01/01. Its first month has 31 days, so
        // 2025-04-21 is 1404/02/01 and the action date 2025-05-01 is 1404/02/11. settle sends no
        // date, so it can only come from the recorded details.
        EXPECT_EQ(head.rows[0][1].toString(), u"1404/02/11"_s) << "dated by the bank's action";
        const auto lines = postedLines(nu);
        // Without a charge there are just two lines: 40 debited to the destination and 40 credited
        // to the in-collection account.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.at(c.dest), std::make_pair(qint64(40), qint64(0)));
        EXPECT_EQ(lines.at(kInFlow), std::make_pair(qint64(0), qint64(40)));
    }
    // Only the bounce handed the cheque to its payer: one return awaiting his money.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CheqeReturns WHERE ChR_Place = 'C' AND ChR_Status = 0)sql"_s),
              1);
}

// The bank is debited with the full cheque and credited with the charge as separate amounts, not
// with the difference. For 50 and a charge of 3 the debits are 50 + 3 and the credits 3 + 50, so
// the entry balances at 53.
TEST_P(ChequeCollectionTest, ClearingWithAChargePostsItBetweenTheBanksAccounts)
{
    struct Case {
        const char* name;
        qint64 charge;
        // Debit and credit in rials by account. The whole map is compared, so an unexpected extra
        // account fails the case too.
        std::map<QString, std::pair<qint64, qint64>> lines;
    };
    const std::vector<Case> cases{
        {"without a charge", 0, {{kBank, {50, 0}}, {kInFlow, {0, 50}}}},
        {"with a charge", 3, {{kBank, {50, 3}}, {kInFlow, {0, 50}}, {kCharge, {3, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 row = inCollection(50);
        const qint64 doc = newDoc(2);
        ASSERT_EQ(recordSettlement(doc, row, ChequeCollected, kBank, u"3"_s, c.charge, u"کارمزد"_s),
                  TmpInFlowRecorded);
        // Read before settle, because issuing a document removes its temporary details.
        const auto details = db->query(uR"sql(
            SELECT ActionExpense, ExpenseDesc FROM TmpDInFlow WHERE CscID = :D)sql"_s,
                                       {{u"D"_s, doc}});
        ASSERT_EQ(details.rowCount(), 1);
        EXPECT_EQ(details.rows[0][0].toLongLong(), units(c.charge));
        // The charge text is sent in both cases, so a null in the first shows that recording drops
        // a text that has no amount.
        EXPECT_EQ(details.rows[0][1].isNull(), c.charge == 0) << "no charge keeps no charge text";
        const auto issued = settle(doc);
        ASSERT_EQ(issued.returnValue, CollectionIssued);
        EXPECT_EQ(postedLines(issued.output(u"Nu_Csc"_s).toLongLong()), c.lines);
        // The charge also stays on the InFlow entry, in stored units: 3 rials is 30000.
        EXPECT_EQ(inFlowRow(row)[5].toLongLong(), units(c.charge));
    }
}

// Every document is prepared before the snapshot, since preparing them writes rows. The five
// refused calls then share one comparison at the end.
TEST_P(ChequeCollectionTest, RefusedSettlementsWriteNothing)
{
    // The second bank has no charges account.
    const qint64 atBank2 = inCollection(20, u"2"_s, kInFlow2);
    const qint64 charged = newDoc(2);
    // Recording accepts the charge of 2; the lack of an account to post it to is found when the
    // document is issued.
    ASSERT_EQ(recordSettlement(charged, atBank2, ChequeCollected, kBank2, u"3"_s, 2, u"کارمزد"_s),
              TmpInFlowRecorded);
    const qint64 late = newDoc(2);
    // 2026-04-01 is twelve days past the end of the year set in SetUp. The date too is accepted on
    // recording and refused on issue.
    ASSERT_EQ(
        recordSettlement(late, inCollection(20), ChequeCollected, kBank, u"3"_s, 0, {}, QDate(2026, 4, 1)),
        TmpInFlowRecorded);
    const qint64 plain = newDoc(2);
    // record writes the cheque line through the plain procedure, so the document has a line but no
    // bank details to settle from.
    ASSERT_EQ(record(plain, inCollection(20), ChequeCollected, kBank), TmpChequeLineRecorded);
    // A header with no lines gives a different code from the unknown id 999999 used below.
    const qint64 empty = newDoc(2);
    const auto before = writtenBySettlement();
    EXPECT_EQ(settle(charged).returnValue, CollectionNoChargeAccount);
    EXPECT_EQ(settle(late).returnValue, CollectionDateOutsideYear);
    EXPECT_EQ(settle(plain).returnValue, CollectionNoDetails);
    EXPECT_EQ(settle(empty).returnValue, CollectionNothingToIssue);
    EXPECT_EQ(settle(999999).returnValue, CollectionNoTmpHeader);
    EXPECT_EQ(writtenBySettlement(), before);
}

TEST_P(ChequeCollectionTest, DetailsAreRecordedWithTheirLineOrNotAtAll)
{
    const qint64 row = receivedCheque(30);
    const qint64 doc = newDoc(2);
    // The bank whose in-collection account is not the destination: neither the line nor its details.
    EXPECT_EQ(recordToBank(doc, row, u"2"_s, kInFlow), TmpInFlowRefused);
    // Counting the whole table is enough here: receivedCheque leaves no lines in it, and doc is
    // the only open document.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDCsc)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDInFlow)sql"_s), 0);
    // A settlement's action that does not match the new state is refused the same way.
    const qint64 atBank = inCollection(30);
    // Action 3 belongs to a cleared cheque, while the state asked for is bounced, which goes with
    // 2. The document that inCollection used has been issued and its lines removed, so the
    // whole-table count still holds.
    EXPECT_EQ(recordSettlement(doc, atBank, ChequeBounced, buyer, u"3"_s), TmpInFlowRefused);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDCsc)sql"_s), 0);
    // Details standing alone need their line.
    EXPECT_EQ(db->call(u"N_TmpInFlow_Record;1"_s, {{u"CscID"_s, doc},
                                                   {u"ch_AutoId"_s, double(row)},
                                                   {u"IF_Date"_s, QDate(2025, 4, 25)},
                                                   {u"BankCode"_s, u"1"_s}})
                  .returnValue,
              TmpInFlowRefused);
    // Removing the line, or the document, takes its details.
    ASSERT_EQ(recordToBank(doc, row, u"1"_s, kInFlow), TmpInFlowRecorded);
    // The refusals above left the cheque in hand, so the same row could be recorded again just
    // before this.
    ASSERT_EQ(
        db->call(u"Del_TmpCsc_Record;1"_s, {{u"CscID"_s, doc}, {u"ch_AutoId"_s, double(row)}}).returnValue,
        1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDInFlow)sql"_s), 0);
    ASSERT_EQ(recordToBank(doc, row, u"1"_s, kInFlow), TmpInFlowRecorded);
    // The line is recorded afresh so that deleting the header has both a line and its details to
    // take away.
    ASSERT_EQ(db->call(u"Del_TmpHCsc;1"_s, {{u"CscID"_s, doc}}).returnValue, 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDInFlow)sql"_s), 0);
}

TEST_P(ChequeCollectionTest, CancellingGivesBackTheEntriesNewestFirst)
{
    const qint64 row = inCollection(45);
    // Taken before the settlement is issued, while the highest number is still that of the
    // document that gave the cheque to the bank.
    const qint64 toBank = count(uR"sql(SELECT MAX(Nu_Csc) FROM H_Csc)sql"_s);
    const qint64 doc = newDoc(2);
    ASSERT_EQ(recordSettlement(doc, row, ChequeCollected, kBank, u"3"_s, 2, u"کارمزد"_s), TmpInFlowRecorded);
    const auto settled = settle(doc);
    ASSERT_EQ(settled.returnValue, CollectionIssued);
    // The settlement has since moved the cheque, so the older document cannot go first.
    EXPECT_EQ(db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, toBank}}).returnValue, CscLaterChange);
    ASSERT_EQ(db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, settled.output(u"Nu_Csc"_s)}}).returnValue,
              ChequeDocumentDeleted);
    // Cancelling the settlement puts the entry back as it was before: action 1, no date and an
    // expense of 0 in place of 2 rials. The row itself stays, because the document that created it
    // still stands.
    const auto entry = inFlowRow(row);
    ASSERT_EQ(entry.size(), 7);
    EXPECT_EQ(entry[3].toString(), u"1"_s) << "in collection again";
    EXPECT_TRUE(entry[4].isNull());
    EXPECT_EQ(entry[5].toLongLong(), 0);
    // The 2 rials posted to the charges account went with the cancelled voucher.
    EXPECT_EQ(balanceOf(kCharge), 0);
    // The call refused above now succeeds, since no later document holds the cheque, and the entry
    // it created is deleted.
    ASSERT_EQ(db->call(u"Del_Csc;1"_s, {{u"NuCSC"_s, toBank}}).returnValue, ChequeDocumentDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM InFlow)sql"_s), 0);
}

// Continues from a bounce: openReturn leaves a return waiting for its payer's money, and takeMoney
// issues a receipt and marks that return in one call. Tests written with TEST_P belong to the
// suite they name, so those of the base class are not repeated here.
class ReturnedChequeReceiptTest : public ChequeCollectionTest
{
public:
    // A cheque bounced by the bank to its first payer; its open return row.
    qint64 openReturn()
    {
        const qint64 row = inCollection(60);
        const qint64 doc = newDoc(2);
        // The payer must be the destination. A cheque bounced to the bounced-cheques account opens
        // no return until it is handed over.
        EXPECT_EQ(recordSettlement(doc, row, ChequeBounced, buyer, u"2"_s), TmpInFlowRecorded);
        EXPECT_EQ(settle(doc).returnValue, CollectionIssued);
        // The highest id among the open returns is the one this settlement has just added.
        return count(uR"sql(SELECT MAX(ChR_RowID) FROM CheqeReturns WHERE ChR_Status = 0)sql"_s);
    }
    // The date and note are fixed, and the receipt test expects them back word for word. Zero for
    // Nu_Vajh lets the procedure number the receipt and report the number in the output of the
    // same name.
    engine::ProcResult takeMoney(qint64 tmp, qint64 returnRow)
    {
        return db->call(u"Sodore_RCheqe_Vajh;1"_s, {{u"TmpId"_s, tmp},
                                                    {u"ChR_RowID"_s, returnRow},
                                                    {u"ShDate"_s, u"1404/02/20"_s},
                                                    {u"Note_Vajh"_s, u"وجه مربوط به چک برگشتي"_s},
                                                    {u"Sg_Nu_Sanad"_s, 0},
                                                    {u"Nu_Vajh"_s, 0}});
    }
    // Marking a return changes a row without adding one. The count of open returns falls by one
    // when that happens, so a mark left behind by a failed call shows up.
    QList<qint64> writtenByReceipt()
    {
        QList<qint64> out = written();
        out << count(uR"sql(SELECT COUNT(*) FROM CheqeReturns WHERE ChR_Status = 0)sql"_s);
        return out;
    }
};

TEST_P(ReturnedChequeReceiptTest, ReceiptIsIssuedAndTheReturnMarked)
{
    const qint64 returnRow = openReturn();
    ASSERT_GT(returnRow, 0);
    // The cash receipt matches the return: the same payer and the same 60 rials.
    const qint64 tmp = cashReceipt(buyer, 60);
    const auto r = takeMoney(tmp, returnRow);
    ASSERT_EQ(r.returnValue, server::payments::ReturnedChequeSettled);
    const qint64 nu = r.output(u"Nu_Vajh"_s).toLongLong();
    ASSERT_GT(nu, 0);
    // The mark holds a link id and not the receipt number itself. The join through LinkNumber
    // turns it into NuMoney, which must be the number the call returned; a broken link would give
    // no row and fail the count.
    const auto mark = db->query(uR"sql(
        SELECT R.ChR_Status, R.ChR_ChangeStatusDate, R.ChR_Desc, L.NuMoney FROM CheqeReturns R
        JOIN LinkNumber L ON L.LinkId = R.ChR_GetMoneyLinkID WHERE R.ChR_RowID = :R)sql"_s,
                                {{u"R"_s, returnRow}});
    ASSERT_EQ(mark.rowCount(), 1);
    EXPECT_EQ(mark.rows[0][0].toInt(), 1);
    EXPECT_EQ(mark.rows[0][1].toString(), u"1404/02/20"_s);
    // The description is a fixed text with the receipt's number added to its end.
    EXPECT_EQ(mark.rows[0][2].toString(), u"نقد شدن چک به شماره وجه"_s + QString::number(nu));
    EXPECT_EQ(mark.rows[0][3].toLongLong(), nu);
    const auto receipt =
        db->query(uR"sql(SELECT ShDate_Vajh, Note_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, nu}});
    EXPECT_EQ(receipt.rows[0][0].toString(), u"1404/02/20"_s);
    EXPECT_EQ(receipt.rows[0][1].toString(), u"وجه مربوط به چک برگشتي"_s);
    // Settled once: a second receipt for it is refused with nothing written.
    const qint64 again = cashReceipt(buyer, 60);
    const auto before = writtenByReceipt();
    // The return now has status 1, so it is refused although the second receipt is as valid as the
    // first was.
    EXPECT_EQ(takeMoney(again, returnRow).returnValue, server::payments::ReturnNotOpen);
    EXPECT_EQ(writtenByReceipt(), before);
}

TEST_P(ReturnedChequeReceiptTest, FailedMarkLeavesNeitherReceiptNorMark)
{
    // Done before the trigger exists, so that the preparation cannot set it off.
    const qint64 returnRow = openReturn();
    const qint64 tmp = cashReceipt(buyer, 60);
    // The mark fails after the receipt was issued in the same call.
    if (GetParam() == engine::EngineKind::Sqlite)
        db->exec(uR"sql(
            CREATE TRIGGER FailMark BEFORE UPDATE ON CheqeReturns BEGIN SELECT RAISE(ABORT, 'injected'); END)sql"_s);
    else
        db->exec(uR"sql(
            CREATE FUNCTION FailMark() RETURNS trigger AS 'BEGIN RAISE EXCEPTION ''injected''; END' LANGUAGE plpgsql;
            CREATE TRIGGER FailMark BEFORE UPDATE ON CheqeReturns FOR EACH ROW EXECUTE FUNCTION FailMark())sql"_s);
    const auto before = writtenByReceipt();
    // The injected error reaches the caller as an exception and not as a return code.
    EXPECT_THROW(takeMoney(tmp, returnRow), engine::EngineError);
    // Equality here means that the receipt, issued before the mark failed, was undone together
    // with it.
    EXPECT_EQ(writtenByReceipt(), before);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :T)sql"_s, {{u"T"_s, tmp}}), 1)
        << "the temporary receipt is still there to issue again";
}

// A TEST_P suite runs only when it is instantiated, and the derived suite needs a line of its own.
OUTLET_ON_ALL_ENGINES(ChequeCollectionTest);
OUTLET_ON_ALL_ENGINES(ReturnedChequeReceiptTest);

} // namespace
