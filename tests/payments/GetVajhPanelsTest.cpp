// The invoice side of the payment step and its remaining money lines: the panels each invoice kind
// shows by the user's rights, the overall discount and the tax switch moving the invoice's total through
// the store, the additions picker by kind, the marketer lists, the costs and their paying account, the
// return reason, deleting one line, the assignment of received cheques with the moved-cheque refusal,
// the card withdrawal, the tax-system questions and the keys.

#include "GetVajhFixture.h"

#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "payments/MoneyLineLookups.h"
#include "payments/UVajhVosoli.h"
#include "server/engine/ProcedureRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace getvajhtest
{

// Sets the panel rights of the four invoice kinds together through member pointers; TearDown
// restores the old ones. The list has no right for the marketer panel, and none for additions on
// the two return kinds, which is why those cells can stay true in the rows without rights below.
void grantPanels(bool on)
{
    for (bool TAccess::*r :
         {&TAccess::User_CanSeeTakhfifKolli_InFo, &TAccess::User_CanSeeFactorHazineh_InFo,
          &TAccess::User_CanSeeOU_InFo, &TAccess::User_CanSeeSource_InFo, &TAccess::User_CanSeeTax_InFo,
          &TAccess::User_CanSeeTakhfifKolli_InKH, &TAccess::User_CanSeeFactorHazineh_InKH,
          &TAccess::User_CanSeeOU_InKH, &TAccess::User_CanSeeSource_InKh, &TAccess::User_CanSeeTax_InKh,
          &TAccess::User_CanSeeTakhfifKolli_InBFO, &TAccess::User_CanSeeSource_InBFo,
          &TAccess::User_CanSeeTax_InBFo, &TAccess::User_CanSeeTakhfifKolli_InBKH,
          &TAccess::User_CanSeeSource_InBKh, &TAccess::User_CanSeeTax_InBKh})
        CurrentAccess.*r = on;
}

// Opens the step for four kinds, with and without rights, and compares the six panels with a
// table. Visibility is asked relative to an ancestor, because isVisible would be false for a form
// that has not been shown on screen.
TEST_F(GetVajhStepTest, EachKindShowsItsPanelsByTheUsersRights)
{
    // Panels in their order: tax, discount, additions, marketer, reference, costs.
    const struct {
        Type_Factors kind;
        bool rights;
        bool shown[6];
    } cases[] = {
        {F_Fo, true, {true, true, true, true, true, true}},
        {F_KH, true, {true, true, true, false, true, true}},
        {F_BFO, true, {true, true, true, true, true, false}},
        {F_BKH, true, {true, true, true, false, true, false}},
        {F_Fo, false, {false, false, false, true, false, false}},
        {F_KH, false, {false, false, false, false, false, false}},
        {F_BFO, false, {false, false, true, true, false, false}},
        {F_BKH, false, {false, false, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + (c.rights ? " with rights" : " without"));
        grantPanels(c.rights);
        TFGetVajh& f = open(request(c.kind));
        // The table counts from 0 but panel() counts from 1, so shown[0], the tax panel, is
        // panel(1).
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.panel(i + 1)->isVisibleTo(&f), c.shown[i]) << "panel " << i + 1;
        const bool receipt = c.kind == F_Fo || c.kind == F_BKH;
        EXPECT_EQ(f.Btn_Vosoli->isVisibleTo(&f), !receipt);
        EXPECT_EQ(f.Btn_Credit->isVisibleTo(&f), receipt);
        // These two are asked relative to their own panel, so the answer does not depend on the
        // panel being visible. A sale without rights hides the reference panel, yet cx_MTasvie
        // still counts as visible inside it.
        EXPECT_EQ(f.cx_MTasvie->isVisibleTo(f.P_Refrence), c.kind == F_Fo);
        EXPECT_EQ(f.Sp_Reason->isVisibleTo(f.P_Refrence), c.kind == F_BFO);
        EXPECT_EQ(f.cx_RefNot->isReadOnly(), c.kind == F_BFO);
        EXPECT_TRUE(f.Grids[3]->isColumnHidden(TFGetVajh::kDeleteColumnOfGrid))
            << "card lines have no delete";
        EXPECT_FALSE(f.Grids[0]->isColumnHidden(TFGetVajh::kDeleteColumnOfGrid));
    }
    // Several invoices at once freeze costs, discount, additions and the money.
    grantPanels(true);
    // The frozen panels are checked with the rights granted, so it is the multipleInvoices flag
    // and not a missing right that disables them. The tax panel stays usable.
    InvoicePaymentRequest q = request(F_Fo);
    q.multipleInvoices = true;
    TFGetVajh& f = open(q);
    EXPECT_FALSE(f.P_Hazineh->isEnabled());
    EXPECT_FALSE(f.P_Takhfif->isEnabled());
    EXPECT_FALSE(f.P_OU->isEnabled());
    EXPECT_FALSE(f.RzPanel4->isEnabled());
    EXPECT_TRUE(f.P_Tax->isEnabled());
}

// Follows one invoice through discount, tax and back, checking the form's figures against the
// stored header at the steps. The order matters for the numbers: the discount is in place before
// the tax is switched on, and the tax is still worked out on the full line price.
TEST_F(GetVajhStepTest, TheDiscountAndTheTaxMoveTheInvoiceTotalThroughTheStore)
{
    grantPanels(true);
    // 1,999 taxed at 9 % and 3 %, 1,000 of an untaxed item, an award line of the taxed item.
    const qint64 t = newInvoice({{kTaxed, 1, 1999}, {kUntaxed, 2, 500, 0}, {kTaxed, 1, 300, 0, u"A"_s}});
    InvoicePaymentRequest q = saleOf(t);
    // 1,999 + 2 × 500 = 2,999; the award line's 300 is not part of the sum.
    ASSERT_EQ(q.sumPrice, rials(2999));
    TFGetVajh& f = open(q);
    EXPECT_EQ(f.factorPrice(), rials(2999));

    // Setting the spin box is followed by an explicit DiscountFromPercent call, which turns the
    // percent into an amount and posts it. 10 % of 2,999 is 299.9, rounded to 300, leaving 2,699.
    f.RzSpinEdit1->setValue(10);
    f.DiscountFromPercent();
    EXPECT_EQ(f.Ed_UnTakhfif->text(), u"300"_s) << "299.9 to the rial";
    EXPECT_EQ(header(u"Un_Takhfif"_s, t), rials(300));
    EXPECT_EQ(f.factorPrice(), rials(2699));
    EXPECT_EQ(f.Ed_FactorPrice->text(), rials(2699).formatGrouped());

    // Ticking the box is enough to write the tax to the lines. Unlike the discount, the results
    // are cut down to the rial: 9 % of 1,999 is 179.91 and gives 179, 3 % is 59.97 and gives 59.
    f.Chk_AutoCalcTax->setChecked(true);
    // 179 tax and 59 duty of the taxed line only.
    const engine::Params taxedLine{{u"H"_s, t}, {u"K"_s, kTaxed}};
    // count() only reads one number, so here it returns the stored raw tax and is compared with a
    // raw amount, not with a number of rows.
    EXPECT_EQ(
        count(u"SELECT K_Tax FROM TmpDFactor WHERE Id = :H AND K_Code = :K AND K_Kind = 'F'"_s, taxedLine),
        rials(179).raw());
    EXPECT_EQ(
        count(u"SELECT K_Duty FROM TmpDFactor WHERE Id = :H AND K_Code = :K AND K_Kind = 'F'"_s, taxedLine),
        rials(59).raw());
    // Both the untaxed item and the award line must stay at zero. The award line uses the taxed
    // item, so filtering by item code alone would miss it; the condition needs K_Kind as well.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H AND NOT (K_Code = :K AND K_Kind = 'F')
                           AND K_Tax + K_Duty <> 0)sql"_s,
              taxedLine),
        0);
    EXPECT_EQ(f.invoiceTax(), rials(238));
    EXPECT_EQ(f.Cx_Tax->text(), rials(238).formatGrouped());
    // 2,999 - 300 + 179 + 59 = 2,937.
    EXPECT_EQ(f.factorPrice(), rials(2937));
    // The final balance follows the invoice's new total.
    EXPECT_EQ(f.finalBalance(), (payments::SideBalance{u"بد"_s, rials(2937)}));

    // Unticking takes the 238 off again and leaves the discount alone: 2,937 - 238 = 2,699.
    f.Chk_AutoCalcTax->setChecked(false);
    EXPECT_EQ(f.invoiceTax(), Currency());
    EXPECT_EQ(f.factorPrice(), rials(2699));
    // A percent of 0 clears the discount; an empty amount reads 0.
    f.RzSpinEdit1->setValue(0);
    f.DiscountFromPercent();
    EXPECT_EQ(header(u"Un_Takhfif"_s, t), Currency());
    // A typed amount goes to the store through PostDiscount without any percent: 2,999 - 50 =
    // 2,949.
    f.Ed_UnTakhfif->setText(u"50"_s);
    f.PostDiscount();
    EXPECT_EQ(header(u"Tot_Price"_s, t), rials(2949));
    f.Ed_UnTakhfif->clear();
    f.PostDiscount();
    EXPECT_EQ(header(u"Un_Takhfif"_s, t), Currency());
}

