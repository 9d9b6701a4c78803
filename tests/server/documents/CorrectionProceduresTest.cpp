// Correcting issued invoices on both engines: a corrected invoice equals, row by row, the same content
// issued fresh (every kind, posting mode and inventory method), its numbers stay, and every refusal leaves
// the invoice and the copy as they were.
#include "InvoiceEditFixture.h"

#include "server/accounts/DocumentPosting.h"
#include "server/documents/CorrectionProcedures.h"
#include "server/engine/EngineError.h"
#include "support/LostIssueCuts.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using server::documents::FactorKind;
using Kind = server::invoices::InvoiceKind;

namespace
{

// Follows the correction path: issueOriginal issues an invoice and gives its voucher number,
// copyOf takes it into a working copy, the test edits that copy, and correct saves it under the
// invoice's number and voucher number. Results are judged by text snapshots, either against the
// same content issued fresh in a rolled-back transaction or against the invoice as it stood before
// a refusal. A successful save uses the copy up, while a refused or stopped one leaves it for
// another try. The issue hook and the whole-rewrite switch live outside the database, so the tests
// that use them in this process set them back themselves.
class CorrectionProceduresTest : public InvoiceEditFixture
{
};

struct ModeCase {
    const char* what;
    Kind kind;
    bool summary;
    bool perpetual;
};

// The sale meets all four pairings of summary and inventory method. The other kinds take two
// opposite pairings each, so both values of both settings still occur for every kind.
const ModeCase kModeCases[] = {
    {"sale, summary, periodic", Kind::Sale, true, false},
    {"sale, lines, perpetual", Kind::Sale, false, true},
    {"sale, summary, perpetual", Kind::Sale, true, true},
    {"sale, lines, periodic", Kind::Sale, false, false},
    {"purchase, summary, periodic", Kind::Purchase, true, false},
    {"purchase, lines, perpetual", Kind::Purchase, false, true},
    {"sales return, summary, perpetual", Kind::SaleReturn, true, true},
    {"sales return, lines, periodic", Kind::SaleReturn, false, false},
    {"purchase return, summary, periodic", Kind::PurchaseReturn, true, false},
    {"purchase return, lines, perpetual", Kind::PurchaseReturn, false, true},
};

TEST_P(CorrectionProceduresTest, ACorrectionEqualsTheCorrectedContentIssuedFresh)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.what);
        // Set outside the case's transaction, so the rollback does not undo it and each case has
        // to state its own. 0 is perpetual, 1 periodic.
        setCompany(c.perpetual ? 0 : 1);
        // Each case runs in a transaction of its own, rolled back at its end.
        engine::Transaction whole(*db);
        setSummary(c.summary);
        QStringList fresh;
        {
            // Number 41 is issued here with the corrected content, read and rolled back, which
            // leaves 41 free for the original below. The expected text thus comes from a plain
            // issue, with no correction involved.
            engine::Transaction freshIssue(*db);
            const Doc d = fixtureInvoice();
            addCommission(d.header);
            // The copy further down gets this same change; the two paths need one edit for their
            // results to be comparable.
            change(d.header);
            ASSERT_GT(issue(c.kind, d.header, 41).returnValue, 0);
            fresh = content(c.kind, 41);
        }
        const qint64 voucher = issueOriginal(c.kind, 41);
        // The header's id and its link are noted before the save, because a correction must keep
        // both: the voucher lines are found by that link.
        const qint64 headerId =
            headerValue(c.kind, QLatin1String(server::invoices::kindInfo(c.kind).idColumn), 41);
        const qint64 link = headerValue(c.kind, u"IdLinkNumber"_s, 41);
        const QStringList before = content(c.kind, 41);
        const qint64 tmp = copyOf(c.kind, 41);
        change(tmp);
        // The voucher number goes in as text and, on success, comes back as the return value.
        const engine::ProcResult r = correct(c.kind, tmp, 41, QString::number(voucher));
        ASSERT_EQ(r.returnValue, voucher);
        EXPECT_NE(before, fresh); // the case changes something
        EXPECT_EQ(content(c.kind, 41), fresh);
        EXPECT_EQ(headerValue(c.kind, QLatin1String(server::invoices::kindInfo(c.kind).idColumn), 41),
                  headerId);
        EXPECT_EQ(headerValue(c.kind, u"IdLinkNumber"_s, 41), link);
        // A saved copy is used up: neither its header nor a row of Tmp_Correction stays.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(tmp)), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Correction"_s), 0);
        expectConsistent();
    }
}

