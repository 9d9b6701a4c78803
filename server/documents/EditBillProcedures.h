#pragma once

// Procedures of the invoice editor over an issued invoice (registered by registerDocumentsServer):
// - CanED_Factor (F_Kind, Nu_factor; CanED out): whether the invoice and its voucher may still change.
//   RETURN_VALUE CanEditAllowed with CanED true, or a refusal of CanEditResult with CanED false.
// - Change_Factor_Date (F_Kind, Nu_factor, NewDate a Solar date): the invoice, its warehouse note and the
//   note's dated stock movements move to the new date together; the voucher keeps its date.
// - Save_Factor_Reference (LinkId, RefNu, RefShDate, RefNote; for a sale also NuFO and Usance): the
//   reference data of the invoice's link row and a sale's settlement date, together.
// Kind codes of F_Kind: sale 1, purchase 0, sales return 3, purchase return 2; CanED_Factor also takes a
// counter sale, 4 (H_Tillery by R_Nu).

#include "server/engine/Connection.h"

#include <QString>

namespace server::documents
{

enum class FactorKind { Sale, Purchase, SaleReturn, PurchaseReturn };

// The server's kind code of an invoice kind and back (false for a code that names no kind).
int factorKindCode(FactorKind kind);
bool factorKindOfCode(int code, FactorKind& kind);

inline constexpr int kCounterSaleKindCode = 4;

// Refusals of CanED_Factor, in the order they are checked.
enum CanEditResult {
    CanEditAllowed = 1,
    CanEditNoInvoice = -1,
    CanEditYearClosed = -50,
    CanEditVoucherFinal = -3,
    // Through the in-use checks of kInvoiceEditUsage (registered by the subsystems that post them):
    CanEditCommissionsPosted = -2, // the invoice's commissions were posted
    CanEditBranchReference = -4,   // the invoice is the reference of a branch transfer or return
};

// The in-use subject whose checks refuse a change of an issued invoice, keyed by its IdLinkNumber.
inline constexpr const char* kInvoiceEditUsage = "InvoiceEdit";

// Refusals of Change_Factor_Date, in the order they are checked.
enum ChangeDateResult {
    DateChanged = 1,
    DateBadKind = -5,
    DateNoInvoice = -1,
    DateInvalid = -2,
    DateYearClosed = -50,
    DateBeforeYear = -3,
    DateAfterYear = -4,
};

// The date change's checks of a new Solar date (valid, an open year, within its bounds): 0 with the date's
// normal text in `text`, or the ChangeDateResult refusing it.
int judgeNewDocumentDate(engine::Connection& db, const QVariant& newDate, QString& text);
// Moves the note (and so its movements on the stock card) to the date; nothing for a null number.
void moveNoteDate(engine::Connection& db, const QVariant& noteNumber, const QString& solar);

// Refusals of Save_Factor_Reference.
enum ReferenceResult {
    ReferenceSaved = 1,
    ReferenceNoLink = -1,
};

void registerEditBillProcedures();

// The test of CanED_Factor on the caller's connection: CanEditAllowed or its refusal.
int canEditInvoice(engine::Connection& db, FactorKind kind, qint64 number);

// The change counter of an issued invoice, by its link row: every write of the invoice raises it, and a
// correction saved from a copy made before another write is refused. Inside the caller's transaction,
// under the counter row "Invoice.Version" (two writers of one invoice meet in order).
qint64 invoiceVersion(engine::Connection& db, qint64 linkId);
void raiseInvoiceVersion(engine::Connection& db, qint64 linkId);
inline constexpr const char* kInvoiceVersionLock = "Invoice.Version";

} // namespace server::documents
