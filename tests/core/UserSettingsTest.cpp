#include "core/platform/UserSettings.h"
#include "core/base/SolarDate.h"
#include "support/ScriptedModalRunner.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

const QString kReadError = QStringLiteral("اشکال در خواندن اطلاعات از رجيستري");

class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("config/Vexaloom/Accounting system.ini"));
        platform::UserSettings::setFilePath(file);
    }
    void TearDown() override { platform::UserSettings::setFilePath({}); }

    QTemporaryDir dir;
    QString file;
};

TEST_F(UserSettingsTest, KeepsTheFiveKindsUnderTheKeyAndItsSubkeys)
{
    const QDateTime lastRun(QDate(2025, 3, 20), QTime(18, 30, 15, 250));
    WriteSetting(SettingKind::Date, QStringLiteral("LastDateOfRunApp"), lastRun);
    WriteSetting(SettingKind::Text, QStringLiteral("LastDataBackupPath"),
                 QStringLiteral("/home/shop/پشتيبان, 1403"));
    WriteSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::YesNo, true,
                       QStringLiteral("Print_PHeader"));
    WriteSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::Integer, -7,
                       QStringLiteral("Print_PNu"));
    WriteSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::Text, QStringLiteral("Both"),
                       QStringLiteral("Print_PKind"));
    WriteSubKeySetting(QStringLiteral("PrintOption"), SettingKind::Real, 2.5, QStringLiteral("Scale"));

    QVariant v;
    ReadSetting(SettingKind::Date, QStringLiteral("LastDateOfRunApp"), v);
    EXPECT_EQ(v.toDateTime(), lastRun);
    ReadSetting(SettingKind::Text, QStringLiteral("LastDataBackupPath"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("/home/shop/پشتيبان, 1403"));
    ReadSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::YesNo, v,
                      QStringLiteral("Print_PHeader"));
    EXPECT_EQ(v, QVariant(true));
    ReadSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::Integer, v, QStringLiteral("Print_PNu"));
    EXPECT_EQ(v, QVariant(-7));
    ReadSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::Text, v, QStringLiteral("Print_PKind"));
    EXPECT_EQ(v.toString(), QStringLiteral("Both"));
    ReadSubKeySetting(QStringLiteral("PrintOption"), SettingKind::Real, v, QStringLiteral("Scale"));
    EXPECT_EQ(v, QVariant(2.5));
    // A value of the key is not a value of its subkey.
    v = QStringLiteral("default");
    ReadSubKeySetting(QStringLiteral("DefPrintFactor"), SettingKind::Text, v,
                      QStringLiteral("LastDataBackupPath"));
    EXPECT_EQ(v.toString(), QStringLiteral("default"));
}

