/*
 * Checks the Solar calendar functions against fixed dates, against Qt's own Jalali calendar and
 * against each other. Worked days go through the text functions and the year-month-day functions
 * in both directions, then a walk by day number over two centuries looks for gaps, repeats and
 * wrong leap years. Later tests cover refused input, month arithmetic, format strings and serial
 * numbers. Expected date-times are in local time, so the test that changes the process time zone
 * has to put it back before the next one runs.
 */
#include "base/SolarDate.h"

#include <gtest/gtest.h>

#include <QCalendar>
#include <QLocale>

#include <cstdlib>
#include <ctime>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Pads to the four-two-two form that DateToSolarStr returns, so the two can be compared as texts:
// 1403, 1, 5 gives "1403/01/05". The widths are minimums, so a five-digit year is not cut.
QString solarText(quint16 y, quint16 m, quint16 d)
{
    return u"%1/%2/%3"_s.arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

// Builds a local date-time, the same time specification as QDate::startOfDay(), so results and
// expected values compare equal without a zone conversion.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// ---- conversions ----

struct ConversionCase {
    // The two columns must name the same day, because the test converts from each of them to the
    // other.
    QDate gregorian;
    const char* solar;
};

// Most rows sit at a year's end or start, where a wrong leap year shows first: 1403 is leap and
// ends on day 30 (2025-03-20), while 1402 is common and ends on day 29 (2024-03-19).
const ConversionCase conversionCases[] = {
    {QDate(2024, 3, 20), "1403/01/01"},
    {QDate(2025, 3, 21), "1404/01/01"},
    {QDate(2025, 3, 20), "1403/12/30"},
    {QDate(2024, 12, 31), "1403/10/11"},
    {QDate(2024, 3, 19), "1402/12/29"},
    // The two days the old offsets both mapped to 1407/10/11, and the years after.
    {QDate(2028, 12, 31), "1407/10/11"},
    {QDate(2029, 1, 1), "1407/10/12"},
    {QDate(2029, 3, 20), "1408/01/01"},
    {QDate(2030, 3, 20), "1408/12/30"},
    {QDate(2030, 3, 21), "1409/01/01"},
    {QDate(2021, 3, 20), "1399/12/30"},
    {QDate(2021, 3, 21), "1400/01/01"},
    {QDate(1921, 3, 21), "1300/01/01"},
    {QDate(1975, 3, 21), "1354/01/01"},
    {QDate(2058, 3, 20), "1436/12/30"}, // leap by the 33-year rule, not by Qt's
    {QDate(2122, 3, 20), "1500/12/29"},
};

TEST(SolarDateTest, ConvertsTheWorkedDaysBothWays)
{
    for (const ConversionCase& c : conversionCases) {
        SCOPED_TRACE(c.solar);
        EXPECT_EQ(DateToSolarStr(c.gregorian), QString::fromLatin1(c.solar));
        // The text carries no time, so the result is compared with the first moment of the day in
        // the local zone.
        EXPECT_EQ(SolarStrToDate(QString::fromLatin1(c.solar)), c.gregorian.startOfDay());

        // The year-month-day functions read their arguments and write the result over them. The
        // same three variables therefore go from Gregorian to Solar and back, and each step is
        // asserted because the next one starts from its output.
        quint16 y = quint16(c.gregorian.year()), m = quint16(c.gregorian.month()),
                d = quint16(c.gregorian.day());
        ASSERT_TRUE(GregToSolarYMD(y, m, d));
        EXPECT_EQ(solarText(y, m, d), QString::fromLatin1(c.solar));
        ASSERT_TRUE(SolarToGregYMD(y, m, d));
        EXPECT_EQ(QDate(y, m, d), c.gregorian);
        // The calendar group agrees with the text group.
        ASSERT_TRUE(GregorianToSolar(y, m, d));
        EXPECT_EQ(solarText(y, m, d), QString::fromLatin1(c.solar));
    }
}

// Every day from 1300/01/01 to 1500/12/29 has one Solar date that converts back to it, each next day is
// the next Solar date, and Qt's Jalali calendar gives the same date except in the years whose leap
// rules disagree, where the 33-year rule holds.
TEST(SolarDateTest, MatchesQtJalaliCalendarOverTwoCenturiesExceptWhereLeapRulesDiffer)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    std::set<int> differing;
    // Collects the years in which the two leap rules give different answers, from both sides: a
    // year leap only here and a year leap only in Qt land in the same set.
    for (int y = 1300; y <= 1500; ++y)
        if (IsLeapInCalendar(CalendarKind::Solar, quint16(y)) != jalali.isLeapYear(y))
            differing.insert(y);
    // The years come in pairs: the leap day that falls at the end of 1436 here falls at the end of
    // 1437 in Qt, and likewise for 1469 and 1470. The walk below relies on exactly this set.
    ASSERT_EQ(differing, (std::set<int>{1436, 1437, 1469, 1470}));
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Solar, 1436, 12), 30);
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Solar, 1437, 12), 29);
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Solar, 1469, 12), 30);

    const qint64 first = dayNumberOf(CalendarKind::Solar, 1300, 1, 1);
    const qint64 last = dayNumberOf(CalendarKind::Solar, 1500, 12, 29);
    ASSERT_GT(first, 0);
    // The walk starts as if 1299/12/29 had just been visited, so the first day, 1300/01/01, has to
    // pass the year-change rule like a later new year.
    quint16 py = 1299, pm = 12, pd = 29; // 1299 is common
    int disagreements = 0;
    for (qint64 n = first; n <= last; ++n) {
        quint16 y = 0, m = 0, d = 0;
        // Assertions rather than expectations are used in the loop: a broken rule stops at the
        // first wrong day instead of reporting tens of thousands of them.
        ASSERT_TRUE(dateOfDayNumber(CalendarKind::Solar, n, y, m, d)) << n;
        // The successor of the previous day.
        const bool nextInMonth = y == py && m == pm && d == pd + 1;
        // The month may change only after its last day: 1403/07/01 is accepted after 1403/06/31,
        // not after 1403/06/30.
        const bool nextMonth =
            y == py && m == pm + 1 && d == 1 && pd == DaysInMonthOf(CalendarKind::Solar, py, pm);
        const bool nextYear =
            y == py + 1 && m == 1 && d == 1 && pm == 12 && pd == DaysInMonthOf(CalendarKind::Solar, py, 12);
        ASSERT_TRUE(nextInMonth || nextMonth || nextYear) << qPrintable(solarText(y, m, d));

        // Works on copies, since the conversion overwrites its arguments and y, m and d are still
        // needed for the comparisons and as the next round's previous day.
        quint16 gy = y, gm = m, gd = d;
        ASSERT_TRUE(SolarToGregYMD(gy, gm, gd));
        const QDate g(gy, gm, gd);
        // Day numbers are shared by both calendars, so the Gregorian form of the day must give
        // back the number the Solar date came from.
        ASSERT_EQ(dayNumberOf(CalendarKind::Gregorian, gy, gm, gd), n);
        quint16 by = gy, bm = gm, bd = gd;
        ASSERT_TRUE(GregToSolarYMD(by, bm, bd));
        ASSERT_EQ(solarText(by, bm, bd), solarText(y, m, d));

        const QCalendar::YearMonthDay qt = jalali.partsFromDate(g);
        const bool same = qt.year == y && qt.month == m && qt.day == d;
        // Outside the differing years one mismatch fails the test. Inside them mismatches are only
        // counted, because most of 1436 still agrees with Qt and the exact total is checked after
        // the loop.
        if (!differing.count(y))
            ASSERT_TRUE(same) << qPrintable(solarText(y, m, d)) << " Qt: " << qt.year << "/" << qt.month
                              << "/" << qt.day;
        else if (!same)
            ++disagreements;
        py = y;
        pm = m;
        pd = d;
    }
    // 1436/12/30 and every day of 1437 (and the same in 1469/1470) are a day apart from Qt's.
    EXPECT_EQ(disagreements, 2 * (1 + 365));
}

