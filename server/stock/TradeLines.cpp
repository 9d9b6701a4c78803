/*
 * Reads the lines of sales, purchases and their returns, one by one or summed, and registers a
 * database function for each of the four kinds. tradeFilterOf turns a call's parameters into a
 * filter, tradeSourcesOf names the table pairs of the kind, and tradeConditionsOf writes the
 * filter as SQL for each pair. tradeLines then goes one of two ways to the same columns: a
 * statement the server joins and groups, or narrow reads joined here through hash tables, as
 * groupTradeLinesInMemory decides. A change to columns, joins or order has to be made in both
 * ways. The way taken can be forced through g_grouping, a setting shared by all calls.
 */
#include "TradeLines.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// Atomic, so that setTradeGrouping may run while other threads read it. ByEngine leaves the choice
// to the connection and its engine; the other values force one way.
std::atomic<TradeGrouping> g_grouping{TradeGrouping::ByEngine};

// One table pair that holds lines of a trade kind. Every text is program-made SQL over the aliases D (line),
// H (header) and K (item).
struct TradeSource {
    // header, lines, headerKey, lineKey, number, date, party and noteNumber are bare names, to
    // which the statements add the alias. The other texts are whole expressions that carry their
    // own alias or are literals. Writing "H.NuFO" as a number would produce H.H.NuFO.
    const char* header;
    const char* lines;
    const char* headerKey; // H's key
    const char* lineKey;   // D's column naming its header
    const char* number;
    const char* date;
    // An expression because the sources store the time differently: the counter sale has a column
    // for it, while the others cut 8 characters from position 12 of a date and time text, so
    // "yyyy-mm-dd 14:05:09" gives "14:05:09".
    const char* timeOfDay; // "hh:mm:ss" of the invoice
    const char* party;
    const char* price;
    const char* gross;    // the line's amount before its discount
    // Must be the discount of the whole line, not of one unit, because the net amount is worked
    // out as gross minus this.
    const char* discount; // the line's whole discount
    const char* noteNumber;
    const char* note;
    // Written with its SQL quotes, which the statements need and tradeSourceSaleKind takes off
    // again.
    const char* saleKind; // a text literal, or NULL
    // Also searched as text: whether it contains "D.K_Desc" or "K.K_Desc" decides if the line's
    // own description is read and if the item's stands in for a missing one. The spelling of the
    // two names therefore matters.
    const char* itemDesc;
    // The voucher: a header column, or NULL when it is found through the invoice's link row.
    const char* voucher;
    // tradeInvoiceSums rewrites the "H." in it for another alias, so it may name the header only
    // through H.
    const char* expenses; // the invoice's expenses, or 0
};

// The values are matched to the fields by position, so a field added to TradeSource has to be
// added at the same place in all five sources.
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
// With "NULL" as the description, a purchase line shows no KDesc even when its item has one; the
// same holds for purchase returns.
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
// The lines start out with the wholesale kind; markCounterReturns changes it afterwards for
// returns that name a counter sale.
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
// The goods go out as in a sale, so the party is the debit account and the note number is
// Nu_Havaleh, as in the sales.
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
    // The sales choice counts only for TradeKind::Sale; the other kinds have one source and ignore
    // it.
    switch (kind) {
    case TradeKind::Sale:
        if (sales == TradeFilter::Sales::Wholesale)
            return {&kWholesaleSale};
        if (sales == TradeFilter::Sales::Counter)
            return {&kCounterSale};
        // The position in this list is the source number used elsewhere: TradeLineRow::source and
        // the index given to tradeSourceSaleKind both rely on wholesale being 0 and counter 1
        // here.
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
    // The source texts hold Persian letters, so they are decoded as UTF-8.
    return QString::fromUtf8(s);
}

// The conditions of the filter over the aliases D, H and K, with the values they bind (one name per value:
// every source of a kind uses the same names).
struct TradeConditions {
    // Conditions begin with AND, which is why the statements open with WHERE 1 = 1 or follow an
    // existing condition.
    QString sql;
    // The same conditions parted: those over the header H alone, and those over the line D or the item K;
    // the latter again as those over the item alone (goods) and those over the line alone (own).
    QString header, line, goods, own;
    engine::Params params;
    // Files the condition by the aliases it names. "K.M_Code = :K_Sazandeh" goes to sql, line and
    // goods, "D.K_Code = :KCode" to sql, line and own, "H.FO_Date >= :AzDate" to sql and header. A
    // condition must not mix H with D or K, nor D with K: header and goods are run over a single
    // table, where the other alias does not exist.
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        const QString c = u"\n  AND "_s + condition;
        sql += c;
        // The word boundary keeps an alias that merely ends in D or K from matching. Being static,
        // the expressions are compiled once.
        static const QRegularExpression onLine(u"\\bD\\."_s), onItem(u"\\bK\\."_s);
        const bool lineColumn = condition.contains(onLine), itemColumn = condition.contains(onItem);
        (lineColumn || itemColumn ? line : header) += c;
        if (itemColumn)
            goods += c;
        else if (lineColumn)
            own += c;
        params.insert(name, value);
    }
    // For a condition that binds no value. Unlike add, it expects the text to bring its own
    // leading AND.
    void addHeader(const QString& condition)
    {
        sql += condition;
        header += condition;
    }
};

