/*
 * Holds the SELECT texts of the back office lists; each function only returns its statement, and
 * the caller runs it.
 */
#include "PosLists.h"

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

QString cashListSql()
{
    // The LEFT JOINs keep a station that has no default warehouse or buyer, with a NULL name.
    return uR"sql(
        SELECT c.Ch_Id, c.Ch_Code, c.Ch_Name, c.Ch_Place, c.Ch_PcName, c.Ch_Ip, c.Defult_A_Code, c.Defult_G_Code,
            a.A_Name, g.G_Name, c.P1_IsActive, c.P1_Name, c.P1_Qty, c.P1_FileName, c.P2_IsActive, c.P2_Name,
            c.P2_Qty, c.P2_FileName, c.Display_IsActive, c.Display_Port, c.MoneyBox_IsActive, c.MoneyBox_Port,
            c.Balance_IsActive, c.Balance_Port
        FROM Cash c
        LEFT JOIN AnbarId a ON a.A_Code = c.Defult_A_Code
        LEFT JOIN Guys g ON g.Guy_Code = c.Defult_G_Code
        ORDER BY c.Ch_Id)sql"_s;
}

QString cashierListSql()
{
    return uR"sql(
        SELECT Chr_Id, Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_GroupId, Chr_IsActive, Chr_Kind,
            Max_FreeOf_Kala, Chr_Place, Chr_AccCode, Chr_SubAddAccCode
        FROM Cashier WHERE Chr_Kind = 'P' ORDER BY Chr_Id)sql"_s;
}

QString cashierGroupListSql()
{
    return uR"sql(
        SELECT ChrG_Id, ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind
        FROM CashierGroup WHERE ChrG_Kind = 'P' ORDER BY ChrG_Id)sql"_s;
}

QString scheduleListSql()
{
    // The sort name is also an output name, so the rows are ordered by the Solar text; with the
    // year first this is still date order, and Row_Id settles ties.
    return uR"sql(
        SELECT Row_Id, PS_HName, PS_Desc, PDate(PS_AzDate) AS PS_AzDate, PDate(PS_TaDate) AS PS_TaDate
        FROM H_Pos_Schedule ORDER BY PS_AzDate, Row_Id)sql"_s;
}

QString scheduleTableSql()
{
    return uR"sql(
        SELECT Row_Id, PS_HName, PS_Desc, PS_AzDate, PS_TaDate FROM H_Pos_Schedule ORDER BY Row_Id)sql"_s;
}

QString turnListSql()
{
    // The caller must bind :P_RowId to the schedule's Row_Id. Start times are fixed-width texts,
    // so sorting them as text gives time order.
    return uR"sql(
        SELECT Row_Id, P_RowId, PS_DName, PS_AzTime, Ps_TaTime FROM D_Pos_Schedule
        WHERE P_RowId = :P_RowId ORDER BY PS_AzTime, Row_Id)sql"_s;
}

} // namespace server::pos
