#pragma once

// The deletions of an employee's history: a contract with its pay elements and work summaries, and one
// month's work summary. Each is one transaction; a refusal leaves everything as it was.

namespace server::payroll
{

enum DelAgreementResult {
    AgreementDeleted = 1,
    AgreementHasSalaries = -1,  // a salary was posted under it
    AgreementDeleteFailed = -5, // no such contract
};

enum DelSummaryResult {
    SummaryDeleted = 1,
    SummaryMonthPaid = -1, // the month's salary is posted
};

void registerContractProcedures();

} // namespace server::payroll
