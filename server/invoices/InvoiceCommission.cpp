/*
 * Checks and inserts a representative's commission on a temporary invoice. The insert fires the
 * TmpFKarmozd triggers, which refresh the header's Sum_Karmozd; Tot_Price does not include that
 * sum, so the payable stays as it was.
 */
#include "InvoiceCommission.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

int N_TmpBill_Karmozd(engine::ProcedureContext& ctx)
{
    const qint64 header = ctx.param(u"Tmp_Id"_s).toLongLong();
    const QString visitor = engine::args::text(ctx, u"V_Code"_s);
    const qint64 price = engine::args::money(ctx, u"K_Price"_s);
    // An amount of 0 is accepted. The header is queried last, so an empty representative or a
    // negative amount is refused without reaching the database.
    if (visitor.isEmpty() || price < 0 ||
        ctx.db.query(uR"sql(SELECT 1 FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, header}}).isEmpty())
        ctx.fail(TmpKarmozdRefused);
    // A second row of the representative is refused by IX_TmpFKarmozd_Unique, named in the error.
    ctx.db.exec(uR"sql(
        INSERT INTO TmpFKarmozd (H_Id, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
        VALUES (:H, :V, :Agree, :Price, :Desc, :Shape))sql"_s,
                {{u"H"_s, header},
                 {u"V"_s, visitor},
                 {u"Agree"_s, engine::args::optionalInt(ctx, u"V_AgreeID"_s)},
                 {u"Price"_s, price},
                 {u"Desc"_s, engine::args::optionalText(ctx, u"K_SanadDesc"_s)},
                 {u"Shape"_s, engine::args::optionalText(ctx, u"ShapeOfSabt"_s)}});
    // Reached only when the insert went through; a database error leaves by another way than a
    // result code.
    return TmpKarmozdAdded;
}

} // namespace

void registerInvoiceCommission()
{
    engine::procedures().add(u"N_TmpBill_Karmozd"_s, N_TmpBill_Karmozd);
}

} // namespace server::invoices
