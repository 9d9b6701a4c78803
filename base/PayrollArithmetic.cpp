/*
 * Computes wage rates, leave allowances, contract months and monthly duty with whole numbers only.
 * Every fraction goes through divideHalfEven() on 128-bit values, so products do not overflow
 * before the division and each result is rounded once. Money results then pass unitsOf(), which
 * checks the range. The functions share no state; checkMonthlyWork() compares typed figures with
 * duty days that its caller has already filled in.
 */
#include "PayrollArithmetic.h"

#include "SolarDate.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

namespace
{

using Wide = __int128;

// n / d to the nearest whole number, ties to even; d > 0.
Wide divideHalfEven(Wide n, Wide d)
{
    // Division truncates toward zero, so a negative remainder is moved into 0..d-1 and q becomes
    // the floor; the tie test then works for both signs. For -7 / 2, q goes from -3 to -4 and r
    // from -1 to 1: a tie, and the even -4 stays.
    Wide q = n / d;
    Wide r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    const Wide twice = 2 * r;
    if (twice > d || (twice == d && q % 2 != 0))
        ++q;
    return q;
}

Currency unitsOf(Wide units)
{
    // The limits are divided by Scale because the units are multiplied by it again in the raw
    // amount, which must fit 64 bits.
    if (units > Wide(std::numeric_limits<qint64>::max() / Currency::Scale) ||
        units < Wide(std::numeric_limits<qint64>::min() / Currency::Scale))
        throw CurrencyOverflow("payroll amount out of range");
    return Currency::fromUnits(qint64(units));
}

} // namespace

Currency scaleToRial(Currency amount, qint64 p, qint64 q)
{
    Q_ASSERT(q > 0);
    // The raw amount carries the factor Scale, so dividing by q x Scale rounds straight to whole
    // rials, with no earlier rounding.
    return unitsOf(divideHalfEven(Wide(amount.raw()) * p, Wide(q) * Currency::Scale));
}

int overtimeBaseHours(int minutesPerDay)
{
    // 440 minutes give 220 hours; 441 give 220.5, which goes to the even 220.
    return int(divideHalfEven(Wide(minutesPerDay) * kBaseMonthDays, 60));
}

std::optional<Currency> monthlyHourlyRate(Currency baseWage, int baseHours)
{
    if (baseHours <= 0)
        return std::nullopt;
    return scaleToRial(baseWage, 1, baseHours);
}

std::optional<Currency> monthlyDailyRate(Currency baseWage, int workingDays)
{
    if (workingDays <= 0)
        return std::nullopt;
    return scaleToRial(baseWage, 1, workingDays);
}

int hoursPerDayHundredths(int minutesPerDay)
{
    return int(divideHalfEven(Wide(minutesPerDay) * 100, 60));
}

std::optional<Currency> dailyHourlyRate(Currency dailyWage, int minutesPerDay)
{
    const int hundredths = hoursPerDayHundredths(minutesPerDay);
    if (dailyWage.isZero() || hundredths <= 0)
        return std::nullopt;
    // Divides by the rounded hours, not the minutes: 440 minutes count as 7.33 hours, so a wage of
    // 733,000 gives 100,000, where the exact minutes would give 99,955.
    return scaleToRial(dailyWage, 100, hundredths);
}

int leaveMinutesOfDays(int daysHundredths, int minutesPerDay)
{
    return int(divideHalfEven(Wide(daysHundredths) * minutesPerDay, 100));
}

std::vector<SolarMonth> contractMonths(const QString& startDate, const QString& endDate, SolarMonth current,
                                       const QSet<int>& paid)
{
    quint16 sy = 0, sm = 0, sd = 0, ey = 0, em = 0, ed = 0;
    if (!SplitDateText(startDate.trimmed(), sy, sm, sd) || !SplitDateText(endDate.trimmed(), ey, em, ed) ||
        !IsValidDateIn(CalendarKind::Solar, sy, sm, sd) || !IsValidDateIn(CalendarKind::Solar, ey, em, ed))
        return {};
    std::vector<SolarMonth> months;
    // The current month is never listed, even when the contract runs past it. From 1402/11 to
    // 1403/06 with 1403/02 current, the list is 1402/11, 1402/12 and 1403/01.
    const int last = std::min(SolarMonth{ey, em}.index(), current.index() - 1);
    for (int i = SolarMonth{sy, sm}.index(); i <= last; ++i) {
        const SolarMonth m = SolarMonth::ofIndex(i);
        if (!paid.contains(m.year * 100 + m.month))
            months.push_back(m);
    }
    return months;
}

