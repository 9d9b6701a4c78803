/*
 * Tests the tree of goods groups and their sections, its entry dialog, and the two functions by
 * which the goods dialog creates groups and sections. Scripted answers are queued in the order the
 * dialogs will appear, then a handler is called, and the checks read the messages, the form's
 * selection and the GI_Kala table. Groups have two-digit codes, and a section's code begins with
 * that of its group. At an outlet with a head office, new groups take codes from 95 up, which
 * depends on the edition set in a global while the forms work.
 */
#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UGroupItem.h"
#include "goods/UGroupItem_NE.h"
#include "goods/UKala_NE.h"

#include "core/data/UDM0.h"
#include "core/ui/InputBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFGroupItem;
using goods::TFGroupItem_NE;

namespace
{

class TFGroupItemTest : public GoodsFormTest
{
};

// The name is copied into the answer, since it is typed later, when the entry dialog opens.
auto nameIt(const QString& name)
{
    return confirmWith<TFGroupItem_NE>([name](TFGroupItem_NE& d) { d.cxGIName->setText(name); });
}

TEST_P(TFGroupItemTest, CreatesGroupThenSectionUnderTheSelectedGroup)
{
    TFGroupItem form;
    ScriptedDialogs dialogs;
    dialogs.answer(nameIt(u"  لبنيات "_s));
    dialogs.answer(MrClose);
    form.NewGroupClick();
    EXPECT_EQ(lastText(dialogs), u"گروه جديد ايجاد شد"_s);
    const QString group =
        scalar(uR"sql(SELECT GI_Code FROM GI_Kala WHERE GI_Name = 'لبنيات' AND GI_Lvl = 1)sql"_s).toString();
    // Two characters for a group, and five for a section below, of which the first two are the
    // group's code: 10001 would lie under group 10.
    ASSERT_EQ(group.size(), 2);
    // The new group is current and selected.
    EXPECT_EQ(form.SelectedGroupCode, group);
    EXPECT_EQ(form.LbGroupName->text(), u"لبنيات"_s);

    // The group code can be taken by reference here, because the answer runs within
    // NewSectionClick, while the variable is still alive.
    dialogs.answer(confirmWith<TFGroupItem_NE>([&](TFGroupItem_NE& d) {
        EXPECT_EQ(d.selectedGroup(), group); // the dialog opens on the selected group
        d.cxGIName->setText(u"ماست"_s);
    }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), u"کد بخش ايجاد شد"_s);
    const QString section =
        scalar(uR"sql(SELECT GI_Code FROM GI_Kala WHERE GI_Name = 'ماست')sql"_s).toString();
    EXPECT_EQ(section.size(), 5);
    EXPECT_TRUE(section.startsWith(group));
    // Selecting the section shows its group's name and its own.
    EXPECT_EQ(form.SelectedSectionCode, section);
    EXPECT_EQ(form.SelectedGroupCode, group);
    EXPECT_EQ(form.LbGroupName->text(), u"لبنيات"_s);
    EXPECT_EQ(form.LbSectionName->text(), u"ماست"_s);
    // Selecting a group empties the section label.
    ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, group));
    EXPECT_TRUE(form.LbSectionName->text().isEmpty());
}

TEST_P(TFGroupItemTest, DuplicateGroupNameShowsTheNameIndexMessageAndWritesNothing)
{
    addGroup(u"10"_s, u"لبنيات"_s);
    TFGroupItem form;
    ScriptedDialogs dialogs;
    dialogs.answer(nameIt(u"لبنيات"_s));
    dialogs.answer(MrClose);
    form.NewGroupClick();
    // The entry dialog and the refusal, with no success message after them.
    EXPECT_EQ(texts(dialogs).size(), 2);
    EXPECT_EQ(lastText(dialogs), u"گروه نمي توان نام تکراري داشته باشند"_s);
    EXPECT_EQ(count(u"GI_Kala"_s), 1);
}

TEST_P(TFGroupItemTest, ReadOnlyRowIsNeitherRenamedNorDeleted)
{
    // The last argument marks the row as read-only. A group and a section are both tried, each on
    // a new form.
    addGroup(u"10"_s, u"مرکزي"_s, true);
    addSection(u"10001"_s, u"بخش مرکزي"_s, true);
    for (const QString& code : {u"10"_s, u"10001"_s}) {
        TFGroupItem form;
        ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, code));
        ScriptedDialogs dialogs;
        // One answer for the edit: the refusal appears instead of the entry dialog. Deleting asks
        // first and refuses after the Yes, so the refusals are texts 0 and 2, with the question
        // between them.
        dialogs.answer(MrClose);
        form.EditClick();
        dialogs.answer(MrYes);
        dialogs.answer(MrClose);
        ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, code));
        // Deletion works on the selected group or section, which can be empty even while a row is
        // current, so the row is selected explicitly.
        form.selectCurrentRow();
        form.DeleteClick();
        const QString refusal = u"بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد"_s;
        EXPECT_EQ(texts(dialogs).value(0), refusal) << code.toStdString();
        EXPECT_EQ(texts(dialogs).value(2), refusal) << code.toStdString();
    }
    EXPECT_EQ(count(u"GI_Kala"_s), 2);
    EXPECT_EQ(scalar(uR"sql(SELECT GI_Name FROM GI_Kala WHERE GI_Code = '10')sql"_s).toString(), u"مرکزي"_s);
}

