#include "UAssignRegionToGuys.h"

#include "server/parties/RegionProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace parties
{

MembershipKind regionMembershipKind()
{
    MembershipKind k;
    k.caption = u"ارتباط اشخاص با مناطق تعریف شده"_s;
    k.containerIdField = u"Gr_ID"_s;
    k.containerNameField = u"Gr_Name"_s;
    k.containerParam = u"GR_Id"_s;
    k.containerColumns = {{u"کد منطقه"_s, u"Gr_ID"_s},
                          {u"نام منطقه"_s, u"Gr_Name"_s},
                          {u"نام والد"_s, u"Parent_Name"_s},
                          {u"شرح"_s, u"Gr_Desc"_s}};
    k.containerSql = uR"sql(
        SELECT R.GR_Id AS Gr_ID, R.GR_Name AS Gr_Name, R.GR_Desc AS Gr_Desc, P.GR_Name AS Parent_Name
        FROM Guy_Region R LEFT JOIN Guy_Region P ON P.GR_Id = R.PGR_Id)sql"_s;
    k.containerNameCondition = uR"sql( WHERE R.GR_Name LIKE '%' || :Name || '%')sql"_s;
    k.containerOrder = u" ORDER BY R.GR_Id"_s;
    k.outsideSql = uR"sql(
        SELECT G.G_Name, G.Guy_Code, G.Office_name, G.Tel FROM Guys G
        WHERE G.G_Region IS NULL)sql"_s;
    k.insideSql = uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Office_name FROM Guys G WHERE G.G_Region = :Container)sql"_s;
    k.addProcedure = u"VX_AssignRegion;1"_s;
    k.removeProcedure = u"VX_ClearRegion;1"_s;
    const QString gone = u"منطقه مورد نظر در سيستم وجود ندارد"_s;
    k.addRefusals = {{{server::parties::RegionMissing, gone}}, gone,
                     [](int code) { return code == server::parties::RegionAssigned; }};
    k.removeRefusals = k.addRefusals;
    k.codeLabel = u"کد منطقه :"_s;
    k.nameLabel = u"نام منطقه:"_s;
    k.searchCaption = u"جستجوي منطقه:"_s;
    k.outsideCaption = u"ليست اشخاص تعريف شده براي سيستم"_s;
    k.insideCaption = u"ليست اشخاصي که به منطقه اختصاص داده شده اند"_s;
    k.addedMany = u"شخص مورد نظر در منطقه انتخاب شده ايجاد شد."_s;
    k.addedAll = u"تمامي اشخاص در منطقه مورد نظر ثبت گرديدند."_s;
    k.removedAll = u"تمامي اشخاص از منطقه انتخاب شده حذف شدند."_s;
    k.codeNotFound = u"منطقه ای با کد مورد نظر يافت نشد."_s;
    k.nameNotFound = u"منطقه ای با نام مورد نظر يافت نشد."_s;
    return k;
}

TFAssignRegionToGuys::TFAssignRegionToGuys(QWidget* parent) : TFMembership(regionMembershipKind(), parent)
{
    setObjectName(u"FAssignRegionToGuys"_s);
}

} // namespace parties