// Separates two reasons for a ticked tax box. The remembered setting only ticks it and leaves the
// stored lines untouched, while tax reporting makes Opening write the tax, even though the request
// asks for none.
TEST_F(GetVajhStepTest, TheFormsOwnTaxSettingChangesNoLineButTaxReportingTaxesASale)
{
    grantPanels(true);
    const qint64 t = newInvoice({{kTaxed, 1, 1999}});
    InvoicePaymentRequest q = saleOf(t);
    q.calcTaxEnable = true;
    CoOptions.TaxIsActive = true;
    TFGetVajh& f = open(q);
    // SetRemembered ticks the box without taxing the lines, whereas ticking it as a user does
    // rewrites them. Sum_Tax is therefore read after this call and again after Opening.
    f.SetRemembered();
    EXPECT_TRUE(f.Chk_AutoCalcTax->isChecked());
    EXPECT_EQ(header(u"Sum_Tax"_s, t), Currency()) << "the lines carry what the invoice form chose";
    f.Opening();
    EXPECT_EQ(header(u"Sum_Tax"_s, t), Currency());

    // The same invoice is reused and is still untaxed at this point, so the 238 found below (179 +
    // 59 on 1,999) comes from this second form.
    q.calcTaxEnable = false;
    TaxReportingActive = true;
    TFGetVajh& g = open(q);
    g.SetRemembered();
    g.Opening();
    EXPECT_TRUE(g.Chk_AutoCalcTax->isChecked());
    EXPECT_EQ(header(u"Sum_Tax"_s, t), rials(238));
}

