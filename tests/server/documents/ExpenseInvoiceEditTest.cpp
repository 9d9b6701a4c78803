// Copying, correcting and voiding issued expense invoices on both engines: a corrected invoice equals row by
// row the same content issued fresh, under the numbers it had; every refusal writes nothing; a void takes the
// note, the stock and the voucher lines back and keeps the voucher.
#include "ExpenseInvoiceFixture.h"

#include "server/documents/ExpenseInvoiceEdit.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/stock/ItemAccounts.h"
#include "support/LostIssueCuts.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;
using namespace expense_fixture;

namespace
{

// SetUp adds this centre beside the fixture's own, so that a correction has another existing
// centre to move an invoice to.
const QString kCentre2 = u"C2"_s;

// A case issues an invoice, takes a copy of it into the Tmp tables, edits those rows directly and
// saves them with correct(). The helpers are public because the refusal cases call them through a
// reference to this class from inside the generated test class, where protected access would not
// compile.
class ExpenseInvoiceEditTest : public ExpenseInvoiceFixture
{
public:
    void SetUp() override
    {
        ExpenseInvoiceFixture::SetUp();
        // A fatal failure in the base SetUp does not stop this override by itself; db may not be
        // usable then.
        if (HasFatalFailure())
            return;
        db->exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES (:C, 'مرکز دو')"_s,
                 {{u"C"_s, kCentre2}});
    }

    // Issues the fixture invoice of the kind under the number; answers its voucher's M_Num.
    qint64 issueOriginal(ExpenseKind kind, qint64 number)
    {
        const Doc d = expenseDoc();
        const engine::ProcResult r = issueExpense(kind, d.header, number, 0, QVariant(), kCentre);
        // A function that returns a value cannot use the ASSERT macros, so a failed issue is
        // recorded here and the caller goes on with the code it got.
        EXPECT_GT(r.returnValue, 0);
        return r.returnValue;
    }
    engine::ProcResult createView(ExpenseKind kind, const QVariant& number)
    {
        // The number is a QVariant so that a case can also send text, zero or a negative value.
        return db->call(u"Create_View_FZ;1"_s, {{u"NuFZ"_s, number}, {u"Kind_Fz"_s, int(kind)}});
    }
    // The answer is the Id of the new TmpHFactor row. The copied lines carry it in TmpDFactor.Id
    // and the batch rows in Tmp_Exp.TmpHeader_id.
    qint64 copyOf(ExpenseKind kind, qint64 number)
    {
        const engine::ProcResult r = createView(kind, number);
        EXPECT_GT(r.returnValue, 0);
        return r.returnValue;
    }
    engine::ProcResult correct(ExpenseKind kind, qint64 tmpId, const QVariant& number,
                               const QVariant& voucher, const QVariant& account = QVariant(),
                               const QVariant& centre = QVariant(), const QVariant& note = QVariant(),
                               engine::Connection* c = nullptr)
    {
        // Without a connection of its own the call runs on the fixture's db. An account, centre or
        // note left out is sent as an empty QVariant, not as a value that matches the invoice.
        return (c ? c : db.get())
            ->call(u"Correction_F_FZ;1"_s, {{u"TmpId"_s, tmpId},
                                            {u"NuFz"_s, number},
                                            {u"Nu_Sanad"_s, voucher},
                                            {u"Nu_Havaleh"_s, note},
                                            {u"Acc_Haz_Factor"_s, account},
                                            {u"ExpenseCenter"_s, centre},
                                            {u"Kind_Fz"_s, int(kind)}});
    }
    engine::ProcResult voidInvoice(ExpenseKind kind, const QVariant& number)
    {
        return db->call(u"Del_F_Fz;1"_s, {{u"NuFz"_s, number}, {u"Kind_Fz"_s, int(kind)}});
    }
    QString headerValue(ExpenseKind kind, qint64 number, const QString& column)
    {
        // A number is unique only within its kind, so both are needed to find the header. The
        // column name is put into the text and must be a literal; an unknown invoice gives an
        // empty string.
        return db
            ->scalar(u"SELECT %1 FROM H_FZ WHERE Fz_Kind = :K AND NuFZ = :N"_s.arg(column),
                     {{u"K"_s, int(kind)}, {u"N"_s, number}})
            .toString();
    }
    // The numbers a correction keeps.
    QStringList numbers(ExpenseKind kind, qint64 number)
    {
        // S_A_Num points to the voucher's A_Num, while the procedures take and answer its M_Num.
        // Both are read, so a correction that moved the invoice to another voucher would show.
        return rowsOf(uR"sql(SELECT H.Id_FZ, H.Nu_Havaleh, H.S_A_Num, H.IdLinkNumber, S.M_Num FROM H_FZ H
            JOIN HeadS S ON S.A_Num = H.S_A_Num WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                      {{u"K"_s, int(kind)}, {u"N"_s, number}});
    }
    // Everything a refused call must leave as it was.
    QStringList everything()
    {
        // The copy tables and the voucher's final mark Fiexd are not part of this picture. A case
        // can therefore open copies or flip the mark and still compare two pictures; one that
        // cares about the Tmp tables has to count them itself. The activity count at the end
        // catches a refused call that was logged all the same.
        QStringList out;
        for (const char* sql :
             {"SELECT Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, ExC_Code, SumPrice, FZ_ShDate, Nu_Havaleh, S_A_Num, "
              "IdLinkNumber FROM H_FZ",
              "SELECT RowID, Id_FZ, K_Code, K_Qty1, Sum_Price FROM D_FZ",
              "SELECT Id_Ghabz, NuGhabz FROM H_Ghabz", "SELECT RowID, K_Code, K_Qty1, Arzesh FROM D_Havaleh",
              "SELECT A_Code, K_Code, Mojodi FROM Inventory",
              "SELECT K_Code, BatchNo, Mojodi FROM Exp_Inventory",
              "SELECT Num, Acc_Code, BEDEH, BESTAN FROM Sanad", "SELECT A_Num, M_Num FROM HeadS",
              "SELECT LinkId FROM LinkNumber", "SELECT LinkId, Version FROM Invoice_Version",
              "SELECT COUNT(*) FROM UsersActivity"})
            out << rowsOf(QString::fromLatin1(sql));
        return out;
    }
    void setSessionUser(const QString& code)
    {
        // The change goes to the session row of db, whose user code then appears in the activity
        // rows written for calls on that connection.
        inst->connect()->exec(u"UPDATE VX_Session SET UserCode = :U WHERE SessionId = :S"_s,
                              {{u"U"_s, code}, {u"S"_s, db->sessionId()}});
    }
    // Nothing here opens the year again, so this belongs after all steps that need it open.
    void closeYear() { inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s); }
    qint64 lineOf(qint64 tmpId, const QString& kala)
    {
        // The line is found by its item, so the item should stand on just one line of the copy. An
        // item that is not there gives 0.
        return db
            ->scalar(u"SELECT RowID FROM TmpDFactor WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmpId}, {u"K"_s, kala}})
            .toLongLong();
    }
};

