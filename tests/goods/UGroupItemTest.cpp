#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UGroupItem.h"
#include "goods/UGroupItem_NE.h"

#include "core/ui/InputBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace goodstest;
using goods::TFGroupItem;
using goods::TFGroupItem_NE;

namespace
{

class TFGroupItemTest : public GoodsFormTest
{
};

auto nameIt(const QString& name)
{
    return confirmWith<TFGroupItem_NE>([name](TFGroupItem_NE& d) { d.cxGIName->setText(name); });
}

TEST_P(TFGroupItemTest, CreatesGroupThenSectionUnderTheSelectedGroup)
{
    TFGroupItem form;
    ScriptedDialogs dialogs;
    dialogs.answer(nameIt(QStringLiteral("  لبنيات ")));
    dialogs.answer(MrClose);
    form.NewGroupClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("گروه جديد ايجاد شد"));
    const QString group =
        scalar(QStringLiteral("SELECT GI_Code FROM GI_Kala WHERE GI_Name = 'لبنيات' AND GI_Lvl = 1"))
            .toString();
    ASSERT_EQ(group.size(), 2);
    // The new group is current and selected.
    EXPECT_EQ(form.SelectedGroupCode, group);
    EXPECT_EQ(form.LbGroupName->text(), QStringLiteral("لبنيات"));

    dialogs.answer(confirmWith<TFGroupItem_NE>([&](TFGroupItem_NE& d) {
        EXPECT_EQ(d.selectedGroup(), group); // the dialog opens on the selected group
        d.cxGIName->setText(QStringLiteral("ماست"));
    }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کد بخش ايجاد شد"));
    const QString section =
        scalar(QStringLiteral("SELECT GI_Code FROM GI_Kala WHERE GI_Name = 'ماست'")).toString();
    EXPECT_EQ(section.size(), 5);
    EXPECT_TRUE(section.startsWith(group));
    // Selecting the section shows its group's name and its own.
    EXPECT_EQ(form.SelectedSectionCode, section);
    EXPECT_EQ(form.SelectedGroupCode, group);
    EXPECT_EQ(form.LbGroupName->text(), QStringLiteral("لبنيات"));
    EXPECT_EQ(form.LbSectionName->text(), QStringLiteral("ماست"));
    // Selecting a group empties the section label.
    ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), group));
    EXPECT_TRUE(form.LbSectionName->text().isEmpty());
}

TEST_P(TFGroupItemTest, DuplicateGroupNameShowsTheNameIndexMessageAndWritesNothing)
{
    addGroup(QStringLiteral("10"), QStringLiteral("لبنيات"));
    TFGroupItem form;
    ScriptedDialogs dialogs;
    dialogs.answer(nameIt(QStringLiteral("لبنيات")));
    dialogs.answer(MrClose);
    form.NewGroupClick();
    EXPECT_EQ(texts(dialogs).size(), 2);
    EXPECT_EQ(lastText(dialogs), QStringLiteral("گروه نمي توان نام تکراري داشته باشند"));
    EXPECT_EQ(count(QStringLiteral("GI_Kala")), 1);
}

TEST_P(TFGroupItemTest, ReadOnlyRowIsNeitherRenamedNorDeleted)
{
    addGroup(QStringLiteral("10"), QStringLiteral("مرکزي"), true);
    addSection(QStringLiteral("10001"), QStringLiteral("بخش مرکزي"), true);
    for (const QString code : {QStringLiteral("10"), QStringLiteral("10001")}) {
        TFGroupItem form;
        ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), code));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form.EditClick();
        dialogs.answer(MrYes);
        dialogs.answer(MrClose);
        ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), code));
        form.selectCurrentRow();
        form.DeleteClick();
        const QString refusal =
            QStringLiteral("بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد");
        EXPECT_EQ(texts(dialogs).value(0), refusal) << code.toStdString();
        EXPECT_EQ(texts(dialogs).value(2), refusal) << code.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("GI_Kala")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_Name FROM GI_Kala WHERE GI_Code = '10'")).toString(),
              QStringLiteral("مرکزي"));
}

TEST_P(TFGroupItemTest, GroupWithSectionsIsKeptAndAnEmptySectionIsDeleted)
{
    addGroup(QStringLiteral("10"), QStringLiteral("لبنيات"));
    addSection(QStringLiteral("10001"), QStringLiteral("ماست"));
    TFGroupItem form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), QStringLiteral("10")));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("گروه مورد نظر داراي بخش است ابتدا بايد بخشهاي گروه را حذف نماييد"));
    EXPECT_EQ(count(QStringLiteral("GI_Kala")), 2);
    // The labels were emptied: a delete now asks for a choice first.
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("گروه يا بخشي را که مايل به حذف آن هستيد")));

    ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), QStringLiteral("10001")));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("گروه / بخش مورد نظر به درستي حذف شد"));
    EXPECT_EQ(count(QStringLiteral("GI_Kala"), QStringLiteral("GI_Code = '10001'")), 0);
}

