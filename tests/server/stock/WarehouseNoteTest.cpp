// Notes entered by hand viewed as a temporary copy, corrected and voided: the note, its variant rows, the
// stocks and the voucher after a correction row by row against hand-written tables; every refusal writing
// nothing and keeping the copy; notes written by a document refused; on both engines.
#include "server/invoices/IssuingFixture.h"

#include "server/stock/StockShortage.h"
#include "server/stock/WarehouseNoteProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;

namespace
{

// The summary inventory account of the seed chart (AutoHesab Acc_Kh_Kolly).
const QString kInventory = u"50010007"_s;

class WarehouseNoteTest : public IssuingFixture
{
protected:
    void SetUp() override
    {
        IssuingFixture::SetUp();
        if (HasFatalFailure())
            return;
        setCompany(0); // perpetual inventory: notes by hand post
        setSummary(true);
    }

    // A note entered by hand from `d`, posted as the posting table says; its number.
    qint64 handNote(NoteType type, const Doc& d, const QString& party)
    {
        NoteRequest r;
        r.type = type;
        r.ghKind = type == NoteType::Issue ? GhIssueByHand : GhReceiptByHand;
        r.tmpId = d.header;
        r.date = u"1403/02/01"_s;
        r.cost = CostBasis::Average;
        r.tarafAcc = party;
        engine::Transaction t(*db);
        const NoteResult n = writeNote(*db, r);
        EXPECT_TRUE(n.ok()) << int(n.refusal);
        EXPECT_EQ(postHandNote(*db, n.id), 0);
        db->exec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, d.header}});
        t.commit();
        return n.number;
    }

    static QString view(NoteType t)
    {
        return t == NoteType::Receipt ? u"Create_View_Resid_Kala;1"_s : u"Create_View_Havaleh_Kala;1"_s;
    }
    static QString numberParam(NoteType t) { return t == NoteType::Receipt ? u"NuResid"_s : u"NuHavaleh"_s; }
    int copy(NoteType type, qint64 number)
    {
        return db->call(view(type), {{numberParam(type), number}}).returnValue;
    }
    int correct(NoteType type, qint64 tmpId, qint64 number, const QString& party,
                engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(type == NoteType::Receipt ? u"Correction_ResidAnbar;1"_s : u"Correction_HavalehAnbar;1"_s,
                   {{u"TmpId"_s, tmpId},
                    {numberParam(type), number},
                    {u"Taraf_Acc"_s, party},
                    {u"Sender"_s, u" تحويل دهنده "_s},
                    {u"Reciver"_s, u"تحويل گيرنده"_s}})
            .returnValue;
    }
    int voidIt(NoteType type, qint64 number)
    {
        if (type == NoteType::Receipt)
            return db->call(u"Del_ResidAnbar;1"_s, {{u"NuResid"_s, number}, {u"CHK_Ctrl"_s, true}})
                .returnValue;
        return db->call(u"Del_HavalehAnbar;1"_s, {{u"NuHavaleh"_s, number}}).returnValue;
    }

    // Rows of a statement as "a|b|c" texts, numbers without trailing zeros.
    QStringList rows(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const engine::Row& r : db->query(sql, p).rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                              ? QString::number(v.toDouble())
                              : v.toString().trimmed());
            out << cells.join(u'|');
        }
        return out;
    }
    qint64 noteId(qint64 number)
    {
        return db->scalar(u"SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, number}})
            .toLongLong();
    }
    // The voucher holding the note's articles, and those articles (account, debit, credit); none: 0. Notes
    // go into the last open voucher, as invoices do, so other documents' lines may stand beside them.
    std::pair<qint64, std::vector<Article>> noteVoucher(qint64 number)
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT H.M_Num, S.Acc_Code, S.BEDEH, S.BESTAN FROM HeadS H JOIN Sanad S ON S.Num = H.A_Num
            JOIN LinkNumber L ON L.LinkId = S.Act_Code WHERE L.NuGhabz = :N)sql"_s,
                                              {{u"N"_s, number}});
        if (r.isEmpty())
            return {0, {}};
        std::vector<Article> out;
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[1].toString().trimmed(), double(row[2].toLongLong()) / 10000.0,
                             double(row[3].toLongLong()) / 10000.0);
        return {r.rows[0][0].toLongLong(), sorted(out)};
    }
    bool tmpExists(qint64 id)
    {
        return count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = %1"_s.arg(id)) == 1;
    }

    // Everything a refused correction or void could change.
    struct State {
        Footprint stock;
        QStringList notes, lines, variants;
        std::pair<qint64, std::vector<Article>> voucher;
        bool operator==(const State&) const = default;
    };
    State state(qint64 number)
    {
        return {
            footprint(),
            rows(u"SELECT Id_Ghabz, NuGhabz, GH_Kind, Items, Taraf_AccCode FROM H_Ghabz ORDER BY NuGhabz"_s),
            rows(uR"sql(SELECT RowID, A_Code, K_Code, K_Qty1 FROM D_Resid UNION ALL
                    SELECT RowID, A_Code, K_Code, K_Qty1 FROM D_Havaleh ORDER BY 1)sql"_s),
            rows(uR"sql(SELECT A_Code, K_Code, M_Code, Mojodi FROM Model_Inventory UNION ALL
                    SELECT A_Code, K_Code, BatchNo, Mojodi FROM Exp_Inventory UNION ALL
                    SELECT A_Code, K_Code, SerialNu, Mojodi FROM S_Inventory ORDER BY 1, 2, 3)sql"_s),
            noteVoucher(number)};
    }
};

