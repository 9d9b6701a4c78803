#pragma once

// Collection of received cheques at banks. Putting cheques into collection is a document of kind 1 issued
// by Sodore_Csc_Daryaftee (CscD_Kind 0 on a TypeTemp 2 header); its lines' collection details become InFlow
// rows with ActionType '1'. Settling them is a document of kind 2 issued by Sodore_Csc_InFlow: each
// cheque in collection is cleared into the bank's current account (state 3, '3'), bounced by the bank
// (state 2, '2') or taken back (state 0, '4'), and its InFlow row takes the action, its date, the charge
// and the voucher. Both run through the one issue of ChequeDocuments (numbering, posting, the chain).
//
// Temporary details (TmpDInFlow, one row beside a TmpDCsc line; removed with the line and the document):
//   N_TmpInFlow_Record;1: CscID, ch_AutoId and either the collection's IF_NuResid (NULL for none), IF_Date,
//     BankCode, Ch_Place, or the settlement's ActionType ('2', '3', '4'), ActionExpense (0 without a
//     charge), ExpenseDesc, ActionDate. 1, or -1: no line for the cheque on the document, a bank that is
//     not a bank with an in-collection account, an action that does not match the line's new state, a
//     negative charge or a missing date.
//   N_TmpCscInFlow_Record;1 (ours): the parameters of N_TmpCsc_Record and of N_TmpInFlow_Record in one call,
//     so that a line is never left without its details nor details without their line. 1, or -1 when
//     either part is refused (nothing written).
//
// Sodore_Csc_InFlow;1 (TmpCscID, Nu_Csc in/out, Sg_Nu_Sanad in/out): codes below. The document is dated
// by the latest settlement date of its lines, which must lie in the fiscal year. Postings: the line's
// destination debited, the in-collection account the cheque stands in credited; a charge debits the
// bank's charges account and credits its current account, described by the charge's text.

#include "server/engine/Connection.h"

#include <QDateTime>

namespace server::treasury
{

void registerChequeCollectionProcedures();

enum TmpInFlowResult { TmpInFlowRecorded = 1, TmpInFlowRefused = -1 };

// The settlement's issue codes, in the order they are checked. Success is CollectionIssued only.
enum CollectionIssueResult {
    CollectionIssued = 1,
    CollectionYearClosed = -50,
    CollectionNoTmpHeader = -1,
    CollectionNothingToIssue = -2,
    CollectionNoDetails = -13,       // ours: a line without its settlement details
    CollectionDateOutsideYear = -12, // ours: a settlement dated outside the fiscal year
    CollectionBadAccount = -3,       // a destination or the in-collection account is not postable
    CollectionNoChargeAccount = -6,  // a charge without the bank charges heading or the bank's account there
    CollectionNumberTaken = -4,      // the typed Nu_Csc is used
    CollectionVoucherUnavailable = -11, // ours: the chosen accounting voucher is missing or finalised
    CollectionChequeChanged = -5,       // a cheque is no longer the current row in collection
};

// ActionType of InFlow.
inline constexpr QChar kInCollection = u'1';
inline constexpr QChar kActionBounced = u'2';
inline constexpr QChar kActionCleared = u'3';
inline constexpr QChar kActionTakenBack = u'4';

// The action type a settlement to `newStatus` records; a null character for a state no settlement reaches.
QChar collectionActionOf(int newStatus);

// One line's settlement details, as the issue reads them.
struct CollectionSettlement {
    bool found = false;
    QChar action;
    qint64 expense = 0; // ten-thousandths
    QString expenseDesc;
    QDateTime date;
};
CollectionSettlement readCollectionSettlement(engine::Connection& db, qint64 tmpId, qint64 row);

// The charge's accounts of the bank the cheque in collection at `row` was given to: {charges, current};
// empty codes when the bank has none.
std::pair<QString, QString> collectionChargeAccounts(engine::Connection& db, qint64 row);

// Inside the issue's transaction. A cheque that went into collection as row `newRow` gets its InFlow row
// ('1') from its line's details, or, when the line has none (another form's action), from the bank whose
// in-collection account is the destination, dated as the document.
void writeCollectionEntry(engine::Connection& db, qint64 tmpId, qint64 oldRow, qint64 newRow,
                          const QString& destination, const QDateTime& date, qint64 idCsc);
// The settled cheque's InFlow row takes its action; false when it has none in collection.
bool settleCollectionEntry(engine::Connection& db, qint64 row, const CollectionSettlement& s, qint64 aNum);
// A cancelled document gives back what it did to InFlow: the entries it made go, the settlements it
// recorded are open again.
void undoCollectionEntries(engine::Connection& db, qint64 oldRow, qint64 newRow);

} // namespace server::treasury