// What saving a correction costs in statements sent to the engine (on a server, round trips) does not grow
// with the invoice's lines, goods or warehouses: the invoice of two lines of two goods and the one of twelve
// lines of three goods in two warehouses are corrected in the same number of statements.
TEST_P(CorrectionProceduresTest, ACorrectionsStatementsDoNotGrowWithItsLines)
{
    receiveInTwoWarehouses();
    const ModeCase cases[] = {{"sale, lines, perpetual", Kind::Sale, false, true},
                              {"purchase, summary, periodic", Kind::Purchase, true, false}};
    // Nothing is rolled back in this test, so each invoice needs a number of its own: the sale
    // runs take 61 to 63, the purchase runs 64 to 66.
    qint64 number = 60;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        setCompany(c.perpetual ? 0 : 1);
        setSummary(c.summary);
        // The checks inside use EXPECT because ASSERT returns without a value and cannot stand in
        // a lambda that returns one.
        const auto statementsOfCorrection = [&](bool large) {
            const qint64 n = ++number;
            const Doc d = doc(smallOrLargeLines(large));
            const qint64 voucher = issue(c.kind, d.header, n).returnValue;
            EXPECT_GT(voucher, 0);
            const qint64 tmp = copyOf(c.kind, n);
            // The quarter unit gives the save a difference to write; it goes onto each A line of
            // the copy.
            db->exec(u"UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 0.25 WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp}, {u"K"_s, kA}});
            // Counting starts after the issue, the copy and the edit, so only the save itself is
            // measured.
            const quint64 before = db->statementsSent();
            EXPECT_EQ(correct(c.kind, tmp, n, QString::number(voucher)).returnValue, voucher);
            return db->statementsSent() - before;
        };
        // A first correction of the kind makes its counters and accounts: statements of a first time.
        statementsOfCorrection(true);
        const quint64 small = statementsOfCorrection(false);
        const quint64 large = statementsOfCorrection(true);
        EXPECT_EQ(large, small);
    }
    expectConsistent();
}

