/*
 * Answers three report calls by assembling a query from fixed SQL text and a GoodsConditions,
 * which collects the extra conditions and their parameters side by side. Table and column names
 * come from this code, while the caller's values are bound as parameters. A kind that does not
 * exist gives an empty result with the usual columns, not an error. The expense and draft reports
 * each have two forms, single lines or totals per item, whose column names and order must stay the
 * same. registerDocumentReports publishes the functions by name.
 */
#include "DocumentReports.h"

#include "StockReports.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

namespace args = engine::args;

// The kind's number, or none when the argument is no number.
std::optional<int> kindOf(engine::ProcedureContext& ctx, const QString& name)
{
    // The null is tested before toInt, which would turn it into 0, a valid kind in two of the
    // reports.
    const QVariant v = args::optionalInt(ctx, name);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Only the text "1" asks for totals; an argument not given, or another text such as "2", lists
// single lines.
bool totalsOf(engine::ProcedureContext& ctx)
{
    return args::optionalText(ctx, u"Tot"_s).toString() == u"1";
}

// The date bounds of a call over a Solar date column.
void addDateConditions(engine::ProcedureContext& ctx, const QString& column, GoodsConditions& c)
{
    // Both bounds are inclusive, and each is added on its own, so a range may be open at either
    // end. A date that yields no value sets no bound.
    if (const auto from = stock::tradeSolarDateOf(ctx.param(u"AzDate"_s)))
        c.add(column + u" >= :AzDate"_s, u"AzDate"_s, *from);
    if (const auto to = stock::tradeSolarDateOf(ctx.param(u"TaDate"_s)))
        c.add(column + u" <= :TaDate"_s, u"TaDate"_s, *to);
}

// One kind's headers: the table, its date and party columns (program-made names, never input).
struct PartyHeaders {
    const char* table;
    const char* date;
    const char* party;
};

// Indexed by Kind, so the order of the rows is fixed. The second slot is for a kind whose invoices
// lie in two tables; where it is {} the table name is null, and the loop in summeryFactor skips
// it. The party is on the credit side for kinds 0 and 3 and on the debit side for 1 and 2.
constexpr PartyHeaders kPartyHeaders[][2] = {
    {{"H_KH", "KH_Date", "Credit_AccCode"}, {}},
    {{"H_FO", "FO_Date", "Debit_AccCode"}, {"H_Tillery", "R_FDate", "Debit_AccCode"}},
    {{"H_BKH", "BKH_Date", "Debit_AccCode"}, {}},
    {{"H_BFO", "BFO_Date", "Credit_AccCode"}, {}},
};

// Builds one SELECT per header table of the kind, joins them with UNION ALL and sums the result by
// party account. For kind 1 a party found in both H_FO and H_Tillery thus gets a single row with
// both added up.
engine::ResultSet summeryFactor(engine::ProcedureContext& ctx)
{
    const std::optional<int> kind = kindOf(ctx, u"Kind"_s);
    engine::ResultSet out;
    // The order matters: these names are laid over the query's columns by position at the end, so
    // they must follow the order of its SELECT list.
    out.columns = {u"AccCode"_s, u"SumPrice"_s,   u"SumTakhfif"_s, u"SumUnTakhfif"_s,
                   u"SumTax"_s,  u"SumKosorat"_s, u"SumEzafat"_s};
    // Also guards the array index below. The caller still gets the column names, with no rows.
    if (!kind || *kind < 0 || *kind > 3)
        return out;
    QStringList sources;
    engine::Params params;
    for (const PartyHeaders& h : kPartyHeaders[*kind]) {
        if (!h.table)
            continue;
        GoodsConditions c;
        addDateConditions(ctx, u"H."_s + QLatin1String(h.date), c);
        // Both tables of kind 1 bind the same names, AzDate and TaDate, to the same values, so
        // merging the parameters loses nothing.
        params.insert(c.params);
        // UNION ALL is needed when these are joined: a plain UNION drops equal rows, so two
        // invoices of one party over 100 with the same other amounts would count as 100 instead of
        // 200. Invoices without a party account are left out.
        sources << uR"sql(SELECT H.%1 AS AccCode, H.SumPrice, H.SumTakhfif, H.UnTakhfif, H.Sum_Tax, H.Tot_Ka,
                H.Tot_Af FROM %2 H WHERE H.%1 IS NOT NULL%3)sql"_s.arg(QLatin1String(h.party),
                                                                       QLatin1String(h.table), c.sql);
    }
    // Sums of whole stored amounts stay whole: cast back, since one engine widens a sum of integers.
    engine::ResultSet r = ctx.db.query(uR"sql(
        SELECT X.AccCode, CAST(SUM(X.SumPrice) AS BIGINT) AS SumPrice,
            CAST(SUM(X.SumTakhfif) AS BIGINT) AS SumTakhfif, CAST(SUM(X.UnTakhfif) AS BIGINT) AS SumUnTakhfif,
            CAST(SUM(X.Sum_Tax) AS BIGINT) AS SumTax, CAST(SUM(X.Tot_Ka) AS BIGINT) AS SumKosorat,
            CAST(SUM(X.Tot_Af) AS BIGINT) AS SumEzafat
        FROM (%1) X GROUP BY X.AccCode ORDER BY X.AccCode)sql"_s.arg(sources.join(u" UNION ALL "_s)),
                                       params);
    r.columns = out.columns;
    return r;
}

