// The item-details dialog on both engines: units and sums, the discount modes, what each kind and
// right shows, the acceptance checks in their order, the variant picker's flag and the closing rules.
#include "ItemDetailsFixture.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ShortageList.h"
#include "core/ui/ListRows.h"
#include "tests/support/Pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Cases open the dialog through the fixture, drive its boxes and compare values, message texts and
// table rows. The helpers write what the dialog reads back: an earlier sale to the party, and
// model selections keyed by header and line.
class USelectKalaTest : public ItemDetailsFixture
{
protected:
    // The cases publish their fakes without withdrawing them, and those lambdas capture locals of
    // the test body by reference. A fake still published after the body ends would touch dead
    // objects when called.
    void TearDown() override
    {
        // A case that failed half-way leaves no fake for the next one.
        for (LinePickerKind kind : {LinePickerKind::Models, LinePickerKind::Batches, LinePickerKind::Serials})
            LinePickerHook(kind).withdraw();
        ShortageListHook().withdraw();
        ItemDetailsFixture::TearDown();
    }
    // Records one sale of the item to kParty at a price of 1,000. number serves as key and invoice
    // number, and the date is fixed, so a later sale is made by passing a higher number. The
    // discount belongs to the whole line, not to one unit.
    void lastSale(const QString& kCode, double qty, double discount, qint64 number = 1)
    {
        exec(
            uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (:Id, :Nu, '1403/01/10', :Acc))sql"_s,
            {{u"Id"_s, number}, {u"Nu"_s, number}, {u"Acc"_s, kParty}});
        exec(uR"sql(
            INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Price_Takhfif)
            VALUES (:R, :Id, '201', :K, :Q, :P, :T))sql"_s,
             {{u"R"_s, 7000 + number},
              {u"Id"_s, number},
              {u"K"_s, kCode},
              {u"Q"_s, qty},
              {u"P"_s, money(1000)},
              {u"T"_s, money(discount)}});
    }
    void modelRow(qint64 id, qint64 header, qint64 line, const QString& model, double qty)
    {
        exec(uR"sql(
            INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
            VALUES (:Id, :H, :R, '201', :K, :M, :Q))sql"_s,
             {{u"Id"_s, id},
              {u"H"_s, header},
              {u"R"_s, line},
              {u"K"_s, kModel},
              {u"M"_s, model},
              {u"Q"_s, qty}});
    }
    // COALESCE turns the NULL that SUM gives for no rows into 0, so a deleted selection reads as
    // 0.
    double modelSum(qint64 header, qint64 line)
    {
        return scalar(
                   uR"sql(SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Model WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R)sql"_s,
                   {{u"H"_s, header}, {u"R"_s, line}})
            .toDouble();
    }
};

TEST_P(USelectKalaTest, PackageEntrySumsInMainUnitsAndSlashToggles)
{
    TFSelectKala& d = open(SF_FO, kBoxed);
    EXPECT_EQ(d.SKalaPakageList(), (QStringList{u"واحد آزمون"_s, u"کارتن آزمون"_s}));
    EXPECT_FALSE(d.Lb_Pack2->isHidden());
    EXPECT_EQ(d.SKala_InBox, 12);
    // The typed 3 is never changed below; only its unit is. It means 3 pieces now and 3 cartons of
    // 12 after the toggle.
    type(d.CxQuantity, 3);
    type(d.CxUnitPrice, 1000);
    d.ToggleUnit();
    EXPECT_EQ(d.SKala_Packing, SP_Pack);
    EXPECT_EQ(d.Lb_SelectedPack->text(), u"کارتن آزمون"_s);
    d.cxTakhfif->setValue(rials(500));
    // The discount was set from code, so the sum is worked out by an explicit call: 3 × 12 × 1,000
    // − 500 = 35,500.
    d.CalcSumPrice();
    EXPECT_EQ(d.cxSumPrice->value(), rials(35500));
    EXPECT_EQ(d.CxUnitPrice->value(), rials(1000)); // still per main unit
    EXPECT_EQ(d.requestedQuantity(), 36);
    // Toggling back works out the sum by itself, with the discount kept: 3 × 1,000 − 500 = 2,500.
    d.ToggleUnit();
    EXPECT_EQ(d.SKala_Packing, SP_Kala);
    EXPECT_EQ(d.cxSumPrice->value(), rials(2500));

    // Without a package unit, or with packages switched off, "/" does nothing.
    TFSelectKala& single = open(SF_FO, kUnit);
    EXPECT_EQ(single.SKalaPakageList(), QStringList{u"واحد آزمون"_s});
    EXPECT_TRUE(single.Lb_Pack2->isHidden());
    single.ToggleUnit();
    EXPECT_EQ(single.SKala_Packing, SP_Kala);
    // Switched off before the dialog is opened, since the package label is already expected to be
    // hidden once it is open.
    CoOptions.P_WithR2 = false;
    TFSelectKala& off = open(SF_FO, kBoxed);
    EXPECT_TRUE(off.Lb_Pack2->isHidden());
    off.ToggleUnit();
    EXPECT_EQ(off.SKala_Packing, SP_Kala);
}

