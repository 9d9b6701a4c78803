#pragma once

// usp_RepFactor: the issued invoices of one kind, optionally of one party and a date range, one row per
// invoice. Registered with the counter sales since a sale's list holds the counter-sale invoices too.
//
// Arguments (by name; a missing or NULL one is the procedure's DEFAULT):
// - F_Kind: InvoiceSearchKind (0 purchase, 1 sale, 2 purchase return, 3 sales return);
// - AzDate, TaDate: a QDate, a QDateTime or a Solar "yyyy/mm/dd" text; DEFAULT is no bound, so the whole
//   year the database holds;
// - AccCode_Taraf: the party's account code, matched exactly; DEFAULT every party.
// Result: kind, NuGhabz, NuSanad, NuFactor, ShDate, TarafFactor, National_Code, Tax_Code, Note, Ezafat,
// Kosorat, Pr_Haz_Haml_FO, Sum_Tax, SumTakhfif, SumPrice, RefNu, RefShDate, RefNote, AccCode (money as
// stored), ordered by date and number; for sales the invoices ("ف.عمده") and the counter-sale invoices
// ("ف.خرده") together. RETURN_VALUE the number of rows; an unknown kind or an invalid date text is refused
// (InvoiceSearchResult) and lists nothing.

#include <QString>

namespace server::pos
{

enum InvoiceSearchKind {
    SearchPurchases = 0,
    SearchSales = 1,
    SearchPurchaseReturns = 2,
    SearchSalesReturns = 3,
};

enum InvoiceSearchResult {
    SearchBadKind = -1,
    SearchBadDate = -2,
};

// The texts of `kind`: a sales invoice and a counter-sale invoice.
inline const QString kWholesaleKindText = QStringLiteral("ف.عمده");
inline const QString kCounterSaleKindText = QStringLiteral("ف.خرده");

void registerInvoiceSearch();

} // namespace server::pos
