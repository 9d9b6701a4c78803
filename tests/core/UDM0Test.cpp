/*
 * Runs TFDM0's start-up against a scratch installation and checks what it leaves behind: the
 * dialogs shown, the master connection, the company and year fields, and the globals. A test
 * builds a TestWorkstation, bends its files, settings or database rows, queues the dialog answers,
 * and then creates the module, because DataModuleCreate does its reading and asking in that one
 * call. Where a hook, signal or screen size must be in place first, prepareFDM0 hands out the
 * module before that call. Plain rule functions come first, then cases that need no server, then
 * those run once per engine. Several results are process-wide globals, so tests that change them
 * directly before a run put them back or set them afresh.
 */
#include "TestWorkstation.h"
#include "base/ByteCipher.h"

#include "base/SolarDate.h"
#include "core/platform/UserSettings.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaUpgrade.h"

#include <QBuffer>
#include <QFileDialog>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// The expected texts are compared whole, so double blanks, blanks before a line break and the \r\n
// pairs are part of them.
const QString kNoVersionRows = u"جدول مربوط به ویرایش ها خالی می باشد. - Vx Error In Options"_s;
const QString kNoPatchRows = u"جدول مربوط به Script در بانک VX خالی می باشد."_s;
const QString kVersionMismatch = u"ورژن فایل  اجرایی برنامه با ورژن پایگاه داده (VX_MDB) یکسان نمی باشد\r\n"
                                 "این رخداد باعث بروز خطای غیر قابل جبران در نرم افزار میگردد. لذا برای \r\n"
                                 "بررسی و رفع مشکل با شرکت Vexaloom تماس بگیرید."_s;
// Expected both when the master is simply gone and when its file lies where the program must not
// pick it up.
const QString kMasterFilesMissing = u"فایلهای سیستمی VX_MDB  در مسیر مورد نظر یافت نشد\r\n"
                                    "لطفاً نرم افزار را مجددا نصب نمایید."_s;

// Four by three, not square, so that a logo read back with width and height exchanged would not
// match.
QByteArray pngLogo()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// ---- pure rules ----

TEST(UDM0Rules, FormSizeClassesFollowTheScreen)
{
    // The values sit on both sides of each step. A class starts at 800 itself, but the later steps
    // start one above the usual screen width: 1024 is still 800 and 1025 is already 900. Below 800
    // the class is 0.
    const std::pair<int, int> widths[] = {{640, 0},     {799, 0},     {800, 800},   {1024, 800},
                                          {1025, 900},  {1366, 900},  {1367, 1000}, {1600, 1000},
                                          {1601, 1200}, {2048, 1200}, {2049, 1400}, {3840, 1400}};
    for (const auto& [screen, cls] : widths)
        EXPECT_EQ(FormWidthClassFor(screen), cls) << "width " << screen;
    // Same pattern as the widths: 600 opens the first class, then 768 is the last height of class
    // 600 and 769 the first of 700. Anything under 600 gives 0.
    const std::pair<int, int> heights[] = {{480, 0},   {599, 0},   {600, 600},  {768, 600},  {769, 700},
                                           {900, 700}, {901, 800}, {1080, 800}, {1081, 900}, {1100, 900}};
    for (const auto& [screen, cls] : heights)
        EXPECT_EQ(FormHeightClassFor(screen), cls) << "height " << screen;
}

