/*
 * Builds the SQL text of the discount-rule lists and of the dialog that picks a rule's goods;
 * nothing runs here, and the values stay named parameters for the caller to bind. The dialog's
 * statements share one goods filter and one visibility condition, so listing, choosing and
 * deleting agree on which goods they mean. They read TmpKalaTillery_Discount, a temporary table,
 * so it must already exist on the connection that runs them.
 */
#include "TilleryDiscountLists.h"

#include "server/core/Visibility.h"
#include "server/goods/GoodsStock.h"

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

// 'AC', and any unknown or NULL kind, falls to the ELSE and shows K_Code.
QString discountCodeColumn()
{
    return uR"sql(CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani
        WHEN 'BC' THEN K.Barcode ELSE K.K_Code END)sql"_s;
}

// The three filters of a goods list, each bound and each left out when empty or NULL.
QString discountGoodsFilter()
{
    // COALESCE makes NULL count as not chosen. Group '01' takes an item with K_GI '0103', while a
    // section must equal the whole K_GI. The caller's query must name KalaId as K.
    return uR"sql((COALESCE(:Grp, '') = '' OR SUBSTR(K.K_GI, 1, 2) = :Grp)
            AND (COALESCE(:Sec, '') = '' OR K.K_GI = :Sec) AND (COALESCE(:Maker, '') = '' OR K.M_Code = :Maker))sql"_s;
}

// The column is pasted into the text, so pass a column name written in code, not input.
QString kindCaption(const QString& column)
{
    return uR"sql(CASE %1 WHEN 0 THEN 'مبلغ' WHEN 1 THEN 'درصد' ELSE '' END)sql"_s.arg(column);
}

} // namespace

QString ruleOverlapSql()
{
    // Two ranges meet when each starts no later than the other ends: 01/10 to 01/20 meets 01/20 to
    // 01/25. Text comparison works because the dates are padded. Times and Dis_IsActive play no
    // part.
    return uR"sql(
        SELECT COUNT(*) FROM TilleryDiscount_H
        WHERE RD_ID <> :Self AND Dis_FromDate <= :To AND Dis_ToDate >= :From
            AND (:Kind = 'A' OR Dis_KindOfKala = 'A'))sql"_s;
}

QString invoiceRulesSql()
{
    return uR"sql(
        SELECT RD_ID, Dis_Note, Dis_IsActive, CASE Dis_IsActive WHEN 1 THEN 'فعال' ELSE 'غير فعال' END AS ActiveText,
            Dis_FromDate AS AzDate, Dis_ToDate AS TaDate, Dis_FromTime,
            Dis_ToTime, Dis_FreeKind, )sql"_s +
           kindCaption(u"Dis_FreeKind"_s) + uR"sql( AS FreeKind, Dis_FreeQty AS FreeQty
        FROM TilleryDiscount_H WHERE Dis_KindOfKala = 'A' ORDER BY RD_ID DESC)sql"_s;
}

QString goodsRulesSql()
{
    // The same order as in Move_TilleryDiscount, so a rule's neighbour there is the one next to it
    // here.
    return uR"sql(
        SELECT RD_ID, Dis_Note, Dis_IsActive, CASE Dis_IsActive WHEN 1 THEN 'فعال' ELSE 'غير فعال' END AS ActiveText,
            Dis_FromDate AS AzDate, Dis_ToDate AS TaDate, Dis_FromTime,
            Dis_ToTime, Dis_Priority
        FROM TilleryDiscount_H WHERE Dis_KindOfKala = 'L' ORDER BY Dis_Priority DESC, RD_ID DESC)sql"_s;
}

QString ruleGoodsSql()
{
    return uR"sql(
        SELECT D.RD_KCode AS K_Code, K.K_Name1, )sql"_s +
           kindCaption(u"D.RD_FreeKind"_s) + uR"sql( AS FreeKind, D.RD_FreeQty
        FROM TilleryDiscount_D D JOIN KalaId K ON K.K_Code = D.RD_KCode
        WHERE D.RD_ID = :RD_ID ORDER BY D.RowID)sql"_s;
}

QString loadRuleGoodsSql()
{
    // Adds to the work table without emptying it, so start from a freshly prepared one.
    return uR"sql(
        INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind)
        SELECT D.RD_KCode, K.K_Name1, D.RD_FreeQty, D.RD_FreeKind
        FROM TilleryDiscount_D D JOIN KalaId K ON K.K_Code = D.RD_KCode
        WHERE D.RD_ID = :RD_ID ORDER BY D.RowID)sql"_s;
}

QString availableDiscountGoodsSql()
{
    // Goods already chosen are left out, since storeGoods refuses a repeated item.
    return uR"sql(
        SELECT K.K_Code, )sql"_s +
           discountCodeColumn() + uR"sql( AS K_UserCode, K.K_Name1, )sql"_s +
           QLatin1String(goods::kAllInventorySql) + uR"sql( AS All_Inventory, K.K_GI, K.M_Code
        FROM KalaId K
        WHERE K.Active = 1
            AND NOT EXISTS (SELECT 1 FROM TmpKalaTillery_Discount T WHERE T.K_Code = K.K_Code)
            AND )sql"_s +
           discountGoodsFilter() + u" AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
           uR"sql(
        ORDER BY K.K_Name1, K.K_Code)sql"_s;
}

QString chosenDiscountGoodsSql()
{
    return uR"sql(
        SELECT T.K_RowId, T.K_Code, )sql"_s +
           discountCodeColumn() + uR"sql( AS K_UserCode, K.K_Name1, T.Kind, )sql"_s +
           kindCaption(u"T.Kind"_s) + uR"sql( AS KindName, T.K_Price
        FROM TmpKalaTillery_Discount T JOIN KalaId K ON K.K_Code = T.K_Code
        WHERE )sql"_s +
           discountGoodsFilter() + u" AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
           uR"sql(
        ORDER BY T.K_RowId)sql"_s;
}

QString deleteChosenDiscountGoodsSql()
{
    // Goods hidden from the user stay in the work table; with no filter set, all the visible ones
    // go.
    return uR"sql(
        DELETE FROM TmpKalaTillery_Discount WHERE K_Code IN (
            SELECT K.K_Code FROM KalaId K WHERE )sql"_s +
           discountGoodsFilter() + u" AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
           u")"_s;
}

QString discountGroupsSql()
{
    return uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s;
}

QString discountSectionsSql()
{
    return uR"sql(
        SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :Grp ORDER BY GI_Code)sql"_s;
}

QString discountMakersSql()
{
    return uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name)sql"_s;
}

} // namespace server::pos
