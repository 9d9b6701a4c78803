// User groups and the rights tree on a year database, on each engine.

#include "../core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/ui/FormRegistry.h"
#include "server/shell/ActionScriptSeed.h"
#include "shell/UGroupUser_NE.h"
#include "shell/UGroup_User.h"
#include "shell/UUserActivity.h"
#include "shell/UUsers.h"
#include "shell/UVisibility.h"
#include "shell/UserForms.h"

#include <QCheckBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The texts of the messages shown, in order (the entry dialogs left out).
QStringList messages(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const auto& shown : dialogs.shown())
        if (shown.className == u"TMsgDlgForm")
            out << shown.labels.join(u' ');
    return out;
}

// Searches depth first for the code kept in column 0 under Qt::UserRole and stops at the first
// match. The result is null when no node has the code.
QTreeWidgetItem* findNode(QTreeWidget* tree, int code)
{
    QTreeWidgetItem* found = nullptr;
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (item->data(0, Qt::UserRole).toInt() == code)
            found = item;
        for (int i = 0; i < item->childCount() && !found; ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount() && !found; ++i)
        walk(tree->topLevelItem(i));
    return found;
}

// Counts the nodes at every depth, so a node hung at the wrong level still counts; the tests look
// up single codes to check the structure.
int nodeCount(QTreeWidget* tree)
{
    int n = 0;
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        ++n;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return n;
}

// Runs the group forms on a year database whose ActionScript table is replaced by a small tree of
// known shape. Tests write groups with addGroup, drive a form while ScriptedDialogs answers its
// dialogs, then read the tables again.
class GroupsForm : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(0, kYearDb);
        // The year limits are the dates a new group is offered: 20 March 2024 is 1403/01/01 and 20
        // March 2025 is 1403/12/30, as 1403 is a leap year.
        y->dm0->BeginYearDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        y->dm0->EndYearDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
        db = y->year.get();
        // Two roots (20 sorts first), a branch four levels deep with a fifth level that is never shown,
        // and a hidden row.
        db->exec(uR"sql(DELETE FROM ActionScript)sql"_s);
        // The codes grow by their parent's digits: 10, 1010, 101001, 10100101. The component
        // number sorts the roots, so 20 with 10 comes before 10 with 20.
        const struct {
            int code, parent, component, visible;
            const char* name;
        } rows[] = {
            {10, 0, 20, 1, "فاکتورها"},       {1010, 10, 0, 1, "فاکتور فروش"},
            {101001, 1010, 0, 1, "ایجاد"},    {10100101, 101001, 0, 1, "نقدی"},
            {10100102, 101001, 0, 1, "نسیه"}, {1010010101, 10100101, 0, 1, "سطح پنجم"},
            {101002, 1010, 0, 1, "مشاهده"},   {1011, 10, 0, 1, "فاکتور خرید"},
            {20, 0, 10, 1, "انبار"},          {2001, 20, 0, 1, "رسید انبار"},
            {30, 0, 30, 0, "پنهان"},
        };
        for (const auto& r : rows)
            db->exec(uR"sql(
                INSERT INTO ActionScript (Ac_Code, ac_name, Ac_P_Code, Ac_Visible, Ac_Component)
                VALUES (:C, :N, :P, :V, :K))sql"_s,
                     {{u"C"_s, r.code},
                      {u"N"_s, QString::fromUtf8(r.name)},
                      {u"P"_s, r.parent},
                      {u"V"_s, r.visible},
                      {u"K"_s, r.component}});
    }
    // The user code is a global that some tests set for the activity log.
    void TearDown() override { CurrentUserCode.clear(); }

    TMSConnection* conn() const { return FDM1->MSConnection1; }

    // Writes straight to the tables and bypasses the form's checks, so a test can set up states
    // such as a group taken by another workstation. Only the codes given are stored; parents are
    // not added.
    void addGroup(int code, const QString& name, const QStringList& rights = {})
    {
        db->exec(uR"sql(
            INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_STARTDATE, GW_ENDDATE) VALUES
            (:Code, :Name, '2024-03-20 00:00:00', '2025-03-20 00:00:00'))sql"_s,
                 {{u"Code"_s, code}, {u"Name"_s, name}});
        for (const QString& right : rights)
            db->exec(uR"sql(INSERT INTO Group_Access (GW_CODE, AC_CODE) VALUES (:G, :C))sql"_s,
                     {{u"G"_s, code}, {u"C"_s, right}});
    }

    // Reads the stored rows rather than the form, and returns a set because the order of the rows
    // has no meaning.
    QSet<QString> rightsOf(int group) const
    {
        const auto rows =
            db->query(uR"sql(SELECT AC_CODE FROM Group_Access WHERE GW_CODE = :G)sql"_s, {{u"G"_s, group}});
        QSet<QString> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out.insert(rows.value(r, u"AC_CODE"_s).toString());
        return out;
    }

    // Column 1 of the grid holds the code. A failed assertion here ends only this helper, not the
    // test that called it.
    void selectGroup(TFGroup_User& form, const QString& code)
    {
        for (int r = 0; r < form.Grid->rowCount(); ++r)
            if (form.Grid->item(r, 1)->text() == code)
                form.Grid->setCurrentCell(r, 0);
        ASSERT_EQ(form.SelectedCode(), code);
    }

    // Names the group, ticks the nodes given and presses OK.
    static testsupport::ScriptedModalRunner::Answer fill(QString name, QList<int> tick,
                                                         std::function<void(TFGroupUser_NE&)> more = {})
    {
        // Captures by value, because the answer runs later, when the dialog is open and the
        // arguments of this call are gone.
        return [=](QDialog& d) {
            auto& e = dynamic_cast<TFGroupUser_NE&>(d);
            e.E_Name->setText(name);
            // The codes must exist in the tree, as the result of findNode is used directly.
            // Setting the state from code starts the same cascade that the tests see on a bare
            // tree.
            for (int code : tick)
                findNode(e.Tree, code)->setCheckState(0, Qt::Checked);
            // Runs after the ticks and before OK, the moment at which a test can change the
            // database or the tree behind the dialog.
            if (more)
                more(e);
            e.B_OkClick();
            return e.result();
        };
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    // Borrowed from y, which owns the connection; valid as long as y lives.
    engine::Connection* db = nullptr;
};

