// The temporary invoice filled from other documents, on both engines: a warehouse note entered by hand loaded
// into an empty temporary invoice (every refusal writing nothing, the note's lines copied in order, each
// priced by the last issued price to the account given, else the last one of its warehouse, else 0), and an
// issued invoice copied into a new temporary invoice.
#include "IssuingFixture.h"

#include "server/documents/DocumentsServer.h"
#include "server/documents/InvoiceDraftProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

namespace note_load_test
{

constexpr qint64 kRial = 10000; // money is kept in ten-thousandths

class NoteLoadProceduresTest : public IssuingFixture
{
public:
    void SetUp() override
    {
        registerDocumentsServer();
        IssuingFixture::SetUp();
    }

    qint64 handNote(server::stock::NoteType type, const std::vector<Line>& lines)
    {
        server::stock::NoteRequest r;
        r.type = type;
        r.ghKind = type == server::stock::NoteType::Issue ? server::stock::GhIssueByHand
                                                          : server::stock::GhReceiptByHand;
        r.tmpId = doc(lines).header;
        r.cost = server::stock::CostBasis::Average;
        const server::stock::NoteResult n = write(r);
        EXPECT_TRUE(n.ok());
        return n.number;
    }
    int loadIssue(qint64 tmp, qint64 note, const QVariant& party, const QString& kind = u"fo"_s)
    {
        return db
            ->call(u"CDF_HavalehAnbar;1"_s, {{u"TmpId"_s, tmp},
                                             {u"NuHavaleh"_s, note},
                                             {u"Girande_AccCode"_s, party},
                                             {u"F_Kind"_s, kind}})
            .returnValue;
    }
    int loadReceipt(qint64 tmp, qint64 note, const QVariant& party, const QString& kind = u"kh"_s)
    {
        return db
            ->call(
                u"CDF_ResidAnbar;1"_s,
                {{u"TmpId"_s, tmp}, {u"NuResid"_s, note}, {u"Dahande_AccCode"_s, party}, {u"F_Kind"_s, kind}})
            .returnValue;
    }
    // K_Code, K_Qty1 and Price (rials) of the temporary invoice's lines in order.
    std::vector<std::tuple<QString, double, qint64>> lines(qint64 tmp)
    {
        std::vector<std::tuple<QString, double, qint64>> out;
        const engine::ResultSet r =
            db->query(u"SELECT K_Code, K_Qty1, Price FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s,
                      {{u"Id"_s, tmp}});
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[0].toString().trimmed(), row[1].toDouble(), row[2].toLongLong() / kRial);
        return out;
    }
    qint64 tmpRows() { return count(u"SELECT COUNT(*) FROM TmpDFactor"_s); }
    // Two sales of A: 1,500 to the debtor, then 1,700 to the creditor.
    void twoSales()
    {
        ASSERT_GT(issue(Kind::Sale, doc({at(kA, 1, 1500)}).header, 1).returnValue, 0);
        ASSERT_GT(issue(Kind::Sale, doc({at(kA, 1, 1700)}).header, 2).returnValue, 0);
        db->exec(u"UPDATE H_FO SET Debit_AccCode = :P WHERE NuFO = 2"_s, {{u"P"_s, kCreditor}});
    }
};

TEST_P(NoteLoadProceduresTest, EveryRefusalWritesNothing)
{
    const qint64 issueNote = handNote(server::stock::NoteType::Issue, {at(kA, 2)});
    const qint64 receiptNote = handNote(server::stock::NoteType::Receipt, {at(kB, 1)});
    // An issue note that is an invoice's, not one entered by hand.
    ASSERT_GT(issue(Kind::Sale, doc({at(kA, 1, 1500)}).header, 1).returnValue, 0);
    const qint64 invoicedNote = db->scalar(u"SELECT Nu_Havaleh FROM H_FO WHERE NuFO = 1"_s).toLongLong();
    // A hand note whose lines are gone.
    const qint64 emptyNote = handNote(server::stock::NoteType::Issue, {at(kB, 1)});
    db->exec(u"DELETE FROM D_Havaleh WHERE Id_Havaleh = (SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :N)"_s,
             {{u"N"_s, emptyNote}});

    const qint64 empty = newHeader();
    const qint64 full = doc({at(kB, 1, 100)}).header;
    struct Case {
        const char* name;
        bool issue;
        qint64 tmp, note;
        const char* kind;
        int expected;
    };
    const std::vector<Case> cases{
        {"no such temporary invoice", true, 987654, issueNote, "fo", NoteLoadNoTmp},
        {"temporary invoice holds lines", true, full, issueNote, "fo", NoteLoadTmpFull},
        {"receipt kind on an issue note", true, empty, issueNote, "kh", NoteLoadFailed},
        {"issue kind on a receipt note", false, empty, receiptNote, "bkh", NoteLoadFailed},
        {"unknown note", true, empty, 99999, "fo", NoteLoadMissing},
        {"a receipt's number as an issue", true, empty, receiptNote, "fo", NoteLoadMissing},
        {"an invoiced note", true, empty, invoicedNote, "bkh", NoteLoadMissing},
        {"an issue's number as a receipt", false, empty, issueNote, "bfo", NoteLoadMissing},
        {"a note without lines", true, empty, emptyNote, "fo", NoteLoadNoLines},
    };
    const qint64 before = tmpRows();
    const qint64 headers = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(c.issue ? loadIssue(c.tmp, c.note, QVariant(), kind)
                          : loadReceipt(c.tmp, c.note, QVariant(), kind),
                  c.expected);
        EXPECT_EQ(tmpRows(), before);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), headers);
    }
}

