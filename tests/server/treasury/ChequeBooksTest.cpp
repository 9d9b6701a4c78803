// Cheque books, their leaves and print layouts on both engines: a book's leaves in the given order with
// repeats counted, a repeated book number, deletion refused while a leaf is used or voided, voiding once,
// a leaf through its cheque's life (issued, cleared, returned, a cancelled change), the leaf list's
// choices, the blank leaves a payment is offered, and the layout procedures' limits and codes.

#include "server/payments/PaymentsFixture.h"

#include "server/treasury/ChequeBooks.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// Cheque books are created through the procedures, their leaves are moved by issuing and changing
// real cheques, and the outcome is read back from the leaf rows. A leaf is tied to a cheque by its
// serial: issuedCheque() pays a cheque under that number, change() moves it with a status
// document, and leaf() or leaves() shows what the book recorded. So a book has to exist before the
// cheque that is to use it. The print layouts are a separate matter, fed by layout() and read
// through readChequeLayout().
class ChequeBooksTest : public PaymentsFixture
{
public:
    // Bank "1" of the fixture has current account kBank; bank "2" kBank2.
    engine::ProcResult newBook(const QString& bank, const QString& number, const QStringList& serials,
                               engine::Connection* on = nullptr)
    {
        // The serials travel as a one-column result set inside a parameter, in the order given.
        // PageNum is taken from the same list, so the announced number of pages agrees with the
        // rows, repeats included.
        engine::ResultSet rows;
        rows.columns = {u"SerialForm"_s};
        for (const QString& s : serials)
            rows.rows.push_back({s});
        // Runs on the fixture's connection unless the caller hands over another.
        return (on ? *on : *db)
            .call(u"New_DasteCheqe;1"_s, {{u"Bank_ID"_s, bank},
                                          {u"DCheqeSerial_ID"_s, number},
                                          {u"PageNum"_s, int(serials.size())},
                                          {u"Serials"_s, QVariant::fromValue(rows)}});
    }
    qint64 bookId(const QString& bank, const QString& number)
    {
        // count() serves here to fetch a single number, the book's id. Both bank and number are
        // needed, because two banks may use the same book number.
        return count(uR"sql(SELECT Row_ID FROM H_DCheqe WHERE Bank_ID = :B AND DCheqeSerial_ID = :N)sql"_s,
                     {{u"B"_s, bank}, {u"N"_s, number}});
    }
    QStringList leaves(qint64 book)
    {
        // One text per leaf, as row:serial:use:last state. A fresh first leaf with serial 300
        // reads "1:300:0:0", and a voided second leaf with serial 2 reads "2:2:1:6".
        return column(uR"sql(
            SELECT RowID || ':' || SerialForm || ':' || UseStatuse || ':' || LastStatuse FROM D_DCheqe
            WHERE H_DCheqeID = :H ORDER BY RowID)sql"_s,
                      {{u"H"_s, book}});
    }
    std::pair<int, qint64> leaf(const QString& serial)
    {
        // The serial is sought in all banks and the first row is taken, so a test using this must
        // give its serials to one bank only. A leaf without a cheque gives row 0, while a serial
        // that no book holds gives -1 for both values, which no real leaf is expected to match.
        const auto r = db->query(uR"sql(
            SELECT LastStatuse, COALESCE(CheqeLastAutoId, 0) FROM D_DCheqe WHERE SerialForm = :S)sql"_s,
                                 {{u"S"_s, serial}});
        return r.isEmpty() ? std::pair{-1, qint64(-1)}
                           : std::pair{r.rows[0][0].toInt(), r.rows[0][1].toLongLong()};
    }
    // The row is the leaf's number within its book, counted from 1, and not its serial.
    int voidLeaf(qint64 book, int row)
    {
        return call(u"Ebtal_DCheqe;1"_s, {{u"H_DCheqeID"_s, book}, {u"RowID"_s, row}});
    }
    // A cheque of `number` paid to the colleague from bank "1"; its first row.
    qint64 issuedCheque(const QString& number, qint64 rials = 10)
    {
        // A temporary voucher gets one cheque line and its header, and is then issued. The
        // cheque's row id is not among the values used from the call, so it is looked up through
        // the voucher number that the issue returns. The type and kind conditions keep other
        // vouchers and other lines with that number out.
        const qint64 tmp = newTmp(server::payments::Payment);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, kChequesOut, colleague, number, 0, 0, kBank}).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, colleague}});
        const auto issued = issue(server::payments::Payment, tmp);
        EXPECT_EQ(issued.returnValue, server::payments::MoneyVoucherIssued);
        return count(uR"sql(
            SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE H.Nu_Vajh = :N AND H.Type_Vajh = 1 AND D.V_kind = '1')sql"_s,
                     {{u"N"_s, issued.output(u"Nu_Vajh"_s)}});
    }
    // An issued cheque moved by a status-change document of its own; the document's number.
    qint64 change(qint64 row, int status, const QString& dest)
    {
        // The new temporary document's number comes back as the return value, and both following
        // calls need it.
        const qint64 doc =
            db->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, 2}}).returnValue;
        // The row id is passed as a double, which holds whole numbers exactly up to 2^53, so ids
        // of ordinary size arrive unchanged.
        EXPECT_EQ(call(u"N_TmpCsc_Record;1"_s, {{u"CscID"_s, doc},
                                                {u"ch_AutoId"_s, double(row)},
                                                {u"New_Status"_s, status},
                                                {u"Ch_DtAccCode"_s, dest},
                                                {u"ch_CSC_Note"_s, u"يادداشت"_s},
                                                {u"CscCostPrice"_s, QVariant()},
                                                {u"CscCostDesc"_s, QVariant()},
                                                {u"CscCostAcc"_s, QVariant()}}),
                  TmpChequeLineRecorded);
        // Nu_Csc goes in as 0 and comes out as the number of the issued document. That number, and
        // not the temporary one, is what Del_Csc takes later.
        const auto r = db->call(u"Sodore_Csc_Pardakhty;1"_s,
                                {{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
        EXPECT_EQ(r.returnValue, ChequeDocumentIssued);
        return r.output(u"Nu_Csc"_s).toLongLong();
    }
    static engine::Params layout(const QString& name, engine::Params more = {})
    {
        engine::Params p{{u"C_Name"_s, name},
                         {u"C_Length"_s, 180},
                         {u"C_Width"_s, 80},
                         {u"B_Code"_s, u"1"_s},
                         {u"C_Pic"_s, QVariant()}};
        // The counter gives each box its own numbers: the first gets width 41, top 11, left 21 and
        // font size 12, the second 42, 12, 22 and 13. Values stored under the wrong box would
        // therefore differ from those sent.
        int n = 1;
        for (ChequeBox b : chequeBoxes()) {
            const QString s = chequeBoxSuffix(b);
            p.insert(u"W_"_s + s, 40 + n);
            p.insert(u"T_"_s + s, 10 + n);
            p.insert(u"L_"_s + s, 20 + n);
            // InVajh spells its two font parameters with a small i, unlike its position
            // parameters, so the common suffix cannot be used for them.
            p.insert(b == ChequeBox::InVajh ? u"FN_inVajh"_s : u"FN_"_s + s, u"Vazir"_s);
            p.insert(b == ChequeBox::InVajh ? u"FS_inVajh"_s : u"FS_"_s + s, 11 + n);
            ++n;
        }
        // The overrides come last, so a case can replace a box value that the loop has just filled
        // in.
        return with(p, more);
    }
};

TEST_P(ChequeBooksTest, BookKeepsItsLeavesInOrderAndCountsRepeats)
{
    // The serials contain slashes and must come back character for character, numbered from 1 in
    // the order given.
    const auto made = newBook(u"1"_s, u"A1"_s, {u"18593/178010/18"_s, u"18593/178011/18"_s});
    EXPECT_EQ(made.returnValue, ChequeBookCreated);
    EXPECT_EQ(made.output(u"RepetedSerial"_s).toInt(), 0);
    const qint64 a1 = bookId(u"1"_s, u"A1"_s);
    EXPECT_EQ(leaves(a1), (QStringList{u"1:18593/178010/18:0:0"_s, u"2:18593/178011/18:0:0"_s}));

    // One serial the bank has, one given twice: both skipped and counted, the leaves numbered without gaps.
    const auto second = newBook(u"1"_s, u"A2"_s, {u"300"_s, u"18593/178011/18"_s, u"200"_s, u"300"_s});
    // Of the four serials, 18593/178011/18 is already in book A1 and the second 300 repeats the
    // first, which makes 2. What remains is 300 and 200 as rows 1 and 2, in the given order and
    // not sorted. A repeat does not refuse the book.
    EXPECT_EQ(second.returnValue, ChequeBookCreated);
    EXPECT_EQ(second.output(u"RepetedSerial"_s).toInt(), 2);
    EXPECT_EQ(leaves(bookId(u"1"_s, u"A2"_s)), (QStringList{u"1:300:0:0"_s, u"2:200:0:0"_s}));
    // Another bank may hold the same serial: a repeat is sought in the same bank only.
    const auto other = newBook(u"2"_s, u"A1"_s, {u"300"_s});
    EXPECT_EQ(other.returnValue, ChequeBookCreated);
    EXPECT_EQ(other.output(u"RepetedSerial"_s).toInt(), 0);

    // Taken after three books were made, so that the refusals below can be measured against it.
    const auto books = count(uR"sql(SELECT COUNT(*) FROM H_DCheqe)sql"_s);
    // Most cases reuse serial 900, which no earlier book holds, so a leaf left by any of them
    // would show in the last count. In the case of 21 characters an acceptable 900 stands before
    // the bad serial: the whole book must be refused, not just the one leaf.
    const struct {
        const char* what;
        QString bank, number;
        QStringList serials;
        int expected;
    } refused[] = {
        {"the bank's book number again", u"1"_s, u"A1"_s, {u"900"_s}, ChequeBookNumberTaken},
        {"no such bank", u"77"_s, u"B1"_s, {u"900"_s}, ChequeBookRefused},
        {"no book number", u"1"_s, u" "_s, {u"900"_s}, ChequeBookRefused},
        {"no leaf", u"1"_s, u"B1"_s, {}, ChequeBookRefused},
        {"a serial of 21 characters", u"1"_s, u"B1"_s, {u"900"_s, QString(21, u'9')}, ChequeBookRefused},
        {"a serial holding an ampersand", u"1"_s, u"B1"_s, {u"9&1"_s}, ChequeBookRefused},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(newBook(c.bank, c.number, c.serials).returnValue, c.expected);
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_DCheqe)sql"_s), books) << "a refusal writes nothing";
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE SerialForm = '900')sql"_s), 0);
}

