/*
 * Checks how backup sets are named and matched by version, and how they are packed into archives
 * and taken out again, using files in temporary folders without a database or a form. The naming
 * tests compare texts for given inputs; the archive tests start from a folder with one set and one
 * report and read the results back byte for byte. Refused archives are also checked for what they
 * leave on disk.
 */
#include "company/BackupSets.h"
#include "base/SolarDate.h"
#include "company/BackupArchive.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::readFile;
using testsupport::writeFile;

TEST(BackupSetsTest, SetFileNameCarriesDatabaseVersionAndSolarDay)
{
    // Starts from a solar date, so the name has to convert the calendar day back to 1402-11-05.
    const QDate day = SolarStrToDate(u"1402/11/05"_s).date();
    // The blanks around the database name must not get into the file name.
    EXPECT_EQ(backupsets::SetFileName(u" Shop_1402 "_s, u"3.7.12"_s, day),
              u"Shop_1402(3.7.12)@1402-11-05.Bak"_s);
    // Just the last extension is cut off, although the version inside the name has dots of its
    // own.
    EXPECT_EQ(backupsets::BaseName(u"Shop_1402(3.7.12)@1402-11-05.Bak"_s), u"Shop_1402(3.7.12)@1402-11-05"_s);
    EXPECT_EQ(backupsets::SetName(u"3.7.12"_s), u"3.7.12b"_s);
}

// A second backup of the day never lands on the first one's file, whatever kind of file that is.
TEST(BackupSetsTest, SameDayBackupsTakeTheNextFreeSuffix)
{
    QTemporaryDir dir;
    const QString base = u"Shop_1402(3.7.12)@1402-11-05"_s;
    const QStringList kinds{u".Bak"_s, u".zip"_s};
    EXPECT_EQ(backupsets::FreeBaseName(dir.path(), base, kinds), base);
    // A .zip alone makes the base name taken for the .Bak as well, so the answer becomes _2; once
    // _2.Bak exists too, it is _3.
    writeFile(dir.filePath(base + u".zip"_s), "a");
    EXPECT_EQ(backupsets::FreeBaseName(dir.path(), base, kinds), base + u"_2"_s);
    writeFile(dir.filePath(base + u"_2.Bak"_s), "b");
    EXPECT_EQ(backupsets::FreeBaseName(dir.path(), base, kinds), base + u"_3"_s);
    // Only the extensions asked about count.
    EXPECT_EQ(backupsets::FreeBaseName(dir.path(), base, {u".Bak"_s}), base);
}

// `stored` is the name kept in the set, version and closing letter together; `database` is the
// bare version.
struct VersionCase {
    const char* stored;
    const char* database;
    bool matches;
};

TEST(BackupSetsTest, VersionTestComparesTheTextsExactly)
{
    // The last character of the stored name is dropped and the rest has to equal the database
    // version: "3.7.12b" leaves "3.7.12". "b" leaves an empty text, which matches an empty
    // version, while an empty name has no letter to drop and is refused even then. 3+12+7 and
    // 3+7+12 both give 22, so a comparison by digit sum would take the second case for a match.
    const VersionCase cases[] = {
        {"3.7.12b", "3.7.12", true},
        {"3.12.7b", "3.7.12", false}, // the same digit sum
        {"3.7.13b", "3.7.12", false},
        {"3.7.12b", "3.7.1", false},
        {"4.0.4.6b", "4.0.4.6", true},
        {"b", "", true},
        {"", "", false},             // a set with no name at all
        {"3.7.12x", "3.7.12", true}, // the closing letter is not part of the version
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(
            backupsets::BackupVersionMatches(QString::fromUtf8(c.stored), QString::fromUtf8(c.database)),
            c.matches)
            << c.stored << " against " << c.database;
}

// Each test gets its own temporary folder, deleted with the fixture, and in it sets/ with a set
// and a nested report.
class BackupArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        set = dir.filePath(u"sets/Shop_1402(4.0.4.6)@1402-11-05.Bak"_s);
        QByteArray body;
        // Each line repeats the same Persian word, which gives the search for readable text in the
        // encrypted archive 2000 places to find it.
        for (int i = 0; i < 2000; ++i)
            body += QByteArray::number(i) + " ردیف\n";
        content = body;
        writeFile(set, content);
        // The member name is Persian and contains a space, so the tests also cover how names are
        // encoded in the archive.
        writeFile(dir.filePath(u"sets/Report/Shop/گزارش فروش.fr3"_s), "report");
    }

    QTemporaryDir dir;
    QString set;
    QByteArray content;
};

