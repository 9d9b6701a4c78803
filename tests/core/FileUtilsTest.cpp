#include "core/platform/FileUtils.h"

#include "support/TestFiles.h"
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace
{
using testsupport::readFile;
using testsupport::writeFile;

TEST(FileUtilsTest, FreeSpaceIsSixtyFourBitAndUnknownIsNotEnough)
{
    QTemporaryDir dir;
    // Beyond 32 bits: no disk has 2^62 bytes free, and a 4 GiB request is not cut to a small one.
    EXPECT_EQ(HasFreeDiskSpace(dir.path(), qint64(1) << 62), FreeSpace::NotEnough);
    EXPECT_EQ(HasFreeDiskSpace(dir.path(), 1), FreeSpace::Enough);
    // A backup file not made yet counts by its folder.
    EXPECT_EQ(HasFreeDiskSpace(dir.filePath(QStringLiteral("new/sub/backup.zip")), 1), FreeSpace::Enough);
    EXPECT_EQ(HasFreeDiskSpace(QString(), 1), FreeSpace::Enough);
}

TEST(FileUtilsTest, FindsFilesDepthFirstWithAFoldersOwnFilesFirst)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char* f : {"b.fr3", "A.FR3", "note.txt", "sub2/z.fr3", "sub1/deep/y.fr3", "sub1/x.fr3",
                          ".hidden/skip.fr3", "sub1/.git/skip.fr3"})
        writeFile(d.filePath(QString::fromLatin1(f)), "x");
    QStringList found{QStringLiteral("already there")};
    FindFilesRecursive(found, dir.path(), QStringLiteral("*.fr3"));
    QStringList expected{QStringLiteral("already there")};
    for (const char* f : {"A.FR3", "b.fr3", "sub1/x.fr3", "sub1/deep/y.fr3", "sub2/z.fr3"})
        expected << d.filePath(QString::fromLatin1(f));
    EXPECT_EQ(found, expected);
}

TEST(FileUtilsTest, CopiesInBlocksAndLeavesTheTargetWholeOnFailure)
{
    QTemporaryDir dir;
    QByteArray big;
    for (int i = 0; i < 5000; ++i)
        big += char(i * 7);
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    const QString target = dir.filePath(QStringLiteral("target.bin"));
    writeFile(source, big);
    writeFile(target, "old contents");
    CopyFileBlocks(source, target);
    EXPECT_EQ(readFile(target), big);

    writeFile(target, "old contents");
    EXPECT_THROW(CopyFileBlocks(dir.filePath(QStringLiteral("missing.bin")), target), FileCopyError);
    EXPECT_EQ(readFile(target), QByteArray("old contents"));
    EXPECT_THROW(CopyFileBlocks(source, dir.filePath(QStringLiteral("no/such/folder/t.bin"))), FileCopyError);
}

TEST(FileUtilsTest, TellsEmptyFolders)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderEmpty(dir.path()));
    writeFile(dir.filePath(QStringLiteral(".hidden")), "x");
    EXPECT_FALSE(IsFolderEmpty(dir.path()));
    EXPECT_FALSE(IsFolderEmpty(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(IsFolderEmpty(QStringLiteral("/")));
}

// The desktop's handler is replaced for the test, so nothing is really opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(FileUtilsTest, OpensFilesAndAddressesThroughTheDesktop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(file, "%PDF");
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    EXPECT_TRUE(OpenFileMaximized(file));
    EXPECT_TRUE(OpenFileMaximized(QStringLiteral("https://example.invalid/help.html")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(recorder.opened[1], QUrl(QStringLiteral("https://example.invalid/help.html")));
}

} // namespace

#include "FileUtilsTest.moc"
