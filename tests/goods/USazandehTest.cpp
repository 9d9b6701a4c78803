/*
 * Drives the maker form and the unit form through their own click handlers and checks what ends up
 * in the year database, in the grid and in the message shown. A test queues its answers in
 * ScriptedDialogs before it calls a handler, because the dialogs open and close inside that call
 * and take the answers in the order they were queued. An entry dialog's answer fills the fields
 * while the dialog is open; a message's answer is just a button result. The rights tests take one
 * right out of CurrentAccess and expect the refusal text and an unchanged table.
 */
#include "GoodsFormFixture.h"

#include "goods/GoodsRights.h"
#include "goods/USazandeh.h"
#include "goods/USazandeh_NE.h"
#include "goods/Uunit.h"

#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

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
    // The texts are captured by value: the dialog runs the lambda later, inside NewClick, when the
    // temporaries passed to maker are gone.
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
    // The blanks around the name must be trimmed away; a brand made of three blanks trims to
    // nothing and has to be stored as NULL.
    dialogs.answer(maker(u"  شير پاک "_s, u"   "_s, u"12345678"_s));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), u"سازنده جديد به درستي ايجاد شد"_s);
    const auto rows = year->query(uR"sql(SELECT SZ_Name, SZ_B_Name, M_Code FROM Sazandeh)sql"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), u"شير پاک"_s);
    // toString would give an empty text for NULL and for an empty string alike, so isNull is
    // asked.
    EXPECT_TRUE(rows.rows[0][1].isNull());
    EXPECT_EQ(rows.rows[0][2].toString(), u"12345678"_s);
    // The form was built before the maker existed, so a count of 1 shows that NewClick refreshed
    // the grid.
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFSazandehTest, DuplicateNameOrCodeIsRefusedWithItsMessage)
{
    addMaker(u"12345678"_s, u"شير پاک"_s);
    // Each case collides with the stored maker in one field alone: the first repeats the name
    // under the new code 87654321, the second repeats the code 12345678 under a new name. The
    // message therefore tells which of the two checks refused.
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
    EXPECT_EQ(count(u"Sazandeh"_s), 1);
}

TEST_P(TFSazandehTest, EntryDialogRefusesMissingNameCodeAndWrongLength)
{
    // A name of one blank counts as missing, an empty code gets the missing-code text and not the
    // length text, and 7 digits are one short of the required 8.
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
        // confirmClick is called without running the dialog, so the result is set to 0 first: 0
        // afterwards means refused, 1 means accepted.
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
    addMaker(u"12345678"_s, u"شير پاک"_s);
    addItem(u"10-001-00000001"_s, u"شير"_s, {{u"M_Code"_s, u"12345678"_s}});
    TFSazandeh form;
    ScriptedDialogs dialogs;
    dialogs.answer(confirmWith<TFSazandeh_NE>([](TFSazandeh_NE& d) {
        EXPECT_FALSE(d.EdMCode->isEnabled());
        d.EdName->setText(u"شير پاک ايران"_s);
        d.EdBName->setText(u"پاک"_s);
    }));
    form.EditClick();
    EXPECT_EQ(scalar(uR"sql(SELECT SZ_Name FROM Sazandeh)sql"_s).toString(), u"شير پاک ايران"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT SZ_B_Name FROM Sazandeh)sql"_s).toString(), u"پاک"_s);
    EXPECT_TRUE(dialogs.shown().size() == 1u); // no message on success
}

TEST_P(TFSazandehTest, MakerDeletedElsewhereWhileItsDialogIsOpenIsReported)
{
    addMaker(u"12345678"_s, u"شير پاک"_s);
    TFSazandeh form;
    ScriptedDialogs dialogs;
    // The delete runs while the dialog is open, after EditClick has taken the row and before it
    // stores it, as if another station had removed the maker meanwhile.
    dialogs.answer(confirmWith<TFSazandeh_NE>([this](TFSazandeh_NE& d) {
        EXPECT_TRUE(d.EdMCode->isEnabled()); // no goods use it
        year->exec(uR"sql(DELETE FROM Sazandeh)sql"_s);
        d.EdName->setText(u"نام تازه"_s);
    }));
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"اطلاعات سازنده مورد نظر در شبکه اطلاعاتي حذف شده است"_s);
    EXPECT_EQ(count(u"Sazandeh"_s), 0);
}

