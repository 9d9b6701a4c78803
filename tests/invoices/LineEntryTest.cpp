// Lines entered on the invoice form on both engines: the item-details dialog with the repeated-item
// rules and packages, the code box's "#" entries and scale labels, award lines, baskets and deleting.
#include "ItemDetailsFixture.h"

#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/StatusPanel.h"
#include "invoices/AwardLines.h"
#include "invoices/BasketLines.h"
#include "invoices/FactorKeys.h"
#include "invoices/FactorSideCommands.h"
#include "invoices/LineEntry.h"
#include "invoices/LineEntryKeys.h"
#include "invoices/UFactor.h"
#include "invoices/USearchBasket.h"
#include "parties/UTelPhone.h"
#include "server/core/ServerClock.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Drives a real invoice form and checks what each entry leaves in the temporary invoice tables, in
// the dialogs and in the form's widgets. A test opens the form with openInvoice, feeds it through
// the code box, a button or a shortcut, and reads the result back with lines(). Dialogs are
// answered by a script queued in the order they will appear, so the queue has to be ready before
// the action that opens them. Rights, company options, hooks and the server clock are shared by
// the whole process, so SetUp sets the starting values and TearDown withdraws what a test
// installed.
class LineEntryTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        // Both kinds of invoice used here, F_Fo and F_KH, get the right to make a new one, since
        // tests open either through the same helper.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access})
            r->insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
        // With 0 a repeated item is added without a question, so a test that doesn't set the rule
        // itself needs no dialog scripted for it.
        CoOptions.RepeatedItemAction = 0;
        CoOptions.Fo_DefKindKalaPrice = u"LI"_s;
        CoOptions.Fo_DefValueKalaPrice = u"RE"_s;
        // Money is stored in ten-thousandths of a rial: 12,000,000 / 10,000 = 1,200. The statement
        // has no WHERE, so every item gets this default price and a quick entry never lacks one
        // unless the test clears it.
        exec(uR"sql(UPDATE KalaId SET K_PrRe = 12000000)sql"_s); // 1,200 rials
    }
    void TearDown() override
    {
        // The form goes first, while the data modules it was opened with still exist. The global
        // FDM2 is then cleared before dm2 frees the object it points to, and the base fixture is
        // taken down last.
        form.reset();
        FDM2 = nullptr;
        dm2.reset();
        CounterPartyPickerHook.withdraw();
        // An empty function removes a clock set by a test; otherwise the fixed day would carry
        // over into the tests that follow.
        server::core::setServerClock({});
        ItemDetailsFixture::TearDown();
    }
    // Opens a new form of the given kind and selects the warehouse. The reference is valid until
    // the form is reset or openInvoice is called again. Loops reset the form themselves first,
    // because the assignment to the pointer builds the new form before it destroys the old one.
    TFFactor& openInvoice(Type_Factors kind, const QString& warehouse = kCtrl)
    {
        // The kind is chosen before the form is constructed, and the data sets are connected in
        // between, so the form starts with both in place.
        FDM1->Selected_Factor_Kind = kind;
        // The warehouses made by the fixture.
        FDM1->ConnectFDM1DataSet();
        form = std::make_unique<TFFactor>();
        // findData gives -1 for a warehouse that is not in the list, which would leave nothing
        // selected; the check on the next line reports that. It is an EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        form->cxLookupAnbar->setCurrentIndex(form->cxLookupAnbar->findData(warehouse));
        EXPECT_EQ(invoices::FormWarehouse(*form), warehouse);
        return *form;
    }
    // Reads the rows of the open form's temporary invoice straight from the database, not from the
    // grid, so no refresh is needed first. Kind "F" is the item lines and "A" the award lines. The
    // order by RowID lets tests address rows by position. A form must be open, as its TmpFaktorID
    // is used.
    engine::ResultSet lines(const QString& kind = u"F"_s)
    {
        return y->year->query(uR"sql(
            SELECT RowID, A_Code, K_Code, K_Qty1, K_Qty2, Price, Takhfif, K_Tax, K_Width, K_Num, K_Desc, KAward_PId
            FROM TmpDFactor WHERE Id = :H AND K_Kind = :Kind ORDER BY RowID)sql"_s,
                              {{u"H"_s, form->TmpFaktorID}, {u"Kind"_s, kind}});
    }
    // Calls the handler of the code box directly after setting its text, so no key event, focus or
    // visible window is needed.
    void enter(const QString& text)
    {
        form->EdCode->setText(text);
        invoices::CodeEntered(*form);
    }
    // The dialog's answer: the quantity (in packages when `packages`), a price, OK.
    static testsupport::ScriptedModalRunner::Answer confirm(double qty, bool packages = false,
                                                            double* shownQty = nullptr)
    {
        // The lambda copies its captures, including the pointer shownQty, so the variable behind
        // it must live until the dialog has been answered. The cast to a reference throws when
        // some other dialog turns up in this place of the script.
        return [=](QDialog& shown) {
            auto& d = dynamic_cast<TFSelectKala&>(shown);
            d.FormShow();
            // Read after FormShow has filled the fields and before the new quantity is typed over
            // it; this value tells an edit of an existing line from a new one.
            if (shownQty)
                *shownQty = d.CxQuantity->value();
            type(d.CxQuantity, qty);
            if (packages)
                d.ChooseUnit(true);
            type(d.CxUnitPrice, 1000);
            d.CalcSumPrice();
            d.OkClick();
            return d.result();
        };
    }
    // A scale layout read from Options_BAB as the workstation reads it.
    void scaleLayout(bool priceInRials)
    {
        // Positions count from 1. In the 17 digits 21 12345 12 345 15000 the item code starts at
        // 3, the whole part of the weight at 8, its decimals at 10 and the price at 13. A label
        // used in a test has to keep to this layout.
        exec(uR"sql(
            INSERT INTO Options_BAB (BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_KCodeSP, BAB_KCodeLen,
                BAB_WeightLen, BAB_IntSP, BAB_IntLen, BAB_DecSP, BAB_DecLen, BAB_KPriceSP, BAB_KPriceLen,
                BAB_KPriceIsRial)
            VALUES (1, 21, 17, 3, 5, 5, 8, 2, 10, 3, 13, 5, :R))sql"_s,
             {{u"R"_s, priceInRials ? 1 : 0}});
        dm2 = std::make_unique<TFDM2>();
        // The connection comes before RefreshOptionBAB, which reads the layout just inserted. The
        // global pointer is set only when the options are loaded; dm2 remains the owner.
        dm2->Ms_OptionsBAB->setConnection(FDM1->MSConnection1);
        dm2->RefreshOptionBAB();
        FDM2 = dm2.get();
    }
    void openingValue(const QString& kCode, double qty, double value)
    {
        // The value is per unit, not for the whole quantity: 10 units with 300 make an award line
        // priced at 300 rials. No warehouse is named, so each Inventory row of the item is
        // changed, and an item without such a row is left as it is.
        exec(uR"sql(UPDATE Inventory SET BYearMojodi = :Q, BYearArzesh = :V WHERE K_Code = :K)sql"_s,
             {{u"Q"_s, qty}, {u"V"_s, money(value)}, {u"K"_s, kCode}});
    }
    void awardRule(int id, const QString& item, double target)
    {
        // The dates span 1300 to 1499 in the solar calendar, so the rule is in force whatever the
        // day of the run. A target of 10 gives one step for each full ten units; the rule that
        // works by bands is written with a target of 0.
        exec(uR"sql(
            INSERT INTO Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate, Awh_IsActive, Awh_FoKind)
            VALUES (:Id, :K, :T, '1300/01/01', '1499/12/29', 1, 'fo'))sql"_s,
             {{u"Id"_s, id}, {u"K"_s, item}, {u"T"_s, target}});
    }
    void awardItem(int rule, const QString& item, double qty, double from = 0, double to = 0,
                   const QString& warehouse = {})
    {
        // The band columns limit the sold quantity for which this item is given; 0 to 0 is used
        // with a rule that goes by its target. An award without a warehouse is stored as a typed
        // NULL, not as an empty text.
        exec(uR"sql(
            INSERT INTO Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_A_Code, Awd_Qty, Awh_BOFRange, Awh_EOFRange)
            VALUES (:H, :K, :A, :Q, :F, :T))sql"_s,
             {{u"H"_s, rule},
              {u"K"_s, item},
              {u"A"_s, warehouse.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(warehouse)},
              {u"Q"_s, qty},
              {u"F"_s, from},
              {u"T"_s, to}});
    }
    // A key of the form, as its shortcut runs it.
    static void press(QWidget& form, const QKeySequence& key)
    {
        // Emits the shortcut's signal directly, so the handler runs even if the window is not
        // active or the shortcut is disabled, and any condition has to be checked by the handler
        // itself. Only shortcuts whose parent is the form count, which leaves out those of its
        // child widgets. A key that matches none does nothing and reports nothing.
        for (QShortcut* s : form.findChildren<QShortcut*>())
            if (s->key() == key && s->parent() == &form)
                emit s->activated();
    }
    static double qty(const engine::ResultSet& r, int row) { return r.value(row, u"K_Qty1"_s).toDouble(); }
    static Currency price(const engine::ResultSet& r, int row)
    {
        return gridkit::moneyValueOf(r.value(row, u"Price"_s));
    }

    // Owned here so that lines() can find the current invoice. The references tests hold come from
    // this pointer and end with it.
    std::unique_ptr<TFFactor> form;
    // Stays empty unless scaleLayout was called; FDM2 points into it without owning it.
    std::unique_ptr<TFDM2> dm2;
};

