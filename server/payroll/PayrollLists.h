#pragma once

// The payroll base lists' procedures: leave types, job types, work statuses, pay periods, contract types
// and rates. Each create, correction and delete is one transaction; the id of a new row is one past the
// greatest (at least kFirstListId), taken under the list's counter row so two workstations never take one.

namespace server::payroll
{

enum PayrollListCreateResult {
    ListItemSaved = 1,
    ListItemFailed = -1,    // a required value is missing, or (correction) the row is gone
    ListItemNameTaken = -2, // another row of the list has the name
};

// Delete codes, each list's own as the list forms name them.
enum LeaveTypeDeleteResult {
    LeaveTypeDeleted = 1,
    LeaveTypeInPayPeriod = -1, // kept for the forms: no table links a pay period to a leave type
    LeaveTypeInUse = -2,       // kept for the forms: no table links an employee to a leave type
    LeaveTypeDeleteFailed = -3,
};
enum JobTypeDeleteResult {
    JobTypeDeleted = 1,
    JobTypeHasActiveEmployees = -2, // a contract of an active employee names it
    JobTypeDeleteFailed = -3,       // another contract or a work schedule names it, or no such row
};
enum WorkStatusDeleteResult {
    WorkStatusDeleted = 1,
    WorkStatusInUse = -2,        // an employee has it
    WorkStatusDeleteFailed = -3, // the system's statuses, or no such row
};
enum PayPeriodDeleteResult {
    PayPeriodDeleted = 1,
    PayPeriodHasLeave = -1, // kept for the forms: no table links a leave type to a pay period
    PayPeriodInUse = -2,    // a contract names it
    PayPeriodDeleteFailed = -3,
};
enum ContractTypeDeleteResult {
    ContractTypeDeleted = 1,
    ContractTypeDeleteFailed = -1, // the three pay kinds, or no such row
    ContractTypeHasRate = -2,      // kept for the forms: rates carry no contract type
    ContractTypeInUse = -3,        // a contract names it
};
enum RateDeleteResult {
    RateDeleted = 1,
    RateDeleteFailed = -1,
    RateInContract = -2, // kept for the forms: contracts name no rate
    RateInUse = -3,      // kept for the forms: employees name no rate
};

void registerPayrollLists();

} // namespace server::payroll