// An unset filter field adds neither text nor parameter. The names in the header conditions differ
// by source, while the bound names and values do not, so the parameters of two sources can be
// merged into one set.
TradeConditions tradeConditionsOf(const TradeSource& s, TradeKind kind, const TradeFilter& f)
{
    const QString party = tradeText(s.party), date = tradeText(s.date);
    TradeConditions c;
    if (f.item)
        c.add(uR"sql(D.K_Code = :KCode)sql"_s, u"KCode"_s, *f.item);
    if (f.party)
        c.add(uR"sql(H.%1 = :TCode)sql"_s.arg(party), u"TCode"_s, *f.party);
    // Both date bounds are inclusive and compared as text, so they need the same fixed-width form
    // as the stored dates; tradeSolarDateOf prepares them.
    if (f.fromDate)
        c.add(uR"sql(H.%1 >= :AzDate)sql"_s.arg(date), u"AzDate"_s, *f.fromDate);
    if (f.toDate)
        c.add(uR"sql(H.%1 <= :TaDate)sql"_s.arg(date), u"TaDate"_s, *f.toDate);
    // Times bound sales only and are ignored for the other kinds. They are a condition apart from
    // the dates: 08:00:00 to 12:00:00 over a week picks the mornings of all its days, not one span
    // from the first morning to the last noon.
    if (kind == TradeKind::Sale && f.fromTime)
        c.add(uR"sql(%1 >= :AzTime)sql"_s.arg(tradeText(s.timeOfDay)), u"AzTime"_s, *f.fromTime);
    if (kind == TradeKind::Sale && f.toTime)
        c.add(uR"sql(%1 <= :TaTime)sql"_s.arg(tradeText(s.timeOfDay)), u"TaTime"_s, *f.toTime);
    if (f.maker)
        c.add(uR"sql(K.M_Code = :K_Sazandeh)sql"_s, u"K_Sazandeh"_s, *f.maker);
    // The item holds only its section (K_GI), so the group is reached through the section's parent
    // in GI_Kala. The section filter below compares K_GI directly.
    if (f.group)
        c.add(
            uR"sql(EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group))sql"_s,
            u"K_Group"_s, *f.group);
    if (f.section)
        c.add(uR"sql(K.K_GI = :K_GroupItem)sql"_s, u"K_GroupItem"_s, *f.section);
    // Both %1 in the text receive the same number: i = 2 gives K.K_PropID3 = :K_Prop3.
    for (int i = 0; i < 4; ++i)
        if (f.props[i])
            c.add(uR"sql(K.K_PropID%1 = :K_Prop%1)sql"_s.arg(i + 1), u"K_Prop%1"_s.arg(i + 1), *f.props[i]);
    if (f.providerKind)
        c.add(uR"sql(K.K_ProviderKind = :ProKind)sql"_s, u"ProKind"_s, *f.providerKind);
    if (f.providerCode)
        c.add(uR"sql(K.K_ProviderCode = :ProCode)sql"_s, u"ProCode"_s, f.providerCode->toLongLong());
    // EXISTS rather than a join: a party that matches through several member rows would otherwise
    // repeat its lines and inflate the sums.
    if (f.partyGroup)
        c.add(uR"sql(EXISTS (SELECT 1 FROM Guys_Acc GA JOIN Guy_Group_Member M ON M.Guy_Code = GA.G_Code
            WHERE GA.Acc_Code = H.%1 AND M.GG_ID = :GG_ID))sql"_s.arg(party),
              u"GG_ID"_s, *f.partyGroup);
    // Reads the party's row through the header, so it can narrow the headers before a line is
    // looked at.
    if (f.clubMembers)
        c.addHeader(uR"sql(
  AND EXISTS (SELECT 1 FROM Guys_Acc GA JOIN Guys G ON G.Guy_Code = GA.G_Code
            WHERE GA.Acc_Code = H.%1 AND G.G_RFIDCode IS NOT NULL AND TRIM(G.G_RFIDCode) <> ''))sql"_s.arg(
            party));
    return c;
}

// The lines of one source that pass the filter, one row per line.
QString tradeSourceLines(const TradeSource& s, const QString& conditions)
{
    // The first arg call fills %1 to %9 and the second continues with the lowest marker left, %10;
    // PriceKoll is thus %10 - %9, gross minus discount. The conditions are appended after both
    // calls so that they are not searched for markers. The item and the header are inner joins and
    // drop a line without them; warehouse, account and link row are left joins and leave nulls
    // instead.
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
    // "COALESCE(D.K_Desc, K.K_Desc)" gives D.K_Desc here, and "K.K_Desc" gives NULL. The item's
    // own description is added by tradeLinesStatement after the grouping.
    const QString lineDesc = itemDesc.contains(u"D.K_Desc"_s) ? u"D.K_Desc"_s : u"NULL"_s;
    // The leading space is part of the text, since it follows directly on the join condition
    // before it in the statement.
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
    // Expects the rows of tradeLines and changes them in place. Rows without one of the two
    // columns are left as they are.
    const int voucher = rows.columnIndex(u"NuSanad"_s), link = rows.columnIndex(u"IdLinkNumber"_s);
    if (voucher < 0 || link < 0)
        return;
    QList<qint64> links;
    QSet<qint64> seen;
    // Collects the links once each, in the order met: an invoice of ten lines asks for one
    // voucher. Rows that already carry a number and rows without a link, such as totals, ask for
    // none.
    for (const engine::Row& r : std::as_const(rows.rows))
        if (r[voucher].isNull() && !r[link].isNull() && !seen.contains(r[link].toLongLong())) {
            seen.insert(r[link].toLongLong());
            links << r[link].toLongLong();
        }
    QHash<qint64, QVariant> numbers;
    QVariantList values;
    for (const qint64 l : std::as_const(links))
        values << l;
    // When several vouchers carry the same link, the lowest number is taken, so the answer does
    // not depend on the order of reading.
    engine::queryInBatches(db, uR"sql(
            SELECT S.Act_Code, MIN(HS.M_Num) FROM Sanad S JOIN HeadS HS ON HS.A_Num = S.Num
            WHERE S.Act_Code IN (%1) GROUP BY S.Act_Code)sql"_s,
                           values, [&](const engine::Row& r) { numbers.insert(r[0].toLongLong(), r[1]); });
    // A link for which no voucher was found gets the hash's default, a null, so its cell stays
    // empty.
    for (engine::Row& r : rows.rows)
        if (r[voucher].isNull() && !r[link].isNull())
            r[voucher] = numbers.value(r[link].toLongLong());
}

