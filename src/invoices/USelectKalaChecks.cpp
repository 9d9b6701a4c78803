// The item-details dialog's acceptance: the ordered checks of OK as one table, the variant pickers and
// their flags, the prices a purchase writes, and the closing rules of a dialog left without OK.

#include "USelectKala.h"

#include "USelectKalaChecks.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/LinePicker.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The active year's connection is asked for on each call and not kept, so a statement run later
// goes to whichever year is active at that moment.
engine::Connection& checksYear()
{
    return ActiveYearConnection().engineConnection();
}

// What the steps share while OK runs.
struct CheckState {
    // Compared with the requested quantity in step 5; computed once, so a later step does not see
    // a change made to the dimension boxes after step 1.
    double dimension = 0; // the product of the dimensions
    // Starts at 0, which step 3 refuses, so the step that fills it has to stay ahead of the
    // others.
    double requested = 0; // in main units
};

// How a step acts when its condition holds.
enum class StepAction {
    Refuse,       // the message, the focus, false
    Confirm,      // a question: No refuses with the focus, Yes goes on
    Offer,        // a question whose Yes runs the step's action; either answer refuses after the reload
    Picker,       // the message, then the picker of the first section that does not match; false
    Warn,         // a warning question whose Yes runs the step's action and goes on
    WarnOrGiveUp, // a warning question: Yes goes on, any other answer closes the dialog with Cancel
    Calculate,    // no question: the action runs and the checks go on
};

// One row of the OK table. Rows run in the order they stand in the vector; the number only
// identifies a step and sorts nothing.
struct AcceptanceStep {
    // Not unique: step 4 has three rows, one for each dimension, each with its own text and focus.
    int number;
    // True means the step has to act, so for a Refuse row it describes the bad input. It may also
    // do work, as in steps 1, 2 and 15.
    std::function<bool(TFSelectKala&, CheckState&)> holds;
    StepAction action;
    QString text; // the step's message (step 16 names the section that does not match)
    KalaField focus;
    // Calculate and Warn test this before calling it. Offer does not, and calling an empty
    // std::function throws, so an Offer row must supply one.
    std::function<void(TFSelectKala&)> run; // Offer, Warn, Calculate
};

