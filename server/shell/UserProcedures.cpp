/*
 * Creates, changes and deletes rows of Users on behalf of clients, answering each refusal with its
 * own return code instead of an error text. Each procedure reads its parameters, runs its checks
 * and only then writes, so a refused call leaves the table as it was. Deleting only marks the row,
 * and the duplicate checks still count marked rows. Passwords reach the table only through
 * pwdEncrypt.
 */
#include "UserProcedures.h"

#include "Users.h"

#include "server/engine/Engine.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::shell
{

namespace
{

// Only Del_User asks this: the two reserved users cannot be deleted, while Edit_User accepts them
// like others.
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
    const int code = ctx.param(u"User_code"_s).toString().trimmed().toInt(&isCode);
    // The name is checked and stored exactly as it arrives, neither trimmed nor enciphered here,
    // so the limit of 50 applies to the stored form.
    const QString name = ctx.param(u"User_Name"_s).toString();
    const QString password = ctx.param(u"User_Pass"_s).toString();
    // Text such as "12a" does not read as a number and fails here, while " 12 " is trimmed and
    // becomes 12.
    if (!isCode || code <= 0 || password.trimmed().isEmpty())
        return NewUserFailed;
    if (!validName(name))
        return NewUserInvalidName;
    // There is no filter on User_IsDelete, so a deleted user keeps his code and his name taken.
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Users WHERE User_code = :Code)sql"_s, {{u"Code"_s, code}})
            .toInt())
        return NewUserDuplicateCode;
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Users WHERE User_Name = :Name)sql"_s, {{u"Name"_s, name}})
            .toInt())
        return NewUserDuplicateName;
    // A new user sees nothing until the visibility lists give him something.
    ctx.db.exec(uR"sql(
            INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Note,
            User_Active, User_IsDelete) VALUES (:Code, :Famil, :Name, :Pass, :Group, :Note, :Active, 0))sql"_s,
                {{u"Code"_s, code},
                 {u"Famil"_s, ctx.param(u"User_famil"_s)},
                 {u"Name"_s, name},
                 {u"Pass"_s, engine::pwdEncrypt(password.trimmed())},
                 {u"Group"_s, ctx.param(u"Gw_Code"_s)},
                 {u"Note"_s, ctx.param(u"User_Note"_s)},
                 {u"Active"_s, ctx.param(u"User_Active"_s).toBool() ? 1 : 0}});
    return NewUserCreated;
}

int delUser(engine::ProcedureContext& ctx)
{
    // Text that is no number becomes 0, a code New_User never stores, so the update below finds no
    // row and the call fails.
    const int code = ctx.param(u"User_Code"_s).toString().trimmed().toInt();
    if (reserved(code))
        return DelUserFailed;
    // The filter on User_IsDelete makes a second deletion of the same user change 0 rows, which is
    // answered as a failure before any session is touched.
    const qint64 changed = ctx.db.exec(uR"sql(
        UPDATE Users SET User_IsDelete = 1, User_Active = 0
        WHERE User_code = :Code AND User_IsDelete = 0)sql"_s,
                                       {{u"Code"_s, code}});
    if (changed != 1)
        return DelUserFailed;
    // The user's access ends with his sessions on this database.
    engine::Engine& server = ctx.db.engine();
    // Session rows carry the user code as text, so the number is turned back into plain digits to
    // match. The calling session is left out, or a user deleting himself would lose the connection
    // that still has to carry the answer.
    for (const engine::SessionRow& s : server.sessions())
        if (s.database == ctx.db.database() && s.userCode == QString::number(code) &&
            s.spid != ctx.db.sessionId())
            server.kill(s.spid);
    return DelUserDone;
}

int editUser(engine::ProcedureContext& ctx)
{
    const int code = ctx.param(u"User_code"_s).toString().trimmed().toInt();
    const QString name = ctx.param(u"User_Name"_s).toString();
    const QString password = ctx.param(u"User_Pass"_s).toString().trimmed();
    if (!validName(name) || password.isEmpty())
        return EditUserInvalid;
    // The user's own row is left out of the count, so saving him under an unchanged name is no
    // duplicate.
    if (ctx.db
            .scalar(uR"sql(
                SELECT COUNT(*) FROM Users WHERE User_Name = :Name
                AND User_code <> :Code)sql"_s,
                    {{u"Name"_s, name}, {u"Code"_s, code}})
            .toInt())
        return EditUserDuplicateName;
    // The password is hashed and written on every edit, which is why an empty one is refused above
    // rather than read as "keep the old one".
    const qint64 changed = ctx.db.exec(uR"sql(
            UPDATE Users SET User_famil = :Famil, User_Name = :Name, User_Pass = :Pass, Gw_Code = :Group,
            User_Active = :Active, User_Note = :Note WHERE User_code = :Code AND User_IsDelete = 0)sql"_s,
                                       {{u"Code"_s, code},
                                        {u"Famil"_s, ctx.param(u"User_famil"_s)},
                                        {u"Name"_s, name},
                                        {u"Pass"_s, engine::pwdEncrypt(password)},
                                        {u"Group"_s, ctx.param(u"Gw_Code"_s)},
                                        {u"Active"_s, ctx.param(u"User_Active"_s).toBool() ? 1 : 0},
                                        {u"Note"_s, ctx.param(u"User_Note"_s)}});
    return changed == 1 ? EditUserDone : EditUserNotFound;
}

} // namespace

void registerUserProcedures()
{
    engine::procedures().add(u"New_User"_s, newUser);
    engine::procedures().add(u"Del_User"_s, delUser);
    engine::procedures().add(u"Edit_User"_s, editUser);
}

} // namespace server::shell
