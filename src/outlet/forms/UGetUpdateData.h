#pragma once

// The update dialog (TFGetUpdateData): the versions of UpdateVer with their descriptions, the refresh from
// the update service, and the update: the newest updater downloaded with progress into the program folder
// (checked against its signature before it may run), then the question to leave the program, after which
// the main form's exit starts the verified updater.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace gridkit
{
class ReportRows;
}

namespace outlet
{

class TFGetUpdateData : public QDialog
{
    Q_OBJECT
public:
    explicit TFGetUpdateData(QWidget* owner = nullptr);

    QTableView* cxGrid1 = nullptr;
    QPlainTextEdit* MemoDesc = nullptr; // "توضیحات "
    QLabel* LinkDesc = nullptr;         // "مشاهده توضیحات کامل در اینترنت ....."
    QPushButton* BtnRefresh = nullptr;
    QPushButton* BtnUpdate = nullptr; // "اجرای برنامه بروزرسانی"
    QProgressBar* ProgressBar1 = nullptr;
    gridkit::ReportRows& versions() const { return *m_rows; }

    // The view of UpdateVer read again.
    void ShowList();
    // The refresh button: the service asked again; an answer with rows replaces the list.
    void Refresh();
    // "اجرای برنامه بروزرسانی".
    void StartUpdate();
    // Whether an updater was on offer; downloads it when its address answers.
    bool CheckUpdater(const QString& currentVersion);

private:
    // Downloads the updater and its signature; true when both arrived and the signature checks.
    bool Download(const QString& downPath, const QString& fileVersion);
    void showCurrentDescription();

    gridkit::ReportRows* m_rows = nullptr;
};

} // namespace outlet
