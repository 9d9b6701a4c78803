#include "ShellServer.h"

#include "LoginProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

extern const char* const kShellYearSchema;

namespace server::shell
{

void registerShellServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("shell"),
                               engine::DatabaseKind::Year,
                               20,
                               QString::fromUtf8(kShellYearSchema),
                               {}});
        registerLoginProcedures();
    });
}

} // namespace server::shell
