#pragma once

// Correcting an issued invoice (registered by registerDocumentsServer):
// - Create_View_FO, Create_View_KH, Create_View_BFO, Create_View_BKH (NuFO / NuKH / NuBFO / NuBKH): one
//   transaction copies the issued invoice into a new temporary invoice held by the caller: the header
//   (dates, texts, reference data, freight, invoice discount, market-man, note names, voucher key), goods
//   and award lines (awards on their copied parents), the note's model, colour, batch, serial and dispatch
//   rows on the copied lines, additions and commission rows; the store's totals then equal the issued ones.
//   RETURN_VALUE the temporary id, or a refusal of CopyResult.
// - Correction_F_FO (TmpId, NuFO, Debit_Acc, Nu_Sanad, Nu_Havaleh, T_Name, T_Addr, T_Tel1),
//   Correction_F_KH (TmpId, NuKH, Credit_Acc, Nu_Sanad, Nu_Resid), Correction_F_BFO (TmpId, NuBFO,
//   Credit_Acc, Nu_Sanad, Nu_Resid), Correction_F_BKH (TmpId, NuBKH, Debit_Acc, Nu_Sanad, Nu_Havaleh): one
//   transaction puts the copy's content in place of the issued invoice's with the writers issuing uses,
//   under the same numbers, header id, link row and voucher, and records the change for the calling
//   connection's user. RETURN_VALUE the voucher's M_Num (-1 for an invoice without a voucher), or a refusal
//   of CorrectionResult.
// - LessK_OC_FO ... LessS_OC_BKH (TempId, the kind's number NuFO / NuKH / NuBFO / NuBKH): what correcting
//   the invoice into the temporary invoice
//   would leave short, on the stock service's "stock after this change".

#include "EditBillProcedures.h"

#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/stock/StockMovement.h"

#include <optional>

namespace server::documents
{

// Refusals of Create_View_<kind>, in the order they are checked.
enum CopyResult {
    CopyYearClosed = -50,
    CopyNoInvoice = -1,    // no invoice of the kind with that number (numbers below 1 too)
    CopyNoLines = -2,      // the invoice has no line
    CopyFromCashDesk = -3, // a sales return issued by a cash desk: never answered here, since counter-sale
                           // returns are written to their own tables
    CopyFailed = -5,
};

// Refusals of Correction_F_<kind>, in the order they are checked (the stock and account refusals in the
// order issuing checks them).
enum CorrectionResult {
    CorrectionDoneAlready = -70, // the copy was saved already (a lost answer asked again): nothing written;
                                 // TmpCorrectionOutcome names what it became
    CorrectionFailed = -10,      // a voucher argument that is neither the invoice's voucher nor -1 for an
                                 // invoice without one; a copy of another invoice; no copy; a party account
                                 // that is not postable
    CorrectionNoInvoice = -1,    // answered as CorrectionFailed with Nu_Sanad -1, which the form reads as
                                 // success
    CorrectionYearClosed = -50,
    CorrectionLocked = -2,   // CanED_Factor refuses: the voucher was finalised, or the invoice is in use
    CorrectionChanged = -23, // the invoice was written since the copy was made
    CorrectionNoLines = -3,
    CorrectionBadLine = -15, // a line without quantity, or an item line without price
    CorrectionAccountsMissing = -4,
    CorrectionDiscountAccountMissing = -20,
    CorrectionFreightAccountMissing = -5,
    CorrectionFreightCounterMissing = -6,
    CorrectionFreightNotSpread = -16,
    CorrectionNoAgreement = -40,
    CorrectionGoodsShort = -12,
    CorrectionModelMismatch = -7,
    CorrectionExpiryMismatch = -18,
    CorrectionSerialMismatch = -22, // also a serial number the receipt may not bring in
    CorrectionModelShort = -13,
    CorrectionColorShort = -14,
    CorrectionExpiryShort = -17,
    CorrectionSerialShort = -21,
};

// The kept copy of a sale as it was before a correction: an H_Draft row of this pair, NuDelFactor the
// sale's number.
inline constexpr int kCorrectedSaleDraftKind = 6;
inline constexpr int kCorrectedSaleDraftType = 1;

// The issuing kind of an editor kind, and its procedure suffix ("FO", "KH", "BFO", "BKH").
invoices::InvoiceKind invoiceKindOf(FactorKind kind);
QString kindSuffix(FactorKind kind);

// What names an issued invoice's rows: its header id, link row, note number and voucher key (S_A_Num).
struct IssuedRef {
    qint64 id = 0;
    qint64 linkId = 0;
    qint64 noteNumber = 0;
    QVariant aNum;
};
// The issued invoice of the kind and number (nullopt for none, or a number below 1).
std::optional<IssuedRef> readIssuedInvoice(engine::Connection& db, FactorKind kind, qint64 number);

// Keeps the issued invoice as an H_Draft row of the pair (dKind, dType): its header, item lines with the
// note lines' descriptions, additions and deductions and party, NuDelFactor its number, a sale's tax link
// from its last kept copy. Inside the caller's transaction; answers the draft's id.
qint64 keepInvoiceAsDraft(engine::Connection& db, FactorKind kind, const IssuedRef& issued, int dKind,
                          int dType);

// The issued lines a note was written from: their table, header-id column and the note's direction.
struct NoteLines {
    QString linesTable, idColumn;
    stock::NoteType type = stock::NoteType::Issue;
};
// Copies the note's model, colour, batch, serial and dispatch rows onto the copied lines of the temporary
// invoice `tmpId` (the issued lines of `headerId` renumbered from `lineBase` in their order), each with a new
// id of its temporary table's counter. Inside the caller's transaction.
void copyNoteRows(engine::Connection& db, const NoteLines& lines, qint64 headerId, qint64 lineBase,
                  qint64 noteId, qint64 tmpId);

// The activity texts of a correction by kind (Ac_Kind 2).
QString correctionActivityText(FactorKind kind);

void registerCorrectionProcedures();

} // namespace server::documents
