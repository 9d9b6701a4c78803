/*
 * Runs the backup and restore dialog: one page writes the active year or the whole installation to
 * a chosen folder, the other opens a set or archive, lists what it holds and restores the active
 * year from it. Long engine and archive work goes through RunInBackground with the dialog's
 * progress bar. The restore page turns on two values: EdFileName shows what the user picked, while
 * SelectedBackUpFile holds the set to read, which for an archive is an unpacked file. A restore
 * makes its checks first, then takes the year connections down, and rebuilds them whether or not
 * the engine succeeded.
 */
#include "UBackRes.h"

#include "BackgroundWork.h"
#include "BackupSets.h"
#include "FullBackup.h"
#include "UYearConnection.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/MemoryConnection.h"
#include "core/data/OptionReaders.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/platform/FileUtils.h"
#include "core/platform/KeyboardLayout.h"
#include "core/platform/RemovableDrives.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kBackResForm = u"TFBackRes"_s;
const QString kNoFileChosen = u"ابتدا فايل حاوي اطلاعات پشتيباني خود را انتخاب نماييد"_s;
const QString kNoSetInFile = u"فايل پشتيباني حاوي هيچ پشتيباني نمي باشد"_s;
const QString kReadBackFailed = u"خطا در بازخواني فايل پشتيباني !!!"_s;
const QString kBackupDone = u"عمل پشتيبان گيري با موفقيت انجام شد "_s;
const QString kPackDone = u"فشرده سازي فايل پشتيبان به درستي انجام شد"_s;
const QString kRestoreFailed = u"بروز خطا در بازيابي اطلاعات از فايل پشتيبان"_s;
const QString kUnpackFailed = u"خطا در عمليات بازيابي از حالت فشرده"_s;
const QString kListReadFailed = u"خطا در خواندن اطلاعات فايل پشتيباني"_s;
const QString kSetMissing = u"فايل پشتيباني ايجاد شده يافت نشد"_s;
// Said beside a success when the installation has no archive password.
const QString kArchiveUnprotected =
    u"\r\nتوجه : رمز فايلهاي فشرده در تنظيمات برنامه تعيين نشده است و فايل فشرده بدون رمز ذخيره شد"_s;

void ShowBackupError(const QString& text)
{
    AskMessage(text, MsgError, MbOK);
}

