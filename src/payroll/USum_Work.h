#pragma once

// The monthly work entry: one employee's month under a contract, summarised in P_Summery_Work through
// New_PSummery and Edit_PSummery. The month list is the salary posting's: the contract's months before
// this one, less the paid.

#include "base/PayrollArithmetic.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace payroll
{

class TFSum_Work : public QDialog
{
    Q_OBJECT

public:
    TFSum_Work(const QString& employeeCode, const QString& employeeName, QWidget* parent = nullptr);

    enum class Mode { Browsing, New, Edit };

    QComboBox* CbContract;
    QLabel *LbKind, *LbStart, *LbEnd, *LbMonthStart, *LbMonthEnd, *LbDays, *LbFridays;
    QListWidget* LbMonths;
    QStackedWidget* Pages;
    // Monthly page.
    QSpinBox *SpHolidays, *SpPresent, *SpAbsent, *SpLeave;
    QLabel *LbDutyDays, *LbDutyTime, *LbPresentTime, *LbAbsentTime, *LbLeaveTime;
    QSpinBox *SpOverH, *SpOverM, *SpDeficitH, *SpDeficitM, *SpLeaveH, *SpLeaveM, *SpHolidayWorkH,
        *SpHolidayWorkM;
    // Daily page.
    QSpinBox* SpDPresent;
    QLabel* LbDayDuty;
    // Hourly page.
    QSpinBox *SpHDays, *SpHHours, *SpHMinutes;
    QPushButton *BtnNew, *BtnEdit, *BtnBack;

    Mode mode() const { return m_mode; }
    void NewClick();
    void EditClick();

private:
    void loadContracts();
    void contractChanged();
    void monthChanged();
    void recompute();
    void setEditing(Mode mode);
    bool validate();
    bool save();
    QVariantMap values() const;
    bool monthHasRow() const;
    QList<QSpinBox*> entryBoxes() const;

    QString m_code;
    qint64 m_agreeId = 0;
    QString m_kind;
    int m_minutesPerDay = 0, m_baseHours = 0, m_workingDays = 0, m_maxLeave = 0;
    SolarMonth m_month;
    int m_days = 0, m_fridays = 0;
    Mode m_mode = Mode::Browsing;
};

// The register's opening checks; false with the message shown.
bool canEnterMonthlyWork(const QString& employeeCode);
// The same checks with a right tested after the contract's (the salary posting's order).
bool checkContractOpening(const QString& employeeCode, const std::function<bool()>& rightBetween);
// The employee's paid months, year x 100 + month.
QSet<int> paidMonths(const QString& employeeCode);

} // namespace payroll
