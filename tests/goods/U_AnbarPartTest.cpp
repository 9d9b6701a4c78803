#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/GoodsRights.h"
#include "goods/U_AnbarPart.h"

#include "core/ui/FormRegistry.h"

#include <QComboBox>
#include <QLineEdit>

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
        addWarehouse(QStringLiteral("100"), QStringLiteral("مرکزي"));
        addWarehouse(QStringLiteral("101"), QStringLiteral("فرعي"));
    }
    // A section (under null) or shelf; its AP_ID.
    int addPart(const QString& aCode, const QString& name, const QVariant& under = {})
    {
        year->exec(QStringLiteral("INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under) VALUES (:A, :N, :U)"),
                   {{QStringLiteral("A"), aCode}, {QStringLiteral("N"), name}, {QStringLiteral("U"), under}});
        if (!under.isNull())
            year->exec(QStringLiteral("UPDATE AnbarPart SET AP_HasChild = 1 WHERE AP_ID = :U"),
                       {{QStringLiteral("U"), under}});
        return scalar(QStringLiteral("SELECT AP_ID FROM AnbarPart WHERE A_Code = :A AND AP_Name = :N"),
                      {{QStringLiteral("A"), aCode}, {QStringLiteral("N"), name}})
            .toInt();
    }
    void open(TF_AnbarPart& form, const QString& aCode = QStringLiteral("100"))
    {
        form.AnbarId = aCode;
        form.AnbarName = QStringLiteral("مرکزي");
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
        EXPECT_EQ(d.LbAnbarName->text(), QStringLiteral("مرکزي"));
        d.EdSectionName->setText(QStringLiteral("رديف 'الف'"));
    }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("ايجاد بخش با موفقيت انجام شد"));
    const int section = scalar(QStringLiteral("SELECT AP_ID FROM AnbarPart WHERE AP_Name = :N"),
                               {{QStringLiteral("N"), QStringLiteral("رديف 'الف'")}})
                            .toInt(); // a quote is stored as typed
    ASSERT_GT(section, 0);
    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), section));

    dialogs.answer(confirmWith<TF_AnbarPart_NE>([&](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.onShelfPage());
        EXPECT_EQ(d.selectedSection().toInt(), section);
        d.EdShelfName->setText(QStringLiteral("قفسه 1"));
    }));
    dialogs.answer(MrClose);
    form.NewShelfClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("ايجاد قفسه با موفقيت انجام شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AP_Under FROM AnbarPart WHERE AP_Name = 'قفسه 1'")).toInt(),
              section);
    EXPECT_EQ(form.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(form.Tree->topLevelItem(0)->childCount(), 1);

    // A duplicate name in the same warehouse is refused by its code.
    dialogs.answer(confirmWith<TF_AnbarPart_NE>(
        [](TF_AnbarPart_NE& d) { d.EdSectionName->setText(QStringLiteral("قفسه 1")); }));
    dialogs.answer(MrClose);
    form.NewSectionClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("در يك انبار نام بخش نمي تواند تكراري باشد"));
    EXPECT_EQ(count(QStringLiteral("AnbarPart")), 2);
}

TEST_P(TF_AnbarPartTest, ShelfWhileAShelfIsCurrentAsksForASection)
{
    const int section = addPart(QStringLiteral("100"), QStringLiteral("بخش 1"));
    const int shelf = addPart(QStringLiteral("100"), QStringLiteral("قفسه 1"), section);
    TF_AnbarPart form;
    open(form);
    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), shelf));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_AnbarPart_NE>([](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.selectedSection().isNull());
        d.EdShelfName->setText(QStringLiteral("قفسه 2"));
    }));
    dialogs.answer(MrClose);
    form.NewShelfClick();
    // The refusal is shown while the dialog is open, so it is recorded before it.
    EXPECT_EQ(texts(dialogs).value(0), QStringLiteral("بخش مورد نظر را انتخاب كنيد"));
    EXPECT_EQ(count(QStringLiteral("AnbarPart")), 2);
}