// One run of the comparison between a corrected and a freshly issued invoice. The two flags choose
// the company's stock method and whether the voucher is posted in summary or by line.
struct EditCase {
    const char* what;
    ExpenseKind kind;
    bool perpetual;
    bool summary;
};

// Each kind appears once, and the stock method and posting form vary along with it.
const EditCase kEditCases[] = {
    {"internal use, periodic, summary", ExpenseKind::InternalUse, false, true},
    {"waste, perpetual, lines", ExpenseKind::Waste, true, false},
    {"missing goods, periodic, lines", ExpenseKind::Missing, false, false},
};

// The copy holds the header, the lines in their order and the note's batch rows on the copied lines.
TEST_P(ExpenseInvoiceEditTest, TheCopyHoldsTheHeaderLinesAndBatchRows)
{
    issueOriginal(ExpenseKind::Waste, 7);
    const qint64 tmp = copyOf(ExpenseKind::Waste, 7);
    // The last field, 2, is the number of lines on the copied invoice.
    EXPECT_EQ(rowsOf(uR"sql(SELECT NuFactor, Tarikh_faktor, Note, Trans_Name, ExC_Code, Items FROM TmpHFactor
        WHERE Id = :T)sql"_s,
                     {{u"T"_s, tmp}}),
              QStringList{u"7|1403/02/01|مصرف آبدارخانه|ثبت کننده|C1|2"_s});
    // The copy must reproduce price and sum exactly: 2 of A at 1100 make 2200, and 1 of C at 3000
    // makes 3000.
    EXPECT_EQ(
        rowsOf(u"SELECT K_Code, K_Qty1, Price, Sum_Price FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}),
        (QStringList{kA + u"|2|"_s + raw(1100) + u"|"_s + raw(2200),
                     kC + u"|1|"_s + raw(3000) + u"|"_s + raw(3000)}));
    // The join through TmpDetail_RowId proves that the batch row hangs on the copied line of C. A
    // row that still pointed to another line would drop out of the result.
    EXPECT_EQ(rowsOf(uR"sql(SELECT E.K_Code, E.BatchNo, E.Qty FROM Tmp_Exp E JOIN TmpDFactor D
        ON D.RowID = E.TmpDetail_RowId WHERE E.TmpHeader_id = :T AND D.Id = :T)sql"_s,
                     {{u"T"_s, tmp}}),
              QStringList{kC + u"|L1|1"_s});
    // The issued lines keep their own ids: the copy's are new.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor T JOIN D_FZ D ON D.RowID = T.RowID"_s), 0);
}

