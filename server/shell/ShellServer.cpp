#include "ShellServer.h"

#include "ActionScriptSeed.h"
#include "AppUserProcedures.h"
#include "LoginProcedures.h"
#include "UserProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

extern const char* const kShellYearSchema;

namespace server::shell
{

void registerShellServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("shell"), engine::DatabaseKind::Year, 20,
                               QString::fromUtf8(kShellYearSchema),
                               [](engine::Connection& c) { seedActionScript(c); }});
        registerLoginProcedures();
        registerUserProcedures();
        registerAppUserProcedures();
    });
}

} // namespace server::shell
