#pragma once

#include "BackupArchive.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

// The backup and restore dialog: backs up the active fiscal year (or every database of the
// installation) into the engine's backup sets and archives, and restores a set over the active year.
// The main form opens it on one page through the property "PageIndex" (0 restore, 1 backup). The work
// runs off the main thread with its progress in the bar; the dialog is disabled meanwhile.
class TFBackRes : public QDialog
{
    Q_OBJECT
public:
    enum Page { RestorePage = 0, BackupPage = 1 };

    explicit TFBackRes(QWidget* owner = nullptr);
    ~TFBackRes() override;

    void SelectPage(int index);
    int currentPage() const;

    // Backup page.
    void FormShow();    // paths, version and description of the backup page
    void StartBackup(); // the confirm button on the backup page
    void BackupCurrentYear(const QString& firstPath);
    void BackupAllYears(const QString& firstPath);

    // Restore page.
    void ChooseBackupFile();                 // the file dialog, then UseBackupFile
    void UseBackupFile(const QString& file); // unpacks an archive and reads the backup list
    void TestBackupFile(); // "تست صحت اطلاعات موجود در پــشتيبان"
    void StartRestore();   // the confirm button on the restore page

    void ConfirmClick(); // by the page shown

    // The file whose sets are listed (an archive's unpacked set).
    QString SelectedBackUpFile;

    QStackedWidget* Pages = nullptr;
    QWidget* TabBackup = nullptr;
    QWidget* TabRestore = nullptr;
    QCheckBox* CB_Path1 = nullptr;
    QLineEdit* ShellPath = nullptr;
    QCheckBox* CB_Path2 = nullptr;
    QLineEdit* ShellPath2 = nullptr;
    QRadioButton* rbFullBackup = nullptr;
    QRadioButton* rbCurrentYearBackup = nullptr;
    QRadioButton* rbOverwrite = nullptr;
    QRadioButton* rbNewSet = nullptr;
    QRadioButton* rbPreviousPath = nullptr;
    QRadioButton* rbAllPaths = nullptr;
    QLineEdit* EdDesc = nullptr;
    QLineEdit* EdVersion = nullptr;
    QCheckBox* CB_Verify = nullptr;
    QCheckBox* Zip_Check = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* B_ChooseFile = nullptr;
    QLineEdit* EdFileName = nullptr;
    QTableWidget* BkpGrid = nullptr;
    QPushButton* B_TestFile = nullptr;
    QPushButton* B_Ok = nullptr;
    QPushButton* B_Cancel = nullptr;

    // The removable drives found when the backup page was shown.
    QStringList UsbDrives;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildBackupPage();
    QWidget* buildRestorePage();
    void FillBackupGrid();
    void ReadList(const QString& file);
    void ChooseOverwrite(bool overwrite);
    void ScopeChanged();
    void OfferToMakeFolder(QLineEdit* box);
    bool CopyToSecondPath(const QString& file);
    // Packs one set or a full folder into the archive and copies it to both paths; false on failure.
    bool PackAndCopy(const QString& archive, const QVector<backuparchive::Member>& members,
                     const QString& firstPath);
    void RebuildYear();
    QString WorkFolder() const;

    bool m_shownOnce = false;
};
