#include "TradeLines.h"

#include "core/base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// One table pair that holds lines of a trade kind. Every text is program-made SQL over the aliases D (line),
// H (header) and K (item).
struct TradeSource {
    const char* header;
    const char* lines;
    const char* headerKey; // H's key
    const char* lineKey;   // D's column naming its header
    const char* number;
    const char* date;
    const char* timeOfDay; // "hh:mm:ss" of the invoice
    const char* party;
    const char* price;
    const char* gross;    // the line's amount before its discount
    const char* discount; // the line's whole discount
    const char* noteNumber;
    const char* note;
    const char* saleKind; // a text literal, or NULL
    const char* itemDesc;
    // The voucher: a header column, or NULL when it is found through the invoice's link row.
    const char* voucher;
    const char* expenses; // the invoice's expenses, or 0
};

const TradeSource kWholesaleSale{"H_FO",
                                 "D_FO",
                                 "Id_FO",
                                 "Id_FO",
                                 "NuFO",
                                 "FO_Date",
                                 "substr(H.FO_Time, 12, 8)",
                                 "Debit_AccCode",
                                 "D.Price_FO",
                                 "D.Sum_FO",
                                 "D.Price_Takhfif",
                                 "Nu_Havaleh",
                                 "H.Note",
                                 "'ف.عمده'",
                                 "K.K_Desc",
                                 "NULL",
                                 "H.Pr_Haz_Haml_FO"};
// A counter sale's lines keep the discount per unit and for the line; its number is the sale's R_Nu.
const TradeSource kCounterSale{"H_Tillery",
                               "D_Tillery",
                               "R_ID",
                               "Id_R",
                               "R_Nu",
                               "R_FDate",
                               "H.HR_Time",
                               "Debit_AccCode",
                               "D.Price_Tillery",
                               "D.Sum_Price",
                               "D.Sum_Takhfif",
                               "Nu_Havaleh",
                               "H.R_Note",
                               "'ف.خرده'",
                               "COALESCE(D.K_Desc, K.K_Desc)",
                               "H.NuSanad",
                               "0"};
const TradeSource kPurchase{"H_KH",
                            "D_KH",
                            "Id_KH",
                            "Id_KH",
                            "NuKH",
                            "KH_Date",
                            "substr(H.KH_Time, 12, 8)",
                            "Credit_AccCode",
                            "D.Price_KH",
                            "D.Sum_KH",
                            "D.Price_Takhfif",
                            "Nu_Resid",
                            "H.Note",
                            "NULL",
                            "NULL",
                            "NULL",
                            "H.Pr_Haz_Haml_KH"};
const TradeSource kSaleReturn{"H_BFO",
                              "D_BFO",
                              "Id_BFO",
                              "Id_BFO",
                              "NuBFO",
                              "BFO_Date",
                              "substr(H.BFO_Time, 12, 8)",
                              "Credit_AccCode",
                              "D.Price_BFO",
                              "D.Sum_BFO",
                              "D.Price_Takhfif",
                              "Nu_Resid",
                              "H.Note",
                              "'ف.عمده'",
                              "K.K_Desc",
                              "NULL",
                              "0"};
const TradeSource kPurchaseReturn{"H_BKH",
                                  "D_BKH",
                                  "Id_BKH",
                                  "Id_BKH",
                                  "NuBKH",
                                  "BKH_Date",
                                  "substr(H.BKH_Time, 12, 8)",
                                  "Debit_AccCode",
                                  "D.Price_BKH",
                                  "D.Sum_BKH",
                                  "D.Price_Takhfif",
                                  "Nu_Havaleh",
                                  "H.Note",
                                  "NULL",
                                  "NULL",
                                  "NULL",
                                  "0"};

// The sales are the wholesale invoices and the counter sales.
std::vector<const TradeSource*> tradeSourcesOf(TradeKind kind, TradeFilter::Sales sales)
{
    switch (kind) {
    case TradeKind::Sale:
        if (sales == TradeFilter::Sales::Wholesale)
            return {&kWholesaleSale};
        if (sales == TradeFilter::Sales::Counter)
            return {&kCounterSale};
        return {&kWholesaleSale, &kCounterSale};
    case TradeKind::Purchase:
        return {&kPurchase};
    case TradeKind::SaleReturn:
        return {&kSaleReturn};
    case TradeKind::PurchaseReturn:
        return {&kPurchaseReturn};
    }
    return {};
}

QString tradeText(const char* s)
{
    return QString::fromUtf8(s);
}

// The conditions of the filter over the aliases D, H and K, with the values they bind (one name per value:
// every source of a kind uses the same names).
struct TradeConditions {
    QString sql;
    engine::Params params;
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        sql += u"\n  AND "_s + condition;
        params.insert(name, value);
    }
};

