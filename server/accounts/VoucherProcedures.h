#pragma once

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QVector>

namespace server::accounts
{

// New_Heads, N_Sanad_Record, D_Sanad_Record, Sodore_Sanad, De_Sodore_Sanad, Del_Sanad, TransferSanad,
// CopySanad and their grade-2 twins.
void registerVoucherProcedures();

// Registers a procedure that changes vouchers behind the closed-year refusal (VoucherYearClosed below).
void addVoucherProcedure(const QString& name, engine::Procedure body);

// One line of a posting made by a document.
struct PostingLine {
    QString accCode;
    bool credit = false;
    qint64 amount = 0; // ten-thousandths, positive
    QString note;
    QString expenseCentre; // ExC_Code of the line; empty: none (document postings only)
};

// Creates a voucher (next number) with all the lines in one transaction, inside the caller's when one is
// open. Returns the new voucher's A_Num, or the negative code of the first refusal, in which case
// nothing of the posting remains.
qint64 postVoucher(engine::Connection& db, const QVector<PostingLine>& lines);

// Sets a voucher's totals and balanced flag from its lines.
void refreshVoucherTotals(engine::Connection& db, qint64 aNum);

// The refusal codes below are listed in the order the procedures check them.
//
// Every procedure that changes vouchers refuses in a closed year (the next year exists and the balances
// were carried into it), whatever the form asked; nothing is written.
inline constexpr int VoucherYearClosed = -50;

// New_Heads refusals, in the order they are checked; it answers the new voucher's A_Num.
enum NewHeadsResult {
    HeadsNumberOutOfRange = -3,
    HeadsNumberTaken = -2,
    HeadsCreateError = -1,
};

// N_Sanad_Record refusals (the forms check first; the server refuses whatever the client saw).
enum NewLineResult {
    LineNoVoucher = -1,
    LineVoucherFinal = -2,
    LineNotPostable = -3,
    LineBadSide = -4,
    LineBadAmount = -5,
};

enum DeleteLineResult {
    LineDeleted = 1,
    LineMissing = -1,
    LineInFinalVoucher = -2,
    LineMadeBySystem = -3, // Edit_FLag, or a line of a document (automatic or linked): it goes with it
    LineReconciled = -4,
    LineDeleteError = -10,
};

enum FinaliseResult {
    Finalised = 1,
    FinaliseNoVoucher = -3,
    FinaliseEmpty = -1,
    FinaliseUnbalanced = -2,
    FinaliseCritical = -5,
};

enum UnfinaliseResult {
    Unfinalised = 1,
    UnfinaliseNoVoucher = -3,
    UnfinaliseNotFinal = 0,
    UnfinaliseClosed = -2,
    UnfinaliseReconciled = -4,
    UnfinaliseError = -1,
};

enum DeleteVoucherResult {
    VoucherDeleted = 1,
    VoucherMissing = -1,
    VoucherIsOpening = -4,
    VoucherIsYearClosing = -5, // a permanent-account closing voucher; a temporary one is deleted whole
    VoucherHasAutoLines = -2,
    VoucherIsFinal = -3,
    VoucherReconciled = -6, // a line a finalised bank reconciliation verified: cancel that first
    VoucherDeleteError = -10,
};

enum MoveLinesResult {
    MoveDone = 5,
    MoveBelowOne = -4,
    MoveError = -5,       // TransferSanad: source and destination are one voucher
    MoveSameVoucher = -6, // CopySanad: the same
    MovePastLimit = -7,   // CopySanad: the copies would take an account's turnover or the voucher's totals
                          // past what they hold (kMaxTurnover)
    MoveNoVoucher = -2,
    MoveCreateError = -3,
    MoveFinal = -1,
};

} // namespace server::accounts