QString WithTrailingSlash(const QString& folder)
{
    // Callers join folder and file name by plain concatenation, so the slash must be there: D:/Bak
    // becomes D:/Bak/. An empty folder stays empty; otherwise a blank path box would turn into the
    // root folder and pass the directory checks.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

bool IsBackupArchive(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix();
    return suffix.compare(u"zip"_s, Qt::CaseInsensitive) == 0 ||
           suffix.compare(u"vdz"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

TFBackRes::TFBackRes(QWidget* owner) : QDialog(owner)
{
    setObjectName(kBackResForm);
    setWindowTitle(u"پشتيبان گيري و بازيابي اطلاعات"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* root = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    TabRestore = buildRestorePage();
    TabBackup = buildBackupPage();
    Pages->addWidget(TabRestore);
    Pages->addWidget(TabBackup);
    root->addWidget(Pages);

    auto* footer = new QHBoxLayout;
    B_Ok = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    B_Cancel = new QPushButton(u"انصراف    Esc"_s, this);
    footer->addWidget(B_Ok);
    footer->addWidget(B_Cancel);
    footer->addStretch();
    root->addLayout(footer);
    connect(B_Ok, &QPushButton::clicked, this, &TFBackRes::ConfirmClick);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut asks B_Ok itself because it does not go through the button. Without the test,
    // Ctrl+S could start a second backup while one is running and the button is disabled.
    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] {
        if (B_Ok->isEnabled())
            ConfirmClick();
    });

    SelectedBackUpFile.clear();
    // Comes last, because both pages and their widgets must exist before one can be brought to the
    // front.
    SelectPage(RestorePage);
}

TFBackRes::~TFBackRes() = default;

QWidget* TFBackRes::buildBackupPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);

    auto* paths = new QGroupBox(page);
    auto* pathGrid = new QGridLayout(paths);
    CB_Path1 = new QCheckBox(u"مسير اول"_s, paths);
    // The first path is always in use: its box is ticked and locked, and StartBackup does not ask
    // it.
    CB_Path1->setChecked(true);
    CB_Path1->setEnabled(false);
    ShellPath = new QLineEdit(paths);
    CB_Path2 = new QCheckBox(u"مسير دوم"_s, paths);
    ShellPath2 = new QLineEdit(paths);
    ShellPath2->setEnabled(false);
    for (QLineEdit* box : {ShellPath, ShellPath2}) {
        box->setLayoutDirection(Qt::LeftToRight);
        box->setMinimumWidth(360);
        // editingFinished comes on Enter or when the box loses the focus, so the folder is offered
        // once the path is typed and not at each key.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { OfferToMakeFolder(box); });
        box->installEventFilter(this); // the English keyboard while inside
    }
    auto* browse1 = new QPushButton(u"..."_s, paths);
    auto* browse2 = new QPushButton(u"..."_s, paths);
    auto browse = [this](QLineEdit* box) {
        QFileDialog dialog(this, u"انتخاب مسير"_s, box->text());
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            box->setText(dialog.selectedFiles().front());
    };
    // browse is a local lambda and is captured by value; a reference to it would dangle once this
    // method returns.
    connect(browse1, &QPushButton::clicked, this, [this, browse] { browse(ShellPath); });
    connect(browse2, &QPushButton::clicked, this, [this, browse] { browse(ShellPath2); });
    connect(CB_Path2, &QCheckBox::toggled, ShellPath2, &QWidget::setEnabled);
    connect(CB_Path2, &QCheckBox::toggled, browse2, &QWidget::setEnabled);
    browse2->setEnabled(false);
    pathGrid->addWidget(CB_Path1, 0, 0);
    pathGrid->addWidget(ShellPath, 0, 1);
    pathGrid->addWidget(browse1, 0, 2);
    pathGrid->addWidget(CB_Path2, 1, 0);
    pathGrid->addWidget(ShellPath2, 1, 1);
    pathGrid->addWidget(browse2, 1, 2);
    rbPreviousPath = new QRadioButton(u"مسير قبلي"_s, paths);
    rbAllPaths = new QRadioButton(u"همه مسيرها"_s, paths);
    // Checked before the toggled handler is connected, so FormShow does not run while EdVersion
    // and EdDesc are still to be created.
    rbPreviousPath->setChecked(true);
    auto* pathKind = new QHBoxLayout;
    pathKind->addWidget(rbPreviousPath);
    pathKind->addWidget(rbAllPaths);
    pathKind->addStretch();
    pathGrid->addLayout(pathKind, 2, 0, 1, 3);
    connect(rbPreviousPath, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            FormShow();
    });
    // toggled also fires for the button being switched off, so both handlers act only on the one
    // switched on. Going back to the previous path runs FormShow again and replaces whatever was
    // typed.
    connect(rbAllPaths, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            ShellPath->setText(u"/"_s);
            ShellPath2->setText(u"/"_s);
        }
    });
    v->addWidget(paths);

    auto* scope = new QGroupBox(page);
    auto* scopeBox = new QVBoxLayout(scope);
    rbFullBackup = new QRadioButton(u"پشتيباني کامل از تمام اطلاعات - تمامی سالهای مالی "_s, scope);
    rbCurrentYearBackup = new QRadioButton(u"پشتیبانی فقط از داده های سال مالی جاری"_s, scope);
    rbCurrentYearBackup->setChecked(true);
    scopeBox->addWidget(rbFullBackup);
    scopeBox->addWidget(rbCurrentYearBackup);
    connect(rbFullBackup, &QRadioButton::toggled, this, &TFBackRes::ScopeChanged);
    v->addWidget(scope);

    auto* media = new QGroupBox(page);
    auto* mediaBox = new QHBoxLayout(media);
    rbOverwrite = new QRadioButton(u"بازنويسي بر روي پشتيبان قديمي"_s, media);
    rbNewSet = new QRadioButton(u"ساخت پشتيبان جديد"_s, media);
    rbNewSet->setChecked(true);
    mediaBox->addWidget(rbNewSet);
    mediaBox->addWidget(rbOverwrite);
    mediaBox->addStretch();
    // clicked, unlike toggled, is not sent by setChecked, so the setChecked calls inside
    // ChooseOverwrite do not ask the question again.
    connect(rbOverwrite, &QRadioButton::clicked, this, [this] { ChooseOverwrite(true); });
    v->addWidget(media);

    auto* hint = new QLabel(u"لطفاً توضيحات پشتيباني را بصورتي انتخاب نماييد که در هنگام بازيابي راهنماي خوبي "
                            "براي پيدا کردن اطلاعات مورد نظرتان باشد"_s,
                            page);
    hint->setWordWrap(true);
    v->addWidget(hint);
    auto* form = new QFormLayout;
    EdDesc = new QLineEdit(page);
    EdDesc->setReadOnly(true);
    EdVersion = new QLineEdit(page);
    EdVersion->setReadOnly(true);
    EdVersion->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"توضيحات پشتيباني :"_s, EdDesc);
    form->addRow(u"نسخه پايگاه داده ها:"_s, EdVersion);
    v->addLayout(form);

    CB_Verify = new QCheckBox(u"تست صحت درستي عمليات تهيه پشتيباني پس از انجام تهيه فايل پشتيبان"_s, page);
    CB_Verify->setChecked(true);
    Zip_Check = new QCheckBox(u"فشرده سازي فايل پشتيبان پس از پايان يافتن مراحل تهيه پشتيبان"_s, page);
    Zip_Check->setChecked(true);
    v->addWidget(CB_Verify);
    v->addWidget(Zip_Check);
    ProgressBar = new QProgressBar(page);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    v->addWidget(ProgressBar);
    return page;
}