// The same number in two kinds: each kind copies its own invoice; numbers below 1, text, an unknown number
// or kind, and a closed year are refused and write nothing.
TEST_P(ExpenseInvoiceEditTest, TheCopyIsOfTheKindsOwnInvoiceAndRefusesWhatNamesNone)
{
    issueOriginal(ExpenseKind::InternalUse, 7);
    {
        // The second invoice holds only item B, which the fixture invoice of the other kind does
        // not have, so the copied lines show which of the two was read.
        const Doc d = doc({at(kB, 1, 2500)});
        ASSERT_GT(issueExpense(ExpenseKind::Missing, d.header, 7).returnValue, 0);
    }
    const qint64 tmp = copyOf(ExpenseKind::Missing, 7);
    EXPECT_EQ(rowsOf(u"SELECT K_Code, K_Qty1 FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}),
              QStringList{kB + u"|1"_s});
    const QStringList before = everything();
    // Counted separately because everything() does not read TmpHFactor, and a refusal must not
    // leave an empty copy behind.
    const qint64 temps = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    for (const QVariant& number : {QVariant(u"abc"_s), QVariant(0), QVariant(-7), QVariant(8)}) {
        SCOPED_TRACE(number.toString().toStdString());
        EXPECT_EQ(createView(ExpenseKind::InternalUse, number).returnValue, ExpenseCopyNoInvoice);
    }
    EXPECT_EQ(createView(ExpenseKind::Waste, 7).returnValue, ExpenseCopyNoInvoice);
    // The kinds in use here are 1, 2 and 3, so 4 names none and is answered like an unknown
    // number.
    EXPECT_EQ(db->call(u"Create_View_FZ;1"_s, {{u"NuFZ"_s, 7}, {u"Kind_Fz"_s, 4}}).returnValue,
              ExpenseCopyNoInvoice);
    closeYear();
    // Invoice 7 exists and was refused for no reason before; the closed year alone now changes the
    // answer.
    EXPECT_EQ(createView(ExpenseKind::InternalUse, 7).returnValue, ExpenseCopyYearClosed);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), temps);
}

// Each kind corrected (a quantity changed, a line added, one removed, the account and centre changed)
// equals the same content issued fresh, under the invoice's, note's and voucher's own numbers.
TEST_P(ExpenseInvoiceEditTest, ACorrectionEqualsTheSameContentIssuedFreshUnderItsNumbers)
{
    const QString otherAccount = u"60010003"_s; // the waste kind's default: postable
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.what);
        setCompany(c.perpetual ? 0 : 1);
        // Only perpetual posting by line needs the accounts beforehand, as only there does the
        // order in which items are first used affect the codes in the voucher.
        if (c.perpetual && !c.summary) {
            // The items' own accounts, made on first use, get their codes in the order of use: made first
            // here, both runs post to the same ones.
            engine::Transaction t(*db);
            const QString heading = server::invoices::readSettings(*db).role("Acc_KH");
            for (const QString& k : {kA, kB, kC})
                ASSERT_FALSE(server::stock::itemAccountUnder(*db, heading, k).isEmpty());
            // The two runs below are undone, but these accounts have to outlast both, so this
            // transaction is committed.
            t.commit();
        }
        QStringList corrected, fresh, kept, keptAfter;
        qint64 vouchers = 0, vouchersAfter = 0;
        {
            // This transaction is never committed. Leaving the block takes back the issue, the
            // correction and the setting, so that the second run can issue number 7 again from the
            // same starting state.
            engine::Transaction undo(*db);
            setSummary(c.summary);
            const qint64 voucher = issueOriginal(c.kind, 7);
            kept = numbers(c.kind, 7);
            vouchers = count(u"SELECT COUNT(*) FROM HeadS"_s);
            // Read after the issue: a correction has to reuse the note's number and must not draw
            // a new one from the counter.
            const qint64 notes = counter(u"H_Ghabz.NuGhabz"_s);
            const qint64 tmp = copyOf(c.kind, 7);
            // The sum is changed together with the quantity, as the save receives both: 3 at 1100
            // make 3300.
            db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 3, Sum_Price = Price * 3 WHERE RowID = :R"_s,
                     {{u"R"_s, lineOf(tmp, kA)}});
            // The id is kept in a variable because the batch rows refer to the line by it, and
            // they are deleted before the line.
            const qint64 batchLine = lineOf(tmp, kC);
            db->exec(u"DELETE FROM Tmp_Exp WHERE TmpDetail_RowId = :R"_s, {{u"R"_s, batchLine}});
            db->exec(u"DELETE FROM TmpDFactor WHERE RowID = :R"_s, {{u"R"_s, batchLine}});
            // The copy now holds 3 of A at 1100 and 1 of B at 2000, the very content issued fresh
            // in the second block.
            addLine(tmp, at(kB, 1, 2000));
            const QString noteNu = headerValue(c.kind, 7, u"Nu_Havaleh"_s);
            // The number, voucher and note are sent as text here, while other cases send integers;
            // both forms must work.
            const engine::ProcResult r =
                correct(c.kind, tmp, u"7"_s, QString::number(voucher), otherAccount, kCentre2, noteNu);
            ASSERT_EQ(r.returnValue, voucher);
            // Everything to be compared is read into variables before the block ends, since the
            // rows vanish with the transaction.
            corrected = content(c.kind, 7);
            keptAfter = numbers(c.kind, 7);
            vouchersAfter = count(u"SELECT COUNT(*) FROM HeadS"_s);
            EXPECT_EQ(counter(u"H_Ghabz.NuGhabz"_s), notes);
            // A successful save uses up the copy, in contrast to a refused one.
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(tmp)), 0);
            expectConsistent();
        }
        EXPECT_EQ(keptAfter, kept);
        EXPECT_EQ(vouchersAfter, vouchers);
        {
            engine::Transaction undo(*db);
            setSummary(c.summary);
            // The fresh invoice gets the same date, note and name as the copied header carried, so
            // that any difference found below stems from the correction itself.
            Doc d = doc({at(kA, 3, 1100), at(kB, 1, 2000)});
            setHeader(d.header, u"Tarikh_faktor"_s, u"1403/02/01"_s);
            setHeader(d.header, u"Note"_s, u"مصرف آبدارخانه"_s);
            setHeader(d.header, u"Trans_Name"_s, u"ثبت کننده"_s);
            ASSERT_GT(issueExpense(c.kind, d.header, 7, 0, otherAccount, kCentre2).returnValue, 0);
            fresh = content(c.kind, 7);
        }
        EXPECT_EQ(corrected, fresh);
        // This guards the comparison: if content() left the centre out, two equal lists would say
        // nothing about whether the centre was changed.
        EXPECT_TRUE(corrected.join(u'\n').contains(kCentre2));
    }
}

