/*
 * Lists the mount folders of removable drives by joining two system sources. Each line of the
 * mount table gives a device and its folder; the device is then looked up in the block class
 * folder to see whether it is removable. The overload without parameters feeds in the live system
 * files, and both give folders in table order.
 */
#include "RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace platform
{

namespace
{

// The mount table escapes blanks and a few other characters as octal triples.
QString unescapeMountField(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash: "My\040Disk" reads 040 as octal 32, a blank,
        // and gives "My Disk". Anything that does not parse as octal is kept as written.
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool isRemovableDevice(const QString& device, const QString& blockClassFolder)
{
    if (!device.startsWith(u"/dev/"_s))
        return false;
    // Resolving links turns an alias of the device into its kernel name, such as sdb1; a device
    // that does not exist just loses its "/dev/" prefix.
    const QString name = QFileInfo(device).canonicalFilePath().isEmpty()
                             ? device.mid(5)
                             : QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    const QFileInfo entry(QDir(blockClassFolder).filePath(name));
    if (!entry.exists())
        return false;
    // The device's own folder; a partition's parent folder is its disk.
    QString folder = entry.canonicalFilePath();
    if (folder.isEmpty())
        folder = entry.absoluteFilePath();
    // The class entry links into the device tree, where the resolved path names the buses on the
    // way to the disk.
    if (folder.contains(u"/usb"_s))
        return true;
    // For a partition such as sdb1 the first candidate has no such file, and the one of its disk
    // sdb decides.
    for (const QString& candidate : {folder, QFileInfo(folder).absolutePath()}) {
        QFile removable(candidate + u"/removable"_s);
        if (removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1")
            return true;
    }
    return false;
}

} // namespace

QStringList removableDriveFolders(const QString& mountTable, const QString& blockClassFolder)
{
    QStringList out;
    for (const QString& line : mountTable.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        const QString folder = unescapeMountField(fields[1]);
        // A folder mounted over several times is listed once, at its first place.
        if (!out.contains(folder) && isRemovableDevice(unescapeMountField(fields[0]), blockClassFolder))
            out.append(folder);
    }
    return out;
}

QStringList removableDriveFolders()
{
    QFile mounts(u"/proc/self/mounts"_s);
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    return removableDriveFolders(QString::fromLocal8Bit(mounts.readAll()), u"/sys/class/block"_s);
}

} // namespace platform
