/*
 * Writes settings through the free write functions, reads them back through their read
 * counterparts, and checks value, stored form, messages and exceptions. The fixture points the
 * store at an ini file inside a temporary folder and clears that path afterwards, so the static
 * path is the state shared between the tests and the store. A read fills a QVariant supplied by
 * the caller, so what it held beforehand is part of several checks. Where the stored form matters,
 * a test opens the same file with a plain QSettings, and scripted dialogs record whether a read
 * showed a message.
 */
#include "core/platform/UserSettings.h"
#include "base/SolarDate.h"
#include "support/ScriptedModalRunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kReadError = u"اشکال در خواندن اطلاعات از رجيستري"_s;

class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes without a
        // valid temporary folder.
        ASSERT_TRUE(dir.isValid());
        // The two folders in this path do not exist yet, so the first write also has to create
        // them.
        file = dir.filePath(u"config/Vexaloom/Accounting system.ini"_s);
        platform::UserSettings::setFilePath(file);
    }
    // Drops this test's path, since its folder is deleted when the fixture is destroyed.
    void TearDown() override { platform::UserSettings::setFilePath({}); }

    QTemporaryDir dir;
    QString file;
};

TEST_F(UserSettingsTest, KeepsTheFiveKindsUnderTheKeyAndItsSubkeys)
{
    // The 250 ms make the comparison demand millisecond precision, although the date is stored as
    // a fraction of a day.
    const QDateTime lastRun(QDate(2025, 3, 20), QTime(18, 30, 15, 250));
    WriteSetting(SettingKind::Date, u"LastDateOfRunApp"_s, lastRun);
    // QSettings splits an unquoted comma in an ini value into a list, so this text checks that a
    // comma and Persian letters come back as one string.
    WriteSetting(SettingKind::Text, u"LastDataBackupPath"_s, u"/home/shop/پشتيبان, 1403"_s);
    WriteSubKeySetting(u"DefPrintFactor"_s, SettingKind::YesNo, true, u"Print_PHeader"_s);
    WriteSubKeySetting(u"DefPrintFactor"_s, SettingKind::Integer, -7, u"Print_PNu"_s);
    WriteSubKeySetting(u"DefPrintFactor"_s, SettingKind::Text, u"Both"_s, u"Print_PKind"_s);
    WriteSubKeySetting(u"PrintOption"_s, SettingKind::Real, 2.5, u"Scale"_s);

    QVariant v;
    ReadSetting(SettingKind::Date, u"LastDateOfRunApp"_s, v);
    EXPECT_EQ(v.toDateTime(), lastRun);
    ReadSetting(SettingKind::Text, u"LastDataBackupPath"_s, v);
    EXPECT_EQ(v.toString(), u"/home/shop/پشتيبان, 1403"_s);
    ReadSubKeySetting(u"DefPrintFactor"_s, SettingKind::YesNo, v, u"Print_PHeader"_s);
    EXPECT_EQ(v, QVariant(true));
    ReadSubKeySetting(u"DefPrintFactor"_s, SettingKind::Integer, v, u"Print_PNu"_s);
    EXPECT_EQ(v, QVariant(-7));
    ReadSubKeySetting(u"DefPrintFactor"_s, SettingKind::Text, v, u"Print_PKind"_s);
    EXPECT_EQ(v.toString(), u"Both"_s);
    ReadSubKeySetting(u"PrintOption"_s, SettingKind::Real, v, u"Scale"_s);
    EXPECT_EQ(v, QVariant(2.5));
    // A value of the key is not a value of its subkey.
    v = u"default"_s;
    ReadSubKeySetting(u"DefPrintFactor"_s, SettingKind::Text, v, u"LastDataBackupPath"_s);
    EXPECT_EQ(v.toString(), u"default"_s);
}

