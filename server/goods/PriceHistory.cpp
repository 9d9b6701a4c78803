#include "PriceHistory.h"

#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

QString priceKindOfColumn(const QString& column)
{
    static const QList<std::pair<QString, QString>> kinds{
        {u"K_PrKH"_s, u"KH"_s}, {u"K_PrFo"_s, u"FO"_s}, {u"K_PrRe"_s, u"RE"_s}, {u"P_Fo2"_s, u"F2"_s},
        {u"P_Fo3"_s, u"F3"_s},  {u"P_Fo4"_s, u"F4"_s},  {u"P_Fo5"_s, u"F5"_s}};
    for (const auto& [c, k] : kinds)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

bool keepsPriceHistory(engine::Connection& db)
{
    const QVariant on = db.scalar(uR"sql(
        SELECT O.LogPriceHistory FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
        WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                                  {{u"DbName"_s, db.database()}});
    return on.toInt() == 1;
}

qint64 recordPriceChange(engine::Connection& db, const QString& user, const QList<PriceLevelChange>& changes,
                         const QString& where, const engine::Params& p)
{
    if (changes.isEmpty() || !keepsPriceHistory(db))
        return 0;
    const core::ServerNow now = core::serverNow();
    const qint64 head = db.scalar(uR"sql(
        INSERT INTO PHistory_H (PrH_User, PrH_Date, PrH_Time, Chk_Staus) VALUES (:User, :Date, :Time, 'N')
        RETURNING PrH_ID)sql"_s,
                                  {{u"User"_s, user.isEmpty() ? QVariant() : QVariant(user)},
                                   {u"Date"_s, now.solarDate},
                                   {u"Time"_s, now.time}})
                             .toLongLong();
    qint64 lines = 0;
    for (const PriceLevelChange& c : changes) {
        engine::Params lp = p;
        lp.insert(u"PH_Head"_s, head);
        lp.insert(u"PH_Kind"_s, c.kind);
        // The column and the parameter are the program's own names, never a caller's text.
        lines += db.exec(uR"sql(
            INSERT INTO PHistory_D (ph_ID, K_Code, OldPr, NewPr, PrKind)
            SELECT :PH_Head, KalaId.K_Code, COALESCE(KalaId.%1, 0), :%2, :PH_Kind FROM KalaId
            WHERE (%3) AND COALESCE(KalaId.%1, 0) <> :%2)sql"_s.arg(c.column, c.param, where),
                         lp);
    }
    if (lines == 0) {
        db.exec(uR"sql(DELETE FROM PHistory_H WHERE PrH_ID = :H)sql"_s, {{u"H"_s, head}});
        return 0;
    }
    return head;
}

namespace
{

int approvePriceChange(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"PrH_ID"_s).toLongLong();
    const QVariant state =
        ctx.db.scalar(uR"sql(SELECT Chk_Staus FROM PHistory_H WHERE PrH_ID = :H)sql"_s, {{u"H"_s, id}});
    if (!state.isValid() || state.isNull())
        ctx.fail(PriceChangeNotFound);
    if (state.toString() == u"A"_s)
        ctx.fail(PriceChangeAlreadyApproved);
    // Chk_Time stays as it was: the approval stamps the date and the approving user.
    ctx.db.exec(uR"sql(
        UPDATE PHistory_H SET Chk_Staus = 'A', Chk_Date = :Date, Chk_User = :User
        WHERE PrH_ID = :H AND Chk_Staus <> 'A')sql"_s,
                {{u"H"_s, id},
                 {u"Date"_s, core::serverNow().solarDate},
                 {u"User"_s, engine::args::text(ctx, u"UserCode"_s)}});
    return PriceChangeApproved;
}

} // namespace

void registerPriceHistoryProcedures()
{
    engine::procedures().add(u"ApprovePriceChange"_s, approvePriceChange);
}

} // namespace server::goods