// A correction writes over its voucher only the lines that differ; the books it leaves (the invoice, the
// note, stock, the voucher's lines in their order, the accounts' totals, the monthly summary) are those of
// the lines taken back and posted whole, for every kind of change. Unchanged lines keep their rows.
TEST_P(CorrectionProceduresTest, ACorrectionWritingOnlyWhatChangedLeavesTheBooksOfAWholeRewrite)
{
    struct Edit {
        const char* what;
        bool linesKept; // the voucher's line rows stay (their ids)
        std::function<void(qint64)> apply;
    };
    // Turns a statement with :T into an edit of one copy. Only the pointer to the text is
    // captured, which holds because the callers pass string literals.
    const auto onTmp = [this](const char* sql) {
        return [this, sql](qint64 tmp) { db->exec(QString::fromUtf8(sql), {{u"T"_s, tmp}}); };
    };
    // Edits that add or drop lines are marked false, so the voucher's row ids are not compared for
    // them. The removal keeps only the first goods row, so the award goes with the rest.
    const Edit edits[] = {
        {"nothing", true, [](qint64) {}},
        {"one line", true,
         onTmp("UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE RowID = (SELECT MIN(RowID) FROM TmpDFactor "
               "WHERE Id = :T AND K_Kind = 'F')")},
        {"every line", true, onTmp("UPDATE TmpDFactor SET Price = Price * 2 WHERE Id = :T AND K_Kind = 'F'")},
        {"a line added", false, [this](qint64 tmp) { addLine(tmp, at(kC, 2, 3000)); }},
        {"lines removed", false,
         onTmp("DELETE FROM TmpDFactor WHERE Id = :T AND RowID <> (SELECT MIN(RowID) FROM TmpDFactor "
               "WHERE Id = :T AND K_Kind = 'F')")},
        {"changed, added and removed", false, [this](qint64 tmp) { change(tmp); }},
    };
    const ModeCase modes[] = {{"sale, lines, perpetual", Kind::Sale, false, true},
                              {"purchase, summary, periodic", Kind::Purchase, true, false}};
    // Reads the lines in ID order but leaves the ID itself out, as a whole rewrite may number them
    // anew. Null gets a sign of its own so that it differs from an empty text.
    const auto voucherLines = [&](qint64 link) {
        QStringList out;
        for (const engine::Row& r :
             db->query(uR"sql(SELECT Acc_Code, Type, BEDEH, BESTAN, NOTE, ExpenseCenter,
                Edit_FLag, Auto_Create, Comment, RecVerify FROM Sanad WHERE Act_Code = :L ORDER BY ID)sql"_s,
                       {{u"L"_s, link}})
                 .rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? u"∅"_s : v.toString());
            out << cells.join(u'|');
        }
        return out;
    };
    // The ids alone tell a row kept in place from one deleted and inserted again with equal
    // content.
    const auto ids = [&](qint64 link) {
        return rowsOf(u"SELECT ID FROM Sanad WHERE Act_Code = :L"_s, {{u"L"_s, link}});
    };
    for (const ModeCase& m : modes) {
        setCompany(m.perpetual ? 0 : 1);
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(m.what) + ", " + e.what);
            // The original is issued once per edit. The two attempts nested inside both start from
            // it, the first being rolled back before the second.
            engine::Transaction whole(*db);
            setSummary(m.summary);
            const qint64 voucher = issueOriginal(m.kind, 71);
            const qint64 link = headerValue(m.kind, u"IdLinkNumber"_s, 71);
            const QStringList idsBefore = ids(link);
            QStringList books[2];
            // The flag doubles as the index: books[0] is the save that writes only differences,
            // books[1] the whole rewrite it is measured against.
            for (const bool rewriteWhole : {false, true}) {
                engine::Transaction attempt(*db);
                server::accounts::setDocumentLinesRewrittenWhole(rewriteWhole);
                const qint64 tmp = copyOf(m.kind, 71);
                e.apply(tmp);
                const engine::ProcResult r = correct(m.kind, tmp, 71, QString::number(voucher));
                // Switched back before the assertion, which leaves the function on failure and
                // would otherwise carry the setting into later tests.
                server::accounts::setDocumentLinesRewrittenWhole(false);
                ASSERT_EQ(r.returnValue, voucher);
                // Months with zero on both sides are left out, so a row that one way leaves at
                // zero and the other does not have makes no difference.
                books[rewriteWhole] = content(m.kind, 71) + voucherLines(link) +
                                      rowsOf(u"SELECT Acc_Code, YM, Fiexd, Bedeh, Bestan FROM Taraz_Month "
                                             "WHERE Bedeh <> 0 OR Bestan <> 0"_s);
                if (!rewriteWhole && e.linesKept)
                    EXPECT_EQ(ids(link), idsBefore);
                expectConsistent();
            }
            EXPECT_EQ(books[0], books[1]);
        }
    }
}

