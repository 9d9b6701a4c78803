// The local store of the program folder and the report templates written into the report folder.
#include "UDM2.h"

#include "UDM0.h"
#include "UDM1.h"

#include "base/ErrorLog.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace
{
const QString kStoreSource = u"TFDM2.FDConnection1"_s;

// Column types beyond those the tax list names are ours: the update list is filled by the update check.
const char* const kStoreSchema[] = {
    R"sql(CREATE TABLE IF NOT EXISTS UpdateVer (
        VerID INTEGER, VerName varchar(50), Description Nvarchar(500), DescUrl varchar(250),
        ParentID INTEGER, Priority INTEGER, HaveNewExe bit, HaveNewDll bit, HaveNewReport bit,
        HaveNewScript bit, rDate varchar(10), rID INTEGER))sql",
    R"sql(CREATE TABLE IF NOT EXISTS TaxKalaExcel (
        RowID INTEGER PRIMARY KEY AUTOINCREMENT, ID varchar(20), Taxable bit NOT NULL, Tax Money,
        "Desc" Nvarchar(250)))sql",
    // The import and the catalogue's choice look identifiers up.
    R"sql(CREATE INDEX IF NOT EXISTS IX_TaxKalaExcel_ID ON TaxKalaExcel (ID))sql",
};
} // namespace

bool IsSafeReportFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') ||
        name.contains(QChar(0)) || name == u"."_s || name.contains(u".."_s))
        return false;
    return !QDir::isAbsolutePath(name);
}

QStringList WriteReportTemplates(const QString& reportFolder, const std::vector<ReportTemplateFile>& items)
{
    QStringList refused;
    const QDir folder(reportFolder);
    if (reportFolder.isEmpty() || !folder.exists())
        return refused;
    // A folder in use keeps its files as they are (newer stored versions reach it through the
    // synchronisation with the server); a template it lacks, one the company got after the folder was
    // filled (a template a later build ships), would fail every print of it, and is written.
    const bool filled =
        !folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    const QString canonicalFolder = QFileInfo(reportFolder).canonicalFilePath();
    for (const ReportTemplateFile& item : items) {
        const QString path = folder.filePath(item.RepFileName + u".fr3"_s);
        if (filled && (!IsSafeReportFileName(item.RepFileName) || QFileInfo::exists(path)))
            continue;
        if (!IsSafeReportFileName(item.RepFileName) ||
            QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != canonicalFolder) {
            LogError(u"WriteReportTemplates"_s,
                     u"template name refused, it would leave the report folder: %1"_s.arg(item.RepFileName));
            refused << item.RepFileName;
            continue;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(item.RepFileData) != item.RepFileData.size() ||
            !file.commit())
            LogError(u"WriteReportTemplates"_s, u"%1: %2"_s.arg(path, file.errorString()));
    }
    return refused;
}

void TFDM2::OpenLocalStore()
{
    closeLocalStore();
    const QString path = QDir(AppFolder).filePath(kLocalStoreFileName);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_storeConnection);
        db.setDatabaseName(path);
        QString failure;
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const char* sql : kStoreSchema) {
                if (!q.exec(QString::fromUtf8(sql))) {
                    failure = q.lastError().text();
                    break;
                }
            }
            // The update list is refilled by this run's update check; an old one would offer stale updates.
            if (failure.isEmpty() && !q.exec(uR"sql(DELETE FROM UpdateVer)sql"_s))
                failure = q.lastError().text();
        }
        if (failure.isEmpty())
            return;
        // The store is optional: the features that need it find it closed.
        LogError(kStoreSource, u"%1: %2"_s.arg(path, failure));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_storeConnection);
}

bool TFDM2::LocalStoreOpen() const
{
    return QSqlDatabase::contains(m_storeConnection) &&
           QSqlDatabase::database(m_storeConnection, false).isOpen();
}

QSqlDatabase TFDM2::FDConnection1() const
{
    return QSqlDatabase::contains(m_storeConnection) ? QSqlDatabase::database(m_storeConnection, false)
                                                     : QSqlDatabase();
}

void TFDM2::closeLocalStore()
{
    if (!QSqlDatabase::contains(m_storeConnection))
        return;
    QSqlDatabase::database(m_storeConnection, false).close();
    QSqlDatabase::removeDatabase(m_storeConnection);
}

void TFDM2::ExtractReportTemplates()
{
    if (!FDM1 || !FDM1->MsRepItems->active() || FDM1->MsRepItems->isEmpty())
        return;
    std::vector<ReportTemplateFile> items;
    TMSQuery& rep = *FDM1->MsRepItems;
    for (rep.first(); !rep.eof(); rep.next())
        items.push_back({rep.fieldByName(u"RepFileName"_s).asString(),
                         rep.fieldByName(u"RepFileData"_s).value().toByteArray()});
    rep.first();
    // The hourglass while the files are written, restored also when writing throws.
    struct WaitCursor {
        const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        WaitCursor()
        {
            if (gui)
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~WaitCursor()
        {
            if (gui)
                QGuiApplication::restoreOverrideCursor();
        }
    } wait;
    WriteReportTemplates(FDM1->ReportFolder, items);
}
