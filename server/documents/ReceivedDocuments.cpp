/*
 * Books the sendings and take-backs of the head office into the outlet's own books, and applies
 * its price decrees and stock count settlements. A document goes from the caller's line table
 * through a temporary invoice to the ordinary issuing procedures, and a row of OzInbox, keyed by
 * Source and Oz_Id, records what it became. That journal is the shared state: booking writes 'B',
 * acknowledging turns it into 'A', and unbooking accepts only 'B'. Booking, unbooking and the
 * decrees first take a named lock and then read their record, so a repeated booking or decree gets
 * the earlier answer instead of a second posting.
 */
#include "ReceivedDocuments.h"

#include "OutletRequests.h"
#include "StockCountBooking.h"

#include "base/Currency.h"
#include "server/core/ActivityProcedures.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/invoices/issuing/InvoicePostingLines.h"

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

using invoices::InvoiceKind;

// A null that keeps the 64-bit integer type, for a voucher or note number that does not exist; an
// opening stock, for instance, is journalled without a voucher.
const QVariant kNull = QVariant(QMetaType::fromType<qlonglong>());

// The kinds accepted from source "R": KH is issued as a purchase invoice, BYM is posted as opening
// stock.
bool isSendingKind(const QString& kind)
{
    return kind == u"KH"_s || kind == u"BYM"_s;
}

// The kinds accepted from source "H". Both are issued as a purchase return; the kind itself
// survives only in the journal's Doc_Kind.
bool isTakingBackKind(const QString& kind)
{
    return kind == u"BKH"_s || kind == u"EYM"_s;
}

// The next number of an invoice kind, under the kind's number lock that its issue takes again: the largest
// plus one (1 when the year holds only the opening stock's -1, or nothing), past any number a cancelled
// invoice keeps.
qint64 nextNumber(engine::Connection& db, InvoiceKind kind)
{
    const invoices::KindInfo& k = invoices::kindInfo(kind);
    const QString column = QLatin1String(k.numberColumn);
    engine::lockNumber(db, u"Invoice.Number:"_s + column);
    // With 41 as the largest number this gives 42; with only the opening stock's -1 it gives 0,
    // which the next line lifts to 1.
    qint64 n =
        db.scalar(u"SELECT COALESCE(MAX(%1), 0) + 1 FROM %2"_s.arg(column, QLatin1String(k.headerTable)))
            .toLongLong();
    n = std::max<qint64>(n, 1);
    // Tests one number at a time: if cancelled invoices keep 42 and 43, the loop stops at 44.
    while (invoices::invoiceNumberTaken(db, kind, n, n))
        ++n;
    return n;
}

// The link number of an invoice already issued, found by its own number; 0 when the header has
// none.
qint64 linkOf(engine::Connection& db, InvoiceKind kind, qint64 number)
{
    const invoices::KindInfo& k = invoices::kindInfo(kind);
    const QVariant v = db.scalar(u"SELECT IdLinkNumber FROM %1 WHERE %2 = :N"_s.arg(
                                     QLatin1String(k.headerTable), QLatin1String(k.numberColumn)),
                                 {{u"N"_s, number}});
    return v.isNull() ? 0 : qint64(v.toDouble());
}

// The head office's account: the first account of its party in the outlet's books.
QString headOfficeAccount(engine::Connection& db)
{
    // Both subqueries order before LIMIT 1, so the same account is chosen on every call. The
    // result is an empty string when the party has no account, which Oz_BookReceived refuses for
    // the kinds that need one.
    return db
        .scalar(uR"sql(
            SELECT A.Acc_Code FROM Guys_Acc A
            WHERE A.G_Code = (SELECT O.Oz_CntCode FROM Oz_Option O ORDER BY O.R_ID LIMIT 1)
            ORDER BY A.Acc_Code LIMIT 1)sql"_s)
        .toString()
        .trimmed();
}

// Reads by position: the row must start with LocalNu, LinkNu, NuSanad and NuGhabz in that order,
// as the journal query of Oz_BookReceived selects them.
void answerStored(engine::ProcedureContext& ctx, const engine::Row& row)
{
    ctx.setOutput(u"LocalNu"_s, row.value(0));
    ctx.setOutput(u"LinkNu"_s, row.value(1));
    ctx.setOutput(u"NuSanad"_s, row.value(2));
    ctx.setOutput(u"NuGhabz"_s, row.value(3));
}

