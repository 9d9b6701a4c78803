/*
 * Stores each employee's monthly work summary and the weekly in and out pattern of a job group, as
 * procedures that the engine calls by name. A procedure takes its write lock if it inserts or
 * updates, checks the parameters against contract, calendar and tables, and only then writes one
 * row. Refusals go through ctx.fail with a result code, and the code after such a call relies on
 * control not coming back. The summary path builds one parameter set step by step, and its names
 * are the bind names of the final SQL, so a name changed in one place must change in the other.
 */
#include "WorkProcedures.h"

#include "base/PayrollArithmetic.h"
#include "base/SolarDate.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// A whole number a procedure needs: refused with `bad` when it is no whole number or negative.
int count(engine::ProcedureContext& ctx, const QString& name, int bad)
{
    // The value is read as a real so that a fraction can be seen and refused: 7.5 differs from its
    // floor and fails, 7 passes. The upper limit of 1e7 keeps the cast to int within range, and a
    // NaN is refused because it never equals its own floor.
    const double d = engine::args::real(ctx, name, bad);
    if (d != std::floor(d) || d < 0 || d > 1e7)
        ctx.fail(bad);
    return int(d);
}

// The current Solar month: months from it on are not offered.
::payroll::SolarMonth currentSolarMonth()
{
    // The date goes through its Solar text and is split again; the day is read but not used. The
    // month comes from this machine's clock, not from the caller.
    quint16 y = 0, m = 0, d = 0;
    SplitDateText(DateToSolarStr(QDate::currentDate()), y, m, d);
    return {y, m};
}

