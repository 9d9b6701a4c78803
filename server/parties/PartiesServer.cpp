#include "PartiesServer.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

extern const char* const kPartiesYearSchema;

namespace server::parties
{

void registerPartiesServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("parties"),
                               engine::DatabaseKind::Year,
                               70,
                               QString::fromUtf8(kPartiesYearSchema),
                               {}});
    });
}

} // namespace server::parties