// Checks both directions of the picker: what the step hands to it for the kind and button, and how
// the step learns the result. The hook stands in for the picker and writes its row straight to the
// store.
TEST_F(GetVajhStepTest, TheAdditionsPickerIsOpenedForTheKindAndTheTotalsReadBack)
{
    grantPanels(true);
    exec(
        u"INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (1, 1, '40020001', 'حمل گام')"_s);
    // The id is given by the store, so it is looked up by the description just inserted.
    const qint64 carriage = count(u"SELECT OU_Id FROM OU WHERE OU_Def_Desc = 'حمل گام'"_s);
    const struct {
        Type_Factors kind;
        bool additions;
        // In the cases below the last digit is 1 for additions and 0 for deductions, and the
        // middle digit changes with the invoice kind.
        int nJadval;
        QString caption;
    } cases[] = {
        {F_Fo, true, 111, u"موارد اضافه شونده بر مبلغ فاکتور فروش"_s},
        {F_Fo, false, 110, u"مواردِ کسر شونده از مبلغ فاکتور فروش"_s},
        {F_KH, true, 101, u"موارد اضافه شونده بر مبلغ فاکتور خريد"_s},
        {F_BFO, false, 130, u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"_s},
        {F_BKH, true, 121, u"برگشت موارد اضافه شونده بر مبلغ فاکتور خريد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nJadval);
        // A fresh invoice each round keeps the earlier round's rows out of the totals: 1,000 less
        // a line discount of 100 gives the 900 expected as the document amount.
        const qint64 t = newInvoice({{kUntaxed, 1, 1000, 100}});
        OuPickRequest asked;
        // The hook leaves its answer object untouched, so the 70 can reach the form only by being
        // read back from the store. It writes only when no total has been chosen yet; without that
        // test the second opening would add another row.
        OuPickerHook.publish([&](const OuPickRequest& r, OuPickAnswer&) {
            asked = r;
            if (!r.chosenTotal.isZero())
                return;
            // The picker writes its rows at once.
            db().call(u"N_TmpBill_OU;1"_s, {{u"Tmp_Id"_s, r.tmpFactorId},
                                            {u"OU_Id"_s, carriage},
                                            {u"OU_Price"_s, QVariant::fromValue(rials(70))},
                                            {u"OU_SanadDesc"_s, u"حمل"_s}});
        });
        TFGetVajh& f = open(saleOf(t, c.kind));
        f.AdditionsClick(c.additions);
        EXPECT_EQ(asked.tmpFactorId, t);
        EXPECT_EQ(asked.nJadval, c.nJadval);
        EXPECT_EQ(asked.availableCaption, c.caption);
        EXPECT_EQ(asked.chosenCaption, u"موارد انتخاب شده"_s);
        EXPECT_EQ(asked.documentAmount, rials(900)) << "after the lines' discounts";
        EXPECT_EQ(f.additions(), rials(70));
        EXPECT_EQ(f.B_E_AZAFE->text(), u"70"_s);
        // 900 + 70 = 970. The picked amount raises the total in these cases whether the additions
        // or the deductions button was used, because the hook writes the same row for both.
        EXPECT_EQ(f.factorPrice(), rials(970));
        // The second opening hands over the box's current total.
        f.AdditionsClick(true);
        EXPECT_EQ(asked.chosenTotal, rials(70));
    }
}

// Four marketers each fail or pass a different condition: region, active flag, agreement dates,
// and calculation type with wage kind. The lists are then read in three states of the region box,
// and the chosen marketer is followed into the answer.
TEST_F(GetVajhStepTest, MarketersAreListedByRegionAndAgreementAndGoIntoTheAnswer)
{
    const QString day = today();
    // Agreements run from 400 days ago to 400 days ahead, so they are in force whenever the suite
    // runs. GV4's agreement starts and ends on the earlier date and is over.
    const QString before = DateToSolarStr(QDateTime::currentDateTime().addDays(-400));
    const QString after = DateToSolarStr(QDateTime::currentDateTime().addDays(400));
    exec(uR"sql(INSERT INTO Visitor (V_Code, V_Name, V_IsActive) VALUES
        ('GV1', 'بازارياب يک', 1), ('GV2', 'بازارياب دو', 1), ('GV3', 'بازارياب سه', 0),
        ('GV4', 'بازارياب چهار', 1))sql"_s);
    exec(
        uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (8101, 'شمال', 'GV1'), (8102, 'جنوب', 'GV2'),
        (8103, 'غرب', 'GV3'))sql"_s);
    // GV1: an 'OT' agreement without a wage kind; GV2: 'OC'; GV3 idle; GV4 with an agreement that ended.
    exec(
        uR"sql(INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, V_KindOfWageID, CalcType)
        VALUES (81001, 'GV1', 'GV-A1', :B, :A, NULL, 'OT'), (81002, 'GV2', 'GV-A2', :B, :A, NULL, 'OC'),
               (81003, 'GV3', 'GV-A3', :B, :A, 5, 'OT'), (81004, 'GV4', 'GV-A4', :B, :B, 5, 'OT'))sql"_s,
        {{u"B"_s, before}, {u"A"_s, after}});
    InvoicePaymentRequest q = request(F_Fo);
    q.regionId = 8101;
    TFGetVajh& f = open(q);
    // Skips row 0, the empty choice that is selected further down to mean no marketer. The lambda
    // reads the form behind f, so it must not be called after the next open.
    const auto codes = [&] {
        QStringList out;
        for (int i = 1; i < f.cxLoockUpVisitor->count(); ++i)
            out << f.cxLoockUpVisitor->itemData(i).toString();
        return out;
    };
    // The party's region, every agreement in force.
    EXPECT_EQ(codes(), QStringList{u"GV1"_s});
    // Every region: only agreements decided by the invoice with a wage kind, or by the customers.
    f.cxCheckBox1->setChecked(true);
    // GV1 drops out for want of a wage kind, GV3 is inactive and GV4's agreement has ended. GV2
    // stays because an 'OC' agreement needs no wage kind.
    EXPECT_EQ(codes(), QStringList{u"GV2"_s});
    f.cxCheckBox1->setChecked(false);
    EXPECT_TRUE(codes().isEmpty()) << "the region's one marketer has no wage kind";
    f.cxCheckBox1->setChecked(true);
    ASSERT_TRUE(f.SelectVisitor(u"GV2"_s));
    f.ConfirmClick();
    ASSERT_TRUE(f.answer().confirmed());
    EXPECT_EQ(f.answer().visitorCode, u"GV2"_s);
    EXPECT_EQ(f.answer().agreeId, 81002);
    EXPECT_EQ(f.answer().calcType, u"OC"_s);

    // Remembered from the last attempt, and nothing when none is chosen.
    q.visitorCode = u"GV1"_s;
    TFGetVajh& g = open(q);
    g.SetRemembered();
    EXPECT_EQ(g.cxLoockUpVisitor->currentData().toString(), u"GV1"_s);
    // Choosing the empty row must override the remembered marketer, so confirming returns no code
    // and agreement 0 instead of repeating the last attempt.
    g.cxLoockUpVisitor->setCurrentIndex(0);
    g.ConfirmClick();
    EXPECT_TRUE(g.answer().visitorCode.isEmpty());
    EXPECT_EQ(g.answer().agreeId, 0);
}

// Covers the paying account from default to picked value, then compares the two endings. Back
// returns remembered values as optionals, where an empty one means leave the old value alone;
// confirming returns them filled with zero.
TEST_F(GetVajhStepTest, CostsAndTheirPayingAccountGoBackByTheEnding)
{
    grantPanels(true);
    // Done before open, because the form takes the default account while it is being opened. The
    // change stays in the shared year, so a case that depends on this default should set its own.
    exec(u"UPDATE AutoHesab SET Acc_Tarafe_H_FO = :A"_s, {{u"A"_s, MoneyFormsYear::kCapital}});
    TFGetVajh& f = open(request(F_Fo));
    EXPECT_EQ(f.AccCode, MoneyFormsYear::kCapital) << "the company's default paying account";
    EXPECT_FALSE(f.AccName->text().isEmpty());

    // The picker: the accounts page only, under the creditors heading.
    CounterPartyPickRequest asked;
    TSelectedKind kind = SK_NonSelected;
    // The hook reads kind by reference, so changing the variable later changes the next answer. It
    // fills in a name and code both times, which shows that with SK_NonSelected they are ignored
    // even though the picker ended with OK.
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        asked = r;
        a.modalResult = CPR_OK;
        a.Selected_TH.TH_SelectedKind = kind;
        a.Selected_TH.TH_Name = u"حمل و نقل"_s;
        a.Selected_TH.TH_Dem_AccCode = u"2001000300007"_s;
    });
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.CostAccountClick();
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFGetVajh::NoCostPartyText())});
    }
    EXPECT_EQ(asked.TH_ViewKind, THVK_AccCode);
    EXPECT_FALSE(asked.TabGyysEnabled);
    EXPECT_FALSE(asked.TabPersonnelEnabled);
    EXPECT_TRUE(asked.TabAccCodeEnabled);
    EXPECT_EQ(asked.PartyKindFilter, PKF_All);
    // Picking nobody does more than show the message: it also clears the default account that was
    // there before.
    EXPECT_TRUE(f.AccCode.isEmpty());
    EXPECT_TRUE(f.AccName->text().isEmpty());
    kind = SK_AccCode;
    f.CostAccountClick();
    EXPECT_EQ(f.AccCode, u"2001000300007"_s);
    EXPECT_EQ(f.AccName->text(), u"حمل و نقل"_s);

    // Esc: costs up to 5,000 leave the remembered ones, 5,001 replace them; a percent of 0 is kept back.
    const struct {
        QString typed;
        std::optional<Currency> hazine;
    } backs[] = {{u"5000"_s, std::nullopt}, {u"5001"_s, rials(5001)}};
    // The two rounds use the same form, since BackClick leaves it open to inspection. 5,000 itself
    // does not exceed the limit, so the optional stays empty; 5,001 is the first whole amount
    // handed back.
    for (const auto& c : backs) {
        f.cxHazHaml->setText(c.typed);
        f.RzSpinEdit1->setValue(0);
        f.BackClick();
        EXPECT_EQ(f.answer().hazine, c.hazine) << c.typed.toStdString();
        EXPECT_FALSE(f.answer().takhfifPercent.has_value());
        EXPECT_EQ(f.answer().hazineAccCode, u"2001000300007"_s);
    }
    // Confirming hands over the costs and their basis, and always clears the remembered percent.
    f.RzSpinEdit1->setValue(2.5);
    f.RG_HazHaml[0]->setChecked(true);
    f.ConfirmClick();
    ASSERT_TRUE(f.answer().confirmed());
    EXPECT_EQ(f.answer().hazHamlValue, rials(5001));
    EXPECT_FALSE(f.answer().hazHamlByPrice);
    EXPECT_EQ(f.answer().takhfifPercent, 0.0);
    EXPECT_EQ(f.answer().hazine, Currency());
}

