/*
 * Drives the login dialog through scripted message boxes against a workstation that has its own
 * company, year database and users. SetUp builds the database and points the globals FDM0 and FDM1
 * at modules the fixture owns; makeForm then shows a fresh dialog and attempt types into it, so
 * makeForm has to come first. A login is judged by the messages it showed, by the dialog's result
 * and EndReason, and by the global login values it left behind. Those values, the server clock and
 * the module pointers are shared by the whole process, so TearDown resets them before the next
 * test.
 */
#include "../core/TestWorkstation.h"

#include "base/UserNames.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "server/company/CompanyOptionTables.h"
#include "server/core/ConnectionProcedures.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"
#include "shell/ULogin.h"
#include "support/KeyTyping.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// The texts are compared by code point, so their spelling is part of the expectation: Arabic and
// Persian forms of yeh and kaf are mixed, and double or trailing spaces count. Tidying one of them
// makes expectMessages fail although it looks the same on screen.
const QString kEnterName = u"نام کاربر وارد کنيد"_s;
const QString kEnterPassword = u"رمز ورود کاربر وارد کنيد"_s;
const QString kWrongData = u"اطلاعات داده شده اشتباه مي باشد!!!"_s;
const QString kWrongPassword = u"رمز عبور وارد شده اشتباه مي باشد!!"_s;
// Holds the typed name, so it fits only attempts made as clerk; the administrator's test uses a
// shorter piece of the text with its own name in it.
const QString kPasswordWarning = u"سعي بر ورود غير مجاز به سيستم با نام کاربري  clerk !!! "_s;
// The exclamation mark directly after the last word keeps this from matching inside
// kPasswordWarning, where the sentence goes on with the user name.
const QString kNameWarning = u"سعي بر ورود غير مجاز به سيستم!"_s;
const QString kDeactivated = u"کد کاربري شما عير فعال شد"_s;
const QString kSecondSession = u"هم اكنون كاربر ديگري با نام كاربري و كلمه عبور شما به سيستم وارد شده است."_s;
const QString kInactive = u"کاربر محترم شما در حال حاضر در سيستم به صورت غير فعال معرفي شده ايد!!!"_s;
const QString kNoGroup = u"کاربر محترم ، شما به هيچ قسمت از برنامه دسترسي نداريد!!!"_s;
const QString kOutOfDates = u"کاربر محترم شما در حال حاضر شرايط استفاده از برنامه را دارا نمي باشيد!!!"_s;

// The group 70001 may work from the 1st to the 10th of June 2025.
const QDate kInDates(2025, 6, 5);

