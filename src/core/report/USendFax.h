#pragma once

// The fax dialog that follows a report printed for faxing: the report is already a TIFF file in the
// temporary folder. This program has no fax transport, so the dialog sends nothing itself: it names the
// file and says how the printing system's fax queue, where the workstation has one, is reached. Closing it
// deletes every temporary TIFF file.

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace report
{

// Deletes every "*.tif" file, in any letter case, of `tmpFolder`'s "Tif" folder and then of `tmpFolder`
// itself; folders are left alone. `cannotDelete` learns each file that could not be deleted, and the rest
// are still deleted. Answers the number of files deleted.
int deleteTemporaryTiffs(const QString& tmpFolder, const std::function<void(const QString&)>& cannotDelete);

class TFSendFax : public QDialog
{
    Q_OBJECT
public:
    explicit TFSendFax(QWidget* owner = nullptr);

    void setRepName(const QString& name);
    QString RepName;
    // The report's TIFF file: TempFolder + RepName + ".tif".
    QString tiffFile() const;

    ~TFSendFax() override;

    void SendClick();
    // Deletes the temporary TIFF files once, with the message for each that cannot be deleted.
    void CleanUp();
    void done(int result) override;

    QLineEdit* EdFaxNumber = nullptr;
    QComboBox* CoLine = nullptr;
    QPushButton *BtnSend = nullptr, *BtnCancel = nullptr;
    QLabel* LbState = nullptr;
    QProgressBar* Progress = nullptr;
    QPlainTextEdit* Log = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_cleaned = false;
};

} // namespace report
