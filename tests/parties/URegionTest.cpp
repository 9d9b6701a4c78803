// Marketing groups and customer regions through their forms: the shared membership form (selected, all
// shown, remove, the enabled rules, only visible parties), the group tree's commands and codes, the region
// list's commands and codes, the region page's inheritance and confirmations, and the region lists.

#include "PartiesFormFixture.h"

#include "parties/UAssignRegionToGuys.h"
#include "parties/UGuy_TGroup.h"
#include "parties/URegion.h"
#include "parties/URoutesale_NE.h"
#include "parties/U_TGuyGroup.h"
#include "parties/U_TGuyGroup_NE.h"

#include "core/access/UAccess.h"
#include "core/report/Report.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/core/DefaultTemplates.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Seeds parties, sections and regions by SQL, drives the group and region forms through their
// public methods and boxes, and compares both the shown lists and the stored rows with the
// expected ones. Answers to modal dialogs are queued in a ScriptedDialogs before the click that
// opens them, because the click returns only when the dialog has closed. Rights sit in the shared
// CurrentAccess, which SetUp and TearDown reset, so a test grants what it needs at its start. Rows
// changed behind an open form show up there only after it reads again.
class URegionTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the rows below build on what it stores: party 2 and the
        // groups 1 and 2 that become the parents of sections 10 and 11.
        PartiesFormTest::SetUp();
        ResetAccess();
        // Parties 1 to 5 visible to the user (2 is the fixture's), 41 not.
        year->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, Tel) VALUES ('1', 'علي', 0, '01'), ('3', 'رضا', 0, '03'),
            ('4', 'مريم رضوي', 0, '04'), ('5', 'سارا', 0, '05'), ('41', 'رضا بيرون', 0, '41'))sql"_s);
        // Marketing group 1 of the fixture gets section 10; group 2 section 11.
        year->exec(uR"sql(
            INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES (10, 'بخش الف', 1, 0),
            (11, 'بخش ب', 2, 0))sql"_s);
    }
    void TearDown() override
    {
        // CurrentAccess outlives the forms of a test. Without this reset, rights granted here
        // could let a refusal test of another suite pass its command through.
        ResetAccess();
        PartiesFormTest::TearDown();
    }
    // Sends the press straight to the widget and returns after it has been handled, so a check may
    // follow at once. The event carries no text, so it triggers key handling but types no
    // character into a line edit.
    static void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
    }
    // Gives the labels of the last recorded dialog, or an empty string if none was shown. A dialog
    // with two labels comes back as "a | b", so comparing with a plain message also proves that
    // nothing else stood beside it.
    static QString lastText(const ScriptedDialogs& d)
    {
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u" | "_s);
    }
    // Reads the table instead of the form's list, and without the visibility filter, so a hidden
    // party stored by mistake would appear here. The fixed order makes the result comparable with
    // a literal list.
    QStringList members(qint64 section)
    {
        QStringList out;
        for (const auto& r :
             year->query(uR"sql(SELECT Guy_Code FROM Guy_Group_Member WHERE GG_Id = :S ORDER BY Guy_Code)sql"_s,
                         {{u"S"_s, section}})
                 .rows)
            out << r[0].toString();
        return out;
    }
    // The region is a column of the party's own row, unlike section membership, which has a row
    // for each pair. That is why a party can be in several sections but in one region at most.
    QStringList inRegion(qint64 region)
    {
        QStringList out;
        for (const auto& r :
             year->query(uR"sql(SELECT Guy_Code FROM Guys WHERE G_Region = :R ORDER BY Guy_Code)sql"_s,
                         {{u"R"_s, region}})
                 .rows)
            out << r[0].toString();
        return out;
    }
    // Stores a region through the server procedure and returns the id it hands out in the GR_Id
    // output. Parent 0 makes a top region. The defaults (null manager and visitor, interval 0)
    // make a region that fixes nothing for its children.
    qint64 newRegion(const QString& name, qint64 parent, const QVariant& manager = {}, const QVariant& visitor = {},
                     int interval = 0)
    {
        const auto r = year->call(u"New_GuyRegion;1"_s, {{u"GR_Name"_s, name},
                                                         {u"PGR_Id"_s, parent},
                                                         {u"GR_Desc"_s, QString()},
                                                         {u"GR_ManageOfVisit"_s, manager},
                                                         {u"GR_Visitor"_s, visitor},
                                                         {u"GR_VisitSchID"_s, interval},
                                                         {u"GR_Id"_s, QVariant()}});
        return r.output(u"GR_Id"_s).toLongLong();
    }
};

