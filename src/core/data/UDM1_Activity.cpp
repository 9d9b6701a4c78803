#include "UDM1.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

QString TFDM1::RunScratchProc(const QString& name, const engine::Params& params)
{
    // Only server errors are the audit's own failure; anything else is the caller's to see.
    const CallOutcome outcome = RunServerCall({objectName(), name, params, {}, MSConnection1});
    if (!outcome.failed())
        return {};
    const engine::EngineError& e = *outcome.error;
    return e.serverMessage().isEmpty() ? QString::fromUtf8(e.what()) : e.serverMessage();
}

void TFDM1::SabteUserActivity(int UserID, int Ac_Kind, const QString& Ac_Desc, const QString& Ref_Nu)
{
    RunScratchProc(
        u"N_UserActivity;1"_s,
        {{u"UserID"_s, UserID}, {u"Ac_Kind"_s, Ac_Kind}, {u"Ac_Desc"_s, Ac_Desc}, {u"Ref_Nu"_s, Ref_Nu}});
}

void TFDM1::SabtePrHistory(const QString& K_Code, const QString& UserId, Currency oldPrKh, Currency oldPrFo,
                           Currency oldPrRe, Currency oldPrF2, Currency oldPrF3, Currency oldPrf4,
                           Currency oldPrF5)
{
    const QString failure =
        RunScratchProc(u"Pr_HistoryLog"_s, {{u"K_Code"_s, K_Code},
                                            {u"UCode"_s, UserId},
                                            {u"OldPrKh"_s, QVariant::fromValue(oldPrKh)},
                                            {u"OldPrFo"_s, QVariant::fromValue(oldPrFo)},
                                            {u"OldPrRe"_s, QVariant::fromValue(oldPrRe)},
                                            {u"OldPrF2"_s, QVariant::fromValue(oldPrF2)},
                                            {u"OldPrF3"_s, QVariant::fromValue(oldPrF3)},
                                            {u"OldPrF4"_s, QVariant::fromValue(oldPrf4)},
                                            {u"OldPrF5"_s, QVariant::fromValue(oldPrF5)}});
    if (!failure.isEmpty())
        ShowInfoMessage(u"خطا در ثبت تغییر در قیمتها : "_s + failure);
}