TradeConditions tradeConditionsOf(const TradeSource& s, TradeKind kind, const TradeFilter& f)
{
    const QString party = tradeText(s.party), date = tradeText(s.date);
    TradeConditions c;
    if (f.item)
        c.add(uR"sql(D.K_Code = :KCode)sql"_s, u"KCode"_s, *f.item);
    if (f.party)
        c.add(uR"sql(H.%1 = :TCode)sql"_s.arg(party), u"TCode"_s, *f.party);
    if (f.fromDate)
        c.add(uR"sql(H.%1 >= :AzDate)sql"_s.arg(date), u"AzDate"_s, *f.fromDate);
    if (f.toDate)
        c.add(uR"sql(H.%1 <= :TaDate)sql"_s.arg(date), u"TaDate"_s, *f.toDate);
    if (kind == TradeKind::Sale && f.fromTime)
        c.add(uR"sql(%1 >= :AzTime)sql"_s.arg(tradeText(s.timeOfDay)), u"AzTime"_s, *f.fromTime);
    if (kind == TradeKind::Sale && f.toTime)
        c.add(uR"sql(%1 <= :TaTime)sql"_s.arg(tradeText(s.timeOfDay)), u"TaTime"_s, *f.toTime);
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
    if (f.clubMembers)
        c.sql += uR"sql(
  AND EXISTS (SELECT 1 FROM Guys_Acc GA JOIN Guys G ON G.Guy_Code = GA.G_Code
            WHERE GA.Acc_Code = H.%1 AND G.G_RFIDCode IS NOT NULL AND TRIM(G.G_RFIDCode) <> ''))sql"_s.arg(
            party);
    return c;
}

// The lines of one source that pass the filter, one row per line.
QString tradeSourceLines(const TradeSource& s, const QString& conditions)
{
    return uR"sql(
        SELECT %1 AS F_Kind, K.K_ProviderKind AS ProKind, H.%2 AS NuGhabz, H.%3 AS NuFactor,
            %4 AS NuSanad, H.%5 AS T_Code, TRIM(AC.Acc_Name) AS T_Name, D.K_Code AS K_Code, K.K_GI AS K_GI,
            K.M_Code AS M_Code, K.K_ProviderCode AS ProCode, K.K_Name1 AS K_Name, %6 AS Note, H.%7 AS shdate,
            A.A_Name AS A_Name, D.K_Qty1 AS Qty, %8 AS Price, %9 AS Takhfif, %10 - %9 AS PriceKoll,
            D.Tax AS Tax, LN.RefNu AS RefNu, LN.RefNote AS RefNote, LN.RefShDate AS RefShDate, %11 AS KDesc,
            D.A_Code AS A_Code, D.RowID AS RowID, CAST(H.IdLinkNumber AS BIGINT) AS IdLinkNumber
        FROM %12 D JOIN %13 H ON H.%14 = D.%15 JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = H.%5
        LEFT JOIN LinkNumber LN ON LN.LinkId = CAST(H.IdLinkNumber AS BIGINT)
        WHERE 1 = 1)sql"_s
               .arg(tradeText(s.saleKind), tradeText(s.noteNumber), tradeText(s.number), tradeText(s.voucher),
                    tradeText(s.party), tradeText(s.note), tradeText(s.date), tradeText(s.price),
                    tradeText(s.discount))
               .arg(tradeText(s.gross), tradeText(s.itemDesc), tradeText(s.lines), tradeText(s.header),
                    tradeText(s.headerKey), tradeText(s.lineKey)) +
           conditions;
}

// The lines of one source that pass the filter, summed per party, item and warehouse: only the line and
// header columns the sums need, so the year's lines are grouped narrow and the names are joined once per
// group, not once per line.
QString tradeSourceTotals(const TradeSource& s, const QString& conditions)
{
    // The item is joined only for a filter on it; its description is joined once per group outside, so
    // only a line's own description is summed here.
    const QString itemDesc = tradeText(s.itemDesc);
    const QString lineDesc = itemDesc.contains(u"D.K_Desc"_s) ? u"D.K_Desc"_s : u"NULL"_s;
    const QString item =
        conditions.contains(u"K."_s) ? u" JOIN KalaId K ON K.K_Code = D.K_Code"_s : QString();
    return uR"sql(
            SELECT %1 AS F_Kind, H.%2 AS T_Code, D.K_Code AS K_Code, D.A_Code AS A_Code, SUM(D.K_Qty1) AS Qty,
                SUM(%3) AS Takhfif, SUM(%4 - %3) AS PriceKoll, SUM(D.Tax) AS Tax, MAX(%5) AS KDesc
            FROM %6 D JOIN %7 H ON H.%8 = D.%9%10
            WHERE 1 = 1)sql"_s
               .arg(tradeText(s.saleKind), tradeText(s.party), tradeText(s.discount), tradeText(s.gross),
                    lineDesc, tradeText(s.lines), tradeText(s.header), tradeText(s.headerKey),
                    tradeText(s.lineKey))
               .arg(item) +
           conditions + uR"sql(
            GROUP BY H.%1, D.K_Code, D.A_Code)sql"_s.arg(tradeText(s.party));
}