// The reference note of a sales return is read-only for the user, so its text comes from a picker
// registered as a form operation. setText below still works, because read-only blocks typing and
// not code.
TEST_F(GetVajhStepTest, AReturnsReferenceNoteIsAChosenReason)
{
    grantPanels(true);
    QVariantList asked;
    RegisterFormOperation(kPickDefinedValueOperation, [&](const QVariantList& args) {
        asked = args;
        return QVariant(u"کالاي معيوب"_s);
    });
    TFGetVajh& f = open(request(F_BFO));
    f.cx_RefNot->setText(u"کالا"_s);
    f.ReasonClick();
    // Unregistered right after the click, because the operation writes to the local variable
    // asked.
    UnregisterForm(kPickDefinedValueOperation);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked[0].toInt(), 27);
    EXPECT_EQ(asked[1].toString(), u"کالا"_s);
    EXPECT_EQ(f.cx_RefNot->text(), u"کالاي معيوب"_s);
    // The surrounding blanks are there to show that the tax reference is trimmed on its way into
    // the answer.
    f.Cx_taxRef->setText(u" 4410 "_s);
    f.ConfirmClick();
    ASSERT_TRUE(f.answer().confirmed());
    EXPECT_EQ(f.answer().refNote, u"کالاي معيوب"_s);
    EXPECT_EQ(f.answer().taxRef, u"4410"_s);
}

