// The invoice form's drafts on both engines: temporary and cancelled invoices kept with or without a party,
// a draft loaded back into an empty temporary invoice with its lines and totals, every refusal of the load
// writing nothing, and the short goods of an invoice moved into a new sales order.
#include "server/invoices/IssuingFixture.h"

#include "server/documents/DocumentsServer.h"
#include "server/documents/DraftProcedures.h"
#include "server/documents/InvoiceDraftProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

namespace invoice_draft_test
{

// The helpers go through two doors: drafts are written and loaded by the procedures under test,
// called by name through `db`, while the checks read the tables with plain SQL, so a procedure's
// own answer is never the sole proof of what it wrote.
class InvoiceDraftProceduresTest : public IssuingFixture
{
public:
    void SetUp() override
    {
        // Registered first, so the document procedures are already known while the base set-up
        // runs.
        registerDocumentsServer();
        IssuingFixture::SetUp();
    }

    // A temporary invoice of A at 1,000 x 2 and B at 2,500 x `bQty` less 500.
    qint64 invoice(double bQty = 1)
    {
        const qint64 h = newHeader();
        // With the default quantity the lines come to 2 x 1,000 + 1 x 2,500 = 4,500 before the 500
        // off B. A refused line marks the test as failed but does not stop it, and the header's id
        // is still returned.
        for (const Line& l : {Line{kA, 2, 1000}, Line{kB, bQty, 2500, 500}})
            EXPECT_EQ(addLineResult(h, l).returnValue, server::invoices::TmpLineAdded);
        // Both texts are written straight into the header so that the comparison of `totals` can
        // show they survive being saved as a draft and loaded again.
        db->exec(u"UPDATE TmpHFactor SET Note = 'شرح', TDesc = 'توضيح' WHERE Id = :Id"_s, {{u"Id"_s, h}});
        return h;
    }
    // The exporter defaults to "APP", and that matters for kind 1: with it, a draft without a
    // party passes as an outlet request. A test of the proforma's party rule has to pass a null
    // exporter.
    engine::ProcResult keep(qint64 tmp, const QString& kind, const QString& type, const QVariant& party,
                            const QVariant& exporter = u"APP"_s)
    {
        // The number and the id go in as 0 and come back as outputs, so callers read them with
        // `output` from the whole result and not from the return value.
        return db->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                             {u"TmpId"_s, tmp},
                                             {u"D_Kind"_s, kind},
                                             {u"D_Type"_s, type},
                                             {u"D_TarafAccCode"_s, party},
                                             {u"Exporter"_s, exporter},
                                             {u"CustomerSign"_s, QVariant()},
                                             {u"IDDraft"_s, 0}});
    }
    // A draft is named by its number together with kind and type, because each pair counts its own
    // numbers. The number alone can belong to several drafts.
    int load(qint64 tmp, qint64 number, const QString& kind, const QString& type)
    {
        return db
            ->call(u"CDF_Draft;1"_s,
                   {{u"TmpId"_s, tmp}, {u"NuDraft"_s, number}, {u"D_Kind"_s, kind}, {u"D_Type"_s, type}})
            .returnValue;
    }
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    engine::ResultSet tmpLines(qint64 tmp)
    {
        // The order by RowID lets two temporary invoices be compared line by line. The row ids
        // themselves are not selected, since a loaded copy gets its own.
        return db->query(uR"sql(SELECT K_Code, K_Qty1, Price, Takhfif FROM TmpDFactor WHERE Id = :Id
                                ORDER BY RowID)sql"_s,
                         {{u"Id"_s, tmp}});
    }
    engine::ResultSet totals(qint64 tmp)
    {
        // The header's id is left out for the same reason, so the six values of a loaded invoice
        // can be compared directly with those of the one that was saved.
        return db->query(
            u"SELECT Items, Sum_Price, Tot_Takhfif, Tot_Price, Note, TDesc FROM TmpHFactor WHERE Id = :Id"_s,
            {{u"Id"_s, tmp}});
    }
};