QWidget* TFBackRes::buildRestorePage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    B_ChooseFile = new QPushButton(u"انتخاب فايل پشتيبان"_s, page);
    EdFileName = new QLineEdit(page);
    EdFileName->setReadOnly(true);
    EdFileName->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(B_ChooseFile);
    row->addWidget(EdFileName, 1);
    v->addLayout(row);
    connect(B_ChooseFile, &QPushButton::clicked, this, &TFBackRes::ChooseBackupFile);

    BkpGrid = new QTableWidget(0, 5, page);
    // The column order must match the field list in FillBackupGrid, which places the values by
    // position.
    BkpGrid->setHorizontalHeaderLabels(
        {u"تارخ"_s, u"نام پايگاه"_s, u"نوع پشتيباني"_s, u"ورژن بانک"_s, u"شرح"_s});
    BkpGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BkpGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    BkpGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting stays off: FillBackupGrid inserts a row and then sets its cells one by one, and with
    // sorting on Qt could move the row between two cells.
    BkpGrid->setSortingEnabled(false);
    BkpGrid->horizontalHeader()->setSectionsMovable(false);
    BkpGrid->horizontalHeader()->setStretchLastSection(true);
    BkpGrid->verticalHeader()->hide();
    BkpGrid->setMinimumSize(620, 180);
    v->addWidget(BkpGrid, 1);

    B_TestFile = new QPushButton(u"تست صحت اطلاعات موجود در پــشتيبان"_s, page);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(B_TestFile);
    testRow->addStretch();
    v->addLayout(testRow);
    connect(B_TestFile, &QPushButton::clicked, this, &TFBackRes::TestBackupFile);
    return page;
}

// Qt sends DynamicPropertyChange when setProperty sets a property the class does not declare,
// which is how PageIndex arrives here. The event goes on to QDialog in either case.
bool TFBackRes::event(QEvent* e)
{
    // The main form sets the page after creating the dialog.
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "PageIndex")
        SelectPage(property("PageIndex").toInt());
    return QDialog::event(e);
}

// Switches the keyboard as a path box gains or loses the focus. It only watches: the base result
// is returned, so the box still gets its event.
bool TFBackRes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ShellPath || watched == ShellPath2) {
        if (event->type() == QEvent::FocusIn)
            SetEnglishInput();
        else if (event->type() == QEvent::FocusOut)
            SetPersianInput();
    }
    return QDialog::eventFilter(watched, event);
}

// Refreshes the backup page at the first showing only. Qt sends a show event again after a hide,
// and another FormShow would overwrite paths the user has typed.
void TFBackRes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_shownOnce && currentPage() == BackupPage)
        FormShow();
    m_shownOnce = true;
}

void TFBackRes::SelectPage(int index)
{
    Pages->setCurrentWidget(index == BackupPage ? TabBackup : TabRestore);
    if (index == BackupPage)
        FormShow();
}

int TFBackRes::currentPage() const
{
    return Pages->currentWidget() == TabBackup ? BackupPage : RestorePage;
}

void TFBackRes::ConfirmClick()
{
    currentPage() == BackupPage ? StartBackup() : StartRestore();
}

// ---- backup page ----

void TFBackRes::FormShow()
{
    // Fills the page by preference: the configured default folder, then the folder of the last
    // backup, then the program's own. A candidate counts only if it exists as a directory at this
    // moment, so one on an unplugged drive falls through to the next.
    UsbDrives = platform::removableDriveFolders();
    QString first = AppFolder;
    QVariant last;
    ReadSetting(SettingKind::Text, u"LastDataBackupPath"_s, last);
    if (!CoOptions.BackupDefaultPath.isEmpty() && QFileInfo(CoOptions.BackupDefaultPath).isDir())
        first = CoOptions.BackupDefaultPath;
    else if (!last.toString().isEmpty() && QFileInfo(last.toString()).isDir())
        first = last.toString();
    ShellPath->setText(QDir::toNativeSeparators(first));
    ShellPath2->setText(UsbDrives.isEmpty() ? ShellPath->text() : UsbDrives.front());
    EdVersion->setText(CoOptions.DB_Ver);
    EdDesc->setText(
        backupsets::SetDescription(FDM0 ? FDM0->AcitveDbName : QString(), QDateTime::currentDateTime()));
}

