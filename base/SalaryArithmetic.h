#pragma once

// One employee's salary of one Solar month under one contract, computed once for the posting dialog and
// again by the posting procedure, so the dialog's figures, the posted history and the voucher agree to the
// rial. Every rounding is one rounding to the whole rial, ties to the even neighbour; the day pay of a
// monthly contract stays exact (wage / 30) and only its product with the days is rounded.

#include "Currency.h"

#include <QString>

#include <optional>
#include <vector>

namespace payroll
{

struct SalaryContract {
    QChar kind = u'M';           // BaseSalaryKind: M monthly, D daily, H hourly
    Currency wage;               // PaySalaryInKind: per month, day or hour
    Currency hourly;             // PayForOneHour
    bool insured = false;        // InsuranceAble
    Currency insuranceBase;      // BasePriceInsurance (per month for M, per unit otherwise); 0: the pay
    int employeeBasisPoints = 0; // InsurancePercent in hundredths of a percent
    int employerBasisPoints = 0; // InsurancePercentKarfarma in hundredths of a percent
};

// A percentage column (REAL) in hundredths of a percent.
int basisPointsOf(double percent);

// The month's work summary (P_Summery_Work), minutes where the column holds minutes.
struct SalaryWork {
    int wholeMinutes = 0; // WholeWork_H
    int presentDays = 0;  // WholeWork_D
    int holidays = 0;     // NuHolidayInMount
    int fridays = 0;      // NuFridayInMount
    int leaveDays = 0;    // Leave_D
    int leaveMinutes = 0; // Leave_H
    int absentDays = 0;   // Absence_D
    int holidayWorkMinutes = 0;
    int overtimeMinutes = 0;
    int deficitMinutes = 0;
};

// An element of the month as the dialog holds it (full value, before the days subject).
struct SalaryElement {
    int agentId = 0;
    Currency value;
    QString name;           // the name the payslip prints
    bool dailyWork = false; // scaled by the days subject to salary
    bool insurable = false; // counts in the insurance base (additions only)
};

struct SalaryMonth {
    SalaryContract contract;
    int daysInMonth = 30;
    std::optional<SalaryWork> work; // none: the whole month
    bool workCounts = true;         // "تاثير کارکرد ماهيانه در محاسبه "
    std::vector<SalaryElement> additions;
    std::vector<SalaryElement> deductions;
    bool additionsCount = true;  // "محاسبه مزاياي حقوق"
    bool deductionsCount = true; // "محاسبه کسورات حقوق"
};

struct PostedElement {
    int agentId = 0;
    Currency value; // as posted: rounded, scaled by the days subject when the element says so
    QString name;
};

struct SalaryFigures {
    int daysSubject = 0; // days subject to salary
    int dutyDays = 0;
    Currency hourlyPay; // the contract's, rounded to the rial
    Currency dayPay;    // shown: wage / 30 to the rial for M, the wage for D, 0 for H
    Currency baseSalary;
    Currency overtime;
    Currency holidayWork;
    Currency deficit;
    Currency fullAdditions, subjectAdditions;
    Currency fullDeductions, subjectDeductions;
    Currency insuranceUnit;      // U: per day (M, D) or per hour (H)
    int insuranceUnits = 0;      // C
    Currency insuranceBase;      // SumPardakhtiForCalcInsurance
    Currency additionsInsurance; // shown only: part of the employee's insurance
    Currency employeeInsurance;
    Currency employerInsurance;
    Currency net;
    // The elements as posted: empty when their box is cleared.
    std::vector<PostedElement> postedAdditions;
    std::vector<PostedElement> postedDeductions;
};

SalaryFigures computeSalary(const SalaryMonth& month);

// The settlement's proposal for the leaving month: the unsettled days and their salary at the monthly rate
// (days x rate / the month's days, to the rial). A leaving month already paid (left on its last day)
// proposes nothing; a contract started in the leaving month counts from its start day.
struct SettlementProposal {
    int days = 0;
    Currency salary;
};
SettlementProposal settlementProposal(const QString& contractStart, const QString& leavingDate, Currency rate,
                                      bool leavingMonthPaid);

// The wire text of posted elements: "&" id "|" whole rials "|" name, concatenated.
QString elementString(const std::vector<PostedElement>& elements);
// Reads an element string back; nullopt for any text that is not one. A name may hold "&": a record
// starts only at "&", digits, "|", digits, "|".
std::optional<std::vector<PostedElement>> parseElementString(const QString& text);

} // namespace payroll