TEST(SolarDateTest, RefusesDaysOutsideTheCalendars)
{
    // Solar year 1 begins in Gregorian 622, so this day has no Solar date. The refusal must also
    // leave the arguments as they were.
    quint16 y = 621, m = 1, d = 1; // before Solar year 1
    EXPECT_FALSE(GregToSolarYMD(y, m, d));
    EXPECT_EQ(y, 621); // unchanged
    // Days without a Solar date and invalid date-times give an empty text rather than an
    // exception. Qt compares null and empty strings as equal, so this does not tell the two apart.
    EXPECT_EQ(DateToSolarStr(QDate(500, 1, 1)), QString());
    EXPECT_EQ(DateToSolarStr(QDateTime()), QString());

    y = 1403, m = 12, d = 30;
    EXPECT_TRUE(SolarToGregorian(y, m, d));
    // The variables are set again because the successful conversion above replaced them with
    // 2025-03-20. The refused call must leave 9999/12/29 in place, since the next call converts
    // the same variables.
    y = 9999, m = 12, d = 29; // Gregorian 10621: valid for the text group, not for the calendar group
    EXPECT_FALSE(SolarToGregorian(y, m, d));
    EXPECT_TRUE(SolarToGregYMD(y, m, d));
    EXPECT_EQ(y, 10621);
}

