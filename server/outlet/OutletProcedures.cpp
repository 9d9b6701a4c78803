#include "OutletTables.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::outlet
{

namespace
{

// One row of the exchange log. The texts are stored as given: the caller has already left the password
// out of them, and a log must not refuse a row for its length.
int OZLogOzAct(engine::ProcedureContext& ctx)
{
    const auto text = [&](const QString& name) { return ctx.param(name).toString(); };
    ctx.db.exec(uR"sql(
        INSERT INTO OzActLog (LogDate, PrcName, PrcResult, ResultDec, OzUser, LogDesc, ErrParamList)
        VALUES (%1, :PrcName, :PrcResult, :ResultDec, :OzUser, :LogDesc, :ErrParamList))sql"_s.arg(
                    ctx.db.dialect().nowText()),
                {{u"PrcName"_s, text(u"PrcName"_s).left(250)},
                 {u"PrcResult"_s, text(u"PrcResult"_s).left(1)},
                 {u"ResultDec"_s, text(u"ResultDec"_s)},
                 {u"OzUser"_s, text(u"OzUser"_s).left(50)},
                 {u"LogDesc"_s, text(u"LogDesc"_s)},
                 {u"ErrParamList"_s, text(u"ErrParamList"_s)}});
    return 1;
}

} // namespace

void registerOutletProcedures()
{
    // Called as [Outlet].[OZLogOzAct]: the registry drops the schema.
    engine::procedures().add(u"OZLogOzAct"_s, OZLogOzAct);
}

} // namespace server::outlet
