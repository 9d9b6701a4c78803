#pragma once

// The salary and advance dialog: one employee's month under one contract, computed by the shared salary
// arithmetic (what the posting procedure computes again), with the month's elements held in the dialog's
// model; and the advance's amount. The register posts what it closes with.

#include "base/PayrollArithmetic.h"
#include "base/SalaryArithmetic.h"

#include <QDialog>
#include <QHash>

class AmountEdit;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace payroll
{

class TFP_Hoghogh_Mosaede : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Salary, Advance };
    TFP_Hoghogh_Mosaede(const QString& employeeCode, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }

    // What the register reads after OK.
    qint64 SelectedSanadNu = 0; // a voucher typed into "ثبت در سند مورد نظر"; 0 none
    qint64 AgrementId = 0;
    bool WithPrint = false;
    int SelectedYear = 0;
    int SelectedMount = 0;
    const SalaryFigures& figures() const { return m_figures; }
    QString salaryNote() const;
    Currency advance() const;
    QString advanceNote() const;

    QComboBox* CbContract = nullptr;
    QLabel *LbKind = nullptr, *LbStart = nullptr, *LbEnd = nullptr;
    QListWidget* LbMonths = nullptr; // "ليست ماههاي قرارداد"
    QStackedWidget* Pages = nullptr;
    QCheckBox* ChWork = nullptr;       // "تاثير کارکرد ماهيانه در محاسبه "
    QCheckBox* ChAdditions = nullptr;  // "محاسبه مزاياي حقوق"
    QCheckBox* ChDeductions = nullptr; // "محاسبه کسورات حقوق"
    QTableWidget* GridAdditions = nullptr;
    QTableWidget* GridDeductions = nullptr;
    QHash<QString, QLabel*> Values;  // the read-only figures by their caption
    QLineEdit* EdNote = nullptr;     // "شرح حقوق :"
    AmountEdit* EdAdvance = nullptr; // "مساعده اين ماه:"
    QLineEdit* EdAdvanceNote = nullptr;
    QPushButton* BtnSave = nullptr;
    QAction* ActIntoVoucher = nullptr; // "ثبت در سند مورد نظر"
    QAction* ActPrint = nullptr;       // "ثبت و چاپ فيش حقوقي"
    QPushButton* BtnCancel = nullptr;

    // Checks the month of that row (the only one checked).
    void checkMonth(int row);
    void SaveClick();
    void SaveIntoVoucherClick();
    void SaveAndPrintClick();
    // F2, F3, F4 on a grid (false the additions, true the deductions).
    void addElement(bool deductions);
    void deleteElement(bool deductions);
    void editElement(bool deductions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSalaryPage(QWidget* page);
    void loadContracts();
    void contractChanged();
    void loadElements();
    void showElements(bool deductions);
    void recompute();
    bool validate();
    void fillNote();
    std::vector<SalaryElement>& elements(bool deductions);
    QTableWidget* grid(bool deductions) const;

    QString m_code;
    QString m_name;
    Mode m_mode;
    SalaryMonth m_month;
    SalaryFigures m_figures;
    QString m_monthText;
};

// The register's checks before the dialog opens (contract, its hours and wage, the right, end of work,
// active), each refusal shown; false when one refuses.
bool canPostSalary(const QString& employeeCode);

} // namespace payroll
