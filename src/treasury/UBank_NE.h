#pragma once

// The bank account dialog: the data of one bank account, read back by its opener (the bank list, the quick
// creations). It touches no database.

#include "TreasuryRoutines.h"

#include <QDialog>

class AmountEdit;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFBank_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFBank_NE(QWidget* parent = nullptr);

    // Checks in order (name, office, account number, the next year); closes with MrOk, or with MrCancel
    // after the next-year message; otherwise shows why and stays open.
    void dxButton2Click();
    // Esc: closes with MrAbort, asking first when a name is typed. True when the dialog closed.
    bool pressEscape();

    // The opener's values in, the typed values out.
    void setValues(const treasury::TreasuryValues& values);
    treasury::TreasuryValues values() const;
    // 1 active, 0 dormant.
    int activeState() const;
    // The opening balance may be typed: the company's first year, open for changes.
    static bool openingBalanceAllowed();

    QLabel* Label4 = nullptr;         // the code
    QLineEdit* cxTextEdit3 = nullptr; // name
    QLineEdit* cxTextEdit2 = nullptr; // office
    QLineEdit* cxTextEdit1 = nullptr; // account number
    QLineEdit* cx_NuIBAN = nullptr;
    QLineEdit* cx_NuCard = nullptr;
    QButtonGroup* BankIsActiveGroup = nullptr;
    QRadioButton* RbDormant = nullptr;
    QRadioButton* RbActive = nullptr;
    QLineEdit* cxTextEdit4 = nullptr;       // phone
    QLineEdit* cxTextEdit5 = nullptr;       // fax
    QLineEdit* cxTextEdit6 = nullptr;       // address
    QLineEdit* cxTextEdit9 = nullptr;       // description
    AmountEdit* cxcurrencyEdit10 = nullptr; // opening balance
    QPushButton* dxButton1 = nullptr;       // cancel
    QPushButton* dxButton2 = nullptr;       // confirm

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void refuse(const QString& message, QWidget* focus);
    void focusNextOf(QWidget* from);
    QList<QWidget*> m_chain;
};
