#include "TradeLines.h"

#include "core/base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

struct TradeTables {
    const char* function;
    const char* header;
    const char* lines;
    const char* id;
    const char* number;
    const char* date;
    const char* time;
    const char* party;
    const char* price;
    const char* sum;
    const char* note;
    bool saleSide; // the sale kind column and the line's item description
};

const TradeTables& tradeTablesOf(TradeKind kind)
{
    static const TradeTables kinds[] = {
        {"Rep_Forosh", "H_FO", "D_FO", "Id_FO", "NuFO", "FO_Date", "FO_Time", "Debit_AccCode", "Price_FO",
         "Sum_FO", "Nu_Havaleh", true},
        {"Rep_KHarid", "H_KH", "D_KH", "Id_KH", "NuKH", "KH_Date", "KH_Time", "Credit_AccCode", "Price_KH",
         "Sum_KH", "Nu_Resid", false},
        {"Rep_BForosh", "H_BFO", "D_BFO", "Id_BFO", "NuBFO", "BFO_Date", "BFO_Time", "Credit_AccCode",
         "Price_BFO", "Sum_BFO", "Nu_Resid", true},
        {"Rep_BKHarid", "H_BKH", "D_BKH", "Id_BKH", "NuBKH", "BKH_Date", "BKH_Time", "Debit_AccCode",
         "Price_BKH", "Sum_BKH", "Nu_Havaleh", false},
    };
    return kinds[int(kind)];
}

// The conditions of the filter, each a raw literal over the aliases D (line), H (header) and K (item),
// with the values they bind.
struct TradeConditions {
    QString sql;
    engine::Params params;
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        sql += u"\n  AND "_s + condition;
        params.insert(name, value);
    }
};

TradeConditions tradeConditionsOf(const TradeTables& k, TradeKind kind, const TradeFilter& f)
{
    const QString party = QLatin1String(k.party), date = QLatin1String(k.date);
    TradeConditions c;
    if (f.item)
        c.add(uR"sql(D.K_Code = :KCode)sql"_s, u"KCode"_s, *f.item);
    if (f.party)
        c.add(uR"sql(H.%1 = :TCode)sql"_s.arg(party), u"TCode"_s, *f.party);
    if (f.fromDate)
        c.add(uR"sql(H.%1 >= :AzDate)sql"_s.arg(date), u"AzDate"_s, *f.fromDate);
    if (f.toDate)
        c.add(uR"sql(H.%1 <= :TaDate)sql"_s.arg(date), u"TaDate"_s, *f.toDate);
    // The time of day of the invoice's ISO time text "yyyy-mm-dd hh:mm:ss".
    if (kind == TradeKind::Sale && f.fromTime)
        c.add(uR"sql(substr(H.%1, 12, 8) >= :AzTime)sql"_s.arg(QLatin1String(k.time)), u"AzTime"_s,
              *f.fromTime);
    if (kind == TradeKind::Sale && f.toTime)
        c.add(uR"sql(substr(H.%1, 12, 8) <= :TaTime)sql"_s.arg(QLatin1String(k.time)), u"TaTime"_s,
              *f.toTime);
    if (f.maker)
        c.add(uR"sql(K.M_Code = :K_Sazandeh)sql"_s, u"K_Sazandeh"_s, *f.maker);
    if (f.group)
        c.add(
            uR"sql(EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group))sql"_s,
            u"K_Group"_s, *f.group);
    if (f.section)
        c.add(uR"sql(K.K_GI = :K_GroupItem)sql"_s, u"K_GroupItem"_s, *f.section);
    for (int i = 0; i < 4; ++i)
        if (f.props[i])
            c.add(uR"sql(K.K_PropID%1 = :K_Prop%1)sql"_s.arg(i + 1), u"K_Prop%1"_s.arg(i + 1), *f.props[i]);
    if (f.providerKind)
        c.add(uR"sql(K.K_ProviderKind = :ProKind)sql"_s, u"ProKind"_s, *f.providerKind);
    if (f.providerCode)
        c.add(uR"sql(K.K_ProviderCode = :ProCode)sql"_s, u"ProCode"_s, f.providerCode->toLongLong());
    if (f.partyGroup)
        c.add(uR"sql(EXISTS (SELECT 1 FROM Guys_Acc GA JOIN Guy_Group_Member M ON M.Guy_Code = GA.G_Code
            WHERE GA.Acc_Code = H.%1 AND M.GG_ID = :GG_ID))sql"_s.arg(party),
              u"GG_ID"_s, *f.partyGroup);
    return c;
}

