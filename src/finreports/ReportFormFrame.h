#pragma once

// The frame every ledger-type accounting report is built on: an MDI child with its date panel (dates,
// voucher state, closing voucher), the account panel, the report grid over the server's rows with its
// footer sums and a selected-rows sums line, the function-key header bar, printing through a template,
// the four exports and the drill-down to a voucher. A report gives its columns and its computation.

#include "ReportFrame.h"
#include "ReportFrame.h"

#include "base/Currency.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/GridExport.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
}

namespace finreports
{

class AccountPanel;

struct ReportFormSpec {
    QString formName; // "FRepMoein": layout store and error log
    QString caption;  // the window title
    QString gridSuffix = QStringLiteral("cxGrid1");
    QString exportName; // the export's proposed file name (cleaned of characters a file name cannot hold)
    QString baseReport; // the print template's base name
    VoucherStateOrder stateOrder = VoucherStateOrder::Ledger;
    ReportOptions dateOptions = ReportOptions::Accounting;
    QVector<ReportRows::Column> columns;
    QStringList summedMoney; // money fields summed in the footer and the selected-rows line
    QString debitField = QStringLiteral("S_Bedeh");
    QString creditField = QStringLiteral("S_Bestan");
    QString descriptionField = QStringLiteral("NOTE"); // shown or hidden by "شرح در سند"
    bool filterRow = false; // a box over each column narrowing the rows shown
};

class TReportFormFrame : public QWidget
{
    Q_OBJECT
public:
    TReportFormFrame(TMSConnection* connection, const QString& userCode, ReportFormSpec spec, QWidget* owner);
    ~TReportFormFrame() override;

    // Set by the opener: 1 the main vouchers, any other the grade-2 ones.
    int Sanad_Kind = 1;
    // The choices changed since the last computation; printing computes first while it is set.
    bool TEST_MOD = false;

    QLabel* AzLb = nullptr; // the confirmed range
    QLabel* TaLb = nullptr;
    QFrame* PSearchOption = nullptr; // the date panel
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QComboBox* RadioGroup1 = nullptr; // the voucher state
    QCheckBox* chkWithCloseSanad = nullptr;
    QCheckBox* CheckBox3 = nullptr; // "شرح در سند"
    QPushButton* BtnOk = nullptr;   // "قبول"
    QPushButton* BtnPanelBack = nullptr;
    AccountPanel* P_code = nullptr;
    QTableView* cxGrid1 = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QLabel* SelectedSums = nullptr;
    gridkit::GridFilterRow* FilterRow = nullptr; // set when ReportFormSpec::filterRow is on
    QWidget* cxHeader1 = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnBack = nullptr;

    ReportRows& rows() const { return *m_rows; }
    const ReportFormSpec& spec() const { return m_spec; }

    // The date panel: opened with the state choice on its first item; OK checks both boxes, copies them to
    // the labels and computes; back leaves everything as it was.
    void openDatePanel();
    bool SearchOptionOk();
    void closeDatePanel();
    // Esc: the open account panel, else the date panel, else the form.
    virtual void Back();
    virtual void Print();
    bool ExportGrid(gridkit::GridExportFormat format);
    // The current row's voucher (M_Num) in the voucher editor of the report's kind.
    virtual void DrillDown();
    // Computes again with the confirmed range and choices (what OK does after its checks).
    bool Compute();

    // The values the report's queries read.
    QDate fromDate() const { return reportStartDate(AzLb->text()); }
    QDate toDate() const { return reportEndDate(TaLb->text()); }
    VoucherStateCode voucherState() const;
    bool withClosingVoucher() const;

    // The sums of the selected rows' debit and credit fields, and their absolute difference.
    struct SelectedTotals {
        Currency debit, credit, difference;
    };
    SelectedTotals selectedTotals() const;
    // The row of rows() a grid index stands for (the filter row shows a subset).
    int rowOf(const QModelIndex& gridIndex) const;

    // Adds a section to the bottom header bar: its text names its key.
    void addHeaderSection(const QString& text, std::function<void()> action);

signals:
    void selectedTotalsChanged();

public:
protected:
    // The report's own computation: its rows, or an exception, which leaves the grid empty and is shown.
    virtual engine::ResultSet computeRows() = 0;
    // After the rows are in place (totals, labels).
    virtual void afterCompute() {}
    // After the date panel's dates are accepted into the labels, before the computation.
    virtual void datesAccepted() {}
    // After the dates are filled when the form shows: a ledger opens its first account picker here.
    virtual void openFirstPicker() {}
    virtual void preparePrint(report::TemplatePrintJob& job) { Q_UNUSED(job) }
    // What printing runs while TEST_MOD is set; false stops the print (the user has been told why).
    virtual bool computeBeforePrint() { return Compute(); }
    // The export's proposed name, when it follows the report's account or choices.
    void setExportName(const QString& name) { m_spec.exportName = name; }
    // The name the grid's layout is stored and restored under, when a kind or mode keeps its own.
    void setGridSuffix(const QString& suffix) { m_spec.gridSuffix = suffix; }
    // Sets the choices-changed mark: the account panel and the date panel call it when they open.
    void markChanged() { TEST_MOD = true; }
    // Disables everything but the floating panels while one is open.
    void setPanelOpen(bool open);
    void centrePanels();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TMSConnection* m_connection;
    QString m_userCode;

private:
    void updateSelectedSums();

    ReportFormSpec m_spec;
    ReportRows* m_rows = nullptr;
    QWidget* m_body = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    bool m_shown = false;
};

} // namespace finreports
