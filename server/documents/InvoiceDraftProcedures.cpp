/*
 * Fills temporary invoices from stored drafts, hand-entered warehouse notes and issued invoices,
 * and in the other direction moves the lines that stock cannot cover out of a temporary invoice
 * into a new order. The procedures share no memory: what ties their steps together is the
 * temporary invoice's Id, which keys TmpHFactor and its lines in TmpDFactor. The draft and note
 * loaders need an existing header without lines, the order maker needs an existing header with
 * lines, and the invoice copier makes its own header. Each procedure does its checks before its
 * first write, and the code after a ctx.fail relies on control not coming back, since it uses the
 * value just tested.
 */
#include "InvoiceDraftProcedures.h"

#include "CorrectionProcedures.h"
#include "DraftProcedures.h"
#include "EditBillProcedures.h"
#include "OutletRequests.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

// The pairs the invoice form loads from: temporary and cancelled invoices, sale and purchase proformas,
// sales orders.
std::optional<DraftKindInfo> loadableKind(engine::ProcedureContext& ctx)
{
    // toInt gives 0 for text that is not a number, so the flags are what tell a bad or empty
    // parameter from a real 0. Without them such text would be looked up as kind 0.
    bool kindOk = false, typeOk = false;
    const int dKind = engine::args::text(ctx, u"D_Kind"_s).toInt(&kindOk);
    const int dType = engine::args::text(ctx, u"D_Type"_s).toInt(&typeOk);
    // Kind 3 is turned away here even where anyDraftKind would know the pair; the caller sees the
    // same refusal as for a draft that does not exist.
    if (!kindOk || !typeOk || dKind == 3)
        return std::nullopt;
    return anyDraftKind(dKind, dType);
}

// Loads a stored draft into a temporary invoice the caller has already created. The checks run
// from the target to the source: the header exists, it has no lines, the draft is found, it is not
// converted, it has lines. Only then are the header fields overwritten and the content copied.
int CDF_Draft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = engine::args::text(ctx, u"TmpId"_s).toLongLong();
    const engine::Params byTmp{{u"Id"_s, tmpId}};
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, byTmp) == 0)
        ctx.fail(CdfDraftNoTmp);
    // The target has to be empty because the load adds lines and never clears old ones; loading
    // twice would otherwise mix two drafts in one invoice.
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, byTmp) > 0)
        ctx.fail(CdfDraftTmpFull);
    const std::optional<DraftKindInfo> kind = loadableKind(ctx);
    bool numberOk = false;
    const qint64 number = engine::args::text(ctx, u"NuDraft"_s).toLongLong(&numberOk);
    if (!kind || !numberOk)
        ctx.fail(CdfDraftMissing);
    // A number alone does not name a draft, so kind and type are part of the key. The outlet
    // condition closes the WHERE clause, which is why the literal ends in AND.
    const engine::ResultSet head = db.query(
        uR"sql(
        SELECT Id, NextStatusKind, Note, TDesc, Usance, Pr_Haz_Haml, Divided_Kind_Haz_Haml, PCode_MarketMan,
            PCode_Messenger
        FROM H_Draft WHERE NuDraft = :Nu AND D_Kind = :K AND D_Type = :T AND )sql"_s +
            notOutletRequestCondition(QString()),
        {{u"Nu"_s, number}, {u"K"_s, QString::number(kind->dKind)}, {u"T"_s, QString::number(kind->dType)}});
    if (head.isEmpty())
        ctx.fail(CdfDraftMissing);
    const engine::Row& h = head.rows[0];
    const qint64 draftId = h[0].toLongLong();
    // A draft counts as converted once NextStatusKind holds anything but blanks; null, empty and
    // all-space values still load.
    if (!h[1].isNull() && !h[1].toString().trimmed().isEmpty())
        ctx.fail(CdfDraftConverted);
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM D_Draft WHERE D_Id = :Id"_s,
                                {{u"Id"_s, draftId}}) == 0)
        ctx.fail(CdfDraftNoLines);
    // Overwrites these header fields even where the draft has none, so a value typed in the
    // temporary invoice before loading does not survive. The spread flag is reduced to 1 or 0,
    // with null becoming 0, while the freight amount goes through as it is.
    db.exec(uR"sql(
        UPDATE TmpHFactor SET Note = :Note, TDesc = :Desc, Usance = :Usance, Pr_Haz_Haml = :Freight,
            Divided_Kind_Haz_Haml = :Spread, PCode_MarketMan = :MM, PCode_Messenger = :Messenger
        WHERE Id = :Id)sql"_s,
            {{u"Id"_s, tmpId},
             {u"Note"_s, engine::args::textOrNull(h[2])},
             {u"Desc"_s, engine::args::textOrNull(h[3])},
             {u"Usance"_s, engine::args::textOrNull(h[4])},
             {u"Freight"_s, h[5]},
             {u"Spread"_s, h[6].toInt() ? 1 : 0},
             {u"MM"_s, engine::args::textOrNull(h[7])},
             {u"Messenger"_s, engine::args::textOrNull(h[8])}});
    copyDraftContentToTmp(db, draftId, tmpId);
    return CdfDraftLoaded;
}

