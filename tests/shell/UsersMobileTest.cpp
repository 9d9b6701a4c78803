// The mobile-app access page of a user, opened from the users list, on each engine.

#include "base/ByteCipher.h"
#include "core/access/LoginState.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/shell/AppUserProcedures.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"
#include "shell/UUsers.h"
#include "shell/UUsersMobile.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// Sets up a temporary installation for the engine kind in GetParam(), with a year database that
// holds user 5001 and no Apk_AppUser row. The tests drive the access page either directly or
// through the users list's B_AndroidClick, where queued dialog answers act as the user while the
// click is still running. They then compare the message boxes shown with the rows left in
// Apk_AppUser. The cipher settings, the message sound player and the procedure registry outlive a
// test, so SetUp changes them and TearDown puts them back.
class UsersMobile : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Must be read before the next line replaces the settings; TearDown hands this copy back
        // so that later tests in the same process do not run with the key set here.
        m_cipher = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        server::shell::registerShellServer();
        server::shell::registerAppUserProcedures();
        // The call installs a silent player and returns the one it replaces, which is kept for
        // TearDown.
        m_sound = installMessageSoundPlayer([](MessageSound) {});
        // The database has to exist before the connection is pointed at it, and the connection has
        // to be open before the user rows are written through engineConnection().
        inst.engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        server::shell::createFirstUser(conn.engineConnection(), u"manager"_s, u"pw"_s, {});
        // The tests that open the page from the list rely on this user being the selected one, and
        // the page caption ends with the User_famil given here.
        conn.engineConnection().exec(uR"sql(
            INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code)
            VALUES (5001, 'زهرا کریمی', 'z', 70000))sql"_s);
    }
    void TearDown() override
    {
        server::shell::registerAppUserProcedures(); // a test may have put a fake in its place
        installMessageSoundPlayer(std::move(m_sound));
        setCipherSettings(m_cipher);
    }

    static QStringList texts(ScriptedDialogs& dialogs)
    {
        // The access page itself also goes through the runner, so only message boxes are
        // collected. One box gives one entry however many labels it has, which lets a comparison
        // with a one-element list also prove that no second message appeared.
        QStringList out;
        for (const auto& shown : dialogs.runner().shown())
            if (shown.className == u"TMsgDlgForm")
                out << shown.labels.join(u' ');
        return out;
    }

    // Fills the page and presses OK.
    static testsupport::ScriptedModalRunner::Answer fill(QString begin, QString end, QString mobile,
                                                         QString device, int kind)
    {
        // Captures by value because the answer runs only when the page opens, after fill has
        // returned and its parameters are gone. The cast to a reference throws if a different
        // dialog turns up, instead of writing into the wrong object.
        return [=](QDialog& d) {
            auto& page = dynamic_cast<TFUsersMobile&>(d);
            page.E_BDate->setText(begin);
            page.E_EDate->setText(end);
            page.E_Mobile->setText(mobile);
            page.E_Ime->setText(device);
            page.CB_Kind->setCurrentIndex(kind);
            page.B_OkClick();
            // Hands back the page's own result, so a page that refused its input is not reported
            // as accepted.
            return page.result();
        };
    }

    int rows()
    {
        // Counts the whole table rather than one user's rows, so a row written for the wrong user
        // is noticed too.
        return conn.engineConnection().scalar(uR"sql(SELECT COUNT(*) FROM Apk_AppUser)sql"_s).toInt();
    }

    // Declared before conn, so it is destroyed after it: the connection holds a pointer to this
    // installation's engine.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;

private:
    CipherSettings m_cipher;
    MessageSoundPlayer m_sound;
};

