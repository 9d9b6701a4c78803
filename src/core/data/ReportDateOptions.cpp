/*
 * Picks the date kind and day count of a report group from CoOptions and hands them, with today
 * and the working period, to the five-argument defaultReportDates, which produces the dates.
 */
#include "ReportDateOptions.h"

#include "OptionReaders.h"
#include "UDM1.h"

namespace reports
{

ReportDates defaultReportDates(ReportOptions options)
{
    // Without FDM1 both ends of the period fall back to the present moment.
    const QDateTime yearStart = FDM1 ? FDM1->WorkDateFrom : QDateTime::currentDateTime();
    const QDateTime reportEnd = FDM1 ? FDM1->WorkDateTo : QDateTime::currentDateTime();
    const auto dates = [&](const QString& kind, int days) {
        return defaultReportDates(kind, days, QDate::currentDate(), yearStart, reportEnd);
    };
    switch (options) {
    case ReportOptions::Accounting:
        return dates(CoOptions.RepAccount_BdateKind, CoOptions.RepAccount_DayAgo);
    case ReportOptions::Financial:
        return dates(CoOptions.RepFinance_BdateKind, CoOptions.RepFinance_DayAgo);
    case ReportOptions::BuySale:
        return dates(CoOptions.RepBuySale_BdateKind, CoOptions.RepBuySale_DayAgo);
    case ReportOptions::Inventory:
        return dates(CoOptions.RepInventory_BdateKind, CoOptions.RepInventory_DayAgo);
    }
    // Reached just by a value outside the enumerators above, which gets the accounting settings.
    return dates(CoOptions.RepAccount_BdateKind, CoOptions.RepAccount_DayAgo);
}

} // namespace reports
