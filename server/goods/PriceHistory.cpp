/*
 * Keeps the log of price changes, approves its events and builds the SQL that lists them. An event
 * is one PHistory_H row with a PHistory_D line for each item and price level changed, and
 * recordPriceChange writes both. It compares the prices still stored in KalaId with the new ones,
 * so it must run before the update that changes them. The two-letter kinds tie the parts together:
 * priceKindOfColumn, priceKindText and the CASE in priceHistoryLinesSql must agree on them.
 */
#include "PriceHistory.h"

#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

// Case is ignored, so "k_prkh" gives KH. A column that is not a price level gives an empty string.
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

// The option belongs to the company, which is found through the year whose database this
// connection uses. With no such row the value converts to 0 and nothing is logged.
bool keepsPriceHistory(engine::Connection& db)
{
    const QVariant on = db.scalar(uR"sql(
        SELECT O.LogPriceHistory FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
        WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                                  {{u"DbName"_s, db.database()}});
    return on.toInt() == 1;
}

// Returns the event's key, to be passed back as `intoEvent` when one change is recorded in several
// calls: a first call with 0 may return 57, and a second with 57 adds its lines to that event.
// `where` is spliced into the SQL and must be the program's own text, with its values bound in
// `p`; `p` must also hold the new price under each change's `param`.
qint64 recordPriceChange(engine::Connection& db, const QString& user, const QList<PriceLevelChange>& changes,
                         const QString& where, const engine::Params& p, qint64 intoEvent)
{
    if (changes.isEmpty() || !keepsPriceHistory(db))
        return intoEvent;
    const core::ServerNow now = core::serverNow();
    // The header comes first because the lines need its key. An empty user is stored as NULL.
    const qint64 head = intoEvent > 0 ? intoEvent
                                      : db.scalar(uR"sql(
        INSERT INTO PHistory_H (PrH_User, PrH_Date, PrH_Time, Chk_Staus) VALUES (:User, :Date, :Time, 'N')
        RETURNING PrH_ID)sql"_s,
                                                  {{u"User"_s, user.isEmpty() ? QVariant() : QVariant(user)},
                                                   {u"Date"_s, now.solarDate},
                                                   {u"Time"_s, now.time}})
                                            .toLongLong();
    qint64 lines = 0;
    for (const PriceLevelChange& c : changes) {
        // A fresh copy for each level, so the caller's parameters stay as they were. PH_Head and
        // PH_Kind are taken here and must not be used in `p`.
        engine::Params lp = p;
        lp.insert(u"PH_Head"_s, head);
        // The insert below writes a line only where the price differs, with a missing price
        // counted as 0: from 1000 to 1200 is logged, from 1000 to 1000 is not. The three texts go
        // through one arg call, so a %1 inside `where` would not be replaced again.
        lp.insert(u"PH_Kind"_s, c.kind);
        // The column and the parameter are the program's own names, never a caller's text.
        lines += db.exec(uR"sql(
            INSERT INTO PHistory_D (ph_ID, K_Code, OldPr, NewPr, PrKind)
            SELECT :PH_Head, KalaId.K_Code, COALESCE(KalaId.%1, 0), :%2, :PH_Kind FROM KalaId
            WHERE (%3) AND COALESCE(KalaId.%1, 0) <> :%2)sql"_s.arg(c.column, c.param, where),
                         lp);
    }
    // Only a header made by this call is removed when it stays empty; one passed in may hold lines
    // from earlier calls. The 0 makes the next call open a new event.
    if (lines == 0 && intoEvent <= 0) {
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
    // A missing event and one with a NULL status give the same answer.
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

// The same wording stands in the CASE of priceHistoryLinesSql, so change both together. An unknown
// kind gives an empty string.
QString priceKindText(const QString& kind)
{
    static const QHash<QString, QString> texts{{u"KH"_s, u"قیمت خرید"_s},  {u"FO"_s, u"فروش عمده"_s},
                                               {u"RE"_s, u"خرده فروشی"_s}, {u"F2"_s, u"مصرف کننده"_s},
                                               {u"F3"_s, u"قیمت سوم"_s},   {u"F4"_s, u"قیمت چهارم"_s},
                                               {u"F5"_s, u"قیمت پنجم"_s}};
    return texts.value(kind);
}

// The caller binds :AzDate and :TaDate only when `ranged` is set; both days are included. An event
// is listed only if PrH_User matches a user's code, while the LEFT JOIN for the approver keeps
// events not yet approved.
QString priceHistoryHeadersSql(bool ranged)
{
    QString sql = uR"sql(
        SELECT H.PrH_ID, H.PrH_User, U.User_famil AS UserName, H.PrH_Date, H.PrH_Date AS PrhDate, H.Chk_Staus,
            CASE H.Chk_Staus WHEN 'A' THEN 'تایید شده' ELSE 'تایید نشده' END AS AStaus,
            H.Chk_Date, H.Chk_Date AS ChkDate, C.User_famil AS UserChk
        FROM PHistory_H H
        JOIN Users U ON CAST(U.User_code AS VARCHAR(20)) = H.PrH_User
        LEFT JOIN Users C ON CAST(C.User_code AS VARCHAR(20)) = H.Chk_User)sql"_s;
    if (ranged)
        sql += u" WHERE H.PrH_Date >= :AzDate AND H.PrH_Date <= :TaDate"_s;
    return sql + u" ORDER BY H.PrH_Date DESC, H.PrH_ID DESC"_s;
}

