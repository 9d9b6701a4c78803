/*
 * Builds the text and the bound values of one SELECT over the goods; nothing here runs it. The
 * statement from priceGoodsSql ends in "WHERE 1 = 1", so the " AND ..." text of
 * priceGoodsCondition can be appended as it is. priceGoodsParams makes a new parameter map, so it
 * comes first and priceGoodsCondition then adds the filter values to that same map. Filters name
 * columns of the outer alias T, which lets them test computed columns such as the stock.
 */
#include "PriceListQuery.h"

#include "GoodsStock.h"

#include "ItemListViews.h"

#include "server/core/Visibility.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

// The newest issued line's unit price per item: one pass over the line table, numbered per item.
QString lastLinePriceSql(const QString& lines, const QString& header, const QString& price)
{
    // RN = 1 leaves one row per item, the highest header id and, within one invoice, the highest
    // RowID. An item without an 'F' line has no row at all, so the caller joins with LEFT JOIN and
    // turns the null into 0.
    return uR"sql((SELECT K_Code, %3 AS LastPrice FROM (
            SELECT K_Code, %3, ROW_NUMBER() OVER (PARTITION BY K_Code ORDER BY %2 DESC, RowID DESC) AS RN
            FROM %1 WHERE K_Kind = 'F') LP WHERE RN = 1))sql"_s.arg(lines, header, price);
}

// Adds one condition per word, all of which must hold: "red-box 20" with prefix FName binds FName0
// = red, FName1 = box and FName2 = 20. A text of separators alone adds nothing. strpos looks for
// the word literally, so '%' and '_' are no wildcards.
void addWords(const QString& column, const QString& text, const QString& prefix, QString& sql,
              engine::Params& params)
{
    static const QRegularExpression blanks(u"[\\s+\\-]+"_s);
    int n = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        const QString name = prefix + QString::number(n++);
        sql += u" AND strpos(LOWER(%1), LOWER(:%2)) > 0"_s.arg(column, name);
        params.insert(name, word);
    }
}

} // namespace

QString priceGoodsSql(const PriceGoodsQuery& query)
{
    // The line tables are joined only when last prices are wanted and the year has invoice lines;
    // the price columns below depend on the same flag, since LF and LK exist only then.
    const bool last = query.lastPrices && query.tradeLines;
    QString joins;
    for (int n = 1; n <= 5; ++n)
        joins += u"\n LEFT JOIN Kala_Prop%1 KPrp%1 ON KPrp%1.KPr%1_ID = K.K_PropID%1"_s.arg(n);
    if (last)
        joins += u"\n LEFT JOIN "_s + lastLinePriceSql(u"D_FO"_s, u"Id_FO"_s, u"Price_FO"_s) +
                 u" LF ON LF.K_Code = K.K_Code\n LEFT JOIN "_s +
                 lastLinePriceSql(u"D_KH"_s, u"Id_KH"_s, u"Price_KH"_s) + u" LK ON LK.K_Code = K.K_Code"_s;
    // Goods without a web row are listed too, without a picture.
    if (query.pictures)
        joins += u"\n LEFT JOIN Kala_WebProp KP ON KP.K_Code = K.K_Code"_s;
    // Three cases: the joined last price, 0 for an item without one; a constant 0 when last prices
    // are wanted but the year has no lines; otherwise the list price stored in KalaId.
    const QString fo = last ? u"COALESCE(LF.LastPrice, 0)"_s : query.lastPrices ? u"0"_s : u"K.K_PrFo"_s;
    const QString kh = last ? u"COALESCE(LK.LastPrice, 0)"_s : query.lastPrices ? u"0"_s : u"K.K_PrKH"_s;
    // The inner query is wrapped as T so that KArzesh can use All_Inventory and L_P_Kharid by
    // name. Prices are whole ten-thousandths, so the product is rounded back to a whole number:
    // 1.3 × 15001 = 19501.3 becomes 19501. Unit1 is an inner join, so an item without its unit row
    // is not listed, while a missing section or group only leaves its name null.
    return uR"sql(SELECT T.*, CAST(ROUND(T.All_Inventory * T.L_P_Kharid) AS BIGINT) AS KArzesh FROM (
        SELECT K.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            CASE :NameKind WHEN 'FN' THEN )sql"_s +
           kalaFullNameSql(5) + uR"sql( ELSE K.K_Name1 END AS K_Name1,
            K.K_Name1 AS StoredName, K.K_GI, K.M_Code, K.K_PropID1 AS K_PropId1, K.K_PropID2 AS K_PropId2,
            K.K_PropID3 AS K_PropId3, K.K_PropID4 AS K_PropId4, )sql"_s +
           QLatin1String(kAllInventorySql) + uR"sql( AS All_Inventory, K.Barcode, K.K_NuInBox,
            )sql"_s +
           fo + u" AS L_P_Forosh, "_s + kh + uR"sql( AS L_P_Kharid, K.K_PrKH, K.K_PrFo, K.K_PrRe,
            K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5, U.Name AS Name, G.GI_Name AS GName, I.GI_Name AS IName)sql"_s +
           (query.pictures ? u", KP.K_Pic"_s : QString()) + uR"sql(
        FROM KalaId K
            JOIN Unit1 U ON U.U_Code1 = K.U_Code1
            LEFT JOIN GI_Kala I ON I.GI_Code = K.K_GI
            LEFT JOIN GI_Kala G ON G.GI_Code = I.GI_PCode)sql"_s +
           joins + uR"sql(
        WHERE K.Active = 1 AND )sql"_s +
           core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true) + u") T WHERE 1 = 1"_s;
}