QString says(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The comparison comes first, so the stock control query runs only when the request exceeds the
// stock shown. Asking for exactly the stock, say 5 of 5, is not short.
bool stockShort(TFSelectKala& d, const CheckState& s)
{
    return s.requested > d.cxMojodi->value() && d.IsKalaCtrlMojodi();
}

bool anyTracked(const TFSelectKala& d)
{
    return d.sectionTracked(SecSerial) || d.sectionTracked(SecExp) || d.sectionTracked(SecModel);
}

// The first section whose selection does not match, in the order model, expiry, serial.
std::optional<KalaSection> firstMismatch(const TFSelectKala& d)
{
    if (!d.Correct_Selected_Model)
        return SecModel;
    if (!d.Correct_Selected_Exp)
        return SecExp;
    if (!d.Correct_Selected_Serial)
        return SecSerial;
    return std::nullopt;
}

// Shared by the Picker step and VariantMismatchText. The empty return after the switch is reached
// only by a value outside the three sections.
QString mismatchText(KalaSection section)
{
    switch (section) {
    case SecModel:
        return u"طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s;
    case SecExp:
        return u"تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s;
    case SecSerial:
        return u"سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s;
    }
    return {};
}

// Steps 7, 11 and 15 guard the price and the sum; they run again after step 17 lowers the price.
const AcceptanceStep kNegativePrice{
    7,
    [](TFSelectKala& d, CheckState&) { return d.CxUnitPrice->value() < Currency(); },
    StepAction::Refuse,
    says("قيمت کالا نمي توان کوچکتر از صفر باشد"),
    KalaField::Price,
    {}};
const AcceptanceStep kZeroPrice{11,
                                [](TFSelectKala& d, CheckState&) { return d.CxUnitPrice->value().isZero(); },
                                StepAction::Refuse,
                                says("لطفا\" قيمت واحد کالا را تعيين نماييد"),
                                KalaField::Price,
                                {}};
const AcceptanceStep kSumNotPositive{15,
                                     [](TFSelectKala& d, CheckState&) {
                                         // The sum is recalculated inside the condition, so the
                                         // guard judges the current price and discount and not a
                                         // total left from an earlier edit. A sum of exactly 0 is
                                         // refused too.
                                         d.CalcSumPrice();
                                         return d.cxSumPrice->value() <= Currency();
                                     },
                                     StepAction::Refuse,
                                     says("مبلغ تخفيف بيشتر از ارزش کالا است و اين امکان پذير نمي باشد"),
                                     KalaField::Price,
                                     {}};

const std::vector<AcceptanceStep>& acceptanceSteps()
{
    // Built on the first call and then reused for every dialog, so the rows may hold no state of
    // one dialog; that comes in through the arguments.
    static const std::vector<AcceptanceStep> steps{
        {1,
         [](TFSelectKala& d, CheckState& s) {
             // The work sits in the condition because only the condition receives the CheckState;
             // an action gets just the dialog.
             s.dimension = invoices::itemdetails::dimensionQuantity(d.CxWidth->value(), d.CxHeight->value(),
                                                                    d.CxNum->value(), d.LThickness->value(),
                                                                    d.quantityDecimals());
             s.requested = d.requestedQuantity();
             // Returning true selects the Calculate branch, which finds no action to run and lets
             // the checks go on.
             return true;
         },
         StepAction::Calculate,
         {},
         KalaField::None,
         {}},
        {2,
         [](TFSelectKala& d, CheckState&) { return d.S_F_K == SF_BFO && !d.KalaWasSoldToTaraf(); },
         StepAction::WarnOrGiveUp,
         TFSelectKala::NeverSoldText(),
         KalaField::None,
         {}},
        {3,
         [](TFSelectKala&, CheckState& s) { return s.requested == 0; },
         StepAction::Refuse,
         says("لطفا\" تعداد يا مقدار کالا را وارد نماييد"),
         KalaField::Quantity,
         {}},
        {4,
         [](TFSelectKala& d, CheckState&) { return d.CxWidth->value() < 0; },
         StepAction::Refuse,
         says("طول کالا نمي تواند منفي باشد."),
         KalaField::Length,
         {}},
        {4,
         [](TFSelectKala& d, CheckState&) { return d.CxHeight->value() < 0; },
         StepAction::Refuse,
         says("عرض کالا نمي تواند منفي باشد."),
         KalaField::Width,
         {}},
        {4,
         [](TFSelectKala& d, CheckState&) { return d.CxNum->value() < 0; },
         StepAction::Refuse,
         says("تعداد کالا نمي تواند منفي باشد."),
         KalaField::Count,
         {}},
        {5,
         [](TFSelectKala& d, CheckState& s) {
             // The product of the dimensions binds the quantity only for these two business kinds
             // and an item flagged as having dimensions; otherwise the two numbers may differ.
             return (BusinessKind == 4 || BusinessKind == 5) && d.KalaHasDimension &&
                    s.requested != s.dimension;
         },
         StepAction::Refuse,
         says("مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست."),
         KalaField::Length,
         {}},
        {6,
         [](TFSelectKala&, CheckState& s) { return s.requested < 0; },
         StepAction::Refuse,
         says("لطفاً مقدار کالاي انتخابي جهت فاکتور را تصحيح نماييد\r\nاين مقدار بايد بزرگتر از صفر باشد"),
         KalaField::Quantity,
         {}},
        kNegativePrice,
        {8,
         [](TFSelectKala& d, CheckState&) {
             // A last purchase price of 0 means there is nothing to compare with, so no question
             // is asked. With 1200 as the last price, a sale at 1000 asks and a sale at 1200 does
             // not.
             const Currency last = d.PLastKharid->value();
             return d.isSaleKind() && last > Currency() && last > d.CxUnitPrice->value();
         },
         StepAction::Confirm,
         says("قيمتي را که براي فروش کالا انتخاب نموده ايد کمتر از آخرين قيمت خريد کالاي شما مي باشد.\r\nآيا "
              "قيمت "
              "وارد شده صحيح مي باشد؟"),
         KalaField::Price,
         {}},
        {9,
         [](TFSelectKala& d, CheckState&) {
             // As in step 8, a cost of 0 switches the comparison off, and a price equal to the
             // cost passes without a question.
             const Currency cost = d.Ed_BahayeTamamShode->value();
             return cost > Currency() && cost > d.CxUnitPrice->value();
         },
         StepAction::Confirm,
         says("قيمتي را که براي فروش کالا انتخاب نموده ايد کمتر از بهای تمام شده ی کالاي شما مي باشد.\r\nآيا "
              "قيمت "
              "وارد شده صحيح مي باشد؟"),
         KalaField::Price,
         {}},
        {10,
         [](TFSelectKala& d, CheckState&) { return d.cxTakhfif->value() < Currency(); },
         StepAction::Refuse,
         says("مبلغ تخفيف نمي توان منفي باشد"),
         KalaField::Discount,
         {}},
        kZeroPrice,
        {12,
         [](TFSelectKala& d, CheckState& s) {
             // Has to stand before step 14, whose plain refusal covers the same shortage and would
             // otherwise end the checks before a conversion could be offered.
             return d.S_F_K == SF_FO && stockShort(d, s) && d.KalaHasSector();
         },
         StepAction::Offer, TFSelectKala::ConvertOfferText(), KalaField::Quantity,
         [](TFSelectKala& d) { d.CreateConvertKalaForm(); }},
        {13,
         [](TFSelectKala& d, CheckState& s) {
             // Production is not offered while a variant section is tracked; such a shortage falls
             // through to the refusal in step 14. The cheap comparison and the access right are
             // tested before the formula query.
             return d.S_F_K == SF_FO && s.requested > d.cxMojodi->value() && CurrentAccess.FProductionTo &&
                    d.KalaHasFormula() && d.IsKalaCtrlMojodi() && !anyTracked(d);
         },
         StepAction::Offer, TFSelectKala::ProduceOfferText(), KalaField::Quantity,
         [](TFSelectKala& d) { d.ProductionKala(); }},
        {14,
         [](TFSelectKala& d, CheckState& s) {
             // The last stop for a shortage: it catches sales that qualified for neither offer,
             // and the other document kind, which gets no offer at all.
             return (d.S_F_K == SF_FO || d.S_F_K == SF_BKH) && stockShort(d, s);
         },
         StepAction::Refuse,
         TFSelectKala::StockShortText(),
         KalaField::Quantity,
         {}},
        kSumNotPositive,
        {16,
         [](TFSelectKala& d, CheckState&) { return !d.isProformaKind() && firstMismatch(d).has_value(); },
         StepAction::Picker,
         {},
         KalaField::None,
         {}},
        {17,
         [](TFSelectKala& d, CheckState&) { return d.LastSaleTakhfif() > Currency() && d.LastSaleQty() > 0; },
         StepAction::Warn, TFSelectKala::LastSaleDiscountText(), KalaField::None,
         [](TFSelectKala& d) {
             // The last sale's discount was for the whole line, so it is spread over that line's
             // quantity. A discount of 1000 on 4 units takes 250 off each, and a price of 5000
             // becomes 4750. The condition's test for a quantity above 0 keeps the division valid.
             d.CxUnitPrice->setValue(d.CxUnitPrice->value() -
                                     d.LastSaleTakhfif().divided(d.LastSaleQty(), Rounding::HalfEven));
             // The line total depends on the unit price just changed, so it is brought up to date
             // before the dialog can close.
             d.CalcSumPrice();
         }},
    };
    return steps;
}

// Runs one step; false when it refuses (or closed the dialog).
bool runStep(TFSelectKala& d, CheckState& s, const AcceptanceStep& step)
{
    // A condition that does not hold means the step has nothing to object to, and the next one
    // runs.
    if (!step.holds(d, s))
        return true;
    switch (step.action) {
    case StepAction::Calculate:
        if (step.run)
            step.run(d);
        return true;
    case StepAction::Refuse:
        ShowInfoMessage(step.text);
        d.focusField(step.focus);
        return false;
    case StepAction::Confirm:
        if (AskMessage(step.text, MsgConfirmation, MbYesNo) == MrYes)
            return true;
        d.focusField(step.focus);
        return false;
    case StepAction::Offer: {
        // The answer decides only whether the action runs. The focus, the reload and the refusal
        // below happen after No as well.
        const bool yes = AskMessage(step.text, MsgConfirmation, MbYesNo) == MrYes;
        if (yes)
            step.run(d);
        d.focusField(KalaField::Quantity);
        // The conversion reloads the code the sub-unit list shows; production the dialog's item.
        const QString code = step.number == 12 && d.cxKalaSector->currentIndex() >= 0
                                 ? d.cxKalaSector->currentData().toString()
                                 : d.Label6->text();
        // Conversion or production may have changed the stock, so the item is read again before
        // the user can press OK once more.
        d.ReloadKala(code);
        // OK stops here even after a successful conversion or production. The next press starts
        // from step 1 with the reloaded values.
        return false;
    }
    case StepAction::Picker: {
        // Dereferenced without a test because step 16's condition has just found a mismatch.
        // Another row using Picker would need the same guarantee.
        const KalaSection section = *firstMismatch(d);
        ShowInfoMessage(mismatchText(section));
        // A successful pick sets the section's flag but does not resume OK; the next press gets
        // past this section and may stop at another one that does not match.
        d.OpenVariantPicker(section);
        return false;
    }
    case StepAction::Warn:
        if (AskMessage(step.text, MsgWarning, MbYesNo) == MrYes) {
            if (step.run)
                step.run(d);
            return true;
        }
        // No leaves the price as it is and the checks still go on; this kind of step cannot
        // refuse.
        return true;
    case StepAction::WarnOrGiveUp:
        if (AskMessage(step.text, MsgWarning, MbYesNo) == MrYes)
            return true;
        // Goes through the closing rules, which may keep the dialog open because of changed
        // selections. OK is abandoned in either case.
        d.done(QDialog::Rejected);
        return false;
    }
    return true;
}

} // namespace

