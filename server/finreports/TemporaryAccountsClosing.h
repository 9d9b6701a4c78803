#pragma once

// The closing of the temporary accounts up to a date, so that the balance sheet's equity is right:
//
// Sodore_Sanad_CloseTmpAcc;1 (Close_Sanad_Date, NuSanad in/out): in one transaction, one finalised voucher
// dated the closing date that
// - under periodic inventory (the company's Accountingkind 1 or NULL) brings the stock account
//   (AutoCode.Acc_Mojodi_begin_year) to the closing stock's value at that date by the company's valuation
//   method, against the profit-and-loss summary (AutoCode.AccCodeLAP);
// - closes every account of the temporary groups (Acc_Type 2) with a balance into the summary;
// - carries the summary's result into undistributed profit (AutoHesab.Acc_NotDivideSood), so the summary
//   ends at zero;
// with its Special_Voucher row 'CloseAcc' / 'tmp' (Del_Sanad deletes such a voucher whole). NuSanad answers
// the voucher's number. A closed year answers -50.
// Warehouse notes are final once issued here, so -3 is never answered.

namespace server::finreports
{

// Refusals in the order they are checked.
enum TemporaryClosingResult {
    TemporaryClosed = 1,
    TemporaryClosingOpenVoucher = -2,    // a voucher with lines is not finalised
    TemporaryClosingLaterVoucher = -4,   // a voucher is dated after the closing date
    TemporaryClosingNoSummary = -5,      // no postable profit-and-loss summary account
    TemporaryClosingSummaryBalance = -6, // the summary account has a balance
    TemporaryClosingUnbalanced = -7,     // the vouchers' debits and credits differ
    TemporaryClosingNoRetained = -8,     // no postable undistributed-profit account
    TemporaryClosingAgainstNature = -9,  // a temporary group's balance runs against its nature
    TemporaryClosingNoStockAccount = -1, // periodic inventory with a stock change and no stock account
    TemporaryClosingNothing = -20,       // nothing to close: every temporary account at zero, no stock change
    TemporaryClosingOpenNote = -3,       // a warehouse note is not final (never answered, see above)
};

void registerTemporaryAccountsClosing();

} // namespace server::finreports
