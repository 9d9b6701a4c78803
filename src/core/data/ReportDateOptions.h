#pragma once

// A report's default dates from the company's report options (read when the year connects) and the year
// connection's dates.

#include "base/ReportDates.h"

namespace reports
{

// Which pair of options gives a report family its default start: RepAccount_, RepFinance_, RepBuySale_
// (purchase and sales reports) or RepInventory_ (stock reports) BdateKind and DayAgo.
enum class ReportOptions { Accounting, Financial, BuySale, Inventory };

// The start by the family's options; the end the year connection's report end date.
ReportDates defaultReportDates(ReportOptions options);

} // namespace reports
