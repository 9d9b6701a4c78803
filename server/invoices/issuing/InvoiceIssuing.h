#pragma once

// Issuing a temporary invoice (TmpHFactor / TmpDFactor and their sub-rows) as a sale, purchase, sales
// return or purchase return: in one transaction the issued header and lines (each line keeps its
// temporary RowID), the warehouse note through the stock service, the additions and deductions, the
// dispatch loads, the commission rows, the voucher through the document-posting routine, and then the
// temporary invoice goes. Every check comes before the first write; a refused call writes nothing and
// uses no number.
//
// Procedures (registered by registerInvoiceIssuing):
// - Sodore_F_FO, Sodore_F_KH, Sodore_F_BFO, Sodore_F_BKH (TmpId, the kind's number NuFO / NuKH / NuBFO /
//   NuBKH, Debit_Acc or Credit_Acc, NuSanad in and out, NuGhabz out; a sale also T_Name, T_Addr,
//   T_Tel1): RETURN_VALUE the voucher's M_Num, or a refusal of IssueResult;
// - Sodore_F_FO_OnHavaleh, Sodore_F_KH_OnResid, Sodore_F_BFO_OnResid, Sodore_F_BKH_On_Havaleh (the same
//   with Nu_Havaleh or Nu_Resid, the note entered by hand that becomes the invoice's): NoteIssueResult;
// - SodoreMultipleFactor (a sale split by the items' sale periods into invoices numbered up from NuFO,
//   one voucher; OutPutNUFO the numbers joined by ","): IssueResult.
//
// Every one of them also takes TmpVajhId, the temporary money voucher the payment step prepared (absent or
// 0: none). It is issued in the invoice's transaction, through the money-voucher issuing body, into the
// invoice's voucher, and the invoice's Nu_Money names it (Nu_Vajh out). A money voucher with no line is
// dropped and the invoice issues without one; any other refusal of it refuses the invoice with
// IssueMoneyVoucherRefused and Vajh_Result out, its own code: nothing is written and no number is used.
//
// Each issue records in its own transaction what the temporary invoice became (server/core/TmpIssued.h;
// a split sale every temporary id it consumed, the one sent under all its numbers), so a workstation that
// lost the answer learns the truth: sent again, the issue answers IssueIssuedAlready with the first
// answer's outputs (nothing is issued twice); the table function TmpInvoiceOutcome (TmpId, Session)
// answers what it became.

#include "server/engine/Connection.h"
#include "server/engine/Numbering.h"

#include <functional>

