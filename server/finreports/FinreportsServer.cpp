#include "FinreportsServer.h"

#include "TrialBalance.h"

#include "server/core/DefaultTemplates.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepHesabGuideTemplate;
extern const char* const kRepTarazDTemplate;
extern const char* const kRepTarazFTemplate;

namespace server::finreports
{

void registerFinreportsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        core::registerDefaultTemplate({u"Rep_HesabGuide"_s, u"راهنماي حسابها"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kRepHesabGuideTemplate)});
        registerTrialBalance();
        core::registerDefaultTemplate({u"RepTaraz_D"_s, u"گزارش تراز دوره اي"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kRepTarazDTemplate)});
        core::registerDefaultTemplate(
            {u"RepTaraz_F"_s, u"تراز آزمايشي"_s, u"گزارشات حسابداري"_s, QByteArray(kRepTarazFTemplate)});
    });
}

} // namespace server::finreports
