/*
 * Writes the audit rows of a year database, stamped with the server's clock, and reads the user
 * code of the current session. The activity procedure checks its input and then shares one insert
 * with writeUserActivity, which other server code calls directly; the price history has its own
 * table and insert. Nothing here begins or commits a transaction, so a row stands or falls with
 * the caller's.
 */
#include "ActivityProcedures.h"

#include "ServerClock.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{

int insertActivity(engine::Connection& db, int userId, int kind, const QString& desc, const QString& refNu)
{
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const ServerNow now = serverNow();
    // RETURNING hands back the new key from the insert itself, with no second query that could
    // pick up another row.
    return db
        .scalar(uR"sql(
            INSERT INTO UsersActivity (Db_UserID, Ac_Date, Ac_Time, Ac_Kind, Ac_Desc, Ref_Nu)
            VALUES (:User, :Date, :Time, :Kind, :Desc, :Ref) RETURNING RowId)sql"_s,
                {{u"User"_s, userId},
                 {u"Date"_s, now.solarDate},
                 {u"Time"_s, now.time},
                 {u"Kind"_s, kind},
                 {u"Desc"_s, desc},
                 {u"Ref"_s, refNu}})
        .toInt();
}

int N_UserActivity(engine::ProcedureContext& ctx)
{
    const QVariant user = ctx.param(u"UserID"_s);
    const int kind = ctx.param(u"Ac_Kind"_s).toInt();
    if (user.isNull() || user.toString().trimmed().isEmpty())
        ctx.fail(ActivityNoUser);
    // Text that is no number converts to 0 and is refused here as well.
    if (kind < 1 || kind > 4)
        ctx.fail(ActivityBadKind);
    return insertActivity(ctx.db, user.toInt(), kind, ctx.param(u"Ac_Desc"_s).toString(),
                          ctx.param(u"Ref_Nu"_s).toString());
}

// The old prices of an item, kept before its prices are changed.
int Pr_HistoryLog(engine::ProcedureContext& ctx)
{
    const QString item = ctx.param(u"K_Code"_s).toString().trimmed();
    if (item.isEmpty())
        ctx.fail(PriceHistoryNoItem);
    const ServerNow now = serverNow();
    engine::Params p{{u"Item"_s, item},
                     {u"User"_s, ctx.param(u"UCode"_s).toString()},
                     {u"Date"_s, now.solarDate},
                     {u"Time"_s, now.time}};
    // These names serve as parameter, placeholder and column alike, so a new price needs the same
    // name in this list and in the statement. The prices come from the caller and are not read
    // from the item, so the caller must pick them up before changing it.
    for (const char* name : {"OldPrKh", "OldPrFo", "OldPrRe", "OldPrF2", "OldPrF3", "OldPrF4", "OldPrF5"})
        p.insert(QLatin1String(name), ctx.param(QLatin1String(name)));
    ctx.db.exec(uR"sql(
        INSERT INTO Pr_HistoryLog (K_Code, UCode, Ch_Date, Ch_Time, OldPrKh, OldPrFo, OldPrRe,
        OldPrF2, OldPrF3, OldPrF4, OldPrF5) VALUES (:Item, :User, :Date, :Time, :OldPrKh,
        :OldPrFo, :OldPrRe, :OldPrF2, :OldPrF3, :OldPrF4, :OldPrF5))sql"_s,
                p);
    return PriceHistoryLogged;
}

} // namespace

void writeUserActivity(engine::Connection& db, int userId, int kind, const QString& desc,
                       const QString& refNu)
{
    // Skips the user and kind checks of N_UserActivity: the caller must pass a real user and a
    // kind from 1 to 4.
    insertActivity(db, userId, kind, desc, refNu);
}

QString sessionUserCode(engine::Connection& db)
{
    // The view lives in the master database, hence the prefix: db may be a connection to a year.
    // No matching row gives a null value, which becomes the empty string.
    return db
        .scalar(uR"sql(SELECT UserCode FROM )sql"_s + engine::kMasterDb +
                    uR"sql(.VX_Session WHERE SessionId = :S)sql"_s,
                {{u"S"_s, db.sessionId()}})
        .toString()
        .trimmed();
}

void registerActivityProcedures()
{
    engine::procedures().add(u"N_UserActivity"_s, N_UserActivity);
    engine::procedures().add(u"Pr_HistoryLog"_s, Pr_HistoryLog);
}

} // namespace server::core