TEST(UDM0Rules, ServerVersionTextMapsToItsLevel)
{
    // Both supported engines answer 2016, the level a 13.0 server text gets, so code that compares
    // levels treats them like that server. 0 means not supported or not recognised. The engine
    // name decides how the number is read: 15.5 after PostgreSQL is accepted, while a bare 15.0 is
    // refused.
    const std::pair<const char*, int> cases[] = {
        {"SQLite 3.40.1", 2016},
        {"SQLite 3.35.0", 2016},
        {"SQLite 3.34.1", 0}, // no RETURNING: not an engine the program supports
        {"PostgreSQL 15.5 (Debian 15.5-0+deb12u1) on x86_64-pc-linux-gnu, compiled by gcc", 2016},
        {"PostgreSQL 17.2 on aarch64", 2016},
        {"PostgreSQL 14.10 on x86_64", 0},
        {"8.00.2039", 2000},
        {"9.00.5000.00", 2005},
        {"10.50.1600.1", 2008},
        {"11.0.7001.0", 2012},
        {"12.0.2000.8", 2014},
        {"13.0.5026.0", 2016},
        {"14.0.1000.169", 0}, // newer than the known servers
        {"15.0.2000.5", 0},
        {"", 0},
        {"Oracle 19c", 0},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(SqlServerVersionFor(text), level) << text;
}

TEST(UDM0Rules, EditionIsTheExecutablesNameWithCaseKept)
{
    // The folder and an .exe ending are dropped and nothing else: Tillery.exe gives Tillery with
    // its capital, and a bare name without a folder comes back as it is.
    EXPECT_EQ(EditionNameFromPath("/opt/outlet/bin/vxpos"), "vxpos");
    EXPECT_EQ(EditionNameFromPath("/opt/outlet/bin/Tillery.exe"), "Tillery");
    EXPECT_EQ(EditionNameFromPath("routesale"), "routesale");
}

TEST(UDM0Rules, GoodsPropertyCaptionsFollowTheBusinessKind)
{
    // One business kind with the five captions expected after SetAppKitt.
    struct Case {
        int kind;
        std::array<const char*, 5> captions; // nullptr: the design caption stays
    };
    // An empty string and nullptr are different expectations. For kind 3 the third and fourth
    // captions must become empty, while the fifth must keep its design text. Kinds 8 and 0 change
    // nothing at all.
    const Case cases[] = {
        {2, {"درجــه", "اندازه", "شانــه ", "تراكـم", "کیفیت"}},
        {3, {"درجــه", "اندازه", "", "", nullptr}},
        {4, {"درجه", "نوع", "", "", nullptr}},
        {5, {"درجه", "", "", "", nullptr}},
        {6, {"نـــاشر", "مـوضـوع", "مــولـف", "نوع جلد", "گروه سنی"}},
        {7, {"CPU ", "RAM", "VGA", "HDD", "OS "}},
        {12, {"جنس", "طرح", "رنگ", "نام رنگ", "سایز"}},
        {8, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {0, {nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    // SetAppKitt takes the kind from this global, which outlives the test, so the old value is
    // kept and put back after the loop.
    const int saved = BusinessKind;
    for (const Case& c : cases) {
        // A new module for each kind; with a shared one, the captions left by the previous kind
        // would be taken for the design captions.
        TFDM0 dm;
        // Copied before SetAppKitt runs, since that call overwrites the same array.
        const auto design = dm.KalaPropertyCaptions;
        BusinessKind = c.kind;
        dm.SetAppKitt();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dm.KalaPropertyCaptions[i], c.captions[i] ? QString(c.captions[i]) : design[i])
                << "kind " << c.kind << " property " << i + 1;
    }
    BusinessKind = saved;
}

// ---- start-up environment and the settings that stop it (no server needed) ----

TEST(UDM0Create, InitialisationSetsTheEnvironmentAndThePerUserDefaults)
{
    TestWorkstation ws(EngineKind::Sqlite);
    // The folder exists already and holds a leftover, so the run has to empty Tmp and not merely
    // create it.
    QDir().mkpath(ws.appFolder + "/Tmp");
    QFile stale(ws.appFolder + "/Tmp/old-report.fr3");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    ScriptedDialogs dialogs;
    // DoInitial is called directly on a prepared module. The whole DataModuleCreate would go on to
    // the settings and the connection, which this test leaves out.
    auto dm = ws.prepareFDM0("Tillery");
    // Replaces the 1366 by 768 preset by prepareFDM0. Width 1100 lies above 1024 and not above
    // 1366, so its class is 900; height 1100 lies above 1080, so its class is 900 too. The preset
    // height would have given 600.
    dm->ScreenSize = QSize(1100, 1100);
    dm->DoInitial();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(EditionName, "Tillery");
    EXPECT_EQ(AppFolder, ws.appFolder);
    EXPECT_EQ(FormWidthClass, 900);
    EXPECT_EQ(FormHeightClass, 900);
    // Tmp/Tif lies inside the folder that is emptied, and must be there when the run is over.
    for (const char* folder : {"AutoBack", "Tmp", "Tmp/Tif", "RepositoryPath", "TransferFile"})
        EXPECT_TRUE(QFileInfo(ws.appFolder + "/" + folder).isDir()) << folder;
    EXPECT_FALSE(QFile::exists(ws.appFolder + "/Tmp/old-report.fr3"));
    // The source of a new company's report folder holds the templates the program ships.
    const QVector<server::core::DefaultTemplate> shipped = server::core::defaultTemplates();
    ASSERT_FALSE(shipped.isEmpty());
    for (const server::core::DefaultTemplate& t : shipped) {
        QFile file(ws.appFolder + "/RepSource/" + t.fileName + ".fr3");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << t.fileName.toStdString();
        EXPECT_EQ(file.readAll(), t.data) << t.fileName.toStdString();
    }
    EXPECT_EQ(dm->LastPatchDBForGetUpdate, YearDbPatchNumber());
    // Compared in capitals because only the order of the parts and the separator matter here, not
    // the letter case of the pattern.
    EXPECT_EQ(processFormatSettings().shortDateFormat.toUpper(), "YYYY/MM/DD");

    // First run of this user: the key is made with its defaults and no manual backup is known.
    const platform::UserSettings store;
    // A missing entry turns into an empty value and fails the comparison, so the test reports it
    // instead of ending on an exception.
    EXPECT_EQ(store.read({}, SettingKind::Text, "Version").value_or(QVariant()).toString(), "4.0.4.6");
    EXPECT_TRUE(store.read({}, SettingKind::YesNo, "ShowTutorail").value_or(false).toBool());
    // The entry itself must exist after the first run, yet the global read from it must not be a
    // valid date: that pair is how "no manual backup so far" is kept.
    EXPECT_TRUE(store.read({}, SettingKind::Date, "LastManBakupDate").has_value());
    EXPECT_FALSE(LastManBakupDate.isValid());

    // Later runs read the last manual backup that was recorded.
    const QDateTime backup(QDate(2024, 5, 1), QTime(10, 0));
    // Both values differ from the first-run defaults (a valid date, and no instead of yes), so a
    // second run that wrote the defaults again would be noticed.
    platform::UserSettings(store.file()).write({}, SettingKind::Date, "LastManBakupDate", backup);
    platform::UserSettings(store.file()).write({}, SettingKind::YesNo, "ShowTutorail", false);
    // A template changed or lost since is written again; the next start follows the program.
    const QString first = ws.appFolder + "/RepSource/" + shipped.front().fileName + ".fr3";
    {
        // The first template is altered and the last one deleted, which covers both ways a file
        // can differ from the shipped set. The block closes the altered file before the next run
        // has to write it.
        QFile changed(first);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
        changed.write("<report/>");
    }
    QFile::remove(ws.appFolder + "/RepSource/" + shipped.back().fileName + ".fr3");
    // A second run on the same module plays the part of the next program start.
    dm->DoInitial();
    QFile again(first);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), shipped.front().data);
    EXPECT_TRUE(QFile::exists(ws.appFolder + "/RepSource/" + shipped.back().fileName + ".fr3"));
    EXPECT_EQ(LastManBakupDate, backup);
    EXPECT_FALSE(ShowTutorail);
}

// When the environment set-up stops before it sets the formats, the format checks refuse to go on.
TEST(UDM0Create, FormatChecksRefuseWhenInitialisationStoppedEarly)
{
    // A date pattern and decimal separator to put in force, and the start of the refusal they must
    // cause.
    struct Case {
        const char* shortDate;
        QChar decimal;
        const char* message;
    };
    // The third case has a correct date pattern, so its refusal can come only from the decimal
    // separator. In the first two the separator is right and the date is at fault, once day first
    // and once month first.
    const Case cases[] = {
        {"dd/MM/yyyy", u'.', "خطا! ، قالب تاریخ در سیستم شما بصورت صحیح مقدار دهی نشده است"},
        {"MM/dd/yyyy", u'.', "خطا! ، قالب تاریخ در سیستم شما بصورت صحیح مقدار دهی نشده است"},
        {"yyyy/MM/dd", u',', "خطا! ، قالب نمایش اعداد در سیستم شما بصورت صحیح مقدار دهی نشده است"},
    };
    // The format settings belong to the process and the workstation's destructor does not touch
    // them, so the test restores them itself.
    const FormatSettings saved = processFormatSettings();
    for (const Case& c : cases) {
        TestWorkstation ws(EngineKind::Sqlite);
        // A file where a working folder must go makes the set-up fail.
        QFile blocker(ws.appFolder + "/AutoBack");
        // A folder cannot be created under a name that a file already holds. Without this obstacle
        // the set-up would put the right formats in place and the checks would find nothing to
        // refuse.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Starts from the saved settings, so that the two fields under test are the only ones that
        // differ.
        FormatSettings bad = saved;
        bad.shortDateFormat = c.shortDate;
        bad.decimalSeparator = c.decimal;
        setProcessFormatSettings(bad);

        ScriptedDialogs dialogs;
        // Two answers for two dialogs: first the report that the set-up failed, then the refusal
        // by the format check.
        dialogs.answer(MrClose);
        dialogs.answer(MrClose);
        auto dm = ws.createFDM0();
        const QStringList shown = TestWorkstation::texts(dialogs);
        // An assertion, because the lines below index both texts.
        ASSERT_EQ(shown.size(), 2) << c.shortDate;
        EXPECT_EQ(shown[0], "Error In Initiliaze Application");
        EXPECT_TRUE(shown[1].startsWith(c.message)) << shown[1].toStdString();
        EXPECT_FALSE(dm->MDB_Connection->connected());
        // Besides there being no open connection, no server object may have been made: the start
        // ends before that step.
        EXPECT_EQ(dm->server(), nullptr);
    }
    setProcessFormatSettings(saved);
}

// One settings file that must stop the start, and how it stops. Cases that ask for diagnostics
// show a yes/no question; the others show a plain message.
struct SettingsRefusal {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // The complete text of the settings file, not an addition to what the workstation wrote.
    QByteArray settings;
    const char* message; // start of the text shown
    // True where the dialog offers to open the connection settings; such a case is run twice, once
    // for each answer.
    bool asksForDiagnostics;
};

// A missing server name and a password that cannot be opened end with a message alone. An unknown
// engine and a port that is not a number are handled like a server that does not answer: the same
// opening text and the same offer. Port 1 of the local machine normally has no listener, so that
// case needs no server to fail against.
const SettingsRefusal kSettingsRefusals[] = {
    {"KindWithoutDefaultServerName", "[Server]\nServerKind=2005\n",
     "ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\nError in Reading ServerName from Wini", false},
    {"EmptyServerName", "[Server]\nServerName=\n",
     "ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\nError in Reading ServerName from Wini", false},
    {"UnreachableServer",
     "[Server]\nEngine=PostgreSQL\nServerName=127.0.0.1\nServerPort=1\nUserName=u\nPassword=p\n",
     "1)خطا در برقراري ارتباط با سرور.\r\n", true},
    {"UnknownEngine", "[Server]\nEngine=Oracle\n", "1)خطا در برقراري ارتباط با سرور.\r\n", true},
    {"BadPort", "[Server]\nEngine=PostgreSQL\nServerName=db\nServerPort=x\n",
     "1)خطا در برقراري ارتباط با سرور.\r\n", true},
    {"PasswordProtectedWithAnotherKey",
     "[Server]\nPassword=vxdp1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n",
     "رمز عبور ذخیره شده در فایل تنظیمات قابل بازگشایی نیست.", false},
};

// Holds no state of its own; it only ties the table to the test, and each run builds its own
// workstation.
class UDM0SettingsRefusal : public ::testing::TestWithParam<SettingsRefusal>
{
};

TEST_P(UDM0SettingsRefusal, StopsWithItsMessageAndNoConnection)
{
    const SettingsRefusal& c = GetParam();
    // First the answer no, then yes. The second pass is skipped where there is no question to
    // answer.
    for (const bool yes : {false, true}) {
        if (yes && !c.asksForDiagnostics)
            continue;
        TestWorkstation ws(EngineKind::Sqlite);
        QFile f(ws.settingsPath());
        // Truncating removes the Server section written by the workstation's constructor, which
        // names a working installation and would let the start succeed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.settings);
        f.close();

        ScriptedDialogs dialogs;
        dialogs.answer(c.asksForDiagnostics ? (yes ? MrYes : MrNo) : MrClose);
        int diagnosticsOpened = 0;
        auto dm = ws.prepareFDM0();
        // Counts the request in place of opening a window. It has to be set before
        // DataModuleCreate, hence the prepared module.
        dm->OpenConnectionSettings = [&] { ++diagnosticsOpened; };
        dm->DataModuleCreate();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(TestWorkstation::texts(dialogs)[0].startsWith(c.message))
            << TestWorkstation::texts(dialogs)[0].toStdString();
        if (c.asksForDiagnostics) {
            // The offer closes the text. What stands between it and the opening line is left
            // unchecked, as the failure's details differ from case to case.
            EXPECT_TRUE(TestWorkstation::texts(dialogs)[0].endsWith(
                "آیا مایل به انجام تنظیمات اتصال به سرور هستید؟"));
        }
        // Accepting the offer opens the settings once, but does not retry the connection: the
        // module stays unconnected after either answer.
        EXPECT_EQ(diagnosticsOpened, yes ? 1 : 0);
        EXPECT_FALSE(dm->MDB_Connection->connected());
        // No embedded installation is made on the way.
        EXPECT_FALSE(QFile::exists(ws.appFolder + "/Data/VX_MDB.db"));
    }
}

// Uses the case's name as the suffix, so a failing run shows which settings file caused it instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Cases, UDM0SettingsRefusal, ::testing::ValuesIn(kSettingsRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- on both engines ----

class UDM0Test : public ::testing::TestWithParam<EngineKind>
{
};

TEST_P(UDM0Test, ConnectsToTheMasterAndReadsTheActiveCompanyAndYear)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("فروشگاه نمونه", false, pngLogo());
    const int y1402 = ws.addYear(co, 1402, "Shop_1402");
    // The only year is active, first and last at once, which is why both ThisYearIsActive and
    // ThisYearIsFirst are expected to be true.
    ws.setActive(co, y1402, y1402, y1402);
    ws.master()->exec("UPDATE Options SET VexaTaxServiceURL = 'tax.example', VexaTaxServicePort = '8443'");

    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty()) << TestWorkstation::texts(dialogs).join("\n").toStdString();
    ASSERT_TRUE(dm->MDB_Connection->connected());
    EXPECT_EQ(dm->MDB_Connection->database(), "VX_MDB");
    EXPECT_EQ(dm->Active_Co_Id, co);
    EXPECT_EQ(dm->Active_Year_Id, y1402);
    // Comes from the Years row. The company row made by addCompany carries the name Shop, so
    // reading the wrong column would show here.
    EXPECT_EQ(dm->AcitveDbName, "Shop_1402");
    EXPECT_EQ(dm->Co_Name, "فروشگاه نمونه");
    EXPECT_EQ(dm->Co_Tel, "021-5555");
    EXPECT_EQ(dm->Co_A_Year, "سال مالي 1402");
    EXPECT_EQ(dm->MainLogo.size(), QSize(4, 3));
    // addYear places the start at year + 621 and the end at year + 622: 1402 gives 21 March 2023
    // to 20 March 2024.
    EXPECT_EQ(dm->BeginYearDate, QDateTime(QDate(2023, 3, 21), QTime(0, 0)));
    EXPECT_EQ(dm->EndYearDate, QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    EXPECT_TRUE(dm->ThisYearIsActive);
    EXPECT_TRUE(dm->ThisYearIsFirst);
    // The same level for SQLite and PostgreSQL, so the test needs no branch for the engine.
    EXPECT_EQ(SqlServerVersion, 2016);
    EXPECT_EQ(dm->VexaTaxServiceURL, "tax.example");
    EXPECT_EQ(dm->VexaTaxServicePort, "8443");
    EXPECT_EQ(dm->MDB_ServerKind, "2000");
    EXPECT_EQ(dm->Authenticate_Type, "auServer");
    EXPECT_FALSE(dm->terminating());
}

TEST_P(UDM0Test, ConnectLoadsTheInstallationsCipherConstants)
{
    TestWorkstation ws(GetParam());
    // Three different numbers, so that columns read in the wrong order would not pass.
    ws.master()->exec("UPDATE CipherOptions SET StartKey = 4660, Multiplier = 22136, Addend = 39612");
    // Clears what an earlier connection in this process may have loaded; a key found afterwards
    // must come from this start.
    setCipherSettings({});
    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    ASSERT_TRUE(dm->MDB_Connection->connected());
    const auto key = cipherSettings().byteKey;
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->startKey, 4660);
    EXPECT_EQ(key->multiplier, 22136);
    EXPECT_EQ(key->addend, 39612);
    // The short form uses the loaded settings, the long form gets the numbers directly. Equal
    // results show that the cipher really works with the values read from the database.
    EXPECT_EQ(CipherEncode(QByteArray("admin")), CipherEncode(QByteArray("admin"), 4660, 22136, 39612));
}