namespace invoices
{

// The variant counts from 0 among the rows sharing a number, so step 4 with variant 1 gives the
// width text.
QString AcceptanceStepText(int number, int variant)
{
    int seen = 0;
    for (const AcceptanceStep& step : acceptanceSteps()) {
        // The counter moves only for a row that has the right number and a text, because the
        // earlier operands short-circuit. Its value before the increment is compared with the
        // variant.
        if (step.number == number && !step.text.isEmpty() && seen++ == variant)
            return step.text;
    }
    // Reached for an unknown number, for a variant past the last row, and for steps 1 and 16,
    // which carry no text of their own.
    return {};
}

QString VariantMismatchText(KalaSection section)
{
    return mismatchText(section);
}

} // namespace invoices

// ---- Texts ------------------------------------------------------------------------------------------

QString TFSelectKala::StockShortText()
{
    return u"مقدار درخواستي کالا بيشتر از موجودي آن است"_s;
}

QString TFSelectKala::ConvertOfferText()
{
    return u"كالاي شما به اندازه كافي موجودي  ندارد. آيا ميخواهيد كالا را تبديل نماييد؟"_s;
}

QString TFSelectKala::ProduceOfferText()
{
    return u"كالاي شما به اندازه كافي موجودي  ندارد. آيا ميخواهيد كالا را توليد نماييد؟"_s;
}