// Every refusal of the save answers its code and changes nothing; the copy stays for another try.
TEST_P(ExpenseInvoiceEditTest, EachRefusalOfTheSaveAnswersItsCodeAndChangesNothing)
{
    const qint64 voucher = issueOriginal(ExpenseKind::InternalUse, 7);
    issueOriginal(ExpenseKind::Waste, 8);
    // A valid copy, but of waste invoice 8. One case below tries to save it over invoice 7.
    const qint64 otherCopy = copyOf(ExpenseKind::Waste, 8);
    const QString v = QString::number(voucher);
    const QString noteNu = headerValue(ExpenseKind::InternalUse, 7, u"Nu_Havaleh"_s);
    // change prepares the data and runs before the picture is taken; call makes the save that must
    // be refused with code.
    struct Case {
        const char* what;
        std::function<void(engine::Connection&, qint64 tmp)> change;
        std::function<engine::ProcResult(ExpenseInvoiceEditTest&, qint64 tmp)> call;
        int code;
    };
    using T = ExpenseInvoiceEditTest;
    // Used where the copy is left untouched and the arguments of the call alone cause the refusal.
    const auto same = [](engine::Connection&, qint64) {};
    const auto plain = [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, v); };
    // Each entry breaks one thing and leaves the rest valid, so the code names that one reason.
    // The closed year stands last because it stays closed and would refuse every entry after it.
    const Case cases[] = {
        {"voucher 0", same, [](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, 0); },
         ExpenseCorrectionFailed},
        {"voucher -1", same, [](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, -1); },
         ExpenseCorrectionFailed},
        {"voucher text", same,
         [](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, u"x"_s); },
         ExpenseCorrectionFailed},
        {"another voucher", same,
         [voucher](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, voucher + 1); },
         ExpenseCorrectionFailed},
        {"no such invoice", same,
         [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 9, v); },
         ExpenseCorrectionNoInvoice},
        {"another kind's number", same,
         [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::Missing, tmp, 7, v); },
         ExpenseCorrectionNoInvoice},
        {"voucher final", [](engine::Connection& db, qint64) { db.exec(u"UPDATE HeadS SET Fiexd = 1"_s); },
         plain, ExpenseCorrectionVoucherFixed},
        {"another note", same,
         [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, v, {}, {}, 999); },
         ExpenseCorrectionFailed},
        {"another invoice's copy", same,
         [v, otherCopy](T& t, qint64) { return t.correct(ExpenseKind::InternalUse, otherCopy, 7, v); },
         ExpenseCorrectionFailed},
        {"changed meanwhile",
         [](engine::Connection& db, qint64) {
             // Version rows that exist are raised, then invoices without one get a row with
             // version 5. In this order the new rows are not raised as well, and in either
             // situation the version differs from the one the copy was taken at.
             db.exec(u"UPDATE Invoice_Version SET Version = Version + 1"_s);
             db.exec(uR"sql(INSERT INTO Invoice_Version (LinkId, Version) SELECT IdLinkNumber, 5 FROM H_FZ
                 WHERE NOT EXISTS (SELECT 1 FROM Invoice_Version V WHERE V.LinkId = H_FZ.IdLinkNumber))sql"_s);
         },
         plain, ExpenseCorrectionChanged},
        {"no line",
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"DELETE FROM Tmp_Exp WHERE TmpHeader_id = :T"_s, {{u"T"_s, tmp}});
             db.exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
         },
         plain, ExpenseCorrectionNoLines},
        {"a line without quantity",
         [](engine::Connection& db, qint64 tmp) {
             // Only the line of A loses its quantity; the line of C stays valid, so one bad line
             // is enough to refuse the whole save.
             db.exec(u"UPDATE TmpDFactor SET K_Qty1 = 0 WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp}, {u"K"_s, kA}});
         },
         plain, ExpenseCorrectionBadLine},
        {"unknown centre", same,
         [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, v, {}, u"ZZ"_s); },
         ExpenseCorrectionFailed},
        {"account not postable", same,
         [v](T& t, qint64 tmp) { return t.correct(ExpenseKind::InternalUse, tmp, 7, v, u"6001"_s); },
         ExpenseCorrectionAccountMissing},
        {"goods short",
         [](engine::Connection& db, qint64 tmp) {
             // The sum follows the quantity, so the line is consistent in itself and only the
             // stock, far below 50, stands against it.
             db.exec(
                 u"UPDATE TmpDFactor SET K_Qty1 = 50, Sum_Price = Price * 50 WHERE Id = :T AND K_Code = :K"_s,
                 {{u"T"_s, tmp}, {u"K"_s, kA}});
         },
         plain, ExpenseCorrectionGoodsShort},
        {"batches that do not add up",
         [](engine::Connection& db, qint64 tmp) {
             // The line of C now asks for 2 while its batch row still holds 1, so the batches
             // cover only half of the line.
             db.exec(
                 u"UPDATE TmpDFactor SET K_Qty1 = 2, Sum_Price = Price * 2 WHERE Id = :T AND K_Code = :K"_s,
                 {{u"T"_s, tmp}, {u"K"_s, kC}});
         },
         plain, ExpenseCorrectionExpiryMismatch},
        {"closed year", [this](engine::Connection&, qint64) { closeYear(); }, plain,
         ExpenseCorrectionYearClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case takes a new copy. The version raised by the case for a changed invoice stays
        // raised, and a copy taken afterwards starts from it, so later cases are not refused for
        // that reason.
        const qint64 tmp = copyOf(ExpenseKind::InternalUse, 7);
        c.change(*db, tmp);
        // Taken after the preparation, so that only what the refused call itself writes can make a
        // difference.
        const QStringList before = everything();
        EXPECT_EQ(c.call(*this, tmp).returnValue, c.code);
        EXPECT_EQ(everything(), before);
        // The case without lines emptied its copy on purpose; for every other case the copied
        // lines must have survived the refusal.
        if (c.code != ExpenseCorrectionNoLines)
            EXPECT_GT(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = "_s + QString::number(tmp)), 0);
        // The case with the final voucher marks every voucher. If the mark stayed, the cases after
        // it would be refused because of it.
        db->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
        db->exec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
    }
}

