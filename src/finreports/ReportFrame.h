#pragma once

// What every accounting report shares beyond the date rules and the report rows of core: the voucher
// choices with their numbering, and the conditions those choices add to a query on voucher headers.

#include "core/data/ReportDateOptions.h"
#include "core/ui/ReportRows.h"

#include <QString>
#include <QStringList>

namespace finreports
{

// The accounting reports build on the date rules and the report rows of core under these names.
using gridkit::ReportRows;
using gridkit::rowsWithNameLike;
using reports::checkReportDates;
using reports::DateBox;
using reports::DateCheck;
using reports::dayStartParam;
using reports::defaultReportDates;
using reports::ReportDates;
using reports::reportEndDate;
using reports::ReportOptions;
using reports::reportStartDate;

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