std::optional<QString> tradeTextArg(engine::ProcedureContext& ctx, const QString& name)
{
    // A null becomes an empty optional, which tradeConditionsOf reads as no condition at all.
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
    // A value typed as a date is converted directly; an invalid one counts as no bound.
    if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDate().isValid() ? std::optional<QString>(DateToSolarStr(v.toDate())) : std::nullopt;
    const QString t = v.toString().trimmed();
    if (v.isNull() || t.isEmpty())
        return std::nullopt;
    // Anchored at the start only, so a time after the day is ignored. A text written with slashes
    // does not match and falls through to the end, where it is returned trimmed but otherwise
    // unchecked.
    static const QRegularExpression iso(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    if (const auto m = iso.match(t); m.hasMatch())
        return DateToSolarStr(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    return t;
}

// Parameter names are those the conditions bind later. The sales choice is not among the
// parameters read here, so it keeps the default of TradeFilter.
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
    // A missing or negative Top becomes 0, which the statements and loops read as no limit.
    f.top = std::max(0, tradeIntArg(ctx, u"Top"_s).value_or(0));
    f.clubMembers = tradeIntArg(ctx, u"Club"_s).value_or(0) == 1;
    return f;
}

QString tradeFunctionName(TradeKind kind)
{
    // Indexed by the value of the enumeration, so the names must stand in the order in which
    // TradeKind declares its kinds.
    static const char* const names[] = {"Rep_Forosh", "Rep_KHarid", "Rep_BForosh", "Rep_BKHarid"};
    return QLatin1String(names[int(kind)]);
}

// Returns the statement with the values it binds. Both forms, lines and totals, yield the same
// column names in the same order, so a caller can treat the rows alike; columns that make no sense
// for a sum are null.
std::pair<QString, engine::Params> tradeLinesStatement(TradeKind kind, const TradeFilter& filter)
{
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        parts << (filter.totals ? tradeSourceTotals(*s, c.sql) : tradeSourceLines(*s, c.sql));
        params.insert(c.params);
    }
    // UNION ALL, not UNION: two sources may yield equal rows, and dropping one of them would lose
    // quantity and money.
    const QString lines = parts.join(u"\n        UNION ALL"_s);
    // In the totals form the unit price is the net sum over the quantity, rounded: 1000 over 3
    // gives 333. The factor 1.0 prevents an integer division, and NULLIF turns a quantity of 0
    // into a null price instead of a division by zero.
    QString sql;
    if (!filter.totals) {
        // Newest first: by day, then the numbers and lines of one day (wholesale and counter sales each
        // number their own invoices). Without Top the rows are put in that order as they are read
        // (sortTradeLines): the server's sort of a year's wide rows cost more than reading them.
        sql = filter.top > 0 ? lines + uR"sql(
        ORDER BY shdate DESC, NuFactor DESC, RowID DESC)sql"_s
                             : lines;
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
        // The item's description may stand in only if a source of the kind allows it. Sales do, so
        // a group without a line description shows K.K_Desc; purchases do not, and their KDesc
        // stays null.
        bool itemDesc = false;
        for (const TradeSource* source : tradeSourcesOf(kind, filter.sales))
            itemDesc = itemDesc || tradeText(source->itemDesc).contains(u"K.K_Desc"_s);
        sql.replace(u"@KDesc"_s, itemDesc ? u"COALESCE(G.KDesc, K.K_Desc)"_s : u"G.KDesc"_s);
    }
    // Added last because LIMIT follows ORDER BY. Both forms are ordered whenever a limit is set,
    // so the rows kept are the first of that order and not an arbitrary choice.
    if (filter.top > 0) {
        sql += uR"sql(
        LIMIT :Top)sql"_s;
        params.insert(u"Top"_s, filter.top);
    }
    return {sql, params};
}

// Builds the lines with their amounts only, for a caller that does its own grouping: no names, no
// order and no limit, so filter.top and filter.totals have no effect here.
std::pair<QString, engine::Params> tradeLineAmountsStatement(TradeKind kind, const TradeFilter& filter,
                                                             bool goodsColumns)
{
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        // The goods row is read for its columns, or for a filter on it: not once per line for nothing.
        const bool goods = goodsColumns || c.sql.contains(u"K."_s);
        // The first arg call fills %1 to %8 and the second %9 to %11. Without goodsColumns the two
        // item columns are still present as NULL, so positions and names stay the same for the
        // reader.
        parts << uR"sql(
        SELECT D.K_Code AS K_Code, %9 AS K_GI, %10 AS M_Code, H.%1 AS T_Code, H.%2 AS shdate,
            D.K_Qty1 AS Qty, %3 AS Gross, %4 AS Takhfif, %3 - %4 AS PriceKoll
        FROM %5 D JOIN %6 H ON H.%7 = D.%8%11
        WHERE 1 = 1)sql"_s
                         .arg(tradeText(s->party), tradeText(s->date), tradeText(s->gross),
                              tradeText(s->discount), tradeText(s->lines), tradeText(s->header),
                              tradeText(s->headerKey), tradeText(s->lineKey))
                         .arg(goodsColumns ? u"K.K_GI"_s : u"NULL"_s,
                              goodsColumns ? u"K.M_Code"_s : u"NULL"_s,
                              goods ? u" JOIN KalaId K ON K.K_Code = D.K_Code"_s : QString()) +
                     c.sql;
        params.insert(c.params);
    }
    return {parts.join(u"\n        UNION ALL"_s), params};
}

// Gives the text in the column a number, -1 for null. Equal texts get equal numbers whichever
// column they come from, so callers can compare and group by integers.
int TradeTexts::id(engine::RowReader& reader, int column)
{
    if (reader.isNull(column))
        return -1;
    const QByteArrayView bytes = engine::textBytesOf(reader, column, m_held);
    // Grown before the reference below is taken, because appending may move the entries and leave
    // a reference dangling.
    while (m_last.size() <= column)
        m_last << Last{};
    Last& last = m_last[column];
    // Neighbouring rows often repeat a value such as the date. Comparing with the column's last
    // text then saves hashing it; a negative id marks a column that has no last text yet.
    if (last.id >= 0 && QByteArrayView(m_texts[last.id]) == bytes)
        return last.id;
    last.id = idOf(bytes);
    return last.id;
}

int TradeTexts::idOf(QByteArrayView bytes)
{
    // A key over the reader's own bytes: nothing is copied for a text already known.
    const auto found = m_ids.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (found != m_ids.cend())
        return *found;
    // Numbers run 0, 1, 2 in the order the texts are first met, so they can index a vector. They
    // say nothing about the alphabetical order, for which bytesLess exists.
    const int id = int(m_texts.size());
    m_texts << bytes.toByteArray();
    // The stored key is the owned copy; the borrowed key above is valid only for the lookup.
    m_ids.insert(m_texts.last(), id);
    return id;
}

QString TradeTexts::text(int id) const
{
    // A negative number stands for null and gives a null QString.
    return id < 0 ? QString() : QString::fromUtf8(m_texts[id]);
}