// A full backup does not read CB_Verify, so the box is cleared and locked. Going back to the
// current year ticks it again, whatever the user had set before.
void TFBackRes::ScopeChanged()
{
    const bool full = rbFullBackup->isChecked();
    CB_Verify->setChecked(!full);
    CB_Verify->setEnabled(!full);
}

void TFBackRes::ChooseOverwrite(bool overwrite)
{
    if (!overwrite)
        return;
    // Agreeing locks the new-set button, so overwriting stays chosen unless the question is asked
    // again and refused. Refusing checks the new-set button, and the exclusive group releases the
    // other one.
    if (AskMessage(u"با انتخاب اين گزينه در صورت اجرا اطلاعات سخت ديسك جايگزين اطلاعات پشتيباني خواهد شد\r"
                   "آيا از انجام اين عمل مطمئن هستيد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        rbOverwrite->setChecked(true);
        rbNewSet->setEnabled(false);
    } else {
        rbNewSet->setEnabled(true);
        rbNewSet->setChecked(true);
    }
}

void TFBackRes::OfferToMakeFolder(QLineEdit* box)
{
    // An empty box or an existing folder asks nothing. A refusal leaves the path as typed; for the
    // first path StartBackup tests it again and stops there.
    const QString folder = box->text().trimmed();
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (AskMessage(u"مسير مورد نظر وجود ندارد\rآيا مايل به ساخت مسير مورد نظر بطور خودکار هستيد؟"_s,
                   MsgWarning, MbYesNo) == MrYes)
        QDir().mkpath(folder);
}

QString TFBackRes::WorkFolder() const
{
    // The fallback ends in a slash and TempFolder need not, so callers pass the result through
    // WithTrailingSlash before adding a name.
    return TempFolder.isEmpty() ? QDir::temp().filePath(u"Tmp/"_s) : TempFolder;
}

void TFBackRes::StartBackup()
{
    if (EdVersion->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"ورژن بانک اطلاعاتي را مشخص نماييد"_s);
        return;
    }
    // The box shows native separators. They are turned into forward slashes first, so that
    // WithTrailingSlash does not add a slash after a closing backslash on Windows.
    const QString first = WithTrailingSlash(QDir::fromNativeSeparators(ShellPath->text().trimmed()));
    if (first.isEmpty() || !QFileInfo(first).isDir()) {
        ShowInfoMessage(u"مسير مورد نظر جهت انجام پشتيباني صحيح نمي باشد"_s);
        return;
    }
    // The backup is written where the user asked, so that folder's disk is the one measured.
    qint64 size = 0;
    try {
        size = FDM0->server()->databaseSize(FDM0->AcitveDbName);
    } catch (const engine::EngineError& e) {
        LogFormError(kBackResForm, e);
    }
    // Twice the measured size must be free: a 400 MB database asks for 800 MB. Only NotEnough
    // stops the run; another answer lets it continue.
    if (HasFreeDiskSpace(first, 2 * size) == FreeSpace::NotEnough) {
        ShowInfoMessage(
            u"کاربر محترم :\rفضاي در دسترس جهت انجام و ذخيره عمليات پشتيبان گيري کمتر از فضاي مورد "
            "نياز ميباشدلطفاً در جهت رفع اشکال فوق اقدام نموده و سپس عمليات پشتيبان گيري را انجام دهيد"_s);
        return;
    }
    if (AskMessage(u"بهتر است براي اينکه عمل پشتيباني بطور کامل و صحيح انجام گيرد قبل از ادامه کار تمامي "
                   u"کلاينتها از "
                   "برنامه خارج گردند\rآيا مايل به ادامه عمليات هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Stays off while the work runs. BackupCurrentYear closes the dialog at each of its returns;
    // BackupAllYears turns the button on again where it stops early and leaves the dialog open.
    B_Ok->setEnabled(false);
    rbFullBackup->isChecked() ? BackupAllYears(first) : BackupCurrentYear(first);
}

// False only when the copy itself fails; an unticked box, an empty path or a missing folder counts
// as nothing to do. Both callers ignore the result, so a failed second copy does not undo the
// first, and the user has already been told here.
bool TFBackRes::CopyToSecondPath(const QString& file)
{
    if (!CB_Path2->isChecked())
        return true;
    const QString second = WithTrailingSlash(QDir::fromNativeSeparators(ShellPath2->text().trimmed()));
    if (second.isEmpty() || !QFileInfo(second).isDir())
        return true;
    try {
        CopyFileBlocks(file, second + QFileInfo(file).fileName());
    } catch (const FileCopyError& e) {
        LogFormError(kBackResForm, e);
        ShowInfoMessage(u"خطا در کپي فايل پشتيبان به مسير دوم"_s);
        return false;
    }
    return true;
}

// Packs the members into an archive in the work folder, then copies it to the first path and from
// there to the second. The work copy is removed on success and after a failure in packing or
// copying. The members are left to the caller, which deletes them only when this returns true.
bool TFBackRes::PackAndCopy(const QString& archive, const QVector<backuparchive::Member>& members,
                            const QString& firstPath)
{
    QString password;
    try {
        password = backupsets::ArchivePassword();
    } catch (const platform::DataProtectionError& e) {
        LogFormError(kBackResForm, e);
        ShowInfoMessage(u"خطا در فشره سازي فايل پشتيبان"_s);
        return false;
    }
    try {
        RunInBackground(
            [&](const WorkProgress& tell) { backuparchive::Pack(archive, members, password, tell); },
            ProgressBar, this);
        // firstPath must already end in a slash: archive D:/Tmp/a.zip and firstPath E:/Bak/ give
        // E:/Bak/a.zip.
        const QString target = firstPath + QFileInfo(archive).fileName();
        CopyFileBlocks(archive, target);
        CopyToSecondPath(target);
    } catch (const std::exception& e) {
        LogFormError(kBackResForm, e);
        QFile::remove(archive);
        ShowInfoMessage(u"خطا در فشره سازي فايل پشتيبان"_s);
        return false;
    }
    QFile::remove(archive);
    ShowInfoMessage(password.isEmpty() ? kPackDone + kArchiveUnprotected : kPackDone);
    return true;
}

void TFBackRes::BackupCurrentYear(const QString& firstPath)
{
    const QString database = FDM0->AcitveDbName.trimmed();
    const QString version = EdVersion->text().trimmed();
    const bool zip = Zip_Check->isChecked();
    QString base = backupsets::BaseName(backupsets::SetFileName(database, version, QDate::currentDate()));
    // A new set never takes another backup's file: the day's second backup gets the next suffix.
    if (rbNewSet->isChecked())
        base = backupsets::FreeBaseName(firstPath, base, {zip ? u".zip"_s : u".Bak"_s});
    const QString work = WorkFolder();
    QDir().mkpath(work);
    // A set to be packed goes to the work folder and is only a step on the way; one kept as it is
    // goes straight to the first path. FreeBaseName above looks for the extension that will end up
    // there.
    const QString setFile = (zip ? WithTrailingSlash(work) : firstPath) + base + u".Bak"_s;

    engine::BackupOptions options;
    options.description = EdDesc->text();
    options.name = backupsets::SetName(version);
    try {
        RunInBackground(
            [&](const WorkProgress& tell) {
                // options belongs to this method and is changed by the background work. That holds
                // because RunInBackground returns only when the work is done, which the code
                // reading sound below also needs.
                options.progress = tell;
                FDM0->server()->backup(database, setFile, options);
            },
            ProgressBar, this);
    } catch (const engine::EngineError& e) {
        LogFormError(kBackResForm, e);
        ShowBackupError(u"خطا در هنگام پشتيبان گيري"_s);
        reject();
        return;
    }

    // Verification comes before the settings and the packing, so a set that does not read back is
    // neither recorded as the last backup nor put in an archive.
    if (CB_Verify->isChecked()) {
        QString why;
        bool sound = false;
        RunInBackground(
            [&](const WorkProgress& tell) { sound = FDM0->server()->verifyBackup(setFile, &why, tell); },
            ProgressBar, this);
        if (!sound) {
            // The file stays where it was written, for whoever looks into it.
            LogFormError(kBackResForm, why);
            ShowBackupError(kReadBackFailed);
            reject();
            return;
        }
    }

    // LastDataBackupPath is what FormShow reads to offer the folder next time. The backup is
    // already made by now, so a setting that cannot be saved is only logged.
    try {
        WriteSetting(SettingKind::Text, u"LastDataBackupFileName"_s, base + u".Bak"_s);
        WriteSetting(SettingKind::Text, u"LastDataBackupPath"_s, QDir::toNativeSeparators(firstPath));
        WriteSetting(SettingKind::Text, u"LastDataBackupName"_s, version);
        WriteSetting(SettingKind::Date, u"LastManBakupDate"_s, QDateTime::currentDateTime());
        LastManBakupDate = QDateTime::currentDateTime();
    } catch (const UserSettingsError& e) {
        LogFormError(kBackResForm, e);
    }
    ShowInfoMessage(kBackupDone);

    if (zip) {
        // The member is stored under its bare file name, without the work folder. When packing
        // fails the set is kept in the work folder.
        if (PackAndCopy(WithTrailingSlash(work) + base + u".zip"_s, {{setFile, base + u".Bak"_s}}, firstPath))
            QFile::remove(setFile);
    } else {
        CopyToSecondPath(setFile);
    }
    reject();
}

void TFBackRes::BackupAllYears(const QString& firstPath)
{
    // Slashes in the date would split the name into subfolders, so 1403/05/12 gives
    // FullBackup1403-05-12.
    const QString name = u"FullBackup"_s + DateToSolarStr(QDate::currentDate()).replace(u'/', u'-');
    const QString work = WithTrailingSlash(WorkFolder());
    const QString folder = work + name;
    // WriteFullBackup needs an empty folder; sets left by an earlier run of the same day would
    // also be packed with the new ones.
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) {
        ShowInfoMessage(u"خطا در حذف دايرکتوري فايلهاي موقت جديد"_s);
        B_Ok->setEnabled(true);
        return;
    }
    if (!QDir().mkpath(folder)) {
        ShowInfoMessage(u"خطا در ايجاد دايرکتوري فايلهاي موقت جديد"_s);
        B_Ok->setEnabled(true);
        return;
    }

    const QString caption = windowTitle();
    backupsets::FullBackupResult result;
    RunInBackground(
        [&](const WorkProgress& tell) {
            QString current;
            result = backupsets::WriteFullBackup(
                *FDM0->server(), folder, QDate::currentDate(), QDir(AppFolder).filePath(u"Report"_s),
                [&](const QString& database, int percent) {
                    // This callback runs in the background work, where widgets must not be
                    // touched, so the title is changed by a queued call to the dialog's thread.
                    // current limits that to one call per database instead of one per percent.
                    if (database != current) {
                        current = database;
                        const QString text = database.isEmpty() ? u"در حال جمع آوری فایل گزارشات"_s
                                                                : u"  : در حال تهيه پشتيبان  "_s +
                                                                      u" پشتیبان گیری از فایل "_s + database;
                        QMetaObject::invokeMethod(
                            this, [this, text] { setWindowTitle(text); }, Qt::QueuedConnection);
                    }
                    tell(percent);
                });
        },
        ProgressBar, this);
    setWindowTitle(caption);

    // Without the master's set the result is no full backup, so the folder is removed and the
    // dialog stays open for another try.
    if (!result.masterWritten) {
        LogFormError(kBackResForm, result.masterError);
        ShowBackupError(u"خطا در هنگام پشتيبان گيري از بایک %1"_s.arg(engine::kMasterDb));
        QDir(folder).removeRecursively();
        B_Ok->setEnabled(true);
        return;
    }
    // Each entry reads name: reason. section takes the part before the first colon, so for VX_A:
    // disk full the user sees VX_A, while the log gets the whole text.
    for (const QString& failed : result.failed) {
        LogFormError(kBackResForm, failed);
        ShowBackupError(u"خطا در هنگام پشتيبان گيري از بایک %1"_s.arg(failed.section(u':', 0, 0)));
    }
    if (!result.reportsCopied)
        ShowInfoMessage(u"خطا در جمع آوری فایل گزارشات"_s);
    QString done = kBackupDone;
    // A year left out is said, never passed over in silence.
    if (!result.skipped.isEmpty())
        done += u"\r\nاز اين سالهاي مالي پشتيبان تهيه نشد (پايگاه داده در دسترس نيست) : "_s +
                result.skipped.join(u" ، "_s);
    ShowInfoMessage(done);

    // When packing fails the folder is left in place, so the finished sets are still there until
    // the next full backup of the same day clears it.
    if (Zip_Check->isChecked()) {
        if (PackAndCopy(work + name + u".VDZ"_s, backuparchive::FolderMembers(folder), firstPath))
            QDir(folder).removeRecursively();
    } else {
        // Unpacked, the sets go to the chosen folder: the temporary folder is no place to keep them.
        if (!backupsets::MoveFolderContents(folder, firstPath + name))
            ShowInfoMessage(u"خطا در کپي فايل پشتيبان به مسير اول"_s);
    }
    reject();
}

// ---- restore page ----

void TFBackRes::ChooseBackupFile()
{
    QFileDialog dialog(this, u"انتخاب فايل پشتيبان"_s, CoOptions.BackupDefaultPath);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // These two user codes also get an All Files filter. value(1) below preselects the second
    // entry, which is the zip filter for them and the plain set filter for other users.
    const bool system = CurrentUserCode == u"5000"_s || CurrentUserCode == u"4999"_s;
    const QStringList filters =
        system ? QStringList{u"Orvantis backup file (*.bkp *.bak *.Bak)"_s,
                             u"Zip(Orvantis Backup File) (*.zip *.VDZ)"_s, u"All Files (*)"_s}
               : QStringList{u"Zip(Orvantis Backup File) (*.zip *.VDZ)"_s,
                             u"Orvantis backup file (*.bkp *.bak *.Bak)"_s};
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(1));
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    UseBackupFile(dialog.selectedFiles().front());
}