// A voucher line a finalised bank reconciliation verified keeps the invoice as it was, even where the
// correction would leave that line as it stands.
TEST_P(CorrectionProceduresTest, AVerifiedReconciliationLineRefusesTheCorrection)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 81);
    const qint64 link = headerValue(Kind::Sale, u"IdLinkNumber"_s, 81);
    // Marks the voucher's last line as verified. The grouping is needed because Num stands beside
    // MAX(ID); with one voucher it gives one row, the one counted at the end.
    db->exec(uR"sql(INSERT INTO D_VB (Nu_A_Sanad, Sanad_ID, Verified)
        SELECT Num, MAX(ID), 1 FROM Sanad WHERE Act_Code = :L GROUP BY Num)sql"_s,
             {{u"L"_s, link}});
    const QStringList before = content(Kind::Sale, 81);
    const qint64 tmp = copyOf(Kind::Sale, 81);
    db->exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = K_Qty1 + 1 WHERE RowID = (SELECT MIN(RowID) FROM TmpDFactor
        WHERE Id = :T AND K_Kind = 'F'))sql"_s,
             {{u"T"_s, tmp}});
    // This refusal arrives as an exception, not as a return code like those in
    // EachRefusalChangesNothing.
    EXPECT_THROW(correct(Kind::Sale, tmp, 81, QString::number(voucher)), engine::EngineError);
    EXPECT_EQ(content(Kind::Sale, 81), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_VB WHERE Verified = 1"_s), 1);
    expectConsistent();
}

TEST_P(CorrectionProceduresTest, TheCopyCarriesTheIssuedTotalsLinesAndRows)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 5);
    const qint64 tmp = copyOf(Kind::Sale, 5);
    // The totals come back at a ten-thousandth of the stored amounts: 5150 here is the 51500000
    // found in the kept draft below. Items counts the two goods lines without the award.
    const Totals copied = totals(tmp);
    EXPECT_EQ(copied.sumPrice, 5500);
    EXPECT_EQ(copied.totPrice, 5150);
    EXPECT_EQ(copied.unTakhfif, 200);
    EXPECT_EQ(copied.afzayandeh, 50);
    EXPECT_EQ(copied.items, 2);
    // The award hangs on the copied A line, not on the issued one.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor A JOIN TmpDFactor P ON P.RowID = A.KAward_PId
        WHERE A.K_Kind = 'A' AND P.Id = A.Id AND P.K_Code = ')sql"_s +
                    kA + u"' AND A.Id = "_s + QString::number(tmp)),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpFKarmozd WHERE H_Id = "_s + QString::number(tmp)), 1);
    // The copy's S_A_Num leads to the voucher by A_Num, while the number passed to correct is
    // M_Num, so the check goes through HeadS.
    EXPECT_EQ(db->scalar(uR"sql(SELECT H.M_Num FROM TmpHFactor T JOIN HeadS H ON H.A_Num = T.S_A_Num
        WHERE T.Id = :T)sql"_s,
                         {{u"T"_s, tmp}})
                  .toLongLong(),
              voucher);
    // Saving the copy unchanged leaves the invoice as it was issued.
    const QStringList before = content(Kind::Sale, 5);
    ASSERT_EQ(correct(Kind::Sale, tmp, 5, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(content(Kind::Sale, 5), before);
    // The sale as it was is kept, by its number.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '6' AND D_Type = '1' AND NuDelFactor = 5
        AND Tot_Price = 51500000)sql"_s),
        1);
}

