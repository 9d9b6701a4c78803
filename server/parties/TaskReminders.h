#pragma once

// Each user's task reminders (TaskRemider, spelled so) and their repetition rows (Task_Recu, TR_ID the
// reminder's RowId), and the rule that says on which days a reminder is shown.
//
// NewTask;1 (UserCode, TR_Desc, TR_Status, TR_Priority, TR_Reminder, TR_AlaramPAth, TR_Detail,
//   TR_BeginDate, TR_EduDate, TR_Time, Rc_IsActive, Rc_Kind, Rc_EveryDay, Rc_Every, Rc_Day_Sa, Rc_Day_Sun,
//   Rc_Day_Mo, Rc_Day_Tu, Rc_Day_We, Rc_Day_Th, Rc_Day_Fr): the reminder and its repetition row. A
//   one-time reminder gets a row too (Rc_IsActive 0, kind "d"), so that only the repeat copies the
//   reminder dialog makes go without one.
// Edit_Task;1 (TaskId and the parameters of NewTask but UserCode): the reminder and its repetition row
//   together, in one transaction.
// Del_Task;1 (TaskId): the reminder with its repetition row.
//
// Dates arrive as QDate or "yyyy-MM-dd" text and are stored as "yyyy-MM-dd 00:00:00"; the time is "hh:mm".

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace server::parties
{

void registerTaskReminders();

enum NewTaskResult {
    TaskCreated = 1,
    TaskRefused = -5, // no owner or description, a date or time that does not read, an unknown letter
};

enum EditTaskResult {
    TaskEdited = 1,
    TaskMissing = -1, // deleted at another workstation meanwhile
    // TaskRefused as for NewTask
};

enum DelTaskResult {
    TaskDeleted = 1,
};

// A reminder's repetition row.
struct ReminderRepetition {
    bool active = false;
    QString kind = QStringLiteral("d"); // "d" daily, "w" weekly
    int every = 0;                      // daily: every so many days; 0 every day
    int everyWeeks = 0;                 // weekly: every so many weeks
    std::array<bool, 7> days{};         // Saturday to Friday
};

struct ReminderDays {
    QDate begin;
    QDate due;
    std::optional<ReminderRepetition> repetition; // none: a repeat copy
};

// Whether the reminder is shown on `day`: inside its period, then by its repetition (daily every N days
// from its begin date, weekly on its weekdays every so many weeks); a repeat copy only when its begin or
// due date is `today`.
bool ReminderFallsOn(const ReminderDays& reminder, const QDate& day, const QDate& today);

// The index (0 Saturday ... 6 Friday) of a date's weekday in the repetition's flags.
int SolarWeekdayIndex(const QDate& day);

} // namespace server::parties