TEST_P(UsersMobile, PageChecksStopAtTheFirstFault)
{
    struct Case {
        const char* begin;
        const char* end;
        const char* mobile;
        const char* device;
        int kind;
        const char* message;
    };
    // Each row spoils one field and keeps the others valid, so the message can be tied to that
    // field. Equal dates are refused like reversed ones: the start must lie strictly before the
    // end. The mobile 09000000000 is what the page shows for a user without access, and it counts
    // as not filled in. The device code 123456789 has nine characters and is refused, while the
    // ten of ABC1234567 pass.
    const Case cases[] = {
        {"14", "1403/12/29", "09121234567", "ABC1234567", 0, "تاریخ شروع دسترسی را صحیح وارد نمایید"},
        {"1403/01/01", "1403/13/01", "09121234567", "ABC1234567", 0,
         "تاریخ پایان دسترسی را درست وارد نمایید."},
        {"1403/05/05", "1403/05/05", "09121234567", "ABC1234567", 0,
         "تاریخ شروع دسترسی باید پیش از تاریخ پایان آن باشد."},
        {"1403/06/01", "1403/05/05", "09121234567", "ABC1234567", 0,
         "تاریخ شروع دسترسی باید پیش از تاریخ پایان آن باشد."},
        {"1403/01/01", "1403/12/29", "09000000000", "ABC1234567", 0, "شماره همراه مورد نظر را وارد نمایید"},
        {"1403/01/01", "1403/12/29", "", "ABC1234567", 0, "شماره همراه مورد نظر را وارد نمایید"},
        {"1403/01/01", "1403/12/29", "09121234567", "123456789", 0, "کد IME دستگاه را وارد نمایید"},
        {"1403/01/01", "1403/12/29", "09121234567", "0", 0, "کد IME دستگاه را وارد نمایید"},
        {"1403/01/01", "1403/12/29", "09121234567", "ABC1234567", -1,
         "لطفاً نوع عملکرد نزم افزار را مشخص نمایید"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new page for each case keeps the result and the field contents of the previous one
        // from leaking in.
        TFUsersMobile page(&conn);
        page.E_BDate->setText(QString::fromUtf8(c.begin));
        page.E_EDate->setText(QString::fromUtf8(c.end));
        page.E_Mobile->setText(QString::fromUtf8(c.mobile));
        page.E_Ime->setText(QString::fromUtf8(c.device));
        page.CB_Kind->setCurrentIndex(c.kind);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        page.B_OkClick();
        EXPECT_EQ(texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        // The page is never run modally here; an accepted page would have set its result inside
        // B_OkClick, so it can be read straight away.
        EXPECT_NE(page.result(), QDialog::Accepted);
        // After complaining about a missing kind the page selects the first entry itself.
        if (c.kind < 0) {
            EXPECT_EQ(page.CB_Kind->currentIndex(), 0);
        }
    }
    // Only digits and Latin letters reach the device box.
    TFUsersMobile page(&conn);
    // validate() takes both arguments by non-const reference, hence the named variables. Invalid,
    // unlike Intermediate, makes a line edit reject the keystroke.
    QString typed = u"AB-12"_s;
    int pos = 0;
    EXPECT_EQ(page.E_Ime->validator()->validate(typed, pos), QValidator::Invalid);
}

TEST_P(UsersMobile, ListButtonCreatesTheAccessThenChangesIt)
{
    TFUsers list(&conn);
    ASSERT_EQ(list.SelectedCode(), u"5001"_s);
    {
        ScriptedDialogs dialogs;
        QString caption;
        bool deleteEnabled = true;
        // Answers are used in the order the dialogs open: this one serves the page, and the MrOk
        // queued below serves the message box that B_OkClick opens while this answer is still
        // running.
        dialogs.answer([&](QDialog& d) {
            auto& page = dynamic_cast<TFUsersMobile&>(d);
            caption = page.L_Caption->text();
            deleteEnabled = page.B_Delete->isEnabled();
            // The defaults have to be checked before fill overwrites them.
            EXPECT_EQ(page.E_Mobile->text(), u"09000000000"_s);
            EXPECT_TRUE(page.CB_Active->isChecked());
            return fill(u"1403/01/01"_s, u"1403/12/30"_s, u"09121234567"_s, u"ABC1234567"_s, 1)(d);
        });
        dialogs.answer(MrOk);
        list.B_AndroidClick();
        EXPECT_EQ(caption, u"دسترسی به صدور فاکتور عمده جهت کاربر : زهرا کریمی"_s);
        EXPECT_FALSE(deleteEnabled);
        EXPECT_EQ(texts(dialogs), QStringList{u"عملیات با موفقیت انجام شد"_s});
    }
    const auto row =
        conn.engineConnection().query(uR"sql(SELECT * FROM Apk_AppUser WHERE AU_UCode = 5001)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    // The page takes Jalali dates and the table stores Gregorian ones: 1403/01/01 becomes
    // 2024-03-20, and 1403/12/30, the last day of a leap year, becomes 2025-03-20. Only the first
    // ten characters are compared, which leaves out the time of day.
    EXPECT_EQ(row.value(0, u"AU_BDate"_s).toString().left(10), u"2024-03-20"_s);
    EXPECT_EQ(row.value(0, u"AU_EDate"_s).toString().left(10), u"2025-03-20"_s);
    EXPECT_EQ(row.value(0, u"AU_ActionKind"_s).toString(), u"F"_s);

    ScriptedDialogs dialogs;
    // The row from the first opening now exists, so the page comes up in editing mode with the
    // stored values converted back. Index 1 was stored as F; switching to index 0 must store D.
    dialogs.answer([&](QDialog& d) {
        auto& page = dynamic_cast<TFUsersMobile&>(d);
        EXPECT_TRUE(page.editing());
        EXPECT_TRUE(page.B_Delete->isEnabled());
        EXPECT_EQ(page.E_BDate->text(), u"1403/01/01"_s);
        EXPECT_EQ(page.E_Ime->text(), u"ABC1234567"_s);
        EXPECT_EQ(page.CB_Kind->currentIndex(), 1);
        page.CB_Kind->setCurrentIndex(0);
        page.CB_Active->setChecked(false);
        page.B_OkClick();
        return page.result();
    });
    dialogs.answer(MrOk);
    list.B_AndroidClick();
    // Still one row: the second OK changed the existing access instead of adding another.
    EXPECT_EQ(rows(), 1);
    const auto changed =
        conn.engineConnection().query(uR"sql(SELECT AU_ActionKind, AU_Active FROM Apk_AppUser)sql"_s);
    EXPECT_EQ(changed.value(0, u"AU_ActionKind"_s).toString(), u"D"_s);
    EXPECT_EQ(changed.value(0, u"AU_Active"_s).toInt(), 0);
}

TEST_P(UsersMobile, ReturnCodesBecomeTheirMessages)
{
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {server::shell::AppUserFailed, "در ایجاد دسترسی اشکال بوجود آمده است."},
        {server::shell::AppUserMobileUsed, "شماره موبایل وارد شده قبلا استفاده شده است"},
        {server::shell::AppUserDeviceUsed, "کد دستگاه انتخاب شده قبلا استفاده شده است"},
        {server::shell::AppUserUserUsed, "کد شخص انتخاب شده قبلا استفاده شده است"},
        {7, "عملیات با موفقیت انجام شد"}, // a code the procedure never answers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Takes the place of the real procedure under the same name, so WriteAccess receives the
        // chosen code without any database work. The code is copied into the lambda because the
        // registry keeps it after this iteration ends.
        engine::procedures().add(u"New_APKAppUser"_s,
                                 [code = c.code](engine::ProcedureContext&) { return code; });
        TFUsersMobile page(&conn);
        page.LoadUser(u"5001"_s, u"زهرا"_s);
        page.E_BDate->setText(u"1403/01/01"_s);
        page.E_EDate->setText(u"1403/12/30"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Called directly, past the checks of B_OkClick, which would refuse the untouched default
        // mobile number. The last case shows that an unknown code such as 7 gets the success text
        // and is still returned unchanged.
        EXPECT_EQ(page.WriteAccess(), c.code);
        EXPECT_EQ(texts(dialogs), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_P(UsersMobile, ADeviceOfAnotherUserIsRefusedByTheServer)
{
    conn.engineConnection().exec(uR"sql(
            INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code)
            VALUES (5002, 'ب', 'b', 70000))sql"_s);
    // Only the device code collides with what user 5001 enters below; the mobile numbers differ,
    // so the answer must be the device message and not the mobile one.
    conn.engineConnection().exec(uR"sql(
        INSERT INTO Apk_AppUser (AU_UCode, AU_Mobile, AU_ImeCode, AU_ActionKind)
        VALUES (5002, '09120000002', 'ABC1234567', 'D'))sql"_s);
    TFUsers list(&conn);
    ScriptedDialogs dialogs;
    dialogs.answer(fill(u"1403/01/01"_s, u"1403/12/30"_s, u"09121234567"_s, u"ABC1234567"_s, 0));
    dialogs.answer(MrOk);
    list.B_AndroidClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"کد دستگاه انتخاب شده قبلا استفاده شده است"_s});
    // The one row is that of user 5002; nothing was written for 5001.
    EXPECT_EQ(rows(), 1);
}

TEST_P(UsersMobile, DeletingTheAccessClosesWithoutWritingItAgain)
{
    // Both dates are filled in so that the page can load the access as an existing one, which is
    // the state in which B_Delete is enabled.
    conn.engineConnection().exec(uR"sql(
            INSERT INTO Apk_AppUser (AU_UCode, AU_BDate, AU_EDate, AU_Mobile, AU_ImeCode,
            AU_ActionKind) VALUES (5001, '2024-03-20 00:00:00', '2025-03-20 00:00:00',
            '09121234567', 'ABC1234567', 'F'))sql"_s);
    TFUsers list(&conn);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& page = dynamic_cast<TFUsersMobile&>(d);
        page.B_DeleteClick();
        return page.result();
    });
    dialogs.answer(MrYes); // sure?
    dialogs.answer(MrOk);  // deleted
    list.B_AndroidClick();
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"آیا مطمئن به حذف دسترسی هستید؟"_s, u"دسترسی کاربر مورد نظر حذف شد"_s}));
    // A page that closed as if OK had been pressed would have put the row back.
    EXPECT_EQ(rows(), 0);
}

OUTLET_ON_FORM_ENGINES(UsersMobile);

} // namespace
