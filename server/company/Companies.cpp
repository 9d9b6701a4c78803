#include "Companies.h"

#include "AppOptionProcedures.h"
#include "CompanyCreation.h"
#include "DbMaintenance.h"
#include "EarlierYears.h"
#include "OuProcedures.h"
#include "StoreOptionProcedures.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kCompanyMasterSchema;

namespace server::company
{

namespace
{

// usp_KillUsers: ends the sessions of database `dbname`: every one but the caller's when SelectedSpId
// is null, else that one session, which must be a live session of that database. Ending sessions is
// no write of the call's transaction: a session ended stays ended whatever the call answers.
int killUsers(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();
    const QString database = ctx.param(u"dbname"_s).toString();
    if (database.isEmpty() || !server.databaseExists(database))
        ctx.fail(kKillUnknownDatabase);

    const int self = ctx.db.sessionId();
    const QVariant selected = ctx.param(u"SelectedSpId"_s);
    const auto onDatabase = [&](const engine::SessionRow& s) {
        return s.database.compare(database, Qt::CaseInsensitive) == 0;
    };

    if (selected.isNull()) {
        for (const engine::SessionRow& s : server.sessions())
            if (onDatabase(s) && s.spid != self)
                server.kill(s.spid); // false: it ended by itself meanwhile, which is as good
        return kKillDone;
    }

    const int spid = selected.toInt();
    if (spid == self)
        ctx.fail(kKillOwnSession);
    bool found = false;
    for (const engine::SessionRow& s : server.sessions())
        found = found || (s.spid == spid && onDatabase(s));
    if (!found || !server.kill(spid))
        ctx.fail(kKillNoSuchSession);
    return kKillDone;
}

} // namespace

void registerCompanyServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"company"_s,
                               engine::DatabaseKind::Master,
                               20,
                               QString::fromUtf8(kCompanyMasterSchema),
                               {},
                               {}});
        engine::procedures().add(u"usp_KillUsers"_s, killUsers);
        registerCompanyCreation();
        registerDbMaintenance();
        registerEarlierYears();
        registerOuProcedures();
        registerStoreOptionProcedures();
        registerAppOptionProcedures();
        registerInvoiceRenumbering();
    });
}

} // namespace server::company
