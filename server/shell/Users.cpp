/*
 * Writes the first user of a year database and checks a stored user's password. Both work on Users
 * under the enciphered login name: createFirstUser enciphers the plain name itself, while
 * checkUserPassword expects it enciphered already. The group and its rights are written before the
 * user who belongs to them.
 */
#include "Users.h"

#include "base/UserNames.h"
#include "server/engine/Passwords.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::shell
{

// ActionScript must be filled before this call: a new group's rights are copied from it, one row
// for each node, and an empty table would give the group none.
void createFirstUser(engine::Connection& c, const QString& loginName, const QString& password,
                     const QString& fullName)
{
    const QString name = loginName.trimmed();
    if (name.isEmpty() || password.trimmed().isEmpty())
        throw std::invalid_argument("the first user needs a login name and a password");

    // A group that is already there is left untouched, its rights rows included; only the user is
    // then added.
    const QVariant hasGroup = c.scalar(uR"sql(SELECT COUNT(*) FROM GroupWorks WHERE GW_CODE = :Code)sql"_s,
                                       {{u"Code"_s, kAdministratorsGroup}});
    if (hasGroup.toInt() == 0) {
        c.exec(uR"sql(
            INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_SeeAccReport, GW_SeeOptionMenu,
            GW_CanExporteport, GW_SeeExportData, GW_SeeChangeYear, GW_SeeUserOption,
            GW_CanChangeTarafFactor, GW_CanEditDefalutPriceFo, GW_SortFactor)
            VALUES (:Code, :Name, 1, 1, 1, 1, 1, 1, 1, 1, 1))sql"_s,
               {{u"Code"_s, kAdministratorsGroup}, {u"Name"_s, u"مدیران سیستم"_s}});
        // The rights record is filled only from the group's own rows: administrators made without rows
        // would be refused every form. The new group holds every node of the rights tree, as ticking the
        // whole tree in the group editor would store.
        c.exec(uR"sql(
            INSERT INTO Group_Access (GW_CODE, AC_CODE)
            SELECT CAST(:Code AS INTEGER), CAST(Ac_Code AS VARCHAR(20)) FROM ActionScript)sql"_s,
               {{u"Code"_s, kAdministratorsGroup}});
    }

    // The same word goes into all eight visibility columns. New_User leaves these columns out of
    // its insert, so later users do not start with this view.
    const QString all = u"ALL"_s;
    c.exec(uR"sql(
        INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Active,
        User_IsDelete, Vi_Kala, Vi_Guys, Vi_Anbar, Vi_Acc, Vi_Bank, Vi_Hazineh, Vi_sandogh,
        Vi_Daramad) VALUES (:Code, :Famil, :Name, :Pass, :Group, 1, 0, :All, :All, :All, :All,
        :All, :All, :All, :All))sql"_s,
           {{u"Code"_s, kFirstUserCode},
            {u"Famil"_s, fullName.trimmed()},
            {u"Name"_s, EncipherUserName(name)},
            {u"Pass"_s, engine::pwdEncrypt(password.trimmed())},
            {u"Group"_s, kAdministratorsGroup},
            {u"All"_s, all}});
}

bool checkUserPassword(engine::Connection& c, const QString& storedName, const QString& password)
{
    const QVariant hash = c.scalar(uR"sql(
        SELECT User_Pass FROM Users WHERE User_Name = :Name AND
        User_IsDelete = 0)sql"_s,
                                   {{u"Name"_s, storedName}});
    // No hash comes back for an unknown name or a deleted user, and the answer is then false
    // without a comparison.
    return !hash.isNull() && engine::pwdCompare(password, hash.toString());
}

} // namespace server::shell
