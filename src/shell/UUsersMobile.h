#pragma once

// A user's access to the mobile order-taking app: one row of Apk_AppUser per user, written through
// New_APKAppUser;1 and Edit_APKAppUser;1. The users list opens it for its selected user.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMSConnection;

class TFUsersMobile : public QDialog
{
    Q_OBJECT
public:
    TFUsersMobile(TMSConnection* year, QWidget* owner = nullptr);

    // Opens the page for a user (his Apk_AppUser row, when he has one) and writes what is confirmed.
    static void RunForUser(TMSConnection* year, const QString& userCode, const QString& famil,
                           QWidget* owner);

    // Shows the user's row, or the defaults of a new one.
    void LoadUser(const QString& userCode, const QString& famil);
    // The checks of the page, in order; closes with OK when they pass.
    void B_OkClick();
    // Asks, deletes the user's row and closes as cancelled.
    void B_DeleteClick();
    // New_APKAppUser;1 or Edit_APKAppUser;1 with the page's values, and its message; the return value,
    // or 0 when the call failed.
    int WriteAccess();

    bool editing() const { return m_editing; }

    QString UCode;
    QLabel* L_Caption = nullptr;
    QCheckBox* CB_Active = nullptr;
    QLineEdit* E_BDate = nullptr;
    QLineEdit* E_EDate = nullptr;
    QLineEdit* E_Mobile = nullptr;
    QLineEdit* E_Ime = nullptr;
    QComboBox* CB_Kind = nullptr; // 0 "D", 1 "F"
    QPushButton* B_Delete = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMSConnection* m_year;
    bool m_editing = false;
};
