// The price forms of the goods: one item's levels, the bulk panel, the selected-goods change and the
// consumer prices, on both engines.

#include "GoodsFormFixture.h"

#include "goods/BulkPriceChange.h"
#include "goods/GoodsForms.h"
#include "goods/KalaGroupPricePanel.h"
#include "goods/UChangePrice.h"
#include "goods/UEditPrice.h"
#include "goods/UKala.h"
#include "goods/UKalaPrices.h"

#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "server/goods/BulkPriceProcedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::TFEditPrice;

namespace
{

// The first two goods belong to group 10 and the third is moved to group 20 in SetUp, so a change
// scoped to group 10 must leave kC as it was.
const QString kA = u"10-001-00000001"_s;
const QString kB = u"10-001-00000002"_s;
const QString kC = u"20-002-00000001"_s;
// Shared by the bulk panel and the selected-goods form. The messages in these tests are compared
// character by character, and they mix the Arabic and Persian forms of the letter yeh, so retyping
// one on another keyboard layout can break a match that looks right.
const QString kDone = u"تغيير قيمت با موفقيت انجام شد."_s;

// Takes whole rials. The database columns hold ten-thousandths instead, so rials(1000) equals a
// stored 10000000.
Currency rials(qint64 n)
{
    return Currency::fromUnits(n);
}

TEST(EditPriceMath, RoundingAndMarkup)
{
    // nuRound counts the digits rounded away: 0 gives whole rials, 1 tens, 2 hundreds. The current
    // price comes back untouched, not even rounded, when the percent or the purchase price is 0:
    // 777 with nuRound 2 stays 777, not 800.
    struct Case {
        qint64 purchase;
        int percent;
        qint64 current;
        int nuRound;
        const char* expected;
    } const cases[] = {
        {12345, 0, 12345, 0, "12345"}, // no percent: the price stays
        {0, 20, 777, 2, "777"},        // no purchase price: typed prices stay
        {1000, 10, 0, 0, "1100"},      {1000, 5, 0, 1, "1050"},
        {1000, 5, 0, 2, "1100"},  // 1,050 to hundreds: the half goes away from zero
        {1234, 10, 0, 0, "1357"}, // 1,357.4
        {1234, 10, 0, 1, "1360"},      {1234, 15, 0, 2, "1400"}, // 1,419.1
        {99, 1, 0, 0, "100"},                                    // 99.99
    };
    for (const Case& c : cases)
        EXPECT_EQ(goods::markupPrice(rials(c.purchase), c.percent, rials(c.current), c.nuRound).toString(),
                  QString::fromLatin1(c.expected))
            << c.purchase << " " << c.percent << "% round " << c.nuRound;
    EXPECT_EQ(goods::roundToNuRound(rials(12345), 0).toString(), u"12345"_s);
    EXPECT_EQ(goods::roundToNuRound(rials(12345), 1).toString(), u"12350"_s);
    EXPECT_EQ(goods::roundToNuRound(rials(12345), 2).toString(), u"12300"_s);
    // A raw value is the way to get a fraction here: 123455000 is 12345.5 rials, and rounding to
    // whole rials takes the half up to 12346.
    EXPECT_EQ(goods::roundToNuRound(Currency::fromRaw(123455000), 0).toString(), u"12346"_s);
}

TEST(EditPriceMath, PriceKindTextsReadBackToTheirLevels)
{
    // The six flags stand for purchase, wholesale, counter sale, third, fourth and fifth price, in
    // that order. The second price has no flag, so no text names it.
    struct Case {
        goods::ChangeLevels levels;
        const char* text;
        QStringList columns;
    } const cases[] = {
        {{true, true, true, false, false, false}, " KH,  Fo,  Re", {u"K_PrKH"_s, u"K_PrFo"_s, u"K_PrRe"_s}},
        {{false, true, false, false, false, false}, "  Fo", {u"K_PrFo"_s}},
        {{false, false, false, false, false, true}, "  F5", {u"P_Fo5"_s}},
        {{true, false, false, true, true, true},
         " KH,  F3,  F4,  F5",
         {u"K_PrKH"_s, u"P_Fo3"_s, u"P_Fo4"_s, u"P_Fo5"_s}},
    };
    for (const Case& c : cases) {
        // The text is the only thing passed from the form side to the server side, so the two
        // functions must agree on its tokens. The leading blanks are part of it: KH has one, the
        // other tokens have two even when they stand alone.
        const QString text = goods::priceKindText(c.levels);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(server::goods::priceKindColumns(text), c.columns) << c.text;
    }
}

// Seeds three goods whose purchase, wholesale and counter-sale prices rise in that order (kA 1000,
// 1200, 1300), so a stored item passes the comparisons between levels until a test alters it. The
// second to fifth prices start at 0.
class PriceFormsTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use dm0 and the year
        // database.
        GoodsFormTest::SetUp();
        goods::registerGoodsForms();
        dm0->ThisYearIsActive = true;
        addWarehouse(u"001"_s, u"مرکزی"_s);
        addItem(kA, u"شیر"_s, {{u"K_PrKH"_s, 10000000}, {u"K_PrFo"_s, 12000000}, {u"K_PrRe"_s, 13000000}});
        addItem(kB, u"ماست"_s, {{u"K_PrKH"_s, 20000000}, {u"K_PrFo"_s, 22000000}, {u"K_PrRe"_s, 23000000}});
        addGroup(u"20"_s, u"خشکبار"_s);
        addSection(u"20002"_s, u"آجیل"_s);
        addItem(kC, u"پسته"_s, {{u"K_PrKH"_s, 30000000}, {u"K_PrFo"_s, 32000000}, {u"K_PrRe"_s, 33000000}});
        // Ties the item to the section added above. The group filters of the tests rely on this to
        // keep kC out of group 10.
        year->exec(uR"sql(UPDATE KalaId SET K_GI = '20002' WHERE K_Code = :K)sql"_s, {{u"K"_s, kC}});
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5000, 'u', 'ALL'))sql"_s);
        // Must match the Users row just inserted. Its Vi_Kala of ALL lets this user see the three
        // goods; a later test narrows it to a list of codes.
        CurrentUserCode = u"5000"_s;
        for (TypeKalaForm r :
             {TypeKalaForm::K_EditPrice, TypeKalaForm::K_GroupEdit, TypeKalaForm::K_ChangePrice})
            CurrentAccess.F_Kala.insert(r);
    }

    // The seven levels in rials, "kh,fo,re,f2,f3,f4,f5".
    QString levels(const QString& code)
    {
        const auto r = year->query(uR"sql(
            SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K)sql"_s,
                                   {{u"K"_s, code}});
        QStringList out;
        // The output follows the column order of the query, so in "1000,1250,1300,0,1700,0,0" the
        // fifth figure is the third sale price. Raw 10000000 prints as 1000.
        for (const QVariant& v : r.rows.value(0))
            out << Currency::fromRaw(v.toLongLong()).toString();
        return out.join(u',');
    }
    std::unique_ptr<goods::TFKala> openList()
    {
        auto f = std::make_unique<goods::TFKala>();
        // The unique_ptr owns the form. Were the form also to delete itself on closing, it would
        // be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormActivate();
        return f;
    }
    // Fills the edits from the purchase price upwards. Fewer than seven values leave the remaining
    // edits alone; there is no bounds check, so do not pass more values than there are levels.
    static void setPrices(TFEditPrice& d, std::initializer_list<qint64> values)
    {
        int i = 0;
        for (qint64 v : values)
            d.edits[i++]->setValue(rials(v));
    }
};