TEST_P(UDM0Test, NoCompanyYetLeavesTheYearDatabaseNameEmpty)
{
    TestWorkstation ws(GetParam());
    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(dm->MDB_Connection->connected());
    // An empty name is a normal state here: no dialog and no request to end. Compare a year that
    // is recorded but whose database cannot be found, which does end the program.
    EXPECT_EQ(dm->AcitveDbName, "");
    EXPECT_FALSE(dm->terminating());
}

// One damaging change to an otherwise valid master, and the text it must lead to.
struct VersionCase {
    const char* name;
    const char* change; // a statement on the master database
    // Points at one of the constants at the top, which live as long as the program.
    const QString* message;
};

// An empty patch number counts as having no patch at all, whereas one that is not a number counts
// as a mismatch. Patch 99 is added as a further row beside the existing one, so a later row has to
// be taken into account.
const VersionCase kVersionCases[] = {
    {"NoOptionsRowOfThisVersion", "UPDATE Options SET AppVer = '4.0.4.5'", &kNoVersionRows},
    {"OptionsNameNoUpdate", "UPDATE Options SET CurVerID = 99", &kNoVersionRows},
    {"NoPatchLines", "DELETE FROM UpdD", &kNoPatchRows},
    {"EmptyPatchNumber", "UPDATE UpdD SET PatchNu = ''", &kNoPatchRows},
    {"NewerPatchThanTheProgram", "INSERT INTO UpdD (PatchID, UpdHID, PatchNu) VALUES (2, 1, '99')",
     &kVersionMismatch},
    {"PatchNumberNotANumber", "UPDATE UpdD SET PatchNu = 'one'", &kVersionMismatch},
};