QString monthLabel(SolarMonth month)
{
    return solarMonthName(month.month) + u' ' + u"%1"_s.arg(month.year, 4, 10, QChar(u'0'));
}

int fridaysInSolarMonth(int year, int month)
{
    if (year <= 0 || year > 9999)
        return 0;
    const int days = DaysInMonthOf(CalendarKind::Solar, quint16(year), quint16(month));
    if (days == 0)
        return 0;
    const QDate first = EncodeSolarDate(quint16(year), quint16(month), 1).date();
    // Adding 7 keeps the dividend from going negative when the month starts on a Saturday or
    // Sunday. A 31-day month starting on Sunday has its first Friday 5 days in, and (31 - 1 - 5) /
    // 7 + 1 = 4 Fridays.
    const int firstFriday = (Qt::Friday - first.dayOfWeek() + 7) % 7; // days after the first
    return firstFriday >= days ? 0 : (days - 1 - firstFriday) / 7 + 1;
}

MonthDuty monthlyDuty(int minutesPerDay, int baseHours, int daysInMonth, int fridays, int holidays)
{
    MonthDuty duty;
    // A holiday that falls on a Friday is deducted twice if the caller also counts it in holidays.
    duty.holidayMinutes = minutesPerDay * (fridays + holidays);
    duty.dutyMinutes = baseHours * 60 + (daysInMonth - kBaseMonthDays) * minutesPerDay - duty.holidayMinutes;
    duty.dutyDays = daysInMonth - (fridays + holidays);
    return duty;
}

MonthlyWorkCheck checkMonthlyWork(const MonthlyWork& w)
{
    // The checks run in this order and only the first failure is reported.
    if (w.deficitMinutes >= w.minutesPerDay)
        return MonthlyWorkCheck::DeficitOfADay;
    // Hours of a leave day are base hours / working days; everything is multiplied by the working days
    // so the comparison stays whole. The corrected month's saved leave is already in the contract's.
    if (w.baseHours > 0 && w.workingDays > 0) {
        const Wide days = Wide(w.leaveDays) + w.contractLeaveDays - w.savedLeaveDays;
        const Wide minutes = Wide(w.leaveMinutes) + w.contractLeaveMinutes - w.savedLeaveMinutes;
        // With 220 base hours and 30 working days, 2 days and 60 minutes of leave come to 26,400 +
        // 1,800 = 28,200, which is 940 minutes x 30. An allowance of exactly 940 minutes still
        // passes.
        const Wide total = 60 * Wide(w.baseHours) * days + Wide(w.workingDays) * minutes;
        if (total > Wide(w.maxLeaveMinutes) * w.workingDays)
            return MonthlyWorkCheck::LeaveOverAllowance;
    }
    if (w.presentDays + w.leaveDays + w.absentDays != w.dutyDays)
        return MonthlyWorkCheck::DaysDoNotMatchDuty;
    return MonthlyWorkCheck::Ok;
}

QString leaveAllowanceDays(const MonthlyWork& w)
{
    if (w.baseHours <= 0 || w.workingDays <= 0)
        return u"0"_s;
    // max minutes / (hours of a day x 60), to four decimals, trailing zeros dropped.
    const Wide tenThousandths =
        divideHalfEven(Wide(w.maxLeaveMinutes) * w.workingDays * 10000, Wide(60) * w.baseHours);
    // Currency serves here only as a four-decimal number: 1,100 minutes at 220 hours and 30 days
    // give 25,000, shown as 2.5.
    QString text = Currency::fromRaw(qint64(tenThousandths)).toString(-1, false);
    return text;
}

} // namespace payroll
