/*
 * Tests the company page TFCo_NE at three depths: the table of creation messages, the input boxes
 * alone, and whole creations and edits on each database engine. The plain TEST cases work without
 * the fixture; the TEST_P cases get an installation with administrator settings, fill a form and
 * call B_CreateClick or B_EditOkClick directly. Dialogs opened on the way take their answers from
 * a ScriptedDialogs queue, which has to be filled before the click, and their texts are compared
 * in the order shown. Results are then read back from the master database, the new year's database
 * and the program's own connection.
 */
#include "CompanyFixture.h"
#include "support/KeyTyping.h"

#include "base/SolarDate.h"
#include "base/UserNames.h"
#include "company/UCo.h"
#include "company/UCo_NE.h"
#include "core/data/ServerErrors.h"
#include "core/data/SettingsFile.h"
#include "core/ui/InputBoxes.h"
#include "server/company/CompanyCreation.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/shell/Users.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// The pieces join into one UTF-16 literal, since an unprefixed literal takes the prefix of its
// neighbour. The tests compare the text exactly, line break included.
const QString kCreated = u"اطلاعات شرکت شما به درستی ایجاد شد\r\n"
                         "لطفاً برای ثبت مقادیر اولیه مجدداً نرم افزار را راه اندازی نمایید"_s;
// Lines are parted by a lone \r here, unlike the \r\n of kCreated. Two different causes give this
// message: a database that exists and a name recorded for another company.
const QString kDuplicateDb =
    u"نام پايگاه داده اي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام پايگاه وجود دارد\r"
    "نام پايگاه داده ديگري وارد نماييد"_s;
// Comes from the step that copies the report files, when its source folder is absent.
const QString kNoReportSource = u"مسير مبدا براي فايلهاي گزارشات ناصحيح است."_s;
// SetUp stores this as the installation's password, so it is the administrator's password unless a
// test rewrites the settings or types its own.
const QString kAdminPass = u"Admin_Pass_1"_s;

// Solar dates are written year first, so the first four characters are the year: "1404/05/10"
// gives "1404".
QString currentSall()
{
    return DateToSolarStr(QDate::currentDate()).left(4);
}

// Joins the database name that fill() types with the current year, as in Tazeh_1404. The two must
// change together, or the tests look for a database that is not made.
QString newYearDb()
{
    return u"Tazeh_"_s + currentSall();
}

