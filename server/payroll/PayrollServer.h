#pragma once

namespace server::payroll
{

// The work statuses every year starts with (P_LastStatusWork): an employee at work, and the status the end
// of work gives.
inline constexpr int kWorkStatusWorking = 1000;
inline constexpr int kWorkStatusLeft = 1003;

// The contract types every year starts with: their ids carry the pay kinds, so they are not deleted.
inline constexpr int kContractHourly = 1000;
inline constexpr int kContractDaily = 1001;
inline constexpr int kContractMonthly = 1002;
// The pay period every year starts with.
inline constexpr int kPayPeriodMonthly = 1000;
// Ids of the lists' new rows are one past the greatest, and never below this.
inline constexpr int kFirstListId = 1000;

// The year-database personnel tables and their procedures.
void registerPayrollServer();

} // namespace server::payroll
