/*
 * Names, describes and checks backup sets, and keeps a list of the set found in a file. The
 * version text with a closing "b" is made by SetName, and the last character is taken off again
 * when a stored name is compared or listed as Bkp_Name. The list is the table BkpList on
 * memoryConnection: ReadBackupList makes it anew and fills it, and BackupListCount and
 * BackupListRows read what was left there. HeaderRefusal judges a file's header against the active
 * database.
 */
#include "BackupSets.h"

#include "base/SolarDate.h"
#include "core/data/MemoryConnection.h"
#include "core/data/SettingsFile.h"
#include "core/data/TMSQuery.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace backupsets
{

QString ArchivePassword(const QSettings& ini)
{
    return ReadProtectedIniSetting(ini, wini::Backup, wini::ArchivePassword);
}

QString ArchivePassword()
{
    const auto ini = OpenSettingsFile();
    return ini ? ArchivePassword(*ini) : QString();
}

QString SetFileName(const QString& database, const QString& version, const QDate& day)
{
    // All three texts go into one arg call, so a "%2" inside a database name is not replaced. The
    // slashes of the Solar date would cut the name into folders.
    return u"%1(%2)@%3.Bak"_s.arg(database.trimmed(), version, DateToSolarStr(day).replace(u'/', u'-'));
}

QString BaseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// A name is taken when it exists with even one of the extensions, which carry their own dot. With
// x.Bak and x_2.zip in the folder and both extensions asked for, the answer is x_3; each try
// starts from baseName, so no x_2_3 arises.
QString FreeBaseName(const QString& folder, const QString& baseName, const QStringList& extensions)
{
    const QDir dir(folder);
    auto taken = [&](const QString& base) {
        for (const QString& ext : extensions)
            if (QFileInfo::exists(dir.filePath(base + ext)))
                return true;
        return false;
    };
    QString base = baseName;
    for (int n = 2; taken(base); ++n)
        base = u"%1_%2"_s.arg(baseName).arg(n);
    return base;
}

QString SetDescription(const QString& database, const QDateTime& at)
{
    return u" از بانک "_s + database + u" در تاريخ "_s + DateToSolarStr(at.date()) + u" و ساعت "_s +
           at.time().toString(u"HH:mm:ss"_s);
}

QString SetName(const QString& version)
{
    return version + u'b';
}

// "3.7.12b" matches "3.7.12". The empty test comes first because chopped(1) needs at least one
// character.
bool BackupVersionMatches(const QString& storedName, const QString& dbVersion)
{
    // Digit sums would take 3.12.7 for 3.7.12: only the same text is the same version.
    return !storedName.isEmpty() && storedName.chopped(1) == dbVersion;
}

QString YearDatabaseVersion(engine::Connection& year)
{
    return year.scalar(uR"sql(SELECT DBVer FROM VerUpdH ORDER BY UpdID DESC LIMIT 1)sql"_s).toString();
}

// Follows the update that Options names as current, which need not be the newest row of UpdH.
QString MasterDatabaseVersion(engine::Connection& master)
{
    return master
        .scalar(uR"sql(
            SELECT H.DBVer FROM UpdH H
            WHERE H.UpdID = (SELECT CurVerID FROM Options LIMIT 1))sql"_s)
        .toString();
}

QString SetTypeDescription(int type)
{
    switch (type) {
    case 1:
        return u"پايگاه داده - کامل"_s;
    case 2:
        return u"فايل تراکنش ها"_s;
    case 4:
        return u"فايل داده ها"_s;
    case 5:
        return u"پشتيباني تفاضلي"_s;
    default:
        return {};
    }
}

void ResetBackupList()
{
    TMSQuery q(memoryConnection());
    q.setSqlText(uR"sql(DROP TABLE IF EXISTS BkpList)sql"_s);
    q.execSql();
    q.setSqlText(uR"sql(
        CREATE TABLE BkpList (
            RID INTEGER PRIMARY KEY AUTOINCREMENT,
            Bkp_Name VARCHAR(128), Bkp_Ver VARCHAR(30), Bkp_Desc VARCHAR(130), Bkp_Type INTEGER,
            Bkp_Type_Desc VARCHAR(40), Bkp_Date VARCHAR(20), Bkp_DateBase VARCHAR(80), Bkp_File INTEGER))sql"_s);
    q.execSql();
}

int ReadBackupList(const QString& file, const QString& activeDatabase)
{
    // Emptied before the header is read, so that a file which makes readHeader throw does not
    // leave the previous file's row in the list.
    ResetBackupList();
    TMSQuery q(memoryConnection());
    const engine::BackupHeader header = engine::backupfile::readHeader(file);
    if (header.database.compare(activeDatabase, Qt::CaseInsensitive) != 0)
        return 0;
    const QDateTime created = QDateTime::fromString(header.created, u"yyyy-MM-dd HH:mm:ss"_s);
    q.setSqlText(uR"sql(
        INSERT INTO BkpList (Bkp_Name, Bkp_Ver, Bkp_Desc, Bkp_Type, Bkp_Type_Desc, Bkp_Date, Bkp_DateBase,
                             Bkp_File)
        VALUES (:Name, :Ver, :Desc, :Type, :TypeDesc, :Date, :Db, 1))sql"_s);
    // Bkp_Name gets the version without its closing "b", Bkp_Ver the stored name in full: "3.7.12"
    // and "3.7.12b".
    q.setParam(u"Name"_s, header.name.isEmpty() ? QString() : header.name.chopped(1));
    q.setParam(u"Ver"_s, header.name);
    q.setParam(u"Desc"_s, header.description);
    q.setParam(u"Type"_s, kFullSetType);
    q.setParam(u"TypeDesc"_s, SetTypeDescription(kFullSetType));
    // A creation time in another form than the one parsed above gives an empty date, not an error.
    q.setParam(u"Date"_s, created.isValid() ? DateToSolarStr(created.date()) : QString());
    q.setParam(u"Db"_s, header.database);
    q.execSql();
    return 1;
}

int BackupListCount()
{
    TMSQuery q(memoryConnection());
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM BkpList)sql"_s);
    try {
        q.open();
    } catch (const engine::EngineError&) {
        return 0; // no file read yet
    }
    return q.fieldByName(u"N"_s).asInteger();
}

QVector<QStringList> BackupListRows(const QStringList& fields)
{
    QVector<QStringList> rows;
    TMSQuery q(memoryConnection());
    // The field names are the program's own column names, never outside input.
    q.setSqlText(u"SELECT "_s + fields.join(u", "_s) + u" FROM BkpList ORDER BY RID"_s);
    try {
        q.open();
    } catch (const engine::EngineError&) {
        return rows; // nothing read yet
    }
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (const QString& field : fields)
            row << q.fieldByName(field).asString();
        rows << row;
    }
    return rows;
}

QString HeaderRefusal(const engine::BackupHeader& header, const QString& activeDatabase,
                      const QString& dbVersion)
{
    // The tests run from kind to database to version, and the first that fails gives the reason.
    // "SHOP_1402" passes for "Shop_1402", but a set named "3.7.11b" is refused for version
    // "3.7.12".
    if (header.kind != engine::DatabaseKind::Year)
        return u"the file holds the master database, not a fiscal year"_s;
    if (header.database.compare(activeDatabase, Qt::CaseInsensitive) != 0)
        return u"the file holds database %1, not %2"_s.arg(header.database, activeDatabase);
    if (!BackupVersionMatches(header.name, dbVersion))
        return u"the set's version %1 is not the database's %2"_s.arg(header.name, dbVersion);
    return {};
}

} // namespace backupsets
