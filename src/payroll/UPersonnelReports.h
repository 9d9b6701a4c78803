#pragma once

// The marketer and courier reports of the register: the sales of the parties linked to an employee
// (TFRep_Personel), the commission view (TFPersonelPorsant) and the courier's deliveries
// (TFRepMessanger). One frame holds what they share: the two dates, the employee, the grid with its
// filter row, footer and saved layout, the compute, print and export.

#include "core/ui/GridExport.h"

#include "server/engine/ResultSet.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace gridkit
{
class GridFooter;
class ListRows;
class PickerRows;
} // namespace gridkit

namespace payroll
{

class PersonnelReportFrame : public QWidget
{
    Q_OBJECT
public:
    QLineEdit* EdAzDate = nullptr;
    QLineEdit* EdTaDate = nullptr;
    QLabel* LbCode = nullptr;
    QLabel* LbName = nullptr;
    QTableView* cxGrid1 = nullptr;
    gridkit::ListRows* Rows = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QPushButton* BtnCompute = nullptr;
    QToolButton* BtnPrint = nullptr;
    // The employee picker panel (not in the courier report).
    QFrame* PickerPanel = nullptr;
    QLineEdit* EdPickName = nullptr;
    QLineEdit* EdPickCode = nullptr;
    QTableView* PickGrid = nullptr;
    gridkit::PickerRows* PickRows = nullptr;

    virtual void Compute() = 0;
    void ExportGrid(gridkit::GridExportFormat format);
    // Chooses the picker's current employee (or says the list is empty) and hides the picker.
    void ChooseEmployee();
    void OpenPicker();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    PersonnelReportFrame(const QString& instanceName, const QString& caption, QWidget* parent);
    void buildGrid(QVBoxLayout* layout, std::vector<struct ReportColumn> columns, const QString& sumKey);
    void addPicker(QVBoxLayout* layout, const QString& listSql, const QString& emptyText, bool caseless);
    QVBoxLayout* body() const { return m_body; }
    void closeForm();
    void showEvent(QShowEvent* event) override;
    virtual QString exportName() const = 0;
    virtual void Print() {}
    QString m_emptyText;

private:
    QVBoxLayout* m_body = nullptr;
    QString m_listSql;
    bool m_layoutRestored = false;
};

struct ReportColumn {
    QString caption;
    QString field;
    bool money = false;
    bool hidden = false;
};

class TFPersonelPorsant : public PersonnelReportFrame
{
    Q_OBJECT
public:
    explicit TFPersonelPorsant(QWidget* parent = nullptr);
    QRadioButton* RbSales = nullptr;
    QRadioButton* RbReturns = nullptr;
    void Compute() override;
    void Print() override;

protected:
    QString exportName() const override;
};

class TFRepMessanger : public PersonnelReportFrame
{
    Q_OBJECT
public:
    explicit TFRepMessanger(QWidget* parent = nullptr);
    QComboBox* CbCourier = nullptr;
    void Compute() override;
    void Print() override;

protected:
    QString exportName() const override;
};

class TFRep_Personel : public PersonnelReportFrame
{
    Q_OBJECT
public:
    explicit TFRep_Personel(QWidget* parent = nullptr);
    QRadioButton* RbSales = nullptr;
    QRadioButton* RbReturns = nullptr;
    void Compute() override;

protected:
    QString exportName() const override;
};

void registerPersonnelReports();

} // namespace payroll
