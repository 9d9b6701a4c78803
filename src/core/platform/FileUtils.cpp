/*
 * Independent helpers over Qt's file classes, sharing no state. They report trouble differently:
 * the space check, the empty test and the opener answer through their return value, the copy
 * throws, and the search adds nothing for a folder that does not exist.
 */
#include "FileUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

FreeSpace HasFreeDiskSpace(const QString& path, qint64 bytes)
{
    QFileInfo at(path.isEmpty() ? QDir::currentPath() : path);
    at.makeAbsolute();
    // A file or folder about to be made: its nearest existing folder tells the file system.
    QString existing = at.absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        // The root is its own parent, which ends the climb. For /data/new/a.txt with only /data
        // present, the loop tries the file, then /data/new, then stops at /data.
        if (parent == existing)
            return FreeSpace::Unknown;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady())
        return FreeSpace::Unknown;
    const qint64 available = storage.bytesAvailable();
    if (available < 0)
        return FreeSpace::Unknown;
    return available >= bytes ? FreeSpace::Enough : FreeSpace::NotEnough;
}

void FindFilesRecursive(QStringList& list, const QString& folder, const QString& mask)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // A separate copy carries the mask, so that subfolders are listed unfiltered; under "*.txt" a
    // folder named docs would otherwise be missed.
    QDir files(dir);
    files.setNameFilters({mask});
    files.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    files.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files.entryInfoList())
        list << f.absoluteFilePath();
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        if (!sub.fileName().startsWith(u'.'))
            FindFilesRecursive(list, sub.absoluteFilePath(), mask);
}

void CopyFileBlocks(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileCopyError(("cannot open " + source + ": " + in.errorString()).toStdString());
    // QSaveFile writes to a temporary file until commit; a throw before that destroys it
    // uncommitted and leaves the target alone.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileCopyError(("cannot create " + target + ": " + out.errorString()).toStdString());
    char block[2048];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0)
            throw FileCopyError(("cannot read " + source + ": " + in.errorString()).toStdString());
        // Zero is the end of the file, so an empty source still yields an empty target.
        if (n == 0)
            break;
        if (out.write(block, n) != n)
            throw FileCopyError(("cannot write " + target + ": " + out.errorString()).toStdString());
    }
    if (!out.commit())
        throw FileCopyError(("cannot write " + target + ": " + out.errorString()).toStdString());
}

bool IsFolderEmpty(const QString& folder)
{
    const QDir dir(folder);
    // QDir takes an empty name as the current folder, hence the separate test. False therefore
    // does not prove that the folder has contents.
    if (folder.isEmpty() || !dir.exists())
        return false;
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

bool OpenFileMaximized(const QString& fileOrAddress)
{
    // An existing path wins over reading the text as an address; fromUserInput then completes what
    // was typed, such as a bare host name.
    const QUrl url = QFileInfo::exists(fileOrAddress)
                         ? QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath())
                         : QUrl::fromUserInput(fileOrAddress);
    return url.isValid() && QDesktopServices::openUrl(url);
}