// The parameter is a pair, an engine and a case, so that every change is tried on every engine
// offered.
class UDM0VersionCheck : public ::testing::TestWithParam<std::tuple<EngineKind, VersionCase>>
{
};

TEST_P(UDM0VersionCheck, RefusesAMasterDatabaseOfAnotherVersion)
{
    const auto& [kind, c] = GetParam();
    TestWorkstation ws(kind);
    // Must come before createFDM0, which reads the versions while it starts.
    ws.master()->exec(c.change);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = ws.createFDM0();
    // Comparing the whole list also proves that the refusal is the only dialog shown.
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{*c.message});
    EXPECT_FALSE(dm->MDB_Connection->connected());
}

INSTANTIATE_TEST_SUITE_P(
    Engines, UDM0VersionCheck,
    ::testing::Combine(::testing::ValuesIn(testsupport::engineKinds()), ::testing::ValuesIn(kVersionCases)),
    [](const auto& info) {
        // The same case occurs once per engine and gtest needs distinct names, so the engine is
        // put in front, as in SQLite_NoPatchLines.
        return std::string(std::get<0>(info.param) == EngineKind::Sqlite ? "SQLite_" : "PostgreSQL_") +
               std::get<1>(info.param).name;
    });

// The master database made by the build before the step lists is brought to the program's level at start-up
// and the start goes on; one of a newer level is refused, naming both levels, and stays as it was.
TEST_P(UDM0Test, AnOlderMasterIsUpgradedAtStartUpAndANewerOneRefused)
{
    const engine::SchemaLevels levels = engine::schemas().levels(engine::DatabaseKind::Master);
    {
        // Kept in a block so that this workstation is gone before the next one is built. Both set
        // the current folder, the error log and other process-wide values, and a late destructor
        // would clear those of its successor.
        TestWorkstation ws(GetParam());
        // The level is recorded twice, as a number in VX_DbInfo and as text in UpdD; both are set
        // back so that the two records agree.
        ws.master()->exec("UPDATE VX_DbInfo SET SchemaPatch = :L", {{"L", levels.legacy}});
        ws.master()->exec("UPDATE UpdD SET PatchNu = :L", {{"L", QString::number(levels.legacy)}});
        // What that build's catalogue lacked of this one's.
        ws.master()->exec("DROP TABLE Shipped_Set");
        ws.master()->exec("ALTER TABLE RepItem DROP COLUMN Shipped_Hash");
        ScriptedDialogs dialogs;
        auto dm = ws.createFDM0();
        EXPECT_TRUE(dialogs.shown().empty()) << TestWorkstation::texts(dialogs).join("\n").toStdString();
        EXPECT_TRUE(dm->MDB_Connection->connected());
        // Read over a separate connection, so it shows what is stored in the database and not what
        // the module believes.
        EXPECT_EQ(engine::databaseLevel(*ws.master()), levels.newest());
    }
    TestWorkstation ws(GetParam());
    // Only the schema level is raised and the patch row stays, so the refusal must come from
    // comparing levels and not from the patch check with its own text.
    ws.master()->exec("UPDATE VX_DbInfo SET SchemaPatch = SchemaPatch + 1");
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = ws.createFDM0();
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_EQ(shown.size(), 1);
    // If the program's newest level is N, the text must name N + 1 as the database's level and N
    // as its own, in that order.
    EXPECT_TRUE(shown[0].contains(u"در سطح %1 است که از سطح این نسخه برنامه (%2) جدیدتر است"_s.arg(
        levels.newest() + 1).arg(levels.newest())))
        << shown[0].toStdString();
    EXPECT_FALSE(dm->MDB_Connection->connected());
    // The refused database must keep its level; a start that stops may not have rewritten it.
    EXPECT_EQ(engine::databaseLevel(*ws.master()), levels.newest() + 1);
}