TEST_P(USelectKalaTest, DiscountModesFeedTheLineDiscount)
{
    // Amounts are in plain figures and go through rials() when compared. shownPercent is compared
    // in mode 2 only, so its 0 in the other rows says nothing about their edits.
    struct Case {
        const char* what;
        quint8 mode; // P 0, D 1, PD 2
        bool package;
        double amount, percent; // what is typed (0: nothing)
        double discount, sum;
        double shownPercent; // the combined page's amount edit, or the percent shown
    } cases[] = {
        {"P, main unit", 0, false, 500, 0, 500, 2500, 0},
        {"D, main unit", 1, false, 0, 10, 300, 2700, 0},
        {"PD, percent only", 2, false, 0, 10, 300, 2700, 300},
        {"PD, amount wins", 2, false, 250, 10, 250, 2750, 250},
        {"P, package", 0, true, 500, 0, 500, 35500, 0},
        {"D, package: 5% of 36 units", 1, true, 0, 5, 1800, 34200, 0},
        {"PD, package: 5% of 36 units", 2, true, 0, 5, 1800, 34200, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before opening, so the dialog comes up with the discount page of this mode.
        CoOptions.LineDiscountKind = c.mode;
        TFSelectKala& d = open(SF_KH, kBoxed);
        type(d.CxQuantity, 3);
        type(d.CxUnitPrice, 1000);
        // The unit is chosen before the discount is entered, so a percent applies to the package
        // value: 5% of 36 × 1,000 is 1,800, which leaves 34,200.
        if (c.package)
            d.ChooseUnit(true);
        if (c.mode == 0) {
            type(d.PriceTakhfif_OnP, c.amount);
        } else if (c.mode == 1) {
            type(d.DarsadeTakhfif_OnD, c.percent);
            // On the percent-only page the typed figure is applied by this call. The combined page
            // below gets its discount from typing alone.
            d.PercentEntered(false);
        } else {
            // Percent first, then amount: 10% of 3,000 makes 300, and the 250 typed afterwards
            // replaces it, so the sum is 2,750 and not 2,700.
            type(d.DarsadeTakhfif_OnPD, c.percent);
            if (c.amount != 0)
                type(d.PriceTakhfif_OnPD, c.amount);
        }
        EXPECT_EQ(d.cxTakhfif->value(), rials(c.discount));
        EXPECT_EQ(d.cxSumPrice->value(), rials(c.sum));
        if (c.mode == 2)
            EXPECT_EQ(d.PriceTakhfif_OnPD->value(), rials(c.shownPercent));
    }

    // An edited line's discount shows in every edit, the percent of its value to two decimals.
    CoOptions.LineDiscountKind = 2;
    // Built by hand instead of through open(), because an edited line has its quantity, price and
    // discount in place before FormShow runs, and FormShow is what spreads the discount over the
    // edits.
    dialog = std::make_unique<TFSelectKala>();
    invoices::PrepareSelectKala(*dialog, SF_KH, u"شخص"_s);
    ASSERT_TRUE(invoices::FillSelectKalaItem(*dialog, kCtrl, u"انبار"_s, kUnit));
    dialog->CxQuantity->setValue(3);
    dialog->CxUnitPrice->setValue(rials(1000));
    dialog->cxTakhfif->setValue(rials(100));
    dialog->FormShow();
    EXPECT_EQ(dialog->PriceTakhfif_OnP->value(), rials(100));
    // 100 of 3 × 1,000 is 3.333…%, so the exact comparison with 3.33 holds only for a percent
    // already rounded to two decimals.
    EXPECT_EQ(dialog->DarsadeTakhfif_OnD->value(), 3.33);
    EXPECT_EQ(dialog->DarsadeTakhfif_OnPD->value(), 3.33);
    EXPECT_EQ(dialog->PriceTakhfif_OnPD->value(), rials(100));
    EXPECT_EQ(dialog->P_Takhfif->currentWidget(), dialog->Tb_Takhfif_PD);
}

TEST_P(USelectKalaTest, DimensionsMakeTheQuantity)
{
    // The business kind and the item's dimension flag and thickness are set before opening; with
    // them the dialog comes up on the dimensions page.
    BusinessKind = 4;
    exec(uR"sql(UPDATE KalaId SET K_HasDimension = 1, K_Thickness = 0.5 WHERE K_Code = :K)sql"_s,
         {{u"K"_s, kUnit}});
    TFSelectKala& d = open(SF_FO, kUnit);
    EXPECT_EQ(d.PageKind->currentWidget(), d.Tb_Property);
    type(d.CxWidth, 2);
    type(d.CxHeight, 3);
    type(d.CxNum, 1);
    // 2 × 3 × 1 × the thickness of 0.5 gives 3. The quantity itself is not typed.
    EXPECT_EQ(d.CxQuantity->value(), 3);
}

TEST_P(USelectKalaTest, RightsMaskValuesByKind)
{
    // grant adds just the rights under test to an empty set. The four flags then say which figures
    // are hidden. In these rows the cost is hidden on a sale or its proforma unless purchase
    // prices are granted, and shown on purchases and returns.
    struct Case {
        const char* what;
        SF_kind kind;
        std::function<void(TAccess&)> grant;
        bool purchaseMasked, saleMasked, stockMasked, costMasked;
    } cases[] = {
        {"sale without rights", SF_FO, [](TAccess&) {}, true, false, true, true},
        {"sale seeing purchase prices", SF_FO, [](TAccess& a) { a.User_CanSeePriceKH_InFo = true; }, false,
         false, true, false},
        {"sale proforma seeing stock", SF_PishFactor_Fo,
         [](TAccess& a) { a.User_CanSeeKalaMojodi_InFo = true; }, true, false, false, true},
        {"purchase without rights", SF_KH, [](TAccess&) {}, false, true, true, false},
        {"purchase seeing sale prices", SF_KH, [](TAccess& a) { a.User_CanSeePriceFo_InKH = true; }, false,
         false, true, false},
        {"sales return without rights", SF_BFO, [](TAccess&) {}, true, true, true, false},
        {"sales return with its rights", SF_BFO,
         [](TAccess& a) {
             a.User_CanSeePriceKH_InBFO = a.User_CanSeePriceFo_InBFO = a.User_CanSeeKalaMojodi_InBFO = true;
         },
         false, false, false, false},
        {"purchase return seeing stock", SF_BKH, [](TAccess& a) { a.User_CanSeeKalaMojodi_InBKH = true; },
         true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, before the grant, so a right given to an earlier row cannot
        // unmask a box in a later one. Both steps come before opening.
        CurrentAccess = TAccess{};
        c.grant(CurrentAccess);
        TFSelectKala& d = open(c.kind, kUnit);
        EXPECT_EQ(d.PLastKharid->isMasked(), c.purchaseMasked);
        EXPECT_EQ(d.PLastForosh->isMasked(), c.saleMasked);
        EXPECT_EQ(d.cxMojodi->isMasked(), c.stockMasked);
        EXPECT_EQ(d.Ed_BahayeTamamShode->isMasked(), c.costMasked);
        // A masked box hides its text but keeps its value. Clearing the value instead would make
        // the stock check of the dialog work with a wrong figure.
        if (c.stockMasked) {
            EXPECT_FALSE(d.cxMojodi->text().contains(u'6'));
            EXPECT_EQ(d.cxMojodi->value(), 6); // the checks still see the stock
        }
    }
}

TEST_P(USelectKalaTest, SalePricesAreTheCompanysWithoutTheGroupFlag)
{
    // Created before the dialogs, so that a box shown by mistake is caught and counted here.
    ScriptedDialogs dialogs;
    TFSelectKala& sale = open(SF_FO, kUnit);
    EXPECT_FALSE(sale.CxUnitPrice->isEnabled());
    EXPECT_FALSE(sale.CxKalaPrice->isEnabled());
    type(sale.CxQuantity, 3);
    sale.EnterTotalPrice(false); // F5 does nothing: no box is shown
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(sale.CxKalaPrice->count(), 6);

    // The flag opens the price on a sale, and it is set before opening. A purchase has its price
    // open too, but no list of the company's sale prices.
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanEditDefalutPriceFo);
    TFSelectKala& open2 = open(SF_FO, kUnit);
    EXPECT_TRUE(open2.CxUnitPrice->isEnabled());
    TFSelectKala& purchase = open(SF_KH, kUnit);
    EXPECT_TRUE(purchase.CxUnitPrice->isEnabled());
    EXPECT_TRUE(purchase.CxKalaPrice->isHidden());
}

TEST_P(USelectKalaTest, TotalTypedInPutsTheExcessIntoTheDiscount)
{
    ScriptedDialogs dialogs;
    // In the amount-only mode the excess has a visible edit to land in, PriceTakhfif_OnP, which is
    // checked below together with the line discount.
    CoOptions.LineDiscountKind = 0;
    TFSelectKala& d = open(SF_KH, kUnit);
    type(d.CxQuantity, 6);
    // The total is typed into a box that EnterTotalPrice opens and waits on, so the answer is a
    // callback queued beforehand: it fills the line edits with 1,000 and accepts.
    dialogs.answer([](QDialog& box) {
        for (QLineEdit* e : box.findChildren<QLineEdit*>())
            e->setText(u"1000"_s);
        return int(QDialog::Accepted);
    });
    d.EnterTotalPrice(false);
    // 1,000 / 6 is 166.67, rounded up to a whole 167. Then 6 × 167 = 1,002, and the 2 above the
    // typed total becomes the discount, which brings the sum back to exactly 1,000.
    EXPECT_EQ(d.CxUnitPrice->value(), rials(167));
    EXPECT_EQ(d.PriceTakhfif_OnP->value(), rials(2));
    EXPECT_EQ(d.cxTakhfif->value(), rials(2));
    EXPECT_EQ(d.cxSumPrice->value(), rials(1000));
}

// One row per acceptance step: the setting that trips it, the answers to its questions, what is shown
// and where the cursor goes.
TEST_P(USelectKalaTest, AcceptanceStepsRefuseInOrder)
{
    // These two rows feed steps 12 and 13. The 'SE' row lets kPoint be had by converting kBoxed,
    // and the 'TO' row makes kBoxed a material of kUnit. Neither offers a way to get kBoxed
    // itself, so its shortage reaches the plain refusal of step 14.
    exec(
        uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind) VALUES (:M, :K, 4, 'SE'))sql"_s,
        {{u"M"_s, kBoxed}, {u"K"_s, kPoint}});
    exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode)
                VALUES (:M, :K, 2, 'TO', '201'))sql"_s,
         {{u"M"_s, kUnit}, {u"K"_s, kBoxed}});
    using Setup = std::function<void(TFSelectKala&)>;
    // The number opening each label is the acceptance step meant to stop the line. answers holds
    // one reply for each text in shown, in the same order.
    struct Case {
        const char* what;
        SF_kind kind;
        QString item;
        // Runs after the loop has entered a valid line of 3 at 1,000, so that what it changes is
        // the one thing wrong. Without that, an earlier step could refuse first and hide the step
        // under test.
        Setup setup;
        std::vector<int> answers;
        QStringList shown;
        bool accepted;
        QString focus; // object name of the focused box; empty: not checked
    } cases[] = {
        {"3 no quantity",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { type(d.CxQuantity, 0); },
         {MrOk},
         {invoices::AcceptanceStepText(3)},
         false,
         u"CxQuantity"_s},
        {"4 negative length",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { d.CxWidth->setValue(-1); },
         {MrOk},
         {invoices::AcceptanceStepText(4, 0)},
         false,
         u"CxWidth"_s},
        {"4 negative width",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { d.CxHeight->setValue(-1); },
         {MrOk},
         {invoices::AcceptanceStepText(4, 1)},
         false,
         u"CxHeight"_s},
        {"4 negative count",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { d.CxNum->setValue(-1); },
         {MrOk},
         {invoices::AcceptanceStepText(4, 2)},
         false,
         u"CxNum"_s},
        {"5 dimensions differ",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) {
             // Set after opening, because the step reads the kind during the check. The quantity
             // entered by the loop stays 3 while the dimensions 2, 2 and 1 call for another
             // figure.
             BusinessKind = 5;
             d.KalaHasDimension = true;
             d.CxWidth->setValue(2);
             d.CxHeight->setValue(2);
             d.CxNum->setValue(1);
         },
         {MrOk},
         {invoices::AcceptanceStepText(5)},
         false,
         u"CxWidth"_s},
        {"6 negative quantity",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { type(d.CxQuantity, -2); },
         {MrOk},
         {invoices::AcceptanceStepText(6)},
         false,
         u"CxQuantity"_s},
        {"7 negative price",
         SF_KH,
         kUnit,
         [](TFSelectKala& d) { type(d.CxUnitPrice, -5); },
         {MrOk},
         {invoices::AcceptanceStepText(7)},
         false,
         u"CxUnitPrice"_s},
        {"8 below the last purchase, No",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { d.PLastKharid->setValue(rials(1200)); },
         {MrNo},
         {invoices::AcceptanceStepText(8)},
         false,
         u"CxQuantity"_s /* the price is closed on a sale */},
        {"8 below the last purchase, Yes",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) { d.PLastKharid->setValue(rials(1200)); },
         {MrYes},
         {invoices::AcceptanceStepText(8)},
         true,
         {}},
        {"9 below the unit cost, No",
         SF_KH,
         kUnit,
         [](TFSelectKala& d) { d.Ed_BahayeTamamShode->setValue(rials(1500)); },
         {MrNo},
         {invoices::AcceptanceStepText(9)},
         false,
         u"CxUnitPrice"_s},
        {"10 negative discount",
         SF_KH,
         kUnit,
         [](TFSelectKala& d) { d.cxTakhfif->setValue(rials(-1)); },
         {MrOk},
         {invoices::AcceptanceStepText(10)},
         false,
         u"PriceTakhfif_OnP"_s},
        {"11 no price",
         SF_KH,
         kUnit,
         [](TFSelectKala& d) { type(d.CxUnitPrice, 0); },
         {MrOk},
         {invoices::AcceptanceStepText(11)},
         false,
         u"CxUnitPrice"_s},
        {"12 conversion offered, No",
         SF_FO,
         kPoint,
         [](TFSelectKala& d) { type(d.CxQuantity, 10); },
         {MrNo},
         {TFSelectKala::ConvertOfferText()},
         false,
         u"CxQuantity"_s},
        {"13 production offered, No",
         SF_FO,
         kUnit,
         [](TFSelectKala& d) {
             // Without this right production is not offered, and the shortage would end in the
             // refusal of step 14. The loop takes the right away again before the next row.
             CurrentAccess.FProductionTo = true;
             type(d.CxQuantity, 10);
         },
         {MrNo},
         {TFSelectKala::ProduceOfferText()},
         false,
         u"CxQuantity"_s},
        {"14 10 asked, 6 in stock",
         SF_FO,
         kBoxed,
         [](TFSelectKala& d) { type(d.CxQuantity, 10); },
         {MrOk},
         {TFSelectKala::StockShortText()},
         false,
         u"CxQuantity"_s},
        {"14 the same as a proforma",
         SF_PishFactor_Fo,
         kBoxed,
         [](TFSelectKala& d) { type(d.CxQuantity, 10); },
         {},
         {},
         true,
         {}},
        {"14 not in a warehouse without control",
         SF_FO,
         kBoxed,
         [](TFSelectKala& d) {
             // Label16 carries the warehouse code that the check goes by, so changing it moves the
             // line to a warehouse without stock control. The same 10 asked for is then accepted.
             d.Label16->setText(kFree);
             type(d.CxQuantity, 10);
         },
         {},
         {},
         true,
         {}},
        {"15 discount above the value",
         SF_KH,
         kUnit,
         [](TFSelectKala& d) { d.cxTakhfif->setValue(rials(5000)); },
         {MrOk},
         {invoices::AcceptanceStepText(15)},
         false,
         u"CxUnitPrice"_s},
        {"16 models and batches changed: the model picker opens first",
         SF_FO,
         kModel,
         [](TFSelectKala& d) {
             // Tracking batches as well leaves two sections unsettled once the quantity changes.
             // One message and one picker call show that models are dealt with first and that the
             // check stops there.
             d.setSectionTracked(SecExp, true);
             type(d.CxQuantity, 2);
         },
         {MrOk},
         {invoices::VariantMismatchText(SecModel)},
         false,
         {}},
        {"16 not for a proforma",
         SF_PishFactor_Fo,
         kModel,
         [](TFSelectKala& d) {
             type(d.CxQuantity, 2);
             // Forced to false, so the line is accepted because a proforma skips the step, and not
             // because the flag happened to be in order.
             d.Correct_Selected_Model = false;
         },
         {},
         {},
         true,
         {}},
        {"18 everything in order", SF_FO, kUnit, [](TFSelectKala&) {}, {}, {}, true, {}},
    };
    int pickerCalls = 0;
    // The fake writes no rows, so the models still do not add up to the 2 requested. The check
    // therefore ends in the mismatch message after the picker has been opened.
    LinePickerHook(LinePickerKind::Models).publish([&](const LinePickRequest& r) {
        ++pickerCalls;
        EXPECT_EQ(r.kalaCode, kModel);
        EXPECT_EQ(r.requested, 2);
        return LinePickAnswer{true, false, 0, false};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setups change both globals, so they are put back for each row, before the dialog
        // that depends on them is opened.
        BusinessKind = 8;
        CurrentAccess = TAccess{};
        pickerCalls = 0;
        TFSelectKala& d = open(c.kind, c.item);
        d.show();
        type(d.CxQuantity, 3);
        d.CxUnitPrice->setValue(rials(1000));
        // The price was set from code, so the sum has to be brought up to date before the setup
        // and the check look at it.
        d.CalcSumPrice();
        c.setup(d);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(d.CheckKalaValues(), c.accepted);
        QStringList expected;
        for (const QString& t : c.shown)
            expected << plain(t);
        // Comparing the whole list also proves that no later step spoke up after the one that
        // refused.
        EXPECT_EQ(messages(dialogs), expected);
        if (!c.focus.isEmpty())
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), c.focus);
        // The row is recognised by the start of its label. Renaming that label would drop this
        // check without any failure.
        if (QString::fromLatin1(c.what).startsWith(u"16 models and"_s))
            EXPECT_EQ(pickerCalls, 1);
        d.hide();
    }
}