TEST_P(PriceFormsTest, EditPriceChecksInOrder)
{
    // A negative price also fails the comparison that follows it, so the expected text shows which
    // check runs first: a wholesale price of -5 is below the purchase price of 10, yet the message
    // is the one about negative prices. A failed check sets the offending level to 0, whereas
    // answering No to the wholesale question refuses without changing a price.
    struct Case {
        std::vector<qint64> prices; // kh .. f5
        std::vector<int> answers;   // to the messages shown
        QString message;            // the last one shown; empty: none
        int zeroed;                 // the level set to 0, -1 none
        bool accepted;
    } const cases[] = {
        {{-1, 5, 6, 7, 0, 0, 0}, {MrOk}, u"قيمت خريد کالا نمي توان منفي باشد"_s, TFEditPrice::Kh, false},
        {{10, -5, 6, 7, 0, 0, 0}, {MrOk}, u"قيمت فروش کالا نمي توان منفي باشد"_s, TFEditPrice::Fo, false},
        {{10, 5, 6, 7, 0, 0, 0},
         {MrOk},
         u"قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد"_s,
         TFEditPrice::Fo,
         false},
        {{10, 0, 6, 7, 0, 0, 0}, {}, {}, -1, true}, // a zero wholesale price skips the pair check
        {{10, 12, -6, 7, 0, 0, 0},
         {MrOk},
         u"قيمت خرده فروشي کالا نمي توان منفي باشد"_s,
         TFEditPrice::Re,
         false},
        {{10, 15, 12, 20, 0, 0, 0},
         {MrNo},
         u"شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\r\nآیا قیمتهای وارد شده صحیح می باشد؟"_s,
         -1,
         false},
        {{10, 15, 12, 20, 0, 0, 0},
         {MrYes},
         u"شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\r\nآیا قیمتهای وارد شده صحیح می باشد؟"_s,
         -1,
         true},
        {{10, 12, 15, -1, 0, 0, 0},
         {MrOk},
         u"قيمت فروش دوم کالا نمي توان منفي باشد"_s,
         TFEditPrice::F2,
         false},
        {{10, 12, 15, 14, 0, 0, 0},
         {MrOk},
         u"قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد"_s,
         TFEditPrice::F2,
         false},
        {{10, 12, 15, 0, 0, 0, 0}, {}, {}, -1, true},
        {{10, 12, 15, 16, -1, 0, 0},
         {MrOk},
         u"قيمت فروش سوم کالا نمي توان منفي باشد"_s,
         TFEditPrice::F3,
         false},
        {{10, 12, 15, 16, 0, -1, 0},
         {MrOk},
         u"قيمت فروش چهارم کالا نمي توان منفي باشد"_s,
         TFEditPrice::F4,
         false},
        {{10, 12, 15, 16, 0, 0, -1},
         {MrOk},
         u"قيمت فروش پنجم کالا نمي توان منفي باشد"_s,
         TFEditPrice::F5,
         false},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, because a refusal zeroes an edit and that would leak into
        // the next case.
        TFEditPrice d;
        for (int i = 0; i < 7; ++i)
            d.edits[i]->setValue(rials(c.prices[i]));
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        // Acceptance is read from the result code, so it is reset first and a refusal shows as a
        // result that is still not Accepted.
        d.setResult(0);
        d.confirm();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.message.toStdString();
        EXPECT_EQ(lastText(dialogs), c.message);
        // Cases marked -1 are skipped here; for them only the message and the result are checked.
        if (c.zeroed >= 0)
            EXPECT_TRUE(d.edits[c.zeroed]->value().isZero()) << c.message.toStdString();
    }
    // Step 3 zeroes the wholesale price: a second confirmation passes.
    TFEditPrice d;
    // With 5 under the purchase price of 10, the first confirmation sets the wholesale price to 0.
    // On the second one a wholesale price of 0 is not compared with the purchase price, so the
    // dialog closes without a message.
    setPrices(d, {10, 5, 0, 0, 0, 0, 0});
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.confirm();
    }
    // No answer is scripted, since the second confirmation is expected to ask nothing.
    ScriptedDialogs none;
    d.setResult(0);
    d.confirm();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_P(PriceFormsTest, MarkupButtonsAndRecalculation)
{
    TFEditPrice d;
    // The purchase price starts at 0 to show that a markup without a base keeps the typed 500
    // instead of computing 0.
    setPrices(d, {0, 500, 600, 0, 0, 0, 0});
    d.percents[TFEditPrice::Fo]->setValue(10);
    d.calculate(TFEditPrice::Fo);
    EXPECT_EQ(d.edits[TFEditPrice::Fo]->value(), rials(500)) << "no purchase price: nothing computed";
    d.edits[TFEditPrice::Kh]->setValue(rials(1234));
    // Switching rounding on starts at tens, and the radio button then moves it to hundreds.
    // Switching it off further down brings NuRound back to 0.
    d.cxCheckBox1->click();
    EXPECT_EQ(d.NuRound, 1);
    d.RbTwoDigits->click();
    EXPECT_EQ(d.NuRound, 2);
    d.percents[TFEditPrice::Re]->setValue(15);
    d.percents[TFEditPrice::F5]->setValue(100);
    // One call covers the levels that have a percent, from a purchase price of 1234 and to
    // hundreds: 10% gives 1357.4 and so 1400, 15% gives 1419.1 and so 1400, 100% gives 2468 and so
    // 2500.
    d.recalculate();
    EXPECT_EQ(d.edits[TFEditPrice::Fo]->value(), rials(1400));
    EXPECT_EQ(d.edits[TFEditPrice::Re]->value(), rials(1400));
    EXPECT_EQ(d.edits[TFEditPrice::F2]->value(), rials(0)) << "a percent of 0 leaves the price";
    EXPECT_EQ(d.edits[TFEditPrice::F5]->value(), rials(2500));
    d.cxCheckBox1->click();
    EXPECT_EQ(d.NuRound, 0);
    EXPECT_FALSE(d.edits[TFEditPrice::Kh]->isEnabled());
    // While cxCheckBox2 is off, -1 stands for "keep the stored purchase price". It cannot be
    // mistaken for a typed price, because confirm() refuses negative ones.
    EXPECT_EQ(d.purchaseToSave(), rials(-1));
    d.cxCheckBox2->click();
    EXPECT_TRUE(d.edits[TFEditPrice::Kh]->isEnabled());
    EXPECT_EQ(d.purchaseToSave(), rials(1234));
}

