#pragma once

// Closing a station for a cashier in a shift and settling the cashier's money, each procedure one
// transaction, registered by registerShiftClosing:
// - Close_Cash (PSh_ID, Chr_Code, Ch_Code, SayByCashier): the closing row (Pos_ShiftD, CloseTime set, its
//   voucher columns empty until the settlement) and the Pos_ShiftVajh rows of the pair; SayByCashier, a
//   table of Cs_AccCode, SayByChrNumber, SayByChrAmount, is what the cashier declared at the till (NULL
//   when a supervisor closes). With the store option AutoGetCashierMoneyAfterCloseCash on, a closing from
//   the till settles the station from the declared figures in the same transaction.
// - UpdatePos_ShiftVajh (Ch_Code, Chr_Code, PSh_ID): the system columns of the pair's Pos_ShiftVajh rows
//   computed again from the documents.
// - Pos_SetCountedVajh (PSh_ID, Ch_Code, Chr_Code, Counted: Cs_AccCode, ChrRealVajh): the counted amounts,
//   all or nothing; an account left out counts 0.
// - GetPosVajh (Ch_Code, Chr_Code, PSH_ID, Sg_Nu_Sanad in and out): the settlement. The pair's unposted
//   sales are posted and the money is received from the cashier's account as one money voucher, into a new
//   accounting voucher (Sg_Nu_Sanad 0) or the one given.
// - Pos_MoveCashVajh (PV_RowID, Cs_AccCode, PV_Desc): a cash receipt booked on another cash box.
// - Close_PosShift (PSh_ID): the whole shift closed once every station of it has its closing row.
// - Pos_CheckVajh (PV_RowID, PV_Check): a cash receipt marked as reconciled (or not).
// and the table functions Pos_FO, Pos_BFO, Pos_VNaghd, Pos_VCheqe (PSh_ID), Pos_SumFO, Pos_SumVajh
// (PSh_ID, Ch_Code or NULL, Chr_Code or NULL).

#include "server/engine/Connection.h"

#include <QString>

namespace server::pos
{

void registerShiftClosing();

enum CloseCashResult {
    CashClosed = 123,
    CashAlreadySettled = -1, // a station closed and settled; a closed, unsettled one answers 123 again
    CashCloseFailed = -123,  // no such shift, station or cashier; the shift is closed; a bad declaration
};

enum GetPosVajhResult {
    PosVajhSettled = 1,
    PosVajhNothing = -10,            // no sale, return or money of the pair to settle
    PosVajhBadCashierAccount = -11,  // the cashier's account (or, for a difference, its additions account)
    PosVajhNotClosed = -12,          // ours: no closing row, or settled already
    PosVajhVoucherUnavailable = -13, // ours: the given voucher is missing or final
    PosVajhYearClosed = -50,
};

enum CountedVajhResult {
    CountedVajhStored = 1,
    CountedVajhNoRows = -1,  // an account the pair has no row for
    CountedVajhSettled = -2, // settled already, or not closed
    CountedVajhBadAmount = -3,
};

enum MoveCashVajhResult {
    CashVajhMoved = 1,
    MoveVajhStationPosted = -1, // the closing row carries a posting, or the money is settled
    MoveVajhInvoicePosted = -2, // the sale has its own voucher
    MoveVajhNoTarget = -3,      // the target is no active cash box, or the receipt's own account
    MoveVajhNoDesc = -4,
    MoveVajhMissing = -5, // no such cash receipt
};

enum ClosePosShiftResult {
    PosShiftClosedNow = 1,
    PosShiftAlreadyClosed = -1,
    PosShiftStationOpen = -2, // outputs Ch_Code, Chr_Code: the first station without its closing row
    PosShiftNotFound = -3,
};

// The shift's stations and cashiers (from its sales and its returns) with their sales, returns, cash and
// term receipts, the unpaid part and the closing state _Close ('NotClose', 'NotSanad', 'Ghatee'), by
// station and cashier code. Binds :S.
QString shiftDashboardSql();
// The shift's invoices whose total differs from the money received, filtered by :Ch and :Chr (NULL: all),
// with the buyer's account name and Mande. Binds :S, :Ch, :Chr.
QString unsettledInvoicesSql();

// The system columns of the pair's rows, inside the caller's transaction.
void updateShiftVajh(engine::Connection& db, qint64 shift, const QString& station, const QString& cashier);

} // namespace server::pos
