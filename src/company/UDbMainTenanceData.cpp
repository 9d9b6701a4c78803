// The maintenance dialog's group "دسترسي به داده ها": update scripts and the attaching of an earlier
// fiscal year.

#include "UDbMainTenance.h"

#include "BackgroundWork.h"
#include "BackupArchive.h"
#include "BackupSets.h"

#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/company/EarlierYears.h"
#include "server/company/UpdateScripts.h"
#include "server/engine/EngineError.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One name serves both uses below: it marks the error log entries written from these two pages and
// the server call that attaches a year.
const QString kDataAccessForm = u"FDbMaintenance"_s;
const QString kUnpackFailedText = u"خطا در عمليات بازيابي از حالت فشرده"_s;
// BkpList's columns as the grid shows them; the type is hidden, the version read for the test.
const QStringList kOldSetFields{u"Bkp_Date"_s, u"Bkp_DateBase"_s, u"Bkp_Type_Desc"_s,
                                u"Bkp_Name"_s, u"Bkp_Desc"_s,     u"Bkp_Ver"_s};
// Both numbers are positions in kOldSetFields: Bkp_Type_Desc is entry 2 and Bkp_Ver entry 5,
// counting from 0. A field inserted or moved in that list shifts them, and B_AttachClick would
// then test the wrong text as the version.
constexpr int kOldSetTypeColumn = 2;
constexpr int kOldSetVersionColumn = 5;

// The code is compared as exact text. The answer is used once, when the scripts page is built, so
// the memo's read-only state does not follow a later change of CurrentUserCode.
bool isSystemUser()
{
    return CurrentUserCode == u"5000"_s || CurrentUserCode == u"4999"_s;
}

// A row of a label and the widgets beside it, laid out left to right.
QHBoxLayout* leftToRightRow(QWidget* page, const QString& caption)
{
    // The row goes in before the layout's last item, which therefore stays at the bottom while
    // successive calls stack in call order. With two items on the page the first row lands at
    // index 1 and the next at index 2. The page must already have a box layout, because the cast
    // result is used without a test. The layout owns the row; the caller only adds widgets to it.
    auto* row = new QHBoxLayout;
    row->setDirection(QBoxLayout::LeftToRight);
    row->addWidget(new QLabel(caption, page));
    qobject_cast<QBoxLayout*>(page->layout())->insertLayout(page->layout()->count() - 1, row);
    return row;
}

} // namespace

// ---- update scripts ----

void TFDbMaintenance::buildScriptsPage(QWidget* page)
{
    auto* box = qobject_cast<QBoxLayout*>(page->layout());
    QHBoxLayout* fileRow = leftToRightRow(page, u": Script File "_s);
    EdScriptFile = new QLineEdit(page);
    EdScriptFile->setObjectName(u"EdScriptFile"_s);
    // Read-only because the path is shown for information: LoadScriptFile fills it together with
    // the memo and PatchCode, and B_ExecuteClick sends the memo's text without reading the file
    // again.
    EdScriptFile->setReadOnly(true);
    fileRow->addWidget(EdScriptFile, 1);
    B_ScriptFile = new QPushButton(u"..."_s, page);
    B_ScriptFile->setObjectName(u"B_ScriptFile"_s);
    fileRow->addWidget(B_ScriptFile);

    MemoScript = new QPlainTextEdit(page);
    MemoScript->setObjectName(u"MemoScript"_s);
    MemoScript->setLayoutDirection(Qt::LeftToRight);
    box->insertWidget(box->count() - 1, MemoScript, 1);

    auto* targets = new QGroupBox(u"بانك اطلاعاتي"_s, page);
    auto* targetsLayout = new QHBoxLayout(targets);
    RB_ActiveYear = new QRadioButton(u"سال مالي فعال"_s, targets);
    RB_VX = new QRadioButton(u"پايگاه VX"_s, targets);
    targetsLayout->addWidget(RB_ActiveYear);
    targetsLayout->addWidget(RB_VX);
    // Radio buttons under one parent already exclude each other. The explicit group is there so
    // that B_ExecuteClick can switch the exclusion off and leave both targets unchosen after a
    // failed run.
    ScriptTargets = new QButtonGroup(targets);
    ScriptTargets->addButton(RB_ActiveYear);
    ScriptTargets->addButton(RB_VX);
    RB_ActiveYear->setChecked(true);
    box->insertWidget(box->count() - 1, targets);

    auto* buttons = new QHBoxLayout;
    B_LoadSql = new QPushButton(u"Load SQL"_s, page);
    B_ClearMemo = new QPushButton(u"Clear Memo"_s, page);
    B_Execute = new QPushButton(u"Execute"_s, page);
    B_LoadSql->setObjectName(u"B_LoadSql"_s);
    B_ClearMemo->setObjectName(u"B_ClearMemo"_s);
    B_Execute->setObjectName(u"B_Execute"_s);
    for (QPushButton* b : {B_LoadSql, B_ClearMemo, B_Execute})
        buttons->addWidget(b);
    box->insertLayout(box->count() - 1, buttons);

    // The system users run only scripts loaded from files; the others may type one.
    MemoScript->setReadOnly(isSystemUser());

    connect(B_ScriptFile, &QPushButton::clicked, this, &TFDbMaintenance::LoadScriptClick);
    connect(B_LoadSql, &QPushButton::clicked, this, &TFDbMaintenance::LoadScriptClick);
    connect(B_ClearMemo, &QPushButton::clicked, MemoScript, &QPlainTextEdit::clear);
    connect(B_Execute, &QPushButton::clicked, this, &TFDbMaintenance::B_ExecuteClick);
}