// A master database kept at level 4 (the last level whose steps stored templates) with the templates of
// that time: some shipped since are missing, one was edited by the users. Opened by the program, every
// company holds every template it ships, the edited one as the users left it.
TEST_P(UDM0Test, AMasterOfLevelFourGetsEveryShippedTemplateAtStartUpAndKeepsAnEditedOne)
{
    const QVector<server::core::DefaultTemplate> shipped = server::core::defaultTemplates();
    // The last three templates are removed below and the first is edited, so more than four leaves
    // at least one that is stored and untouched.
    ASSERT_GT(shipped.size(), 4);
    TestWorkstation ws(GetParam());
    const int first = ws.addCompany("فروشگاه الف");
    const int second = ws.addCompany("فروشگاه ب");
    {
        // The block ends this connection before the module opens the database and upgrades it.
        auto c = ws.master();
        for (const int co : {first, second})
            server::core::storeDefaultTemplates(*c, co, server::core::ShippedDigest::NotKept);
        // The templates of that time: the last three shipped came later.
        for (qsizetype i = shipped.size() - 3; i < shipped.size(); ++i)
            c->exec("DELETE FROM RepItem WHERE RepFileName = :N", {{"N", shipped[i].fileName}});
        // Only the first company's copy is edited. The second company holds the same template
        // unedited, which shows that the two are handled separately.
        c->exec("UPDATE RepItem SET RepFileData = :D, RepUserName = 'ويرايش شده' "
                "WHERE Co_ID = :Co AND RepFileName = :N",
                {{"D", QByteArray("<report edited/>")}, {"Co", first}, {"N", shipped[0].fileName}});
        // The catalogue of level 4.
        c->exec("DROP TABLE Shipped_Set");
        c->exec("ALTER TABLE RepItem DROP COLUMN Shipped_Hash");
        c->exec("UPDATE VX_DbInfo SET SchemaPatch = 4");
        c->exec("UPDATE UpdD SET PatchNu = '4'");
    }
    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty()) << TestWorkstation::texts(dialogs).join("\n").toStdString();
    ASSERT_TRUE(dm->MDB_Connection->connected());
    auto c = ws.master();
    EXPECT_EQ(engine::databaseLevel(*c), engine::schemas().levels(engine::DatabaseKind::Master).newest());
    for (const int co : {first, second}) {
        SCOPED_TRACE(co);
        const engine::ResultSet r =
            c->query("SELECT RepFileName, RepFileData, RepUserName FROM RepItem WHERE Co_ID = :Co", {{"Co", co}});
        QHash<QString, QByteArray> held;
        for (const engine::Row& row : r.rows)
            held.insert(row[0].toString(), row[1].toByteArray());
        // The hash keeps one entry per file name and would hide a template stored twice: with ten
        // shipped and one doubled it still holds ten, but the row count is eleven.
        EXPECT_EQ(r.rowCount(), shipped.size()) << "each template once";
        for (const server::core::DefaultTemplate& t : shipped) {
            ASSERT_TRUE(held.contains(t.fileName)) << t.fileName.toStdString();
            // Leaves out exactly one pair, the first company with its edited template, which is
            // checked on its own below.
            if (co != first || t.fileName != shipped[0].fileName)
                EXPECT_EQ(held.value(t.fileName), t.data) << t.fileName.toStdString();
        }
        if (co == first)
            EXPECT_EQ(held.value(shipped[0].fileName), QByteArray("<report edited/>"));
    }
}

