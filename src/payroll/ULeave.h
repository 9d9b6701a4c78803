#pragma once

// The payroll base lists: one list window (TFLeave) shows one list on the page its opener chose, one
// entry dialog (TFNewLeave) edits an item of it. Creating, correcting and deleting go through the lists'
// procedures.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

enum class PayrollList { LeaveTypes, JobTypes, WorkStatuses, PayPeriods, ContractTypes, Rates };

// The hint the pay-period dialog's "راهنما" shows.
QString PayPeriodHintText();

// The list window's default caption of each list ("ليست انواع مرخصي", ...).
QString payrollListCaption(PayrollList list);

class TFNewLeave : public QDialog
{
    Q_OBJECT
public:
    TFNewLeave(PayrollList list, QWidget* parent = nullptr);

    QLineEdit* EdName = nullptr;
    QLineEdit* EdSecond = nullptr; // description, or the base salary, or the pay period's unit
    QLineEdit* EdThird = nullptr;  // the pay period's description
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnHelp = nullptr; // "راهنما", on the pay-period dialog only

    // Checks the page's required fields in order; the first failing one is told and focused.
    bool CheckEntries();
    void OkClick();

private:
    PayrollList m_list;
};

class TFLeave : public QDialog
{
    Q_OBJECT
public:
    TFLeave(PayrollList list, QWidget* parent = nullptr);

    QTableView* cxGrid1 = nullptr;
    gridkit::PickerRows* Rows = nullptr;
    QPushButton *BtnNew = nullptr, *BtnEdit = nullptr, *BtnDelete = nullptr, *BtnBack = nullptr;

    void NewClick();
    void EditClick();
    void DeleteClick();
    void refreshList();

private:
    int currentRow() const;

    PayrollList m_list;
};

// Publishes the operation "OpenPayrollList" (args: the list as an int of PayrollList, optionally the
// caption): the list window shown modally.
void registerPayrollListForms();

} // namespace payroll