TEST_P(TFGroupItemTest, GroupWithSectionsIsKeptAndAnEmptySectionIsDeleted)
{
    addGroup(u"10"_s, u"لبنيات"_s);
    addSection(u"10001"_s, u"ماست"_s);
    TFGroupItem form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, u"10"_s));
    // The question is answered Yes before the sections are found, so the refusal comes second.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"_s);
    EXPECT_EQ(count(u"GI_Kala"_s), 2);
    // The labels were emptied: a delete now asks for a choice first.
    dialogs.answer(MrClose);
    // Group 10 is still the current row, but the refused deletion cleared the selection. What
    // appears is the request to choose, not the question.
    form.DeleteClick();
    EXPECT_TRUE(lastText(dialogs).startsWith(u"گروه يا بخشي را که مايل به حذف آن هستيد"_s));

    // Moving to another row selects again, so this deletion gets as far as its question.
    ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, u"10001"_s));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"گروه / بخش مورد نظر به درستي حذف شد"_s);
    EXPECT_EQ(count(u"GI_Kala"_s, u"GI_Code = '10001'"_s), 0);
}

TEST_P(TFGroupItemTest, RenamingWithoutTouchingThePictureKeepsIt)
{
    // The length is given explicitly for the first part, and 40 filler bytes follow, 48 in all.
    // The test needs recognisable content to compare, not a real picture.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');
    year->exec(uR"sql(
        INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_Pic, GI_PicType)
        VALUES ('10', 'لبنيات', '0', 1, :P, 'png'))sql"_s,
               {{u"P"_s, png}});
    TFGroupItem form;
    ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, u"10"_s));
    ScriptedDialogs dialogs;
    // Only the entry dialog is scripted: unlike creating a group, renaming is not expected to end
    // with a message.
    dialogs.answer(confirmWith<TFGroupItem_NE>([](TFGroupItem_NE& d) {
        EXPECT_EQ(d.cxGIName->text(), u"لبنيات"_s);
        EXPECT_FALSE(d.Image1->isEmpty());
        d.cxGIName->setText(u" لبنيات تازه "_s);
    }));
    form.EditClick();
    EXPECT_EQ(scalar(uR"sql(SELECT GI_Name FROM GI_Kala WHERE GI_Code = '10')sql"_s).toString(),
              u"لبنيات تازه"_s);
    // Compared byte by byte, so a picture that was emptied or encoded anew by the save would be
    // noticed, even if the name was right.
    EXPECT_EQ(scalar(uR"sql(SELECT GI_Pic FROM GI_Kala WHERE GI_Code = '10')sql"_s).toByteArray(), png);
    EXPECT_EQ(scalar(uR"sql(SELECT GI_PicType FROM GI_Kala WHERE GI_Code = '10')sql"_s).toString(), u"png"_s);
}

TEST_P(TFGroupItemTest, EachOperationRefusesWithoutItsRight)
{
    addGroup(u"10"_s, u"لبنيات"_s);
    // Creating a group and creating a section depend on the same right, so it appears twice with
    // different handlers.
    const struct {
        TypeItem missing;
        void (TFGroupItem::*handler)();
    } cases[] = {{TypeItem::TI_Create, &TFGroupItem::NewGroupClick},
                 {TypeItem::TI_Create, &TFGroupItem::NewSectionClick},
                 {TypeItem::TI_Edit, &TFGroupItem::EditClick},
                 {TypeItem::TI_Delete, &TFGroupItem::DeleteClick}};
    for (const auto& c : cases) {
        grantGoodsRights();
        CurrentAccess.F_GroupItem.remove(c.missing);
        TFGroupItem form;
        // A row is made current so that edit and delete have something to work on, and the refusal
        // can only be due to the missing right.
        ASSERT_TRUE(form.cxDBTreeList1->locate(u"GI_Code"_s, u"10"_s));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u); // the refusal only: no entry dialog, no question
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(u"GI_Kala"_s), 1);
    EXPECT_EQ(scalar(uR"sql(SELECT GI_Name FROM GI_Kala)sql"_s).toString(), u"لبنيات"_s);
}

