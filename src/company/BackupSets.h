#pragma once

// Backup sets: their file names, descriptions and version test, the backup list of a file, the database
// versions a set's name carries, and the installation's archive password. A set is one file of the
// engine's backup format holding one database; its header carries the set's name (version + "b") and
// description.

#include "server/engine/Engine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QSettings;

// Settings-file key of the archives' password: section `Backup`, `ArchivePassword`, stored protected like
// the settings file's other passwords. It has no built-in value: without it archives are written
// unencrypted (and the user is told so); reading an encrypted archive then fails as with a wrong one.
namespace wini
{
inline const QString Backup = QStringLiteral("Backup");
inline const QString ArchivePassword = QStringLiteral("ArchivePassword");
} // namespace wini

namespace backupsets
{

// The archive password of this installation's settings file; empty when none is set.
QString ArchivePassword();
QString ArchivePassword(const QSettings& ini);

// "Shop_1402(3.7.12)@1402-11-05.Bak": database, version text and the Solar day with "-".
QString SetFileName(const QString& database, const QString& version, const QDate& day);
// The file name without its extension.
QString BaseName(const QString& fileName);
// `baseName` when no file of it with any of the extensions is in the folder, else baseName + "_2",
// "_3", ...: a backup never takes the place of another one's file.
QString FreeBaseName(const QString& folder, const QString& baseName, const QStringList& extensions);
// " از بانک <db> در تاريخ <yyyy/mm/dd> و ساعت <hh:mm:ss>".
QString SetDescription(const QString& database, const QDateTime& at);
// The set's stored name: the version text and "b".
QString SetName(const QString& version);

// The stored name of a set against the active database's version text: exactly equal once the stored
// name's closing "b" is taken off.
bool BackupVersionMatches(const QString& storedName, const QString& dbVersion);

// The version texts that set names carry: a year database's last update row (empty when none) and the
// master database's current one.
QString YearDatabaseVersion(engine::Connection& year);
QString MasterDatabaseVersion(engine::Connection& master);

// Type codes of the list; only full sets exist in this program's format.
inline constexpr int kFullSetType = 1;
QString SetTypeDescription(int type);

// Re-creates BkpList in the local "MEMORY" database and fills it from the file's header: one row when
// the file is a set of `activeDatabase` (compared without case), none otherwise. Throws EngineError when
// the file is not a backup of this program. Answers the number of rows.
int ReadBackupList(const QString& file, const QString& activeDatabase);
// BkpList made anew and empty.
void ResetBackupList();
// The rows of BkpList.
int BackupListCount();
// The named columns of BkpList's rows, in list order, as texts (none when no list was read yet).
QVector<QStringList> BackupListRows(const QStringList& fields);

// Whether a header may be restored over the active year database: its database, its kind and its set
// name's version. Empty when it may, else the reason (in English, for the log).
QString HeaderRefusal(const engine::BackupHeader& header, const QString& activeDatabase,
                      const QString& dbVersion);

} // namespace backupsets