// Collects the conditions first, then runs one of two queries over the same joins.
engine::ResultSet expenseLines(engine::ProcedureContext& ctx)
{
    // Unlike in the other two reports, a missing kind means 0 here, which lists all kinds.
    const int kind = kindOf(ctx, u"Fz_Kind"_s).value_or(0);
    GoodsConditions c = goodsConditionsOf(ctx);
    addSupplierConditions(ctx, c);
    addDateConditions(ctx, u"H.FZ_ShDate"_s, c);
    // A condition that is never true keeps the query and its columns but returns no rows. The
    // totals form groups by item, so it too returns none instead of a row of nulls.
    if (kind < 0 || kind > 3)
        c.sql += u"\n  AND 1 = 0"_s;
    else if (kind > 0)
        c.add(u"H.Fz_Kind = :Fz_Kind"_s, u"Fz_Kind"_s, kind);
    if (const QVariant t = args::optionalText(ctx, u"TCode"_s); !t.isNull())
        c.add(u"H.Acc_Hazineh = :TCode"_s, u"TCode"_s, t);
    if (const QVariant k = args::optionalText(ctx, u"KCode"_s); !k.isNull())
        c.add(u"L.K_Code = :KCode"_s, u"KCode"_s, k);
    // Bound for the CASE that names the kind in the line query, so that the names come from
    // expenseKindName alone.
    for (int i = 1; i <= 3; ++i)
        c.params.insert(u"N%1"_s.arg(i), expenseKindName(i));
    // Shared by both forms, so the conditions can use the same aliases in either. WHERE 1 = 1 lets
    // each added condition start with AND, even when it is the first. The left join keeps lines
    // whose account has no entry in Accounting_Code.
    const QString from = uR"sql(
        FROM D_FZ L JOIN H_FZ H ON H.Id_FZ = L.Id_FZ JOIN KalaId K ON K.K_Code = L.K_Code
        JOIN AnbarId A ON A.A_Code = L.A_Code LEFT JOIN Accounting_Code AC ON AC.Acc_Code = H.Acc_Hazineh
        WHERE 1 = 1)sql"_s +
                         c.sql;
    if (totalsOf(ctx)) {
        // The totals query does not name the kind, so it has no :N1 to :N3 to bind.
        c.params.remove(u"N1"_s);
        c.params.remove(u"N2"_s);
        c.params.remove(u"N3"_s);
        // The account is shown when its smallest and largest value agree: lines on 10 and 10 give
        // 10, lines on 10 and 20 give null. The casts give the null columns a type.
        return ctx.db.query(uR"sql(
            SELECT CAST(SUM(L.Sum_Price) AS BIGINT) AS PriceKoll, CAST(NULL AS BIGINT) AS Price,
                SUM(L.K_Qty1) AS Qty, L.K_Code, MIN(K.K_Name1) AS K_Name, CAST(NULL AS TEXT) AS A_Name,
                CASE WHEN MIN(H.Acc_Hazineh) = MAX(H.Acc_Hazineh) THEN MIN(H.Acc_Hazineh) END AS T_Code,
                CASE WHEN MIN(H.Acc_Hazineh) = MAX(H.Acc_Hazineh) THEN MIN(AC.Acc_Name) END AS T_Name,
                CAST(NULL AS TEXT) AS shdate, CAST(NULL AS INT) AS Fz_Kind, CAST(NULL AS TEXT) AS FzKind,
                CAST(NULL AS BIGINT) AS NuFactor, CAST(NULL AS BIGINT) AS NuGhabz)sql"_s +
                                from + u" GROUP BY L.K_Code ORDER BY L.K_Code"_s,
                            c.params);
    }
    return ctx.db.query(uR"sql(
        SELECT L.Sum_Price AS PriceKoll, L.Price_Vahed AS Price, L.K_Qty1 AS Qty, L.K_Code, K.K_Name1 AS K_Name,
            A.A_Name, H.Acc_Hazineh AS T_Code, AC.Acc_Name AS T_Name, H.FZ_ShDate AS shdate, H.Fz_Kind,
            CASE H.Fz_Kind WHEN 1 THEN :N1 WHEN 2 THEN :N2 ELSE :N3 END AS FzKind, H.NuFZ AS NuFactor,
            H.Nu_Havaleh AS NuGhabz)sql"_s +
                            from + u" ORDER BY H.FZ_ShDate, H.Fz_Kind, H.NuFZ, L.RowID"_s,
                        c.params);
}

