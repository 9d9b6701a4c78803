#pragma once

// Changing an issued money voucher (one transaction per call):
//   CanEditResideVajh(Nu_Vajh, Kind)          table function, one row: CERV (CanEditVajhResult)
//   LessVNaghd_OC_PVajh(TmpId, Nu_Vajh)       table function: Acc_Code, Acc_Name, Mojodi, PPrice of each cash
//                                             box or bank a corrected payment would leave below zero
//   Create_View_DVajh;1 (Nu_DVajh), Create_View_PVajh;1 (Nu_PVajh)
//                                             RETURN_VALUE the copy's Id_Vajh, or a CreateViewResult
//   Correction_vajh_Daryaftee;1, Correction_vajh_Pardakhtee;1 (TmpId, Nu_Vajh, Sg_Nu_Sanad out)
//                                             CorrectionResult
//   Del_D_Vajh;1, Del_P_Vajh;1 (Nu_Vajh)      DeleteVajhResult
//
// A copy is a temporary voucher (TmpMoneyVoucher.h) carrying the issued number (Nu_Vajh), its accounting
// voucher (S_A_Num) and the issue it was made from (Src_Id_Vajh); its returned and assigned cheque lines
// name the cheque rows the issue moved from, so that the correction can move them again.
//
// Taking a voucher back undoes everything its issue wrote: its accounting lines and link row, the cheque
// rows its term-cheque lines wrote (their cheque-book leaves blank again), the rows its returned and
// assigned lines made (the superseded rows current again), its lines and header. A correction takes the
// issue back and issues the copy under the same number into the same accounting voucher, all or nothing;
// a cancellation takes it back with its settlement lines.

#include "server/engine/Connection.h"

namespace server::payments
{

void registerIssuedMoneyVoucherEdit();

// The lock test, in the order the conditions are checked.
enum CanEditVajhResult {
    VajhEditable = 1,
    CanEditNoVoucher = -1,       // no issued voucher of that number
    CanEditReconciled = -2,      // one of its accounting lines is reconciled (D_VB) or marked (RecVerify)
    CanEditChequeMovedOn = -3,   // a cheque row it wrote or made has a later state
    CanEditSentToHeadOffice = -5 // a payment to the head office already sent
};

// The lock test inside the caller's transaction.
int canEditIssuedVajh(engine::Connection& db, qint64 number);

enum CreateViewResult {
    CreateViewNoVoucher = -1, // no issued voucher of the direction with that number
    CreateViewNoLines = -2,   // the voucher has no line
};

// The correcting codes, in the order they are checked. Success is VajhCorrected only.
enum CorrectionResult {
    VajhCorrected = 1,
    CorrectionDoneAlready = -70, // ours: the copy was saved already (a lost answer asked again): Nu_Vajh and
                                 // Sg_Nu_Sanad name it, nothing is written; TmpVajhOutcome answers it
    CorrectionYearClosed = -50,  // ours
    CorrectionNoVoucher = -1,    // no issued voucher of the direction, or no copy of it with that id
    CorrectionSuperseded = -10,  // the voucher was corrected since the copy was made
    CorrectionVoucherFinal = -2, // its accounting voucher is finalised
    CorrectionUsed = -7,         // the lock test refuses
    CorrectionNothingToIssue = -3, // the copy has no line
    CorrectionBadCounterParty = -6,
    CorrectionBadLineAccount = -5,
    CorrectionHeadingMissing = -4, // a bank fee without the charge account, a discount without its account
    CorrectionChequeChanged = -15, // a returned or assigned cheque is no longer in the row its line names
    CorrectionLinksExceed = -11,   // ours: its invoice links exceed the new total, or its party changed
    CorrectionOverdraws = -9,      // ours: a cash box or bank paid from would stand below zero
};

enum DeleteVajhResult {
    VajhDeleted = 1,
    DeleteYearClosed = -50,  // ours
    DeleteNoVoucher = -1,    // no issued voucher of the direction with that number
    DeleteCopyHeld = -4,     // a copy of it is open for correction
    DeleteVoucherFinal = -2, // its accounting voucher is finalised
    DeleteUsed = -3,         // the lock test refuses
};

} // namespace server::payments