TEST_P(TFSazandehTest, MakerUsedByGoodsIsNotDeleted)
{
    addMaker(u"12345678"_s, u"شير پاک"_s);
    addItem(u"10-001-00000001"_s, u"شير"_s, {{u"M_Code"_s, u"12345678"_s}});
    addMaker(u"22222222"_s, u"بي کار"_s);
    TFSazandeh form;
    ScriptedDialogs dialogs;
    // DeleteClick works on the grid's current row, so the maker is located first. MrYes answers
    // the question and MrClose the refusal.
    ASSERT_TRUE(form.Grid->locate(u"M_Code"_s, u"12345678"_s));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs),
              u"اطلاعات سازنده مورد نظر در تعریف کالا استفاده شده است ، شما نمي توانيد آن را حذف نماييد"_s);
    ASSERT_TRUE(form.Grid->locate(u"M_Code"_s, u"22222222"_s));
    dialogs.answer(MrNo);
    form.DeleteClick();
    EXPECT_EQ(count(u"Sazandeh"_s), 2);
    // No new locate is needed: after the declined question the current row is still 22222222.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"اطلاعات سازنده مورد نظر به درستی حذف شد"_s);
    EXPECT_EQ(count(u"Sazandeh"_s), 1);
    EXPECT_EQ(form.Grid->shownCount(), 1);
}

TEST_P(TFSazandehTest, FilterBoxesMatchAnywhereInTheField)
{
    addMaker(u"12345678"_s, u"شير پاک"_s);
    addMaker(u"87654321"_s, u"پاکان"_s);
    TFSazandeh form;
    form.EdFilterName->setText(u"پاک"_s);
    EXPECT_EQ(form.Grid->shownCount(), 2);
    form.EdFilterName->setText(u" شير "_s);
    EXPECT_EQ(form.Grid->shownCount(), 1);
    // The name box still holds a word that 87654321's name lacks, yet that maker is found: the
    // filter typed last replaces the other instead of adding to it.
    form.EdFilterCode->setText(u"543"_s);
    EXPECT_EQ(form.Grid->shownCount(), 1);
    EXPECT_EQ(form.Grid->currentValue(u"M_Code"_s).toString(), u"87654321"_s);
    form.EdFilterCode->setText(QString());
    EXPECT_EQ(form.Grid->shownCount(), 2);
}

TEST_P(TFSazandehTest, EachOperationRefusesWithoutItsRight)
{
    addMaker(u"12345678"_s, u"شير پاک"_s);
    const struct {
        TypeItem missing;
        void (TFSazandeh::*handler)();
    } cases[] = {{TypeItem::TI_Create, &TFSazandeh::NewClick},
                 {TypeItem::TI_Edit, &TFSazandeh::EditClick},
                 {TypeItem::TI_Delete, &TFSazandeh::DeleteClick}};
    for (const auto& c : cases) {
        // The rights are granted anew in each round, since the round before took one away; the
        // right is gone before the form is built.
        grantGoodsRights();
        CurrentAccess.F_Sazandeh.remove(c.missing);
        TFSazandeh form;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.*c.handler)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastText(dialogs), goods::noRightText());
    }
    EXPECT_EQ(count(u"Sazandeh"_s), 1);
}

// ---- Units ----

class TFunitTest : public GoodsFormTest
{
};

// Builds the answer for the unit page inside the shared form: fills the name, the decimal or
// non-decimal choice and the tax code, then accepts. The reference dynamic_cast throws if another
// kind of dialog opened.
auto unitPage(const QString& name, bool decimal, const QString& tax = {})
{
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TFShareForm&>(d);
        auto* page = form.page<Tb_Unit>();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this lambda
        // returns one.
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
    dialogs.answer(unitPage(u" کيلو "_s, true, u" 164 "_s));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(dialogs.shown().front().title, u"ايجاد واحد"_s);
    EXPECT_EQ(lastText(dialogs), u"واحد جدید با موفقیت ایجاد شد"_s);
    const auto rows = year->query(uR"sql(SELECT Name, PointFlag, Tax_UnitID FROM Unit1)sql"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), u"کيلو"_s);
    EXPECT_EQ(rows.rows[0][1].toInt(), 1);
    EXPECT_EQ(rows.rows[0][2].toString(), u"164"_s);
    EXPECT_EQ(form.Grid->shownCount(), 1);

    // The stored name was trimmed, so the same word without blanks collides with it; another
    // decimal choice does not make it a new unit.
    dialogs.answer(unitPage(u"کيلو"_s, false));
    dialogs.answer(MrClose);
    form.NewClick();
    EXPECT_EQ(lastText(dialogs), u"نام واحد تکراری است"_s);
    EXPECT_EQ(count(u"Unit1"_s), 1);
}