// The result is keyed by the account code's text. Negative ids are passed over, and a code without
// an account is simply absent, so a lookup yields a null name, as the statement's left join does.
QHash<QString, QVariant> tradePartyNames(engine::Connection& db, const TradeTexts& texts,
                                         const QSet<int>& ids)
{
    QVariantList codes;
    for (const int id : ids)
        if (id >= 0)
            codes << texts.text(id);
    QHash<QString, QVariant> names;
    engine::queryInBatches(db,
                           u"SELECT Acc_Code, TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code IN (%1)"_s,
                           codes, [&](const engine::Row& r) { names.insert(r[0].toString(), r[1]); });
    return names;
}

// Holds for the whole process, not for one connection. A single call of tradeLines reads the
// setting at several points, so change it between calls.
void setTradeGrouping(TradeGrouping grouping)
{
    g_grouping = grouping;
}

// Decides between the two ways. A forced setting is answered before the connection is looked at.
bool groupTradeLinesInMemory(engine::Connection& db, TradeAnswer answer)
{
    switch (g_grouping.load()) {
    case TradeGrouping::InMemory:
    case TradeGrouping::InMemoryEveryLine:
        return true;
    case TradeGrouping::ByServer:
        return false;
    case TradeGrouping::ByEngine:
        break;
    }
    // The pointer form of dynamic_cast gives null instead of throwing when the connection is no
    // direct row source; the server then does the grouping.
    if (dynamic_cast<engine::DirectRowSource*>(&db) == nullptr)
        return false;
    // When the answer is about as large as the lines, grouping here is chosen on any engine with
    // direct rows; for other answers only on SQLite.
    return answer == TradeAnswer::AsManyAsTheLines || db.engine().kind() == engine::EngineKind::Sqlite;
}

QVariant tradeSourceSaleKind(TradeKind kind, TradeFilter::Sales sales, int source)
{
    const auto sources = tradeSourcesOf(kind, sales);
    // An index outside the kind's sources gives a null rather than an access past the end.
    if (source < 0 || source >= int(sources.size()))
        return {};
    const QString literal = tradeText(sources[source]->saleKind);
    // Takes the quotes off a literal by dropping the first and last character. The text NULL does
    // not begin with a quote and becomes a null value.
    return literal.startsWith(u'\'') ? QVariant(literal.mid(1, literal.size() - 2)) : QVariant();
}

namespace
{

// Where few headers pass (a day, a week), their lines are sought through the lines' header index rather
// than every line of the year read: the condition to add to the lines' statement, empty otherwise.
QString linesOfFewHeaders(const TradeSource& s, const QString& headerConditions, qsizetype passing)
{
    // With 1999 passing headers the condition is added, with 2000 it is not. It only saves
    // reading: callers still look up each line's header in their hash, so the lines that come out
    // are the same either way.
    constexpr qsizetype kFewHeaders = 2000;
    // Without header conditions every header passes, and a list of them would narrow nothing.
    if (headerConditions.isEmpty() || passing >= kFewHeaders ||
        g_grouping == TradeGrouping::InMemoryEveryLine)
        return {};
    // Repeats the header conditions as a subselect, so the caller must bind the filter's values
    // with the lines' statement too.
    return u"\n  AND D.%1 IN (SELECT H.%2 FROM %3 H WHERE 1 = 1"_s.arg(
               tradeText(s.lineKey), tradeText(s.headerKey), tradeText(s.header)) +
           headerConditions + u")"_s;
}

} // namespace

// Calls each for every line that passes, source after source, in the order the reader gives. The
// numbers in a row refer to texts, which must be kept as long as they are used. Prices are not
// read, and filter.top and filter.totals are left to the caller.
void readTradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter, TradeTexts& texts,
                    const std::function<void(const TradeLineRow&)>& each)
{
    // Each line's header and item are found here, not by the server: its join read two indexes a line. The
    // headers that pass are read once, the goods that pass too (only for a goods filter), then the lines.
    std::optional<QSet<QByteArray>> goods;
    std::vector<signed char> itemPasses; // by text number: -1 not known yet, 0 no, 1 yes
    QByteArray held;
    // One object is refilled for all lines, so a callback that keeps a row must copy it.
    TradeLineRow row;
    int index = 0;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        const TradeConditions c = tradeConditionsOf(*s, kind, filter);
        // The goods conditions name only K and are the same for all sources of a kind, so the set
        // read for the first source serves the second. No set at all means no goods filter, which
        // is different from an empty set, where no line passes.
        if (!c.goods.isEmpty() && !goods) {
            goods.emplace();
            const std::unique_ptr<engine::RowReader> r =
                engine::readRows(db, u"SELECT K.K_Code FROM KalaId K WHERE 1 = 1"_s + c.goods, c.params);
            while (r->next())
                goods->insert(engine::textBytesOf(*r, 0, held).toByteArray());
        }
        // Party and date as numbers in texts, so that a header costs two integers however long the
        // texts are.
        struct Header {
            int party, date;
        };
        QHash<qint64, Header> headers;
        {
            // The inner block ends this reader before the lines' reader is opened on the same
            // connection.
            const std::unique_ptr<engine::RowReader> r = engine::readRows(
                db,
                u"SELECT H.%1, H.%2, H.%3 FROM %4 H WHERE 1 = 1"_s.arg(
                    tradeText(s->headerKey), tradeText(s->party), tradeText(s->date), tradeText(s->header)) +
                    c.header,
                c.params);
            while (r->next()) {
                const qint64 key = r->integer(0);
                const int party = texts.id(*r, 1);
                headers.insert(key, Header{party, texts.id(*r, 2)});
            }
        }
        if (headers.isEmpty()) {
            // Counted even though the source is skipped: if no wholesale invoice passes, the
            // counter sales must still be source 1, or their lines would get the wholesale kind.
            ++index;
            continue;
        }
        const QString itemDesc = tradeText(s->itemDesc);
        const QString lineDesc = itemDesc.contains(u"D.K_Desc"_s) ? u"D.K_Desc"_s : u"NULL"_s;
        // Only conditions on the line alone are left to this statement. Those on the header and on
        // the item are tested below against what was read before.
        const std::unique_ptr<engine::RowReader> r = engine::readRows(
            db,
            u"SELECT D.%1, D.K_Code, D.A_Code, D.K_Qty1, %2, %3, D.Tax, %4 FROM %5 D WHERE 1 = 1"_s.arg(
                tradeText(s->lineKey), tradeText(s->gross), tradeText(s->discount), lineDesc,
                tradeText(s->lines)) +
                c.own + linesOfFewHeaders(*s, c.header, headers.size()),
            c.params);
        row.source = index++;
        while (r->next()) {
            // A line whose header did not pass the filter has no entry and is dropped here, as the
            // join would do.
            const auto header = headers.constFind(r->integer(0));
            if (header == headers.cend())
                continue;
            row.item = texts.id(*r, 1);
            if (goods) {
                // A line without an item code cannot meet a condition on the item, and -1 must not
                // be used as an index below.
                if (row.item < 0)
                    continue;
                if (int(itemPasses.size()) <= row.item)
                    itemPasses.resize(row.item + 1, -1);
                // The answer is kept per text number, so the set is searched once per item: 50000
                // lines of 300 items cost 300 searches.
                if (itemPasses[row.item] < 0)
                    itemPasses[row.item] = goods->contains(texts.bytes(row.item)) ? 1 : 0;
                if (!itemPasses[row.item])
                    continue;
            }
            row.party = header->party;
            row.date = header->date;
            row.warehouse = texts.id(*r, 2);
            row.qty = r->take(3).toDouble();
            row.gross = r->integer(4);
            row.discount = r->integer(5);
            row.tax = r->integer(6);
            row.lineDesc = texts.id(*r, 7);
            each(row);
        }
    }
}

