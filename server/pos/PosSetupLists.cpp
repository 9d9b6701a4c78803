/*
 * Builds the SQL text of the setup lists and runs none of it; callers bind the named parameters.
 * The item lists are pieced together from three private helpers for the display code, the display
 * name and the property joins, which all expect KalaId under the alias K. Lists limited per user
 * end their WHERE clause with a condition from core::visibleListCondition.
 */
#include "PosSetupLists.h"

#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

QString codeColumn()
{
    // Any other :CodeKind, NULL included, falls through to K_Code, so "AC" needs no branch of its
    // own.
    return uR"sql(CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani
        WHEN 'BC' THEN K.Barcode ELSE K.K_Code END)sql"_s;
}

// A statement using this must also append propertyJoins with the same count, as the callers below
// do.
QString nameColumn(int properties)
{
    return uR"sql(CASE :NameKind WHEN 'FN' THEN %1 ELSE K.K_Name1 END)sql"_s.arg(
        goods::kalaFullNameSql(properties));
}

QString propertyJoins(int properties)
{
    QString joins;
    // With properties = 1 this adds "LEFT JOIN Kala_Prop1 KPrp1 ON KPrp1.KPr1_ID = K.K_PropID1";
    // with 0 it adds nothing. The joins are LEFT so that an item with a property unset stays in
    // the list.
    for (int n = 1; n <= properties; ++n)
        joins += u"\n        LEFT JOIN Kala_Prop%1 KPrp%1 ON KPrp%1.KPr%1_ID = K.K_PropID%1"_s.arg(n);
    return joins;
}

} // namespace

QString boundTerminalsSql()
{
    // The LEFT JOIN keeps a terminal whose account matches no bank; its B_Name is then NULL.
    return uR"sql(
        SELECT P.Chp2p_rID, B.B_Name, P.B_AccCode, P.P2P_Kind, P.P2P_PortKind, P.P2P_PortID, P.P2P_BaudRate,
            P.P2P_IsActive
        FROM Cash_P2P P LEFT JOIN Bank B ON B.B_Acc_Code = P.B_AccCode
        WHERE P.Ch_Code = :Ch_Code ORDER BY P.Chp2p_rID)sql"_s;
}

QString freeBanksSql()
{
    // Banks without an account are left out because the account is what a binding stores. The NOT
    // EXISTS looks at one station only, so a bank bound to another station is still offered.
    return uR"sql(
        SELECT B.B_Name, B.B_Code, B.B_Jary, B.B_Acc_Code, B.B_Shobe FROM Bank B
        WHERE B.B_Acc_Code IS NOT NULL AND B.B_Acc_Code <> ''
            AND NOT EXISTS (SELECT 1 FROM Cash_P2P P WHERE P.Ch_Code = :Ch_Code AND P.B_AccCode = B.B_Acc_Code)
            AND )sql"_s +
           core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) + uR"sql(
        ORDER BY B.B_Code)sql"_s;
}

QString activeCashiersSql()
{
    return uR"sql(
        SELECT Chr_Id, Chr_Code, Chr_Name, Chr_Famil FROM Cashier
        WHERE Chr_Kind = 'P' AND Chr_IsActive = 1 ORDER BY Chr_Id)sql"_s;
}

QString freeStationsSql()
{
    // Station, cashier and turn must all match to hide a station: one given to another cashier in
    // the same turn, or to this cashier in another turn, is still listed.
    return uR"sql(
        SELECT C.Ch_Id, C.Ch_Code, C.Ch_Name FROM Cash C
        WHERE NOT EXISTS (SELECT 1 FROM Pos_WorkShift W
            WHERE W.Ch_Id = C.Ch_Id AND W.Chr_Id = :Chr_Id AND W.PS_DRowID = :Turn)
        ORDER BY C.Ch_Id)sql"_s;
}

QString workShiftsSql()
{
    return uR"sql(
        SELECT W.Row_Id, R.Chr_Famil, C.Ch_Code, D.PS_DName, H.PS_HName, C.Ch_Name
        FROM Pos_WorkShift W
        JOIN Cashier R ON R.Chr_Id = W.Chr_Id
        JOIN Cash C ON C.Ch_Id = W.Ch_Id
        JOIN D_Pos_Schedule D ON D.Row_Id = W.PS_DRowID
        JOIN H_Pos_Schedule H ON H.Row_Id = D.P_RowId
        WHERE W.PS_DRowID = :Turn AND R.Chr_Code = :Chr_Code ORDER BY W.Row_Id)sql"_s;
}

QString workShiftListSql()
{
    // Turns sort by start time within a schedule name; as "hh:nn:ss" text, "08:00:00" comes before
    // "14:00:00", so text order is time order.
    return uR"sql(
        SELECT W.Row_Id, D.PS_DName, H.PS_HName, R.Chr_Famil, C.Ch_Name, C.Ch_Code, W.PS_IsActive
        FROM Pos_WorkShift W
        JOIN Cashier R ON R.Chr_Id = W.Chr_Id
        JOIN Cash C ON C.Ch_Id = W.Ch_Id
        JOIN D_Pos_Schedule D ON D.Row_Id = W.PS_DRowID
        JOIN H_Pos_Schedule H ON H.Row_Id = D.P_RowId
        ORDER BY H.PS_HName, D.PS_AzTime, R.Chr_Famil, W.Row_Id)sql"_s;
}

