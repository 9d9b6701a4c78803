#pragma once

// What the tax client publishes through the form registry:
//   "SendInvoiceToTaxService" (kind "FO" | "BFO", the numbers issued (text, several divided by commas or
//     blanks), the tax-invoice type, the returned sale's tax id): each number sent once.
//   "SendEditedFoToTaxService" (number, the kept copy's tax link): the corrected copy of a sale.
//   "SendDeletedFoToTaxService" (number, the draft id it is kept under): a sale's cancellation.
//   "GetEconomicinformation" (economic code): the taxpayer's text for the party form.
//   "TaxSystemActive": whether invoices are reported (TaxReportingActive).
//   the form "TFRepInQuery" and the operation "OpenTaxInquiry" (tax id to stand on; without one, the
//   invoice's kind "FO" / "BFO" and number, whose not-sent row it stands on).

namespace tax
{

void registerTaxForms();

} // namespace tax