TEST_P(TF_AnbarPartTest, SelectionRuleDependsOnTheKindOfForm)
{
    const int withShelves = addPart(QStringLiteral("100"), QStringLiteral("بخش 1"));
    const int shelf = addPart(QStringLiteral("100"), QStringLiteral("قفسه 1"), withShelves);
    const int bare = addPart(QStringLiteral("100"), QStringLiteral("بخش 2"));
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
        ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), c.part));
        ScriptedDialogs dialogs;
        if (!c.accepted)
            dialogs.answer(MrClose);
        form.setResult(0);
        form.SelectClick();
        EXPECT_EQ(form.result(), c.accepted ? 1 : 0) << c.part;
        if (c.accepted)
            EXPECT_EQ(form.Tree->currentValue(QStringLiteral("AP_ID")).toInt(), c.part);
        else
            EXPECT_EQ(lastText(dialogs),
                      QStringLiteral("بخش انتخابي شما داراي قفسه است . بايد يكي از قفسه ها را انتخاب كنيد"));
    }
    // Only the parts of the form's warehouse are listed.
    addPart(QStringLiteral("101"), QStringLiteral("بخش ديگر"));
    TF_AnbarPart form;
    open(form, QStringLiteral("101"));
    EXPECT_EQ(form.Tree->topLevelItemCount(), 1);
}

TEST_P(TF_AnbarPartTest, RenamingAShelfKeepsItsSectionAndADuplicateNameIsRefused)
{
    const int section = addPart(QStringLiteral("100"), QStringLiteral("بخش 1"));
    const int shelf = addPart(QStringLiteral("100"), QStringLiteral("قفسه 1"), section);
    addPart(QStringLiteral("100"), QStringLiteral("قفسه 2"), section);
    TF_AnbarPart form;
    open(form);
    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), shelf));
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TF_AnbarPart_NE>([&](TF_AnbarPart_NE& d) {
        EXPECT_TRUE(d.onShelfPage());
        EXPECT_EQ(d.selectedSection().toInt(), section);
        EXPECT_FALSE(d.LookupSection->isEnabled());
        EXPECT_EQ(d.EdShelfName->text(), QStringLiteral("قفسه 1"));
        d.EdShelfName->setText(QStringLiteral("قفسه بالا"));
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اصلاح با موفقيت انجام شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AP_Name FROM AnbarPart WHERE AP_ID = :I"),
                     {{QStringLiteral("I"), shelf}})
                  .toString(),
              QStringLiteral("قفسه بالا"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AP_Under FROM AnbarPart WHERE AP_ID = :I"),
                     {{QStringLiteral("I"), shelf}})
                  .toInt(),
              section);

    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), shelf));
    dialogs.answer(confirmWith<TF_AnbarPart_NE>(
        [](TF_AnbarPart_NE& d) { d.EdShelfName->setText(QStringLiteral("قفسه 2")); }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_TRUE(lastText(dialogs).startsWith(QStringLiteral("نام بخش يا قفسه نمي تواند تكراري باشد\n")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AP_Name FROM AnbarPart WHERE AP_ID = :I"),
                     {{QStringLiteral("I"), shelf}})
                  .toString(),
              QStringLiteral("قفسه بالا"));
}

TEST_P(TF_AnbarPartTest, SectionWithShelvesIsNotDeleted)
{
    const int section = addPart(QStringLiteral("100"), QStringLiteral("بخش 1"));
    const int shelf = addPart(QStringLiteral("100"), QStringLiteral("قفسه 1"), section);
    TF_AnbarPart form;
    open(form);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), section));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(texts(dialogs).value(0), QStringLiteral("آيا مطمئن به حذف  هستيد ?"));
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral("براي حذف اين غرفه ابتدا بايد قفسه هاي تعديف شده براي آن را حذف كنيد"));
    EXPECT_EQ(count(QStringLiteral("AnbarPart")), 2);

    ASSERT_TRUE(form.Tree->locate(QStringLiteral("AP_ID"), shelf));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("عمل حذف با موفقيت انجام شد"));
    EXPECT_EQ(count(QStringLiteral("AnbarPart")), 1);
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
    EXPECT_EQ(texts(dialogs), (QStringList{QStringLiteral("هيچ داده اي براي اصلاح وجود ندارد"),
                                           QStringLiteral("هيچ داده اي براي حذف وجود ندارد"),
                                           QStringLiteral("داده اي براي انتخاب وجود ندارد")}));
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

OUTLET_ON_ALL_ENGINES(TF_AnbarPartTest);

} // namespace
