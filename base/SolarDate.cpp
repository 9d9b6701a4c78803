#include "SolarDate.h"

#include <QLocale>

#include <cmath>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kSolar = 0;
constexpr int kGregorian = 1;

constexpr quint16 kLeapMonth[2] = {12, 2};
constexpr quint16 kMonthDays[2][12] = {
    {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29},
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
// Days before month 1..12, then the length of a common year.
constexpr quint16 kDaysBefore[2][13] = {
    {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365},
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
};

constexpr int index(CalendarKind calendar)
{
    return calendar == CalendarKind::Solar ? kSolar : kGregorian;
}

constexpr bool solarLeap(quint32 year)
{
    return (year * 8 + 29) % 33 < 8;
}
constexpr bool gregorianLeap(quint32 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days of the calendar's years 1 .. year-1. The count of Solar leap years among 1..n is
// floor((8n + 29) / 33): the quotient steps up by one exactly at the years whose remainder is below 8.
constexpr qint64 daysBeforeYear(int calendar, qint64 year)
{
    const qint64 p = year - 1;
    if (calendar == kSolar)
        return 365 * p + floorDiv(8 * p + 29, 33);
    return 365 * p + floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400);
}

constexpr qint64 kGregorianEpochDayNumber = 1;
constexpr qint64 epoch(int calendar)
{
    return calendar == kSolar ? kSolarEpochDayNumber : kGregorianEpochDayNumber;
}

// The epoch follows from the anchor day 1403/01/01 = 2024-03-20.
static_assert(kSolarEpochDayNumber + daysBeforeYear(kSolar, 1403) ==
                  kGregorianEpochDayNumber + daysBeforeYear(kGregorian, 2024) + 31 + 29 + 20 - 1,
              "Solar epoch does not put 1403/01/01 on 2024-03-20");

// Gregorian parts of a QDate within years 1..65535.
bool gregorianParts(const QDate& date, quint16& year, quint16& month, quint16& day)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 65535)
        return false;
    year = quint16(date.year());
    month = quint16(date.month());
    day = quint16(date.day());
    return true;
}

QDate qdateOfGregorian(quint16 year, quint16 month, quint16 day)
{
    return QDate(year, month, day);
}

