#pragma once

// The details of one station and cashier in a shift, or of the whole shift (both codes empty): its sales
// and returns (by invoice or by goods), its cash receipts per cash box with the receipt list, its term
// receipts and its unsettled invoices, one page at a time as the opener chooses. On the cash page a
// receipt is marked as reconciled, or moved to another active cash box (Pos_MoveCashVajh).

#include "core/report/TemplatePrint.h"
#include "core/ui/GridExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QWidget;

namespace gridkit
{
class PickerRows;
}

class TFPosReps : public QDialog
{
    Q_OBJECT
public:
    enum Page { TB_FO, Tb_BFO, Tb_NVajh, Tb_MVajh, Tb_Bedeh };

    explicit TFPosReps(QWidget* parent = nullptr);

    // The page shown and the dialog's caption; the opener chooses before FormInit.
    void ShowPage(Page page, const QString& caption);
    Page page() const { return m_page; }
    // For the whole shift the station and cashier fields and their labels are hidden.
    void ShowStationFields(bool on);
    void FormInit();

    // Cash page: the receipts of every account (false) or of the current account row (true, "RzDetail").
    void SetPerAccount(bool on);
    void RefreshReceipts();
    // "مغاير شده" of a shown receipt, written at once.
    void SetReceiptChecked(int row, bool checked);
    // The search fields: the last one typed in filters, by "contains".
    void Search(QLineEdit* field);
    // "اصلاح وجه" of the current receipt: the refusals, or the move panel.
    void MoveClick();
    void TargetChanged();
    bool MoveConfirm(); // "تائيد"
    void MoveCancel();  // "انصراف"

    void Print(); // Ctrl+P: the shown page's template
    report::TemplatePrintJob PrintJob() const;
    bool ExportGrid(gridkit::GridExportFormat format);
    QTableView* shownGrid() const;

    int ShiftId = 0;
    QString ChCode;  // empty: every station
    QString ChrCode; // empty: every cashier
    QLineEdit* Cx_Cash = nullptr;
    QLineEdit* Cx_Cashier = nullptr;
    QLineEdit* cx_Shift = nullptr;
    QLabel* Lb_Cash = nullptr;
    QLabel* Lb_Cashier = nullptr;
    QStackedWidget* Pages = nullptr;

    // Sales and returns: by invoice (shown first) or by goods.
    QRadioButton* Rz_FoFactor = nullptr;
    QRadioButton* Rz_FoKala = nullptr;
    QRadioButton* Rz_BfoFactor = nullptr;
    QRadioButton* Rz_BfoKala = nullptr;
    QTableView* FoFactorGrid = nullptr;
    QTableView* FoKalaGrid = nullptr;
    QTableView* BfoFactorGrid = nullptr;
    QTableView* BfoKalaGrid = nullptr;
    gridkit::PickerRows* MsFoFactor = nullptr;
    gridkit::PickerRows* MsFoKala = nullptr;
    gridkit::PickerRows* MsBfoFactor = nullptr;
    gridkit::PickerRows* MsBfoKala = nullptr;
    QLineEdit* Cx_Count = nullptr;
    QLineEdit* CxPrice = nullptr;
    QLineEdit* CxTakhfif = nullptr;
    QLineEdit* CxTax = nullptr;
    QLineEdit* CxAf = nullptr;
    QLineEdit* CxKa = nullptr;
    QLineEdit* Cx_TotPrice = nullptr;
    QLineEdit* Cx_BfoCount = nullptr;
    QLineEdit* Cx_BFoTotPrice = nullptr;

    // Cash receipts.
    QRadioButton* RzAll = nullptr;
    QRadioButton* RzDetail = nullptr;
    QTableView* SumGrid = nullptr;
    QTableView* VajhGrid = nullptr;
    gridkit::PickerRows* MsSum = nullptr;
    gridkit::PickerRows* MsVajh = nullptr;
    QLineEdit* Cx_NU = nullptr;
    QLineEdit* Cx_DNU = nullptr;
    QLineEdit* Cx_Price = nullptr;
    QLineEdit* Cx_Note = nullptr;
    QWidget* CashPage = nullptr;
    QWidget* MovePanel = nullptr;
    QLabel* Lb_MoveTitle = nullptr;
    QTableView* TargetGrid = nullptr;
    gridkit::PickerRows* MsTarget = nullptr;
    QLineEdit* Cx_Desc = nullptr;

    // Term receipts and unsettled invoices.
    QTableView* MVajhGrid = nullptr;
    QTableView* BedehGrid = nullptr;
    gridkit::PickerRows* MsMVajh = nullptr;
    gridkit::PickerRows* MsBedeh = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVariantMap filters() const;
    void openSales();
    void openReturns();
    void openCash();
    QString currentAccount() const;
    QString currentAccountName() const;
    Page m_page = TB_FO;
    qint64 m_movingRow = 0; // PV_RowID of the receipt in the move panel
    QString m_movingDate;
};
