#pragma once

// The counter-sale work reports, one family: the invoices a station issued on a day (TF_RepCashWork), a
// cashier at a station over a range of days (TFRep_FWork) and a cashier on a day with the day's refunds
// of returns on a second page (TF_RepCashierWork). The member table says what differs; the list, the
// totals of one grouped statement, the settled filter (a bound flag), the prints, the exports through
// the grid kit and the drill-down into the counter-sale form are common.

#include "base/Currency.h"
#include "core/ui/GridExport.h"
#include "server/engine/ResultSet.h"
#include "server/pos/PosWorkReports.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

namespace pos
{

enum class WorkReportKind { Station, Range, Cashier };

struct WorkReportPrint {
    QString caption;      // the print button's drop-down item; empty for the button itself
    QString templateName; // "Rep_PosDailyWork"
    int kind = 0;         // Chap's Kind: 0 the work report, 1 with the goods list, 2 with details
};

// What differs between the three reports.
struct WorkReportMember {
    WorkReportKind kind;
    QString className;  // "TF_RepCashWork"
    QString formName;   // "F_RepCashWork": layout store and error log
    QString caption;    // the window title
    bool station;       // L_Cash
    bool cashier;       // L_Cashier
    bool range;         // E_Azdate and E_TaDate instead of E_date
    QString extraField; // the list's extra column ("Chr_Name", "Ch_Name" or none)
    QString extraCaption;
    QString totalCaption; // E_TotPrice's label
    QVector<WorkReportPrint> prints;
    int type;           // the template variable Type
    QString exportName; // the export's proposed file name
};
const WorkReportMember& workReportMember(WorkReportKind kind);

// The invoice totals as the form shows them: E_TotPrice is the sums' formula, added exactly.
struct WorkTotals {
    qint64 count = 0;
    Currency sumPrice, discount, tax, additions, deductions, total;
};
WorkTotals workTotalsOf(const engine::ResultSet& sums);

class TPosWorkReport : public QWidget
{
    Q_OBJECT
public:
    TPosWorkReport(const WorkReportMember& member, QWidget* parent);

    const WorkReportMember& member() const { return m_member; }

    QComboBox* L_Cash = nullptr;    // stations: Ch_Code, shown as Ch_Name
    QComboBox* L_Cashier = nullptr; // cashiers: Chr_Code, shown as Chr_Famil
    ShareDateEdit* E_date = nullptr;
    ShareDateEdit* E_Azdate = nullptr;
    ShareDateEdit* E_TaDate = nullptr;
    QComboBox* Cb_Paid = nullptr; // 0 all invoices, 1 settled, 2 not settled
    QTabWidget* Pages = nullptr;  // the cashier report: "فروش" and "برگشت از فروش"
    QTableView* cxGrid1 = nullptr;
    QTableView* cxGrid2 = nullptr; // the cashier report's returns
    gridkit::PickerRows* Invoices = nullptr;
    gridkit::PickerRows* Returns = nullptr;
    QLabel* E_SumNum = nullptr;
    QLabel* E_SumPrice = nullptr;
    QLabel* E_SumT = nullptr;
    QLabel* E_TotPrice = nullptr;
    QLabel* E_Tax = nullptr;
    QLabel* E_TotEzafat = nullptr;
    QLabel* E_TotKosorat = nullptr;
    QLabel* Ed_SumBKala = nullptr;
    QLabel* Ed_SumBTax = nullptr;
    QLabel* Ed_SumBFactor = nullptr;
    QLabel* Ed_SumBNum = nullptr;

    // F5: the selection checked in the member's order, then the list and the totals (and the returns).
    bool Compute();
    // The settled filter's choice: checked as Compute, then the list and totals read again.
    bool SettledChanged();
    // Double-click: the current invoice in the counter-sale form, an open review of one replaced.
    bool OpenInvoice();
    // Ctrl+P and the print items: `kind` as in the member's prints.
    void Chap(int kind = 0);
    bool ExportGrid(gridkit::GridExportFormat format);
    // The cashier report's page: restores the shown page's layout.
    void assignGridPorps();

    const WorkTotals& totals() const { return m_totals; }
    const WorkTotals& returnTotals() const { return m_returnTotals; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkSelection();
    bool selectionFilled() const;
    void readList();
    server::pos::WorkSelection selection() const;
    QVariantMap params() const;
    QString fromText() const;
    QString toText() const;

    WorkReportMember m_member;
    QVariantMap m_params; // the selection of the last computation
    bool m_computed = false;
    bool m_shown = false;
    WorkTotals m_totals, m_returnTotals;
    engine::ResultSet m_totalRow;
};

class TF_RepCashWork : public TPosWorkReport
{
    Q_OBJECT
public:
    explicit TF_RepCashWork(QWidget* parent = nullptr);
};
class TFRep_FWork : public TPosWorkReport
{
    Q_OBJECT
public:
    explicit TFRep_FWork(QWidget* parent = nullptr);
};
class TF_RepCashierWork : public TPosWorkReport
{
    Q_OBJECT
public:
    explicit TF_RepCashierWork(QWidget* parent = nullptr);
};

// The three classes in the form registry, on the year connection.
void registerPosWorkReportForms();

} // namespace pos
