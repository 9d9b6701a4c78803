#include "ReportFrame.h"

#include "core/base/ReportDates.h"
#include "core/base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

ReportDates defaultReportDates(const QString& startKind, int daysBack, const QDate& today,
                               const QDateTime& yearStart, const QDateTime& reportEnd)
{
    ReportDates dates;
    dates.from = DefaultReportStart(startKind, daysBack, today, yearStart);
    dates.to = DateToSolarStr(reportEnd);
    return dates;
}

ReportDates defaultReportDates(ReportOptions options)
{
    const bool accounting = options == ReportOptions::Accounting;
    const QDateTime yearStart = FDM1 ? FDM1->WorkDateFrom : QDateTime::currentDateTime();
    const QDateTime reportEnd = FDM1 ? FDM1->WorkDateTo : QDateTime::currentDateTime();
    return defaultReportDates(accounting ? CoOptions.RepAccount_BdateKind : CoOptions.RepFinance_BdateKind,
                              accounting ? CoOptions.RepAccount_DayAgo : CoOptions.RepFinance_DayAgo,
                              QDate::currentDate(), yearStart, reportEnd);
}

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

DateCheck checkReportDates(const QString& from, const QString& to)
{
    if (!IsValidSolarDate(from.trimmed()))
        return {DateBox::Start, u"تاريخ شروع را درست وارد کنيد"_s};
    if (!IsValidSolarDate(to.trimmed()))
        return {DateBox::End, u"تاريخ نهايي را درست وارد کنيد"_s};
    return {};
}

QStringList voucherStateItems(VoucherStateOrder order)
{
    if (order == VoucherStateOrder::Ledger)
        return {u"تمامي اسناد"_s, u"فقط سند هاي قطعي"_s, u"فقط سندهاي تراز"_s};
    return {u"تمامي اسناد"_s, u"فقط سندهاي تراز"_s, u"فقط سند هاي قطعي"_s};
}

VoucherStateCode voucherStateCode(VoucherStateOrder order, int index)
{
    switch (index) {
    case 1:
        return order == VoucherStateOrder::Ledger ? FinalisedVouchers : BalancedVouchers;
    case 2:
        return order == VoucherStateOrder::Ledger ? BalancedVouchers : FinalisedVouchers;
    default:
        return AllVouchers;
    }
}

QString voucherStateCondition(VoucherStateCode code, const QString& headerAlias)
{
    switch (code) {
    case FinalisedVouchers:
        return u" AND ("_s + headerAlias + u".Fiexd = 1)"_s;
    case BalancedVouchers:
        return u" AND ("_s + headerAlias + u".Balance = 1)"_s;
    case AllVouchers:
        break;
    }
    return {};
}

QString closingVoucherCondition(bool withClosingVoucher, const QString& headerAlias)
{
    if (withClosingVoucher)
        return {};
    return u" AND "_s + headerAlias +
           u".A_Num NOT IN (SELECT SV.A_Num FROM Special_Voucher SV WHERE SV.S_Type = 'CloseAcc')"_s;
}

VoucherTables voucherTables(int sanadKind)
{
    if (sanadKind == 1)
        return {u"HeadS"_s, u"Sanad"_s};
    return {u"HeadS2"_s, u"Sanad2"_s};
}

} // namespace finreports
