#include "IssuingFixture.h"
#include "server/core/TmpIssued.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;

namespace
{

class InvoiceIssuingNoteTest : public IssuingFixture
{
protected:
    // A note entered by hand from its own temporary document: an issue (kind 7) or a receipt (kind 8).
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
    engine::ProcResult issueFromNote(InvoiceKind kind, qint64 tmpId, qint64 number, qint64 note)
    {
        static const char* const procedures[] = {"Sodore_F_FO_OnHavaleh;1", "Sodore_F_KH_OnResid;1",
                                                 "Sodore_F_BFO_OnResid;1", "Sodore_F_BKH_On_Havaleh;1"};
        engine::Params p = issueParams(kind, tmpId, number);
        const bool issueNote = kind == InvoiceKind::Sale || kind == InvoiceKind::PurchaseReturn;
        p.insert(issueNote ? u"Nu_Havaleh"_s : u"Nu_Resid"_s, note);
        return db->call(QLatin1String(procedures[int(kind)]), p);
    }
    struct NoteState {
        int kind;
        double qty;
        bool operator==(const NoteState&) const = default;
    };
    NoteState noteState(qint64 number)
    {
        const auto r = db->query(uR"sql(
            SELECT H.GH_Kind, COALESCE((SELECT SUM(K_Qty1) FROM D_Havaleh WHERE Id_Havaleh = H.Id_Ghabz), 0)
                + COALESCE((SELECT SUM(K_Qty1) FROM D_Resid WHERE Id_Resid = H.Id_Ghabz), 0)
            FROM H_Ghabz H WHERE H.NuGhabz = :N)sql"_s,
                                 {{u"N"_s, number}});
        return r.isEmpty() ? NoteState{-1, 0} : NoteState{r.rows[0][0].toInt(), r.rows[0][1].toDouble()};
    }
};

} // namespace

// An invoice from a note entered by hand replaces the note's lines and keeps its number; the stock is
// judged as after the replacement, and a refusal leaves the note and the stock as they were.
TEST_P(InvoiceIssuingNoteTest, AnInvoiceFromANoteReplacesItsLinesUnderItsNumber)
{
    using server::stock::NoteType;
    struct Case {
        const char* what;
        InvoiceKind kind;
        NoteType noteType;
        std::vector<Line> noteLines;
        std::vector<Line> invoiceLines;
        int code; // 0: issued
        double stockA, stockB;
        NoteState note;
    };
    // Before each case: A 10 and B 5 in stock.
    const std::vector<Case> cases = {
        {"a sale, unchanged",
         InvoiceKind::Sale,
         NoteType::Issue,
         {at(kA, 3)},
         {at(kA, 3, 1500)},
         0,
         7,
         5,
         {1, 3}},
        {"a sale, lowered",
         InvoiceKind::Sale,
         NoteType::Issue,
         {at(kA, 3)},
         {at(kA, 2, 1500)},
         0,
         8,
         5,
         {1, 2}},
        {"a sale, raised within the stock",
         InvoiceKind::Sale,
         NoteType::Issue,
         {at(kA, 3)},
         {at(kA, 10, 1500), at(kB, 1, 2500)},
         0,
         0,
         4,
         {1, 11}},
        {"a sale, raised beyond the stock",
         InvoiceKind::Sale,
         NoteType::Issue,
         {at(kA, 3)},
         {at(kA, 11, 1500)},
         NoteGoodsShort,
         7,
         5,
         {7, 3}},
        {"a purchase from a receipt, unchanged",
         InvoiceKind::Purchase,
         NoteType::Receipt,
         {at(kB, 4)},
         {at(kB, 4, 900)},
         0,
         10,
         9,
         {2, 4}},
        {"a purchase return from an issue",
         InvoiceKind::PurchaseReturn,
         NoteType::Issue,
         {at(kB, 2)},
         {at(kB, 1, 900)},
         0,
         10,
         4,
         {4, 1}},
        {"a receipt of the other direction",
         InvoiceKind::Sale,
         NoteType::Receipt,
         {at(kA, 3)},
         {at(kA, 3, 1500)},
         IssueFailed,
         13,
         5,
         {8, 3}},
        {"an issue for a purchase",
         InvoiceKind::Purchase,
         NoteType::Issue,
         {at(kA, 3)},
         {at(kA, 3, 1500)},
         IssueFailed,
         7,
         5,
         {7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction undo(*db);
        const qint64 note = handNote(c.noteType, c.noteLines);
        const Doc d = doc(c.invoiceLines);
        const auto r = issueFromNote(c.kind, d.header, 30, note);
        if (c.code == 0) {
            ASSERT_GT(r.returnValue, 0) << r.returnValue;
            EXPECT_EQ(r.output(u"NuGhabz"_s).toLongLong(), note);
            const bool issueNote = c.noteType == NoteType::Issue;
            const char* header = c.kind == InvoiceKind::Sale       ? "H_FO"
                                 : c.kind == InvoiceKind::Purchase ? "H_KH"
                                                                   : "H_BKH";
            EXPECT_EQ(db->scalar(u"SELECT %1 FROM %2"_s.arg(issueNote ? u"Nu_Havaleh"_s : u"Nu_Resid"_s,
                                                            QLatin1String(header)))
                          .toLongLong(),
                      note);
            // The note's lines are the invoice's, by RowID.
            EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM %1 WHERE RowID IN (SELECT RowID FROM %2)"_s.arg(
                                     issueNote ? u"D_Havaleh"_s : u"D_Resid"_s,
                                     QLatin1String(header) == QLatin1String("H_FO")   ? u"D_FO"_s
                                     : QLatin1String(header) == QLatin1String("H_KH") ? u"D_KH"_s
                                                                                      : u"D_BKH"_s))
                          .toLongLong(),
                      qint64(c.invoiceLines.size()));
        } else {
            EXPECT_EQ(r.returnValue, c.code);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(d.header)), 1);
        }
        EXPECT_EQ(stock(kA), c.stockA);
        EXPECT_EQ(stock(kB), c.stockB);
        EXPECT_EQ(noteState(note), c.note);
        expectConsistent();
    }
}

