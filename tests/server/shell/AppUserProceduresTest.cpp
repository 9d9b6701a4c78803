// New_APKAppUser;1 and Edit_APKAppUser;1 on each engine.

#include "support/TestInstallation.h"

#include "server/shell/AppUserProcedures.h"
#include "server/shell/ShellServer.h"

namespace
{

using namespace server::shell;

struct Access {
    QVariant user = 5001;
    QString begin = QStringLiteral("2024-03-20 00:00:00");
    QString end = QStringLiteral("2025-03-20 00:00:00");
    QString mobile = QStringLiteral("09121234567");
    QString device = QStringLiteral("ABC1234567");
    QString kind = QStringLiteral("F");
    bool active = true;
};

class AppUserProcedures : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        registerShellServer();
        registerAppUserProcedures();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        for (int code : {5001, 5002, 5003})
            db->exec(
                QStringLiteral("INSERT INTO Users (User_code, User_Name, User_IsDelete) VALUES (:C, :N, :D)"),
                {{QStringLiteral("C"), code},
                 {QStringLiteral("N"), QString::number(code)},
                 {QStringLiteral("D"), code == 5003 ? 1 : 0}});
    }

    int call(const QString& procedure, const Access& a)
    {
        return db
            ->call(procedure, {{QStringLiteral("AU_UCode"), a.user},
                               {QStringLiteral("AU_HostKind"), QStringLiteral("X")},
                               {QStringLiteral("AU_BDate"), a.begin},
                               {QStringLiteral("AU_EDate"), a.end},
                               {QStringLiteral("AU_Active"), a.active},
                               {QStringLiteral("AU_Mobile"), a.mobile},
                               {QStringLiteral("AU_ImeCode"), a.device},
                               {QStringLiteral("AU_ActionKind"), a.kind}})
            .returnValue;
    }
    int rows() { return db->scalar(QStringLiteral("SELECT COUNT(*) FROM Apk_AppUser")).toInt(); }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(AppUserProcedures, CreationAnswersItsCodes)
{
    ASSERT_EQ(call(QStringLiteral("New_APKAppUser;1"), {}), AppUserDone);
    const auto row = db->query(QStringLiteral("SELECT * FROM Apk_AppUser"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("AU_HostKind")).toString(),
              QStringLiteral("A")); // whatever was sent
    EXPECT_EQ(row.value(0, QStringLiteral("AU_ImeCode")).toString(), QStringLiteral("ABC1234567"));

    struct Case {
        const char* what;
        Access access;
        int code;
    };
    Access sameUser;
    sameUser.mobile = QStringLiteral("09120000001");
    sameUser.device = QStringLiteral("OTHER12345");
    Access sameDevice;
    sameDevice.user = 5002;
    sameDevice.mobile = QStringLiteral("09120000001");
    Access sameMobile;
    sameMobile.user = 5002;
    sameMobile.device = QStringLiteral("OTHER12345");
    Access deletedUser;
    deletedUser.user = 5003;
    deletedUser.mobile = QStringLiteral("09120000003");
    deletedUser.device = QStringLiteral("THIRD12345");
    Access unknownUser = deletedUser;
    unknownUser.user = 6000;
    Access sameDay = deletedUser;
    sameDay.user = 5002;
    sameDay.end = sameDay.begin;
    Access shortDevice = sameDay;
    shortDevice.end = QStringLiteral("2025-03-20 00:00:00");
    shortDevice.device = QStringLiteral("123456789");
    Access badKind = shortDevice;
    badKind.device = QStringLiteral("THIRD12345");
    badKind.kind = QStringLiteral("X");
    Access badMobile = badKind;
    badMobile.kind = QStringLiteral("D");
    badMobile.mobile = QStringLiteral("0912");
    const Case cases[] = {
        {"the user has a row", sameUser, AppUserUserUsed},
        {"another row has the device", sameDevice, AppUserDeviceUsed},
        {"another row has the mobile", sameMobile, AppUserMobileUsed},
        {"a deleted user", deletedUser, AppUserFailed},
        {"an unknown user", unknownUser, AppUserFailed},
        {"a one-day range", sameDay, AppUserFailed},
        {"a device of nine characters", shortDevice, AppUserFailed},
        {"an unknown kind", badKind, AppUserFailed},
        {"a short mobile", badMobile, AppUserFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(QStringLiteral("New_APKAppUser;1"), c.access), c.code);
    }
    EXPECT_EQ(rows(), 1);
}

TEST_P(AppUserProcedures, ChangeKeepsOneRowAndRefusesAnotherUsersDevice)
{
    ASSERT_EQ(call(QStringLiteral("New_APKAppUser"), {}), AppUserDone);
    Access other;
    other.user = 5002;
    other.mobile = QStringLiteral("09120000002");
    other.device = QStringLiteral("SECOND1234");
    ASSERT_EQ(call(QStringLiteral("New_APKAppUser"), other), AppUserDone);

    Access changed;
    changed.kind = QStringLiteral("D");
    changed.active = false;
    changed.mobile = QStringLiteral("09129999999");
    EXPECT_EQ(call(QStringLiteral("Edit_APKAppUser;1"), changed), AppUserDone);
    const auto row = db->query(
        QStringLiteral("SELECT AU_ActionKind, AU_Active, AU_Mobile FROM Apk_AppUser WHERE AU_UCode = 5001"));
    EXPECT_EQ(row.value(0, QStringLiteral("AU_ActionKind")).toString(), QStringLiteral("D"));
    EXPECT_EQ(row.value(0, QStringLiteral("AU_Active")).toInt(), 0);
    EXPECT_EQ(row.value(0, QStringLiteral("AU_Mobile")).toString(), QStringLiteral("09129999999"));

    Access stealing = changed;
    stealing.device = other.device;
    EXPECT_EQ(call(QStringLiteral("Edit_APKAppUser;1"), stealing), AppUserDeviceUsed);
    Access noRow = other;
    noRow.user = 5003;
    noRow.device = QStringLiteral("THIRD12345");
    noRow.mobile = QStringLiteral("09120000003");
    EXPECT_EQ(call(QStringLiteral("Edit_APKAppUser;1"), noRow), AppUserFailed);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT AU_ImeCode FROM Apk_AppUser WHERE AU_UCode = 5001")).toString(),
        QStringLiteral("ABC1234567"));
}

OUTLET_ON_ALL_ENGINES(AppUserProcedures);

} // namespace