TEST_P(InvoiceDraftProceduresTest, TemporaryAndCancelledInvoicesKeepAndLoadBack)
{
    struct Case {
        const char* kind;
        const char* type;
        QVariant party;
    };
    // Every invoice kind as a temporary invoice without a party, and cancelled ones with and without.
    const std::vector<Case> cases{{"0", "0", QVariant()},        {"0", "1", u""_s},
                                  {"0", "2", QVariant()},        {"0", "3", QVariant()},
                                  {"4", "1", QVariant(kDebtor)}, {"4", "0", QVariant()}};
    // One counter for each pair of kind and type. The six cases are six different pairs, so each
    // expects the number 1; a sequence shared by the pairs would already answer 2 in the second
    // case. A case with a kind above 4 or a type above 3 needs a larger array.
    qint64 expectedNumber[5][4] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.type);
        const qint64 tmp = invoice();
        // Lines and totals have to be read before the save, because a successful save removes the
        // temporary invoice.
        const engine::ResultSet before = tmpLines(tmp);
        const engine::ResultSet beforeTotals = totals(tmp);
        const engine::ProcResult r =
            keep(tmp, QString::fromLatin1(c.kind), QString::fromLatin1(c.type), c.party);
        ASSERT_EQ(r.returnValue, DraftSaved);
        const qint64 number = r.output(u"NuDraft"_s).toLongLong();
        EXPECT_EQ(number, ++expectedNumber[QByteArray(c.kind).toInt()][QByteArray(c.type).toInt()]);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}), 0);
        // The text comparison alone cannot tell NULL from an empty string, as both convert to "".
        // The second check settles it: a missing party is stored as NULL, also in the case 0/1
        // that passes an empty string.
        const QVariant stored = db->scalar(u"SELECT Draftt_AccCode FROM H_Draft WHERE Id = :Id"_s,
                                           {{u"Id"_s, r.output(u"IDDraft"_s)}});
        EXPECT_EQ(stored.toString(), c.party.toString());
        EXPECT_EQ(stored.isNull(), c.party.toString().isEmpty());

        // The saved invoice is gone, so the draft goes into a fresh header, which has no lines
        // yet, as the load requires.
        const qint64 again = newHeader();
        ASSERT_EQ(load(again, number, QString::fromLatin1(c.kind), QString::fromLatin1(c.type)),
                  CdfDraftLoaded);
        const engine::ResultSet after = tmpLines(again);
        // The sizes are asserted before the loop, since it indexes both results with the same row
        // number.
        ASSERT_EQ(after.rows.size(), before.rows.size());
        for (int i = 0; i < int(after.rows.size()); ++i)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(after.rows[i][col].toString(), before.rows[i][col].toString()) << i << "," << col;
        const engine::ResultSet afterTotals = totals(again);
        // These totals belong to a header that started empty, so equal values show that the load
        // filled in the sums and both texts as well as the lines.
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(afterTotals.rows[0][col].toString(), beforeTotals.rows[0][col].toString()) << col;
        // The draft stays where it was after its load.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = :N AND D_Kind = :K AND D_Type = :T"_s,
                        {{u"N"_s, number},
                         {u"K"_s, QString::fromLatin1(c.kind)},
                         {u"T"_s, QString::fromLatin1(c.type)}}),
                  1);
    }
}

// One invoice serves all five attempts, which works because a refused save leaves it in place. The
// closing counts confirm this: no draft header exists and both lines are still there.
TEST_P(InvoiceDraftProceduresTest, AnUnknownPartyOrAKindOutsideTheInvoiceKindsIsRefused)
{
    const qint64 tmp = invoice();
    EXPECT_EQ(keep(tmp, u"0"_s, u"1"_s, u"999"_s).returnValue, DraftNoParty);
    // Kind 0 takes the types 0 to 3, so 4 is the first value outside its range.
    EXPECT_EQ(keep(tmp, u"0"_s, u"4"_s, QVariant()).returnValue, DraftBadKind);
    EXPECT_EQ(keep(tmp, u"4"_s, u"5"_s, QVariant()).returnValue, DraftBadKind);
    // A proforma still needs its party (without one, the exporter "APP" names an outlet request).
    EXPECT_EQ(keep(tmp, u"1"_s, u"1"_s, QVariant(), QVariant()).returnValue, DraftNoParty);
    // The default exporter "APP" goes along here, yet a draft of kind 2 is still refused: the
    // exporter does not excuse this kind from naming a party.
    EXPECT_EQ(keep(tmp, u"2"_s, u"0"_s, QVariant()).returnValue, DraftNoParty);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}), 2);
}

