/*
 * Drives the list form for the values of one item property, stored in the tables Kala_Prop1 and
 * onward, by calling its click handlers and reading the grid and the tables. KalaProperty_Type
 * picks the table and is set before FormShow loads the list; forms that leave it alone work on
 * property 1. New and edit open a panel and lock the grid until the panel is confirmed or
 * cancelled, and changing handlers check the goods rights first. Questions and messages are
 * answered beforehand through ScriptedDialogs.
 */
#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/UKalaProperty.h"

#include <QGroupBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFKalaProperty;

namespace
{

// Adds rows straight to the tables. A form already open does not see them until refreshList.
class TFKalaPropertyTest : public GoodsFormTest
{
protected:
    void addValue(int property, const QString& name)
    {
        // The property number is pasted into the table name, as SQL cannot bind one. The name
        // itself is bound.
        year->exec(uR"sql(INSERT INTO Kala_Prop%1 (KPr_Name) VALUES (:N))sql"_s.arg(property),
                   {{u"N"_s, name}});
    }
};

TEST_P(TFKalaPropertyTest, AddStoresTheNameAsTypedAndRenameTrimsIt)
{
    TFKalaProperty form;
    form.KalaProperty_Type = goods::KPT3;
    form.FormShow();
    form.NewClick();
    // isVisibleTo tells whether the panel would show if the form did, since the form is never
    // opened.
    EXPECT_TRUE(form.Panel->isVisibleTo(&form));
    EXPECT_EQ(form.Panel->title(), u"ايجاد "_s + form.propertyCaption());
    EXPECT_FALSE(form.Grid->isEnabled());
    form.EdName->setText(u"  نويسنده"_s);
    form.PanelOkClick();
    // Adding keeps the two leading spaces, while the edit below loads and stores the name without
    // them.
    EXPECT_EQ(scalar(uR"sql(SELECT KPr_Name FROM Kala_Prop3)sql"_s).toString(), u"  نويسنده"_s);
    EXPECT_EQ(count(u"Kala_Prop1"_s), 0); // only the chosen property's table
    EXPECT_TRUE(form.Grid->isEnabled());

    form.EditClick();
    EXPECT_EQ(form.EdName->text(), u"نويسنده"_s);
    form.EdName->setText(u"  مترجم  "_s);
    form.PanelOkClick();
    EXPECT_EQ(scalar(uR"sql(SELECT KPr_Name FROM Kala_Prop3)sql"_s).toString(), u"مترجم"_s);
    // Renaming updates the row: a second one here would mean it had been inserted again.
    EXPECT_EQ(count(u"Kala_Prop3"_s), 1);
}

TEST_P(TFKalaPropertyTest, EmptyNameIsRefusedAndTheListStaysDisabled)
{
    TFKalaProperty form;
    form.FormShow();
    form.NewClick();
    form.EdName->setText(u"   "_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.PanelOkClick();
    EXPECT_EQ(lastText(dialogs), u"نام را وارد نماييد"_s);
    // After the refusal the panel stays open for another try, so the grid remains locked until
    // cancel.
    EXPECT_FALSE(form.Grid->isEnabled());
    EXPECT_EQ(count(u"Kala_Prop1"_s), 0);
    form.PanelCancelClick();
    EXPECT_TRUE(form.Grid->isEnabled());
}

TEST_P(TFKalaPropertyTest, SearchFindsAWordAnywhereInTheName)
{
    addValue(1, u"درجه يک"_s);
    addValue(1, u"يکم ممتاز"_s);
    addValue(1, u"دوم"_s);
    TFKalaProperty form;
    form.FormShow();
    // The spaces around the word are ignored, and it may be part of a longer one, so it finds two
    // of the three names.
    form.EdSearch->setText(u" يک "_s);
    EXPECT_EQ(form.Grid->shownCount(), 2);
    form.EdSearch->setText(u"ممتاز"_s);
    EXPECT_EQ(form.Grid->shownCount(), 1);
    form.EdSearch->clear();
    EXPECT_EQ(form.Grid->shownCount(), 3);
}

TEST_P(TFKalaPropertyTest, ValueUsedByAnItemIsKeptAndAFreeOneDeleted)
{
    addValue(2, u"بزرگ"_s);
    addValue(2, u"کوچک"_s);
    const int used = scalar(uR"sql(SELECT KPr2_ID FROM Kala_Prop2 WHERE KPr_Name = 'بزرگ')sql"_s).toInt();
    // Ties the item to the value by its key, which is what blocks the deletion.
    addItem(u"10-001-00000001"_s, u"پيراهن"_s, {{u"K_PropID2"_s, used}});
    TFKalaProperty form;
    form.KalaProperty_Type = goods::KPT2;
    form.FormShow();
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(u"ID"_s, used));
    // Yes to the question, then the box with the refusal: use is checked after the user has
    // agreed.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود"_s);
    EXPECT_EQ(count(u"Kala_Prop2"_s), 2);

    ASSERT_TRUE(form.Grid->locate(u"KPr_Name"_s, u"کوچک"_s));
    dialogs.answer(MrYes);
    form.DeleteClick();
    EXPECT_EQ(count(u"Kala_Prop2"_s), 1);
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFKalaPropertyTest, ChoosingNeedsARowAndGivesItsKey)
{
    TFKalaProperty form;
    form.FormShow();
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.ChooseClick();
    EXPECT_EQ(lastText(dialogs), u"هيچ داده اي انتخاب نشده است"_s);
    EXPECT_EQ(form.result(), 0);

    addValue(1, u"درجه يک"_s);
    // The row was inserted behind the form's back, so the list must be read again before there is
    // a row to choose.
    form.refreshList();
    form.ChooseClick();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.SelectedKey.toInt(), scalar(uR"sql(SELECT KPr1_ID FROM Kala_Prop1)sql"_s).toInt());
}

TEST_P(TFKalaPropertyTest, ChangesRefuseWithoutTheGoodsRights)
{
    addValue(1, u"درجه يک"_s);
    const struct {
        TypeKalaForm missing;
        void (TFKalaProperty::*handler)();
    } cases[] = {{TypeKalaForm::K_Create, &TFKalaProperty::NewClick},
                 {TypeKalaForm::K_Edit, &TFKalaProperty::EditClick},
                 {TypeKalaForm::K_Delete, &TFKalaProperty::DeleteClick}};
    for (const auto& c : cases) {
        // Restores the rights that the previous case took away, so each case lacks exactly one.
        grantGoodsRights();
        CurrentAccess.F_Kala.remove(c.missing);
        TFKalaProperty form;
        form.FormShow();
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        // One box and no more: the delete case must stop at the missing right before asking its
        // question.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
        EXPECT_FALSE(form.Panel->isVisibleTo(&form));
    }
    EXPECT_EQ(count(u"Kala_Prop1"_s), 1);
}

OUTLET_ON_FORM_ENGINES(TFKalaPropertyTest);

} // namespace