TEST_P(CorrectionProceduresTest, AKeptSaleCarriesTheMiddlewaresNewestRecordOfIt)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 6);
    const qint64 link = headerValue(Kind::Sale, u"IdLinkNumber"_s, 6);
    // One entry for each kept copy of sale 6, in order of Id, with a dash for null. D_Kind 6 marks
    // a copy kept by a correction; a cancellation writes 4.
    const auto keptLinks = [&] {
        QStringList out;
        for (const engine::Row& r : db->query(uR"sql(SELECT Id_LinkNumberTax FROM H_Draft
                WHERE D_Kind = '6' AND D_Type = '1' AND NuDelFactor = 6 ORDER BY Id)sql"_s)
                                        .rows)
            out << (r[0].isNull() ? u"-"_s : r[0].toString());
        return out;
    };
    // Never reported: the kept copy has no tax link.
    ASSERT_EQ(correct(Kind::Sale, copyOf(Kind::Sale, 6), 6, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(keptLinks(), QStringList{u"-"_s});
    // Reported, then its corrected copy reported: each later copy names the newest record.
    db->exec(u"INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid) VALUES (:L, 'P', 'U-P')"_s,
             {{u"L"_s, link}});
    // The highest rID is the newest record, the one the next kept copy must name.
    const QString first = db->scalar(u"SELECT MAX(rID) FROM LinkNumberTax"_s).toString();
    ASSERT_EQ(correct(Kind::Sale, copyOf(Kind::Sale, 6), 6, QString::number(voucher)).returnValue, voucher);
    db->exec(u"INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid) VALUES (:L, 'E', 'U-E')"_s,
             {{u"L"_s, link}});
    const QString second = db->scalar(u"SELECT MAX(rID) FROM LinkNumberTax"_s).toString();
    ASSERT_EQ(correct(Kind::Sale, copyOf(Kind::Sale, 6), 6, QString::number(voucher)).returnValue, voucher);
    // Earlier copies keep what they named: each save adds one entry, and the dash and the first id
    // stay in place.
    EXPECT_EQ(keptLinks(), (QStringList{u"-"_s, first, second}));
}

TEST_P(CorrectionProceduresTest, ASerialSplitChangedMovesTheSerials)
{
    setFlags(kC, false, false, true);
    {
        // Received outside any rollback, so that S1 and S2 are both in stock for the fresh sale
        // and for the original alike.
        Doc in = doc({at(kC, 2, 3000)});
        addSerials(in, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
        ASSERT_TRUE(receive(in).ok());
    }
    QStringList fresh;
    {
        engine::Transaction freshIssue(*db);
        Doc d = doc({at(kC, 1, 3000)});
        addSerials(d, 0, u"100"_s, kC, {u"S2"_s});
        ASSERT_GT(issue(Kind::Sale, d.header, 9).returnValue, 0);
        fresh = content(Kind::Sale, 9);
    }
    Doc d = doc({at(kC, 1, 3000)});
    addSerials(d, 0, u"100"_s, kC, {u"S1"_s});
    const qint64 voucher = issue(Kind::Sale, d.header, 9).returnValue;
    ASSERT_GT(voucher, 0);
    const qint64 tmp = copyOf(Kind::Sale, 9);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Serial WHERE SerialNu = 'S1' AND TmpHeader_id = "_s +
                    QString::number(tmp)),
              1);
    // Quantity and price stay as they were. The save has to let S1 go and take S2 in its place.
    db->exec(u"UPDATE Tmp_Serial SET SerialNu = 'S2' WHERE TmpHeader_id = :T"_s, {{u"T"_s, tmp}});
    ASSERT_EQ(correct(Kind::Sale, tmp, 9, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(content(Kind::Sale, 9), fresh);
    expectConsistent();
}

// arrange runs after the copy is taken, so it can put the copy out of date or spoil its lines.
// number is what is sent to correct; the invoice issued is 3 in each case.
struct RefusalCase {
    const char* what;
    int code;
    std::function<void(engine::Connection&, qint64 tmp)> arrange;
    QString voucher; // empty: the invoice's own
    qint64 number = 3;
};

TEST_P(CorrectionProceduresTest, EachRefusalChangesNothing)
{
    using namespace server::documents;
    // Number 77 gets two answers: sent with a voucher number it is CorrectionNoInvoice, sent with
    // -1 it is CorrectionFailed.
    const std::vector<RefusalCase> cases = {
        {"a voucher number that is not the invoice's", CorrectionFailed, {}, u"99"_s},
        {"a voucher argument of 0", CorrectionFailed, {}, u"0"_s},
        {"no invoice of the number", CorrectionNoInvoice, {}, {}, 77},
        {"no invoice with the voucher -1", CorrectionFailed, {}, u"-1"_s, 77},
        {"the voucher finalised since the copy", CorrectionLocked,
         [](engine::Connection& db, qint64) { db.exec(u"UPDATE HeadS SET Fiexd = 1"_s); }},
        {"the invoice changed on another workstation", CorrectionChanged,
         [](engine::Connection& db, qint64) {
             // Changes the issued invoice after the copy was taken; the save must notice that the
             // copy shows an older state.
             db.call(u"Change_Factor_Date;1"_s,
                     {{u"F_Kind"_s, 1}, {u"Nu_factor"_s, 3}, {u"NewDate"_s, u"1403/02/01"_s}});
         }},
        {"no line left", CorrectionNoLines,
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
         }},
        {"a line without price", CorrectionBadLine,
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"UPDATE TmpDFactor SET Price = 0 WHERE Id = :T AND K_Kind = 'F'"_s, {{u"T"_s, tmp}});
         }},
        {"goods short after the old lines give way", CorrectionGoodsShort,
         [](engine::Connection& db, qint64 tmp) {
             // B has 5 in stock before the sale, so 7 is too many even with the 1 on the old line
             // given back.
             db.exec(u"UPDATE TmpDFactor SET K_Qty1 = 7 WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp}, {u"K"_s, kB}});
         }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction whole(*db);
        const qint64 voucher = issueOriginal(Kind::Sale, 3);
        const qint64 tmp = copyOf(Kind::Sale, 3);
        // Each case starts from an edit that stock allows, B from 1 to 4 with 5 to be had. The
        // refusal then comes from the case, and there is a real change that must not reach the
        // invoice.
        db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 4 WHERE Id = :T AND K_Code = :K"_s,
                 {{u"T"_s, tmp}, {u"K"_s, kB}});
        if (c.arrange)
            c.arrange(*db, tmp);
        // Taken after arrange, so a date or a lock it set belongs to the state the refusal has to
        // keep.
        const QStringList before = content(Kind::Sale, 3);
        const Written w = written();
        const QStringList copy = rowsOf(u"SELECT K_Code, K_Qty1, Price FROM TmpDFactor"_s);
        const engine::ProcResult r =
            correct(Kind::Sale, tmp, c.number, c.voucher.isEmpty() ? QString::number(voucher) : c.voucher);
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_EQ(content(Kind::Sale, 3), before);
        EXPECT_EQ(written(), w);
        EXPECT_EQ(rowsOf(u"SELECT K_Code, K_Qty1, Price FROM TmpDFactor"_s), copy);
        // No kept copy either: it belongs to a save that goes through.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
    }
}