// ---- The membership form ----

TEST_P(URegionTest, ThreeSelectedPartiesJoinWithOneMessageAndAreLeftUnselected)
{
    parties::TFGuy_TGroup f;
    f.readContainers();
    ASSERT_TRUE(f.locateContainer(10));
    EXPECT_EQ(f.Selected_GID, 10);
    EXPECT_EQ(f.outsideCodes(), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})); // 41 is hidden
    EXPECT_FALSE(f.BtnRemove->isEnabled());
    // Three selected rows take the path for a selection; the focused row alone is tested further
    // down and has a different message.
    f.selectOutside({u"1"_s, u"3"_s, u"5"_s});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.addClick());
    // Comparing the whole list, not just the last text, proves that three parties cause one
    // message and not three.
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"شخص مورد نظر در گروه انتخاب شده ايجاد شد."_s});
    EXPECT_EQ(members(10), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_TRUE(f.GridOutside->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(f.outsideCodes(), (QStringList{u"2"_s, u"4"_s}));
    EXPECT_EQ(f.insideCodes(), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_TRUE(f.BtnRemove->isEnabled());
    // A member of one section is offered for every other one.
    ASSERT_TRUE(f.locateContainer(11));
    // All five visible parties are back, although 1, 3 and 5 were just stored in section 10.
    EXPECT_EQ(f.outsideCodes().size(), 5);

    // One focused party: its own message; the keypad "+" in the list does the same.
    f.selectOutside({});
    dialogs.answer(MrOk);
    // Making a row current in a Qt view normally selects it too, so the selection has to be
    // cleared afterwards, not before. Clearing keeps the current row, which leaves party 4 focused
    // but unselected.
    f.GridOutside->setCurrentIndex(f.MsOutside->index(f.MsOutside->findRow(u"Guy_Code"_s, u"4"_s), 0));
    f.GridOutside->clearSelection();
    key(f.GridOutside, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(lastText(dialogs), u"ايجاد شخص در گروه انجام شد."_s);
    EXPECT_EQ(members(11), QStringList{u"4"_s});
}

// The search text must match parties 3 and 4 and also the hidden party 41, whose name begins like
// that of 3. Storing just 3 and 4 shows that both filters apply together; the empty search then
// gives all five visible parties.
TEST_P(URegionTest, AddAllTakesOnlyThePartiesTheSearchLeavesShownAndVisible)
{
    const struct {
        QString search;
        QStringList added;
    } cases[] = {{u"رض"_s, {u"3"_s, u"4"_s}}, {{}, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}}};
    for (const auto& c : cases) {
        // Parties left in the section by the case before would be missing from the outside list
        // and spoil the expected result.
        year->exec(uR"sql(DELETE FROM Guy_Group_Member)sql"_s);
        parties::TFGuy_TGroup f;
        f.readContainers();
        ASSERT_TRUE(f.locateContainer(10));
        f.EdSearch->setText(c.search);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.addAllClick());
        EXPECT_EQ(lastText(dialogs), u"تمامي اشخاص در گروه مورد نظر ثبت گرديدند."_s);
        EXPECT_EQ(members(10), c.added) << c.search.toStdString();
        EXPECT_FALSE(members(10).contains(u"41"_s));
        // Remove one, then all.
        dialogs.answer(MrOk);
        // Removes a single party, so the following removal of all still has something to do: 2
        // members become 1 and then 0 in the first case, 5 become 4 and then 0 in the second.
        ASSERT_TRUE(f.removeClick());
        EXPECT_EQ(lastText(dialogs), u"عمل حذف شخص از گروه انجام شد."_s);
        EXPECT_EQ(members(10).size(), c.added.size() - 1);
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.removeAllClick());
        EXPECT_EQ(lastText(dialogs), u"تمامي اشخاص از گروه انتخاب شده حذف شدند."_s);
        EXPECT_TRUE(members(10).isEmpty());
        // With the section empty there is nothing to remove, and both removal buttons must follow
        // that without the section being chosen again.
        EXPECT_FALSE(f.BtnRemove->isEnabled());
        EXPECT_FALSE(f.BtnRemoveAll->isEnabled());
    }
}

