#pragma once

// The rules of the invoice payment step that need no form: the direction by invoice kind, the party's
// final balance after invoice and money, and what each ending hands back to the invoice form.

#include "MoneyVoucherRules.h"

#include "core/ui/InvoicePaymentStep.h"

#include <QString>

#include <optional>

namespace payments
{

struct GetVajhDirection {
    GetVajh_VajhKind vajhKind = GetVajh_VajhKind::VK_R_DV;
    Type_ResidVajh residKind = R_DV;
    QString caption;         // the form's
    QString partyLabel;      // Label1
    QString moneyLabel;      // Label7, before the net money
    bool assignment = false; // received cheques can be assigned (payments)
    bool card = false;       // card withdrawal (receipts)
};
GetVajhDirection DirectionOfInvoice(Type_Factors kind);

// The party's balance after the invoice `factor` and the money `money` of the voucher's direction, at
// four decimals (halves to even); 0 has no side.
SideBalance StepFinalBalance(GetVajh_VajhKind kind, const SideBalance& before, Currency factor,
                             Currency money);

// The overall discount of a percent of the invoice after its lines' discounts, in whole rials (halves to
// even); a percent of 0 gives 0, and nothing is proposed (nullopt) without an amount or a positive percent.
std::optional<Currency> DiscountOfPercent(double percent, Currency sumPrice, Currency linesDiscount);

// A reference or settlement date as typed: empty ("0000/00/00") or a valid Solar date.
bool ReferenceDateAccepted(const QString& text);

// What the form holds when it ends.
struct GetVajhEntries {
    qint64 tmpVajhId = 0;
    QString vajhDesc;
    double takhfifPercent = 0;
    Currency costs;
    bool costsByPrice = true;
    QString costAccount;
    bool calcTax = false;
    int rzType = 1; // 0 with buyer details, 1 without
    QString refNu, taxRef, refNote, refDate, tasvieDate;
    QString visitorCode;
    qint64 agreeId = 0;
    QString calcType;
};
InvoicePaymentAnswer AnswerOfEnding(PaymentStepEnding ending, const GetVajhEntries& entries);

} // namespace payments
