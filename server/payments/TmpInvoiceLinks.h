#pragma once

// The sale invoices a temporary receipt pays (TmpFo_Vajh), as the invoice-link dialog edits them, one
// transaction each:
//   N_TmpFo_Vajh;1     (Id_Vajh, Nu_Fo, HowMoney)     a link to an open issued sale
//   Edit_TmpFo_Vajh;1  (Id_Vajh, TFV_ID, HowMoney)    a link's amount
//   Del_TmpFo_Vajh;1   (Id_Vajh, TFV_ID)              a link
//   Set_TmpFo_Factor;1 (Id_Vajh, TmpFo_ID, HowMoney)  the voucher's links replaced by the one link of the
//                                                     temporary invoice the receipt is taken for
// and the table function
//   OpenSalesOfParty (AccCode, Id_Vajh, Nu_Vajh): the party's open sales (H_Fo_Liqui with Fo_Pure > Fo_Vajh,
//   H_FO.Debit_AccCode its debtor- or creditor-side account) not linked to the temporary voucher Id_Vajh
//   nor to the issued receipt Nu_Vajh (either 0: no such test): NuFO, Date, Fo_Pure, MandehPrice.

namespace server::payments
{

void registerTmpInvoiceLinkProcedures();

enum TmpInvoiceLinkResult {
    TmpLinkDone = 1,
    TmpLinkNoVoucher = -1, // no such temporary voucher (or no such link of it)
    TmpLinkNoSale = -2,    // the invoice is no open issued sale
    TmpLinkTaken = -3,     // the invoice is linked to the voucher already
    TmpLinkBadAmount = -4, // a negative amount
};

} // namespace server::payments
