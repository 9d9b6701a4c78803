#pragma once

// The salary's postings, each one transaction in which a refusal leaves nothing written:
//   Sabte_Hoghogh_Dastmozd;1 (Sg_Nu_Sanad, P_CODE, P_Year, P_Month, Note, First_Hoghog, Sum_Kosorat,
//       Sum_Ezafat, StringOfEzafat, StringOfKosorat, SumPardakhtiForCalcInsurance, Pr_OverWork,
//       Pr_HolidayWork, Pr_NShiftWork, Pr_Absence, PR_Deficit, AgreeID): a month's salary, its history rows
//       and its voucher; answers the payroll id (above 0) or a SalaryResult.
//   Del_L_Hoghogh;1 (Per_Code, ID_P_Hoghogh): takes a posted salary back; output M_Num the finalised
//       voucher of -2.
//   Sabte_Mosaede_Personnel;1 (Sg_Nu_Sanad in and out, P_CODE, Price_mosaede, Note_Mosaede): an advance
//       paid by a money payment voucher; answers that voucher's number or an AdvanceResult.
//   Sabte_Hoghogh_Personnel;1 (Sg_Nu_Sanad, P_CODE, First_Hoghog, Kosorat, Ezafat, P_Year, P_Month, Note,
//       ReasonOfKosorat, ReasonOfEzafat, EndDate, EndWork): the settlement at the contract's end.
// and the function P_liquidate(P_Code, date), 0 while a month of the latest contract up to the date is
// unpaid.

#include "server/engine/Connection.h"

#include <QString>

namespace server::payroll
{

void registerSalaryPosting();

enum SalaryResult {
    SalaryBadInput = -1, // a contract not the employee's or without the month, amounts that do not add up
    SalaryNoExpenseAccount = -2,   // no account could be opened under the salary expense heading
    SalaryNoPayableAccount = -3,   // no account could be opened under the salaries payable heading
    SalaryNoExpenseHeading = -4,   // Acc_HoghoghPersonnel unset
    SalaryNoPayableHeading = -5,   // Acc_HoghooghPardakti unset
    SalaryNoInsurancePayable = -6, // Acc_BimePardakhti unset or not postable
    SalaryNoEmployerHeading = -8,  // Acc_SalaryInsurance unset
    SalaryMonthPaid = -9,
    SalaryVoucherUnavailable = -11, // the chosen voucher is missing or finalised
    // A deduction of the month whose element has no account to take it (output Agent_Name names it):
    // what is withheld from the pay must be owed somewhere, never netted into the expense.
    SalaryDeductionNoAccount = -12,
    SalaryYearClosed = -50,
};

enum DelSalaryResult {
    SalaryDeleted = 1,
    SalaryInFinalVoucher = -2,
    SalaryNotFound = -3, // none of that id and employee in this year's database
};

enum AdvanceResult {
    AdvanceBadInput = -1,
    AdvanceNoPayableAccount = -3,
    AdvanceNoPayingAccount = -4, // AutoHesab.Acc_PayMosaede unset or not postable
    AdvanceNoPayableHeading = -5,
    AdvanceOverdraws = -9,
};

enum SettlementResult {
    SettlementPosted = 1,
    SettlementBadInput = -1,
    SettlementNoExpenseAccount = -2,
    SettlementNoPayableAccount = -3,
    SettlementNoExpenseHeading = -4,
    SettlementNoPayableHeading = -5,
};

// P_liquidate: 1 when every month of the employee's latest contract from its start up to the month of
// `solarDate` (not past the contract's end) is paid, or he has no contract; 0 otherwise.
int employeeSettled(engine::Connection& db, const QString& code, const QString& solarDate);

} // namespace server::payroll
