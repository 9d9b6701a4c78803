#pragma once

// Zip archives of backup sets: a single set (".zip") or a whole installation (".VDZ"). New archives are
// AES-256 under the installation's archive password (unencrypted without one), at the fastest level,
// with UTF-8 names and Zip64 where sizes need it; archives with traditional encryption still open.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace backuparchive
{

// What went wrong, in English for the log; the message never holds the password.
class ArchiveError : public std::runtime_error
{
public:
    enum class Kind { NotAnArchive, WrongPassword, Damaged, Io };
    ArchiveError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Told the share done so far, 0 to 100.
using Progress = std::function<void(int percent)>;

struct Member {
    QString file; // on the disk
    QString name; // in the archive, "/" between folders
};

// The files of a folder and its subfolders, named relative to `base` (the folder itself when empty).
QVector<Member> FolderMembers(const QString& folder, const QString& prefix = {});

// Writes the archive: beside it first, then renamed over it, so a failure keeps an older archive of that
// name. Every member is read back (and, with a password, opened with it) before this answers.
void Pack(const QString& archive, const QVector<Member>& members, const QString& password,
          const Progress& progress = {});

// Unpacks into `folder`, which is emptied first: every member, or only the one named `onlyMember`
// (compared without case). Names that would reach outside the folder are refused before anything is
// written. Answers the files written.
QStringList Unpack(const QString& archive, const QString& folder, const QString& password,
                   const QString& onlyMember = {}, const Progress& progress = {});

// Whether the archive holds members that need a password.
bool IsEncrypted(const QString& archive);

} // namespace backuparchive