// New_PSummery and Edit_PSummery (P_Code, PS_Year, PS_Mount, the month's work in days and minutes,
// NuHolidayInMount, AgreeID): the month's days, Fridays, duty and the contract's day come from the calendar
// and the contract, whatever the caller sent; a monthly contract's month is checked as the form checks it.
int saveSummary(engine::ProcedureContext& ctx, bool correcting)
{
    // One body serves both procedures because the checks and the derived columns are the same;
    // `correcting` only decides whether the row must already exist, whether its stored leave
    // counts in the check, and which statement is run.
    engine::Connection& db = ctx.db;
    const QString employee = engine::args::text(ctx, u"P_Code"_s);
    const int year = ctx.param(u"PS_Year"_s).toInt(), month = ctx.param(u"PS_Mount"_s).toInt();
    const qint64 agree = ctx.param(u"AgreeID"_s).toLongLong();
    // Taken before the saved row is looked up, so that two callers entering the same month wait
    // for each other instead of both finding no row and both inserting.
    engine::lockNumber(db, u"P_Summery_Work.Write"_s);
    // Matching on the employee as well as the contract number refuses a contract that belongs to
    // someone else. The column order matters: the values are read below by position, 0 to 6.
    const auto contract = db.query(uR"sql(SELECT StartDate, EndDate, BaseSalaryKind, WorkTimeInKind,
        NuOfHourForCalcOverTime, NuOfDayWorkInMount, MaxLeaveInAgree_H FROM P_Agreement
        WHERE AgreeID = :A AND P_Code = :C)sql"_s,
                                   {{u"A"_s, agree}, {u"C"_s, employee}});
    if (contract.isEmpty())
        ctx.fail(SummaryFailed);
    const auto& c = contract.rows.front();
    // The contract's working day in minutes is a divisor further down, so a zero or missing value
    // has to be refused here.
    const int minutesPerDay = c.value(3).toInt();
    if (minutesPerDay <= 0)
        ctx.fail(SummaryFailed);
    // Only a month the form offers: inside the contract, before this month, not paid.
    QSet<int> paid;
    // A month counts as paid when a payroll of it with Payroll_S_A_Num above -1 has a detail row
    // for the employee, under whichever contract that was.
    const engine::ResultSet paidRows = db.query(uR"sql(SELECT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D
            JOIN PayRoll R ON R.Payroll_ID = D.P_ID WHERE D.P_Code = :C AND R.Payroll_S_A_Num > -1)sql"_s,
                                                {{u"C"_s, employee}});
    // Year and month are packed into one number, so month 7 of 1403 becomes 140307. A month never
    // needs more than two digits, so two different months cannot give the same key.
    for (const auto& r : paidRows.rows)
        paid.insert(r.value(0).toInt() * 100 + r.value(1).toInt());
    const auto months =
        ::payroll::contractMonths(c.value(0).toString(), c.value(1).toString(), currentSolarMonth(), paid);
    // This membership test also covers a year or month that was missing or not a number: toInt
    // turns it into 0, which is no month of the list. The calendar calls below therefore get a
    // real month.
    if (std::find(months.begin(), months.end(), ::payroll::SolarMonth{year, month}) == months.end())
        ctx.fail(SummaryFailed);
    // These four names identify the row in the lookup and in both write statements, and `row`
    // starts as a copy of them.
    const engine::Params key{{u"C"_s, employee}, {u"Y"_s, year}, {u"M"_s, month}, {u"A"_s, agree}};
    const auto saved = db.query(uR"sql(SELECT Leave_D, Leave_H FROM P_Summery_Work
        WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
                                key);
    // One comparison covers both refusals. A new summary fails when a row is found (false ==
    // false), and a correction fails when none is found (true == true).
    if (saved.isEmpty() == correcting)
        ctx.fail(SummaryFailed);

    const int days = DaysInMonthOf(CalendarKind::Solar, quint16(year), quint16(month));
    const int fridays = ::payroll::fridaysInSolarMonth(year, month);
    const int holidays = count(ctx, u"NuHolidayInMount"_s, SummaryBadValue);
    // Keeps the count of normal days from going negative. With 31 days and 4 Fridays, up to 27
    // holidays pass and 28 are refused.
    if (fridays + holidays > days)
        ctx.fail(SummaryBadValue);
    const QString kind = c.value(2).toString().trimmed();
    engine::Params row = key;
    // Each name is both the request parameter and the bind name in the SQL. All eight must be
    // valid whole numbers whatever the kind of contract, even those a daily or hourly contract
    // sets to zero later.
    for (const char* name : {"WholeWork_D", "WholeWork_H", "Absence_D", "Leave_D", "Leave_H", "OverWork_H",
                             "DeficitWork_H", "HolidayWork_H"})
        row.insert(QString::fromLatin1(name), count(ctx, QString::fromLatin1(name), SummaryBadValue));
    // Each figure is held against the length of the month by itself; their sum is compared with
    // the duty days only for a monthly contract, by checkMonthlyWork.
    for (const char* name : {"WholeWork_D", "Absence_D", "Leave_D"})
        if (row.value(QString::fromLatin1(name)).toInt() > days)
            ctx.fail(SummaryBadValue);
    // Stays 0 for daily and hourly contracts, which therefore store no duty time.
    int dutyMinutes = 0;
    if (kind == u"M"_s) {
        const ::payroll::MonthDuty duty =
            ::payroll::monthlyDuty(minutesPerDay, c.value(4).toInt(), days, fridays, holidays);
        // A negative duty is stored as zero; the check below still gets duty.dutyDays as it was
        // calculated.
        dutyMinutes = std::max(duty.dutyMinutes, 0);
        // The sum runs over all stored months of the contract, including the row now being
        // corrected. COALESCE gives 0 for a contract without summaries, so there is one row to
        // read in either case.
        const auto used = db.query(uR"sql(SELECT COALESCE(SUM(Leave_D), 0), COALESCE(SUM(Leave_H), 0)
            FROM P_Summery_Work WHERE AgreeID = :A)sql"_s,
                                   key);
        ::payroll::MonthlyWork w;
        w.minutesPerDay = minutesPerDay;
        w.baseHours = c.value(4).toInt();
        w.workingDays = c.value(5).toInt();
        w.maxLeaveMinutes = c.value(6).toInt();
        w.dutyDays = duty.dutyDays;
        w.presentDays = row.value(u"WholeWork_D"_s).toInt();
        w.absentDays = row.value(u"Absence_D"_s).toInt();
        w.leaveDays = row.value(u"Leave_D"_s).toInt();
        w.leaveMinutes = row.value(u"Leave_H"_s).toInt();
        w.deficitMinutes = row.value(u"DeficitWork_H"_s).toInt();
        w.contractLeaveDays = used.rows.front().value(0).toInt();
        w.contractLeaveMinutes = used.rows.front().value(1).toInt();
        // The row's old leave is already part of the contract's sum. The check gets it separately
        // so that it can tell the old leave of this month from the leave of the others.
        if (correcting) {
            w.savedLeaveDays = saved.rows.front().value(0).toInt();
            w.savedLeaveMinutes = saved.rows.front().value(1).toInt();
        }
        // The refusing cases have no break: each depends on ctx.fail leaving the procedure,
        // otherwise control would run on into the next case.
        switch (::payroll::checkMonthlyWork(w)) {
        case ::payroll::MonthlyWorkCheck::DeficitOfADay:
            ctx.fail(SummaryDeficitOfADay);
        case ::payroll::MonthlyWorkCheck::LeaveOverAllowance:
            ctx.fail(SummaryLeaveOverAllowance);
        case ::payroll::MonthlyWorkCheck::DaysDoNotMatchDuty:
            ctx.fail(SummaryDaysDoNotMatch);
        case ::payroll::MonthlyWorkCheck::Ok:
            break;
        }
        // Whole days only, the rest is dropped: 500 minutes at 480 a day give 1. The minutes
        // themselves are kept in HolidayWork_H.
        row.insert(u"HolidayWork_D"_s, row.value(u"HolidayWork_H"_s).toInt() / minutesPerDay);
        row.insert(u"DutyWork_D"_s, dutyMinutes / minutesPerDay);
    } else {
        // Daily: the days present at the contract's day; hourly: the days insured and the minutes typed.
        if (kind == u"D"_s)
            row.insert(u"WholeWork_H"_s, row.value(u"WholeWork_D"_s).toInt() * minutesPerDay);
        // The insert replaces what was read from the caller, so figures typed for a daily or
        // hourly contract pass the range check but are not stored.
        for (const char* name :
             {"Absence_D", "Leave_D", "Leave_H", "OverWork_H", "DeficitWork_H", "HolidayWork_H"})
            row.insert(QString::fromLatin1(name), 0);
        row.insert(u"HolidayWork_D"_s, 0);
        row.insert(u"DutyWork_D"_s, 0);
    }
    row.insert(u"DutyWork_H"_s, dutyMinutes);
    row.insert(u"Days"_s, days);
    row.insert(u"Fridays"_s, fridays);
    row.insert(u"Holidays"_s, holidays);
    // For 31 days with 4 Fridays and 2 holidays this gives 25 normal days, and at 480 minutes a
    // day the next value becomes 480 * 6 = 2880.
    row.insert(u"Normal"_s, days - fridays - holidays);
    row.insert(u"HolidayMinutes"_s, minutesPerDay * (fridays + holidays));
    row.insert(u"DayMinutes"_s, minutesPerDay);
    // Both statements bind from the same `row` and set the same columns, so a new column needs its
    // value in `row` and a place in both. Absence_H and NShiftWork_H are fixed at 0.
    if (correcting)
        db.exec(uR"sql(UPDATE P_Summery_Work SET WholeWork_D = :WholeWork_D, WholeWork_H = :WholeWork_H,
            Absence_D = :Absence_D, Absence_H = 0, Leave_D = :Leave_D, Leave_H = :Leave_H,
            OverWork_H = :OverWork_H, DeficitWork_H = :DeficitWork_H, HolidayWork_H = :HolidayWork_H,
            HolidayWork_D = :HolidayWork_D, NShiftWork_H = 0, DutyWork_H = :DutyWork_H,
            DutyWork_D = :DutyWork_D, NuDayInMount = :Days, NuFridayInMount = :Fridays,
            NuHolidayInMount = :Holidays, NuNormalDayInMount = :Normal, SumH_HolidayInMount = :HolidayMinutes,
            MinutOfDayworkInAgree = :DayMinutes
            WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
                row);
    else
        db.exec(uR"sql(INSERT INTO P_Summery_Work (P_Code, PS_Year, PS_Mount, AgreeID, WholeWork_D,
            WholeWork_H, Absence_D, Absence_H, Leave_D, Leave_H, OverWork_H, DeficitWork_H, HolidayWork_H,
            HolidayWork_D, NShiftWork_H, DutyWork_H, DutyWork_D, NuDayInMount, NuFridayInMount,
            NuHolidayInMount, NuNormalDayInMount, SumH_HolidayInMount, MinutOfDayworkInAgree)
            VALUES (:C, :Y, :M, :A, :WholeWork_D, :WholeWork_H, :Absence_D, 0, :Leave_D, :Leave_H,
            :OverWork_H, :DeficitWork_H, :HolidayWork_H, :HolidayWork_D, 0, :DutyWork_H, :DutyWork_D, :Days,
            :Fridays, :Holidays, :Normal, :HolidayMinutes, :DayMinutes))sql"_s,
                row);
    return SummarySaved;
}

