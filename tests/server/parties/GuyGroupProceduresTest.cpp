// Price groups on both engines: creating groups and formula lines, their refusals, deleting a group that
// is still named somewhere, the group and line changes, members joining and leaving, and the price a
// party of a group gets for an item.

#include "GuyGroupFixture.h"

#include "base/PriceFormula.h"
#include "server/core/UsageChecks.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::parties;

namespace
{

// Both counters read a whole table, so a refusal that leaves one stray row anywhere shows up as a
// changed count. A test that adds rows on the way takes the count again right before the calls it
// is about.
class GuyGroupProceduresTest : public GuyGroupFixture
{
public:
    qint64 groups() { return count(uR"sql(SELECT COUNT(*) FROM Guy_Group)sql"_s); }
    qint64 lines() { return count(uR"sql(SELECT COUNT(*) FROM Guy_Group_Detail)sql"_s); }
};

TEST_P(GuyGroupProceduresTest, NewGroupTakesTheNextIdAndARefusalWritesNothing)
{
    // Creation answers the new group's id, so the tests pass the result straight on as a key.
    // Rounding is on here with kind D and 2 digits, and the row must carry those values as sent; a
    // group with rounding off keeps 0 digits instead, as the group change test shows.
    const qint64 first = newPriceGroup(u"عمده"_s, u"({PFO1}*1.1)"_s, true, u"D"_s, 2);
    ASSERT_GT(first, 0);
    // The ids follow one another without a gap, which holds because nothing else adds a group
    // between the two calls.
    EXPECT_EQ(newPriceGroup(u"خرده"_s), first + 1);
    const auto row = db->query(uR"sql(
        SELECT GG_Name, GG_Formula, GG_PFurmula, GG_IsPriceGroup, GGP_Id, RndAfterCalcValue, RndKind, RndDigit
        FROM Guy_Group WHERE GG_Id = :Id)sql"_s,
                               {{u"Id"_s, first}});
    // Fatal, because the checks after it index row 0, which an empty result does not have.
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.rows[0][1].toString(), u"({PFO1}*1.1)"_s);
    // The display form is made from the stored one when the caller sends none.
    EXPECT_EQ(row.rows[0][2].toString(), priceformula::tokenWords(priceformula::PFO1) + u"*1.1"_s);
    EXPECT_EQ(row.rows[0][3].toInt(), 1);
    EXPECT_EQ(row.rows[0][5].toInt(), 1);
    EXPECT_EQ(row.rows[0][6].toString(), u"D"_s);
    EXPECT_EQ(row.rows[0][7].toInt(), 2);

    // Taken after the two good groups, so it has to stand still through all four refusals below: a
    // name of blanks, an operator straight before a closing bracket, an operator at the very end,
    // and a section under a price group. One comparison at the end covers them together.
    const qint64 before = groups();
    EXPECT_EQ(newPriceGroup(u"  "_s), GuyGroupNotCreated);
    EXPECT_EQ(newPriceGroup(u"بد"_s, u"({PKH}*)"_s), GuyGroupNotCreated);
    EXPECT_EQ(newPriceGroup(u"بد"_s, u"({PKH}*2+)"_s), GuyGroupNotCreated);
    // A section's parent must be a top marketing group, never a price group.
    EXPECT_EQ(newMarketingGroup(u"بخش"_s, first), GuyGroupNotCreated);
    EXPECT_EQ(groups(), before);
}

// The parameters come from a function because the group ids exist only once the test runs. It is
// handed both groups and a case uses the one it needs, or neither, as the case with the id 999
// does.
struct AssignCase {
    const char* what;
    std::function<engine::Params(qint64 group, qint64 wide)> params;
    int expected;
};

