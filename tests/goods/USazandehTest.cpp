#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/USazandeh.h"
#include "goods/USazandeh_NE.h"
#include "goods/Uunit.h"

#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace goodstest;
using goods::TFSazandeh;
using goods::TFSazandeh_NE;
using goods::TFunit;

namespace
{

class TFSazandehTest : public GoodsFormTest
{
};

auto maker(const QString& name, const QString& brand, const QString& code)
{
    return confirmWith<TFSazandeh_NE>([=](TFSazandeh_NE& d) {
        d.EdName->setText(name);
        d.EdBName->setText(brand);
        d.EdMCode->setText(code);
    });
}

TEST_P(TFSazandehTest, CreatesMakerWithTrimmedTextsAndNullBrand)
{
    TFSazandeh form;
    ScriptedDialogs dialogs;
    dialogs.answer(maker(QStringLiteral("  شير پاک "), QStringLiteral("   "), QStringLiteral("12345678")));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("سازنده جديد به درستي ايجاد شد"));
    const auto rows = year->query(QStringLiteral("SELECT SZ_Name, SZ_B_Name, M_Code FROM Sazandeh"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("شير پاک"));
    EXPECT_TRUE(rows.rows[0][1].isNull());
    EXPECT_EQ(rows.rows[0][2].toString(), QStringLiteral("12345678"));
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFSazandehTest, DuplicateNameOrCodeIsRefusedWithItsMessage)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    const struct {
        const char* name;
        const char* code;
        const char* message;
    } cases[] = {{"شير پاک", "87654321", "نام سازنده نمي توان تکراري باشد"},
                 {"ديگري", "12345678", "کد سازنده نمي توان تکراري باشد"}};
    for (const auto& c : cases) {
        TFSazandeh form;
        ScriptedDialogs dialogs;
        dialogs.answer(maker(QString::fromUtf8(c.name), {}, QString::fromUtf8(c.code)));
        dialogs.answer(MrClose);
        form.NewClick();
        EXPECT_EQ(lastText(dialogs), QString::fromUtf8(c.message)) << c.code;
    }
    EXPECT_EQ(count(QStringLiteral("Sazandeh")), 1);
}

TEST_P(TFSazandehTest, EntryDialogRefusesMissingNameCodeAndWrongLength)
{
    const struct {
        const char* name;
        const char* code;
        const char* message; // null: accepted
    } cases[] = {{" ", "12345678", "نام توليد کننده کالا را وارد نماييد"},
                 {"شير", "", "کد توليد کننده کالا را وارد نماييد"},
                 {"شير", "1234567", "کد توليد کننده بايد 8 رقمي باشد"},
                 {"شير", "01234567", nullptr}}; // a leading zero is only advised against
    for (const auto& c : cases) {
        TFSazandeh_NE dialog;
        dialog.EdName->setText(QString::fromUtf8(c.name));
        dialog.EdMCode->setText(QString::fromUtf8(c.code));
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.answer(MrClose);
        dialog.setResult(0);
        dialog.confirmClick();
        EXPECT_EQ(dialog.result(), c.message ? 0 : 1) << c.code;
        if (c.message) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(lastText(dialogs), QString::fromUtf8(c.message));
        }
    }
}

TEST_P(TFSazandehTest, EditKeepsTheCodeOfAMakerUsedByGoods)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("شير"),
            {{QStringLiteral("M_Code"), QStringLiteral("12345678")}});
    TFSazandeh form;
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFSazandeh_NE>([](TFSazandeh_NE& d) {
        EXPECT_FALSE(d.EdMCode->isEnabled());
        d.EdName->setText(QStringLiteral("شير پاک ايران"));
        d.EdBName->setText(QStringLiteral("پاک"));
    }));
    form.EditClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SZ_Name FROM Sazandeh")).toString(),
              QStringLiteral("شير پاک ايران"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SZ_B_Name FROM Sazandeh")).toString(), QStringLiteral("پاک"));
    EXPECT_TRUE(dialogs.shown().size() == 1u); // no message on success
}

