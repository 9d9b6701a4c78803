// The users list and its entry dialog on a year database, on each engine.

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "core/access/LoginState.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Passwords.h"
#include "server/shell/ShellServer.h"
#include "server/shell/UserProcedures.h"
#include "server/shell/Users.h"
#include "shell/ULogin.h"
#include "shell/UUsers.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Each test starts with one user, 5000, and a work group in a new year database. Cipher settings,
// sound player and logged-in user are global to the process, so whatever a test changes is put
// back in TearDown.
class UsersForm : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        m_cipher = cipherSettings();
        // User names are stored enciphered, so writing and reading them back must use the same
        // settings. They are set before the first user is created.
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        server::shell::registerShellServer();
        server::shell::registerUserProcedures();
        m_sound = installMessageSoundPlayer([](MessageSound) {});
        inst.engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        server::shell::createFirstUser(conn.engineConnection(), u"manager"_s, u"pw"_s, {});
        conn.engineConnection().exec(
            uR"sql(INSERT INTO GroupWorks (GW_CODE, GW_NAME) VALUES (10, 'فروش'))sql"_s);
    }
    void TearDown() override
    {
        installMessageSoundPlayer(std::move(m_sound));
        setCipherSettings(m_cipher);
        // The delete test logs a user in through this global; left set, it would reach into later
        // tests.
        CurrentUserCode.clear();
    }

    // Fills the entry dialog and presses OK.
    static testsupport::ScriptedModalRunner::Answer fill(QString famil, QString name, QString pass,
                                                         QString pass2, bool group = true)
    {
        // Captures by value because the answer runs later, when the dialog opens and fill() has
        // long returned. The cast is to a reference, so another dialog coming up in this place
        // throws instead of being filled. A refused OK leaves the dialog's result unaccepted.
        return [=](QDialog& d) {
            auto& e = dynamic_cast<TFUsers_NE&>(d);
            e.E_Famil->setText(famil);
            e.E_UserName->setText(name);
            e.E_Pass->setText(pass);
            e.E_Pass2->setText(pass2);
            // -1 leaves no group chosen.
            e.CB_Group->setCurrentIndex(group ? 0 : -1);
            e.B_OkClick();
            return e.result();
        };
    }

    // Message boxes only: the entry dialog also passes through the runner but is left out, so the
    // counts below are counts of messages.
    QStringList texts(testsupport::ScriptedDialogs& dialogs) const
    {
        QStringList out;
        for (const auto& shown : dialogs.runner().shown())
            if (shown.className == u"TMsgDlgForm")
                out << shown.labels.join(u' ');
        return out;
    }

    // Counts the table, so user 5000 and users marked as deleted are included.
    int users() { return conn.engineConnection().scalar(uR"sql(SELECT COUNT(*) FROM Users)sql"_s).toInt(); }

    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;

private:
    CipherSettings m_cipher;
    MessageSoundPlayer m_sound;
};