// The shortage list binds the copy and the number; the save records the caller's activity.
TEST_P(ExpenseInvoiceEditTest, TheShortageListReadsTheCopyAndTheSaveRecordsTheActivity)
{
    const qint64 voucher = issueOriginal(ExpenseKind::InternalUse, 7);
    // Set before the save, since the activity row expected at the end names this user.
    setSessionUser(u"7"_s);
    const qint64 tmp = copyOf(ExpenseKind::InternalUse, 7);
    // A: 10 in stock, 2 on the invoice; 13 leaves it 1 short.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 13, Sum_Price = Price * 13 WHERE RowID = :R"_s,
             {{u"R"_s, lineOf(tmp, kA)}});
    const engine::ResultSet shortage =
        db->selectFunction(u"LessK_OC_FZ"_s, {{u"TempId"_s, tmp}, {u"NuFz"_s, 7}});
    ASSERT_EQ(shortage.rowCount(), 1);
    EXPECT_EQ(shortage.value(0, u"K_Code"_s).toString(), kA);
    // The same copy asked for under number 8, which is not its invoice, yields no rows, even
    // though its quantity is still too high.
    EXPECT_TRUE(db->selectFunction(u"LessK_OC_FZ"_s, {{u"TempId"_s, tmp}, {u"NuFz"_s, 8}}).isEmpty());
    EXPECT_EQ(correct(ExpenseKind::InternalUse, tmp, 7, voucher).returnValue, ExpenseCorrectionGoodsShort);

    // The largest quantity that can be saved: exactly all there is of A, counting what the invoice
    // itself took.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 10, Sum_Price = Price * 10 WHERE RowID = :R"_s,
             {{u"R"_s, lineOf(tmp, kA)}});
    EXPECT_TRUE(db->selectFunction(u"LessK_OC_FZ"_s, {{u"TempId"_s, tmp}, {u"NuFz"_s, 7}}).isEmpty());
    ASSERT_EQ(correct(ExpenseKind::InternalUse, tmp, 7, voucher).returnValue, voucher);
    // The issue took 2 of 10 and left 8. The correction gives the 2 back and takes 10, so 8 + 2 -
    // 10 leaves 0.
    EXPECT_EQ(stock(kA), 0);
    // One row only: neither the issue nor the refused save was logged. The first 7 is the user and
    // the last the invoice number; the 2 between them stands for a correction, where a void writes
    // 3.
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
              QStringList{u"7|2|فاکتور مصرف|7"_s});
}