// Down in the search box goes to the list, as Enter does; other keys leave the focus in the box. The list
// takes the grid style the company chose.
TEST_P(GroupsForm, DownInTheSearchBoxGoesToTheListWhichTakesTheGridStyle)
{
    // The style is read while the form is constructed, so the global can be put back at once and
    // the form still keeps "Office".
    const QString style = CoOptions.DefaultGridStyle;
    CoOptions.DefaultGridStyle = u"Office"_s;
    TFGroup_User form(conn());
    CoOptions.DefaultGridStyle = style;
    EXPECT_EQ(form.Grid->property("gridkitStyle").toString(), u"Office"_s);
    form.show();
    form.E_Search->setFocus();
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent handles the key before it returns, so the focus can be checked directly
        // afterwards.
        QApplication::sendEvent(form.E_Search, &event);
    };
    press(Qt::Key_Left);
    // Left is an editing key of the box and stands for the keys that must not move the focus.
    EXPECT_EQ(form.focusWidget(), form.E_Search);
    press(Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.Grid);
}

TEST_P(GroupsForm, TickingAGreatGrandchildStoresItAndItsThreeAncestors)
{
    TFGroup_User form(conn());
    ScriptedDialogs dialogs;
    // The dialog exists only while the answer runs, so its values are copied to these variables
    // and checked after the click.
    QString shownCode, shownStart, shownEnd;
    QStringList roots;
    // Starts with the wrong value, so the check fails if the dialog does not open.
    bool fifthLevelShown = true;
    Qt::CheckState rootState = Qt::Unchecked, parentState = Qt::Unchecked;
    dialogs.answer([&](QDialog& d) {
        auto& e = dynamic_cast<TFGroupUser_NE&>(d);
        shownCode = e.E_Code->text();
        shownStart = e.E_StartDate->text();
        shownEnd = e.E_EndDate->text();
        for (int i = 0; i < e.Tree->topLevelItemCount(); ++i)
            roots << e.Tree->topLevelItem(i)->text(0);
        fifthLevelShown = findNode(e.Tree, 1010010101) != nullptr;
        // Calls the answer made by fill at once for this dialog; the states below are thus those
        // with which the group was saved.
        const int result = fill(u"فروشندگان"_s, {10100101})(d);
        rootState = findNode(e.Tree, 10)->checkState(0);
        parentState = findNode(e.Tree, 101001)->checkState(0);
        return result;
    });
    dialogs.answer(MrOk); // created
    form.B_NewClick();

    EXPECT_EQ(shownCode, u"70000"_s); // the first group is the administrators'
    EXPECT_EQ(shownStart, u"1403/01/01"_s);
    EXPECT_EQ(shownEnd, u"1403/12/30"_s);
    EXPECT_EQ(roots, (QStringList{u"انبار"_s, u"فاکتورها"_s})); // by Ac_Component, hidden row out
    EXPECT_FALSE(fifthLevelShown);
    // Only one of the two children of 101001 is ticked, so it and the nodes above it are partial.
    EXPECT_EQ(rootState, Qt::PartiallyChecked);
    EXPECT_EQ(parentState, Qt::PartiallyChecked);
    EXPECT_EQ(messages(dialogs), QStringList{u"گروه کاربران جديد به درستي ايجاد شد"_s});
    // The partly ticked ancestors are stored as well as the ticked leaf. Saving only fully ticked
    // nodes would leave 10100101 without the path to it.
    EXPECT_EQ(rightsOf(70000), (QSet<QString>{u"10"_s, u"1010"_s, u"101001"_s, u"10100101"_s}));
    // Only the first ten characters are compared, since the engines may write the time part
    // differently.
    EXPECT_EQ(db->scalar(uR"sql(SELECT GW_STARTDATE FROM GroupWorks WHERE GW_CODE = 70000)sql"_s)
                  .toString()
                  .left(10),
              u"2024-03-20"_s);
}

