/*
 * Turns one scanned code into a temporary invoice line: the code is split into user code and
 * remainder, the item is looked up and checked against the warehouse, and then the line and its
 * serial or batch row are written. The checks come first and each ends in ctx.fail with its own
 * kind of negative result; the steps after a check rely on ctx.fail not returning, since they read
 * row 0 of results that could otherwise be empty. The line is settled before the sub-row because
 * Tmp_Serial and Tmp_Exp store its RowID.
 */
#include "CompositeBarcode.h"

#include "InvoiceIds.h"
#include "InvoiceTotals.h"
#include "TmpInvoiceProcedures.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

// Reads nothing from the connection and answers the struct's defaults, a user code of 6 characters
// and any total length, so the serial or batch part starts at index 6.
CompositeBarcodeSettings readCompositeBarcodeSettings(engine::Connection&)
{
    return {};
}

namespace
{

int N_TmpBill_Record_BAB(engine::ProcedureContext& ctx)
{
    const qint64 header = ctx.param(u"Tmp_Id"_s).toLongLong();
    const QString anbar = engine::args::text(ctx, u"A_Code"_s);
    const QString kind = engine::args::text(ctx, u"BAB_Kind"_s).toUpper();
    const QString code = engine::args::text(ctx, u"BAB_Code"_s);
    if (ctx.db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, header}}).isEmpty() ||
        ctx.db.query(uR"sql(SELECT 1 FROM AnbarId WHERE A_Code = :A)sql"_s, {{u"A"_s, anbar}}).isEmpty())
        ctx.fail(CompositeInsertFailed);
    const CompositeBarcodeSettings s = readCompositeBarcodeSettings(ctx.db);
    // A BABE_BarLen of 0 switches the total-length test off; any other value must at least hold
    // the user code, or the split below has nothing to cut from.
    if (kind != u"E" || s.BABE_UserCodeLen <= 0 || (s.BABE_BarLen != 0 && s.BABE_BarLen < s.BABE_UserCodeLen))
        ctx.fail(CompositeBadSettings);
    // With the defaults 6 and 0, "123456AB7" passes and splits into "123456" and "AB7", while
    // "12345" is refused as too short.
    if (code.size() < s.BABE_UserCodeLen || (s.BABE_BarLen != 0 && code.size() != s.BABE_BarLen))
        ctx.fail(CompositeBadLength);
    const QString userCode = code.left(s.BABE_UserCodeLen);
    const QString part = code.mid(s.BABE_UserCodeLen);

    // Held is counted inside the item's own row, so an unknown user code (no row) and an item the
    // warehouse does not hold (a row with Held 0) get different answers.
    const engine::ResultSet item = ctx.db.query(uR"sql(
        SELECT K.K_Code, K.Active, K.Serial_flag, K.Exp_Flag, K.K_PrFo,
               (SELECT COUNT(*) FROM Inventory I WHERE I.A_Code = :A AND I.K_Code = K.K_Code) AS Held
        FROM KalaId K WHERE K.K_CodeUser = :U)sql"_s,
                                                {{u"U"_s, userCode}, {u"A"_s, anbar}});
    if (item.isEmpty())
        ctx.fail(CompositeNoUserCode);
    if (item.value(0, u"Active"_s).toInt() != 1 || item.value(0, u"Held"_s).toInt() == 0)
        ctx.fail(CompositeNotInWarehouse);
    const QString kala = item.value(0, u"K_Code"_s).toString();
    const bool serial = item.value(0, u"Serial_flag"_s).toInt() == 1;
    // Serial tracking wins: an item with both flags set is handled as a serial item and its
    // remainder is never looked up as a batch.
    const bool batch = !serial && item.value(0, u"Exp_Flag"_s).toInt() == 1;
    // The two sides are equal in just the two bad cases: a tracked item with no remainder, and an
    // untracked item with one.
    if ((serial || batch) == part.isEmpty())
        ctx.fail(CompositeBadLength);

    // Shared by the lookups below; the stock queries do not use :H and the line query does not use
    // :P.
    const engine::Params key{{u"A"_s, anbar}, {u"K"_s, kala}, {u"P"_s, part}, {u"H"_s, header}};
    engine::ResultSet variant;
    if (serial) {
        // The serial must still be in stock (Mojodi above 0). BWar and EWar are kept for the
        // Tmp_Serial row written at the end.
        variant = ctx.db.query(uR"sql(
            SELECT BWar, EWar FROM S_Inventory WHERE A_Code = :A AND K_Code = :K AND SerialNu = :P AND Mojodi > 0)sql"_s,
                               key);
        if (variant.isEmpty())
            ctx.fail(CompositeNoSerial);
        if (!ctx.db
                 .query(uR"sql(
            SELECT 1 FROM Tmp_Serial WHERE TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND SerialNu = :P)sql"_s,
                        key)
                 .isEmpty())
            ctx.fail(CompositeSerialTaken);
    } else if (batch) {
        // The four dates found here are copied into a new Tmp_Exp row, so that row carries the
        // stock's dates and not the caller's.
        variant = ctx.db.query(uR"sql(
            SELECT Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate FROM Exp_Inventory
            WHERE A_Code = :A AND K_Code = :K AND BatchNo = :P)sql"_s,
                               key);
        if (variant.isEmpty())
            ctx.fail(CompositeNoBatch);
    }

    const double given = ctx.param(u"K_Qty"_s).toDouble();
    // A serial counts as one piece whatever K_Qty says; otherwise 0 or a negative quantity becomes
    // 1, and 2.5 stays 2.5.
    const double qty = serial || given <= 0 ? 1 : given;
    // Only item lines (K_Kind 'F') are candidates, and the lowest RowID is taken when several
    // match, so repeated scans add to the same line.
    const engine::ResultSet existing = ctx.db.query(uR"sql(
        SELECT RowID FROM TmpDFactor WHERE Id = :H AND A_Code = :A AND K_Code = :K AND K_Kind = 'F'
        ORDER BY RowID LIMIT 1)sql"_s,
                                                    key);
    qint64 rowId = 0;
    if (!existing.isEmpty()) {
        rowId = existing.rows[0][0].toLongLong();
        // The package count follows the new quantity; the totals are the database's.
        const QVariant box =
            ctx.db.scalar(uR"sql(SELECT K_NuInBox FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kala}});
        // Rounding the sum to thousandths stops binary residue from piling up over scans: 0.1 +
        // 0.2 is stored as 0.3.
        const double newQty = keptQuantity(
            ctx.db.scalar(uR"sql(SELECT K_Qty1 FROM TmpDFactor WHERE RowID = :R)sql"_s, {{u"R"_s, rowId}})
                .toDouble() +
            qty);
        ctx.db.exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2 WHERE RowID = :R)sql"_s,
                    {{u"Q"_s, newQty}, {u"Q2"_s, packageCount(newQty, box.toDouble())}, {u"R"_s, rowId}});
    } else {
        NewTmpLine line;
        line.header = header;
        line.anbar = anbar;
        line.kala = kala;
        line.qty = qty;
        // A barcode carries no price: the item's sale list price unless the caller gives one.
        const qint64 price = engine::args::money(ctx, u"Price"_s);
        line.price = price > 0 ? price : engine::args::moneyOf(item.value(0, u"K_PrFo"_s));
        line.takhfif = engine::args::money(ctx, u"Takhfif"_s);
        line.tax = engine::args::money(ctx, u"K_Tax"_s);
        line.duty = engine::args::money(ctx, u"K_Duty"_s);
        line.profit = engine::args::money(ctx, u"K_Profit"_s);
        // rowId is handed in to receive the new line's RowID, which the sub-row inserts and Id_NIR
        // need.
        if (insertTmpBillLine(ctx.db, line, rowId) != TmpLineAdded)
            ctx.fail(CompositeInsertFailed);
    }
    if (serial) {
        ctx.db.exec(uR"sql(
            INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
            VALUES (:Id, :H, :R, :A, :K, :P, :B, :E))sql"_s,
                    {{u"Id"_s, newSubRowId(ctx.db, SubRow::Serial)},
                     {u"H"_s, header},
                     {u"R"_s, rowId},
                     {u"A"_s, anbar},
                     {u"K"_s, kala},
                     {u"P"_s, part},
                     {u"B"_s, variant.value(0, u"BWar"_s)},
                     {u"E"_s, variant.value(0, u"EWar"_s)}});
    } else if (batch) {
        // Batch rows are kept per line and batch number: scanning 3 and then 2 of one batch leaves
        // a single row of 5, while another batch of the same item gets its own row under the same
        // line.
        const engine::Params batchKey{{u"H"_s, header}, {u"R"_s, rowId}, {u"P"_s, part}};
        const QVariant batchRow = ctx.db.scalar(uR"sql(
            SELECT AutoId FROM Tmp_Exp WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND BatchNo = :P)sql"_s,
                                                batchKey);
        if (batchRow.isValid() && !batchRow.isNull())
            ctx.db.exec(uR"sql(UPDATE Tmp_Exp SET Qty = Qty + :Q WHERE AutoId = :Id)sql"_s,
                        {{u"Q"_s, qty}, {u"Id"_s, batchRow}});
        else
            ctx.db.exec(uR"sql(
                INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date,
                    Manu_Shdate, Exp_Date, Exp_ShDate, Qty)
                VALUES (:Id, :H, :R, :A, :K, :P, :MD, :MS, :ED, :ES, :Q))sql"_s,
                        {{u"Id"_s, newSubRowId(ctx.db, SubRow::Exp)},
                         {u"H"_s, header},
                         {u"R"_s, rowId},
                         {u"A"_s, anbar},
                         {u"K"_s, kala},
                         {u"P"_s, part},
                         {u"MD"_s, variant.value(0, u"Manu_Date"_s)},
                         {u"MS"_s, variant.value(0, u"Manu_Shdate"_s)},
                         {u"ED"_s, variant.value(0, u"Exp_Date"_s)},
                         {u"ES"_s, variant.value(0, u"Exp_ShDate"_s)},
                         {u"Q"_s, qty}});
    }
    // A double holds every whole number up to 2^53 exactly, far above kMaxLineRowId, so the id
    // loses nothing here.
    ctx.setOutput(u"Id_NIR"_s, double(rowId));
    return CompositeLineAdded;
}

} // namespace

void registerCompositeBarcode()
{
    engine::procedures().add(u"N_TmpBill_Record_BAB"_s, N_TmpBill_Record_BAB);
}

} // namespace server::invoices