void TFBackRes::UseBackupFile(const QString& file)
{
    // EdFileName keeps the user's choice even when no set comes of it. Together the two fields let
    // the other methods tell nothing chosen (both empty) from a choice without a usable set (only
    // SelectedBackUpFile empty).
    SelectedBackUpFile = file;
    EdFileName->setText(QDir::toNativeSeparators(file));
    if (IsBackupArchive(file)) {
        if (!QFileInfo(file).isFile()) {
            ShowInfoMessage(kSetMissing);
            SelectedBackUpFile.clear();
            backupsets::ResetBackupList();
            FillBackupGrid();
            return;
        }
        const QString folder = WithTrailingSlash(WorkFolder()) + u"BackName"_s;
        QString password;
        try {
            password = backupsets::ArchivePassword();
            RunInBackground(
                [&](const WorkProgress& tell) { backuparchive::Unpack(file, folder, password, {}, tell); },
                ProgressBar, this);
        } catch (const std::exception& e) {
            LogFormError(kBackResForm, e);
            ShowInfoMessage(u"Exception: خطا در بازیانی فایلهای پشتیبانی"_s, QString::fromUtf8(e.what()));
            ShowInfoMessage(kUnpackFailed);
            SelectedBackUpFile.clear();
            backupsets::ResetBackupList();
            FillBackupGrid();
            return;
        }
        // A single set or a full archive: the active year's set is found by its header.
        const backupsets::ArchiveSets sets = backupsets::FindArchiveSets(folder);
        // The key is lowered because FindArchiveSets stores it so. value gives an empty string
        // when the archive has no set for the active year, and sets of other years are not offered
        // here.
        SelectedBackUpFile = sets.years.value(FDM0->AcitveDbName.toLower());
        ShowInfoMessage(u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s);
        if (SelectedBackUpFile.isEmpty()) {
            ReadList(QString());
            return;
        }
    }
    ReadList(SelectedBackUpFile);
}

