/*
 * Applies two choices to a temporary invoice: whether its lines bear tax, and its overall
 * discount. Both procedures write just the inputs of the totals and rely on the store's triggers
 * for the sums, which the discount then reads back to judge its own result.
 */
#include "TmpInvoiceChoices.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

Currency lineTaxOf(Currency amountAfterDiscount, double rate)
{
    if (rate == 0)
        return {};
    // Multiplying before dividing keeps the fraction until the end: 1999 at 9 percent gives 17991,
    // then 179.91, and is cut to 179.
    return amountAfterDiscount.multiplied(rate, Rounding::Truncate)
        .divided(100, Rounding::Truncate)
        .round(0, Rounding::Truncate);
}

namespace
{

int Set_TmpFactorTax(engine::ProcedureContext& ctx)
{
    const engine::Params id{{u"Id"_s, ctx.param(u"Id"_s).toLongLong()}};
    if (ctx.db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :Id)sql"_s, id).isEmpty())
        ctx.fail(TmpChoiceNoHeader);
    // Clearing all lines first makes repeated calls give the same result and leaves zero on lines
    // the query below passes over, such as award lines and items without HasTax.
    ctx.db.exec(uR"sql(UPDATE TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = :Id)sql"_s, id);
    if (engine::args::flag(ctx, u"Taxed"_s) == 0)
        return TmpChoiceSet;
    const engine::ResultSet lines = ctx.db.query(uR"sql(
        SELECT D.RowID, D.Sum_Price, D.Takhfif, K.TaxRate, K.DutyRate FROM TmpDFactor D
        JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.Id = :Id AND D.K_Kind <> 'A' AND K.HasTax = 1)sql"_s,
                                                 id);
    for (const engine::Row& r : lines.rows) {
        const Currency base = Currency::fromRaw(r.value(1).toLongLong() - r.value(2).toLongLong());
        const Currency tax = lineTaxOf(base, r.value(3).toDouble());
        const Currency duty = lineTaxOf(base, r.value(4).toDouble());
        // Both columns are already zero from the clearing update, so a write would change nothing.
        if (tax.isZero() && duty.isZero())
            continue;
        ctx.db.exec(
            uR"sql(UPDATE TmpDFactor SET K_Tax = :Tax, K_Duty = :Duty WHERE Id = :Id AND RowID = :R)sql"_s,
            {{u"Tax"_s, tax.raw()},
             {u"Duty"_s, duty.raw()},
             {u"Id"_s, id.value(u"Id"_s)},
             {u"R"_s, r.value(0)}});
    }
    return TmpChoiceSet;
}

int Set_TmpFactorDiscount(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"Id"_s).toLongLong();
    const qint64 amount = engine::args::money(ctx, u"Un_Takhfif"_s, TmpChoiceNegativeDiscount);
    if (amount < 0)
        ctx.fail(TmpChoiceNegativeDiscount);
    // No updated row means no such header, which saves a query beforehand.
    if (ctx.db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = :U WHERE Id = :Id)sql"_s,
                    {{u"U"_s, amount}, {u"Id"_s, id}}) == 0)
        ctx.fail(TmpChoiceNoHeader);
    // The header's totals follow the discount (the store's triggers): a discount above what the invoice
    // comes to would leave it a negative total, and the refusal takes the update back.
    if (ctx.db.scalar(uR"sql(SELECT Tot_Price FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, id}})
            .toLongLong() < 0)
        ctx.fail(TmpChoiceDiscountAboveTotal);
    return TmpChoiceSet;
}

} // namespace

void registerTmpInvoiceChoices()
{
    engine::procedures().add(u"Set_TmpFactorTax"_s, Set_TmpFactorTax);
    engine::procedures().add(u"Set_TmpFactorDiscount"_s, Set_TmpFactorDiscount);
}

} // namespace server::invoices