// Each case starts with a line of 2 and enters 5 for the same item through the dialog. Editing
// replaces the quantity, giving 5 and not 7, and the dialog shows the old 2; adding leaves 2 and 5
// as separate lines, and the dialog starts at 0.
TEST_P(LineEntryTest, RepeatedItemByTheCompanysRule)
{
    struct Case {
        const char* name;
        quint8 rule; // A 0, N 1, Q 2
        int yesNo;   // the answer to the question of "Q"
        std::vector<double> expected;
        double shown; // the quantity the dialog showed
    };
    const std::vector<Case> cases{
        {"N edits the line", 1, 0, {5}, 2},
        {"Q Yes adds a second line", 2, MrYes, {2, 5}, 0},
        {"Q No edits the line", 2, MrNo, {5}, 2},
        {"A adds without a message", 0, 0, {2, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openInvoice(F_Fo);
        // Put back for each case, because the case before left its own rule in force and the first
        // entry must not ask anything.
        CoOptions.RepeatedItemAction = 0;
        enter(kUnit + u"#2"_s);
        CoOptions.RepeatedItemAction = c.rule;
        ScriptedDialogs dialogs;
        // The message or question comes before the item dialog, so its answer is queued first.
        // With rule 0 there is neither, and the only dialog shown is the item dialog.
        if (c.rule == 1)
            dialogs.answer(MrOk);
        if (c.rule == 2)
            dialogs.answer(c.yesNo);
        // Starts at a value no case expects, so a dialog that never ran cannot pass for one that
        // showed 0.
        double shown = -1;
        dialogs.answer(confirm(5, false, &shown));
        EXPECT_TRUE(invoices::EnterItemWithDialog(*form, kCtrl, kUnit));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialogs.shown().size(), c.rule == 0 ? 1u : 2u);
        const auto r = lines();
        ASSERT_EQ(r.rowCount(), int(c.expected.size()));
        for (int i = 0; i < r.rowCount(); ++i)
            EXPECT_EQ(qty(r, i), c.expected[i]);
        EXPECT_EQ(form->lineCount(), int(c.expected.size()));
        form.reset();
    }
}

// The boxed item holds 12 base units to the package: 24 packages become 24 x 12 = 288 in K_Qty1,
// with the 24 kept in K_Qty2. The price stays per base unit, so the header's sum is 288 x 1,000 =
// 288,000 rials.
TEST_P(LineEntryTest, PackagesAreStoredInBaseUnitsWithTheirCount)
{
    openInvoice(F_Fo, kFree);
    ScriptedDialogs dialogs;
    dialogs.answer(confirm(24, true));
    ASSERT_TRUE(invoices::EnterItemWithDialog(*form, kFree, kBoxed));
    const auto r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 288);
    EXPECT_EQ(r.value(0, u"K_Qty2"_s).toDouble(), 24);
    EXPECT_EQ(price(r, 0), rials(1000));
    EXPECT_EQ(gridkit::moneyValueOf(
                  scalar(u"SELECT Sum_Price FROM TmpHFactor WHERE Id = :H"_s, {{u"H"_s, form->TmpFaktorID}})),
              rials(288000));
}

// Unlike the dialog, which replaces the quantity of a line it edits, a second quick entry adds to
// it: 2 + 5 = 7.
TEST_P(LineEntryTest, QuickEntryAddsToTheLineAndRefusesAQuantityThatIsNoNumber)
{
    // Tax is switched on in three places: the company's options, the item and the form.
    CoOptions.TaxIsActive = true;
    exec(uR"sql(UPDATE KalaId SET HasTax = 1, TaxRate = 9, DutyRate = 0 WHERE K_Code = :K)sql"_s,
         {{u"K"_s, kUnit}});
    TFFactor& f = openInvoice(F_Fo);
    f.CalcTaxEnable = true;
    enter(kUnit + u"#2"_s);
    auto r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 2);
    EXPECT_EQ(price(r, 0), rials(1200)); // the default price: LI RE
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_Tax"_s)), CalcKalaTaxDuty(kUnit, {}, rials(1200), 2).tax);
    // Guards the comparison above it, which would also hold if both sides were zero.
    EXPECT_NE(gridkit::moneyValueOf(r.value(0, u"K_Tax"_s)), Currency());
    // Gives the line a package count and measures by hand, so that the next entry can be seen to
    // clear them: they no longer fit once the quantity has grown.
    exec(uR"sql(UPDATE TmpDFactor SET K_Qty2 = 1, K_Width = 3, K_Num = 4 WHERE Id = :H)sql"_s,
         {{u"H"_s, f.TmpFaktorID}});

    // The spaces before the code are ignored, so this finds the same item and the same line.
    enter(u"  "_s + kUnit + u"#5"_s);
    r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 7);
    EXPECT_EQ(r.value(0, u"K_Qty2"_s).toDouble(), 0);
    EXPECT_EQ(r.value(0, u"K_Width"_s).toDouble(), 0);
    EXPECT_EQ(r.value(0, u"K_Num"_s).toDouble(), 0);
    // The tax follows the new quantity.
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_Tax"_s)), CalcKalaTaxDuty(kUnit, {}, rials(1200), 7).tax);
    EXPECT_TRUE(f.EdCode->text().isEmpty());

    // Scripted only from here on, so the two entries above must have gone through without any
    // message.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    enter(kUnit + u"#abc"_s);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(messages(dialogs).value(0), invoices::BadQuantityText(u"abc"_s));
    // The refused text changes nothing: the quantity is still the 7 from before.
    EXPECT_EQ(qty(lines(), 0), 7);
}

