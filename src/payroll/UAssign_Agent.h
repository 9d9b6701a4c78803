#pragma once

// The element list of a contract being drafted: its additions or deductions with their values, the
// value of a fixed element edited, an element taken out, and the employee's further elements added.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class AmountEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

class TFAssign_Agent : public QDialog
{
    Q_OBJECT

public:
    // type 0 additions, 1 deductions of the draft TmpHId of the employee.
    TFAssign_Agent(qint64 tmpHId, int type, const QString& employeeCode, QWidget* parent = nullptr);

    gridkit::PickerRows* Rows;
    QTableView* Grid;
    QListWidget* LbSelect;
    QStackedWidget* Pages;
    QPushButton *BtnEditValue, *BtnRemove, *BtnAdd, *BtnBack, *BtnSelectOk, *BtnSelectCancel,
        *BtnAssignEmployee;

    void EditValueClick();
    void RemoveClick();
    void AddClick();
    void SelectOkClick();
    // The selection page's way to the employee's own elements.
    void AssignEmployeeClick();
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    qint64 m_tmpHId;
    int m_type;
    QString m_code;
};

// The salary posting's one-element picker: the employee's elements of one type the month has not taken
// yet, with the amount of the chosen one.
class TFNewAgentToHoghogh : public QDialog
{
    Q_OBJECT

public:
    // type 0 additions, 1 deductions; taken: the AgentIDs the month already holds.
    TFNewAgentToHoghogh(const QString& employeeCode, int type, const QList<int>& taken,
                        QWidget* parent = nullptr);

    gridkit::PickerRows* Rows;
    QTableView* Grid;
    QLabel* LbName;
    QLineEdit* EdAgentID;
    AmountEdit* Ed_AgentValue;
    QPushButton *BtnOk, *BtnBack;

    void OkClick();
    // The chosen row's AgentID, EffectedByDailyWork, Ag_Name and the amount, after result 1.
    QVariantMap choice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowChanged();
};

void registerAssignAgentForms();

} // namespace payroll
