/*
 * Adds one line to the temporary invoice store and then ties the line's separately recorded
 * sub-rows to it. The insert returns the new row id in Id_NIR, and the follow-up procedures
 * receive that id as Parent_RowId, so the insert has to come first.
 */
#include "core/data/TmpInvoiceStore.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/TmpInvoiceProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace lineentry
{

TmpBillAdded AddTmpBillRecord(const TmpBillLine& l, bool withDispatch, const QString& formName)
{
    const auto money = [](Currency c) { return QVariant::fromValue(c); };
    // A description of blanks only is sent as a typed NULL, while one with text goes out
    // untrimmed: "  " becomes NULL, " A " stays " A ". Id_NIR goes in as 0 and is read back as an
    // output.
    const engine::Params params{
        {u"Tmp_Id"_s, l.tmpId},
        {u"A_Code"_s, l.aCode},
        {u"K_Code"_s, l.kCode},
        {u"K_Desc"_s,
         l.kDesc.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(l.kDesc)},
        {u"K_Qty"_s, l.qty},
        {u"K_Qty2"_s, l.qty2},
        {u"Price"_s, money(l.price)},
        {u"Takhfif"_s, money(l.takhfif)},
        {u"K_Profit"_s, money(l.profit)},
        {u"K_Tax"_s, money(l.tax)},
        {u"K_Duty"_s, money(l.duty)},
        {u"Hazineh"_s, money(l.hazineh)},
        {u"K_Kind"_s, l.kind.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(l.kind)},
        {u"K_Width"_s, l.width},
        {u"K_Height"_s, l.height},
        {u"K_Num"_s, l.num},
        {u"K_Weight"_s, l.weight},
        {u"KAward_PId"_s, l.awardParent},
        {u"Id_NIR"_s, 0.0}};
    TmpBillAdded out;
    const CallOutcome outcome = RunServerCallOrThrow({formName, u"N_TmpBill_Record;1"_s, params});
    if (outcome.abandoned)
        return out;
    if (outcome.returnValue() == server::invoices::TmpLineRefused) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        return out;
    }
    if (outcome.returnValue() == server::invoices::TmpLineIdExhausted) {
        ShowInfoMessage(u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
        return out;
    }
    // Any other answer ends here without a message; the caller sees added as false.
    if (outcome.returnValue() != server::invoices::TmpLineAdded)
        return out;
    // Set before the limit check: for an id beyond the limit the caller gets added true, the id,
    // and attached false.
    out.added = true;
    out.rowId = outcome.output(u"Id_NIR"_s).toDouble();
    if (server::invoices::lineRowIdBeyondLimit(out.rowId)) {
        ShowInfoMessage(u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
        return out;
    }
    QStringList procedures{u"Set_TmpModelRowId_ToParent;1"_s, u"Set_TmpExpRowId_ToParent;1"_s,
                           u"Set_TmpSerialRowId_ToParent;1"_s};
    if (withDispatch)
        procedures << u"Set_TmpGhabzErsalRowId_ToParent;1"_s;
    // An exception from one of these calls leaves the function, so the caller gets no result even
    // though the line was added.
    for (const QString& p : procedures)
        RunServerCallOrThrow({formName,
                              p,
                              {{u"TmpHeader_id"_s, l.tmpId},
                               {u"A_Code"_s, l.aCode},
                               {u"K_Code"_s, l.kCode},
                               {u"Parent_RowId"_s, out.rowId}}});
    out.attached = true;
    return out;
}

} // namespace lineentry
