#pragma once

// Whether a party's credit allows a new debt, as a table function of one row (column HaveCredit):
//   G_HaveCredit (G_Code, Today Solar text, NewBedeh money)
// The party's ledger balance to that day (debit less credit over its accounts) plus the new debt, and with
// the company's cheque options its received cheques not yet cleared, against its credit limit (G_Credit).

namespace server::invoices
{

enum HaveCreditResult {
    CreditExceeded = 0,
    CreditAllows = 1,        // also a party without a credit limit (NULL or 0)
    CreditNotComputable = 2, // no such party, or a day that is no Solar date
};

void registerPartyCredit();

} // namespace server::invoices