TEST(CreateOfficeAccDBMessages, EachAnswerHasItsMessage)
{
    using namespace server::company;
    // Positive codes share the success text even when they have no name, as 57 shows. Zero and a
    // negative code without a message of its own give an empty string.
    const std::pair<int, QString> cases[] = {
        {kCreateNoSpace, u"فضاي مورد نياز براي ساخت شرکت جديد وجود ندارد"_s},
        {kCreateBadTemplate, u"در فايل بيس پايگاه داده مشکلي وجود دارد"_s},
        {kCreateBadDatabase, u"فايلهاي پايگاه داده مشکل دارد"_s},
        {kCreateBadCompany, u"خطا در ثبت شرکت جديد Comapny"_s},
        {kCreateBadMasterRows, u"بروز خطا در هنگام بازيابي اطلاعات VXMDB"_s},
        {kCompanyCreated, kCreated},
        {57, kCreated}, // any positive answer is success
        {0, QString()},
        {-1, QString()},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(CreateOfficeAccDBMessage(code), message) << code;
}

TEST(CoNEInput, BoxesTakeOnlyTheirCharacters)
{
    TFCo_NE form;
    struct Case {
        const char* what;
        // A pointer to member lets one table name different boxes of a form that does not exist
        // while the type is declared; form.*(c.box) finds the real box later.
        QLineEdit* TFCo_NE::*box;
        const char* text;
        bool accepted;
    } const cases[] = {
        {"letters", &TFCo_NE::E_DbName, "Shop", true},
        {"digit", &TFCo_NE::E_DbName, "Shop1", false},
        {"blank", &TFCo_NE::E_DbName, "Sh op", false},
        {"underscore", &TFCo_NE::E_DbName, "Sh_op", false},
        {"Persian", &TFCo_NE::E_DbName, "فروش", false},
        {"phone", &TFCo_NE::E_Tel1, "021-5555", true},
        {"phone letter", &TFCo_NE::E_Tel1, "021x", false},
        {"national id", &TFCo_NE::E_NCode, "10-20", true},
        {"web", &TFCo_NE::E_Www, "www.shop-1.example", true},
        {"e-mail", &TFCo_NE::E_Email, "a_b*c@x.y", true},
        {"web blank", &TFCo_NE::E_Www, "a b", false},
        {"web Persian", &TFCo_NE::E_Email, "نام@x", false},
    };
    for (const Case& c : cases) {
        // validate takes the text and the position by non-const reference, so each round gives it
        // fresh variables of its own.
        QString text = QString::fromUtf8(c.text);
        int pos = 0;
        const QValidator* v = (form.*(c.box))->validator();
        ASSERT_NE(v, nullptr) << c.what;
        // Only Acceptable counts as taken. A text the validator calls Intermediate, which could
        // still become valid, is reckoned as refused here.
        EXPECT_EQ(v->validate(text, pos) == QValidator::Acceptable, c.accepted) << c.what;
    }
    EXPECT_EQ(form.E_DbName->maxLength(), 10);
    EXPECT_EQ(form.E_CoName->maxLength(), 70);
    // No installation password is set here: the page's own password is required, and the box stays ticked.
    EXPECT_TRUE(form.CB_OwnPass->isChecked());
    EXPECT_FALSE(form.CB_OwnPass->isEnabled());
    EXPECT_TRUE(form.E_Pass->isEnabled());
    EXPECT_TRUE(form.E_PassRepeat->isEnabled());
}

TEST(CoNEInput, LeavingTheYearNumberRewritesTheYearName)
{
    TFCo_NE form;
    EXPECT_EQ(form.E_SalName->text(), u"سال مالي "_s + DateToSolarStr(QDate::currentDate()).left(4));
    EXPECT_EQ(form.E_BDate->text(), DateToSolarStr(QDate::currentDate()));
    // The first year ends on the last day of today's Solar year, never more than a year on.
    const QString end = form.E_EDate->text();
    EXPECT_EQ(end.left(4), DateToSolarStr(QDate::currentDate()).left(4));
    // One day after the end must be the first day of the next year. With 1404/12/29 the sum gives
    // 1405/01/01, and the same test fits leap years, which end on 12/30.
    EXPECT_EQ(DateToSolarStr(SolarStrToDate(end).date().addDays(1)),
              QString::number(end.left(4).toInt() + 1) + u"/01/01"_s);
    // A name typed by hand does not survive: leaving the year box replaces it with the standard
    // name for the new number. The exit handler is called directly, as no focus moves here.
    form.E_SalName->setText(u"نام دلخواه"_s);
    form.SE_Sal->setValue(1410);
    form.SE_SalExit();
    EXPECT_EQ(form.E_SalName->text(), u"سال مالي 1410"_s);
}

TEST(CoNEInput, TheYearsEndFollowsATypedStart)
{
    // The rows share this form. The last one expects 1404/12/29 only because the row before it
    // left that end in the box, so their order matters.
    TFCo_NE form;
    const struct {
        const char* typed;
        const char* end;
    } cases[] = {
        {"14050927", "1405/12/29"}, // mid-year: to the end of that Solar year
        {"14030510", "1403/12/30"}, // a leap year's Esfand has 30 days
        {"14040101", "1404/12/29"},
        {"14041301", "1404/12/29"}, // no date: the end stays as it was
    };
    for (const auto& c : cases) {
        // With the old date selected, the first key replaces it; otherwise the digits would meet
        // the date already in the box.
        form.E_BDate->selectAll();
        testsupport::typeKeys(form.E_BDate, QString::fromLatin1(c.typed));
        // Emitted by hand, because the test does not leave the box or press Enter, which is when
        // Qt sends this signal.
        emit form.E_BDate->editingFinished();
        EXPECT_EQ(form.E_EDate->text(), QString::fromLatin1(c.end)) << c.typed;
    }
}

// Tests here begin with the administrator name Manager and the password kAdminPass in the settings
// file, so a form built without further steps has an installation password to fall back on.
class CoNETest : public CompanyFixture
{
protected:
    // The base part runs first because writeAdminSettings needs the workstation ws and its
    // settings path.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        writeAdminSettings(u"Manager"_s, kAdminPass);
    }
    void TearDown() override
    {
        // The minimum is set through a free function and outlives a test, so it is put back here,
        // where it also happens after a failed assertion. The value is 64 * 1024 * 1024 =
        // 67,108,864 bytes.
        server::company::setMinimumFreeSpaceForNewCompany(64LL * 1024 * 1024);
        CompanyFixture::TearDown();
    }

    // Replaces the whole Company group. An empty argument leaves its key absent, which is how
    // tests get an installation with no administrator name or no password.
    void writeAdminSettings(const QString& name, const QString& password)
    {
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        // Removing the group takes its keys along, so a name or password written by SetUp cannot
        // linger when the new one is empty.
        ini.remove(u"Company"_s);
        if (!name.isEmpty())
            ini.setValue(u"Company/AdminUserName"_s, name);
        if (!password.isEmpty())
            WriteProtectedIniSetting(ini, u"Company"_s, u"AdminPassword"_s, password);
        // Brings the change into the file at once, before a form or the program reads the settings
        // through an object of its own.
        ini.sync();
    }

    // Static, so that the scripted answers, lambdas without a capture, can call it too. It leaves
    // the password boxes alone, so creation succeeds only with an installation password or one
    // typed by the test.
    static void fill(TFCo_NE& form)
    {
        form.E_CoName->setText(u"فروشگاه تازه"_s);
        form.E_DbName->setText(u"Tazeh"_s);
        form.E_Tel1->setText(u"021-4444"_s);
        form.E_Address->setText(u"میدان اصلی"_s);
        // The defaults stay: the current Solar year, from today to its last day.
    }

    // A log that cannot be opened reads as an empty string, so a test looking for a message fails
    // on its own check.
    QString readLog() const
    {
        QFile f(ws->inst->filePath(u"outlet.log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Puts the report one folder down, so that finding it later under Report/Tazeh/Sub proves the
    // copy goes into subfolders and keeps their names.
    void makeReportSource()
    {
        QDir(ws->appFolder).mkpath(u"RepSource/Sub"_s);
        QFile f(QDir(ws->appFolder).filePath(u"RepSource/Sub/P_Fo.fr3"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<report/>");
    }
};

TEST_P(CoNETest, FirstCompanyIsCreatedAndTheProgramMovesOntoIt)
{
    startProgram(); // no company yet: no year connection
    ASSERT_EQ(connectedYear(), QString());
    makeReportSource();

    ScriptedDialogs dialogs;
    // This answer works the form while it is open. B_CreateClick opens the success message from
    // inside it, which takes the next answer in the queue, and returning form.result() hands the
    // operation the outcome the click has set.
    dialogs.answer([](QDialog& d) {
        // The cast is unchecked and holds because this operation opens a TFCo_NE as its first
        // dialog.
        auto& form = static_cast<TFCo_NE&>(d);
        fill(form);
        form.B_CreateClick();
        return form.result();
    });
    dialogs.answer(MrClose); // the success message
    const QVariant created = CallFormOperation(company::kCreateFirstCompanyOperation);
    EXPECT_TRUE(created.toBool());
    ASSERT_EQ(TestWorkstation::texts(dialogs).size(), 2);
    EXPECT_EQ(TestWorkstation::texts(dialogs)[0], kCreated); // shown inside the dialog, recorded first

    EXPECT_EQ(connectedYear(), newYearDb());
    EXPECT_EQ(FDM0->Co_Name, u"فروشگاه تازه"_s);
    EXPECT_EQ(FDM0->Co_A_Year, u"سال مالي "_s + currentSall());
    // fill() leaves the dates at their defaults, so the year begins today and not on the first day
    // of the Solar year.
    EXPECT_EQ(FDM0->BeginYearDate.date(), QDate::currentDate());
    EXPECT_GE(companyPropCalls, 1);
    EXPECT_TRUE(QFile::exists(QDir(ws->appFolder).filePath(u"Report/Tazeh/Sub/P_Fo.fr3"_s)));
    // Beside the installation's own files, the templates the program ships.
    EXPECT_TRUE(QFile::exists(QDir(ws->appFolder).filePath(u"Report/Tazeh/Users.fr3"_s)));

    // The default records of an outlet's books.
    auto year = ws->inst->connect(newYearDb());
    // Read through a connection of the test's own, so the rows seen are those stored in the new
    // database.
    const engine::ResultSet till = year->query(uR"sql(
            SELECT A_DefCode, SC_DefCode, S_DefCode, Top_Motto, PrinterOutput, Fp1_FileName,
            Fp1_NuOfPrint FROM Options_Tillery)sql"_s);
    ASSERT_EQ(till.rowCount(), 1);
    EXPECT_EQ(till.value(0, u"A_DefCode"_s).toString(), u"100"_s);
    EXPECT_EQ(till.value(0, u"S_DefCode"_s).toString(), u"1001000100001"_s);
    EXPECT_EQ(till.value(0, u"Top_Motto"_s).toString(), u"از خريد شما متشکريم"_s);
    EXPECT_EQ(till.value(0, u"Fp1_FileName"_s).toString(), u"P_Fo_Tillery.fr3"_s);
    // No units and no makers are supplied: these two tables start empty in a new company.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Unit1)sql"_s).toInt(), 0);
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Sazandeh)sql"_s).toInt(), 0);
    // The general group and its section lie in the outlet's own range, where the goods dialog lists them.
    const engine::ResultSet tree =
        year->query(uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala ORDER BY GI_Lvl, GI_Code)sql"_s);
    ASSERT_EQ(tree.rowCount(), 2);
    EXPECT_EQ(tree.value(0, u"GI_Code"_s).toString(), u"95"_s);
    EXPECT_EQ(tree.value(0, u"GI_Name"_s).toString(), u"گروه كالاهاي عمومي"_s);
    // The section's code extends its group's, 95 followed by 001. Sorting by GI_Lvl first puts the
    // group in row 0.
    EXPECT_EQ(tree.value(1, u"GI_Code"_s).toString(), u"95001"_s);
    // The accounting reports start on the year's first day.
    EXPECT_EQ(year->scalar(uR"sql(SELECT RepAccount_BdateKind FROM Options)sql"_s).toString(), u"BY"_s);
    // The administrator logs in with the installation's settings.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Users WHERE User_code = 5000)sql"_s).toInt(), 1);
}

// One way to spoil a form that fill() has made valid, with the message it must bring and the box
// that must get the focus.
struct Invalid {
    const char* what;
    // A std::function, because the password cases carry captured strings, which a plain function
    // pointer could not hold.
    std::function<void(TFCo_NE&)> change;
    QString message;
    QLineEdit* TFCo_NE::*focus;
};

TEST_P(CoNETest, BadInputIsRefusedBeforeAnythingIsCreated)
{
    const int old = addCompany(u"قديمي"_s, u"Old"_s, {1403});
    makeActive(old, yearIds[u"قديمي"_s][0]);
    // The company's recorded name now differs from its database, Old_1403. KOHNEH below therefore
    // clashes with the record alone, and does so although its letters are in another case.
    ws->master()->exec(uR"sql(UPDATE Company SET Co_DbName = 'Kohneh')sql"_s);
    // A database that belongs to no company: typing Used gives the name Used_ plus the current
    // year, which is taken although no company record mentions it.
    ws->inst->engine().createDatabase(u"Used_"_s + currentSall(), engine::DatabaseKind::Year);
    startProgram();
    // The returned lambda keeps copies of both strings. The arguments are often temporaries and
    // are gone by the time the case runs.
    const auto own = [](const QString& pass, const QString& repeat) {
        return [pass, repeat](TFCo_NE& f) {
            f.CB_OwnPass->setChecked(true);
            f.E_Pass->setText(pass);
            f.E_PassRepeat->setText(repeat);
        };
    };
    // setText does not ask the validator, so texts that could not be typed, such as Shop1, still
    // reach the checks behind the button. Bounds are tried one step outside: 31 characters against
    // a limit of 30, and 12/31 in a month that has at most 30 days.
    const Invalid cases[] = {
        {"blank company name", [](TFCo_NE& f) { f.E_CoName->setText(u"  "_s); },
         u"نام شرکت جديد را وارد نماييد"_s, &TFCo_NE::E_CoName},
        {"no database name", [](TFCo_NE& f) { f.E_DbName->clear(); },
         u"نام پايگاه داده شرکت جديد را وارد نماييد"_s, &TFCo_NE::E_DbName},
        {"digits in the database name", [](TFCo_NE& f) { f.E_DbName->setText(u"Shop1"_s); },
         u"نام پايگاه داده را به دلخواه خود وارد نماييد\r\n"
         "اين نام از حروف انگليسي تشكيل شده و حداكثر مي توان 10 كاراكتر باشد"_s,
         &TFCo_NE::E_DbName},
        {"no password", own(QString(), QString()), u"رمز ورود را وارد كنيد."_s, &TFCo_NE::E_Pass},
        {"no repeat", own(u"abc"_s, QString()), u"تكرار رمز ورود را وارد كنيد."_s, &TFCo_NE::E_PassRepeat},
        {"31-character password", own(QString(31, u'x'), QString(31, u'x')),
         u"طول رمز ورود حداكثر مي تواند 30 كاراكتر باشد."_s, &TFCo_NE::E_Pass},
        {"a character the login box cannot take", own(u"Avval-1404"_s, u"Avval-1404"_s),
         LoginCharacterRefusedText(u'-'), &TFCo_NE::E_Pass},
        {"repeat differs", own(u"abc"_s, u"abd"_s),
         u"رمز ورود و تكرار آن يكسان نيست . لطفا دوباره وارد كنيد."_s, &TFCo_NE::E_PassRepeat},
        {"no year name", [](TFCo_NE& f) { f.E_SalName->setText(u" "_s); }, u"نام سال مالي را وارد نماييد"_s,
         &TFCo_NE::E_SalName},
        {"bad start", [](TFCo_NE& f) { f.E_BDate->setText(u"1404/13/01"_s); },
         u"تاريح شروع سال مالي را بصورت صحيح وارد نماييد"_s, &TFCo_NE::E_BDate},
        {"bad end", [](TFCo_NE& f) { f.E_EDate->setText(u"1404/12/31"_s); },
         u"تاريح پايان سال مالي را بصورت صحيح وارد نماييد"_s, &TFCo_NE::E_EDate},
        {"database of the name exists", [](TFCo_NE& f) { f.E_DbName->setText(u"Used"_s); }, kDuplicateDb,
         &TFCo_NE::E_DbName},
        {"company name in use", [](TFCo_NE& f) { f.E_CoName->setText(u"قديمي"_s); },
         u"نام شرکتي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام وجود دارد\r"
         "نام شرکت را تغيير دهيد"_s,
         &TFCo_NE::E_CoName},
        {"another company's database name", [](TFCo_NE& f) { f.E_DbName->setText(u"KOHNEH"_s); },
         kDuplicateDb, &TFCo_NE::E_DbName},
    };
    const QStringList before = ws->inst->engine().databases();
    for (const Invalid& c : cases) {
        // A new form for each row, so that neither the spoiled box nor the focus or result of one
        // case carries over to the next.
        TFCo_NE form;
        form.show();
        fill(form);
        c.change(form);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form.B_CreateClick();
        // Exactly one message: the checks end at the first thing refused. It is an ASSERT because
        // the next line takes the first text, which needs one to exist.
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.what;
        EXPECT_EQ(TestWorkstation::texts(dialogs).front(), c.message) << c.what;
        // focusWidget() is asked of the form and names the child that last took the focus there,
        // so the window need not be the active one.
        EXPECT_EQ(form.focusWidget(), form.*(c.focus)) << c.what;
        EXPECT_EQ(ws->inst->engine().databases(), before) << c.what;
        EXPECT_EQ(masterInt(uR"sql(SELECT COUNT(*) FROM Company)sql"_s), 1) << c.what;
        EXPECT_EQ(connectedYear(), u"Old_1403"_s) << c.what; // never taken down
        EXPECT_NE(form.result(), QDialog::Accepted) << c.what;
    }
}

// Counterpart of the check without an installation password: SetUp has stored one, so the box
// starts unticked, may be changed, and opens the password boxes only when ticked.
TEST_P(CoNETest, WithAnInstallationPasswordTheOwnPasswordIsAChoice)
{
    TFCo_NE form;
    EXPECT_FALSE(form.CB_OwnPass->isChecked());
    EXPECT_TRUE(form.CB_OwnPass->isEnabled());
    EXPECT_FALSE(form.E_Pass->isEnabled());
    form.CB_OwnPass->setChecked(true);
    EXPECT_TRUE(form.E_PassRepeat->isEnabled());
}

TEST_P(CoNETest, TheAdministratorIsManagerWithTheInstallationsOrTheTypedPassword)
{
    startProgram();
    makeReportSource();
    struct Case {
        const char* what;
        QString settingName;     // [Company] AdminUserName
        QString settingPassword; // [Company] AdminPassword
        QString typed;           // typed on the page; empty: the box left as the page shows it
        QString login;           // the administrator's name
        QString password;        // the administrator's first password
    } const cases[] = {
        {"nothing set: the typed password", {}, {}, u"Tazeh_1"_s, u"Manager"_s, u"Tazeh_1"_s},
        {"the installation's password", {}, kAdminPass, {}, u"Manager"_s, kAdminPass},
        {"a name set, the typed password", u"Boss"_s, {}, u"Tazeh_3"_s, u"Boss"_s, u"Tazeh_3"_s},
    };
    // Matched to the cases by index. The three companies are created in one installation, so each
    // needs its own company and database name or would be refused as a duplicate.
    const char* const dbNames[] = {"Avval", "Dovom", "Sevom"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Has to come before the form is built, since the state of CB_OwnPass is already settled
        // by the settings when the form opens.
        writeAdminSettings(c.settingName, c.settingPassword);
        TFCo_NE form;
        fill(form);
        form.E_CoName->setText(u"فروشگاه "_s + QLatin1String(dbNames[i]));
        form.E_DbName->setText(QLatin1String(dbNames[i]));
        // Without an installation password the page asks for one: ticked, and it cannot be unticked.
        EXPECT_EQ(form.CB_OwnPass->isChecked(), c.settingPassword.isEmpty());
        EXPECT_EQ(form.CB_OwnPass->isEnabled(), !c.settingPassword.isEmpty());
        // In the second case typed is empty and the box stays unticked, so the installation's
        // password is the one that counts.
        form.E_Pass->setText(c.typed);
        form.E_PassRepeat->setText(c.typed);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form.B_CreateClick();
        ASSERT_EQ(TestWorkstation::texts(dialogs), QStringList{kCreated});
        auto year = ws->inst->connect(QLatin1String(dbNames[i]) + u'_' + currentSall());
        // The table holds user names enciphered, so the plain login name is turned into that form
        // before the check.
        EXPECT_TRUE(server::shell::checkUserPassword(*year, EncipherUserName(c.login), c.password));
        EXPECT_EQ(year->scalar(uR"sql(SELECT Gw_Code FROM Users WHERE User_code = 5000)sql"_s).toInt(),
                  server::shell::kAdministratorsGroup);
    }
}

TEST_P(CoNETest, AnInstallationPasswordGoneSinceThePageOpenedAsksForOne)
{
    startProgram();
    TFCo_NE form; // opened while the installation has its password
    fill(form);
    ASSERT_FALSE(form.CB_OwnPass->isChecked());
    // The settings lose the password after the form was built with the box unticked. The click
    // must therefore look at the settings again instead of relying on what the page saw when it
    // opened.
    writeAdminSettings({}, {});
    form.show();
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.B_CreateClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"رمز ورود را وارد كنيد."_s});
    EXPECT_TRUE(form.CB_OwnPass->isChecked());
    EXPECT_FALSE(form.CB_OwnPass->isEnabled());
    EXPECT_EQ(form.focusWidget(), form.E_Pass);
    // The missing password is found before creation begins, so no database is left behind.
    EXPECT_FALSE(ws->inst->engine().databaseExists(newYearDb()));
}

TEST_P(CoNETest, OwnPasswordOfThirtyCharactersIsTheAdministrators)
{
    startProgram();
    makeReportSource();
    TFCo_NE form;
    fill(form);
    // Thirty characters is the longest password allowed; 31 are refused in the table of bad input.
    const QString pass(30, u'p');
    form.CB_OwnPass->setChecked(true);
    form.E_Pass->setText(pass);
    form.E_PassRepeat->setText(pass);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.B_CreateClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kCreated});
    auto year = ws->inst->connect(newYearDb());
    const QString stored =
        year->scalar(uR"sql(SELECT User_Name FROM Users WHERE User_code = 5000)sql"_s).toString();
    EXPECT_TRUE(server::shell::checkUserPassword(*year, stored, pass));
    // The installation still has its password here, but the ticked box makes the typed one count,
    // and the other does not open the account.
    EXPECT_FALSE(server::shell::checkUserPassword(*year, stored, kAdminPass));
}

