#pragma once

// The settlement at the contract's end: the leaving date, the proposed last salary from the monthly rate,
// deductions, a bonus and the description; the register posts what it closes with.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QDialog>
#include <QSet>

class AmountEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payroll
{

class TFP_Finish : public QDialog
{
    Q_OBJECT
public:
    TFP_Finish(const QString& employeeCode, QWidget* parent = nullptr);

    QLineEdit *M_DATE = nullptr, *M_FINISH = nullptr, *BAgreeDate = nullptr, *E_MANDE = nullptr;
    AmountEdit *E_Hogh_Aval = nullptr, *E_Kas = nullptr, *E_Padash = nullptr;
    QLineEdit* E_Hogh_KOL = nullptr;
    QLineEdit* E_Note = nullptr;
    QCheckBox* Ch_NotActive = nullptr; // "ثبت پايان کار پرسنل"
    QPushButton *BtnSave = nullptr, *BtnBack = nullptr, *BtnPrint = nullptr;

    // The checks of the leaving date; false with the message shown and the focus on the date.
    bool check();
    // Proposes the salary of the leaving month (on entering the salary box once the checks pass).
    void propose();
    void SaveClick();
    Currency total() const;
    // Sabte_Hoghogh_Personnel's parameters.
    engine::Params params() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotal();

    QString m_code, m_name, m_start;
    Currency m_rate;
    QSet<int> m_paid; // this year database's payroll months, year x 100 + month
};

} // namespace payroll