// A receipt by hand of A with models, B with a batch and C with serials, then an issue by hand of part of
// it; the issue is corrected: A lowered (one model dropped), B raised, C's line deleted and a second A
// line added with its model.
TEST_P(WarehouseNoteTest, AnIssueNoteCorrectedReplacesLinesVariantsStocksAndVoucher)
{
    setFlags(kA, true, false, false);
    setFlags(kB, false, true, false);
    setFlags(kC, false, false, true);
    Doc in = doc({at(kA, 6), at(kB, 4), at(kC, 3)});
    addModel(in, 0, u"100"_s, kA, u"M1"_s, 4);
    addModel(in, 0, u"100"_s, kA, u"M2"_s, 2);
    addBatch(in, 1, u"100"_s, kB, u"B1"_s, 4);
    addSerials(in, 2, u"100"_s, kC, {u"S1"_s, u"S2"_s, u"S3"_s});
    const qint64 receipt = handNote(NoteType::Receipt, in, kCreditor);
    Doc out = doc({at(kA, 3), at(kB, 2), at(kC, 2)});
    addModel(out, 0, u"100"_s, kA, u"M1"_s, 2);
    addModel(out, 0, u"100"_s, kA, u"M2"_s, 1);
    addBatch(out, 1, u"100"_s, kB, u"B1"_s, 2);
    addSerials(out, 2, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    const qint64 issueNo = handNote(NoteType::Issue, out, kDebtor);

    // The receipt moved A at the average 1,000 and B at 2,000; C had no value yet.
    EXPECT_EQ(noteVoucher(receipt).second, sorted({{kInventory, 14000, 0}, {kCreditor, 0, 14000}}));
    const auto [voucherBefore, issued] = noteVoucher(issueNo);
    EXPECT_EQ(issued, sorted({{kInventory, 0, 7000}, {kDebtor, 7000, 0}}));

    const int tmp = copy(NoteType::Issue, issueNo);
    ASSERT_GT(tmp, 0);
    // The copy holds the note's lines with new row ids and their variant rows under them.
    EXPECT_EQ(rows(uR"sql(SELECT D.K_Code, D.K_Qty1,
            (SELECT COUNT(*) FROM Tmp_Model M WHERE M.TmpDetail_RowId = D.RowID AND M.TmpHeader_id = D.Id),
            (SELECT COUNT(*) FROM Tmp_Exp E WHERE E.TmpDetail_RowId = D.RowID AND E.TmpHeader_id = D.Id),
            (SELECT COUNT(*) FROM Tmp_Serial S WHERE S.TmpDetail_RowId = D.RowID AND S.TmpHeader_id = D.Id)
            FROM TmpDFactor D WHERE D.Id = :T ORDER BY D.K_Code)sql"_s,
                   {{u"T"_s, tmp}}),
              (QStringList{kA + u"|3|2|0|0"_s, kB + u"|2|0|1|0"_s, kC + u"|2|0|0|2"_s}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor T JOIN D_Havaleh D ON D.RowID = T.RowID)sql"_s),
              0);

    const engine::Params t{{u"T"_s, tmp}};
    const auto lineOf = [&](const QString& k) {
        return db
            ->scalar(u"SELECT RowID FROM TmpDFactor WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp}, {u"K"_s, k}})
            .toLongLong();
    };
    const qint64 lineA = lineOf(kA), lineB = lineOf(kB), lineC = lineOf(kC);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 1 WHERE RowID = :R"_s, {{u"R"_s, lineA}});
    db->exec(u"DELETE FROM Tmp_Model WHERE TmpHeader_id = :T AND M_Code = 'M2'"_s, t);
    db->exec(u"UPDATE Tmp_Model SET Qty = 1 WHERE TmpHeader_id = :T"_s, t);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 3 WHERE RowID = :R"_s, {{u"R"_s, lineB}});
    db->exec(u"UPDATE Tmp_Exp SET Qty = 3 WHERE TmpHeader_id = :T"_s, t);
    db->exec(u"DELETE FROM TmpDFactor WHERE RowID = :R"_s, {{u"R"_s, lineC}});
    const Doc copyDoc{tmp, {addLine(tmp, at(kA, 1))}};
    addModel(copyDoc, 0, u"100"_s, kA, u"M2"_s, 1);

    ASSERT_EQ(correct(NoteType::Issue, tmp, issueNo, kDebtor), CorrectionDone);
    expectConsistent();
    EXPECT_FALSE(tmpExists(tmp));
    EXPECT_EQ(rows(uR"sql(SELECT NuGhabz, Type_ghabz, GH_Kind, GH_Date, Items, SenderName, ReceiverName,
            Taraf_AccCode FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                   {{u"N"_s, issueNo}}),
              QStringList{u"%1|1|7|1403/02/01|3|تحويل دهنده|تحويل گيرنده|%2"_s.arg(issueNo).arg(kDebtor)});
    const qint64 g = noteId(issueNo);
    EXPECT_EQ(
        rows(u"SELECT K_Code, K_Qty1, Arzesh FROM D_Havaleh WHERE Id_Havaleh = :G ORDER BY K_Code, RowID"_s,
             {{u"G"_s, g}}),
        (QStringList{kA + u"|1|10000000"_s, kA + u"|1|10000000"_s, kB + u"|3|60000000"_s}));
    EXPECT_EQ(rows(uR"sql(SELECT K_Code, M_Code, Qty FROM M_Havaleh WHERE ID_Havaleh = :G UNION ALL
            SELECT K_Code, BatchNo, Qty FROM Exp_Havaleh WHERE ID_Havaleh = :G UNION ALL
            SELECT K_Code, SerialNu, 1 FROM S_Havaleh WHERE ID_Havaleh = :G ORDER BY 1, 2)sql"_s,
                   {{u"G"_s, g}}),
              (QStringList{kA + u"|M1|1"_s, kA + u"|M2|1"_s, kB + u"|B1|3"_s}));
    // Stocks: A 10 + 6 − 2, B 5 + 4 − 3, C all three back.
    EXPECT_EQ(stock(kA), 14);
    EXPECT_EQ(stock(kB), 6);
    EXPECT_EQ(stock(kC), 3);
    EXPECT_EQ(rows(uR"sql(SELECT M_Code, Mojodi FROM Model_Inventory WHERE A_Code = '100' UNION ALL
            SELECT BatchNo, Mojodi FROM Exp_Inventory WHERE A_Code = '100' UNION ALL
            SELECT SerialNu, Mojodi FROM S_Inventory WHERE A_Code = '100' ORDER BY 1)sql"_s),
              (QStringList{u"B1|1"_s, u"M1|3"_s, u"M2|1"_s, u"S1|1"_s, u"S2|1"_s, u"S3|1"_s}));
    // The voucher: the same voucher, now A 2 at 1,000 and B 3 at 2,000.
    const auto [voucherAfter, corrected] = noteVoucher(issueNo);
    EXPECT_EQ(voucherAfter, voucherBefore);
    EXPECT_EQ(corrected, sorted({{kInventory, 0, 8000}, {kDebtor, 8000, 0}}));
}

