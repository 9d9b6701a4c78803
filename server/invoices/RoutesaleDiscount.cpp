/*
 * Registers a procedure that confirms the temporary invoice header exists and then answers without
 * changing any row.
 */
#include "RoutesaleDiscount.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

int CalcRoutesaleDiscount(engine::ProcedureContext& ctx)
{
    const QVariant header = ctx.db.scalar(uR"sql(SELECT Id FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                          {{u"Id"_s, ctx.param(u"TmpHID"_s)}});
    // The query selects the very Id it searches for, so null means no such header.
    if (header.isNull())
        ctx.fail(RoutesaleHeaderNotFound);
    return RoutesaleDiscountsKept;
}

} // namespace

void registerRoutesaleDiscount()
{
    engine::procedures().add(u"CalcRoutesaleDiscount"_s, CalcRoutesaleDiscount);
}

} // namespace server::invoices
