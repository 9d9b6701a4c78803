// The fax dialog: its controls, the answer of its send button (this program sends no fax), and the
// temporary TIFF files deleted on every way out, also when some of them cannot be.

#include "core/report/USendFax.h"

#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kCannotDelete = u"قادر به حذف فايل موقت موبرط به گزارشات نيستم"_s;

// Sets or clears the immutable flag of a folder: what keeps even the superuser from deleting its files.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void press(QWidget* w, Qt::Key key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SendFaxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        tmp = dir.filePath(u"Tmp"_s);
        ASSERT_TRUE(QDir().mkpath(tmp + u"/Tif"_s));
        TempFolder = tmp + u"/"_s;
        for (const QString& name :
             {u"Tmp/Report.tif"_s, u"Tmp/Other.TIF"_s, u"Tmp/Tif/Page.Tif"_s, u"Tmp/keep.txt"_s})
            write(name);
        // A folder named like a TIFF file is no file to delete.
        ASSERT_TRUE(QDir().mkpath(tmp + u"/Folder.tif"_s));
    }
    void TearDown() override
    {
        if (locked)
            setImmutable(tmp + u"/Tif"_s, false);
        QFile::setPermissions(tmp + u"/Tif"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TempFolder.clear();
    }
    void write(const QString& name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("II*\0", 4);
    }
    QStringList tiffsIn(const QString& folder) const
    {
        return QDir(folder).entryList({u"*.tif"_s}, QDir::Files);
    }

    QTemporaryDir dir;
    QString tmp;
    bool locked = false;
};

TEST_F(SendFaxTest, ClosingDeletesEveryTiffOfBothFolders)
{
    report::TFSendFax fax;
    fax.setRepName(u"Report"_s);
    testsupport::ScriptedDialogs dialogs;
    fax.reject(); // "انصراف" and the close box end here
    EXPECT_TRUE(dialogs.shown().empty()) << "nothing to report when every file went";
    EXPECT_TRUE(tiffsIn(tmp).isEmpty());
    EXPECT_TRUE(tiffsIn(tmp + u"/Tif"_s).isEmpty());
    EXPECT_TRUE(QFile::exists(tmp + u"/keep.txt"_s));
    EXPECT_TRUE(QDir(tmp + u"/Folder.tif"_s).exists());
}

TEST_F(SendFaxTest, AFileThatCannotGoIsReportedOnceAndTheRestStillGo)
{
    const QString tif = tmp + u"/Tif"_s;
    QFile::setPermissions(tif, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile::remove(tif + u"/Page.Tif"_s)) {
        // The superuser ignores permissions: the immutable flag holds the file instead.
        write(u"Tmp/Tif/Page.Tif"_s);
        locked = setImmutable(tif, true);
        if (!locked)
            GTEST_SKIP() << "no way to keep a file from being deleted here";
    }
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    int deleted = -1;
    {
        report::TFSendFax fax;
        fax.setRepName(u"Report"_s);
        fax.show();
        fax.reject();
        EXPECT_FALSE(fax.isVisible()) << "the dialog closes all the same";
        deleted = report::deleteTemporaryTiffs(TempFolder, {});
    }
    EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{kCannotDelete});
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(tiffsIn(tmp).isEmpty()) << "the files of Tmp are gone";
    EXPECT_EQ(tiffsIn(tif), QStringList{u"Page.Tif"_s});
}

TEST_F(SendFaxTest, ControlsAndTheSendButtonsAnswer)
{
    report::TFSendFax fax;
    fax.setRepName(u"Report"_s);
    fax.show();
    QApplication::processEvents();
    EXPECT_EQ(fax.focusWidget(), fax.EdFaxNumber);
    EXPECT_EQ(fax.CoLine->count(), 0);
    EXPECT_FALSE(fax.Progress->isVisible());
    EXPECT_TRUE(fax.Log->isReadOnly());
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    type(fax.EdFaxNumber, u"02188776655x"_s);
    EXPECT_EQ(fax.EdFaxNumber->text(), u"02188776655"_s) << "digits only";
    press(fax.EdFaxNumber, Qt::Key_Return);
    const QStringList shown = testsupport::shownTexts(dialogs);
    ASSERT_EQ(shown.size(), 1) << "Enter in the number presses the send button";
    EXPECT_TRUE(shown[0].contains(QDir::toNativeSeparators(TempFolder + u"Report.tif"_s)));
    EXPECT_TRUE(fax.isVisible());
    EXPECT_TRUE(QFile::exists(tmp + u"/Report.tif"_s)) << "the file stays until the dialog closes";
    fax.BtnCancel->click();
    EXPECT_FALSE(fax.isVisible());
    EXPECT_FALSE(QFile::exists(tmp + u"/Report.tif"_s));
}

} // namespace