TEST_P(PriceFormsTest, GoodsListSavesOneItemsPricesKeepingThePurchasePriceUnlessTicked)
{
    auto f = openList();
    ASSERT_TRUE(f->locate(kA));
    ScriptedDialogs dialogs;
    // The scripted answer plays the user inside the dialog. It has to call confirm() itself, so
    // that the checks run, and then hand back the result the caller of the dialog will see.
    dialogs.answer([](QDialog& dialog) {
        // A cast to a reference throws if some other dialog opens, so a wrong dialog cannot pass
        // unnoticed.
        auto& d = dynamic_cast<TFEditPrice&>(dialog);
        EXPECT_EQ(d.LName->text(), u"شیر"_s);
        EXPECT_EQ(d.edits[TFEditPrice::Re]->value(), rials(1300));
        d.edits[TFEditPrice::Kh]->setValue(rials(999)); // shown, but the switch is off
        d.edits[TFEditPrice::Fo]->setValue(rials(1250));
        d.edits[TFEditPrice::F3]->setValue(rials(1700));
        d.confirm();
        return d.result();
    });
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->runAction(u"EditPrice"_s));
    EXPECT_EQ(lastText(dialogs), u"اصلاح شما انجام شد"_s);
    // The purchase price stays 1000 although 999 was in its edit, while 1250 and 1700 are saved.
    // The levels nobody touched keep their values.
    EXPECT_EQ(levels(kA), u"1000,1250,1300,0,1700,0,0"_s);
    // One save writes one price history row and one activity row, the latter carrying the item
    // code in Ref_Nu.
    EXPECT_EQ(count(u"Pr_HistoryLog"_s, u"K_Code = :K"_s, {{u"K"_s, kA}}), 1);
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Desc = :D AND Ref_Nu = :K"_s,
                    {{u"D"_s, u"اصلاح قیمت کالا"_s}, {u"K"_s, kA}}),
              1);

    ScriptedDialogs ticked;
    ticked.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFEditPrice&>(dialog);
        // Ticking the switch first is what makes the typed 1100 count; it also has to stay at or
        // under the wholesale price of 1250 saved before, or confirm() would refuse it.
        d.cxCheckBox2->click();
        d.edits[TFEditPrice::Kh]->setValue(rials(1100));
        d.confirm();
        return d.result();
    });
    ticked.answer(MrOk);
    ASSERT_TRUE(f->locate(kA));
    EXPECT_TRUE(f->runAction(u"EditPrice"_s));
    EXPECT_EQ(levels(kA), u"1100,1250,1300,0,1700,0,0"_s);
}