// Owns everything a login touches. The parameter is the engine kind, handed to TestWorkstation in
// SetUp. Four users cover the outcomes: manager (code 5000), an active clerk, an inactive one, and
// one whose group has no row.
class LoginTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        // The server-side procedures and option tables are registered before the workstation, the
        // company and the year are created on top of them.
        server::core::registerConnectionProcedures();
        server::company::registerCompanyOptionTables();
        server::shell::registerShellServer();
        ws = std::make_unique<TestWorkstation>(GetParam());
        setToday(kInDates);
        coId = ws->addCompany(u"فروشگاه نمونه"_s);
        // A fiscal year that holds today, so the year connection tells nothing at connect.
        const QDate today = QDate::currentDate();
        // The Persian year begins around 21 March, so its number is the Gregorian year minus 621
        // from that day on and minus 622 before it: 5 June 2025 gives 1404, 1 February 2025 gives
        // 1403. This takes the real date, not the day pinned by setToday, so the database name
        // changes with the day the test runs.
        const int sall = today >= QDate(today.year(), 3, 21) ? today.year() - 621 : today.year() - 622;
        dbName = u"Shop_%1"_s.arg(sall);
        const int yearId = ws->addYear(coId, sall, dbName);
        ws->setActive(coId, yearId, yearId, yearId);
        ws->master()->exec(uR"sql(INSERT INTO Co_Options (Co_Id, TimeToLock) VALUES (:Co, 15))sql"_s,
                           {{u"Co"_s, coId}});
        dm0 = ws->createFDM0();
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        // The year connection is expected to be open after this call, so the company, its year,
        // the active selection and both global pointers are in place beforehand.
        dm1->DataModuleCreate();
        ASSERT_TRUE(dm1->MSConnection1->connected());

        auto db = year();
        server::shell::createFirstUser(*db, u"manager"_s, u"boss"_s, u"مدیر"_s);
        // The UPDATE has no WHERE clause and therefore has to run before the INSERT: it moves the
        // groups present by then to two days in 2020, while 70001 keeps its June dates. That lets
        // the administrator's case show a login on a day outside the group's dates.
        db->execScript(uR"sql(
                UPDATE GroupWorks SET GW_STARTDATE = '2020-01-01 00:00:00', GW_ENDDATE = '2020-01-02 00:00:00';INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_STARTDATE, GW_ENDDATE, GW_SeeOptionMenu) VALUES
                (70001, 'clerks', '2025-06-01 00:00:00', '2025-06-10 00:00:00', 1);INSERT INTO Group_Access (GW_CODE, AC_CODE) VALUES (70001, '101001'), (70001, '40020101');)sql"_s);
        addUser(5002, "clerk", "pw1", 70001, true);
        addUser(5003, "idle", "pw2", 70001, false);
        // No row for group 69999 is inserted, so this user has a valid password and an active flag
        // and still fails, at the group lookup.
        addUser(5004, "lost", "pw3", 69999, true);
        ResetAccess();
        ClearLoginState();
    }
    void TearDown() override
    {
        // The form goes first, while the modules it works with still exist. Each global pointer is
        // cleared before its module is destroyed, so nothing can reach a dead module through it,
        // and the workstation goes after both.
        form.reset();
        server::core::setServerClock({});
        FDM1 = nullptr;
        dm1.reset();
        FDM0 = nullptr;
        dm0.reset();
        ws.reset();
        ClearLoginState();
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        IsAdminGroup = 0;
        CoOptions = CompanyOptions{};
    }

    std::unique_ptr<engine::Connection> year() { return ws->inst->connect(dbName); }

    void setToday(QDate d)
    {
        // Noon, not midnight, makes the date limits meaningful: on 10 June the clock reads 12:00
        // while the group's end is stored as 00:00 of that day, and the login is still expected to
        // pass. The end date thus counts as a whole day.
        server::core::setServerClock([d] { return QDateTime(d, QTime(12, 0)); });
    }

    void addUser(int code, const char* name, const char* password, int group, bool active)
    {
        // The name is stored enciphered and the password as a hash, the forms the login has to
        // match against typed text. The limit of 25000000 comes back as 2500 in
        // UserMaxValueToConfirm after a login, a factor of 10000.
        year()->exec(uR"sql(
            INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code,
            User_Active, CU_MaxValueToConfirm, Vi_Anbar, Vi_Bank) VALUES (:Code, :Famil,
            :Name, :Pass, :Group, :Active, 25000000, '1,2', 'ALL'))sql"_s,
                     {{u"Code"_s, code},
                      {u"Famil"_s, u"کاربر %1"_s.arg(code)},
                      {u"Name"_s, EncipherUserName(QLatin1String(name))},
                      {u"Pass"_s, engine::pwdEncrypt(QLatin1String(password))},
                      {u"Group"_s, group},
                      {u"Active"_s, active ? 1 : 0}});
    }

    int active(int code)
    {
        return year()
            ->scalar(uR"sql(SELECT User_Active FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, code}})
            .toInt();
    }

    // Replaces the earlier dialog, which is how a test starts again with fresh failure counters.
    // The hooks are set before FormShow so that calls made while showing are caught too.
    // statusText and background are not cleared here and keep the last value a hook delivered.
    TFLogin& makeForm()
    {
        form = std::make_unique<TFLogin>();
        form->Hooks.showUserName = [this](const QString& t) { statusText = t; };
        form->Hooks.setBackgroundVisible = [this](bool v) { background = v; };
        form->FormShow();
        return *form;
    }

    // Types the two boxes and presses "ورود"; the messages it showed.
    QStringList attempt(ScriptedDialogs& dialogs, const QString& name, const QString& password, int answers)
    {
        // Remembers how many messages were there already, so one ScriptedDialogs can serve many
        // attempts and only the new messages are returned. The answers are queued before the click
        // because the message boxes open, and need their reply, while B_VorodClick is still
        // running.
        const std::size_t before = dialogs.shown().size();
        for (int i = 0; i < answers; ++i)
            dialogs.answer(MrOk);
        form->E_UserName->setText(name);
        form->E_Password->setText(password);
        form->B_VorodClick();
        QStringList out;
        for (std::size_t i = before; i < dialogs.shown().size(); ++i)
            out << dialogs.shown()[i].labels.join(u" | "_s);
        return out;
    }

    // An unreadable log gives an empty string, the same as an empty log, so a caller that looks
    // for the absence of a text must first check that something was read.
    QString log() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFLogin> form;
    QString statusText;
    std::optional<bool> background;
    int coId = 0;
    QString dbName;
};

