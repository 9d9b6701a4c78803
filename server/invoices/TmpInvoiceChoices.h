#pragma once

// The choices the payment step makes on a temporary invoice, each one transaction:
//   Set_TmpFactorTax;1      (Id, Taxed)        TmpFactorChoiceResult
//   Set_TmpFactorDiscount;1 (Id, Un_Takhfif)   TmpFactorChoiceResult
// The tax switch: every line loses its tax and duty; with Taxed 1 each item line (not an award line) of an
// item with HasTax gets K_Tax = (Sum_Price - Takhfif) x TaxRate / 100 and K_Duty likewise by DutyRate, each
// truncated to whole rials. The overall discount is the header's Un_Takhfif. The header's totals follow from
// the lines and the discount (InvoiceTotals): neither procedure writes a total.

#include "base/Currency.h"

namespace server::invoices
{

void registerTmpInvoiceChoices();

enum TmpFactorChoiceResult {
    TmpChoiceSet = 1,
    TmpChoiceNoHeader = -1,
    TmpChoiceNegativeDiscount = -2,   // also an amount that is no number or past 64 bits
    TmpChoiceDiscountAboveTotal = -3, // the invoice would come to less than zero
};

// A line's tax or duty at `rate` percent of its amount after discount, truncated to whole rials.
Currency lineTaxOf(Currency amountAfterDiscount, double rate);

} // namespace server::invoices