TEST_P(USelectKalaTest, ReturnOfAnItemNeverSoldToTheParty)
{
    for (const int answer : {MrNo, MrYes}) {
        SCOPED_TRACE(answer == MrYes ? "Yes goes on" : "No closes with Cancel");
        TFSelectKala& d = open(SF_BFO, kUnit);
        type(d.CxQuantity, 3);
        d.CxUnitPrice->setValue(rials(1000));
        // −1 is neither Accepted nor Rejected, so it shows whether the check closed the dialog.
        // After Yes it is still there; after No the result is Rejected.
        d.setResult(-1);
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        EXPECT_EQ(d.CheckKalaValues(), answer == MrYes);
        EXPECT_EQ(messages(dialogs), QStringList{plain(TFSelectKala::NeverSoldText())});
        EXPECT_EQ(d.result(), answer == MrYes ? -1 : int(QDialog::Rejected));
    }
}

TEST_P(USelectKalaTest, LastSaleDiscountLowersThePriceAndIsCheckedAgain)
{
    // The discount of the last sale is spread over its quantity and taken off the price: 1,000 −
    // 100 / 2 = 950. Since that can spoil a price that has already passed, the price steps run
    // again: 100 − 600 / 2 = −200 stops at step 7, and 100 − 200 / 2 = 0 at step 11.
    struct Case {
        const char* what;
        double price, discount, qty;
        int answer;
        bool accepted;
        double priceAfter;
        QStringList after; // messages after the question
    } cases[] = {
        {"Yes: 100 over 2 off a price of 1,000", 1000, 100, 2, MrYes, true, 950, {}},
        {"No keeps the price", 1000, 100, 2, MrNo, true, 1000, {}},
        {"Yes with a discount larger than the price",
         100,
         600,
         2,
         MrYes,
         false,
         -200,
         {invoices::AcceptanceStepText(7)}},
        {"Yes taking the price to exactly 0",
         100,
         200,
         2,
         MrYes,
         false,
         0,
         {invoices::AcceptanceStepText(11)}},
    };
    // Counts on across the rows, whose sales stay in the books. Each new sale gets the highest
    // number and so becomes the last one.
    qint64 number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lastSale(kUnit, c.qty, c.discount, ++number); // the latest sale is the one read
        TFSelectKala& d = open(SF_BFO, kUnit);
        type(d.CxQuantity, 1);
        type(d.CxUnitPrice, c.price);
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        // One OK for each message expected after the question.
        for (int i = 0; i < c.after.size(); ++i)
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CheckKalaValues(), c.accepted);
        QStringList expected{plain(TFSelectKala::LastSaleDiscountText())};
        for (const QString& t : c.after)
            expected << plain(t);
        EXPECT_EQ(messages(dialogs), expected);
        EXPECT_EQ(d.CxUnitPrice->value(), rials(c.priceAfter));
        // The discount is kept as read, for the whole line; only the price is lowered by the share
        // of one unit.
        EXPECT_EQ(d.LastSaleTakhfif(), rials(c.discount));
    }
}