namespace server::invoices
{

enum class InvoiceKind { Sale, Purchase, SaleReturn, PurchaseReturn };

// Refusals of the ordinary issue, in the order they are checked.
enum IssueResult {
    IssueNoHeader = -2,
    IssueHeldElsewhere = -52, // another live workstation holds the temporary invoice (Host, UserCode out)
    IssueNoLines = -3,
    IssueNumberTaken = -1, // answered as IssueFailed when NuSanad is -1, where the form reads -1 as success
    IssueBadLine = -12,    // a line without a quantity, or an item line without a price
    IssueBadAmount = -53,  // a negative discount, tax or freight, a line discount above the line's gross,
                           // an invoice discount that leaves a negative total
    IssuePastLimit = -54, // the posting would take an account's turnover or the voucher's totals past what
                          // they hold (accounts::kMaxTurnover)
    IssueDateOutsideYear = -51, // the invoice's date is not a date of the fiscal year (nor of its grace)
    IssueAccountsMissing = -5,
    IssueDiscountAccountMissing = -17,
    IssueFreightAccountMissing = -9,
    IssueFreightCounterMissing = -11,
    IssueFreightNotSpread = -13,
    IssueNoAgreement = -40, // a sale of goods of an outside supplier without an agreement in force
    IssueGoodsShort = -4,
    IssueModelMismatch = -7,
    IssueExpiryMismatch = -14,
    IssueSerialMismatch = -18,
    IssueSerialExists = -31,
    IssueModelShort = -6,
    IssueColorShort = -8,
    IssueExpiryShort = -15,
    IssueSerialShort = -19,
    IssueYearClosed = -50,
    IssueMoneyVoucherRefused = -60, // the payment step's money voucher was refused (Vajh_Result its code)
    IssueIssuedAlready = -70, // the temporary invoice was issued already (a lost answer asked again): the
                              // outputs name what it became
    IssueFailed = -10, // anything else: a party account that is not postable, a voucher missing or final,
                       // an invoice-level amount on a split sale, a note that cannot become the invoice's
};

// Refusals of the issue from a note entered by hand (besides IssueNoHeader, IssueNoLines,
// IssueNumberTaken, the account refusals and IssueFailed, which mean the same).
enum NoteIssueResult {
    NoteModelMismatch = -7,
    NoteExpiryMismatch = -14,
    NoteGoodsShort = -18,
    NoteModelShort = -19,
    NoteColorShort = -20,
    NoteExpiryShort = -21,
    NoteSerialMismatch = -22,
    NoteSerialShort = -23,
    NoteSerialExists = -31,
};

// NuSanad -1: the invoice is issued without a voucher (answer -1).
inline constexpr qint64 kNoVoucher = -1;

// A cancelled invoice is kept as an H_Draft row of this D_Kind, its D_Type by kind (sale 1, purchase 0,
// sales return 2, purchase return 3) and NuDelFactor its number, which stays taken.
inline constexpr int kCancelledInvoiceDraftKind = 4;
int cancelledDraftType(InvoiceKind kind);

// Whether a number from `from` to `to` names an issued or a cancelled invoice of the kind: the one number
// test of every issue (inside the caller's transaction, under the kind's number lock).
// `ownId` names an invoice written already in the caller's transaction, which does not count.
bool invoiceNumberTaken(engine::Connection& db, InvoiceKind kind, qint64 from, qint64 to, qint64 ownId = 0);

// The counter that numbers the issued commission rows and the additions and deductions.
inline constexpr const char* kIssuedOuCounter = "D_OU_F.RowID";
inline constexpr const char* kIssuedKarmozdCounter = "FKarmozd.RowID";

// The id counters of the issued documents that take their ids from sequences on PostgreSQL.
const QVector<engine::IdSequence>& issuedIdSequences();

void registerInvoiceIssuing();

// The additions and deductions (D_OU_F by the link row), the commission rows and the dispatch loads of a
// temporary document, written beside the issued document inside the caller's transaction.
void writeIssuedRows(engine::Connection& db, qint64 tmpId, qint64 linkId, qint64 noteId);

// An issued invoice as its correction replaces it: what stays (header id, number, link row, note number,
// voucher) while its content is written again.
struct IssuedInvoice {
    InvoiceKind kind = InvoiceKind::Sale;
    qint64 headerId = 0;
    qint64 number = 0;
    qint64 linkId = 0;
    qint64 noteNumber = 0;
    qint64 voucher = kNoVoucher; // the voucher's M_Num, kNoVoucher when the invoice posted none
};

// The counter-sale customer's typed name, address and phone (a sale only; null otherwise).
struct SaleCustomer {
    QVariant name, address, phone;
};

struct CorrectionOutcome {
    int code = 0; // 0 written, otherwise an IssueResult
    qint64 mNum = kNoVoucher;
    qint64 noteNumber = 0;
};

// Replaces the issued invoice's content by the temporary invoice `tmpId` with every writer issuing uses:
// afterwards the invoice, its note (same number), stock, variant stock, additions, commission rows, voucher
// lines (same voucher, same link) and a sale's settlement row are what issuing that content would have
// written, and the temporary invoice is gone. The checks are issuing's, the stock judged after the old note
// gives way. Inside the caller's transaction; a refusal must roll it back (the stock service's savepoint
// leaves nothing, but the caller's refusal ends the call).
CorrectionOutcome correctIssuedInvoice(engine::Connection& db, const IssuedInvoice& old, qint64 tmpId,
                                       const QString& party, const SaleCustomer& customer);

// Where a sale's settlement row (H_Fo_Liqui) is written, inside the issuing transaction. The money-voucher
// procedures own that table and its routine; until they are wired here this does nothing, so the issue
// neither depends on them nor writes their table itself.
void writeSaleSettlement(engine::Connection& db, qint64 saleNumber, qint64 payable, const QString& usance);

// Seams for the routines that follow a sales invoice (the customer club's earning), called inside the
// issuing transaction: after a sale is written (a correction calls saleTakenBack first, then saleWritten)
// and before a cancellation removes it; a sales return's the same way (returnWritten, returnTakenBack,
// with its Id_BFO). Several routines register, called in the order they registered; an exception from any
// rolls the call back.
struct SaleInvoiceHooks {
    std::function<void(engine::Connection&, qint64 idFo)> saleWritten;
    std::function<void(engine::Connection&, qint64 idFo)> saleTakenBack;
    std::function<void(engine::Connection&, qint64 idBfo)> returnWritten;
    std::function<void(engine::Connection&, qint64 idBfo)> returnTakenBack;
};
void addSaleInvoiceHooks(SaleInvoiceHooks hooks);
void saleInvoiceTakenBack(engine::Connection& db, qint64 idFo);
void saleReturnTakenBack(engine::Connection& db, qint64 idBfo);

// Tests stop an issue between its steps (an exception thrown here rolls the whole call back).
enum class IssueStage { NoteWritten, VoucherPosted };
void setIssueStageHook(std::function<void(IssueStage)> hook);

} // namespace server::invoices
