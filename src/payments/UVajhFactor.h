#pragma once

// Receivables by sales invoice: the issued sales with the money received against each (the server's list,
// server/payments/Receivables.h), and the actions on them: receiving money for a sale (the money voucher
// form, or the distribution receipt under the sale's settlement kind), viewing the money received,
// settling without money, the settlement due date, the debt reminder SMS, print and export. The action
// bar is off in a closed year and once the next year exists.

#include "server/payments/Receivables.h"

#include "base/Currency.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;

namespace gridkit
{
class ListRows;
}

class TFVajhFactor : public QWidget
{
    Q_OBJECT
    // The main form's opening: the settlement-date range (the invoice-date range is cleared with it),
    // the view (0 all, 1 settled, 2 unsettled), then RunFilter().
    Q_PROPERTY(QString FromDate READ fromUsance WRITE setFromDate)
    Q_PROPERTY(QString ToDate READ toUsance WRITE setToDate)
    Q_PROPERTY(int FilterOption READ viewMode WRITE setViewMode)
public:
    static constexpr const char* kFormName = "FVajhFactor";
    explicit TFVajhFactor(QWidget* parent = nullptr);
    ~TFVajhFactor() override;

    Q_INVOKABLE void RunFilter() { SB_FilterClick(); }

    // "فيلتر گذاري = F6": the list and the focused sale's settlement lines read again.
    void SB_FilterClick();
    // Del: the added conditions and their fields cleared, the view kept.
    void ClearFilter();
    // F5.
    void RefreshClick();
    server::payments::ReceivablesFilter currentFilter() const;

    void setViewMode(int view);
    int viewMode() const;
    QString fromUsance() const;
    QString toUsance() const;
    void setFromDate(const QString& date);
    void setToDate(const QString& date);

    // The sale at the grid's current row (a row of the loaded list); -1 when none.
    int currentRow() const;
    int visibleRows() const;
    int sourceRow(int visibleRow) const;
    // "جمع بدهکاری رديف هاي انتخابي :" over the selected rows.
    Currency SelectedBede() const;
    void SelectRow(int sourceRow);

    // Off in a closed year or once the next year exists: the keys then do nothing.
    bool ActionBarEnabled() const;

    // F2: the money voucher form for the current sale; true when it was opened.
    bool GetVajhClick();
    // Shift+F2 (ROUTESALE): the distribution receipt under the sale's settlement kind.
    bool VajhWithBalanceClick();
    // F4: the editor on the current settlement line's receipt.
    bool EditVajhClick();
    // F7: the question, then the panel.
    bool TasvieClick();
    // The panel's "قبول": every ticked sale still open settled without money in one call.
    bool TasvieOkClick();
    void TasvieBackClick();
    // Ctrl+F2.
    bool UsanceClick();
    // "ارسال پيامک".
    bool SendSmsClick();
    // "چاپ لیست کالاها".
    bool PrintClick();
    // "ليست وجوه دريافتي و فاکتورها".
    bool ListClick();
    void SaveLayoutClick();

    // Settling without money, the due date and the SMS change the sale: the edit member of the
    // receivables' right (F_IVajhFactor, F_CVajhFactor in ROUTESALE).
    static bool MayEditReceivables();

    gridkit::ListRows* factors() const { return m_factors; }
    gridkit::ListRows* settlementLines() const { return m_lines; }

    QLineEdit* AzDate = nullptr;
    QLineEdit* TaDate = nullptr;
    QLineEdit* MAzDate = nullptr;
    QLineEdit* MTaDate = nullptr;
    QRadioButton* RbAll = nullptr;
    QRadioButton* RbSettled = nullptr;
    QRadioButton* RbUnsettled = nullptr;
    QComboBox* RzTasvie = nullptr;
    QComboBox* Lc_Visitor = nullptr;
    QLineEdit* Cx_AnbarExist = nullptr;
    QLineEdit* Cx_GName = nullptr;
    QTableView* MSFactor = nullptr;
    QTableView* MsVajh = nullptr;
    QLabel* LSelectedBede = nullptr;
    QFrame* cxHeader1 = nullptr;
    QPushButton* BtnTasvie = nullptr;      // section 0
    QPushButton* BtnUsance = nullptr;      // section 1
    QPushButton* BtnEditVajh = nullptr;    // section 2
    QPushButton* BtnGetVajh = nullptr;     // section 3
    QPushButton* BtnWithBalance = nullptr; // section 4
    QPushButton* BtnFilter = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* BtnSms = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnExport = nullptr;
    QPushButton* BtnList = nullptr;
    QPushButton* BtnRefresh = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnSaveLayout = nullptr;
    QFrame* PTasvie = nullptr;
    QLineEdit* EdTasvieDesc = nullptr;
    QPushButton* BtnTasvieOk = nullptr;
    QPushButton* BtnTasvieBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void readList();
    void readLines();
    void viewModeChanged();
    void updateSelectedBede();
    void applyYearState();
    bool awaitForm(QWidget* form);
    void closeForm();

    gridkit::ListRows* m_factors = nullptr;
    gridkit::ListRows* m_lines = nullptr;
    QSortFilterProxyModel* m_nameFilter = nullptr;
    bool m_filtered = false;
    bool m_actionBar = true;
    bool m_layoutRestored = false;
};

inline TFVajhFactor* FVajhFactor = nullptr;