// The stored form is the registry's: a date is the 8-byte double of days since 1899-12-30.
TEST_F(UserSettingsTest, StoresDatesAsEightByteDoublesAndIntegersAsDwords)
{
    WriteSetting(SettingKind::Date, QStringLiteral("LastManBakupDate"),
                 QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
    WriteSetting(SettingKind::Integer, QStringLiteral("Count"), -1);
    WriteSetting(SettingKind::YesNo, QStringLiteral("ShowTutorail"), false);
    QSettings raw(file, QSettings::IniFormat);
    // 45371.5 is the double 0x40E6277000000000, written little-endian.
    EXPECT_EQ(raw.value(QStringLiteral("LastManBakupDate")).toString(),
              QStringLiteral("binary:000000007027e640"));
    EXPECT_EQ(raw.value(QStringLiteral("Count")).toString(), QStringLiteral("dword:ffffffff"));
    EXPECT_EQ(raw.value(QStringLiteral("ShowTutorail")).toString(), QStringLiteral("dword:00000000"));
}

TEST_F(UserSettingsTest, AMissingValueLeavesTheCallersDefaultWithoutAMessage)
{
    testsupport::ScriptedDialogs dialogs;
    QVariant v = 42;
    ReadSetting(SettingKind::Integer, QStringLiteral("Nothing"), v); // no file at all
    EXPECT_EQ(v, QVariant(42));
    WriteSetting(SettingKind::Integer, QStringLiteral("Other"), 1);
    ReadSetting(SettingKind::Integer, QStringLiteral("Nothing"), v);
    ReadSubKeySetting(QStringLiteral("NoSuchKey"), SettingKind::Integer, v, QStringLiteral("Other"));
    EXPECT_EQ(v, QVariant(42));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(UserSettingsTest, AValueOfAnotherKindReadsNullWithTheRegistryMessage)
{
    WriteSetting(SettingKind::Text, QStringLiteral("Version"), QStringLiteral("4.0.4.6"));
    WriteSetting(SettingKind::Integer, QStringLiteral("PrintNumOfCopy"), 2);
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
        dialogs.answer(8);
        QVariant v = QStringLiteral("before");
        ReadSetting(w.kind, QString::fromLatin1(w.name), v);
        EXPECT_TRUE(v.isNull()) << w.name;
    }
    ASSERT_EQ(dialogs.shown().size(), std::size(wrong));
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(kReadError));
    // Yes/no and integer are both 32-bit values, as in the registry.
    QVariant v;
    ReadSetting(SettingKind::YesNo, QStringLiteral("PrintNumOfCopy"), v);
    EXPECT_EQ(v, QVariant(true));
}

TEST_F(UserSettingsTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    WriteSetting(SettingKind::Text, QStringLiteral("LastDataBackupName"), QStringLiteral("a"));
    WriteSetting(SettingKind::Text, QStringLiteral("lastdatabackupname"), QStringLiteral("b"));
    QVariant v;
    ReadSetting(SettingKind::Text, QStringLiteral("LASTDATABACKUPNAME"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("b"));
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.childKeys(), QStringList{QStringLiteral("LastDataBackupName")});
}

TEST_F(UserSettingsTest, RefusesValuesThatDoNotConvertAndWritesNothing)
{
    WriteSetting(SettingKind::Integer, QStringLiteral("PrintNumOfCopy"), 3);
    const struct {
        SettingKind kind;
        QVariant value;
    } bad[] = {
        {SettingKind::Integer, QStringLiteral("three")}, {SettingKind::Integer, 2.5},
        {SettingKind::Integer, qlonglong(1) << 40},      {SettingKind::YesNo, QStringLiteral("maybe")},
        {SettingKind::Real, QStringLiteral("x1")},       {SettingKind::Date, QStringLiteral("yesterday")},
    };
    for (const auto& b : bad)
        EXPECT_THROW(WriteSetting(b.kind, QStringLiteral("PrintNumOfCopy"), b.value), UserSettingsError)
            << qPrintable(b.value.toString());
    QVariant v;
    ReadSetting(SettingKind::Integer, QStringLiteral("PrintNumOfCopy"), v);
    EXPECT_EQ(v, QVariant(3));
    // Numbers given as text convert, as a variant's would.
    WriteSetting(SettingKind::Integer, QStringLiteral("PrintNumOfCopy"), QStringLiteral(" 12 "));
    ReadSetting(SettingKind::Integer, QStringLiteral("PrintNumOfCopy"), v);
    EXPECT_EQ(v, QVariant(12));
    WriteSetting(SettingKind::Date, QStringLiteral("LastManBakupDate"), QDate(2024, 3, 20));
    ReadSetting(SettingKind::Date, QStringLiteral("LastManBakupDate"), v);
    EXPECT_EQ(v.toDateTime(), QDate(2024, 3, 20).startOfDay());
}

TEST_F(UserSettingsTest, AnUnwritableStoreRaises)
{
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_THROW(WriteSetting(SettingKind::Text, QStringLiteral("Version"), QStringLiteral("x")),
                 UserSettingsError);
}

} // namespace
