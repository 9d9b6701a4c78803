#pragma once

// The due-date averaging tool: dated amounts in the scratch table RepRas of the local "MEMORY" database,
// a base date, and the one equivalent item (AverageDueDate). Two pages with hidden tabs: cheques (the
// caller's rows and the user's) and goods (the caller's invoice lines). It stores nothing in the company
// database. Callers reach it through the operations "TFPurchasep" and "InvoiceDueDateAverage".

#include "base/Currency.h"
#include "base/DueDateAverage.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace report
{
class Report;
}

class TFPurchasep : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Page READ Page WRITE SetPage)
public:
    explicit TFPurchasep(QWidget* owner = nullptr);
    ~TFPurchasep() override;

    enum class Pages { Cheqe, Kala };
    // "Tb_Cheqe" or "Tb_Kala": the page the caller selects before showing the form.
    QString Page() const;
    void SetPage(const QString& page);
    Pages ActivePage() const { return m_page; }

    // Drops and creates the empty RepRas.
    void CreateRepRas();
    // A caller's row (Name on the goods page only).
    void AppendRow(const QString& date, Currency price, const QString& name = QString());
    int RowCount() const;
    // Radif 1..n in RID order.
    void Check_Radif();
    // The item fields of the cheque page as a new row, or into the current row.
    void Append_Purchasep();
    void Mod_Purchasep();
    // The item may be added or changed: the first failure is told and its field focused.
    bool Check_Koly();
    // Computes and shows the result of the active page.
    void Purchasep();
    // The base date of the active page checked, then Purchasep.
    bool ComputeClick();
    void CreateClick();
    void ModClick();
    // Asks, then deletes the current row.
    void DeleteClick();
    // Copies the current row into the item fields.
    void RowDoubleClicked();
    // The template of the active page with the results; false when it cannot be loaded.
    bool PrepareReport(report::Report& rep, const QString& folder) const;
    void PrintClick();
    // Makes row `row` (0-based, in Radif order) current on the active page's grid.
    void SelectRow(int row);
    // The rows in RID order, as the computation reads them.
    QVector<DatedAmount> Rows() const;

    QStackedWidget* PageControl = nullptr;
    QWidget* Tb_Cheqe = nullptr;
    QWidget* Tb_Kala = nullptr;
    QTableWidget* GridCheqe = nullptr;
    QTableWidget* GridKala = nullptr;
    QLineEdit* M_M_RAS = nullptr;
    QLineEdit* M_DATE = nullptr;
    QLineEdit* T_MABLAGH = nullptr;
    QLineEdit* L_TEDAD = nullptr;
    QLineEdit* L_MABLAGH = nullptr;
    QLineEdit* L_T_ROZ = nullptr;
    QLineEdit* M_DATE_RAS = nullptr;
    QLineEdit* M_Kala_Ras = nullptr;
    QLineEdit* K_Tedad = nullptr;
    QLineEdit* K_Mablagh = nullptr;
    QLineEdit* K_T_Roz = nullptr;
    QLineEdit* K_Date_Ras = nullptr;
    QLineEdit* Cx_Naghd = nullptr;
    QLineEdit* Cx_Oder = nullptr;
    QPushButton* dxB_CREATE = nullptr;
    QPushButton* dxB_MOD = nullptr;
    QPushButton* dxB_DEL = nullptr;
    QPushButton* dxButton4 = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton7 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QPushButton* dxButton9 = nullptr;
    QPushButton* dxButton5 = nullptr;
    QPushButton* dxButton8 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCheqePage();
    QWidget* buildKalaPage();
    QLineEdit* baseDate() const;
    QTableWidget* grid() const;
    // Fills both grids from RepRas.
    void reload();
    // RID of the current row of the active grid; 0 without one.
    qint64 currentRid() const;
    // A placeholder or invalid base date is told and focused; false then.
    bool checkBaseDate();

    Pages m_page = Pages::Cheqe;
};

inline TFPurchasep* FPurchasep = nullptr;

// The item's amount as the amount box holds it ("1,250,000"); nullopt when it is no amount.
std::optional<Currency> PurchasepAmountOf(const QString& text);

namespace invoices
{
// "TFPurchasep" (the form class and the operation) and "InvoiceDueDateAverage".
void registerPurchasepForms();
} // namespace invoices