// Books one received document, or answers with the numbers of its earlier booking. The order
// matters: lock, journal lookup, temporary invoice, check of the totals, issue, and the journal
// row last, once its numbers are known.
int Oz_BookReceived(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString source = engine::args::text(ctx, u"Source"_s).toUpper();
    const QString kind = engine::args::text(ctx, u"Doc_Kind"_s).toUpper();
    const qint64 ozId = ctx.param(u"Oz_Id"_s).toLongLong();
    const QString contentKey = engine::args::text(ctx, u"ContentKey"_s);
    // Source and kind must match as a pair: "R" with "BKH" is refused just like an unknown kind.
    // Both were upper-cased above, so "kh" passes as "KH".
    if (!((source == u"R"_s && isSendingKind(kind)) || (source == u"H"_s && isTakingBackKind(kind))))
        ctx.fail(ReceivedBadKind);
    const engine::Params key{{u"S"_s, source}, {u"Id"_s, ozId}};
    // Two workstations booking the same document meet here: the second waits and then finds the row.
    engine::lockNumber(db, u"OzInbox:"_s + source);
    const engine::ResultSet stored = db.query(uR"sql(
        SELECT LocalNu, LinkNu, NuSanad, NuGhabz, ContentKey FROM OzInbox WHERE Source = :S AND Oz_Id = :Id)sql"_s,
                                              key);
    // The document was booked before, so nothing is posted again. The caller gets the stored
    // numbers, which makes repeating the call after a lost answer harmless.
    if (!stored.isEmpty()) {
        answerStored(ctx, stored.rows[0]);
        // The same id with another content key is not a repeat but a changed document. It is
        // refused, and the first booking stays as it is.
        if (stored.rows[0][4].toString() != contentKey)
            ctx.fail(ReceivedOtherContent);
        return ReceivedBefore;
    }
    const QString anbar =
        db.scalar(u"SELECT Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1"_s).toString().trimmed();
    const QString account = headOfficeAccount(db);
    // An opening stock names no counter-account in its posting, so it alone may go on without one.
    if (kind != u"BYM"_s && account.isEmpty())
        ctx.fail(ReceivedNoAccount);

    const engine::ResultSet lines = ctx.table(u"Lines"_s);
    if (lines.rowCount() == 0)
        ctx.fail(ReceivedNoLines);
    // The lines pass through a temporary invoice because the issuing procedures below take their
    // content from a TmpId.
    const qint64 tmp = db.call(u"New_TmpHFactor;1"_s).returnValue;
    for (int i = 0; i < lines.rowCount(); ++i) {
        // Reads a column of the current line as an exact money amount. The quantity goes through
        // it as well and becomes a double only when handed on.
        const auto amount = [&](const char* column) {
            return Currency::fromRaw(engine::args::moneyOf(lines.value(i, QLatin1String(column))));
        };
        const auto money = [&](const char* column) { return QVariant::fromValue(amount(column)); };
        const engine::ProcResult r =
            db.call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                              {u"A_Code"_s, anbar},
                                              {u"K_Code"_s, lines.value(i, u"KCode"_s)},
                                              {u"K_Desc"_s, QVariant()},
                                              {u"K_Qty"_s, amount("K_Qty").toDouble()},
                                              {u"K_Qty2"_s, QVariant()},
                                              {u"Price"_s, money("K_Price")},
                                              {u"Takhfif"_s, money("K_Takh")},
                                              {u"K_Profit"_s, money("K_Arzesh")},
                                              {u"K_Tax"_s, money("K_Tax")},
                                              {u"Hazineh"_s, money("K_Hazine")},
                                              {u"Id_NIR"_s, 0},
                                              {u"K_Kind"_s, u"F"_s},
                                              {u"K_Width"_s, 0},
                                              {u"K_Height"_s, 0},
                                              {u"K_Num"_s, 0},
                                              {u"K_Weight"_s, 0},
                                              {u"KAward_PId"_s, QVariant()}});
        // One refused line refuses the whole document. LineCode names the item and IssueResult
        // carries the line procedure's own code.
        if (r.returnValue != 1) {
            ctx.setOutput(u"LineCode"_s, lines.value(i, u"KCode"_s));
            ctx.setOutput(u"IssueResult"_s, r.returnValue);
            ctx.fail(ReceivedLineRefused);
        }
    }
    // The count and the sum of the gross amounts, exact.
    const engine::Row totals = db.query(uR"sql(
        SELECT COUNT(*), COALESCE(SUM(Sum_Price), 0) FROM TmpDFactor WHERE Id = :T)sql"_s,
                                        {{u"T"_s, tmp}})
                                   .rows.value(0);
    // Compares the lines as stored with the sender's Items and SumPrice before anything is issued.
    // The sum is compared in raw money units without tolerance, so a difference of one raw unit is
    // enough to refuse.
    if (totals.value(0).toLongLong() != ctx.param(u"Items"_s).toLongLong() ||
        totals.value(1).toLongLong() != engine::args::money(ctx, u"SumPrice"_s))
        ctx.fail(ReceivedTotalsDiffer);

    qint64 local = 0, link = 0;
    QVariant voucher = kNull, note = kNull;
    // Passes on the issuing procedure's own code and then refuses. The code after each call relies
    // on ctx.fail not returning.
    const auto refused = [&](int code) {
        ctx.setOutput(u"IssueResult"_s, code);
        ctx.fail(ReceivedIssueRefused);
    };
    if (kind == u"BYM"_s) {
        const engine::ProcResult r =
            db.call(u"Sodore_BY_Mojodi;1"_s, {{u"TmpId"_s, tmp}, {u"SBYM_Kind"_s, true}});
        // Both 1 and 2 count as posted here; the caller can tell them apart by IssueResult.
        if (r.returnValue != 1 && r.returnValue != 2)
            refused(r.returnValue);
        // The opening stock is the receipt note of the posting: its number is the document's link.
        local = -1;
        // The voucher stays null on this path, and -1 stands as the local number, the one the
        // opening stock has among the purchases.
        note = r.output(u"NuGhabz"_s);
        link = note.toLongLong();
        ctx.setOutput(u"IssueResult"_s, r.returnValue);
    } else {
        const bool purchase = kind == u"KH"_s;
        const InvoiceKind invoice = purchase ? InvoiceKind::Purchase : InvoiceKind::PurchaseReturn;
        // The number is chosen here and handed to the issue, so that the link can be looked up by
        // it afterwards. EYM takes this path together with BKH.
        local = nextNumber(db, invoice);
        // The two procedures differ in parameter names and in the side of the account: the head
        // office is credited for a purchase and debited for a return.
        const engine::ProcResult r = db.call(purchase ? u"Sodore_F_KH;1"_s : u"Sodore_F_BKH;1"_s,
                                             {{u"TmpId"_s, tmp},
                                              {purchase ? u"NuKH"_s : u"NuBKH"_s, local},
                                              {purchase ? u"Credit_Acc"_s : u"Debit_Acc"_s, account},
                                              {u"NuSanad"_s, QVariant()},
                                              {u"NuGhabz"_s, QVariant()}});
        // The issue answers its voucher number: nothing else is an issued invoice.
        if (r.returnValue <= 0)
            refused(r.returnValue);
        voucher = r.returnValue;
        note = r.output(u"NuGhabz"_s);
        // Can only be read now, since the invoice header exists only after the issue.
        link = linkOf(db, invoice, local);
        ctx.setOutput(u"IssueResult"_s, r.returnValue);
    }
    // A take-back that answers the outlet's own return request closes that request. The condition
    // on exporter and party keeps an ordinary proforma with the same number and pair untouched.
    // Oz_UnbookReceived finds the request again by the link stored here.
    if (source == u"H"_s && !ctx.param(u"DraftNu"_s).isNull())
        db.exec(uR"sql(
            UPDATE H_Draft SET ConvertDate = :D, NextStatusLinkId = :L
            WHERE NuDraft = :N AND D_Kind = '1' AND D_Type = '1' AND )sql"_s +
                    outletRequestCondition(QString()),
                {{u"D"_s, ctx.param(u"ServerDate"_s)},
                 {u"L"_s, link},
                 {u"N"_s, ctx.param(u"DraftNu"_s).toLongLong()}});
    // Written in state 'B', which keeps the document open to unbooking until it is acknowledged.
    // The content key stored here is the one a later offer is compared with.
    db.exec(uR"sql(
        INSERT INTO OzInbox (Source, Oz_Id, Doc_Kind, Oz_Nu, ContentKey, LocalNu, LinkNu, NuSanad, NuGhabz, State,
            BookedAt)
        VALUES (:S, :Id, :K, :Nu, :C, :L, :Link, :V, :G, 'B', %1))sql"_s.arg(db.dialect().nowText()),
            {{u"S"_s, source},
             {u"Id"_s, ozId},
             {u"K"_s, kind},
             {u"Nu"_s, ctx.param(u"Oz_Nu"_s).toLongLong()},
             {u"C"_s, contentKey},
             {u"L"_s, local},
             {u"Link"_s, link},
             {u"V"_s, voucher.isNull() ? kNull : QVariant(voucher.toLongLong())},
             {u"G"_s, note.isNull() ? kNull : QVariant(note.toLongLong())}});
    ctx.setOutput(u"LocalNu"_s, local);
    ctx.setOutput(u"LinkNu"_s, link);
    ctx.setOutput(u"NuSanad"_s, voucher);
    ctx.setOutput(u"NuGhabz"_s, note);
    return ReceivedBooked;
}

