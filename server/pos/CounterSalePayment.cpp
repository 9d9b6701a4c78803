/*
 * Replaces, one call each, the cash lines of a temporary money voucher and the additions and
 * deductions of a temporary invoice. Both procedures take the same path: delete the old rows, pass
 * each given row to an existing recording procedure, then use a direct UPDATE for the columns that
 * procedure is not given. A refused row is reported by its zero-based index in the output Row. The
 * registration function makes both callable by name and adds the card receipt's default template.
 */
#include "CounterSalePayment.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/payments/TmpMoneyVoucher.h"

using namespace Qt::Literals::StringLiterals;

// Declared outside server::pos, so the definition must sit in the global namespace. It needs
// external linkage too, since a const at namespace scope is otherwise private to its own source
// file.
extern const char* const kResidGCardTemplate;

namespace server::pos
{

namespace
{

QVariant column(const engine::ResultSet& rows, int row, const QString& name)
{
    // A column the caller left out gives an invalid QVariant, which isNull() also reports as null,
    // so omitted and NULL columns are treated alike below.
    return rows.columnIndex(name) < 0 ? QVariant() : rows.value(row, name);
}

// A value of the row, or a NULL of the column's type.
template <typename T> QVariant typedOrNull(const QVariant& v)
{
    // The null keeps its metatype: typedOrNull<int> of a null gives a null int, not the 0 that
    // value<int>() alone would give.
    return v.isNull() ? QVariant(QMetaType::fromType<T>()) : QVariant::fromValue(v.value<T>());
}

int Pos_SetTmpCashLines(engine::ProcedureContext& ctx)
{
    const qint64 tmpId = ctx.param(u"V_Id"_s).toLongLong();
    // Checked before anything is deleted. Row is not set here, while a refused line sets it. No
    // return follows fail, so the code relies on it not coming back.
    if (engine::args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                                {{u"V"_s, tmpId}}) == 0)
        ctx.fail(TmpCashLineRefused);
    // With an empty CashLines table this only clears the voucher's cash lines, and the call still
    // returns TmpCashLinesWritten.
    ctx.db.exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :V AND V_kind = '0')sql"_s, {{u"V"_s, tmpId}});
    const engine::ResultSet lines = ctx.table(u"CashLines"_s);
    const QVariant seAcc = ctx.param(u"Se_Acc"_s);
    for (int r = 0; r < lines.rowCount(); ++r) {
        // The money voucher's own writer, so its checks and sums hold for these lines as for any.
        const engine::ProcResult line =
            ctx.db.call(u"N_TmpVajh_Record"_s, {{u"V_Id"_s, tmpId},
                                                {u"V_kind"_s, u"0"_s},
                                                {u"V_No"_s, QVariant()},
                                                {u"V_Price"_s, column(lines, r, u"V_Price"_s)},
                                                {u"V_Date"_s, column(lines, r, u"V_Date"_s)},
                                                {u"Ch_UserCode"_s, QVariant()},
                                                {u"V_Desc"_s, column(lines, r, u"V_Desc"_s)},
                                                {u"Ch_Jary"_s, QVariant()},
                                                {u"Ch_Place"_s, QVariant()},
                                                {u"Se_Acc"_s, seAcc},
                                                {u"Dt_Acc"_s, column(lines, r, u"Dt_Acc"_s)},
                                                {u"Ch_P_AccBank"_s, QVariant()},
                                                {u"AutoId_SelectedExistsCheqe"_s, QVariant()}});
        if (line.returnValue != payments::TmpVajhRecorded) {
            ctx.setOutput(u"Row"_s, r);
            ctx.fail(TmpCashLineRefused);
        }
        // The card terminal's answer that approved the line goes with it to the sale.
        const QVariant answer = column(lines, r, u"Term_Answer"_s);
        if (!answer.isNull() && !answer.toString().isEmpty()) {
            // The limit equals the width of Pos_Vajh.PV_TermAnswer: an answer of 1000 characters
            // passes, one of 1001 refuses the call.
            if (answer.toString().size() > 1000) {
                ctx.setOutput(u"Row"_s, r);
                ctx.fail(TmpCashLineRefused);
            }
            // The line just recorded is taken to be the voucher's kind 0 line with the highest
            // V_SysNo, so this has to run before the next line is recorded.
            ctx.db.exec(uR"sql(UPDATE TmpDVajh SET Term_Answer = :A WHERE V_SysNo =
                (SELECT MAX(V_SysNo) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '0'))sql"_s,
                        {{u"A"_s, answer.toString()}, {u"V"_s, tmpId}});
        }
    }
    return TmpCashLinesWritten;
}

int Pos_SetTmpInvoiceOU(engine::ProcedureContext& ctx)
{
    const qint64 tmpId = ctx.param(u"Tmp_Id"_s).toLongLong();
    ctx.db.exec(uR"sql(DELETE FROM TmpFOU WHERE H_Id = :H)sql"_s, {{u"H"_s, tmpId}});
    const engine::ResultSet items = ctx.table(u"Items"_s);
    for (int r = 0; r < items.rowCount(); ++r) {
        // Used twice: as given for N_TmpBill_OU, and trimmed in the UPDATE that finds the new row
        // again, which relies on the description being stored trimmed.
        const QVariant desc = column(items, r, u"OU_SanadDesc"_s);
        const engine::ProcResult added =
            ctx.db.call(u"N_TmpBill_OU"_s, {{u"Tmp_Id"_s, tmpId},
                                            {u"OU_Id"_s, column(items, r, u"OU_Id"_s)},
                                            {u"OU_Price"_s, column(items, r, u"OU_Price"_s)},
                                            {u"OU_SanadDesc"_s, desc}});
        if (added.returnValue != invoices::TmpOuAdded) {
            ctx.setOutput(u"Row"_s, r);
            ctx.fail(TmpInvoiceOuRefused);
        }
        // Tested for null before moneyOf, so an absent value is stored as NULL and not as an
        // amount.
        const QVariant value = column(items, r, u"OU_DefValue"_s);
        // What the item's row remembers of how its amount was reached, and the points a discount used.
        ctx.db.exec(uR"sql(
            UPDATE TmpFOU SET OU_DefKind = :Kind, OU_DefValue = :Value, NPointID = :Plan, SUsedPoint = :Points
            WHERE H_Id = :H AND OU_Id = :Ou AND OU_SanadDesc = :Desc)sql"_s,
                    {{u"Kind"_s, typedOrNull<int>(column(items, r, u"OU_DefKind"_s))},
                     {u"Value"_s, value.isNull() ? QVariant(QMetaType::fromType<qint64>())
                                                 : QVariant(engine::args::moneyOf(value))},
                     {u"Plan"_s, typedOrNull<qint64>(column(items, r, u"NPointID"_s))},
                     {u"Points"_s, typedOrNull<double>(column(items, r, u"SUsedPoint"_s))},
                     {u"H"_s, tmpId},
                     {u"Ou"_s, column(items, r, u"OU_Id"_s).toLongLong()},
                     {u"Desc"_s, desc.toString().trimmed()}});
    }
    return TmpInvoiceOuWritten;
}

} // namespace

void registerCounterSalePayment()
{
    engine::procedures().add(u"Pos_SetTmpCashLines"_s, Pos_SetTmpCashLines);
    engine::procedures().add(u"Pos_SetTmpInvoiceOU"_s, Pos_SetTmpInvoiceOU);
    core::registerDefaultTemplate({QString::fromLatin1(kResidGCardFile), u"رسيد تراکنش کارت مشتري"_s,
                                   u"فروشگاه"_s, QByteArray(kResidGCardTemplate)});
}

} // namespace server::pos