TEST_P(UDM0Test, OutletDatabaseAdmitsOnlyTheOutletAndPosEditions)
{
    // Whether the database belongs to an outlet, the edition that opens it, and whether that
    // edition may go on.
    struct Case {
        bool outletCompany;
        const char* edition;
        bool admitted;
    };
    // The comparison ignores case, as OUTLET is let in like outlet. A database whose company is
    // not an outlet turns away neither of the two editions tried on it.
    const Case cases[] = {
        {true, "Tillery", false},   {true, "orvantis", false}, {true, "outlet", true},
        {true, "OUTLET", true},     {true, "vxpos", true},     {false, "tillery", true},
        {false, "routesale", true},
    };
    for (const Case& c : cases) {
        TestWorkstation ws(GetParam());
        ws.addCompany("شعبه", c.outletCompany);
        // Each edition reads the settings file bearing its own name, and the constructor wrote
        // only the one for outlet. Without this line the start would not find the installation.
        ws.writeServerSettings(c.edition);
        ScriptedDialogs dialogs;
        if (!c.admitted)
            dialogs.answer(MrClose);
        auto dm = ws.createFDM0(c.edition);
        EXPECT_EQ(dm->MDB_Connection->connected(), c.admitted) << c.edition;
        if (!c.admitted) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            const QString text = TestWorkstation::texts(dialogs)[0];
            // The refusal must name both admitted editions as well as the one that was turned
            // away.
            EXPECT_TRUE(text.contains("OUTLET") && text.contains("VXPOS") && text.contains(c.edition))
                << text.toStdString();
        }
    }
}

TEST_P(UDM0Test, NewInstallationGetsItsMasterDatabase)
{
    // With false the server starts without a master and without any year database. That emptiness
    // is what marks a new installation and allows a master to be created without asking.
    TestWorkstation ws(GetParam(), false);
    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(dm->MDB_Connection->connected());
    EXPECT_TRUE(ws.inst->engine().databaseExists("VX_MDB"));
}

// Year databases without their master: an empty master would not know them, so none is made.
TEST_P(UDM0Test, LostMasterIsNotReplacedByAnEmptyOne)
{
    TestWorkstation ws(GetParam(), false);
    ws.inst->engine().createDatabase("Shop_1402", engine::DatabaseKind::Year);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = ws.createFDM0();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kMasterFilesMissing});
    EXPECT_FALSE(dm->MDB_Connection->connected());
    // Checked on the server as well, since a master created and then left unconnected would also
    // satisfy the line above.
    EXPECT_FALSE(ws.inst->engine().databaseExists("VX_MDB"));
}

TEST_P(UDM0Test, AttachesTheMasterFromItsFileInTheProgramFolder)
{
    TestWorkstation ws(GetParam());
    ws.addCompany("از فایل");
    // Takes the master off the server and leaves it as a file under the name the start looks for
    // in the program folder.
    ws.inst->engine().detachDatabase("VX_MDB", ws.appFolder + "/VX_MDB_Data");
    ASSERT_FALSE(ws.inst->engine().databaseExists("VX_MDB"));

    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(dm->MDB_Connection->connected());
    // The company's name proves that the old master came back; a newly created one would hold no
    // such row.
    EXPECT_EQ(ws.master()->scalar("SELECT Co_Name FROM Company").toString(), "از فایل");
}

// A master file beside the program folder (a sibling program, a download) is never attached by itself.
TEST_P(UDM0Test, MasterFileOutsideTheInstallationFoldersIsNotAttached)
{
    TestWorkstation ws(GetParam());
    // A year database on the server rules out a new installation, so a start that finds no master
    // file has to refuse instead of creating an empty one.
    ws.inst->engine().createDatabase("Shop_1402", engine::DatabaseKind::Year);
    // For a program folder ending in /Program this is the folder Other next to it, with the right
    // file name in the wrong place.
    const QString sibling = QFileInfo(ws.appFolder).absolutePath() + "/Other";
    QDir().mkpath(sibling);
    ws.inst->engine().detachDatabase("VX_MDB", sibling + "/VX_MDB_Data");

    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = ws.createFDM0();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kMasterFilesMissing});
    EXPECT_FALSE(dm->MDB_Connection->connected());
    EXPECT_FALSE(ws.inst->engine().databaseExists("VX_MDB"));
}

TEST_P(UDM0Test, MasterFileHoldingAYearDatabaseIsRefused)
{
    TestWorkstation ws(GetParam());
    // Builds a file that has the master's name but a year database inside, then drops the real
    // master so that the start has to turn to the file.
    ws.inst->engine().createDatabase("Shop_1402", engine::DatabaseKind::Year);
    ws.inst->engine().detachDatabase("Shop_1402", ws.appFolder + "/VX_MDB_Data");
    ws.inst->engine().dropDatabase("VX_MDB");

    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    auto dm = ws.createFDM0();
    const QStringList shown = TestWorkstation::texts(dialogs);
    // The first dialog reports why attaching failed, with details after its opening line; the
    // second is the refusal that ends the start.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Error In Attach Base DB To DatBAse\r\n")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "خطا در اتصال فايل هاي سيستمي VX_MDB");
    EXPECT_FALSE(dm->MDB_Connection->connected());
    // The file must not stay attached under the master's name, or the next start would find a
    // master that is none.
    EXPECT_FALSE(ws.inst->engine().databaseExists("VX_MDB"));
}