// Takes back a booking by cancelling its invoice, reopening the return request it closed and
// removing the journal row.
int Oz_UnbookReceived(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"S"_s, engine::args::text(ctx, u"Source"_s).toUpper()},
                             {u"Id"_s, ctx.param(u"Oz_Id"_s).toLongLong()}};
    // The same lock as in Oz_BookReceived, so booking and unbooking of one source cannot overlap.
    engine::lockNumber(db, u"OzInbox:"_s + key.value(u"S"_s).toString());
    const engine::ResultSet row = db.query(uR"sql(
        SELECT Doc_Kind, LocalNu, LinkNu FROM OzInbox WHERE Source = :S AND Oz_Id = :Id AND State = 'B')sql"_s,
                                           key);
    // Also the answer for an acknowledged document, because the query looks for state 'B' only.
    if (row.isEmpty())
        ctx.fail(UnbookNotBooked);
    const QString kind = row.rows[0][0].toString();
    const qint64 local = row.rows[0][1].toLongLong();
    // The opening stock of a sending is one note among the year's opening stock; it stays, and the
    // journal makes the next offer an acknowledgement again.
    if (kind == u"BYM"_s)
        ctx.fail(UnbookOpeningStock);
    const bool purchase = kind == u"KH"_s;
    // The invoice is addressed by the number given at booking. CHK_Ctrl is added for the purchase
    // procedure only.
    engine::Params cancel{{purchase ? u"NuKH"_s : u"NuBKH"_s, local}, {u"SaveDelFactor"_s, false}};
    if (purchase)
        cancel.insert(u"CHK_Ctrl"_s, false);
    const engine::ProcResult r = db.call(purchase ? u"Del_F_KH;1"_s : u"Del_F_BKH;1"_s, cancel);
    // Only 1 means cancelled. Any other result is passed on in DelResult, and the request and the
    // journal stay as they are.
    if (r.returnValue != 1) {
        ctx.setOutput(u"DelResult"_s, r.returnValue);
        ctx.fail(UnbookCancelRefused);
    }
    // Reverses the closing done at booking: a request whose NextStatusLinkId equals the journal's
    // LinkNu becomes open again. Purchases are skipped because booking closes requests for source
    // "H" only, which never carries KH.
    if (!purchase)
        db.exec(uR"sql(
            UPDATE H_Draft SET ConvertDate = NULL, NextStatusLinkId = NULL
            WHERE NextStatusLinkId = :L AND D_Kind = '1' AND D_Type = '1' AND )sql"_s +
                    outletRequestCondition(QString()),
                {{u"L"_s, row.rows[0][2].toLongLong()}});
    // Without this row the next offer of the document is booked anew; if it stayed,
    // Oz_BookReceived would answer ReceivedBefore for an invoice that is gone.
    db.exec(u"DELETE FROM OzInbox WHERE Source = :S AND Oz_Id = :Id"_s, key);
    return UnbookDone;
}

