#pragma once

// TFImportExcel ("ورود اطلاعات از فايل اکسل"): the opener sets "Page" (Tb_Kala, Tb_Guy, Tb_Discount,
// Tb_Bank, Tb_Sanad, Tb_CntPrice) and, for voucher articles, "H_A_Num"; the user picks a workbook and
// confirms; the dialog closes with OK only after the import was committed, and leaves "ErrorCount" (the
// voucher-article rows refused). The counter-sale discount form also sets "DiscountWorkTable", the
// connection-local table its discount lines live in; without it the discount page writes nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

class TFImportExcel : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Page READ page WRITE setPage)
    Q_PROPERTY(qint64 H_A_Num MEMBER H_A_Num)
    Q_PROPERTY(int ErrorCount MEMBER ErrorCount)

public:
    explicit TFImportExcel(QWidget* owner = nullptr);

    QString page() const { return m_page; }
    void setPage(const QString& page);

    qint64 H_A_Num = 0;
    int ErrorCount = 0;

    QLineEdit* EdFile = nullptr;
    QPushButton* BtnFile = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* EdStatus = nullptr;

    // Runs the import of the active page from the file box; true when it was committed.
    bool OkClick();

protected:
    void reject() override;

private:
    void chooseFile();

    QString m_page;
    QStackedWidget* m_pages = nullptr;
    bool m_running = false;
    bool m_cancelAsked = false;
};

// Registers TFImportExcel and publishes the one-column reading of a workbook (WorkbookColumnHook).
void registerWorkbookImport();
