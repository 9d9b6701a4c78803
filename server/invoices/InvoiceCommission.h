#pragma once

// The commission row of a field representative on a temporary invoice:
//   N_TmpBill_Karmozd;1 (Tmp_Id, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)   TmpKarmozdResult
// One row per representative and invoice: a second is the server's IX_TmpFKarmozd_Unique error, so a
// caller that replaces the row deletes the old one first.

namespace server::invoices
{

enum TmpKarmozdResult {
    TmpKarmozdAdded = 1,
    TmpKarmozdRefused = -1, // no such header, no representative, a negative amount
};

void registerInvoiceCommission();

} // namespace server::invoices
