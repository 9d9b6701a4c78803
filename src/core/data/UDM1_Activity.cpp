#include "UDM1.h"

#include "core/base/ErrorLog.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

QString TFDM1::RunScratchProc(const QString& name, const engine::Params& params)
{
    SP_Temp->close();
    SP_Temp->setStoredProcName(name);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        SP_Temp->setParam(it.key(), it.value());
    try {
        SP_Temp->execProc();
    } catch (const engine::EngineError& e) {
        // Only server errors are the audit's own failure; anything else is the caller's to see.
        LogFormError(objectName(), e);
        SP_Temp->close();
        SP_Temp->clearParams();
        return e.serverMessage().isEmpty() ? QString::fromUtf8(e.what()) : e.serverMessage();
    }
    SP_Temp->close();
    return {};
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
