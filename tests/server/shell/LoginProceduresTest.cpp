/*
 * Calls the login procedures on each engine and compares their return codes and outputs: the check
 * of name and password, the deactivation of a user and the test for the default login. Every test
 * starts from a new database with one administrator and five users, whose names are stored
 * enciphered and whose passwords are stored encrypted. The cipher settings and the server clock
 * are shared by the whole process, so they are set before the users are written and put back after
 * each test. Names must be enciphered under the same settings when stored and when sent, or a
 * known user would not be found.
 */
#include "support/TestInstallation.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/shell/LoginProcedures.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::shell;

namespace
{

class LoginProcedures : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Must come before the next call, which overwrites the settings that TearDown needs to
        // restore.
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        registerShellServer();
        // The clock stands on the last day of the clerks' group. Its end is stored as midnight,
        // 09:30 before this moment, so the clerk gets in only if the end counts as a whole day.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 6, 10), QTime(9, 30)); });
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1404"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1404"_s);
        createFirstUser(*db, u"manager"_s, u"boss"_s, u"مدیر"_s);
        db->exec(uR"sql(
            INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_STARTDATE, GW_ENDDATE) VALUES
            (70001, 'clerks', '2025-06-01 00:00:00', '2025-06-10 00:00:00'),
            (70002, 'undated', NULL, NULL))sql"_s);
        // One user for each way a login can end. 5004 is active and in a valid group, so only the
        // deletion mark can refuse him; 5005 points to group 69999, which has no row; the group of
        // 5006 exists but has NULL dates.
        addUser(5002, "clerk", "pw1", 70001, true, false);
        addUser(5003, "idle", "pw2", 70001, false, false);
        addUser(5004, "gone", "pw3", 70001, true, true);
        addUser(5005, "lost", "pw4", 69999, true, false);
        addUser(5006, "nodates", "pw5", 70002, true, false);
    }
    // Without this, later tests in the same process would run with the fixed clock and cipher key.
    void TearDown() override
    {
        server::core::setServerClock({});
        setCipherSettings(saved);
    }

    // Writes the row directly, which allows states such as a missing group or a deleted user who
    // is still active.
    void addUser(int code, const char* name, const char* password, int group, bool active, bool deleted)
    {
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code,
            User_Active, User_IsDelete, CU_MaxValueToConfirm) VALUES (:Code, :Famil, :Name,
            :Pass, :Group, :Active, :Deleted, 1234565000))sql"_s,
                 {{u"Code"_s, code},
                  {u"Famil"_s, u"کاربر %1"_s.arg(code)},
                  {u"Name"_s, EncipherUserName(QLatin1String(name))},
                  {u"Pass"_s, engine::pwdEncrypt(QLatin1String(password))},
                  {u"Group"_s, group},
                  {u"Active"_s, active ? 1 : 0},
                  {u"Deleted"_s, deleted ? 1 : 0}});
    }

    // The name is enciphered exactly as typed, neither trimmed nor changed in case, while the
    // password goes in plain form and is compared by the procedure.
    engine::ProcResult check(const QString& name, const QString& password)
    {
        return db->call(u"VX_CheckUserLogin;1"_s,
                        {{u"User_Name"_s, EncipherUserName(name)}, {u"EnteredPass"_s, password}});
    }

    CipherSettings saved;
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

// A missing group and a group without dates have different codes, and NULL dates mean out of
// dates, not unlimited.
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
    const engine::ProcResult r = check(u"clerk"_s, u"pw1"_s);
    ASSERT_EQ(r.returnValue, LoginAccepted);
    EXPECT_EQ(r.output(u"User_code"_s).toString(), u"5002"_s);
    EXPECT_EQ(r.output(u"User_famil"_s).toString(), u"کاربر 5002"_s);
    EXPECT_EQ(r.output(u"Gw_Code"_s).toString(), u"70001"_s);
    EXPECT_EQ(r.output(u"CU_MaxValueToConfirm"_s).toLongLong(), 1234565000);
    // A refusal tells nothing about the user.
    EXPECT_TRUE(check(u"clerk"_s, u"x"_s).output(u"User_code"_s).isNull());
}

