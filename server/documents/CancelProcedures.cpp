/*
 * Takes an issued invoice off the books in one pass for all four kinds, the table and column names
 * coming from the kind's KindInfo. cancel takes the locks, reads the invoice again under them,
 * keeps a draft copy, takes the warehouse note back, then deletes voucher lines, dependent rows,
 * lines and header in that order. Refusals leave through ctx.fail, with codes from lockedCode and
 * cancelCode. cancelShortage only lists what the taking back would leave short.
 */
#include "CancelProcedures.h"

#include "CorrectionProcedures.h"

#include "server/accounts/DocumentPosting.h"
#include "server/core/ActivityProcedures.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/payments/Settlement.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockShortage.h"

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

// Holds the one hook of the process in a function-local static, built on first use; returning a
// reference lets setCancelStageHook replace it in place.
std::function<void()>& stageHook()
{
    static std::function<void()> hook;
    return hook;
}

int cancelCode(stock::StockRefusal refusal)
{
    switch (refusal) {
    case stock::StockRefusal::GoodsShort:
        return CancelGoodsShort;
    case stock::StockRefusal::ModelShort:
        return CancelModelShort;
    case stock::StockRefusal::ColorShort:
        return CancelColorShort;
    case stock::StockRefusal::ExpiryShort:
        return CancelExpiryShort;
    case stock::StockRefusal::SerialShort:
        return CancelSerialShort;
    default:
        // Refusals without a code of their own end here. NoSuchNote does not arrive, because
        // cancel lets it pass before translating.
        return CancelFailed;
    }
}

// Call it only with a refusal: CanEditAllowed would fall into the default and be reported as
// CancelInUse.
int lockedCode(int canEdit)
{
    switch (canEdit) {
    case CanEditNoInvoice:
        return CancelNoInvoice;
    case CanEditYearClosed:
        return CancelYearClosed;
    case CanEditVoucherFinal:
        return CancelVoucherFinal;
    default:
        return CancelInUse;
    }
}

int cancel(engine::ProcedureContext& ctx, FactorKind kind)
{
    engine::Connection& db = ctx.db;
    const invoices::KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    // A missing or unreadable number converts to 0, for which readIssuedInvoice finds nothing, so
    // the call ends as CancelNoInvoice.
    const qint64 number = ctx.param(QLatin1String(k.numberColumn)).toLongLong();
    // A correction or direct change of the invoice, and an issue typing its number, meet this in order.
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    // The note's stock before the number's lock, in the stock writers' order: an issue takes that lock
    // after its own note's stock rows. The invoice's note changes only under the version lock held here.
    if (const std::optional<IssuedRef> before = readIssuedInvoice(db, kind, number);
        before && before->noteNumber != 0)
        stock::lockStockOfNote(db, k.noteType, before->noteNumber);
    engine::lockNumber(db, u"Invoice.Number:"_s + QLatin1String(k.numberColumn));
    // The first read only found the note to lock. This one runs under both locks, and everything
    // below relies on it.
    const std::optional<IssuedRef> issued = readIssuedInvoice(db, kind, number);
    if (!issued)
        ctx.fail(CancelNoInvoice);
    if (const int canEdit = canEditInvoice(db, kind, number); canEdit != CanEditAllowed)
        ctx.fail(lockedCode(canEdit));

    // Kept first: the draft reads the note lines' descriptions before the note goes.
    const qint64 draftId = keepInvoiceAsDraft(db, kind, *issued, invoices::kCancelledInvoiceDraftKind,
                                              invoices::cancelledDraftType(invoiceKindOf(kind)));
    if (issued->noteNumber != 0) {
        // A note that is already gone does not stop the cancellation; any other refusal by the
        // stock service does.
        const stock::NoteResult note = stock::voidNote(db, k.noteType, issued->noteNumber);
        if (!note.ok() && note.refusal != stock::StockRefusal::NoSuchNote)
            ctx.fail(cancelCode(note.refusal));
    }
    // Two keys are needed: voucher lines, additions, commissions and version hang on the link id,
    // while lines, header and exit lines hang on the invoice's own id.
    const engine::Params link{{u"L"_s, issued->linkId}};
    const engine::Params byId{{u"Id"_s, issued->id}};
    // A null link reads as 0 and means there is none, so the deletes by link are skipped instead
    // of matching rows stored under 0.
    if (issued->linkId != 0) {
        accounts::removeDocumentLines(db, issued->linkId, accounts::LinkRow::Remove);
        db.exec(uR"sql(DELETE FROM D_OU_F WHERE F_LinkID = :L)sql"_s, link);
        db.exec(uR"sql(DELETE FROM FKarmozd WHERE F_LinkID = :L)sql"_s, link);
        db.exec(uR"sql(DELETE FROM Invoice_Version WHERE LinkId = :L)sql"_s, link);
    }
    if (stageHook())
        stageHook()();
    // Runs while the return's lines and header are still in their tables; the sale's counterpart
    // below does too.
    if (kind == FactorKind::SaleReturn)
        invoices::saleReturnTakenBack(db, issued->id);
    if (kind == FactorKind::Sale) {
        invoices::saleInvoiceTakenBack(db, issued->id);
        db.exec(uR"sql(DELETE FROM AnbarExit_D WHERE ID_FO = :Id)sql"_s, byId);
        payments::removeSaleSettlement(db, number);
    }
    db.exec(u"DELETE FROM %1 WHERE %2 = :Id"_s.arg(k.linesTable, k.idColumn), byId);
    db.exec(u"DELETE FROM %1 WHERE %2 = :Id"_s.arg(k.headerTable, k.idColumn), byId);

    // Without a numeric user code the cancellation still goes through, and only the activity row
    // is left out.
    bool userOk = false;
    const int user = core::sessionUserCode(db).toInt(&userOk);
    if (userOk)
        core::writeUserActivity(db, user, kCancelActivityKind, correctionActivityText(kind),
                                QString::number(number));
    ctx.setOutput(u"DraftID_DeletedFactor"_s, draftId);
    return CancelDone;
}

