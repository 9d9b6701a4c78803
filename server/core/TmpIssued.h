#pragma once

// What a temporary document became, for a workstation that lost the answer of the call issuing it. Every
// call that turns a temporary document into an issued one (or into the new content of an issued one)
// records, in its own transaction, which document it became (Tmp_Issued: the temporary header's family and
// id, the issuing session, the kind, the numbers, the voucher, the note and the money voucher). The
// temporary header goes in the same transaction, so one read tells the truth after any loss: issued (and
// under which numbers), still temporary (nothing happened), or gone.
//
// Temporary ids come from counters (or identity columns) that are never reused, one per family, so the
// family and the id alone name the document; the session tells a workstation's own issue from one made by
// another workstation that took the document up meanwhile.
//
// The look-ups (table functions, one per kind, parameters TmpId and Session, null for any) answer one row:
// State (a TmpOutcomeState), Doc_Kind (a TmpIssuedKind), Numbers, Nu_Sanad, Nu_Ghabz, Nu_Vajh and
// Holder_Session (the session that issued it).

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace server::core
{

// The table a temporary document's header lives in; ids are unique within a family.
enum class TmpFamily {
    Invoice,      // TmpHFactor: invoices, expense invoices, counter sales, corrections' copies, drafts
    MoneyVoucher, // TmpHVajh
    Service,      // TmpH_FS
};

// What a temporary document became (Tmp_Issued.Doc_Kind). The four invoice kinds keep the values of
// InvoiceKind the first of these records were written with.
enum TmpIssuedKind {
    TmpBecameSale = 0,
    TmpBecamePurchase = 1,
    TmpBecameSaleReturn = 2,
    TmpBecamePurchaseReturn = 3,
    TmpBecameExpense = 10,    // + the ExpenseKind (11 internal use, 12 waste, 13 missing)
    TmpBecameCorrection = 20, // + the InvoiceKind of the corrected invoice (20 to 23)
    TmpBecameExpenseCorrection = 24,
    TmpBecameServiceCorrection = 25,
    TmpBecameCounterSaleCorrection = 26,
    TmpBecameDraft = 27,
    TmpBecameReceipt = 30,
    TmpBecamePayment = 31,
};

enum TmpOutcomeState {
    TmpOutcomeIssued = 1,          // issued by the session asked about (or by any, when none was named)
    TmpOutcomeIssuedElsewhere = 2, // issued, by another session that took the document up
    TmpOutcomeTemporary = 0,       // not issued: the temporary document is as it was
    TmpOutcomeGone = -1,           // neither issued nor a temporary document
};

struct TmpIssued {
    TmpFamily family = TmpFamily::Invoice;
    qint64 tmpId = 0;
    int kind = 0;                  // a TmpIssuedKind
    QString numbers;               // the document's number; a split sale's numbers joined by ","
    QVariant voucher, note, money; // Nu_Sanad, Nu_Ghabz, Nu_Vajh (null: none)
};

// Records, inside the caller's transaction, under the calling session.
void recordTmpIssued(engine::Connection& db, const TmpIssued& issued);
// What the temporary document became, when it was issued and no temporary document of the id stands;
// for a call sent again after its answer was lost, which then answers the first answer and writes nothing.
std::optional<TmpIssued> issuedBefore(engine::Connection& db, TmpFamily family, qint64 tmpId);
// The output parameters a sent-again call answers its first answer in (empty: not answered).
struct TmpAnswerOutputs {
    QString numbers, voucher, note, money;
};
// issuedBefore for a procedure: when the temporary document became `kind` already, the outputs take what
// it became and true is answered (the procedure then answers its "issued already" code, writing nothing).
bool answerIssuedBefore(engine::ProcedureContext& ctx, TmpFamily family, qint64 tmpId, int kind,
                        const TmpAnswerOutputs& outputs = {});
// After a restore no temporary header of `family` takes an id its records still name: the family's
// identity column (counter empty) or the counter that hands its ids out goes past them. Families that
// share a counter are named with it each.
void keepTmpIdsPastRecords(TmpFamily family, const QString& counter = {});
// The look-up of a family, for registering under a kind's name.
engine::TableFunction tmpOutcomeFunction(TmpFamily family);

} // namespace server::core