// Open means the dialog still waits for another try, Accepted that the user is in, Ended that the
// dialog gave a reason to end the program.
enum class Outcome { Open, Accepted, Ended };

struct Attempt {
    const char* name;
    const char* password;
    QStringList messages; // each shown message contains its text, in order
    Outcome outcome;
    int errName, errPass;
};

void expectMessages(const QStringList& shown, const QStringList& expected, const char* what)
{
    // The sizes must agree before the loop indexes shown by the positions of expected. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_EQ(shown.size(), expected.size()) << what << ": " << shown.join(u" // "_s).toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(shown[i].contains(expected[i])) << what << ": " << shown[i].toStdString();
}

Outcome outcomeOf(const TFLogin& f)
{
    // Acceptance is tested first; a dialog that was not accepted is told apart only by EndReason,
    // so an empty reason reads as still open.
    if (f.result() == QDialog::Accepted)
        return Outcome::Accepted;
    return f.EndReason.isEmpty() ? Outcome::Open : Outcome::Ended;
}

// Follows both counters through one dialog. An empty box changes neither. Two unknown names bring
// ErrName to 2, and the first known name sets it back to 0. For clerk ErrPass goes 1, 2, falls to
// 1 when idle is tried, then runs 1, 2, 3, 4: the third failure adds a warning, the fourth
// deactivates the user. The last password is idle's real one, which is still wrong for clerk.
TEST_P(LoginTest, CountsFailuresInOneDialogAndDeactivatesAfterTheFourthWrongPassword)
{
    ScriptedDialogs dialogs;
    makeForm();
    const Attempt attempts[] = {
        {"", "x", {kEnterName}, Outcome::Open, 0, 0},
        {"clerk", "   ", {kEnterPassword}, Outcome::Open, 0, 0},
        {"nobody", "pw1", {kWrongData}, Outcome::Open, 1, 0},
        {"clerk ", "pw1", {kWrongData}, Outcome::Open, 2, 0},    // looked up as typed: not found
        {"clerk", "bad", {kWrongPassword}, Outcome::Open, 0, 1}, // a known name clears the name count
        {"clerk", "bad", {kWrongPassword}, Outcome::Open, 0, 2},
        {"idle", "bad", {kWrongPassword}, Outcome::Open, 0, 1}, // another name starts again
        {"clerk", "bad", {kWrongPassword}, Outcome::Open, 0, 1},
        {"clerk", "bad", {kWrongPassword}, Outcome::Open, 0, 2},
        {"clerk", "bad", {kWrongPassword, kPasswordWarning}, Outcome::Open, 0, 3},
        {"clerk", "pw2", {kWrongPassword, kDeactivated}, Outcome::Ended, 0, 4},
    };
    for (const Attempt& a : attempts) {
        const int answers = int(a.messages.size());
        expectMessages(attempt(dialogs, QLatin1String(a.name), QLatin1String(a.password), answers),
                       a.messages, a.name);
        EXPECT_EQ(outcomeOf(*form), a.outcome) << a.name;
        EXPECT_EQ(form->ErrName, a.errName) << a.name;
        EXPECT_EQ(form->ErrPass, a.errPass) << a.name;
    }
    // Only the user who reached the fourth failure loses the active flag; the administrator and
    // the user who was never tried keep theirs.
    EXPECT_EQ(active(5002), 0);
    EXPECT_EQ(active(5000), 1);
    EXPECT_EQ(active(5003), 0); // was inactive already
    EXPECT_EQ(active(5004), 1);
    EXPECT_TRUE(CurrentUserCode.isEmpty());
    EXPECT_EQ(CurrentUserSpid, 0);
}