TEST_P(USelectKalaTest, ModelPickerSetsTheFlagFromWhatItWrote)
{
    const qint64 header = newHeader();
    double written = 0;
    // Acts as the user's choice and adds one model row of the quantity in written. Ids and model
    // names are built from that quantity, so two calls must not use the same figure.
    LinePickerHook(LinePickerKind::Models).publish([&](const LinePickRequest& r) {
        EXPECT_EQ(r.header, header);
        EXPECT_EQ(r.lineRowId, 0);
        modelRow(800001 + qint64(written), header, 0, u"M"_s + QString::number(written), written);
        return LinePickAnswer{true, true, written, true};
    });
    TFSelectKala& d = open(SF_FO, kModel, kCtrl, header);
    EXPECT_TRUE(d.cxHeader2[SecModel]->isEnabled());
    EXPECT_FALSE(d.cxHeader2[SecExp]->isEnabled());
    type(d.CxQuantity, 3);
    // A typed quantity puts the model flag out of order until the chosen models add up to it.
    // Batches are not tracked for this item, so their flag stays true.
    EXPECT_FALSE(d.Correct_Selected_Model);
    EXPECT_TRUE(d.Correct_Selected_Exp);
    written = 2;
    d.OpenVariantPicker(SecModel);
    EXPECT_FALSE(d.Correct_Selected_Model); // 2 of 3
    // The second answer reports only 1, yet the flag turns true, so it follows the sum of the rows
    // written for the line and not the figure in the answer.
    written = 1;
    d.OpenVariantPicker(SecModel);
    EXPECT_TRUE(d.Correct_Selected_Model); // 2 + 1

    // Before a quantity, and beyond the stock of a controlled warehouse, the picker does not open.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    type(d.CxQuantity, 0);
    d.OpenVariantPicker(SecModel);
    // 7 is one more than the 6 in stock. Had the picker opened in either refusal, the fake would
    // have added rows as well.
    type(d.CxQuantity, 7);
    d.OpenVariantPicker(SecModel);
    EXPECT_EQ(messages(dialogs), (QStringList{u"لطفا\" ابتدا تعداد کالاي درخواستي را تعيين نماييد"_s,
                                              TFSelectKala::StockShortText()}));

    // The batch picker is asked for batches, and its flag follows the batches written for the line.
    int batchCalls = 0;
    LinePickerHook(LinePickerKind::Batches).publish([&](const LinePickRequest& r) {
        ++batchCalls;
        EXPECT_EQ(r.kind, LinePickerKind::Batches);
        EXPECT_EQ(r.header, header);
        // Each call adds 1.5 under a new batch number, so the first leaves the line at half its 3
        // and the second completes it. The answer repeats the running total.
        exec(uR"sql(
            INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
            VALUES (:Id, :H, 0, :A, :K, :B, 1.5))sql"_s,
             {{u"Id"_s, 840000 + batchCalls},
              {u"H"_s, header},
              {u"A"_s, r.anbarCode},
              {u"K"_s, r.kalaCode},
              {u"B"_s, u"B"_s + QString::number(batchCalls)}});
        return LinePickAnswer{true, true, 1.5 * batchCalls, true};
    });
    type(d.CxQuantity, 3);
    // Batches have to be tracked for this section to count. The item itself came up with models
    // alone.
    d.setSectionTracked(SecExp, true);
    d.OpenVariantPicker(SecExp);
    EXPECT_FALSE(d.Correct_Selected_Exp); // 1.5 of 3
    d.OpenVariantPicker(SecExp);
    EXPECT_TRUE(d.Correct_Selected_Exp);
    EXPECT_EQ(batchCalls, 2);
}