namespace
{

// The line functions' columns, as their statement names them.
const QStringList& tradeLineColumns()
{
    // The order is that of the SELECT lists in this file, and the in-memory functions fill their
    // rows by position against it: Qty, for example, is place 15, between A_Name and Price. A new
    // column has to be inserted at the same place in the statements and in both row builders.
    static const QStringList columns{
        u"F_Kind"_s,    u"ProKind"_s, u"NuGhabz"_s,     u"NuFactor"_s, u"NuSanad"_s,   u"T_Code"_s,
        u"T_Name"_s,    u"K_Code"_s,  u"K_GI"_s,        u"M_Code"_s,   u"ProCode"_s,   u"K_Name"_s,
        u"Note"_s,      u"shdate"_s,  u"A_Name"_s,      u"Qty"_s,      u"Price"_s,     u"Takhfif"_s,
        u"PriceKoll"_s, u"Tax"_s,     u"RefNu"_s,       u"RefNote"_s,  u"RefShDate"_s, u"KDesc"_s,
        u"A_Code"_s,    u"RowID"_s,   u"IdLinkNumber"_s};
    return columns;
}

bool bytesLess(const TradeTexts& texts, int a, int b)
{
    // Equal numbers mean equal texts, so this is the quick way out. It also makes the comparison
    // strict, which std::sort requires.
    if (a == b)
        return false;
    if (a < 0 || b < 0)
        return a < 0; // null first, as the statement orders it
    return texts.bytes(a) < texts.bytes(b);
}

// The larger of two texts by their bytes, a null the smaller (SQL's MAX).
int bytesMax(const TradeTexts& texts, int a, int b)
{
    // Two nulls give -1, one null gives the other text, and equal texts give a. Applied line after
    // line, it needs no more than the best number so far.
    return a < 0 ? b : b < 0 ? a : bytesLess(texts, a, b) ? b : a;
}

} // namespace

