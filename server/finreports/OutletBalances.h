#pragma once

// The balances the outlet reports to its head office.
// - Outlet.CalcOzAccMandeh (Kind, MDate, Flag): with Kind "A", one row per postable account (level 3 or
//   4 without children) whose balance at the end of MDate is not zero, in code order: obj_Kind "A",
//   Obj_Acc, Obj_Name, ObjMBandeh (debits less credits of every voucher dated up to MDate, ten-thousandths).
//   Any other kind answers no rows; Flag is accepted and not used.

namespace server::finreports
{

void registerOutletBalances();

} // namespace server::finreports
