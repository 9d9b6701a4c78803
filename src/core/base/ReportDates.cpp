/*
 * Picks a report's start date from the fiscal year's start or a count of days back.
 */
#include "ReportDates.h"

#include "SolarDate.h"

using namespace Qt::Literals::StringLiterals;

QString DefaultReportStart(const QString& startKind, int daysBack, const QDate& today,
                           const QDateTime& yearStart)
{
    // Outer blanks and letter case do not matter.
    return startKind.trimmed().compare(u"BY"_s, Qt::CaseInsensitive) == 0
               ? DateToSolarStr(yearStart)
               : DateToSolarStr(today.addDays(-daysBack));
}
