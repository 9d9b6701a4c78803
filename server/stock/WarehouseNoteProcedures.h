#pragma once

// Viewing, correcting and voiding a warehouse note (each procedure one transaction, registered by name):
//   Create_View_Resid_Kala;1 (NuResid) / Create_View_Havaleh_Kala;1 (NuHavaleh)
//       RETURN_VALUE: the id of a new temporary copy of the note (TmpHFactor / TmpDFactor with the
//       note's variant rows as Tmp_Model, Tmp_Color, Tmp_Exp, Tmp_Serial), or a ViewNoteResult.
//   Correction_ResidAnbar;1 / Correction_HavalehAnbar;1 (TmpId, NuResid / NuHavaleh, Taraf_Acc, Sender,
//       Reciver): the note's lines, variant rows, stocks and voucher replaced by the copy's, under the same
//       number; the copy is removed. 1 or a CorrectionResult.
//   Del_ResidAnbar;1 (NuResid, CHK_Ctrl) / Del_HavalehAnbar;1 (NuHavaleh): the note, its stocks and its
//       voucher taken back. 1 or a VoidNoteResult.
//   Del_TransAnbar;1 (TransId, CHK_Ctrl): a stock transfer (TransAnbar) and its two notes taken back. 1 or a
//       TransferVoidResult.
// Only notes entered by hand (GH_Kind 7 and 8) are corrected or voided, a transfer's only with the transfer. Every writer first takes the stock
// writers' lock, so a note voided or corrected meanwhile by another workstation is read as it is now.
//
// The posting table's row for a note entered by hand (perpetual inventory only; periodic inventory values
// the stock at the year's closing and posts nothing): a receipt debits the inventory (AutoHesab
// Acc_Kh_Kolly) and credits the counter-party (Taraf_AccCode), an issue the reverse, at the value the
// note's lines moved; linked through LinkNumber.NuGhabz and H_Ghabz.IdLinkNumber. A note without a
// counter-party or without value posts nothing.

#include "StockMovement.h"

#include "server/engine/Engine.h"

#include <QHash>

namespace server::stock
{

enum ViewNoteResult {
    ViewNoteMissing = -1, // no note of that type and number
    ViewNoteEmpty = -2,   // the note has no line
    ViewNoteFailed = -5,
};

enum CorrectionResult {
    CorrectionDone = 1,
    CorrectionNoNote = -1,
    CorrectionAutomatic = -2, // the note was written by a document, not by hand
    CorrectionNoLines = -3,
    CorrectionModelMismatch = -4,
    CorrectionGoodsShort = -5,
    CorrectionModelShort = -6,
    CorrectionColorShort = -7,
    CorrectionExpiryShort = -8,
    CorrectionFailed = -10, // no such copy, a bad line, a counter-party or voucher that cannot be posted
    CorrectionHeldElsewhere = -52, // another live workstation holds the copy (Host, UserCode out)
    CorrectionExpiryMismatch = -18,
    CorrectionSerialShort = -21,
    CorrectionSerialMismatch = -22, // also a serial a receipt may not bring
};

enum VoidNoteResult {
    VoidDone = 1,
    VoidNoNote = -1,
    VoidAutomatic = -2,
    VoidGoodsShort = -3,
    VoidFailed = -5, // the note's voucher is finalised or in a closed year
    VoidModelShort = -6,
    VoidColorShort = -7,
    VoidExpiryShort = -8,
    VoidSerialShort = -9,
};

enum TransferVoidResult {
    TransferVoidDone = 1,
    TransferVoidMissing = -1,
    TransferVoidGoodsShort = -3, // the destination's stock would go below zero
    TransferVoidFailed = -5,
    TransferVoidModelShort = -6,
    TransferVoidColorShort = -7,
    TransferVoidExpiryShort = -8,
    TransferVoidSerialShort = -9,
};

// A stock transfer: the temporary document's lines leave `source` on an issue note and enter `dest` on a
// receipt note (GH_Kind 6, the moving average kept), both of the transfer's date, recorded in TransAnbar.
// The temporary document is removed. Inside the caller's transaction, in a savepoint: a refusal (either
// note's) leaves nothing written. A temporary document another live workstation holds is refused first,
// with that workstation in `heldBy`.
struct TransferRequest {
    qint64 tmpId = 0;
    QString source, dest, date, note, user;
};
struct TransferResult {
    StockRefusal refusal = StockRefusal::None;
    qint64 id = 0, issueNumber = 0, receiptNumber = 0;
    engine::SessionRow heldBy = {};
    bool ok() const { return refusal == StockRefusal::None && heldBy.spid == 0; }
};
TransferResult writeStockTransfer(engine::Connection& db, const TransferRequest& request);

// Posts the voucher of a note entered by hand (the rule above) and links it to the note; 0 when posted
// or nothing is to be posted, otherwise the posting routine's refusal. Inside the caller's transaction.
int postHandNote(engine::Connection& db, qint64 noteId);

// A temporary copy of the note `number` (new line RowIDs, the variant rows under them), inside the caller's
// transaction: the new TmpHFactor id, 0 when there is no such note. `lineRows` receives note line → copy
// line.
qint64 copyNoteToTemporary(engine::Connection& db, NoteType type, qint64 number,
                           QHash<qint64, qint64>* lineRows = nullptr);

void registerWarehouseNoteProcedures();

} // namespace server::stock
