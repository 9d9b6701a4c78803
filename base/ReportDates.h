#pragma once

// The date rules every report shares: the day it offers to start from by the company's report options, the
// dates it sends, and the check of its two date boxes.

#include <QDate>
#include <QDateTime>
#include <QString>

// "BY": the fiscal year's first day; any other kind: `daysBack` days before today. As Solar text.
QString DefaultReportStart(const QString& startKind, int daysBack, const QDate& today,
                           const QDateTime& yearStart);

namespace reports
{

struct ReportDates {
    QString from; // Solar "yyyy/mm/dd"
    QString to;
};

// The start by DefaultReportStart; the end is `reportEnd`'s day (the year connection keeps the report end
// date: the year's end, or 720 hours after the connection when it opened later).
ReportDates defaultReportDates(const QString& startKind, int daysBack, const QDate& today,
                               const QDateTime& yearStart, const QDateTime& reportEnd);

// The dates a report sends: a valid Solar text gives its day, an invalid one 1970-01-01 (start) or
// 2050-01-01 (end).
QDate reportStartDate(const QString& label);
QDate reportEndDate(const QString& label);
// The first moment of a day as DATETIME columns hold it, for a bound parameter.
QString dayStartParam(const QDate& day);

// The check of the two date boxes: the message for the first box that is not a valid Solar date (a box
// holding only its mask included), empty when both are. The start is not compared with the end: a reversed
// range gives an empty report.
enum class DateBox { None, Start, End };
struct DateCheck {
    DateBox failed = DateBox::None;
    QString message;
};
DateCheck checkReportDates(const QString& from, const QString& to);

} // namespace reports