// Covers both search boxes. A hit by code selects the section and empties the box, ready for the
// next code, while a miss leaves the text there.
TEST_P(URegionTest, SectionSearchFindsByCodeAndNameAndFiltersByContainedText)
{
    // The searched text stands at the end of this name, as it does in section 10, and is missing
    // from section 11. A filter on the beginning of the name would find neither.
    year->exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES (12, 'ويژه الف', 1, 0))sql"_s);
    parties::TFGuy_TGroup f;
    f.readContainers();
    ScriptedDialogs dialogs;
    f.EdCode->setText(u"11"_s);
    EXPECT_TRUE(f.findByCode());
    EXPECT_EQ(f.Selected_GID, 11);
    EXPECT_TRUE(f.EdCode->text().isEmpty());
    dialogs.answer(MrOk);
    f.EdCode->setText(u"99"_s);
    EXPECT_FALSE(f.findByCode());
    EXPECT_EQ(lastText(dialogs), u"گروهي با کد مورد نظر يافت نشد."_s);
    // The rejected code stays in the box fully selected, so the next typing replaces it.
    EXPECT_EQ(f.EdCode->selectedText(), u"99"_s);
    f.EdCode->clear();
    // F6: sections whose name holds the text anywhere; F6 with both boxes empty shows them all again.
    f.EdName->setText(u"الف"_s);
    key(f.EdName, Qt::Key_F6);
    // Sections 10 and 12 remain of the three.
    EXPECT_EQ(f.MsContainers->rowCount(), 2);
    f.EdName->clear();
    key(f.EdName, Qt::Key_F6);
    // Three rows, not five: the groups 1 and 2 are parents and are not offered as places for
    // parties.
    EXPECT_EQ(f.MsContainers->rowCount(), 3);
    dialogs.answer(MrOk);
    f.EdName->setText(u"هيچ"_s);
    EXPECT_FALSE(f.findByName(true));
    EXPECT_EQ(lastText(dialogs), u"گروهي با نام مورد نظر يافت نشد."_s);
}

// Runs the same form logic over regions. The differences to sections are the texts, the missing
// message for a single party, and the outside list, which leaves out parties that already have a
// region elsewhere.
TEST_P(URegionTest, RegionAssignmentKeepsAPartyInOneRegion)
{
    const qint64 north = newRegion(u"شمال"_s, 0), south = newRegion(u"جنوب"_s, 0);
    parties::TFAssignRegionToGuys f;
    f.readContainers();
    ASSERT_TRUE(f.locateContainer(north));
    f.selectOutside({u"1"_s, u"3"_s, u"5"_s});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.addClick());
    EXPECT_EQ(lastText(dialogs), u"شخص مورد نظر در منطقه انتخاب شده ايجاد شد."_s);
    EXPECT_EQ(inRegion(north), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    // In a region, a party is offered for no other region.
    ASSERT_TRUE(f.locateContainer(south));
    f.EdSearch->clear();
    EXPECT_EQ(f.outsideCodes(), (QStringList{u"2"_s, u"4"_s}));
    // One party: no message.
    f.GridOutside->setCurrentIndex(f.MsOutside->index(0, 0));
    f.GridOutside->clearSelection();
    ASSERT_TRUE(f.addClick());
    EXPECT_EQ(inRegion(south), QStringList{u"2"_s});
    ASSERT_TRUE(f.removeClick());
    EXPECT_TRUE(inRegion(south).isEmpty());
    ASSERT_TRUE(f.locateContainer(north));
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.removeAllClick());
    EXPECT_EQ(lastText(dialogs), u"تمامي اشخاص از منطقه انتخاب شده حذف شدند."_s);
    EXPECT_TRUE(inRegion(north).isEmpty());
    // Both regions are empty again, so the five visible parties are all free to be offered.
    EXPECT_EQ(f.outsideCodes().size(), 5);
}

