#pragma once

// The whole installation in one folder and back: the master database's set, a set per usable fiscal
// year the master lists, and the report folder. Engine work only (no dialogs, no data modules), so it
// runs off the main thread; the forms say what happened.

#include "server/engine/Engine.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace backupsets
{

// Told which database is being worked on (empty: the report folder) and the share of it done.
using StepProgress = std::function<void(const QString& database, int percent)>;

struct FullBackupResult {
    bool masterWritten = false;
    QString masterError; // why the master set failed
    QStringList written; // databases whose set is in the folder
    QStringList skipped; // fiscal years that could not be backed up: not there or not usable
    QStringList failed;  // "name: reason" of fiscal years whose backup failed
    bool reportsCopied = true;
};

// Writes the sets into `folder` (which exists and is empty): VX_MDB first, then each year of the
// master's Years; a year that does not exist, is not a fiscal-year database of this program or cannot
// be read is skipped and named. `reportFolder` (when it exists) is copied as the subfolder "Report".
FullBackupResult WriteFullBackup(engine::Engine& engine, const QString& folder, const QDate& day,
                                 const QString& reportFolder, const StepProgress& progress = {});

// The sets of an unpacked full archive, found by their headers (a file that is not a set is passed
// over): the master's set and each year's by database name (lower case).
struct ArchiveSets {
    QString master;
    QHash<QString, QString> years;
    QString reportFolder; // the subfolder "Report", when the archive had one
};
ArchiveSets FindArchiveSets(const QString& folder);

// Copies every file of `source` into `target` (made when missing), keeping the subfolders, then removes
// `source`. False (and nothing removed) when a file could not be copied.
bool MoveFolderContents(const QString& source, const QString& target);
bool CopyFolderContents(const QString& source, const QString& target);

} // namespace backupsets
