/*
 * Turns a report form's voucher choices (state, closing voucher, kind) into the captions, codes,
 * SQL fragments and table names its queries are built from. Each fragment begins with " AND", so
 * it can only follow an existing WHERE condition, and a choice that restricts nothing gives an
 * empty string.
 */
#include "ReportFrame.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

QStringList voucherStateItems(VoucherStateOrder order)
{
    if (order == VoucherStateOrder::Ledger)
        return {u"تمامي اسناد"_s, u"فقط سند هاي قطعي"_s, u"فقط سندهاي تراز"_s};
    return {u"تمامي اسناد"_s, u"فقط سندهاي تراز"_s, u"فقط سند هاي قطعي"_s};
}

// The index is a position in voucherStateItems for the same order, so both must change together:
// index 1 is FinalisedVouchers for Ledger but BalancedVouchers for Statement.
VoucherStateCode voucherStateCode(VoucherStateOrder order, int index)
{
    switch (index) {
    case 1:
        return order == VoucherStateOrder::Ledger ? FinalisedVouchers : BalancedVouchers;
    case 2:
        return order == VoucherStateOrder::Ledger ? BalancedVouchers : FinalisedVouchers;
    // Also takes -1, a combo box's index with nothing selected.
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