// A receipt whose goods have been sold since cannot be lowered below what left; unchanged, it becomes the
// purchase's; and a note that is an invoice's already cannot become another's.
TEST_P(InvoiceIssuingNoteTest, AReceiptIsJudgedAfterTheReplacementAndAnInvoicedNoteRefused)
{
    const qint64 receipt = handNote(server::stock::NoteType::Receipt, {at(kB, 4)});
    ASSERT_GT(issue(InvoiceKind::Sale, doc({at(kB, 8, 2500)}).header, 1).returnValue, 0);
    ASSERT_EQ(stock(kB), 1);
    const Written before = written();
    EXPECT_EQ(issueFromNote(InvoiceKind::Purchase, doc({at(kB, 2, 900)}).header, 1, receipt).returnValue,
              NoteGoodsShort);
    EXPECT_EQ(written().notes, before.notes);
    EXPECT_EQ(stock(kB), 1);
    EXPECT_EQ(noteState(receipt), (NoteState{8, 4}));
    ASSERT_GT(issueFromNote(InvoiceKind::Purchase, doc({at(kB, 4, 900)}).header, 1, receipt).returnValue, 0)
        << "taking it back alone would leave B short, the replacement does not";
    EXPECT_EQ(stock(kB), 1);
    EXPECT_EQ(noteState(receipt), (NoteState{2, 4}));
    EXPECT_EQ(issueFromNote(InvoiceKind::Purchase, doc({at(kB, 4, 900)}).header, 2, receipt).returnValue,
              IssueFailed)
        << "already invoiced";
    expectConsistent();
}