// Two copies of one invoice: the second saved is refused with -23.
TEST_P(ExpenseInvoiceEditTest, OfTwoCopiesTheSecondSavedIsRefused)
{
    const qint64 voucher = issueOriginal(ExpenseKind::Waste, 7);
    // Both copies are taken before either is saved, so they start from the same version of the
    // invoice.
    const qint64 mine = copyOf(ExpenseKind::Waste, 7);
    const qint64 theirs = copyOf(ExpenseKind::Waste, 7);
    ASSERT_EQ(correct(ExpenseKind::Waste, mine, 7, voucher).returnValue, voucher);
    const QStringList before = everything();
    // The invoice, kind and voucher are still right, as the first save kept them. Only the version
    // raised by that save can refuse this one.
    EXPECT_EQ(correct(ExpenseKind::Waste, theirs, 7, voucher).returnValue, ExpenseCorrectionChanged);
    EXPECT_EQ(everything(), before);
}

// A void takes the note's goods back, removes the invoice and its voucher lines, keeps the voucher header
// and the other kind's invoice of the same number; a copy open meanwhile can no longer be saved.
TEST_P(ExpenseInvoiceEditTest, AVoidTakesEverythingBackButTheVoucher)
{
    setSessionUser(u"7"_s);
    const qint64 voucher = issueOriginal(ExpenseKind::Missing, 7);
    // The header's id is read now because the void deletes the row it stands in, and the checks
    // below look for leftovers by this id.
    const qint64 headerId = headerValue(ExpenseKind::Missing, 7, u"Id_FZ"_s).toLongLong();
    // The rows of the waste invoice without the stock and batch figures. Those are shared by all
    // invoices and change when the other invoice is voided, so they are checked on their own
    // further down.
    const auto ownRows = [this] {
        QStringList rows = content(ExpenseKind::Waste, 7);
        rows.removeIf(
            [](const QString& r) { return r.startsWith(u"stock: "_s) || r.startsWith(u"batch: "_s); });
        return rows;
    };
    const QStringList other = [&] {
        const Doc d = doc({at(kB, 1, 2500)});
        // The same date as the other invoice puts both on one voucher, so the void has to pick its
        // own lines out of it.
        setHeader(d.header, u"Tarikh_faktor"_s, u"1403/02/01"_s);
        EXPECT_GT(issueExpense(ExpenseKind::Waste, d.header, 7).returnValue, 0);
        // Of one date, the voucher holds both invoices' lines; the voided one's go.
        QStringList rows = ownRows();
        // The expected list is the present one without the four voucher lines of the invoice about
        // to be voided. Exactly four removed also proves that the two invoices share the voucher;
        // on separate vouchers there would be none.
        EXPECT_EQ(rows.removeIf([](const QString& r) { return r.contains(u"فاکتور کسري"_s); }), 4);
        return rows;
    }();
    // Opened before the void, to be saved after it at the end of the case.
    const qint64 open = copyOf(ExpenseKind::Missing, 7);
    const qint64 vouchers = count(u"SELECT COUNT(*) FROM HeadS"_s);

    EXPECT_EQ(voidInvoice(ExpenseKind::Missing, 7).returnValue, ExpenseVoided);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FZ WHERE Fz_Kind = 3"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_FZ WHERE Id_FZ = "_s + QString::number(headerId)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM HeadS"_s), vouchers);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM LinkNumber WHERE Id_FZ = "_s + QString::number(headerId)), 0);
    // What is left is the waste invoice alone, and the stock as before the voided invoice.
    EXPECT_EQ(ownRows(), other);
    EXPECT_EQ(stock(kA), 10);
    // The batch is back at 4, since the waste invoice holds only item B and never touched it.
    EXPECT_EQ(rowsOf(u"SELECT K_Code, BatchNo, Mojodi FROM Exp_Inventory"_s), QStringList{kC + u"|L1|4"_s});
    // The word in the voucher lines ends in the Arabic letter yeh, while the activity text below
    // uses the Persian one. The two spellings are different strings, so a search with the other
    // form would find nothing and this check would pass for the wrong reason.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = "_s +
                    QString::number(voucher) + u" AND S.NOTE LIKE '%کسري%'"_s),
              0);
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
              QStringList{u"7|3|فاکتور کسری|7"_s});
    // The invoice is looked up before the versions matter: the answer is that it does not exist,
    // not that it has changed.
    EXPECT_EQ(correct(ExpenseKind::Missing, open, 7, voucher).returnValue, ExpenseCorrectionNoInvoice);
    expectConsistent();
}

// A void of no invoice, of a final voucher's invoice or in a closed year changes nothing.
TEST_P(ExpenseInvoiceEditTest, EachRefusalOfTheVoidChangesNothing)
{
    issueOriginal(ExpenseKind::InternalUse, 7);
    const QStringList before = everything();
    EXPECT_EQ(voidInvoice(ExpenseKind::InternalUse, 8).returnValue, ExpenseVoidNoInvoice);
    // Number 7 exists only as internal use, so voiding it as waste must not reach it.
    EXPECT_EQ(voidInvoice(ExpenseKind::Waste, 7).returnValue, ExpenseVoidNoInvoice);
    EXPECT_EQ(voidInvoice(ExpenseKind::InternalUse, u"abc"_s).returnValue, ExpenseVoidNoInvoice);
    EXPECT_EQ(everything(), before);
    db->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    // A second picture, taken once the voucher is final, so the refusal is measured against the
    // state right before the call.
    const QStringList fixed = everything();
    EXPECT_EQ(voidInvoice(ExpenseKind::InternalUse, 7).returnValue, ExpenseVoidVoucherFixed);
    EXPECT_EQ(everything(), fixed);
    // The mark is taken off so that the closed year is the only reason for the last refusal.
    db->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    closeYear();
    EXPECT_EQ(voidInvoice(ExpenseKind::InternalUse, 7).returnValue, ExpenseVoidYearClosed);
    EXPECT_EQ(everything(), before);
}

