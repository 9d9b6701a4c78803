#pragma once

// Counter sales of the stations (H_Tillery, D_Tillery, their money Pos_Vajh), each procedure one
// transaction, registered by registerCounterSales:
// - Sodore_F_Store (TmpId, V_TmpID, Debit_Acc, WithSanad, NuSanad, B_Name, B_Addr, B_Tel1, B_Tel2; R_Nu,
//   R_NuOnDAte, Nu_Havaleh, NuSanad out): issues a temporary invoice (its station, cashier and shift in
//   TmpHFactor.Ch_Code, Chr_Code, PSh_ID) and its temporary receipt (TmpHVajh) as a counter sale.
//   WithSanad left out: the store option Options_Store.SodoreWithSanad. RETURN_VALUE the voucher's M_Num
//   (0 while the sale waits for the settlement to post it) or a refusal of CounterSaleResult.
// - Correction_F_Store (R_Nu, F_TmpID, V_TmpID): the sale's stock, money rows and articles taken back and
//   the copy made by Create_View_Tillery issued in its place, under its numbers; the same answers.
// - Del_F_Store (R_Nu): the sale and everything it wrote taken back; DeleteSaleResult.
// - Create_View_Tillery (R_Nu, Ch_Code, Chr_Code, CallForBfo): a temporary copy of the sale (lines,
//   variant rows, additions and deductions); RETURN_VALUE its id or a ViewSaleResult.
// - New_TmpH_Daryaft_VajhPOS (TmpHFoID, Ch_Code, Chr_Code): a temporary receipt holding the money lines
//   of the sale the copy TmpHFoID was made from; RETURN_VALUE its Id_Vajh, -1 when that is no copy.
// - TmpSaleOutcome (TmpId), a table function: what became of a temporary invoice sent to Sodore_F_Store
//   whose answer was lost. One row: State (a SaleOutcomeState) and, when issued, the sale's R_Nu,
//   R_NuOnDAte, Nu_Havaleh and NuSanad; then the columns of every look-up of server/core/TmpIssued.h
//   (Numbers the sale's R_Nu).
// - TmpSaleCorrectionOutcome (TmpId, Session), a table function: what became of a correction's copy sent
//   to Correction_F_Store whose answer was lost (TmpIssued.h; Numbers the sale's R_Nu).
// Success of the issue and the correction is 0 or a positive number; anything else is a refusal.

#include "server/engine/Connection.h"

#include <functional>

namespace server::pos
{

// Refusals of the issue and the correction, in the order they are checked.
enum CounterSaleResult {
    SaleYearClosed = -50,
    SaleNotFound = -1,         // correction: no sale of that number
    SaleLocked = -2,           // correction: settled with the cashier, or its voucher is final
    SaleNothingToIssue = -3,   // no temporary invoice (issued already: R_Nu out names the sale), or no line
    SaleHeldElsewhere = -52,   // another live workstation holds the temporary invoice (Host, UserCode out)
    SaleShiftClosed = -30,     // ours: the shift is closed, or the station has the cashier's closing row
    SaleBadLine = -15,         // a line without a quantity, or an item line without a price
    SaleBadAmount = -53,       // a negative discount or tax, a line discount above the line's gross, an
                               // invoice discount that leaves a negative total
    SalePastLimit = -54,       // the posting would take an account's turnover or the voucher's totals past
                               // what they hold (accounts::kMaxTurnover)
    SaleDateOutsideYear = -51, // the sale's date is not a date of the fiscal year (nor of its grace)
    SaleNoParty = -25,         // the customer's account is missing or not postable
    SaleNoReceipt = -23,       // V_TmpID names no temporary receipt
    SaleBadMoneyLine = -24,    // a money line of a kind the till does not take, or on an account not postable
    SaleHeadingMissing = -4,   // a sales role of the posting table missing
    SaleDiscountMissing = -20,
    SaleNoAgreement = -40,
    SaleModelMismatch = -7,
    SaleExpiryMismatch = -18,
    SaleSerialMismatch = -22,
    SaleGoodsShort = -12,
    SaleModelShort = -13,
    SaleColorShort = -14,
    SaleExpiryShort = -17,
    SaleSerialShort = -21,
    SaleFailed = -10, // anything else: a copy issued as a new sale or under another sale, a voucher missing
    // A sale hook's refusal: the customer's points, without those the sale itself earned, do not cover the
    // points discount.
    SalePointsShort = -91,
};

enum SaleOutcomeState {
    SaleOutcomeIssued = 1,    // the sale stands, under the numbers given
    SaleOutcomeTemporary = 0, // not issued: the temporary invoice is as it was
    SaleOutcomeGone = -1,     // neither a sale nor a temporary invoice of that id
};

enum DeleteSaleResult {
    SaleDeleted = 1,
    DeleteYearClosed = -50,
    DeleteNotFound = -1,
    DeleteSettled = -3,
    DeleteVoucherFinal = -2,
    DeleteFailed = -10, // the note could not be taken back
};

enum ViewSaleResult {
    ViewSaleNotFound = -1,
    ViewSaleEmpty = -2,
    ViewSaleSettled = -3,
    ViewSaleFailed = -5,
};

// Posts one unposted sale inside the caller's transaction: the sale's articles (the sales rows of the
// posting table) and its money (cash and cheques on the cashier's account, card deductions on their
// accounts) against the customer, into `voucherNumber` (0: the invoices' target rule). 0 or a
// CounterSaleResult; on a refusal the caller's call must fail.
struct PostedSale {
    int code = 0;
    qint64 mNum = 0;
};
PostedSale postCounterSale(engine::Connection& db, qint64 rId, qint64 voucherNumber);

// The unposted sales of a shift, station and cashier, each into the voucher the first one took. The
// settlement calls it inside its own transaction.
PostedSale postUnpostedCounterSales(engine::Connection& db, qint64 shiftId, const QString& station,
                                    const QString& cashier, qint64 voucherNumber);

// Seams for the customer-card and loyalty routines, called inside the sale's transaction: after a sale is
// written (link its card lines' actions into Pos_Vajh.Pos_RID, book its points) and before a sale is taken
// back by a correction or a deletion. Several routines register (each its own pair, called in the order
// they registered); an exception from any rolls the sale back.
struct CounterSaleHooks {
    std::function<void(engine::Connection&, qint64 rId)> saleWritten;
    std::function<void(engine::Connection&, qint64 rId)> saleTakenBack;
};
void addCounterSaleHooks(CounterSaleHooks hooks);
// The registered hooks, and replacing them all (tests put a routine of theirs in and the registered ones
// back afterwards).
QVector<CounterSaleHooks> counterSaleHooks();
void setCounterSaleHooks(QVector<CounterSaleHooks> hooks);

// Tests stop an issue between its steps (an exception thrown here rolls the whole call back).
enum class SaleStage { NoteWritten, SaleWritten };
void setSaleStageHook(std::function<void(SaleStage)> hook);

// registerCounterSales registers the tables, the in-use checks and every procedure above.
void registerCounterSaleTables();
void registerCounterSaleIssue();
void registerCounterSales();

} // namespace server::pos