TEST_P(GroupsForm, TickingANodeCascadesDownAndStatesFollowUp)
{
    TFGroup_User form(conn());
    // The method fills the tree it is given, so a bare widget serves and no dialog is needed.
    QTreeWidget tree;
    form.TREEVIEW_N_E_V(&tree, false, QString(), Qt::Unchecked);
    // Eleven rows less the hidden root 30 and the fifth level 1010010101 leave nine.
    EXPECT_EQ(nodeCount(&tree), 9);
    findNode(&tree, 1010)->setCheckState(0, Qt::Checked);
    for (int code : {1010, 101001, 10100101, 10100102, 101002})
        EXPECT_EQ(findNode(&tree, code)->checkState(0), Qt::Checked) << code;
    EXPECT_EQ(findNode(&tree, 10)->checkState(0), Qt::PartiallyChecked); // 1011 is not ticked
    findNode(&tree, 1011)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(findNode(&tree, 10)->checkState(0), Qt::Checked);
    // Unticking one leaf must travel up two steps: 101001 becomes partial and so does the root 10,
    // though 1011 is still ticked.
    findNode(&tree, 10100102)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(findNode(&tree, 101001)->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(findNode(&tree, 10)->checkState(0), Qt::PartiallyChecked);
    findNode(&tree, 10)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(findNode(&tree, 10100101)->checkState(0), Qt::Unchecked);
}

TEST_P(GroupsForm, EditTreeShowsTheGroupsGrantsAndAPartlyGrantedParentAsPartial)
{
    // The group has 10 and 1010 but only one of the two children of 1010. A stored parent is
    // therefore not shown as ticked; its state comes from its children.
    addGroup(70001, u"انبارداران"_s, {u"10"_s, u"1010"_s, u"101002"_s});
    TFGroup_User form(conn());
    QTreeWidget tree;
    form.TREEVIEW_N_E_V(&tree, false, u"70001"_s, Qt::Checked);
    EXPECT_EQ(findNode(&tree, 101002)->checkState(0), Qt::Checked);
    EXPECT_EQ(findNode(&tree, 101001)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(findNode(&tree, 1010)->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(findNode(&tree, 2001)->checkState(0), Qt::Unchecked);
}

TEST_P(GroupsForm, ActionScriptWithoutVisibleRowsLeavesTheTreeEmpty)
{
    db->exec(uR"sql(UPDATE ActionScript SET Ac_Visible = 0)sql"_s);
    TFGroup_User form(conn());
    ScriptedDialogs dialogs;
    // The value -1 tells a dialog that did not open from one with an empty tree.
    int nodes = -1;
    dialogs.answer([&](QDialog& d) {
        nodes = nodeCount(dynamic_cast<TFGroupUser_NE&>(d).Tree);
        return int(QDialog::Rejected);
    });
    form.B_NewClick();
    EXPECT_EQ(nodes, 0);
    // A tree already filled stays as it was.
    QTreeWidget tree;
    // The tree given as parent takes ownership of the item.
    new QTreeWidgetItem(&tree, QStringList{u"قبلی"_s});
    form.TREEVIEW_N_E_V(&tree, false, QString(), Qt::Unchecked);
    EXPECT_EQ(nodeCount(&tree), 1);
}

TEST_P(GroupsForm, ViewTreeShowsOnlyGrantedNodesWithoutCheckBoxes)
{
    // A group without rights comes first, so an empty tree has to mean no grants and not the whole
    // script.
    addGroup(70001, u"بی دسترسی"_s);
    addGroup(70002, u"انبار"_s, {u"20"_s, u"2001"_s});
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    form.FillDetails();
    EXPECT_EQ(nodeCount(form.ViewTree), 0);
    selectGroup(form, u"70002"_s);
    form.FillDetails();
    ASSERT_EQ(nodeCount(form.ViewTree), 2);
    QTreeWidgetItem* leaf = findNode(form.ViewTree, 2001);
    ASSERT_NE(leaf, nullptr);
    // Qt draws a check box only for an item that has a value for this role. An invalid value thus
    // means no box, whereas an unticked box would hold Qt::Unchecked.
    EXPECT_FALSE(leaf->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(findNode(form.ViewTree, 20)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(form.L_FromDate->text(), u"1403/01/01"_s);
}

TEST_P(GroupsForm, DialogChecksStopAtTheFirstFault)
{
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        const char* startTime;
        const char* endTime;
        const char* message; // empty: accepted
    };
    // Each refused row has one fault. The hours are compared apart from the dates: 10:00:00 to
    // 09:59:59 is refused although the dates lie months apart. The last row has equal dates and
    // equal times and passes, so a range may begin and end at the same moment. Day 31 fails
    // because month 12 has at most 30 days.
    const Case cases[] = {
        {" ", "1403/01/01", "1403/12/29", "00:00:00", "23:59:59", "نام گروه کاربران جديد را وارد کنيد؟"},
        {"الف", "", "1403/12/29", "00:00:00", "23:59:59", "تاريخ شروع دسترسي اين گروه کاربران وارد کنيد"},
        {"الف", "0000/00/00", "1403/12/29", "00:00:00", "23:59:59",
         "تاريخ شروع دسترسي اين گروه کاربران وارد کنيد"},
        {"الف", "1403/01/01", "0000/00/00", "00:00:00", "23:59:59",
         "تاريخ پايان دسترسي اين گروه کاربران وارد کنيد"},
        {"الف", "1403/13/01", "1403/12/29", "00:00:00", "23:59:59", "يک تاريخ منطقي وارد کنيد؟"},
        {"الف", "1403/01/01", "1403/12/31", "00:00:00", "23:59:59", "يک تاريخ منطقي وارد کنيد؟"},
        {"الف", "1403/01/01", "1403/12/29", "10:00:00", "09:59:59",
         "ساعت ابتدا از ساعت پايان نبايد عقبتر باشد"},
        {"الف", "1403/02/01", "1403/01/31", "00:00:00", "23:59:59",
         "تاريخ ابتدا از تاريخ پايان نبايد عقبتر باشد"},
        {"الف", "1403/05/05", "1403/05/05", "08:00:00", "08:00:00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TFGroupUser_NE dialog;
        dialog.E_Name->setText(QString::fromUtf8(c.name));
        dialog.E_StartDate->setText(QString::fromUtf8(c.start));
        dialog.E_EndDate->setText(QString::fromUtf8(c.end));
        dialog.E_StartTime->setText(QString::fromUtf8(c.startTime));
        dialog.E_EndTime->setText(QString::fromUtf8(c.endTime));
        ScriptedDialogs dialogs;
        const bool refused = *c.message != 0;
        // An accepted entry shows no message, so an answer is scripted only for a refusal.
        if (refused)
            dialogs.answer(MrOk);
        dialog.B_OkClick();
        EXPECT_EQ(messages(dialogs), refused ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // A refused dialog must not be accepted, which keeps the group from being written with the
        // faulty entry.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, !refused);
    }
    // A refused hour range starts again from midnight.
    TFGroupUser_NE dialog;
    dialog.E_Name->setText(u"الف"_s);
    dialog.E_StartDate->setText(u"1403/01/01"_s);
    dialog.E_EndDate->setText(u"1403/01/02"_s);
    dialog.E_StartTime->setText(u"12:00:00"_s);
    dialog.E_EndTime->setText(u"11:00:00"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialog.B_OkClick();
    EXPECT_EQ(dialog.E_StartTime->text(), u"00:00:00"_s);
}

TEST_P(GroupsForm, CreationRefusesADuplicateNameAndOffersTheNextCodeForATakenOne)
{
    addGroup(70000, u"مدیران"_s);
    TFGroup_User form(conn());
    {
        ScriptedDialogs dialogs;
        // The spaces around the name have to be ignored in the comparison; otherwise this would
        // pass as a new name.
        dialogs.answer(fill(u" مدیران "_s, {2001}));
        dialogs.answer(MrOk);
        form.B_NewClick();
        EXPECT_EQ(messages(dialogs), QStringList{u"نام گروه تکراري مي باشد"_s});
    }
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM GroupWorks)sql"_s).toInt(), 1);
    // Another workstation takes 70001 while the dialog is open.
    ScriptedDialogs dialogs;
    // The dialog opened with 70001, the code after 70000. The extra step inserts a group with that
    // code just before OK, so the form finds it taken and offers 70002.
    dialogs.answer(fill(u"فروش"_s, {2001}, [this](TFGroupUser_NE&) { addGroup(70001, u"دیگری"_s); }));
    // Yes accepts the offered code; the second answer closes the message that follows the
    // creation.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.B_NewClick();
    ASSERT_EQ(messages(dialogs).size(), 2);
    EXPECT_EQ(messages(dialogs).front(),
              u"کد گروه تکراري مي باشد.آيا مايل مي باشيد که اين گروه با کد 70002 ايجاد شود؟"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT GW_NAME FROM GroupWorks WHERE GW_CODE = 70002)sql"_s).toString(),
              u"فروش"_s);
    // The rights must carry the new code too: rows written under 70001 would belong to the other
    // workstation's group.
    EXPECT_EQ(rightsOf(70002), (QSet<QString>{u"20"_s, u"2001"_s}));
}

TEST_P(GroupsForm, AdministratorsGroupCanBeNeitherEditedNorDeleted)
{
    // This is the only group in the list, so the test does not select one.
    addGroup(70000, u"مدیران"_s, {u"20"_s});
    TFGroup_User form(conn());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form.B_EditClick();
        EXPECT_EQ(messages(dialogs), QStringList{u"گروه مديران قابل اصلاح شدن نمي باشد"_s});
    }
    ScriptedDialogs dialogs;
    // Deletion asks first and refuses only after Yes, hence two answers here and one for the edit
    // above.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.B_DeleteClick();
    EXPECT_EQ(messages(dialogs).back(), u"گروه مديران قابل حذف شدن نمي باشد"_s);
    // The refusal must leave the rights in place as well as the group.
    EXPECT_EQ(rightsOf(70000).size(), 1);
}

TEST_P(GroupsForm, GroupOfADeletedUserCannotBeDeleted)
{
    addGroup(70001, u"فروش"_s, {u"20"_s});
    // The user is marked as deleted, but the row still refers to the group and has to block its
    // deletion.
    db->exec(uR"sql(
        INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, User_IsDelete)
        VALUES (5001, 'الف', 'x', 70001, 1))sql"_s);
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.B_DeleteClick();
    EXPECT_EQ(messages(dialogs).back(),
              u"اين گروه داراي زير مجموعه اي از کاربران مي باشد و قابل حذف نمي باشد"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM GroupWorks WHERE GW_CODE = 70001)sql"_s).toInt(), 1);
    EXPECT_EQ(rightsOf(70001).size(), 1);
}

TEST_P(GroupsForm, DeletionRemovesTheGroupWithItsRightsAndLogsIt)
{
    addGroup(70001, u"فروش"_s, {u"20"_s, u"2001"_s});
    // Expected later as Db_UserID in the log row.
    CurrentUserCode = u"5000"_s;
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    {
        ScriptedDialogs dialogs;
        // Answering No must change nothing; both rights are counted before the real deletion.
        dialogs.answer(MrNo);
        form.B_DeleteClick();
    }
    EXPECT_EQ(rightsOf(70001).size(), 2);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.B_DeleteClick();
    EXPECT_EQ(messages(dialogs).back(), u"گروه کاربران مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM GroupWorks)sql"_s).toInt(), 0);
    EXPECT_TRUE(rightsOf(70001).isEmpty());
    // Exactly one row is expected, so the deletion that was declined must not have been logged
    // either.
    const auto log = db->query(uR"sql(SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity)sql"_s);
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, u"Db_UserID"_s).toInt(), 5000);
    // Deletion is logged as kind 3, an edit as kind 2.
    EXPECT_EQ(log.value(0, u"Ac_Kind"_s).toInt(), 3);
    EXPECT_EQ(log.value(0, u"Ac_Desc"_s).toString(), u"حذف گروه کاربران"_s);
    EXPECT_EQ(log.value(0, u"Ref_Nu"_s).toString(), u"70001"_s);
}