// Cancelling leaves the memo, the path and PatchCode as they were. B_ExecuteClick also calls this
// after a script that succeeded or had already been run, so that a series of scripts can be worked
// through one after the other.
void TFDbMaintenance::LoadScriptClick()
{
    QFileDialog dialog(this, u"Script File"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"Sql File (*.sql)"_s, u"Text File (*.txt)"_s});
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadScriptFile(dialog.selectedFiles().front());
}

// Nothing changes unless the file opens, so a failed load keeps the earlier script with its own
// code. The bytes are decoded as UTF-8, and Text mode turns CR LF line ends into LF. The code is
// taken from the file's name alone, so the folder has no influence on it, and it is shown to the
// user at once.
void TFDbMaintenance::LoadScriptFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowInfoMessage(u"فايل مورد نظر يافت نشد"_s);
        return;
    }
    MemoScript->setPlainText(QString::fromUtf8(f.readAll()));
    EdScriptFile->setText(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    PatchCode = server::company::scriptCode(QFileInfo(file).fileName());
    ShowInfoMessage(PatchCode);
}

// All the refusals come before the progress bar moves or the server is touched: blank text, no
// target, no administrator right, no server. After the run the outcome falls into one of three
// ends, tested in this order: already run, succeeded, failed.
void TFDbMaintenance::B_ExecuteClick()
{
    const QString script = MemoScript->toPlainText();
    if (script.trimmed().isEmpty()) {
        ShowInfoMessage(u"متن درخواست شما صحيح نيست"_s);
        return;
    }
    // Neither target is chosen after a failed run, since the end of this method unchecks both.
    if (!RB_ActiveYear->isChecked() && !RB_VX->isChecked()) {
        ShowInfoMessage(u"نوع پايگاه داده را انتخاب نماييد."_s);
        return;
    }
    // A script is SQL run as it stands: only the administrators' group runs one.
    if (IsAdminGroup == 0) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // A missing data module and a module without a server are treated alike, so the lines below
    // may use FDM0 freely.
    engine::Engine* server = FDM0 ? FDM0->server() : nullptr;
    if (!server) {
        ShowInfoMessage(DbOperationErrorText());
        return;
    }
    // Everything the worker needs is copied out of the widgets here, on the main thread, because
    // widgets must not be read from another thread. The VX choice becomes Master and the
    // active-year choice becomes Years.
    const server::company::ScriptRun run{RB_VX->isChecked() ? server::company::ScriptTarget::Master
                                                            : server::company::ScriptTarget::Years,
                                         FDM0->Active_Co_Id, PatchCode, script, FDM0->AcitveDbName.trimmed()};
    server::company::ScriptOutcome outcome;
    // A range of 0 to 0 makes Qt show a bar that moves without a percentage, which suits work that
    // reports no progress. Both ways out, the error and the normal one, must set 0 to 100 again or
    // the bar would go on moving.
    ProgressBar->setRange(0, 0);
    try {
        // The worker holds the local variables by reference, and the outcome is read right after
        // the call. This relies on RunInBackground not returning before the work has ended.
        RunInBackground(
            [&](const WorkProgress&) { outcome = server::company::runUpdateScript(*server, run); }, nullptr,
            this);
    } catch (const std::exception& e) {
        ProgressBar->setRange(0, 100);
        LogFormError(kDataAccessForm, e);
        ShowInfoMessage(DbOperationErrorText());
        return;
    }
    ProgressBar->setRange(0, 100);
    // The version id and the errors are taken over before the outcome is sorted, so the errors
    // reach the log whichever of the branches below is entered.
    ScriptVerID = outcome.verId;
    if (!outcome.errors.isEmpty())
        LogFormError(kDataAccessForm, outcome.errors.join(u"\r\n"_s));

    if (outcome.alreadyRun) {
        ShowInfoMessage(u"اسکريپت مورد نظر قبلاً بر روي بانک اطلاعاتي اجرا شده است"_s);
        MemoScript->clear();
        EdScriptFile->clear();
        LoadScriptClick();
        return;
    }
    if (outcome.succeeded()) {
        MemoScript->clear();
        EdScriptFile->clear();
        ShowInfoMessage(u"درخواست شما به درستي اجرا شد"_s);
        LoadScriptClick();
        return;
    }
    MemoScript->clear();
    ShowInfoMessage(u"وقوع خطا در اجراي درخواست"_s);
    // The target is chosen again before the next run.
    ScriptTargets->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked. Both calls therefore have
    // to stand between the two setExclusive lines; with exclusion left on, the old target would
    // stay selected.
    RB_ActiveYear->setChecked(false);
    RB_VX->setChecked(false);
    ScriptTargets->setExclusive(true);
}

