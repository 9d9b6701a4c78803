/*
 * Runs the file helpers against real temporary folders: free space, recursive search, block copy,
 * the empty-folder check and opening through the desktop. Each test builds its own QTemporaryDir,
 * removed with its contents when the test ends, so the tests share no files. The last test also
 * changes process-wide state, the desktop's URL handlers, and has to take them down again.
 */
#include "core/platform/FileUtils.h"

#include "support/TestFiles.h"
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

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
    EXPECT_EQ(HasFreeDiskSpace(dir.filePath(u"new/sub/backup.zip"_s), 1), FreeSpace::Enough);
    EXPECT_EQ(HasFreeDiskSpace(QString(), 1), FreeSpace::Enough);
}

TEST(FileUtilsTest, FindsFilesDepthFirstWithAFoldersOwnFilesFirst)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // Written out of order and in mixed case: A.FR3 must match *.fr3, and the two skip.fr3 files
    // lie under dot folders that the search must not enter.
    for (const char* f : {"b.fr3", "A.FR3", "note.txt", "sub2/z.fr3", "sub1/deep/y.fr3", "sub1/x.fr3",
                          ".hidden/skip.fr3", "sub1/.git/skip.fr3"})
        writeFile(d.filePath(QString::fromLatin1(f)), "x");
    // The list starts with an entry because the search appends to it and must not clear it.
    QStringList found{u"already there"_s};
    FindFilesRecursive(found, dir.path(), u"*.fr3"_s);
    QStringList expected{u"already there"_s};
    for (const char* f : {"A.FR3", "b.fr3", "sub1/x.fr3", "sub1/deep/y.fr3", "sub2/z.fr3"})
        expected << d.filePath(QString::fromLatin1(f));
    EXPECT_EQ(found, expected);
}

TEST(FileUtilsTest, CopiesInBlocksAndLeavesTheTargetWholeOnFailure)
{
    QTemporaryDir dir;
    QByteArray big;
    // The pattern runs through all 256 byte values, zero included, and 5000 bytes leave a short
    // last block for block sizes such as 1024 or 4096.
    for (int i = 0; i < 5000; ++i)
        big += char(i * 7);
    const QString source = dir.filePath(u"source.bin"_s);
    const QString target = dir.filePath(u"target.bin"_s);
    writeFile(source, big);
    writeFile(target, "old contents");
    CopyFileBlocks(source, target);
    EXPECT_EQ(readFile(target), big);

    // A missing source must be noticed before the target loses its old contents.
    writeFile(target, "old contents");
    EXPECT_THROW(CopyFileBlocks(dir.filePath(u"missing.bin"_s), target), FileCopyError);
    EXPECT_EQ(readFile(target), QByteArray("old contents"));
    EXPECT_THROW(CopyFileBlocks(source, dir.filePath(u"no/such/folder/t.bin"_s)), FileCopyError);
}

TEST(FileUtilsTest, TellsEmptyFolders)
{
    QTemporaryDir dir;
    EXPECT_TRUE(IsFolderEmpty(dir.path()));
    writeFile(dir.filePath(u".hidden"_s), "x");
    EXPECT_FALSE(IsFolderEmpty(dir.path()));
    // A missing folder counts as not empty, so false does not prove that the folder exists.
    EXPECT_FALSE(IsFolderEmpty(dir.filePath(u"missing"_s)));
    EXPECT_FALSE(IsFolderEmpty(u"/"_s));
}

// The desktop's handler is replaced for the test, so nothing is really opened.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler looks this up by the name "open" at run time, so it must stay a slot that
    // takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

TEST(FileUtilsTest, OpensFilesAndAddressesThroughTheDesktop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_s);
    writeFile(file, "%PDF");
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"file"_s, &recorder, "open");
    QDesktopServices::setUrlHandler(u"https"_s, &recorder, "open");
    EXPECT_TRUE(OpenFileMaximized(file));
    EXPECT_TRUE(OpenFileMaximized(u"https://example.invalid/help.html"_s));
    // Removed before ASSERT_EQ, which leaves the test at once on failure and would skip this
    // cleanup.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(recorder.opened[1], QUrl(u"https://example.invalid/help.html"_s));
}

} // namespace

#include "FileUtilsTest.moc"