TEST_P(LineEntryTest, UnknownQuickCodesAreCountedUntilANewInvoice)
{
    TFFactor& f = openInvoice(F_Fo);
    // No dialog is scripted: an unknown code is reported by the count and its label on the form,
    // not by a message, so a reader can go on scanning.
    for (int i = 0; i < 3; ++i)
        enter(u"NO-SUCH#2"_s);
    EXPECT_EQ(f.NotFoundBarcodeCount, 3);
    EXPECT_EQ(f.Label14->text(), invoices::NotFoundCountText(3));
    // The form is never shown in this test, so isVisible would be false for each of its widgets.
    // isVisibleTo asks whether the label would be visible if the form were.
    EXPECT_TRUE(f.Label14->isVisibleTo(&f));
    EXPECT_EQ(lines().rowCount(), 0);
    f.NewTmpFactor();
    EXPECT_EQ(f.NotFoundBarcodeCount, 0);
    EXPECT_FALSE(f.Label14->isVisibleTo(&f));
}

TEST_P(LineEntryTest, ScaleLabelsAddTheirWeightAtTheLabelsPrice)
{
    scaleLayout(false);
    // The five digits of the label are matched with K_CodeFani, not with the item's own code, so
    // the line that results carries kPoint.
    exec(uR"sql(UPDATE KalaId SET K_CodeFani = '12345' WHERE K_Code = :K)sql"_s, {{u"K"_s, kPoint}});
    TFFactor& f = openInvoice(F_Fo);
    // Reads as 21, item 12345, weight 12 and 345, price 15000: a quantity of 12.345 at 15,000 x 10
    // = 150,000 rials.
    enter(u"21123451234515000"_s);
    auto r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"K_Code"_s).toString(), kPoint);
    EXPECT_DOUBLE_EQ(qty(r, 0), 12.345);
    EXPECT_EQ(price(r, 0), rials(150000)); // not in rials: times ten
    enter(u"21123450100015000"_s);         // a second label of 1.000
    r = lines();
    // The second label has the same item and price and joins the first line: 12.345 + 1.000 =
    // 13.345. The quantities are doubles, hence the comparison with a tolerance.
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_DOUBLE_EQ(qty(r, 0), 13.345);
    EXPECT_EQ(price(r, 0), rials(150000));
    EXPECT_EQ(f.lineCount(), 1);
}

TEST_P(LineEntryTest, AScaleLabelWithoutAnyPriceWritesNothing)
{
    scaleLayout(true);
    // A price length of 0 means the label carries no price, and the item's default price is
    // cleared below, so neither source is left.
    exec(uR"sql(UPDATE Options_BAB SET BAB_KPriceLen = 0)sql"_s);
    // scaleLayout has already loaded the options, so the change made in the table has to be read
    // again to take effect.
    dm2->RefreshOptionBAB();
    exec(uR"sql(UPDATE KalaId SET K_CodeFani = '12345', K_PrRe = 0 WHERE K_Code = :K)sql"_s,
         {{u"K"_s, kPoint}});
    openInvoice(F_Fo);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    enter(u"21123451234500000"_s);
    EXPECT_EQ(messages(dialogs), QStringList{invoices::NoScalePriceText()});
    EXPECT_EQ(lines().rowCount(), 0);
}

// The first rule goes by target: 25 holds two full tens, so 2 x 1 boxed items are given and the
// remaining 5 count for nothing. The second goes by bands: a quantity of 7 lies in 1 to 10 and in
// 5 to 20 but not in 11 to 20, so two of its three items are given.
TEST_P(LineEntryTest, AwardStepsByTargetAndByBands)
{
    openingValue(kBoxed, 10, 300);
    openingValue(kModel, 10, 400);
    awardRule(1, kUnit, 10);
    awardItem(1, kBoxed, 1);
    awardRule(2, kPoint, 0);
    awardItem(2, kBoxed, 1, 1, 10);
    awardItem(2, kModel, 2, 5, 20);
    awardItem(2, kBoxed, 9, 11, 20); // another band
    TFFactor& f = openInvoice(F_Fo, kFree);
    enter(kUnit + u"#25"_s);
    auto a = lines(u"A"_s);
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(qty(a, 0), 2); // two steps of 10
    // An award line is priced at the opening value of the awarded item, not at its selling price
    // of 1,200.
    EXPECT_EQ(price(a, 0), rials(300));
    EXPECT_EQ(a.value(0, u"K_Desc"_s).toString(), u"کالاي جايزه"_s);
    // KAward_PId holds the RowID of the item line that earned the award. This link lets the
    // deletion below find the award lines that belong to it.
    EXPECT_EQ(a.value(0, u"KAward_PId"_s).toLongLong(), lines().value(0, u"RowID"_s).toLongLong());

    enter(kPoint + u"#7"_s);
    a = lines(u"A"_s);
    ASSERT_EQ(a.rowCount(), 3);
    EXPECT_EQ(a.value(1, u"K_Code"_s).toString(), kBoxed);
    EXPECT_EQ(qty(a, 1), 1);
    EXPECT_EQ(a.value(2, u"K_Code"_s).toString(), kModel);
    // In a band the award's quantity is given once and is not multiplied by the quantity sold: 2
    // for a sale of 7.
    EXPECT_EQ(qty(a, 2), 2);
    EXPECT_EQ(f.awardCount(), 3);
    // Award lines count nowhere in the totals.
    EXPECT_EQ(scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :H"_s, {{u"H"_s, f.TmpFaktorID}}).toInt(), 2);

    // Deleting a line takes its award lines with it.
    f.RefreshLines();
    // The delete button works on the current row of the grid, so the grid is refreshed and the row
    // chosen before the click. Row 0 is the line of 25, with one award; the two awards of the
    // other line remain.
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    f.findChild<QToolButton*>(u"SecDelete"_s)->click();
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(lines(u"A"_s).rowCount(), 2);
}

TEST_P(LineEntryTest, TheAwardGridsButtonsChangeAndDeleteAnAwardLine)
{
    openingValue(kBoxed, 10, 300);
    awardRule(1, kUnit, 10);
    awardItem(1, kBoxed, 1);
    TFFactor& f = openInvoice(F_Fo, kFree);
    enter(kUnit + u"#25"_s);
    ASSERT_EQ(lines(u"A"_s).rowCount(), 1);
    // Looks the button up again on each call, in the last column of the first award row, so no
    // pointer to a cell's widget is kept across a change of the lines. Gives null when the cell
    // holds no widget.
    const auto button = [&f](const QString& name) {
        QWidget* cell =
            f.TvAward->indexWidget(f.TvAward->model()->index(0, f.TvAward->model()->columnCount() - 1));
        return cell ? cell->findChild<QToolButton*>(name) : nullptr;
    };
    ASSERT_NE(button(u"AwardEdit"_s), nullptr);
    EXPECT_EQ(button(u"AwardEdit"_s)->text(), u"اصلاح"_s);
    {
        ScriptedDialogs dialogs;
        // Two dialogs follow one click: the box for the new quantity, then the message that the
        // change was made. The award, first 2 by the rule, becomes 4 and is not held to the rule
        // again.
        dialogs.answer([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"اصلاح جايزه"_s);
            d.findChild<AmountEdit*>(u"Edit"_s)->setValue(Currency::fromUnits(4));
            d.findChild<QPushButton*>(u"OKButton"_s)->click();
            return d.result();
        });
        dialogs.answer(MrOk);
        button(u"AwardEdit"_s)->click();
        EXPECT_EQ(qty(lines(u"A"_s), 0), 4);
        EXPECT_EQ(messages(dialogs).back(), u"جايزه مورد نظر بدرستي اصلاح شد"_s);
    }
    {
        ScriptedDialogs dialogs;
        // Answering No ends it there, without a second message; the answers for the real deletion
        // are queued only after that has been checked.
        dialogs.answer(MrNo);
        button(u"AwardDelete"_s)->click();
        EXPECT_EQ(lines(u"A"_s).rowCount(), 1);
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        button(u"AwardDelete"_s)->click();
        EXPECT_EQ(lines(u"A"_s).rowCount(), 0);
        EXPECT_EQ(messages(dialogs).back(), u"جايزه مورد نظر بدرستي حذف شد"_s);
    }
    EXPECT_EQ(lines().rowCount(), 1); // the item line stays
}