// ---- an earlier fiscal year ----

void TFDbMaintenance::buildEarlierYearPage(QWidget* page)
{
    auto* box = qobject_cast<QBoxLayout*>(page->layout());
    L_CoName = new QLabel(page);
    L_CoName->setObjectName(u"L_CoName"_s);
    box->insertWidget(box->count() - 1, L_CoName);

    QHBoxLayout* yearRow = leftToRightRow(page, u"داده هاي مربوط به سال مالي :"_s);
    EdOldYear = new QLineEdit(page);
    EdOldYear->setObjectName(u"EdOldYear"_s);
    // The validator lets up to four digits 0 to 9 through and must accept fewer, or typing would
    // be impossible. The full length is therefore tested in CheckOldYear: "139" can be typed but
    // is refused there.
    EdOldYear->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), EdOldYear));
    yearRow->addWidget(EdOldYear);
    yearRow->addStretch();

    QHBoxLayout* fileRow = leftToRightRow(page, u"انتخاب مسير آخرين پشتيباني :"_s);
    EdOldBackup = new QLineEdit(page);
    EdOldBackup->setObjectName(u"EdOldBackup"_s);
    EdOldBackup->setReadOnly(true);
    fileRow->addWidget(EdOldBackup, 1);
    B_ChooseOldBackup = new QPushButton(u"..."_s, page);
    B_ChooseOldBackup->setObjectName(u"B_ChooseOldBackup"_s);
    fileRow->addWidget(B_ChooseOldBackup);

    OldBkpGrid = new QTableWidget(0, kOldSetFields.size(), page);
    OldBkpGrid->setObjectName(u"OldBkpGrid"_s);
    OldBkpGrid->setHorizontalHeaderLabels(
        {u"تارخ"_s, u"نام پايگاه"_s, u"نوع پشتيباني"_s, u"ورژن بانک"_s, u"شرح"_s, QString()});
    OldBkpGrid->setColumnHidden(kOldSetTypeColumn, true);
    // A hidden column still holds its cells. B_AttachClick reads the set's version from this one,
    // so it must be filled even though the user does not see it.
    OldBkpGrid->setColumnHidden(kOldSetVersionColumn, true);
    OldBkpGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OldBkpGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    OldBkpGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    OldBkpGrid->horizontalHeader()->setStretchLastSection(true);
    box->insertWidget(box->count() - 1, OldBkpGrid, 1);

    B_AttachOld = new QPushButton(u"اتصال پايگاه داده"_s, page);
    B_AttachOld->setObjectName(u"B_AttachOld"_s);
    box->insertWidget(box->count() - 1, B_AttachOld);

    connect(B_ChooseOldBackup, &QPushButton::clicked, this, &TFDbMaintenance::ChooseOldBackupClick);
    connect(B_AttachOld, &QPushButton::clicked, this, &TFDbMaintenance::B_AttachClick);
}