TEST_P(PriceFormsTest, BulkPanelChangesTheChosenScopeInOneCall)
{
    auto f = openList();
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& p = dynamic_cast<goods::TKalaGroupPricePanel&>(dialog);
        // Scope, percent, rounding and direction are set before the levels are ticked, and nothing
        // is written until confirm(). A markup of 10% on 1200 gives 1320, and on 2200 gives 2420;
        // both are then cut down to hundreds.
        p.RbGroup->click();
        p.CxGroup->setCurrentIndex(p.CxGroup->findData(u"10"_s));
        p.Choices->SpPercent->setValue(10);
        p.Choices->RgRound->button(2)->click();
        p.Choices->RbDown->click();
        p.tickLevel(u"قیمت فروش عمده"_s);
        p.tickLevel(u"//قیمتهای اصلی"_s); // a heading cannot be ticked
        p.confirm();
        return p.result();
    });
    dialogs.answer(MrYes); // the warning
    dialogs.answer(MrOk);  // success
    EXPECT_TRUE(f->runAction(u"GroupPrice"_s));
    // The messages are the warning at index 0 and the success text at index 1, with the panel
    // after them. Reading the last text would therefore give the panel, not the success message.
    EXPECT_EQ(texts(dialogs).value(1), kDone);          // the panel itself is recorded once it has closed
    EXPECT_EQ(levels(kA), u"1000,1300,1300,0,0,0,0"_s); // 1,320 down to hundreds
    EXPECT_EQ(levels(kB), u"2000,2400,2300,0,0,0,0"_s); // 2,420
    EXPECT_EQ(levels(kC), u"3000,3200,3300,0,0,0,0"_s); // another group
    // Unlike saving one item or replacing the prices of selected goods, the bulk change leaves no
    // rows in the price history.
    EXPECT_EQ(count(u"Pr_HistoryLog"_s), 0);
    // The list shows the new prices at once.
    ASSERT_TRUE(f->locate(kA));
    // Read from the grid cell, not the database, so this fails if the list is not refreshed after
    // the change.
    EXPECT_EQ(gridkit::moneyValueOf(f->currentValue(u"K_PrFo"_s)), rials(1300));
}

