#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/GoodsRights.h"
#include "goods/U_AnbarPart.h"

#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TF_AnbarPart;
using goods::TF_AnbarPart_NE;

namespace
{

class TF_AnbarPartTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        addWarehouse(u"100"_s, u"مرکزي"_s);
        addWarehouse(u"101"_s, u"فرعي"_s);
    }
    // A section (under null) or shelf; its AP_ID.
    int addPart(const QString& aCode, const QString& name, const QVariant& under = {})
    {
        year->exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under) VALUES (:A, :N, :U))sql"_s,
                   {{u"A"_s, aCode}, {u"N"_s, name}, {u"U"_s, under}});
        if (!under.isNull())
            year->exec(uR"sql(UPDATE AnbarPart SET AP_HasChild = 1 WHERE AP_ID = :U)sql"_s,
                       {{u"U"_s, under}});
        return scalar(uR"sql(SELECT AP_ID FROM AnbarPart WHERE A_Code = :A AND AP_Name = :N)sql"_s,
                      {{u"A"_s, aCode}, {u"N"_s, name}})
            .toInt();
    }
    void open(TF_AnbarPart& form, const QString& aCode = u"100"_s)
    {
        form.AnbarId = aCode;
        form.AnbarName = u"مرکزي"_s;
        form.FormShow();
    }
};

TEST_P(TF_AnbarPartTest, CreatesSectionThenShelfUnderTheCurrentSection)
{
    TF_AnbarPart form;
    open(form);
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_AnbarPart_NE>([](TF_AnbarPart_NE& d) {
        EXPECT_FALSE(d.onShelfPage());
        EXPECT_EQ(d.LbAnbarName->text(), u"مرکزي"_s);
        d.EdSectionName->setText(u"رديف 'الف'"_s);
    }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد بخش با موفقيت انجام شد"_s);
    const int section =
        scalar(uR"sql(SELECT AP_ID FROM AnbarPart WHERE AP_Name = :N)sql"_s, {{u"N"_s, u"رديف 'الف'"_s}})
            .toInt(); // a quote is stored as typed
    ASSERT_GT(section, 0);
    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, section));

    dialogs.answer(confirmWith<TF_AnbarPart_NE>([&](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.onShelfPage());
        EXPECT_EQ(d.selectedSection().toInt(), section);
        d.EdShelfName->setText(u"قفسه 1"_s);
    }));
    dialogs.answer(MrClose);
    form.NewShelfClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد قفسه با موفقيت انجام شد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT AP_Under FROM AnbarPart WHERE AP_Name = 'قفسه 1')sql"_s).toInt(), section);
    EXPECT_EQ(form.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(form.Tree->topLevelItem(0)->childCount(), 1);

    // A duplicate name in the same warehouse is refused by its code.
    dialogs.answer(
        confirmWith<TF_AnbarPart_NE>([](TF_AnbarPart_NE& d) { d.EdSectionName->setText(u"قفسه 1"_s); }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), u"در يك انبار نام بخش نمي تواند تكراري باشد"_s);
    EXPECT_EQ(count(u"AnbarPart"_s), 2);
}

TEST_P(TF_AnbarPartTest, ShelfWhileAShelfIsCurrentAsksForASection)
{
    const int section = addPart(u"100"_s, u"بخش 1"_s);
    const int shelf = addPart(u"100"_s, u"قفسه 1"_s, section);
    TF_AnbarPart form;
    open(form);
    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, shelf));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_AnbarPart_NE>([](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.selectedSection().isNull());
        d.EdShelfName->setText(u"قفسه 2"_s);
    }));
    dialogs.answer(MrClose);
    form.NewShelfClick();
    // The refusal is shown while the dialog is open, so it is recorded before it.
    EXPECT_EQ(texts(dialogs).value(0), u"بخش مورد نظر را انتخاب كنيد"_s);
    EXPECT_EQ(count(u"AnbarPart"_s), 2);
}

TEST_P(TF_AnbarPartTest, SelectionRuleDependsOnTheKindOfForm)
{
    const int withShelves = addPart(u"100"_s, u"بخش 1"_s);
    const int shelf = addPart(u"100"_s, u"قفسه 1"_s, withShelves);
    const int bare = addPart(u"100"_s, u"بخش 2"_s);
    const struct {
        goods::TKindForm kind;
        int part;
        bool accepted;
    } cases[] = {{goods::K_Assign, withShelves, false},
                 {goods::K_Assign, bare, true},
                 {goods::K_Assign, shelf, true},
                 {goods::K_select, withShelves, true},
                 {goods::K_select, bare, true}};
    for (const auto& c : cases) {
        TF_AnbarPart form;
        form.KindForm = c.kind;
        form.SelectionBar = true;
        open(form);
        EXPECT_TRUE(form.SelectBar->isVisibleTo(&form));
        EXPECT_FALSE(form.ManageBar->isVisibleTo(&form));
        ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, c.part));
        ScriptedDialogs dialogs;
        if (!c.accepted)
            dialogs.answer(MrClose);
        form.setResult(0);
        form.SelectClick();
        EXPECT_EQ(form.result(), c.accepted ? 1 : 0) << c.part;
        if (c.accepted)
            EXPECT_EQ(form.Tree->currentValue(u"AP_ID"_s).toInt(), c.part);
        else
            EXPECT_EQ(lastText(dialogs),
                      u"بخش انتخابي شما داراي قفسه است . بايد يكي از قفسه ها را انتخاب كنيد"_s);
    }
    // Only the parts of the form's warehouse are listed.
    addPart(u"101"_s, u"بخش ديگر"_s);
    TF_AnbarPart form;
    open(form, u"101"_s);
    EXPECT_EQ(form.Tree->topLevelItemCount(), 1);
}

