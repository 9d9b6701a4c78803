#pragma once

// The cashier's sign-in at the till: this computer's station, the cashier's name and password checked on
// the server, the shift (chosen when several are open for the cashier here), the cashier context, the
// shift check, then the till in sale mode. Signing out ends the context.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace engine
{
struct ResultSet;
}

// The choice among the open shifts the cashier works in at this station.
class TFCashierShiftChoice : public QDialog
{
    Q_OBJECT
public:
    explicit TFCashierShiftChoice(const engine::ResultSet& shifts, QWidget* parent = nullptr);
    QListWidget* L_Shifts = nullptr;
};

class TFCashierSignIn : public QDialog
{
    Q_OBJECT
public:
    explicit TFCashierSignIn(QWidget* parent = nullptr);

    // The sign-in: true when a context was established (the dialog is then accepted and the till opened).
    bool B_VorodClick();
    // Ends the signed-in cashier's context; false when the open till refused to close.
    bool B_SignOutClick();
    // Shows who is signed in here, if anyone.
    void showCurrentCashier();

    QLabel* L_Current = nullptr;
    QLineEdit* E_UserName = nullptr;
    QLineEdit* E_Password = nullptr;
    QPushButton* B_Vorod = nullptr;
    QPushButton* B_SignOut = nullptr;
    QPushButton* B_Cancel = nullptr;
};

// TILLERY and VXPOS, the editions whose stations sign cashiers in.
bool CounterSaleEdition();

// Opens the till ("TFTillery_NE") in sale mode through the form registry, or brings the open one forward;
// refused without the cashier's right to sell.
void OpenTillInSaleMode();