// The voucher of each invoice whose lines carry none of their own, looked up once per invoice through the
// link row its voucher's lines name.
void fillTradeVouchers(engine::Connection& db, engine::ResultSet& rows)
{
    const int voucher = rows.columnIndex(u"NuSanad"_s), link = rows.columnIndex(u"IdLinkNumber"_s);
    if (voucher < 0 || link < 0)
        return;
    QList<qint64> links;
    QSet<qint64> seen;
    for (const engine::Row& r : std::as_const(rows.rows))
        if (r[voucher].isNull() && !r[link].isNull() && !seen.contains(r[link].toLongLong())) {
            seen.insert(r[link].toLongLong());
            links << r[link].toLongLong();
        }
    QHash<qint64, QVariant> numbers;
    constexpr int kLinksPerStatement = 500;
    for (int from = 0; from < links.size(); from += kLinksPerStatement) {
        QStringList names;
        engine::Params params;
        for (int i = from; i < std::min<int>(links.size(), from + kLinksPerStatement); ++i) {
            names << u":L%1"_s.arg(i - from);
            params.insert(u"L%1"_s.arg(i - from), links[i]);
        }
        const engine::ResultSet found = db.query(uR"sql(
            SELECT S.Act_Code, MIN(HS.M_Num) FROM Sanad S JOIN HeadS HS ON HS.A_Num = S.Num
            WHERE S.Act_Code IN (%1) GROUP BY S.Act_Code)sql"_s.arg(names.join(u", "_s)),
                                                 params);
        for (const engine::Row& r : found.rows)
            numbers.insert(r[0].toLongLong(), r[1]);
    }
    for (engine::Row& r : rows.rows)
        if (r[voucher].isNull() && !r[link].isNull())
            r[voucher] = numbers.value(r[link].toLongLong());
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

} // namespace

// A Solar text as given; an ISO date "yyyy-mm-dd" (with or without a time) as its Solar text.
std::optional<QString> tradeSolarDateOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDate().isValid() ? std::optional<QString>(DateToSolarStr(v.toDate())) : std::nullopt;
    const QString t = v.toString().trimmed();
    if (v.isNull() || t.isEmpty())
        return std::nullopt;
    static const QRegularExpression iso(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    if (const auto m = iso.match(t); m.hasMatch())
        return DateToSolarStr(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    return t;
}

TradeFilter tradeFilterOf(engine::ProcedureContext& ctx)
{
    TradeFilter f;
    f.totals = engine::args::optionalText(ctx, u"Tot"_s).toString() == u"1";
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
    f.clubMembers = tradeIntArg(ctx, u"Club"_s).value_or(0) == 1;
    return f;
}

QString tradeFunctionName(TradeKind kind)
{
    static const char* const names[] = {"Rep_Forosh", "Rep_KHarid", "Rep_BForosh", "Rep_BKHarid"};
    return QLatin1String(names[int(kind)]);
}

std::pair<QString, engine::Params> tradeLinesStatement(TradeKind kind, const TradeFilter& filter)
{
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        parts << (filter.totals ? tradeSourceTotals(*s, c.sql) : tradeSourceLines(*s, c.sql));
        params.insert(c.params);
    }
    const QString lines = parts.join(u"\n        UNION ALL"_s);
    QString sql;
    if (!filter.totals) {
        // Newest first: by day, then the numbers and lines of one day (wholesale and counter sales each
        // number their own invoices).
        sql = lines + uR"sql(
        ORDER BY shdate DESC, NuFactor DESC, RowID DESC)sql"_s;
    } else {
        // The sources' sums summed again (a party's item sold wholesale and at the counter is one row),
        // then the names of each row.
        sql = uR"sql(
        SELECT G.F_Kind AS F_Kind, K.K_ProviderKind AS ProKind, NULL AS NuGhabz, NULL AS NuFactor,
            NULL AS NuSanad, G.T_Code AS T_Code, TRIM(AC.Acc_Name) AS T_Name, G.K_Code AS K_Code,
            K.K_GI AS K_GI, K.M_Code AS M_Code, K.K_ProviderCode AS ProCode, K.K_Name1 AS K_Name, NULL AS Note,
            NULL AS shdate, A.A_Name AS A_Name, G.Qty AS Qty,
            CAST(ROUND(G.PriceKoll * 1.0 / NULLIF(G.Qty, 0)) AS BIGINT) AS Price, G.Takhfif AS Takhfif,
            G.PriceKoll AS PriceKoll, G.Tax AS Tax, NULL AS RefNu, NULL AS RefNote, NULL AS RefShDate,
            @KDesc AS KDesc, G.A_Code AS A_Code, NULL AS RowID, NULL AS IdLinkNumber
        FROM (
            SELECT MAX(L.F_Kind) AS F_Kind, L.T_Code AS T_Code, L.K_Code AS K_Code, L.A_Code AS A_Code,
                SUM(L.Qty) AS Qty, SUM(L.Takhfif) AS Takhfif, SUM(L.PriceKoll) AS PriceKoll, SUM(L.Tax) AS Tax,
                MAX(L.KDesc) AS KDesc
            FROM ()sql"_s +
              lines + uR"sql(
            ) L
            GROUP BY L.T_Code, L.K_Code, L.A_Code) G
        JOIN KalaId K ON K.K_Code = G.K_Code
        LEFT JOIN AnbarId A ON A.A_Code = G.A_Code
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = G.T_Code
        ORDER BY G.T_Code, G.K_Code, G.A_Code)sql"_s;
        bool itemDesc = false;
        for (const TradeSource* source : tradeSourcesOf(kind, filter.sales))
            itemDesc = itemDesc || tradeText(source->itemDesc).contains(u"K.K_Desc"_s);
        sql.replace(u"@KDesc"_s, itemDesc ? u"COALESCE(G.KDesc, K.K_Desc)"_s : u"G.KDesc"_s);
    }
    if (filter.top > 0) {
        sql += uR"sql(
        LIMIT :Top)sql"_s;
        params.insert(u"Top"_s, filter.top);
    }
    return {sql, params};
}

