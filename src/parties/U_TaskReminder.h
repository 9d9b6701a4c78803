#pragma once

// Each user's task reminders: the list of a chosen day (by the repetition rule of
// server/parties/TaskReminders) or of every reminder, the editor that checks one, and the dialog in which
// the main form shows a due reminder and the user may ask for it again some minutes later.

#include "server/engine/ResultSet.h"

#include <QDate>
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace parties
{

// A time box's text forms a time of day: at least eight characters, hours, minutes and seconds numbers
// of a valid time.
bool ValidReminderTime(const QString& text);
// A date box's Solar text holds a date: not empty ("1300/00/00" or only separators) and valid.
bool ValidReminderDate(const QString& text);

class TF_TaskReminder_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TF_TaskReminder_NE(QWidget* parent = nullptr);

    void SetDefaultTimes(const QDateTime& now);
    void ChooseRepeat(int choice); // 0 one time, 1 periodic
    int repeatChoice() const;      // -1 none
    bool CheckReminder();
    void B_SaveClick();
    // The NewTask;1 parameters of what the editor holds (Edit_Task takes the same but UserCode).
    engine::Params taskParams() const;
    // Fills the editor from a reminder row joined to its repetition row (keys in any case).
    void LoadReminder(const QVariantMap& fields);

    QLineEdit *T_Des = nullptr, *t_alarm = nullptr, *T_DueDate = nullptr, *T_DueTime = nullptr,
              *T_BDate = nullptr, *T_EDate = nullptr, *T_BTime = nullptr;
    QCheckBox* ChkAlarm = nullptr;
    QComboBox *co_state = nullptr, *co_priority = nullptr;
    QPlainTextEdit* T_Detail = nullptr;
    QRadioButton *RbOnce = nullptr, *RbPeriodic = nullptr, *RbDaily = nullptr, *RbWeekly = nullptr,
                 *RbEveryDay = nullptr, *RbEveryN = nullptr;
    QSpinBox *t_day = nullptr, *t_week = nullptr;
    std::array<QCheckBox*, 7> Days{}; // Saturday to Friday
    QStackedWidget* Pattern = nullptr;
    // The clock the time check falls back to.
    std::function<QDateTime()> clock;

private:
    bool checkTime(QLineEdit* box);
    void enableChoice();
};

class TF_TaskReminder : public QDialog
{
    Q_OBJECT
public:
    explicit TF_TaskReminder(QWidget* parent = nullptr);

    void FillDayReminders(const QDate& day);
    void ShowAllClick();
    void FilterClick(); // F6: the date of the filter box
    void NewClick();
    void EditClick();
    void DeleteClick();
    int shownCount() const;
    QVariant shownValue(int row, const QString& field) const;
    bool selectRow(int row);

    QLineEdit* T_Filter = nullptr;
    QLabel* LbUser = nullptr;
    QTableView* Grid = nullptr;
    gridkit::ListRows* Rows = nullptr;
    // Today, for the repeat copies and the editor's defaults.
    std::function<QDateTime()> clock;

private:
    engine::ResultSet readReminders(const std::optional<QDate>& day) const;
    void refill();
    void afterChange();
    std::optional<QDate> m_day; // the day shown; none for every reminder
    qint64 SelectTaskID = 0;
};

// The dialog of a due reminder: properties TR_Desc, Tr_Detail and Tr_Time in, "Minutes" out (0 when the
// user needs no repetition).
class TF_ViewReminder : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ViewReminder(QWidget* parent = nullptr);
    void B_OkClick();

    QLineEdit *E_Desc = nullptr, *E_Time = nullptr, *E_Count = nullptr;
    QPlainTextEdit* E_Detail = nullptr;
    QRadioButton *RbRemember = nullptr, *RbAgain = nullptr;

protected:
    bool event(QEvent* e) override;
};

// Registers "TF_TaskReminder", "TF_TaskReminder_NE" and "TF_ViewReminder".
void registerTaskReminderForms();

} // namespace parties