// Splits a temporary invoice: lines whose goods are short in their warehouse leave it and become
// the lines of a new draft of the given kind and type. Whole lines move, not just the missing
// quantity. The draft's header is inserted first without totals, then the lines, then the totals
// are summed from what was stored: a line with Sum_Price 1000, Takhfif 100 and Tax 90 adds 990 to
// Tot_Price.
int CreateNewDraftFromLessKala(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = engine::args::text(ctx, u"TmpId"_s).toLongLong();
    const engine::Params byTmp{{u"Id"_s, tmpId}};
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, byTmp) == 0)
        ctx.fail(LessDraftFailed);
    bool kindOk = false, typeOk = false;
    const int dKind = engine::args::text(ctx, u"D_Kind"_s).toInt(&kindOk);
    const int dType = engine::args::text(ctx, u"D_Type"_s).toInt(&typeOk);
    const std::optional<Type_Draft> pair = kindOk && typeOk ? draftKindOfPair(dKind, dType) : std::nullopt;
    if (!pair)
        ctx.fail(LessDraftFailed);
    const DraftKindInfo info = *draftKind(*pair);
    // The party is optional: an empty one is accepted and the order is stored without it, but a
    // code that is given must exist in Accounting_Code.
    const QString party = engine::args::text(ctx, u"D_TarafAccCode"_s);
    if (!party.isEmpty() &&
        engine::args::countRows(db, u"SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A"_s,
                                {{u"A"_s, party}}) == 0)
        ctx.fail(LessDraftFailed);

    // The goods the warehouses cannot give: every line of such an item in its warehouse moves.
    const engine::ResultSet shortRows = db.selectFunction(u"Less_Mojodi"_s, {{u"TempId"_s, tmpId}});
    const int a = shortRows.columnIndex(u"A_Code"_s), k = shortRows.columnIndex(u"K_Code"_s);
    // Warehouse and item form one key, joined by a control character so that different pairs
    // cannot run together: warehouse 1 with item 23 and warehouse 12 with item 3 would both read
    // 123 without it. Both sides are trimmed here and in the lookup below; trimming only one would
    // make padded codes miss.
    QSet<QString> shortGoods;
    for (const engine::Row& r : shortRows.rows)
        shortGoods.insert(r.value(a).toString().trimmed() + u'\x1f' + r.value(k).toString().trimmed());
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT RowID, A_Code, K_Code FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'F' ORDER BY RowID)sql"_s,
                                             byTmp);
    // Holds the RowIDs to move. Two lines of the same short item in the same warehouse both land
    // here, while the same item in another warehouse stays unless it is short there too.
    QVariantList moving;
    for (const engine::Row& r : lines.rows)
        if (shortGoods.contains(r.value(1).toString().trimmed() + u'\x1f' + r.value(2).toString().trimmed()))
            moving << r.value(0);
    // With nothing short the call is refused, so no order without lines is created.
    if (moving.isEmpty())
        ctx.fail(LessDraftFailed);

    // The number and id are taken only after the last refusal, so a call refused above does not
    // use up a draft number.
    const qint64 number = allocateDraftNumber(db, info);
    const qint64 id = newDraftId(db);
    const auto [when, solar] = draftDateColumns(QVariant());
    db.exec(uR"sql(
        INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Tarikh_Draft, D_Tarikh, Draft_ShDate, Draftt_AccCode,
            Exporter, IsConfirm)
        VALUES (:Id, :K, :T, :Nu, :When, :When, :Solar, :Party, 'APP', 0))sql"_s,
            {{u"Id"_s, id},
             {u"K"_s, QString::number(info.dKind)},
             {u"T"_s, QString::number(info.dType)},
             {u"Nu"_s, number},
             {u"When"_s, when},
             {u"Solar"_s, solar},
             {u"Party"_s, engine::args::textOrNull(party)}});
    for (const QVariant& row : moving) {
        // The order line keeps the temporary line's RowID. The join to KalaId must stay a LEFT
        // JOIN: with an inner join an item without a KalaId row would copy nothing, and the delete
        // that follows would lose the line. Such an item gets a unit ratio of 0 instead.
        db.exec(uR"sql(
            INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh,
                Sum_Price, Tax, Duty, K_Width, K_Height, K_Num, K_Weight, K_Desc)
            SELECT T.RowID, :D, T.A_Code, T.K_Code, T.K_Qty1, T.K_Qty2, COALESCE(K.R_Unit1_2, 0), T.Price,
                T.Takhfif, T.Hazineh, T.Sum_Price, T.K_Tax, T.K_Duty, T.K_Width, T.K_Height, T.K_Num, T.K_Weight,
                T.K_Desc
            FROM TmpDFactor T LEFT JOIN KalaId K ON K.K_Code = T.K_Code WHERE T.RowID = :R AND T.Id = :Id)sql"_s,
                {{u"D"_s, id}, {u"R"_s, row}, {u"Id"_s, tmpId}});
        // Has to follow the insert, which reads its values from this very row.
        db.exec(u"DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :Id"_s, {{u"R"_s, row}, {u"Id"_s, tmpId}});
    }
    // The order's totals are those of its lines.
    db.exec(uR"sql(
        UPDATE H_Draft SET
            Items = (SELECT COUNT(*) FROM D_Draft WHERE D_Id = :D),
            Sum_Price = (SELECT COALESCE(SUM(Sum_Price), 0) FROM D_Draft WHERE D_Id = :D),
            Sum_Takhfif = (SELECT COALESCE(SUM(Takhfif), 0) FROM D_Draft WHERE D_Id = :D),
            Sum_Tax = (SELECT COALESCE(SUM(Tax), 0) FROM D_Draft WHERE D_Id = :D),
            Tot_Price = (SELECT COALESCE(SUM(Sum_Price - Takhfif + Tax), 0) FROM D_Draft WHERE D_Id = :D)
        WHERE Id = :D)sql"_s,
            {{u"D"_s, id}});
    // The column is set to itself, so no value changes here; the statement can matter only for
    // what an update of this row sets off in the database. It stands after the line changes, as in
    // the other procedures below that use it, so keep that order.
    db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :Id)sql"_s, byTmp);
    ctx.setOutput(u"NuDraft"_s, number);
    ctx.setOutput(u"IdDraft"_s, id);
    return LessDraftCreated;
}