// The names serve as request parameters and as bind names, so an entry added here must also go
// into the INSERT and the UPDATE below.
const char* const kScheduleTimes[] = {"AmIn",      "AmOut",      "PmIn",      "PmOut",      "StartDay",
                                      "ValidTask", "ValidDelay", "LunchTime", "MaxTaskTime"};
const char* const kScheduleFactors[] = {"AddWorkFactor", "SubWorkFactor", "NormalWorkFactor"};

// The times and factors of a pattern, checked: minutes of 0 to 300:59, factors not negative.
engine::Params scheduleValues(engine::ProcedureContext& ctx)
{
    // A missing or non-numeric id becomes 0. Nothing is refused here; the callers look the pair up
    // in the tables.
    engine::Params values{{u"Job"_s, ctx.param(u"Job_id"_s).toInt()},
                          {u"Day"_s, ctx.param(u"Day_ID"_s).toInt()}};
    for (const char* name : kScheduleTimes) {
        const int v = count(ctx, QString::fromLatin1(name), ScheduleFailed);
        if (v > ::payroll::kMaxScheduleMinutes)
            ctx.fail(ScheduleFailed);
        values.insert(QString::fromLatin1(name), v);
    }
    for (const char* name : kScheduleFactors) {
        const double f = engine::args::real(ctx, QString::fromLatin1(name), ScheduleFailed);
        if (f < 0 || f > 1000)
            ctx.fail(ScheduleFailed);
        // Kept to two decimals: 1.456 is stored as 1.46.
        values.insert(QString::fromLatin1(name), std::round(f * 100) / 100);
    }
    return values;
}