// LessX_OD_<kind>: the voiding list over the invoice's receipt (none for an invoice not on file).
engine::ResultSet cancelShortage(engine::ProcedureContext& ctx, FactorKind kind, stock::StockLevel level)
{
    const invoices::KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    const std::optional<IssuedRef> issued =
        readIssuedInvoice(ctx.db, kind, ctx.param(QLatin1String(k.numberColumn)).toLongLong());
    return stock::voidingList(ctx.db, level, issued ? issued->noteNumber : 0);
}

} // namespace

void setCancelStageHook(std::function<void()> hook)
{
    // An empty function switches the stage off again, as cancel tests the hook before calling it.
    stageHook() = std::move(hook);
}

void registerCancelProcedures()
{
    auto& reg = engine::procedures();
    for (FactorKind kind :
         {FactorKind::Sale, FactorKind::Purchase, FactorKind::SaleReturn, FactorKind::PurchaseReturn})
        reg.add(u"Del_F_"_s + kindSuffix(kind),
                [kind](engine::ProcedureContext& ctx) { return cancel(ctx, kind); });
    const std::pair<stock::StockLevel, const char*> levels[] = {{stock::StockLevel::Goods, "K"},
                                                                {stock::StockLevel::Model, "M"},
                                                                {stock::StockLevel::Color, "C"},
                                                                {stock::StockLevel::Expiry, "E"},
                                                                {stock::StockLevel::Serial, "S"}};
    // Only a receipt taken back can leave stock short.
    for (FactorKind kind : {FactorKind::Purchase, FactorKind::SaleReturn})
        for (const auto& [level, letter] : levels) {
            // level refers into the local array, which is gone when the registered function runs,
            // so the lambda captures this copy.
            const stock::StockLevel lv = level;
            reg.addFunction(
                u"Less%1_OD_%2"_s.arg(QLatin1String(letter), kindSuffix(kind)),
                [kind, lv](engine::ProcedureContext& ctx) { return cancelShortage(ctx, kind, lv); });
        }
}

} // namespace server::documents
