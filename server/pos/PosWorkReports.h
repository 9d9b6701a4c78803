#pragma once

// The day's trade and money in one row, and the counter-sale work reports of a station or a cashier.
// - usp_Riview_DaylyWork (AtDate: a date, date-time or "yyyy-mm-dd" text): one result row of the day's
//   sums (dailyWorkColumns), each a set-based sum over the day's issued documents, 0 where none. What
//   each column sums is recorded in docs/design/pos.md ("Daily work summary and work reports").
// - The work reports read the statements below through the lists' call path: the station and cashier
//   and the days bound, the settled filter a bound flag.

#include "server/engine/Connection.h"

#include <QStringList>

namespace server::pos
{

// - usp_ReviewDWork (PDate: a date, date-time or "yyyy-mm-dd" or Solar text; -1 when none or unreadable):
//   the day's documents behind the summary, one result set per page of the details form
//   (kDailyWorkPageCount, in page order: invoice sales, counter sales, purchases, sales returns, counter
//   returns, purchase returns, receipts, counter receipts, counter-sale payments, payments, service sales,
//   service purchases, income lines, expense lines), then one of the invoice pages' totals: Page, Takhfif,
//   Tax, TAf, TKa, Hazine (ten-thousandths), a row per page that has totals. Columns in docs/design/pos.md.
void registerPosWorkReports();

inline constexpr int kDailyWorkPageCount = 14;
// The print's dataset of each page, in page order.
const QStringList& dailyWorkPageDataSets();
// The pages with a totals panel: the invoice pages 0-5 and the service pages 10 and 11.
bool dailyWorkPageHasTotals(int page);
// A money line's kind code as the details pages show it ('3' only on payments); empty for another code.
QString dailyWorkKindText(const QString& code, bool payments);

// The summary's columns in the order of its row.
const QStringList& dailyWorkColumns();

// A work report's selection: which of :Cash (station), :Cashier are bound, always :From and :To (Solar
// "yyyy/mm/dd", both ends included), and :Paid (0 or 1) when settled is set.
struct WorkSelection {
    bool byStation = false;
    bool byCashier = false;
    bool settledFilter = false;
};
// The invoices: R_Nu, Acc_Name, R_NuOnDAte, R_FDate, SumPrice, Tot_Takhfif, Sum_Tax, Tot_Af, Tot_Ka,
// Tot_Price, R_ID, Debit_AccCode, Cashier_Code, Cash_Code, Is_Paid, Chr_Name, Ch_Name, by
// day and number.
QString workInvoicesSql(const WorkSelection& s);
// Their totals in one grouped statement: _Count, SumPrice, Tot_Takhfif, Sum_Tax, Tot_Af, Tot_Ka.
QString workTotalsSql(const WorkSelection& s);
// The goods lines of the same invoices (the print with the goods list): R_Nu, R_FDate, K_Code, K_Name1,
// K_Qty1, Price_Tillery, Sum_Takhfif, Sum_Price.
QString workGoodsSql(const WorkSelection& s);
// The cashier's refunds of returns dated :Day (Solar) by :Cashier, with their return invoices.
QString workReturnsSql();
QString workReturnTotalsSql();

} // namespace server::pos
