#pragma once

#include "core/ui/GridExport.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class TMSConnection;
namespace gridkit
{
class GridFooter;
class ListRows;
}

// The recorded vouchers of a date range, read-only: the headers of one view (finalised or unfinalised), the
// lines of the current header, the count and whether the range balances; printing of the current voucher
// and export of the headers. The view follows the property `kind` ("fixed" for the finalised view) the
// opener sets before showing it.
class TFRepAsnad : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind WRITE setKind)
public:
    explicit TFRepAsnad(TMSConnection* connection, QWidget* owner = nullptr);

    QString kind() const { return m_fixed ? QStringLiteral("fixed") : QString(); }
    void setKind(const QString& kind);
    bool fixedView() const { return m_fixed; }

    // F5: checks both dates, lists the headers of whole days From..To and their summary; false when a date
    // was refused (nothing is queried then).
    bool Compute();
    void SetCurrentHeader(int row); // shows that header's lines
    void PrintCurrent();            // Ctrl+P
    bool ExportHeaders(gridkit::GridExportFormat format);

    int currentANum() const; // 0 without a current header
    QString varCountAsnad;
    QString varTaraz;

    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QPushButton* dxButton1 = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;   // headers
    gridkit::ListRows* HeadRows = nullptr;       // its rows
    QTableWidget* View1 = nullptr;               // lines of the current header
    // Under the headers: their amount sums, and "تعداد سند : " + count with the balance text under
    // Locked_User.
    gridkit::GridFooter* HeaderFooter = nullptr;
    QLabel* SummaryLabel = nullptr; // the range's sums with the currency word

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString gridSuffix(bool headers) const;
    TMSConnection* m_connection;
    bool m_fixed = false;
    bool m_shown = false;
};
