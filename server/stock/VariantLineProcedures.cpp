/*
 * Adds one batch-split row or one serial row to a temporary document line after checking it
 * against stock. Both procedures start a parameter set with header, warehouse and item, have
 * lineKeyRefused test it, then extend the same set into the values of their INSERT. The checks
 * stand before the new id is asked for and the row written. The batch path also asks
 * batchDatesDiffer, which reads stock and the document's earlier split rows.
 */
#include "VariantLineProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;
using invoices::SubRow;

namespace
{

// As text this sorts before any real date, so comparing it would make a start of "1403/05/01" look
// later than an end that is not set.
const QString kNoWarranty = u"0000/00/00"_s;

// "yyyy/MM/dd" (or "yyyy-MM-dd") to the stored "yyyy-MM-dd"; empty when it is no date.
QString storedDate(const QString& text)
{
    // With one separator a single format parses both spellings: "2024/03/05" gives "2024-03-05",
    // while "2024/02/30" is no calendar day and gives an empty text, which the caller refuses.
    QString t = text.trimmed();
    t.replace(u'/', u'-');
    const QDate d = QDate::fromString(t, u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

bool lineKeyRefused(ProcedureContext& ctx, const Params& key, double line)
{
    return line < 0 || invoices::lineRowIdBeyondLimit(line) ||
           args::countRows(ctx.db, uR"sql(
               SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                           key) == 0;
}

int nTmpFactorExp(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const qint64 header = ctx.param(u"TmpHeader_id"_s).toLongLong();
    const double line = ctx.param(u"TmpDetail_RowId"_s).toDouble();
    const QString kala = args::text(ctx, u"K_Code"_s);
    const QString batch = args::text(ctx, u"BatchNo"_s);
    const double qty = ctx.param(u"Qty"_s).toDouble();
    Params row{{u"H"_s, header}, {u"A"_s, args::text(ctx, u"A_Code"_s)}, {u"K"_s, kala}};
    // Written as !(qty > 0) so that a NaN is refused too; a missing quantity reads as 0 and fails
    // here as well.
    if (!(qty > 0) || batch.isEmpty() || lineKeyRefused(ctx, row, line))
        ctx.fail(TmpExpRefused);
    const QString manu = storedDate(args::text(ctx, u"Manu_Date"_s));
    const QString expiry = storedDate(args::text(ctx, u"Exp_Date"_s));
    const QString manuSh = args::text(ctx, u"Manu_Shdate"_s);
    const QString expSh = args::text(ctx, u"Exp_ShDate"_s);
    // The stored form is zero-padded, year first, so < on the texts orders the dates; equal dates
    // are refused. The Solar pair is not ordered, only required and matched with the batch's known
    // dates, which are queried last.
    if (manu.isEmpty() || expiry.isEmpty() || manuSh.isEmpty() || expSh.isEmpty() || !(manu < expiry) ||
        batchDatesDiffer(db, header, kala, batch, manuSh, expSh))
        ctx.fail(TmpExpRefused);
    const qint64 id = invoices::newSubRowId(db, SubRow::Exp);
    row.insert(u"Id"_s, id);
    row.insert(u"R"_s, qint64(line));
    row.insert(u"B"_s, batch);
    row.insert(u"MD"_s, manu);
    row.insert(u"MS"_s, manuSh);
    row.insert(u"ED"_s, expiry);
    row.insert(u"ES"_s, expSh);
    row.insert(u"Q"_s, qty);
    row.insert(u"N"_s, args::optionalText(ctx, u"Exp_Note"_s));
    db.exec(uR"sql(
        INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date,
            Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note)
        VALUES (:Id, :H, :R, :A, :K, :B, :MD, :MS, :ED, :ES, :Q, :N))sql"_s,
            row);
    ctx.setOutput(u"Id_NIR"_s, double(id));
    return TmpExpAdded;
}

int nTmpFactorSerial(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const double line = ctx.param(u"TmpDetail_RowId"_s).toDouble();
    const QString serial = args::text(ctx, u"SerialNu"_s);
    const QString start = args::text(ctx, u"BWar"_s);
    const QString end = args::text(ctx, u"EWar"_s);
    Params row{{u"H"_s, ctx.param(u"TmpHeader_id"_s).toLongLong()},
               {u"A"_s, args::text(ctx, u"A_Code"_s)},
               {u"K"_s, args::text(ctx, u"K_Code"_s)}};
    // Solar texts of one format order as their dates; "0000/00/00" is no warranty.
    const bool bothDates = !start.isEmpty() && !end.isEmpty() && start != kNoWarranty && end != kNoWarranty;
    // A start equal to the end passes; a start or end standing alone is not compared.
    if (serial.isEmpty() || lineKeyRefused(ctx, row, line) || (bothDates && start > end))
        ctx.fail(TmpSerialRefused);
    const qint64 id = invoices::newSubRowId(db, SubRow::Serial);
    row.insert(u"Id"_s, id);
    row.insert(u"R"_s, qint64(line));
    row.insert(u"S"_s, serial);
    row.insert(u"BW"_s, args::textOrNull(start));
    row.insert(u"EW"_s, args::textOrNull(end));
    db.exec(uR"sql(
        INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
        VALUES (:Id, :H, :R, :A, :K, :S, :BW, :EW))sql"_s,
            row);
    ctx.setOutput(u"Id_NIR"_s, double(id));
    return TmpSerialAdded;
}

} // namespace

bool batchDatesDiffer(engine::Connection& db, qint64 tmpHeader, const QString& kCode, const QString& batch,
                      const QString& manuShDate, const QString& expShDate)
{
    const Params p{
        {u"H"_s, tmpHeader}, {u"K"_s, kCode}, {u"B"_s, batch}, {u"MS"_s, manuShDate}, {u"ES"_s, expShDate}};
    // A null date counts as '', so a known row without dates differs from a date given here; a
    // bare <> would yield null and miss the row. The document's own rows are counted only when
    // stock shows no difference.
    return args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM Exp_Inventory
        WHERE K_Code = :K AND BatchNo = :B
            AND (COALESCE(Manu_Shdate, '') <> :MS OR COALESCE(Exp_ShDate, '') <> :ES))sql"_s,
                           p) > 0 ||
           args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM Tmp_Exp
        WHERE TmpHeader_id = :H AND K_Code = :K AND BatchNo = :B
            AND (COALESCE(Manu_Shdate, '') <> :MS OR COALESCE(Exp_ShDate, '') <> :ES))sql"_s,
                           p) > 0;
}

void registerVariantLineProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"N_Tmp_FactorExp"_s, nTmpFactorExp);
    reg.add(u"N_Tmp_FactorSerial"_s, nTmpFactorSerial);
}

} // namespace server::stock