std::pair<QString, engine::Params> tradeLineAmountsStatement(TradeKind kind, const TradeFilter& filter)
{
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        parts << uR"sql(
        SELECT D.K_Code AS K_Code, K.K_GI AS K_GI, K.M_Code AS M_Code, H.%1 AS T_Code, H.%2 AS shdate,
            D.K_Qty1 AS Qty, %3 AS Gross, %4 AS Takhfif, %3 - %4 AS PriceKoll
        FROM %5 D JOIN %6 H ON H.%7 = D.%8 JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE 1 = 1)sql"_s.arg(tradeText(s->party), tradeText(s->date), tradeText(s->gross),
                               tradeText(s->discount), tradeText(s->lines), tradeText(s->header),
                               tradeText(s->headerKey), tradeText(s->lineKey)) +
                     c.sql;
        params.insert(c.params);
    }
    return {parts.join(u"\n        UNION ALL"_s), params};
}

engine::ResultSet tradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    const auto [sql, params] = tradeLinesStatement(kind, filter);
    engine::ResultSet rows = db.query(sql, params);
    fillTradeVouchers(db, rows);
    return rows;
}

TradeInvoiceSums tradeInvoiceSums(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    // Each invoice once, however many of its lines pass: the headers whose key is among the passing lines'.
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        parts << uR"sql(
        SELECT I.UnTakhfif AS Di, I.Sum_Tax AS Tx, I.Tot_Af AS Af, I.Tot_Ka AS Ka, %1 AS Hz
        FROM %2 I WHERE I.%3 IN (
            SELECT D.%4 FROM %5 D JOIN %2 H ON H.%3 = D.%4 JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE 1 = 1)sql"_s.arg(QString(tradeText(s->expenses)).replace(u"H."_s, u"I."_s),
                                   tradeText(s->header), tradeText(s->headerKey), tradeText(s->lineKey),
                                   tradeText(s->lines)) +
                     c.sql + u")"_s;
        params.insert(c.params);
    }
    const engine::Row r = db.query(uR"sql(
        SELECT COALESCE(SUM(X.Di), 0), COALESCE(SUM(X.Tx), 0), COALESCE(SUM(X.Af), 0), COALESCE(SUM(X.Ka), 0),
            COALESCE(SUM(X.Hz), 0)
        FROM ()sql"_s + parts.join(u"\n        UNION ALL"_s) +
                                       u") X"_s,
                                   params)
                              .rows.value(0);
    TradeInvoiceSums sums;
    if (r.size() >= 5) {
        sums.invoiceDiscount = r[0].toLongLong();
        sums.tax = r[1].toLongLong();
        sums.additions = r[2].toLongLong();
        sums.deductions = r[3].toLongLong();
        sums.expenses = r[4].toLongLong();
    }
    return sums;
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
