#pragma once

// The contract dialog: a contract drafted in the year's draft tables (New_TmpHAgreeMent), checked as the
// user types, and made or corrected by New_Agreement when the register posts it.

#include "base/Currency.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
class QStackedWidget;

namespace payroll
{

// The employee a contract is for, as the register shows it.
struct ContractEmployee {
    QString code;
    QString name;
    QString employmentDate; // P_EDate, Solar text
};

class TFAgreementNew : public QDialog
{
    Q_OBJECT

public:
    // agreeId 0 drafts a new contract; otherwise the contract is loaded for a correction.
    TFAgreementNew(const ContractEmployee& employee, qint64 agreeId, QWidget* parent = nullptr);
    ~TFAgreementNew() override;

    // Makes the draft; false (with the message shown) when the server refused it.
    bool prepare();
    // The parameters New_Agreement takes from the dialog, after OK.
    QVariantMap agreementParams() const;
    qint64 TmpID = 0;
    qint64 AgreeID = 0;

    QLineEdit *EdNumber, *EdCreateDate, *EdStart, *EdEnd, *EdLocation, *EdInsuranceBase;
    QComboBox *CbType, *CbJob, *CbPayPeriod;
    QGroupBox* GbInsurance;
    QSpinBox *SpShare, *SpEmployerShare;
    QCheckBox* ChTax;
    QLineEdit *EdAdditions, *EdDeductions;
    QPushButton *BtnAdditions, *BtnDeductions, *BtnOk, *BtnCancel;
    QStackedWidget* Pages;
    // Monthly page.
    QSpinBox *SpMHours, *SpMMinutes, *SpBaseHours, *SpWorkingDays;
    QLineEdit *EdMWage, *EdMHourly, *EdMDaily;
    QLabel* EdLeaveTime;
    QDoubleSpinBox* SpLeaveDays;
    // Daily page.
    QSpinBox *SpDHours, *SpDMinutes;
    QLineEdit *EdDWage, *EdDHourly;
    // Hourly page.
    QLineEdit* EdHWage;

    void OkClick();
    void CancelClick();
    // The sums of the draft's additions and deductions, shown in the two boxes.
    void refreshElementSums();

protected:
    void reject() override;

private:
    void loadLists();
    void loadContract();
    void setDefaults();
    void typeChanged();
    void monthlyChanged();
    void dailyChanged();
    void leaveChanged();
    void insuranceToggled(bool on);
    void editElements(int type);
    bool check();
    bool writeDraft();
    void dropDraft();

    ContractEmployee m_employee;
    int m_leaveMinutes = 0;
    bool m_loading = false;
};

// The register's F2 and F4: the preconditions, the dialog and the posting. True when a contract was saved.
bool createContract(QWidget* owner, const QString& code, const QString& name);
bool correctContract(QWidget* owner, const QString& code, const QString& name, qint64 agreeId);

} // namespace payroll