// Marks one booked document as acknowledged. A repeated call finds no row in state 'B', keeps the
// first AckAt and still answers 1.
int Oz_InboxAcknowledged(engine::ProcedureContext& ctx)
{
    ctx.db.exec(
        u"UPDATE OzInbox SET State = 'A', AckAt = %1 WHERE Source = :S AND Oz_Id = :Id AND State = 'B'"_s.arg(
            ctx.db.dialect().nowText()),
        {{u"S"_s, engine::args::text(ctx, u"Source"_s).toUpper()},
         {u"Id"_s, ctx.param(u"Oz_Id"_s).toLongLong()}});
    return 1;
}

// Acknowledges the booked documents of a source that are absent from the Offered table.
int Oz_InboxAcknowledgedExcept(engine::ProcedureContext& ctx)
{
    const engine::ResultSet offered = ctx.table(u"Offered"_s);
    QStringList ids;
    for (int i = 0; i < offered.rowCount(); ++i)
        ids << QString::number(offered.value(i, u"Oz_Id"_s).toLongLong());
    // The ids are numbers the program wrote into the text, not the caller's.
    const QString except = ids.isEmpty() ? QString() : u" AND Oz_Id NOT IN (%1)"_s.arg(ids.join(u','));
    // With 5 and 9 offered, the statement ends in "AND Oz_Id NOT IN (5,9)". An empty table adds no
    // exception, so every booked row of the source is acknowledged.
    return int(
        ctx.db.exec(u"UPDATE OzInbox SET State = 'A', AckAt = %1 WHERE Source = :S AND State = 'B'"_s.arg(
                        ctx.db.dialect().nowText()) +
                        except,
                    {{u"S"_s, engine::args::text(ctx, u"Source"_s).toUpper()}}));
}