TEST_P(GroupsForm, EditWithoutChangeRewritesTheSameRights)
{
    addGroup(70001, u"فروش"_s, {u"10"_s, u"1010"_s, u"101002"_s});
    CurrentUserCode = u"5000"_s;
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    ScriptedDialogs dialogs;
    // Presses OK without touching a field, so the saved rights depend only on how the dialog
    // filled its tree.
    dialogs.answer([](QDialog& d) {
        auto& e = dynamic_cast<TFGroupUser_NE&>(d);
        e.B_OkClick();
        return e.result();
    });
    dialogs.answer(MrOk);
    form.B_EditClick();
    EXPECT_EQ(messages(dialogs), QStringList{u"اطلاعات به درستي اصلاح گرديد"_s});
    // 1010 is only partly ticked because 101001 is not granted. It must be saved all the same, or
    // each edit would take parents away from the group.
    EXPECT_EQ(rightsOf(70001), (QSet<QString>{u"10"_s, u"1010"_s, u"101002"_s}));
    EXPECT_EQ(db->scalar(uR"sql(SELECT Ac_Kind FROM UsersActivity WHERE Ref_Nu = '70001')sql"_s).toInt(), 2);
}

TEST_P(GroupsForm, FailedRewriteLeavesTheGroupAsItWas)
{
    addGroup(70001, u"فروش"_s, {u"20"_s, u"2001"_s});
    CurrentUserCode = u"5000"_s;
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    ScriptedDialogs dialogs;
    // A node twice in the tree: its second row breaks the key after the first rows are written.
    dialogs.answer(fill(u"نام تازه"_s, {1010}, [](TFGroupUser_NE& e) {
        auto* twin = new QTreeWidgetItem(e.Tree, QStringList{u"دوباره"_s});
        twin->setData(0, Qt::UserRole, 1010);
        twin->setFlags(twin->flags() | Qt::ItemIsUserCheckable);
        twin->setCheckState(0, Qt::Checked);
    }));
    dialogs.answer(MrOk);
    form.B_EditClick();
    EXPECT_EQ(messages(dialogs), QStringList{u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s});
    // The new name and the rights already written must be undone together. Without one transaction
    // around the whole edit the group would keep half of the change.
    EXPECT_EQ(db->scalar(uR"sql(SELECT GW_NAME FROM GroupWorks WHERE GW_CODE = 70001)sql"_s).toString(),
              u"فروش"_s);
    EXPECT_EQ(rightsOf(70001), (QSet<QString>{u"20"_s, u"2001"_s}));
    // The log belongs to the edit: a failed one leaves no entry.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s).toInt(), 0);
}

