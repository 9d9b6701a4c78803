// The models of an item, new models and colours and their duplicate names, through the forms, on both
// engines.

#include "StockFormsFixture.h"

#include "stock/UFactorColor.h"
#include "stock/UKala_Model.h"
#include "stock/UModel_NE.h"

#include "core/ui/PickerRows.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

using namespace stock;
using testsupport::ScriptedDialogs;

namespace
{

// The tests drive the form through openOne and read the stored result back through assigned, so a
// grid that merely looks right cannot pass for a saved change.
class ModelMasterFormsTest : public StockFormsFixture
{
protected:
    // The item, the maker and the single-item mode are set before FormShow, which is called
    // directly and has to find them in place.
    void openOne(TFKala_Model& f, const QString& kala)
    {
        f.Selected_KCode = kala;
        f.Sazandeh_Code = kMaker;
        f.KM_FormOption = KM_ShowOneKala;
        f.FormShow();
    }
    // DISTINCT folds an item's rows for its several warehouses into one code per model: three
    // models in two warehouses are six rows but three codes here. The order by code lets callers
    // compare whole lists.
    QStringList assigned(const QString& kala)
    {
        QStringList out;
        for (const engine::Row& r :
             y->year
                 ->query(u"SELECT DISTINCT M_Code FROM Model_Inventory WHERE K_Code = :K ORDER BY M_Code"_s,
                         {{u"K"_s, kala}})
                 .rows)
            out << r[0].toString();
        return out;
    }
};

TEST_P(ModelMasterFormsTest, ThreeSelectedModelsAreAssignedWithOneSummary)
{
    const QString m1 = model(u"الف"_s, false);
    const QString m2 = model(u"ب"_s, false);
    const QString m3 = model(u"پ"_s, true);
    const QString m4 = model(u"ت"_s, false);
    TFKala_Model f;
    openOne(f, kA);
    ASSERT_EQ(f.AvailableGrid->shownCount(), 4);
    // The index found through rows() is handed on to selectShownRow, so this counts on the data
    // rows and the shown rows having the same order.
    for (const QString& code : {m1, m2, m3}) {
        const int row = f.AvailableGrid->rows()->findRow(u"M_Code"_s, code);
        // findRow must have found the code before its result is used as a row to select.
        ASSERT_GE(row, 0);
        f.AvailableGrid->selectShownRow(row);
    }
    ScriptedDialogs d;
    // Answers are queued before the click because the message runs inside AssignClick, which
    // returns after it has been answered.
    d.answer(MrOk);
    f.AssignClick();
    // The whole list of texts is compared, so a separate message for each of the three models
    // would fail here.
    EXPECT_EQ(texts(d), QStringList{u"طرح هاي انتخاب شده به کالاي مورد نظر تخصيص داده شد."_s});
    EXPECT_EQ(assigned(kA), (QStringList{m1, m2, m3}));
    // One row per warehouse of the item.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Model_Inventory WHERE K_Code = :K"_s, {{u"K"_s, kA}}), 6);
    EXPECT_EQ(f.AvailableGrid->shownCount(), 1);
    EXPECT_EQ(f.AssignedGrid->shownCount(), 3);
    EXPECT_EQ(f.AvailableGrid->currentValue(u"M_Code"_s).toString(), m4);
}

TEST_P(ModelMasterFormsTest, RemovingAModelWithColoursAsksFirst)
{
    const QString m = model(u"گلدار"_s, true, kA);
    color(u"قرمز"_s, m);
    TFKala_Model f;
    openOne(f, kA);
    ScriptedDialogs d;
    // The answer No has to leave both the assignment and the 2 colour rows in place. The same call
    // is then repeated with Yes.
    d.answer(MrNo);
    EXPECT_FALSE(f.RemoveModelFromKala(m, true));
    EXPECT_EQ(assigned(kA), QStringList{m});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Color_Model_Inventory"_s), 2);
    d.answer(MrYes);
    // The removal asks first and reports afterwards, so the Yes needs this second answer behind
    // it.
    d.answer(MrOk);
    EXPECT_TRUE(f.RemoveModelFromKala(m, true));
    EXPECT_TRUE(assigned(kA).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Color_Model_Inventory"_s), 0);
    // The script object has gathered the texts of both attempts, so the closing message is the
    // last one.
    EXPECT_EQ(texts(d).constLast(), u"طرح مورد نظر از کالا برداشته شد."_s);
}

TEST_P(ModelMasterFormsTest, TheGoodsListShowsWhatTheUserMaySee)
{
    const struct {
        const char* what;
        QString user;
        QVariant list;
        QStringList goods;
    } cases[] = {
        {"every item", u"1"_s, u"ALL"_s, {kA, kB}},
        {"a list of codes", u"1"_s, kB, {kB}},
        {"a user without a row", u"9"_s, u"ALL"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is written to user 1 in each case. The last case signs in as 9, who has no row,
        // so the ALL stored for user 1 gives that user no goods.
        exec(u"UPDATE Users SET Vi_Kala = :L WHERE User_code = 1"_s, {{u"L"_s, c.list}});
        CurrentUserCode = c.user;
        TFKala_Model f;
        f.KM_FormOption = KM_ShowAllKala;
        f.FormShow();
        QStringList shown;
        for (int r = 0; r < f.GoodsGrid->shownCount(); ++r)
            shown << f.GoodsGrid->value(r, u"K_Code"_s).toString();
        // Sorting takes the grid's own order out of the comparison. The expected lists must
        // therefore be written in code order.
        shown.sort();
        EXPECT_EQ(shown, c.goods);
    }
}

TEST_P(ModelMasterFormsTest, DuplicateNamesAreToldByTheirIndex)
{
    model(u"ساده"_s, false);
    color(u"قرمز"_s);
    const QString m = model(u"گلدار"_s, true, kA);
    TFKala_Model f;
    openOne(f, kA);
    ScriptedDialogs d;
    d.answer(workWith<TFModel_NE>([](TFModel_NE& n) {
        // The blanks around the name are deliberate: the text still has to clash with the stored
        // name, which has none.
        n.Edit1->setText(u" ساده "_s);
        n.confirmClick();
    }));
    d.answer(MrOk);
    f.NewModelClick();
    EXPECT_EQ(texts(d).constLast(), u"نام طرح کالا نمي توان تکراري باشد"_s);

    TFFactorColor colours(documentSplitPolicy());
    colours.TmpFactorId = newHeader();
    colours.Selected_ACode = u"100"_s;
    colours.Selected_KCode = kA;
    colours.Selected_MCode = m;
    d.answer(workWith<TFColor_NE>([](TFColor_NE& n) {
        n.Edit1->setText(u"قرمز"_s);
        n.confirmClick();
    }));
    d.answer(MrOk);
    colours.NewColorClick();
    EXPECT_TRUE(wasShown(
        d,
        u"نام رنگ کالا نمي توان تکراري باشد\r\nرنگ مورد نظر قبلاً ايجاد شده است . كافيست شما رنگ مورد نظر را به طرحتان تخصيص دهيد"_s));
    // The two models and the one colour are those made at the start, so neither refused name left
    // a row behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Model"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Color"_s), 1);
}

TEST_P(ModelMasterFormsTest, ANewColourIsAssignedToTheModelOnYes)
{
    const QString m = model(u"گلدار"_s, true, kA);
    TFFactorColor colours(documentSplitPolicy());
    colours.TmpFactorId = newHeader();
    colours.Selected_ACode = u"100"_s;
    colours.Selected_KCode = kA;
    colours.Selected_MCode = m;
    colours.FormActivate();
    // The grid starts empty, so the single row expected later can come only from the new colour.
    ASSERT_EQ(colours.ColorGrid->shownCount(), 0);
    ScriptedDialogs d;
    d.answer(workWith<TFColor_NE>([](TFColor_NE& n) {
        n.Edit1->setText(u"سبز"_s);
        n.confirmClick();
    }));
    // Yes answers the offer to assign the new colour to the model, and the OK after it closes the
    // report of success.
    d.answer(MrYes);
    d.answer(MrOk);
    colours.NewColorClick();
    EXPECT_EQ(colours.ColorGrid->shownCount(), 1);
    EXPECT_EQ(colours.ColorGrid->currentValue(u"C_Name"_s).toString(), u"سبز"_s);
    EXPECT_EQ(texts(d).constLast(), u"رنگ مورد نظر به درستي به طرح شما تخصيص داده شد"_s);
}

TEST_P(ModelMasterFormsTest, TheModelDialogChecksItsInput)
{
    const struct {
        const char* what;
        QString name;
        QString maker;
        int result;
        QString message;
    } cases[] = {
        {"no name", u"  "_s, kMaker, 0, u"نام طرح کالا را وارد کنيد"_s},
        {"no maker", u"ساده"_s, {}, 0, u"لطفا سازنده کالا را انتخاب نماييد"_s},
        {"name and maker", u"ساده"_s, kMaker, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFModel_NE n;
        n.setMaker(c.maker);
        n.Edit1->setText(c.name);
        ScriptedDialogs d;
        // An answer is queued only where a message is expected. The accepted case runs with an
        // empty script.
        if (!c.message.isEmpty())
            d.answer(MrOk);
        // The dialog is not executed here. Its result is set to 0 first, so a 1 afterwards can
        // come only from confirmClick accepting the input.
        n.setResult(0);
        n.confirmClick();
        EXPECT_EQ(n.result(), c.result);
        EXPECT_EQ(n.makerCode(), c.maker);
        if (!c.message.isEmpty())
            EXPECT_EQ(texts(d), QStringList{c.message});
    }
}

// TEST_P bodies run only once they are instantiated with parameters, so a new test in this class
// needs no registration of its own.
OUTLET_ON_FORM_ENGINES(ModelMasterFormsTest);

} // namespace
