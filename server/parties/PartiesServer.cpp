#include "PartiesServer.h"

#include "GuyDraft.h"
#include "GuyExtraAccounts.h"
#include "PartyBalances.h"
#include "PartyProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPartiesYearSchema;

namespace server::parties
{

void registerPartiesServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the users (20), the personnel (30) and the accounts (50) the party tables refer to.
        engine::schemas().add({u"parties"_s,
                               engine::DatabaseKind::Year,
                               70,
                               QString::fromUtf8(kPartiesYearSchema),
                               {},
                               std::nullopt});
        registerPartyProcedures();
        registerPartyBalances();
        registerGuyExtraAccounts();
        registerGuyDraft();
    });
}

} // namespace server::parties