// Besides testing the year, this refreshes Co_DBName, from which ReadOldYearList builds the
// database name. It must therefore succeed before that list is read. The typed year has to lie
// strictly before the active one: with 1403 active, 1402 passes and 1403 is refused.
bool TFDbMaintenance::CheckOldYear()
{
    const QString text = EdOldYear->text().trimmed();
    if (text.size() < 4 || !IsNumericText(text)) {
        ShowInfoMessage(u"سال مالي مورد نظر را به درستي تعيين نماييد."_s);
        EdOldYear->setFocus();
        return false;
    }
    int activeYear = 0;
    try {
        // MSQuery1 belongs to the data module, so it is closed and its old parameters are dropped
        // before the new text is set, and it is closed again once both values are read.
        TMSQuery& q = *FDM0->MSQuery1;
        q.close();
        q.clearParams();
        // Two subqueries in one SELECT bring both values in a single row. That row comes back even
        // when a subquery finds nothing, with NULL in its column.
        q.setSqlText(uR"sql(
            SELECT (SELECT Year_Sall FROM Years WHERE lower(Year_DbNAme) = lower(:Db)) AS Year_Sall,
                   (SELECT Co_DbName FROM Company WHERE Co_Id = :Co) AS Co_DbName)sql"_s);
        q.setParam(u"Db"_s, FDM0->AcitveDbName.trimmed());
        q.setParam(u"Co"_s, FDM0->Active_Co_Id);
        q.open();
        activeYear = q.fieldByName(u"Year_Sall"_s).asInteger();
        Co_DBName = q.fieldByName(u"Co_DbName"_s).asString().trimmed();
        q.close();
    } catch (const engine::EngineError& e) {
        LogFormError(kDataAccessForm, e);
        ShowInfoMessage(DbOperationErrorText());
        return false;
    }
    if (text.toInt() >= activeYear) {
        ShowInfoMessage(u"سال مالي مورد نظر بايد از سال مالي فعلي کوچکتر باشد"_s);
        return false;
    }
    return true;
}

// The year is tested before the dialog opens, so nobody picks a file for a year that will be
// refused. UseOldBackupFile repeats the test because it is public and can be called without this
// dialog.
void TFDbMaintenance::ChooseOldBackupClick()
{
    if (!CheckOldYear())
        return;
    QFileDialog dialog(this, u"انتخاب فايل پشتيبان"_s, CoOptions.BackupDefaultPath);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"accounting backup file (*.bkp *.bak)"_s,
                           u"Zip(Accounting Backup File) (*.zip)"_s, u"All Files (*)"_s});
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    UseOldBackupFile(dialog.selectedFiles().front());
}

void TFDbMaintenance::UseOldBackupFile(const QString& file)
{
    if (!CheckOldYear())
        return;
    SelectedBackUpFile = file;
    EdOldBackup->setText(QDir::toNativeSeparators(file));
    // Only the exact extension ".zip" is an archive here; another spelling is read as a set and fails.
    if (file.endsWith(u".zip"_s)) {
        bool unpacked = false;
        if (!QFileInfo(file).isFile()) {
            ShowInfoMessage(u"فايل پشتيباني ايجاد شده يافت نشد"_s);
        } else {
            // Without a configured temp folder the system's own is used, with "Tmp" below it.
            // Either way the archive is unpacked into a subfolder named "OldYear".
            const QString folder = QDir(TempFolder.isEmpty() ? QDir::temp().filePath(u"Tmp"_s) : TempFolder)
                                       .filePath(u"OldYear"_s);
            // completeBaseName drops only the last extension, so "co.1402.zip" asks for the member
            // "co.1402.Bak".
            const QString member = QFileInfo(file).completeBaseName() + u".Bak"_s;
            try {
                QStringList written;
                const QString password = backupsets::ArchivePassword();
                RunInBackground(
                    [&](const WorkProgress& tell) {
                        written = backuparchive::Unpack(file, folder, password, member, tell);
                    },
                    ProgressBar, this);
                // From here on the selected file is the unpacked one, while the path box still
                // shows the chosen archive. value(0) gives an empty string when nothing was
                // written, and that counts as a failed unpacking.
                SelectedBackUpFile = written.value(0);
                unpacked = !SelectedBackUpFile.isEmpty();
                if (unpacked)
                    ShowInfoMessage(u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s);
            } catch (const std::exception& e) {
                LogFormError(kDataAccessForm, e);
            }
        }
        if (!unpacked) {
            // With the selection emptied, B_AttachClick asks for a file again. The list and the
            // grid are cleared too, so rows of an earlier file do not stay beside the new path.
            SelectedBackUpFile.clear();
            ShowInfoMessage(kUnpackFailedText);
            backupsets::ResetBackupList();
            OldBkpGrid->setRowCount(0);
            return;
        }
    }
    ReadOldYearList();
}

