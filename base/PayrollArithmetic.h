#pragma once

// The arithmetic of contracts and monthly work, shared by the payroll forms and the server's procedures
// so a dialog and the procedure it calls agree to the rial and the minute. Money is exact: an amount is
// scaled by a whole fraction and rounded once to the whole rial, ties to the even neighbour, as wages are.

#include "Currency.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace payroll
{

// The employee's and the employer's insurance shares a new insurable contract proposes, in percent, and
// the most the two together may come to.
inline constexpr int kInsuranceEmployeePercent = 7;
inline constexpr int kInsuranceEmployerPercent = 23;
inline constexpr int kInsuranceMaxPercent = 30;
// A monthly contract's defaults: 7 hours 20 minutes a day, 30 working days a month.
inline constexpr int kDefaultMinutesPerDay = 440;
inline constexpr int kDefaultWorkingDays = 30;
// The monthly hour base of a contract counts a month as 30 days.
inline constexpr int kBaseMonthDays = 30;

// amount x p / q, rounded once to the whole rial, ties to even. q must be positive. Throws
// CurrencyOverflow when the result leaves the range.
Currency scaleToRial(Currency amount, qint64 p, qint64 q);

// A monthly contract's hour base: the minutes per day x 30 / 60, to the whole hour, ties to even.
int overtimeBaseHours(int minutesPerDay);
// The monthly page's hourly and daily rates; nullopt when the divisor is not positive.
std::optional<Currency> monthlyHourlyRate(Currency baseWage, int baseHours);
std::optional<Currency> monthlyDailyRate(Currency baseWage, int workingDays);
// The daily page's hours per day in hundredths: (minutes / 60) to two decimals, ties to even.
int hoursPerDayHundredths(int minutesPerDay);
// The daily page's hourly rate: the daily wage / the hours per day as rounded to two decimals; nullopt
// when either is 0.
std::optional<Currency> dailyHourlyRate(Currency dailyWage, int minutesPerDay);
// A leave allowance typed in days with two decimals (hundredths) as minutes of the contract's day, to the
// whole minute, ties to even.
int leaveMinutesOfDays(int daysHundredths, int minutesPerDay);

// Solar months counted as year x 12 + (month - 1), so consecutive months differ by one.
struct SolarMonth {
    int year = 0;
    int month = 0;
    int index() const { return year * 12 + month - 1; }
    static SolarMonth ofIndex(int index) { return {index / 12, index % 12 + 1}; }
    bool operator==(const SolarMonth&) const = default;
};

// The months of a contract from its start month up to its end month, before `current`, less the paid
// ones (keys year x 100 + month). start and end are Solar date texts; a text that is no date gives none.
std::vector<SolarMonth> contractMonths(const QString& startDate, const QString& endDate, SolarMonth current,
                                       const QSet<int>& paid);
// "فروردين 1403": the month's name, a blank and the four-digit year, as the month lists show it.
QString monthLabel(SolarMonth month);
// The Fridays of a Solar month from the calendar; 0 for a month that does not exist.
int fridaysInSolarMonth(int year, int month);

// A monthly contract's required presence in one month.
struct MonthDuty {
    int holidayMinutes = 0; // minutes per day x (Fridays + holidays)
    int dutyMinutes = 0;    // base hours x 60 + (days - 30) x minutes per day - holiday minutes
    int dutyDays = 0;       // days - (Fridays + holidays)
};
MonthDuty monthlyDuty(int minutesPerDay, int baseHours, int daysInMonth, int fridays, int holidays);

// A monthly contract's month as typed, with what the leave check needs of the contract.
struct MonthlyWork {
    int minutesPerDay = 0;
    int baseHours = 0;   // NuOfHourForCalcOverTime
    int workingDays = 0; // NuOfDayWorkInMount
    int maxLeaveMinutes = 0;
    int dutyDays = 0;
    int presentDays = 0;
    int absentDays = 0;
    int leaveDays = 0;
    int leaveMinutes = 0;   // hourly leave
    int deficitMinutes = 0; // hourly deficit
    // Leave of every saved month of the contract, and of this month's saved row when it is corrected.
    int contractLeaveDays = 0;
    int contractLeaveMinutes = 0;
    int savedLeaveDays = 0;
    int savedLeaveMinutes = 0;
};

enum class MonthlyWorkCheck {
    Ok,
    DeficitOfADay,      // the deficit reaches one working day: it is absence
    LeaveOverAllowance, // the contract's leave would pass its allowance
    DaysDoNotMatchDuty, // present + leave + absent is not the duty days
};
MonthlyWorkCheck checkMonthlyWork(const MonthlyWork& work);
// The contract's leave allowance in days, to at most four decimals, as the refusal names it.
QString leaveAllowanceDays(const MonthlyWork& work);

} // namespace payroll

namespace payroll
{
// Minutes between an in and an out time of day (minutes since midnight); an out time earlier than the
// in time is on the next day.
inline int attendanceMinutes(int in, int out)
{
    return out >= in ? out - in : out + (24 * 60 - in);
}
// The longest time a schedule's hour box takes, in minutes (300 hours 59 minutes).
inline constexpr int kMaxScheduleMinutes = 300 * 60 + 59;
} // namespace payroll