TEST_P(TF_AnbarPartTest, RenamingAShelfKeepsItsSectionAndADuplicateNameIsRefused)
{
    const int section = addPart(u"100"_s, u"بخش 1"_s);
    const int shelf = addPart(u"100"_s, u"قفسه 1"_s, section);
    addPart(u"100"_s, u"قفسه 2"_s, section);
    TF_AnbarPart form;
    open(form);
    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, shelf));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_AnbarPart_NE>([&](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.onShelfPage());
        EXPECT_EQ(d.selectedSection().toInt(), section);
        EXPECT_FALSE(d.LookupSection->isEnabled());
        EXPECT_EQ(d.EdShelfName->text(), u"قفسه 1"_s);
        d.EdShelfName->setText(u"قفسه بالا"_s);
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"اصلاح با موفقيت انجام شد"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT AP_Name FROM AnbarPart WHERE AP_ID = :I)sql"_s, {{u"I"_s, shelf}}).toString(),
        u"قفسه بالا"_s);
    EXPECT_EQ(
        scalar(uR"sql(SELECT AP_Under FROM AnbarPart WHERE AP_ID = :I)sql"_s, {{u"I"_s, shelf}}).toInt(),
        section);

    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, shelf));
    dialogs.answer(
        confirmWith<TF_AnbarPart_NE>([](TF_AnbarPart_NE& d) { d.EdShelfName->setText(u"قفسه 2"_s); }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_TRUE(lastText(dialogs).startsWith(u"نام بخش يا قفسه نمي تواند تكراري باشد\n"_s));
    EXPECT_EQ(
        scalar(uR"sql(SELECT AP_Name FROM AnbarPart WHERE AP_ID = :I)sql"_s, {{u"I"_s, shelf}}).toString(),
        u"قفسه بالا"_s);
}

TEST_P(TF_AnbarPartTest, SectionWithShelvesIsNotDeleted)
{
    const int section = addPart(u"100"_s, u"بخش 1"_s);
    const int shelf = addPart(u"100"_s, u"قفسه 1"_s, section);
    TF_AnbarPart form;
    open(form);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, section));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(texts(dialogs).value(0), u"آيا مطمئن به حذف  هستيد ?"_s);
    EXPECT_EQ(lastText(dialogs), u"براي حذف اين غرفه ابتدا بايد قفسه هاي تعديف شده براي آن را حذف كنيد"_s);
    EXPECT_EQ(count(u"AnbarPart"_s), 2);

    ASSERT_TRUE(form.Tree->locate(u"AP_ID"_s, shelf));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"عمل حذف با موفقيت انجام شد"_s);
    EXPECT_EQ(count(u"AnbarPart"_s), 1);
}

TEST_P(TF_AnbarPartTest, EmptyTreeAndMissingRightAreRefused)
{
    TF_AnbarPart form;
    open(form);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.EditClick();
    dialogs.answer(MrClose);
    form.DeleteClick();
    form.SelectionBar = true;
    dialogs.answer(MrClose);
    form.SelectClick();
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"هيچ داده اي براي اصلاح وجود ندارد"_s, u"هيچ داده اي براي حذف وجود ندارد"_s,
                           u"داده اي براي انتخاب وجود ندارد"_s}));
    CurrentAccess.F_SectionAnbar = false;
    for (void (TF_AnbarPart::*handler)() : {&TF_AnbarPart::NewSectionClick, &TF_AnbarPart::NewShelfClick,
                                            &TF_AnbarPart::EditClick, &TF_AnbarPart::DeleteClick}) {
        ScriptedDialogs refused;
        refused.answer(MrClose);
        (form.*handler)();
        ASSERT_EQ(refused.shown().size(), 1u);
        EXPECT_EQ(lastText(refused), goods::noRightText());
    }
}

TEST_P(TF_AnbarPartTest, EveryFormIsRegisteredByItsClassName)
{
    goods::registerGoodsForms();
    for (const char* name :
         {"TFGroupItem", "TFGroupItem_NE", "TFSazandeh", "TFSazandeh_NE", "TFunit", "TFKalaProperty",
          "TFAnbarId", "TFAnbarId_NE", "TF_AnbarPart", "TF_AnbarPart_NE"}) {
        std::unique_ptr<QWidget> form(CreateRegisteredForm(QString::fromLatin1(name)));
        ASSERT_NE(form, nullptr) << name;
        EXPECT_TRUE(qobject_cast<QDialog*>(form.get())) << name;
    }
}

OUTLET_ON_FORM_ENGINES(TF_AnbarPartTest);

} // namespace