TEST_P(ChequeBooksTest, UsedOrVoidedLeafKeepsTheBookAndVoidingIsOnce)
{
    // Three books for three fates: V will have a voided leaf, C a leaf carrying a cheque, and F
    // stays untouched.
    ASSERT_EQ(newBook(u"1"_s, u"V"_s, {u"1"_s, u"2"_s}).returnValue, ChequeBookCreated);
    ASSERT_EQ(newBook(u"1"_s, u"C"_s, {u"5001"_s}).returnValue, ChequeBookCreated);
    ASSERT_EQ(newBook(u"1"_s, u"F"_s, {u"7"_s}).returnValue, ChequeBookCreated);
    const qint64 voided = bookId(u"1"_s, u"V"_s), used = bookId(u"1"_s, u"C"_s),
                 free = bookId(u"1"_s, u"F"_s);

    EXPECT_EQ(voidLeaf(voided, 2), ChequeLeafVoided);
    EXPECT_EQ(voidLeaf(voided, 2), ChequeLeafUsed) << "voiding twice is refused";
    EXPECT_EQ(voidLeaf(voided, 9), ChequeLeafMissing);
    // Neither the second attempt nor the one on row 9 changed anything: leaf 1 is still blank and
    // leaf 2 was voided once.
    EXPECT_EQ(leaves(voided), (QStringList{u"1:1:0:0"_s, u"2:2:1:6"_s}));
    // The cheque number equals the serial in book C, and that match is what marks the leaf as
    // used.
    issuedCheque(u"5001"_s);
    EXPECT_EQ(voidLeaf(used, 1), ChequeLeafUsed) << "a leaf carrying a cheque is not voided";

    // Deletion goes by the book's id. Book V still has a blank leaf, yet one voided leaf is enough
    // to keep it whole.
    const auto del = [&](qint64 book) { return call(u"Del_DasteCheqe;1"_s, {{u"Row_ID"_s, book}}); };
    EXPECT_EQ(del(voided), ChequeBookLeafUsed) << "a voided leaf counts as used";
    EXPECT_EQ(del(used), ChequeBookLeafUsed);
    EXPECT_EQ(leaves(voided).size(), 2);
    EXPECT_EQ(del(free), ChequeBookDeleted);
    // A second deletion answers missing, and the count after it shows that the leaf went together
    // with its book.
    EXPECT_EQ(del(free), ChequeBookMissing);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE H_DCheqeID = :H)sql"_s, {{u"H"_s, free}}), 0);
}