// A count of 2 adds "IN (:Kind0, :Kind1)", and 0 leaves the filter out, so that all kinds are
// listed. Bind the values with priceKindParams from a list of the same length, along with :H and
// :CodeKind.
QString priceHistoryLinesSql(int kindCount)
{
    QString kinds;
    for (int i = 0; i < kindCount; ++i)
        kinds += (i ? u", :Kind"_s : u":Kind"_s) + QString::number(i);
    // L_PKH is the item's Price_KH from the latest H_KH dated on or before the event, not today's;
    // on equal dates the higher Id_KH and then the higher RowID wins, and without one it is 0.
    QString sql = uR"sql(
        SELECT D.phd_rID, D.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Name1, D.PrKind,
            CASE D.PrKind WHEN 'KH' THEN 'قیمت خرید' WHEN 'FO' THEN 'فروش عمده' WHEN 'RE' THEN 'خرده فروشی'
                WHEN 'F2' THEN 'مصرف کننده' WHEN 'F3' THEN 'قیمت سوم' WHEN 'F4' THEN 'قیمت چهارم'
                WHEN 'F5' THEN 'قیمت پنجم' END AS KindText,
            D.OldPr, D.NewPr,
            COALESCE((SELECT L.Price_KH FROM D_KH L JOIN H_KH P ON P.Id_KH = L.Id_KH
                      WHERE L.K_Code = D.K_Code AND P.KH_Date <= H.PrH_Date
                      ORDER BY P.KH_Date DESC, P.Id_KH DESC, L.RowID DESC LIMIT 1), 0) AS L_PKH
        FROM PHistory_D D
        JOIN PHistory_H H ON H.PrH_ID = D.ph_ID
        JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.ph_ID = :H)sql"_s;
    if (kindCount > 0)
        sql += u" AND D.PrKind IN ("_s + kinds + u")"_s;
    return sql + u" ORDER BY D.phd_rID"_s;
}

// Numbers the names from 0 just as priceHistoryLinesSql does; the two must stay in step.
engine::Params priceKindParams(const QStringList& kinds, engine::Params p)
{
    for (int i = 0; i < kinds.size(); ++i)
        p.insert(u"Kind"_s + QString::number(i), kinds[i]);
    return p;
}

// Any line in the range, approved or not, takes the item off the list. Both dates are included,
// and :CodeKind picks the code shown, with K_Code as the fallback.
QString unchangedGoodsSql()
{
    return uR"sql(
        SELECT K.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Name1, K.All_Inventory
        FROM KalaId K
        WHERE NOT EXISTS (
            SELECT 1 FROM PHistory_D D JOIN PHistory_H H ON H.PrH_ID = D.ph_ID
            WHERE D.K_Code = K.K_Code AND H.PrH_Date >= :AzDate AND H.PrH_Date <= :TaDate)
        ORDER BY K.K_Code)sql"_s;
}

void registerPriceHistoryProcedures()
{
    engine::procedures().add(u"ApprovePriceChange"_s, approvePriceChange);
}

} // namespace server::goods