TEST_P(CorrectionProceduresTest, AFailureBeforeTheVoucherLeavesTheOldInvoiceWhole)
{
    const qint64 voucher = issueOriginal(Kind::Purchase, 4);
    const qint64 tmp = copyOf(Kind::Purchase, 4);
    change(tmp);
    const QStringList before = content(Kind::Purchase, 4);
    // A correction passes through the issue stages, so the issue hook can stop it, here once the
    // note is written and before the voucher.
    server::invoices::setIssueStageHook([](server::invoices::IssueStage stage) {
        if (stage == server::invoices::IssueStage::NoteWritten)
            throw std::runtime_error("stopped");
    });
    EXPECT_ANY_THROW(correct(Kind::Purchase, tmp, 4, QString::number(voucher)));
    server::invoices::setIssueStageHook({});
    EXPECT_EQ(content(Kind::Purchase, 4), before);
    // The copy stays for another try, which succeeds.
    EXPECT_EQ(correct(Kind::Purchase, tmp, 4, QString::number(voucher)).returnValue, voucher);
}

// A workstation killed in the middle of a save, its voucher lines written again but not committed, leaves
// the old invoice whole and the copy for another try.
TEST_P(CorrectionProceduresTest, AProcessKilledMidSaveLeavesTheOldInvoiceWhole)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 15);
    const qint64 tmp = copyOf(Kind::Sale, 15);
    change(tmp);
    const QStringList before = content(Kind::Sale, 15);
    // The copy let go, so the other process may take it up (a copy another live workstation holds is
    // refused).
    ASSERT_EQ(db->call(u"Hold_TmpHFactor;1"_s, {{u"Id"_s, tmp}, {u"Hold"_s, 0}}).returnValue,
              server::invoices::TmpFactorReleased);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens a connection of its own, because a database connection must not be used
        // on both sides of a fork.
        auto c = inst->connect(u"Shop_1403"_s);
        // _exit runs no destructors, so the open transaction is neither committed nor rolled back
        // by the child. Status 0 says the stage was reached; the 1 below means the save returned
        // without passing it. The hook is set in the child's memory only, so the parent's later
        // try is not stopped by it.
        server::invoices::setIssueStageHook([](server::invoices::IssueStage at) {
            if (at == server::invoices::IssueStage::VoucherPosted)
                _exit(0);
        });
        correct(Kind::Sale, tmp, 15, QString::number(voucher), c.get());
        _exit(1);
    }
    int status = 0;
    // The parent waits for the child to end before it reads the books, so the child's connection
    // is gone by then.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped inside the save";
    EXPECT_EQ(content(Kind::Sale, 15), before);
    EXPECT_EQ(correct(Kind::Sale, tmp, 15, QString::number(voucher)).returnValue, voucher);
}