// Unknown names are counted across different names, unlike wrong passwords: a, c and e make three,
// and the third shows the warning as a second message and ends the dialog.
TEST_P(LoginTest, ThreeFailedIdentificationsEndTheProgram)
{
    ScriptedDialogs dialogs;
    makeForm();
    expectMessages(attempt(dialogs, "a", "b", 1), {kWrongData}, "1");
    expectMessages(attempt(dialogs, "c", "d", 1), {kWrongData}, "2");
    EXPECT_EQ(outcomeOf(*form), Outcome::Open);
    expectMessages(attempt(dialogs, "e", "f", 2), {kWrongData, kNameWarning}, "3");
    EXPECT_EQ(outcomeOf(*form), Outcome::Ended);
}

// One login on one pinned day. An empty message stands for acceptance without any message, in
// which case userCode is the code expected in CurrentUserCode; for a refusal it stays empty.
struct StateCase {
    const char* what;
    const char* name;
    const char* password;
    QDate today;
    QString message; // empty: accepted
    QString userCode;
};

TEST_P(LoginTest, ChecksTheUsersStateAndGroupDatesAfterThePassword)
{
    const StateCase cases[] = {
        {"inactive user", "idle", "pw2", kInDates, kInactive, {}},
        {"group not found", "lost", "pw3", kInDates, kNoGroup, {}},
        {"before the group's dates", "clerk", "pw1", QDate(2025, 5, 31), kOutOfDates, {}},
        {"on the group's first day", "clerk", "pw1", QDate(2025, 6, 1), {}, u"5002"_s},
        {"on the group's last day", "clerk", "pw1", QDate(2025, 6, 10), {}, u"5002"_s},
        {"after the group's dates", "clerk", "pw1", QDate(2025, 6, 11), kOutOfDates, {}},
        {"the administrators whatever the dates", "manager", "boss", QDate(2025, 6, 11), {}, u"5000"_s},
    };
    for (const StateCase& c : cases) {
        ScriptedDialogs dialogs;
        setToday(c.today);
        // An accepted case leaves its user code in the globals, so without this a following
        // refusal would find the code of the user before it.
        ClearLoginState();
        dm1->MSConnection1->disconnect(); // as a lock leaves it, so every case starts alone
        makeForm();
        const QStringList shown =
            attempt(dialogs, QLatin1String(c.name), QLatin1String(c.password), c.message.isEmpty() ? 0 : 1);
        expectMessages(shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message}, c.what);
        EXPECT_EQ(outcomeOf(*form), c.message.isEmpty() ? Outcome::Accepted : Outcome::Open) << c.what;
        EXPECT_EQ(CurrentUserCode, c.userCode) << c.what;
        if (!c.message.isEmpty()) {
            // A refusal for the user's state leaves the dialog open with both boxes emptied, so
            // the next person starts from nothing.
            EXPECT_TRUE(form->E_UserName->text().isEmpty()) << c.what;
            EXPECT_TRUE(form->E_Password->text().isEmpty()) << c.what;
            // Nothing was connected for the refused user.
            for (const engine::SessionRow& s : ws->inst->engine().sessions())
                EXPECT_NE(s.userCode, QLatin1String("5002")) << c.what;
        }
    }
    EXPECT_EQ(background, std::optional<bool>(false)); // the last login was the reserved user 5000
}