TEST_P(LoginProcedures, GroupDatesIncludeBothEndsAndTheAdministratorsAlwaysPass)
{
    // Group 70000 gets a range in 2030 that holds none of the days tried below, yet the manager
    // has to be accepted on each of them.
    db->exec(uR"sql(
        UPDATE GroupWorks SET GW_STARTDATE = '2030-01-01 00:00:00', GW_ENDDATE =
        '2030-01-02 00:00:00' WHERE GW_CODE = 70000)sql"_s);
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
        // Ten seconds before midnight is the hardest moment for the end day: 2025-06-10 23:59:50
        // is later than the stored 2025-06-10 00:00:00 and must still pass, while the next day
        // must not. The date is captured by value because the clock function stays in use after
        // this statement.
        server::core::setServerClock([d = c.today] { return QDateTime(d, QTime(23, 59, 50)); });
        EXPECT_EQ(check(u"clerk"_s, u"pw1"_s).returnValue, c.clerk) << c.today.toString().toStdString();
        EXPECT_EQ(check(u"manager"_s, u"boss"_s).returnValue, LoginAccepted);
    }
}

TEST_P(LoginProcedures, DeactivationTouchesOnlyThatUserAndCountsTheAdministratorsLeft)
{
    const engine::ProcResult clerk =
        db->call(u"VX_DeactivateUser;1"_s, {{u"User_Name"_s, EncipherUserName(u"clerk"_s)}});
    EXPECT_EQ(clerk.returnValue, 1);
    EXPECT_EQ(clerk.output(u"ActiveAdministrators"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(uR"sql(SELECT User_Active FROM Users WHERE User_code = 5002)sql"_s).toInt(), 0);
    // Of the six users, 5003 was inactive from the start and 5002 has just become so, which leaves
    // four. 5004 still counts, as deletion is a separate mark.
    EXPECT_EQ(db->scalar(uR"sql(SELECT SUM(User_Active) FROM Users)sql"_s).toInt(),
              4); // 5000, 5004, 5005, 5006
    EXPECT_EQ(check(u"clerk"_s, u"pw1"_s).returnValue, LoginUserInactive);
    // The only administrator: nobody is left to make a user active again.
    EXPECT_EQ(db->call(u"VX_DeactivateUser;1"_s, {{u"User_Name"_s, EncipherUserName(u"manager"_s)}})
                  .output(u"ActiveAdministrators"_s)
                  .toInt(),
              0);
}

TEST_P(LoginProcedures, DefaultLoginAppliesOnlyOnAFirstRunWithTheDefaultPassword)
{
    const auto applies = [this](const char* name, const char* password) {
        return db
            ->call(u"VX_DefaultLoginApplies;1"_s, {{u"User_Name"_s, EncipherUserName(QLatin1String(name))},
                                                   {u"EnteredPass"_s, QLatin1String(password)}})
            .returnValue;
    };
    EXPECT_EQ(applies("manager", "boss"), DefaultLoginDoesNotApply); // real users exist
    // Removes the five ordinary users but keeps the administrator 5000, whose password the next
    // checks need.
    db->exec(uR"sql(DELETE FROM Users WHERE User_code > 5001)sql"_s);
    // Rows on both sides of code 5000, in group 70000, must not count as real users: the default
    // login still applies with them present.
    db->exec(uR"sql(
        INSERT INTO Users (User_code, User_Name, Gw_Code) VALUES (4999, 'x', 70000),
        (5001, 'y', 70000))sql"_s);
    EXPECT_EQ(applies("manager", "boss"), DefaultLoginApplies);
    // The rows are the same as for the accepted call, so only the changed password, and then the
    // changed name, can turn the answer.
    EXPECT_EQ(applies("manager", "changed"), DefaultLoginDoesNotApply);
    EXPECT_EQ(applies("other", "boss"), DefaultLoginDoesNotApply);
}

OUTLET_ON_ALL_ENGINES(LoginProcedures);

} // namespace
