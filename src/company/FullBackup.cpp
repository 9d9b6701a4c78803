/*
 * Writes an installation's databases as backup sets into one folder, finds such sets again by
 * their headers, and copies folder trees. The master goes first, since the year names come from
 * its Years table; a master failure ends the run, while a failing year is noted in the result and
 * the next one goes on. Finding sets ignores file names and goes by the header alone. Engine
 * errors met while writing or finding end up as result fields or passed-over files, so callers
 * look at the returned value.
 */
#include "FullBackup.h"

#include "BackupSets.h"

#include "core/platform/FileUtils.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"
#include "server/engine/SqlText.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace backupsets
{

namespace
{

// A year is backed up when it is a plain database name of this installation holding a fiscal year.
QString unusableReason(engine::Engine& engine, const QString& name)
{
    if (!engine::sqltext::isPlainIdentifier(name))
        return u"not a database name"_s;
    if (!engine.databaseExists(name))
        return u"no such database"_s;
    try {
        const engine::DatabaseProperties p = engine.properties(name);
        if (p.kind != engine::DatabaseKind::Year)
            return u"not a fiscal-year database"_s;
    } catch (const engine::EngineError& e) {
        return e.serverMessage();
    }
    return {};
}

} // namespace

FullBackupResult WriteFullBackup(engine::Engine& engine, const QString& folder, const QDate& day,
                                 const QString& reportFolder, const StepProgress& progress)
{
    FullBackupResult result;
    const QDir dir(folder);
    auto write = [&](const QString& database, const QString& version) {
        engine::BackupOptions options;
        options.name = SetName(version);
        // Set only when the caller gave a callback: calling an empty std::function throws.
        if (progress)
            options.progress = [&](int percent) { progress(database, percent); };
        engine.backup(database, dir.filePath(SetFileName(database, version, day)), options);
    };

    QStringList years;
    try {
        auto master = engine.connect(engine::kMasterDb);
        const QString version = MasterDatabaseVersion(*master);
        for (const engine::Row& row :
             master->query(uR"sql(SELECT Year_DbNAme FROM Years ORDER BY Year_Id)sql"_s).rows)
            years << row.value(0).toString().trimmed();
        // The connection is closed before the same database is backed up; the inner block below
        // does the same for a year.
        master.reset();
        write(engine::kMasterDb, version);
        result.masterWritten = true;
        result.written << engine::kMasterDb;
    } catch (const engine::EngineError& e) {
        result.masterError = e.serverMessage();
        return result;
    }

    for (const QString& name : years) {
        // The written list starts with the master, so a Years row that names it, or repeats a year
        // already written in another letter case, adds no second set.
        if (name.isEmpty() || result.written.contains(name, Qt::CaseInsensitive))
            continue;
        const QString why = unusableReason(engine, name);
        if (!why.isEmpty()) {
            result.skipped << name;
            continue;
        }
        try {
            QString version;
            {
                auto year = engine.connect(name);
                version = YearDatabaseVersion(*year);
            }
            write(name, version);
            result.written << name;
        } catch (const engine::EngineError& e) {
            result.failed << u"%1: %2"_s.arg(name, e.serverMessage());
        }
    }

    // Without a report folder reportsCopied keeps its initial true, so having nothing to copy does
    // not count as a failure.
    if (!reportFolder.isEmpty() && QFileInfo(reportFolder).isDir()) {
        if (progress)
            progress(QString(), 0);
        result.reportsCopied = CopyFolderContents(reportFolder, dir.filePath(u"Report"_s));
    }
    return result;
}

ArchiveSets FindArchiveSets(const QString& folder)
{
    ArchiveSets sets;
    const QDir dir(folder);
    // Sorted by name, so when two sets name the same database the first file in that order is kept
    // and later ones are ignored.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        engine::BackupHeader header;
        try {
            header = engine::backupfile::readHeader(f.absoluteFilePath());
        } catch (const engine::EngineError&) {
            continue; // not a set of this program
        }
        if (header.kind == engine::DatabaseKind::Master) {
            if (sets.master.isEmpty() && header.database.compare(engine::kMasterDb, Qt::CaseInsensitive) == 0)
                sets.master = f.absoluteFilePath();
        } else if (!sets.years.contains(header.database.toLower())) {
            // Keys are lower case, so a lookup must lower its name too: VX_A is found under vx_a.
            sets.years.insert(header.database.toLower(), f.absoluteFilePath());
        }
    }
    const QFileInfo reports(dir.filePath(u"Report"_s));
    if (reports.isDir())
        sets.reportFolder = reports.absoluteFilePath();
    return sets;
}

bool CopyFolderContents(const QString& source, const QString& target)
{
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = QDir(target).filePath(from.relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            return false;
        try {
            CopyFileBlocks(file, to);
        } catch (const FileCopyError&) {
            return false;
        }
    }
    // Makes the target even when the source held no files, so true means the folder exists.
    return QDir().mkpath(target);
}

bool MoveFolderContents(const QString& source, const QString& target)
{
    // The && keeps the source in place unless the copy went through completely.
    return CopyFolderContents(source, target) && QDir(source).removeRecursively();
}

} // namespace backupsets
