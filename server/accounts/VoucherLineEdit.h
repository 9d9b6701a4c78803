#pragma once

#include "server/engine/Connection.h"

#include <QDate>
#include <utility>

namespace server::accounts
{

// Edit_Sanad_Record: changes one voucher line in one transaction, and the voucher editor's default print
// template "Repsanad".
//
// In: ID (the line), Acc_Code, Type (0 debit, 1 credit), price (positive money), NOTE, Comment (null
// keeps none) and, when given, ExpenseCenter (null or empty clears it; not given keeps the line's).
// A line keeping its account and side is changed in place and keeps its ID; a new account or side
// replaces it by a new line (the old one is deleted). Either way one side carries the amount and the
// other is 0, the accounts' turnover and the voucher's totals follow. Output ID: the line's ID after
// the change. Refusals change nothing.
// Edit_Sanad_Record2 is its grade-2 twin on HeadS2/Sanad2, with the same parameters, rules and codes;
// grade-2 lines move no account totals and take no part in bank reconciliations.
void registerVoucherLineEdit();

enum EditLineResult {
    LineEditedInPlace = 1,
    LineReplaced = 2,
    EditLineMissing = -1, // deleted meanwhile at another workstation
    EditLineInFinalVoucher = -2,
    EditLineMadeBySystem = -3, // Edit_FLag, or a document's line whose account, side or amount would change
    EditLineReconciled = -4,   // ticked in a bank reconciliation
    EditLineYearClosed = -5,   // the next year exists and the balances were carried into it
    EditLineNotPostable = -6,
    EditLineBadSide = -7,
    EditLineBadAmount = -8,
};

// True when the year database of the connection was closed: its Years row in the master database has
// both Create_Next_Year and Trans_Hesab set. A database without a Years row counts as open.
bool yearIsClosed(engine::Connection& db);
// The fiscal year's first and last day from its Years row; invalid dates when it has none.
std::pair<QDate, QDate> fiscalYearBounds(engine::Connection& db);
// The first and last day a document of the year may carry: the fiscal year's, except that a year that has
// ended still takes late papers up to 30 days after today, as the year connection accepts them. Invalid
// dates when the year has no row.
std::pair<QDate, QDate> documentDateBounds(engine::Connection& db);
// Whether a document dated `solar` (Solar date text) belongs to the connection's year by that rule; false
// for a text that is not a date. A year without bounds takes any real date.
bool documentDateInYear(engine::Connection& db, const QString& solar);

// The lines the voucher template prints, one row per line of the voucher with key `aNum`, in account-nature
// order, with the header's number, date, description and totals on every row: the dataset "heads".
engine::ResultSet voucherPrintRows(engine::Connection& db, qint64 aNum);
// The money columns of those rows.
QStringList voucherPrintMoneyFields();

} // namespace server::accounts