// With a target of 1, one unit sold awards ten boxed items. Whether they are in stock matters only
// in the controlled warehouse and for an item not supplied from outside, while a cost of zero is
// refused even in a warehouse without stock control. The item line itself is kept in each case.
TEST_P(LineEntryTest, ShortAndZeroCostAwardsAreRefused)
{
    struct Case {
        const char* name;
        QString warehouse;
        bool external;
        double cost;
        QString message; // empty: the award is added
    };
    const std::vector<Case> cases{
        {"short in a controlled warehouse", kCtrl, false, 300, invoices::AwardStockShortText()},
        {"short in a free warehouse", kFree, false, 300, {}},
        {"external supply is never short", kCtrl, true, 300, {}},
        {"zero cost", kFree, false, 0, invoices::AwardZeroCostText()},
    };
    awardRule(1, kUnit, 1);
    awardItem(1, kBoxed, 10); // ten awarded, six held
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cost and kind of supply are written anew for each case, since the cases share one
        // database; the 'I' branch puts the provider's kind and code back after the external case.
        openingValue(kBoxed, 10, c.cost);
        exec(
            c.external
                ? uR"sql(UPDATE KalaId SET K_ProviderKind = 'E', K_Type = 'EG', K_ProviderCode = 1 WHERE K_Code = :K)sql"_s
                : uR"sql(UPDATE KalaId SET K_ProviderKind = 'I', K_ProviderCode = NULL WHERE K_Code = :K)sql"_s,
            {{u"K"_s, kBoxed}});
        openInvoice(F_Fo, c.warehouse);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        enter(kUnit + u"#1"_s);
        EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(lines(u"A"_s).rowCount(), c.message.isEmpty() ? 1 : 0);
        EXPECT_EQ(lines().rowCount(), 1);
        form.reset();
    }
}

TEST_P(LineEntryTest, BasketLinesTimesTheCountAndAMissingItemToldOnce)
{
    // This item is in the basket but cannot be added to the invoice; it is there to bring up the
    // message about missing items.
    addKala(u"90-009"_s, u"کالاي بي انبار"_s, {});
    // The year's own keys (one per shortcut letter) make way for the fixture's.
    exec(uR"sql(DELETE FROM Pos_Key_Redifinition)sql"_s);
    exec(uR"sql(
        INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, P_BasketName, Pos_IsBasket)
        VALUES (1, 'a', 'A', 'سبد صبحانه', 1))sql"_s);
    for (const auto& [k, q, p] :
         {std::tuple{kUnit, 2.0, 1000.0}, {u"90-009"_s, 1.0, 700.0}, {kBoxed, 1.0, 5000.0}})
        exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (1, :K, :Q, :P))sql"_s,
             {{u"K"_s, k}, {u"Q"_s, q}, {u"P"_s, money(p)}});
    TFFactor& f = openInvoice(F_Fo);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The basket is named by its row id here, with an empty key, and taken three times. The result
    // counts the lines added: 2 of the 3 items. Quantities are multiplied, 2 x 3 = 6 and 1 x 3 =
    // 3, but the basket's prices are not.
    EXPECT_EQ(invoices::AddBasketLines(f, QString(), 1, 3), 2);
    EXPECT_EQ(messages(dialogs), QStringList{lineentry::BasketItemsMissingMessage({u"90-009"_s})});
    auto r = lines();
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, u"K_Code"_s).toString(), kUnit);
    EXPECT_EQ(qty(r, 0), 6);
    EXPECT_EQ(price(r, 0), rials(1000));
    EXPECT_EQ(qty(r, 1), 3);
    // With 12 units to the package, 3 units are 3 / 12 = 0.25 of one.
    EXPECT_EQ(r.value(1, u"K_Qty2"_s).toDouble(), 0.25); // the package count follows the line's quantity
    EXPECT_EQ(price(r, 1), rials(5000));

    // By the key, typed in either case.
    ScriptedDialogs again;
    again.answer(MrOk);
    EXPECT_EQ(invoices::AddBasketLines(f, u"A"_s, 0, 1), 2);
    // The same items are added as new lines, 2 + 2 = 4, not joined to those already there as a
    // quick entry would do.
    EXPECT_EQ(lines().rowCount(), 4);
}