// The key needs Job and Day; newSchedule and editSchedule pass their whole value set, which holds
// both.
bool patternExists(engine::Connection& db, const engine::Params& key)
{
    return !db.query(uR"sql(SELECT 1 FROM P_TaskSchedul WHERE Job_ID = :Job AND Day_ID = :Day)sql"_s, key)
                .isEmpty();
}

// New_PTaskSchedul (Job_id, Day_ID, TaskTime, the times in minutes, the three factors): one pattern per
// group and weekday.
int newSchedule(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The lock covers the search for an existing pattern and also the MAX(RowID) + 1 below, which
    // would give two concurrent callers the same number without it.
    engine::lockNumber(db, u"P_TaskSchedul.Write"_s);
    engine::Params v = scheduleValues(ctx);
    // An unknown group, an unknown weekday and a pattern already there share one result code, so
    // the caller cannot tell them apart.
    if (db.query(uR"sql(SELECT 1 FROM P_JobType WHERE Job_ID = :Job)sql"_s, v).isEmpty() ||
        db.query(uR"sql(SELECT 1 FROM P_DayName WHERE Day_ID = :Day)sql"_s, v).isEmpty() ||
        patternExists(db, v))
        ctx.fail(ScheduleFailed);
    // The first row of an empty table gets 1, since COALESCE turns the missing maximum into 0.
    v.insert(u"Row"_s, db.scalar(uR"sql(SELECT COALESCE(MAX(RowID), 0) + 1 FROM P_TaskSchedul)sql"_s));
    // TaskTime is written as 0 whatever the caller sent, and editSchedule leaves that column
    // alone.
    db.exec(uR"sql(INSERT INTO P_TaskSchedul (RowID, Job_ID, Day_ID, StartDay, AmIn, AmOut, PmIn, PmOut,
        ValidTask, ValidDelay, LunchTime, MaxTaskTime, TaskTime, NormalWorkFactor, SubWorkFactor, AddWorkFactor)
        VALUES (:Row, :Job, :Day, :StartDay, :AmIn, :AmOut, :PmIn, :PmOut, :ValidTask, :ValidDelay,
        :LunchTime, :MaxTaskTime, 0, :NormalWorkFactor, :SubWorkFactor, :AddWorkFactor))sql"_s,
            v);
    return ScheduleSaved;
}

