/*
 * Holds what sets the invoice editor's four kinds apart in one table, along with the editor's key
 * map and its percent arithmetic. A kind is fetched by enum value or by name, and its row then
 * supplies column names, rights and texts. Which option groups show follows from flag pointers in
 * that row, applied to the user's rights record.
 */
#include "EditBillKinds.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

namespace
{

using FK = server::documents::FactorKind;
using PK = report::InvoicePrintKind;

// Rows must stay in the order of Type_EBill, because editBillKind uses the enum value as the
// index. Values are matched to the struct's fields by position, so a new field needs its value at
// the same place in all four rows. The two returns carry null for the cost columns and for the
// costs and additions flags, so users of those columns must test for null.
const EditBillKind kKinds[] = {
    {TEB_FO,
     "TEB_FO",
     "H_FO",
     "NuFO",
     "Id_FO",
     "FO_Date",
     "Nu_Havaleh",
     "Debit_AccCode",
     "FO_Desc",
     "Fo_PrintNU",
     "D_FO",
     "Price_FO",
     "D_Havaleh",
     "Id_Havaleh",
     "Pr_Haz_Haml_FO",
     "Acc_Tarafe_H_FO",
     true,
     "فاکتور فروشي",
     &TAccess::F_FO_Access,
     &TAccess::FGM_FO_ChangeDate,
     &TAccess::FGM_FO_ChangeSanad,
     &TAccess::User_CanSeeTakhfifKolli_InFo,
     &TAccess::User_CanSeeAnbarAgent_InFo,
     &TAccess::User_CanSeeFactorHazineh_InFo,
     &TAccess::User_CanSeeOU_InFo,
     &TAccess::User_CanSeeNote_InFo,
     &TAccess::User_CanSeeSource_InFo,
     &TAccess::User_CanSeeTax_InFo,
     FK::Sale,
     PK::Sale,
     InvoiceEditorKind::Sale},
    {TEB_KH,
     "TEB_KH",
     "H_KH",
     "NuKH",
     "Id_KH",
     "KH_Date",
     "Nu_Resid",
     "Credit_AccCode",
     "KH_Desc",
     "Kh_PrintNU",
     "D_KH",
     "Price_KH",
     "D_Resid",
     "Id_Resid",
     "Pr_Haz_Haml_KH",
     "Acc_Tarafe_H_KH",
     false,
     "فاکتور خريدي",
     &TAccess::F_KH_Access,
     &TAccess::FGM_KH_ChangeDate,
     &TAccess::FGM_KH_ChangeSanad,
     &TAccess::User_CanSeeTakhfifKolli_InKH,
     &TAccess::User_CanSeeAnbarAgent_InKH,
     &TAccess::User_CanSeeFactorHazineh_InKH,
     &TAccess::User_CanSeeOU_InKH,
     &TAccess::User_CanSeeNote_InKH,
     &TAccess::User_CanSeeSource_InKh,
     &TAccess::User_CanSeeTax_InKh,
     FK::Purchase,
     PK::Purchase,
     InvoiceEditorKind::Purchase},
    {TEB_BFO,
     "TEB_BFO",
     "H_BFO",
     "NuBFO",
     "Id_BFO",
     "BFO_Date",
     "Nu_Resid",
     "Credit_AccCode",
     "BFO_Desc",
     "BFo_PrintNU",
     "D_BFO",
     "Price_BFO",
     "D_Resid",
     "Id_Resid",
     nullptr,
     nullptr,
     false,
     "فاکتور برگشت از فروشي",
     &TAccess::F_BFO_Access,
     &TAccess::FGM_BFO_ChangeDate,
     &TAccess::FGM_BFO_ChangeSanad,
     &TAccess::User_CanSeeTakhfifKolli_InBFO,
     &TAccess::User_CanSeeAnbarAgent_InBFO,
     nullptr,
     nullptr,
     &TAccess::User_CanSeeNote_InBFO,
     &TAccess::User_CanSeeSource_InBFo,
     &TAccess::User_CanSeeTax_InBFo,
     FK::SaleReturn,
     PK::SaleReturn,
     InvoiceEditorKind::SaleReturn},
    {TEB_BKH,
     "TEB_BKH",
     "H_BKH",
     "NuBKH",
     "Id_BKH",
     "BKH_Date",
     "Nu_Havaleh",
     "Debit_AccCode",
     "BKH_Desc",
     "BKH_PrintNU",
     "D_BKH",
     "Price_BKH",
     "D_Havaleh",
     "Id_Havaleh",
     nullptr,
     nullptr,
     true,
     "فاکتور برگشت از خريدي",
     &TAccess::F_BKH_Access,
     &TAccess::FGM_BKH_ChangeDate,
     &TAccess::FGM_BKH_ChangeSanad,
     &TAccess::User_CanSeeTakhfifKolli_InBKH,
     &TAccess::User_CanSeeAnbarAgent_InBKH,
     nullptr,
     nullptr,
     &TAccess::User_CanSeeNote_InBKH,
     &TAccess::User_CanSeeSource_InBKh,
     &TAccess::User_CanSeeTax_InBKh,
     FK::PurchaseReturn,
     PK::PurchaseReturn,
     InvoiceEditorKind::PurchaseReturn},
};

// A null flag means the kind has no right for the group, which differs from a right that is
// denied: the first leaves the group alone, the second hides it.
GroupRule byFlag(const TAccess& rights, bool TAccess::*flag)
{
    if (!flag)
        return GroupRule::Unchanged;
    return rights.*flag ? GroupRule::Shown : GroupRule::Hidden;
}

} // namespace