TEST_P(PriceFormsTest, BulkPanelChecksAndRefusals)
{
    // Each fill brings a new panel just far enough to reach one message. An untouched panel is
    // scoped to neither a group nor a name, which is why the amount and level cases need not set a
    // scope.
    struct Case {
        std::function<void(goods::TKalaGroupPricePanel&)> fill;
        std::vector<int> answers;
        QString message;
    } const cases[] = {
        {[](auto& p) { p.RbGroup->click(); }, {MrOk}, u"لطفا گروه کالاها را مشخص نمائيد."_s},
        {[](auto& p) { p.RbName->click(); }, {MrOk}, u"قسمتي از نام کالا را تعيين نماييد."_s},
        {[](auto& p) {
             p.RbName->click();
             // Of the three names only the yoghurt holds these letters, hence the count of 1. No
             // level is ticked here, so the count question must come before the check on levels.
             p.EdName->setText(u"ما"_s);
         },
         {MrNo},
         u"تعداد کالاهاي مورد تغيير 1 عدد مي باشد. آيا عمليات را ادامه مي دهيد"_s},
        {[](auto& p) {
             // An amount left at 0 is refused even though a level is ticked. A percent left at 0
             // is not, as the last case shows by getting past this point.
             p.Choices->RbAmount->click();
             p.tickLevel(u"قیمت خرید کالا"_s);
         },
         {MrOk},
         u"مقدار مبلغ را وارد نمائيد."_s},
        {[](auto& p) { p.Choices->SpPercent->setValue(5); },
         {MrOk},
         u"نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"_s},
        {[](auto& p) {
             p.RbName->click();
             // No name matches. Both questions are answered Yes, so the run goes through to the
             // end and reports that there was nothing to change.
             p.EdName->setText(u"ناموجود"_s);
             p.tickLevel(u"قیمت فروش پنجم"_s);
         },
         {MrYes, MrYes, MrOk},
         u"هیج دادهای برای تغییر وجود ندارد"_s},
    };
    for (const Case& c : cases) {
        goods::TKalaGroupPricePanel panel;
        c.fill(panel);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        panel.setResult(0);
        panel.confirm();
        EXPECT_EQ(lastText(dialogs), c.message);
        // Declining a question and finding no goods count as refusals too: the panel must not
        // report acceptance in these cases.
        EXPECT_NE(panel.result(), QDialog::Accepted);
    }
    EXPECT_EQ(levels(kA), u"1000,1200,1300,0,0,0,0"_s);
}