TEST_P(GuyGroupProceduresTest, AssignFormulaAnswersEachCode)
{
    // This group is made without a formula, so it can take lines. The wide one has a formula for
    // all goods, and for that reason a line for it is refused.
    const qint64 group = newPriceGroup(u"خطي"_s);
    const qint64 wide = newPriceGroup(u"همه"_s, u"({PKH}*2)"_s);
    // Had this group not been created, its refusal case would ask about an id that does not exist
    // and test something else.
    ASSERT_GT(wide, 0);
    // After the scope, line() takes the item, goods group and section codes in that order, and a
    // null stands for a code the case leaves out. KC needs the item, KI needs the section as well
    // as a goods group it belongs to, and KG works from the goods group alone.
    const QVariant none;
    const AssignCase cases[] = {
        {"one item", [&](qint64 g, qint64) { return line(g, "KC", u"1"_s, none, none, u"({PKH}*2)"_s); },
         FormulaAssigned},
        {"a goods group", [&](qint64 g, qint64) { return line(g, "KG", none, u"10"_s, none, u"({PKH})"_s); },
         FormulaAssigned},
        {"a section",
         [&](qint64 g, qint64) { return line(g, "KI", none, u"10"_s, u"10023"_s, u"({PKH})"_s); },
         FormulaAssigned},
        {"no such group", [&](qint64, qint64) { return line(999, "KC", u"1"_s, none, none, u"({PKH})"_s); },
         FormulaNoGroup},
        {"no scope", [&](qint64 g, qint64) { return line(g, "", u"1"_s, none, none, u"({PKH})"_s); },
         FormulaNoScope},
        {"an item scope without an item",
         [&](qint64 g, qint64) { return line(g, "KC", none, u"10"_s, none, u"({PKH})"_s); }, FormulaNoScope},
        {"a section scope without a section",
         [&](qint64 g, qint64) { return line(g, "KI", none, u"10"_s, none, u"({PKH})"_s); }, FormulaNoScope},
        {"a group with a formula for all goods",
         [&](qint64, qint64 w) { return line(w, "KC", u"1"_s, none, none, u"({PKH})"_s); },
         FormulaNotAssigned},
        {"an unknown item",
         [&](qint64 g, qint64) { return line(g, "KC", u"77"_s, none, none, u"({PKH})"_s); },
         FormulaNotAssigned},
        {"a section of another group",
         [&](qint64 g, qint64) { return line(g, "KI", none, u"20"_s, u"10023"_s, u"({PKH})"_s); },
         FormulaNotAssigned},
        {"a formula ending with an operator",
         [&](qint64 g, qint64) { return line(g, "KC", u"1"_s, none, none, u"({PKH}*)"_s); },
         FormulaNotAssigned},
        {"a lone closing brace",
         [&](qint64 g, qint64) { return line(g, "KC", u"1"_s, none, none, u"({PKH}}})"_s); },
         FormulaNotAssigned},
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again in each turn, because accepted lines stay in the table: the three accepted
        // cases take it from 0 to 3, and each of the nine refusals after them must leave it at 3.
        const qint64 before = lines();
        EXPECT_EQ(assign(c.params(group, wide)), c.expected);
        EXPECT_EQ(lines(), before + (c.expected == FormulaAssigned ? 1 : 0));
    }
    // The codes a scope does not use are NULL.
    const auto rows = db->query(uR"sql(
        SELECT GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I FROM Guy_Group_Detail ORDER BY GGD_RowID)sql"_s);
    // Sorted by row id, the lines come in the order they were added: row 0 is the item line, row 1
    // the goods group line, row 2 the section line. The checks below rely on that order and on all
    // three being there.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_TRUE(rows.rows[0][2].isNull() && rows.rows[0][3].isNull());
    EXPECT_TRUE(rows.rows[1][1].isNull() && rows.rows[1][3].isNull());
    EXPECT_TRUE(rows.rows[2][1].isNull());
    EXPECT_EQ(rows.rows[2][3].toString(), u"10023"_s);
}

// The maker is handed the test itself because the lambdas capture nothing and need its helpers.
// The cases share one database and refused groups stay in it, so each maker uses group names of
// its own.
struct DelCase {
    const char* what;
    std::function<qint64(GuyGroupProceduresTest&)> make; // the group to delete
    int expected;
};

