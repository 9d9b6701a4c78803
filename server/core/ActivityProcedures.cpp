#include "ActivityProcedures.h"

#include "ServerClock.h"

#include "server/engine/ProcedureRegistry.h"

namespace server::core {

namespace {

int N_UserActivity(engine::ProcedureContext& ctx)
{
    const QVariant user = ctx.param(QStringLiteral("UserID"));
    const int kind = ctx.param(QStringLiteral("Ac_Kind")).toInt();
    if (user.isNull() || user.toString().trimmed().isEmpty())
        ctx.fail(ActivityNoUser);
    if (kind < 1 || kind > 4)
        ctx.fail(ActivityBadKind);
    const ServerNow now = serverNow();
    const QVariant id = ctx.db.scalar(
        QStringLiteral("INSERT INTO UsersActivity (Db_UserID, Ac_Date, Ac_Time, Ac_Kind, Ac_Desc, Ref_Nu) "
                       "VALUES (:User, :Date, :Time, :Kind, :Desc, :Ref) RETURNING RowId"),
        {{QStringLiteral("User"), user.toInt()},
         {QStringLiteral("Date"), now.solarDate},
         {QStringLiteral("Time"), now.time},
         {QStringLiteral("Kind"), kind},
         {QStringLiteral("Desc"), ctx.param(QStringLiteral("Ac_Desc")).toString()},
         {QStringLiteral("Ref"), ctx.param(QStringLiteral("Ref_Nu")).toString()}});
    return id.toInt();
}

// The old prices of an item, kept before its prices are changed.
int Pr_HistoryLog(engine::ProcedureContext& ctx)
{
    const QString item = ctx.param(QStringLiteral("K_Code")).toString().trimmed();
    if (item.isEmpty())
        ctx.fail(PriceHistoryNoItem);
    const ServerNow now = serverNow();
    engine::Params p{{QStringLiteral("Item"), item},
                     {QStringLiteral("User"), ctx.param(QStringLiteral("UCode")).toString()},
                     {QStringLiteral("Date"), now.solarDate},
                     {QStringLiteral("Time"), now.time}};
    for (const char* name : {"OldPrKh", "OldPrFo", "OldPrRe", "OldPrF2", "OldPrF3", "OldPrF4", "OldPrF5"})
        p.insert(QLatin1String(name), ctx.param(QLatin1String(name)));
    ctx.db.exec(QStringLiteral("INSERT INTO Pr_HistoryLog (K_Code, UCode, Ch_Date, Ch_Time, OldPrKh, OldPrFo, OldPrRe, "
                               "OldPrF2, OldPrF3, OldPrF4, OldPrF5) VALUES (:Item, :User, :Date, :Time, :OldPrKh, "
                               ":OldPrFo, :OldPrRe, :OldPrF2, :OldPrF3, :OldPrF4, :OldPrF5)"),
                p);
    return 1;
}

} // namespace

void registerActivityProcedures()
{
    engine::procedures().add(QStringLiteral("N_UserActivity"), N_UserActivity);
    engine::procedures().add(QStringLiteral("Pr_HistoryLog"), Pr_HistoryLog);
}

} // namespace server::core
