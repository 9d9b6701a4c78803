#pragma once

// The cashier's own closing of his station at the till: per active cash box the number of receipts and
// the amount he hands over, declared to Close_Cash (SayByCashier). No sale is issued at the station in
// that shift afterwards; with the store's AutoGetCashierMoneyAfterCloseCash the same call settles his
// money from the declaration, otherwise the supervisor settles it.

#include <QDialog>

class QTableWidget;
class QLabel;
class QPushButton;

class TFTillCloseCash : public QDialog
{
    Q_OBJECT
public:
    explicit TFTillCloseCash(QWidget* parent = nullptr);

    // The signed-in cashier's station and shift, and the active cash boxes.
    void FormInit();
    // "ثبت اختتاميه": after the question, Close_Cash with the declaration; true when the station closed.
    bool SaveClick();

    QLabel* Lb_Station = nullptr;
    QTableWidget* Grid = nullptr; // box name, number, amount; the account in the name cell's user data
    QPushButton* Btn_Save = nullptr;
    qint64 SettledVoucher = 0; // the accounting voucher when the store settles at once

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// F10 at the till: refused while the current sale has lines; true when the station was closed.
bool CloseCashAtTill(QWidget* owner, bool saleOpen);