TEST_P(GuyGroupProceduresTest, DeleteRefusesWhileTheGroupIsNamedAndKeepsTheRow)
{
    // A later subsystem's table stands in here for the settlement kinds: a check registered at its order
    // answers its code between the parties' checks and the members'.
    server::core::registerUsageCheck({QLatin1String(kGuyGroupUsageSubject), kGuyGroupSettlementOrder,
                                      GuyGroupInSettlement, uR"sql(
        SELECT 1 FROM Guy_Group WHERE GG_Id = :Key AND GG_Desc = 'settlement-check-of-the-test')sql"_s,
                                      u"Guy_Group"_s});
    // Each refused group gives one reason for its refusal, so the code tells which check answered.
    // The check registered above looks for a marker text in GG_Desc that a single maker writes, so
    // it stays silent for the groups of the other cases.
    const DelCase cases[] = {
        {"deleted with its lines",
         [](GuyGroupProceduresTest& t) {
             const qint64 g = t.newPriceGroup(u"حذفي"_s);
             // EXPECT and not ASSERT, because a fatal gtest check returns without a value and does
             // not compile in a function that has to return one.
             EXPECT_EQ(t.assign(line(g, "KC", u"1"_s, {}, {}, u"({PKH})"_s)), FormulaAssigned);
             return g;
         },
         GuyGroupDeleted},
        {"no such group", [](GuyGroupProceduresTest&) { return qint64(999); }, GuyGroupDeleteFailed},
        {"a party's price group",
         [](GuyGroupProceduresTest& t) {
             const qint64 g = t.newPriceGroup(u"مشتري دار"_s);
             EXPECT_EQ(t.joinGroup(u"1001"_s, g), GuyAssigned);
             return g;
         },
         GuyGroupUsedByParties},
        {"a group with sections",
         [](GuyGroupProceduresTest& t) {
             // newMarketingGroup answers a code and not an id, so the id is read back as the
             // greatest GG_Id, which is right as long as new ids rise. Parent 0 makes a top group;
             // the second call hangs a section under it.
             EXPECT_EQ(t.newMarketingGroup(u"بازاريابي"_s, 0), GuyGroupCreated);
             const qint64 g = t.db->scalar(uR"sql(SELECT MAX(GG_Id) FROM Guy_Group)sql"_s).toLongLong();
             EXPECT_EQ(t.newMarketingGroup(u"بخش يک"_s, g), GuyGroupCreated);
             return g;
         },
         GuyGroupHasSections},
        {"named by a later table",
         [](GuyGroupProceduresTest& t) {
             const qint64 g = t.newPriceGroup(u"تسويه"_s);
             t.db->exec(
                 uR"sql(UPDATE Guy_Group SET GG_Desc = 'settlement-check-of-the-test' WHERE GG_Id = :Id)sql"_s,
                 {{u"Id"_s, g}});
             return g;
         },
         GuyGroupInSettlement},
        {"a group with members",
         [](GuyGroupProceduresTest& t) {
             const qint64 g = t.newPriceGroup(u"عضو دار"_s);
             // The member row is written directly. A party that joins through joinGroup makes the
             // delete answer GuyGroupUsedByParties, as in the case above, and the members' check
             // would not be the one to answer.
             t.db->exec(uR"sql(INSERT INTO Guy_Group_Member (GG_ID, Guy_Code) VALUES (:Id, '1002'))sql"_s,
                        {{u"Id"_s, g}});
             return g;
         },
         GuyGroupHasMembers},
    };
    for (const DelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 g = c.make(*this);
        // Counted after the maker has run, so the group about to be deleted is included and a good
        // delete gives before - 1.
        const qint64 before = groups();
        EXPECT_EQ(call(u"Del_GuyGroup;1"_s, {{u"GG_Id"_s, g}}), c.expected);
        const qint64 kept =
            count(uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id)sql"_s, {{u"Id"_s, g}});
        if (c.expected == GuyGroupDeleted) {
            EXPECT_EQ(kept, 0);
            EXPECT_EQ(groups(), before - 1);
            // The maker gave this group one line, so a delete that took the group alone would
            // leave 1 here.
            EXPECT_EQ(
                count(uR"sql(SELECT COUNT(*) FROM Guy_Group_Detail WHERE GGD_Id = :Id)sql"_s, {{u"Id"_s, g}}),
                0);
        } else {
            // The total is compared here and not the group's own count, because that is 0 for the
            // id 999, which never existed, and 1 for a group that was kept.
            EXPECT_EQ(groups(), before);
        }
    }
}