QString TFSelectKala::NeverSoldText()
{
    return u"اين کالا به شخص مورد نظر فروش نرفته است .آيا مايل به ادامه کار هستيد؟"_s;
}

QString TFSelectKala::LastSaleDiscountText()
{
    return u"در آخرين فاکتور فروش اين کالا به اين شخص، تخفيف لحاظ شده است. \rآيا مايل به اعمال تخفيف در "
           u"فاکتور "
           u"هستيد؟"_s;
}

// When the selection equals the requested quantity, the text offers two ways out: restore the
// selection or press OK to store it. Otherwise it says that cancelling is not possible until the
// selection is put back.
QString TFSelectKala::ChangedSelectionText(KalaSection section, bool quantityMatches)
{
    QString selected, plural, goods;
    switch (section) {
    case SecModel:
        selected = u"طرح هاي انتخابي"_s;
        plural = u"طرح ها"_s;
        goods = u"طرح کالاها"_s;
        break;
    case SecExp:
        selected = u"تاريخ انقضاهاي انتخابي"_s;
        plural = u"تاريخ انقضاها"_s;
        goods = u"تاريخ انقضاي کالاها"_s;
        break;
    case SecSerial:
        selected = u"سريال هاي انتخابي"_s;
        plural = u"سريال ها"_s;
        goods = u"سريال کالاها"_s;
        break;
    }
    if (quantityMatches)
        return u"شما تعداد "_s + selected + u" را تغيير داده ايد\rبنابراين يا بايد تعداد "_s + plural +
               u" را به حالت قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s;
    return u"شما تعداد "_s + selected +
           u" را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد "_s + goods +
           u" را به فرم اوليه باز گردانيد."_s;
}