// The date change moves the invoice and its note together, keeps the voucher's date and raises the change
// counter (an open copy then is refused); refused dates write nothing.
TEST_P(ExpenseInvoiceEditTest, TheDateChangeMovesTheInvoiceAndItsNoteOnly)
{
    // The year 1403.
    inst->connect()->exec(
        u"UPDATE Years SET Year_BeginDate = '2024-03-20 00:00:00', Year_LastDate = '2025-03-20 00:00:00'"_s);
    const qint64 voucher = issueOriginal(ExpenseKind::InternalUse, 7);
    // A second invoice with the same number but another kind, whose date must not move along.
    issueOriginal(ExpenseKind::Waste, 7);
    const auto change = [this](ExpenseKind kind, const QVariant& number, const QString& date) {
        return db
            ->call(u"Change_Fz_Date;1"_s,
                   {{u"NuFz"_s, number}, {u"Kind_Fz"_s, int(kind)}, {u"NewDate"_s, date}})
            .returnValue;
    };
    // Joins each invoice to its note and adds the voucher dates, so one comparison covers every
    // date a refused change could have touched.
    const auto dates = [this] {
        return rowsOf(uR"sql(SELECT H.Fz_Kind, H.FZ_ShDate, G.HG_ShDate, G.GH_Date FROM H_FZ H
            JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Havaleh)sql"_s) +
               rowsOf(u"SELECT M_Num, Tarikh FROM HeadS"_s);
    };
    const QStringList voucherDates = rowsOf(u"SELECT M_Num, Tarikh FROM HeadS"_s);
    // Opened before the date changes, so it carries the older version and has to be refused
    // afterwards.
    const qint64 open = copyOf(ExpenseKind::InternalUse, 7);
    ASSERT_EQ(change(ExpenseKind::InternalUse, 7, u"1403/02/09"_s), DateChanged);
    EXPECT_EQ(headerValue(ExpenseKind::InternalUse, 7, u"FZ_ShDate"_s), u"1403/02/09"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT G.HG_ShDate FROM H_Ghabz G JOIN H_FZ H ON H.Nu_Havaleh = G.NuGhabz
        WHERE H.Fz_Kind = 1)sql"_s)
                  .toString(),
              u"1403/02/09"_s);
    // The waste invoice with the same number still has the date it was issued with.
    EXPECT_EQ(headerValue(ExpenseKind::Waste, 7, u"FZ_ShDate"_s), u"1403/02/01"_s);
    EXPECT_EQ(rowsOf(u"SELECT M_Num, Tarikh FROM HeadS"_s), voucherDates);
    // A changed date counts as a changed invoice: saving the older copy would otherwise bring the
    // old date back.
    EXPECT_EQ(correct(ExpenseKind::InternalUse, open, 7, voucher).returnValue, ExpenseCorrectionChanged);

    // Taken after the successful change, so the refusals below are compared with the moved date
    // and not with the first one.
    const QStringList before = dates();
    EXPECT_EQ(change(ExpenseKind::InternalUse, 8, u"1403/02/10"_s), DateNoInvoice);
    EXPECT_EQ(change(ExpenseKind::Missing, 7, u"1403/02/10"_s), DateNoInvoice);
    // Month 13 is no date at all, while the next two are real days just outside the year: the last
    // of 1402 and the first of 1404.
    EXPECT_EQ(change(ExpenseKind::InternalUse, 7, u"1403/13/01"_s), DateInvalid);
    EXPECT_EQ(change(ExpenseKind::InternalUse, 7, u"1402/12/29"_s), DateBeforeYear);
    EXPECT_EQ(change(ExpenseKind::InternalUse, 7, u"1404/01/01"_s), DateAfterYear);
    closeYear();
    EXPECT_EQ(change(ExpenseKind::InternalUse, 7, u"1403/02/10"_s), DateYearClosed);
    EXPECT_EQ(dates(), before);
}

