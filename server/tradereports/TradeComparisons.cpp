#include "TradeComparisons.h"

#include "TradeSummary.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

using server::stock::TradeFilter;
using server::stock::TradeKind;

std::optional<QString> textArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<QString> dateArg(engine::ProcedureContext& ctx, const QString& name)
{
    return stock::tradeSolarDateOf(ctx.param(name));
}

// The grouping of each comparison basis over the lean lines L: summed per section or maker first, so the
// names are joined to a few rows rather than to every line.
QString compareStatement(const QString& kind, const QString& lines)
{
    if (kind == u"KG")
        return uR"sql(
        SELECT S.GI_PCode AS Code, MAX(G.GI_Name) AS Name, CAST(ROUND(SUM(T.SumPrice)) AS BIGINT) AS SumPrice
        FROM (SELECT L.K_GI AS K_GI, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
               lines + uR"sql() L GROUP BY L.K_GI) T
        JOIN GI_Kala S ON S.GI_Code = T.K_GI JOIN GI_Kala G ON G.GI_Code = S.GI_PCode
        GROUP BY S.GI_PCode ORDER BY S.GI_PCode)sql"_s;
    if (kind == u"KI")
        return uR"sql(
        SELECT T.K_GI AS Code, S.GI_Name AS Name, T.SumPrice AS SumPrice
        FROM (SELECT L.K_GI AS K_GI, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
               lines + uR"sql() L GROUP BY L.K_GI) T
        JOIN GI_Kala S ON S.GI_Code = T.K_GI ORDER BY T.K_GI)sql"_s;
    return uR"sql(
        SELECT T.M_Code AS Code, M.SZ_Name AS Name, T.SumPrice AS SumPrice
        FROM (SELECT L.M_Code AS M_Code, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
           lines + uR"sql() L GROUP BY L.M_Code) T
        JOIN Sazandeh M ON M.M_Code = T.M_Code ORDER BY T.M_Code)sql"_s;
}

engine::ResultSet compareRows(engine::ProcedureContext& ctx, TradeKind kind)
{
    const QString basis = engine::args::optionalText(ctx, u"Kind"_s).toString().toUpper();
    if (basis != u"KG" && basis != u"KI" && basis != u"KM") {
        engine::ResultSet none;
        none.columns = {u"Code"_s, u"Name"_s, u"SumPrice"_s};
        return none;
    }
    TradeFilter f;
    f.party = textArg(ctx, u"TCode"_s);
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TaDate"_s);
    const auto [lines, params] = stock::tradeLineAmountsStatement(kind, f);
    return ctx.db.query(compareStatement(basis, lines), params);
}

engine::ResultSet makerRows(engine::ProcedureContext& ctx)
{
    TradeFilter f;
    f.maker = textArg(ctx, u"M_Code"_s);
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TaDate"_s);
    auto [sales, params] = stock::tradeLineAmountsStatement(TradeKind::Sale, f);
    const auto [returns, returnParams] = stock::tradeLineAmountsStatement(TradeKind::SaleReturn, f);
    params.insert(returnParams);
    // Every line once under its side, summed per maker: a sale's gross and discount, a return's net.
    return ctx.db.query(uR"sql(
        SELECT X.M_Code AS S_Code, MAX(M.SZ_Name) AS S_Name, MAX(M.SZ_B_Name) AS SB_Code,
            CAST(ROUND(SUM(X.Fo)) AS BIGINT) AS SumFo, CAST(ROUND(SUM(X.Takh)) AS BIGINT) AS SumTakh,
            CAST(ROUND(SUM(X.BFo)) AS BIGINT) AS SumBFo
        FROM (
            SELECT S.M_Code AS M_Code, SUM(S.Gross) AS Fo, SUM(S.Takhfif) AS Takh, 0 AS BFo FROM ()sql"_s +
                            sales + uR"sql() S GROUP BY S.M_Code
            UNION ALL
            SELECT R.M_Code, 0, 0, SUM(R.PriceKoll) FROM ()sql"_s +
                            returns + uR"sql() R GROUP BY R.M_Code
        ) X JOIN Sazandeh M ON M.M_Code = X.M_Code
        GROUP BY X.M_Code ORDER BY X.M_Code)sql"_s,
                        params);
}

int minMaxSale(engine::ProcedureContext& ctx)
{
    const int count = engine::args::optionalInt(ctx, u"No"_s).toInt();
    if (count < 1)
        ctx.fail(MinMaxBadCount);
    const QString field = engine::args::optionalText(ctx, u"RepField"_s).toString().toLower();
    if (field != u"q" && field != u"p")
        ctx.fail(MinMaxBadField);
    const QString saleKind = engine::args::optionalText(ctx, u"Fo_Kind"_s).toString().toUpper();
    if (saleKind != u"FO" && saleKind != u"RE")
        ctx.fail(MinMaxBadKind);
    TradeFilter f;
    f.sales = saleKind == u"FO" ? TradeFilter::Sales::Wholesale : TradeFilter::Sales::Counter;
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TADate"_s);
    f.group = textArg(ctx, u"K_Group"_s);
    f.section = textArg(ctx, u"K_GroupItem"_s);
    f.maker = textArg(ctx, u"K_Sazandeh"_s);
    auto [lines, params] = stock::tradeLineAmountsStatement(TradeKind::Sale, f);
    const bool best = engine::args::optionalInt(ctx, u"RepKind"_s).toInt() == 1;
    const QString total = field == u"q" ? u"SUM(L.Qty)"_s : u"CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT)"_s;
    const QString codeKind = engine::args::optionalText(ctx, u"CodeKind"_s).toString();
    params.insert(u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind);
    params.insert(u"No"_s, count);
    ctx.addResultSet(ctx.db.query(uR"sql(
        SELECT T.Sum_FO AS Sum_FO, K.K_Name1 AS K_Name1,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Code AS K_Code
        FROM (SELECT L.K_Code AS K_Code, %1 AS Sum_FO FROM (%2) L GROUP BY L.K_Code) T
        JOIN KalaId K ON K.K_Code = T.K_Code
        ORDER BY T.Sum_FO %3, T.K_Code
        LIMIT :No)sql"_s.arg(total, lines, best ? u"DESC"_s : u"ASC"_s),
                                  params));
    return int(MinMaxComputed);
}

} // namespace

QString compareFunctionName(int summaryKind)
{
    static const char* const names[] = {"Rep_CompareFO", "Rep_CompareKH", "Rep_CompareBFO", "Rep_CompareBKH"};
    return summaryKind >= 1 && summaryKind <= 4 ? QLatin1String(names[summaryKind - 1]) : QString();
}

void registerTradeComparisons()
{
    for (int kind = 1; kind <= 4; ++kind)
        engine::procedures().addFunction(compareFunctionName(kind), [kind](engine::ProcedureContext& ctx) {
            return compareRows(ctx, *summaryTradeKind(kind));
        });
    engine::procedures().addFunction(u"Rep_SummerySazandeh"_s, makerRows);
    engine::procedures().add(u"rpt_MinMax_Sale"_s, minMaxSale);
}

} // namespace server::tradereports