// A Solar text as given; an ISO date "yyyy-mm-dd" (with or without a time) as its Solar text.
std::optional<QString> tradeSolarDateOf(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    if (v.isNull() || t.isEmpty())
        return std::nullopt;
    static const QRegularExpression iso(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    if (const auto m = iso.match(t); m.hasMatch())
        return DateToSolarStr(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    return t;
}

std::optional<QString> tradeTextArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<int> tradeIntArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalInt(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

TradeFilter tradeFilterOf(engine::ProcedureContext& ctx)
{
    TradeFilter f;
    f.totals = engine::args::text(ctx, u"Tot"_s) == u"1";
    f.party = tradeTextArg(ctx, u"TCode"_s);
    f.item = tradeTextArg(ctx, u"KCode"_s);
    f.fromDate = tradeSolarDateOf(ctx.param(u"AzDate"_s));
    f.toDate = tradeSolarDateOf(ctx.param(u"TaDate"_s));
    f.fromTime = tradeTextArg(ctx, u"AzTime"_s);
    f.toTime = tradeTextArg(ctx, u"TaTime"_s);
    f.maker = tradeTextArg(ctx, u"K_Sazandeh"_s);
    f.group = tradeTextArg(ctx, u"K_Group"_s);
    f.section = tradeTextArg(ctx, u"K_GroupItem"_s);
    for (int i = 0; i < 4; ++i)
        f.props[i] = tradeIntArg(ctx, u"K_Prop%1"_s.arg(i + 1));
    f.providerKind = tradeTextArg(ctx, u"ProKind"_s);
    f.providerCode = tradeTextArg(ctx, u"ProCode"_s);
    f.partyGroup = tradeIntArg(ctx, u"GG_ID"_s);
    f.top = std::max(0, tradeIntArg(ctx, u"Top"_s).value_or(0));
    return f;
}

} // namespace

QString tradeFunctionName(TradeKind kind)
{
    return QLatin1String(tradeTablesOf(kind).function);
}

std::pair<QString, engine::Params> tradeLinesStatement(TradeKind kind, const TradeFilter& filter)
{
    const TradeTables& k = tradeTablesOf(kind);
    TradeConditions c = tradeConditionsOf(k, kind, filter);
    const QString saleKind = k.saleSide ? u"'ف.عمده'"_s : u"NULL"_s;
    const QString itemDesc = k.saleSide ? u"K.K_Desc"_s : u"NULL"_s;
    const QString from = uR"sql(
        FROM %1 D JOIN %2 H ON H.%3 = D.%3 JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = H.%4)sql"_s.arg(
        QLatin1String(k.lines), QLatin1String(k.header), QLatin1String(k.id), QLatin1String(k.party));
    QString sql;
    if (!filter.totals) {
        sql = uR"sql(
        SELECT %1 AS F_Kind, K.K_ProviderKind AS ProKind, H.%2 AS NuGhabz, H.%3 AS NuFactor,
            (SELECT MIN(HS.M_Num) FROM Sanad S JOIN HeadS HS ON HS.A_Num = S.Num
             WHERE S.Act_Code = CAST(H.IdLinkNumber AS BIGINT)) AS NuSanad,
            H.%4 AS T_Code, TRIM(AC.Acc_Name) AS T_Name, D.K_Code AS K_Code, K.K_GI AS K_GI, K.M_Code AS M_Code,
            K.K_ProviderCode AS ProCode, K.K_Name1 AS K_Name, H.Note AS Note, H.%5 AS shdate,
            A.A_Name AS A_Name, D.K_Qty1 AS Qty, D.%6 AS Price, D.Price_Takhfif AS Takhfif,
            D.%7 - D.Price_Takhfif AS PriceKoll, D.Tax AS Tax, LN.RefNu AS RefNu, LN.RefNote AS RefNote,
            LN.RefShDate AS RefShDate, %8 AS KDesc, D.A_Code AS A_Code, D.RowID AS RowID)sql"_s.arg(
                  saleKind, QLatin1String(k.note), QLatin1String(k.number), QLatin1String(k.party),
                  QLatin1String(k.date), QLatin1String(k.price), QLatin1String(k.sum), itemDesc) +
              from + uR"sql(
        LEFT JOIN LinkNumber LN ON LN.LinkId = CAST(H.IdLinkNumber AS BIGINT)
        WHERE 1 = 1)sql"_s +
              c.sql;
        // Newest first: the invoice numbers, then the lines of one invoice.
        sql += uR"sql(
        ORDER BY NuFactor DESC, RowID DESC)sql"_s;
    } else {
        sql = uR"sql(
        SELECT %1 AS F_Kind, MAX(K.K_ProviderKind) AS ProKind, NULL AS NuGhabz, NULL AS NuFactor,
            NULL AS NuSanad, H.%2 AS T_Code, MAX(TRIM(AC.Acc_Name)) AS T_Name, D.K_Code AS K_Code,
            MAX(K.K_GI) AS K_GI, MAX(K.M_Code) AS M_Code, MAX(K.K_ProviderCode) AS ProCode,
            MAX(K.K_Name1) AS K_Name, NULL AS Note, NULL AS shdate, MAX(A.A_Name) AS A_Name,
            SUM(D.K_Qty1) AS Qty,
            CAST(ROUND(SUM(D.%3 - D.Price_Takhfif) * 1.0 / NULLIF(SUM(D.K_Qty1), 0)) AS BIGINT) AS Price,
            SUM(D.Price_Takhfif) AS Takhfif, SUM(D.%3 - D.Price_Takhfif) AS PriceKoll, SUM(D.Tax) AS Tax,
            NULL AS RefNu, NULL AS RefNote, NULL AS RefShDate, MAX(%4) AS KDesc, D.A_Code AS A_Code,
            NULL AS RowID)sql"_s.arg(saleKind, QLatin1String(k.party), QLatin1String(k.sum), itemDesc) +
              from + uR"sql(
        WHERE 1 = 1)sql"_s +
              c.sql +
              uR"sql(
        GROUP BY H.%1, D.K_Code, D.A_Code ORDER BY H.%1, D.K_Code, D.A_Code)sql"_s.arg(
                  QLatin1String(k.party));
    }
    if (filter.top > 0) {
        sql += uR"sql(
        LIMIT :Top)sql"_s;
        c.params.insert(u"Top"_s, filter.top);
    }
    return {sql, c.params};
}

engine::ResultSet tradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    const auto [sql, params] = tradeLinesStatement(kind, filter);
    return db.query(sql, params);
}

void registerTradeLineFunctions()
{
    for (const TradeKind kind :
         {TradeKind::Sale, TradeKind::Purchase, TradeKind::SaleReturn, TradeKind::PurchaseReturn})
        engine::procedures().addFunction(tradeFunctionName(kind), [kind](engine::ProcedureContext& ctx) {
            return tradeLines(ctx.db, kind, tradeFilterOf(ctx));
        });
}

} // namespace server::stock