void TFBackRes::ReadList(const QString& file)
{
    // Emptied first, so a file that fails to read cannot leave the previous file's rows in view.
    // An empty path just clears the list and the grid.
    backupsets::ResetBackupList();
    if (!file.isEmpty()) {
        try {
            backupsets::ReadBackupList(file, FDM0->AcitveDbName);
        } catch (const engine::EngineError& e) {
            LogFormError(kBackResForm, e);
            ShowInfoMessage(kListReadFailed);
        }
    }
    FillBackupGrid();
}

void TFBackRes::FillBackupGrid()
{
    BkpGrid->setRowCount(0);
    for (const QStringList& values : backupsets::BackupListRows(
             {u"Bkp_Date"_s, u"Bkp_DateBase"_s, u"Bkp_Type_Desc"_s, u"Bkp_Name"_s, u"Bkp_Desc"_s})) {
        const int row = BkpGrid->rowCount();
        BkpGrid->insertRow(row);
        for (int col = 0; col < values.size(); ++col)
            BkpGrid->setItem(row, col, new QTableWidgetItem(values[col]));
    }
    if (BkpGrid->rowCount() > 0)
        BkpGrid->selectRow(0);
}

void TFBackRes::TestBackupFile()
{
    // A name without a set means the choice was already found unusable, and is reported as such.
    // Only when no name is shown either does the next test open the file dialog.
    if (SelectedBackUpFile.isEmpty() && !EdFileName->text().isEmpty()) {
        ShowInfoMessage(u"فايل انتخاب شده حاوي اظلاعات صحيح پشتيباني نمي باشد"_s);
        return;
    }
    if (EdFileName->text().isEmpty()) {
        ShowInfoMessage(kNoFileChosen);
        ChooseBackupFile();
        return;
    }
    // Read again, so the count below reflects the file as it is now and not as it was when chosen.
    ReadList(SelectedBackUpFile);
    if (backupsets::BackupListCount() == 0) {
        ShowInfoMessage(kNoSetInFile);
        return;
    }
    QString why;
    bool sound = false;
    RunInBackground(
        [&](const WorkProgress& tell) {
            sound = FDM0->server()->verifyBackup(SelectedBackUpFile, &why, tell);
        },
        ProgressBar, this);
    if (sound) {
        ShowInfoMessage(u"اطلاعات درون فايل پشتيباني داراي هيچ مشکلي نمي باشد"_s);
    } else {
        LogFormError(kBackResForm, why);
        ShowBackupError(kReadBackFailed);
    }
}