// Uses cash lines of 100 and 250 and a cheque of 400. Refusing must leave the 750 as it is, and
// agreeing must remove the one line pointed at, from the store as well as from the grid.
TEST_F(GetVajhStepTest, DeletingOneLineAsksItsKindsQuestionAndRemovesOnlyThatLine)
{
    TFGetVajh& f = open(request(F_KH));
    ASSERT_TRUE(cash(f, 100));
    ASSERT_TRUE(cash(f, 250));
    ASSERT_TRUE(cheque(f, 400, u"7701"_s));
    ASSERT_EQ(f.Grids[0]->rowCount(), 2);
    EXPECT_NE(f.Grids[0]->cellWidget(0, TFGetVajh::kDeleteColumnOfGrid), nullptr);
    // Taken before the deletion, because afterwards row 1 no longer exists and the line can be
    // looked up only by its own number.
    const qint64 second = f.lineSysNo(0, 1);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f.DeleteLineClick(0, 1);
        EXPECT_EQ(messages(dialogs), QStringList{TFGetVajh::DeleteCashLineText()});
    }
    EXPECT_EQ(f.total(), rials(750));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        f.DeleteLineClick(0, 1);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_SysNo = :S"_s, {{u"S"_s, second}}), 0);
    EXPECT_EQ(f.Grids[0]->rowCount(), 1);
    // 750 - 250 = 500, the first cash line and the cheque.
    EXPECT_EQ(f.total(), rials(500));
    EXPECT_EQ(f.Ed_TotPrice->text(), rials(500).formatGrouped());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        f.DeleteLineClick(1, 0);
        EXPECT_EQ(messages(dialogs), QStringList{TFGetVajh::DeleteLineText()});
    }
    EXPECT_EQ(f.sumOfKind(u'1'), Currency());
    EXPECT_EQ(f.Grids[1]->rowCount(), 0);
    // No line on the tab: nothing is asked.
    ScriptedDialogs dialogs;
    f.DeleteLineClick(1, 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Makes the line procedure return an unexpected 7, to see that the save fails, the code is shown
// after the message and nothing is added to the total.
TEST_F(GetVajhStepTest, AnAnswerTheLineProcedureDoesNotGiveIsShownWithItsCode)
{
    TFGetVajh& f = open(request(F_Fo));
    // Takes a copy of the procedure, not the pointer, because registering the same name again
    // replaces the entry. The registry is shared by the process, so the real one goes back before
    // any result is checked.
    const engine::Procedure real = *engine::procedures().procedure(u"N_TmpVajh_Record"_s);
    engine::procedures().add(u"N_TmpVajh_Record"_s, [](engine::ProcedureContext&) { return 7; });
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    const bool saved = cash(f, 100);
    engine::procedures().add(u"N_TmpVajh_Record"_s, real);
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages(dialogs), QStringList{u"خطا در ثبت وجه نقد\n7"_s});
    EXPECT_EQ(f.total(), Currency());
    EXPECT_TRUE(cash(f, 100)) << "the real procedure is back";
}