QString priceGoodsCondition(const PriceGoodsFilter& filter, engine::Params& params)
{
    QString sql;
    // Adds a condition and its value together, so that no placeholder is left unbound.
    const auto equals = [&](const QString& condition, const QString& name, const QVariant& value) {
        sql += condition;
        params.insert(name, value);
    };
    // A group is the first two characters of the item's section code: "01" takes in a K_GI of
    // "0105". The section filter below compares the whole code.
    if (!filter.group.isEmpty())
        equals(u" AND (SUBSTR(T.K_GI, 1, 2) = :FGroup)"_s, u"FGroup"_s, filter.group);
    if (!filter.section.isEmpty())
        equals(u" AND (T.K_GI = :FSection)"_s, u"FSection"_s, filter.section);
    if (!filter.maker.isEmpty())
        equals(u" AND (T.M_Code = :FMaker)"_s, u"FMaker"_s, filter.maker);
    // Index 0 stands for K_PropId1 and :FProp1, up to index 3 for K_PropId4.
    for (int i = 0; i < 4; ++i)
        if (filter.properties[i] > 0)
            equals(u" AND (T.K_PropId%1 = :FProp%1)"_s.arg(i + 1), u"FProp%1"_s.arg(i + 1),
                   filter.properties[i]);
    // Negative stock passes too; only an exact zero is left out.
    if (filter.nonZeroStock)
        sql += u" AND (T.All_Inventory <> 0)"_s;
    // Matched on StoredName, not K_Name1, which may hold the composed full name under :NameKind
    // 'FN'.
    addWords(u"T.StoredName"_s, filter.nameWords, u"FName"_s, sql, params);
    addWords(u"T.K_UserCode"_s, filter.codeWords, u"FCode"_s, sql, params);
    return sql;
}

engine::Params priceGoodsParams(const QString& userCode, const QString& codeKind, const QString& nameKind)
{
    // The defaults AC and KN match no WHEN of the statement, so they fall to its ELSE branches:
    // K_Code as the code and K_Name1 as the name.
    return core::visibilityParams(userCode, {{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind},
                                             {u"NameKind"_s, nameKind.isEmpty() ? u"KN"_s : nameKind}});
}

} // namespace server::goods
