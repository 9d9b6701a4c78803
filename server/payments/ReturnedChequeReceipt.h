#pragma once

// The money taken for a bounced cheque handed back to its owner: Sodore_RCheqe_Vajh;1 issues the receipt
// the money-receipt form built for it and marks the cheque's return settled, in one transaction, so that
// a receipt never stands without its mark nor a mark without its receipt.
//
// Parameters: TmpId (the temporary receipt), ChR_RowID (the CheqeReturns row), ShDate (the registration
// date, Solar text: the receipt's date and the settlement's), Note_Vajh (the receipt's description),
// Sg_Nu_Sanad (in and out, as for Sodore_vajh_Daryaftee), Nu_Vajh (out: the receipt's number, allocated by
// the issue). Answers 1, the codes below, or a refusal of the receipt's issue (MoneyVoucherIssueResult).
// The mark: ChR_Status 1, ChR_ChangeStatusDate the date, ChR_GetMoneyLinkID the receipt's LinkNumber row,
// ChR_Desc "نقد شدن چک به شماره وجه" followed by the receipt's number.

namespace server::payments
{

void registerReturnedChequeReceipt();

enum ReturnedChequeReceiptResult {
    ReturnedChequeSettled = 1,
    ReturnNotOpen = -21, // no return of a cheque handed to its owner with its money still due
    ReturnBadDate = -22, // the registration date is not a date
};

} // namespace server::payments
