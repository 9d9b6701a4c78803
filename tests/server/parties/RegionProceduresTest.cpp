// Marketing sections' members and customer regions on both engines: set-based changes limited to the
// parties a user sees, the refusals of the deletions, GR_HaveChild and the regions' full names.

#include "GuyGroupFixture.h"

#include "server/parties/MembershipProcedures.h"
#include "server/parties/RegionProcedures.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::parties;

namespace
{

// Users 7 and 8 stand for a limited and an unlimited view of the parties, so one call made as each
// of them shows whether a change stays within what the user sees.
class RegionProceduresTest : public GuyGroupFixture
{
public:
    void SetUp() override
    {
        // The base set-up has to come first, because the insert below already goes through db.
        GuyGroupFixture::SetUp();
        // User 7 sees 1001 and 1002; user 8 every party.
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys) VALUES (7, 'a', '1001,1002'), (8, 'b', 'ALL'))sql"_s);
    }
    // Builds the value of the Guys parameter: a whole result set with the single column Guy_Code,
    // carried in one QVariant. Calls about a single party pass Guy_Code instead. Duplicates are
    // kept, so a test can send the same code twice.
    static QVariant partyList(const QStringList& codes)
    {
        engine::ResultSet list;
        list.columns << u"Guy_Code"_s;
        for (const QString& c : codes)
            list.rows << engine::Row{c};
        return QVariant::fromValue(list);
    }
    // Folds two results into one number: the new GR_Id on success, otherwise the procedure's
    // return code. A caller that needs the id therefore has to check it first, as the region test
    // does with ASSERT_GT.
    qint64 newRegion(const QString& name, qint64 parent = 0)
    {
        const auto r = db->call(u"New_GuyRegion;1"_s, {{u"GR_Name"_s, name},
                                                       {u"PGR_Id"_s, parent},
                                                       {u"GR_Desc"_s, QString()},
                                                       {u"GR_ManageOfVisit"_s, QVariant()},
                                                       {u"GR_Visitor"_s, QVariant()},
                                                       {u"GR_VisitSchID"_s, 0},
                                                       {u"GR_Id"_s, QVariant()}});
        return r.returnValue == RegionCreated ? r.output(u"GR_Id"_s).toLongLong() : r.returnValue;
    }
    int haveChild(qint64 id)
    {
        return db
            ->scalar(uR"sql(SELECT GR_HaveChild FROM Guy_Region WHERE GR_Id = :Id)sql"_s, {{u"Id"_s, id}})
            .toInt();
    }
    // Sorted by code, so the lists can be compared whole, whatever order the members joined in.
    QStringList members(qint64 section)
    {
        return column(uR"sql(SELECT Guy_Code FROM Guy_Group_Member WHERE GG_ID = :Id ORDER BY Guy_Code)sql"_s,
                      {{u"Id"_s, section}});
    }
};

TEST_P(RegionProceduresTest, MembersJoinAndLeaveAsOneSetWithinTheUsersParties)
{
    ASSERT_EQ(newMarketingGroup(u"بازاريابي"_s, 0), GuyGroupCreated);
    // The group was just created, so its id is taken as the highest one; the section made next is
    // expected at the id after it.
    const qint64 group = db->scalar(uR"sql(SELECT MAX(GG_Id) FROM Guy_Group)sql"_s).toLongLong();
    ASSERT_EQ(newMarketingGroup(u"بخش"_s, group), GuyGroupCreated);
    const qint64 section = group + 1;
    // A top group takes no members.
    EXPECT_EQ(call(u"New_GuyGroup_Member;1"_s,
                   {{u"GG_Id"_s, group}, {u"Guy_Code"_s, u"1001"_s}, {u"User_Code"_s, 8}}),
              MemberNotAdded);

    // Four codes go in and two rows come out: the second 1001 is a duplicate and 1003 lies outside
    // the list of user 7.
    const auto added = db->call(u"New_GuyGroup_Member;1"_s,
                                {{u"GG_Id"_s, section},
                                 {u"Guys"_s, partyList({u"1001"_s, u"1002"_s, u"1003"_s, u"1001"_s})},
                                 {u"User_Code"_s, 7}});
    EXPECT_EQ(added.returnValue, MembersAdded);
    EXPECT_EQ(added.output(u"Added"_s).toLongLong(), 2); // 1003 is not the user's
    EXPECT_EQ(members(section), (QStringList{u"1001"_s, u"1002"_s}));
    // Again: a member is not added twice.
    const auto again = db->call(
        u"New_GuyGroup_Member;1"_s,
        {{u"GG_Id"_s, section}, {u"Guys"_s, partyList({u"1001"_s, u"1003"_s})}, {u"User_Code"_s, 8}});
    // User 8 sees both parties, but 1001 is already a member, so only 1003 counts as added.
    EXPECT_EQ(again.output(u"Added"_s).toLongLong(), 1);

    const auto removed = db->call(
        u"RemoveGuyGroupMember;1"_s,
        {{u"GG_Id"_s, section}, {u"Guys"_s, partyList({u"1001"_s, u"1003"_s})}, {u"User_Code"_s, 7}});
    EXPECT_EQ(removed.returnValue, MembersTakenOut);
    // 1003 is a member by now, yet user 7 does not see it, so only 1001 leaves and 1003 stays
    // beside 1002.
    EXPECT_EQ(removed.output(u"Removed"_s).toLongLong(), 1);
    EXPECT_EQ(members(section), (QStringList{u"1002"_s, u"1003"_s}));
    // 1002 is a member of the real section, but the call names section 999, which does not exist.
    EXPECT_EQ(call(u"RemoveGuyGroupMember;1"_s,
                   {{u"GG_Id"_s, 999}, {u"Guy_Code"_s, u"1002"_s}, {u"User_Code"_s, 8}}),
              MemberNotRemoved);
    // A section with members is not deleted; its group, holding a section, neither.
    EXPECT_EQ(call(u"Del_GuyGroup;1"_s, {{u"GG_Id"_s, section}}), GuyGroupHasMembers);
    EXPECT_EQ(call(u"Del_GuyGroup;1"_s, {{u"GG_Id"_s, group}}), GuyGroupHasSections);
    // Both refused deletions left their rows; price groups share the table and are kept out of the
    // count.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_IsPriceGroup = 0)sql"_s), 2);
}

