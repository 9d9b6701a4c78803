/*
 * Tests where the settings file is looked for, how its sections are read and how passwords are
 * kept in it. The readers take an open QSettings plus fallbacks such as the computer name and the
 * program folder, and fill in defaults for what is not written. Passwords are written sealed with
 * a key stored beside the settings file, and reading the settings opens them again. Each test
 * works in its own temporary folder; one also changes an environment variable and puts it back.
 */
#include "core/data/SettingsFile.h"

#include "base/DataProtection.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
using testsupport::readFile;
using testsupport::writeFile;

// Which files exist decides which one every reader and writer takes.
struct LocationCase {
    // Also becomes the test's name, where googletest accepts only letters, digits and underscores.
    const char* name;
    bool systemFile;   // wini.ini in the system folder
    bool upperFile;    // <edition>.INI in the program folder
    bool lowerFile;    // <edition>.ini in the program folder
    bool systemFolder; // a system folder is given at all
    // Relative to the temporary root, with sys as the system folder and app as the program folder.
    const char* expected;
};

// The order is wini.ini in the system folder, then the .INI file, then the .ini file. The last is
// also the answer when no file exists yet, so a first write creates that one.
const LocationCase kLocationCases[] = {
    {"SystemFileWinsOverEverything", true, true, true, true, "sys/wini.ini"},
    {"SystemFileAlone", true, false, false, true, "sys/wini.ini"},
    {"UpperCaseExtensionWhenNoSystemFile", false, true, true, true, "app/Tillery.INI"},
    {"LowerCaseExtensionWhenItExists", false, false, true, true, "app/Tillery.ini"},
    {"LowerCaseExtensionWhenNothingExistsYet", false, false, false, true, "app/Tillery.ini"},
    {"NoSystemFolderGiven", false, true, false, false, "app/Tillery.INI"},
};

class SettingsFileLocationRule : public ::testing::TestWithParam<LocationCase>
{
};

