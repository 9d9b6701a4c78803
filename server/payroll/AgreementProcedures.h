#pragma once

// Employment contracts: the dialog's draft (TmpH_Agreement with its elements), the contract made or
// corrected from it, and the number a new contract is proposed. Each call is one transaction under the
// contracts' counter row, so two workstations never take one number nor overlap one employee's periods.

#include "server/engine/Connection.h"

namespace server::payroll
{

// The number proposed to an empty contract table.
inline constexpr qint64 kFirstAgreementNumber = 100001;

enum NewAgreementResult {
    AgreementSaved = 1,
    AgreementFailed = -1,                 // a value the contract needs is missing or out of its range
    AgreementBadEmployee = -2,            // the draft's employee does not exist
    AgreementNoDraft = -3,                // no draft of that id
    AgreementBadPayPeriod = -5,           // no such pay period
    AgreementNumberTaken = -6,            // another contract has the number
    AgreementOverlaps = -8,               // the employee has a contract sharing a day with the period
    AgreementCorrectionHasWork = -9,      // a correction of a contract with work summaries
    AgreementCorrectionHasSalaries = -10, // a correction of a complete contract with salaries under it
    AgreementEmployeeLeft = -11,          // a new contract of an employee not active or with an end of work
    AgreementLatestUnpaid = -12,          // a new contract while a month of the latest one is not paid
};

// N_Tmp_DAgreement's answers (the Part names -1 alone).
enum DraftElementResult {
    DraftElementsAdded = 1,
    DraftElementsFailed = -1, // no such draft, or an element the employee lacks or the draft holds
};

// The greatest contract number + 1, or kFirstAgreementNumber when there is none.
qint64 proposedAgreementNumber(engine::Connection& db);

void registerAgreementProcedures();

} // namespace server::payroll