// ---- OK ---------------------------------------------------------------------------------------------

bool TFSelectKala::CheckKalaValues()
{
    // KalaWasSoldToTaraf writes these two only when it finds a discounted sale. Without the reset,
    // values from an earlier press of OK could set off step 17 again.
    m_lastSaleDiscount = Currency();
    m_lastSaleQty = 0;
    CheckState state;
    bool lowered = false;
    for (const AcceptanceStep& step : acceptanceSteps()) {
        // Taken before each step so that a price lowered by step 17 can be told from one left
        // alone after No.
        const Currency before = CxUnitPrice->value();
        if (!runStep(*this, state, step))
            return false;
        // Steps 7 and 11 passed with the old price, which proves nothing about the new one. A
        // price of 200 less 250 becomes -50, and only the second run of the guards stops it.
        if (step.number == 17 && CxUnitPrice->value() != before)
            lowered = true;
    }
    // The last sale's discount may take the price to 0 or below: the price and sum guards again.
    if (lowered)
        for (const AcceptanceStep* step : {&kNegativePrice, &kZeroPrice, &kSumNotPositive})
            if (!runStep(*this, state, *step))
                return false;
    return true;
}

void TFSelectKala::SaveChangedPrices()
{
    const Currency fo = Cx_FOPrice->value(), re = Cx_RePrice->value(), fo2 = Cx_Fo2Price->value();
    // With no positive price typed there is nothing to change, so neither the read nor the write
    // takes place.
    if (fo <= Currency() && re <= Currency() && fo2 <= Currency())
        return;
    // The price writer sets all seven prices: a price not typed keeps the stored one.
    const engine::ResultSet r = checksYear().query(
        uR"sql(SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K)sql"_s,
        {{u"K"_s, Label6->text()}});
    // An item code without a KalaId row has no stored prices to carry over, so nothing is written.
    if (r.rowCount() == 0)
        return;
    const auto stored = [&](const char* column) {
        return gridkit::moneyValueOf(r.value(0, QString::fromLatin1(column)));
    };
    // A typed 650 replaces a stored 500, while 0 or an empty box keeps the 500. A stored price
    // therefore cannot be cleared to 0 from this panel.
    const auto typedOr = [](Currency typed, Currency kept) { return typed > Currency() ? typed : kept; };
    // The arguments are positional: the purchase price and the last three levels go back as they
    // were read, and only the three prices of the panel can differ.
    UpdateKalaPrices(Label6->text(), stored("K_PrKH"), typedOr(fo, stored("K_PrFo")),
                     typedOr(re, stored("K_PrRe")), typedOr(fo2, stored("P_Fo2")), stored("P_Fo3"),
                     stored("P_Fo4"), stored("P_Fo5"));
}

void TFSelectKala::OkClick()
{
    if (!CheckKalaValues())
        return;
    // Only the purchase document itself writes prices. A purchase proforma also counts as a
    // purchase kind, so isPurchaseKind would be too wide here.
    if (S_F_K == SF_KH)
        SaveChangedPrices();
    m_closingWithOk = true;
    done(QDialog::Accepted);
}

// ---- Reads ------------------------------------------------------------------------------------------

