#pragma once

// The one calendar module: Solar Hijri date texts "yyyy/mm/dd", their conversion to and from date-times,
// month arithmetic and formatting in either calendar.
//
// Both calendars are counted in fixed day numbers (day 1 = Gregorian 0001-01-01), so every day has exactly
// one Solar and one Gregorian date and converting there and back gives the same day. The Solar leap rule
// is the arithmetic one, (year x 8 + 29) mod 33 < 8, anchored so that Gregorian 2024-03-20 is 1403/01/01.
//
// Date-times are local wall-clock values (QDateTime in local time). A "date-time" at 00:00 of a day is
// that day's first moment (QDate::startOfDay), which also exists on days whose midnight a clock change
// skips.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <stdexcept>

// An invalid Solar or Gregorian date where a valid one is required (SolarStrToDate, CalEncodeDate).
class SolarDateError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The calendar selector of the calendar group.
enum class CalendarKind : quint8 {
    Solar = 0,
    Gregorian = 1,
};

// The date, time and number format settings of the process, and the two read-only records of the
// calendars. Day names are Sunday first; month names January / Farvardin first. Format texts use the
// letters of formatDateTimeWith.
struct FormatSettings {
    QString currencyString;
    int currencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int currencyDecimals = 2;
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QString timeAMString;
    QString timePMString;
    std::array<QString, 12> shortMonthNames;
    std::array<QString, 12> longMonthNames;
    std::array<QString, 7> shortDayNames;
    std::array<QString, 7> longDayNames;
};

// The Persian locale's settings with Gregorian month names.
const FormatSettings& GregorianFormatSettings();
// The same with the Solar month names (solarMonthName) as long and short names.
const FormatSettings& SolarFormatSettings();

// The process-wide settings that the program's own texts follow (the error log's time stamp); the
// Persian locale's until setProcessFormatSettings (SetPersianInput) changes them. Thread-safe.
FormatSettings processFormatSettings();
void setProcessFormatSettings(const FormatSettings& settings);

// The month name of Solar month 1..12 as forms and formatted dates show it (tatweels included); empty
// outside 1..12.
QString solarMonthName(int month);

// ---- the text group ----

// True when SplitDateText succeeds and the parts are a valid Solar date. Never throws.
bool IsValidSolarDate(const QString& text);
// "yyyy/mm/dd" of the date's day; empty for an invalid date-time or a day before Solar year 1.
QString DateToSolarStr(const QDateTime& dateTime);
QString DateToSolarStr(const QDate& date);
// The first moment of the day of a padded Solar text "yyyy/mm/dd" (blanks around it are ignored).
// Throws SolarDateError when the text is not in that form (an unpadded 1403/1/5 included) or is no
// valid Solar date.
QDateTime SolarStrToDate(const QString& text);
// The last day of the Solar year holding the date text, as "yyyy/mm/dd"; empty for no valid date. A
// fiscal year ends there unless the user says otherwise.
QString EndOfSolarYear(const QString& solarDate);
// Year, month and day of a text with two "/" whose three parts are whole numbers (unpadded accepted).
// False, with the parts unchanged, otherwise.
bool SplitDateText(const QString& text, quint16& year, quint16& month, quint16& day);
// The first moment of a Solar date's day; an invalid (null) QDateTime when the date is not valid.
QDateTime EncodeSolarDate(quint16 year, quint16 month, quint16 day);
// The Solar parts of the date-time's day; false, parts unchanged, when there are none.
bool DecodeSolarDate(const QDateTime& dateTime, quint16& year, quint16& month, quint16& day);
// In-place conversions; true when both the input and the result are valid (otherwise nothing changes).
bool GregToSolarYMD(quint16& year, quint16& month, quint16& day);
bool SolarToGregYMD(quint16& year, quint16& month, quint16& day);