TEST_P(TFGroupItemTest, RenamingWithoutTouchingThePictureKeepsIt)
{
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');
    year->exec(QStringLiteral("INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, GI_Pic, GI_PicType) "
                              "VALUES ('10', 'لبنيات', '0', 1, :P, 'png')"),
               {{QStringLiteral("P"), png}});
    TFGroupItem form;
    ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), QStringLiteral("10")));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFGroupItem_NE>([](TFGroupItem_NE& d) {
        EXPECT_EQ(d.cxGIName->text(), QStringLiteral("لبنيات"));
        EXPECT_FALSE(d.Image1->isEmpty());
        d.cxGIName->setText(QStringLiteral(" لبنيات تازه "));
    }));
    form.EditClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_Name FROM GI_Kala WHERE GI_Code = '10'")).toString(),
              QStringLiteral("لبنيات تازه"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_Pic FROM GI_Kala WHERE GI_Code = '10'")).toByteArray(), png);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_PicType FROM GI_Kala WHERE GI_Code = '10'")).toString(),
              QStringLiteral("png"));
}

TEST_P(TFGroupItemTest, EachOperationRefusesWithoutItsRight)
{
    addGroup(QStringLiteral("10"), QStringLiteral("لبنيات"));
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
        ASSERT_TRUE(form.cxDBTreeList1->locate(QStringLiteral("GI_Code"), QStringLiteral("10")));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u); // the refusal only: no entry dialog, no question
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(QStringLiteral("GI_Kala")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_Name FROM GI_Kala")).toString(), QStringLiteral("لبنيات"));
}

// ---- The entry dialog ----

class TFGroupItem_NETest : public GoodsFormTest
{
};

TEST_P(TFGroupItem_NETest, ProposedGroupCodeIsCheckedForDigitsAndRange)
{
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
        dialogs.answer([&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(QString::fromUtf8(c.typed));
            return 1;
        });
        dialogs.answer(MrClose); // the proposal shown back
        if (c.message)
            dialogs.answer(MrClose);
        dialog.proposeGroupCode();
        EXPECT_EQ(dialog.NewGCode, QString::fromUtf8(c.typed)); // a refused text stays too
        if (c.message) {
            EXPECT_EQ(lastText(dialogs), QString::fromUtf8(c.message)) << c.typed;
            EXPECT_TRUE(dialog.ProposalLabel->text().isEmpty());
        } else {
            EXPECT_EQ(dialog.ProposalLabel->text(), QStringLiteral("کد پيشنهادي جهت گروه : 42"));
        }
    }
}

TEST_P(TFGroupItem_NETest, OutletGroupsStartAtNinetyFive)
{
    const struct {
        const char* greatest;
        const char* proposed;
        const char* expected; // NewGCode after confirm; null: refused
    } cases[] = {{"41", "", "95"}, {"97", "", ""}, {"41", "96", "96"}, {"41", "90", nullptr}};
    for (const auto& c : cases) {
        year->exec(QStringLiteral("DELETE FROM GI_Kala"));
        addGroup(QString::fromUtf8(c.greatest), QStringLiteral("قديمي"));
        TFGroupItem_NE dialog;
        dialog.OutletWithHeadOffice = true;
        dialog.FormType = goods::ft_NewGroup;
        dialog.NewGCode = QString::fromUtf8(c.proposed);
        dialog.cxGIName->setText(QStringLiteral("گروه فروشگاه"));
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
            EXPECT_EQ(lastText(dialogs), QStringLiteral("کد پیشنهادی  باید از 95 بزرگتر باشد ."));
        }
    }
}

TEST_P(TFGroupItem_NETest, ConfirmAsksForTheMissingGroupOrName)
{
    addGroup(QStringLiteral("10"), QStringLiteral("لبنيات"));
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
    EXPECT_TRUE(goods::CreateSectionFromGoodsDialog(nullptr, QString()).isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1u); // the message only: no dialog opens
    EXPECT_EQ(lastText(dialogs), QStringLiteral("ابتدا گروه کالا را انتخاب کنيد"));

    dialogs.answer(nameIt(QStringLiteral("لبنيات")));
    dialogs.answer(MrClose);
    const QString group = goods::CreateGroupFromGoodsDialog(nullptr);
    EXPECT_EQ(lastText(dialogs), QStringLiteral("گروه جديد ايجاد شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_Name FROM GI_Kala WHERE GI_Code = :C"),
                     {{QStringLiteral("C"), group}})
                  .toString(),
              QStringLiteral("لبنيات"));

    dialogs.answer(nameIt(QStringLiteral("ماست")));
    dialogs.answer(MrClose);
    const QString section = goods::CreateSectionFromGoodsDialog(nullptr, group);
    EXPECT_EQ(lastText(dialogs), QStringLiteral("کد بخش ايجاد شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GI_PCode FROM GI_Kala WHERE GI_Code = :C"),
                     {{QStringLiteral("C"), section}})
                  .toString(),
              group);

    CurrentAccess.F_GroupItem.remove(TypeItem::TI_Create);
    dialogs.answer(MrClose);
    EXPECT_TRUE(goods::CreateGroupFromGoodsDialog(nullptr).isEmpty());
    EXPECT_EQ(lastText(dialogs), goods::noRightText());
    EXPECT_EQ(count(QStringLiteral("GI_Kala")), 2);
}

OUTLET_ON_ALL_ENGINES(TFGroupItemTest);
OUTLET_ON_ALL_ENGINES(TFGroupItem_NETest);

} // namespace
