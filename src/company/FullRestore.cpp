#include "FullRestore.h"

#include "BackgroundWork.h"
#include "BackupArchive.h"
#include "BackupSets.h"
#include "FullBackup.h"
#include "UYearConnection.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SqlText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kFullRestoreForm = u"TFCo_NE"_s;
const QString kFullSetRestored = u"فايل پشتيبان به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s;
const QString kFullRestoreFailed = u"بروز خطا در بازيابي اطلاعات از فايل پشتيبان"_s;

// A progress window that is shown, not run: the work's own dialogs stay the only modal ones.
class FullRestoreProgress
{
public:
    explicit FullRestoreProgress(QWidget* owner) : m_dialog(owner)
    {
        m_dialog.setWindowTitle(u"بازيابي اطلاعات"_s);
        m_dialog.setLayoutDirection(Qt::RightToLeft);
        m_dialog.setCancelButton(nullptr);
        m_dialog.setRange(0, 100);
        m_dialog.setMinimumDuration(0);
        m_dialog.setMinimumWidth(420);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_bar = new QProgressBar(&m_dialog);
        m_bar->setRange(0, 100);
        m_dialog.setBar(m_bar);
    }
    void step(const QString& caption)
    {
        m_dialog.setLabelText(caption);
        m_dialog.show();
    }
    void hide() { m_dialog.hide(); }
    QProgressBar* bar() { return m_bar; }

private:
    QProgressDialog m_dialog;
    QProgressBar* m_bar = nullptr;
};

// The refusal of the first set whose level this program cannot restore; empty when every one can be.
QString LevelRefusal(const QStringList& files)
{
    for (const QString& file : files) {
        engine::BackupHeader header;
        try {
            header = engine::backupfile::readHeader(file);
        } catch (const engine::EngineError& e) {
            return e.serverMessage();
        }
        const int program = engine::schemas().patchNumber(header.kind);
        switch (engine::backupfile::setLevel(header)) {
        case engine::backupfile::SetLevel::Same:
        case engine::backupfile::SetLevel::Older:
            continue;
        case engine::backupfile::SetLevel::Newer:
            return u"فايل پشتيبان %1 در سطح %2 است که از سطح این نسخه برنامه (%3) جدیدتر است.\r\n"
                   "نسخه جدیدتر برنامه را نصب کنید؛ چیزی بازیابی نشد."_s.arg(header.database)
                .arg(header.schemaPatch)
                .arg(program);
        case engine::backupfile::SetLevel::TooOld:
            return u"فايل پشتيبان %1 در سطح %2 است و با نسخه ای قدیمی تر از آن ساخته شده که این برنامه بتواند "
                   "به سطح %3 برساند.\r\nچیزی بازیابی نشد."_s.arg(header.database)
                .arg(header.schemaPatch)
                .arg(program);
        }
    }
    return {};
}

} // namespace