TEST_P(GuyGroupProceduresTest, GroupChangeKeepsLineGroupsWithoutAFormula)
{
    const qint64 wide = newPriceGroup(u"همه"_s, u"({PKH}*2)"_s, true, u"U"_s, 3);
    const qint64 lined = newPriceGroup(u"خطي"_s);
    ASSERT_EQ(assign(line(lined, "KC", u"1"_s, {}, {}, u"({PKH}*3)"_s)), FormulaAssigned);
    // The rounding kind and digits sent are the same each time, D and 2, so the digits stored
    // depend on the flag alone: 0 with rounding off, 2 with it on. The display form is sent as
    // null in every call.
    const auto update = [&](qint64 id, const QString& name, const QVariant& formula, bool round) {
        return call(u"VX_Update_GuyGroup;1"_s, {{u"GG_Id"_s, id},
                                                {u"GG_Name"_s, name},
                                                {u"GG_Desc"_s, u"شرح"_s},
                                                {u"GG_FOrmula"_s, formula},
                                                {u"GG_PFUrmula"_s, QVariant()},
                                                {u"RndAfterCalcValue"_s, round},
                                                {u"RndKind"_s, u"D"_s},
                                                {u"RndDigit"_s, 2}});
    };
    EXPECT_EQ(update(wide, u"همه کالاها"_s, u"({PKH}*4)"_s, false), GuyGroupUpdated);
    auto row = db->query(uR"sql(
        SELECT GG_Name, GG_Formula, RndAfterCalcValue, RndKind, RndDigit FROM Guy_Group WHERE GG_Id = :Id)sql"_s,
                         {{u"Id"_s, wide}});
    EXPECT_EQ(row.rows[0][0].toString(), u"همه کالاها"_s);
    EXPECT_EQ(row.rows[0][1].toString(), u"({PKH}*4)"_s);
    EXPECT_EQ(row.rows[0][2].toInt(), 0);
    EXPECT_EQ(row.rows[0][4].toInt(), 0); // rounding off writes 0 digits

    // A group whose formulas are lines saves its name and rounding and keeps its formula columns empty.
    EXPECT_EQ(update(lined, u"خطي دوم"_s, u"({PKH}*9)"_s, true), GuyGroupUpdated);
    row = db->query(uR"sql(
        SELECT GG_Name, GG_Formula, GG_PFurmula, RndAfterCalcValue, RndDigit FROM Guy_Group WHERE GG_Id = :Id)sql"_s,
                    {{u"Id"_s, lined}});
    EXPECT_EQ(row.rows[0][0].toString(), u"خطي دوم"_s);
    // The formula sent was dropped although the answer is GuyGroupUpdated. Had it been stored,
    // this group would hold both a formula for all goods and a line, the mix that assigning a line
    // refuses from the other side.
    EXPECT_TRUE(row.rows[0][1].isNull());
    EXPECT_TRUE(row.rows[0][2].isNull());
    EXPECT_EQ(row.rows[0][3].toInt(), 1);
    EXPECT_EQ(row.rows[0][4].toInt(), 2);

    // Three calls, each wrong in one respect: the formula, the blank name, the id. The formula
    // read afterwards is still the *4 of the good update, so neither a refused formula nor the *5
    // sent with a bad name was written.
    EXPECT_EQ(update(wide, u"همه"_s, u"({PKH}*)"_s, false), GuyGroupBadFormula);
    EXPECT_EQ(update(wide, u" "_s, u"({PKH}*5)"_s, false), GuyGroupNoName);
    EXPECT_EQ(update(999, u"همه"_s, u"({PKH}*5)"_s, false), GuyGroupGone);
    EXPECT_EQ(db->scalar(uR"sql(SELECT GG_Formula FROM Guy_Group WHERE GG_Id = :Id)sql"_s, {{u"Id"_s, wide}}),
              u"({PKH}*4)"_s);
}