// Yields the rows that tradeLinesStatement gives for totals: lines are summed by party, item and
// warehouse in one pass, the groups are sorted, and names are attached last, once per group.
engine::ResultSet tradeTotalsInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    struct Sums {
        int party, item, warehouse;
        // -1 is the null text, so a group whose lines bring no kind or description shows an empty
        // cell.
        int saleKind = -1, lineDesc = -1;
        std::vector<double> qty; // per source, added in the sources' order at the end
        qint64 discount = 0, net = 0, tax = 0;
    };
    const auto sources = tradeSourcesOf(kind, filter.sales);
    TradeTexts texts;
    // The sale kind of each source as a text of its own, so that its MAX is a byte comparison as well.
    QList<int> saleKinds;
    // Party and item as one number, then the warehouse: most years have one warehouse an item is sold from.
    QHash<qint64, QList<int>> keyIndex;
    std::vector<Sums> groups;
    readTradeLines(db, kind, filter, texts, [&](const TradeLineRow& l) {
        // Party 3 and item 7 give 3 * 2^32 + 7. The cast to quint32 keeps a null item, -1, within
        // the lower half; sign-extended, it would change the party's half as well.
        QList<int>& candidates = keyIndex[(qint64(l.party) << 32) ^ quint32(l.item)];
        int at = -1;
        // The key leaves the warehouse out, so the few groups under it are searched one by one.
        for (const int i : std::as_const(candidates))
            if (groups[i].warehouse == l.warehouse) {
                at = i;
                break;
            }
        if (at < 0) {
            at = int(groups.size());
            candidates << at;
            // The push may move the groups. That is why the hash holds positions and the reference
            // g is taken only afterwards. qty gets one slot per source, since l.source indexes it.
            groups.push_back(Sums{l.party, l.item, l.warehouse, -1, -1, std::vector<double>(sources.size())});
        }
        Sums& g = groups[at];
        g.qty[l.source] += l.qty;
        g.discount += l.discount;
        g.net += l.gross - l.discount;
        g.tax += l.tax;
        g.lineDesc = bytesMax(texts, g.lineDesc, l.lineDesc);
        // -2 means the source's kind has not been looked up yet and -1 that it has none; the list
        // grows with the source number. The lookup thus runs once per source and not once per
        // line.
        while (saleKinds.size() <= l.source)
            saleKinds << -2;
        if (saleKinds[l.source] == -2) {
            const QVariant literal = tradeSourceSaleKind(kind, filter.sales, l.source);
            if (literal.isNull()) {
                saleKinds[l.source] = -1;
            } else {
                // Entered into the same texts as the lines' values, because bytesMax can only
                // compare numbers of one TradeTexts.
                saleKinds[l.source] = texts.idOf(literal.toString().toUtf8());
            }
        }
        g.saleKind = bytesMax(texts, g.saleKind, saleKinds[l.source]);
    });
    // Party, item, warehouse, as in the statement's ORDER BY. The texts' bytes are compared, since
    // the numbers follow the order of reading.
    std::sort(groups.begin(), groups.end(), [&](const Sums& a, const Sums& b) {
        if (a.party != b.party)
            return bytesLess(texts, a.party, b.party);
        if (a.item != b.item)
            return bytesLess(texts, a.item, b.item);
        return bytesLess(texts, a.warehouse, b.warehouse);
    });
    // The names, each read once: the goods, the warehouses and the party accounts.
    QHash<QString, engine::Row> goods;
    // Read without the goods filter: the lines were filtered already, and here the rows only
    // supply names and codes.
    for (engine::Row& r : db.query(uR"sql(
            SELECT K_Code, K_ProviderKind, K_GI, M_Code, K_ProviderCode, K_Name1, K_Desc FROM KalaId)sql"_s)
                              .rows)
        goods.insert(r[0].toString(), std::move(r));
    QHash<QString, QVariant> warehouses, parties;
    for (const engine::Row& r : db.query(u"SELECT A_Code, A_Name FROM AnbarId"_s).rows)
        warehouses.insert(r[0].toString(), r[1]);
    // A set, so that a party with many items has its name asked once.
    QSet<int> partyIds;
    for (const Sums& g : groups)
        partyIds.insert(g.party);
    parties = tradePartyNames(db, texts, partyIds);
    bool itemDesc = false;
    for (const TradeSource* source : sources)
        itemDesc = itemDesc || tradeText(source->itemDesc).contains(u"K.K_Desc"_s);
    engine::ResultSet out;
    out.columns = tradeLineColumns();
    out.rows.reserve(qsizetype(groups.size()));
    QHash<int, QVariant> textValues; // a text shared by every row that shows it
    const auto value = [&](int id) -> QVariant {
        if (id < 0)
            return {};
        auto found = textValues.constFind(id);
        if (found == textValues.cend())
            found = textValues.insert(id, texts.text(id));
        return *found;
    };
    for (const Sums& g : groups) {
        const auto item = goods.constFind(texts.text(g.item));
        if (item == goods.cend())
            continue; // a line of no item: the statement's join drops it
        const engine::Row& k = *item;
        // The sources are summed apart and joined only now, as the statement does. Doubles added
        // in another order can differ in the last digits.
        double qty = 0;
        for (const double q : g.qty)
            qty += q;
        const QVariant party = value(g.party), warehouse = value(g.warehouse);
        QVariant desc = value(g.lineDesc);
        // The counterpart of COALESCE(G.KDesc, K.K_Desc); k[6] is the item's K_Desc.
        if (desc.isNull() && itemDesc)
            desc = k[6];
        // Filled by position after tradeLineColumns; an empty brace is a column that has no
        // meaning for a sum. A quantity of 0 gives a null price, as NULLIF does in the statement.
        out.rows.push_back(
            engine::Row{value(g.saleKind),
                        k[1],
                        {},
                        {},
                        {},
                        party,
                        party.isNull() ? QVariant() : parties.value(party.toString()),
                        k[0],
                        k[2],
                        k[3],
                        k[4],
                        k[5],
                        {},
                        {},
                        warehouse.isNull() ? QVariant() : warehouses.value(warehouse.toString()),
                        qty,
                        std::fabs(qty) > 0 ? QVariant(qint64(std::llround(double(g.net) / qty))) : QVariant(),
                        g.discount,
                        g.net,
                        g.tax,
                        {},
                        {},
                        {},
                        desc,
                        warehouse,
                        {},
                        {}});
        // Tested after a row is added, so groups dropped for lack of an item do not use up the
        // limit, just as LIMIT works after the join.
        if (filter.top > 0 && out.rows.size() >= filter.top)
            break;
    }
    return out;
}

void sortTradeLines(engine::ResultSet& rows)
{
    const int date = rows.columnIndex(u"shdate"_s), number = rows.columnIndex(u"NuFactor"_s),
              line = rows.columnIndex(u"RowID"_s);
    if (date < 0 || number < 0 || line < 0)
        return;
    // The values are taken out of their variants once per row instead of at every comparison; at
    // remembers where the row stood.
    struct Key {
        QString date;
        qint64 number, line;
        qsizetype at;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.rows.size()));
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        const engine::Row& r = rows.rows[i];
        keys.push_back(Key{r[date].toString(), r[number].toLongLong(), r[line].toLongLong(), i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Dates are compared as text, which is the order in time for fixed-width, year-first
        // dates. A null date reads as empty and goes to the end.
        if (const int c = a.date.compare(b.date); c != 0)
            return c > 0;
        return a.number != b.number ? a.number > b.number : a.line > b.line;
    });
    // Rows are moved, not copied. That is sound because each position occurs in exactly one key,
    // so no row is taken twice.
    QVector<engine::Row> sorted;
    sorted.reserve(rows.rows.size());
    for (const Key& k : keys)
        sorted.push_back(std::move(rows.rows[k.at]));
    rows.rows = std::move(sorted);
}