void TFBackRes::RebuildYear()
{
    // The active company and year are read first, because the year connection is built on them;
    // the main form is refreshed last, once the connection has been rebuilt.
    FDM0->ReadActiveCoProp(-1, -1);
    BuildYearConnection();
    RefreshMainForm();
}

void TFBackRes::StartRestore()
{
    if (CoOptions.TaxIsActive &&
        AskMessage(
            u"با توجه به فعال بودن سامانه مودیان در نرم افزار شما ، بازیابی اطلاعات ممکن است داده های شما را "
            "دچار اختلال کند\rآیا مایل به ادامه کار و بازبابی اطلاعات هستید ؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return;
    if (SelectedBackUpFile.isEmpty() && EdFileName->text().isEmpty()) {
        ShowInfoMessage(kNoFileChosen);
        ChooseBackupFile();
        return;
    }
    // An archive without the active year's set leaves nothing to restore.
    if (!SelectedBackUpFile.isEmpty())
        ReadList(SelectedBackUpFile);
    if (SelectedBackUpFile.isEmpty() || backupsets::BackupListCount() == 0) {
        ShowInfoMessage(kNoSetInFile);
        return;
    }
    // Copied once, so the header check and the restore name the same database even though the
    // connections are taken down in between.
    const QString database = FDM0->AcitveDbName;
    // The whole file and its header are checked before anything of the running program is touched.
    QString why;
    try {
        const engine::BackupHeader header = FDM0->server()->readBackupHeader(SelectedBackUpFile);
        // A version mismatch has its own message and returns at once; other refusals are gathered
        // in why and reported together below.
        if (!backupsets::BackupVersionMatches(header.name, CoOptions.DB_Ver)) {
            ShowInfoMessage(
                u"ورژن بانک اطلاعاتي موجود در فايل پشتيبان با ورژن نرم افزار شما هماهنگي ندارد\r\n"
                "شما نمي توانيد اطلاعات اين فايل پشتيبان را بازيابي نماييد."_s);
            return;
        }
        why = backupsets::HeaderRefusal(header, database, CoOptions.DB_Ver);
    } catch (const engine::EngineError& e) {
        why = e.serverMessage();
    }
    // Verification is skipped when the header has already refused the set.
    if (why.isEmpty()) {
        bool sound = false;
        RunInBackground(
            [&](const WorkProgress& tell) {
                sound = FDM0->server()->verifyBackup(SelectedBackUpFile, &why, tell);
            },
            ProgressBar, this);
        // The next test looks at why alone. It is cleared after a sound result in case the engine
        // wrote into it, and given a text after a bad result without a reason, which would
        // otherwise pass as sound.
        if (sound)
            why.clear();
        else if (why.isEmpty())
            why = u"the file did not verify"_s;
    }
    if (!why.isEmpty()) {
        LogFormError(kBackResForm, why);
        ShowBackupError(kReadBackFailed);
        return;
    }

    if (AskMessage(
            u"جهت انجام صحيح عمليات بازيابي اطلاعات ابتدا بايد تمامي ارتباط ها از بانک اطلاعاتي قطع گردد \r"
            "آيا مايل به قطع ارتباط ها و ادامه عمليات ميباشيد؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;

    // The program's own year connections go first, then the users of the active database. If those
    // cannot be ended the restore has not begun, and RebuildYear only brings the connection back.
    TakeDownFDM1();
    TakeDownFDM2();
    if (!FDM0->KillActiveDbUser(-1)) {
        ShowInfoMessage(u"خطا در قطع ارتباط کاربر از برنامه"_s);
        RebuildYear();
        return;
    }
    ShowInfoMessage(u"ارتباط تمامي کاربران از برنامه به درستي انجام شد"_s);

    bool restored = false;
    try {
        RunInBackground(
            [&](const WorkProgress& tell) { FDM0->server()->restore(SelectedBackUpFile, database, tell); },
            ProgressBar, this);
        restored = true;
    } catch (const engine::EngineError& e) {
        // The engine puts the year back as it was.
        LogFormError(kBackResForm, e);
    }
    // Runs after success and failure alike, as the connections were taken down in both cases.
    RebuildYear();
    if (!restored) {
        ShowInfoMessage(kRestoreFailed);
        reject();
        return;
    }
    ShowInfoMessage(u"فايل پشتيبان به درستي جايگزين اطلاعات موجود در سيستم شما گرديد."_s);
    // Needs the rebuilt year connection, and is left out when that did not come up. It looks for
    // stored secrets in the restored data that do not open here; an empty text means there is
    // nothing to tell.
    if (FDM1 && YearConnectionUp()) {
        const QString foreign =
            SecretsThatDoNotOpenText(SecretsThatDoNotOpen(FDM1->MSConnection1->engineConnection()));
        if (!foreign.isEmpty())
            ShowInfoMessage(foreign);
    }
    reject();
}
