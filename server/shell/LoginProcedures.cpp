#include "LoginProcedures.h"

#include "Users.h"

#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::shell
{

namespace
{

QString storedNameParam(engine::ProcedureContext& ctx)
{
    return ctx.param(u"User_Name"_s).toString();
}

// The day part of a stored date-time ("yyyy-mm-dd ..."); empty for none.
QString dayOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().left(10);
}

int VX_CheckUserLogin(engine::ProcedureContext& ctx)
{
    const engine::ResultSet user = ctx.db.query(uR"sql(
            SELECT User_code, User_famil, User_Pass, User_Active, Gw_Code, CU_MaxValueToConfirm
            FROM Users WHERE User_Name = :Name AND User_IsDelete = 0)sql"_s,
                                                {{u"Name"_s, storedNameParam(ctx)}});
    if (user.isEmpty())
        ctx.fail(LoginUnknownName);

    const QVariant hash = user.value(0, u"User_Pass"_s);
    // The password as typed, trimmed by the caller; only the engine compares it with the hash.
    if (hash.isNull() || !engine::pwdCompare(ctx.param(u"EnteredPass"_s).toString(), hash.toString()))
        ctx.fail(LoginWrongPassword);

    if (user.value(0, u"User_Active"_s).toInt() == 0)
        ctx.fail(LoginUserInactive);
    const QVariant group = user.value(0, u"Gw_Code"_s);
    const engine::ResultSet groupRow = group.isNull() ? engine::ResultSet{}
                                                      : ctx.db.query(uR"sql(
                                               SELECT GW_STARTDATE, GW_ENDDATE FROM GroupWorks
                                               WHERE GW_CODE = :Group)sql"_s,
                                                                     {{u"Group"_s, group.toInt()}});
    if (groupRow.isEmpty())
        ctx.fail(LoginGroupNotFound);
    if (group.toInt() != kAdministratorsGroup) {
        // Whole days, both ends included; a group without its dates admits nobody.
        const QString today = server::core::serverNow().iso.left(10);
        const QString from = dayOf(groupRow.value(0, u"GW_STARTDATE"_s));
        const QString to = dayOf(groupRow.value(0, u"GW_ENDDATE"_s));
        if (from.isEmpty() || to.isEmpty() || today < from || today > to)
            ctx.fail(LoginGroupOutOfDates);
    }

    ctx.setOutput(u"User_code"_s, user.value(0, u"User_code"_s).toString());
    ctx.setOutput(u"User_famil"_s, user.value(0, u"User_famil"_s).toString());
    ctx.setOutput(u"Gw_Code"_s, group.toString());
    ctx.setOutput(u"CU_MaxValueToConfirm"_s, user.value(0, u"CU_MaxValueToConfirm"_s).toLongLong());
    return LoginAccepted;
}

int VX_DeactivateUser(engine::ProcedureContext& ctx)
{
    const int changed = int(ctx.db.exec(uR"sql(
        UPDATE Users SET User_Active = 0 WHERE User_Name = :Name AND
        User_IsDelete = 0)sql"_s,
                                        {{u"Name"_s, storedNameParam(ctx)}}));
    ctx.setOutput(u"ActiveAdministrators"_s, ctx.db.scalar(uR"sql(
        SELECT COUNT(*) FROM Users WHERE Gw_Code = :G AND User_Active = 1 AND User_IsDelete = 0)sql"_s,
                                                           {{u"G"_s, kAdministratorsGroup}})
                                                 .toInt());
    return changed;
}

int VX_DefaultLoginApplies(engine::ProcedureContext& ctx)
{
    const int others = ctx.db
                           .scalar(uR"sql(
                               SELECT COUNT(*) FROM Users WHERE User_code NOT IN
                               (:Second, :First, :Third))sql"_s,
                                   {{u"Second"_s, kSecondReservedUserCode},
                                    {u"First"_s, kFirstUserCode},
                                    {u"Third"_s, kFirstUserCode + 1}})
                           .toInt();
    if (others != 0)
        return DefaultLoginDoesNotApply;
    return checkUserPassword(ctx.db, storedNameParam(ctx), ctx.param(u"EnteredPass"_s).toString())
               ? DefaultLoginApplies
               : DefaultLoginDoesNotApply;
}

} // namespace

void registerLoginProcedures()
{
    engine::procedures().add(u"VX_CheckUserLogin"_s, VX_CheckUserLogin);
    engine::procedures().add(u"VX_DeactivateUser"_s, VX_DeactivateUser);
    engine::procedures().add(u"VX_DefaultLoginApplies"_s, VX_DefaultLoginApplies);
}

} // namespace server::shell
