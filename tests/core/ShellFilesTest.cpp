/*
 * These tests run the shell copy, move and delete functions on real files in a temporary folder
 * and check both the returned flag and what is left on disk. The fixture lays out a small source
 * tree before a test starts, and paths are given relative to the temporary folder. Plain copies
 * and moves are rows of a table that one parameterised body plays through. Replacement, partial
 * failure, deletion and symbolic links have tests of their own. The files hold single letters, so
 * a file that lands under the wrong name shows as wrong bytes.
 */
#include "core/platform/ShellFiles.h"

#include "support/TestFiles.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
using testsupport::readFile;
using testsupport::writeFile;

// Googletest builds a new fixture object for each test, so a test that moves or deletes src leaves
// nothing behind for the next one.
class ShellFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no copy or delete is tried
        // on a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
        writeFile(path("src/a.bak"), "A");
        writeFile(path("src/b.bak"), "B");
        writeFile(path("src/notes.txt"), "N");
        writeFile(path("src/sub/c.bak"), "C");
    }
    QString path(const QString& rel) const { return dir.filePath(rel); }

    // Removes the folder with its contents when the fixture is destroyed, so the tests do no
    // cleaning of their own.
    QTemporaryDir dir;
};

// The rows below fill this struct by position, so changing the order of the fields changes the
// meaning of those rows.
struct TransferCase {
    // Becomes the last part of the test name, where googletest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* name;
    bool move;
    // Relative to the temporary folder; it may be a file, a folder or a mask.
    const char* source;
    const char* target;
    std::vector<std::pair<const char*, const char*>> expected; // target file and its bytes
    // Paths that must not exist afterwards: the sources a move has taken away, or the entries a
    // mask had to skip.
    std::vector<const char*> absent;
    std::vector<const char*> present;
};

class ShellTransferTest : public ShellFilesTest, public ::testing::WithParamInterface<TransferCase>
{
};

TEST_P(ShellTransferTest, HandlesEveryFileOfTheSource)
{
    const TransferCase& c = GetParam();
    const QString source = path(QString::fromLatin1(c.source));
    const QString target = path(QString::fromLatin1(c.target));
    // A non-fatal check, so that after a false result the loops below still show how far the
    // operation got.
    EXPECT_TRUE(c.move ? ShellMoveFiles(source, target) : ShellCopyFiles(source, target));
    for (const auto& [file, bytes] : c.expected)
        EXPECT_EQ(readFile(path(QString::fromLatin1(file))), QByteArray(bytes)) << file;
    // QFileInfo::exists is true for folders as well, so a row can list src or dst/sub like a file.
    for (const char* file : c.absent)
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(file)))) << file;
    for (const char* file : c.present)
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(file)))) << file;
}