// ---- The entry dialog ----

class TFGroupItem_NETest : public GoodsFormTest
{
};

TEST_P(TFGroupItem_NETest, ProposedGroupCodeIsCheckedForDigitsAndRange)
{
    // 9 and 100 lie just outside the range of 10 to 99, and 1a is refused for its letter with a
    // different message.
    const struct {
        const char* typed;
        const char* message; // null: accepted
    } cases[] = {{"9", "کد گروه حتماً بايد بين 10 تا 99 باشد"},
                 {"100", "کد گروه حتماً بايد بين 10 تا 99 باشد"},
                 {"1a", "کد گروه حتماً بايد از رقم تشکيل شده باشد"},
                 {"42", nullptr}};
    for (const auto& c : cases) {
        TFGroupItem_NE dialog;
        ScriptedDialogs dialogs;
        // The input box is a separate dialog whose field is found by its object name. The typed
        // text is taken over when the box returns 1.
        dialogs.answer([&](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(QString::fromUtf8(c.typed));
            return 1;
        });
        dialogs.answer(MrClose); // the proposal shown back
        if (c.message)
            dialogs.answer(MrClose);
        dialog.proposeGroupCode();
        EXPECT_EQ(dialog.NewGCode, QString::fromUtf8(c.typed)); // a refused text stays too
        if (c.message) {
            EXPECT_EQ(lastText(dialogs), QString::fromUtf8(c.message)) << c.typed;
            // The label is filled for an accepted code alone, so an empty label marks the refusal
            // although NewGCode holds the text.
            EXPECT_TRUE(dialog.ProposalLabel->text().isEmpty());
        } else {
            EXPECT_EQ(dialog.ProposalLabel->text(), u"کد پيشنهادي جهت گروه : 42"_s);
        }
    }
}

TEST_P(TFGroupItem_NETest, OutletGroupsStartAtNinetyFive)
{
    // Without a proposal, a greatest code of 41 lies below the outlet's range and the confirm
    // fills in 95. With 97 the range is already in use and the code stays empty. A proposed 96 is
    // kept, and 90 is refused. An empty expected text therefore means accepted without a code,
    // while null means refused.
    const struct {
        const char* greatest;
        const char* proposed;
        const char* expected; // NewGCode after confirm; null: refused
    } cases[] = {{"41", "", "95"}, {"97", "", ""}, {"41", "96", "96"}, {"41", "90", nullptr}};
    for (const auto& c : cases) {
        // Removes the group of the previous round: the confirm looks at the greatest code stored,
        // and 97 would spoil the next case.
        year->exec(uR"sql(DELETE FROM GI_Kala)sql"_s);
        addGroup(QString::fromUtf8(c.greatest), u"قديمي"_s);
        TFGroupItem_NE dialog;
        dialog.OutletWithHeadOffice = true;
        dialog.FormType = goods::ft_NewGroup;
        dialog.NewGCode = QString::fromUtf8(c.proposed);
        dialog.cxGIName->setText(u"گروه فروشگاه"_s);
        ScriptedDialogs dialogs;
        if (!c.expected)
            dialogs.answer(MrClose);
        dialog.setResult(0);
        dialog.confirmClick();
        if (c.expected) {
            EXPECT_EQ(dialog.result(), 1);
            EXPECT_EQ(dialog.NewGCode, QString::fromUtf8(c.expected)) << c.greatest << "/" << c.proposed;
        } else {
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(lastText(dialogs), u"کد پیشنهادی  باید از 95 بزرگتر باشد ."_s);
        }
    }
}

TEST_P(TFGroupItem_NETest, ConfirmAsksForTheMissingGroupOrName)
{
    addGroup(u"10"_s, u"لبنيات"_s);
    // Each case lacks one thing. A section needs its group first and then a name that is not
    // blank; a group needs the name alone, so its missing group is no error.
    const struct {
        goods::TFormTypes type;
        const char* group;
        const char* name;
        const char* message;
    } cases[] = {{goods::ft_NewItem, "", "ماست", "ابتدا گروه کالا را انتخاب نماييد"},
                 {goods::ft_NewItem, "10", "  ", "نام بخش کالا جديد را وارد نماييد"},
                 {goods::ft_NewGroup, "", " ", "نام گروه جديد را وارد نماييد"}};
    for (const auto& c : cases) {
        TFGroupItem_NE dialog;
        dialog.FormType = c.type;
        dialog.selectGroup(QString::fromUtf8(c.group));
        dialog.cxGIName->setText(QString::fromUtf8(c.name));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(lastText(dialogs), QString::fromUtf8(c.message));
    }
}

