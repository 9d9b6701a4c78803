/*
 * Checks on which days a reminder is shown, and that a reminder and its repetition are stored,
 * changed and deleted together. The rule test builds its reminders in memory and asks
 * ReminderFallsOn about single days against a fixed today, without calling a procedure. The other
 * tests call NewTask, Edit_Task and Del_Task through db. They start from the complete parameters
 * of task(), override what a case is about, and read the joined rows back through reminderRow.
 */
#include "PartiesFixture.h"

#include "base/SolarDate.h"
#include "server/parties/TaskReminders.h"

using namespace Qt::Literals::StringLiterals;
namespace sp = server::parties;

namespace
{

// Turns a solar date written as year/month/day into a QDate; 1403/01/06 becomes 2024-03-25.
QDate solar(const QString& text)
{
    return SolarStrToDate(text).date();
}

// A step of 0 stands for every day: in the cases below such a reminder is shown both 3 and 10 days
// after its start.
sp::ReminderRepetition daily(int every)
{
    sp::ReminderRepetition r;
    r.active = true;
    r.kind = u"d"_s;
    r.every = every;
    return r;
}

// The weekday counts from Saturday as 0, like SolarWeekdayIndex, not from Monday as 1 like QDate.
// So weekly(2, 2) means every second Monday.
sp::ReminderRepetition weekly(int weeks, int weekday)
{
    sp::ReminderRepetition r;
    r.active = true;
    r.kind = u"w"_s;
    r.everyWeeks = weeks;
    r.days[std::size_t(weekday)] = true;
    return r;
}

TEST(TaskReminderRuleTest, RepetitionDecidesTheDaysShown)
{
    const QDate monday = solar(u"1403/01/06"_s); // 2024-03-25, a Monday
    // The weekly cases rest on this date being a Monday in both numberings, so the test stops here
    // if either one disagrees.
    ASSERT_EQ(monday.dayOfWeek(), 1);
    ASSERT_EQ(sp::SolarWeekdayIndex(monday), 2); // Saturday 0, Sunday 1, Monday 2
    // The first solar month has 31 days, so this day is 31 days after 1403/01/01. That is no
    // multiple of 3, while two days later, at 33, the three-day reminder is due again.
    const QDate today = solar(u"1403/02/01"_s);
    const sp::ReminderDays every3{solar(u"1403/01/01"_s), solar(u"1403/12/29"_s), daily(3)};
    const sp::ReminderDays everyDay{solar(u"1403/01/10"_s), solar(u"1403/01/20"_s), daily(0)};
    const sp::ReminderDays mondays{monday, solar(u"1403/06/31"_s), weekly(2, 2)};
    sp::ReminderRepetition once = daily(0);
    once.active = false;
    // Inactive, with start and end on the same day: the period alone decides, and it holds one
    // day.
    const sp::ReminderDays oneTime{solar(u"1403/01/15"_s), solar(u"1403/01/15"_s), once};
    sp::ReminderRepetition other = daily(0);
    other.kind = u"x"_s;
    // The tested day lies inside this period and the step is 0, so nothing but the kind can keep
    // the reminder hidden.
    const sp::ReminderDays unknownKind{solar(u"1403/01/01"_s), solar(u"1403/01/30"_s), other};
    // Without a repetition, the reminder's date is compared with today. That is why oldCopy is not
    // shown even when asked about its own date.
    const sp::ReminderDays copy{today, today, std::nullopt};
    const sp::ReminderDays oldCopy{solar(u"1403/01/01"_s), solar(u"1403/01/01"_s), std::nullopt};
    const struct {
        const char* what;
        // A reference, so the reminders above must be named locals that outlive the table.
        const sp::ReminderDays& reminder;
        const char* day;
        bool shown;
    } cases[] = {
        {"every 3 days: the start", every3, "1403/01/01", true},
        {"every 3 days: three days on", every3, "1403/01/04", true},
        {"every 3 days: six days on", every3, "1403/01/07", true},
        {"every 3 days: four days on", every3, "1403/01/05", false},
        {"every 3 days: into the next month", every3, "1403/02/03", true}, // 33 days on
        {"every 3 days: the next month's first", every3, "1403/02/01", false},
        {"every day inside the period", everyDay, "1403/01/13", true},
        {"before the start", everyDay, "1403/01/09", false},
        {"after the end", everyDay, "1403/01/21", false},
        {"the end date itself", everyDay, "1403/01/20", true},
        {"every 2 weeks: the first Monday", mondays, "1403/01/06", true},
        {"every 2 weeks: one week on", mondays, "1403/01/13", false},
        {"every 2 weeks: two weeks on", mondays, "1403/01/20", true},
        {"every 2 weeks: a Tuesday", mondays, "1403/01/07", false},
        {"weekly before its start", mondays, "1402/12/28", false},
        {"one time on its day", oneTime, "1403/01/15", true},
        {"one time on another day", oneTime, "1403/01/16", false},
        {"an unknown kind", unknownKind, "1403/01/05", false},
        {"no repetition row, dated today", copy, "1403/02/01", true},
        {"no repetition row, dated another day", oldCopy, "1403/01/01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sp::ReminderFallsOn(c.reminder, solar(QString::fromLatin1(c.day)), today), c.shown);
    }
}

class TaskRemindersTest : public PartiesFixture
{
protected:
    // A complete weekly reminder that NewTask accepts, with the values in more replacing the
    // defaults. Its interval of 2 travels in Rc_EveryDay while Rc_Every is 0; the daily reminder
    // in the edit test does the reverse, with 3 in Rc_Every.
    static engine::Params task(engine::Params more = {})
    {
        engine::Params p{{u"UserCode"_s, 5000},
                         {u"TR_Desc"_s, u"تماس با بانک"_s},
                         {u"TR_Status"_s, u"N"_s},
                         {u"TR_Priority"_s, u"H"_s},
                         {u"TR_Reminder"_s, 1},
                         {u"TR_AlaramPAth"_s, u"/snd/a.wav"_s},
                         {u"TR_Detail"_s, u"پيگيري"_s},
                         {u"TR_BeginDate"_s, QDate(2024, 3, 20)},
                         {u"TR_EduDate"_s, QDate(2024, 4, 20)},
                         {u"TR_Time"_s, u"09:30"_s},
                         {u"Rc_IsActive"_s, 1},
                         {u"Rc_Kind"_s, u"w"_s},
                         {u"Rc_EveryDay"_s, 2},
                         {u"Rc_Every"_s, 0},
                         {u"Rc_Day_Mo"_s, 1}};
        return with(p, more);
    }
    // Returns the columns in the order of the SELECT, and the tests address them by position: 0 to
    // 5 come from the reminder, 6 to 10 from its repetition. The LEFT JOIN keeps a reminder
    // without a repetition visible, with nulls from 6 on. An unknown id gives an empty list.
    QVariantList reminderRow(qint64 id)
    {
        const auto rows = db->query(uR"sql(
            SELECT R.UserCode, R.TR_Status, R.TR_BeginDate, R.TR_DueDate, R.TR_Time, R.TR_RiminderAlarm,
                   C.Rc_IsActive, C.Rc_Kind, C.Rc_EveryDay, C.Rc_Day_Mo, C.Rc_Day_Sa
            FROM TaskRemider R LEFT JOIN Task_Recu C ON C.TR_ID = R.RowId WHERE R.RowId = :Id)sql"_s,
                                    {{u"Id"_s, id}});
        return rows.rows.value(0);
    }
};

TEST_P(TaskRemindersTest, NewTaskStoresTheReminderAndItsRepetition)
{
    const auto made = db->call(u"NewTask;1"_s, task());
    ASSERT_EQ(made.returnValue, sp::TaskCreated);
    const qint64 id = made.outputs.value(u"RowId"_s).toLongLong();
    const QVariantList row = reminderRow(id);
    // Guards the indexing below, since a missing reminder would give an empty list.
    ASSERT_EQ(row.size(), 11);
    EXPECT_EQ(row[0].toInt(), 5000);
    EXPECT_EQ(row[1].toString(), u"N"_s);
    EXPECT_EQ(row[2].toString(), u"2024-03-20 00:00:00"_s);
    // The parameter TR_EduDate ends up in the column TR_DueDate, and TR_AlaramPAth in
    // TR_RiminderAlarm. Dates read back as text with a midnight time.
    EXPECT_EQ(row[3].toString(), u"2024-04-20 00:00:00"_s);
    EXPECT_EQ(row[4].toString(), u"09:30"_s);
    EXPECT_EQ(row[5].toString(), u"/snd/a.wav"_s);
    EXPECT_EQ(row[6].toInt(), 1);
    EXPECT_EQ(row[7].toString(), u"w"_s);
    EXPECT_EQ(row[8].toInt(), 2);
    EXPECT_EQ(row[9].toInt(), 1);
    // task() sends no Saturday flag, and the day reads back as 0.
    EXPECT_EQ(row[10].toInt(), 0);

    // A one-time reminder gets its repetition row too, inactive and daily.
    const auto once = db->call(u"NewTask;1"_s, task({{u"Rc_IsActive"_s, 0},
                                                     {u"Rc_Kind"_s, u"d"_s},
                                                     {u"Rc_EveryDay"_s, 0},
                                                     {u"Rc_Day_Mo"_s, 0},
                                                     {u"TR_Reminder"_s, 0},
                                                     {u"TR_EduDate"_s, QDate(2024, 3, 20)}}));
    ASSERT_EQ(once.returnValue, sp::TaskCreated);
    const QVariantList onceRow = reminderRow(once.outputs.value(u"RowId"_s).toLongLong());
    EXPECT_EQ(onceRow[6].toInt(), 0);
    EXPECT_EQ(onceRow[7].toString(), u"d"_s);
    EXPECT_TRUE(onceRow[5].isNull()) << "no alarm, no sound file";
}

TEST_P(TaskRemindersTest, NewTaskRefusesWhatDoesNotRead)
{
    // Each case spoils one parameter of an otherwise accepted task, so the refusal can only come
    // from that one.
    const struct {
        const char* what;
        engine::Params more;
    } cases[] = {
        {"no owner", {{u"UserCode"_s, QVariant()}}},
        {"an empty description", {{u"TR_Desc"_s, u"  "_s}}},
        {"an unknown state", {{u"TR_Status"_s, u"X"_s}}},
        {"an unknown priority", {{u"TR_Priority"_s, u"Z"_s}}},
        {"hour 25", {{u"TR_Time"_s, u"25:00"_s}}},
        {"no time", {{u"TR_Time"_s, QString()}}},
        {"an unknown repetition kind", {{u"Rc_Kind"_s, u"m"_s}}},
        {"no begin date", {{u"TR_BeginDate"_s, QVariant()}}},
        {"an end before the start", {{u"TR_EduDate"_s, QDate(2024, 3, 19)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"NewTask;1"_s, task(c.more)), sp::TaskRefused);
    }
    // Counted after all the cases, so a single row left by any refusal, in either table, would
    // show.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TaskRemider)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Task_Recu)sql"_s), 0);
}

TEST_P(TaskRemindersTest, EditAndDeleteKeepTheRepetitionWithItsReminder)
{
    const qint64 id = db->call(u"NewTask;1"_s, task()).outputs.value(u"RowId"_s).toLongLong();
    engine::Params changed = task({{u"TaskId"_s, id},
                                   {u"TR_Status"_s, u"C"_s},
                                   {u"Rc_Kind"_s, u"d"_s},
                                   {u"Rc_Every"_s, 3},
                                   {u"Rc_EveryDay"_s, 0},
                                   {u"Rc_Day_Mo"_s, 0},
                                   {u"TR_Reminder"_s, 0}});
    // The edit is sent without an owner, and the stored 5000 has to survive it.
    changed.remove(u"UserCode"_s);
    ASSERT_EQ(call(u"Edit_Task;1"_s, changed), sp::TaskEdited);
    const QVariantList row = reminderRow(id);
    EXPECT_EQ(row[0].toInt(), 5000) << "the owner stays";
    EXPECT_EQ(row[1].toString(), u"C"_s);
    EXPECT_EQ(row[5].toString(), QString()) << "no alarm: an empty path";
    EXPECT_EQ(row[7].toString(), u"d"_s);
    // count also serves to read a single number: here the stored step of 3, not a number of rows.
    EXPECT_EQ(count(uR"sql(SELECT Rc_Every FROM Task_Recu WHERE TR_ID = :Id)sql"_s, {{u"Id"_s, id}}), 3);

    // A refused change writes nothing, not even half of it.
    changed.insert(u"TR_Time"_s, u"9"_s);
    // The new state travels with a time that does not read, so the row must still show C
    // afterwards.
    changed.insert(u"TR_Status"_s, u"I"_s);
    EXPECT_EQ(call(u"Edit_Task;1"_s, changed), sp::TaskRefused);
    EXPECT_EQ(reminderRow(id)[1].toString(), u"C"_s);

    ASSERT_EQ(call(u"Del_Task;1"_s, {{u"TaskId"_s, id}}), sp::TaskDeleted);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TaskRemider)sql"_s), 0);
    // The repetition has to go with its reminder, although only the reminder's id is given.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Task_Recu)sql"_s), 0);
    // Restores a readable time, so that the answer is about the deleted task and not about the
    // time.
    changed.insert(u"TR_Time"_s, u"09:00"_s);
    EXPECT_EQ(call(u"Edit_Task;1"_s, changed), sp::TaskMissing);
}

// TEST_P only defines tests that wait for a parameter; they run once the suite is instantiated
// with the engines.
OUTLET_ON_ALL_ENGINES(TaskRemindersTest);

} // namespace