// Editable_DB: the company's last year always; an earlier one until its balances were carried over.
TEST_P(UDM0Test, EditableYearRule)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("سه ساله");
    const int y1401 = ws.addYear(co, 1401, "Shop_1401");
    const int y1402 = ws.addYear(co, 1402, "Shop_1402");
    const int y1403 = ws.addYear(co, 1403, "Shop_1403");
    auto m = ws.master();
    // Links the years into a chain, 1401 to 1402 to 1403, leaving the last without a successor.
    m->exec("UPDATE Years SET Next_Year_Id = :N WHERE Year_Id = :Y", {{"N", y1402}, {"Y", y1401}});
    m->exec("UPDATE Years SET Next_Year_Id = :N WHERE Year_Id = :Y", {{"N", y1403}, {"Y", y1402}});
    ws.setActive(co, y1403, y1401, y1403);

    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    ASSERT_TRUE(dm->MDB_Connection->connected());

    struct Case {
        int year;
        bool transHesab; // of the year opened
        bool editable;
        bool first;
    };
    // Flags set by one case stay set for the next. When 1402 is opened as not carried over, 1403
    // still has its flag from the case before, so the result must depend on the opened year's own
    // flag.
    const Case cases[] = {
        {y1403, false, true, false}, {y1403, true, true, false},  // the last year, whatever its flag
        {y1402, false, true, false}, {y1402, true, false, false}, // earlier: until carried over
        {y1401, true, false, true},  {y1401, false, true, true},
    };
    for (const Case& c : cases) {
        m->exec("UPDATE Years SET Trans_Hesab = :T WHERE Year_Id = :Y",
                {{"T", c.transHesab ? 1 : 0}, {"Y", c.year}});
        // The flag was changed after the start; naming company and year makes the module read the
        // rows again, without a new connection.
        dm->ReadActiveCoProp(co, c.year);
        EXPECT_EQ(dm->Active_Year_Id, c.year);
        EXPECT_EQ(dm->ThisYearIsActive, c.editable) << "year " << c.year << " Trans_Hesab " << c.transHesab;
        EXPECT_EQ(dm->ThisYearIsFirst, c.first) << "year " << c.year;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(UDM0Test, CloseFlagsAreTheYearsColumnsInTheirBitOrder)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("بسته");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    ws.setActive(co, year, year, year);
    auto dm = ws.createFDM0();
    ASSERT_TRUE(dm->MDB_Connection->connected());
    EXPECT_EQ(int(ActiveYearCloseFlags), 0);

    // Each column stands for one bit, doubling from 1 to 32. Code that tests single flags depends
    // on this assignment, so a changed order must fail here.
    const std::pair<const char*, int> columns[] = {{"Create_Next_Year", 1}, {"Trans_Kala", 2},
                                                   {"Trans_Cheqe", 4},      {"Close_TmpAcc", 8},
                                                   {"Close_PerAcc", 16},    {"Trans_Hesab", 32}};
    auto m = ws.master();
    for (const auto& [column, bit] : columns) {
        // Clears all six columns first; otherwise the bit from the previous round would be added
        // to the one under test.
        m->exec("UPDATE Years SET Create_Next_Year = 0, Trans_Kala = 0, Trans_Cheqe = 0, Close_TmpAcc = 0, "
                "Close_PerAcc = 0, Trans_Hesab = 0");
        m->exec(QString("UPDATE Years SET %1 = 1").arg(column));
        // With -1 for both, the company and year made active above are read again.
        dm->ReadActiveCoProp(-1, -1);
        EXPECT_EQ(int(ActiveYearCloseFlags), bit) << column;
    }
    m->exec("UPDATE Years SET Create_Next_Year = 1, Trans_Kala = 1, Trans_Cheqe = 0, Close_TmpAcc = 1, "
            "Close_PerAcc = 0, Trans_Hesab = 1");
    dm->ReadActiveCoProp(-1, -1);
    // Four columns set and two clear give 1 + 2 + 8 + 32 = 43, which shows that the flags are
    // combined and do not replace one another.
    EXPECT_EQ(int(ActiveYearCloseFlags), 1 | 2 | 8 | 32);
}

TEST_P(UDM0Test, UnknownCompanyOrYearEmptiesOnlyTheDatabaseName)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("یکی");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    ws.setActive(co, year, year, year);
    auto dm = ws.createFDM0();
    ASSERT_EQ(dm->AcitveDbName, "Shop_1402");
    // The installation has a single year, so an id 100 higher matches no row.
    dm->ReadActiveCoProp(co, year + 100);
    // The empty database name is the only sign of a failed read. The company and year fields keep
    // their former values, so a caller has to look at this name to tell.
    EXPECT_EQ(dm->AcitveDbName, "");
    EXPECT_EQ(dm->Active_Year_Id, year);
    EXPECT_EQ(dm->Co_Name, "یکی");
}

TEST_P(UDM0Test, MissingYearDatabaseIsAttachedFromTheProgramFolder)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("منتقل شده");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    ws.setActive(co, year, year, year);
    // The file is named after the database with _Data added and lies in the program folder, so it
    // can be found without asking the user.
    ws.inst->engine().detachDatabase("Shop_1402", ws.appFolder + "/Shop_1402_Data");

    ScriptedDialogs dialogs;
    auto dm = ws.createFDM0();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(dm->AcitveDbName, "Shop_1402");
    EXPECT_TRUE(ws.inst->engine().databaseExists("Shop_1402"));
    EXPECT_FALSE(dm->terminating());
}

TEST_P(UDM0Test, MissingYearDatabaseIsAttachedFromTheFileTheUserChooses)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("دستی");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    ws.setActive(co, year, year, year);
    // Neither the folder nor the file name is one the program would look for, which leaves the
    // user's choice as the only way to it.
    const QString elsewhere = ws.inst->filePath("usb/backup-of-1402");
    QDir().mkpath(QFileInfo(elsewhere).absolutePath());
    ws.inst->engine().detachDatabase("Shop_1402", elsewhere);

    ScriptedDialogs dialogs;
    // The answers follow the order of the dialogs: first the notice asking for the file, then the
    // file dialog, whose answer is a function that picks the file.
    dialogs.answer(MrClose);
    dialogs.answer([&](QDialog& d) {
        // The cast to a reference throws if some other dialog appears at this point, so a changed
        // order cannot pass unnoticed.
        auto& files = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(files.windowTitle(), "انتخاب فايل حاوي داده ها");
        // The filter suggests the usual file name, yet a file with another name must be accepted
        // when chosen.
        EXPECT_EQ(files.nameFilters().value(0), "DataBase file (Shop_1402_Data)");
        files.selectFile(elsewhere);
        return int(QDialog::Accepted);
    });
    auto dm = ws.createFDM0();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(0), "لطفاً فايل داده ها را انتخاب نماييد.");
    EXPECT_EQ(dm->AcitveDbName, "Shop_1402");
    EXPECT_TRUE(ws.inst->engine().databaseExists("Shop_1402"));
}