TEST_P(GuyGroupProceduresTest, LineChangeAndDeleteFindTheLineByGroupAndRow)
{
    const qint64 g = newPriceGroup(u"خطي"_s);
    // Called directly and not through assign(), because the row id comes back as an output value
    // and assign() gives the return code alone.
    const auto made = db->call(u"AssignFurmulaToGuyGroup;1"_s, line(g, "KC", u"1"_s, {}, {}, u"({PKH}*3)"_s));
    ASSERT_EQ(made.returnValue, FormulaAssigned);
    const qint64 row = made.output(u"GGD_RowID"_s).toLongLong();
    // p is a copy, so the two keys that find the line can be set on it without touching the
    // caller's set. Passing group and row separately lets a case miss by either of them.
    const auto change = [&](qint64 group, qint64 r, engine::Params p) {
        p.insert(u"GGD_Id"_s, group);
        p.insert(u"GGD_RowID"_s, r);
        return call(u"VX_Update_GuyGroupLine;1"_s, p);
    };
    // The scope moves from item to section while the old item code is still sent, and the stored
    // line must drop that code. Rounding is off, so the 4 digits sent are stored as 0, just as for
    // a group.
    EXPECT_EQ(change(g, row, line(g, "KI", u"1"_s, u"10"_s, u"10023"_s, u"({PRE}-1)"_s, false, u"U"_s, 4)),
              LineUpdated);
    const auto r = db->query(uR"sql(
        SELECT GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I, GGD_Formula, RndDigit FROM Guy_Group_Detail)sql"_s);
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), u"KI"_s);
    EXPECT_TRUE(r.rows[0][1].isNull()); // the item code a section line does not use
    EXPECT_EQ(r.rows[0][3].toString(), u"10023"_s);
    EXPECT_EQ(r.rows[0][4].toString(), u"({PRE}-1)"_s);
    EXPECT_EQ(r.rows[0][5].toInt(), 0);
    EXPECT_EQ(change(g, row + 1, line(g, "KC", u"1"_s, {}, {}, u"({PKH})"_s)), LineGone);
    EXPECT_EQ(change(g, row, line(g, "KX", u"1"_s, {}, {}, u"({PKH})"_s)), LineNoScope);
    EXPECT_EQ(change(g, row, line(g, "KC", u"1"_s, {}, {}, u"({PKH}/)"_s)), LineBadFormula);
    // Right row, wrong group: both keys have to match, so a row id alone does not delete a line.
    // The next call differs in the group only and succeeds.
    EXPECT_EQ(call(u"VX_Del_GuyGroupLine;1"_s, {{u"GGD_Id"_s, g + 1}, {u"GGD_RowID"_s, row}}),
              LineDeleteGone);
    EXPECT_EQ(call(u"VX_Del_GuyGroupLine;1"_s, {{u"GGD_Id"_s, g}, {u"GGD_RowID"_s, row}}), LineDeleted);
    EXPECT_EQ(lines(), 0);
}