// A receipt by hand corrected: raised and a line of another item added; its voucher follows.
TEST_P(WarehouseNoteTest, AReceiptNoteCorrectedMovesStockAndVoucher)
{
    const qint64 receipt = handNote(NoteType::Receipt, doc({at(kA, 4, 0, u"101"_s)}), kCreditor);
    const int tmp = copy(NoteType::Receipt, receipt);
    ASSERT_GT(tmp, 0);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 6 WHERE Id = :T"_s, {{u"T"_s, tmp}});
    addLine(tmp, at(kB, 2, 0, u"101"_s));
    ASSERT_EQ(correct(NoteType::Receipt, tmp, receipt, kCreditor), CorrectionDone);
    expectConsistent();
    EXPECT_EQ(stock(kA, u"101"_s), 6);
    EXPECT_EQ(stock(kB, u"101"_s), 2);
    EXPECT_EQ(rows(u"SELECT K_Code, K_Qty1 FROM D_Resid WHERE Id_Resid = :G ORDER BY K_Code"_s,
                   {{u"G"_s, noteId(receipt)}}),
              (QStringList{kA + u"|6"_s, kB + u"|2"_s}));
    EXPECT_EQ(noteVoucher(receipt).second, sorted({{kInventory, 10000, 0}, {kCreditor, 0, 10000}}));
}

