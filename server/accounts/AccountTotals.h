#pragma once

// The chart's running totals (Accounting_Code.Bedeh, Bestan) kept by the voucher procedures, and the
// year's switch that turns that upkeep off for stores whose many sale stations it would slow.

#include "server/engine/Connection.h"

namespace server::accounts
{

// The year's switch, read inside the caller's transaction (a missing option row keeps the totals).
bool accountTotalsKept(engine::Connection& db);

// Every account's totals made again from its voucher lines, inside the caller's transaction.
void recomputeAccountTotals(engine::Connection& db);

// usp_VoucherTriggers (`Enabled` flag): sets the switch; turning it on recomputes every account's totals,
// which lack every line written while it was off.
void registerAccountTotalsSwitch();

} // namespace server::accounts