TEST_P(LoginTest, SuccessLeavesTheLoginValuesRightsAndTheUsersSession)
{
    ScriptedDialogs dialogs;
    makeForm();
    // Login has to overwrite this flag, not merely leave it alone: clerk is in an ordinary group,
    // so 0 is expected afterwards.
    IsAdminGroup = 1; // as an administrator's earlier login would have left it
    expectMessages(attempt(dialogs, "clerk", "pw1", 0), {}, "login");
    ASSERT_EQ(outcomeOf(*form), Outcome::Accepted);

    EXPECT_EQ(CurrentUserCode, u"5002"_s);
    EXPECT_EQ(CurrentUserFullName, u"کاربر 5002"_s);
    EXPECT_EQ(statusText, u"نام کاربر: کاربر 5002"_s);
    EXPECT_EQ(UserMaxValueToConfirm, 2500);
    EXPECT_EQ(UserKalaVisibility, u"5002"_s);
    EXPECT_EQ(UserAccVisibility, u"5002"_s);
    EXPECT_EQ(UserAnbarVisibility, u"1,2"_s);
    EXPECT_EQ(UserBankVisibility, u"ALL"_s);
    EXPECT_TRUE(UserSandoghVisibility.isEmpty());
    EXPECT_EQ(CurrentAccess, AccessFromRightCodes({"101001", "40020101"}));
    EXPECT_EQ(GroupWorkFlags, 2);
    EXPECT_EQ(IsAdminGroup, 0);
    EXPECT_EQ(background, std::optional<bool>(true));

    // The year connection is the user's own session, with the installation's credentials.
    ASSERT_TRUE(dm1->MSConnection1->connected());
    EXPECT_EQ(CurrentUserSpid, dm1->MSConnection1->sessionId());
    // Counting the matching rows proves the checks inside the loop ran at all; with no session of
    // that id they would be skipped without a failure. The database name is compared in lower
    // case, so its letter case does not matter.
    int mine = 0;
    for (const engine::SessionRow& s : ws->inst->engine().sessions())
        if (s.spid == CurrentUserSpid) {
            ++mine;
            EXPECT_EQ(s.userCode, u"5002"_s);
            EXPECT_EQ(s.database.toLower(), dbName.toLower());
        }
    EXPECT_EQ(mine, 1);

    QVariant lastRun;
    ReadSetting(SettingKind::Date, u"LastDateOfRunApp"_s, lastRun);
    // Compared with the real time, while the server clock stands at noon on 5 June 2025, so a
    // value taken from the pinned clock would fail on any other day.
    EXPECT_LT(qAbs(lastRun.toDateTime().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_P(LoginTest, ASecondSessionOfTheUserIsRefusedAndEnded)
{
    // The user works on another workstation already.
    auto other = ws->inst->connect(dbName, engine::SessionInfo{u"5002"_s, u"outlet"_s, u"till-2"_s});
    ScriptedDialogs dialogs;
    makeForm();
    expectMessages(attempt(dialogs, "clerk", "pw1", 1), {kSecondSession}, "second");
    EXPECT_EQ(outcomeOf(*form), Outcome::Ended);
    EXPECT_TRUE(CurrentUserCode.isEmpty());
    EXPECT_EQ(CurrentAccess.F_FO_Access, AccessToAmaliat{});
    EXPECT_FALSE(dm1->MSConnection1->connected());
    int sessions = 0;
    for (const engine::SessionRow& s : ws->inst->engine().sessions())
        if (s.userCode == QLatin1String("5002"))
            ++sessions;
    EXPECT_EQ(sessions, 1); // only the other workstation's; the refused one is gone
}

TEST_P(LoginTest, ALockedUserLogsInAgainWithoutMeetingTheirOldSession)
{
    {
        // The inner scope ends the first ScriptedDialogs before the second one is made, so the two
        // never overlap.
        ScriptedDialogs dialogs;
        makeForm();
        attempt(dialogs, "clerk", "pw1", 0);
        ASSERT_EQ(outcomeOf(*form), Outcome::Accepted);
    }
    dm1->MSConnection1->disconnect(); // what the lock does
    ScriptedDialogs dialogs;
    makeForm();
    expectMessages(attempt(dialogs, "clerk", "pw1", 0), {}, "again");
    EXPECT_EQ(outcomeOf(*form), Outcome::Accepted);
}

TEST_P(LoginTest, NoPasswordReachesTheLog)
{
    {
        ScriptedDialogs dialogs;
        makeForm();
        attempt(dialogs, "clerk", "Wr0ngSecret", 1);
        // A server error on the way goes to the application's handler and the log.
        year()->exec(uR"sql(DROP TABLE Group_Access)sql"_s);
        attempt(dialogs, "clerk", "pw1", 1);
        EXPECT_NE(outcomeOf(*form), Outcome::Accepted);
        EXPECT_TRUE(CurrentUserCode.isEmpty());
        EXPECT_EQ(CurrentUserSpid, 0);
    }
    const QString text = log();
    // An empty log would pass the search below without proving anything.
    EXPECT_FALSE(text.isEmpty());
    for (const char* secret : {"Wr0ngSecret", "pw1", "boss"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
}

TEST_P(LoginTest, DefaultNameAndPasswordPrefillOnlyAFirstRun)
{
    {
        // QSettings writes its values out at the latest when it is destroyed, so the scope closes
        // before a dialog reads the file.
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        ini.setValue(u"Login/DefaultUserName"_s, u"manager"_s);
        WriteProtectedIniSetting(ini, u"Login"_s, u"DefaultUserPassword"_s, u"boss"_s);
    }
    makeForm(); // real users exist
    EXPECT_TRUE(form->E_UserName->text().isEmpty());
    EXPECT_TRUE(form->E_Password->text().isEmpty());

    year()->exec(uR"sql(DELETE FROM Users WHERE User_code <> 5000)sql"_s);
    makeForm();
    EXPECT_EQ(form->E_UserName->text(), u"manager"_s);
    EXPECT_EQ(form->E_Password->text(), u"boss"_s);

    // No WHERE is needed, since only user 5000 is left. The stored default no longer opens that
    // account, so it is not offered.
    year()->exec(uR"sql(UPDATE Users SET User_Pass = :P)sql"_s, {{u"P"_s, engine::pwdEncrypt("new")}});
    makeForm(); // the default password was changed
    EXPECT_TRUE(form->E_UserName->text().isEmpty());
}

TEST_P(LoginTest, BoxesTakeTheLoginCharactersAndSayARefusedOne)
{
    makeForm();
    const struct {
        const char* what;
        QString typed, text;
        int refusals;
    } cases[] = {
        {"the rule's characters", u"user_1.a@b#%*"_s, u"user_1.a@b#%*"_s, 0},
        {"Persian digits typed on the Persian layout", u"boss۱۲"_s, u"boss12"_s, 0},
        {"a hyphen, said", u"bo-ss"_s, u"boss"_s, 1},
        {"Persian letters, each said", u"کا"_s, QString(), 2},
    };
    for (const auto& c : cases)
        for (QLineEdit* box : {form->E_UserName, form->E_Password}) {
            SCOPED_TRACE(c.what);
            ScriptedDialogs dialogs;
            for (int i = 0; i < c.refusals; ++i)
                dialogs.answer(MrOk);
            box->clear();
            testsupport::typeKeys(box, c.typed);
            EXPECT_EQ(box->text(), c.text);
            EXPECT_EQ(int(dialogs.shown().size()), c.refusals);
        }
    EXPECT_EQ(form->E_Password->maxLength(), 50);
}

// The third failure warns with the name manager. The fourth brings three messages where clerk's
// brought two, because no other user here belongs to the administrators.
TEST_P(LoginTest, TheOnlyAdministratorDeactivatedIsToldNobodyIsLeftToManageTheCompany)
{
    ScriptedDialogs dialogs;
    makeForm();
    const QString kNoAdministrator = u"هيچ مدير فعالي براي اين شرکت باقي نمانده است"_s;
    const Attempt attempts[] = {
        {"manager", "bad", {kWrongPassword}, Outcome::Open, 0, 1},
        {"manager", "bad", {kWrongPassword}, Outcome::Open, 0, 2},
        {"manager", "bad", {kWrongPassword, u"با نام کاربري  manager !!! "_s}, Outcome::Open, 0, 3},
        {"manager", "bad", {kWrongPassword, kDeactivated, kNoAdministrator}, Outcome::Ended, 0, 4},
    };
    for (const Attempt& a : attempts) {
        expectMessages(attempt(dialogs, QLatin1String(a.name), QLatin1String(a.password),
                               int(a.messages.size())),
                       a.messages, a.name);
        EXPECT_EQ(outcomeOf(*form), a.outcome);
    }
    EXPECT_EQ(active(5000), 0);
}

TEST_P(LoginTest, CompanyListOnlyWithSeveralCompanies)
{
    makeForm();
    EXPECT_FALSE(form->CompanyListShown());
    // The grid has one row per company, not per year: two companies with three years between them
    // give two rows. The dialog is made again because the earlier one was shown while there was
    // one company.
    const int second = ws->addCompany(u"شعبه دوم"_s);
    ws->addYear(second, 1403, u"Branch_1403"_s);
    ws->addYear(second, 1404, u"Branch_1404"_s);
    makeForm();
    ASSERT_TRUE(form->CompanyListShown());
    ASSERT_EQ(form->CompanyGrid->rowCount(), 2);
    EXPECT_EQ(form->CompanyGrid->currentRow(), 0);               // the active company
    EXPECT_EQ(form->CompanyGrid->item(1, 2)->text(), u"1404"_s); // its latest year
}

TEST_P(LoginTest, ShowsThePictureOrTheCompanyListBesideTheBoxesCentredOverTheMainWindow)
{
    QMainWindow main;
    main.setGeometry(40, 30, 760, 540);
    main.show();
    // The order matters, since the company added in the second round stays in the database and the
    // picture is shown only while there is one.
    for (bool severalCompanies : {false, true}) {
        SCOPED_TRACE(severalCompanies ? "several companies" : "one company");
        if (severalCompanies)
            ws->addYear(ws->addCompany(u"شعبه دوم"_s), 1404, u"Branch_1404"_s);
        TFLogin dialog(&main);
        dialog.show(); // the first showing chooses the side, sizes and places the dialog
        // Lets the layout settle; the geometry read below is not dependable before the pending
        // events are handled.
        QCoreApplication::processEvents();
        QWidget* side = severalCompanies ? static_cast<QWidget*>(dialog.CompanyGrid) : dialog.Picture;
        QWidget* other = severalCompanies ? static_cast<QWidget*>(dialog.Picture) : dialog.CompanyGrid;
        ASSERT_TRUE(side->isVisible());
        EXPECT_FALSE(other->isVisible());
        // Right to left: the side on the right, the boxes beside it with the buttons under them.
        const QRect sideArea = side->geometry();
        const QRect name = dialog.E_UserName->geometry();
        const QRect password = dialog.E_Password->geometry();
        EXPECT_GT(sideArea.left(), name.right());
        EXPECT_EQ(name.left(), password.left());
        EXPECT_LT(name.bottom(), password.top());
        EXPECT_LT(password.bottom(), dialog.B_Vorod->geometry().top());
        EXPECT_GT(dialog.B_Vorod->geometry().left(), dialog.B_KHoroj->geometry().right()); // "ورود" first
        EXPECT_GE(name.width(), 180);
        // No empty band: the dialog is as wide as what it shows.
        EXPECT_LE(dialog.width() - sideArea.width() - name.width(), 160);
        // A centre is a whole number, so halving an odd sum drops half a pixel: a span from 40 to
        // 799 has its centre at 419, not 419.5. One pixel of difference is therefore allowed.
        EXPECT_LE(qAbs(dialog.frameGeometry().center().x() - main.frameGeometry().center().x()), 1);
        EXPECT_LE(qAbs(dialog.frameGeometry().center().y() - main.frameGeometry().center().y()), 1);
        dialog.hide();
    }
}

OUTLET_ON_ALL_ENGINES(LoginTest);

} // namespace