TEST_P(InvoiceDraftProceduresTest, EveryRefusalOfTheLoadWritesNothing)
{
    const engine::ProcResult kept = keep(invoice(), u"1"_s, u"1"_s, kDebtor);
    ASSERT_EQ(kept.returnValue, DraftSaved);
    const qint64 proforma = kept.output(u"NuDraft"_s).toLongLong();
    const qint64 converted = keep(invoice(), u"2"_s, u"0"_s, kDebtor).output(u"NuDraft"_s).toLongLong();
    // The mark is set by hand, as no conversion is run here. The filter on the kind is needed
    // because the proforma, first of its own pair, can carry the same number.
    db->exec(u"UPDATE H_Draft SET NextStatusKind = 'FO' WHERE NuDraft = :N AND D_Kind = '2'"_s,
             {{u"N"_s, converted}});
    const qint64 empty = keep(invoice(), u"0"_s, u"1"_s, QVariant()).output(u"NuDraft"_s).toLongLong();
    // Removing the lines directly leaves a draft header with nothing under it, the state that has
    // to answer CdfDraftNoLines.
    db->exec(uR"sql(DELETE FROM D_Draft WHERE D_Id IN
                    (SELECT Id FROM H_Draft WHERE NuDraft = :N AND D_Kind = '0' AND D_Type = '1'))sql"_s,
             {{u"N"_s, empty}});
    const qint64 full = invoice();
    struct Case {
        const char* what;
        qint64 tmp;
        qint64 number;
        const char* kind;
        const char* type;
        CdfDraftResult code;
    };
    // Five of the cases share this one header. They depend on each other's refusals leaving it
    // empty, because a header with lines is refused for that reason alone.
    const qint64 free = newHeader();
    const std::vector<Case> cases{
        {"no temporary invoice", 99999, proforma, "1", "1", CdfDraftNoTmp},
        {"a temporary invoice with lines", full, proforma, "1", "1", CdfDraftTmpFull},
        {"no such number", free, proforma + 5, "1", "1", CdfDraftMissing},
        {"the number of another pair", free, proforma, "1", "0", CdfDraftMissing},
        {"an inquiry", free, proforma, "3", "0", CdfDraftMissing},
        {"a draft without lines", free, empty, "0", "1", CdfDraftNoLines},
        {"a converted order", free, converted, "2", "0", CdfDraftConverted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count covers the whole table, so lines written to any temporary invoice would show,
        // not just those of the case's own.
        const qint64 lines = count(u"SELECT COUNT(*) FROM TmpDFactor"_s);
        EXPECT_EQ(load(c.tmp, c.number, QString::fromLatin1(c.kind), QString::fromLatin1(c.type)), c.code);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor"_s), lines);
    }
    // The same header and proforma used in the refused cases now load, which shows that the
    // refusals came from what each case changed and that none of them used up the header.
    EXPECT_EQ(load(free, proforma, u"1"_s, u"1"_s), CdfDraftLoaded);
}

TEST_P(InvoiceDraftProceduresTest, ShortGoodsMoveIntoANewOrder)
{
    // B has 5 in stock: 7 are short, A's 2 are not.
    const qint64 tmp = invoice(7);
    const engine::ProcResult r = db->call(u"CreateNewDraftFromLessKala;1"_s, {{u"TmpId"_s, tmp},
                                                                              {u"SourceID"_s, 1},
                                                                              {u"SourceKind"_s, 2},
                                                                              {u"D_Kind"_s, u"2"_s},
                                                                              {u"D_Type"_s, u"0"_s},
                                                                              {u"D_TarafAccCode"_s, kDebtor},
                                                                              {u"NuDraft"_s, QVariant()},
                                                                              {u"IdDraft"_s, QVariant()}});
    ASSERT_EQ(r.returnValue, LessDraftCreated);
    EXPECT_EQ(r.output(u"NuDraft"_s).toLongLong(), 1);
    // B's line leaves the invoice whole. With 5 in stock and 7 wanted the order gets all 7, not
    // the 2 that are missing, and A's line stays behind.
    const engine::ResultSet left = tmpLines(tmp);
    ASSERT_EQ(left.rows.size(), 1u);
    EXPECT_EQ(left.rows[0][0].toString(), kA);
    // Joining the line to its header gives one row for each order line, so a single row also
    // proves that nothing but B was moved.
    const engine::ResultSet order = db->query(uR"sql(
        SELECT D.K_Code, D.K_Qty1, H.Items, H.Sum_Price, H.Draftt_AccCode FROM D_Draft D
        JOIN H_Draft H ON H.Id = D.D_Id WHERE H.Id = :Id)sql"_s,
                                              {{u"Id"_s, r.output(u"IdDraft"_s)}});
    ASSERT_EQ(order.rows.size(), 1u);
    EXPECT_EQ(order.rows[0][0].toString(), kB);
    EXPECT_DOUBLE_EQ(order.rows[0][1].toDouble(), 7);
    EXPECT_EQ(order.rows[0][2].toInt(), 1);
    EXPECT_EQ(order.rows[0][4].toString(), kDebtor);
    // The invoice's own header has to follow the move: its item count drops from 2 to 1.
    EXPECT_EQ(totals(tmp).rows[0][0].toInt(), 1);

    // Nothing short any more: refused, nothing written.
    const engine::ProcResult none =
        db->call(u"CreateNewDraftFromLessKala;1"_s, {{u"TmpId"_s, tmp},
                                                     {u"SourceID"_s, 1},
                                                     {u"SourceKind"_s, 2},
                                                     {u"D_Kind"_s, u"2"_s},
                                                     {u"D_Type"_s, u"0"_s},
                                                     {u"D_TarafAccCode"_s, kDebtor},
                                                     {u"NuDraft"_s, QVariant()},
                                                     {u"IdDraft"_s, QVariant()}});
    EXPECT_EQ(none.returnValue, LessDraftFailed);
    // The count is still that of the first order, so the refused call did not leave an order
    // header without lines.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 1);
}

// Runs each test once for each engine, so the SQL in the helpers has to be valid in both.
INSTANTIATE_TEST_SUITE_P(Engines, InvoiceDraftProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace invoice_draft_test
