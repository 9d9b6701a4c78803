// The users list and its entry dialog on a year database, on each engine.

#include "core/access/LoginState.h"
#include "core/base/ByteCipher.h"
#include "core/base/UserNames.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Passwords.h"
#include "server/shell/ShellServer.h"
#include "server/shell/UserProcedures.h"
#include "server/shell/Users.h"
#include "shell/UUsers.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class UsersForm : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        m_cipher = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        server::shell::registerShellServer();
        server::shell::registerUserProcedures();
        m_sound = installMessageSoundPlayer([](MessageSound) {});
        inst.engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(QStringLiteral("Shop_1403"));
        conn.connect();
        server::shell::createFirstUser(conn.engineConnection(), QStringLiteral("manager"), QStringLiteral("pw"), {});
        conn.engineConnection().exec(QStringLiteral("INSERT INTO GroupWorks (GW_CODE, GW_NAME) VALUES (10, 'فروش')"));
    }
    void TearDown() override
    {
        installMessageSoundPlayer(std::move(m_sound));
        setCipherSettings(m_cipher);
        CurrentUserCode.clear();
    }

    // Fills the entry dialog and presses OK.
    static testsupport::ScriptedModalRunner::Answer fill(QString famil, QString name, QString pass, QString pass2,
                                                         bool group = true)
    {
        return [=](QDialog& d) {
            auto& e = dynamic_cast<TFUsers_NE&>(d);
            e.E_Famil->setText(famil);
            e.E_UserName->setText(name);
            e.E_Pass->setText(pass);
            e.E_Pass2->setText(pass2);
            e.CB_Group->setCurrentIndex(group ? 0 : -1);
            e.B_OkClick();
            return e.result();
        };
    }

    QStringList texts(testsupport::ScriptedDialogs& dialogs) const
    {
        QStringList out;
        for (const auto& shown : dialogs.runner().shown())
            if (shown.className == u"TMsgDlgForm")
                out << shown.labels.join(u' ');
        return out;
    }

    int users() { return conn.engineConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM Users")).toInt(); }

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
    dialogs.answer([&](QDialog& d) {
        shownCode = dynamic_cast<TFUsers_NE&>(d).E_Code->text();
        return fill(QStringLiteral("زهرا کریمی"), QStringLiteral("zahra"), QStringLiteral("p1"), QStringLiteral("p1"))(d);
    });
    dialogs.answer(1); // created
    list.B_NewClick();
    EXPECT_EQ(shownCode, QStringLiteral("5001"));
    EXPECT_EQ(texts(dialogs), QStringList{QStringLiteral("کاربر جديد به درستي ايجاد شد")});
    const auto row = conn.engineConnection().query(QStringLiteral("SELECT User_Name, User_Pass FROM Users WHERE User_code = 5001"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(DecipherUserName(row.value(0, QStringLiteral("User_Name")).toString()), QStringLiteral("zahra"));
    EXPECT_TRUE(engine::pwdCompare(QStringLiteral("p1"), row.value(0, QStringLiteral("User_Pass")).toString()));
    EXPECT_EQ(list.SelectedCode(), QStringLiteral("5001"));
    EXPECT_EQ(list.NextUserCode(), QStringLiteral("5002"));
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
    const Case cases[] = {
        {" ", "ali", "p", "p", true, "نام و نام خانوادگي کاربر جديد را وارد کنيد؟"},
        {"علی", " ", "p", "p", true, "نام کاربر وارد کنيد"},
        {"علی", "ADMIN", "p", "p", true, "Cant use this user name. Please select another!"},
        {"علی", "ali", "", "p", true, "رمز ورود کاربر وارد کنيد"},
        {"علی", "ali", "p", "", true, "تکرار مجدد رمز ورود را جهت تاييد درستي آن وارد نماييد"},
        {"علی", "ali", "p", "q", true, "رمزهاي عبوري را که وارد نموده ايد برابر نيستند ، لطفاً آنها را مجدداً وارد نماييد"},
        {"علی", "ali", "p", "p", false, "گروه کاری کاربر را مشخص نمایید."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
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
    dialog.E_Famil->setText(QStringLiteral("علی"));
    dialog.E_UserName->setText(QStringLiteral("admin2"));
    dialog.E_Pass->setText(QStringLiteral("p"));
    dialog.E_Pass2->setText(QStringLiteral("p"));
    dialog.CB_Group->setCurrentIndex(0);
    dialog.B_OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QString persian = QStringLiteral("ع");
    int pos = 0;
    EXPECT_EQ(dialog.E_Pass->validator()->validate(persian, pos), QValidator::Invalid);
}

TEST_P(UsersForm, NameOfADeletedUserCannotBeGivenAgain)
{
    TFUsers list(&conn);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(QStringLiteral("الف"), QStringLiteral("ali"), QStringLiteral("p"), QStringLiteral("p")));
        dialogs.answer(1);
        list.B_NewClick();
    }
    conn.engineConnection().exec(QStringLiteral("UPDATE Users SET User_IsDelete = 1 WHERE User_code = 5001"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(fill(QStringLiteral("ب"), QStringLiteral("ali"), QStringLiteral("p"), QStringLiteral("p")));
    dialogs.answer(1);                     // the refusal
    dialogs.answer(QDialog::Rejected);     // the dialog again: cancelled
    list.B_NewClick();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs).front().startsWith(QStringLiteral("قبلاً كاربري با اين نام")));
    EXPECT_EQ(users(), 2);
}

TEST_P(UsersForm, EditRefusesAnotherUsersNameAndSetsTheNewPassword)
{
    TFUsers list(&conn);
    for (const char* name : {"ali", "reza"}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(QString::fromUtf8(name), QString::fromUtf8(name), QStringLiteral("p"), QStringLiteral("p")));
        dialogs.answer(1);
        list.B_NewClick();
    }
    list.Grid->setCurrentCell(1, 0); // reza
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(fill(QStringLiteral("رضا"), QStringLiteral("ali"), QStringLiteral("n"), QStringLiteral("n")));
    dialogs.answer(1); // duplicate name
    dialogs.answer(fill(QStringLiteral("رضا"), QStringLiteral("reza2"), QStringLiteral("n"), QStringLiteral("n")));
    dialogs.answer(1); // changed
    list.B_EditClick();
    EXPECT_EQ(texts(dialogs), (QStringList{QStringLiteral("نام كاربر پيشنهادي شما تكراري است."),
                                           QStringLiteral("اطلاعات به درستي اصلاح گرديد")}));
    const auto row = conn.engineConnection().query(QStringLiteral("SELECT User_Name, User_Pass FROM Users WHERE User_code = 5002"));
    EXPECT_EQ(DecipherUserName(row.value(0, QStringLiteral("User_Name")).toString()), QStringLiteral("reza2"));
    EXPECT_TRUE(engine::pwdCompare(QStringLiteral("n"), row.value(0, QStringLiteral("User_Pass")).toString()));
}

TEST_P(UsersForm, DeleteRefusesTheLoggedInUserAndLeavesADeletedUserAlone)
{
    TFUsers list(&conn);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(fill(QStringLiteral("الف"), QStringLiteral("ali"), QStringLiteral("p"), QStringLiteral("p")));
        dialogs.answer(1);
        list.B_NewClick();
    }
    CurrentUserCode = QStringLiteral("5001");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(1);
        list.B_DeleteClick();
        EXPECT_EQ(texts(dialogs).back(), QStringLiteral("شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"));
    }
    CurrentUserCode = QStringLiteral("5000");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(1);
        dialogs.answer(1);
        list.B_DeleteClick();
        EXPECT_EQ(texts(dialogs).size(), 3);
        EXPECT_EQ(texts(dialogs).back(), QStringLiteral(" کاربر مورد نظر به درستي حذف شد"));
    }
    EXPECT_EQ(conn.engineConnection().scalar(QStringLiteral("SELECT User_IsDelete FROM Users WHERE User_code = 5001")).toInt(), 1);
    EXPECT_EQ(list.Grid->rowCount(), 1); // a deleted user stays listed
    testsupport::ScriptedDialogs none;     // neither edit nor delete asks anything now
    list.B_EditClick();
    list.B_DeleteClick();
    EXPECT_TRUE(none.runner().shown().empty());
}

OUTLET_ON_ALL_ENGINES(UsersForm);

} // namespace
