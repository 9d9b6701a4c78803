#include "support/TestInstallation.h"

#include "core/base/ByteCipher.h"
#include "core/base/UserNames.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/shell/LoginProcedures.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"

using namespace server::shell;

namespace
{

class LoginProcedures : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        registerShellServer();
        server::core::setServerClock([] { return QDateTime(QDate(2025, 6, 10), QTime(9, 30)); });
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1404"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1404"));
        createFirstUser(*db, QStringLiteral("manager"), QStringLiteral("boss"), QStringLiteral("مدیر"));
        db->exec(QStringLiteral("INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_STARTDATE, GW_ENDDATE) VALUES "
                                "(70001, 'clerks', '2025-06-01 00:00:00', '2025-06-10 00:00:00'), "
                                "(70002, 'undated', NULL, NULL)"));
        addUser(5002, "clerk", "pw1", 70001, true, false);
        addUser(5003, "idle", "pw2", 70001, false, false);
        addUser(5004, "gone", "pw3", 70001, true, true);
        addUser(5005, "lost", "pw4", 69999, true, false);
        addUser(5006, "nodates", "pw5", 70002, true, false);
    }
    void TearDown() override
    {
        server::core::setServerClock({});
        setCipherSettings(saved);
    }

    void addUser(int code, const char* name, const char* password, int group, bool active, bool deleted)
    {
        db->exec(
            QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, "
                           "User_Active, User_IsDelete, CU_MaxValueToConfirm) VALUES (:Code, :Famil, :Name, "
                           ":Pass, :Group, :Active, :Deleted, 1234565000)"),
            {{QStringLiteral("Code"), code},
             {QStringLiteral("Famil"), QStringLiteral("کاربر %1").arg(code)},
             {QStringLiteral("Name"), EncipherUserName(QLatin1String(name))},
             {QStringLiteral("Pass"), engine::pwdEncrypt(QLatin1String(password))},
             {QStringLiteral("Group"), group},
             {QStringLiteral("Active"), active ? 1 : 0},
             {QStringLiteral("Deleted"), deleted ? 1 : 0}});
    }

    engine::ProcResult check(const QString& name, const QString& password)
    {
        return db->call(QStringLiteral("VX_CheckUserLogin;1"),
                        {{QStringLiteral("User_Name"), EncipherUserName(name)},
                         {QStringLiteral("EnteredPass"), password}});
    }

    CipherSettings saved;
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(LoginProcedures, ChecksNameThenPasswordThenStateInThatOrder)
{
    struct Case {
        const char* name;
        const char* password;
        int expected;
    } const cases[] = {
        {"clerk", "pw1", LoginAccepted},
        {"clerk ", "pw1", LoginUnknownName}, // the stored form of the name as typed
        {"Clerk", "pw1", LoginUnknownName},  // names differ by letter case
        {"nobody", "pw1", LoginUnknownName},
        {"clerk", "PW1", LoginWrongPassword},
        {"clerk", "", LoginWrongPassword},
        {"idle", "wrong", LoginWrongPassword}, // the state is told only to who knows the password
        {"idle", "pw2", LoginUserInactive},
        {"gone", "pw3", LoginUnknownName}, // a deleted user is nobody
        {"lost", "pw4", LoginGroupNotFound},
        {"nodates", "pw5", LoginGroupOutOfDates},
        {"manager", "boss", LoginAccepted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(QLatin1String(c.name), QLatin1String(c.password)).returnValue, c.expected)
            << c.name << " / " << c.password;
}

TEST_P(LoginProcedures, AcceptedLoginDescribesTheUser)
{
    const engine::ProcResult r = check(QStringLiteral("clerk"), QStringLiteral("pw1"));
    ASSERT_EQ(r.returnValue, LoginAccepted);
    EXPECT_EQ(r.output(QStringLiteral("User_code")).toString(), QStringLiteral("5002"));
    EXPECT_EQ(r.output(QStringLiteral("User_famil")).toString(), QStringLiteral("کاربر 5002"));
    EXPECT_EQ(r.output(QStringLiteral("Gw_Code")).toString(), QStringLiteral("70001"));
    EXPECT_EQ(r.output(QStringLiteral("CU_MaxValueToConfirm")).toLongLong(), 1234565000);
    // A refusal tells nothing about the user.
    EXPECT_TRUE(
        check(QStringLiteral("clerk"), QStringLiteral("x")).output(QStringLiteral("User_code")).isNull());
}

TEST_P(LoginProcedures, GroupDatesIncludeBothEndsAndTheAdministratorsAlwaysPass)
{
    db->exec(QStringLiteral("UPDATE GroupWorks SET GW_STARTDATE = '2030-01-01 00:00:00', GW_ENDDATE = "
                            "'2030-01-02 00:00:00' WHERE GW_CODE = 70000"));
    struct Case {
        QDate today;
        int clerk;
    } const cases[] = {
        {QDate(2025, 5, 31), LoginGroupOutOfDates},
        {QDate(2025, 6, 1), LoginAccepted},
        {QDate(2025, 6, 10), LoginAccepted}, // the end day itself, at any hour
        {QDate(2025, 6, 11), LoginGroupOutOfDates},
    };
    for (const Case& c : cases) {
        server::core::setServerClock([d = c.today] { return QDateTime(d, QTime(23, 59, 50)); });
        EXPECT_EQ(check(QStringLiteral("clerk"), QStringLiteral("pw1")).returnValue, c.clerk)
            << c.today.toString().toStdString();
        EXPECT_EQ(check(QStringLiteral("manager"), QStringLiteral("boss")).returnValue, LoginAccepted);
    }
}

TEST_P(LoginProcedures, DeactivationTouchesOnlyThatUser)
{
    EXPECT_EQ(db->call(QStringLiteral("VX_DeactivateUser;1"),
                       {{QStringLiteral("User_Name"), EncipherUserName(QStringLiteral("clerk"))}})
                  .returnValue,
              1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT User_Active FROM Users WHERE User_code = 5002")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUM(User_Active) FROM Users")).toInt(),
              4); // 5000, 5004, 5005, 5006
    EXPECT_EQ(check(QStringLiteral("clerk"), QStringLiteral("pw1")).returnValue, LoginUserInactive);
}

TEST_P(LoginProcedures, DefaultLoginAppliesOnlyOnAFirstRunWithTheDefaultPassword)
{
    const auto applies = [this](const char* name, const char* password) {
        return db
            ->call(QStringLiteral("VX_DefaultLoginApplies;1"),
                   {{QStringLiteral("User_Name"), EncipherUserName(QLatin1String(name))},
                    {QStringLiteral("EnteredPass"), QLatin1String(password)}})
            .returnValue;
    };
    EXPECT_EQ(applies("manager", "boss"), 0); // real users exist
    db->exec(QStringLiteral("DELETE FROM Users WHERE User_code > 5001"));
    db->exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Gw_Code) VALUES (4999, 'x', 70000), "
                            "(5001, 'y', 70000)"));
    EXPECT_EQ(applies("manager", "boss"), 1);
    EXPECT_EQ(applies("manager", "changed"), 0);
    EXPECT_EQ(applies("other", "boss"), 0);
}

OUTLET_ON_ALL_ENGINES(LoginProcedures);

} // namespace