TEST_P(GuyGroupProceduresTest, MembersJoinOneAtATimeAndLeaveTogether)
{
    const qint64 g = newPriceGroup(u"عمده"_s);
    const qint64 other = newPriceGroup(u"خرده"_s);
    EXPECT_EQ(joinGroup(u"1001"_s, g), GuyAssigned);
    EXPECT_EQ(joinGroup(u"1002"_s, g), GuyAssigned);
    EXPECT_EQ(joinGroup(u"1001"_s, other), AssignGuyTaken); // one price group per party
    EXPECT_EQ(joinGroup(u"1003"_s, 999), AssignNoGroup);
    // An inactive party gets the same answer as one that already has a group, although 1003 is in
    // none.
    db->exec(uR"sql(UPDATE Guys SET G_Active = 0 WHERE Guy_Code = '1003')sql"_s);
    EXPECT_EQ(joinGroup(u"1003"_s, g), AssignGuyTaken);

    // The list of parties travels as a one-column table inside a single parameter. A party in it
    // that is not in the group is passed over and does not make the call fail.
    engine::ResultSet chosen;
    chosen.columns << u"Guy_Code"_s;
    chosen.rows << engine::Row{u"1001"_s} << engine::Row{u"1002"_s} << engine::Row{u"1003"_s};
    const auto out =
        db->call(u"VX_RemoveFromGuyGroup;1"_s, {{u"GG_Id"_s, g}, {u"Guys"_s, QVariant::fromValue(chosen)}});
    EXPECT_EQ(out.returnValue, MembersRemoved);
    EXPECT_EQ(out.output(u"Removed"_s).toLongLong(), 2); // 1003 was never a member
    // 1001 never got into the second group, so with both members out no party has a group left.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group IS NOT NULL)sql"_s), 0);
}

TEST_P(GuyGroupProceduresTest, TickedPartiesJoinTogetherOrNotAtAll)
{
    const qint64 g = newPriceGroup(u"عمده"_s);
    const qint64 other = newPriceGroup(u"خرده"_s);
    // 1002 was given another group by a second workstation after the list was read.
    ASSERT_EQ(joinGroup(u"1002"_s, other), GuyAssigned);
    engine::ResultSet chosen;
    chosen.columns << u"Guy_Code"_s;
    chosen.rows << engine::Row{u"1001"_s} << engine::Row{u"1002"_s} << engine::Row{u"1003"_s};
    // 1001 stands before 1002 in the list and could join by itself, so the count of 0 below shows
    // that the refusal of one party keeps out the others too.
    const auto refused =
        db->call(u"VX_AssignGuyGroup;1"_s, {{u"GG_Id"_s, g}, {u"Guys"_s, QVariant::fromValue(chosen)}});
    EXPECT_EQ(refused.returnValue, AssignGuyTaken);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group = )sql"_s + QString::number(g)), 0);

    // Without 1002 the same list goes through: 1001 and 1003 join, and the output and the table
    // both say 2.
    chosen.rows.removeAt(1);
    const auto done =
        db->call(u"VX_AssignGuyGroup;1"_s, {{u"GG_Id"_s, g}, {u"Guys"_s, QVariant::fromValue(chosen)}});
    EXPECT_EQ(done.returnValue, GuyAssigned);
    EXPECT_EQ(done.output(u"Assigned"_s).toLongLong(), 2);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Group = )sql"_s + QString::number(g)), 2);
}

// The expected price is a whole number with four decimal places scaled in, so 11000000 stands for
// 1100. A 0 stands for no price.
struct PriceCase {
    const char* what;
    const char* guy;
    const char* item;
    qint64 expected; // ten-thousandths
};

