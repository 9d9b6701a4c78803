#pragma once

// The money and the additions of a counter sale as its payment form writes them, each call one
// transaction, so that a refused row leaves what stood before and a repeated call leaves no duplicates:
//   Pos_SetTmpCashLines;1  (V_Id, Se_Acc, CashLines: Dt_Acc, V_Price, V_Date, V_Desc)
//       the voucher's cash lines (kind 0) replaced by the given ones, each through N_TmpVajh_Record;
//       lines of other kinds (cheques, card deductions) stay.          TmpCashLinesResult
//   Pos_SetTmpInvoiceOU;1  (Tmp_Id, Items: OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue,
//                           NPointID, SUsedPoint)
//       the temporary invoice's additions and deductions replaced by the given ones, each through
//       N_TmpBill_OU; an item twice with one description fails on IX_TmpFOU_1.    TmpInvoiceOuResult
//   The card deduction of the payment (Pos_CardDeduction;1) is the customer cards' own (CardsServer.h).

namespace server::pos
{

// The card action's receipt (a deduction or a charge): dataset Tranc (the action's row), variable Type (0
// deduction, 1 charge).
inline constexpr const char* kResidGCardFile = "ResidGCard";

void registerCounterSalePayment();

enum TmpCashLinesResult {
    TmpCashLinesWritten = 1,
    TmpCashLineRefused = -1, // no such voucher, or N_TmpVajh_Record refused a line (output Row: its index)
};

enum TmpInvoiceOuResult {
    TmpInvoiceOuWritten = 1,
    TmpInvoiceOuRefused = -1, // N_TmpBill_OU refused a row (output Row: its index)
};

} // namespace server::pos
