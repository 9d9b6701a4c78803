#pragma once

// The accounts' turnover per calendar month of the voucher date and finalised state, kept by triggers on
// the voucher tables in the transaction of every change (lines written, moved or removed; a header
// redated, finalised, renumbered in its key or removed), so that a trial balance over any range reads the
// months inside it from the summary and only the days of its two partial months through their headers.
// The invariant: each row holds the sums of the lines whose header exists, carries a date in that month
// and that state. Headers without a date are in no row.
// The same triggers keep the main vouchers' turnover per Solar month of the header's own Solar date
// (User_FDate), which the monthly comparison reads: each row the sums of the lines whose header exists
// and carries a Solar date in that month, whatever its state. And per day of User_Date (Taraz_Day: the
// party lists' totals and last days): each row the sums and the number of the main-voucher lines whose
// header exists and carries that day ("" for a header without a date), whatever its state.

#include "server/engine/Connection.h"

#include <QDate>
#include <QString>

namespace server::finreports
{

// Taraz_Month (the main vouchers) or Taraz_Month2 (grade 2).
QString turnoverSummaryTable(bool mainVouchers);

// Taraz_SMonth: Acc_Code, SM ("yyyy/MM", the first seven characters of User_FDate), Bedeh, Bestan.
QString solarSummaryTable();

// "yyyy-MM": the month a User_Date of that day falls in, as the summary keys it.
QString summaryMonth(const QDate& day);

// The schema (tables, triggers on both engines); derived rows, so backups leave them out and a restore
// rebuilds them through the triggers.
void registerTurnoverSummary();

} // namespace server::finreports
