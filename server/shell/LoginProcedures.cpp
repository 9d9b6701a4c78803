#include "LoginProcedures.h"

#include "Users.h"

#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::shell
{

namespace
{

QString storedNameParam(engine::ProcedureContext& ctx)
{
    return ctx.param(QStringLiteral("User_Name")).toString();
}

// The day part of a stored date-time ("yyyy-mm-dd ..."); empty for none.
QString dayOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().left(10);
}

int VX_CheckUserLogin(engine::ProcedureContext& ctx)
{
    const engine::ResultSet user = ctx.db.query(
        QStringLiteral("SELECT User_code, User_famil, User_Pass, User_Active, Gw_Code, CU_MaxValueToConfirm "
                       "FROM Users WHERE User_Name = :Name AND User_IsDelete = 0"),
        {{QStringLiteral("Name"), storedNameParam(ctx)}});
    if (user.isEmpty())
        ctx.fail(LoginUnknownName);

    const QVariant hash = user.value(0, QStringLiteral("User_Pass"));
    // The password as typed, trimmed by the caller; only the engine compares it with the hash.
    if (hash.isNull() ||
        !engine::pwdCompare(ctx.param(QStringLiteral("EnteredPass")).toString(), hash.toString()))
        ctx.fail(LoginWrongPassword);

    if (user.value(0, QStringLiteral("User_Active")).toInt() == 0)
        ctx.fail(LoginUserInactive);
    const QVariant group = user.value(0, QStringLiteral("Gw_Code"));
    const engine::ResultSet groupRow =
        group.isNull() ? engine::ResultSet{}
                       : ctx.db.query(QStringLiteral("SELECT GW_STARTDATE, GW_ENDDATE FROM GroupWorks "
                                                     "WHERE GW_CODE = :Group"),
                                      {{QStringLiteral("Group"), group.toInt()}});
    if (groupRow.isEmpty())
        ctx.fail(LoginGroupNotFound);
    if (group.toInt() != kAdministratorsGroup) {
        // Whole days, both ends included; a group without its dates admits nobody.
        const QString today = server::core::serverNow().iso.left(10);
        const QString from = dayOf(groupRow.value(0, QStringLiteral("GW_STARTDATE")));
        const QString to = dayOf(groupRow.value(0, QStringLiteral("GW_ENDDATE")));
        if (from.isEmpty() || to.isEmpty() || today < from || today > to)
            ctx.fail(LoginGroupOutOfDates);
    }

    ctx.setOutput(QStringLiteral("User_code"), user.value(0, QStringLiteral("User_code")).toString());
    ctx.setOutput(QStringLiteral("User_famil"), user.value(0, QStringLiteral("User_famil")).toString());
    ctx.setOutput(QStringLiteral("Gw_Code"), group.toString());
    ctx.setOutput(QStringLiteral("CU_MaxValueToConfirm"),
                  user.value(0, QStringLiteral("CU_MaxValueToConfirm")).toLongLong());
    return LoginAccepted;
}

int VX_DeactivateUser(engine::ProcedureContext& ctx)
{
    return int(ctx.db.exec(QStringLiteral("UPDATE Users SET User_Active = 0 WHERE User_Name = :Name AND "
                                          "User_IsDelete = 0"),
                           {{QStringLiteral("Name"), storedNameParam(ctx)}}));
}

int VX_DefaultLoginApplies(engine::ProcedureContext& ctx)
{
    const int others = ctx.db
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE User_code NOT IN "
                                                  "(:Second, :First, :Third)"),
                                   {{QStringLiteral("Second"), kSecondReservedUserCode},
                                    {QStringLiteral("First"), kFirstUserCode},
                                    {QStringLiteral("Third"), kFirstUserCode + 1}})
                           .toInt();
    if (others != 0)
        return 0;
    return checkUserPassword(ctx.db, storedNameParam(ctx),
                             ctx.param(QStringLiteral("EnteredPass")).toString())
               ? 1
               : 0;
}

} // namespace

void registerLoginProcedures()
{
    engine::procedures().add(QStringLiteral("VX_CheckUserLogin"), VX_CheckUserLogin);
    engine::procedures().add(QStringLiteral("VX_DeactivateUser"), VX_DeactivateUser);
    engine::procedures().add(QStringLiteral("VX_DefaultLoginApplies"), VX_DefaultLoginApplies);
}

} // namespace server::shell