TEST_P(UsersForm, FirstUserGetsTheCodeTheDialogShows)
{
    TFUsers list(&conn);
    EXPECT_EQ(list.Grid->rowCount(), 0); // 5000 is never listed
    testsupport::ScriptedDialogs dialogs;
    QString shownCode;
    // Reads the code the dialog offers before OK is pressed, then lets fill() do the rest. The
    // code must be the one the row is stored under.
    dialogs.answer([&](QDialog& d) {
        shownCode = dynamic_cast<TFUsers_NE&>(d).E_Code->text();
        return fill(u"زهرا کریمی"_s, u"zahra"_s, u"p1"_s, u"p1"_s)(d);
    });
    dialogs.answer(1); // created
    list.B_NewClick();
    EXPECT_EQ(shownCode, u"5001"_s);
    EXPECT_EQ(texts(dialogs), QStringList{u"کاربر جديد به درستي ايجاد شد"_s});
    const auto row = conn.engineConnection().query(
        uR"sql(SELECT User_Name, User_Pass FROM Users WHERE User_code = 5001)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    // The stored name has to be deciphered before it can be compared, and the password is checked
    // through pwdCompare, not by equality of text.
    EXPECT_EQ(DecipherUserName(row.value(0, u"User_Name"_s).toString()), u"zahra"_s);
    EXPECT_TRUE(engine::pwdCompare(u"p1"_s, row.value(0, u"User_Pass"_s).toString()));
    // The new user becomes the selected row; tests that go on to delete without choosing a row
    // depend on it.
    EXPECT_EQ(list.SelectedCode(), u"5001"_s);
    EXPECT_EQ(list.NextUserCode(), u"5002"_s);
}

TEST_P(UsersForm, EntryChecksStopAtTheFirstFault)
{
    struct Case {
        const char* famil;
        const char* name;
        const char* pass;
        const char* pass2;
        bool group;
        const char* message;
    };
    // Each row spoils one point and the order of the checks shows in the message. With the
    // password empty and the repeat "p" the two also differ, yet the empty password is reported,
    // so that check comes before the comparison. A single space counts as empty, and ADMIN in
    // capitals is refused too.
    const Case cases[] = {
        {" ", "ali", "p", "p", true, "نام و نام خانوادگي کاربر جديد را وارد کنيد؟"},
        {"علی", " ", "p", "p", true, "نام کاربر وارد کنيد"},
        {"علی", "ADMIN", "p", "p", true, "Cant use this user name. Please select another!"},
        {"علی", "ali", "", "p", true, "رمز ورود کاربر وارد کنيد"},
        {"علی", "ali", "p", "", true, "تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"},
        {"علی", "ali", "p", "q", true,
         "رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"},
        {"علی", "ali", "p", "p", false, "گروه کاری کاربر را مشخص نمایید."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new dialog for each case, with OK called directly; its result is not Accepted to begin
        // with and must stay so.
        TFUsers_NE dialog(&conn);
        dialog.E_Famil->setText(QString::fromUtf8(c.famil));
        dialog.E_UserName->setText(QString::fromUtf8(c.name));
        dialog.E_Pass->setText(QString::fromUtf8(c.pass));
        dialog.E_Pass2->setText(QString::fromUtf8(c.pass2));
        dialog.CB_Group->setCurrentIndex(c.group ? 0 : -1);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        dialog.B_OkClick();
        EXPECT_EQ(texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // A longer name that holds "admin" is a name like any other; a Persian letter cannot be typed.
    TFUsers_NE dialog(&conn);
    dialog.E_Famil->setText(u"علی"_s);
    dialog.E_UserName->setText(u"admin2"_s);
    dialog.E_Pass->setText(u"p"_s);
    dialog.E_Pass2->setText(u"p"_s);
    dialog.CB_Group->setCurrentIndex(0);
    dialog.B_OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // setText() does not go through the validator, so the validator is asked directly. It takes
    // its text and position by reference, hence the two variables.
    QString persian = u"ع"_s;
    int pos = 0;
    EXPECT_EQ(dialog.E_Pass->validator()->validate(persian, pos), QValidator::Invalid);
}

TEST_P(UsersForm, NameOfADeletedUserCannotBeGivenAgain)
{
    TFUsers list(&conn);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(u"الف"_s, u"ali"_s, u"p"_s, u"p"_s));
        dialogs.answer(1);
        list.B_NewClick();
    }
    // Deleting only sets a flag. The row and its name stay in the table, and the name check must
    // still find them.
    conn.engineConnection().exec(uR"sql(UPDATE Users SET User_IsDelete = 1 WHERE User_code = 5001)sql"_s);
    testsupport::ScriptedDialogs dialogs;
    // The refusal comes after the dialog has closed with OK, and the dialog then opens again. It
    // has to be cancelled here, or the script would run out of answers.
    dialogs.answer(fill(u"ب"_s, u"ali"_s, u"p"_s, u"p"_s));
    dialogs.answer(1);                 // the refusal
    dialogs.answer(QDialog::Rejected); // the dialog again: cancelled
    list.B_NewClick();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs).front().startsWith(u"قبلاً كاربري با اين نام"_s));
    // User 5000 and the deleted 5001; the refused one was not added.
    EXPECT_EQ(users(), 2);
}

TEST_P(UsersForm, EditRefusesAnotherUsersNameAndSetsTheNewPassword)
{
    TFUsers list(&conn);
    // Gives ali code 5001 and reza 5002, in grid rows 0 and 1. Each creation uses up two answers,
    // the dialog and its message.
    for (const char* name : {"ali", "reza"}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(QString::fromUtf8(name), QString::fromUtf8(name), u"p"_s, u"p"_s));
        dialogs.answer(1);
        list.B_NewClick();
    }
    list.Grid->setCurrentCell(1, 0); // reza
    testsupport::ScriptedDialogs dialogs;
    // The first try takes ali's name and is refused, which opens the dialog again; the second,
    // with a free name, is saved. Answers are used in this order, so each message needs its own
    // between the dialogs.
    dialogs.answer(fill(u"رضا"_s, u"ali"_s, u"n"_s, u"n"_s));
    dialogs.answer(1); // duplicate name
    dialogs.answer(fill(u"رضا"_s, u"reza2"_s, u"n"_s, u"n"_s));
    dialogs.answer(1); // changed
    list.B_EditClick();
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"نام كاربر پيشنهادي شما تكراري است."_s, u"اطلاعات به درستي اصلاح گرديد"_s}));
    const auto row = conn.engineConnection().query(
        uR"sql(SELECT User_Name, User_Pass FROM Users WHERE User_code = 5002)sql"_s);
    EXPECT_EQ(DecipherUserName(row.value(0, u"User_Name"_s).toString()), u"reza2"_s);
    EXPECT_TRUE(engine::pwdCompare(u"n"_s, row.value(0, u"User_Pass"_s).toString()));
}