// The value must be one of the four enum members, as it indexes the table directly; the reference
// stays valid for the whole run.
const EditBillKind& editBillKind(Type_EBill kind)
{
    return kKinds[int(kind)];
}

// The match is exact, including case; when nothing matches, `kind` keeps the caller's value.
bool editBillKindOfName(const QString& name, Type_EBill& kind)
{
    for (const EditBillKind& k : kKinds)
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

GroupRule groupRule(const EditBillKind& kind, EditBillGroup group, const TAccess& rights)
{
    switch (group) {
    case EditBillGroup::Discount:
        return byFlag(rights, kind.seeDiscount);
    case EditBillGroup::Keepers:
        return byFlag(rights, kind.seeKeepers);
    case EditBillGroup::Costs:
        return byFlag(rights, kind.seeCosts);
    case EditBillGroup::Additions:
        return byFlag(rights, kind.seeAdditions);
    case EditBillGroup::Description:
        return byFlag(rights, kind.seeDescription);
    case EditBillGroup::Reference:
        return byFlag(rights, kind.seeReference);
    case EditBillGroup::Tax:
        return byFlag(rights, kind.seeTax);
    case EditBillGroup::Driver:
        // Driver and personnel depend on the kind alone, not on the user's rights.
        return kind.kind == TEB_FO ? GroupRule::Unchanged : GroupRule::Hidden;
    case EditBillGroup::Personnel:
        return kind.kind == TEB_FO || kind.kind == TEB_BFO ? GroupRule::Shown : GroupRule::Hidden;
    }
    return GroupRule::Unchanged;
}

// Built on the first call and shared afterwards. PageUp stands for Next and PageDown for Previous.
const QVector<EditBillKey>& editBillKeyMap()
{
    using C = EditBillCommand;
    static const QVector<EditBillKey> keys{
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F4), C::FurtherMenu},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F3), C::ChangeParty},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_S), C::Save},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), C::Print},
        {QKeyCombination(Qt::NoModifier, Qt::Key_Insert), C::Edit},
        {QKeyCombination(Qt::NoModifier, Qt::Key_Delete), C::Cancel},
        {QKeyCombination(Qt::NoModifier, Qt::Key_End), C::Last},
        {QKeyCombination(Qt::NoModifier, Qt::Key_Home), C::First},
        {QKeyCombination(Qt::NoModifier, Qt::Key_PageUp), C::Next},
        {QKeyCombination(Qt::NoModifier, Qt::Key_PageDown), C::Previous},
        {QKeyCombination(Qt::NoModifier, Qt::Key_Escape), C::Back},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_1), C::LinesTab},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_2), C::DetailsTab},
    };
    return keys;
}

// Scaling by 100 around the rounding keeps two decimals: a discount of 1000 on 2 at 15000 is
// 3.3333, rounded as 333 hundredths to 3.33. The zero test avoids a division by zero.
double lineDiscountPercent(qint64 price, double qty, qint64 discount)
{
    return price == 0 || qty == 0 ? 0.0
                                  : std::round(100.0 * double(discount) / (double(price) * qty) * 100.0) / 100.0;
}

Currency percentOfHalfEven(Currency amount, double percent)
{
    // Exact: the amount's ten-thousandths times the percent's hundredths, over 10^8 ten-thousandths a rial.
    const __int128 hundredths = std::llround(percent * 100.0);
    // Widened before multiplying, since the product can exceed 64 bits.
    const __int128 num = __int128(amount.raw()) * hundredths;
    constexpr __int128 den = __int128(100) * 100 * Currency::Scale;
    __int128 rials = num / den;
    const __int128 rest = num % den;
    // Doubling the remainder compares it with one half without fractions. 9% of 50 is 4.5, a tie
    // on an even 4, so it stays 4; 9% of 150 is 13.5, and the odd 13 goes to 14. The step's sign
    // comes from num because the quotient may already be 0: -0.7 has to become -1.
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > den || (twice == den && rials % 2 != 0))
        rials += num < 0 ? -1 : 1;
    return Currency::fromUnits(qint64(rials));
}

} // namespace documents