TEST_P(GroupsForm, EditOfAGroupDeletedMeanwhileWritesNoRights)
{
    addGroup(70001, u"فروش"_s);
    TFGroup_User form(conn());
    selectGroup(form, u"70001"_s);
    ScriptedDialogs dialogs;
    // Removes the group while the dialog is open, as another workstation could. The edit has to
    // notice that its group is gone before it stores the ticked right.
    dialogs.answer(fill(u"فروش"_s, {2001}, [this](TFGroupUser_NE&) {
        db->exec(uR"sql(DELETE FROM GroupWorks WHERE GW_CODE = 70001)sql"_s);
    }));
    dialogs.answer(MrOk);
    form.B_EditClick();
    EXPECT_EQ(messages(dialogs), QStringList{u"گروه کاربران مورد نظر در بانک اطلاعاتي وجود ندارد"_s});
    // Rights stored here would belong to no group, and a later group with code 70001 would receive
    // them.
    EXPECT_TRUE(rightsOf(70001).isEmpty());
    // The list is read again after the refusal, so the vanished group disappears from it.
    EXPECT_EQ(form.Grid->rowCount(), 0);
}

TEST_P(GroupsForm, SeedTreeOffersEveryRightCodeOfTheRecord)
{
    // The small tree from SetUp would collide with the real script and spoil the count.
    db->exec(uR"sql(DELETE FROM ActionScript)sql"_s);
    server::shell::seedActionScript(*db);
    const int rows = db->scalar(uR"sql(SELECT COUNT(*) FROM ActionScript)sql"_s).toInt();
    // Equal numbers show that the seed was written completely to this engine.
    EXPECT_EQ(rows, int(server::shell::actionScriptSeed().size()));
    TFGroup_User form(conn());
    QTreeWidget tree;
    form.TREEVIEW_N_E_V(&tree, false, QString(), Qt::Unchecked);
    EXPECT_EQ(nodeCount(&tree), rows); // every row hangs from a root within four levels
    for (const TAccessRightCode& right : AccessRightCodes()) {
        // The tree keeps its codes as numbers, so the text code of the record is converted before
        // the search.
        QTreeWidgetItem* node = findNode(&tree, QString::fromLatin1(right.code).toInt());
        // A right without a node could not be granted to a group through this form.
        ASSERT_NE(node, nullptr) << right.field << " " << right.member << " " << right.code;
        // The nodes above a right are its code's prefixes, as the record's codes are laid out.
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            EXPECT_TRUE(QString::fromLatin1(right.code)
                            .startsWith(QString::number(up->data(0, Qt::UserRole).toInt())));
    }
}