// Converts between the calendars through the day number; the parts change only on success.
bool convert(CalendarKind from, CalendarKind to, quint16& year, quint16& month, quint16& day, bool upTo9999)
{
    const auto valid = [upTo9999](CalendarKind c, quint16 y, quint16 m, quint16 d) {
        return upTo9999 ? CalIsValidDate(c, y, m, d) : IsValidDateIn(c, y, m, d);
    };
    if (!valid(from, year, month, day))
        return false;
    quint16 y = 0, m = 0, d = 0;
    if (!dateOfDayNumber(to, dayNumberOf(from, year, month, day), y, m, d) || !valid(to, y, m, d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool decodeIn(CalendarKind calendar, const QDateTime& dateTime, quint16& year, quint16& month, quint16& day,
              bool upTo9999)
{
    if (!dateTime.isValid())
        return false;
    quint16 y = 0, m = 0, d = 0;
    if (!gregorianParts(dateTime.date(), y, m, d))
        return false;
    if (calendar == CalendarKind::Solar &&
        !convert(CalendarKind::Gregorian, CalendarKind::Solar, y, m, d, upTo9999))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool parseWhole(QStringView text, quint16& value)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    quint32 v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (v > 65535)
        return false;
    value = quint16(v);
    return true;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

const std::array<QString, 12>& solarMonthNames()
{
    static const std::array<QString, 12> names = {
        u"فـررودين"_s, u"اردييهشت"_s, u"خـــرداد"_s, u"تــــــير"_s, u"مـــرداد"_s, u"شهــريور"_s,
        u"مـــــهر"_s, u"آبــــان"_s, u"آذر"_s,      u"دي"_s,        u"بــــهمن"_s, u"اسفـــند"_s,
    };
    return names;
}

FormatSettings persianLocaleSettings()
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    FormatSettings s;
    s.currencyString = persian.currencySymbol();
    s.currencyFormat = 3;
    s.currencyDecimals = 0;
    s.shortDateFormat = u"yyyy/mm/dd"_s;
    s.longDateFormat = u"dddd d mmmm yyyy"_s;
    s.shortTimeFormat = u"hh:nn"_s;
    s.longTimeFormat = u"hh:nn:ss"_s;
    s.timeAMString = persian.amText();
    s.timePMString = persian.pmText();
    for (int i = 0; i < 12; ++i) {
        s.shortMonthNames[i] = persian.monthName(i + 1, QLocale::ShortFormat);
        s.longMonthNames[i] = persian.monthName(i + 1, QLocale::LongFormat);
    }
    // QLocale counts Monday as 1 and Sunday as 7; the records start on Sunday.
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i;
        s.shortDayNames[i] = persian.dayName(qtDay, QLocale::ShortFormat);
        s.longDayNames[i] = persian.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

std::mutex g_processMutex;
FormatSettings& processSettings()
{
    static FormatSettings settings = GregorianFormatSettings();
    return settings;
}

QDateTime firstMoment(const QDate& date)
{
    return date.startOfDay();
}

// The day at a time of day; a time that a clock change skips on that day counts from the day's first
// moment, so the day itself is never lost.
QDateTime atTimeOfDay(const QDate& date, const QTime& time)
{
    const QDateTime exact(date, time);
    if (exact.isValid() && exact.date() == date && exact.time() == time)
        return exact;
    return date.startOfDay().addMSecs(time.msecsSinceStartOfDay());
}

} // namespace

// ---- tables and settings ----

const FormatSettings& GregorianFormatSettings()
{
    static const FormatSettings settings = persianLocaleSettings();
    return settings;
}

const FormatSettings& SolarFormatSettings()
{
    static const FormatSettings settings = [] {
        FormatSettings s = GregorianFormatSettings();
        s.shortMonthNames = solarMonthNames();
        s.longMonthNames = solarMonthNames();
        return s;
    }();
    return settings;
}

FormatSettings processFormatSettings()
{
    std::lock_guard lock(g_processMutex);
    return processSettings();
}

void setProcessFormatSettings(const FormatSettings& settings)
{
    std::lock_guard lock(g_processMutex);
    processSettings() = settings;
}

QString solarMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return solarMonthNames()[month - 1];
}

// ---- day arithmetic ----

bool IsLeapInCalendar(CalendarKind calendar, quint16 year)
{
    return calendar == CalendarKind::Solar ? solarLeap(year) : gregorianLeap(year);
}

quint16 DaysInMonthOf(CalendarKind calendar, quint16 year, quint16 month)
{
    if (year == 0 || month < 1 || month > 12)
        return 0;
    const int c = index(calendar);
    return kMonthDays[c][month - 1] + (month == kLeapMonth[c] && IsLeapInCalendar(calendar, year) ? 1 : 0);
}

bool IsValidDateIn(CalendarKind calendar, quint16 year, quint16 month, quint16 day)
{
    return year != 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonthOf(calendar, year, month);
}

quint16 DayOfYearIn(CalendarKind calendar, quint16 year, quint16 month, quint16 day)
{
    if (!IsValidDateIn(calendar, year, month, day))
        return 0;
    const int c = index(calendar);
    return kDaysBefore[c][month - 1] + day +
           (month > kLeapMonth[c] && IsLeapInCalendar(calendar, year) ? 1 : 0);
}

bool MonthDayOfDayOfYear(CalendarKind calendar, quint16 dayOfYear, quint16 year, quint16& month, quint16& day)
{
    const int c = index(calendar);
    int leapDay = 0;
    for (int i = 2; i <= 13; ++i) {
        if (i > kLeapMonth[c] && IsLeapInCalendar(calendar, year))
            leapDay = 1;
        if (kDaysBefore[c][i - 1] + leapDay >= dayOfYear) {
            const int m = i - 1;
            if (m <= kLeapMonth[c])
                leapDay = 0;
            const int d = int(dayOfYear) - leapDay - kDaysBefore[c][m - 1];
            if (d < 1 || !IsValidDateIn(calendar, year, quint16(m), quint16(d)))
                return false;
            month = quint16(m);
            day = quint16(d);
            return true;
        }
    }
    return false;
}

qint64 dayNumberOf(CalendarKind calendar, quint16 year, quint16 month, quint16 day)
{
    const quint16 dayOfYear = DayOfYearIn(calendar, year, month, day);
    if (dayOfYear == 0)
        return 0;
    const int c = index(calendar);
    return epoch(c) + daysBeforeYear(c, year) + dayOfYear - 1;
}

bool dateOfDayNumber(CalendarKind calendar, qint64 dayNumber, quint16& year, quint16& month, quint16& day)
{
    const int c = index(calendar);
    const qint64 k = dayNumber - epoch(c); // days since the calendar's 0001/01/01
    if (k < 0 || k >= daysBeforeYear(c, 65536))
        return false;
    // An estimate from the mean year, then corrected: the cycles are 12053 days in 33 years and
    // 146097 days in 400 years.
    qint64 y = c == kSolar ? k * 33 / 12053 + 1 : k * 400 / 146097 + 1;
    while (daysBeforeYear(c, y + 1) <= k)
        ++y;
    while (daysBeforeYear(c, y) > k)
        --y;
    quint16 m = 0, d = 0;
    if (!MonthDayOfDayOfYear(calendar, quint16(k - daysBeforeYear(c, y) + 1), quint16(y), m, d))
        return false;
    year = quint16(y);
    month = m;
    day = d;
    return true;
}

bool GregToSolarYMD(quint16& year, quint16& month, quint16& day)
{
    return convert(CalendarKind::Gregorian, CalendarKind::Solar, year, month, day, false);
}

bool SolarToGregYMD(quint16& year, quint16& month, quint16& day)
{
    return convert(CalendarKind::Solar, CalendarKind::Gregorian, year, month, day, false);
}

// ---- texts ----

bool SplitDateText(const QString& text, quint16& year, quint16& month, quint16& day)
{
    const qsizetype first = text.indexOf(u'/');
    if (first < 0)
        return false;
    const qsizetype second = text.indexOf(u'/', first + 1);
    if (second < 0)
        return false;
    quint16 y = 0, m = 0, d = 0;
    const QStringView view(text);
    if (!parseWhole(view.left(first), y) || !parseWhole(view.mid(first + 1, second - first - 1), m) ||
        !parseWhole(view.mid(second + 1), d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool IsValidSolarDate(const QString& text)
{
    quint16 y = 0, m = 0, d = 0;
    return SplitDateText(text, y, m, d) && IsValidDateIn(CalendarKind::Solar, y, m, d);
}

QString DateToSolarStr(const QDate& date)
{
    quint16 y = 0, m = 0, d = 0;
    if (!gregorianParts(date, y, m, d) || !GregToSolarYMD(y, m, d))
        return {};
    return u"%1/%2/%3"_s.arg(u"%1"_s.arg(y, 4, 10, QLatin1Char('0')).left(4), twoDigits(m), twoDigits(d));
}

QString DateToSolarStr(const QDateTime& dateTime)
{
    return dateTime.isValid() ? DateToSolarStr(dateTime.date()) : QString();
}

QDateTime SolarStrToDate(const QString& text)
{
    const QString t = text.trimmed();
    quint16 y = 0, m = 0, d = 0;
    const QStringView v(t);
    if (t.size() != 10 || t[4] != u'/' || t[7] != u'/' || !parseWhole(v.mid(0, 4), y) ||
        !parseWhole(v.mid(5, 2), m) || !parseWhole(v.mid(8, 2), d))
        throw SolarDateError("'" + text.toStdString() + "' is not a Solar date written yyyy/mm/dd");
    if (!SolarToGregYMD(y, m, d))
        throw SolarDateError("'" + text.toStdString() + "' is not a valid Solar date");
    return firstMoment(qdateOfGregorian(y, m, d));
}

QDateTime EncodeSolarDate(quint16 year, quint16 month, quint16 day)
{
    if (!SolarToGregYMD(year, month, day))
        return {};
    return firstMoment(qdateOfGregorian(year, month, day));
}

bool DecodeSolarDate(const QDateTime& dateTime, quint16& year, quint16& month, quint16& day)
{
    return decodeIn(CalendarKind::Solar, dateTime, year, month, day, false);
}

int ShortDateOrder(const QString& shortDateFormat)
{
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return 1;
        case u'E':
        case u'Y':
            return 2;
        case u'M':
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// ---- the calendar group ----

bool CalIsValidDate(CalendarKind calendar, quint16 year, quint16 month, quint16 day)
{
    return year <= 9999 && IsValidDateIn(calendar, year, month, day);
}

bool CalIsLeapYear(CalendarKind calendar, quint16 year)
{
    return IsLeapInCalendar(calendar, year);
}

quint16 CalDaysInMonth(CalendarKind calendar, quint16 year, quint16 month)
{
    return DaysInMonthOf(calendar, year, month);
}

bool GregorianToSolar(quint16& year, quint16& month, quint16& day)
{
    return convert(CalendarKind::Gregorian, CalendarKind::Solar, year, month, day, true);
}

bool SolarToGregorian(quint16& year, quint16& month, quint16& day)
{
    return convert(CalendarKind::Solar, CalendarKind::Gregorian, year, month, day, true);
}

QDateTime CalEncodeDate(CalendarKind calendar, quint16 year, quint16 month, quint16 day)
{
    quint16 y = year, m = month, d = day;
    const bool ok = calendar == CalendarKind::Solar ? SolarToGregorian(y, m, d)
                                                    : CalIsValidDate(CalendarKind::Gregorian, y, m, d);
    if (!ok)
        throw SolarDateError(u"%1/%2/%3 is not a valid %4 date"_s.arg(year)
                                 .arg(month)
                                 .arg(day)
                                 .arg(calendar == CalendarKind::Solar ? u"Solar"_s : u"Gregorian"_s)
                                 .toStdString());
    return firstMoment(qdateOfGregorian(y, m, d));
}

bool CalDecodeDate(CalendarKind calendar, const QDateTime& dateTime, quint16& year, quint16& month,
                   quint16& day)
{
    return decodeIn(calendar, dateTime, year, month, day, true);
}

namespace
{

// Parts of the date in the calendar; throws for a date-time that has none.
void requireParts(CalendarKind calendar, const QDateTime& dateTime, quint16& y, quint16& m, quint16& d)
{
    if (!CalDecodeDate(calendar, dateTime, y, m, d))
        throw SolarDateError("the date-time '" + dateTime.toString(Qt::ISODate).toStdString() +
                             "' has no date in years 1..9999 of the calendar");
}

} // namespace

QDateTime CalStartOfTheMonth(CalendarKind calendar, const QDateTime& dateTime)
{
    quint16 y = 0, m = 0, d = 0;
    requireParts(calendar, dateTime, y, m, d);
    return CalEncodeDate(calendar, y, m, 1);
}

QDateTime CalEndOfTheMonth(CalendarKind calendar, const QDateTime& dateTime)
{
    quint16 y = 0, m = 0, d = 0;
    requireParts(calendar, dateTime, y, m, d);
    if (m == 12) {
        ++y;
        m = 1;
    } else {
        ++m;
    }
    return CalEncodeDate(calendar, y, m, 1).addMSecs(-1);
}

QDateTime CalEndOfTheYear(CalendarKind calendar, const QDateTime& dateTime)
{
    quint16 y = 0, m = 0, d = 0;
    requireParts(calendar, dateTime, y, m, d);
    return CalEncodeDate(calendar, quint16(y + 1), 1, 1).addMSecs(-1);
}

QString EndOfSolarYear(const QString& solarDate)
{
    if (!IsValidSolarDate(solarDate))
        return {};
    return DateToSolarStr(CalEndOfTheYear(CalendarKind::Solar, SolarStrToDate(solarDate)));
}

QDateTime CalIncMonth(CalendarKind calendar, int months, const QDateTime& dateTime)
{
    quint16 y = 0, m = 0, d = 0;
    requireParts(calendar, dateTime, y, m, d);
    int year = y + months / 12; // both truncate toward zero
    int month = m + months % 12;
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    if (year < 1 || year > 9999)
        throw SolarDateError("moving the date by " + std::to_string(months) + " months leaves years 1..9999");
    const quint16 length = CalDaysInMonth(calendar, quint16(year), quint16(month));
    if (d > length)
        d = length;
    const QDate date = CalEncodeDate(calendar, quint16(year), quint16(month), d).date();
    return atTimeOfDay(date, dateTime.time());
}

QString CalFormatDateTime(CalendarKind calendar, const QString& format, const QDateTime& dateTime)
{
    return formatDateTimeWith(
        format, dateTime, calendar == CalendarKind::Solar ? SolarFormatSettings() : GregorianFormatSettings(),
        calendar);
}

// ---- formatting ----

namespace
{

constexpr int kMaxFormatted = 256;

class DateTimeFormatter
{
public:
    DateTimeFormatter(const QDateTime& dateTime, const FormatSettings& settings, CalendarKind calendar)
        : m_settings(settings)
    {
        if (dateTime.isValid()) {
            CalDecodeDate(calendar, dateTime, m_year, m_month, m_day);
            const QTime t = dateTime.time();
            m_hour = t.hour();
            m_minute = t.minute();
            m_second = t.second();
            m_msec = t.msec();
            m_weekday = dateTime.date().dayOfWeek() % 7; // Sunday 0
        }
    }

    QString format(const QString& format)
    {
        append(format, 0);
        return m_out.left(kMaxFormatted);
    }

private:
    void number(int value, int digits) { m_out += u"%1"_s.arg(value, digits, 10, QLatin1Char('0')); }

    static bool startsWith(const QString& f, qsizetype i, QLatin1StringView what)
    {
        return QStringView(f).mid(i).startsWith(what, Qt::CaseInsensitive);
    }

    // Whether an am/pm marker follows the hour at i (up to the next hour letter, outside quotes).
    static bool twelveHourClock(const QString& f, qsizetype i)
    {
        QChar quote;
        for (; i < f.size(); ++i) {
            const QChar c = f[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'h' || c == u'H') {
                return false;
            } else if (c == u'a' || c == u'A') {
                return startsWith(f, i, QLatin1StringView("am/pm")) ||
                       startsWith(f, i, QLatin1StringView("a/p")) ||
                       startsWith(f, i, QLatin1StringView("ampm"));
            }
        }
        return false;
    }

    void append(const QString& f, int level)
    {
        const qsizetype n = f.size();
        QChar lastToken;
        qsizetype i = 0;
        while (i < n && m_out.size() < kMaxFormatted) {
            const QChar start = f[i];
            QChar token = start.toUpper();
            if (token.isLetter() && token.unicode() < 128) {
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            // The run of the same letter (any case) starting at i.
            qsizetype count = 1;
            while (i + count < n && f[i + count].toUpper() == start.toUpper())
                ++count;
            switch (token.unicode()) {
            case u'Y':
                i += count;
                if (count <= 2)
                    number(m_year % 100, 2);
                else
                    number(m_year, 4);
                break;
            case u'M':
                i += count;
                if (count <= 2)
                    number(m_month, count);
                else if (m_month >= 1 && m_month <= 12)
                    m_out += count == 3 ? m_settings.shortMonthNames[m_month - 1]
                                        : m_settings.longMonthNames[m_month - 1];
                break;
            case u'D':
                i += count;
                switch (count) {
                case 1:
                case 2:
                    number(m_day, int(count));
                    break;
                case 3:
                    m_out += m_settings.shortDayNames[m_weekday];
                    break;
                case 4:
                    m_out += m_settings.longDayNames[m_weekday];
                    break;
                case 5:
                    nested(m_settings.shortDateFormat, level);
                    break;
                default:
                    nested(m_settings.longDateFormat, level);
                    break;
                }
                break;
            case u'H': {
                const bool twelve = twelveHourClock(f, i + count);
                int hour = m_hour;
                if (twelve)
                    hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
                i += count;
                number(hour, count == 1 ? 1 : 2);
                break;
            }
            case u'N':
                i += count;
                number(m_minute, count == 1 ? 1 : 2);
                break;
            case u'S':
                i += count;
                number(m_second, count == 1 ? 1 : 2);
                break;
            case u'Z':
                i += count;
                number(m_msec, count <= 2 ? 1 : 3);
                break;
            case u'T':
                i += count;
                nested(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, level);
                break;
            case u'C':
                i += 1;
                nested(m_settings.shortDateFormat, level);
                if (m_hour != 0 || m_minute != 0 || m_second != 0 || m_msec != 0) {
                    m_out += u' ';
                    nested(m_settings.longTimeFormat, level);
                }
                break;
            case u'A':
                if (startsWith(f, i, QLatin1StringView("am/pm"))) {
                    m_out += m_hour >= 12 ? f.mid(i + 3, 2) : f.mid(i, 2);
                    i += 5;
                } else if (startsWith(f, i, QLatin1StringView("a/p"))) {
                    m_out += m_hour >= 12 ? f[i + 2] : f[i];
                    i += 3;
                } else if (startsWith(f, i, QLatin1StringView("ampm"))) {
                    m_out += m_hour >= 12 ? m_settings.timePMString : m_settings.timeAMString;
                    i += 4;
                } else if (startsWith(f, i, QLatin1StringView("aaaa"))) {
                    m_out += m_settings.longDayNames[m_weekday];
                    i += 4;
                } else if (startsWith(f, i, QLatin1StringView("aaa"))) {
                    m_out += m_settings.shortDayNames[m_weekday];
                    i += 3;
                } else {
                    m_out += start;
                    i += 1;
                }
                break;
            case u'/':
                m_out += m_settings.dateSeparator;
                i += 1;
                break;
            case u':':
                m_out += m_settings.timeSeparator;
                i += 1;
                break;
            case u'\'':
            case u'"': {
                const qsizetype close = f.indexOf(start, i + 1);
                const qsizetype end = close < 0 ? n : close;
                m_out += f.mid(i + 1, end - i - 1);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                m_out += start;
                i += 1;
                break;
            }
        }
    }

    void nested(const QString& f, int level)
    {
        if (level < 2)
            append(f, level + 1);
    }

    const FormatSettings& m_settings;
    QString m_out;
    quint16 m_year = 0, m_month = 0, m_day = 0;
    int m_hour = 0, m_minute = 0, m_second = 0, m_msec = 0;
    int m_weekday = 0;
};

} // namespace

QString formatDateTimeWith(const QString& format, const QDateTime& dateTime, const FormatSettings& settings,
                           CalendarKind calendar)
{
    return DateTimeFormatter(dateTime, settings, calendar).format(format);
}

// ---- serial date-times ----

namespace
{
const QDate kSerialZero(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86400000;
} // namespace

double serialFromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const qint64 days = kSerialZero.daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime dateTimeFromSerial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return {};
    const double whole = std::trunc(serial);
    qint64 msecs = qint64(std::llround(std::fabs(serial - whole) * double(kMsecsPerDay)));
    QDate date = kSerialZero.addDays(qint64(whole));
    if (msecs >= kMsecsPerDay) { // rounding reached the next day's first moment
        msecs -= kMsecsPerDay;
        date = date.addDays(1);
    }
    if (!date.isValid())
        return {};
    return atTimeOfDay(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}
