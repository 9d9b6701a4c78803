#pragma once

// Correcting and voiding an issued expense invoice (registered by registerExpenseInvoiceEdit):
// - Create_View_FZ (NuFZ, Kind_Fz): one transaction copies the issued invoice into a new temporary invoice
//   held by the caller: the header (date, description, registrar and account name from its note, expense
//   centre, voucher key), the lines with new line ids in their order and the note's model, colour, batch and
//   serial rows on the copied lines; the change counter is recorded with the copy. RETURN_VALUE the
//   temporary id, or a refusal of ExpenseCopyResult.
// - Correction_F_FZ (TmpId, NuFz, Nu_Sanad, Nu_Havaleh, Acc_Haz_Factor, ExpenseCenter, Kind_Fz): one
//   transaction puts the copy's content in place of the issued invoice's through the writer issuing uses,
//   under the same number, header id, note number, link row and voucher, and records the change for the
//   calling connection's user. RETURN_VALUE the voucher's M_Num, or a refusal of ExpenseCorrectionResult.
// - Del_F_Fz (NuFz, Kind_Fz): one transaction takes the note's movements back, removes the invoice's voucher
//   lines (the voucher header stays) and the invoice. RETURN_VALUE 1, or a refusal of ExpenseVoidResult.
// - Change_Fz_Date (NuFz, Kind_Fz, NewDate): one transaction moves the invoice and its note to the date
//   (the voucher keeps its own); the codes of Change_Factor_Date (ChangeDateResult).
// - Save_Fz_Note (NuFz, Kind_Fz, Note): the description of that kind's invoice; 1, or -1 for none.
// - LessK_OC_FZ ... LessS_OC_FZ (TempId, NuFz): what saving the copy would leave short, on the stock
//   service's "stock after this change" over the invoice's note.

#include "EditBillProcedures.h"
#include "ExpenseInvoices.h"

#include <optional>

namespace server::documents
{

enum ExpenseCopyResult {
    ExpenseCopyYearClosed = -50,
    ExpenseCopyNoInvoice = -1, // no invoice of the kind with that number (numbers below 1, unknown kinds)
    ExpenseCopyNoLines = -2,
    ExpenseCopyFailed = -5,
};

// In the order they are checked (the line, account and stock refusals in the order issuing checks them).
enum ExpenseCorrectionResult {
    ExpenseCorrectionDoneAlready = -70, // the copy was saved already (a lost answer asked again): nothing
                                        // written; TmpExpenseOutcome names what it became
    ExpenseCorrectionFailed = -10, // a Nu_Sanad that is not the invoice's voucher, a note number that is not
                                   // its note's, a temporary id that is no copy of it, an unknown centre
    ExpenseCorrectionNoInvoice = -1,
    ExpenseCorrectionYearClosed = -50,
    ExpenseCorrectionVoucherFixed = -2,
    ExpenseCorrectionChanged = -23, // written at another workstation since the copy was made
    ExpenseCorrectionNoLines = -3,
    ExpenseCorrectionBadLine = -15,
    ExpenseCorrectionAccountMissing = -4,
    ExpenseCorrectionSummaryMissing = -11,
    ExpenseCorrectionModelMismatch = -7,
    ExpenseCorrectionExpiryMismatch = -18,
    ExpenseCorrectionSerialMismatch = -22,
    ExpenseCorrectionGoodsShort = -12,
    ExpenseCorrectionModelShort = -13,
    ExpenseCorrectionColorShort = -14,
    ExpenseCorrectionExpiryShort = -17,
    ExpenseCorrectionSerialShort = -21,
};

enum ExpenseVoidResult {
    ExpenseVoided = 1,
    ExpenseVoidNoInvoice = -1,
    ExpenseVoidVoucherFixed = -2,
    ExpenseVoidFailed = -5,
    ExpenseVoidYearClosed = -50,
};

enum ExpenseNoteResult { ExpenseNoteSaved = 1, ExpenseNoteNoInvoice = -1 };

// Tmp_Correction.F_Kind of an expense invoice's copy: apart from the invoice kinds' codes 0 to 3.
inline constexpr int kExpenseCopyKindBase = 10;

// The activity texts of the kinds (Ac_Kind 2 correction, 3 void).
QString expenseActivityText(ExpenseKind kind);

// The issued expense invoice of the kind and number (nullopt for none, or a number below 1).
std::optional<IssuedExpense> readIssuedExpense(engine::Connection& db, ExpenseKind kind, qint64 number);

void registerExpenseInvoiceEdit();

} // namespace server::documents