TEST_P(PriceFormsTest, SelectedGoodsReplacementChecksInOrder)
{
    // Levels are numbered from 0, purchase, to 6, fifth price. Unlike in the one-item dialog, a
    // ticked level with a price of 0 is refused rather than skipped. The wholesale question also
    // breaks its line with \n here, where that dialog uses \r\n.
    struct Case {
        std::vector<std::pair<int, qint64>> ticked; // level, price
        std::vector<int> answers;
        QString message;
    } const cases[] = {
        {{}, {MrOk}, u"هیچ قیمتی برای تفییر انتخاب نشده است"_s},
        {{{0, 0}}, {MrOk}, u"قیمت خرید را وارد نمایید."_s},
        {{{0, -5}}, {MrOk}, u"قيمت خريد کالا نمي توان منفي باشد"_s},
        {{{1, 0}}, {MrOk}, u"قیمت فروش را وارد نمایید"_s},
        {{{0, 1000}, {1, 900}}, {MrOk}, u"قيمت فروش کالا نمي توان از قیمت خرید کالا کمتر باشد"_s},
        {{{2, 0}}, {MrOk}, u"قیمت خرده فروشی را وارد نمایید"_s},
        {{{1, 1000}, {2, 900}},
         {MrNo},
         u"شما قیمت فروش عمده را بیشتر از قیمت خرده فروشی اعلان کرده اید\nآیا قیمتهای وارد شده صحیح می باشد؟"_s},
        {{{3, 0}}, {MrOk}, u"قيمت فروش دوم را وارد نمایید "_s},
        {{{2, 1000}, {3, 900}}, {MrOk}, u"قيمت فروش کالا نمي توان از مصرف کننده کالا بیشتر باشد"_s},
        {{{4, 0}}, {MrOk}, u"قيمت فروش سوم کالارا وارد نمایید"_s},
        {{{5, -1}}, {MrOk}, u"قيمت فروش چهارم کالا نمي توان منفي باشد"_s},
        {{{6, 0}}, {MrOk}, u"قيمت فروش پنجم کالا را وارد نمایید"_s},
        // Yes to the wholesale question goes on to the two confirmations.
        {{{1, 1000}, {2, 900}},
         {MrYes, MrNo},
         u"توجه نمایید که قیمت های وارد شده از سمت شما بر روی تمامی کالاهای انتخابی اعمال می شود.آیا مطمئن به انجام این کار می باشید؟"_s},
    };
    for (const Case& c : cases) {
        goods::TFChangePrice form;
        // One item is ticked so that an empty selection cannot be the reason apply() stops.
        form.setTicked(kA, true);
        for (const auto& [level, price] : c.ticked) {
            form.ReplaceTicks[level]->setChecked(true);
            form.ReplacePrices[level]->setValue(rials(price));
        }
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        form.apply();
        EXPECT_EQ(lastText(dialogs), c.message);
    }
    // Holds for the last case as well: Yes to the wholesale question followed by No to the first
    // confirmation writes nothing.
    EXPECT_EQ(levels(kA), u"1000,1200,1300,0,0,0,0"_s);
}

