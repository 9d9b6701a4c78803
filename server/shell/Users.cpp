#include "Users.h"

#include "core/base/UserNames.h"
#include "server/engine/Passwords.h"

#include <stdexcept>

namespace server::shell {

void createFirstUser(engine::Connection& c, const QString& loginName, const QString& password,
                     const QString& fullName)
{
    const QString name = loginName.trimmed();
    if (name.isEmpty() || password.trimmed().isEmpty())
        throw std::invalid_argument("the first user needs a login name and a password");

    const QVariant hasGroup = c.scalar(QStringLiteral("SELECT COUNT(*) FROM GroupWorks WHERE GW_CODE = :Code"),
                                       {{QStringLiteral("Code"), kAdministratorsGroup}});
    if (hasGroup.toInt() == 0)
        c.exec(QStringLiteral("INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_SeeAccReport, GW_SeeOptionMenu, "
                              "GW_CanExporteport, GW_SeeExportData, GW_SeeChangeYear, GW_SeeUserOption, "
                              "GW_CanChangeTarafFactor, GW_CanEditDefalutPriceFo, GW_SortFactor) "
                              "VALUES (:Code, :Name, 1, 1, 1, 1, 1, 1, 1, 1, 1)"),
               {{QStringLiteral("Code"), kAdministratorsGroup},
                {QStringLiteral("Name"), QStringLiteral("مدیران سیستم")}});

    const QString all = QStringLiteral("ALL");
    c.exec(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Active, "
                          "User_IsDelete, Vi_Kala, Vi_Guys, Vi_Anbar, Vi_Acc, Vi_Bank, Vi_Hazineh, Vi_sandogh, "
                          "Vi_Daramad) VALUES (:Code, :Famil, :Name, :Pass, :Group, 1, 0, :All, :All, :All, :All, "
                          ":All, :All, :All, :All)"),
           {{QStringLiteral("Code"), kFirstUserCode},
            {QStringLiteral("Famil"), fullName.trimmed()},
            {QStringLiteral("Name"), EncipherUserName(name)},
            {QStringLiteral("Pass"), engine::pwdEncrypt(password.trimmed())},
            {QStringLiteral("Group"), kAdministratorsGroup},
            {QStringLiteral("All"), all}});
}

bool checkUserPassword(engine::Connection& c, const QString& storedName, const QString& password)
{
    const QVariant hash = c.scalar(QStringLiteral("SELECT User_Pass FROM Users WHERE User_Name = :Name AND "
                                                  "User_IsDelete = 0"),
                                   {{QStringLiteral("Name"), storedName}});
    return !hash.isNull() && engine::pwdCompare(password, hash.toString());
}

} // namespace server::shell
