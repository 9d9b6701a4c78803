#pragma once

// One subsidiary or detail account (or every account under a subsidiary that has children) with one
// column per Solar month of a range, as the server computes them: the account list, the date panel, the
// grid rebuilt at each computation, printed as it stands and exported. An MDI report that only reads.

#include "core/report/PreparedReport.h"
#include "core/ui/GridExport.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TMSConnection;

namespace gridkit
{
class ReportRows;
class GridFilterRow;
} // namespace gridkit

namespace finreports
{
class AccountPanel;
using gridkit::ReportRows;
} // namespace finreports

class TFCompareMonthForAcc : public QWidget
{
    Q_OBJECT
public:
    TFCompareMonthForAcc(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    // The account list (F2) and the date panel (F3); only one is open, the rest of the form disabled.
    void OpenAccountList();
    void OpenDatePanel();
    // A row chosen in the list by its level: 1 or 2 refused, 3 or 4 taken (then the date panel), 0 the
    // list again.
    void AccountChosen(const QString& code, const QString& name, int level);
    // "قبول" and F5: the dates, then the account, then the computation.
    bool SearchOptionOk();
    void Back();
    // Ctrl+P: the grid as it stands, through the report engine's preview.
    void Print();
    bool ExportGrid(gridkit::GridExportFormat format);
    // What Print shows (the grid as a prepared report).
    report::PreparedReport printedReport() const;

    bool SelectedAccHasChild = false;
    QString FilterStr;

    QLabel* LbCodeAcc = nullptr;
    QLabel* LbNameAcc = nullptr;
    QLabel* AzLb = nullptr;
    QLabel* TaLb = nullptr;
    QFrame* PSearchOption = nullptr;
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QPushButton* BitBtn1 = nullptr; // "قبول"
    QPushButton* BitBtn2 = nullptr; // "بازگشت"
    finreports::AccountPanel* P_Code = nullptr;
    QPushButton* dxButton2 = nullptr; // "انتخاب"
    QPushButton* dxButton1 = nullptr; // "بازگشت"
    QTableView* View1 = nullptr;
    QToolButton* BitBtn4 = nullptr; // print, with the export menu
    QPushButton* BtnBack = nullptr;
    finreports::ReportRows* rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Compute();
    void rebuildGrid(engine::ResultSet result);
    void setPanelOpen(bool open);
    void centrePanels();
    QString exportName() const;

    TMSConnection* m_connection;
    QString m_userCode;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_gridLayout = nullptr;
    finreports::ReportRows* m_rows = nullptr;
    gridkit::GridFilterRow* m_filter = nullptr;
    bool m_shown = false;
};
