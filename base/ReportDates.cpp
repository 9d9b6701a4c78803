/*
 * Works out the default dates of a report and turns its two Solar date labels into dates, query
 * text or an error message. Labels are trimmed before they are tested or converted.
 */
#include "ReportDates.h"

#include "SolarDate.h"

using namespace Qt::Literals::StringLiterals;

// Only "BY", in any case and with blanks around it, selects the start of the year; any other kind
// counts daysBack days back from today.
QString DefaultReportStart(const QString& startKind, int daysBack, const QDate& today,
                           const QDateTime& yearStart)
{
    return startKind.trimmed().compare(u"BY"_s, Qt::CaseInsensitive) == 0
               ? DateToSolarStr(yearStart)
               : DateToSolarStr(today.addDays(-daysBack));
}

namespace reports
{

ReportDates defaultReportDates(const QString& startKind, int daysBack, const QDate& today,
                               const QDateTime& yearStart, const QDateTime& reportEnd)
{
    ReportDates dates;
    dates.from = DefaultReportStart(startKind, daysBack, today, yearStart);
    dates.to = DateToSolarStr(reportEnd);
    return dates;
}

// A label that is no valid date, an empty one included, falls back to an early day here and a late
// one in reportEndDate.
QDate reportStartDate(const QString& label)
{
    return IsValidSolarDate(label.trimmed()) ? SolarStrToDate(label.trimmed()).date() : QDate(1970, 1, 1);
}

QDate reportEndDate(const QString& label)
{
    return IsValidSolarDate(label.trimmed()) ? SolarStrToDate(label.trimmed()).date() : QDate(2050, 1, 1);
}

QString dayStartParam(const QDate& day)
{
    return day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

// The start is tested first, so it is the box reported when both are wrong.
DateCheck checkReportDates(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return {DateBox::Start, u"تاريخ شروع را درست وارد کنيد"_s};
    if (!IsValidSolarDate(to.trimmed()))
        return {DateBox::End, u"تاريخ نهايي را درست وارد کنيد"_s};
    return {};
}

} // namespace reports
