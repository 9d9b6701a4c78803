#pragma once

namespace server::payroll
{

// The year-database personnel tables and their procedures.
void registerPayrollServer();

} // namespace server::payroll