// Invoice rules ("A") and goods rules ("L") work together: the line is discounted by the goods
// rule, but only while an invoice rule is in force. The invoice rule is then the scenario found,
// whatever the priorities; without one it is the goods rule of the highest priority, and the
// basket keeps its price of 1,000.
TEST_P(LineEntryTest, TheBasketsDiscountFollowsTheRuleInForce)
{
    // Ten in the morning of a fixed day, so a rule's times can have passed.
    server::core::setServerClock([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); });
    // Taken after the clock is set, so the rules' dates and the moment they are tested against
    // come from the same fixed day.
    const QString today = server::core::serverNow().solarDate;
    struct Rule {
        int id;
        const char* kind;
        int active;
        int priority;
        const char* toTime;
        double perUnit; // the listed item's discount of an "L" rule
    };
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        qint64 scenario;
        double price; // of the basket line, after the discount of one basket's quantity
    };
    // The expected price is 1,000 less the goods rule's amount: 1,000 - 100 = 900, or 1,000 - 300
    // = 700 when the rule of priority 5 wins over that of priority 1. The 50 written for an
    // invoice rule is not part of it.
    const std::vector<Case> cases{
        {"an invoice rule in force discounts the basket by the goods rule",
         {{1, "A", 1, 0, "23:59:00", 0}, {2, "L", 1, 1, "23:59:00", 100}},
         1,
         900},
        {"an inactive invoice rule no longer applies",
         {{1, "A", 0, 0, "23:59:00", 0}, {2, "L", 1, 1, "23:59:00", 100}},
         2,
         1000},
        {"an invoice rule whose end time has passed no longer applies",
         {{1, "A", 1, 0, "09:00:00", 0}, {2, "L", 1, 1, "23:59:00", 100}},
         2,
         1000},
        {"the goods rule of the higher priority is the scenario, and a goods rule leaves the basket",
         {{1, "L", 1, 1, "23:59:00", 100}, {2, "L", 1, 5, "23:59:00", 300}},
         2,
         1000},
        {"the line discount is the higher-priority goods rule's",
         {{1, "A", 1, 0, "23:59:00", 0}, {2, "L", 1, 5, "23:59:00", 300}, {3, "L", 1, 1, "23:59:00", 100}},
         1,
         700},
    };
    exec(uR"sql(DELETE FROM Pos_Key_Redifinition)sql"_s);
    exec(uR"sql(
        INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, P_BasketName, Pos_IsBasket, B_Takhfifable)
        VALUES (1, 'a', 'A', 'سبد تخفيف دار', 1, 1))sql"_s);
    exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (1, :K, 2, :P))sql"_s,
         {{u"K"_s, kUnit}, {u"P"_s, money(1000)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Details go before their headers, and both are emptied for each case, so the rules of one
        // case do not count in the next.
        exec(uR"sql(DELETE FROM TilleryDiscount_D)sql"_s);
        exec(uR"sql(DELETE FROM TilleryDiscount_H)sql"_s);
        // Written directly: the rule writers keep an invoice rule off the goods rules' days.
        for (const Rule& r : c.rules) {
            exec(uR"sql(
                INSERT INTO TilleryDiscount_H (RD_ID, Dis_Note, Dis_IsActive, Dis_FromDate, Dis_ToDate,
                    Dis_FromTime, Dis_ToTime, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty, Dis_Priority)
                VALUES (:Id, 'rule', :Act, :D, :D, '00:01:00', :To, :Kind, 0, :Q, :Pr))sql"_s,
                 {{u"Id"_s, r.id},
                  {u"Act"_s, r.active},
                  {u"D"_s, today},
                  {u"To"_s, QString::fromLatin1(r.toTime)},
                  {u"Kind"_s, QString::fromLatin1(r.kind)},
                  {u"Q"_s, money(r.kind == std::string_view("A") ? 50 : 0)},
                  {u"Pr"_s, r.priority}});
            // Only a goods rule with an amount gets a detail row; the invoice rules have 0 here
            // and are skipped.
            if (r.perUnit > 0)
                exec(uR"sql(INSERT INTO TilleryDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty)
                            VALUES (:Id, :K, 0, :Q))sql"_s,
                     {{u"Id"_s, r.id}, {u"K"_s, kUnit}, {u"Q"_s, money(r.perUnit)}});
        }
        TFFactor& f = openInvoice(F_Fo);
        EXPECT_EQ(invoices::FindTilleryDiscount().id, c.scenario);
        ASSERT_EQ(invoices::AddBasketLines(f, QString(), 1, 1), 1);
        EXPECT_EQ(price(lines(), 0), rials(c.price));
        form.reset();
    }
}

// The line is entered in the free warehouse with 5, below the target of 10, so it earns nothing.
// Raising it to 25 through the edit gives it the award it would have had on entry: two steps, 2
// items.
TEST_P(LineEntryTest, EditingALineFollowsItsWarehouseAndGivesItsAwardsAgain)
{
    openingValue(kBoxed, 10, 300);
    awardRule(1, kUnit, 10);
    awardItem(1, kBoxed, 1);
    TFFactor& f = openInvoice(F_Fo, kFree);
    enter(kUnit + u"#5"_s);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(lines(u"A"_s).rowCount(), 0);
    // The form is moved to another warehouse on purpose. The edit has to bring it back to the
    // line's own; otherwise the line would be saved under the controlled one.
    f.cxLookupAnbar->setCurrentIndex(f.cxLookupAnbar->findData(kCtrl));
    f.RefreshLines();
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    ScriptedDialogs dialogs;
    // No price is typed: only the quantity changes. The sum is worked out before OK, as the
    // confirm helper does it.
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<TFSelectKala&>(shown);
        d.FormShow();
        EXPECT_EQ(d.CxQuantity->value(), 5);
        type(d.CxQuantity, 25);
        d.CalcSumPrice();
        d.OkClick();
        return d.result();
    });
    press(f, QKeySequence(Qt::Key_F4));
    EXPECT_EQ(invoices::FormWarehouse(f), kFree);
    const auto r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 25);
    EXPECT_EQ(r.value(0, u"A_Code"_s).toString(), kFree);
    const auto a = lines(u"A"_s);
    ASSERT_EQ(a.rowCount(), 1);
    EXPECT_EQ(qty(a, 0), 2); // two steps of 10
    // The edited line is still the current one afterwards, so the user can go on from the same
    // place.
    EXPECT_EQ(f.TvKala->currentIndex().row(), 0);
}

TEST_P(LineEntryTest, ATrackedItemIsEditedOnASaleOnlyWithStockAndInItsWarehouse)
{
    TFFactor& f = openInvoice(F_Fo);
    // Written directly, with a fixed RowID by which the last check can find the line again. The
    // price of 10,000,000 is 1,000 rials.
    exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
        VALUES (601, :H, 'F', :A, :K, 2, 10000000, 0))sql"_s,
         {{u"H"_s, f.TmpFaktorID}, {u"A"_s, kCtrl}, {u"K"_s, kModel}});
    f.RefreshLines();
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    {
        // With stock: the dialog opens, its warehouse fixed.
        ScriptedDialogs dialogs;
        bool warehouseFixed = false;
        // The state of the warehouse box is taken while the dialog is open. Rejecting it leaves
        // the line as it was for the second half of the test.
        dialogs.answer([&](QDialog& shown) {
            warehouseFixed = !dynamic_cast<TFSelectKala&>(shown).Co_Anbar->isEnabled();
            return int(QDialog::Rejected);
        });
        f.findChild<QToolButton*>(u"SecEdit"_s)->click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(warehouseFixed);
    }
    // Only the stock in the line's own warehouse is emptied, because that is where the edit looks.
    // The message then takes the place of the dialog.
    exec(uR"sql(UPDATE Inventory SET Mojodi = 0 WHERE K_Code = :K AND A_Code = :A)sql"_s,
         {{u"K"_s, kModel}, {u"A"_s, kCtrl}});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.findChild<QToolButton*>(u"SecEdit"_s)->click();
    EXPECT_EQ(messages(dialogs), QStringList{plain(invoices::TrackedWithoutStockText())});
    ASSERT_EQ(dialogs.shown().size(), 1u); // no item-details dialog
    EXPECT_EQ(scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE RowID = 601"_s).toDouble(), 2);
}