// Received cheques in hand: a receipt of term cheques from the buyer, issued.
void receiveCheques(const QString& from, const QStringList& numbers)
{
    // Builds and issues the receipt through the store functions, without the form. The ASSERTs
    // here end only this helper; the calling case carries on, so it has to check that the cheques
    // are really there.
    const QString formName = u"Test"_s;
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, formName);
    for (const QString& n : numbers) {
        payments::TmpVajhLine l;
        l.tmpId = tmp;
        l.kind = u'1';
        l.number = n;
        // 300 rials in raw units, written out because the fixture's rials helper is out of reach
        // of a free function.
        l.price = Currency::fromRaw(300 * 10000);
        l.date = QDateTime::currentDateTime().addDays(20);
        l.seAcc = from;
        l.dtAcc = MoneyFormsYear::kChequesIn;
        l.jary = u"9911"_s;
        l.place = u"ملت"_s;
        ASSERT_GT(payments::AddTmpVajhLine(l, formName), 0);
    }
    // The counterparty is set on the header after the lines and before issuing.
    ASSERT_TRUE(payments::SetTmpVajhHeader(tmp, {.counterParty = from}, formName));
    ScriptedDialogs dialogs;
    ASSERT_TRUE(payments::IssueTmpMoneyVoucher(R_DV, tmp, 0, 0, formName).issued);
}

