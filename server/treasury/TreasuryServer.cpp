#include "TreasuryServer.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kTreasuryYearSchema;

namespace server::treasury
{

void registerTreasuryServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"treasury"_s, engine::DatabaseKind::Year, 80, QString::fromUtf8(kTreasuryYearSchema), {}});
    });
}

} // namespace server::treasury