TEST_P(UDM0Test, YearDatabaseNotFoundEndsTheProgram)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("گمشده");
    // The last argument leaves the year recorded in the master while no database or file for it
    // exists.
    const int year = ws.addYear(co, 1402, "Shop_1402", false);
    ws.setActive(co, year, year, year);

    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    dialogs.answer(int(QDialog::Rejected)); // the file dialog, cancelled
    dialogs.answer(MrClose);
    // The signal is sent during DataModuleCreate, so the listener has to be connected to a module
    // that has not run it yet.
    auto dm = ws.prepareFDM0();
    int terminate = 0;
    QObject::connect(dm.get(), &TFDM0::terminateRequested, [&] { ++terminate; });
    dm->DataModuleCreate();
    const QStringList shown = TestWorkstation::texts(dialogs);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "لطفاً فايل داده ها را انتخاب نماييد.");
    // Index 2, because the file dialog that was cancelled takes the place between the notice and
    // this error.
    EXPECT_TRUE(shown[2].startsWith("Cant Find Databse Files, Data Or Log\r\n"));
    EXPECT_EQ(dm->AcitveDbName, "");
    EXPECT_TRUE(dm->terminating());
    // One request exactly; a second could make the program's shutdown run twice.
    EXPECT_EQ(terminate, 1);
}

// Sessions of one year database and of another, besides the master connection of the data module.
TEST_P(UDM0Test, KillActiveDbUserEndsTheOtherSessionsOfTheActiveYear)
{
    TestWorkstation ws(GetParam());
    const int co = ws.addCompany("چند کاربره");
    const int year = ws.addYear(co, 1402, "Shop_1402");
    ws.inst->engine().createDatabase("Other_1402", engine::DatabaseKind::Year);
    ws.setActive(co, year, year, year);
    auto dm = ws.createFDM0();
    ASSERT_TRUE(dm->MDB_Connection->connected());

    // Two sessions on the active year and one on another database, so that each call can be
    // checked for what it ends and for what it spares.
    auto a = ws.inst->connect("Shop_1402", {"a", "outlet-test", {}});
    auto b = ws.inst->connect("Shop_1402", {"b", "outlet-test", {}});
    auto other = ws.inst->connect("Other_1402", {"c", "outlet-test", {}});
    // Tells whether a session still works by sending a statement. A failure counts as ended only
    // if the engine reports a lost connection; any other error fails the test.
    const auto live = [&](engine::Connection& c) {
        try {
            c.scalar("SELECT 1");
            return true;
        } catch (const engine::EngineError& e) {
            EXPECT_TRUE(e.connectionLost());
            return false;
        }
    };

    // A given session: that one only.
    EXPECT_TRUE(dm->KillActiveDbUser(a->sessionId()));
    EXPECT_FALSE(live(*a));
    EXPECT_TRUE(live(*b));
    // It is gone now, and a session of another database is not the active year's.
    EXPECT_FALSE(dm->KillActiveDbUser(a->sessionId()));
    EXPECT_FALSE(dm->KillActiveDbUser(other->sessionId()));
    EXPECT_TRUE(live(*other));

    // -1: every other session of the active year; the caller's own and other databases' stay.
    a = ws.inst->connect("Shop_1402", {"a", "outlet-test", {}});
    // The first session was ended above and has been replaced, so this call finds two to end.
    EXPECT_TRUE(dm->KillActiveDbUser(-1));
    EXPECT_FALSE(live(*a));
    EXPECT_FALSE(live(*b));
    EXPECT_TRUE(live(*other));
    EXPECT_TRUE(dm->MDB_Connection->connected());
    EXPECT_NO_THROW(ws.master()->scalar("SELECT COUNT(*) FROM Company"));
    // Goes through the module's own connection with a real query, which says more than the
    // connected state checked above.
    TMSQuery q(*dm->MDB_Connection);
    q.setSqlText("SELECT COUNT(*) AS N FROM Company");
    EXPECT_NO_THROW(q.open());
}

TEST_P(UDM0Test, KillUsersRefusesTheCallersOwnSessionAndUnknownDatabases)
{
    TestWorkstation ws(GetParam());
    auto dm = ws.createFDM0();
    ASSERT_TRUE(dm->MDB_Connection->connected());
    // Makes the master count as the active year's database, so that the module's own session is
    // among those the call could end.
    dm->AcitveDbName = "VX_MDB";
    EXPECT_FALSE(dm->KillActiveDbUser(dm->MDB_Connection->sessionId()));
    // Both refusals answer false; the procedure's return value is what tells them apart.
    EXPECT_EQ(dm->MsSp1->returnValue(), server::company::kKillOwnSession);
    EXPECT_TRUE(dm->MDB_Connection->connected());
    dm->AcitveDbName = "Nowhere_1402";
    EXPECT_FALSE(dm->KillActiveDbUser(-1));
    EXPECT_EQ(dm->MsSp1->returnValue(), server::company::kKillUnknownDatabase);
}

TEST_P(UDM0Test, KillActiveDbUserLogsAServerErrorAndAnswersFalse)
{
    TestWorkstation ws(GetParam());
    auto dm = ws.createFDM0();
    dm->AcitveDbName = "VX_MDB";
    // The call now has no connection to run on, so it must fail inside; the failure has to end up
    // in the log and a false answer, not in an exception.
    dm->MDB_Connection->disconnect();
    EXPECT_FALSE(dm->KillActiveDbUser(-1));
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log lies in this workstation's scratch folder, so the entry expected here is the first
    // one in the file.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).startsWith("Occure an error in :(FDM0) On:"));
}

// Supplies the engines to the tests of this fixture; the suites with other parameters are
// instantiated next to their tests.
OUTLET_ON_ALL_ENGINES(UDM0Test);

} // namespace