engine::ResultSet pendingDrafts(engine::ProcedureContext& ctx)
{
    const std::optional<int> kind = kindOf(ctx, u"D_Kind"_s);
    GoodsConditions c = goodsConditionsOf(ctx);
    addSupplierConditions(ctx, c);
    addDateConditions(ctx, u"H.Draft_ShDate"_s, c);
    // A missing kind lists nothing here, because there is no value for both kinds together.
    if (!kind || (*kind != 1 && *kind != 2))
        c.sql += u"\n  AND 1 = 0"_s;
    else
        c.add(u"H.D_Kind = :D_Kind"_s, u"D_Kind"_s, QString::number(*kind));
    // A type that is no number sets no condition. Kind and type are both bound as text.
    if (const std::optional<int> type = kindOf(ctx, u"D_Type"_s))
        c.add(u"H.D_Type = :D_Type"_s, u"D_Type"_s, QString::number(*type));
    if (const QVariant t = args::optionalText(ctx, u"TCode"_s); !t.isNull())
        c.add(u"H.Draftt_AccCode = :TCode"_s, u"TCode"_s, t);
    const QString codeKind = args::optionalText(ctx, u"CodeKind"_s).toString();
    // Bound in both forms, since both use shownCode. "AC" has no WHEN of its own: it falls to the
    // ELSE and shows K_Code, as does a kind that is not listed.
    c.params.insert(u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind);
    const QString shownCode =
        uR"sql(CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
            ELSE K.K_Code END)sql"_s;
    // A converted draft names the kind it became.
    const QString tables =
        u"\n        FROM D_Draft L JOIN H_Draft H ON H.Id = L.D_Id JOIN KalaId K ON K.K_Code = L.K_Code"_s;
    // Kept apart from the tables because the line query puts its left joins between the two. The
    // totals query has only L, H and K, so a condition on another alias would work for lines and
    // break the totals.
    const QString where = u"\n        WHERE COALESCE(H.NextStatusKind, '') = ''"_s + c.sql;
    // The text before shownCode ends in an open "MIN(" and the text after it starts with the
    // closing parenthesis. MIN is there because the query groups by L.K_Code, and a column outside
    // the grouping needs an aggregate.
    if (totalsOf(ctx))
        return ctx.db.query(uR"sql(
            SELECT CAST(NULL AS BIGINT) AS NuDraft, CAST(NULL AS TEXT) AS shdate, CAST(NULL AS TEXT) AS T_Code,
                CAST(NULL AS TEXT) AS T_Name, CAST(NULL AS TEXT) AS A_Name, MIN()sql"_s +
                                shownCode + uR"sql() AS K_UserCode, L.K_Code, MIN(K.K_Name1) AS K_Name,
                SUM(L.K_Qty1) AS Qty, CAST(NULL AS BIGINT) AS Price, CAST(SUM(L.Takhfif) AS BIGINT) AS Takhfif,
                CAST(SUM(L.Sum_Price - L.Takhfif) AS BIGINT) AS PriceKoll, CAST(NULL AS TEXT) AS Note)sql"_s +
                                tables + where + u" GROUP BY L.K_Code ORDER BY L.K_Code"_s,
                            c.params);
    // The person's name comes first and the account's name stands in when there is none. A line of
    // 1000 with a discount of 100 shows 900 as PriceKoll.
    return ctx.db.query(uR"sql(
        SELECT H.NuDraft, H.Draft_ShDate AS shdate, H.Draftt_AccCode AS T_Code,
            COALESCE(G.G_Name, AC.Acc_Name) AS T_Name, A.A_Name, )sql"_s +
                            shownCode + uR"sql( AS K_UserCode, L.K_Code, K.K_Name1 AS K_Name, L.K_Qty1 AS Qty,
            L.Price, L.Takhfif, L.Sum_Price - L.Takhfif AS PriceKoll, H.Note)sql"_s +
                            tables + uR"sql(
        LEFT JOIN AnbarId A ON A.A_Code = L.A_Code
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.Draftt_AccCode LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = H.Draftt_AccCode)sql"_s +
                            where + u" ORDER BY H.Draft_ShDate, H.NuDraft, L.RowID"_s,
                        c.params);
}

} // namespace

// The numbers are the values of H_FZ.Fz_Kind, so they cannot be reordered. Another number gives a
// null string.
QString expenseKindName(int kind)
{
    switch (kind) {
    case 1:
        return u"مصرف کالا"_s;
    case 2:
        return u"ضايعات کالا"_s;
    case 3:
        return u"کسري کالا"_s;
    default:
        return {};
    }
}

void registerDocumentReports()
{
    engine::procedures().addFunction(u"Rep_SummeryFactor"_s, summeryFactor);
    engine::procedures().addFunction(u"Rep_FZ"_s, expenseLines);
    engine::procedures().addFunction(u"Rep_Draft"_s, pendingDrafts);
}

} // namespace server::tradereports