// The invoice kinds a note of each direction may become, and the side whose issued lines price them.
std::optional<invoices::InvoiceKind> noteInvoiceKind(stock::NoteType type, const QString& fKind)
{
    // The code is compared without regard to case or outer blanks, and it must fit the direction:
    // "fo" on an issue note gives Sale, but "fo" on a receipt gives no kind and the load is
    // refused.
    const QString k = fKind.trimmed().toLower();
    if (type == stock::NoteType::Issue) {
        if (k == u"fo"_s)
            return invoices::InvoiceKind::Sale;
        if (k == u"bkh"_s)
            return invoices::InvoiceKind::Purchase; // returned at what it was bought for
    } else {
        if (k == u"kh"_s)
            return invoices::InvoiceKind::Purchase;
        if (k == u"bfo"_s)
            return invoices::InvoiceKind::Sale; // taken back at what it was sold for
    }
    return std::nullopt;
}

// The last issued unit price of the item on the pricing side: to `party` when given and found, else out of
// (or into) the line's warehouse; 0 when there is none.
QVariant lastIssuedPrice(engine::Connection& db, const invoices::KindInfo& k, const QString& party,
                         const QVariant& item, const QVariant& warehouse)
{
    // Table and column names cannot be bound as parameters, so they are put into the text from
    // KindInfo, while the values stay bound. The newest invoice wins by date, then by number, then
    // by the highest RowID, so two invoices of the same day still give one definite price.
    const QString sql = uR"sql(
        SELECT D.%1 FROM %2 D JOIN %3 H ON H.%4 = D.%4
        WHERE D.K_Code = :K AND D.K_Kind = 'F' AND %5
        ORDER BY H.%6 DESC, H.%7 DESC, D.RowID DESC LIMIT 1)sql"_s;
    const auto ask = [&](const QString& where, const engine::Params& p) {
        return db.scalar(sql.arg(QLatin1String(k.priceColumn), QLatin1String(k.linesTable),
                                 QLatin1String(k.headerTable), QLatin1String(k.idColumn), where,
                                 QLatin1String(k.dateColumn), QLatin1String(k.numberColumn)),
                         p);
    };
    // The party's own price comes first. Only a null result falls through to the warehouse query,
    // which takes invoices of any party; a stored price of 0 is an answer and is returned as it
    // is.
    if (!party.isEmpty()) {
        const QVariant v =
            ask(u"H.%1 = :P"_s.arg(QLatin1String(k.partyColumn)), {{u"K"_s, item}, {u"P"_s, party}});
        if (!v.isNull())
            return v;
    }
    const QVariant v = ask(u"D.A_Code = :A"_s, {{u"K"_s, item}, {u"A"_s, warehouse}});
    return v.isNull() ? QVariant(0) : v;
}