// Each refusal of a correction writes nothing and keeps the copy for another try.
TEST_P(WarehouseNoteTest, ARefusedCorrectionWritesNothingAndKeepsTheCopy)
{
    setFlags(kC, false, false, true);
    Doc in101 = doc({at(kA, 4, 0, u"101"_s), at(kC, 2, 0, u"101"_s)});
    addSerials(in101, 1, u"101"_s, kC, {u"S1"_s, u"S2"_s});
    const qint64 receipt = handNote(NoteType::Receipt, in101, kCreditor);
    const qint64 issueNo = handNote(NoteType::Issue, doc({at(kA, 3, 0, u"101"_s)}), kDebtor);

    struct Case {
        const char* what;
        NoteType type;
        qint64 number;
        const char* change; // applied to the copy (:T its id)
        int code;
    };
    const std::vector<Case> cases = {
        {"a receipt lowered below what was issued since", NoteType::Receipt, receipt,
         "UPDATE TmpDFactor SET K_Qty1 = 2 WHERE Id = :T AND K_Code = '10-023-00000001'",
         CorrectionGoodsShort},
        {"a serial split that does not match", NoteType::Receipt, receipt,
         "UPDATE TmpDFactor SET K_Qty1 = 3 WHERE Id = :T AND K_Code = '10-023-00000003'",
         CorrectionSerialMismatch},
        {"an issue raised above the stock", NoteType::Issue, issueNo,
         "UPDATE TmpDFactor SET K_Qty1 = 5 WHERE Id = :T", CorrectionGoodsShort},
        {"every line deleted", NoteType::Issue, issueNo, "DELETE FROM TmpDFactor WHERE Id = :T",
         CorrectionNoLines},
        {"a line without quantity", NoteType::Issue, issueNo,
         "UPDATE TmpDFactor SET K_Qty1 = 0 WHERE Id = :T", CorrectionFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int tmp = copy(c.type, c.number);
        ASSERT_GT(tmp, 0);
        db->exec(QString::fromUtf8(c.change), {{u"T"_s, tmp}});
        const State before = state(c.number);
        const QStringList copyLines =
            rows(u"SELECT RowID, K_Qty1 FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
        EXPECT_EQ(correct(c.type, tmp, c.number, c.type == NoteType::Receipt ? kCreditor : kDebtor), c.code);
        EXPECT_EQ(state(c.number), before);
        EXPECT_TRUE(tmpExists(tmp));
        EXPECT_EQ(rows(u"SELECT RowID, K_Qty1 FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}), copyLines);
    }
    // The shortage list of the refused receipt names A in warehouse 101: 1 after the change.
    const int tmp = copy(NoteType::Receipt, receipt);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 2 WHERE Id = :T AND K_Code = :K"_s,
             {{u"T"_s, tmp}, {u"K"_s, kA}});
    const QVector<StockAfterRow> shortRows =
        stockAfterChange(*db, StockLevel::Goods, StockChange{tmp, +1, NoteType::Receipt, receipt});
    ASSERT_EQ(shortRows.size(), 1);
    EXPECT_EQ(shortRows[0].kCode, kA);
    EXPECT_EQ(shortRows[0].after, -1);
}

// Notes written by a document, missing notes and finalised vouchers are refused for correction and void.
TEST_P(WarehouseNoteTest, NotesNotEnteredByHandAndMissingNotesAreRefused)
{
    // Note 1 is the fixture's purchase (GH_Kind 2).
    const State before = state(1);
    const int tmp = copy(NoteType::Receipt, 1);
    ASSERT_GT(tmp, 0); // any note can be viewed
    EXPECT_EQ(correct(NoteType::Receipt, tmp, 1, kCreditor), CorrectionAutomatic);
    EXPECT_EQ(voidIt(NoteType::Receipt, 1), VoidAutomatic);
    EXPECT_EQ(copy(NoteType::Issue, 1), ViewNoteMissing); // a receipt is not an issue
    EXPECT_EQ(correct(NoteType::Issue, tmp, 1, kDebtor), CorrectionNoNote);
    EXPECT_EQ(voidIt(NoteType::Issue, 1), VoidNoNote);
    EXPECT_EQ(copy(NoteType::Receipt, 999), ViewNoteMissing);
    EXPECT_EQ(state(1), before);

    // A note whose voucher was finalised is neither corrected nor voided.
    const qint64 issueNo = handNote(NoteType::Issue, doc({at(kA, 1)}), kDebtor);
    db->exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, noteVoucher(issueNo).first}});
    const int issueCopy = copy(NoteType::Issue, issueNo);
    const State posted = state(issueNo);
    EXPECT_EQ(correct(NoteType::Issue, issueCopy, issueNo, kDebtor), CorrectionFailed);
    EXPECT_EQ(voidIt(NoteType::Issue, issueNo), VoidFailed);
    EXPECT_EQ(state(issueNo), posted);
}