TEST_P(CoNETest, RefusedCreationBringsTheProgramBackWithoutDefaultRecords)
{
    if (GetParam() != EngineKind::Sqlite)
        GTEST_SKIP() << "free space is checked on the embedded engine only";
    const int old = addCompany(u"قديمي"_s, u"Old"_s, {1403});
    makeActive(old, yearIds[u"قديمي"_s][0]);
    startProgram();
    // No disk has this many bytes free, so creation is refused on any machine. TearDown sets the
    // usual minimum again.
    server::company::setMinimumFreeSpaceForNewCompany(std::numeric_limits<qint64>::max());
    // Without its source the report step says so: it runs although the creation was refused.
    ASSERT_TRUE(QDir(QDir(ws->appFolder).filePath(u"RepSource"_s)).removeRecursively());
    TFCo_NE form;
    fill(form);
    ScriptedDialogs dialogs;
    // Two messages are expected, the refusal and then the missing report source, so two answers
    // are queued.
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    form.B_CreateClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"فضاي مورد نياز براي ساخت شرکت جديد وجود ندارد"_s, kNoReportSource}));
    // Creation leaves the old year's connection for a while; after a refusal the program must
    // stand on that year again.
    EXPECT_EQ(connectedYear(), u"Old_1403"_s);
    EXPECT_FALSE(ws->inst->engine().databaseExists(newYearDb()));
    EXPECT_EQ(form.result(), QDialog::Accepted); // the dialog closes with OK whatever the answer
}