// Edit_PTaskSchedul: the group's pattern of that weekday takes the times and factors.
int editSchedule(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"P_TaskSchedul.Write"_s);
    // The values are checked before the pattern is looked for, so a bad time answers
    // ScheduleFailed even where no pattern exists.
    const engine::Params v = scheduleValues(ctx);
    if (!patternExists(db, v))
        ctx.fail(ScheduleMissing);
    db.exec(uR"sql(UPDATE P_TaskSchedul SET StartDay = :StartDay, AmIn = :AmIn, AmOut = :AmOut, PmIn = :PmIn,
        PmOut = :PmOut, ValidTask = :ValidTask, ValidDelay = :ValidDelay, LunchTime = :LunchTime,
        MaxTaskTime = :MaxTaskTime, NormalWorkFactor = :NormalWorkFactor, SubWorkFactor = :SubWorkFactor,
        AddWorkFactor = :AddWorkFactor WHERE Job_ID = :Job AND Day_ID = :Day)sql"_s,
            v);
    return ScheduleSaved;
}

// Del_PTaskSchedul (Job_id, Day_ID).
int deleteSchedule(engine::ProcedureContext& ctx)
{
    const engine::Params key{{u"Job"_s, ctx.param(u"Job_id"_s).toInt()},
                             {u"Day"_s, ctx.param(u"Day_ID"_s).toInt()}};
    // Without this look a DELETE that matches nothing would still answer ScheduleSaved.
    if (!patternExists(ctx.db, key))
        ctx.fail(ScheduleMissing);
    ctx.db.exec(uR"sql(DELETE FROM P_TaskSchedul WHERE Job_ID = :Job AND Day_ID = :Day)sql"_s, key);
    return ScheduleSaved;
}

} // namespace

// Has to run before the engine can find these procedures by name. The two summary entries are
// lambdas because they fix the `correcting` argument of the shared body.
void registerWorkProcedures()
{
    engine::procedures().add(u"New_PSummery"_s,
                             [](engine::ProcedureContext& ctx) { return saveSummary(ctx, false); });
    engine::procedures().add(u"Edit_PSummery"_s,
                             [](engine::ProcedureContext& ctx) { return saveSummary(ctx, true); });
    engine::procedures().add(u"New_PTaskSchedul"_s, newSchedule);
    engine::procedures().add(u"Edit_PTaskSchedul"_s, editSchedule);
    engine::procedures().add(u"Del_PTaskSchedul"_s, deleteSchedule);
}

} // namespace server::payroll
