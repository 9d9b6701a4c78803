#pragma once

// Cancelling an issued invoice (registered by registerDocumentsServer):
// - Del_F_FO (NuFO), Del_F_KH (NuKH), Del_F_BFO (NuBFO), Del_F_BKH (NuBKH); SaveDelFactor, CHK_Ctrl;
//   DraftID_DeletedFactor out: one transaction keeps the invoice as a cancelled-invoice draft (its
//   header, item lines, additions, party and number), takes its warehouse note back through the stock
//   service, removes its voucher lines (the voucher and its number stay), its additions, commission rows,
//   exit-document lines, its lines and header and a sale's settlement row (the receipts stay), and
//   records the cancellation for the calling connection's user. RETURN_VALUE CancelDone with the draft's
//   id, or a refusal of CancelResult with nothing written.
//   SaveDelFactor and CHK_Ctrl are not read: the invoice is always kept, so its number stays taken, and
//   a receipt whose taking back would leave a controlled stock below zero is always refused.
// - LessK_OD_KH ... LessS_OD_KH (NuKH), LessK_OD_BFO ... LessS_OD_BFO (NuBFO): what taking the
//   invoice's receipt back would leave short (the stock service's voiding list over its note).

#include "EditBillProcedures.h"

#include <functional>

namespace server::documents
{

// Refusals of Del_F_<kind>, in the order they are checked.
enum CancelResult {
    CancelDone = 1,
    CancelNoInvoice = -1,
    CancelYearClosed = -50,
    CancelVoucherFinal = -2,
    CancelInUse = -4, // the in-use checks of CanED_Factor (commissions posted, a branch reference)
    CancelGoodsShort = -3,
    CancelModelShort = -6,
    CancelColorShort = -7,
    CancelExpiryShort = -8,
    CancelSerialShort = -9,
    CancelFailed = -5,
    // Never answered here: counter sales and their returns live in their own tables and are cancelled there.
    CancelCounterSale = -11,
    CancelSettledCashDesk = -15,
};

// The activity kind of a cancellation.
inline constexpr int kCancelActivityKind = 3;

void registerCancelProcedures();

// Tests stop a cancellation after the note and voucher lines are taken back, before the invoice goes (an
// exception thrown here rolls the whole call back).
void setCancelStageHook(std::function<void()> hook);

} // namespace server::documents