TEST_P(ChequeBooksTest, LeafFollowsItsChequeThroughItsLife)
{
    // The bank account is given money before cheques are drawn on it and cleared.
    fund(kBank, 100000);
    ASSERT_EQ(newBook(u"1"_s, u"L"_s, {u"9001"_s, u"9002"_s, u"9003"_s}).returnValue, ChequeBookCreated);
    // A cheque of another bank with the same number leaves the book alone.
    ASSERT_EQ(newBook(u"2"_s, u"L"_s, {u"9009"_s}).returnValue, ChequeBookCreated);
    // These are the first rows of two cheque chains. A later status change adds a new row, so the
    // ids kept here serve as the starting points for finding the current ones.
    const qint64 first = issuedCheque(u"9001"_s);
    const qint64 second = issuedCheque(u"9002"_s);
    EXPECT_EQ(leaf(u"9001"_s), std::pair(int(LeafIssued), first));
    EXPECT_EQ(leaf(u"9003"_s), std::pair(int(LeafBlank), qint64(0)));

    const qint64 cleared = change(first, ChequeIssuedCleared, kBank);
    // Clearing gives the cheque a new current row, and the leaf must point to that one.
    // currentChequeRow() finds it from the first row, so the test need not know the new id.
    EXPECT_EQ(leaf(u"9001"_s), std::pair(int(LeafCleared), currentChequeRow(*db, first)));
    // The second cheque takes the other way out and goes back to the colleague's creditor account.
    // The list below needs it to stay returned.
    change(second, ChequeIssuedReturned, colleagueCreditor);
    EXPECT_EQ(leaf(u"9002"_s).first, int(LeafReturned));

    // Cancelling the clearing gives the leaf back its issued row.
    EXPECT_EQ(call(u"Del_Csc;1"_s, {{u"NuCSC"_s, cleared}}), ChequeDocumentDeleted);
    EXPECT_EQ(leaf(u"9001"_s), std::pair(int(LeafIssued), first));

    // The leaf list shows to whom each cheque was written, also after it was returned.
    const auto rows = chequeLeafList(*db, LeafChoice::All, u"1"_s);
    // Three rows, so leaf 9009 of bank 2 is left out. They are then read by position: 9001 issued
    // again, 9002 returned, 9003 blank.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(0, u"TypeStatus"_s).toString(), u"خرج شده"_s);
    EXPECT_EQ(rows.value(1, u"TypeStatus"_s).toString(), u"عودت شده"_s);
    // The expected name comes from the account table with its leading blanks cut off. It is
    // checked for content first, since two empty names would otherwise compare as equal.
    const QString payee =
        db->scalar(uR"sql(SELECT LTRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                   {{u"A"_s, colleague}})
            .toString();
    EXPECT_FALSE(payee.isEmpty());
    EXPECT_EQ(rows.value(0, u"T_Na"_s).toString(), payee);
    // The return document named another account as destination, but the list must go on showing
    // the one the cheque was written to.
    EXPECT_EQ(rows.value(1, u"T_Na"_s).toString(), payee);
    EXPECT_TRUE(rows.value(2, u"T_Na"_s).isNull()) << "a blank leaf has no payee";
}

TEST_P(ChequeBooksTest, LeafListChoicesAndTheFreeLeavesOfAPayment)
{
    // Each leaf of book S is brought to a state of its own: 11 stays blank, 12 is cleared, 13
    // returned, 14 issued and 15 voided.
    fund(kBank, 100000);
    ASSERT_EQ(newBook(u"1"_s, u"S"_s, {u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s}).returnValue,
              ChequeBookCreated);
    ASSERT_EQ(newBook(u"2"_s, u"S"_s, {u"21"_s}).returnValue, ChequeBookCreated);
    const qint64 book = bookId(u"1"_s, u"S"_s);
    // Row 5 is the leaf with serial 15. It appears under the choice of all leaves and must be
    // missing from the blank ones.
    EXPECT_EQ(voidLeaf(book, 5), ChequeLeafVoided);
    change(issuedCheque(u"12"_s), ChequeIssuedCleared, kBank);
    change(issuedCheque(u"13"_s), ChequeIssuedReturned, colleagueCreditor);
    issuedCheque(u"14"_s);

    // A bank left empty means every bank, which is how 21 of bank 2 joins 11 among the blank
    // leaves. The last case expects an empty list, as bank 2 has no issued leaf.
    const struct {
        const char* what;
        LeafChoice choice;
        QString bank;
        QStringList serials;
    } cases[] = {
        {"every leaf of every bank",
         LeafChoice::All,
         {},
         {u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"21"_s}},
        {"blank leaves of bank 1", LeafChoice::Blank, u"1"_s, {u"11"_s}},
        {"blank leaves of every bank", LeafChoice::Blank, {}, {u"11"_s, u"21"_s}},
        {"issued", LeafChoice::Issued, u"1"_s, {u"14"_s}},
        {"cleared", LeafChoice::Cleared, u"1"_s, {u"12"_s}},
        {"returned", LeafChoice::Returned, {}, {u"13"_s}},
        {"issued of bank 2", LeafChoice::Issued, u"2"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got;
        const auto rows = chequeLeafList(*db, c.choice, c.bank);
        for (int r = 0; r < rows.rowCount(); ++r)
            got << rows.value(r, u"SerialForm"_s).toString();
        // Sorted before comparing, so these cases check which leaves are chosen and not the order
        // of the list.
        got.sort();
        EXPECT_EQ(got, c.serials);
    }
    // A bank value is bound, never spliced.
    EXPECT_TRUE(chequeLeafList(*db, LeafChoice::All, u"1' OR '1' = '1"_s).isEmpty());

    // A payment is offered the bank's blank leaves in order, those already on the voucher left out.
    ASSERT_EQ(newBook(u"1"_s, u"T"_s, {u"31"_s, u"32"_s}).returnValue, ChequeBookCreated);
    // The voucher is still empty here, so the first offer holds all blank leaves of the bank from
    // both its books: 11 of S, then 31 and 32 of T.
    const qint64 tmp = newTmp(server::payments::Payment);
    EXPECT_EQ(freeChequeLeaves(*db, kBank, tmp), (QStringList{u"11"_s, u"31"_s, u"32"_s}));
    EXPECT_EQ(addLine(tmp, {u"1"_s, 5, kChequesOut, colleague, u"31"_s, 0, 0, kBank}).returnValue, 1);
    // The voucher has not been issued. Leaf 31 drops out because a line of this temporary voucher
    // names it, which is why the voucher's number is passed along.
    EXPECT_EQ(freeChequeLeaves(*db, kBank, tmp), (QStringList{u"11"_s, u"32"_s}));
    EXPECT_EQ(freeChequeLeaves(*db, kBank2, tmp), (QStringList{u"21"_s}));
}

TEST_P(ChequeBooksTest, LayoutsKeepTheirLimitsAndNames)
{
    // The limits are tried from both sides: 210 by 100 and a name of 50 pass, while 211, 101 and a
    // name of 51 are refused. The description box may be absent as a whole, but not with its top
    // alone missing, and the payee box may not lack its width. Names are unique within a bank, so
    // the repeat on bank 2 passes. The name cases depend on the first row having been created.
    const struct {
        const char* what;
        engine::Params params;
        int expected;
    } cases[] = {
        {"210 by 100", layout(u"ملت 1"_s, {{u"C_Length"_s, 210}, {u"C_Width"_s, 100}}), ChequeLayoutCreated},
        {"211 long", layout(u"x"_s, {{u"C_Length"_s, 211}}), ChequeLayoutRefused},
        {"101 wide", layout(u"x"_s, {{u"C_Width"_s, 101}}), ChequeLayoutRefused},
        {"a box top of 101", layout(u"x"_s, {{u"T_Price"_s, 101}}), ChequeLayoutRefused},
        {"a box left of 211", layout(u"x"_s, {{u"L_InVajh"_s, 211}}), ChequeLayoutRefused},
        {"a missing payee box", layout(u"x"_s, {{u"W_InVajh"_s, QVariant()}}), ChequeLayoutRefused},
        {"a partial description box", layout(u"x"_s, {{u"T_DDate"_s, QVariant()}}), ChequeLayoutRefused},
        {"a name of 51", layout(QString(51, u'ن')), ChequeLayoutRefused},
        {"a name of 50", layout(QString(50, u'ن')), ChequeLayoutCreated},
        {"no such bank", layout(u"y"_s, {{u"B_Code"_s, u"77"_s}}), ChequeLayoutRefused},
        {"the name again", layout(u"ملت 1"_s), ChequeLayoutNameTaken},
        {"the name on another bank", layout(u"ملت 1"_s, {{u"B_Code"_s, u"2"_s}}), ChequeLayoutCreated},
        {"no description box",
         layout(u"بي توضيح"_s, {{u"W_DDate"_s, QVariant()},
                                {u"T_DDate"_s, u""_s},
                                {u"L_DDate"_s, QVariant()},
                                {u"FS_DDate"_s, QVariant()}}),
         ChequeLayoutCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"New_SetCheqe;1"_s, c.params), c.expected);
    }
    // Four cases expect creation, and each leaves one header row and one row of boxes; the refused
    // ones leave neither.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_CheqeChap)sql"_s), 4);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_CheqeChap)sql"_s), 4);
    const qint64 bare =
        count(uR"sql(SELECT CId FROM H_CheqeChap WHERE C_Name = :N)sql"_s, {{u"N"_s, u"بي توضيح"_s}});
    const ChequeLayout plain = readChequeLayout(*db, bare);
    const ChequeBoxPlace& d = plain.box(ChequeBox::DDate);
    // An absent box reads back as zeros for its place and 10 for its font size, although no size
    // was given.
    EXPECT_EQ(std::tuple(d.length, d.top, d.left, d.fontSize), std::tuple(0, 0, 0, 10));

    // The box update changes the boxes only.
    const qint64 cid = count(uR"sql(SELECT CId FROM H_CheqeChap WHERE C_Name = :N AND B_Code = '1')sql"_s,
                             {{u"N"_s, u"ملت 1"_s}});
    // The picture is written directly, so that there is something the box update could lose: the
    // edit below sends a null picture.
    db->exec(uR"sql(UPDATE H_CheqeChap SET C_Pic = :P WHERE CId = :Id)sql"_s,
             {{u"P"_s, QByteArray("BM-picture")}, {u"Id"_s, cid}});
    // The edit carries a new name, length and bank beside the box values. Those three must be
    // ignored, while top 55 and the font Nazli must be stored.
    engine::Params edit = layout(u"تغيير"_s, {{u"cid"_s, cid},
                                              {u"T_Price"_s, 55},
                                              {u"FN_Price"_s, u"Nazli"_s},
                                              {u"C_Length"_s, 100},
                                              {u"B_Code"_s, u"2"_s}});
    EXPECT_EQ(call(u"Edit_SetCheqe;1"_s, edit), ChequeLayoutChanged);
    const ChequeLayout changed = readChequeLayout(*db, cid);
    EXPECT_EQ(changed.name, u"ملت 1"_s);
    EXPECT_EQ(std::tuple(changed.length, changed.width, changed.bankCode), std::tuple(210, 100, u"1"_s));
    EXPECT_EQ(changed.picture, QByteArray("BM-picture"));
    EXPECT_EQ(changed.box(ChequeBox::Price).top, 55);
    EXPECT_EQ(changed.box(ChequeBox::Price).fontName, u"Nazli"_s);
    // 300 exceeds the left limit of 210. The rest of the edit is valid, so the next check makes
    // sure that the box kept its earlier place.
    EXPECT_EQ(call(u"Edit_SetCheqe;1"_s, with(edit, {{u"L_Date"_s, 300}})), ChequeLayoutBoxRefused);
    EXPECT_EQ(readChequeLayout(*db, cid).box(ChequeBox::Date).left, changed.box(ChequeBox::Date).left);
    EXPECT_EQ(call(u"Edit_SetCheqe;1"_s, with(edit, {{u"cid"_s, 4242}})), ChequeLayoutMissing);

    // The layouts of a bank account, for the cheque-print page.
    const auto ofBank = chequeLayoutsOfBankAccount(*db, kBank);
    // The argument is the account, not the bank code. Bank 1 has three of the four layouts; the
    // fourth belongs to bank 2.
    EXPECT_EQ(ofBank.rowCount(), 3);

    // A successful deletion answers with the same code as a successful change.
    EXPECT_EQ(call(u"Del_SetCheqe;1"_s, {{u"cid"_s, cid}}), ChequeLayoutChanged);
    EXPECT_EQ(call(u"Del_SetCheqe;1"_s, {{u"cid"_s, cid}}), ChequeLayoutMissing) << "the result is read";
    // Reading a layout that is gone gives a cid of 0, which is how a reader can tell that nothing
    // was found.
    EXPECT_EQ(readChequeLayout(*db, cid).cid, 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_CheqeChap WHERE CId = :Id)sql"_s, {{u"Id"_s, cid}}), 0);
}

OUTLET_ON_ALL_ENGINES(ChequeBooksTest);

} // namespace
