#include "UserProcedures.h"

#include "Users.h"

#include "server/engine/Engine.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::shell {

namespace {

bool reserved(int code)
{
    return code == kFirstUserCode || code == kSecondReservedUserCode;
}

// The stored name: present and no longer than the column.
bool validName(const QString& stored)
{
    return !stored.isEmpty() && stored.size() <= 50;
}

int newUser(engine::ProcedureContext& ctx)
{
    bool isCode = false;
    const int code = ctx.param(QStringLiteral("User_code")).toString().trimmed().toInt(&isCode);
    const QString name = ctx.param(QStringLiteral("User_Name")).toString();
    const QString password = ctx.param(QStringLiteral("User_Pass")).toString();
    if (!isCode || code <= 0 || password.trimmed().isEmpty())
        return NewUserFailed;
    if (!validName(name))
        return NewUserInvalidName;
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE User_code = :Code"), {{QStringLiteral("Code"), code}}).toInt())
        return NewUserDuplicateCode;
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE User_Name = :Name"), {{QStringLiteral("Name"), name}}).toInt())
        return NewUserDuplicateName;
    // A new user sees nothing until the visibility lists give him something.
    ctx.db.exec(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Note, "
                               "User_Active, User_IsDelete) VALUES (:Code, :Famil, :Name, :Pass, :Group, :Note, :Active, 0)"),
                {{QStringLiteral("Code"), code},
                 {QStringLiteral("Famil"), ctx.param(QStringLiteral("User_famil"))},
                 {QStringLiteral("Name"), name},
                 {QStringLiteral("Pass"), engine::pwdEncrypt(password.trimmed())},
                 {QStringLiteral("Group"), ctx.param(QStringLiteral("Gw_Code"))},
                 {QStringLiteral("Note"), ctx.param(QStringLiteral("User_Note"))},
                 {QStringLiteral("Active"), ctx.param(QStringLiteral("User_Active")).toBool() ? 1 : 0}});
    return NewUserCreated;
}

int delUser(engine::ProcedureContext& ctx)
{
    const int code = ctx.param(QStringLiteral("User_Code")).toString().trimmed().toInt();
    if (reserved(code))
        return DelUserFailed;
    const qint64 changed = ctx.db.exec(QStringLiteral("UPDATE Users SET User_IsDelete = 1, User_Active = 0 "
                                                      "WHERE User_code = :Code AND User_IsDelete = 0"),
                                       {{QStringLiteral("Code"), code}});
    if (changed != 1)
        return DelUserFailed;
    // The user's access ends with his sessions on this database.
    engine::Engine& server = ctx.db.engine();
    for (const engine::SessionRow& s : server.sessions())
        if (s.database == ctx.db.database() && s.userCode == QString::number(code) && s.spid != ctx.db.sessionId())
            server.kill(s.spid);
    return DelUserDone;
}

int editUser(engine::ProcedureContext& ctx)
{
    const int code = ctx.param(QStringLiteral("User_code")).toString().trimmed().toInt();
    const QString name = ctx.param(QStringLiteral("User_Name")).toString();
    const QString password = ctx.param(QStringLiteral("User_Pass")).toString().trimmed();
    if (!validName(name) || password.isEmpty())
        return EditUserInvalid;
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE User_Name = :Name AND User_code <> :Code"),
                      {{QStringLiteral("Name"), name}, {QStringLiteral("Code"), code}}).toInt())
        return EditUserDuplicateName;
    const qint64 changed = ctx.db.exec(
        QStringLiteral("UPDATE Users SET User_famil = :Famil, User_Name = :Name, User_Pass = :Pass, Gw_Code = :Group, "
                       "User_Active = :Active, User_Note = :Note WHERE User_code = :Code AND User_IsDelete = 0"),
        {{QStringLiteral("Code"), code},
         {QStringLiteral("Famil"), ctx.param(QStringLiteral("User_famil"))},
         {QStringLiteral("Name"), name},
         {QStringLiteral("Pass"), engine::pwdEncrypt(password)},
         {QStringLiteral("Group"), ctx.param(QStringLiteral("Gw_Code"))},
         {QStringLiteral("Active"), ctx.param(QStringLiteral("User_Active")).toBool() ? 1 : 0},
         {QStringLiteral("Note"), ctx.param(QStringLiteral("User_Note"))}});
    return changed == 1 ? EditUserDone : EditUserNotFound;
}

} // namespace

void registerUserProcedures()
{
    engine::procedures().add(QStringLiteral("New_User"), newUser);
    engine::procedures().add(QStringLiteral("Del_User"), delUser);
    engine::procedures().add(QStringLiteral("Edit_User"), editUser);
}

} // namespace server::shell