// The retail price of one item through the goods price writer, every other level kept; `event` the price
// history's event of the decree, 0 before its first change (set to it after).
bool writeRetailPrice(engine::Connection& db, const QString& item, qint64 price, qint64& event)
{
    // The price procedure takes its items as a table, so the single item is wrapped in one of one
    // row.
    engine::ResultSet one;
    one.columns = {u"K_Code"_s};
    one.rows.append({item});
    engine::Params p{{u"UserCode"_s, core::sessionUserCode(db)}, {u"Kalas"_s, QVariant::fromValue(one)}};
    static const char* const levels[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                          "NewPrF3", "NewPrF4", "NewPrF5"};
    // Index 2 is NewPrRe, the retail level, and gets the new price; the other six get -1, which
    // leaves them unchanged. The order of the array therefore matters.
    for (int k = 0; k < 7; ++k)
        p.insert(QLatin1String(levels[k]),
                 QVariant::fromValue(k == 2 ? Currency::fromRaw(price) : Currency::fromUnits(-1)));
    // Passing the event in and reading it back lets the caller's loop put its items under one
    // event: the first call sends 0, the following ones the event it received.
    p.insert(u"PriceEvent"_s, event);
    const engine::ProcResult r = db.call(u"UpdateKPriceByOne;1"_s, p);
    event = r.output(u"PriceEvent"_s).toLongLong();
    return r.returnValue >= 1;
}

