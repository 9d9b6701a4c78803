#pragma once

// The manual cashier payments: every movement with its shift, station, cashier and voucher, filtered by
// kind and by date, recorded through TFPayCashier_NE and deleted through Del_CashierPayment.

#include <QWidget>

class QComboBox;
class QTableView;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

class TFPayCashier : public QWidget
{
    Q_OBJECT
public:
    explicit TFPayCashier(QWidget* parent = nullptr);

    void NewClick();    // F2: the new right of FP_PayCashier
    void DeleteClick(); // F3: its delete right
    void FilterClick();
    void UnfilterClick();
    void refresh();

    QComboBox* Cb_Kind = nullptr;
    ShareDateEdit* E_AzDate = nullptr;
    ShareDateEdit* E_TaDate = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsPay = nullptr;
    bool dated = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
