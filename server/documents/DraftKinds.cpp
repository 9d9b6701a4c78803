/*
 * Finds the row of a draft kind in one constant table, by ordinal or by stored pair, and builds
 * rows for invoice pairs on the spot since the table holds none. Lookups return copies, and a miss
 * is an empty optional, not an error.
 */
#include "DraftKinds.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

// Sales orders and purchase requests share the pair (2, 0) and so one number series.
const std::array<DraftKindInfo, 5> kKinds{{
    {SDK_PishFactorForosh, 1, 1, true, true, true, "ثبت پيش فاکتور فروش", "انتخاب خريدار  Ctrl+F3",
     "پيش فاكتور فروش", "پیش فاکتور فروش", "پيش فاكتور فروش ", "موارد اضافه شونده بر مبلغ پيش فاکتور فروش",
     "موارد کسر شونده از مبلغ پيش فاکتور فروش"},
    {SDK_PishFactorKharid, 1, 0, true, false, true, "ثبت پيش فاكتور خريد", "انتخاب فروشنده  Ctrl+F3",
     "پيش فاكتور خريد", "پیش فاکتور خرید", "پيش فاكتور خريد ", "موارد اضافه شونده بر مبلغ پيش فاکتور خريد",
     "موارد کسر شونده از مبلغ پيش فاکتور خريد"},
    {SDK_SefaresheForosh, 2, 0, false, true, true, "ثبت سفارش فروش", "انتخاب خريدار  Ctrl+F3", "سفارش فروش",
     "سفارش فروش", "سفارش فروش ", "موارد اضافه شونده بر مبلغ سفارش فروش",
     "موارد کسر شونده از مبلغ سفارش فروش"},
    {SDK_EstelameKharid, 3, 0, false, false, false, "ثبت استعلام كالا جهت خريد", "انتخاب فروشنده  Ctrl+F3",
     "استعلام خريد", "استعلام خرید", "استعلام خريد ", nullptr, nullptr},
    {SDK_RequestKhaid, 2, 0, false, true, true, "ثبت درخواست خريد", "انتخاب خريدار  Ctrl+F3", "درخواست خريد",
     "درخواست خرید", "درخواست خريد", "موارد اضافه شونده بر مبلغ درخواست خريد",
     "موارد کسر شونده از مبلغ درخواست خريد"},
}};

} // namespace

// The table has no row for SDK_NONE, so 0 gives nullopt like an ordinal out of range.
std::optional<DraftKindInfo> draftKind(int kind)
{
    for (const DraftKindInfo& k : kKinds)
        if (int(k.kind) == kind)
            return k;
    return std::nullopt;
}

std::optional<Type_Draft> draftKindOfPair(int dKind, int dType)
{
    // The first match wins, so row order matters: (2, 0) gives SDK_SefaresheForosh because its row
    // stands before SDK_RequestKhaid. Swapping the two would change the answer.
    for (const DraftKindInfo& k : kKinds)
        if (k.dKind == dKind && k.dType == dType)
            return k.kind;
    return std::nullopt;
}

std::optional<DraftKindInfo> invoiceDraftKind(int dKind, int dType)
{
    // So (4, 3) gets a row, while (1, 1) and (0, 4) do not.
    if ((dKind != 0 && dKind != 4) || dType < 0 || dType > 3)
        return std::nullopt;
    const char* name = dKind == 0 ? "فاکتور موقت" : "فاکتور ابطال شده";
    // The sale side covers types 1 and 2. Captions are null, so a reader of this row must test
    // them before use.
    return DraftKindInfo{SDK_NONE, dKind,   dType,   true, dType == 1 || dType == 2,
                         false,    nullptr, nullptr, name, name,
                         nullptr,  nullptr, nullptr};
}

QString kindOfBalanceText(bool cash, int days)
{
    // For cash, the days are ignored.
    if (cash)
        return u"بصورت نقدي"_s;
    return u"بصورت مدتي تا "_s + QString::number(days) + u"  روز"_s;
}

} // namespace server::documents
