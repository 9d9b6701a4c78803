#pragma once

// The one routine by which a document (an automatic posting, an invoice, a money voucher...) writes its
// voucher lines: the target voucher, the link row naming the document, the system lines linked to it,
// balanced to the ten-thousandth, dated as the document. Every document procedure calls it inside its own
// transaction; a refusal leaves nothing of the posting behind once the caller's call fails.

#include "VoucherProcedures.h"

#include "server/engine/Connection.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

namespace server::accounts
{

// The LinkNumber column that names a document, by kind of document. Program constants: a column name
// never comes from a caller's text.
enum class DocumentLink {
    DirectPosting, // DS_ID
    MoneyVoucher,  // NuMoney
    ChequeChange,  // NuCsc
    Purchase,      // NuKH
    Sale,          // NuFO
    PurchaseReturn,
    SaleReturn,
    ServicePurchase,
    ServiceSale,
    CounterSale,
    WarehouseNote,  // NuGhabz: a note entered by hand
    CashierPayment, // NuCashierPay: a manual payment to or from a cashier (added by the counter sales)
    ExpenseInvoice, // Id_FZ: an expense invoice by its header id, its number being unique only in its kind
    Production,     // NuManF: a production or conversion document by its number
    Salary,         // ID_P_Hoghogh: a posted salary (P_Detail) of the payroll
};

// What voucherNumber 0 means. Own: a voucher of the document's own. LastOpen (invoices): a voucher of its
// own when the company's SaveEachActionAtSelfSanad is on, otherwise the last ordinary voucher that is not
// finalised, or a new one when there is none.
enum class TargetRule { Own, LastOpen };

struct DocumentPosting {
    // M_Num of an existing voucher that is not finalised, into which the lines go; 0: a voucher of its own,
    // numbered next and dated as the document. A chosen number is checked again here, inside the
    // transaction, whatever the form checked. Whether a form offers a chosen voucher at all is the company
    // option SaveEachActionAtSelfSanad (on: every document its own voucher), read by the forms.
    qint64 voucherNumber = 0;
    QDateTime date; // the document's date: its new voucher's date; invalid: today
    DocumentLink link = DocumentLink::DirectPosting;
    QVariant documentKey; // the value of the link column
    QVector<PostingLine> lines;
    TargetRule whenZero = TargetRule::Own;
    // An existing link row the lines go under: a corrected document keeps its link (the rows naming it stay
    // right); 0 makes a new one.
    qint64 linkId = 0;
    // The lines under linkId are this document's earlier posting, corrected now: only the lines that differ
    // are written (see setDocumentLinesRewrittenWhole), with the same books as taking them back and posting
    // whole. The caller has checked that no finalised reconciliation verified one of them.
    bool replacesOwnLines = false;
};

// Whether a corrected document's lines are taken back and written whole instead (off by default): the
// comparison of the two ways of writing a correction.
void setDocumentLinesRewrittenWhole(bool whole);

struct PostedDocument {
    int code = 0; // 0 posted, otherwise a PostingResult
    qint64 aNum = 0;
    qint64 mNum = 0;
    qint64 linkId = 0;
    bool posted() const { return code == 0; }
};

// Refusals of the routine, in the order they are checked; nothing is written when one is answered.
enum PostingResult {
    PostingYearClosed = VoucherYearClosed,
    PostingNoLines = -101,
    PostingBadAmount = -102,   // a line without a positive amount
    PostingUnbalanced = -103,  // debit and credit totals differ
    PostingNotPostable = -104, // an account that is not postable (level 3 or 4 without children)
    PostingVoucherMissing = -105,
    PostingVoucherFinal = -106,
    PostingPastLimit = -107, // an account's turnover or the voucher's totals would pass kMaxTurnover
};

// Must run inside a transaction (the voucher number and the line writes belong to the document's).
PostedDocument postDocument(engine::Connection& db, const DocumentPosting& posting);

// postDocument in two steps, for a document that reads before it takes the rows every posting shares and
// writes after: the checks and the target voucher (read, or left for the second step to make when the
// document takes a voucher of its own or none is open), then the voucher and the lines. The target's
// totals are moved only while it is not finalised; one finalised in between refuses PostingVoucherFinal
// (the caller's transaction rolls back what the second step wrote).
struct PreparedPosting {
    int code = 0;    // 0 ready, otherwise a PostingResult
    qint64 aNum = 0; // 0: the second step makes the voucher
    qint64 mNum = 0;
};
PreparedPosting preparePosting(engine::Connection& db, const DocumentPosting& posting);
PostedDocument postPrepared(engine::Connection& db, const DocumentPosting& posting,
                            const PreparedPosting& ready);

// Takes the row locks of the accounts (each once, in code order) before a document reads their balances:
// a second workstation posting on one of them waits until the first commits and then reads its turnover, and
// two documents never wait on each other's accounts. Inside the caller's transaction.
void lockAccounts(engine::Connection& db, QStringList codes);

// The first line of `posting` whose account is not postable; -1 when every one is.
int firstUnpostableLine(engine::Connection& db, const QVector<PostingLine>& lines);

// Whether a finalised bank reconciliation verified one of the lines linked to `linkId`.
bool documentLinesReconciled(engine::Connection& db, qint64 linkId);

// The refusal removeDocumentLines throws (an engine error) when documentLinesReconciled.
inline const QString kDocumentLinesReconciledText =
    QStringLiteral("رکوردي از سند حسابداري اين عمليات در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد "
                   "رفع مغايرت را از رکورد خود حذف نماييد");

// Takes back every line linked to `linkId` (the accounts' turnover and the vouchers' totals follow) and the
// link row itself, unless the document keeps it for the lines it posts again. Inside the caller's
// transaction; the caller has checked that the vouchers are open. A line a finalised bank reconciliation
// verified is never taken back: it throws engine::EngineError(kDocumentLinesReconciledText) and writes
// nothing.
enum class LinkRow { Remove, Keep };
void removeDocumentLines(engine::Connection& db, qint64 linkId, LinkRow linkRow = LinkRow::Remove);

// The company's SaveEachActionAtSelfSanad (master Co_Options of the year's company); off without a row.
bool saveEachActionAtSelfSanad(engine::Connection& db);

// The day's open voucher for a money or cheque document of `solarDay`: the last ordinary voucher when it
// carries that date and is not finalised; 0 (a voucher of its own, dated as the document) otherwise. It takes
// the counter row "HeadS.DailyVoucher", so two issuers of one day, of either kind, find the same voucher.
// A document's lines as its voucher holds them: each a whole rial (halves to even), those that come to
// nothing left out, and the rounding's difference between the sides on the largest line of the lighter
// side.
QVector<PostingLine> inWholeRials(const QVector<PostingLine>& lines);

qint64 dayOpenVoucher(engine::Connection& db, const QString& solarDay);

// The link row of a document, 0 when it has none.
qint64 documentLinkId(engine::Connection& db, DocumentLink link, const QVariant& documentKey);

} // namespace server::accounts