TEST_P(TFSazandehTest, MakerDeletedElsewhereWhileItsDialogIsOpenIsReported)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    TFSazandeh form;
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFSazandeh_NE>([this](TFSazandeh_NE& d) {
        EXPECT_TRUE(d.EdMCode->isEnabled()); // no goods use it
        year->exec(QStringLiteral("DELETE FROM Sazandeh"));
        d.EdName->setText(QStringLiteral("نام تازه"));
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اطلاعات سازنده مورد نظر در شبکه اطلاعاتي حذف شده است"));
    EXPECT_EQ(count(QStringLiteral("Sazandeh")), 0);
}

TEST_P(TFSazandehTest, MakerUsedByGoodsIsNotDeleted)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("شير"),
            {{QStringLiteral("M_Code"), QStringLiteral("12345678")}});
    addMaker(QStringLiteral("22222222"), QStringLiteral("بي کار"));
    TFSazandeh form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("M_Code"), QStringLiteral("12345678")));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs),
              QStringLiteral(
                  "اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"));
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("M_Code"), QStringLiteral("22222222")));
    dialogs.answer(MrNo);
    form.DeleteClick();
    EXPECT_EQ(count(QStringLiteral("Sazandeh")), 2);
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("اطلاعات سازنده مورد نظر به درستی حذف شد"));
    EXPECT_EQ(count(QStringLiteral("Sazandeh")), 1);
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFSazandehTest, FilterBoxesMatchAnywhereInTheField)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    addMaker(QStringLiteral("87654321"), QStringLiteral("پاکان"));
    TFSazandeh form;
    form.EdFilterName->setText(QStringLiteral("پاک"));
    EXPECT_EQ(form.Grid->shownCount(), 2);
    form.EdFilterName->setText(QStringLiteral(" شير "));
    EXPECT_EQ(form.Grid->shownCount(), 1);
    form.EdFilterCode->setText(QStringLiteral("543"));
    EXPECT_EQ(form.Grid->shownCount(), 1);
    EXPECT_EQ(form.Grid->currentValue(QStringLiteral("M_Code")).toString(), QStringLiteral("87654321"));
    form.EdFilterCode->setText(QString());
    EXPECT_EQ(form.Grid->shownCount(), 2);
}

TEST_P(TFSazandehTest, EachOperationRefusesWithoutItsRight)
{
    addMaker(QStringLiteral("12345678"), QStringLiteral("شير پاک"));
    const struct {
        TypeItem missing;
        void (TFSazandeh::*handler)();
    } cases[] = {{TypeItem::TI_Create, &TFSazandeh::NewClick},
                 {TypeItem::TI_Edit, &TFSazandeh::EditClick},
                 {TypeItem::TI_Delete, &TFSazandeh::DeleteClick}};
    for (const auto& c : cases) {
        grantGoodsRights();
        CurrentAccess.F_Sazandeh.remove(c.missing);
        TFSazandeh form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(QStringLiteral("Sazandeh")), 1);
}

// ---- Units ----

class TFunitTest : public GoodsFormTest
{
};

auto unitPage(const QString& name, bool decimal, const QString& tax = {})
{
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TFShareForm&>(d);
        auto* page = form.page<Tb_Unit>();
        EXPECT_NE(page, nullptr);
        page->NAME_UNIT->setText(name);
        page->RzRadioButton2->setChecked(decimal);
        page->RzRadioButton1->setChecked(!decimal);
        page->Cx_TaxCode->setText(tax);
        return MrShareAccept;
    };
}

