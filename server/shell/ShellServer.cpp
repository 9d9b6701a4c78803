/*
 * Adds the users, groups and rights tables to the engine's year-database schemas, together with
 * the procedures that work on them. The table list is added to the registry first, with
 * seedActionScript as its seeding step, then classified and protected, and last come the three
 * procedure groups.
 */
#include "ShellServer.h"

#include "ActionScriptSeed.h"
#include "AppUserProcedures.h"
#include "LoginProcedures.h"
#include "UserProcedures.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kShellYearSchema;

namespace server::shell
{

void registerShellServer()
{
    static std::once_flag once;
    // Repeated or simultaneous calls of registerShellServer register everything once; a caller
    // that arrives during the first run waits for it to end.
    std::call_once(once, [] {
        engine::schemas().add({u"shell"_s, engine::DatabaseKind::Year, 20,
                               QString::fromUtf8(kShellYearSchema),
                               [](engine::Connection& c) { seedActionScript(c); }});
        engine::schemas().classifyTables(
            engine::TableClass::Settings,
            {u"Users"_s, u"GroupWorks"_s, u"Group_Access"_s, u"ActionScript"_s, u"Apk_AppUser"_s});
        // The enciphered login name and the password hash are no language text.
        engine::schemas().protectColumns(u"Users"_s, {u"User_Name"_s, u"User_Pass"_s});
        registerLoginProcedures();
        registerUserProcedures();
        registerAppUserProcedures();
    });
}

} // namespace server::shell
