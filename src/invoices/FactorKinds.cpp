#include "FactorKinds.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// In the order of Type_Factors.
const FactorKindInfo kFactorKinds[] = {
    {.kind = F_Fo,
     .caption = "ثبت فاکتور فروش",
     .partyButton = "انتخاب خريدار",
     .kindLabel = "ف.فروش",
     .menuItem = "فاکتور فروش",
     .numberStatement = R"sql(SELECT COALESCE(MAX(N), 0) + 1 AS NewNum FROM (SELECT MAX(NuFO) AS N FROM H_FO
         UNION ALL SELECT MAX(NuDelFactor) FROM H_Draft WHERE D_Kind = '4' AND D_Type = '1') X)sql",
     .helpContext = 161011,
     .headingRole = "Acc_Bedeh",
     .nameToReceiver = true,
     .partyKindFilter = 0,
     .saveKindArg = "1",
     .right = &TAccess::F_FO_Access,
     .noteRight = &TAccess::User_CanSeeNote_InFo,
     .agentRight = &TAccess::User_CanSeeAnbarAgent_InFo,
     .color = &CompanyOptions::F_Fo_Color,
     .gridColor = &CompanyOptions::F_Fo_GridColor,
     .awardTab = true,
     .proformaItems = true,
     .salesOrderItems = true,
     .dueDateAveraging = true,
     .settlementIssue = true,
     .lineDiscounts = true,
     .transportAgent = true,
     .loadFromNoteCaption = "فراخواني اطلاعات فاکتور از حواله هاي ثبت شده"},
    {.kind = F_KH,
     .caption = "ثبت و صدور فاکتور خريد",
     .partyButton = "انتخاب فروشنده",
     .kindLabel = "ف.خريد",
     .menuItem = "فاکتور خريد",
     .numberStatement = R"sql(SELECT COALESCE(MAX(N), 0) + 1 AS NewNum FROM (SELECT MAX(NuKH) AS N FROM H_KH
         UNION ALL SELECT MAX(NuDelFactor) FROM H_Draft WHERE D_Kind = '4' AND D_Type = '0') X)sql",
     .helpContext = 161010,
     .headingRole = "Acc_Bestan",
     .nameToReceiver = false,
     .partyKindFilter = 1,
     .saveKindArg = "0",
     .right = &TAccess::F_KH_Access,
     .noteRight = &TAccess::User_CanSeeNote_InKH,
     .agentRight = &TAccess::User_CanSeeAnbarAgent_InKH,
     .color = &CompanyOptions::F_Kh_Color,
     .gridColor = &CompanyOptions::F_Kh_GridColor,
     .awardTab = false,
     .proformaItems = true,
     .salesOrderItems = false,
     .dueDateAveraging = true,
     .settlementIssue = false,
     .lineDiscounts = true,
     .transportAgent = false,
     .loadFromNoteCaption = "فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"},
    {.kind = F_BFO,
     .caption = "ثبت و صدور فاکتور برگشت از فروش",
     .partyButton = "انتخاب خريدار",
     .kindLabel = "ف.برگشت از فروش",
     .menuItem = "فاکتور برگشت از فروش",
     .numberStatement = R"sql(SELECT COALESCE(MAX(N), 0) + 1 AS NewNum FROM (SELECT MAX(NuBFO) AS N FROM H_BFO
         UNION ALL SELECT MAX(NuDelFactor) FROM H_Draft WHERE D_Kind = '4' AND D_Type = '2') X)sql",
     .helpContext = 161014,
     .headingRole = "Acc_Bestan",
     .nameToReceiver = false,
     .partyKindFilter = 0,
     .saveKindArg = "2",
     .right = &TAccess::F_BFO_Access,
     .noteRight = &TAccess::User_CanSeeNote_InBFO,
     .agentRight = &TAccess::User_CanSeeAnbarAgent_InBFO,
     .color = &CompanyOptions::F_Bfo_Color,
     .gridColor = &CompanyOptions::F_Bfo_GridColor,
     .awardTab = false,
     .proformaItems = false,
     .salesOrderItems = false,
     .dueDateAveraging = false,
     .settlementIssue = false,
     .lineDiscounts = false,
     .transportAgent = false,
     .loadFromNoteCaption = "فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"},
    {.kind = F_BKH,
     .caption = "ثبت و صدور فاکتور برگشت از خريد",
     .partyButton = "انتخاب فروشنده",
     .kindLabel = "ف.برگشت از خريد",
     .menuItem = "فاکتور برگشت از خريد",
     .numberStatement = R"sql(SELECT COALESCE(MAX(N), 0) + 1 AS NewNum FROM (SELECT MAX(NuBKH) AS N FROM H_BKH
         UNION ALL SELECT MAX(NuDelFactor) FROM H_Draft WHERE D_Kind = '4' AND D_Type = '3') X)sql",
     .helpContext = 161013,
     .headingRole = "Acc_Bedeh",
     .nameToReceiver = true,
     .partyKindFilter = 1,
     .saveKindArg = "3",
     .right = &TAccess::F_BKH_Access,
     .noteRight = &TAccess::User_CanSeeNote_InBKH,
     .agentRight = &TAccess::User_CanSeeAnbarAgent_InBKH,
     .color = &CompanyOptions::F_Bkh_Color,
     .gridColor = &CompanyOptions::F_Bkh_GridColor,
     .awardTab = false,
     .proformaItems = false,
     .salesOrderItems = false,
     .dueDateAveraging = false,
     .settlementIssue = false,
     .lineDiscounts = false,
     .transportAgent = false,
     .loadFromNoteCaption = "فراخواني اطلاعات فاکتور از حواله هاي ثبت شده"},
};

} // namespace

const FactorKindInfo& factorKind(Type_Factors kind)
{
    const int i = int(kind);
    return kFactorKinds[i >= 0 && i < 4 ? i : 0];
}

QString partyButtonWithShortcut(Type_Factors kind)
{
    return QString::fromUtf8(factorKind(kind).partyButton) + u"   Ctrl+F3"_s;
}

bool IsReturnKind(Type_Factors kind)
{
    return kind == F_BFO || kind == F_BKH;
}

PartyBalance BalanceOfTotals(Currency debit, Currency credit)
{
    if (debit < credit)
        return {u"بس"_s, credit - debit};
    if (debit > credit)
        return {u"بد"_s, debit - credit};
    return {QString(), Currency()};
}

PartyBalance BalanceAfterInvoice(const PartyBalance& before, Currency payable)
{
    Currency start;
    if (before.mark == u"بد")
        start = before.amount;
    else if (before.mark == u"بس")
        start = -before.amount;
    const Currency after = start + payable;
    if (after > Currency())
        return {u"بد"_s, after};
    if (after < Currency())
        return {u"بس"_s, -after};
    return {u" "_s, Currency()};
}

int ProposedNumber(const QVariant& answer)
{
    bool ok = false;
    const qlonglong n = answer.toLongLong(&ok);
    return ok && n > 0 ? int(n) : 1;
}

} // namespace invoices