// ---- validity and texts ----

TEST(SolarDateTest, TellsValidSolarDateTexts)
{
    // Padding is not required here, so "1403/7/30" passes, but inner blanks, letters and a missing
    // or fourth part do not. "70000/01/01" is refused with a year beyond the 65535 a quint16 can
    // hold, while 10000 is accepted.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1403/12/30", true},  {"1402/12/30", false},   {"1402/12/29", true},   {"1403/13/01", false},
        {"1403/00/10", false}, {"1403/07/31", false},   {"1403/06/31", true},   {"0/01/01", false},
        {"1403/7/30", true},   {"14030730", false},     {"1403/07", false},     {"1403/0a/01", false},
        {"", false},           {"1403/07/30/1", false}, {"70000/01/01", false}, {"1403/ 7/30", false},
        {"10000/01/01", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidSolarDate(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(SolarDateTest, SolarStrToDateRefusesUnpaddedAndInvalidTexts)
{
    // This parser is stricter than IsValidSolarDate: the unpadded "1403/1/5" throws although its
    // parts form a real date.
    for (const char* text : {"1403/1/5", "1403/13/01", "1402/12/30", "abcd/01/01", "1403-01-01", ""})
        EXPECT_THROW(SolarStrToDate(QString::fromLatin1(text)), SolarDateError) << text;
    // Blanks around the whole text are dropped before parsing, unlike blanks inside it.
    EXPECT_EQ(SolarStrToDate(u" 1402/12/29 "_s), at(2024, 3, 19));
}

TEST(SolarDateTest, EncodesAndDecodesSolarParts)
{
    EXPECT_EQ(EncodeSolarDate(1403, 1, 1), at(2024, 3, 20));
    // A day that does not exist gives an invalid QDateTime here, whereas CalEncodeDate throws for
    // the same date.
    EXPECT_FALSE(EncodeSolarDate(1402, 12, 30).isValid());
    quint16 y = 0, m = 0, d = 0;
    // One minute before midnight still belongs to 1403/12/30; the time of day must not round the
    // date up.
    ASSERT_TRUE(DecodeSolarDate(at(2025, 3, 20, 23, 59), y, m, d));
    EXPECT_EQ(solarText(y, m, d), u"1403/12/30"_s);
    EXPECT_FALSE(DecodeSolarDate(QDateTime(), y, m, d));
}

TEST(SolarDateTest, CountsDaysOfTheYearWithTheLeapDay)
{
    // The first six Solar months have 31 days, so 1403/07/01 is day 6 * 31 + 1 = 187. In Gregorian
    // 2024 the first of March is 31 + 29 + 1 = 61. The years 1900 and 2000 cover both sides of the
    // century leap rule.
    const struct {
        CalendarKind calendar;
        quint16 year, month, day, dayOfYear;
    } cases[] = {
        {CalendarKind::Solar, 1403, 12, 30, 366},     {CalendarKind::Solar, 1402, 12, 29, 365},
        {CalendarKind::Solar, 1403, 7, 1, 187},       {CalendarKind::Gregorian, 2024, 2, 29, 60},
        {CalendarKind::Gregorian, 2024, 3, 1, 61},    {CalendarKind::Gregorian, 2023, 3, 1, 60},
        {CalendarKind::Gregorian, 1900, 12, 31, 365}, {CalendarKind::Gregorian, 2000, 12, 31, 366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month << "/" << c.day);
        EXPECT_EQ(DayOfYearIn(c.calendar, c.year, c.month, c.day), c.dayOfYear);
        quint16 m = 0, d = 0;
        // The inverse call takes the day of the year before the year itself; both are plain
        // integers, so the compiler would not notice them swapped.
        ASSERT_TRUE(MonthDayOfDayOfYear(c.calendar, c.dayOfYear, c.year, m, d));
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
    // The value 7 is a marker: a refused call must leave it in place. Day 366 is refused because
    // 1402 has 365 days, and day 0 because counting starts at 1.
    quint16 m = 7, d = 7;
    EXPECT_FALSE(MonthDayOfDayOfYear(CalendarKind::Solar, 366, 1402, m, d));
    EXPECT_FALSE(MonthDayOfDayOfYear(CalendarKind::Solar, 0, 1402, m, d));
    EXPECT_EQ(m, 7);
    // Zero is the answer for an impossible date, month or year, so callers have to test for it
    // before using the count.
    EXPECT_EQ(DayOfYearIn(CalendarKind::Solar, 1402, 12, 30), 0);
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Solar, 0, 1), 0);
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Gregorian, 2024, 13), 0);
    EXPECT_EQ(DaysInMonthOf(CalendarKind::Gregorian, 1900, 2), 28);
}

