// New_APKAppUser;1 and Edit_APKAppUser;1 on each engine.

#include "support/TestInstallation.h"

#include "server/shell/AppUserProcedures.h"
#include "server/shell/ShellServer.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace server::shell;

// Arguments of one call, with defaults that make a creation succeed: a range of one year, a device
// code of ten characters and a mobile of eleven digits. A test case therefore sets only the fields
// in which it differs.
struct Access {
    QVariant user = 5001;
    QString begin = u"2024-03-20 00:00:00"_s;
    QString end = u"2025-03-20 00:00:00"_s;
    QString mobile = u"09121234567"_s;
    QString device = u"ABC1234567"_s;
    QString kind = u"F"_s;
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
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        // 5001 and 5002 are live users; 5003 has a row too but is marked deleted, so a refusal for
        // him can be told apart from one for a code without a row, such as 6000.
        for (int code : {5001, 5002, 5003})
            db->exec(uR"sql(
                INSERT INTO Users (User_code, User_Name, User_IsDelete)
                VALUES (:C, :N, :D))sql"_s,
                     {{u"C"_s, code}, {u"N"_s, QString::number(code)}, {u"D"_s, code == 5003 ? 1 : 0}});
    }

    // Sends the whole argument set and hands back only the return code. The host kind is fixed to
    // X here, which lets the creation test see that the stored A does not come from the caller.
    int call(const QString& procedure, const Access& a)
    {
        return db
            ->call(procedure, {{u"AU_UCode"_s, a.user},
                               {u"AU_HostKind"_s, u"X"_s},
                               {u"AU_BDate"_s, a.begin},
                               {u"AU_EDate"_s, a.end},
                               {u"AU_Active"_s, a.active},
                               {u"AU_Mobile"_s, a.mobile},
                               {u"AU_ImeCode"_s, a.device},
                               {u"AU_ActionKind"_s, a.kind}})
            .returnValue;
    }
    int rows() { return db->scalar(uR"sql(SELECT COUNT(*) FROM Apk_AppUser)sql"_s).toInt(); }

    // Declared before db because members are destroyed in reverse order: the connection goes
    // first, while its installation still exists.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(AppUserProcedures, CreationAnswersItsCodes)
{
    // An assertion, since the clashes below need this row: user 5001 with the default device and
    // mobile.
    ASSERT_EQ(call(u"New_APKAppUser;1"_s, {}), AppUserDone);
    const auto row = db->query(uR"sql(SELECT * FROM Apk_AppUser)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"AU_HostKind"_s).toString(),
              u"A"_s); // whatever was sent
    EXPECT_EQ(row.value(0, u"AU_ImeCode"_s).toString(), u"ABC1234567"_s);

    struct Case {
        const char* what;
        Access access;
        int code;
    };
    // Each of the three clash cases shares exactly one value with the stored row, so only one
    // refusal code can fit.
    Access sameUser;
    sameUser.mobile = u"09120000001"_s;
    sameUser.device = u"OTHER12345"_s;
    Access sameDevice;
    sameDevice.user = 5002;
    sameDevice.mobile = u"09120000001"_s;
    Access sameMobile;
    sameMobile.user = 5002;
    sameMobile.device = u"OTHER12345"_s;
    Access deletedUser;
    deletedUser.user = 5003;
    deletedUser.mobile = u"09120000003"_s;
    deletedUser.device = u"THIRD12345"_s;
    // From here each case copies an earlier one, repairs its fault and adds a single new one. Six
    // cases answer AppUserFailed, so the code alone would not tell which check refused; a second
    // fault left in a copy would hide the one under test.
    Access unknownUser = deletedUser;
    unknownUser.user = 6000;
    Access sameDay = deletedUser;
    sameDay.user = 5002;
    sameDay.end = sameDay.begin;
    Access shortDevice = sameDay;
    shortDevice.end = u"2025-03-20 00:00:00"_s;
    shortDevice.device = u"123456789"_s;
    Access badKind = shortDevice;
    badKind.device = u"THIRD12345"_s;
    badKind.kind = u"X"_s;
    Access badMobile = badKind;
    // D is a kind the change test gets accepted, which leaves the four-digit mobile as the only
    // fault.
    badMobile.kind = u"D"_s;
    badMobile.mobile = u"0912"_s;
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
        EXPECT_EQ(call(u"New_APKAppUser;1"_s, c.access), c.code);
    }
    EXPECT_EQ(rows(), 1);
}

TEST_P(AppUserProcedures, ChangeKeepsOneRowAndRefusesAnotherUsersDevice)
{
    // The name is given without ;1 here and has to reach the same procedure.
    ASSERT_EQ(call(u"New_APKAppUser"_s, {}), AppUserDone);
    Access other;
    other.user = 5002;
    other.mobile = u"09120000002"_s;
    other.device = u"SECOND1234"_s;
    ASSERT_EQ(call(u"New_APKAppUser"_s, other), AppUserDone);

    // Keeps user 5001 and his own device. Sending back the device already in his row must not
    // count as a clash.
    Access changed;
    changed.kind = u"D"_s;
    changed.active = false;
    changed.mobile = u"09129999999"_s;
    EXPECT_EQ(call(u"Edit_APKAppUser;1"_s, changed), AppUserDone);
    const auto row = db->query(uR"sql(
            SELECT AU_ActionKind, AU_Active, AU_Mobile FROM Apk_AppUser
            WHERE AU_UCode = 5001)sql"_s);
    EXPECT_EQ(row.value(0, u"AU_ActionKind"_s).toString(), u"D"_s);
    EXPECT_EQ(row.value(0, u"AU_Active"_s).toInt(), 0);
    EXPECT_EQ(row.value(0, u"AU_Mobile"_s).toString(), u"09129999999"_s);

    Access stealing = changed;
    stealing.device = other.device;
    EXPECT_EQ(call(u"Edit_APKAppUser;1"_s, stealing), AppUserDeviceUsed);
    // Device and mobile are free, so the refusal comes from the user: 5003 has no access row and
    // is marked deleted.
    Access noRow = other;
    noRow.user = 5003;
    noRow.device = u"THIRD12345"_s;
    noRow.mobile = u"09120000003"_s;
    EXPECT_EQ(call(u"Edit_APKAppUser;1"_s, noRow), AppUserFailed);
    EXPECT_EQ(rows(), 2);
    // The accepted change left the device as it was, so the first value still standing here shows
    // that the refused call wrote nothing.
    EXPECT_EQ(db->scalar(uR"sql(SELECT AU_ImeCode FROM Apk_AppUser WHERE AU_UCode = 5001)sql"_s).toString(),
              u"ABC1234567"_s);
}

OUTLET_ON_ALL_ENGINES(AppUserProcedures);

} // namespace
