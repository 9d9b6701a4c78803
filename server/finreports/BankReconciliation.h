#pragma once

// Bank reconciliation: the voucher lines on a bank's account (D_VB, one row per line) are marked as agreed
// with the bank's own record in a temporary operation (TmpH_VB, its lines TmpD_VB), which is finalised into
// a numbered operation (H_VB) whose lines turn verified. Every procedure is one transaction; a refusal
// writes nothing and uses no number.
//
// NewHeadTemp;1 kind 6, type 0: an empty TmpH_VB row; the answer is its Id_BankVerify, which is also its
//   Nu_BankVerify (the proposal Sodore_VB is called with).
// usp_BankVerifyList;1 (Acc_Bank, H_ID, VerifyKind 2 all / 0 not verified / 1 verified, AzDate, TaDate,
//   R_Type NULL both / 0 deposits / 1 withdrawals, Price 0 any, Note): brings the bank's D_VB rows up to
//   date (refreshBankLines), re-reads the header's totals and answers the lines (bankVerifyLineColumns);
//   amount, side, date and note are the voucher line's own. NewState is 1 where the header holds a
//   temporary line for the row.
// N_TmpVB_Record;1 (H_ID, AutoID_ItemVB, Bank_shDate, Bank_Desc, Bank_Sanad_Nu, Verify_Desc): records a
//   row's temporary line, replacing the row's earlier one; a verified row is refused.
// Del_TmpVB_Record;1 (H_ID, AutoID_ItemVB): removes a row's temporary line.
// usp_TmpVB_MarkAll;1 (H_ID, Mark 1/0, Bank_shDate, Verify_Desc, the list's Acc_Bank, VerifyKind, AzDate,
//   TaDate, R_Type, Price and Note, Last_AutoId the largest key listed, Lines_Count the unverified rows
//   listed): records (empty bank number and description) or removes at once the temporary lines of the
//   rows the list gave, in a few set-based statements; when the count of unverified rows differs (one was
//   verified or removed meanwhile) nothing changes.
// Set_TmpHVB;1 (Id_BankVerify, Date_BankVerify, Desc_BankVerify): the operation's date and description.
// Del_TmpHVB;1 (Id_BankVerify): the temporary header and its lines.
// Sodore_VB;1 (TmpNU_BankVerify, Nu_VB out): the operation numbered from the counter "H_VB.Nu_VB", its
//   lines verified with H_ID and the bank fields and note of their temporary lines, the amounts and dates
//   copied from the voucher lines; the temporary header and its lines removed. Answers 1 and Nu_VB.
// Del_BankVerify;1 (Nu_VB): cancels a finalised operation: its lines go back to unverified (state, note,
//   bank fields and H_ID cleared) and the operation is removed.
// The header keeps Items_BankVerify and Price_BankVerify equal to the count and the amount sum of its lines
// after every change.

#include "server/engine/Connection.h"

#include <QStringList>

namespace server::finreports
{

// The kind and type of NewHeadTemp that make a reconciliation header.
inline constexpr int kBankVerifyTmpKind = 6;
inline constexpr int kBankVerifyTmpType = 0;

// N_TmpVB_Record, Del_TmpVB_Record, usp_TmpVB_MarkAll, Set_TmpHVB, Del_TmpHVB.
enum TmpBankVerifyResult {
    TmpBankVerifyDone = 1,
    TmpBankVerifyRefused = -1,      // no such temporary header, no such row, a verified row, a text too long
    TmpBankVerifyLinesChanged = -2, // mark-all: a listed row was verified or removed meanwhile
};

// Sodore_VB, in the order checked.
enum IssueBankVerifyResult {
    BankVerifyIssued = 1,
    BankVerifyNoHeader = -1,     // no temporary header of that number
    BankVerifyNothing = -4,      // the header holds no line
    BankVerifyError = -10,       // the year is closed, or the date is missing or outside the fiscal year
    BankVerifyNumberTaken = -3,  // the counter's next number is already an operation's
    BankVerifyLinesChanged = -2, // a line was verified elsewhere, or its voucher line left the bank
};

// usp_BankVerifyList and Del_BankVerify.
enum BankVerifyResult {
    BankVerifyListed = 1,
    BankVerifyCancelled = 1,
    BankVerifyMissing = -1,     // Del_BankVerify: no operation of that number
    BankVerifyYearClosed = -50, // Del_BankVerify: the year's balances were carried into the next year
};

// Brings the bank account's D_VB rows up to date with its voucher lines, inside the caller's transaction:
// a line without a row gets one, an unverified row whose line is gone or left the account goes. Two
// workstations doing it at once meet in order (the counter row "D_VB.Refresh").
void refreshBankLines(engine::Connection& db, const QString& bankAccount);

// The columns of usp_BankVerifyList's rows, in order.
QStringList bankVerifyLineColumns();

void registerBankReconciliation();

} // namespace server::finreports