bool IsLeapInCalendar(CalendarKind calendar, quint16 year);
// The month's length with the leap day; 0 when the year is 0 or the month is outside 1..12.
quint16 DaysInMonthOf(CalendarKind calendar, quint16 year, quint16 month);
// Year not 0, month 1..12, day 1..DaysInMonthOf.
bool IsValidDateIn(CalendarKind calendar, quint16 year, quint16 month, quint16 day);
// 1-based day of the year; 0 for an invalid date.
quint16 DayOfYearIn(CalendarKind calendar, quint16 year, quint16 month, quint16 day);
// Month and day of a 1-based day of the year; true when they make a valid date.
bool MonthDayOfDayOfYear(CalendarKind calendar, quint16 dayOfYear, quint16 year, quint16& month,
                         quint16& day);
// Order of a short date format's parts: 0 month first, 1 day first, 2 year first (the first of the
// letters D, E/Y, M, in any case; 0 when there is none).
int ShortDateOrder(const QString& shortDateFormat);

// ---- the calendar group: as the text group, years also at most 9999 ----

bool CalIsValidDate(CalendarKind calendar, quint16 year, quint16 month, quint16 day);
bool CalIsLeapYear(CalendarKind calendar, quint16 year);
quint16 CalDaysInMonth(CalendarKind calendar, quint16 year, quint16 month);
bool GregorianToSolar(quint16& year, quint16& month, quint16& day);
bool SolarToGregorian(quint16& year, quint16& month, quint16& day);
// The first moment of the day; throws SolarDateError for an invalid date.
QDateTime CalEncodeDate(CalendarKind calendar, quint16 year, quint16 month, quint16 day);
bool CalDecodeDate(CalendarKind calendar, const QDateTime& dateTime, quint16& year, quint16& month,
                   quint16& day);
// The first moment of the month holding the date.
QDateTime CalStartOfTheMonth(CalendarKind calendar, const QDateTime& dateTime);
// One millisecond before the first moment of the next month / year.
QDateTime CalEndOfTheMonth(CalendarKind calendar, const QDateTime& dateTime);
QDateTime CalEndOfTheYear(CalendarKind calendar, const QDateTime& dateTime);
// The date moved by a number of months (negative: back), the day lowered to the new month's length,
// the time of day kept.
QDateTime CalIncMonth(CalendarKind calendar, int months, const QDateTime& dateTime);
// Formatted with SolarFormatSettings or GregorianFormatSettings (see formatDateTimeWith).
QString CalFormatDateTime(CalendarKind calendar, const QString& format, const QDateTime& dateTime);

// Formats a date-time with a settings record; year, month and day are those of `calendar`. Letters, in
// any case: d dd (day), ddd dddd (short, long weekday name), ddddd dddddd (short, long date format),
// m mm (month; minutes right after an hour), mmm mmmm (short, long month name), yy yyyy, h hh (12-hour
// when am/pm, a/p or ampm follows), n nn, s ss, z zzz, t tt (short, long time format), c (short date,
// then the long time unless the time is 00:00:00.000), am/pm a/p (written in the format's own case),
// ampm (the AM/PM strings), aaa aaaa (weekday names), "/" and ":" (the separators), and text in single
// or double quotes copied as it is. Formats inside formats expand two levels deep; the result has at
// most 256 characters.
QString formatDateTimeWith(const QString& format, const QDateTime& dateTime, const FormatSettings& settings,
                           CalendarKind calendar);

// ---- fixed day numbers (day 1 = Gregorian 0001-01-01) ----

// The day number of Solar 0001/01/01.
inline constexpr qint64 kSolarEpochDayNumber = 226895;
// 0 for an invalid date.
qint64 dayNumberOf(CalendarKind calendar, quint16 year, quint16 month, quint16 day);
// False when the day lies outside years 1..65535 of the calendar.
bool dateOfDayNumber(CalendarKind calendar, qint64 dayNumber, quint16& year, quint16& month, quint16& day);

// ---- the date-time as a serial number: days since 1899-12-30, the time of day as the fraction ----

// Days before 1899-12-30 are negative with a positive fraction (-1.25 is 1899-12-29 06:00).
double serialFromDateTime(const QDateTime& dateTime);
// Invalid (null) for NaN, infinities and days outside QDate's range.
QDateTime dateTimeFromSerial(double serial);