// Gives the rows of the line statement in the order they are read. It neither sorts nor applies
// filter.top, so it suits only a caller that sorts afterwards and has no limit, as tradeLines
// does.
engine::ResultSet tradeLinesInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    // Each line's header, item, warehouse, party and link are found here: joined by the server they cost
    // several index reads a line. What the lines need is read once: the passing headers, the goods (the
    // passing ones under a goods filter), the warehouses, the parties' names and the headers' links.
    engine::ResultSet out;
    out.columns = tradeLineColumns();
    QHash<QString, engine::Row>
        goods; // K_Code, K_ProviderKind, K_GI, M_Code, K_ProviderCode, K_Name1, K_Desc
    QHash<QString, QVariant> warehouses;
    bool goodsRead = false;
    const auto sources = tradeSourcesOf(kind, filter.sales);
    for (int index = 0; index < int(sources.size()); ++index) {
        const TradeSource& s = *sources[index];
        const TradeConditions c = tradeConditionsOf(s, kind, filter);
        // The goods conditions do not depend on the source, so the goods and warehouses read for
        // the first one serve the next.
        if (!goodsRead) {
            goodsRead = true;
            for (engine::Row& r : db.query(uR"sql(
                    SELECT K.K_Code, K.K_ProviderKind, K.K_GI, K.M_Code, K.K_ProviderCode, K.K_Name1, K.K_Desc
                    FROM KalaId K WHERE 1 = 1)sql"_s +
                                               c.goods,
                                           c.params)
                                      .rows)
                goods.insert(r[0].toString(), std::move(r));
            for (const engine::Row& r : db.query(u"SELECT A_Code, A_Name FROM AnbarId"_s).rows)
                warehouses.insert(r[0].toString(), r[1]);
        }
        // The header's columns the rows show: F_Kind, NuGhabz, NuFactor, NuSanad, T_Code, T_Name, Note,
        // shdate, RefNu, RefNote, RefShDate, IdLinkNumber.
        QHash<qint64, engine::Row> headers;
        // The same for all headers of the source, so it is fetched once and copied into them.
        const QVariant saleKind = tradeSourceSaleKind(kind, filter.sales, index);
        {
            const std::unique_ptr<engine::RowReader> r =
                engine::readRows(db,
                                 uR"sql(
                SELECT H.%1, H.%2, H.%3, %4, H.%5, %6, H.%7, CAST(H.IdLinkNumber AS BIGINT)
                FROM %8 H WHERE 1 = 1)sql"_s.arg(tradeText(s.headerKey), tradeText(s.noteNumber),
                                                 tradeText(s.number), tradeText(s.voucher),
                                                 tradeText(s.party), tradeText(s.note), tradeText(s.date),
                                                 tradeText(s.header)) +
                                     c.header,
                                 c.params);
            while (r->next()) {
                const qint64 key = r->integer(0);
                // Laid out as the comment above lists the columns, not as the statement does:
                // place 5 waits for the party's name and 8 to 10 for the link row, so column 5 of
                // the statement lands in place 6 and column 7 in place 11.
                engine::Row h{saleKind,   r->take(1), r->take(2), r->take(3), r->take(4), {},
                              r->take(5), r->take(6), {},         {},         {},         r->take(7)};
                headers.insert(key, std::move(h));
            }
        }
        if (headers.isEmpty())
            continue;
        // Sets, because many invoices share a party and a code or link needs to be looked up only
        // once.
        QSet<QString> partyCodes;
        QSet<qint64> links;
        for (const engine::Row& h : std::as_const(headers)) {
            if (!h[4].isNull())
                partyCodes.insert(h[4].toString());
            if (!h[11].isNull())
                links.insert(h[11].toLongLong());
        }
        QHash<QString, QVariant> names;
        {
            // Exists only to number the codes, since tradePartyNames takes its codes as numbers in
            // a TradeTexts.
            TradeTexts codes;
            QSet<int> ids;
            for (const QString& code : std::as_const(partyCodes))
                ids.insert(codes.idOf(code.toUtf8()));
            names = tradePartyNames(db, codes, ids);
        }
        QHash<qint64, engine::Row> linkRows;
        // Finds the link rows by repeating the header conditions as a subselect, which avoids
        // binding a long list of ids. Without a single link the query is skipped.
        if (!links.isEmpty())
            for (engine::Row& r : db.query(uR"sql(
                    SELECT LinkId, RefNu, RefNote, RefShDate FROM LinkNumber WHERE LinkId IN (
                        SELECT CAST(H.IdLinkNumber AS BIGINT) FROM %1 H WHERE 1 = 1)sql"_s.arg(
                                               tradeText(s.header)) +
                                               c.header + u")"_s,
                                           c.params)
                                      .rows)
                linkRows.insert(r[0].toLongLong(), std::move(r));
        // Completes the headers before the lines are read, so a name or reference is looked up
        // once per invoice. What is not found stays null, as under a left join.
        for (engine::Row& h : headers) {
            if (!h[4].isNull())
                h[5] = names.value(h[4].toString());
            if (!h[11].isNull())
                if (const auto l = linkRows.constFind(h[11].toLongLong()); l != linkRows.cend()) {
                    h[8] = (*l)[1];
                    h[9] = (*l)[2];
                    h[10] = (*l)[3];
                }
        }
        const QString itemDesc = tradeText(s.itemDesc);
        const bool lineDesc = itemDesc.contains(u"D.K_Desc"_s), goodsDesc = itemDesc.contains(u"K.K_Desc"_s);
        // By position: 0 header key, 1 item, 2 warehouse, 3 quantity, 4 price, 5 discount, 6
        // gross, 7 tax, 8 description, 9 RowID. The reads below depend on these numbers.
        const std::unique_ptr<engine::RowReader> r = engine::readRows(
            db,
            u"SELECT D.%1, D.K_Code, D.A_Code, D.K_Qty1, %2, %3, %4, D.Tax, %5, D.RowID FROM %6 D WHERE 1 = 1"_s
                    .arg(tradeText(s.lineKey), tradeText(s.price), tradeText(s.discount), tradeText(s.gross),
                         lineDesc ? u"D.K_Desc"_s : u"NULL"_s, tradeText(s.lines)) +
                c.own + linesOfFewHeaders(s, c.header, headers.size()),
            c.params);
        while (r->next()) {
            // Lines of headers outside the filter have no entry and are passed over before
            // anything else of them is read.
            const auto header = headers.constFind(r->integer(0));
            if (header == headers.cend())
                continue;
            const QVariant code = r->take(1);
            const auto item = goods.constFind(code.toString());
            if (item == goods.cend())
                continue; // an item outside the goods filter (or none): the join drops it
            const engine::Row& h = *header;
            const engine::Row& k = *item;
            const QVariant warehouse = r->take(2);
            const qint64 discount = r->integer(5), gross = r->integer(6);
            const QVariant price = r->take(4);
            QVariant desc = lineDesc ? r->take(8) : QVariant();
            // The item's description stands in only where the source names K.K_Desc: for sales and
            // sales returns, not for purchases.
            if (desc.isNull() && goodsDesc)
                desc = k[6];
            out.rows.push_back(engine::Row{h[0],
                                           k[1],
                                           h[1],
                                           h[2],
                                           h[3],
                                           h[4],
                                           h[5],
                                           code,
                                           k[2],
                                           k[3],
                                           k[4],
                                           k[5],
                                           h[6],
                                           h[7],
                                           warehouses.value(warehouse.toString()),
                                           r->take(3),
                                           price,
                                           discount,
                                           gross - discount,
                                           r->take(7),
                                           h[8],
                                           h[9],
                                           h[10],
                                           desc,
                                           warehouse,
                                           r->take(9),
                                           h[11]});
        }
    }
    return out;
}

