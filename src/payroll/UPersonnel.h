#pragma once

// The register of personnel: the employee list over the shared TPersonnel, its search and filter, the
// creation, correction and deletion of employees through the employee entry dialog, the list's print and
// export, and the entries that start the payroll operations and reports on the selected employee.

#include "core/access/UAccess.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/GridExport.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

// The refusal of a salary posting whose deduction element has no account, naming the element.
QString SalaryDeductionNoAccountText(const QString& element);

class TFPersonnel : public QWidget
{
    Q_OBJECT
public:
    explicit TFPersonnel(QWidget* parent = nullptr);
    ~TFPersonnel() override;

    // The employee whose salary is being posted (set and read by the salary posting).
    QString Selected_P_Code;

    QTabWidget* PageControl1 = nullptr;
    QRadioButton* RbAll = nullptr;    // "تمامي پرسنل"
    QRadioButton* RbActive = nullptr; // "فقط پرسنل فعال"
    QLineEdit* EdSearch = nullptr;    // "جستجوي نام پرسنل:"
    QTableView* cxGrid1 = nullptr;
    gridkit::PickerRows* Rows = nullptr;
    QPushButton* BtnPrint = nullptr;
    QToolButton* BtnExport = nullptr;

    // An entry of the action groups by its caption; null for none.
    QPushButton* entry(const QString& caption) const;
    // The selected employee's code and name; empty when none is selected.
    QString currentCode() const;
    QString currentName() const;
    // The form's keys (F2, F3, F4, Esc, Ctrl+1); true when the key was the form's.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Selects the employee of that code in the list (false when it is not shown).
    bool selectCode(const QString& code);
    // The list's print: the rows as the list shows them, under its condition and search.
    report::TemplatePrintJob listPrintJob() const;

public slots:
    void dxButton4Click(); // new employee
    void dxButton3Click(); // correct the employee
    void dxButton2Click(); // delete the employee
    void cxButton3Click(); // print the list
    void ExportGrid(gridkit::GridExportFormat format);
    void dxButton8Click(); // the employee's statement
    void RadioGroup1Click();
    void PageControl1Change();
    void closeForm();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOperationsPage(QWidget* page);
    QPushButton* addEntry(QWidget* group, const QString& caption, void (TFPersonnel::*slot)());
    // Reopens TPersonnel with the list's condition and shows its rows, the search kept.
    void reload();
    // Shows TPersonnel's rows again after a refresh.
    void refreshList();
    void applySearch();
    void syncSharedRow();
    // An F-key runs its entry only while the entry is enabled (the year is open for editing).
    void runEntry(const QString& caption);
    // Opens the report under the right, or brings its open instance to the front.
    void openMdiReport(const QString& formClass, const QString& instanceName, TypePersonnelForm right);
    void openModal(const QString& formClass);

    void workEntry();
    // The postings (UPersonnelPosting.cpp).
    void salaryPosting();
    void advancePosting();
    // Opens the money payment voucher form at the counter-party account; false when it did not open.
    bool openPaymentVoucher(const QString& account);
    void salaryPayment();
    void settlement();
    void insurancePayment();
    void commissionView();
    void courierReport();
    void insuranceBook();
    void employeeSales();
    void workSchedules();
    void dailyAttendance();
    void payElements();

    // ---- The history pages of the selected employee (UPersonnelPages.cpp).
public:
    QTableView* cxGridContracts = nullptr;
    gridkit::PickerRows* Contracts = nullptr;
    QTableView* cxGridSalaries = nullptr;
    gridkit::PickerRows* Salaries = nullptr;
    QTableView* cxGridAdditions = nullptr;
    gridkit::PickerRows* Additions = nullptr;
    QTableView* cxGridDeductions = nullptr;
    gridkit::PickerRows* Deductions = nullptr;
    QLabel* LbAdditionsSum = nullptr;
    QLabel* LbDeductionsSum = nullptr;
    QTableView* cxGridWork = nullptr;
    gridkit::PickerRows* Work = nullptr;
    QHash<QString, QLabel*> WorkFooter; // the footer boxes by their column
    // The header boxes of a page (0 contracts, 1 salaries, 2 work summaries) by their column.
    QString headerText(int page, const QString& column) const;

    void DeleteContractClick();
    void DeleteSalaryClick();
    void PrintPayslipAgainClick();
    // The payslip of one posted salary of the employee.
    void printPayslip(const QString& code, qint64 payrollId);
    void PrintContractClick();
    void RefreshSalariesClick();
    void PrintSalaryDetailsClick();
    void DeleteSummaryClick();
    void PrintSummariesClick();

private:
    void buildHistoryPages();
    QWidget* buildHeader(QWidget* page, int index, bool full);
    void fillHeader(int page);
    void loadContracts();
    void loadSalaries();
    void loadSalaryElements();
    void loadWork();
    void showWorkFooter();
    bool handlePageKey(int key, Qt::KeyboardModifiers modifiers);

    QHash<QString, QLineEdit*> m_header[3];
    QPushButton* m_salaryRefresh = nullptr;
    QPushButton* m_salaryMore = nullptr;

    QHash<QString, QPushButton*> m_entries;
};

} // namespace payroll
