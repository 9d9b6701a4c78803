#pragma once

// The accounts compared month by month over the Solar months: the year's debit and credit turnover per
// month of every account (Acc_Rep), and one account's (or a parent's children's) balance at the end of
// each month of a range (MonthLy_AccCode).

#include "server/engine/Connection.h"

namespace server::finreports
{

// Acc_Rep (table function; our optional Acc_Level and Acc_Code): every account of the level (of every
// level when none is given; only the account of that code when one is) in code order as Acc_Code,
// AccName (leading blanks removed) and the money columns 01Deb, 01Cre ... 12Deb, 12Cre: the debit and
// credit of the main vouchers' lines in each Solar month of the voucher's Solar date, every state and the
// closing voucher included. A line counts for an account when its code starts with the account's code,
// so each level sums the lines posted at or below it. Computed from the vouchers at each call.
engine::ResultSet accountMonthTurnover(engine::Connection& db, int level = 0, const QString& code = {});

// MonthLy_AccCode;1 (SpecialAccCodeCode, ParentAccCodeCode, AzDate, TaDate, S_Kind): for the special
// account (an account without children) that account, for the parent account its children, in code
// order, as Acc_Code, Acc_Name and one money column per Solar month of the range, named by the month's
// name and Solar year ("فروردين 1403"): the signed balance (debit less credit) of the account at the end
// of that month, or at the range's end in its last month, over the vouchers the trial-balance core counts
// for S_Kind (0 all, 1 finalised, 2 balanced; the closing voucher included). Neither code: no rows. A
// reversed range has no month columns.
void registerMonthlyComparison();

} // namespace server::finreports
