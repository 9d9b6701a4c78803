/*
 * Removes a cash-box row in two steps, first reading its account code by the row's id and asking
 * the usage checks about that code, then deleting by the id.
 */
#include "StoreOptionProcedures.h"

#include "server/core/UsageChecks.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

int delCashSandogh(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"Cs_RowID"_s);
    const engine::Params key{{u"Id"_s, id.toLongLong()}};
    const QVariant account =
        id.isNull()
            ? QVariant()
            : ctx.db.scalar(uR"sql(SELECT Cs_AccCode FROM CashSandogh WHERE Cs_RowID = :Id)sql"_s, key);
    // A null id, an unknown row and a row without an account code all arrive here as null.
    if (account.isNull())
        ctx.fail(CashSandoghDeleteFailed);
    const core::UsageFound usage =
        core::findUsage(ctx.db, QLatin1String(kCashSandoghUsageSubject), account.toString());
    // Whichever check objects, the caller gets this one code; usage.code is not passed on.
    if (usage.inUse())
        ctx.fail(CashSandoghInUse);
    if (ctx.db.exec(uR"sql(DELETE FROM CashSandogh WHERE Cs_RowID = :Id)sql"_s, key) != 1)
        ctx.fail(CashSandoghDeleteFailed);
    return CashSandoghDeleted;
}

} // namespace

void registerStoreOptionProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] { engine::procedures().add(u"Del_CashSandogh"_s, delCashSandogh); });
}

} // namespace server::company
