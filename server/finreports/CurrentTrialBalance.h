#pragma once

// The current trial balance (the books to date, no range) and the six-column trial balance (a range
// split into the sums before it and inside it, with the closing sides), both over the trial-balance core.

#include "TrialBalance.h"

namespace server::finreports
{

// usp_TarazJari;1 (Acc_Code, RepKind, S_Type, WithCloseVoucher, SanadNums, and our optional RowLevel):
// the accounts one level below the code's own, or every account of RowLevel (2 when not given) for an
// empty code, as Acc_Code, Acc_Name, Bedeh, Bestan over every dated voucher of the kind; RepKind 1
// leaves out the accounts whose two sides are equal. The outputs Sum_Bedeh and Sum_Bestan are the sums
// of the rows answered, so the totals come from the same call. An unknown code answers no rows.
//
// usp_RepTarazS;1 (Level, AzDate, TaDate, S_Kind, WithCloseVoucher, S_Type, SanadNums): every account of
// the level as Acc_Code, AccName, G_Bedeh, G_Bestan, D_Bedeh, D_Bestan and the closing sides M_Bedeh,
// M_Bestan computed from those sums exactly.
void registerCurrentTrialBalance();

} // namespace server::finreports