TEST_P(GroupsForm, UserFormsAreRegisteredByClassNameOnTheYearConnection)
{
    shell::registerUserForms();
    // Declared before the forms, so it is destroyed after them. Deleting a form first takes it off
    // its parent's list, and the parent does not delete it again.
    QWidget owner;
    const auto made = [&](const char* name) {
        return std::unique_ptr<QWidget>(CreateRegisteredForm(QLatin1String(name), &owner));
    };
    const auto users = made("TFUsers");
    const auto groups = made("TFGroup_User");
    const auto lists = made("TFUser_Access");
    const auto activity = made("TFUserActivity");
    EXPECT_NE(dynamic_cast<TFUsers*>(users.get()), nullptr);
    EXPECT_NE(dynamic_cast<TFUser_Access*>(lists.get()), nullptr);
    EXPECT_NE(dynamic_cast<TFUserActivity*>(activity.get()), nullptr);
    auto* groupForm = dynamic_cast<TFGroup_User*>(groups.get());
    ASSERT_NE(groupForm, nullptr);
    EXPECT_EQ(groupForm->parentWidget(), &owner);
    // Added after the form was built, so the row can only come from the RefreshList call below.
    addGroup(70001, u"فروش"_s);
    groupForm->RefreshList();
    EXPECT_EQ(groupForm->Grid->rowCount(), 1); // reads the year database of FDM1
    // The registry is shared by the tests of the program, so the names are taken out again.
    for (const char* name : {"TFUsers", "TFGroup_User", "TFUser_Access", "TFUserActivity"})
        UnregisterForm(QLatin1String(name));
}

OUTLET_ON_FORM_ENGINES(GroupsForm);

} // namespace
