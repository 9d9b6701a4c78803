#pragma once

// Status-change documents of cheques. A form builds one temporary document (TmpHCsc, one TmpDCsc line per
// cheque) and issues it in one call that writes H_Csc and D_Csc, moves every cheque through the chain
// routine (ChequeChain.h), posts the voucher through the document-posting routine (link NuCsc = Nu_Csc) and
// writes a CheqeReturns row for a bounced cheque handed back to its first payer. One transaction per call.
//
// Temporary document (every writer refreshes Csc_Items and SumPrice in its own transaction):
//   NewHeadTemp;1 (KindofTmp, TypeTemp) -> RETURN_VALUE the new Id_Csc.
//   N_TmpCsc_Record;1 (CscID, ch_AutoId, New_Status, Ch_DtAccCode, ch_CSC_Note, CscCostPrice, CscCostDesc,
//     CscCostAcc) -> 1, or -1 refused: no such document, the row is not the cheque's current one, the change
//     is not in the transition table, or no destination. A second line for a cheque replaces the first.
//   Ours, so that no form writes a statement of its own: Del_TmpCsc_Record;1 (CscID, ch_AutoId),
//     Del_TmpCsc_Lines;1 (CscID), Del_TmpHCsc;1 (CscID), Set_TmpHCsc;1 (CscID, CscDate, CscDesc: blank is
//     NULL) -> 1, or -1 when there is no such document.
//   UPD_D_Cheqe;1 (Ch_AutoId, N_Ch_No, N_Ch_Date, N_Ch_Jary, N_Ch_Place, N_Ch_UserCode): the written details
//     of a received cheque in hand, on every row of its chain (UpdChequeResult).
//   usp_ReviewCsc;1 (Nu_Csc): the lines of an issued document.
//
// Issue: Sodore_Csc_Daryaftee;1 (TmpCscID, Nu_Csc in/out, Sg_Nu_Sanad in/out, CscD_Kind: 0 in hand, 1
// endorsed, 2 bounced and held) and Sodore_Csc_Pardakhty;1 (TmpCscID, Nu_Csc, Sg_Nu_Sanad), codes below.
// Nu_Csc 0: the next number of the one sequence of every kind (counter "H_Csc.Nu_Csc"); a typed number is
// taken when free. Sg_Nu_Sanad 0: a voucher of its own when the company's SaveEachActionAtSelfSanad is on,
// else the day's open voucher (as the money vouchers do) or a new one; a number: that open voucher.
// Postings: a received cheque debits its new holder (the line's destination) and credits its current
// holder (Ch_DtAcc); an issued cheque debits the issued-cheques account it stands in (Ch_SeAcc) and
// credits the destination (the bank drawn on when cleared, the payee's creditor account when returned).
// The new row's Ch_SeAcc is the credited account, its Ch_DtAcc the debited one.
//
// Sodore_Csc_InFlow;1 (TmpCscID, Nu_Csc, Sg_Nu_Sanad) settles cheques in collection (ChequeCollection.h).
//
// Del_Csc;1 (NuCSC): cancels an issued document (DeleteChequeDocumentResult), its collection entries and
// settlements with it.

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::treasury
{

void registerChequeDocumentProcedures();

// N_TmpCsc_Record's body for a procedure that records a line and more in one call (TmpChequeLineResult;
// a refusal fails the call).
int recordTmpChequeLine(engine::ProcedureContext& ctx);

enum TmpChequeLineResult { TmpChequeLineRecorded = 1, TmpChequeLineRefused = -1 };

// The issuing codes, in the order they are checked. Success is ChequeDocumentIssued only.
enum ChequeDocumentIssueResult {
    ChequeDocumentIssued = 1,
    CscYearClosed = -50,
    CscNoTmpHeader = -3,         // no temporary document of that id (or an unknown CscD_Kind)
    CscNothingToIssue = -5,      // the document has no line
    CscBadAccount = -4,          // a line's destination, or the account the cheque stands in, is not postable
    CscNumberTaken = -2,         // the typed Nu_Csc is used (or below one)
    CscVoucherUnavailable = -11, // the chosen accounting voucher is missing or finalised
    CscChequeChanged = -1, // a line's row is no longer current, not of the list, or the change is refused
    CscBankOverdrawn = -6, // Pardakhty: a bank a cleared cheque is drawn on would stand below zero
    CscPastLimit = -12,    // an account's turnover or the voucher's totals would pass what they hold
};

// The list a received-cheque document is made from (CscD_Kind).
enum ReceivedChequeList { ListInHand = 0, ListEndorsed = 1, ListBounced = 2 };

// Kinds of issued documents (H_Csc.CscKind).
enum ChequeDocumentKind {
    CscKindToCollection = 1,
    CscKindOnCollection = 2,
    CscKindInHand = 3,
    CscKindEndorsed = 4,
    CscKindIssued = 5,
    CscKindBounced = 6,
};

enum DeleteChequeDocumentResult {
    ChequeDocumentDeleted = 1,
    CscLaterChange = -1,  // a row the document made is no longer current: a later document moved it
    CscVoucherFinal = -2, // its voucher is finalised (or the year is closed)
    CscReconciled = -3,   // a bank reconciliation verified one of its voucher lines: cancel that first
    CscNoDocument = -5,
};

enum UpdChequeResult {
    ChequeDetailsUpdated = 1,
    UpdChequeNotInHand = -1, // not the current row of a received cheque in hand
    UpdChequeBadValue = -2,  // an empty number, bank or current account, or no date
};

} // namespace server::treasury