TEST_P(USelectKalaTest, CancelOfANewLineRemovesItsSelections)
{
    const qint64 header = newHeader();
    modelRow(810001, header, 0, u"M1"_s, 2);
    modelRow(810002, header, 55, u"M1"_s, 2); // another line's: stays
    TFSelectKala& d = open(SF_FO, kModel, kCtrl, header);
    d.TarafeFactorAccCode = kParty;
    d.reject();
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(modelSum(header, 0), 0);
    EXPECT_EQ(modelSum(header, 55), 2);
    // Cancel also clears the party's account, so it is not left over in the dialog.
    EXPECT_TRUE(d.TarafeFactorAccCode.isEmpty());
}

TEST_P(USelectKalaTest, CancelOfARecordedLineWithChangedModelsIsRefused)
{
    const qint64 header = newHeader();
    // The line as last stored: 5 pieces, with the price of 1,000 kept as 10,000,000.
    exec(
        uR"sql(INSERT INTO TmpDFactor (RowID, Id, A_Code, K_Code, K_Qty1, Price) VALUES (66, :H, '201', :K, 5, 10000000))sql"_s,
        {{u"H"_s, header}, {u"K"_s, kModel}});
    modelRow(820001, header, 66, u"M1"_s, 4); // the picker left 4 of the stored 5
    exec(uR"sql(
        INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
        VALUES (830001, :H, 66, '201', :K, 'B1', 5))sql"_s,
         {{u"H"_s, header}, {u"K"_s, kModel}});
    // Cancel would keep the stored 5 while the models now add up to 4, so it is refused in both
    // rows. The text differs by whether the quantity in the dialog already equals the models' 4.
    struct Case {
        const char* what;
        double quantity;
        bool quantityMatches;
    } cases[] = {
        {"the dialog's quantity is the models' 4: OK would store it", 4, true},
        {"the dialog's quantity is 5: cancel refused", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFSelectKala& d = open(SF_FO, kModel, kCtrl, header);
        // A record id marks the line as already stored. Cancel then checks the selections against
        // the stored quantity, where for a new line it deletes them.
        d.RecordId = 66;
        d.setSectionTracked(SecExp, true); // its batches match the stored quantity
        d.CxQuantity->setValue(c.quantity);
        // A value that neither closing way gives, so finding it unchanged below proves that the
        // dialog did not close.
        d.setResult(-1);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.reject();
        EXPECT_EQ(d.result(), -1); // still open
        EXPECT_EQ(messages(dialogs),
                  QStringList{plain(TFSelectKala::ChangedSelectionText(SecModel, c.quantityMatches))});
        EXPECT_EQ(modelSum(header, 66), 4); // nothing deleted
    }
}

