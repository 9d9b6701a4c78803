#include "ShellFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

enum class Op { Copy, Move };

bool hasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) ||
           name.contains(QLatin1Char('['));
}

// The files of a folder matching the last part of a masked source.
QFileInfoList maskedFiles(const QString& source)
{
    const QFileInfo fi(source);
    const QDir dir(fi.path());
    if (!dir.exists())
        return {};
    return dir.entryInfoList({fi.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Copies or moves one file or link to an exact target path, replacing what is there.
bool transferEntry(const QFileInfo& from, const QString& to, Op op)
{
    const QFileInfo target(to);
    if ((target.exists() || target.isSymLink()) && !QFile::remove(to))
        return false;
    if (op == Op::Move && QFile::rename(from.filePath(), to))
        return true;
    bool copied;
    if (from.isSymLink())
        copied = QFile::link(from.symLinkTarget(), to);
    else
        copied = QFile::copy(from.filePath(), to);
    if (!copied)
        return false;
    return op == Op::Copy || QFile::remove(from.filePath());
}

// Copies or moves a folder's tree into the target folder; every entry is tried even after a failure,
// so one locked file does not leave the rest behind.
bool transferTree(const QString& folder, const QString& target, Op op)
{
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        const QString to = QDir(target).filePath(e.fileName());
        if (e.isDir() && !e.isSymLink())
            ok = transferTree(e.filePath(), to, op) && ok;
        else
            ok = transferEntry(e, to, op) && ok;
    }
    if (ok && op == Op::Move)
        ok = QDir().rmdir(folder);
    return ok;
}

bool transfer(const QString& source, const QString& target, Op op)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QFileInfo fi(source);
    if (hasWildcard(fi.fileName())) {
        const QFileInfoList files = maskedFiles(source);
        if (files.isEmpty() || !QDir().mkpath(target))
            return false;
        bool ok = true;
        for (const QFileInfo& f : files)
            ok = transferEntry(f, QDir(target).filePath(f.fileName()), op) && ok;
        return ok;
    }
    if (fi.isDir() && !fi.isSymLink())
        return transferTree(fi.filePath(), target, op);
    if (!fi.exists() && !fi.isSymLink())
        return false;
    const QFileInfo t(target);
    const QString to = t.isDir() ? QDir(target).filePath(fi.fileName()) : target;
    if (!QDir().mkpath(QFileInfo(to).path()))
        return false;
    return transferEntry(fi, to, op);
}

// Removes a folder's tree without ever entering a link: a link to a folder is unlinked, not emptied.
bool deleteTree(const QString& folder)
{
    bool ok = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            ok = deleteTree(e.filePath()) && ok;
        else
            ok = QFile::remove(e.filePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

} // namespace

bool ShellCopyFiles(const QString& source, const QString& target)
{
    return transfer(source, target, Op::Copy);
}

bool ShellMoveFiles(const QString& source, const QString& target)
{
    return transfer(source, target, Op::Move);
}

bool ShellDeleteFiles(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    if (hasWildcard(fi.fileName())) {
        const QFileInfoList files = maskedFiles(path);
        bool ok = !files.isEmpty();
        for (const QFileInfo& f : files)
            ok = QFile::remove(f.filePath()) && ok;
        return ok;
    }
    if (fi.isSymLink())
        return QFile::remove(path);
    if (fi.isDir())
        return deleteTree(fi.filePath());
    return fi.exists() && QFile::remove(path);
}
