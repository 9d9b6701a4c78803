#pragma once

// One day's presence of an employee, computed from the morning and afternoon in and out times under one of
// the employee's contracts. The dialog shows the hours and keeps nothing.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ShareDateEdit;

namespace payroll
{

class TFP_IO : public QDialog
{
    Q_OBJECT

public:
    TFP_IO(const QString& personelCode, const QString& name, QWidget* parent = nullptr);

    QString PersonelCode;
    QLineEdit *EdName, *EdKind, *EdStart, *EdEnd;
    QComboBox *CbContract, *CbDayKind;
    ShareDateEdit* EdDate;
    QLabel *LbDayName, *LbTotal;
    // Morning in, morning out, afternoon in, afternoon out.
    QList<QSpinBox*> Hours, Minutes;
    QPushButton *BtnOk, *BtnCancel;

    // Minutes of presence the boxes give.
    int totalMinutes() const;
    void recompute();
    void dateChanged();
    void contractChanged();
};

void registerAttendanceForms();

} // namespace payroll
