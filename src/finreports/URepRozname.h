#pragma once

// The journal book: the vouchers of a range in voucher order in the presentation its opener chose (at the
// general, subsidiary or detail level, standard, or line by line), computed by the server, with footer
// sums, printing, exports and the drill-down to a voucher. The presentation stays for the form's life.

#include "ReportFrame.h"

#include "core/report/TemplatePrint.h"
#include "core/ui/GridExport.h"
#include "server/engine/Connection.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFooter;
}

class TFRepRozname : public QWidget
{
    Q_OBJECT
    // "TrKoll", "TrMoein", "TrTafzil", "TrEstandard" or "TrAll"; only the first value set counts.
    Q_PROPERTY(QString RozName_Kind READ rozNameKind WRITE setRozNameKind)
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFRepRozname(TMSConnection* connection, QWidget* owner = nullptr);

    QString rozNameKind() const { return m_kind; }
    void setRozNameKind(const QString& kind);
    // The presentation's letter for the server and the template: k, m, t, e, a.
    QString kindLetter() const;

    int Sanad_Kind = 1;

    // The options panel: voucher state, searches and dates reset to their initial values.
    void openOptions();
    // "قبول": the date checks, the labels, then the run.
    bool SearchOptionOk();
    void closeOptions();
    // F5: runs with the applied labels (the whole range before any confirmation), no date checks.
    bool Run();
    void Print();
    bool ExportGrid(gridkit::GridExportFormat format);
    // The current row's voucher in the voucher editor; 60842 without the voucher right.
    void DrillDown();

    // The parameters the next run sends (Search_* only for the detail and line presentations, when set).
    engine::Params runParams() const;
    const finreports::ReportRows& rows() const { return *m_rows; }

    QLabel* AzLb = nullptr;
    QLabel* TaLb = nullptr;
    QFrame* PSearchOption = nullptr;
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QComboBox* RadioGroup1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* SEdit1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnPanelBack = nullptr;
    QCheckBox* CheckBox2 = nullptr; // "نام حساب"
    QCheckBox* CheckBox3 = nullptr; // "شرح در سند"
    QTableView* Grid1 = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QPushButton* BtnRun = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString layoutSuffix() const;
    void setRestEnabled(bool enabled);
    void closeForm();

    TMSConnection* m_connection;
    QString m_kind;
    finreports::ReportRows* m_rows = nullptr;
    QWidget* m_body = nullptr;
    bool m_shown = false;
};