bool TFSelectKala::KalaWasSoldToTaraf()
{
    // The party's debtor account owns its sales; the latest invoice is the one with the highest number.
    const engine::ResultSet owner =
        checksYear().selectFunction(u"AccBedehOneHesab"_s, {{u"AccCode"_s, TarafeFactorAccCode}});
    // Sales are looked up under the account code this function returns, not directly under the
    // party's account code held by the dialog.
    const QString tCode = owner.rowCount() > 0 ? owner.value(0, u"AccCode"_s).toString() : QString();
    const engine::ResultSet r = checksYear().query(uR"sql(
        SELECT H.NuFO, D.Price_Takhfif AS Takhfif, D.K_Qty1 AS Qty
        FROM H_FO H JOIN D_FO D ON D.Id_FO = H.Id_FO
        WHERE H.Debit_AccCode = :T AND D.K_Code = :K AND D.K_Kind = 'F'
        ORDER BY H.NuFO DESC, D.RowID DESC LIMIT 1)sql"_s,
                                                   {{u"T"_s, tCode}, {u"K"_s, Label6->text()}});
    // No sale line at all is the answer that makes step 2 warn; a sale without a discount still
    // returns true.
    if (r.rowCount() == 0)
        return false;
    // If the item stands twice on the latest invoice, the line with the higher RowID supplies the
    // discount and the quantity.
    const Currency discount = gridkit::moneyValueOf(r.value(0, u"Takhfif"_s));
    if (discount > Currency()) {
        m_lastSaleDiscount = discount;
        // Taken from the same line as the discount, because step 17 divides one by the other.
        m_lastSaleQty = r.value(0, u"Qty"_s).toDouble();
    }
    return true;
}

bool TFSelectKala::IsKalaCtrlMojodi() const
{
    // Control applies only to provider kind 'I', and there either the warehouse's flag or the
    // item's own flag is enough. For another kind the result is 0 whatever the flags say.
    const QVariant v = checksYear().scalar(uR"sql(
        SELECT CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END
               ELSE 0 END
        FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                           {{u"A"_s, Label16->text()}, {u"K"_s, Label6->text()}});
    return v.toInt() == 1;
}

// Looks the item up as the SectorCode of an 'SE' row, whereas KalaHasFormula looks for it as the
// MasterCode of a 'TO' row; the two columns are not interchangeable.
bool TFSelectKala::KalaHasSector() const
{
    return checksYear()
               .scalar(
                   uR"sql(SELECT COUNT(*) FROM KalaSector WHERE SectorCode = :K AND UPPER(ChangeKind) = 'SE')sql"_s,
                   {{u"K"_s, Label6->text()}})
               .toInt() > 0;
}

bool TFSelectKala::KalaHasFormula() const
{
    return checksYear()
               .scalar(
                   uR"sql(SELECT COUNT(*) FROM KalaSector WHERE MasterCode = :K AND UPPER(ChangeKind) = 'TO')sql"_s,
                   {{u"K"_s, Label6->text()}})
               .toInt() > 0;
}

double TFSelectKala::GetTmpDetailQty() const
{
    // RecordId is a double, so it is converted to an integer before it is matched with the RowID
    // key. The row must also match the warehouse and item now shown.
    return checksYear()
        .scalar(
            uR"sql(SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H AND RowID = :R AND A_Code = :A AND K_Code = :K)sql"_s,
            {{u"H"_s, TmpFactorId},
             {u"R"_s, qint64(RecordId)},
             {u"A"_s, Label16->text()},
             {u"K"_s, Label6->text()}})
        .toDouble();
}

double TFSelectKala::GetSelectedQty(KalaSection section) const
{
    // Indexed by the section's value, so the order must stay serial, expiry, model. Serials are
    // counted, one unit for each row, while the other two add up Qty: batches of 2 and 1.5 give
    // 3.5. COALESCE turns an empty selection into 0.
    static const QString statements[] = {
        uR"sql(SELECT COUNT(SerialNu) FROM Tmp_Serial WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R
               AND A_Code = :A AND K_Code = :K)sql"_s,
        uR"sql(SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Exp WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R
               AND A_Code = :A AND K_Code = :K)sql"_s,
        uR"sql(SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Model WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R
               AND A_Code = :A AND K_Code = :K)sql"_s,
    };
    return checksYear()
        .scalar(statements[section], {{u"H"_s, TmpFactorId},
                                      {u"R"_s, qint64(RecordId)},
                                      {u"A"_s, Label16->text()},
                                      {u"K"_s, Label6->text()}})
        .toDouble();
}

// ---- Variant pickers --------------------------------------------------------------------------------