// The lines are rows 0, 1 and 2, with the searched word in 0 and 2. The first press stops at row
// 0, although it is already the current one, the second goes on to 2, the third reports that
// nothing was found and stays, and the next search begins again at 0.
TEST_P(LineEntryTest, OnTheAwardLinesShiftF7SearchesTheLinesAndShiftF6GoesToTheDescription)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    // Two items whose names hold "عددي"... only the first and the third.
    exec(uR"sql(UPDATE KalaId SET K_Name1 = 'کالاي عددي دوم' WHERE K_Code = :K)sql"_s, {{u"K"_s, kPoint}});
    for (const QString& k : {kUnit, kBoxed, kPoint})
        enter(k + u"#1"_s);
    f.RefreshLines();
    ASSERT_EQ(f.lineRows()->rowCount(), 3);
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    f.Edsearch->setText(u"عددي"_s);
    const QKeySequence shiftF7(Qt::SHIFT | Qt::Key_F7);
    ScriptedDialogs dialogs;
    for (int expected : {0, 2}) {
        // Set again on each round, because a search leads back to the page of item lines, and it
        // is the key's action on the award page that is tested.
        f.PageLines->setCurrentWidget(f.TbAward);
        press(f, shiftF7);
        EXPECT_EQ(f.PageLines->currentIndex(), 0);
        EXPECT_EQ(f.TvKala->currentIndex().row(), expected);
        // The column is known by its caption, so the check survives a change in the order of the
        // columns.
        EXPECT_EQ(f.lineRows()->headerData(f.TvKala->currentIndex().column(), Qt::Horizontal).toString(),
                  u"نام کالا"_s);
    }
    // Queued only now: the two searches before had to succeed without a message.
    dialogs.answer(MrOk);
    f.PageLines->setCurrentWidget(f.TbAward);
    press(f, shiftF7);
    EXPECT_EQ(messages(dialogs), QStringList{invoices::SearchNotFoundText()});
    EXPECT_EQ(f.TvKala->currentIndex().row(), 2);
    // The search then starts over.
    press(f, QKeySequence(Qt::Key_F7));
    EXPECT_EQ(f.TvKala->currentIndex().row(), 0);

    // The award lines' Shift+F6 is F6: the description, not the model rows.
    f.PageLines->setCurrentWidget(f.TbAward);
    press(f, QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // Still the one message from the failed search, so this key opened no dialog. The form's own
    // focusWidget is asked because it also works while the window is not active.
    EXPECT_EQ(messages(dialogs).size(), 1);
    EXPECT_EQ(f.focusWidget(), f.cxTextEdit2);
}

// The second basket has a heading but no items, so the picker lists one of the two. Filtering by
// the empty basket's name gives none: the filter only narrows the list and does not bring that
// basket back.
TEST_P(LineEntryTest, TheBasketPickerListsOnlyBasketsWithItems)
{
    // The year's own keys (one per shortcut letter) make way for the fixture's.
    exec(uR"sql(DELETE FROM Pos_Key_Redifinition)sql"_s);
    exec(uR"sql(
        INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, P_BasketName, Pos_IsBasket)
        VALUES (1, 'a', 'A', 'سبد صبحانه', 1), (2, 'b', 'B', 'سبد خالي', 1))sql"_s);
    exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (1, :K, 2, 10000000))sql"_s,
         {{u"K"_s, kUnit}});
    TFFactor& f = openInvoice(F_Fo);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<TFSearchBasket&>(shown);
        EXPECT_EQ(p.basketCount(), 1);
        p.Ed_Filter->setText(u"خالي"_s);
        EXPECT_EQ(p.basketCount(), 0);
        p.Ed_Filter->clear();
        // Four baskets with 2 units each make a line of 4 x 2 = 8.
        p.Ed_DefualtNum->setText(u"4"_s);
        p.Confirm();
        return p.result();
    });
    f.findChild<QToolButton*>(u"SecBasket"_s)->click();
    const auto r = lines();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(qty(r, 0), 8);
}

// The form's own keys and views: the variant sections answer their keys only while they take clicks, and
// a sale's Shift+F5 falls back to the barcode-reader box.
TEST_P(LineEntryTest, VariantKeysNeedTheirSectionAndShiftF5FallsBackToTheBarcodeBox)
{
    for (Type_Factors kind : {F_Fo, F_KH}) {
        SCOPED_TRACE(int(kind));
        TFFactor& f = openInvoice(kind, kFree);
        enter(kModel + u"#1"_s);
        f.RefreshLines();
        ASSERT_EQ(f.lineRows()->rowCount(), 1);
        f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
        EXPECT_TRUE(invoices::SectionAcceptsClicks(f, invoices::SecModelView));
        // The variant column's button of the model opens the line's model rows.
        QWidget* cell = f.TvKala->indexWidget(
            f.lineRows()->index(0, gridkit::columnOfKey(*f.TvKala, u"vKala_KalaDetail"_s)));
        ASSERT_NE(cell, nullptr);
        QStringList captions;
        for (const QToolButton* b : cell->findChildren<QToolButton*>())
            captions << b->text();
        EXPECT_EQ(captions, QStringList{u"طرح"_s});
        {
            ScriptedDialogs viewer;
            viewer.answer(int(QDialog::Rejected));
            cell->findChild<QToolButton*>()->click();
            EXPECT_EQ(viewer.shown().size(), 1u);
        }
        // A disabled section: its key opens nothing (no dialog is scripted, so one would fail the test).
        f.findChild<QToolButton*>(u"SecModel"_s)->setEnabled(false);
        EXPECT_FALSE(invoices::SectionAcceptsClicks(f, invoices::SecModelView));
        ScriptedDialogs none;
        press(f, QKeySequence(Qt::SHIFT | Qt::Key_F6));
        EXPECT_TRUE(none.shown().empty());
        // The details section is hidden for this business: a sale shows and focuses the reader box.
        ASSERT_FALSE(invoices::SectionAcceptsClicks(f, invoices::SecDetailsView));
        // The box is hidden and another side page chosen beforehand, so that both effects of the
        // key can be seen. Only the sale changes them; with F_KH both stay as they are.
        f.GBarcodeSearch->setVisible(false);
        f.PageSide->setCurrentWidget(f.TbExpense);
        press(f, QKeySequence(Qt::SHIFT | Qt::Key_F5));
        // isHidden tells whether the widget itself was hidden, which can be read although the form
        // is not on the screen.
        EXPECT_EQ(!f.GBarcodeSearch->isHidden(), kind == F_Fo);
        EXPECT_EQ(f.PageSide->currentWidget() == f.TbSearch, kind == F_Fo);
        // On the award lines the tool bar is away: nothing at all.
        f.GBarcodeSearch->setVisible(false);
        f.PageLines->setCurrentWidget(f.TbAward);
        press(f, QKeySequence(Qt::SHIFT | Qt::Key_F5));
        EXPECT_TRUE(f.GBarcodeSearch->isHidden());
        form.reset();
    }
}

