#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace engine
{
class Connection;
}

// Settings-file keys of the first-run convenience: the installation's default login name and its
// password (stored protected). Neither has a built-in value; while either is missing the boxes start
// empty.
namespace loginsettings
{
inline const QString Section = QStringLiteral("Login");
inline const QString DefaultUserName = QStringLiteral("DefaultUserName");
inline const QString DefaultUserPassword = QStringLiteral("DefaultUserPassword");
} // namespace loginsettings

// Said when a deactivation left the company with no active administrator; the program then ends.
extern const QString kNoAdministratorLeft;

// What the login does to the main form; the defaults reach it through the form registry when it is
// there, and do nothing otherwise (tests set their own).
struct LoginMainFormHooks {
    std::function<void(const QString& text)> showUserName;  // the status bar's user panel
    std::function<void(bool visible)> setBackgroundVisible; // the background picture
    std::function<void()> companyChanged;                   // company display and logo again
};

// The login dialog "ورود اطلاعات کاربر": identifies the user of the active year database by the stored
// form of the name, lets the server compare the password, checks the user's state and group, refuses a
// second session of the user on that database, and on success leaves the login globals, the rights
// record and the visibility values. With several companies it also chooses the company.
//
// Nothing is connected or granted for a user before the server has accepted the password: the
// identification, the password and the state are checked together by VX_CheckUserLogin;1 on a
// connection of the installation without a session, and only then is the year connection opened as the
// user's session. The dialog's result is Accepted after a successful login; Rejected means the program
// ends (exit, or a refusal that ends it).
class TFLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFLogin(QWidget* parent = nullptr);
    ~TFLogin() override;

    // Handlers.
    void FormShow();
    void B_VorodClick();
    void B_KHorojClick();

    // The success step: rights and visibility of the user.
    void Login(const QString& Gw_Code, const QString& famil_karbar);
    // With Connect true: the chosen company and year become the master module's, then the year and
    // service modules connect again.
    void Fdm0DbConnection(bool Connect, int WitchCo, int WitchYear);
    void Fdm1DbConnection(bool Connect);
    void Fdm2DbConnection(bool Connect);

    // Form state.
    quint16 ErrName = 0; // failed identifications
    quint16 ErrPass = 0; // wrong passwords in a row; 0 again when the name changes
    // Why a Rejected result ends the program (empty after the exit button).
    QString EndReason;

    QLineEdit* E_UserName = nullptr;
    QLineEdit* E_Password = nullptr;
    QPushButton* B_Vorod = nullptr;
    QPushButton* B_KHoroj = nullptr;
    QTableWidget* CompanyGrid = nullptr; // shown with more than one company
    QLabel* Picture = nullptr;
    bool CompanyListShown() const;
    // Selects the company list's row of that company; false when it has none.
    bool SelectCompany(int coId);

    LoginMainFormHooks Hooks;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FillCompanyList();
    void NameFailure(const QString& message);
    void WrongPassword(const QString& storedName);
    void StateRefused(const QString& message);
    // Opens the year connection as the user's session; false (and the refusal handled) when the
    // connection fails or the user already has a session there.
    bool ConnectAsUser(const QString& userCode);
    void EndConnection();
    void EndApplication(const QString& reason);
    void ClearBoxes();
    std::unique_ptr<engine::Connection> CheckConnection() const;

    // At the first showing, once the picture or the company list is chosen: sized to what is shown and
    // centred over the main window (the screen without one).
    void centreOverMainWindow();
    bool m_shown = false;
};

// Registers TFLogin under its component name, where the main form looks for it.
void registerLoginForm();
