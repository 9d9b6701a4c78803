#include "support/TestInstallation.h"

#include "server/engine/Passwords.h"
#include "server/shell/ShellServer.h"
#include "server/shell/UserProcedures.h"

namespace {

using namespace server::shell;

class UserProcedures : public ::testing::TestWithParam<engine::EngineKind> {
protected:
    void SetUp() override
    {
        registerShellServer();
        registerUserProcedures();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
    }

    int newUser(const QVariant& code, const QString& name, const QString& pass = QStringLiteral("pw"))
    {
        return db->call(QStringLiteral("New_User;1"),
                        {{QStringLiteral("User_code"), code}, {QStringLiteral("User_famil"), QStringLiteral("کاربر")},
                         {QStringLiteral("User_Name"), name}, {QStringLiteral("User_Pass"), pass},
                         {QStringLiteral("Gw_Code"), 1}, {QStringLiteral("User_Note"), QVariant()},
                         {QStringLiteral("User_Active"), true}})
            .returnValue;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(UserProcedures, NewUserAnswersItsCodesAndKeepsOnlyTheHash)
{
    EXPECT_EQ(newUser(QStringLiteral("5001"), QStringLiteral("x1")), NewUserCreated);
    EXPECT_EQ(newUser(5001, QStringLiteral("x2")), NewUserDuplicateCode);
    EXPECT_EQ(newUser(5002, QStringLiteral("x1")), NewUserDuplicateName);
    EXPECT_EQ(newUser(5002, QStringLiteral("X1")), NewUserCreated); // names compare exactly
    EXPECT_EQ(newUser(5003, QString()), NewUserInvalidName);
    EXPECT_EQ(newUser(5003, QString(51, u'a')), NewUserInvalidName);
    EXPECT_EQ(newUser(QStringLiteral("abc"), QStringLiteral("x3")), NewUserFailed);
    EXPECT_EQ(newUser(5003, QStringLiteral("x3"), QStringLiteral("  ")), NewUserFailed);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(), 2);

    const QString hash = db->scalar(QStringLiteral("SELECT User_Pass FROM Users WHERE User_code = 5001")).toString();
    EXPECT_NE(hash, QStringLiteral("pw"));
    EXPECT_TRUE(engine::pwdCompare(QStringLiteral("pw"), hash));
    // A new user sees nothing until his lists are given.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT Vi_Acc FROM Users WHERE User_code = 5001")).isNull());
}

TEST_P(UserProcedures, DeleteMarksTheRowAndRefusesReservedOrDeletedUsers)
{
    ASSERT_EQ(newUser(5001, QStringLiteral("x1")), NewUserCreated);
    const auto del = [&](const QVariant& code) {
        return db->call(QStringLiteral("Del_User;1"), {{QStringLiteral("User_Code"), code}}).returnValue;
    };
    EXPECT_EQ(del(5000), DelUserFailed);
    EXPECT_EQ(del(7777), DelUserFailed);
    EXPECT_EQ(del(QStringLiteral("5001")), DelUserDone);
    EXPECT_EQ(del(5001), DelUserFailed);
    const auto row = db->query(QStringLiteral("SELECT User_IsDelete, User_Active FROM Users WHERE User_code = 5001"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("User_IsDelete")).toInt(), 1);
    EXPECT_EQ(row.value(0, QStringLiteral("User_Active")).toInt(), 0);
}

TEST_P(UserProcedures, EditChecksTheNameAgainstOtherUsersAndHashesTheNewPassword)
{
    ASSERT_EQ(newUser(5001, QStringLiteral("x1")), NewUserCreated);
    ASSERT_EQ(newUser(5002, QStringLiteral("x2")), NewUserCreated);
    const auto edit = [&](int code, const QString& name, const QString& pass) {
        return db->call(QStringLiteral("Edit_User"),
                        {{QStringLiteral("User_code"), code}, {QStringLiteral("User_famil"), QStringLiteral("نو")},
                         {QStringLiteral("User_Name"), name}, {QStringLiteral("User_Pass"), pass},
                         {QStringLiteral("Gw_Code"), QVariant()}, {QStringLiteral("User_Active"), false},
                         {QStringLiteral("User_Note"), QVariant()}})
            .returnValue;
    };
    EXPECT_EQ(edit(5002, QStringLiteral("x1"), QStringLiteral("new")), EditUserDuplicateName);
    EXPECT_EQ(edit(5002, QStringLiteral("x2"), QStringLiteral(" ")), EditUserInvalid);
    EXPECT_EQ(edit(9999, QStringLiteral("x9"), QStringLiteral("new")), EditUserNotFound);
    EXPECT_EQ(edit(5002, QStringLiteral("x2"), QStringLiteral("new")), EditUserDone);
    const auto row = db->query(QStringLiteral("SELECT User_Pass, User_Active, Gw_Code FROM Users WHERE User_code = 5002"));
    EXPECT_TRUE(engine::pwdCompare(QStringLiteral("new"), row.value(0, QStringLiteral("User_Pass")).toString()));
    EXPECT_EQ(row.value(0, QStringLiteral("User_Active")).toInt(), 0);
    EXPECT_TRUE(row.value(0, QStringLiteral("Gw_Code")).isNull());
}

OUTLET_ON_ALL_ENGINES(UserProcedures);

} // namespace
