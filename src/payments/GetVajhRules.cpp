/*
 * Works out the direction, balance, discount and answer of an invoice payment from plain
 * arguments, without reading a form or a database. DirectionOfInvoice settles receipt or payment,
 * and its vajhKind is of the type StepFinalBalance takes to decide which way the money counts.
 * AnswerOfEnding then turns what was entered into the invoice's answer, filling different fields
 * for each ending. No state is kept between calls, so their order is free.
 */
#include "GetVajhRules.h"

#include "base/SolarDate.h"

using namespace Qt::Literals::StringLiterals;

namespace payments
{

GetVajhDirection DirectionOfInvoice(Type_Factors kind)
{
    GetVajhDirection d;
    // Only these two kinds are receipts; any other kind, a newly added one included, becomes a
    // payment.
    const bool receipt = kind == F_Fo || kind == F_BKH;
    d.vajhKind = receipt ? GetVajh_VajhKind::VK_R_DV : GetVajh_VajhKind::VK_R_PV;
    d.residKind = receipt ? R_DV : R_PV;
    d.caption = receipt ? u"ثبت دريافت وجه"_s : u"ثبت پرداخت وجه"_s;
    d.partyLabel = receipt ? u"پرداخت کننده :"_s : u"دريافت کننده :"_s;
    d.moneyLabel = receipt ? u"کسر مي شود :"_s : u"اضافه مي شود :"_s;
    d.assignment = !receipt;
    d.card = receipt;
    return d;
}

SideBalance StepFinalBalance(GetVajh_VajhKind kind, const SideBalance& before, Currency factor,
                             Currency money)
{
    static const QString debtor = u"بد"_s, creditor = u"بس"_s;
    // A balance without a side counts as debtor. From nothing, a receipt with invoice 100 and
    // money 30 gives 0 + 100 - 30, debtor 70.
    const bool creditorBefore = before.side == creditor;
    // On the creditor side a receipt adds the money and takes off the invoice; a payment the reverse.
    const bool moneyAdds = (kind == GetVajh_VajhKind::VK_R_DV) == creditorBefore;
    const Currency a = (moneyAdds ? before.amount - factor + money : before.amount + factor - money)
                           .round(4, Rounding::HalfEven);
    // Tested after the rounding, so a remainder that vanishes at four decimals counts as settled.
    if (a.isZero())
        return {QString(), Currency()};
    const QString& positive = creditorBefore ? creditor : debtor;
    const QString& negative = creditorBefore ? debtor : creditor;
    // A negative result changes sides and the amount stays positive: creditor 50, invoice 100 and
    // money 20 on a receipt give -30, returned as debtor 30.
    return {a.isNegative() ? negative : positive, a.isNegative() ? -a : a};
}

std::optional<Currency> DiscountOfPercent(double percent, Currency sumPrice, Currency linesDiscount)
{
    if (percent == 0)
        return Currency();
    // Written as negations so that a NaN percent is refused too.
    if (!(sumPrice > Currency()) || !(percent > 0))
        return std::nullopt;
    // The exact product first, then one rounding to the rial.
    return (sumPrice - linesDiscount)
        .multiplied(percent, Rounding::HalfEven)
        .divided(100, Rounding::HalfEven)
        .round(0, Rounding::HalfEven);
}

bool ReferenceDateAccepted(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"0000/00/00"_s || IsValidSolarDate(t);
}

InvoicePaymentAnswer AnswerOfEnding(PaymentStepEnding ending, const GetVajhEntries& e)
{
    InvoicePaymentAnswer a;
    a.ending = ending;
    switch (ending) {
    case PaymentStepEnding::Confirmed:
        a.tmpFactorVajhId = e.tmpVajhId;
        a.noteVajh = e.vajhDesc;
        a.takhfifPercent = 0;
        a.porsantPercent = 0;
        a.hazine = Currency();
        a.hazineAccCode = e.costAccount;
        // Costs of a confirmed step travel here while hazine is zeroed; Back uses hazine instead.
        a.hazHamlValue = e.costs > Currency() ? e.costs : Currency();
        a.hazHamlByPrice = e.costsByPrice;
        a.invoiceKind = e.rzType == 0 ? 1 : 2;
        a.refNu = e.refNu.trimmed();
        a.taxRef = e.taxRef.trimmed();
        a.refNote = e.refNote.trimmed();
        // A date that is not valid, such as the blank "0000/00/00", is handed over as empty text.
        a.refShDate = IsValidSolarDate(e.refDate) ? e.refDate : QString();
        a.tasvieDate = IsValidSolarDate(e.tasvieDate) ? e.tasvieDate : QString();
        // The agreement and its calculation type mean something only with a visitor, so without a
        // code all three keep their defaults.
        if (!e.visitorCode.trimmed().isEmpty()) {
            a.visitorCode = e.visitorCode.trimmed();
            a.agreeId = e.agreeId;
            a.calcType = e.calcType;
        }
        break;
    case PaymentStepEnding::Back:
        a.tmpFactorVajhId = e.tmpVajhId;
        if (e.takhfifPercent > 0)
            a.takhfifPercent = e.takhfifPercent;
        // Small costs are taken for a slip of the keyboard: the remembered ones stay.
        if (e.costs > Currency::fromUnits(5000))
            a.hazine = e.costs;
        a.hazineAccCode = e.costAccount;
        a.calcTaxEnable = e.calcTax;
        a.noteVajh = e.vajhDesc;
        break;
    case PaymentStepEnding::DeleteAll:
        a.tmpFactorVajhId = 0;
        break;
    }
    return a;
}

} // namespace payments