// The old list is dropped first, so the sets of a former file cannot mix with the new ones. The
// sets are read for the company's database name, an underscore and the year: with Co_DBName "Acc"
// and 1402 in the box that is "Acc_1402". The grid is rebuilt even after a failed read, and its
// first row is selected.
void TFDbMaintenance::ReadOldYearList()
{
    backupsets::ResetBackupList();
    if (!SelectedBackUpFile.isEmpty()) {
        try {
            backupsets::ReadBackupList(SelectedBackUpFile, Co_DBName + u'_' + EdOldYear->text().trimmed());
        } catch (const engine::EngineError& e) {
            LogFormError(kDataAccessForm, e);
            ShowInfoMessage(u"خطا در خواندن اطلاعات فايل پشتيباني"_s);
        }
    }
    OldBkpGrid->setRowCount(0);
    for (const QStringList& values : backupsets::BackupListRows(kOldSetFields)) {
        const int row = OldBkpGrid->rowCount();
        OldBkpGrid->insertRow(row);
        for (int col = 0; col < values.size(); ++col)
            OldBkpGrid->setItem(row, col, new QTableWidgetItem(values[col]));
    }
    if (OldBkpGrid->rowCount() > 0)
        OldBkpGrid->selectRow(0);
}

// Without a selected file this only opens the chooser; the user presses the button again once a
// file has been read. Otherwise the year, the list and the set's version are checked in turn, and
// the server is called only when all three pass.
void TFDbMaintenance::B_AttachClick()
{
    if (SelectedBackUpFile.isEmpty()) {
        ShowInfoMessage(u"ابتدا فايل حاوي اطلاعات پشتيبان خود را انتخاب نماييد"_s);
        ChooseOldBackupClick();
        return;
    }
    // The list and the call both follow the year box as it stands now.
    if (!CheckOldYear())
        return;
    ReadOldYearList();
    if (OldBkpGrid->rowCount() == 0) {
        ShowInfoMessage(u"فايل پشتيباني حاوي اطلاعات مربوط به سال مالي قبل نمي باشد."_s);
        return;
    }
    const int row = OldBkpGrid->currentRow() < 0 ? 0 : OldBkpGrid->currentRow();
    // A missing cell is passed on as an empty version text, so the comparison decides on that case
    // as well.
    const QTableWidgetItem* version = OldBkpGrid->item(row, kOldSetVersionColumn);
    if (!backupsets::BackupVersionMatches(version ? version->text() : QString(), CoOptions.DB_Ver)) {
        ShowInfoMessage(u"ورژن بانک اطلاعاتي موجود در فايل پشتيبان با ورژن نرم افزار شما هماهنگي ندارد\r\n"
                        "شما نمي توانيد اطلاعات اين فايل پشتيبان را بازيابي نماييد."_s);
        return;
    }
    const QString yearText = EdOldYear->text().trimmed();
    // For an archive, OldY_Db_Path is the unpacked file, not the zip. The year goes over twice, as
    // a number and inside the description. Whatever engine error occurs, the lambda replaces its
    // text with one fixed sentence.
    ServerCall call{kDataAccessForm,
                    u"_AttachOldAccDB;1"_s,
                    {{u"Base_Db_Path"_s, QString()},
                     {u"OldY_Db_Path"_s, SelectedBackUpFile},
                     {u"Co_Id"_s, FDM0->Active_Co_Id},
                     {u"Year_Desc"_s, u"سال مالي "_s + yearText},
                     {u"Year_Sall"_s, yearText.toInt()}},
                    [](const engine::EngineError&) { return u"Error in Attach Old Db"_s; }};
    call.connection = FDM0->MDB_Connection;
    const CallOutcome outcome = RunServerCall(call);
    // An abandoned call ends without a message, and a failed one shows its own text. Only after
    // both tests is the return value read as the procedure's answer.
    if (outcome.abandoned)
        return;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    switch (outcome.returnValue()) {
    case server::company::kOldYearAttached:
        ShowInfoMessage(u"اتصال پايگاه داده سال مالي قبل با موفقيت انجام شد."_s);
        break;
    case server::company::kAttachNoSpace:
        ShowInfoMessage(
            u"فضاي درايوي که اتصال پايگاه داده در آن صورت مي گيرد نبايد کمتر از 5 مگابايت باشد."_s);
        break;
    case server::company::kAttachDamagedFile:
        ShowInfoMessage(u"فايل پشتيبان پايگاه داده خراب شده است."_s);
        break;
    case server::company::kAttachOtherDatabase:
        ShowInfoMessage(u"خطا در گرفتن نام پايگاه داده هاي پشتيبان."_s);
        break;
    case server::company::kAttachYearTaken:
        ShowInfoMessage(u"سال مالي را که شما خواهان اتصال آن هستيد از قبل در ليست سالهاي مالي ثبت شده است"_s);
        break;
    default:
        // Only the attached answer is a success.
        ShowInfoMessage(u"خطا در اتصال پايگاه داده سال مالي قبل"_s);
    }
}