TEST_P(CorrectionProceduresTest, AnInvoiceWithoutAVoucherIsCorrectedWithMinusOne)
{
    const Doc d = fixtureInvoice();
    // With -1 as the voucher argument the invoice is issued without a voucher, and -1 is then also
    // the answer for success.
    ASSERT_EQ(issue(Kind::SaleReturn, d.header, 6, -1).returnValue, -1);
    const qint64 tmp = copyOf(Kind::SaleReturn, 6);
    change(tmp);
    // A positive number names no voucher of this invoice.
    EXPECT_EQ(correct(Kind::SaleReturn, tmp, 6, u"1"_s).returnValue, server::documents::CorrectionFailed);
    EXPECT_EQ(correct(Kind::SaleReturn, tmp, 6, u"-1"_s).returnValue, -1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), 0);
    // Three of B is the corrected quantity; the invoice was issued with one.
    EXPECT_EQ(count(u"SELECT SUM(K_Qty1) FROM D_BFO WHERE K_Code = '"_s + kB + u"'"_s), 3);
}

TEST_P(CorrectionProceduresTest, TheCopyAnswersItsRefusals)
{
    using namespace server::documents;
    EXPECT_EQ(createView(Kind::Sale, 0).returnValue, CopyNoInvoice);
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, CopyNoInvoice);
    issueOriginal(Kind::Sale, 12);
    // Number 12 exists by now, but as a sale: the copy looks only within the kind asked for.
    EXPECT_EQ(createView(Kind::Purchase, 12).returnValue, CopyNoInvoice);
    const qint64 headers = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    // Takes the lines and leaves the header standing. The header count noted just before shows
    // that the refusal leaves no half-made copy.
    db->exec(u"DELETE FROM D_FO"_s);
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, CopyNoLines);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), headers);
}

// A closed year's books are carried into the next: neither a copy nor a save touches them.
TEST_P(CorrectionProceduresTest, AClosedYearRefusesTheCopyAndTheSave)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 12);
    // The copy has to be taken while the year is open, or there would be nothing to save after
    // closing.
    const qint64 tmp = copyOf(Kind::Sale, 12);
    change(tmp);
    const QStringList before = content(Kind::Sale, 12);
    closeYear();
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, server::documents::CopyYearClosed);
    EXPECT_EQ(correct(Kind::Sale, tmp, 12, QString::number(voucher)).returnValue,
              server::documents::CorrectionYearClosed);
    EXPECT_EQ(content(Kind::Sale, 12), before);
}