// A sales return that names the counter sale it takes back (its link row's RefNu) is a counter return.
static void markCounterReturns(TradeKind kind, engine::ResultSet& rows)
{
    // Totals carry no RefNu, so summed returns keep the kind they were read with.
    if (kind != TradeKind::SaleReturn)
        return;
    const int saleKind = rows.columnIndex(u"F_Kind"_s), ref = rows.columnIndex(u"RefNu"_s);
    if (saleKind < 0 || ref < 0)
        return;
    for (engine::Row& r : rows.rows)
        if (!r[ref].isNull() && !r[ref].toString().trimmed().isEmpty())
            r[saleKind] = u"ف.خرده"_s;
}

// Chooses the way and finishes the rows. A filter on one item or party goes to the server, which
// can seek by it instead of reading the whole range; wide ranges are the case for the reads in
// memory.
engine::ResultSet tradeLines(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    // The year's totals of every party and item: the server would group every line of the range.
    if (filter.totals && !filter.item && !filter.party &&
        groupTradeLinesInMemory(db, TradeAnswer::AsManyAsTheLines))
        return tradeTotalsInMemory(db, kind, filter);
    const auto [sql, params] = tradeLinesStatement(kind, filter);
    // With a limit the server must do the ordering, since LIMIT has to cut the ordered rows;
    // totals have an order of their own. Only unlimited lines are sorted here.
    const bool sortHere = !filter.totals && filter.top <= 0;
    if (sortHere && g_grouping == TradeGrouping::ByServer) {
        // The server's order, which the tests hold the sort here to.
        engine::ResultSet rows =
            db.query(sql + u"\n        ORDER BY shdate DESC, NuFactor DESC, RowID DESC"_s, params);
        fillTradeVouchers(db, rows);
        markCounterReturns(kind, rows);
        return rows;
    }
    // A year's lines (no item or party to seek by) are joined in memory where the engine reads rows itself.
    engine::ResultSet rows = sortHere && !filter.item && !filter.party &&
                                     groupTradeLinesInMemory(db, TradeAnswer::AsManyAsTheLines)
                                 ? tradeLinesInMemory(db, kind, filter)
                                 : db.query(sql, params);
    if (sortHere)
        sortTradeLines(rows);
    // Both steps find their cells by column name, so they work on rows from either way. Vouchers
    // are filled in only where the cell is still null.
    fillTradeVouchers(db, rows);
    markCounterReturns(kind, rows);
    return rows;
}

// Sums amounts kept on the invoice, not on the line. An invoice with a discount of 1000 and five
// passing lines must count 1000; a plain join with the lines would count 5000.
TradeInvoiceSums tradeInvoiceSums(engine::Connection& db, TradeKind kind, const TradeFilter& filter)
{
    // Each invoice once, however many of its lines pass: the headers whose key is among the passing lines'.
    QStringList parts;
    engine::Params params;
    for (const TradeSource* s : tradeSourcesOf(kind, filter.sales)) {
        TradeConditions c = tradeConditionsOf(*s, kind, filter);
        // The filter's conditions speak of H, which is the header inside the subselect. The outer
        // header is therefore called I, and "H.Pr_Haz_Haml_FO" becomes "I.Pr_Haz_Haml_FO"; an
        // expense text of "0" stays as it is.
        if (filter.item) {
            // One item's lines through their (K_Code, header) index, then their invoices.
            parts << uR"sql(
        SELECT I.UnTakhfif AS Di, I.Sum_Tax AS Tx, I.Tot_Af AS Af, I.Tot_Ka AS Ka, %1 AS Hz
        FROM %2 I WHERE I.%3 IN (
            SELECT D.%4 FROM %5 D JOIN %2 H ON H.%3 = D.%4 JOIN KalaId K ON K.K_Code = D.K_Code
            WHERE 1 = 1)sql"_s.arg(QString(tradeText(s->expenses)).replace(u"H."_s, u"I."_s),
                                   tradeText(s->header), tradeText(s->headerKey), tradeText(s->lineKey),
                                   tradeText(s->lines)) +
                         c.sql + u")"_s;
        } else {
            // The invoices that pass on their own columns, each asked once whether it holds a passing line:
            // no list of every passing line's invoice to build and search.
            const QString item = c.line.isEmpty() ? QString() : u" JOIN KalaId K ON K.K_Code = D.K_Code"_s;
            // Conditions on the line go inside the EXISTS and those on the header outside. No item
            // is set in this branch, so the line conditions left are those on K, and KalaId is
            // joined only when there are some. Without them an invoice needs just one line to
            // count.
            parts << uR"sql(
        SELECT H.UnTakhfif AS Di, H.Sum_Tax AS Tx, H.Tot_Af AS Af, H.Tot_Ka AS Ka, %1 AS Hz
        FROM %2 H WHERE EXISTS (SELECT 1 FROM %3 D%4 WHERE D.%5 = H.%6)sql"_s.arg(
                         tradeText(s->expenses), tradeText(s->header), tradeText(s->lines), item,
                         tradeText(s->lineKey), tradeText(s->headerKey)) +
                         c.line + u")"_s + c.header;
        }
        params.insert(c.params);
    }
    // COALESCE gives 0 instead of null when no invoice passes. The UNION ALL below keeps invoices
    // with equal amounts apart.
    const engine::Row r = db.query(uR"sql(
        SELECT COALESCE(SUM(X.Di), 0), COALESCE(SUM(X.Tx), 0), COALESCE(SUM(X.Af), 0), COALESCE(SUM(X.Ka), 0),
            COALESCE(SUM(X.Hz), 0)
        FROM ()sql"_s + parts.join(u"\n        UNION ALL"_s) +
                                       u") X"_s,
                                   params)
                              .rows.value(0);
    TradeInvoiceSums sums;
    // Without a row to read, the sums keep the values they were created with.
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
    // The kind is captured by value, because the loop variable is gone by the time a function is
    // called. The filter is built anew from the parameters of each call.
    for (const TradeKind kind :
         {TradeKind::Sale, TradeKind::Purchase, TradeKind::SaleReturn, TradeKind::PurchaseReturn})
        engine::procedures().addFunction(tradeFunctionName(kind), [kind](engine::ProcedureContext& ctx) {
            return tradeLines(ctx.db, kind, tradeFilterOf(ctx));
        });
}

} // namespace server::stock
