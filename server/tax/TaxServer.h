#pragma once

// The tax-reporting records of the year database and the procedures that keep a document from going to the
// middleware twice.
//
// TaxSend_Claim;1 (DocKind 'FO' | 'BFO', DocNumber, Operation 'P' | 'E' | 'D', CopyId (0 for the invoice
//   itself), Workstation, Retry flag, RefUid (optional: the tax id it refers to); output SendID): takes
//   the document's send for this workstation, in a transaction of its own, before anything goes on the
//   wire. A new document, or one refused or never
//   delivered before, is claimed ('sending'). An accepted one is not sent again. One whose earlier request
//   went out without a usable answer ('unknown', or a 'sending' row left by a crash: this workstation's, or
//   another's older than the longest wait, which the claim settles 'unknown' there and then) answers
//   TaxSendOutcomeUnknown, and is claimed only with Retry, once the caller has looked for the middleware's
//   record and the user has agreed. Another workstation's send in progress refuses. Ages are measured on
//   the database's clock.
// TaxSend_Settle;1 (SendID, State 'accepted' | 'refused' | 'unknown' | 'undelivered', ResultKind,
//   ResultDesc): the answer and its state in one write, only on a row that is 'sending' or 'unknown'.
// TaxLink_DeleteFailed;1 (rID): deletes a LinkNumberTax row whose IQ_Status is 'FAILED' and, in the same
//   transaction, releases our record of that send, so that the document can be sent again.

#include <QString>

namespace server::tax
{

enum TaxSendClaimResult {
    TaxSendClaimed = 1,
    TaxSendAlreadyAccepted = 2,
    TaxSendOutcomeUnknown = 3,
    TaxSendBusy = -1,
    TaxSendBadInput = -2,
};

enum TaxSendSettleResult {
    TaxSendSettled = 1,
    TaxSendNotOpen = -1, // no such row, or its outcome is already written
    TaxSendBadState = -2,
};

enum TaxLinkDeleteResult {
    TaxLinkDeleted = 1,
    TaxLinkNotFailed = -1, // no row with that id, or its status is not FAILED
};

// A 'sending' row of another workstation older than this is taken as left by a crash: the client waits 120
// seconds at most.
inline constexpr int kAbandonedSendSeconds = 600;

inline const QString kSending = QStringLiteral("sending");
inline const QString kAccepted = QStringLiteral("accepted");
inline const QString kRefused = QStringLiteral("refused");
inline const QString kUnknown = QStringLiteral("unknown");
inline const QString kUndelivered = QStringLiteral("undelivered");

void registerTaxServer();

} // namespace server::tax
