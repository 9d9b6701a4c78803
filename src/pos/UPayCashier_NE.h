#pragma once

// One manual movement of money between a cashier's till and a cash box: the open shifts of a date, the
// station, the cashier, the kind, the cash-box account, the amount and the description; stored with its
// two voucher lines by Sabte_CashierPayment, into a new voucher or a chosen one, and printed on request.

#include <QDialog>

class AmountEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class ShareDateEdit;

class TFPayCashier_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFPayCashier_NE(QWidget* parent = nullptr);

    void loadShifts();
    void moveDate(int days);
    void fillDescription();
    // Ctrl+S; the menu's save and print; Shift+S asks for the voucher number, saves into it and prints.
    bool SaveClick(bool print = false, qint64 voucher = 0);
    void SaveIntoVoucherClick();
    void kindChosen();

    ShareDateEdit* E_Date = nullptr;
    QComboBox* Cb_Shift = nullptr;
    QComboBox* Cb_Cash = nullptr;
    QComboBox* Cb_Cashier = nullptr;
    QComboBox* Cb_Kind = nullptr;
    QComboBox* Cb_Account = nullptr;
    QLineEdit* E_AccCode = nullptr;
    QLabel* Lbl_Side = nullptr;
    AmountEdit* E_Price = nullptr;
    QLineEdit* E_Desc = nullptr;
    qint64 storedVoucher = 0; // the voucher of the last stored movement

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuse(const QString& text, QWidget* focus, bool dropDown = false);
    void print();
};
