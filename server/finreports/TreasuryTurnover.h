#pragma once

// The turnover of one treasury account (a bank, cash box, income or expense account) between two days:
// usp_RepSpecialAccCode;1 (AccCode, AzDate, TaDate, VerifyKind: 2 every line, 1 the reconciled lines, 0 the
// others). The lines count on the voucher's date, or on their own when the company's ViewRep_Date_Kind is
// not 0; both days are included; a missing date is 1970/01/01 and 2050/01/01.
//
// Result set 0, by position: M_Num, NuMoney (the money voucher behind the line, "0" for none), A_Num, ShDate,
// Acc_Code, Type, S_Bedeh, S_Bestan, NOTE, Mandeh, Tash, RecVerify, SRecID (the line's ID), in reading order
// with the running balance from the brought-forward one. Result set 1: M_Bedeh, M_Bestan (brought forward),
// D_Bedeh, D_Bestan (the period).

namespace server::finreports
{

void registerTreasuryTurnover();

} // namespace server::finreports