// Voiding: an issue's stock comes back and its voucher goes; a receipt whose serial was issued since is
// refused with -9 and the serial void list names it; a note voided meanwhile answers -1 to a correction.
TEST_P(WarehouseNoteTest, AVoidTakesTheNoteBackOrIsRefusedWithItsShortage)
{
    setFlags(kC, false, false, true);
    Doc first = doc({at(kC, 2)});
    addSerials(first, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    handNote(NoteType::Receipt, first, kCreditor);
    Doc second = doc({at(kC, 1)});
    addSerials(second, 0, u"100"_s, kC, {u"S3"_s});
    const qint64 receipt = handNote(NoteType::Receipt, second, kCreditor);
    Doc out = doc({at(kC, 1), at(kA, 2)});
    addSerials(out, 0, u"100"_s, kC, {u"S3"_s});
    const qint64 issueNo = handNote(NoteType::Issue, out, kDebtor);

    const State before = state(receipt);
    EXPECT_EQ(voidIt(NoteType::Receipt, receipt), VoidSerialShort);
    EXPECT_EQ(state(receipt), before);
    const engine::ResultSet list = db->selectFunction(u"LessS_OD_ResidAnbar"_s, {{u"NuGhabz"_s, receipt}});
    ASSERT_EQ(list.rowCount(), 1);
    const int serialColumn = list.columnIndex(u"SerialNu"_s);
    ASSERT_GE(serialColumn, 0);
    EXPECT_EQ(list.rows[0][serialColumn].toString().trimmed(), u"S3"_s);

    const int tmp = copy(NoteType::Issue, issueNo);
    EXPECT_EQ(voidIt(NoteType::Issue, issueNo), VoidDone);
    expectConsistent();
    EXPECT_EQ(stock(kA), 10);
    EXPECT_EQ(stock(kC), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = %1"_s.arg(issueNo)), 0);
    EXPECT_EQ(noteVoucher(issueNo).first, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM LinkNumber WHERE NuGhabz = %1"_s.arg(issueNo)), 0);
    // The copy made before the void finds no note any more.
    EXPECT_EQ(correct(NoteType::Issue, tmp, issueNo, kDebtor), CorrectionNoNote);
    EXPECT_TRUE(tmpExists(tmp));
    // With the issue gone the receipt can go too.
    EXPECT_EQ(voidIt(NoteType::Receipt, receipt), VoidDone);
    expectConsistent();
    EXPECT_EQ(stock(kC), 2);
}

// Under periodic inventory a note by hand posts nothing, and its correction neither.
TEST_P(WarehouseNoteTest, PeriodicInventoryPostsNoVoucher)
{
    setCompany(QVariant());
    const qint64 issueNo = handNote(NoteType::Issue, doc({at(kA, 2)}), kDebtor);
    EXPECT_EQ(noteVoucher(issueNo).first, 0);
    const int tmp = copy(NoteType::Issue, issueNo);
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 1 WHERE Id = :T"_s, {{u"T"_s, tmp}});
    ASSERT_EQ(correct(NoteType::Issue, tmp, issueNo, kDebtor), CorrectionDone);
    EXPECT_EQ(noteVoucher(issueNo).first, 0);
    EXPECT_EQ(stock(kA), 9);
}

// Stock transfers: both notes written and recorded, the average kept; voiding takes both back, and a
// transfer whose goods or serials have left the destination since is refused with nothing changed.
TEST_P(WarehouseNoteTest, ATransferMovesStockAndItsVoidTakesBothNotesBackOrIsRefusedByTheDestination)
{
    setFlags(kC, false, false, true);
    Doc in = doc({at(kC, 2)});
    addSerials(in, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
    handNote(NoteType::Receipt, in, kCreditor);
    const double stockA = stock(kA);

    const auto transfer = [&](const Doc& d) {
        engine::Transaction t(*db);
        const TransferResult r = writeStockTransfer(*db, {d.header, u"100"_s, u"101"_s, u"1403/02/05"_s,
                                                          u"انتقال"_s, u"1"_s});
        t.commit();
        return r;
    };
    // An item short at the source is refused with nothing written, the temporary document kept.
    Doc tooMuch = doc({at(kA, stockA + 1)});
    const State empty = state(0);
    EXPECT_EQ(transfer(tooMuch).refusal, StockRefusal::GoodsShort);
    EXPECT_EQ(state(0), empty);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TransAnbar"_s), 0);
    EXPECT_TRUE(tmpExists(tooMuch.header));
    // So is a document another live workstation holds, that workstation named.
    {
        auto elsewhere = inst->connect(u"Shop_1403"_s, {u"9"_s, u"outlet"_s, u"another-workstation"_s});
        Doc held = doc({at(kA, 1)});
        db->exec(u"UPDATE TmpHFactor SET Holder_Session = :S WHERE Id = :T"_s,
                 {{u"S"_s, elsewhere->sessionId()}, {u"T"_s, held.header}});
        const TransferResult r = transfer(held);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.heldBy.host, u"another-workstation"_s);
        EXPECT_EQ(state(0), empty);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TransAnbar"_s), 0);
        EXPECT_TRUE(tmpExists(held.header));
    }

    Doc goods = doc({at(kA, 3)});
    const TransferResult a = transfer(goods);
    ASSERT_TRUE(a.ok()) << int(a.refusal);
    Doc serial = doc({at(kC, 1)});
    addSerials(serial, 0, u"100"_s, kC, {u"S2"_s});
    const TransferResult c = transfer(serial);
    ASSERT_TRUE(c.ok()) << int(c.refusal);
    expectConsistent();
    EXPECT_EQ(stock(kA), stockA - 3);
    EXPECT_EQ(stock(kA, u"101"_s), 3);
    EXPECT_EQ(stock(kC, u"101"_s), 1);
    EXPECT_FALSE(tmpExists(goods.header));
    EXPECT_EQ(rows(u"SELECT Ha_Nu, Re_Nu, S_ACode, D_ACode, T_SabtDate FROM TransAnbar WHERE T_Id = :T"_s,
                   {{u"T"_s, a.id}}),
              QStringList{u"%1|%2|100|101|1403/02/05"_s.arg(a.issueNumber).arg(a.receiptNumber)});
    EXPECT_EQ(rows(u"SELECT GH_Kind, Type_ghabz FROM H_Ghabz WHERE NuGhabz IN (:I, :R) ORDER BY Type_ghabz"_s,
                   {{u"I"_s, a.issueNumber}, {u"R"_s, a.receiptNumber}}),
              (QStringList{u"6|0"_s, u"6|1"_s}));
    // Transfers post nothing: the goods stay in the one inventory account.
    EXPECT_EQ(noteVoucher(a.receiptNumber).first, 0);

    const auto voidTransfer = [&](qint64 id) {
        return db->call(u"Del_TransAnbar;1"_s, {{u"TransId"_s, id}, {u"CHK_Ctrl"_s, true}}).returnValue;
    };
    EXPECT_EQ(voidTransfer(a.id + c.id + 100), TransferVoidMissing);

    // Goods and a serial issued from the destination since: each void refused by the destination.
    Doc outA = doc({at(kA, 2, 0, u"101"_s)});
    handNote(NoteType::Issue, outA, kDebtor);
    // Another serial in the destination keeps its goods quantity: the serial itself is what is short.
    Doc other = doc({at(kC, 1, 0, u"101"_s)});
    addSerials(other, 0, u"101"_s, kC, {u"S9"_s});
    handNote(NoteType::Receipt, other, kCreditor);
    Doc outC = doc({at(kC, 1, 0, u"101"_s)});
    addSerials(outC, 0, u"101"_s, kC, {u"S2"_s});
    handNote(NoteType::Issue, outC, kDebtor);
    const State before = state(0);
    EXPECT_EQ(voidTransfer(a.id), TransferVoidGoodsShort);
    EXPECT_EQ(voidTransfer(c.id), TransferVoidSerialShort);
    EXPECT_EQ(state(0), before);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TransAnbar"_s), 2);

    // With the serial back in the destination the transfer goes, both notes with it.
    Doc back = doc({at(kC, 1, 0, u"101"_s)});
    addSerials(back, 0, u"101"_s, kC, {u"S2"_s});
    handNote(NoteType::Receipt, back, kCreditor);
    EXPECT_EQ(voidTransfer(c.id), TransferVoidDone);
    expectConsistent();
    EXPECT_EQ(stock(kC, u"101"_s), 1);
    EXPECT_EQ(stock(kC), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz IN (%1, %2)"_s.arg(c.issueNumber)
                        .arg(c.receiptNumber)),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TransAnbar WHERE T_Id = %1"_s.arg(c.id)), 0);
    EXPECT_EQ(voidTransfer(c.id), TransferVoidMissing);
}

OUTLET_ON_ALL_ENGINES(WarehouseNoteTest);

} // namespace
