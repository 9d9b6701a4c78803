#include "GoodsServer.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

extern const char* const kGoodsYearSchema;

namespace server::goods {

void registerGoodsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("goods"), engine::DatabaseKind::Year, 60,
                               QString::fromUtf8(kGoodsYearSchema), {}});
    });
}

} // namespace server::goods