TEST_P(RegionProceduresTest, RegionTreeKeepsHaveChildAndRefusesDeletionsInUse)
{
    const qint64 top = newRegion(u"تهران"_s);
    ASSERT_GT(top, 0);
    // The flag is stored in the parent's row, so it has to follow each change below: 0 here, 1
    // once a child is created, and 0 again when the last child is deleted.
    EXPECT_EQ(haveChild(top), 0);
    const qint64 north = newRegion(u"شمال"_s, top);
    EXPECT_EQ(north, top + 1);
    EXPECT_EQ(haveChild(top), 1);
    const qint64 street = newRegion(u"خيابان ولي عصر"_s, north);
    // A blank name and a parent that does not exist are both refused; the three rows counted below
    // show that neither attempt left a region behind.
    EXPECT_EQ(newRegion(u" "_s), RegionNotCreated);
    EXPECT_EQ(newRegion(u"يتيم"_s, 999), RegionNotCreated);

    const auto names = db->query(regionFullNamesStatement() + u" ORDER BY GR_Id"_s);
    ASSERT_EQ(names.rowCount(), 3);
    // Ordered by id, the street comes last, and its name is built from the root downwards, joined
    // with " - ". A top region's full name is its own name alone.
    EXPECT_EQ(names.rows[2][1].toString(), u"تهران - شمال - خيابان ولي عصر"_s);
    EXPECT_EQ(names.rows[0][1].toString(), u"تهران"_s);

    EXPECT_EQ(call(u"Del_GuyRegion;1"_s, {{u"GR_Id"_s, north}}), RegionHasChildren);
    auto assigned =
        db->call(u"VX_AssignRegion;1"_s,
                 {{u"GR_Id"_s, street}, {u"Guys"_s, partyList({u"1001"_s, u"1003"_s})}, {u"User_Code"_s, 7}});
    // Only 1001 moves, since user 7 does not see 1003. That one party is enough to block the
    // deletion of the street.
    EXPECT_EQ(assigned.output(u"Changed"_s).toLongLong(), 1);
    EXPECT_EQ(call(u"Del_GuyRegion;1"_s, {{u"GR_Id"_s, street}}), RegionHasParties);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Region)sql"_s), 3);

    // A party lies in one region: putting it in another moves it.
    assigned = db->call(u"VX_AssignRegion;1"_s,
                        {{u"GR_Id"_s, north}, {u"Guy_Code"_s, u"1001"_s}, {u"User_Code"_s, 8}});
    EXPECT_EQ(assigned.output(u"Changed"_s).toLongLong(), 1);
    EXPECT_EQ(db->scalar(uR"sql(SELECT G_Region FROM Guys WHERE Guy_Code = '1001')sql"_s).toLongLong(),
              north);
    // The same deletion was refused above; it passes now because moving 1001 to north left the
    // street empty.
    EXPECT_EQ(call(u"Del_GuyRegion;1"_s, {{u"GR_Id"_s, street}}), RegionDeleted);
    EXPECT_EQ(haveChild(north), 0);
    const auto cleared = db->call(u"VX_ClearRegion;1"_s,
                                  {{u"GR_Id"_s, north}, {u"Guy_Code"_s, u"1001"_s}, {u"User_Code"_s, 8}});
    EXPECT_EQ(cleared.output(u"Changed"_s).toLongLong(), 1);
    EXPECT_EQ(call(u"Del_GuyRegion;1"_s, {{u"GR_Id"_s, 999}}), RegionDeleteFailed);
    EXPECT_EQ(
        call(u"VX_AssignRegion;1"_s, {{u"GR_Id"_s, 999}, {u"Guy_Code"_s, u"1001"_s}, {u"User_Code"_s, 8}}),
        RegionMissing);
}

OUTLET_ON_ALL_ENGINES(RegionProceduresTest);

} // namespace
