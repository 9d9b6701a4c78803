#pragma once

// Shifts made ahead from a schedule's turn and the manual money movements between a cashier's till and a
// cash box inside a shift. One transaction per call; each writer takes its table's counter row first, so
// two workstations meet in order.

#include "server/engine/Connection.h"

namespace server::pos
{

void registerCashierShifts();

// new_PosShift: Sg_PShCode (0: a new code), PS_DRowID (the turn), ShiftDate, Psh_Desc. PSh_ID and PSh_Code
// come from counters; one shift per date and turn (a unique index keeps it under concurrent calls).
enum NewPosShiftResult {
    PosShiftCreated = 1,
    PosShiftExists = -1,
    PosShiftFailed = -2, // ours: no such turn, no date
};

// Del_PosShift (ours): PSh_ID, CheckOnly (1: the refusals only, nothing deleted). Refused in this order.
enum DelPosShiftResult {
    PosShiftDeleted = 100,
    PosShiftDeletable = 1, // CheckOnly
    PosShiftClosed = -1,
    PosShiftHasSales = -2,
    PosShiftHasReturns = -3,
    PosShiftHasPayments = -4, // a manual cashier payment stands in it
    DelPosShiftMissing = -5,
};

// Sabte_CashierPayment: PSh_HID, ch_code, chr_Code, PayKind ('P' paid to the cashier, 'D' received from
// the cashier), PayDesc, PayValue, AccCodeTaraf, sg_NuSanad (0: a voucher of its own, else M_Num of an open
// voucher). Outputs Pay_NuSanad and Pay_DNuInSanad.
enum SabteCashierPaymentResult {
    CashierPaymentStored = 100,
    CashierPaymentFailed = -10, // no such shift, station or cashier, a bad kind, amount or counter-account
    CashierPaymentNoAccount = -11,
    CashierPaymentShiftClosed = -12,
    CashierPaymentVoucherMissing = -13, // ours
    CashierPaymentVoucherFinal = -14,   // ours
    CashierPaymentYearClosed = -50,     // ours
};

// Del_CashierPayment: CP_ID, PSh_HID, Ch_Code, Chr_Code.
enum DelCashierPaymentResult {
    CashierPaymentDeleted = 10,
    DelCashierPaymentMissing = -1,
    DelCashierPaymentFinal = -2,
    DelCashierPaymentFailed = -10, // the year is closed
};

// The shifts, newest date first, with the turn's name and the dates as Solar texts; `dated` binds :From
// and :To (ISO dates, both ends included) on ShiftDate.
enum class ShiftState { All, Open, Closed };
QString shiftListSql(ShiftState state, bool dated);
// The open shifts of the date :Day (ISO midnight), with the turn's name.
QString openShiftsOfDaySql();
// The movements with their names; `byKind` binds :Kind ('P' or 'D'), `dated` :From (the first day) and :To
// (the day after the last) as ISO dates on Pay_Date.
QString cashierPaymentListSql(bool byKind, bool dated);
// The accounts under the cash-box heading (AutoCode.Acc_Sandogh) the user :Vi_User may see.
QString cashBoxAccountsSql();
// 1 when the cashier :Chr at the station :Ch has settlement rows in the shift :S.
QString cashierSettledSql();

} // namespace server::pos
