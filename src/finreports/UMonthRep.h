#pragma once

// The monthly comparison of accounts: every account of one level of the chart (or one account), with the
// debit and credit turnover of each Solar month of the year side by side; the months shown are those
// ticked. An MDI report that only reads.

#include "core/ui/GridExport.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class ReportRows;
}

namespace finreports
{
using gridkit::ReportRows;
}

class TFMonthRep : public QWidget
{
    Q_OBJECT
public:
    explicit TFMonthRep(TMSConnection* connection, QWidget* owner = nullptr);

    // F5, the compute button or the level list's drop-down closing: the level's accounts (one account
    // when asked for) with their months; the ticked months' columns shown, the others hidden.
    void Compute();
    // Opening the level list's drop-down: the grid empties until the next computation.
    void CloseQuery();
    bool ExportGrid(gridkit::GridExportFormat format);
    // The chosen level: 2 "کل", 3 "معين", 4 "تفضيل".
    int chosenLevel() const;

    QComboBox* ComboBox1 = nullptr; // "سطح حساب"
    QRadioButton* AllAccounts = nullptr;
    QRadioButton* OneAccount = nullptr;
    QLineEdit* Edit1 = nullptr; // "شماره حساب :"
    std::array<QCheckBox*, 12> Months{};
    QCheckBox* NameBox = nullptr; // "نــــــام حساب"
    QPushButton* BitBtn1 = nullptr;
    QToolButton* BtnExport = nullptr;
    QPushButton* BtnBack = nullptr;
    QTableView* btvMontLyRep = nullptr;
    finreports::ReportRows* MsMonthLyRep = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTickedMonths();

    TMSConnection* m_connection;
    bool m_shown = false;
};