TEST_P(CoNETest, CompanyDetailsAreEditedAndSaved)
{
    const int co = addCompany(u"قديمي"_s, u"Old"_s, {1403}, QByteArray());
    makeActive(co, yearIds[u"قديمي"_s][0]);
    // Gives the save both starting points: with a row it has to update, without one it has to
    // insert. The count of 1 near the end holds for either.
    const bool withOptionsRow = GetParam() == EngineKind::Sqlite; // PostgreSQL: the row is made by the save
    if (withOptionsRow)
        ws->master()->exec(uR"sql(INSERT INTO Co_POptions (Co_Id, Co_Tel1V) VALUES (:Co, 1))sql"_s,
                           {{u"Co"_s, co}});
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray logo;
    // The buffer writes straight into logo, so after the image is saved logo holds the BMP bytes
    // that are compared later.
    QBuffer buffer(&logo);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    ws->master()->exec(uR"sql(UPDATE Company SET Co_Logo = :Logo)sql"_s, {{u"Logo"_s, logo}});
    startProgram();

    TFCo viewer;
    viewer.FormShow();
    EXPECT_EQ(viewer.E_Name->text(), u"قديمي"_s);
    EXPECT_EQ(viewer.E_Tel1->text(), u"021-5555"_s);

    // Required fields; blanks pass and are saved trimmed.
    {
        // The same form class serves creation and editing; the edit page has to be selected and
        // the company loaded before B_EditOkClick has anything to save. The surrounding block also
        // ends this dialog queue before the next one is made.
        TFCo_NE edit;
        edit.SelectEditCompanyPage();
        edit.LoadCompany(co);
        edit.E2_Name->clear();
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        dialogs.answer(MrClose);
        edit.B_EditOkClick();
        // The name is checked before the address, so it is filled again to let the second click
        // reach the address check.
        edit.E2_Name->setText(u"x"_s);
        edit.E2_Address->clear();
        edit.B_EditOkClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  (QStringList{u"لطفا نام  شرکت را وارد کنيد "_s, u"لطفاآدرس شرکت را وارد کنيد"_s}));
        EXPECT_NE(edit.result(), QDialog::Accepted);
    }

    ScriptedDialogs dialogs;
    dialogs.answer([withOptionsRow](QDialog& d) {
        auto& edit = static_cast<TFCo_NE&>(d);
        EXPECT_EQ(edit.E2_Name->text(), u"قديمي"_s);
        // Item 2 mirrors Co_Tel1V. It is ticked only where the inserted row set it to 1; without a
        // row the option shows as off.
        EXPECT_EQ(edit.CL_Print->item(2)->checkState(),
                  withOptionsRow ? Qt::Checked : Qt::Unchecked); // Co_Tel1V
        edit.E2_Name->setText(u"  نام نو  "_s);
        edit.E2_Address->setText(u"نشانی"_s);
        edit.M_DDesc1->setPlainText(u"سطر یک\nسطر دو"_s);
        // One option goes on and the other off, so the save is seen to write both values.
        edit.CL_Print->item(1)->setCheckState(Qt::Checked);   // Co_TaxV
        edit.CL_Print->item(2)->setCheckState(Qt::Unchecked); // Co_Tel1V
        edit.B_EditOkClick();
        return edit.result();
    });
    viewer.B_EditClick();
    // The viewer shows the new name without being opened again, and the blanks typed around it are
    // gone.
    EXPECT_EQ(viewer.E_Name->text(), u"نام نو"_s);
    EXPECT_EQ(FDM0->Co_Name, u"نام نو"_s);
    EXPECT_GE(companyPropCalls, 1);
    auto m = ws->master();
    EXPECT_EQ(m->scalar(uR"sql(SELECT Co_Logo FROM Company)sql"_s).toByteArray(), logo); // untouched
    EXPECT_EQ(m->scalar(uR"sql(SELECT Co_DDesc1 FROM Company)sql"_s).toString(), u"سطر یک\nسطر دو"_s);
    EXPECT_EQ(m->scalar(uR"sql(SELECT Co_TaxV FROM Co_POptions)sql"_s).toInt(), 1);
    EXPECT_EQ(m->scalar(uR"sql(SELECT Co_Tel1V FROM Co_POptions)sql"_s).toInt(), 0);
    EXPECT_EQ(m->scalar(uR"sql(SELECT COUNT(*) FROM Co_POptions)sql"_s).toInt(), 1);

    // Cancelling changes nothing; removing the logo stores NULL.
    dialogs.answer([](QDialog& d) {
        static_cast<TFCo_NE&>(d).E2_Name->setText(u"لغو"_s);
        // Cast to int because a scripted answer returns a dialog result number. The typed name is
        // dropped, as B_EditOkClick is not called.
        return int(QDialog::Rejected);
    });
    viewer.B_EditClick();
    EXPECT_EQ(m->scalar(uR"sql(SELECT Co_Name FROM Company)sql"_s).toString(), u"نام نو"_s);
    dialogs.answer([](QDialog& d) {
        auto& edit = static_cast<TFCo_NE&>(d);
        edit.RemoveLogo();
        edit.B_EditOkClick();
        return edit.result();
    });
    viewer.B_EditClick();
    // isNull tells a stored NULL from an empty byte array, which would count as a value.
    EXPECT_TRUE(m->scalar(uR"sql(SELECT Co_Logo FROM Company)sql"_s).isNull());
}