// Builds the procedure for one note direction. The lambda is stored in the registry and runs long
// after this function returns, so it captures by value; capturing the two parameter names by
// reference would leave it reading destroyed strings.
engine::Procedure loadNote(stock::NoteType type, const QString& numberParam, const QString& partyParam)
{
    return [=](engine::ProcedureContext& ctx) {
        engine::Connection& db = ctx.db;
        const qint64 tmpId = engine::args::text(ctx, u"TmpId"_s).toLongLong();
        const engine::Params byTmp{{u"Id"_s, tmpId}};
        if (engine::args::countRows(db, u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, byTmp) == 0)
            ctx.fail(NoteLoadNoTmp);
        if (engine::args::countRows(db, u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, byTmp) > 0)
            ctx.fail(NoteLoadTmpFull);
        const std::optional<invoices::InvoiceKind> pricing =
            noteInvoiceKind(type, engine::args::text(ctx, u"F_Kind"_s));
        if (!pricing)
            ctx.fail(NoteLoadFailed);
        bool numberOk = false;
        const qint64 number = engine::args::text(ctx, numberParam).toLongLong(&numberOk);
        // Only a note entered by hand is loadable: an invoiced one already carries its invoice's kind.
        const engine::ResultSet note =
            numberOk ? db.query(uR"sql(SELECT Id_Ghabz FROM H_Ghabz
                                       WHERE NuGhabz = :N AND Type_ghabz = :T AND GH_Kind = :G)sql"_s,
                                {{u"N"_s, number},
                                 {u"T"_s, int(type)},
                                 {u"G"_s, type == stock::NoteType::Issue ? int(stock::GhIssueByHand)
                                                                         : int(stock::GhReceiptByHand)}})
                     : engine::ResultSet{};
        // A note number that is not numeric gave an empty result above, so it ends in the same
        // refusal as a note that does not exist.
        if (note.isEmpty())
            ctx.fail(NoteLoadMissing);
        // One word fills both the table and its key column: an issue note reads D_Havaleh by
        // Id_Havaleh, a receipt D_Resid by Id_Resid.
        const QString side = type == stock::NoteType::Issue ? u"Havaleh"_s : u"Resid"_s;
        if (engine::args::countRows(db, u"SELECT COUNT(*) FROM D_%1 WHERE Id_%1 = :G"_s.arg(side),
                                    {{u"G"_s, note.rows[0][0]}}) == 0)
            ctx.fail(NoteLoadNoLines);

        // The note editor's copy (new line and variant ids) is taken over by the caller's header.
        const qint64 copy = stock::copyNoteToTemporary(db, type, number);
        // The copy arrives under a temporary header of its own, so its lines and the five tables
        // that hang on the header are re-keyed from that id to the caller's. A table left out
        // would keep rows under an id that is about to be removed.
        const engine::Params move{{u"T"_s, tmpId}, {u"C"_s, copy}};
        db.exec(u"UPDATE TmpDFactor SET Id = :T WHERE Id = :C"_s, move);
        db.exec(u"UPDATE Tmp_Model SET TmpHeader_id = :T WHERE TmpHeader_id = :C"_s, move);
        db.exec(u"UPDATE Tmp_Color SET TmpHeader_Id = :T WHERE TmpHeader_Id = :C"_s, move);
        db.exec(u"UPDATE Tmp_Exp SET TmpHeader_id = :T WHERE TmpHeader_id = :C"_s, move);
        db.exec(u"UPDATE Tmp_Serial SET TmpHeader_id = :T WHERE TmpHeader_id = :C"_s, move);
        db.exec(u"UPDATE TmpGhabzErsal SET TmpHeader_ID = :T WHERE TmpHeader_ID = :C"_s, move);
        // Comes after the moves, when none of the six tables holds a row under the copy's id any
        // more; earlier, the removal could take the note's lines with it.
        invoices::removeTmpInvoice(db, copy);

        // Prices come from the invoice side chosen by F_Kind, not from the note's direction: an
        // issue note returned to a supplier ("bkh") is priced from purchases. Each goods line is
        // priced by itself, and one with no earlier invoice gets 0.
        const invoices::KindInfo& k = invoices::kindInfo(*pricing);
        const QString party = engine::args::text(ctx, partyParam).trimmed();
        const engine::ResultSet lines = db.query(
            u"SELECT RowID, K_Code, A_Code FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'F' ORDER BY RowID"_s,
            byTmp);
        for (const engine::Row& l : lines.rows)
            db.exec(u"UPDATE TmpDFactor SET Price = :P WHERE RowID = :R"_s,
                    {{u"P"_s, lastIssuedPrice(db, k, party, l[1], l[2])}, {u"R"_s, l[0]}});
        db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :Id)sql"_s, byTmp);
        return NoteLoaded;
    };
}