// ---- Marketing groups ----

TEST_P(URegionTest, GroupCommandsTestTheirRights)
{
    const struct {
        const char* action;
        TypeAmaliat right;
    } cases[] = {{"New", TypeAmaliat::FA_New},
                 {"NewSection", TypeAmaliat::FA_New},
                 {"Edit", TypeAmaliat::FA_Edit},
                 {"Delete", TypeAmaliat::FA_Del},
                 {"Members", TypeAmaliat::FA_View}};
    for (const auto& c : cases) {
        ResetAccess();
        // All four rights are granted and then the tested one is taken away. With no rights at
        // all, a command that tested the wrong right would be refused too and the mistake would go
        // unnoticed.
        CurrentAccess.FTGuyGroup = {TypeAmaliat::FA_New, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del,
                                    TypeAmaliat::FA_View};
        CurrentAccess.FTGuyGroup.remove(c.right);
        parties::TF_TGuyGroup f;
        // The form lives on the stack. If it deleted itself on closing, a stack object would be
        // freed.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.readTree();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.runAction(QString::fromLatin1(c.action)));
        EXPECT_EQ(lastText(dialogs), NoPermissionText()) << c.action;
    }
}

// A refused deletion still makes runAction return true: the result says that the command was
// permitted and ran, not that a row has gone. The row count is therefore checked separately.
TEST_P(URegionTest, GroupsAndSectionsAreCreatedAndDeletionsRefusedKeepTheRow)
{
    CurrentAccess.FTGuyGroup = {TypeAmaliat::FA_New, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del};
    parties::TF_TGuyGroup f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.readTree();
    ScriptedDialogs dialogs;
    // A section confirmed without its group is refused in the dialog.
    dialogs.answer([](QDialog& shown) {
        // A cast to a reference throws if some other dialog comes up, so a wrong dialog cannot
        // pass unnoticed.
        auto& d = dynamic_cast<parties::TF_TGuyGroup_NE&>(shown);
        EXPECT_EQ(d.FormType, parties::TFormTypes::G_Item);
        d.EdName->setText(u"بخش تازه"_s);
        d.confirmClick();
        // Result 0 means that the dialog is still open. The refusal was shown within confirmClick
        // and used the next queued answer while this callback was still running.
        EXPECT_EQ(d.result(), 0);
        d.setParentId(2);
        d.confirmClick();
        return d.result();
    });
    dialogs.answer(MrOk); // the refusal
    dialogs.answer(MrOk); // stored
    ASSERT_TRUE(f.runAction(u"NewSection"_s));
    const auto t = TestWorkstation::texts(dialogs);
    // Three records: the refusal, the section dialog itself and the success message. A nested
    // message is recorded before the dialog around it, because recording takes place on closing.
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t.contains(u"لطفا گروهي را که اين بخش زير مجموعه آن است انتخاب كنيد"_s));
    EXPECT_EQ(t.last(), u"ثبت با موفقيت انجام شد"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_Name = 'بخش تازه' AND GGP_Id = 2)sql"_s), 1);
    EXPECT_EQ(f.currentLevel(), 2);

    // Gives section 10 a member, so the two cases below fail for different reasons: group 1 has a
    // section beneath it, and section 10 has a party in it.
    year->exec(uR"sql(INSERT INTO Guy_Group_Member (GG_Id, Guy_Code) VALUES (10, '2'))sql"_s);
    const struct {
        qint64 node;
        QString message;
    } cases[] = {
        {1, u"اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد"_s},
        {10, u"برای این گروه ، اشخاصی انتساب داده شده اند . امکان حذف وجود ندارد."_s},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.locateNode(c.node));
        // Yes answers the question before deleting, OK the server's refusal after it.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.runAction(u"Delete"_s));
        EXPECT_EQ(lastText(dialogs), c.message);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id)sql"_s, {{u"Id"_s, c.node}}), 1);
    }
    // A section deleted meanwhile is not changed.
    ASSERT_TRUE(f.locateNode(11));
    dialogs.answer([this](QDialog& shown) {
        auto& d = dynamic_cast<parties::TF_TGuyGroup_NE&>(shown);
        EXPECT_FALSE(d.L_Parent->isEnabled());
        EXPECT_EQ(d.parentId(), 2);
        // Deletes the row while its edit dialog is open. Returning 1 stands for a confirmed
        // dialog, so the form goes on to store the change and meets a row that no longer exists.
        year->exec(uR"sql(DELETE FROM Guy_Group WHERE GG_Id = 11)sql"_s);
        return 1;
    });
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.runAction(u"Edit"_s));
    EXPECT_EQ(lastText(dialogs), u"داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"_s);
}