TEST_F(BackupArchiveTest, ReadBackWithTheRightPasswordRefusedWithAWrongOne)
{
    const QString archive = dir.filePath(u"full.VDZ"_s);
    backuparchive::Pack(archive, backuparchive::FolderMembers(dir.filePath(u"sets"_s)), u"s3cret-Pass"_s);
    EXPECT_TRUE(backuparchive::IsEncrypted(archive));
    EXPECT_EQ(readFile(archive).indexOf("ردیف"), -1) << "the member is stored in the clear";

    const QString out = dir.filePath(u"out"_s);
    const QStringList files = backuparchive::Unpack(archive, out, u"s3cret-Pass"_s);
    // The set and the report; members are named relative to sets/, so that folder does not appear
    // in the output.
    EXPECT_EQ(files.size(), 2);
    EXPECT_EQ(readFile(QDir(out).filePath(QFileInfo(set).fileName())), content);
    EXPECT_EQ(readFile(QDir(out).filePath(u"Report/Shop/گزارش فروش.fr3"_s)), "report");

    // One password differs from the right one in the case of a single letter, the other is empty;
    // both have to be reported as a wrong password and not as a damaged archive.
    for (const QString& wrong : {u"s3cret-pass"_s, QString()}) {
        try {
            backuparchive::Unpack(archive, dir.filePath(u"wrong"_s), wrong);
            ADD_FAILURE() << "unpacked with the password \"" << wrong.toStdString() << "\"";
        } catch (const backuparchive::ArchiveError& e) {
            EXPECT_EQ(e.kind(), backuparchive::ArchiveError::Kind::WrongPassword) << e.what();
            // The error text must not give away the password; this part is common to the right one
            // and the misspelt one.
            EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos);
        }
    }
}

TEST_F(BackupArchiveTest, WithoutPasswordTheArchiveIsPlainAndOneMemberCanBeTaken)
{
    const QString archive = dir.filePath(u"one.zip"_s);
    backuparchive::Pack(archive, {{set, QFileInfo(set).fileName()}}, QString());
    EXPECT_FALSE(backuparchive::IsEncrypted(archive));
    // A password given for a plain archive does not matter.
    const QStringList files =
        backuparchive::Unpack(archive, dir.filePath(u"out"_s), u"any"_s, QFileInfo(set).fileName().toUpper());
    // The member was asked for in upper case, so this also shows that names are found regardless
    // of case.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(readFile(files.front()), content);
}

// The unpack folder is emptied first, and a member that would land outside it stops the whole unpack.
TEST_F(BackupArchiveTest, UnpackEmptiesItsFolderAndRefusesNamesLeavingIt)
{
    const QString out = dir.filePath(u"out"_s);
    writeFile(QDir(out).filePath(u"left over.Bak"_s), "old");
    const QString good = dir.filePath(u"good.zip"_s);
    backuparchive::Pack(good, {{set, u"a.Bak"_s}}, QString());
    backuparchive::Unpack(good, out, QString());
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(u"left over.Bak"_s)));

    const QString evil = dir.filePath(u"evil.zip"_s);
    // The acceptable member comes first. It must not be written either, so the names have to be
    // checked before unpacking starts, or its file removed again on refusal.
    backuparchive::Pack(evil, {{set, u"a.Bak"_s}, {set, u"../escaped.Bak"_s}}, QString());
    EXPECT_THROW(backuparchive::Unpack(evil, dir.filePath(u"evil-out"_s), QString()),
                 backuparchive::ArchiveError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"escaped.Bak"_s)));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"evil-out/a.Bak"_s)));
}

TEST_F(BackupArchiveTest, ForeignAndDamagedArchivesAreRefused)
{
    const QString notZip = dir.filePath(u"not.zip"_s);
    writeFile(notZip, "this is no archive at all");
    try {
        backuparchive::Unpack(notZip, dir.filePath(u"o1"_s), QString());
        ADD_FAILURE() << "a text file unpacked";
    } catch (const backuparchive::ArchiveError& e) {
        // The kind is checked because a file that is no archive has to be told apart from a wrong
        // password.
        EXPECT_EQ(e.kind(), backuparchive::ArchiveError::Kind::NotAnArchive);
    }

    const QString archive = dir.filePath(u"damaged.zip"_s);
    backuparchive::Pack(archive, {{set, u"a.Bak"_s}}, u"pw"_s);
    QByteArray bytes = readFile(archive);
    // Changes one byte a third of the way in and leaves the length alone. The password is right,
    // so the refusal has to come from the damage, and no half-unpacked member may stay behind.
    bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x55);
    writeFile(archive, bytes);
    EXPECT_THROW(backuparchive::Unpack(archive, dir.filePath(u"o2"_s), u"pw"_s), backuparchive::ArchiveError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"o2/a.Bak"_s)));
}

} // namespace