// Applies a retail price decree from the lines of a temporary invoice and answers its act number.
// Old and new prices are kept per line, which is what Del_OzRecipeChangePrice needs to undo it.
int Sodore_OzRecipeChangePrice(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmp = ctx.param(u"TmpId"_s).toLongLong();
    const qint64 recipe = ctx.param(u"OzApproveID"_s).toLongLong();
    if (recipe <= 0)
        ctx.fail(DecreeFailed);
    engine::lockNumber(db, u"OzRecipeChangePr_H.OzActID"_s);
    const QVariant applied =
        db.scalar(u"SELECT OzActID FROM OzRecipeChangePr_H WHERE RecipeID = :R"_s, {{u"R"_s, recipe}});
    // A decree already applied answers its first act number and changes no price. The temporary
    // invoice given with the repeated call is not touched.
    if (!applied.isNull()) {
        ctx.setOutput(u"OzActID"_s, applied.toLongLong());
        return int(applied.toLongLong());
    }
    if (db.query(u"SELECT 1 FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).isEmpty())
        ctx.fail(DecreeNoTmp);
    // The result is read whole before the first price is written, so K_PrRe is the price from
    // before the decree. The stock is summed over all warehouses and is 0 for an item without an
    // inventory row.
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT D.K_Code, D.Price, D.K_Num, K.K_PrRe,
            COALESCE((SELECT SUM(I.Mojodi) FROM Inventory I WHERE I.K_Code = D.K_Code), 0)
        FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.Id = :T AND D.K_Kind = 'F' ORDER BY D.RowID)sql"_s,
                                             {{u"T"_s, tmp}});
    if (lines.isEmpty())
        ctx.fail(DecreeNothingInTmp);
    const qint64 actId = engine::allocateNumber(db, u"OzRecipeChangePr_H.OzActID"_s);
    Currency total;
    // The decree is one change of the price history, whatever its number of items.
    qint64 historyEvent = 0;
    for (const engine::Row& l : lines.rows) {
        const QString item = l[0].toString();
        const qint64 newPrice = l[1].toLongLong();
        const qint64 oldPrice = l[3].toLongLong();
        const double qty = l[4].toDouble();
        // One item that cannot be priced refuses the decree as a whole.
        if (!writeRetailPrice(db, item, newPrice, historyEvent))
            ctx.fail(DecreeFailed);
        // What the change is worth on the stock it touched.
        const Currency effect = Currency::fromRaw(newPrice - oldPrice).multiplied(qty, Rounding::HalfUp);
        // A price raised from 1,000 to 1,200 with 5 in stock adds 1,000; a cut from 1,000 to 900
        // adds -500. The total can therefore be negative, and an item without stock adds nothing.
        total += effect;
        db.exec(uR"sql(
            INSERT INTO OzRecipeChangePr_R (RecipeID, rID, K_Code, OldPrice, NewPrice, EffectedQty, SumPrice)
            VALUES (:R, :Row, :K, :Old, :New, :Q, :Sum))sql"_s,
                {{u"R"_s, recipe},
                 {u"Row"_s, qint64(l[2].toDouble())},
                 {u"K"_s, item},
                 {u"Old"_s, oldPrice},
                 {u"New"_s, newPrice},
                 {u"Q"_s, qty},
                 {u"Sum"_s, effect.raw()}});
    }
    // This header is what the check at the start finds, so from here on the decree counts as
    // applied.
    db.exec(uR"sql(
        INSERT INTO OzRecipeChangePr_H (RecipeID, RecipeDate, SumEffectedPrice, OzActID, AppDesc)
        VALUES (:R, %1, :Sum, :Act, :D))sql"_s.arg(db.dialect().nowText()),
            {{u"R"_s, recipe},
             {u"Sum"_s, total.raw()},
             {u"Act"_s, actId},
             {u"D"_s, engine::args::optionalText(ctx, u"AppDesc"_s)}});
    // The temporary invoice is used up only after the prices and both record tables are written.
    db.call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, tmp}});
    ctx.setOutput(u"OzActID"_s, actId);
    return int(actId);
}

// Undoes a decree by writing each stored OldPrice back, whatever the retail price is by now. An id
// without lines changes no price and is still answered with DecreeUndone.
int Del_OzRecipeChangePrice(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"R"_s, ctx.param(u"RecipeID"_s).toLongLong()}};
    // The lock used when applying, so a decree cannot be applied and undone at the same time.
    engine::lockNumber(db, u"OzRecipeChangePr_H.OzActID"_s);
    // Undoing the decree is one change back.
    qint64 historyEvent = 0;
    for (const engine::Row& l :
         db.query(u"SELECT K_Code, OldPrice FROM OzRecipeChangePr_R WHERE RecipeID = :R ORDER BY rID"_s, key)
             .rows)
        if (!writeRetailPrice(db, l[0].toString(), l[1].toLongLong(), historyEvent))
            ctx.fail(DecreeFailed);
    db.exec(u"DELETE FROM OzRecipeChangePr_R WHERE RecipeID = :R"_s, key);
    // With the header gone, the same RecipeID can be applied again and then gets a new act number.
    db.exec(u"DELETE FROM OzRecipeChangePr_H WHERE RecipeID = :R"_s, key);
    return DecreeUndone;
}

