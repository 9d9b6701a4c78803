#pragma once

// File and folder helpers: free disk space, recursive file search, block copy, empty-folder test and
// opening a file or address with the desktop's program for it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <stdexcept>

// A file that cannot be read, written or replaced.
class FileCopyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the disk holding a path has room for. Unknown (the space cannot be read) is not Enough: the
// caller decides whether to go on.
enum class FreeSpace {
    Enough,
    NotEnough,
    Unknown,
};

// The free space, for this user, of the file system holding the path (a path not yet made counts by
// its nearest existing folder; empty: the current folder), against the bytes needed.
FreeSpace HasFreeDiskSpace(const QString& path, qint64 bytes);

// Adds the full path of every file matching the mask (wildcards, letters in any case) in the folder and
// all its subfolders: depth first, a folder's own files (by name) before its subfolders (by name).
// Subfolders whose names begin with "." are skipped.
void FindFilesRecursive(QStringList& list, const QString& folder, const QString& mask);

// Copies the file in blocks of 2048 bytes, creating or replacing the target. The target appears only
// complete: a failure leaves any earlier target as it was. Throws FileCopyError.
void CopyFileBlocks(const QString& source, const QString& target);

// True when the folder exists and holds nothing (no files, folders or hidden entries).
bool IsFolderEmpty(const QString& folder);

// Asks the desktop to open the file or address with its program; false when it refuses.
bool OpenFileMaximized(const QString& fileOrAddress);
