/*
 * Supplies the shared TFMembership form with one filled MembershipKind record: the texts, SQL,
 * procedure names and result checks for Guy_Group and Guy_Group_Member. The constructor hands that
 * record to the base class and then sets only the object name, so a change to this form is
 * normally a change to a field in sectionMembershipKind.
 */
#include "UGuy_TGroup.h"

#include "server/parties/MembershipProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace parties
{

MembershipKind sectionMembershipKind()
{
    MembershipKind k;
    k.caption = u"ارتباط اشخاص با گروه هاي تبليغاتي"_s;
    k.containerIdField = u"GG_Id"_s;
    k.containerNameField = u"GG_Name"_s;
    k.containerParam = u"GG_Id"_s;
    k.containerColumns = {{u"کد گروه"_s, u"GG_Id"_s}, {u"نام گروه"_s, u"GG_Name"_s}, {u"شرح"_s, u"GG_Desc"_s}};
    // Leaves out price groups and rows whose GGP_ID is 0. The text ends inside its WHERE clause,
    // which is why containerNameCondition begins with AND; an ORDER BY can only come after both.
    k.containerSql = uR"sql(
        SELECT GG_Id, GG_Name, GG_Desc FROM Guy_Group WHERE GG_IsPriceGroup = 0 AND GGP_ID <> 0)sql"_s;
    k.containerNameCondition = uR"sql( AND GG_Name LIKE '%' || :Name || '%')sql"_s;
    k.containerOrder = u" ORDER BY GG_Id"_s;
    // Tests the same membership rows as insideSql for the same :Container, so adding a member row
    // moves a party from this list to the other.
    k.outsideSql = uR"sql(
        SELECT G.G_Name, G.Guy_Code, G.Office_name, G.Tel FROM Guys G
        WHERE G.Guy_Code NOT IN (SELECT M.Guy_Code FROM Guy_Group_Member M WHERE M.GG_Id = :Container))sql"_s;
    k.insideSql = uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Office_name FROM Guys G
        INNER JOIN Guy_Group_Member M ON M.Guy_Code = G.Guy_Code WHERE M.GG_Id = :Container)sql"_s;
    k.addProcedure = u"New_GuyGroup_Member;1"_s;
    k.removeProcedure = u"RemoveGuyGroupMember;1"_s;
    // MembersAdded is the only code taken as success.
    k.addRefusals = {{{server::parties::MemberNotAdded, u"خطا در ذخيره داده در پايگاه داده"_s}},
                     u"خطا در ذخيره داده در پايگاه داده"_s,
                     [](int code) { return code == server::parties::MembersAdded; }};
    k.removeRefusals = {{{server::parties::MemberNotRemoved, u"خطا در حذف داده از پايگاه داده"_s}},
                        u"خطا در حذف داده از پايگاه داده"_s,
                        [](int code) { return code == server::parties::MembersTakenOut; }};
    k.codeLabel = u"کد گروه:"_s;
    k.nameLabel = u"نام گروه:"_s;
    k.searchCaption = u"جستجوي گروه :"_s;
    k.outsideCaption = u"ليست اشخاص تعريف شده براي سيستم"_s;
    k.insideCaption = u"ليست اشخاصي که به گروه اختصاص داده شده اند"_s;
    k.addedMany = u"شخص مورد نظر در گروه انتخاب شده ايجاد شد."_s;
    k.addedOne = u"ايجاد شخص در گروه انجام شد."_s;
    k.addedAll = u"تمامي اشخاص در گروه مورد نظر ثبت گرديدند."_s;
    k.removedOne = u"عمل حذف شخص از گروه انجام شد."_s;
    k.removedAll = u"تمامي اشخاص از گروه انتخاب شده حذف شدند."_s;
    k.codeNotFound = u"گروهي با کد مورد نظر يافت نشد."_s;
    k.nameNotFound = u"گروهي با نام مورد نظر يافت نشد."_s;
    return k;
}

TFGuy_TGroup::TFGuy_TGroup(QWidget* parent) : TFMembership(sectionMembershipKind(), parent)
{
    setObjectName(u"FGuy_TGroup"_s);
}

} // namespace parties