// Plays a race for one cheque: the form assigns it while it is still in hand, another payment
// issues it first, and the form's own confirmation must then be refused. The steps have to stay in
// this order, since the cheque must be listed when picked and gone when confirmed.
TEST_F(GetVajhStepTest, AssignedChequesMovedOnElsewhereStopTheConfirmation)
{
    receiveCheques(buyer, {u"GV-881"_s, u"GV-882"_s});
    TFGetVajh& f = open(request(F_KH));
    const engine::ResultSet listed = f.AssignableList();
    QStringList numbers;
    // Numbers are trimmed before comparing, here and in the picker, so padding in the stored
    // column does not matter.
    for (const engine::Row& r : listed.rows)
        numbers << r.value(listed.columnIndex(u"Ch_No"_s)).toString().trimmed();
    ASSERT_TRUE(numbers.contains(u"GV-881"_s));
    {
        ScriptedDialogs dialogs;
        // Runs against the live picker when it opens. The reference cast throws if some other
        // dialog appears, so a wrong dialog cannot pass unnoticed.
        dialogs.answer([&](QDialog& d) {
            auto& picker = dynamic_cast<TFVajhVosoli&>(d);
            EXPECT_EQ(picker.KindMainForm, TFVajhVosoli::VMF_GetVajh);
            EXPECT_EQ(picker.ResidVajhID, f.TmpVajhID);
            EXPECT_EQ(picker.AccCodeTarafHesab, seller);
            // Sets the tick on every row, true for GV-881 and false for the others, so exactly one
            // cheque is assigned whatever else the year holds.
            for (int i = 0; i < picker.rows()->rowCount(); ++i)
                picker.rows()->setTicked(i, picker.rows()->value(i, u"Ch_No"_s).toString().trimmed() ==
                                                u"GV-881");
            EXPECT_EQ(picker.AssignClick(), 1);
            // The dialog ends as rejected although a cheque was assigned. The line must still show
            // up in the form, because AssignClick has already done its work.
            return int(QDialog::Rejected);
        });
        f.AssignClick();
    }
    EXPECT_EQ(f.Grids[2]->rowCount(), 1);
    EXPECT_EQ(f.sumOfKind(u'3'), rials(300));
    EXPECT_EQ(f.Pages->currentIndex(), 2);
    // Another workstation pays with the same cheque first.
    const qint64 chequeRow = count(uR"sql(SELECT AutoId_SelectedExistsCheqe FROM TmpDVajh
                                           WHERE V_Id = :Id AND V_kind = '3')sql"_s,
                                   {{u"Id"_s, f.TmpVajhID}});
    const qint64 other = payments::NewTmpMoneyVoucher(R_PV, u"Test"_s);
    payments::TmpVajhLine l;
    l.tmpId = other;
    l.kind = u'3';
    l.price = rials(300);
    l.date = QDateTime::currentDateTime();
    l.seAcc = MoneyFormsYear::kChequesIn;
    l.dtAcc = shared->colleagueCreditor;
    l.chequeRow = chequeRow;
    ASSERT_GT(payments::AddTmpVajhLine(l, u"Test"_s), 0);
    ASSERT_TRUE(payments::SetTmpVajhHeader(other, {.counterParty = shared->colleagueCreditor}, u"Test"_s));
    {
        ScriptedDialogs dialogs;
        // Issuing is what moves the cheque on; up to here both vouchers only name it in temporary
        // lines.
        ASSERT_TRUE(payments::IssueTmpMoneyVoucher(R_PV, other, 0, 0, u"Test"_s).issued);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ConfirmClick();
    ASSERT_EQ(messages(dialogs).size(), 1);
    EXPECT_TRUE(messages(dialogs)[0].startsWith(u"برخي از چکهايي که جهت واگذاري"_s));
    EXPECT_FALSE(f.answer().confirmed());
}

// Covers the three outcomes of the card button: a message when no card operation is registered, a
// call with the voucher's details when there is one, and nothing at all for a payment.
TEST_F(GetVajhStepTest, TheCardWithdrawalOpensTheCardDialogOrSaysItIsNotAvailable)
{
    TFGetVajh& f = open(request(F_Fo));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.CardClick();
        EXPECT_EQ(messages(dialogs), QStringList{normalized(FunctionNotAvailableText())});
    }
    QVariantList asked;
    RegisterFormOperation(u"DeductFromCard"_s, [&](const QVariantList& args) {
        asked = args;
        return QVariant(true);
    });
    f.CardClick();
    UnregisterForm(u"DeductFromCard"_s);
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked[1].toLongLong(), f.TmpVajhID);
    EXPECT_EQ(asked[3].toString(), u"خريدار"_s);
    EXPECT_EQ(asked[4].toString(), u"00001"_s) << "the party's code of its account";
    // The step also moves to the fourth tab, the one for card lines.
    EXPECT_EQ(f.Pages->currentIndex(), 3);
    // A payment has no card withdrawal.
    TFGetVajh& p = open(request(F_KH));
    asked.clear();
    ScriptedDialogs none;
    // The operation is unregistered again by now, so an attempt to open it would bring up the
    // not-available message. No dialog at all shows that a payment stops earlier.
    p.CardClick();
    EXPECT_TRUE(none.shown().empty());
}