// ---- Regions ----

TEST_P(URegionTest, RegionCommandsTestTheirRights)
{
    // No rights are granted here, and the wording depends on the command: the three that change
    // regions report a missing permission, the three lists a missing access.
    const struct {
        const char* action;
        QString refusal;
    } cases[] = {{"New", NoPermissionText()},    {"Edit", NoPermissionText()},   {"Delete", NoPermissionText()},
                 {"Debtors", NoAccessText()},    {"Creditors", NoAccessText()}, {"Customers", NoAccessText()}};
    for (const auto& c : cases) {
        parties::TFRegion f;
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f.runAction(QString::fromLatin1(c.action)));
        EXPECT_EQ(lastText(dialogs), c.refusal) << c.action;
    }
}

TEST_P(URegionTest, RegionsAreCreatedAndDeletionsRefusedKeepTheRegion)
{
    CurrentAccess.F_Region = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View};
    parties::TFRegion f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.readRegions();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFRoutesale_NE&>(shown);
        EXPECT_EQ(d.windowTitle(), u"ايجاد نواحي اشخاص وشركت ها"_s);
        d.Cx_RName->setText(u"تهران"_s);
        d.confirmActivePage();
        return d.result();
    });
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.runAction(u"New"_s));
    EXPECT_EQ(lastText(dialogs), u"ثبت با موفقيت انجام شد"_s);
    const auto stored = year->query(uR"sql(SELECT GR_Id, PGR_Id, GR_VisitSchID FROM Guy_Region WHERE GR_Name = 'تهران')sql"_s);
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_EQ(stored.value(0, u"PGR_Id"_s).toInt(), 0);
    EXPECT_EQ(stored.value(0, u"GR_VisitSchID"_s).toInt(), 0); // empty interval box
    const qint64 top = stored.value(0, u"GR_Id"_s).toLongLong();
    // The list reads itself again after storing and moves to the new region.
    EXPECT_EQ(f.currentId(), top);
    EXPECT_EQ(f.cxDBTreeList1->topLevelItemCount(), 1);

    const qint64 child = newRegion(u"شمال"_s, top);
    const qint64 grandChild = newRegion(u"تجريش"_s, child);
    // Party 2 goes to the lowest region, so the middle one can be refused only as a parent and the
    // lowest only as a region in use.
    year->exec(uR"sql(UPDATE Guys SET G_Region = :R WHERE Guy_Code = '2')sql"_s, {{u"R"_s, grandChild}});
    // The two child regions were stored without the form, which does not know them until it reads
    // again.
    f.readRegions();
    ASSERT_TRUE(f.locateRegion(grandChild));
    EXPECT_EQ(f.Ed_FullName->text(), u"تهران - شمال - تجريش"_s);
    const struct {
        qint64 region;
        QString message;
    } cases[] = {
        {child, u"اين منطقه بعنوان والد مناطق ديگر استفاده شده است . امكان حذف وجود ندارد"_s},
        {grandChild, u"اين منطقه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"_s},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.locateRegion(c.region));
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.runAction(u"Delete"_s));
        EXPECT_EQ(lastText(dialogs), c.message);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Region WHERE GR_Id = :Id)sql"_s, {{u"Id"_s, c.region}}), 1);
    }
    // The search keeps a region whose name holds the text, and its ancestors.
    f.searchChanged(u"تجر"_s);
    EXPECT_EQ(f.shownCount(), 3);
    f.searchChanged(u"شمال"_s);
    // A hit brings its ancestors but not its descendants: the region found and its parent are
    // shown, its child is not.
    EXPECT_EQ(f.shownCount(), 2);
    f.searchChanged({});
    EXPECT_EQ(f.shownCount(), 3);
}