TEST_P(SettingsFileLocationRule, FollowsTheLocationRule)
{
    const LocationCase& c = GetParam();
    QTemporaryDir root;
    const QString sys = root.filePath("sys"), app = root.filePath("app");
    QDir().mkpath(sys);
    QDir().mkpath(app);
    // Rows with both spellings need a file system that tells .INI from .ini; elsewhere the two
    // names would be one file.
    if (c.systemFile)
        writeFile(root.filePath("sys/wini.ini"), "[Server]\n");
    if (c.upperFile)
        writeFile(root.filePath("app/Tillery.INI"), "[Server]\n");
    if (c.lowerFile)
        writeFile(root.filePath("app/Tillery.ini"), "[Server]\n");
    // A null system folder stands for none given, and the choice then falls to the program folder
    // alone.
    EXPECT_EQ(SettingsFileLocation(c.systemFolder ? sys : QString(), app, "Tillery"),
              root.filePath(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileLocationRule, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, SystemFolderIsEtcOutletUnlessOverridden)
{
    // Null when the variable was not set at all, which is why the end of the test removes it in
    // that case instead of setting it to an empty value.
    const QByteArray saved = qgetenv("OUTLET_SYSTEM_FOLDER");
    qunsetenv("OUTLET_SYSTEM_FOLDER");
    EXPECT_EQ(SystemSettingsFolder(), "/etc/outlet");
    qputenv("OUTLET_SYSTEM_FOLDER", "/opt/outlet/etc");
    EXPECT_EQ(SystemSettingsFolder(), "/opt/outlet/etc");
    if (saved.isNull())
        qunsetenv("OUTLET_SYSTEM_FOLDER");
    else
        qputenv("OUTLET_SYSTEM_FOLDER", saved);
}

// No settings file at all: every default of the Server section, and reading creates no file.
TEST(SettingsFile, DefaultsApplyWhenTheFileIsMissingAndReadingCreatesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outlet.ini");
    QSettings ini(path, QSettings::IniFormat);
    // The server name is built from the computer name and the default kind 2000, hence SHOP-PC
    // with the VEXALOOM instance.
    const ServerSettings s = ReadServerSettings(ini, "SHOP-PC", dir.path());
    EXPECT_EQ(s.ServerKind, "2000");
    EXPECT_EQ(s.ServerName, "SHOP-PC\\VEXALOOM");
    EXPECT_EQ(s.Authentication, "auServer");
    EXPECT_EQ(s.ServerPort, "1433");
    EXPECT_EQ(s.Provider, "0");
    EXPECT_EQ(s.UserName, "");
    EXPECT_EQ(s.Password, "");
    EXPECT_EQ(s.Engine, "SQLite");
    EXPECT_EQ(s.DataFolder, QDir(dir.path()).filePath("Data"));
    EXPECT_EQ(s.Database, "outlet");
    // Forces out any pending change, so a default stored by accident during reading would create
    // the file and fail the next check.
    ini.sync();
    EXPECT_FALSE(QFile::exists(path));
}

struct ServerNameCase {
    const char* kind;
    const char* expected; // empty: no default server name
};

// Only the listed kinds have an instance name; 2005, 2017 and an empty kind give an empty text
// instead of a guess.
TEST(SettingsFile, DefaultServerNameFollowsTheServerKind)
{
    const ServerNameCase cases[] = {
        {"2000", "PC\\VEXALOOM"},
        {"2008", "PC\\VEXA_2008"},
        {"2012", "PC\\VEXA_2012"},
        {"2014", "PC\\VEXA_2014"},
        {"2016", "PC\\VEXA_2016"},
        {"2005", ""},
        {"", ""},
        {"2017", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultServerName(c.kind, "PC"), QString(c.expected)) << c.kind;
}

// Only 1 and 2 choose a provider; an unknown number, an empty text or a letter falls back to
// automatic without an error.
TEST(SettingsFile, ProviderMapsToItsKindAndAnythingElseIsAutomatic)
{
    const std::pair<const char*, ProviderKindEnum> cases[] = {
        {"0", prAuto}, {"1", prNativeClient}, {"2", prSQL}, {"3", prAuto}, {"", prAuto}, {"x", prAuto},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(ProviderKindFor(text), kind) << text;
}

// The section is written as server and one key in capitals, yet both are found. QSettings splits
// an unquoted value at its commas into a list, so the reader has to put such a password together
// again.
TEST(SettingsFile, ReadsWrittenServerKeysWithoutRegardToCaseAndKeepsCommas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outlet.ini");
    // Each backslash passes two escapes: four in this source are two in the file and one in the
    // value. The remark after the semicolon and the blanks before it are not part of the server
    // name.
    writeFile(
        path,
        "[server]\n"
        "engine=PostgreSQL\n"
        "SERVERNAME=db-host\\\\VEXA_2012          ; the server's host (a backslash is written doubled)\n"
        "ServerKind=2012\n"
        "UserName=outlet\n"
        "Password=plain,with,commas\n"
        "Database=shop\n");
    QSettings ini(path, QSettings::IniFormat);
    const ServerSettings s = ReadServerSettings(ini, "PC", dir.path());
    EXPECT_EQ(s.Engine, "PostgreSQL");
    EXPECT_EQ(s.ServerName, "db-host\\VEXA_2012");
    EXPECT_EQ(s.ServerPort, "5432"); // PostgreSQL's port when none is written
    EXPECT_EQ(s.UserName, "outlet");
    EXPECT_EQ(s.Password, "plain,with,commas");
    EXPECT_EQ(s.Database, "shop");
}

// A key that is written but empty differs from a missing one: only the missing key gets the
// default name. The reader must therefore ask whether the key exists, not whether its value is
// empty.
TEST(SettingsFile, EmptyWrittenServerNameStaysEmptySoThatItIsReported)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("o.ini"), "[Server]\nServerName=\n");
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    EXPECT_EQ(ReadServerSettings(ini, "PC", dir.path()).ServerName, "");
}

// User and password are written in the file but come back empty, because they are read only for
// auServer.
TEST(SettingsFile, OtherAuthenticationReadsNoUserOrPassword)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("o.ini"), "[Server]\nAuthentication=auWindows\nUserName=sa\nPassword=secret\n");
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    const ServerSettings s = ReadServerSettings(ini, "PC", dir.path());
    EXPECT_EQ(s.Authentication, "auWindows");
    EXPECT_EQ(s.UserName, "");
    EXPECT_EQ(s.Password, "");
}

// The reader turns to DefaultPassword when Password is empty, and opens its seal, so the result is
// the plain text.
TEST(SettingsFile, EmptyPasswordTakesTheInstallationDefaultPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("o.ini");
    {
        // The inner block closes the writer, and its destructor saves the file before the second
        // QSettings reads it.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("Server/Password", "");
        WriteProtectedIniSetting(ini, "Server", "DefaultPassword", "deployment-secret");
    }
    QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ReadServerSettings(ini, "PC", dir.path()).Password, "deployment-secret");
}

// Only a bare folder name is joined to the program folder here, so the result does not depend on
// the folder the program is started from.
TEST(SettingsFile, RelativeDataFolderIsTakenFromTheProgramFolder)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("o.ini"), "[Server]\nDataFolder=Books\n");
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    EXPECT_EQ(ReadServerSettings(ini, "PC", dir.path()).DataFolder, QDir(dir.path()).filePath("Books"));
}

// A password is written protected: the file never holds it, the key file beside it is the owner's
// only, and the value reads back as the password.
TEST(SettingsFile, PasswordIsStoredProtectedAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outlet.ini");
    {
        QSettings ini(path, QSettings::IniFormat);
        // The sample mixes an equals sign, a plus, a slash and Persian letters, which an ini file
        // or an encoding step could damage on the way.
        WriteProtectedIniSetting(ini, "Server", "Password", "S3cret=+/رمز");
    }
    EXPECT_FALSE(readFile(path).contains("S3cret"));
    // The key file takes its name from the settings file: outlet.ini gives outlet.key in the same
    // folder.
    const QString key = dir.filePath("outlet.key");
    ASSERT_TRUE(QFile::exists(key));
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    // The mask drops the file type bits; 0600 leaves read and write to the owner and nothing to
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QSettings ini(path, QSettings::IniFormat);
    // ReadIniSetting returns the stored text still sealed, while ReadServerSettings below opens
    // it.
    EXPECT_TRUE(platform::DataProtection::isProtected(ReadIniSetting(ini, "Server", "Password")));
    EXPECT_EQ(ReadServerSettings(ini, "PC", dir.path()).Password, "S3cret=+/رمز");
}

