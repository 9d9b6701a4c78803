#pragma once

namespace server::payroll
{

// The work statuses every year starts with (P_LastStatusWork): an employee at work, and the status the end
// of work gives.
inline constexpr int kWorkStatusWorking = 1000;
inline constexpr int kWorkStatusLeft = 1003;

// The year-database personnel tables and their procedures.
void registerPayrollServer();

} // namespace server::payroll
