/*
 * Creates, deletes and edits users through the stored procedures on each engine, then reads the
 * Users table to see what was kept. Every test has its own new database and makes its users with
 * newUser, whose return code is itself under test. Names are sent as plain text here, since the
 * procedures only store and compare them. Refused calls come before or between accepted ones, so
 * the final rows also show that a refusal changed nothing.
 */
#include "support/TestInstallation.h"

#include "server/engine/Passwords.h"
#include "server/shell/ShellServer.h"
#include "server/shell/UserProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace server::shell;

class UserProcedures : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        registerShellServer();
        registerUserProcedures();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }

    // The code is a QVariant because callers may send a number, digits as text or text that is no
    // number. The user is created active and in group 1, which the delete and edit tests rely on
    // to see a change.
    int newUser(const QVariant& code, const QString& name, const QString& pass = u"pw"_s)
    {
        return db
            ->call(u"New_User;1"_s, {{u"User_code"_s, code},
                                     {u"User_famil"_s, u"کاربر"_s},
                                     {u"User_Name"_s, name},
                                     {u"User_Pass"_s, pass},
                                     {u"Gw_Code"_s, 1},
                                     {u"User_Note"_s, QVariant()},
                                     {u"User_Active"_s, true}})
            .returnValue;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(UserProcedures, NewUserAnswersItsCodesAndKeepsOnlyTheHash)
{
    EXPECT_EQ(newUser(u"5001"_s, u"x1"_s), NewUserCreated);
    // The first user was sent with the text 5001; the number 5001 has to be recognised as the same
    // code.
    EXPECT_EQ(newUser(5001, u"x2"_s), NewUserDuplicateCode);
    // The refusal must leave code 5002 free, because the next call uses it successfully.
    EXPECT_EQ(newUser(5002, u"x1"_s), NewUserDuplicateName);
    EXPECT_EQ(newUser(5002, u"X1"_s), NewUserCreated); // names compare exactly
    EXPECT_EQ(newUser(5003, QString()), NewUserInvalidName);
    EXPECT_EQ(newUser(5003, QString(51, u'a')), NewUserInvalidName);
    EXPECT_EQ(newUser(u"abc"_s, u"x3"_s), NewUserFailed);
    EXPECT_EQ(newUser(5003, u"x3"_s, u"  "_s), NewUserFailed);
    // Only 5001 and 5002 exist: the four calls from the empty name to the blank password, 51
    // characters and a code that is no number among them, added no row.
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Users)sql"_s).toInt(), 2);

    const QString hash =
        db->scalar(uR"sql(SELECT User_Pass FROM Users WHERE User_code = 5001)sql"_s).toString();
    EXPECT_NE(hash, u"pw"_s);
    EXPECT_TRUE(engine::pwdCompare(u"pw"_s, hash));
    // A new user sees nothing until his lists are given.
    EXPECT_TRUE(db->scalar(uR"sql(SELECT Vi_Acc FROM Users WHERE User_code = 5001)sql"_s).isNull());
}

TEST_P(UserProcedures, DeleteMarksTheRowAndRefusesReservedOrDeletedUsers)
{
    ASSERT_EQ(newUser(5001, u"x1"_s), NewUserCreated);
    const auto del = [&](const QVariant& code) {
        return db->call(u"Del_User;1"_s, {{u"User_Code"_s, code}}).returnValue;
    };
    EXPECT_EQ(del(5000), DelUserFailed);
    EXPECT_EQ(del(7777), DelUserFailed);
    EXPECT_EQ(del(u"5001"_s), DelUserDone);
    // The row is still there after the first deletion, so this refusal depends on its mark and not
    // on a missing row.
    EXPECT_EQ(del(5001), DelUserFailed);
    const auto row =
        db->query(uR"sql(SELECT User_IsDelete, User_Active FROM Users WHERE User_code = 5001)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"User_IsDelete"_s).toInt(), 1);
    EXPECT_EQ(row.value(0, u"User_Active"_s).toInt(), 0);
}

TEST_P(UserProcedures, EditChecksTheNameAgainstOtherUsersAndHashesTheNewPassword)
{
    ASSERT_EQ(newUser(5001, u"x1"_s), NewUserCreated);
    ASSERT_EQ(newUser(5002, u"x2"_s), NewUserCreated);
    // Sends no group and an inactive state, the opposite of what newUser stored, so an accepted
    // edit shows in both columns.
    const auto edit = [&](int code, const QString& name, const QString& pass) {
        return db
            ->call(u"Edit_User"_s, {{u"User_code"_s, code},
                                    {u"User_famil"_s, u"نو"_s},
                                    {u"User_Name"_s, name},
                                    {u"User_Pass"_s, pass},
                                    {u"Gw_Code"_s, QVariant()},
                                    {u"User_Active"_s, false},
                                    {u"User_Note"_s, QVariant()}})
            .returnValue;
    };
    EXPECT_EQ(edit(5002, u"x1"_s, u"new"_s), EditUserDuplicateName);
    EXPECT_EQ(edit(5002, u"x2"_s, u" "_s), EditUserInvalid);
    // The name x9 is free and the password valid, leaving the unknown code as the only reason to
    // refuse.
    EXPECT_EQ(edit(9999, u"x9"_s, u"new"_s), EditUserNotFound);
    // The user keeps his own name x2, which must not be taken for a duplicate.
    EXPECT_EQ(edit(5002, u"x2"_s, u"new"_s), EditUserDone);
    const auto row =
        db->query(uR"sql(SELECT User_Pass, User_Active, Gw_Code FROM Users WHERE User_code = 5002)sql"_s);
    EXPECT_TRUE(engine::pwdCompare(u"new"_s, row.value(0, u"User_Pass"_s).toString()));
    EXPECT_EQ(row.value(0, u"User_Active"_s).toInt(), 0);
    EXPECT_TRUE(row.value(0, u"Gw_Code"_s).isNull());
}

OUTLET_ON_ALL_ENGINES(UserProcedures);

} // namespace