TEST_P(USelectKalaTest, OrdersShelfAndSubUnitReload)
{
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, IsConfirm) VALUES (1, '2', '0', 0))sql"_s);
    exec(
        uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, IsConfirm, NextStatusKind) VALUES (2, '2', '0', 0, 'F'))sql"_s);
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, IsConfirm) VALUES (3, '1', '0', 0))sql"_s);
    // The three quantities differ widely, so a total other than 4 tells which order was counted by
    // mistake.
    for (const auto& [row, header, qty] : {std::tuple{1, 1, 4.0}, {2, 2, 50.0}, {3, 3, 70.0}})
        exec(
            uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1) VALUES (:R, :H, '201', :K, :Q))sql"_s,
            {{u"R"_s, row}, {u"H"_s, header}, {u"K"_s, kUnit}, {u"Q"_s, qty}});
    exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name) VALUES ('201', 'بخش الف'))sql"_s);
    // The shelf hangs under the section through AP_Under. Its parent id is looked up by name,
    // because the database assigned it.
    exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under)
                SELECT '201', 'قفسه ۳', AP_ID FROM AnbarPart WHERE AP_Name = 'بخش الف')sql"_s);
    // The stock row points at the shelf alone; the section shown by the dialog is found through
    // the shelf's parent.
    exec(uR"sql(UPDATE Inventory SET AP_ID = (SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه ۳')
                WHERE A_Code = '201' AND K_Code = :K)sql"_s,
         {{u"K"_s, kUnit}});
    TFSelectKala& d = open(SF_FO, kUnit);
    EXPECT_FALSE(d.L_Order->isHidden());
    EXPECT_EQ(d.L_Order->text(), u"از اين کالا به مقدار4عدد سفارش گرفته ايد."_s); // open sales orders only
    EXPECT_EQ(d.LBakhsh->text(), u"بخش الف"_s);
    EXPECT_EQ(d.LGHafase->text(), u"قفسه ۳"_s);

    // A sub-unit without a stock row in the warehouse leaves the dialog as it was.
    exec(uR"sql(DELETE FROM Inventory WHERE A_Code = '201' AND K_Code = :K)sql"_s, {{u"K"_s, kPoint}});
    // The reload has to look for the stock row before it changes anything, since the code shown
    // must still be that of the first item.
    d.ReloadKala(kPoint);
    EXPECT_EQ(d.Label6->text(), kUnit);
    d.ReloadKala(kBoxed);
    EXPECT_EQ(d.Label6->text(), kBoxed);
    EXPECT_EQ(d.Label4->text(), u"کالاي کارتني"_s);
    EXPECT_EQ(d.SKala_InBox, 12);
}