TEST_P(CoNETest, ServerErrorDuringCreationKeepsTheDialogOpenOnTheOldYear)
{
    const int old = addCompany(u"قديمي"_s, u"Old"_s, {1403});
    makeActive(old, yearIds[u"قديمي"_s][0]);
    startProgram();
    // A copy, not a reference: add() below replaces the registered entry, and the real procedure
    // must survive that to be put back.
    const engine::Procedure real = *engine::procedures().procedure(u"_CreateOfficeAccDB"_s);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a procedure returning int.
    engine::procedures().add(u"_CreateOfficeAccDB"_s, [](engine::ProcedureContext&) -> int {
        throw engine::EngineError(engine::Phase::Execute, u"disk I/O error"_s);
    });
    makeReportSource();
    TFCo_NE form;
    fill(form);
    ScriptedDialogs dialogs;
    for (int i = 0; i < 2; ++i)
        dialogs.answer(MrClose);
    form.B_CreateClick();
    engine::procedures().add(u"_CreateOfficeAccDB"_s, real);
    const QStringList texts = TestWorkstation::texts(dialogs);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], u"disk I/O error"_s);
    // Only the start is compared: the second message opens with a fixed sentence, and the rest of
    // it is left open.
    EXPECT_TRUE(texts[1].startsWith(u"خطا در ايجاد بانک اطلاعاتي شرکت جديد"_s));
    EXPECT_EQ(connectedYear(), u"Old_1403"_s);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(readLog().contains(u"disk I/O error"_s));
}

