// The contract and monthly-work arithmetic: derived rates to the rial (ties to even), the month lists,
// Fridays from the calendar, the duty of a month and the checks of a monthly contract's month.

#include "base/PayrollArithmetic.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace payroll;

namespace
{

Currency payRials(qint64 units)
{
    return Currency::fromUnits(units);
}

TEST(PayrollArithmeticTest, DerivedRatesOfTheContractPages)
{
    EXPECT_EQ(overtimeBaseHours(440), 220);
    // 445 x 30 / 60 = 222.5: ties to the even hour.
    EXPECT_EQ(overtimeBaseHours(445), 222);
    EXPECT_EQ(overtimeBaseHours(455), 228);
    EXPECT_EQ(monthlyHourlyRate(payRials(11'000'000), 220), payRials(50'000));
    EXPECT_EQ(monthlyDailyRate(payRials(11'000'000), 30), payRials(366'667));
    EXPECT_FALSE(monthlyHourlyRate(payRials(11'000'000), 0));
    // 7:20 is 7.33 hours on the daily page, so the rate is 1,100,000 / 7.33, not / 7.333...
    EXPECT_EQ(hoursPerDayHundredths(440), 733);
    EXPECT_EQ(dailyHourlyRate(payRials(1'100'000), 440), payRials(150'068));
    EXPECT_FALSE(dailyHourlyRate(payRials(1'100'000), 0));
    EXPECT_FALSE(dailyHourlyRate(Currency(), 440));
    // Leave of 2.5 days of 440 minutes.
    EXPECT_EQ(leaveMinutesOfDays(250, 440), 1100);
}

TEST(PayrollArithmeticTest, ScalingRoundsOnceToTheRialTiesToEven)
{
    const struct {
        qint64 raw;
        qint64 p, q;
        qint64 units;
    } cases[] = {
        {5 * Currency::Scale, 1, 2, 2},                     // 2.5 -> 2
        {7 * Currency::Scale, 1, 2, 4},                     // 3.5 -> 4
        {-7 * Currency::Scale, 1, 2, -4},                   // -3.5 -> -4
        {-5 * Currency::Scale, 1, 2, -2}, {25001, 1, 1, 3}, // 2.5001 -> 3: no rounding on the way
        {10 * Currency::Scale, 2, 3, 7},                    // 6.67 -> 7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(scaleToRial(Currency::fromRaw(c.raw), c.p, c.q), payRials(c.units));
    }
    EXPECT_THROW(scaleToRial(Currency::max(), 2, 1), CurrencyOverflow);
}

TEST(PayrollArithmeticTest, FridaysComeFromTheSolarCalendar)
{
    // Farvardin 1404 has 31 days and begins on a Friday; Azar 1404 has 30 and begins on a Saturday.
    EXPECT_EQ(fridaysInSolarMonth(1404, 1), 5);
    EXPECT_EQ(fridaysInSolarMonth(1404, 9), 4);
    // Farvardin 1403 begins on a Wednesday: the 3rd, 10th, 17th, 24th and 31st.
    EXPECT_EQ(fridaysInSolarMonth(1403, 1), 5);
    EXPECT_EQ(fridaysInSolarMonth(1404, 13), 0);
}

TEST(PayrollArithmeticTest, DutyOfAMonthlyContractsMonth)
{
    const MonthDuty a = monthlyDuty(440, 220, 31, 5, 1);
    EXPECT_EQ(a.holidayMinutes, 2640);
    EXPECT_EQ(a.dutyMinutes, 11000);
    EXPECT_EQ(a.dutyDays, 25);
    const MonthDuty esfand = monthlyDuty(440, 220, 29, 4, 0);
    EXPECT_EQ(esfand.dutyMinutes, 11000);
    EXPECT_EQ(esfand.dutyDays, 25);
}

TEST(PayrollArithmeticTest, AContractsMonthsCrossTheYearBeforeTheCurrentMonthLessThePaid)
{
    const auto months = contractMonths(u"1403/07/01"_s, u"1404/06/31"_s, {1404, 3}, {140308});
    std::vector<SolarMonth> expected{{1403, 7},  {1403, 9}, {1403, 10}, {1403, 11},
                                     {1403, 12}, {1404, 1}, {1404, 2}};
    EXPECT_EQ(months, expected);
    EXPECT_TRUE(contractMonths(u"1403/07/01"_s, u"no date"_s, {1404, 3}, {}).empty());
    // A contract ending before today offers up to its own end month.
    EXPECT_EQ(contractMonths(u"1403/11/01"_s, u"1403/12/30"_s, {1405, 1}, {}).size(), 2u);
    EXPECT_EQ(monthLabel({1403, 7}), solarMonthName(7) + u" 1403"_s);
}

MonthlyWork aMonth(int present, int leave, int absent)
{
    MonthlyWork w;
    w.minutesPerDay = 440;
    w.baseHours = 220;
    w.workingDays = 30;
    w.maxLeaveMinutes = 30 * 440; // 30 days of leave a year
    w.dutyDays = 25;
    w.presentDays = present;
    w.leaveDays = leave;
    w.absentDays = absent;
    return w;
}

TEST(PayrollArithmeticTest, TheChecksOfAMonthlyContractsMonth)
{
    EXPECT_EQ(checkMonthlyWork(aMonth(20, 2, 3)), MonthlyWorkCheck::Ok);
    EXPECT_EQ(checkMonthlyWork(aMonth(20, 2, 2)), MonthlyWorkCheck::DaysDoNotMatchDuty);
    MonthlyWork deficit = aMonth(20, 2, 3);
    deficit.deficitMinutes = 440; // 7:20, one whole day
    EXPECT_EQ(checkMonthlyWork(deficit), MonthlyWorkCheck::DeficitOfADay);
    deficit.deficitMinutes = 439;
    EXPECT_EQ(checkMonthlyWork(deficit), MonthlyWorkCheck::Ok);

    // 28 days used elsewhere in the contract: 2 more reach the allowance, 2 days and a minute pass it.
    MonthlyWork leave = aMonth(20, 2, 3);
    leave.contractLeaveDays = 28;
    EXPECT_EQ(checkMonthlyWork(leave), MonthlyWorkCheck::Ok);
    leave.leaveMinutes = 1;
    EXPECT_EQ(checkMonthlyWork(leave), MonthlyWorkCheck::LeaveOverAllowance);
    // Correcting a month that holds 2 leave days: they are in the contract's 30 already, counted once.
    MonthlyWork corrected = aMonth(20, 2, 3);
    corrected.contractLeaveDays = 30;
    corrected.savedLeaveDays = 2;
    EXPECT_EQ(checkMonthlyWork(corrected), MonthlyWorkCheck::Ok);
    EXPECT_EQ(leaveAllowanceDays(corrected), u"30"_s);
}

TEST(PayrollArithmeticTest, AttendanceAcrossMidnight)
{
    EXPECT_EQ(attendanceMinutes(8 * 60, 12 * 60 + 30) + attendanceMinutes(13 * 60 + 30, 17 * 60), 480);
    EXPECT_EQ(attendanceMinutes(22 * 60, 6 * 60), 480);
    // Out at 08:10 after in at 08:40 is the next morning, not -30 minutes.
    EXPECT_EQ(attendanceMinutes(8 * 60 + 40, 8 * 60 + 10), 23 * 60 + 30);
}

} // namespace