TEST_P(USelectKalaTest, LastTradesOpenTheShortageListByKindAndSection)
{
    // A type of −1 means that the list was not opened. It is put back before each row, so a call
    // that opens nothing cannot pass on the values of the row before.
    struct Opened {
        QString kCode, tCode;
        int type = -1;
        QString caption;
    } opened;
    // The fake records what was asked for and returns an empty answer, so nothing is chosen from
    // the list.
    ShortageListHook().publish([&](const ShortageListRequest& r) {
        opened = {r.K_Code, r.T_Code, int(r.Less_Type), r.caption};
        return ShortageListAnswer{};
    });
    // section 0 asks for trades with everyone and passes no party; section 1 passes the party's
    // account. Sales and sales returns look at sales, purchases and purchase returns at purchases.
    struct Case {
        const char* what;
        SF_kind kind;
        int section;
        QString tCode;
        LessType type;
    } cases[] = {
        {"sale, all", SF_FO, 0, {}, LessType::SK_ForoshOtA},
        {"sales return, all", SF_BFO, 0, {}, LessType::SK_ForoshOtA},
        {"purchase proforma, all", SF_PishFactor_KH, 0, {}, LessType::SK_KharidOtA},
        {"sale, this party", SF_FO, 1, kParty, LessType::SK_ForoshOtO},
        {"sales return, the party's debtor account", SF_BFO, 1, kParty, LessType::SK_ForoshOtO},
        {"purchase, this party", SF_KH, 1, kParty, LessType::SK_KharidOtO},
        {"purchase return, the party's creditor account", SF_BKH, 1, kParty, LessType::SK_KharidOtO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened = {};
        TFSelectKala& d = open(c.kind, kUnit);
        d.ShowLastTrades(c.section);
        EXPECT_EQ(opened.kCode, kUnit);
        EXPECT_EQ(opened.tCode, c.tCode);
        EXPECT_EQ(opened.type, int(c.type));
        EXPECT_EQ(opened.caption, d.cxHeader1[c.section]->text() + u" ( کالاي عددي )"_s);
    }
    // The party's trades need a party.
    opened = {};
    TFSelectKala& d = open(SF_FO, kUnit);
    // Cleared after opening, so the missing party is noticed when the list is asked for: a message
    // appears and the type stays −1.
    d.TarafeFactorAccCode.clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d.ShowLastTrades(1);
    EXPECT_EQ(messages(dialogs), QStringList{TFSelectKala::NoPartyText()});
    EXPECT_EQ(opened.type, -1);
}

TEST_P(USelectKalaTest, PurchaseOkWritesTheChangedSalePrices)
{
    ScriptedDialogs dialogs; // nothing is asked: an unexpected dialog fails the test
    TFSelectKala& d = open(SF_KH, kUnit);
    type(d.CxQuantity, 2);
    type(d.CxUnitPrice, 800);
    // Only these two prices are filled in; the second sale price stays at 0, which must not
    // overwrite the stored one.
    d.Cx_FOPrice->setValue(rials(1500));
    d.Cx_RePrice->setValue(rials(1700));
    d.OkClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // Read straight from the item table, so the check covers what was saved and not what the boxes
    // show.
    const auto r = y->year->query(uR"sql(SELECT K_PrFo, K_PrRe, P_Fo2 FROM KalaId WHERE K_Code = :K)sql"_s,
                                  {{u"K"_s, kUnit}});
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_PrFo"_s)), rials(1500));
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_PrRe"_s)), rials(1700));
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"P_Fo2"_s)), Currency()); // not above 0: unchanged
    EXPECT_TRUE(messages(dialogs).isEmpty()) << messages(dialogs).join(u'|').toStdString();
}

