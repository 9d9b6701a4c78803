/*
 * Registers Set_TmpFo_Vajh, which checks the voucher header and the amount, then swaps the
 * voucher's invoice links for a single new row.
 */
#include "TmpVoucherLinks.h"

#include "TmpMoneyVoucher.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

int Set_TmpFo_Vajh(engine::ProcedureContext& ctx)
{
    const qint64 tmpId = ctx.param(u"Id_Vajh"_s).toLongLong();
    const qint64 amount = engine::args::money(ctx, u"HowMoney"_s);
    // Both checks come before the delete, so a refused call has not touched the links. An amount
    // of zero is accepted; only a negative one is refused.
    if (ctx.db.scalar(uR"sql(SELECT Id_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpId}})
            .isNull() ||
        amount < 0)
        ctx.fail(TmpVajhRefused);
    ctx.db.exec(uR"sql(DELETE FROM TmpFo_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpId}});
    ctx.db.exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :How))sql"_s,
                {{u"Id"_s, tmpId}, {u"Fo"_s, ctx.param(u"Nu_Fo"_s).toLongLong()}, {u"How"_s, amount}});
    return TmpVajhRecorded;
}

} // namespace

void registerTmpVoucherLinkProcedures()
{
    engine::procedures().add(u"Set_TmpFo_Vajh"_s, Set_TmpFo_Vajh);
}

} // namespace server::payments