// Checks two questions whose answers point opposite ways: for the missing reference Yes stops the
// confirmation, for the discount No does. Each form is confirmed twice, so it also shows that a
// stopped confirmation can be tried again.
TEST_F(GetVajhStepTest, UnderTaxReportingTheConfirmationAsksItsQuestionsFirst)
{
    grantPanels(true);
    TaxReportingActive = true;
    // A sales return without the main invoice number: Yes goes back to the reference, No goes on.
    {
        TFGetVajh& f = open(request(F_BFO));
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        f.ConfirmClick();
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFGetVajh::TaxRefQuestionText())});
        EXPECT_FALSE(f.answer().confirmed());
        dialogs.answer(MrNo);
        f.ConfirmClick();
        EXPECT_TRUE(f.answer().confirmed());
    }
    // A sale with an overall discount: No goes back to the discount.
    const qint64 t = newInvoice({{kUntaxed, 1, 1000}});
    TFGetVajh& f = open(saleOf(t));
    // Posted through the form, so the 10 is in the stored header as well and the invoice is still
    // discounted when it is opened again below.
    f.Ed_UnTakhfif->setText(u"10"_s);
    f.PostDiscount();
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    f.ConfirmClick();
    EXPECT_EQ(messages(dialogs), QStringList{normalized(TFGetVajh::DiscountUnderTaxQuestionText())});
    EXPECT_FALSE(f.answer().confirmed());
    dialogs.answer(MrYes);
    f.ConfirmClick();
    EXPECT_TRUE(f.answer().confirmed());
    // Without tax reporting nothing is asked.
    TaxReportingActive = false;
    TFGetVajh& g = open(saleOf(t));
    g.ConfirmClick();
    EXPECT_TRUE(g.answer().confirmed());
}

// Sends key events straight to child widgets, so neither focus nor a shown window is needed, and
// checks which keys the form takes over and which it leaves to the text boxes.
TEST_F(GetVajhStepTest, TheFormTakesItsKeysFirst)
{
    grantPanels(true);
    TFGetVajh& f = open(request(F_KH));
    const auto press = [&](QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    };
    // Ctrl with a digit of the main row or the keypad picks the tab, from inside a text box too.
    press(f.cx_RefNu, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->currentIndex(), 1);
    // Qt marks keypad keys with an extra modifier, so a test for Ctrl alone as the exact modifier
    // would miss this press.
    press(f.Cx_VajhDesc, Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(f.Pages->currentIndex(), 2);
    press(f.Cx_VajhDesc, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(f.Pages->currentIndex(), 2) << "a payment has no card tab";
    // A text box keeps its Delete.
    f.cx_RefNu->setText(u"12"_s);
    // With the cursor before the 1, Delete turns 12 into 2, which proves that the key reached the
    // text box and not the form's own handling.
    f.cx_RefNu->setCursorPosition(0);
    {
        ScriptedDialogs none;
        press(f.cx_RefNu, Qt::Key_Delete);
        EXPECT_TRUE(none.shown().empty());
    }
    EXPECT_EQ(f.cx_RefNu->text(), u"2"_s);
    // Del elsewhere asks to drop all money; Esc returns keeping it.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        // The question comes even though no money line has been entered in this case, unlike
        // DeleteLineClick, which stays silent on an empty tab.
        press(f.Grids[0], Qt::Key_Delete);
        EXPECT_EQ(messages(dialogs).size(), 1);
    }
    // Esc is sent to a text box and still ends the step. The answer says Back, while the dialog
    // result is a plain Rejected, so a caller that needs the ending must read the answer.
    press(f.cx_RefNu, Qt::Key_Escape);
    EXPECT_EQ(f.answer().ending, PaymentStepEnding::Back);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // F5 confirms.
    TFGetVajh& g = open(request(F_Fo));
    press(g.Cx_VajhDesc, Qt::Key_F5);
    EXPECT_TRUE(g.answer().confirmed());
}

} // namespace getvajhtest