// The description change touches only the shown kind's invoice of the number.
TEST_P(ExpenseInvoiceEditTest, TheDescriptionChangeTouchesOnlyTheShownKind)
{
    issueOriginal(ExpenseKind::InternalUse, 7);
    issueOriginal(ExpenseKind::Waste, 7);
    const auto save = [this](ExpenseKind kind, qint64 number, const QVariant& note) {
        return db
            ->call(u"Save_Fz_Note;1"_s, {{u"NuFz"_s, number}, {u"Kind_Fz"_s, int(kind)}, {u"Note"_s, note}})
            .returnValue;
    };
    // The note is sent with a space at both ends and must be stored without them.
    ASSERT_EQ(save(ExpenseKind::Waste, 7, u" ظروف شکسته "_s), ExpenseNoteSaved);
    EXPECT_EQ(rowsOf(u"SELECT Fz_Kind, Note FROM H_FZ"_s),
              (QStringList{u"1|مصرف آبدارخانه"_s, u"2|ظروف شکسته"_s}));
    // An empty text clears the note, and rowsOf then shows it as ∅ in place of a text.
    ASSERT_EQ(save(ExpenseKind::InternalUse, 7, u""_s), ExpenseNoteSaved);
    EXPECT_EQ(rowsOf(u"SELECT Fz_Kind, Note FROM H_FZ"_s), (QStringList{u"1|∅"_s, u"2|ظروف شکسته"_s}));
    // No invoice 7 of this kind was issued, so the text must not land on either of the two others
    // with that number.
    EXPECT_EQ(save(ExpenseKind::Missing, 7, u"x"_s), ExpenseNoteNoInvoice);
    EXPECT_EQ(rowsOf(u"SELECT Fz_Kind, Note FROM H_FZ"_s), (QStringList{u"1|∅"_s, u"2|ظروف شکسته"_s}));
}

// An expense invoice of each kind and a correction of one whose answers were lost at their commits: the
// look-up tells the truth, a call sent again writes nothing, the books change as by one clean issue.
TEST_P(ExpenseInvoiceEditTest, AnExpenseInvoiceWhoseAnswerWasLostIsToldAsItStands)
{
    // One counter serves all scenarios below, so no two new invoices ask for the same number.
    qint64 next = 100;
    // Builds the sending function for one kind. The inner function keeps a pointer to the counter,
    // which lives until the end of the case, and its own copy of the kind.
    const auto issueAs = [this, &next](ExpenseKind kind) {
        return [this, kind, number = &next](qint64 tmp) {
            // Sent again under the number the first call took.
            const QVariant taken = db->scalar(
                uR"sql(SELECT Numbers FROM Tmp_Issued WHERE Tmp_Table = 'TmpHFactor' AND Tmp_Id = :T)sql"_s,
                {{u"T"_s, tmp}});
            // Without a record in Tmp_Issued the call takes the next number, 101 at first. If the
            // record exists, the first call did commit and the repeat sends the same number, so it
            // is the same request and not a second invoice.
            return issueExpense(kind, tmp, taken.isNull() ? ++*number : taken.toLongLong(), 0, QVariant(),
                                kCentre);
        };
    };
    const auto oneLine = [this] { return doc({at(kA, 1, 1100)}).header; };
    std::vector<testsupport::LostIssueKind> kinds;
    // The expected outcome is the base code plus the kind, so internal use gives base + 1 and
    // waste base + 2.
    for (const ExpenseKind kind : {ExpenseKind::InternalUse, ExpenseKind::Waste})
        kinds.push_back({kind == ExpenseKind::Waste ? "waste" : "internal use", oneLine, issueAs(kind),
                         u"TmpExpenseOutcome"_s, server::core::TmpBecameExpense + int(kind),
                         ExpenseIssuedAlready,
                         [&next](const engine::ProcResult&) { return QString::number(next); }});
    // Shared by the correction's three functions: preparing sets it to the number just issued, and
    // sending and checking read it.
    qint64 corrected = 0;
    kinds.push_back(
        {"correction",
         [&] {
             // Every attempt needs an invoice of its own, as a correction saved in an earlier
             // attempt would have used up its copy.
             const engine::ProcResult r =
                 issueExpense(ExpenseKind::Missing, oneLine(), ++next, 0, QVariant(), kCentre);
             EXPECT_GT(r.returnValue, 0);
             corrected = next;
             const qint64 tmp = copyOf(ExpenseKind::Missing, corrected);
             return tmp;
         },
         [&](qint64 tmp) {
             // The voucher's M_Num is looked up at each sending from the invoice as it stands, so
             // a repeated call carries the same voucher as the first.
             const QVariant voucher = db->scalar(uR"sql(
                             SELECT S.M_Num FROM H_FZ H JOIN HeadS S ON S.A_Num = H.S_A_Num
                             WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                                                 {{u"K"_s, int(ExpenseKind::Missing)}, {u"N"_s, corrected}});
             return correct(ExpenseKind::Missing, tmp, corrected, voucher, QVariant(), kCentre);
         },
         u"TmpExpenseOutcome"_s, server::core::TmpBecameExpenseCorrection, ExpenseCorrectionDoneAlready,
         [&](const engine::ProcResult&) { return QString::number(corrected); }});
    // The tables named here span the invoice, its note, the voucher lines, the link and the copy
    // with its record of being issued, so a half-finished write in any of them can be noticed.
    testsupport::runLostIssueCuts(*db, kinds,
                                  {u"H_FZ"_s, u"D_FZ"_s, u"H_Ghabz"_s, u"D_Havaleh"_s, u"Sanad"_s,
                                   u"LinkNumber"_s, u"TmpHFactor"_s, u"TmpDFactor"_s, u"Tmp_Issued"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseInvoiceEditTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