// The page behaves according to its parent region: values that the parent fixes are copied and
// their boxes locked. Whether the region is new is told by the parent box, which is enabled for a
// new region and disabled for a change.
TEST_P(URegionTest, RegionPageInheritsWhatTheParentFixesAndAsksOnlyForANewRegion)
{
    year->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('100001', 'مدير'))sql"_s);
    year->exec(uR"sql(INSERT INTO Visitor (V_Code, V_Name, V_IsActive) VALUES ('1001', 'بازارياب', 1),
                      ('1002', 'راکد', 0))sql"_s);
    const qint64 full = newRegion(u"کامل"_s, 0, u"100001"_s, u"1001"_s, 7);
    const qint64 bare = newRegion(u"خالي"_s, 0);
    parties::TFRoutesale_NE d;
    d.openRegionLookups();
    EXPECT_EQ(d.L_Visitor->count(), 1); // active visitors only
    ASSERT_TRUE(d.setParentRegionId(full));
    EXPECT_EQ(d.managerCode(), u"100001"_s);
    EXPECT_EQ(d.visitorCode(), u"1001"_s);
    EXPECT_EQ(d.interval(), 7);
    EXPECT_FALSE(d.L_Manage->isEnabled());
    EXPECT_FALSE(d.L_Visitor->isEnabled());
    EXPECT_FALSE(d.CX_Sch->isEnabled());
    // A second parent that fixes nothing releases and clears what the first one fixed.
    ASSERT_TRUE(d.setParentRegionId(bare));
    EXPECT_TRUE(d.L_Manage->isEnabled());
    EXPECT_TRUE(d.managerCode().isEmpty());
    EXPECT_TRUE(d.CX_Sch->isEnabled());
    // The second parent was stored with interval 0, which counts as no interval: the box is
    // emptied and not filled with 0.
    EXPECT_FALSE(d.intervalEntered());

    // A new region asks the three confirmations in order; No stops at its box.
    d.Cx_RName->setText(u"زير"_s);
    // The present parent fixes nothing, so the three boxes are free, and filling each of them
    // calls for its own confirmation.
    d.setManagerCode(u"100001"_s);
    d.setVisitorCode(u"1001"_s);
    d.CX_Sch->setText(u"3"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrYes);
        dialogs.answer(MrNo);
        EXPECT_FALSE(d.CHK_Region());
        const auto t = TestWorkstation::texts(dialogs);
        ASSERT_EQ(t.size(), 3);
        EXPECT_TRUE(t[0].startsWith(u"در صورت ثبت مديريت ويزيت"_s));
        EXPECT_TRUE(t[1].startsWith(u"در صورت ثبت بازارياب"_s));
        EXPECT_TRUE(t[2].startsWith(u"در صورت ثبت فاصله زماني ويزيت"_s));
        // The No was given to the third question, so the focus lands on the interval box for
        // correction.
        EXPECT_EQ(d.focusWidget(), d.CX_Sch);
    }
    // A change (parent locked) asks nothing.
    d.L_ParentRegion->setEnabled(false);
    {
        ScriptedDialogs none;
        // The same filled boxes now pass without a question; the disabled parent box is the only
        // difference.
        EXPECT_TRUE(d.CHK_Region());
    }
    // Without a name: the message, whatever else is filled.
    d.Cx_RName->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.CHK_Region());
    EXPECT_EQ(lastText(dialogs), u"نام ناحيه را وارد نمائيد."_s);
}