TEST(SolarDateTest, CalendarGroupRefusesYearsAbove9999)
{
    // The calendar group stops at year 9999, while the general validity check accepts the same
    // date in year 10000.
    EXPECT_FALSE(CalIsValidDate(CalendarKind::Solar, 10000, 1, 1));
    EXPECT_TRUE(IsValidDateIn(CalendarKind::Solar, 10000, 1, 1));
    EXPECT_THROW(CalEncodeDate(CalendarKind::Gregorian, 2023, 2, 29), SolarDateError);
    EXPECT_THROW(CalEncodeDate(CalendarKind::Solar, 1402, 12, 30), SolarDateError);
    EXPECT_EQ(CalEncodeDate(CalendarKind::Solar, 1403, 12, 30), at(2025, 3, 20));
}

// ---- month arithmetic ----

TEST(SolarDateTest, MovesByMonthsAndFindsMonthAndYearEnds)
{
    // Invalid parts make CalEncodeDate throw, so a mistyped date in the table below cannot slip in
    // as an invalid date-time.
    const auto solar = [](quint16 y, quint16 m, quint16 d) {
        return CalEncodeDate(CalendarKind::Solar, y, m, d);
    };
    // The day is kept where the target month has it and otherwise lowered to that month's last
    // day. Thirteen months back from 1403/01/31 lands in 1401/12, a common year, so 31 becomes 29.
    // The last row checks that the time 14:01:01 survives the move.
    const struct {
        CalendarKind calendar;
        int months;
        QDateTime from, expected;
    } moves[] = {
        {CalendarKind::Solar, 1, solar(1403, 6, 31), solar(1403, 7, 30)},
        {CalendarKind::Solar, -1, solar(1403, 1, 15), solar(1402, 12, 15)},
        {CalendarKind::Solar, 12, solar(1403, 12, 30), solar(1404, 12, 29)},
        {CalendarKind::Solar, -13, solar(1403, 1, 31), solar(1401, 12, 29)},
        {CalendarKind::Solar, 25, solar(1402, 11, 10), solar(1404, 12, 10)},
        {CalendarKind::Gregorian, 1, at(2024, 1, 31), at(2024, 2, 29)},
        {CalendarKind::Gregorian, -12, at(2024, 2, 29), at(2023, 2, 28)},
        {CalendarKind::Solar, 1, solar(1403, 5, 5).addSecs(3600 * 14 + 61),
         solar(1403, 6, 5).addSecs(3600 * 14 + 61)},
    };
    for (const auto& c : moves)
        EXPECT_EQ(CalIncMonth(c.calendar, c.months, c.from), c.expected)
            << c.months << " from " << qPrintable(c.from.toString(Qt::ISODate));

    // Any day of Esfand 1403 ends one millisecond before 1404/01/01.
    for (quint16 d : {1, 15, 30})
        EXPECT_EQ(CalEndOfTheMonth(CalendarKind::Solar, solar(1403, 12, d).addSecs(5000)),
                  at(2025, 3, 20, 23, 59, 59, 999));
    EXPECT_EQ(CalEndOfTheMonth(CalendarKind::Gregorian, at(2024, 2, 3)), at(2024, 2, 29, 23, 59, 59, 999));
    // 1403 is leap, so its last moment falls on 2025-03-20 and not a day earlier.
    EXPECT_EQ(CalEndOfTheYear(CalendarKind::Solar, solar(1403, 5, 5)), at(2025, 3, 20, 23, 59, 59, 999));
    EXPECT_EQ(CalEndOfTheYear(CalendarKind::Gregorian, at(2024, 5, 5)), at(2024, 12, 31, 23, 59, 59, 999));
    // 2024-12-31 is 1403/10/11, so the result is the first of that Solar month with the 18:00
    // dropped, not the first of December.
    EXPECT_EQ(CalStartOfTheMonth(CalendarKind::Solar, at(2024, 12, 31, 18, 0)), solar(1403, 10, 1));
}