// What the target means depends on what is there. Copying src/a.bak to the existing folder src/sub
// gives src/sub/a.bak, while dst/renamed.bak becomes the file itself. Copying src to a dst that
// does not exist puts the contents directly in it, as dst/notes.txt and not dst/src/notes.txt.
INSTANTIATE_TEST_SUITE_P(Cases, ShellTransferTest,
                         ::testing::Values(TransferCase{"CopyFileIntoExistingFolder",
                                                        false,
                                                        "src/a.bak",
                                                        "src/sub",
                                                        {{"src/sub/a.bak", "A"}},
                                                        {},
                                                        {"src/a.bak"}},
                                           TransferCase{"CopyMaskTakesOnlyMatchingFilesOfTheFolder",
                                                        false,
                                                        "src/*.bak",
                                                        "dst",
                                                        {{"dst/a.bak", "A"}, {"dst/b.bak", "B"}},
                                                        {"dst/notes.txt", "dst/sub"},
                                                        {"src/a.bak"}},
                                           TransferCase{"CopyFolderTree",
                                                        false,
                                                        "src",
                                                        "dst",
                                                        {{"dst/notes.txt", "N"}, {"dst/sub/c.bak", "C"}},
                                                        {},
                                                        {"src/sub/c.bak"}},
                                           TransferCase{"CopyFileToNewName",
                                                        false,
                                                        "src/a.bak",
                                                        "dst/renamed.bak",
                                                        {{"dst/renamed.bak", "A"}},
                                                        {},
                                                        {"src/a.bak"}},
                                           TransferCase{"MoveMask",
                                                        true,
                                                        "src/*.bak",
                                                        "dst",
                                                        {{"dst/a.bak", "A"}, {"dst/b.bak", "B"}},
                                                        {"src/a.bak", "src/b.bak"},
                                                        {"src/notes.txt", "src/sub/c.bak"}},
                                           TransferCase{"MoveFolderRemovesIt",
                                                        true,
                                                        "src",
                                                        "dst",
                                                        {{"dst/a.bak", "A"}, {"dst/sub/c.bak", "C"}},
                                                        {"src"},
                                                        {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFilesTest, CopyIntoAnExistingFolderReplacesSameNamedFiles)
{
    // The old bytes differ from the source's "A", so the last check tells a replaced file from a
    // skipped one.
    writeFile(path("dst/a.bak"), "old");
    EXPECT_TRUE(ShellCopyFiles(path("src/a.bak"), path("dst")));
    EXPECT_EQ(readFile(path("dst/a.bak")), "A");
}

TEST_F(ShellFilesTest, FailsWhenNothingMatchesOrTheSourceIsMissing)
{
    // The folder src exists but holds no zip file: a mask that matches nothing counts as a
    // failure, not as an empty success.
    EXPECT_FALSE(ShellCopyFiles(path("src/*.zip"), path("dst")));
    EXPECT_FALSE(ShellMoveFiles(path("none.bak"), path("dst")));
    EXPECT_FALSE(ShellDeleteFiles(path("none.bak")));
    EXPECT_FALSE(ShellDeleteFiles(path("src/*.zip")));
    EXPECT_FALSE(ShellCopyFiles(QString(), path("dst")));
}

TEST_F(ShellFilesTest, FailsWhenOneFileCannotBeWrittenButHandlesTheRest)
{
    // A folder where a file must go cannot be replaced by the file.
    QDir().mkpath(path("dst/a.bak/inner"));
    // The result is false because a.bak fails, yet b.bak is copied. A false result therefore does
    // not mean that nothing was done.
    EXPECT_FALSE(ShellCopyFiles(path("src/*.bak"), path("dst")));
    EXPECT_EQ(readFile(path("dst/b.bak")), "B");
}

TEST_F(ShellFilesTest, DeletesFilesByMaskAndWholeFolders)
{
    EXPECT_TRUE(ShellDeleteFiles(path("src/*.bak")));
    EXPECT_FALSE(QFileInfo::exists(path("src/a.bak")));
    EXPECT_TRUE(QFileInfo::exists(path("src/notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("src/sub/c.bak")));
    EXPECT_TRUE(ShellDeleteFiles(path("src")));
    EXPECT_FALSE(QFileInfo::exists(path("src")));
}

TEST_F(ShellFilesTest, DeletingNeverFollowsASymbolicLinkOutOfTheFolder)
{
    writeFile(path("outside/keep.txt"), "K");
    // QFile::link takes the existing path first and the name of the new link second.
    ASSERT_TRUE(QFile::link(path("outside"), path("src/linkdir")));
    ASSERT_TRUE(QFile::link(path("outside/keep.txt"), path("src/linkfile")));
    EXPECT_TRUE(ShellDeleteFiles(path("src")));
    EXPECT_FALSE(QFileInfo::exists(path("src")));
    EXPECT_EQ(readFile(path("outside/keep.txt")), "K");

    // A link given itself is unlinked, its folder left whole.
    ASSERT_TRUE(QFile::link(path("outside"), path("link2")));
    EXPECT_TRUE(ShellDeleteFiles(path("link2")));
    // Asks about the link itself, because QFileInfo::exists would follow it and answer for the
    // folder behind it.
    EXPECT_FALSE(QFileInfo(path("link2")).isSymLink());
    EXPECT_EQ(readFile(path("outside/keep.txt")), "K");
}

TEST_F(ShellFilesTest, CopyingAFolderCopiesALinkAsALink)
{
    writeFile(path("outside/keep.txt"), "K");
    ASSERT_TRUE(QFile::link(path("outside"), path("src/linkdir")));
    EXPECT_TRUE(ShellCopyFiles(path("src"), path("dst")));
    EXPECT_TRUE(QFileInfo(path("dst/linkdir")).isSymLink());
    // The copied link must still lead to the folder outside, not to a copy of it under dst.
    EXPECT_EQ(QFileInfo(path("dst/linkdir")).symLinkTarget(), QFileInfo(path("outside")).canonicalFilePath());
}

} // namespace
