#pragma once

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// Settings-file keys of the company administrator made with every new company: section `Company`,
// `AdminUserName` (the login name of user 5000, "Manager" when not set) and `AdminPassword` (the
// installation's first password of that user, stored protected like the server password; no built-in
// value: without it the new-company page asks for the password).
namespace wini
{
inline const QString Company = QStringLiteral("Company");
inline const QString AdminUserName = QStringLiteral("AdminUserName");
inline const QString AdminPassword = QStringLiteral("AdminPassword");
} // namespace wini

// The administrator's login name when the settings file names none.
inline const QString kDefaultAdminUserName = QStringLiteral("Manager");

// The message of each answer of _CreateOfficeAccDB; empty for an answer that shows none.
QString CreateOfficeAccDBMessage(int returnValue);

// The company dialog: the new-company page (a company with its first fiscal-year database, then the
// program moved onto it with its default records) and the company-details edit page.
class TFCo_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFCo_NE(QWidget* owner = nullptr);
    ~TFCo_NE() override;

    void SelectNewCompanyPage();  // NewCo_DB
    void SelectEditCompanyPage(); // EditCo_Property
    bool onNewCompanyPage() const;

    // The confirm of the new-company page: validation, the creation call, the follow-up.
    void B_CreateClick();
    // The confirm of the edit page: the two required fields, then the dialog closes with OK.
    void B_EditOkClick();
    // Leaving the year-number box rewrites the year name.
    void SE_SalExit();
    // The logo of either page: a chosen bitmap file, or none.
    bool SetLogoFile(const QString& path);
    void RemoveLogo();
    void ChooseLogo();

    // Edit page: fills the fields from the company's Company and Co_POptions rows, and writes them back.
    void LoadCompany(int coId);
    void SaveCompany(int coId);

    // New-company page.
    QStackedWidget* Pages = nullptr;
    QWidget* NewCo_DB = nullptr;
    QWidget* EditCo_Property = nullptr;
    QLineEdit* E_CoName = nullptr;
    QLineEdit* E_DbName = nullptr;
    QLineEdit* E_NCode = nullptr;
    QLineEdit* E_Tax = nullptr;
    QLineEdit* E_RegNo = nullptr;
    QLineEdit* E_Province = nullptr;
    QLineEdit* E_Region = nullptr;
    QLineEdit* E_City = nullptr;
    QLineEdit* E_Address = nullptr;
    QLineEdit* E_Postal = nullptr;
    QLineEdit* E_Tel1 = nullptr;
    QLineEdit* E_Tel2 = nullptr;
    QLineEdit* E_Fax = nullptr;
    QLineEdit* E_Www = nullptr;
    QLineEdit* E_Email = nullptr;
    QComboBox* RG_Arzesh = nullptr; // Fifo, Avg, Lifo, P
    QComboBox* RG_Coding = nullptr; // standard, store
    QCheckBox* CB_OwnPass = nullptr;
    QLineEdit* E_Pass = nullptr;
    QLineEdit* E_PassRepeat = nullptr;
    QSpinBox* SE_Sal = nullptr;
    QLineEdit* E_SalName = nullptr;
    QLineEdit* E_BDate = nullptr;
    QLineEdit* E_EDate = nullptr;
    QLineEdit* E_SalDesc = nullptr;
    QPushButton* B_Create = nullptr;
    QPushButton* B_FromBackup = nullptr;
    QPushButton* B_DbHelp = nullptr;
    QPushButton* B_ArzeshInfo = nullptr;
    QWidget* P_ArzeshInfo = nullptr;
    QPushButton* B_ChooseLogo = nullptr;
    QLabel* IM_Logo = nullptr;

    // Edit page.
    QLineEdit* E2_Name = nullptr;
    QLineEdit* E2_Tax = nullptr;
    QLineEdit* E2_NCode = nullptr;
    QLineEdit* E2_Postal = nullptr;
    QLineEdit* E2_Province = nullptr;
    QLineEdit* E2_Region = nullptr;
    QLineEdit* E2_City = nullptr;
    QLineEdit* E2_Address = nullptr;
    QLineEdit* E2_Tel1 = nullptr;
    QLineEdit* E2_Tel2 = nullptr;
    QLineEdit* E2_Fax = nullptr;
    QLineEdit* E2_Desc = nullptr;
    QLineEdit* E2_Www = nullptr;
    QLineEdit* E2_Email = nullptr;
    QListWidget* CL_Print = nullptr;
    QPlainTextEdit* M_DDesc1 = nullptr;
    QPlainTextEdit* M_DDesc2 = nullptr;
    QLabel* IM_Logo2 = nullptr;
    QPushButton* B_EditOk = nullptr;
    QPushButton* B_EditCancel = nullptr;
    QPushButton* B_DesignHeader = nullptr;

    // The logo shown (the file's bytes), and whether it was chosen or removed in this dialog.
    QByteArray LogoBytes;
    bool LogoChanged = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildNewCompanyPage();
    void BuildEditPage();
    bool Refuse(const QString& message, QWidget* focus);
    bool ValidateNewCompany();
    // The administrator's login name (the setting, else "Manager") and first password (typed on the page
    // when the box is ticked, else the installation's); false with the message shown when there is none.
    bool ReadAdminSettings(QString& name, QString& password);
    // Without an installation password the page's own password is the only one: the box is ticked and
    // cannot be unticked.
    void RequireOwnPassword();
    int CallCreation(const QString& adminName, const QString& adminPass, bool& serverError);
    void PrepareReportFolder(const QString& dbName);
    // False when a procedure call failed (logged); the rest is then not written.
    bool WriteDefaultRecords();
    void ShowLogo();
};

inline TFCo_NE* FCo_NE = nullptr;