// ---- formats ----

TEST(SolarDateTest, ReadsTheOrderOfShortDateFormats)
{
    // The result is 1 for a day-first format, 2 for a year-first one and 0 for the rest, including
    // month-first and a format with no letters. Case does not matter, and "e" counts as a year
    // letter.
    EXPECT_EQ(ShortDateOrder(u"dd/MM/yyyy"_s), 1);
    EXPECT_EQ(ShortDateOrder(u"yyyy/MM/dd"_s), 2);
    EXPECT_EQ(ShortDateOrder(u"YYYY/MM/DD"_s), 2);
    EXPECT_EQ(ShortDateOrder(u"M/d/yyyy"_s), 0);
    EXPECT_EQ(ShortDateOrder(u"ee/MM/dd"_s), 2);
    EXPECT_EQ(ShortDateOrder(u"//"_s), 0);
}

TEST(SolarDateTest, FormatsDateTimesInEitherCalendar)
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    // Qt numbers weekdays from Monday as 1, which is why the rows below ask the locale for
    // dayName(3).
    const QDateTime wednesday = at(2024, 3, 20, 14, 5, 9, 7); // 1403/01/01
    // The same "mm" is the month in "yyyy/mm/dd" but minutes after "hh". Quoted text is copied
    // without its quotes, an am/pm marker switches the hour to twelve-hour form, and "ddddd", "t"
    // and "c" expand to the short date, the short time and both together.
    const struct {
        CalendarKind calendar;
        const char* format;
        QString expected;
    } cases[] = {
        {CalendarKind::Solar, "yyyy/mm/dd", u"1403/01/01"_s},
        {CalendarKind::Solar, "yy-m-d", u"03-1-1"_s},
        {CalendarKind::Solar, "d mmmm yyyy", u"1 فـررودين 1403"_s},
        {CalendarKind::Solar, "dddd", persian.dayName(3)},
        {CalendarKind::Solar, "aaaa", persian.dayName(3)},
        {CalendarKind::Gregorian, "dd mmm yyyy",
         u"20 "_s + persian.monthName(3, QLocale::ShortFormat) + u" 2024"_s},
        {CalendarKind::Gregorian, "hh:mm:ss.zzz", u"14:05:09.007"_s},
        {CalendarKind::Gregorian, "h:nn am/pm", u"2:05 pm"_s},
        {CalendarKind::Gregorian, "h:nn A/P", u"2:05 P"_s},
        {CalendarKind::Gregorian, "hh AMPM", u"02 "_s + persian.pmText()},
        {CalendarKind::Gregorian, "'yyyy' \"mm\" yyyy", u"yyyy mm 2024"_s},
        {CalendarKind::Gregorian, "z", u"7"_s},
        {CalendarKind::Solar, "c", u"1403/01/01 14:05:09"_s},
        {CalendarKind::Solar, "ddddd t", u"1403/01/01 14:05"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalFormatDateTime(c.calendar, QString::fromLatin1(c.format), wednesday), c.expected)
            << c.format;
    // "c" leaves out a time of 00:00:00.000.
    EXPECT_EQ(CalFormatDateTime(CalendarKind::Solar, u"c"_s, at(2024, 3, 20)), u"1403/01/01"_s);
}