// Books a stock count through Book_StockTaking, then clears the outlet's state and journals the
// count under source 'S'.
int Oz_SettleStockCount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tag = ctx.param(u"ST_Num"_s).toLongLong();
    const engine::ProcResult b =
        db.call(u"Book_StockTaking;1"_s, {{u"ST_Num"_s, tag},
                                          {u"CntResultKind"_s, ctx.param(u"CntResultKind"_s)},
                                          {u"CntResultDesc"_s, ctx.param(u"CntResultDesc"_s)},
                                          {u"CntAmountOfAdd"_s, ctx.param(u"CntAmountOfAdd"_s)},
                                          {u"CntAmountOfKas"_s, ctx.param(u"CntAmountOfKas"_s)}});
    // Copied before the result is checked, so that they are set for a refusal too.
    for (const QString& name : {u"NuFactorMiss"_s, u"NuFactorAdd"_s, u"Fz_Result"_s, u"K_Code"_s, u"NewNum"_s})
        ctx.setOutput(name, b.output(name));
    // Negative results are refusals and pass through unchanged. Other results continue, but only
    // BookDone records user activities.
    if (b.returnValue < 0)
        ctx.fail(b.returnValue);
    if (b.returnValue == BookDone) {
        // Each difference invoice issued is the user's activity, recorded with it.
        bool numeric = false;
        const int user = core::sessionUserCode(db).toInt(&numeric);
        const qint64 shortage = b.output(u"NuFactorMiss"_s).toLongLong();
        const qint64 surplus = b.output(u"NuFactorAdd"_s).toLongLong();
        // A number of 0 means that no invoice was issued for that side, and a user code that is
        // not a number cannot be recorded. A count with shortages only thus leaves one activity.
        if (numeric && shortage > 0)
            core::writeUserActivity(db, user, 1, u"فاکتور کسری کالا"_s, QString::number(shortage));
        if (numeric && surplus > 0)
            core::writeUserActivity(db, user, 1, u"فاکتور خرید کالا"_s, QString::number(surplus));
    }
    db.exec(u"UPDATE Oz_Option SET OzLastState = 'N', OzLStateReason = NULL"_s);
    const engine::Params key{{u"Id"_s, tag}};
    // Settling a count again keeps its first journal row. In that row LocalNu holds the shortage
    // invoice and LinkNu the surplus invoice, unlike the rows of received documents.
    if (db.query(u"SELECT 1 FROM OzInbox WHERE Source = 'S' AND Oz_Id = :Id"_s, key).isEmpty())
        db.exec(uR"sql(
            INSERT INTO OzInbox (Source, Oz_Id, Doc_Kind, Oz_Nu, LocalNu, LinkNu, State, BookedAt)
            VALUES ('S', :Id, :K, :Id, :Miss, :Add, 'B', %1))sql"_s.arg(db.dialect().nowText()),
                {{u"Id"_s, tag},
                 {u"K"_s, engine::args::text(ctx, u"CntResultKind"_s).left(3)},
                 {u"Miss"_s, b.output(u"NuFactorMiss"_s).toLongLong()},
                 {u"Add"_s, b.output(u"NuFactorAdd"_s).toLongLong()}});
    return b.returnValue;
}

// Records how the sending of a stock count ended. Outcome "U" only notes the count in
// OzStockCountSend; any other outcome sets the outlet's state to 'C' with reason 'ST' and removes
// that note.
int Oz_StockCountSent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"N"_s, ctx.param(u"ST_Num"_s).toLongLong()}};
    if (engine::args::text(ctx, u"Outcome"_s).toUpper() == u"U"_s) {
        // A second "U" for the same count keeps the first row with its TmpId and SentAt.
        if (db.query(u"SELECT 1 FROM OzStockCountSend WHERE ST_Num = :N"_s, key).isEmpty())
            db.exec(u"INSERT INTO OzStockCountSend (ST_Num, TmpId, SentAt) VALUES (:N, :T, %1)"_s.arg(
                        db.dialect().nowText()),
                    {{u"N"_s, key.value(u"N"_s)}, {u"T"_s, ctx.param(u"TmpId"_s).toLongLong()}});
        return 1;
    }
    db.exec(u"UPDATE Oz_Option SET OzLastState = 'C', OzLStateReason = 'ST'"_s);
    db.exec(u"DELETE FROM OzStockCountSend WHERE ST_Num = :N"_s, key);
    return 1;
}

} // namespace

// Makes the procedures callable by name; they are local to this unit and reached only through the
// registry.
void registerReceivedDocuments()
{
    auto& reg = engine::procedures();
    reg.add(u"Oz_BookReceived"_s, Oz_BookReceived);
    reg.add(u"Oz_UnbookReceived"_s, Oz_UnbookReceived);
    reg.add(u"Oz_InboxAcknowledged"_s, Oz_InboxAcknowledged);
    reg.add(u"Oz_InboxAcknowledgedExcept"_s, Oz_InboxAcknowledgedExcept);
    // Called as Outlet.<name>;1: the registry drops the schema.
    reg.add(u"Sodore_OzRecipeChangePrice"_s, Sodore_OzRecipeChangePrice);
    reg.add(u"Del_OzRecipeChangePrice"_s, Del_OzRecipeChangePrice);
    reg.add(u"Oz_SettleStockCount"_s, Oz_SettleStockCount);
    reg.add(u"Oz_StockCountSent"_s, Oz_StockCountSent);
}

} // namespace server::documents
