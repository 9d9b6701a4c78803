#pragma once

// The year-closing wizard: the closing and opening voucher numbers and dates, what is carried into the
// next year, the chart's closing accounts, the server's data check with its error list, a last backup,
// and the closing itself (_Create_New_Years on the master connection), after which the year connection
// is built again on the year the master tables name. An MDI child, one instance, freed on close.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace company
{

class TFCloseYear : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FormKind MEMBER FormKind)
public:
    enum Page { FirstPage, OptionsPage, AccountsPage, ErrorListPage, BackupPage, FinalPage, TransferPage };
    // What _Create_New_Years is asked to carry over.
    struct Transfers {
        bool mandeh = false, cheqe = false, mojodi = false;
    };

    explicit TFCloseYear(QWidget* owner = nullptr);

    void FormShow();
    int currentPage() const;
    // A next year chosen in the list: its dates follow.
    void NextYearChanged();
    // "بعدي" of the first page; true when the next page was reached.
    bool CheckYearInputs();
    void OptionsNext();
    // The accounts page's test, and the error list's refresh.
    bool CheckYearAccounts();
    // The server's data check; its answer chooses the next page.
    void RunYearCheck();
    bool BackupBeforeClosing();
    void SkipBackup();
    void CloseFiscalYear();
    // _Create_New_Years; true on 1000.
    bool CreateNextYear();
    Transfers transfers() const;

    QString FormKind;
    int SH_SANAD = 1;
    QString Co_ArzeshKind = QStringLiteral("A");
    QString FGetAccDCheqe;
    bool NextYearExists = false;

    QStackedWidget* Pages = nullptr;
    QLineEdit* E_SH_SANAD = nullptr;
    QLineEdit* edt_CurrentYear_FinalDate = nullptr;
    QComboBox* cmb_NextYearSal = nullptr;
    QLineEdit* B_SH_SANAD = nullptr;
    QLineEdit* edt_NextYear_BegindDate = nullptr;
    QLineEdit* edt_NextYear_FinalDate = nullptr;
    QRadioButton* RG2_NoClose = nullptr;
    QRadioButton* RG2_Close = nullptr;
    QRadioButton* RG1_All = nullptr;
    QRadioButton* RG1_Part = nullptr;
    QCheckBox* CB_Mandeh = nullptr;
    QCheckBox* CB_Cheqe = nullptr;
    QCheckBox* CB_Mojodi = nullptr;
    QLineEdit* E_LapCode = nullptr;
    QLineEdit* E_LapName = nullptr;
    QLineEdit* E_CloseCode = nullptr;
    QLineEdit* E_CloseName = nullptr;
    QLineEdit* E_OpenCode = nullptr;
    QLineEdit* E_OpenName = nullptr;
    QComboBox* CB_ArzeshKind = nullptr;
    QPushButton* BtnTest = nullptr;
    QTableView* ErrorGrid = nullptr;
    QStandardItemModel* ErrorRows = nullptr;
    QPushButton* BtnBackup = nullptr;
    QProgressBar* Progress = nullptr;

    static QString TomorrowText();
    // The last day of the Solar year holding the date text; empty for no date.
    static QString EndOfSolarYear(const QString& solarDate);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillAccounts();
    void updateOptionGroups();
    bool m_shown = false;
};

} // namespace company
