#include "AccountTotals.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

int switchAccountTotals(engine::ProcedureContext& ctx)
{
    const int enabled = engine::args::flag(ctx, u"Enabled"_s);
    ctx.db.exec(uR"sql(UPDATE Options SET AccTotalsOn = :On)sql"_s, {{u"On"_s, enabled}});
    if (enabled)
        recomputeAccountTotals(ctx.db);
    return 0;
}

} // namespace

bool accountTotalsKept(engine::Connection& db)
{
    return db.scalar(uR"sql(SELECT COALESCE(MIN(AccTotalsOn), 1) FROM Options)sql"_s).toInt() != 0;
}

void recomputeAccountTotals(engine::Connection& db)
{
    db.exec(uR"sql(
        UPDATE Accounting_Code SET
            Bedeh = COALESCE((SELECT SUM(S.BEDEH) FROM Sanad S WHERE S.Acc_Code = Accounting_Code.Acc_Code), 0),
            Bestan = COALESCE((SELECT SUM(S.BESTAN) FROM Sanad S WHERE S.Acc_Code = Accounting_Code.Acc_Code), 0))sql"_s);
}

void registerAccountTotalsSwitch()
{
    engine::procedures().add(u"usp_VoucherTriggers"_s, switchAccountTotals);
}

} // namespace server::accounts
