#pragma once

namespace server::accounts
{

// The year-database tables of the chart of accounts and the vouchers, and their procedures.
void registerAccountsServer();

// Code lengths the year database is created with: group 1, general 4, subsidiary 8, detail 13 digits.
inline constexpr int kStandardLevelLengths[4] = {1, 4, 8, 13};

} // namespace server::accounts