// The profit is the lines' 600 + 400, less the invoice discount of 50 and the costs of 100: 850.
// The line discount of 30 is not taken off again.
TEST_P(LineEntryTest, TheProfitViewShowsTheSalesProfitToWhoMaySeeIt)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    enter(kUnit + u"#2"_s);
    enter(kBoxed + u"#1"_s);
    // Line profits 600 + 400, line discounts 30, an invoice discount of 50, costs of 100.
    exec(uR"sql(UPDATE TmpDFactor SET K_Profit = :P, Takhfif = :T WHERE Id = :H AND K_Code = :K)sql"_s,
         {{u"P"_s, money(600)}, {u"T"_s, money(30)}, {u"H"_s, f.TmpFaktorID}, {u"K"_s, kUnit}});
    exec(uR"sql(UPDATE TmpDFactor SET K_Profit = :P, Takhfif = 0 WHERE Id = :H AND K_Code = :K)sql"_s,
         {{u"P"_s, money(400)}, {u"H"_s, f.TmpFaktorID}, {u"K"_s, kBoxed}});
    exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = :D WHERE Id = :H)sql"_s,
         {{u"D"_s, money(50)}, {u"H"_s, f.TmpFaktorID}});
    f.Hazine = rials(100);
    EXPECT_EQ(invoices::CalcInvoiceProfit(f), rials(850));

    // Without the right the call returns false before any dialog opens; none is scripted at this
    // point.
    CurrentAccess.User_CanSeeProfit_InFo = false;
    EXPECT_FALSE(invoices::ShowProfitView(f));
    CurrentAccess.User_CanSeeProfit_InFo = true;
    QString shown;
    ScriptedDialogs dialogs;
    dialogs.answer([&shown](QDialog& d) {
        if (auto* profit = d.findChild<QLineEdit*>(u"Profit"_s))
            shown = profit->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(invoices::ShowProfitView(f));
    EXPECT_EQ(shown, rials(850).formatGrouped());
    CurrentAccess.User_CanSeeProfit_InFo = false;
    form.reset();

    // "*" on a purchase does nothing, whoever presses it.
    TFFactor& purchase = openInvoice(F_KH, kFree);
    // The right is granted so that the refusal can only come from the kind of invoice. It is
    // withdrawn afterwards, as the access object is shared.
    CurrentAccess.User_CanSeeProfit_InFo = true;
    EXPECT_FALSE(invoices::ShowProfitView(purchase));
    CurrentAccess.User_CanSeeProfit_InFo = false;
}

TEST_P(LineEntryTest, TheRemindersBalloonIsOneAndGoesWhenGoodsAreAddedOrThePartyPicked)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    invoices::ShowGuyReminder(f, QString(), invoices::ReminderTitle(), f.Label12);
    EXPECT_EQ(invoices::FactorAssistant(f), nullptr) << "no balloon without a reminder";
    invoices::ShowGuyReminder(f, u"چک برگشتي دارد"_s, invoices::ReminderTitle(), f.Label12);
    // The second reminder takes the place of the first, which is why only its text is found below.
    invoices::ShowGuyReminder(f, u"تسويه تا آخر ماه"_s, invoices::ReminderTitle(), f.Label12);
    ASSERT_NE(invoices::FactorAssistant(f), nullptr);
    // No events are processed in between, so an old balloon that was merely waiting for its
    // deletion, still attached to the form, would be counted here too.
    EXPECT_EQ(f.findChildren<QFrame*>(u"FactorAssist"_s).size(), 1);
    EXPECT_EQ(invoices::FactorAssistant(f)->layoutDirection(), Qt::RightToLeft);
    QStringList texts;
    for (const QLabel* l : invoices::FactorAssistant(f)->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_EQ(texts, (QStringList{u"يادآوري :"_s, u"تسويه تا آخر ماه"_s}));
    // Adding goods closes it (the picker itself is another folder's: here it says so).
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    invoices::RunLineSection(f, invoices::SecAddKala);
    EXPECT_EQ(invoices::FactorAssistant(f), nullptr);
    invoices::ShowGuyReminder(f, u"تسويه تا آخر ماه"_s, invoices::ReminderTitle(), f.Label12);
    // Closing the form takes the balloon with it as well, so a new one is shown first.
    EXPECT_TRUE(f.FormClose());
    EXPECT_EQ(invoices::FactorAssistant(f), nullptr);
}

TEST_P(LineEntryTest, F9OpensTheStatementOfAPartyOrAnEmployeeOnly)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    QStringList called;
    for (const QString& op : {u"ViewGuysBill"_s, u"ViewPersonnelBill"_s})
        RegisterFormOperation(op, [&called, op](const QVariantList& a) {
            called << op + u':' + a.value(0).toString() + u':' + a.value(1).toString();
            return QVariant();
        });
    // The kind of counter-party decides which statement opens. For an account, or with none
    // chosen, the expected text is empty: nothing may be called.
    const struct {
        CT_Type type;
        const char* expected;
    } cases[] = {{Ct_GuyCode, "ViewGuysBill:00007:نام خريدار"},
                 {Ct_PersonnelCode, "ViewPersonnelBill:00007:نام خريدار"},
                 {Ct_AccCode, ""},
                 {Ct_NonSelected, ""}};
    for (const auto& c : cases) {
        called.clear();
        f.CodeTarafHesabType = c.type;
        f.GuyCodeTarafHesab = u"00007"_s;
        f.NameTarafHesab = u"نام خريدار"_s;
        f.Label12->setText(u"نام خريدار"_s);
        press(f, QKeySequence(Qt::Key_F9));
        // The expected texts hold Persian letters in a narrow string, so they are read as UTF-8;
        // fromLatin1 would garble them.
        EXPECT_EQ(called.join(u'|'), QString::fromUtf8(c.expected)) << int(c.type);
    }
    UnregisterForm(u"ViewGuysBill"_s);
    UnregisterForm(u"ViewPersonnelBill"_s);
}

TEST_P(LineEntryTest, BasketKeysAndTheStockViewsRight)
{
    exec(uR"sql(DELETE FROM Pos_Key_Redifinition)sql"_s);
    exec(uR"sql(
        INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, P_BasketName, Pos_IsBasket)
        VALUES (1, 'q', 'Q', 'سبد', 1))sql"_s);
    exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (1, :K, 2, :P))sql"_s,
         {{u"K"_s, kUnit}, {u"P"_s, money(1000)}});
    TFFactor& f = openInvoice(F_Fo, kFree);
    // The modifiers must be exactly Ctrl+Shift: Ctrl alone and Ctrl+Shift+Alt are both turned
    // down, and neither leaves a line behind.
    EXPECT_FALSE(invoices::AddBasketOfKey(f, Qt::Key_Q, Qt::ControlModifier));
    EXPECT_FALSE(
        invoices::AddBasketOfKey(f, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_TRUE(invoices::AddBasketOfKey(f, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier));
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(qty(lines(), 0), 2);

    f.RefreshLines();
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    CurrentAccess.FR_Anbar = false;
    ScriptedDialogs dialogs;
    // One answer for each call: without the right the first is refused, and with it the second
    // gets past that check and ends at the message that the function is not available.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    invoices::ShowItemStock(f);
    CurrentAccess.FR_Anbar = true;
    invoices::ShowItemStock(f);
    CurrentAccess.FR_Anbar = false;
    EXPECT_EQ(messages(dialogs), (QStringList{invoices::NoStockRightText(), FunctionNotAvailableText()}));
}

// Shift+S issues into a chosen voucher, but typed in a text box it is a capital letter.
TEST_P(LineEntryTest, ShiftSInATextBoxIsALetterAndElsewhereIssuesIntoAVoucher)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    // The first showing opens the counter-party picker by itself: it is cancelled.
    ScriptedDialogs dialogs;
    dialogs.answer(int(QDialog::Rejected));
    f.show();
    f.activateWindow();
    QElapsedTimer waited;
    waited.start();
    // A window becomes active some time after it is asked to, and QApplication::focusWidget is
    // null until then. The wait handles events for up to three seconds.
    while (!f.isActiveWindow() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(f.isActiveWindow());
    f.cxTextEdit2->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.cxTextEdit2);
    // sendEvent hands the key straight to the widget without going through the shortcut system, so
    // this tests the form's handling of key events. The text "S" has to be in the event for the
    // box to insert it.
    const auto shiftS = [](QWidget* to) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
        QApplication::sendEvent(to, &press);
    };
    // Forgets the picker that the first showing opened, so the next check sees only what the key
    // itself brings up.
    dialogs.runner().clearShown();
    shiftS(f.cxTextEdit2);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(f.cxTextEdit2->text(), u"S"_s);
    // On the lines it is the command: with no line, the issue's first check refuses.
    f.TvKala->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.TvKala);
    dialogs.answer(MrOk);
    shiftS(f.TvKala);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// The side commands: the party summary needs a party, the guarantor comes from the party's record, and the
