#pragma once

// One employee's monthly work under a contract, and the weekly in and out patterns of the job groups.
// The server repeats every check the forms make and derives the calendar's values itself.

namespace server::payroll
{

enum SummaryResult {
    SummarySaved = 1,
    SummaryFailed = -1,        // no such contract or month, a row already there (or none to correct)
    SummaryBadValue = -2,      // days past the month's, a negative time, holidays past the month
    SummaryDeficitOfADay = -3, // a deficit of a whole working day is absence
    SummaryLeaveOverAllowance = -4,
    SummaryDaysDoNotMatch = -5, // present + leave + absent is not the month's duty days
};

enum ScheduleResult {
    ScheduleSaved = 1,
    ScheduleMissing = -1, // no pattern of that group and weekday to correct or delete
    ScheduleFailed = -10, // a second pattern of one weekday, an unknown group or day, a time out of range
};

void registerWorkProcedures();

} // namespace server::payroll