TEST(SolarDateTest, FormattingStopsAtNestingAndLength)
{
    FormatSettings s = SolarFormatSettings();
    s.shortDateFormat = u"[ddddd]"_s; // refers to itself
    // The format is expanded twice and the third reference yields nothing, so each expansion
    // leaves one pair of brackets and the recursion ends.
    EXPECT_EQ(formatDateTimeWith(u"ddddd"_s, at(2024, 3, 20), s, CalendarKind::Solar), u"[[]]"_s);
    const QString longFormat = QString(300, u'x');
    // The output is cut at 256 characters, however long the format is.
    EXPECT_EQ(formatDateTimeWith(longFormat, at(2024, 3, 20), s, CalendarKind::Solar).size(), 256);
}

// In Tehran's old summer time the clock went from 00:00 to 01:00 on 2020-03-21 (1399/01/02): that day
// has no midnight, and must still be the day every conversion gives.
TEST(SolarDateTest, KeepsDaysWhoseMidnightAClockChangeSkips)
{
    const QByteArray savedTz = qgetenv("TZ");
    // qgetenv returns an empty array for an unset variable as well as for an empty one, so whether
    // TZ existed has to be remembered separately.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Asia/Tehran");
    // The C library reads TZ again on this call; changing the variable alone might leave local
    // time in the former zone.
    tzset();
    const QDate skipped(2020, 3, 21);
    // All conversions run while Tehran is the local zone, and the checks wait until TZ is
    // restored, so an assertion that leaves the test early cannot leave later tests in that zone.
    const QDateTime start = SolarStrToDate(u"1399/01/02"_s);
    const QDateTime moved = CalIncMonth(CalendarKind::Solar, 1, SolarStrToDate(u"1398/12/02"_s));
    const QDateTime fromSerial = dateTimeFromSerial(serialFromDateTime(skipped.startOfDay()));
    const QDateTime monthEnd = CalEndOfTheMonth(CalendarKind::Solar, SolarStrToDate(u"1398/12/15"_s));
    if (hadTz)
        qputenv("TZ", savedTz);
    else
        qunsetenv("TZ");
    tzset();

    EXPECT_EQ(start.date(), skipped);
    ASSERT_TRUE(moved.isValid());
    EXPECT_EQ(moved.date(), skipped);
    ASSERT_TRUE(fromSerial.isValid());
    EXPECT_EQ(fromSerial.date(), skipped);
    // 1398 is a common year, so its last month ends on day 29, which is 2020-03-19, the day before
    // 1399/01/01.
    EXPECT_EQ(monthEnd.date(), QDate(2020, 3, 19));
    EXPECT_EQ(monthEnd.time(), QTime(23, 59, 59, 999));
}

// ---- serial date-times ----

TEST(SolarDateTest, SerialDatesCountDaysFrom1899)
{
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, which runs
    // forward even before that date: -1.25 is 1899-12-29 plus a quarter of a day, 06:00.
    const struct {
        QDateTime dateTime;
        double serial;
    } cases[] = {
        {at(1899, 12, 30), 0.0},           {at(1899, 12, 29, 6, 0), -1.25}, {at(1899, 12, 30, 18, 0), 0.75},
        {at(2024, 3, 20, 12, 0), 45371.5}, {at(1800, 1, 1), -36522.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(serialFromDateTime(c.dateTime), c.serial)
            << qPrintable(c.dateTime.toString(Qt::ISODate));
        EXPECT_EQ(dateTimeFromSerial(c.serial), c.dateTime) << c.serial;
    }
    // A fraction of a day is rarely exact in binary, so the way back has to round to the nearest
    // millisecond. Cutting it off could lose the last one.
    const QDateTime withMillis = at(2025, 3, 20, 23, 59, 59, 999);
    EXPECT_EQ(dateTimeFromSerial(serialFromDateTime(withMillis)), withMillis);
    EXPECT_FALSE(dateTimeFromSerial(std::numeric_limits<double>::quiet_NaN()).isValid());
}

} // namespace