QString basketItemsSql(int properties)
{
    // An item with Active NULL is dropped here, unlike in touchItemsSql. TmpSabad must exist on
    // the connection that runs this. The sort uses the qualified K.K_Name1, the plain name, even
    // when :NameKind shows the full one.
    return uR"sql(
        SELECT )sql"_s +
           codeColumn() + u" AS K_UserCode, "_s + nameColumn(properties) + uR"sql( AS K_Name1,
            K.K_Code, K.K_PrRe, K.Point_Flag
        FROM KalaId K)sql"_s +
           propertyJoins(properties) + uR"sql(
        WHERE K.Active = 1 AND NOT EXISTS (SELECT 1 FROM TmpSabad T WHERE T.K_Code = K.K_Code)
            AND )sql"_s +
           core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) + uR"sql(
        ORDER BY K.K_Name1, K.K_Code)sql"_s;
}

QString basketLinesSql()
{
    // Code, name, quantity and price come from TmpSabad itself, not from KalaId, so the rows show
    // what was stored when each line was added.
    return uR"sql(
        SELECT T.K_Code, T.K_UserCode, T.K_Name, T.K_Qty, T.K_Price FROM TmpSabad T
        WHERE )sql"_s +
           core::visibleListCondition(u"Vi_Kala"_s, u"T.K_Code"_s) + uR"sql(
        ORDER BY T.K_Name, T.K_Code)sql"_s;
}

QString basketKeysSql(bool freeOnly)
{
    // A key stops being free as soon as Pos_Basket holds one line for it, which is also when
    // basketListSql starts to show it.
    return freeOnly ? uR"sql(
        SELECT Row_Id, Pos_KeyTitle FROM Pos_Key_Redifinition K
        WHERE Pos_IsBasket = 1 AND NOT EXISTS (SELECT 1 FROM Pos_Basket B WHERE B.Pr_Row_Id = K.Row_Id)
        ORDER BY Row_Id)sql"_s
                    : uR"sql(
        SELECT Row_Id, Pos_KeyTitle FROM Pos_Key_Redifinition WHERE Pos_IsBasket = 1 ORDER BY Row_Id)sql"_s;
}

QString basketListSql()
{
    // EXISTS rather than a join gives one row per key, however many lines its basket has.
    return uR"sql(
        SELECT K.Row_Id, K.P_BasketName, K.Pos_KeyTitle, K.Pos_KeyCode, K.B_Takhfifable, K.B_FormaulAble
        FROM Pos_Key_Redifinition K
        WHERE K.Pos_IsBasket = 1 AND EXISTS (SELECT 1 FROM Pos_Basket B WHERE B.Pr_Row_Id = K.Row_Id)
        ORDER BY K.Row_Id)sql"_s;
}

QString basketKeyLinesSql(int properties)
{
    // Quantity and price are the basket's own, while name and code are read from the item. The
    // inner join leaves out a line whose item is no longer in KalaId.
    return uR"sql(
        SELECT B.K_Code, B.K_Qty, B.K_Price, )sql"_s +
           nameColumn(properties) + u" AS K_Name1, "_s + codeColumn() + uR"sql( AS K_UserCode
        FROM Pos_Basket B JOIN KalaId K ON K.K_Code = B.K_Code)sql"_s +
           propertyJoins(properties) + uR"sql(
        WHERE B.Pr_Row_Id = :Row ORDER BY B.B_RowID)sql"_s;
}

QString touchGroupsSql()
{
    return uR"sql(SELECT tkg_GID, tkg_GName FROM TouchKeyGroup ORDER BY tkg_GID)sql"_s;
}

QString touchKeysSql()
{
    // A key whose item is missing still appears, with NULL name and flag, because of the LEFT
    // JOIN. The name is always the plain K_Name1, so :NameKind is not needed.
    return uR"sql(
        SELECT T.tkk_RID, T.Group_ID, T.K_Code, T.K_Qty, K.K_Name1, K.Point_Flag
        FROM TouchKeyKala T LEFT JOIN KalaId K ON K.K_Code = T.K_Code
        WHERE T.Group_ID = :Group_ID ORDER BY T.tkk_RID)sql"_s;
}

QString touchItemsSql(int properties)
{
    // COALESCE counts an unset Active as 1, so only items with another value are left out.
    return uR"sql(
        SELECT K.K_Code, )sql"_s +
           codeColumn() + u" AS K_UserCode, "_s + nameColumn(properties) + uR"sql( AS K_Name1, K.Point_Flag
        FROM KalaId K)sql"_s +
           propertyJoins(properties) + uR"sql(
        WHERE COALESCE(K.Active, 1) = 1 AND )sql"_s +
           core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) + uR"sql(
        ORDER BY K.K_Name1, K.K_Code)sql"_s;
}

} // namespace server::pos
