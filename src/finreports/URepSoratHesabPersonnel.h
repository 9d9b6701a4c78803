#pragma once

// The statement of one employee (TFRepSoratHesabPersonnel): opened for a known employee (or one chosen in
// its picker over the personnel register), the search panel with the range, the voucher state and the
// search values, the opening before the range, the lines of the employee's accounts with their documents
// and running balance, and the totals up to the end, all from one server call. Drill-down opens the
// line's invoice, money voucher or voucher; printing binds the statement computed for the labels.

#include "AccountStatementFrame.h"
#include "StatementSums.h"
#include "URepSoratHesabGuys.h"

class QLineEdit;

namespace finreports
{

// The refusal of the search panel's range, or empty: "تاريخ شروع را درست وارد کنيد" (start), "تاريخ
// نهايي را درست وارد کنيد" (end), and a start after the end (the fixed-width texts compared).
using PersonnelDateCheck = DateCheck;
PersonnelDateCheck checkPersonnelDates(const QString& from, const QString& to);

// What the labels and the search panel hold at a build.
struct PersonnelStatementOptions {
    QString employee;
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1};
    int voucherKind = 0; // RadioGroup1: 0 all, 1 balanced only, 2 finalised only
    QString searchText;  // Edit3, as typed
    QString amountText;  // SEdit1, as typed
};

// The call's arguments: the party statement's rules for the search values (a blank text and a typed 0
// go as DEFAULT, an emptied amount box as 0).
engine::Params billPersonnelArguments(const PersonnelStatementOptions& options);

// The drill-down's documents of a cell: the party statement's, without the service invoices, the counter
// sale and the cheque change.
StatementDocuments personnelDocumentsOfCell(const ReportRows& rows, int row, const QString& field);

// The employee picker (PPersonnel): the whole personnel register, filtered by name and code words.
class TPersonnelPicker : public TStatementPicker
{
    Q_OBJECT
public:
    TPersonnelPicker(TMSConnection* connection, QWidget* parent);

    QLineEdit* cxTextEdit1 = nullptr; // name
    QLineEdit* cxTextEdit2 = nullptr; // code
};

class TFRepSoratHesabPersonnel : public TAccountStatementFrame
{
    Q_OBJECT
    Q_PROPERTY(QString PersonnelCode READ personnelCode WRITE setPersonnelCode)
    Q_PROPERTY(QString PersonnelName READ personnelName WRITE setPersonnelName)
public:
    TFRepSoratHesabPersonnel(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFRepSoratHesabPersonnel() override;

    QLabel* Label2 = nullptr; // the employee's code: every query reads it
    QLabel* Label4 = nullptr; // name
    QLineEdit* EdBedehAzGhabl = nullptr;
    QLineEdit* EdBestanAzGHabl = nullptr;
    QLineEdit* EdMandeAzGhabl = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* EdBedeh = nullptr;
    QLineEdit* EdBestan = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QLineEdit* SelectedBede = nullptr;
    QLineEdit* SelectedBestan = nullptr;
    QLineEdit* SelectedMande = nullptr;
    QLineEdit* Edit3 = nullptr;  // search text
    QLineEdit* SEdit1 = nullptr; // search amount
    TPersonnelPicker* PPersonnel = nullptr;

    QString personnelCode() const;
    void setPersonnelCode(const QString& code);
    QString personnelName() const;
    void setPersonnelName(const QString& name);

    // The search panel (cleared search values, all vouchers) and the picker.
    Q_INVOKABLE void SearchOptions() { SearchOption(); }
    Q_INVOKABLE void SelectPersonnel() { SelectAccount(); }
    // An employee and a start are set; else the message and the picker or the search panel.
    bool CHeck_Con();
    // The search panel's OK: the dates checked (the start not after the end), then the full computation.
    bool Accept();
    // F5: the full computation with what the labels and the panel hold.
    void Recompute();
    void ViewCell();
    report::TemplatePrintJob printJob();
    PersonnelStatementOptions options() const;

    void Print() override;
    void DrillDown() override { ViewCell(); }

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_computed = false;
    StatementTotals m_totals;
};

// "TFRepSoratHesabPersonnel" on the year connection.
void registerPersonnelStatementForms();

} // namespace finreports
