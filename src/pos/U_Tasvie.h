#pragma once

// The settlement of one cashier at one station in a shift, after the station was closed: per cash box what
// the system expects and what the supervisor counted, the term receipts, and the settlement through
// Pos_SetCountedVajh and GetPosVajh into a new voucher (Ctrl+S) or a chosen one (Ctrl+Shift+S).

#include "base/Currency.h"
#include "core/report/TemplatePrint.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TF_Tasvie : public QDialog
{
    Q_OBJECT
public:
    TF_Tasvie(QWidget* owner, int shiftId, const QString& chrCode, const QString& chCode);

    void InitForm();
    bool UpdateTablePosVajh(); // false: stop (nothing to settle, or the write was refused)
    void SettleClick();        // Ctrl+S: a new voucher
    void SettleIntoClick();    // Ctrl+Shift+S: a voucher chosen by number
    // The reconciliation: the cash receipts' details per account, then the rows computed again.
    void OpenReconciliation();
    void OpenDetail(int row); // "جزئیات" of a cash row
    void PrintList();         // Ctrl+P
    report::TemplatePrintJob ListJob() const;
    // The chosen voucher's number; nullopt when the user cancels. Tests replace it.
    std::function<std::optional<qint64>()> askVoucherNumber;

    int FShiftID = 0;
    QString FChCode, FChrCode, FChName, FChrName;
    qint64 NuSanad = 0;
    qint64 SettledVoucher = 0; // the accounting voucher of the settlement, once done
    QLineEdit* Cx_TotPrice = nullptr;
    QLineEdit* Cx_GetVajh = nullptr;
    QLineEdit* Cx_Mande = nullptr;
    QTableWidget* NView = nullptr;
    QTableWidget* MView = nullptr;
    QToolButton* Btn_Sabt = nullptr; // "ثبت   Ctrl+S", with its drop-down

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void settle();
    bool reconciliationPasses();
    Currency counted(int row) const;
    QStringList m_accounts; // Cs_AccCode of each cash row
};