TEST_P(CoNETest, AFailedDefaultRecordEndsTheWritingAndKeepsTheDialogOpen)
{
    startProgram();
    makeReportSource();
    const engine::Procedure real = *engine::procedures().procedure(u"New_Kala_Group"_s);
    // Creation itself succeeds in this test; the error strikes afterwards, while the default
    // records of the new year are being written.
    engine::procedures().add(u"New_Kala_Group"_s, [](engine::ProcedureContext&) -> int {
        throw engine::EngineError(engine::Phase::Execute, u"group table locked"_s);
    });
    TFCo_NE form;
    fill(form);
    ScriptedDialogs dialogs;
    for (int i = 0; i < 2; ++i)
        dialogs.answer(MrClose);
    form.B_CreateClick();
    engine::procedures().add(u"New_Kala_Group"_s, real);
    // The user sees the success text and then a general database error. The error's own wording
    // goes to the log, where it is looked for at the end.
    EXPECT_EQ(TestWorkstation::texts(dialogs), (QStringList{kCreated, DbOperationErrorText()}));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(connectedYear(), newYearDb()); // the company stands
    auto year = ws->inst->connect(newYearDb());
    // The record written before the failing call stays: the error stops the writing but does not
    // undo what came earlier.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = '100')sql"_s).toInt(), 1);
    // Nothing after the failed call is written.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Guys)sql"_s).toInt(), 0);
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Options_Tillery)sql"_s).toInt(), 0);
    const QString log = readLog();
    // Counted, not just found, so one failure must leave exactly one entry for this form.
    EXPECT_EQ(log.count(u"Occure an error in Form :(FCo_NE)"_s), 1);
    EXPECT_TRUE(log.contains(u"group table locked"_s));
}

// TEST_P bodies run only through an instantiation like this one; the plain TEST cases above need
// none and run once.
OUTLET_ON_ALL_ENGINES(CoNETest);

} // namespace