TEST_P(TFunitTest, CreatesUnitAndRefusesADuplicateName)
{
    TFunit form;
    ScriptedDialogs dialogs;
    dialogs.answer(unitPage(QStringLiteral(" کيلو "), true, QStringLiteral(" 164 ")));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("ايجاد واحد"));
    EXPECT_EQ(lastText(dialogs), QStringLiteral("واحد جدید با موفقیت ایجاد شد"));
    const auto rows = year->query(QStringLiteral("SELECT Name, PointFlag, Tax_UnitID FROM Unit1"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("کيلو"));
    EXPECT_EQ(rows.rows[0][1].toInt(), 1);
    EXPECT_EQ(rows.rows[0][2].toString(), QStringLiteral("164"));
    EXPECT_EQ(form.Grid->shownCount(), 1);

    dialogs.answer(unitPage(QStringLiteral("کيلو"), false));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("نام واحد تکراری است"));
    EXPECT_EQ(count(QStringLiteral("Unit1")), 1);
}

TEST_P(TFunitTest, MakingAUnitDecimalMarksItsGoodsAndUnmarkingLeavesThem)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("برنج"));
    TFunit form;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("U_Code1"), 1));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("اصلاح واحد"));
        auto* page = dynamic_cast<TFShareForm&>(d).page<Tb_Unit>();
        EXPECT_EQ(page->NAME_UNIT->text(), QStringLiteral("عدد"));
        EXPECT_TRUE(page->RzRadioButton1->isChecked());
        return unitPage(QStringLiteral("کيلوگرم"), true)(d);
    });
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("انجام تغييرات با موفقيت انجام شد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Unit1 WHERE U_Code1 = 1")).toString(),
              QStringLiteral("کيلوگرم"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Point_Flag FROM KalaId")).toInt(), 1);

    dialogs.answer(unitPage(QStringLiteral("کيلوگرم"), false));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT PointFlag FROM Unit1 WHERE U_Code1 = 1")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Point_Flag FROM KalaId")).toInt(), 1);
}

TEST_P(TFunitTest, DeletingTheFirstUnitOfGoodsIsRefused)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("برنج"));
    addUnit(2, QStringLiteral("بسته"));
    TFunit form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("U_Code1"), 1));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"));
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("U_Code1"), 2));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), QStringLiteral("حذف واحد کالا با موفقيت انجام شد"));
    EXPECT_EQ(count(QStringLiteral("Unit1")), 1);
}

TEST_P(TFunitTest, TaxIdentifierTypedInTheGridIsStoredOnlyWithTheEditRight)
{
    addUnit(1, QStringLiteral("عدد"));
    TFunit form;
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("U_Code1"), 1));
    form.Grid->item(form.Grid->currentRow(), 0)->setText(QStringLiteral("1627"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tax_UnitID FROM Unit1")).toString(), QStringLiteral("1627"));

    CurrentAccess.F_Unit.remove(TypeItem::TI_Edit);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    ASSERT_TRUE(form.Grid->locate(QStringLiteral("U_Code1"), 1));
    form.Grid->item(form.Grid->currentRow(), 0)->setText(QStringLiteral("9999"));
    EXPECT_EQ(lastText(dialogs), goods::noRightText());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tax_UnitID FROM Unit1")).toString(), QStringLiteral("1627"));
    EXPECT_EQ(form.Grid->item(form.Grid->currentRow(), 0)->text(), QStringLiteral("1627"));
}

TEST_P(TFunitTest, EachOperationRefusesWithoutItsRight)
{
    addUnit(1, QStringLiteral("عدد"));
    const struct {
        TypeItem missing;
        void (TFunit::*handler)();
    } cases[] = {{TypeItem::TI_Create, &TFunit::NewClick},
                 {TypeItem::TI_Edit, &TFunit::EditClick},
                 {TypeItem::TI_Delete, &TFunit::DeleteClick}};
    for (const auto& c : cases) {
        grantGoodsRights();
        CurrentAccess.F_Unit.remove(c.missing);
        TFunit form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name FROM Unit1")).toString(), QStringLiteral("عدد"));
}

OUTLET_ON_ALL_ENGINES(TFSazandehTest);
OUTLET_ON_ALL_ENGINES(TFunitTest);

} // namespace
