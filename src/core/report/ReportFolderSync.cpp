#include "ReportFolderSync.h"

#include "DesignerSave.h"
#include "UReportPrint.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/FileUtils.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/engine/Connection.h"

#include <QApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// The hourglass for the walk, back to the default however it ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ReportFolderSyncResult SynchroniseReportFolder(engine::Connection& master, int companyId,
                                               const QString& folder)
{
    ReportFolderSyncResult result;
    if (QDir(folder).exists() && !IsFolderEmpty(folder)) {
        result.asked = true;
        const int answer = AskMessage(u"شاخه گزارشات از قبل حاوی فایلهایی میباشد.\r\nبا انجام این عمل تمامی "
                                      u"فایلهای قبلی با فایلهای درون "
                                      u"سرور جایگزین می شود\r\nآیا مایل به ادامه عملیات می باشید؟"_s,
                                      0, MbYesNo);
        // Only a yes replaces files: Esc is no answer to go on with.
        if (answer != MrYes) {
            result.cancelled = true;
            return result;
        }
    }
    {
        WaitCursor wait;
        QDir().mkpath(folder);
        const engine::ResultSet rows = master.query(
            uR"sql(SELECT RepFileName, RepFileData FROM RepItem WHERE Co_ID = :Co ORDER BY RepId)sql"_s,
            {{u"Co"_s, companyId}});
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString stored = rows.value(r, u"RepFileName"_s).toString();
            const QString name = TemplateNameOf(stored);
            if (!IsSafeReportFileName(stored) || name.isEmpty()) {
                result.skipped << stored;
                continue;
            }
            const QString path = QDir(folder).filePath(name + u".fr3"_s);
            QString error;
            if (!ReplaceFileWith(path, rows.value(r, u"RepFileData"_s).toByteArray(), &error)) {
                result.failed = path;
                break;
            }
            ++result.written;
        }
    }
    if (!result.failed.isEmpty())
        ShowInfoMessage(u"فايل گزارش نوشته نشد :\r\n"_s + QDir::toNativeSeparators(result.failed));
    if (!result.skipped.isEmpty())
        ShowInfoMessage(u"نام اين گزارشات معتبر نيست و نوشته نشدند :\r\n"_s + result.skipped.join(u"\r\n"_s));
    return result;
}

void registerReportFolderSync()
{
    RegisterFormOperation(u"SynReportToServer"_s, [](const QVariantList&) -> QVariant {
        if (!FDM1 || !FDM0 || !FDM0->MDB_Connection || !FDM0->MDB_Connection->connected() ||
            FDM1->ReportFolder.isEmpty()) {
            SayFunctionNotAvailable();
            return false;
        }
        const ReportFolderSyncResult r = SynchroniseReportFolder(FDM0->MDB_Connection->engineConnection(),
                                                                 FDM0->Active_Co_Id, FDM1->ReportFolder);
        return !r.cancelled && r.failed.isEmpty();
    });
}

} // namespace report