void TFSelectKala::OpenVariantPicker(KalaSection section)
{
    // The picker is given a quantity to reach, so an empty, zero or negative one ends here before
    // the section's flag is touched.
    if (CxQuantity->isEmptyValue() || CxQuantity->value() <= 0) {
        ShowInfoMessage(u"لطفا\" ابتدا تعداد کالاي درخواستي را تعيين نماييد"_s);
        CxQuantity->setFocus();
        return;
    }
    if ((S_F_K == SF_FO || S_F_K == SF_BKH) && CxQuantity->value() > cxMojodi->value() &&
        IsKalaCtrlMojodi()) {
        ShowInfoMessage(StockShortText());
        focusField(KalaField::Quantity);
        return;
    }
    // One pointer selects the section's public flag, so clearing it and setting it later cannot
    // hit different sections.
    bool* flag = section == SecModel ? &Correct_Selected_Model
                 : section == SecExp ? &Correct_Selected_Exp
                                     : &Correct_Selected_Serial;
    *flag = false;
    LinePickRequest request;
    request.kind = section == SecModel ? LinePickerKind::Models
                   : section == SecExp ? LinePickerKind::Batches
                                       : LinePickerKind::Serials;
    request.header = TmpFactorId;
    request.lineRowId = RecordId;
    request.anbarCode = Label16->text();
    request.anbarName = Label17->text();
    request.kalaCode = Label6->text();
    request.kalaName = Label4->text();
    request.requested = requestedQuantity();
    request.decimals = quantityDecimals();
    request.documentKind = S_F_K;
    request.owner = this;
    const LinePickAnswer answer = PickLineVariants(request);
    // The quantity is read back from the temporary tables after the picker closes. Both sides are
    // rounded to 3 decimals because sums of doubles are inexact: 0.1 + 0.2 would not equal 0.3
    // without it.
    if (answer.available && answer.confirmed)
        *flag = invoices::itemdetails::roundQuantity(GetSelectedQty(section), 3) ==
                invoices::itemdetails::roundQuantity(request.requested, 3);
}

// ---- Closing ----------------------------------------------------------------------------------------

bool TFSelectKala::CanCloseWithoutOk()
{
    bool canClose = true;
    // The order decides which message appears first when several sections differ, and matches the
    // order used by firstMismatch.
    static const std::pair<KalaSection, const char*> order[] = {{SecModel, "Del_Non_Selected_Model;1"},
                                                                {SecExp, "Del_Non_Selected_Exp;1"},
                                                                {SecSerial, "Del_Non_Selected_Serial;1"}};
    for (const auto& [section, procedure] : order) {
        if (!sectionTracked(section))
            continue;
        // A line with RecordId 0 has no stored quantity to compare with. The section's delete
        // procedure is called instead, and this section does not hold the dialog open.
        if (RecordId == 0) {
            RunServerCallOrThrow({u"TFSelectKala"_s,
                                  QString::fromLatin1(procedure),
                                  {{u"TmpHeader_id"_s, TmpFactorId},
                                   {u"TmpDetail_RowId"_s, RecordId},
                                   {u"A_Code"_s, Label16->text()},
                                   {u"K_Code"_s, Label6->text()}}});
            continue;
        }
        // Leaving without OK keeps the stored line, so the selection has to add up to that line's
        // quantity and not to the one typed in the dialog.
        const double stored = invoices::itemdetails::roundQuantity(GetTmpDetailQty(), 3);
        const double selected = invoices::itemdetails::roundQuantity(GetSelectedQty(section), 3);
        if (stored == selected)
            continue;
        // With 5 stored and 7 selected, a requested 7 gives the text that offers OK, and a
        // requested 5 gives the one that asks for the selection to be restored.
        const bool matches = invoices::itemdetails::roundQuantity(requestedQuantity(), 3) == selected;
        ShowInfoMessage(ChangedSelectionText(section, matches));
        // The loop goes on, so each further section that differs shows its own message before the
        // close is refused.
        canClose = false;
    }
    return canClose;
}

void TFSelectKala::reject()
{
    // QDialog also calls reject when the window is closed from its title bar, so that way out
    // meets the same closing rules.
    done(QDialog::Rejected);
}

void TFSelectKala::done(int result)
{
    // A refused close returns before anything is reset, so the party's account code is still there
    // for the next attempt at OK.
    if (result != QDialog::Accepted && !m_closingWithOk && !CanCloseWithoutOk())
        return;
    m_closingWithOk = false;
    // Cleared on each completed close, with OK or without, so the opener has to set it again
    // before the dialog is shown for another line.
    TarafeFactorAccCode.clear();
    QDialog::done(result);
}