// Moves a sealed password from one folder into another that has a different key. Reading must
// throw, so that the sealed text is never sent to a server as if it were the password.
TEST(SettingsFile, ProtectedPasswordOfAnotherInstallationIsAnErrorNotAPassword)
{
    QTemporaryDir other, dir;
    QString sealed;
    {
        QSettings ini(other.filePath("o.ini"), QSettings::IniFormat);
        WriteProtectedIniSetting(ini, "Server", "Password", "secret");
        sealed = ReadIniSetting(ini, "Server", "Password");
    }
    {
        QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
        // Gives this folder a key of its own, so the error comes from a key that does not fit and
        // not from a missing one. It also shows that a password that cannot be opened does not
        // fall back to the default one.
        WriteProtectedIniSetting(ini, "Server", "DefaultPassword", "makes-a-key");
        // Stored as it stands, without sealing it a second time.
        ini.setValue("Server/Password", sealed);
    }
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    EXPECT_THROW(ReadServerSettings(ini, "PC", dir.path()), platform::DataProtectionError);
}

// The file named here does not exist, so each value is a default: numbers are 0, and printer and
// terminal names are empty.
TEST(SettingsFile, DeviceSectionsHaveTheirDefaults)
{
    QTemporaryDir dir;
    QSettings ini(dir.filePath("none.ini"), QSettings::IniFormat);
    const MifareSettings m = ReadMifareSettings(ini);
    EXPECT_EQ(m.DKind, "RFT-200");
    EXPECT_EQ(m.DPort, "USB");
    EXPECT_EQ(m.BRate, 0);
    EXPECT_EQ(m.DAddr, 0);
    const CounterSaleDeviceSettings d = ReadCounterSaleDeviceSettings(ini);
    EXPECT_EQ(d.PosPrinter, "");
    EXPECT_EQ(d.ZavarPort, "COM1");
    EXPECT_EQ(d.IRKishSerialNu, "");
    EXPECT_EQ(d.IRKishAcceptorID, "");
    EXPECT_EQ(d.IRKishTerminalID, "");
}

// Keys and fields do not always share a name: MPort in the Zavar section fills ZavarPort, and
// TerminalID in IRKish fills IRKishTerminalID.
TEST(SettingsFile, DeviceSectionsReadWrittenValues)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("o.ini"),
              "[Mifare]\nDKind=ACR-122\nDPort=/dev/ttyUSB0\nBRate=9600\nDAddr=x\n"
              "[Zavar]\nMPort=/dev/ttyS1\n[IRKish]\nTerminalID=T-77\n[Print]\nPosPrinter=Receipt\n");
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    const MifareSettings m = ReadMifareSettings(ini);
    EXPECT_EQ(m.DKind, "ACR-122");
    EXPECT_EQ(m.DPort, "/dev/ttyUSB0");
    EXPECT_EQ(m.BRate, 9600);
    EXPECT_EQ(m.DAddr, 0); // not a number
    const CounterSaleDeviceSettings d = ReadCounterSaleDeviceSettings(ini);
    EXPECT_EQ(d.ZavarPort, "/dev/ttyS1");
    EXPECT_EQ(d.IRKishTerminalID, "T-77");
    EXPECT_EQ(d.PosPrinter, "Receipt");
}

// Here an empty name counts as missing, unlike the main server name: it becomes the computer name
// alone, without an instance. The user and password come from the master login passed in, since
// the section has neither.
TEST(SettingsFile, DibalFallsBackToTheMasterLoginAndTreatsEmptyNamesAsAbsent)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("o.ini"), "[Dibal]\nServerName=\nDataBase=\n");
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    const DibalSettings d = ReadDibalSettings(ini, "PC", "sa", "master-secret");
    EXPECT_EQ(d.ServerName, "PC");
    EXPECT_EQ(d.DataBase, "OnlineSales");
    EXPECT_EQ(d.User, "sa");
    EXPECT_EQ(d.Pass, "master-secret");
    EXPECT_EQ(d.DBKind, "2000");
}

TEST(SettingsFile, DibalPasswordIsProtectedLikeThePassword)
{
    QTemporaryDir dir;
    {
        QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
        // The user name is stored as plain text; only the password is sealed.
        ini.setValue("Dibal/User", "scale");
        WriteProtectedIniSetting(ini, "Dibal", "Pass", "scale-secret");
    }
    EXPECT_FALSE(readFile(dir.filePath("o.ini")).contains("scale-secret"));
    QSettings ini(dir.filePath("o.ini"), QSettings::IniFormat);
    // The master login is passed again, but the section's own user and password win over it.
    const DibalSettings d = ReadDibalSettings(ini, "PC", "sa", "master-secret");
    EXPECT_EQ(d.User, "scale");
    EXPECT_EQ(d.Pass, "scale-secret");
}

} // namespace
