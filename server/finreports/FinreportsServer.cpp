#include "FinreportsServer.h"

#include "JournalBook.h"
#include "LedgerBooks.h"

#include "server/core/DefaultTemplates.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepHesabGuideTemplate;

namespace server::finreports
{

void registerFinreportsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        core::registerDefaultTemplate({u"Rep_HesabGuide"_s, u"راهنماي حسابها"_s, u"گزارشات حسابداري"_s,
                                       QByteArray(kRepHesabGuideTemplate)});
        registerLedgerBooks();
        registerJournalBook();
    });
}

} // namespace server::finreports