TEST_P(NoteLoadProceduresTest, AnIssueNoteIsPricedByThePartyElseByTheWarehouse)
{
    twoSales();
    const qint64 note = handNote(server::stock::NoteType::Issue, {at(kA, 2), at(kB, 1)});
    const qint64 headers = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    struct Case {
        const char* name;
        QVariant party;
        qint64 priceA;
    };
    const std::vector<Case> cases{{"the debtor's last price", kDebtor, 1500},
                                  {"no account: the warehouse's last", QVariant(), 1700},
                                  {"an account never sold to", u"1002000100009"_s, 1700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 tmp = newHeader();
        ASSERT_EQ(loadIssue(tmp, note, c.party), NoteLoaded);
        // B was never sold: 0.
        const std::vector<std::tuple<QString, double, qint64>> expected{{kA, 2, c.priceA}, {kB, 1, 0}};
        EXPECT_EQ(lines(tmp), expected);
        EXPECT_EQ(
            db->scalar(u"SELECT Sum_Price FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}).toLongLong(),
            2 * c.priceA * kRial);
        // Loading twice is refused: the invoice is no longer empty.
        EXPECT_EQ(loadIssue(tmp, note, c.party), NoteLoadTmpFull);
    }
    // The note stays, and no stray header is left behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), headers + 3);
    EXPECT_EQ(db->scalar(u"SELECT GH_Kind FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, note}}).toInt(),
              int(server::stock::GhIssueByHand));
}

TEST_P(NoteLoadProceduresTest, AReceiptNoteIsPricedFromPurchasesOrSalesByItsKind)
{
    twoSales();
    ASSERT_GT(issue(Kind::Purchase, doc({at(kA, 1, 900)}).header, 1).returnValue, 0);
    const qint64 note = handNote(server::stock::NoteType::Receipt, {at(kA, 3)});
    const qint64 purchase = newHeader();
    ASSERT_EQ(loadReceipt(purchase, note, kCreditor, u"kh"_s), NoteLoaded);
    EXPECT_EQ(lines(purchase), (std::vector<std::tuple<QString, double, qint64>>{{kA, 3, 900}}));
    // A sales return takes the goods back at what the party paid.
    const qint64 back = newHeader();
    ASSERT_EQ(loadReceipt(back, note, kDebtor, u"BFO"_s), NoteLoaded);
    EXPECT_EQ(lines(back), (std::vector<std::tuple<QString, double, qint64>>{{kA, 3, 1500}}));
}

TEST_P(NoteLoadProceduresTest, AnIssuedInvoiceIsCopiedIntoANewTemporaryInvoiceOfAnyKind)
{
    // A 2 at 1,500 less 300, B 1 at 2,500 and an award of one A.
    ASSERT_GT(issue(Kind::Sale, fixtureInvoice().header, 1).returnValue, 0);
    const auto copy = [&](const QVariant& number, const QVariant& source, const QVariant& dest) {
        return db->call(u"createtmpFromFactor;1"_s, {{u"NuFactor"_s, number},
                                                     {u"SourceKind"_s, source},
                                                     {u"DestKind"_s, dest},
                                                     {u"TmpFactorID"_s, QVariant()}});
    };
    const qint64 headers = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    const qint64 rows = tmpRows();
    struct Refused {
        const char* name;
        QVariant number, source, dest;
        int expected;
    };
    const std::vector<Refused> refusals{{"unknown number", 99, 1, 0, CopyFactorMissing},
                                        {"no purchase of that number", 1, 0, 1, CopyFactorMissing},
                                        {"a source kind outside the four", 1, 7, 1, CopyFactorFailed},
                                        {"a destination outside the four", 1, 1, u"x"_s, CopyFactorFailed}};
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(copy(r.number, r.source, r.dest).returnValue, r.expected);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), headers);
        EXPECT_EQ(tmpRows(), rows);
    }
    // A sale into a sales return: the item lines with their prices; the award stays behind.
    const engine::ProcResult r = copy(1, 1, 3);
    ASSERT_EQ(r.returnValue, CopyFactorLoaded);
    const qint64 tmp = r.output(u"TmpFactorID"_s).toLongLong();
    EXPECT_EQ(lines(tmp), (std::vector<std::tuple<QString, double, qint64>>{{kA, 2, 1500}, {kB, 1, 2500}}));
    EXPECT_EQ(
        db->scalar(u"SELECT SUM(Takhfif) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}).toLongLong(),
        db->scalar(u"SELECT SUM(Price_Takhfif) FROM D_FO WHERE K_Kind = 'F'"_s).toLongLong());
    EXPECT_EQ(db->scalar(u"SELECT Sum_Price FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}).toLongLong(),
              5500 * kRial);
    // The source is untouched, and a second copy is a new temporary invoice.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_FO"_s), 3);
    const engine::ProcResult again = copy(1, 1, 1);
    ASSERT_EQ(again.returnValue, CopyFactorLoaded);
    EXPECT_NE(again.output(u"TmpFactorID"_s).toLongLong(), tmp);
}

INSTANTIATE_TEST_SUITE_P(Engines, NoteLoadProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace note_load_test
