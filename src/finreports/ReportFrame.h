#pragma once

// What every accounting report shares: its default dates and the dates it sends, the voucher choices with
// their numbering, and the conditions those choices add to a query on voucher headers.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace finreports
{

// ---- Dates ------------------------------------------------------------------------------------------

// Which options of the year give a report its default start: the accounting reports' or the financial ones'.
enum class ReportOptions { Accounting, Financial };

struct ReportDates {
    QString from; // Solar "yyyy/mm/dd"
    QString to;
};

// The start is the year's start when the option's kind is "BY", else `today` less the option's days;
// the end is the report end date (the year's end, or 720 hours after the connection when it opened
// later), which the year connection keeps.
ReportDates defaultReportDates(const QString& startKind, int daysBack, const QDate& today,
                               const QDateTime& yearStart, const QDateTime& reportEnd);
// The same from the year's options and the year connection.
ReportDates defaultReportDates(ReportOptions options);

// The dates a report sends: a valid Solar label gives its day, an invalid one 1970-01-01 (start) or
// 2050-01-01 (end).
QDate reportStartDate(const QString& label);
QDate reportEndDate(const QString& label);
// The first moment of a day as DATETIME columns hold it, for a bound parameter.
QString dayStartParam(const QDate& day);

// The date panel's check: the message for the first box that is not a valid Solar date, empty when both
// are. The start is not compared with the end: a reversed range gives an empty report.
enum class DateBox { None, Start, End };
struct DateCheck {
    DateBox failed = DateBox::None;
    QString message;
};
DateCheck checkReportDates(const QString& from, const QString& to);

// ---- Voucher choices --------------------------------------------------------------------------------

// The state choice lists its items in one of two orders: the ledgers' (all, finalised, balanced) or the
// statements' (all, balanced, finalised). Both map to the same codes the procedures take.
enum class VoucherStateOrder { Ledger, Statement };
enum VoucherStateCode { AllVouchers = 0, FinalisedVouchers = 1, BalancedVouchers = 2 };

QStringList voucherStateItems(VoucherStateOrder order);
VoucherStateCode voucherStateCode(VoucherStateOrder order, int index);
// " AND (H.Fiexd = 1)", " AND (H.Balance = 1)" or nothing, on the headers' alias.
QString voucherStateCondition(VoucherStateCode code, const QString& headerAlias = QStringLiteral("H"));
// Without the closing voucher: " AND H.A_Num NOT IN (the CloseAcc vouchers)"; nothing with it.
QString closingVoucherCondition(bool withClosingVoucher, const QString& headerAlias = QStringLiteral("H"));

// The voucher tables of a report's kind: 1 the main vouchers, any other the grade-2 ones.
struct VoucherTables {
    QString headers; // HeadS or HeadS2
    QString lines;   // Sanad or Sanad2
};
VoucherTables voucherTables(int sanadKind);

} // namespace finreports