// A purchase price typed digit by digit is asked about once, when the box is left, and keeps every digit:
// the question used to come with the first digit and take the keys typed after it.
TEST_P(USelectKalaTest, NewPurchasePriceIsAskedAboutWhenTheFigureIsLeft)
{
    struct Case {
        const char* what;
        SF_kind kind;
        std::vector<double> keystrokes; // the price after each key
        int leaves;                     // times the price box is left afterwards
        int asked;
    };
    const Case cases[] = {
        {"a new price, typed and left", SF_KH, {5, 55, 550}, 1, 1},
        {"left twice with the same price", SF_KH, {5, 55, 550}, 2, 1},
        {"the last price typed again", SF_KH, {5, 50, 500}, 1, 0},
        {"a sale never asks", SF_FO, {5, 55, 550}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // Just as many answers as questions expected. No must leave the typed price alone, which
        // the last checks confirm.
        for (int i = 0; i < c.asked; ++i)
            dialogs.answer(int(MrNo));
        TFSelectKala& d = open(c.kind, kUnit);
        // Stands for the last purchase price. Typing 5 and then 50 on the way to 500 differs from
        // it as well, so a question tied to single keys would show up in the third row too.
        d.OldPriceKh = rials(500);
        type(d.CxQuantity, 2);
        for (double price : c.keystrokes)
            type(d.CxUnitPrice, price);
        EXPECT_TRUE(dialogs.shown().empty()) << "asked while typing";
        // Emitting the signal stands for leaving the box. Leaving it a second time with the same
        // price must not ask again.
        for (int i = 0; i < c.leaves; ++i)
            emit d.CxUnitPrice->editingFinished();
        ASSERT_EQ(int(dialogs.shown().size()), c.asked);
        if (c.asked > 0)
            EXPECT_TRUE(messages(dialogs).value(0).contains(u"قیمت خرید قبلی شما [500]"_s))
                << messages(dialogs).value(0).toStdString();
        EXPECT_EQ(d.CxUnitPrice->value(), rials(c.keystrokes.back()));
        // The sum has followed the last key: 2 × 550 = 1,100, or 2 × 500 = 1,000 when the old
        // price was typed again.
        EXPECT_EQ(d.cxSumPrice->value(), rials(2 * c.keystrokes.back()));
    }
}

TEST_P(USelectKalaTest, ScreenshotOfAPackageSale)
{
    if (GetParam() != engine::EngineKind::Sqlite)
        GTEST_SKIP() << "one screenshot is enough";
    // Open price and visible purchase and stock figures, so the picture shows filled boxes instead
    // of masked ones.
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanEditDefalutPriceFo);
    CurrentAccess.User_CanSeePriceKH_InFo = CurrentAccess.User_CanSeeKalaMojodi_InFo = true;
    // 48 covers the 3 cartons of 12 entered below.
    stock(kCtrl, kBoxed, 48, 900);
    TFSelectKala& d = open(SF_FO, kBoxed);
    type(d.CxQuantity, 3);
    d.ChooseUnit(true);
    type(d.CxUnitPrice, 1000);
    type(d.PriceTakhfif_OnP, 500);
    EXPECT_EQ(d.cxSumPrice->value(), rials(35500));
    d.resize(900, 560);
    d.show();
    // Written next to the test program, so the place does not depend on the directory the tests
    // are started from.
    const QString file = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"TFSelectKala.png"_s);
    EXPECT_TRUE(testsupport::savePicture(d, file));
    d.hide();
    EXPECT_TRUE(QFile::exists(file));
}

OUTLET_ON_FORM_ENGINES(USelectKalaTest);

} // namespace
