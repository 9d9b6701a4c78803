/*
 * Builds temporary documents row by row in the test database, hands them to the stock service and
 * reads the resulting stock back. A test describes its lines, doc inserts them and keeps their
 * ids, and the model, batch and serial helpers attach splits to a row by its position. The note is
 * then written from the header id alone, so splits have to be in place before receive or issue is
 * called. Writing and voiding commit only on success, which lets a test compare footprints taken
 * before and after a refusal.
 */
#pragma once

// The temporary store's fixture (items A, B and C in warehouses 100 and 101, both controlling stock) with
// the stock service: temporary documents with their variant sub-rows, notes written and voided in a
// transaction of their own, and the stock tables read back.

#include "server/invoices/InvoicesFixture.h"

#include "server/invoices/InvoiceIds.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockValuation.h"

#include <vector>

class StockFixture : public InvoicesFixture
{
public:
    // The price is in the unit averageRials returns: a priced receipt at 250 gives an average of
    // 250.
    static Line at(const QString& kala, double qty, double price = 0,
                   const QString& anbar = QStringLiteral("100"))
    {
        Line l{kala, qty, price};
        l.anbar = anbar;
        return l;
    }
    // A line of kind A with price 0. When the award goes through doc after another line, the
    // parent passed here is replaced, so tests may pass an empty one.
    static Line award(const QString& kala, double qty, QVariant parent)
    {
        Line l{kala, qty, 0};
        l.kind = QStringLiteral("A");
        l.awardParent = parent;
        return l;
    }

    // The ids are in the order of the lines given to doc, so rows[0] belongs to the first line.
    // The split helpers index into this list.
    struct Doc {
        qint64 header = 0;
        std::vector<qint64> rows;
    };
    // The header comes first because each row is inserted under its id. The lines are copied in
    // the loop so that the parent can be filled in without touching the caller's list.
    Doc doc(const std::vector<Line>& lines)
    {
        Doc d{newHeader(), {}};
        for (Line l : lines) {
            // An award can only name its parent once that row has an id, so it is tied to the
            // first row of the document. An award standing first keeps the parent it came with.
            if (l.kind.isValid() && !d.rows.empty())
                l.awardParent = d.rows.front();
            d.rows.push_back(addLine(d.header, l));
        }
        return d;
    }

    // Sets all three flags at once, so one passed as false is cleared. The flags belong to the
    // item and apply in both warehouses.
    void setFlags(const QString& kala, bool model, bool exp, bool serial)
    {
        db->exec(QStringLiteral(
                     "UPDATE KalaId SET Model_Flag = :M, Exp_Flag = :E, Serial_flag = :S WHERE K_Code = :K"),
                 {{QStringLiteral("M"), int(model)},
                  {QStringLiteral("E"), int(exp)},
                  {QStringLiteral("S"), int(serial)},
                  {QStringLiteral("K"), kala}});
    }