TEST_P(PriceFormsTest, SelectedGoodsChangeOnlyTheTickedRowsShown)
{
    goods::TFChangePrice form;
    EXPECT_EQ(form.shownCount(), 3);
    // The three goods are ticked before the search hides two of them. A row must be both ticked
    // and shown to change, so kB keeps its prices below.
    form.tickAllShown(true);
    form.setNameSearch(u"شیر"_s);
    ASSERT_EQ(form.shownCount(), 1);
    // Replacement: the ticked levels of the ticked rows shown, the others kept, the history written.
    form.ReplaceTicks[1]->setChecked(true);
    // The new wholesale price of 1500 is above the stored counter-sale price of 1300, yet the
    // wholesale question does not come up, because level 2 is not ticked. The script therefore
    // holds just the two confirmations and the success message.
    form.ReplacePrices[1]->setValue(rials(1500));
    form.ReplaceTicks[3]->setChecked(true);
    form.ReplacePrices[3]->setValue(rials(1600));
    {
        ScriptedDialogs dialogs;
        for (int a : {MrYes, MrYes, MrOk})
            dialogs.answer(a);
        form.apply();
        EXPECT_EQ(lastText(dialogs), kDone);
    }
    EXPECT_EQ(levels(kA), u"1000,1500,1300,1600,0,0,0"_s);
    EXPECT_EQ(levels(kB), u"2000,2200,2300,0,0,0,0"_s);
    EXPECT_EQ(count(u"Pr_HistoryLog"_s), 1);
    EXPECT_FALSE(form.ReplaceTicks[1]->isChecked()) << "the panel is cleared";

    // Change: 10 rials off the counter-sale price of the two goods of group 10.
    form.setNameSearch({});
    form.CxGroup->setCurrentIndex(form.CxGroup->findData(u"10"_s));
    // Choosing a group in the code is followed by an explicit applyFilter(), whereas
    // setNameSearch() narrows the rows by itself.
    form.applyFilter();
    ASSERT_EQ(form.shownCount(), 2);
    form.tickAllShown(true);
    // apply() works on the page in front: the first replaces prices, this one changes them by a
    // percent or an amount. It has its own ticks, ChangeTicks, separate from ReplaceTicks.
    form.Pages->setCurrentIndex(1);
    form.Choices->RbAmount->click();
    form.Choices->EdAmount->setValue(rials(10));
    form.Choices->RbSub->click();
    form.ChangeTicks[2]->setChecked(true);
    {
        ScriptedDialogs dialogs;
        for (int a : {MrYes, MrYes, MrOk})
            dialogs.answer(a);
        form.apply();
        EXPECT_EQ(lastText(dialogs), kDone);
    }
    // Ten rials off takes 1300 to 1290 and 2300 to 2290. The 1500 and 1600 from the replacement
    // remain, and kC, hidden by the group filter, is left alone.
    EXPECT_EQ(levels(kA), u"1000,1500,1290,1600,0,0,0"_s);
    EXPECT_EQ(levels(kB), u"2000,2200,2290,0,0,0,0"_s);
    EXPECT_EQ(levels(kC), u"3000,3200,3300,0,0,0,0"_s);
}