// A sale split by the items' sale periods: an invoice per period numbered up from the typed number, due
// at the date plus the period, award lines with their item line, one voucher for all.
TEST_P(InvoiceIssuingNoteTest, ASaleSplitsIntoAnInvoicePerSalePeriod)
{
    setSummary(true);
    ASSERT_TRUE(receive(doc({at(kC, 5, 500)})).ok());
    for (const auto& [kala, period] : {std::pair{kA, 0}, std::pair{kB, 30}, std::pair{kC, 60}})
        db->exec(u"UPDATE KalaId SET K_SalePeriod = :P WHERE K_Code = :K"_s,
                 {{u"P"_s, period}, {u"K"_s, kala}});
    const auto splitSale = [&](qint64 tmp, qint64 number) {
        return db->call(u"SodoreMultipleFactor;1"_s, {{u"TmpId"_s, tmp},
                                                      {u"NuFO"_s, number},
                                                      {u"Debit_Acc"_s, kDebtor},
                                                      {u"NuSanad"_s, 0},
                                                      {u"Nu_Havaleh"_s, QVariant()},
                                                      {u"OutPutNUFO"_s, QVariant()}});
    };
    const auto threePeriods = [&] {
        Doc d = doc({at(kC, 1, 800), at(kB, 2, 2500), award(kB, 1, {}), at(kA, 1, 1500)});
        // The award follows the B line, not the first line.
        db->exec(u"UPDATE TmpDFactor SET KAward_PId = :P WHERE RowID = :R"_s,
                 {{u"P"_s, d.rows[1]}, {u"R"_s, d.rows[2]}});
        return d;
    };

    // A taken number anywhere in the range refuses all; so does an amount of the whole invoice.
    ASSERT_GT(issue(InvoiceKind::Sale, doc({at(kA, 1, 1500)}).header, 101).returnValue, 0);
    const Written before = written();
    EXPECT_EQ(splitSale(threePeriods().header, 100).returnValue, IssueNumberTaken);
    EXPECT_EQ(written().invoices, before.invoices);
    EXPECT_EQ(written().notes, before.notes);
    const Doc withDiscount = threePeriods();
    setHeader(withDiscount.header, u"Un_Takhfif"_s, money(100));
    EXPECT_EQ(splitSale(withDiscount.header, 200).returnValue, IssueFailed);
    EXPECT_EQ(written().invoices, before.invoices);

    const Doc d = threePeriods();
    const auto r = splitSale(d.header, 200);
    ASSERT_GT(r.returnValue, 0) << r.returnValue;
    EXPECT_EQ(r.output(u"OutPutNUFO"_s).toString(), u"200,201,202"_s);
    const auto invoices = db->query(uR"sql(
        SELECT H.NuFO, COALESCE(H.Usance, ''), H.Tot_Price, (SELECT COUNT(*) FROM D_FO D WHERE D.Id_FO = H.Id_FO),
            (SELECT MIN(K_Code) FROM D_FO D WHERE D.Id_FO = H.Id_FO), H.S_A_Num
        FROM H_FO H WHERE H.NuFO >= 200 ORDER BY H.NuFO)sql"_s);
    ASSERT_EQ(invoices.rowCount(), 3);
    const std::vector<std::tuple<qint64, QString, qint64, qint64, QString>> expected = {
        {200, u""_s, 1500 * 10000, 1, kA},
        {201, u"1404/01/31"_s, 5000 * 10000, 2, kB},
        {202, u"1404/02/30"_s, 800 * 10000, 1, kC}};
    for (int i = 0; i < 3; ++i) {
        const auto& row = invoices.rows[i];
        EXPECT_EQ(std::make_tuple(row[0].toLongLong(), row[1].toString(), row[2].toLongLong(),
                                  row[3].toLongLong(), row[4].toString()),
                  expected[i]);
        EXPECT_EQ(row[5].toLongLong(), invoices.rows[0][5].toLongLong()) << "one voucher";
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS V ON V.A_Num = S.Num WHERE V.M_Num = %1
        AND S.Act_Code IN (SELECT IdLinkNumber FROM H_FO WHERE NuFO >= 200))sql"_s.arg(r.returnValue)),
              6)
        << "each invoice's party and sales article in the one voucher";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(d.header)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id NOT IN (SELECT Id FROM TmpHFactor)"_s), 0);
    // What every temporary id the split consumed became: the one sent all three invoices, each part its own.
    const engine::ResultSet became = db->selectFunction(u"TmpInvoiceOutcome"_s, {{u"TmpId"_s, d.header}});
    EXPECT_EQ(became.value(0, u"State"_s).toInt(), server::core::TmpOutcomeIssued);
    EXPECT_EQ(became.value(0, u"Numbers"_s).toString(), u"200,201,202"_s);
    QStringList parts;
    for (const engine::Row& row : db->query(uR"sql(
             SELECT Tmp_Id, Numbers, Nu_Ghabz FROM Tmp_Issued
             WHERE Tmp_Table = 'TmpHFactor' AND Tmp_Id > :T ORDER BY Tmp_Id)sql"_s,
                                            {{u"T"_s, d.header}})
                                      .rows) {
        parts << row[1].toString();
        const engine::ResultSet part = db->selectFunction(u"TmpInvoiceOutcome"_s, {{u"TmpId"_s, row[0]}});
        EXPECT_EQ(part.value(0, u"State"_s).toInt(), server::core::TmpOutcomeIssued);
        EXPECT_EQ(part.value(0, u"Nu_Ghabz"_s).toLongLong(),
                  count(u"SELECT Nu_Havaleh FROM H_FO WHERE NuFO = %1"_s.arg(row[1].toString())));
    }
    EXPECT_EQ(parts, (QStringList{u"200"_s, u"201"_s, u"202"_s}));
    // Sent again, the split answers its first answer and issues nothing.
    const Written split = written();
    const auto again = splitSale(d.header, 200);
    EXPECT_EQ(again.returnValue, IssueIssuedAlready);
    EXPECT_EQ(again.output(u"OutPutNUFO"_s).toString(), u"200,201,202"_s);
    EXPECT_EQ(written(), split);
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceIssuingNoteTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));