bool TFullRestore::ChooseAndRun()
{
    QFileDialog dialog(m_owner, QString(), AppFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(u"FULLBACKUP (*.VDZ *.vdz)"_s);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return Run(dialog.selectedFiles().front());
}

bool TFullRestore::Run(const QString& archive)
{
    MissingYears.clear();
    FailedYears.clear();
    ReportsNotMoved = false;
    const QString suffix = QFileInfo(archive).suffix().toLower();
    if (suffix != u"zip"_s && suffix != u"vdz"_s)
        return false;
    if (!QFileInfo(archive).isFile()) {
        ShowInfoMessage(u"فايل پشتيباني ايجاد شده يافت نشد"_s);
        return false;
    }
    engine::Engine& server = *FDM0->server();
    FullRestoreProgress progress(m_owner);

    // 1. Unpacked into a folder of its own, emptied first, so nothing of an earlier restore is taken.
    const QString folder = QDir(TempFolder.isEmpty() ? QDir::tempPath() : TempFolder).filePath(u"BackName"_s);
    try {
        const QString password = backupsets::ArchivePassword();
        progress.step(u"در حال بازيابي فايل فشرده"_s);
        RunInBackground(
            [&](const WorkProgress& tell) { backuparchive::Unpack(archive, folder, password, {}, tell); },
            progress.bar(), m_owner);
    } catch (const std::exception& e) {
        progress.hide();
        LogFormError(kFullRestoreForm, e);
        ShowInfoMessage(u"Exception: خطا در بازیانی فایلهای پشتیبانی"_s, QString::fromUtf8(e.what()));
        ShowInfoMessage(u"خطا در عمليات بازيابي از حالت فشرده"_s);
        return false;
    }
    progress.hide();
    ShowInfoMessage(u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s);

    // 2. The sets by their headers, every one verified before anything is replaced.
    const backupsets::ArchiveSets sets = backupsets::FindArchiveSets(folder);
    if (sets.master.isEmpty()) {
        ShowInfoMessage(u"فایل پشتیبان VX_MDB  یافت نشد"_s);
        return false;
    }
    QStringList files{sets.master};
    files += sets.years.values();
    QString damaged;
    progress.step(u"در حال بررسي صحت فايلهاي پشتيبان"_s);
    RunInBackground(
        [&](const WorkProgress& tell) {
            for (qsizetype i = 0; i < files.size() && damaged.isEmpty(); ++i) {
                QString why;
                if (!server.verifyBackup(files[i], &why,
                                         [&](int p) { tell(int((i * 100 + p) / files.size())); }))
                    damaged = QFileInfo(files[i]).fileName() + u": "_s + why;
            }
        },
        progress.bar(), m_owner);
    progress.hide();
    if (!damaged.isEmpty()) {
        LogFormError(kFullRestoreForm, damaged);
        AskMessage(u"خطا در بازخواني فايل پشتيباني !!!"_s + u"\r\n"_s + damaged.section(u':', 0, 0), MsgError,
                   MbOK);
        return false;
    }
    // A set older than the program is brought to its level as it is restored; one newer, or older than
    // the steps reach, refuses the whole restore here, before a database is replaced: a master restored
    // with its years refused would leave companies without their books.
    if (const QString refusal = LevelRefusal(files); !refusal.isEmpty()) {
        LogFormError(kFullRestoreForm, refusal);
        ShowInfoMessage(refusal);
        return false;
    }

    // 3. A master that already holds companies is replaced only when the user says so.
    int companies = 0;
    try {
        companies = FDM0->MDB_Connection->engineConnection()
                        .scalar(uR"sql(SELECT COUNT(*) FROM Company)sql"_s)
                        .toInt();
    } catch (const engine::EngineError& e) {
        LogFormError(kFullRestoreForm, e);
    }
    if (companies > 0 &&
        AskMessage(u"اطلاعات %1 شرکت در برنامه وجود دارد و با بازيابي اين فايل پشتيبان، اطلاعات تمامي شرکتها "
                   "جايگزين خواهد شد\rآيا مايل به ادامه عمليات هستيد؟"_s.arg(companies),
                   MsgWarning, MbYesNo) != MrYes)
        return false;

    // 4. The year connection goes, and every other session of each year the archive replaces with it: a
    // workstation still working in one would write into the database replaced under it. Before the
    // master, whose restored copy lists no live session.
    TakeDownFDM1();
    TakeDownFDM2();
    QStringList replaced = sets.years.keys();
    if (!FDM0->AcitveDbName.isEmpty())
        replaced << FDM0->AcitveDbName;
    bool ended = true;
    for (const QString& name : replaced)
        if (engine::sqltext::isPlainIdentifier(name) && server.databaseExists(name))
            ended = FDM0->KillDbUsers(name) && ended;
    if (!ended) {
        ShowInfoMessage(u"خطا در قطع ارتباط کاربر از برنامه"_s);
        FDM0->ReadActiveCoProp(-1, -1);
        BuildYearConnection();
        RefreshMainForm();
        return false;
    }

    // 5. The master.
    QString error;
    progress.step(u"  : در حال بازيابي اطلاعات "_s + u" از فايل VX_MDB "_s);
    try {
        RunInBackground(
            [&](const WorkProgress& tell) { server.restore(sets.master, engine::kMasterDb, tell); },
            progress.bar(), m_owner);
    } catch (const engine::EngineError& e) {
        error = e.serverMessage();
    }
    progress.hide();
    // The master connection reads the restored database afresh, with its installation's keys.
    try {
        FDM0->MDB_Connection->disconnect();
        FDM0->MDB_Connection->connect();
        FDM0->ReadCipherOptions();
    } catch (const std::exception& e) {
        LogFormError(kFullRestoreForm, e);
    }
    if (!error.isEmpty()) {
        LogFormError(kFullRestoreForm, error);
        AskMessage(u"خطا در هنگام بازيابي فايل پشتيبان"_s + u"\r\n"_s + error, MsgError, MbOK);
        ShowInfoMessage(kFullRestoreFailed);
        FDM0->ReadActiveCoProp(-1, -1);
        BuildYearConnection();
        RefreshMainForm();
        return false;
    }
    ShowInfoMessage(u"فايل پشتیبان VX به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s);

    // 6. Each year the restored master lists; its name comes from the master, checked all the same.
    QStringList years;
    try {
        for (const engine::Row& row : FDM0->MDB_Connection->engineConnection()
                                          .query(uR"sql(SELECT Year_DbNAme FROM Years ORDER BY Year_Id)sql"_s)
                                          .rows)
            years << row.value(0).toString().trimmed();
    } catch (const engine::EngineError& e) {
        LogFormError(kFullRestoreForm, e);
    }
    for (const QString& name : years) {
        if (name.isEmpty() || !engine::sqltext::isPlainIdentifier(name)) {
            FailedYears << name;
            continue;
        }
        const QString file = sets.years.value(name.toLower());
        if (file.isEmpty()) {
            MissingYears << name;
            continue;
        }
        progress.step(u"  : در حال بازيابي اطلاعات "_s + u" از فايل  "_s + name);
        try {
            RunInBackground([&](const WorkProgress& tell) { server.restore(file, name, tell); },
                            progress.bar(), m_owner);
            progress.hide();
            ShowInfoMessage(kFullSetRestored);
        } catch (const engine::EngineError& e) {
            progress.hide();
            LogFormError(kFullRestoreForm, e);
            FailedYears << name;
            AskMessage(u"خطا در هنگام بازيابي فايل پشتيبان"_s + u"\r\n"_s + e.serverMessage(), MsgError,
                       MbOK);
            ShowInfoMessage(kFullRestoreFailed);
        }
    }
    if (!MissingYears.isEmpty())
        ShowInfoMessage(u"فايل پشتيبان اين سالهاي مالي در فايل فشرده نبود و بازيابي نشد : "_s +
                        MissingYears.join(u" ، "_s));

    // 7. The reports, then the program on the restored master's active company and year.
    if (!sets.reportFolder.isEmpty()) {
        if (backupsets::MoveFolderContents(sets.reportFolder, QDir(AppFolder).filePath(u"Report"_s))) {
            ShowInfoMessage(u"جابجايي فايل گزارشات با موفقيت انجام شد."_s);
        } else {
            ReportsNotMoved = true;
            LogFormError(kFullRestoreForm, u"the archive's report folder could not be moved into "_s +
                                               QDir(AppFolder).filePath(u"Report"_s));
            ShowInfoMessage(u"خطا در جابجايي فايلهاي جديد و قديمي"_s);
        }
    }
    FDM0->ReadActiveCoProp(-1, -1);
    if (!FDM0->AcitveDbName.isEmpty())
        BuildYearConnection();
    RefreshMainForm();
    return true;
}
