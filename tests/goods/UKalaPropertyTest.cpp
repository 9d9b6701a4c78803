#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UKalaProperty.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace goodstest;
using goods::TFKalaProperty;

namespace
{

class TFKalaPropertyTest : public GoodsFormTest
{
protected:
    void addValue(int property, const QString& name)
    {
        year->exec(QStringLiteral("INSERT INTO Kala_Prop%1 (KPr_Name) VALUES (:N)").arg(property),
                   {{QStringLiteral("N"), name}});
    }
};

TEST_P(TFKalaPropertyTest, AddStoresTheNameAsTypedAndRenameTrimsIt)
{
    TFKalaProperty form;
    form.KalaProperty_Type = goods::KPT3;
    form.FormShow();
    form.NewClick();
    EXPECT_TRUE(form.Panel->isVisibleTo(&form));
    EXPECT_EQ(form.Panel->title(), QStringLiteral("ايجاد ") + form.propertyCaption());
    EXPECT_FALSE(form.Grid->isEnabled());
    form.EdName->setText(QStringLiteral("  نويسنده"));
    form.PanelOkClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KPr_Name FROM Kala_Prop3")).toString(),
              QStringLiteral("  نويسنده"));
    EXPECT_EQ(count(QStringLiteral("Kala_Prop1")), 0); // only the chosen property's table
    EXPECT_TRUE(form.Grid->isEnabled());

    form.EditClick();
    EXPECT_EQ(form.EdName->text(), QStringLiteral("نويسنده"));
    form.EdName->setText(QStringLiteral("  مترجم  "));
    form.PanelOkClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KPr_Name FROM Kala_Prop3")).toString(), QStringLiteral("مترجم"));
    EXPECT_EQ(count(QStringLiteral("Kala_Prop3")), 1);
}

TEST_P(TFKalaPropertyTest, EmptyNameIsRefusedAndTheListStaysDisabled)
{
    TFKalaProperty form;
    form.FormShow();
    form.NewClick();
    form.EdName->setText(QStringLiteral("   "));
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.PanelOkClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("نام را وارد نماييد"));
    EXPECT_FALSE(form.Grid->isEnabled());
    EXPECT_EQ(count(QStringLiteral("Kala_Prop1")), 0);
    form.PanelCancelClick();
    EXPECT_TRUE(form.Grid->isEnabled());
}

TEST_P(TFKalaPropertyTest, SearchFindsAWordAnywhereInTheName)
{
    addValue(1, QStringLiteral("درجه يک"));
    addValue(1, QStringLiteral("يکم ممتاز"));
    addValue(1, QStringLiteral("دوم"));
    TFKalaProperty form;
    form.FormShow();
    form.EdSearch->setText(QStringLiteral(" يک "));
    EXPECT_EQ(form.Grid->shownCount(), 2);
    form.EdSearch->setText(QStringLiteral("ممتاز"));
    EXPECT_EQ(form.Grid->shownCount(), 1);
    form.EdSearch->clear();
    EXPECT_EQ(form.Grid->shownCount(), 3);
}

TEST_P(TFKalaPropertyTest, ValueUsedByAnItemIsKeptAndAFreeOneDeleted)
{
    addValue(2, QStringLiteral("بزرگ"));
    addValue(2, QStringLiteral("کوچک"));
    const int used = scalar(QStringLiteral("SELECT KPr2_ID FROM Kala_Prop2 WHERE KPr_Name = 'بزرگ'")).toInt();
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("پيراهن"),
            {{QStringLiteral("K_PropID2"), used}});
    TFKalaProperty form;
    form.KalaProperty_Type = goods::KPT2;
    form.FormShow();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("ID"), used));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود"));
    EXPECT_EQ(count(QStringLiteral("Kala_Prop2")), 2);

    ASSERT_TRUE(form.Grid->locate(QStringLiteral("KPr_Name"), QStringLiteral("کوچک")));
    dialogs.answer(MrYes);
    form.DeleteClick();
    EXPECT_EQ(count(QStringLiteral("Kala_Prop2")), 1);
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFKalaPropertyTest, ChoosingNeedsARowAndGivesItsKey)
{
    TFKalaProperty form;
    form.FormShow();
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.ChooseClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("هيچ داده اي انتخاب نشده است"));
    EXPECT_EQ(form.result(), 0);

    addValue(1, QStringLiteral("درجه يک"));
    form.refreshList();
    form.ChooseClick();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.SelectedKey.toInt(), scalar(QStringLiteral("SELECT KPr1_ID FROM Kala_Prop1")).toInt());
}

TEST_P(TFKalaPropertyTest, ChangesRefuseWithoutTheGoodsRights)
{
    addValue(1, QStringLiteral("درجه يک"));
    const struct {
        TypeKalaForm missing;
        void (TFKalaProperty::*handler)();
    } cases[] = {{TypeKalaForm::K_Create, &TFKalaProperty::NewClick},
                 {TypeKalaForm::K_Edit, &TFKalaProperty::EditClick},
                 {TypeKalaForm::K_Delete, &TFKalaProperty::DeleteClick}};
    for (const auto& c : cases) {
        grantGoodsRights();
        CurrentAccess.F_Kala.remove(c.missing);
        TFKalaProperty form;
        form.FormShow();
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
        EXPECT_FALSE(form.Panel->isVisibleTo(&form));
    }
    EXPECT_EQ(count(QStringLiteral("Kala_Prop1")), 1);
}

OUTLET_ON_ALL_ENGINES(TFKalaPropertyTest);

} // namespace
