#include "UDM1.h"

#include "core/base/ErrorLog.h"
#include "core/ui/Dialogs.h"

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
    RunScratchProc(QStringLiteral("N_UserActivity;1"), {{QStringLiteral("UserID"), UserID},
                                                        {QStringLiteral("Ac_Kind"), Ac_Kind},
                                                        {QStringLiteral("Ac_Desc"), Ac_Desc},
                                                        {QStringLiteral("Ref_Nu"), Ref_Nu}});
}

void TFDM1::SabtePrHistory(const QString& K_Code, const QString& UserId, Currency oldPrKh, Currency oldPrFo,
                           Currency oldPrRe, Currency oldPrF2, Currency oldPrF3, Currency oldPrf4,
                           Currency oldPrF5)
{
    const QString failure = RunScratchProc(QStringLiteral("Pr_HistoryLog"),
                                           {{QStringLiteral("K_Code"), K_Code},
                                            {QStringLiteral("UCode"), UserId},
                                            {QStringLiteral("OldPrKh"), QVariant::fromValue(oldPrKh)},
                                            {QStringLiteral("OldPrFo"), QVariant::fromValue(oldPrFo)},
                                            {QStringLiteral("OldPrRe"), QVariant::fromValue(oldPrRe)},
                                            {QStringLiteral("OldPrF2"), QVariant::fromValue(oldPrF2)},
                                            {QStringLiteral("OldPrF3"), QVariant::fromValue(oldPrF3)},
                                            {QStringLiteral("OldPrF4"), QVariant::fromValue(oldPrf4)},
                                            {QStringLiteral("OldPrF5"), QVariant::fromValue(oldPrF5)}});
    if (!failure.isEmpty())
        ShowInfoMessage(QStringLiteral("خطا در ثبت تغییر در قیمتها : ") + failure);
}