TEST_P(UsersForm, DeactivatingTheLastActiveAdministratorSaysSoAndEndsTheProgram)
{
    // Two administrators besides 5000, which is taken out of office first; the first deactivation
    // leaves one, the second none.
    auto& db = conn.engineConnection();
    db.exec(uR"sql(UPDATE Users SET User_Active = 0 WHERE User_code = 5000)sql"_s);
    // Inserted directly, without passwords, but with enciphered names, since that is the form in
    // which the program stores them.
    for (const char* code : {"5001", "5002"})
        db.exec(
            uR"sql(INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, User_Active, User_IsDelete)
                       VALUES (:C, :C, :N, :G, 1, 0))sql"_s,
            {{u"C"_s, QString::fromLatin1(code)},
             {u"N"_s, EncipherUserName(u"admin"_s + QString::fromLatin1(code))},
             {u"G"_s, server::shell::kAdministratorsGroup}});
    int ended = 0;
    const auto keep = TFUsers::EndProgram;
    // The hook is static and would end the test program, so it counts instead. It refers to a
    // local variable and must be set back before the test returns.
    TFUsers::EndProgram = [&] { ++ended; };
    TFUsers list(&conn);
    const auto deactivate = [](QDialog& d) {
        auto& e = dynamic_cast<TFUsers_NE&>(d);
        e.CB_State->setCurrentIndex(1);
        // The entry checks refuse an empty password, so one is given even though only the state is
        // to change.
        e.E_Pass->setText(u"p"_s);
        e.E_Pass2->setText(u"p"_s);
        e.B_OkClick();
        return e.result();
    };
    // The cases build on each other: ends is the running total, and the second row leaves no
    // administrator only because the first has already made 5001 inactive.
    const struct {
        int row;
        int ends;
        QStringList said;
    } cases[] = {
        {0, 0, {u"اطلاعات به درستي اصلاح گرديد"_s}},
        {1, 1, {u"اطلاعات به درستي اصلاح گرديد"_s, kNoAdministratorLeft}},
    };
    for (const auto& c : cases) {
        list.Grid->setCurrentCell(c.row, 0);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(deactivate);
        // One answer for each message expected; with kNoAdministratorLeft the second case needs
        // two.
        for (int i = 0; i < c.said.size(); ++i)
            dialogs.answer(1);
        list.B_EditClick();
        EXPECT_EQ(ended, c.ends) << c.row;
        EXPECT_EQ(texts(dialogs), c.said) << c.row;
    }
    TFUsers::EndProgram = keep;
}

TEST_P(UsersForm, DeleteRefusesTheLoggedInUserAndLeavesADeletedUserAlone)
{
    TFUsers list(&conn);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(u"الف"_s, u"ali"_s, u"p"_s, u"p"_s));
        dialogs.answer(1);
        list.B_NewClick();
    }
    // Makes the selected user the logged-in one. The question is still asked first, and the
    // refusal follows the Yes.
    CurrentUserCode = u"5001"_s;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(1);
        list.B_DeleteClick();
        EXPECT_EQ(texts(dialogs).back(),
                  u"شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"_s);
    }
    CurrentUserCode = u"5000"_s;
    {
        testsupport::ScriptedDialogs dialogs;
        // Three boxes this time, the delete question among them; the number is checked below along
        // with the text of the last.
        dialogs.answer(MrYes);
        dialogs.answer(1);
        dialogs.answer(1);
        list.B_DeleteClick();
        EXPECT_EQ(texts(dialogs).size(), 3);
        EXPECT_EQ(texts(dialogs).back(), u" کاربر مورد نظر به درستي حذف شد"_s);
    }
    // The row is still there and only marked, which is why its name stays taken.
    EXPECT_EQ(conn.engineConnection()
                  .scalar(uR"sql(SELECT User_IsDelete FROM Users WHERE User_code = 5001)sql"_s)
                  .toInt(),
              1);
    EXPECT_EQ(list.Grid->rowCount(), 1); // a deleted user stays listed
    testsupport::ScriptedDialogs none;   // neither edit nor delete asks anything now
    // The deleted user is still the selected row. No answers are scripted, so both clicks have to
    // return without opening a dialog.
    list.B_EditClick();
    list.B_DeleteClick();
    EXPECT_TRUE(none.runner().shown().empty());
}

OUTLET_ON_FORM_ENGINES(UsersForm);

} // namespace