    // A model row of a line, with its colours (code and quantity).
    void addModel(const Doc& d, int line, const QString& anbar, const QString& kala, const QString& model,
                  double qty, const std::vector<std::pair<QString, double>>& colours = {})
    {
        using server::invoices::SubRow;
        // The model row and its colours are committed together, and their ids are drawn in the
        // same transaction.
        engine::Transaction t(*db);
        // Kept in a variable because the colour rows point back to this model row through
        // Model_RowId.
        const qint64 id = server::invoices::newSubRowId(*db, SubRow::Model);
        db->exec(
            QStringLiteral(R"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code,
                M_Code, Qty) VALUES (:Id, :H, :R, :A, :K, :M, :Q))sql"),
            {{QStringLiteral("Id"), id},
             {QStringLiteral("H"), d.header},
             {QStringLiteral("R"), d.rows[line]},
             {QStringLiteral("A"), anbar},
             {QStringLiteral("K"), kala},
             {QStringLiteral("M"), model},
             {QStringLiteral("Q"), qty}});
        // Nothing here checks that the colours add up to the model or the models to the line.
        // Tests use that to build splits the service must refuse.
        for (const auto& [colour, q] : colours)
            db->exec(
                QStringLiteral(R"sql(INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code,
                    M_Code, C_Code, Qty) VALUES (:Id, :MR, :H, :A, :K, :M, :C, :Q))sql"),
                {{QStringLiteral("Id"), server::invoices::newSubRowId(*db, SubRow::Color)},
                 {QStringLiteral("MR"), id},
                 {QStringLiteral("H"), d.header},
                 {QStringLiteral("A"), anbar},
                 {QStringLiteral("K"), kala},
                 {QStringLiteral("M"), model},
                 {QStringLiteral("C"), colour},
                 {QStringLiteral("Q"), q}});
        t.commit();
    }
    // The expiry date can be left out on an issue: the batch in stock keeps the date it was
    // received with, as the split test verifies.
    void addBatch(const Doc& d, int line, const QString& anbar, const QString& kala, const QString& batch,
                  double qty, const QString& expShDate = QStringLiteral("1404/12/29"))
    {
        engine::Transaction t(*db);
        db->exec(
            QStringLiteral(R"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code,
                BatchNo, Manu_Shdate, Exp_ShDate, Qty) VALUES (:Id, :H, :R, :A, :K, :B, '1403/01/01', :E, :Q))sql"),
            {{QStringLiteral("Id"), server::invoices::newSubRowId(*db, server::invoices::SubRow::Exp)},
             {QStringLiteral("H"), d.header},
             {QStringLiteral("R"), d.rows[line]},
             {QStringLiteral("A"), anbar},
             {QStringLiteral("K"), kala},
             {QStringLiteral("B"), batch},
             {QStringLiteral("E"), expShDate},
             {QStringLiteral("Q"), qty}});
        t.commit();
    }
    // One row per serial and no quantity: the number of serials is what has to match the line, so
    // a line of 3 needs three of them.
    void addSerials(const Doc& d, int line, const QString& anbar, const QString& kala,
                    const QStringList& serials)
    {
        engine::Transaction t(*db);
        for (const QString& s : serials)
            db->exec(
                QStringLiteral(R"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code,
                    K_Code, SerialNu, BWar, EWar) VALUES (:Id, :H, :R, :A, :K, :S, '1403/01/01', '1404/01/01'))sql"),
                {{QStringLiteral("Id"), server::invoices::newSubRowId(*db, server::invoices::SubRow::Serial)},
                 {QStringLiteral("H"), d.header},
                 {QStringLiteral("R"), d.rows[line]},
                 {QStringLiteral("A"), anbar},
                 {QStringLiteral("K"), kala},
                 {QStringLiteral("S"), s}});
        t.commit();
    }

    // Uses the fixture's connection unless one is given; a test with several threads passes each
    // thread its own. On a refusal the transaction ends without a commit, which undoes whatever
    // writeNote had already done.
    server::stock::NoteResult write(const server::stock::NoteRequest& r, engine::Connection* c = nullptr)
    {
        engine::Connection& con = c ? *c : *db;
        engine::Transaction t(con);
        const server::stock::NoteResult out = server::stock::writeNote(con, r);
        if (out.ok())
            t.commit();
        return out;
    }
    // A purchase at the lines' net cost, or a note of another kind at the average.
    server::stock::NoteResult receive(const Doc& d,
                                      server::stock::CostBasis cost = server::stock::CostBasis::Priced,
                                      const QString& date = QStringLiteral("1403/01/10"))
    {
        // The number is left at its default, so the note takes the next one from the counter. The
        // lines are found through tmpId.
        server::stock::NoteRequest r;
        r.type = server::stock::NoteType::Receipt;
        r.ghKind = server::stock::GhPurchase;
        r.tmpId = d.header;
        r.date = date;
        r.cost = cost;
        // Makes the line price the item's last purchase price (L_P_Kharid) in the line's
        // warehouse.
        r.lastPrice = server::stock::LastPrice::Purchase;
        return write(r);
    }
    // Dated ten days after the default receipt, so that a plain receive followed by issue is also
    // in date order. The goods leave at the average cost, while the line price becomes the last
    // sale price (L_P_Forosh).
    server::stock::NoteResult issue(const Doc& d,
                                    server::stock::CostBasis cost = server::stock::CostBasis::Average,
                                    const QString& date = QStringLiteral("1403/01/20"))
    {
        server::stock::NoteRequest r;
        r.type = server::stock::NoteType::Issue;
        r.ghKind = server::stock::GhSale;
        r.tmpId = d.header;
        r.date = date;
        r.cost = cost;
        r.lastPrice = server::stock::LastPrice::Sale;
        return write(r);
    }
    // Type and number identify the note together: the number of an issue asked for as a receipt is
    // refused with NoSuchNote.
    server::stock::NoteResult voidNote(server::stock::NoteType type, qint64 number)
    {
        engine::Transaction t(*db);
        const server::stock::NoteResult out = server::stock::voidNote(*db, type, number);
        if (out.ok())
            t.commit();
        return out;
    }

    // Stock of one warehouse only, not the item's total. A null value reads as 0.
    double stock(const QString& kala, const QString& anbar = QStringLiteral("100"))
    {
        return db
            ->scalar(QStringLiteral("SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K"),
                     {{QStringLiteral("A"), anbar}, {QStringLiteral("K"), kala}})
            .toDouble();
    }
    // Runs whatever single-value query it is given; tests use it for row counts too.
    double variantStock(const QString& sql) { return db->scalar(sql).toDouble(); }
    // Rials of the item's moving average unit value.
    double averageRials(const QString& kala)
    {
        // The service returns ten-thousandths of a rial, so 2500000 becomes 250. An item without
        // an average gives -1, which no real price can be confused with.
        return double(server::stock::averageUnitValue(*db, kala).value_or(-10000)) / 10000.0;
    }

    // Each difference is a non-fatal failure, so one run reports them all and the test goes on.
    void expectConsistent()
    {
        const QVector<server::stock::StockDifference> found = server::stock::checkStockConsistency(*db);
        for (const auto& d : found)
            ADD_FAILURE() << d.table.toStdString() << " " << d.key.toStdString() << ": stored " << d.stored
                          << ", computed " << d.computed;
    }

    // Everything a refused write could have left behind.
    struct Footprint {
        // The number is the highest one on a written note, not the counter's position, and the two
        // stocks are those of warehouse 100.
        qint64 notes, lines, savedRows, number;
        double stockA, stockB, variants;
        bool operator==(const Footprint&) const = default;
    };
    // The values are listed in the order of Footprint's members, which must change together. MAX
    // and SUM over an empty table give NULL, hence the count asked first and the COALESCE calls.
    Footprint footprint()
    {
        return {
            count(QStringLiteral("SELECT COUNT(*) FROM H_Ghabz")),
            count(QStringLiteral("SELECT (SELECT COUNT(*) FROM D_Resid) + (SELECT COUNT(*) FROM D_Havaleh)")),
            count(QStringLiteral(
                R"sql(SELECT (SELECT COUNT(*) FROM M_Havaleh) + (SELECT COUNT(*) FROM C_Havaleh)
                    + (SELECT COUNT(*) FROM Exp_Havaleh) + (SELECT COUNT(*) FROM S_Havaleh)
                    + (SELECT COUNT(*) FROM S_Resid))sql")),
            db->scalar(QStringLiteral("SELECT COUNT(*) FROM H_Ghabz")).toLongLong() == 0
                ? 0
                : db->scalar(QStringLiteral("SELECT MAX(NuGhabz) FROM H_Ghabz")).toLongLong(),
            stock(kA),
            stock(kB),
            variantStock(QStringLiteral(R"sql(SELECT COALESCE((SELECT SUM(Mojodi) FROM Model_Inventory), 0)
                    + COALESCE((SELECT SUM(Mojodi) FROM Color_Model_Inventory), 0)
                    + COALESCE((SELECT SUM(Mojodi) FROM Exp_Inventory), 0)
                    + COALESCE((SELECT SUM(Mojodi) FROM S_Inventory), 0))sql"))};
    }
};