// The stored form is the registry's: a date is the 8-byte double of days since 1899-12-30.
TEST_F(UserSettingsTest, StoresDatesAsEightByteDoublesAndIntegersAsDwords)
{
    WriteSetting(SettingKind::Date, u"LastManBakupDate"_s, QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
    WriteSetting(SettingKind::Integer, u"Count"_s, -1);
    WriteSetting(SettingKind::YesNo, u"ShowTutorail"_s, false);
    QSettings raw(file, QSettings::IniFormat);
    // 45371.5 is the double 0x40E6277000000000, written little-endian.
    EXPECT_EQ(raw.value(u"LastManBakupDate"_s).toString(), u"binary:000000007027e640"_s);
    // A dword is 32 bits in two's complement, so -1 appears as eight f digits.
    EXPECT_EQ(raw.value(u"Count"_s).toString(), u"dword:ffffffff"_s);
    EXPECT_EQ(raw.value(u"ShowTutorail"_s).toString(), u"dword:00000000"_s);
}

TEST_F(UserSettingsTest, AMissingValueLeavesTheCallersDefaultWithoutAMessage)
{
    testsupport::ScriptedDialogs dialogs;
    QVariant v = 42;
    ReadSetting(SettingKind::Integer, u"Nothing"_s, v); // no file at all
    EXPECT_EQ(v, QVariant(42));
    WriteSetting(SettingKind::Integer, u"Other"_s, 1);
    ReadSetting(SettingKind::Integer, u"Nothing"_s, v);
    // "Other" exists under the key itself, so a lookup that fell back from the unknown subkey
    // would return 1 instead of leaving 42.
    ReadSubKeySetting(u"NoSuchKey"_s, SettingKind::Integer, v, u"Other"_s);
    EXPECT_EQ(v, QVariant(42));
    EXPECT_TRUE(dialogs.shown().empty());
}

// A wrong kind differs from a missing value: the caller's default is not kept, and the user is
// told.
TEST_F(UserSettingsTest, AValueOfAnotherKindReadsNullWithTheRegistryMessage)
{
    WriteSetting(SettingKind::Text, u"Version"_s, u"4.0.4.6"_s);
    WriteSetting(SettingKind::Integer, u"PrintNumOfCopy"_s, 2);
    testsupport::ScriptedDialogs dialogs;
    const struct {
        SettingKind kind;
        const char* name;
    } wrong[] = {
        {SettingKind::Integer, "Version"},
        {SettingKind::Date, "Version"},
        {SettingKind::Text, "PrintNumOfCopy"},
        {SettingKind::Real, "PrintNumOfCopy"},
    };
    for (const auto& w : wrong) {
        // The answer is queued before the read that opens the dialog, one for each wrong read.
        dialogs.answer(8);
        // Starting from a non-null value proves that the read itself cleared it.
        QVariant v = u"before"_s;
        ReadSetting(w.kind, QString::fromLatin1(w.name), v);
        EXPECT_TRUE(v.isNull()) << w.name;
    }
    ASSERT_EQ(dialogs.shown().size(), std::size(wrong));
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(kReadError));
    // Yes/no and integer are both 32-bit values, as in the registry.
    QVariant v;
    ReadSetting(SettingKind::YesNo, u"PrintNumOfCopy"_s, v);
    EXPECT_EQ(v, QVariant(true));
}

TEST_F(UserSettingsTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    WriteSetting(SettingKind::Text, u"LastDataBackupName"_s, u"a"_s);
    WriteSetting(SettingKind::Text, u"lastdatabackupname"_s, u"b"_s);
    QVariant v;
    ReadSetting(SettingKind::Text, u"LASTDATABACKUPNAME"_s, v);
    EXPECT_EQ(v.toString(), u"b"_s);
    QSettings raw(file, QSettings::IniFormat);
    // One key under its first spelling shows that the second write replaced the value instead of
    // adding a second entry.
    EXPECT_EQ(raw.childKeys(), QStringList{u"LastDataBackupName"_s});
}

TEST_F(UserSettingsTest, RefusesValuesThatDoNotConvertAndWritesNothing)
{
    // This valid 3 must survive every refused write below.
    WriteSetting(SettingKind::Integer, u"PrintNumOfCopy"_s, 3);
    const struct {
        SettingKind kind;
        QVariant value;
    } bad[] = {
        {SettingKind::Integer, u"three"_s},
        {SettingKind::Integer, 2.5},
        {SettingKind::Integer, qlonglong(1) << 40},
        {SettingKind::YesNo, u"maybe"_s},
        {SettingKind::Real, u"x1"_s},
        {SettingKind::Date, u"yesterday"_s},
    };
    // Nothing is rounded or cut to fit: 2.5 is not whole and 2^40 does not fit in 32 bits, so both
    // throw.
    for (const auto& b : bad)
        EXPECT_THROW(WriteSetting(b.kind, u"PrintNumOfCopy"_s, b.value), UserSettingsError)
            << qPrintable(b.value.toString());
    QVariant v;
    ReadSetting(SettingKind::Integer, u"PrintNumOfCopy"_s, v);
    EXPECT_EQ(v, QVariant(3));
    // Numbers given as text convert, as a variant's would.
    WriteSetting(SettingKind::Integer, u"PrintNumOfCopy"_s, u" 12 "_s);
    ReadSetting(SettingKind::Integer, u"PrintNumOfCopy"_s, v);
    EXPECT_EQ(v, QVariant(12));
    // A date without a time is stored as the start of its day.
    WriteSetting(SettingKind::Date, u"LastManBakupDate"_s, QDate(2024, 3, 20));
    ReadSetting(SettingKind::Date, u"LastManBakupDate"_s, v);
    EXPECT_EQ(v.toDateTime(), QDate(2024, 3, 20).startOfDay());
}

TEST_F(UserSettingsTest, AnUnwritableStoreRaises)
{
    // The ini path needs "config" to be a folder, so a plain file of that name makes creating the
    // folder fail.
    QFile blocker(dir.filePath(u"config"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_THROW(WriteSetting(SettingKind::Text, u"Version"_s, u"x"_s), UserSettingsError);
}

} // namespace