TEST_P(TFunitTest, MakingAUnitDecimalMarksItsGoodsAndUnmarkingLeavesThem)
{
    addItem(u"10-001-00000001"_s, u"برنج"_s);
    TFunit form;
    // No addUnit call precedes this: adding the item brought in unit 1 as well.
    ASSERT_TRUE(form.Grid->locate(u"U_Code1"_s, 1));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"اصلاح واحد"_s);
        auto* page = dynamic_cast<TFShareForm&>(d).page<Tb_Unit>();
        EXPECT_EQ(page->NAME_UNIT->text(), u"عدد"_s);
        EXPECT_TRUE(page->RzRadioButton1->isChecked());
        return unitPage(u"کيلوگرم"_s, true)(d);
    });
    dialogs.answer(MrClose);
    form.EditClick();
    EXPECT_EQ(lastText(dialogs), u"انجام تغييرات با موفقيت انجام شد"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Name FROM Unit1 WHERE U_Code1 = 1)sql"_s).toString(), u"کيلوگرم"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Point_Flag FROM KalaId)sql"_s).toInt(), 1);

    dialogs.answer(unitPage(u"کيلوگرم"_s, false));
    dialogs.answer(MrClose);
    form.EditClick();
    // The flag travels one way: 0 to 1 on the unit also sets Point_Flag on its goods, while 1 back
    // to 0 changes the unit alone.
    EXPECT_EQ(scalar(uR"sql(SELECT PointFlag FROM Unit1 WHERE U_Code1 = 1)sql"_s).toInt(), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT Point_Flag FROM KalaId)sql"_s).toInt(), 1);
}

TEST_P(TFunitTest, DeletingTheFirstUnitOfGoodsIsRefused)
{
    addItem(u"10-001-00000001"_s, u"برنج"_s);
    // Unit 1 is the item's first unit; unit 2 is used by no item and can be deleted.
    addUnit(2, u"بسته"_s);
    TFunit form;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form.Grid->locate(u"U_Code1"_s, 1));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"_s);
    ASSERT_TRUE(form.Grid->locate(u"U_Code1"_s, 2));
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"حذف واحد کالا با موفقيت انجام شد"_s);
    EXPECT_EQ(count(u"Unit1"_s), 1);
}

TEST_P(TFunitTest, TaxIdentifierTypedInTheGridIsStoredOnlyWithTheEditRight)
{
    addUnit(1, u"عدد"_s);
    TFunit form;
    ASSERT_TRUE(form.Grid->locate(u"U_Code1"_s, 1));
    // Column 0 holds the tax identifier. Changing the item's text stands for typing into the cell,
    // which stores the value at once.
    form.Grid->item(form.Grid->currentRow(), 0)->setText(u"1627"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Tax_UnitID FROM Unit1)sql"_s).toString(), u"1627"_s);

    // The right is removed while the form is open, so this shows that it is checked at the moment
    // of the edit.
    CurrentAccess.F_Unit.remove(TypeItem::TI_Edit);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    ASSERT_TRUE(form.Grid->locate(u"U_Code1"_s, 1));
    form.Grid->item(form.Grid->currentRow(), 0)->setText(u"9999"_s);
    EXPECT_EQ(lastText(dialogs), goods::noRightText());
    EXPECT_EQ(scalar(uR"sql(SELECT Tax_UnitID FROM Unit1)sql"_s).toString(), u"1627"_s);
    // The refused 9999 must leave the cell too, which goes back to the stored 1627.
    EXPECT_EQ(form.Grid->item(form.Grid->currentRow(), 0)->text(), u"1627"_s);
}

TEST_P(TFunitTest, EachOperationRefusesWithoutItsRight)
{
    addUnit(1, u"عدد"_s);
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
    EXPECT_EQ(scalar(uR"sql(SELECT Name FROM Unit1)sql"_s).toString(), u"عدد"_s);
}

OUTLET_ON_FORM_ENGINES(TFSazandehTest);
OUTLET_ON_FORM_ENGINES(TFunitTest);

} // namespace