TEST_P(PriceFormsTest, SelectedGoodsListOnlyActiveGoodsTheUserMaySee)
{
    // Two goods drop out for different reasons: kB is active but not in the user's list, and kC is
    // in the list but inactive. The rows are changed before the forms are built, because the goods
    // are already counted right after construction.
    year->exec(uR"sql(UPDATE Users SET Vi_Kala = :V WHERE User_code = 5000)sql"_s,
               {{u"V"_s, kA + u","_s + kC}});
    year->exec(uR"sql(UPDATE KalaId SET Active = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, kC}});
    goods::TFChangePrice form;
    ASSERT_EQ(form.shownCount(), 1);
    EXPECT_EQ(form.shownCode(0), kA);
    goods::TFKalaPrices prices;
    EXPECT_EQ(prices.itemCount(), 1);
    // Asking for a hidden item by its code must fail too, so knowing the code does not get round
    // the list.
    EXPECT_FALSE(prices.chooseItem(kC));
}

TEST_P(PriceFormsTest, ConsumerPricePairs)
{
    goods::TFKalaPrices form;
    ASSERT_TRUE(form.chooseItem(kB));
    // The cases share one form and build on each other: the first two are refused and add nothing,
    // the last two add one pair each. Two consumer prices may therefore stand beside the same
    // single price of 1000.
    struct Case {
        qint64 fo, masraf;
        QString message;
    } const cases[] = {
        {1000, 0, u"قیمت مصرف کننده را وارد نمایید"_s},
        {1000, 900, u"قیمت مصرف کننده نمی تواند کمتر از قیمت فروش تکی باشد"_s},
        {1000, 1000, {}}, // equal is accepted
        {1000, 1200, {}}, // the same single price again
    };
    for (const Case& c : cases) {
        form.EdPriceFo->setValue(rials(c.fo));
        form.EdPriceMasraf->setValue(rials(c.masraf));
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        form.addPair();
        EXPECT_EQ(lastText(dialogs), c.message);
    }
    ASSERT_EQ(form.pairIds().size(), 2);
    EXPECT_EQ(count(u"KalaPrices"_s, u"K_Code = :K AND K_PriceFO = 10000000"_s, {{u"K"_s, kB}}), 2);
    // The price arrives as typed text with a thousands separator, and "1,500" is stored as raw
    // 15000000. The row number is an index into pairIds(), which is how the check below finds the
    // same record.
    form.editConsumerPrice(1, u"1,500"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT K_PriceMasraf FROM KalaPrices WHERE KP_ID = :I)sql"_s,
                     {{u"I"_s, form.pairIds()[1]}})
                  .toLongLong(),
              15000000);
    {
        ScriptedDialogs dialogs;
        // Deletion asks first: No leaves both pairs in place, and Yes in the next block removes
        // one.
        dialogs.answer(MrNo);
        form.deletePair(0);
    }
    EXPECT_EQ(form.pairIds().size(), 2);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        form.deletePair(0);
    }
    EXPECT_EQ(form.pairIds().size(), 1);
    // Choosing another item replaces the pairs on show, so the one still stored for kB must not
    // appear under kA.
    ASSERT_TRUE(form.chooseItem(kA));
    EXPECT_TRUE(form.pairIds().isEmpty());
}

// The TEST_P bodies above run only when the suite is given its parameters, which is done here for
// the engines.
OUTLET_ON_FORM_ENGINES(PriceFormsTest);

} // namespace