// walk-in customer goes into the phone book (Insert in the walk-in fields) with its answers' messages.
TEST_P(LineEntryTest, PartySummaryGuarantorAndThePhoneBook)
{
    TFFactor& f = openInvoice(F_Fo, kFree);
    std::vector<StatusPanelRequest> panels;
    // Each request for the panel is collected instead of shown. The lambda refers to a local list,
    // so the hook is withdrawn as soon as the summary has been tested.
    StatusPanelHook.publish([&panels](const StatusPanelRequest& r) {
        panels.push_back(r);
        return StatusPanelAnswer{};
    });
    {
        // No party: told, and the counter-party picker opens (cancelled here).
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        bool pickerOpened = false;
        CounterPartyPickerHook.publish([&pickerOpened](const CounterPartyPickRequest&,
                                                       CounterPartyPickAnswer&) { pickerOpened = true; });
        f.Label21.clear();
        invoices::ShowPartySummary(f);
        EXPECT_EQ(messages(dialogs), QStringList{invoices::ChooseThePartyText()});
        EXPECT_TRUE(pickerOpened);
        CounterPartyPickerHook.withdraw();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.Label21 = u"00007"_s;
        // The code alone is not enough: with an account chosen instead of a party, the summary is
        // refused with a message of its own.
        f.CodeTarafHesabType = Ct_AccCode;
        invoices::ShowPartySummary(f);
        EXPECT_EQ(messages(dialogs), QStringList{invoices::PartiesOnlyText()});
    }
    // Neither refusal got as far as the panel.
    EXPECT_TRUE(panels.empty());
    f.CodeTarafHesabType = Ct_GuyCode;
    f.AccCodeTarafHesab = u"1003000100007"_s;
    f.Label12->setText(u"فروشگاه نمونه"_s);
    f.Label23->setText(u"5,000,000"_s);
    invoices::ShowPartySummary(f);
    StatusPanelHook.withdraw();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].page, StatusPanelPage::Party);
    // The request is filled from what the form shows: code, name and credit come from its labels
    // and the account from its own field. The credit is passed on as the text displayed,
    // separators included.
    EXPECT_EQ(panels[0].party.code, u"00007"_s);
    EXPECT_EQ(panels[0].party.name, u"فروشگاه نمونه"_s);
    EXPECT_EQ(panels[0].party.accountCode, u"1003000100007"_s);
    EXPECT_EQ(panels[0].party.credit, u"5,000,000"_s);

    // The guarantor of the party's record; a party without one shows empty fields.
    const QString party = u"00007"_s;
    exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, GurantName, GurantMobile)
                VALUES (:G, 'فروشگاه نمونه', 'ضامن اول', '09120000000'))sql"_s,
         {{u"G"_s, party}});
    // The second code has no record at all; the dialog still opens, with both fields empty.
    for (const auto& [code, name] : {std::pair{party, u"ضامن اول"_s}, std::pair{u"none"_s, QString()}}) {
        f.GuyCodeTarafHesab = code;
        QStringList shown;
        ScriptedDialogs dialogs;
        dialogs.answer([&shown](QDialog& d) {
            for (const char* box : {"GName", "GMobile"})
                shown << d.findChild<QLineEdit*>(QString::fromLatin1(box))->text();
            return int(QDialog::Rejected);
        });
        invoices::ShowGuarantor(f);
        EXPECT_EQ(shown, (QStringList{name, name.isEmpty() ? QString() : u"09120000000"_s}));
    }

    // The phone book: the walk-in fields fill the entry; a blank birth date is stored as NULL; the same
    // name and telephone again is refused with its message.
    parties::registerPhoneBookForms();
    f.Label12->setText(u"مشتري گذري"_s);
    f.Label19->setText(u"09121111111"_s);
    f.cxTextEdit3->setText(u"خيابان اول"_s);
    for (const QString& expected : {invoices::PhoneBookSavedText(), invoices::PhoneBookRefusedText()}) {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"ايجاد شخص جديد"_s);
            d.findChild<QLineEdit*>(u"E_DATE_TAVALOD"_s)->setText(u"0000/00/00"_s);
            d.findChild<QLineEdit*>(u"E_TEL_1"_s)->setText(u"02122222222"_s);
            return int(QDialog::Accepted);
        });
        dialogs.answer(MrOk);
        // The first round goes through the Insert key, the second calls the command directly. It
        // enters the same person again, so it ends with the refusal.
        if (expected == invoices::PhoneBookSavedText()) {
            QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
            QApplication::sendEvent(f.Label19, &insert);
        } else {
            invoices::SaveWalkInToPhoneBook(f);
        }
        // The entry form comes first and the message second, hence the message is read at index 1.
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(plain(dialogs.shown()[1].labels.join(u'\n')), expected);
    }
    const auto saved = y->year->query(uR"sql(
        SELECT Name, Mobile, Company_Add, Tel_1, BierthDate FROM TelePhone WHERE Name = 'مشتري گذري')sql"_s);
    // One row after two attempts: the refused one wrote nothing. The mobile number and the address
    // come from the walk-in fields, the telephone from what was typed in the dialog.
    ASSERT_EQ(saved.rowCount(), 1);
    EXPECT_EQ(saved.value(0, u"Mobile"_s).toString(), u"09121111111"_s);
    EXPECT_EQ(saved.value(0, u"Company_Add"_s).toString(), u"خيابان اول"_s);
    EXPECT_EQ(saved.value(0, u"Tel_1"_s).toString(), u"02122222222"_s);
    EXPECT_TRUE(saved.value(0, u"BierthDate"_s).isNull());
    UnregisterForm(u"TFTelPhone"_s);
    UnregisterForm(u"TFTelPhone_NE"_s);
}

// A TEST_P only defines a test; it runs when its fixture is instantiated with parameters. Every
// test above therefore depends on this line.
OUTLET_ON_FORM_ENGINES(LineEntryTest);

} // namespace
