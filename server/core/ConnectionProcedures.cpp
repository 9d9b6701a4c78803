#include "ConnectionProcedures.h"

#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{

int connectedUserCount(engine::ProcedureContext& ctx)
{
    const QString database = ctx.param(u"dbname"_s).toString().trimmed();
    if (database.isEmpty())
        return 0;
    // One process may hold several sessions on the database; it is still one workstation.
    QSet<QPair<QString, qint64>> processes;
    for (const engine::SessionRow& s : ctx.db.engine().sessions())
        if (s.database.compare(database, Qt::CaseInsensitive) == 0)
            processes.insert({s.host.toLower(), s.pid});
    return static_cast<int>(processes.size());
}

} // namespace

void registerConnectionProcedures()
{
    engine::procedures().add(u"usp_DBConnectedUserCount"_s, connectedUserCount);
}

} // namespace server::core