// Checks the focus within the dialog, which works without showing the window.
TEST_P(URegionTest, RegionPageEnterChainGoesOnFromTheIntervalToTheDescription)
{
    parties::TFRoutesale_NE d;
    d.openRegionLookups();
    const struct {
        QWidget* from;
        QWidget* to;
    } cases[] = {{d.Cx_RName, d.Cx_RName}, // empty name: stays
                 {d.L_ParentRegion, d.L_Manage},
                 {d.L_Manage, d.L_Visitor},
                 {d.L_Visitor, d.CX_Sch},
                 {d.CX_Sch, d.E_RDsec}};
    for (const auto& c : cases) {
        c.from->setFocus();
        key(c.from, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), c.to) << c.from->objectName().toStdString();
    }
    d.Cx_RName->setText(u"نام"_s);
    d.Cx_RName->setFocus();
    key(d.Cx_RName, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.L_ParentRegion);
    d.L_ParentRegion->setEnabled(false);
    d.Cx_RName->setFocus();
    // With the parent box locked, Enter in the name skips it and goes directly to the manager.
    key(d.Cx_RName, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.L_Manage);
    // Enter in the description confirms the page.
    key(d.E_RDsec, Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
}

TEST_P(URegionTest, RegionListsTakeTheBalancesSideAndTheirTemplatesPrint)
{
    const qint64 region = newRegion(u"شمال"_s, 0);
    year->exec(uR"sql(UPDATE Guys SET G_Region = :R WHERE Guy_Code IN ('1', '3', '41'))sql"_s, {{u"R"_s, region}});
    year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1', '1002000100001', '10020001'),
                      ('3', '1002000100003', '10020001'), ('41', '1002000100041', '10020001'))sql"_s);
    // The voucher balances: 50000 and 70000 on one side, 20000 and 100000 on the other, 120000
    // each. The last line is on an account of no party and only evens out the sum.
    year->exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, T_BEDEH, T_BESTAN) VALUES (901, 901, 120000, 120000))sql"_s);
    year->exec(uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (901, '1002000100001', 0, 50000, 0),
        (901, '1002000100003', 1, 0, 20000), (901, '1002000100041', 0, 70000, 0),
        (901, '40010001', 1, 0, 100000))sql"_s);
    CurrentUserCode = u"1"_s;
    const engine::ResultSet debtors = parties::regionBalanceRows(region, 0);
    ASSERT_EQ(debtors.rowCount(), 1); // 41 is not the user's
    EXPECT_EQ(debtors.value(0, u"Guy_Code"_s).toString(), u"1"_s);
    EXPECT_EQ(debtors.value(0, u"Mandeh"_s).toLongLong(), 50000);
    const engine::ResultSet creditors = parties::regionBalanceRows(region, 1);
    ASSERT_EQ(creditors.rowCount(), 1);
    EXPECT_EQ(creditors.value(0, u"Guy_Code"_s).toString(), u"3"_s);
    // The amount is positive on the creditors' side too, so the side comes from the second
    // argument (0 or 1) and not from a sign.
    EXPECT_EQ(creditors.value(0, u"Mandeh"_s).toLongLong(), 20000);
    const engine::ResultSet customers = parties::regionCustomerRows(region);
    EXPECT_EQ(customers.rowCount(), 2);

    const struct {
        const char* file;
        const char* dataset;
        engine::ResultSet rows;
        QStringList money;
    } cases[] = {{"RepList_Guy", "MS_ListKind", debtors, {u"SumBedeh"_s, u"SumBestan"_s, u"Mandeh"_s}},
                 {"Guy_Region", "Guys", customers, {}}};
    for (const auto& c : cases) {
        QByteArray data;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == QLatin1String(c.file))
                data = t.data;
        ASSERT_FALSE(data.isEmpty()) << c.file;
        // A template must take its rows from the table bound below and carry no query of its own.
        EXPECT_FALSE(data.contains("SELECT")) << c.file;
        report::Report rep;
        rep.loadFromXml(data);
        rep.bindTable(QString::fromLatin1(c.dataset), c.rows, c.money);
        // An exception is turned into a failure that names the template, so the loop still gets to
        // the next one.
        try {
            rep.prepare();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.file << ": " << e.what();
        }
        EXPECT_FALSE(rep.prepared().pages.isEmpty()) << c.file;
    }
}

OUTLET_ON_FORM_ENGINES(URegionTest);

} // namespace