TEST_P(CorrectionProceduresTest, TwoWorkstationsSavingCopiesOfOneInvoiceOneIsRefused)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 8);
    auto other = inst->connect(u"Shop_1403"_s);
    const qint64 mine = copyOf(Kind::Sale, 8);
    // Both copies are taken before either is saved, so the first save puts the second out of date.
    const qint64 theirs = copyOf(Kind::Sale, 8);
    change(mine);
    ASSERT_EQ(correct(Kind::Sale, mine, 8, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(correct(Kind::Sale, theirs, 8, QString::number(voucher), other.get()).returnValue,
              server::documents::CorrectionChanged);
    // Three of B comes from the first save. Had the second copy, left unchanged, been written over
    // it, B would be back at 1.
    EXPECT_EQ(count(u"SELECT SUM(K_Qty1) FROM D_FO WHERE K_Code = '"_s + kB + u"'"_s), 3);
}

TEST_P(CorrectionProceduresTest, TheSaveRecordsTheCallersActivityAndTheShortageListReadsTheInvoice)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 14);
    inst->connect()->exec(u"UPDATE VX_Session SET UserCode = '7' WHERE SessionId = :S"_s,
                          {{u"S"_s, db->sessionId()}});
    const qint64 tmp = copyOf(Kind::Sale, 14);
    // B: 5 in stock before the sale, 1 on it; a correction to 7 leaves it 2 short.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 7 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F'"_s,
             {{u"T"_s, tmp}, {u"K"_s, kB}});
    // The list counts the old line as given back: 4 left in stock and 1 on the invoice make 5, and
    // 7 asks for 2 more.
    const engine::ResultSet shortage =
        db->selectFunction(u"LessK_OC_FO"_s, {{u"TempId"_s, tmp}, {u"NuFO"_s, 14}});
    ASSERT_EQ(shortage.rowCount(), 1);
    EXPECT_EQ(shortage.value(0, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(correct(Kind::Sale, tmp, 14, QString::number(voucher)).returnValue,
              server::documents::CorrectionGoodsShort);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), 0);

    // Five is exactly what there is to be had, so nothing is short and the save goes through.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 5 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F'"_s,
             {{u"T"_s, tmp}, {u"K"_s, kB}});
    EXPECT_TRUE(db->selectFunction(u"LessK_OC_FO"_s, {{u"TempId"_s, tmp}, {u"NuFO"_s, 14}}).isEmpty());
    ASSERT_EQ(correct(Kind::Sale, tmp, 14, QString::number(voucher)).returnValue, voucher);
    // A single row, since the refused save before it left none. The 2 marks a correction.
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
              QStringList{u"7|2|فاکتور فروش|14"_s});
}

// A correction of a purchase and of a sale whose answers were lost at the commit: the look-up tells the
// corrected invoice, the save sent again writes nothing, the books change as by one clean correction.
TEST_P(CorrectionProceduresTest, ACorrectionWhoseAnswerWasLostIsToldAsItStands)
{
    qint64 number = 60;
    qint64 voucher = 0;
    std::vector<testsupport::LostIssueKind> kinds;
    // kind is captured by value because the loop variable is gone when the runner calls. number
    // and voucher are captured by reference, so a save sees what the latest preparation set; each
    // preparation moves on to the next number.
    for (const Kind kind : {Kind::Purchase, Kind::Sale})
        kinds.push_back({kind == Kind::Sale ? "sale" : "purchase",
                         [this, kind, &number, &voucher] {
                             voucher = issueOriginal(kind, ++number);
                             const qint64 tmp = copyOf(kind, number);
                             change(tmp);
                             return tmp;
                         },
                         [this, kind, &number, &voucher](qint64 tmp) {
                             return correct(kind, tmp, number, QString::number(voucher));
                         },
                         u"TmpCorrectionOutcome"_s, server::core::TmpBecameCorrection + int(kind),
                         server::documents::CorrectionDoneAlready,
                         [&number](const engine::ProcResult&) { return QString::number(number); }});
    // One list of tables serves both kinds, so it names the sale's H_FO and D_FO beside the
    // purchase's H_KH and D_KH.
    testsupport::runLostIssueCuts(*db, kinds,
                                  {u"H_FO"_s, u"D_FO"_s, u"H_KH"_s, u"D_KH"_s, u"H_Ghabz"_s, u"Sanad"_s,
                                   u"LinkNumber"_s, u"H_Draft"_s, u"TmpHFactor"_s, u"TmpDFactor"_s,
                                   u"Tmp_Issued"_s});
}

// Each TEST_P body above runs once for each engine listed here.
INSTANTIATE_TEST_SUITE_P(Engines, CorrectionProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