// Copies the goods lines of an issued invoice into a new temporary invoice and answers with its
// id. Unlike the loaders above it takes no TmpId, and the header is created only once the source
// is known to have lines to copy.
int createtmpFromFactor(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    bool sourceOk = false, destOk = false, numberOk = false;
    FactorKind source{}, dest{};
    const int sourceCode = engine::args::text(ctx, u"SourceKind"_s).toInt(&sourceOk);
    const int destCode = engine::args::text(ctx, u"DestKind"_s).toInt(&destOk);
    if (!sourceOk || !destOk || !factorKindOfCode(sourceCode, source) || !factorKindOfCode(destCode, dest))
        ctx.fail(CopyFactorFailed);
    const qint64 number = engine::args::text(ctx, u"NuFactor"_s).toLongLong(&numberOk);
    const std::optional<IssuedRef> issued = numberOk ? readIssuedInvoice(db, source, number) : std::nullopt;
    if (!issued)
        ctx.fail(CopyFactorMissing);
    const invoices::KindInfo& k = invoices::kindInfo(invoiceKindOf(source));
    const engine::Params byId{{u"Id"_s, issued->id}};
    // Only goods lines count, so an invoice made up of other lines alone is refused as missing.
    // The count also sizes the id block below, so its filter must stay the same as the one in the
    // copying query.
    const qint64 lines = db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Id AND K_Kind = 'F'"_s.arg(
                                       QLatin1String(k.linesTable), QLatin1String(k.idColumn)),
                                   byId)
                             .toLongLong();
    if (lines == 0)
        ctx.fail(CopyFactorMissing);

    const qint64 tmpId = invoices::createTmpHeader(db);
    // Reserves one new RowID per line in a single step. With a base of 500 and three lines,
    // ROW_NUMBER gives 1 to 3 and the copies get 500, 501 and 502, in the order of the old RowIDs.
    const qint64 base = invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines);
    // The line description is read from the stock note, whose lines are matched to the invoice's
    // by RowID. The LEFT JOIN keeps an invoice line that has no such note line; it is copied with
    // a null description.
    const QString noteLines = k.noteType == stock::NoteType::Issue ? u"D_Havaleh"_s : u"D_Resid"_s;
    db.exec(uR"sql(WITH L AS (SELECT RowID AS Old, :Base + ROW_NUMBER() OVER (ORDER BY RowID) - 1 AS New
            FROM %1 WHERE %2 = :Id AND K_Kind = 'F')
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif,
            Sum_Price, K_Profit, K_Tax, K_Duty, Hazineh, CtrMojodi, K_Width, K_Height, K_Num, K_Weight)
        SELECT L.New, :T, 'F', D.A_Code, D.K_Code, N.K_Desc, D.K_Qty1, D.K_Qty2, D.%3, D.Price_Takhfif, D.%4, 0,
            D.Tax, D.Duty, 0, D.Ctrl_Flag, D.K_Width, D.K_Height, D.K_Num, D.K_Weight
        FROM %1 D JOIN L ON L.Old = D.RowID LEFT JOIN %5 N ON N.RowID = D.RowID
        ORDER BY D.RowID)sql"_s.arg(QLatin1String(k.linesTable), QLatin1String(k.idColumn),
                                    QLatin1String(k.priceColumn), QLatin1String(k.sumColumn), noteLines),
            {{u"Base"_s, base}, {u"Id"_s, issued->id}, {u"T"_s, tmpId}});
    db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
    ctx.setOutput(u"TmpFactorID"_s, tmpId);
    return CopyFactorLoaded;
}

} // namespace

void registerInvoiceDraftProcedures()
{
    engine::procedures().add(u"CDF_Draft"_s, CDF_Draft);
    engine::procedures().add(u"CreateNewDraftFromLessKala"_s, CreateNewDraftFromLessKala);
    // Both note loaders share one body and differ only in direction and in the names of the number
    // and party parameters, so a change in loadNote affects issue notes and receipts alike.
    engine::procedures().add(u"CDF_HavalehAnbar"_s,
                             loadNote(stock::NoteType::Issue, u"NuHavaleh"_s, u"Girande_AccCode"_s));
    engine::procedures().add(u"CDF_ResidAnbar"_s,
                             loadNote(stock::NoteType::Receipt, u"NuResid"_s, u"Dahande_AccCode"_s));
    engine::procedures().add(u"createtmpFromFactor"_s, createtmpFromFactor);
}

} // namespace server::documents
