#pragma once

namespace payroll
{

// Registers the payroll forms with the form registry by class name.
void registerPayrollForms();

} // namespace payroll