TEST_P(GuyGroupProceduresTest, PriceComesFromTheLineThatCoversTheItem)
{
    const qint64 lined = newPriceGroup(u"خطي"_s);
    ASSERT_EQ(assign(line(lined, "KG", {}, u"10"_s, {}, u"({PKH}*2)"_s)), FormulaAssigned);
    // Item 2 is covered by this line and by the group line above. Its {PKH} is 2000, so the
    // section line gives 2000*3 = 6000, where the group line would give 4000.
    ASSERT_EQ(assign(line(lined, "KI", {}, u"10"_s, u"10023"_s, u"({PKH}*3)"_s)), FormulaAssigned);
    // The % takes a percentage: with 1000 for the {PKH} of item 1 the result is 1000 + 100 = 1100.
    // Read as a remainder it would add 0 and give 1000.
    ASSERT_EQ(assign(line(lined, "KC", u"1"_s, {}, {}, u"({PKH}+{PKH}%10)"_s)), FormulaAssigned);
    ASSERT_EQ(assign(line(lined, "KC", u"4"_s, {}, {}, u"({PKH}/{PFO2})"_s)), FormulaAssigned);
    ASSERT_EQ(assign(line(lined, "KG", {}, u"20"_s, {}, u"({PKH}-{PFO1})"_s)), FormulaAssigned);
    // This group has no lines, so every item is priced by the one formula. Kind U with 1 digit
    // lifts the result to a whole ten, which is where the 1670 for item 1 comes from.
    const qint64 wide = newPriceGroup(u"همه"_s, u"(({PFO3}*5)$0)"_s, true, u"U"_s, 1);
    ASSERT_EQ(joinGroup(u"1001"_s, lined), GuyAssigned);
    // 1003 joins neither group, and the case of a party without a price group relies on that.
    ASSERT_EQ(joinGroup(u"1002"_s, wide), GuyAssigned);
    const PriceCase cases[] = {
        {"an item line beats the section and group lines", "1001", "1", 11000000},
        {"a section line beats the group line", "1001", "2", 60000000},
        {"a division by zero gives no price", "1001", "4", 0},
        {"a result not above 0 gives no price", "1001", "3", 0},
        {"a formula for all goods, rounded up after", "1002", "1", 16700000},
        {"a token reading 0 gives no price", "1002", "2", 0},
        {"a party without a price group", "1003", "1", 0},
        {"no such item", "1001", "99", 0},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(price(QString::fromUtf8(c.guy), QString::fromUtf8(c.item)), c.expected);
    }
}

TEST_P(GuyGroupProceduresTest, ChangedFormulasPriceAtOnce)
{
    const qint64 g = newPriceGroup(u"خطي"_s, {}, true, u"D"_s, 1);
    const auto made = db->call(u"AssignFurmulaToGuyGroup;1"_s,
                               line(g, "KC", u"1"_s, {}, {}, u"({PKH}*1.6666)"_s, true, u"D"_s, 1));
    ASSERT_EQ(made.returnValue, FormulaAssigned);
    ASSERT_EQ(joinGroup(u"1001"_s, g), GuyAssigned);
    EXPECT_EQ(price(u"1001"_s, u"1"_s), 16600000); // 1666.6 rounded down to 1660
    // The rounding kind is the one thing changed: 1666.6 goes up to 1670 where D gave 1660. A
    // price or a line kept from the first call would still answer 1660.
    engine::Params p = line(g, "KC", u"1"_s, {}, {}, u"({PKH}*1.6666)"_s, true, u"U"_s, 1);
    p.insert(u"GGD_RowID"_s, made.output(u"GGD_RowID"_s));
    ASSERT_EQ(call(u"VX_Update_GuyGroupLine;1"_s, p), LineUpdated);
    EXPECT_EQ(price(u"1001"_s, u"1"_s), 16700000);
    // Another workstation's change reaches this process's cache by its text.
    db->exec(uR"sql(UPDATE Guy_Group_Detail SET GGD_Formula = '({PKH}*2)', RndAfterCalcValue = 0)sql"_s);
    // The statement went past the procedures, so nothing in this process was told of the change.
    // The answer must be 1000*2 = 2000 from the new text.
    EXPECT_EQ(price(u"1001"_s, u"1"_s), 20000000);
}

// The TEST_P bodies run only for the parameter values the suite is instantiated with; the fixture
// reads the engine kind from that parameter.
OUTLET_ON_ALL_ENGINES(GuyGroupProceduresTest);

} // namespace
