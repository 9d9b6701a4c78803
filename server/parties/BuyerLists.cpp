/*
 * Builds the party list for bulk SMS and price groups, and finds the party behind an account.
 * guysList starts from the visibility condition of the user and appends one SQL condition for each
 * argument given; unless any party is wanted, it nests the account query that buyerAccounts
 * assembles from kSalesTables. SQL text and bound values grow together in one Params object, so
 * the query must run after the last condition is added. guysCode wraps guyOfAccount, which the
 * program's own code can also call directly.
 */
#include "BuyerLists.h"

#include "base/SolarDate.h"
#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// A code argument: none for null, blank or -1.
QVariant codeOf(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = args::optionalText(ctx, name);
    // A blank argument must already arrive as null from optionalText; this line adds the text "-1"
    // to what counts as no condition.
    if (v.isNull() || v.toString() == u"-1")
        return {};
    return v;
}

// A date argument as the invoices store it (a Solar text); none for null, blank or no valid date.
std::optional<QString> solarOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    // Typed dates are converted directly; other values are read as Solar text below.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QString s = DateToSolarStr(v.toDate());
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    const QString t = v.toString().trimmed();
    if (!IsValidSolarDate(t))
        return std::nullopt;
    try {
        // Parsing and formatting again brings the text to the form DateToSolarStr writes, since
        // buyerAccounts compares dates with the columns as they are.
        return DateToSolarStr(SolarStrToDate(t));
    } catch (...) {
        // A date that passes the check but fails to convert drops its bound instead of failing the
        // whole list.
        return std::nullopt;
    }
}

bool flagOf(engine::ProcedureContext& ctx, const QString& name)
{
    // Only the exact text "1" switches a flag on; null becomes an empty string and so reads as
    // off.
    return args::optionalText(ctx, name).toString() == u"1";
}

// The buyers' accounts: the debit accounts of the sales of the period, on lines of the goods asked for.
QString buyerAccounts(engine::ProcedureContext& ctx, engine::Params& p)
{
    QString goods;
    bool byLines = false;
    // The goods conditions: the argument and its condition on the item or the line.
    static const char* const kGoods[][2] = {{"Sazandeh", "K.M_Code = :Sazandeh"},
                                            {"KGroup", "SUBSTR(K.K_GI, 1, 2) = :KGroup"},
                                            {"KGroupItem", "K.K_GI = :KGroupItem"},
                                            {"KCode", "L.K_Code = :KCode"}};
    // Names and conditions come from the constant table, and the argument's value is only ever
    // bound. A parameter is added together with its condition, so none is bound without being
    // used.
    for (const auto& [name, condition] : kGoods)
        if (const QVariant v = codeOf(ctx, QLatin1String(name)); !v.isNull()) {
            goods += u" AND "_s + QLatin1String(condition);
            p.insert(QLatin1String(name), v);
            byLines = true;
        }
    const std::optional<QString> from = solarOf(ctx.param(u"AzDate"_s));
    const std::optional<QString> to = solarOf(ctx.param(u"TaDate"_s));
    if (from)
        p.insert(u"AzDate"_s, *from);
    if (to)
        p.insert(u"TaDate"_s, *to);
    QStringList parts;
    // With only KCode and AzDate given, the first pass yields SELECT H.Debit_AccCode AS AccCode
    // FROM H_FO H JOIN D_FO L ON L.Id_FO = H.Id_FO JOIN KalaId K ON K.K_Code = L.K_Code WHERE
    // H.Debit_AccCode IS NOT NULL AND H.FO_Date >= :AzDate AND L.K_Code = :KCode. The second does
    // the same over H_Tillery and D_Tillery with the same parameters.
    for (const SalesTables& s : kSalesTables) {
        QString sql = u"SELECT H.Debit_AccCode AS AccCode FROM %1 H"_s.arg(QLatin1String(s.header));
        // The goods conditions use the aliases L and K, which exist only through this join;
        // without such a condition the headers alone are read.
        if (byLines)
            sql += u" JOIN %1 L ON L.%2 = H.%3 JOIN KalaId K ON K.K_Code = L.K_Code"_s.arg(
                QLatin1String(s.lines), QLatin1String(s.lineKey), QLatin1String(s.key));
        sql += u" WHERE H.Debit_AccCode IS NOT NULL"_s;
        if (from)
            sql += u" AND H.%1 >= :AzDate"_s.arg(QLatin1String(s.date));
        if (to)
            sql += u" AND H.%1 <= :TaDate"_s.arg(QLatin1String(s.date));
        parts << sql + goods;
    }
    // UNION also removes duplicates, so an account with many sales appears once.
    return parts.join(u" UNION "_s);
}

engine::ResultSet guysList(engine::ProcedureContext& ctx)
{
    engine::Params p = core::visibilityParams(args::optionalText(ctx, u"Vi_User"_s).toString());
    QString sql = uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Print_Title, G.mobile FROM Guys G
        WHERE G.G_Active = 1 AND COALESCE(G.mobile, '') <> '' AND )sql"_s +
                  core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s);
    if (const QVariant g = codeOf(ctx, u"GGroup"_s); !g.isNull()) {
        sql += u"\n AND EXISTS (SELECT 1 FROM Guy_Group_Member M WHERE M.GG_ID = :GGroup AND M.Guy_Code = "
               u"G.Guy_Code)"_s;
        p.insert(u"GGroup"_s, g.toLongLong());
    }
    if (const QVariant g = codeOf(ctx, u"PGroup"_s); !g.isNull()) {
        sql += u"\n AND G.G_Group = :PGroup"_s;
        p.insert(u"PGroup"_s, g.toLongLong());
    }
    if (const QVariant r = codeOf(ctx, u"Region"_s); !r.isNull()) {
        sql += u"\n AND G.G_Region = :Region"_s;
        p.insert(u"Region"_s, r.toLongLong());
    }
    if (flagOf(ctx, u"NoPriceGroup"_s))
        sql += u"\n AND COALESCE(G.G_Group, 0) = 0"_s;
    // Buyers only: a seller (kind 1) buys nothing from the store, whatever list it would otherwise be in.
    if (flagOf(ctx, u"BuyersOnly"_s))
        sql += u"\n AND COALESCE(G.G_Kind, 0) <> 1"_s;
    // Even with no dates or goods given, a party needs at least one sale here. With AnyParty on,
    // buyerAccounts is not called, so the period and goods arguments have no effect.
    if (!flagOf(ctx, u"AnyParty"_s))
        sql += u"\n AND G.Guy_Code IN (SELECT GA.G_Code FROM Guys_Acc GA WHERE GA.Acc_Code IN ("_s +
               buyerAccounts(ctx, p) + u"))"_s;
    sql += u"\n ORDER BY G.Guy_Code"_s;
    return ctx.db.query(sql, p);
}

engine::ResultSet guysCode(engine::ProcedureContext& ctx)
{
    engine::ResultSet r;
    r.columns << u"G_Code"_s;
    // The result has one row in either case; an account without a party gives a null G_Code, not
    // an empty table.
    r.rows << engine::Row{guyOfAccount(ctx.db, args::optionalText(ctx, u"Acc_Code"_s).toString())};
    return r;
}

} // namespace

QVariant guyOfAccount(engine::Connection& db, const QString& accCode)
{
    const engine::ResultSet r = db.query(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :A)sql"_s,
                                         {{u"A"_s, accCode.trimmed()}});
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

void registerBuyerLists()
{
    engine::procedures().addFunction(u"GuysList"_s, guysList);
    engine::procedures().addFunction(u"GuysCode"_s, guysCode);
}

} // namespace server::parties
