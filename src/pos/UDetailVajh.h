#pragma once

// The cash receipts of one cashier at one station into one cash box in a shift (0: every shift), of the
// sales whose money is not settled yet; with a print.

#include "core/report/TemplatePrint.h"

#include <QDialog>

class QLabel;
class QTableView;

namespace gridkit
{
class PickerRows;
}

class TFDetailVajh : public QDialog
{
    Q_OBJECT
public:
    explicit TFDetailVajh(QWidget* parent = nullptr);

    void OpenQuery();
    void Print(); // "چاپ   Ctrl+P"
    report::TemplatePrintJob PrintJob() const;

    QString DtAcc, DtAccName, ChrCode, ChCode, ChrName;
    int ShiftID = 0;
    QLabel* Lb_Cash = nullptr;
    QLabel* Lb_Cashier = nullptr;
    QLabel* Lb_Acc = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* MsDetail = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
