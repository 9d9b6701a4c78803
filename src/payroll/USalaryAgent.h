#pragma once

// Pay elements: the element list with its create, correction and delete, the element dialog, and the
// assignment of elements to one employee with the employee's values.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

class TFAgent_New : public QDialog
{
    Q_OBJECT

public:
    explicit TFAgent_New(QWidget* parent = nullptr);

    QLineEdit *EdName, *EdDesc, *EdAmount, *EdSlipName, *EdRollName;
    QComboBox *CbType, *CbKind, *CbShape, *CbAccount, *CbSide;
    QLabel* LbAccount;
    QCheckBox *ChAccounting, *ChInsurance, *ChTax, *ChDaily, *ChSlip, *ChRoll;
    QStackedWidget* ValuePages;
    QPlainTextEdit* MemoFormula;
    QPushButton *BtnFormula, *BtnOk, *BtnBack;
    QString EnglishFormula, FarsiFormula;
    // The element being corrected; 0 for a new one (the formula editor's element list and check).
    int currentAgentID = 0;

    // The values New_SalaryAgent and the correction take.
    QVariantMap values() const;
    // Fills the boxes from an element's row (a correction: name, type and kind stay disabled).
    void load(const QVariantMap& row);
    void OkClick();

private:
    void kindChanged();
    void FormulaClick();
};

class TFSalaryAgent : public QDialog
{
    Q_OBJECT

public:
    explicit TFSalaryAgent(QWidget* parent = nullptr);

    QStackedWidget* Pages;
    // Element list.
    gridkit::PickerRows* Agents;
    QTableView* cxGridAgents;
    QLineEdit* EdSearch;
    QPushButton *BtnNew, *BtnEdit, *BtnDelete, *BtnAssign, *BtnBack;
    QToolButton* BtnExport;
    // Assignment page.
    QLineEdit *EdPCode, *EdPName;
    gridkit::PickerRows *Assigned, *FreeAdditions, *FreeDeductions;
    QTableView *cxGridAssigned, *cxGridFreeAdd, *cxGridFreeDed;
    QTabWidget* FreeTabs;
    QPushButton *BtnAssignOne, *BtnRemoveOne, *BtnValue, *BtnAssignBack;
    QString Selected_Personel;
    // Empty, or "0"/"1": the employee's list shows that element type only.
    QString Ag_Type;
    // 1: the form shows one employee's assignment page alone (Esc closes it).
    int KA_FormOption = 0;

    void NewClick();
    void EditClick();
    void DeleteClick();
    void showAssignment(const QString& code, const QString& name);
    void AssignClick();
    void RemoveClick();
    void ValueClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshAgents();
    void refreshAssignment();
    void search(const QString& text);
    int currentAgentRow() const;
};

void registerSalaryAgentForms();

} // namespace payroll