TEST_P(TFGroupItemTest, GoodsDialogCreatesGroupAndSectionAndNeedsAGroupForASection)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    // Without a group code the function returns an empty text after its message, which is how the
    // caller learns that nothing was created.
    EXPECT_TRUE(goods::CreateSectionFromGoodsDialog(nullptr, QString()).isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1u); // the message only: no dialog opens
    EXPECT_EQ(lastText(dialogs), u"ابتدا گروه کالا را انتخاب کنيد"_s);

    dialogs.answer(nameIt(u"لبنيات"_s));
    dialogs.answer(MrClose);
    const QString group = goods::CreateGroupFromGoodsDialog(nullptr);
    EXPECT_EQ(lastText(dialogs), u"گروه جديد ايجاد شد"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT GI_Name FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, group}}).toString(),
        u"لبنيات"_s);

    dialogs.answer(nameIt(u"ماست"_s));
    dialogs.answer(MrClose);
    // The code returned for the group is passed straight on and ends up as the parent code of the
    // section's row.
    const QString section = goods::CreateSectionFromGoodsDialog(nullptr, group);
    EXPECT_EQ(lastText(dialogs), u"کد بخش ايجاد شد"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT GI_PCode FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, section}}).toString(),
        group);

    // Taken away after both rows exist, so the count of 2 at the end shows that the refused call
    // added nothing.
    CurrentAccess.F_GroupItem.remove(TypeItem::TI_Create);
    dialogs.answer(MrClose);
    EXPECT_TRUE(goods::CreateGroupFromGoodsDialog(nullptr).isEmpty());
    EXPECT_EQ(lastText(dialogs), goods::noRightText());
    EXPECT_EQ(count(u"GI_Kala"_s), 2);
}

TEST_P(TFGroupItemTest, AtAnOutletTheGoodsDialogsNewGroupTakesTheOutletsOwnRange)
{
    // The goods dialog of an outlet with a head office lists only the groups from 95 up: a group made
    // from it must be one of them, or it would vanish from the list that made it.
    const QString edition = EditionName;
    // This global decides which range new groups use. The old value is restored before the checks,
    // so later tests do not run as an outlet.
    EditionName = u"outlet"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(nameIt(u"لبنيات"_s));
    dialogs.answer(MrClose);
    const QString first = goods::CreateGroupFromGoodsDialog(nullptr);
    dialogs.answer(nameIt(u"نوشيدني"_s));
    dialogs.answer(MrClose);
    // The first group took 95 because the table was empty; this one follows the greatest code and
    // takes 96.
    const QString second = goods::CreateGroupFromGoodsDialog(nullptr);
    EditionName = edition;
    EXPECT_EQ(first, u"95"_s);
    EXPECT_EQ(second, u"96"_s);
}

TEST_P(TFGroupItemTest, AtAnOutletTheGroupTreesGroupsAreTheOnesTheGoodsDialogOffers)
{
    // The getting-started guide opens the group tree: its groups must be the goods dialog's, or the first
    // good cannot be made in them. A group of the head office's range (below 95) stays out of the list.
    const QString edition = EditionName;
    EditionName = u"outlet"_s;
    // Three groups will exist, 10, 95 and 96, and the goods dialog must offer the last two.
    addGroup(u"10"_s, u"دفتر مرکزي"_s);
    TFGroupItem form;
    ScriptedDialogs dialogs;
    for (const QString& name : {u"لبنيات"_s, u"نوشيدني"_s}) {
        dialogs.answer(nameIt(name));
        dialogs.answer(MrClose);
        form.NewGroupClick();
    }
    goods::TFKala_NE dialog;
    // Fills the group list, so it must run while the edition is still the outlet's. The edition is
    // restored only after it.
    dialog.FormInit();
    EditionName = edition;
    EXPECT_EQ(scalar(uR"sql(SELECT GI_Code FROM GI_Kala WHERE GI_Name = 'نوشيدني')sql"_s).toString(),
              u"96"_s);
    // Stops the test if the count is wrong, before the two entries are read by position.
    ASSERT_EQ(dialog.LookupGroup->count(), 2);
    EXPECT_EQ(dialog.LookupGroup->itemData(0).toString(), u"95"_s);
    EXPECT_EQ(dialog.LookupGroup->itemData(1).toString(), u"96"_s);
}

// The last tests of the goods dialog belong to the first fixture, so both fixtures need their
// instantiation here, after all the test bodies.
OUTLET_ON_FORM_ENGINES(TFGroupItemTest);
OUTLET_ON_FORM_ENGINES(TFGroupItem_NETest);

} // namespace
