/*
 * Stores each reminder in two tables through three procedures, and works out by date arithmetic
 * alone on which days a reminder is shown. NewTask and Edit_Task put the request through
 * taskValues, which checks and normalises every value before anything is written, then split the
 * result: reminderColumns picks the part for TaskRemider and writeRepetition writes the part for
 * Task_Recu under the reminder's RowId. No foreign key ties the two tables, so the procedures
 * themselves keep them in step. ReminderFallsOn reads nothing from the database and judges only
 * the ReminderDays it is given.
 */
#include "TaskReminders.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <QRegularExpression>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// TR_Status: N not started, I in progress, C completed, D postponed; TR_Priority: L, N, H.
const char* const kTaskReminderSchema = R"sql(
CREATE TABLE TaskRemider (
    RowId            IDENTITY,
    UserCode         INT NOT NULL,
    TR_Desc          NVARCHAR(100),
    TR_BeginDate     DATETIME,
    TR_DueDate       DATETIME,
    TR_Time          VARCHAR(5),
    TR_Status        CHAR(1),
    TR_Priority      CHAR(1),
    TR_Riminder      FLAG NOT NULL DEFAULT 0,
    TR_RiminderAlarm NVARCHAR(260),
    TR_Detail        NVARCHAR(1000)
);
CREATE INDEX IX_TaskRemider_User ON TaskRemider (UserCode);

CREATE TABLE Task_Recu (
    TR_ID       INT NOT NULL,
    Rc_IsActive FLAG NOT NULL DEFAULT 0,
    Rc_Kind     CHAR(1),
    Rc_Every    INT NOT NULL DEFAULT 0,
    Rc_EveryDay INT NOT NULL DEFAULT 0,
    Rc_Day_Sa   FLAG NOT NULL DEFAULT 0,
    Rc_Day_Sun  FLAG NOT NULL DEFAULT 0,
    Rc_Day_Mo   FLAG NOT NULL DEFAULT 0,
    Rc_Day_Tu   FLAG NOT NULL DEFAULT 0,
    Rc_Day_We   FLAG NOT NULL DEFAULT 0,
    Rc_Day_Th   FLAG NOT NULL DEFAULT 0,
    Rc_Day_Fr   FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Task_Recu PRIMARY KEY (TR_ID)
);
)sql";

// These names are both parameter names and column names, which lets taskValues copy them in one
// loop. They run in the order of SolarWeekdayIndex, 0 for Saturday to 6 for Friday.
const char* const kDayFlags[] = {"Rc_Day_Sa", "Rc_Day_Sun", "Rc_Day_Mo", "Rc_Day_Tu",
                                 "Rc_Day_We", "Rc_Day_Th",  "Rc_Day_Fr"};

// Brings a date, a date with time or a text to one fixed-width midnight text, dropping any time of
// day. Because the year comes first and the width is fixed, taskValues can compare two results as
// plain strings. An unreadable or absent date gives a null QVariant, which taskValues refuses.
QVariant dateParam(const engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = ctx.param(name);
    QDate d;
    if (v.metaType() == QMetaType::fromType<QDate>())
        d = v.toDate();
    else if (v.metaType() == QMetaType::fromType<QDateTime>())
        d = v.toDateTime().date();
    else
        d = QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd 00:00:00"_s)) : QVariant();
}

bool oneOf(const QString& letter, const char* letters)
{
    // The length test is needed because contains() looks for a substring: without it an empty
    // text, or "IC" within "NICD", would pass. The match is case-sensitive, so callers fold the
    // case first.
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

// The reminder's columns as NewTask and Edit_Task take them; nothing when a value does not read.
std::optional<engine::Params> taskValues(const engine::ProcedureContext& ctx)
{
    // Both hour digits are required: "08:30" passes, "8:30" and "24:00" do not. Seconds are cut
    // off by left(5) before the match, so "08:30:00" is taken as "08:30".
    static const QRegularExpression hhmm(u"^([01][0-9]|2[0-3]):[0-5][0-9]$"_s);
    engine::Params p;
    const QString desc = ctx.param(u"TR_Desc"_s).toString();
    const QString status = args::text(ctx, u"TR_Status"_s).toUpper();
    const QString priority = args::text(ctx, u"TR_Priority"_s).toUpper();
    const QString time = args::text(ctx, u"TR_Time"_s).left(5);
    const QString kind = args::text(ctx, u"Rc_Kind"_s).toLower();
    const QVariant begin = dateParam(ctx, u"TR_BeginDate"_s);
    // Some parameters are named differently from their columns: TR_EduDate fills TR_DueDate,
    // TR_Reminder fills TR_Riminder and TR_AlaramPAth fills TR_RiminderAlarm.
    const QVariant due = dateParam(ctx, u"TR_EduDate"_s);
    if (desc.trimmed().isEmpty() || !oneOf(status, "NICD") || !oneOf(priority, "LNH") ||
        !hhmm.match(time).hasMatch() || !oneOf(kind, "dw") || begin.isNull() || due.isNull() ||
        due.toString() < begin.toString())
        return std::nullopt;
    const bool alarm = args::flag(ctx, u"TR_Reminder"_s) == 1;
    p.insert(u"TR_Desc"_s, desc);
    p.insert(u"TR_Status"_s, status);
    p.insert(u"TR_Priority"_s, priority);
    p.insert(u"TR_Riminder"_s, alarm ? 1 : 0);
    // Without an alarm any path sent is dropped and a null of string type is bound instead.
    p.insert(u"TR_RiminderAlarm"_s,
             alarm ? args::optionalText(ctx, u"TR_AlaramPAth"_s) : QVariant(QMetaType::fromType<QString>()));
    p.insert(u"TR_Detail"_s, ctx.param(u"TR_Detail"_s).toString());
    p.insert(u"TR_BeginDate"_s, begin);
    p.insert(u"TR_DueDate"_s, due);
    p.insert(u"TR_Time"_s, time);
    p.insert(u"Rc_IsActive"_s, args::flag(ctx, u"Rc_IsActive"_s));
    p.insert(u"Rc_Kind"_s, kind);
    // A negative or unreadable count becomes 0, which ReminderFallsOn takes as every day for a
    // daily reminder and as every week for a weekly one.
    p.insert(u"Rc_Every"_s, std::max(0, ctx.param(u"Rc_Every"_s).toInt()));
    p.insert(u"Rc_EveryDay"_s, std::max(0, ctx.param(u"Rc_EveryDay"_s).toInt()));
    for (const char* f : kDayFlags)
        p.insert(QLatin1String(f), args::flag(ctx, QLatin1String(f)));
    return p;
}

// Takes the values by copy, so adding Id leaves the caller's set as it was.
void writeRepetition(engine::Connection& db, qint64 id, engine::Params p)
{
    p.insert(u"Id"_s, id);
    // TR_ID is the primary key, so the old row has to go before the insert. For a new reminder the
    // delete normally finds nothing, which lets NewTask and Edit_Task share this path.
    db.exec(uR"sql(DELETE FROM Task_Recu WHERE TR_ID = :Id)sql"_s, {{u"Id"_s, id}});
    db.exec(uR"sql(
        INSERT INTO Task_Recu (TR_ID, Rc_IsActive, Rc_Kind, Rc_Every, Rc_EveryDay, Rc_Day_Sa, Rc_Day_Sun,
                               Rc_Day_Mo, Rc_Day_Tu, Rc_Day_We, Rc_Day_Th, Rc_Day_Fr)
        VALUES (:Id, :Rc_IsActive, :Rc_Kind, :Rc_Every, :Rc_EveryDay, :Rc_Day_Sa, :Rc_Day_Sun, :Rc_Day_Mo,
                :Rc_Day_Tu, :Rc_Day_We, :Rc_Day_Th, :Rc_Day_Fr))sql"_s,
            p);
}

engine::Params reminderColumns(const engine::Params& p)
{
    engine::Params out;
    for (const char* c : {"TR_Desc", "TR_Status", "TR_Priority", "TR_Riminder", "TR_RiminderAlarm",
                          "TR_Detail", "TR_BeginDate", "TR_DueDate", "TR_Time"})
        out.insert(QLatin1String(c), p.value(QLatin1String(c)));
    return out;
}

int NewTask(engine::ProcedureContext& ctx)
{
    const QVariant user = args::optionalInt(ctx, u"UserCode"_s);
    const std::optional<engine::Params> values = taskValues(ctx);
    // The dereference of values below relies on fail() not returning.
    if (user.isNull() || !values)
        ctx.fail(TaskRefused);
    engine::Params p = reminderColumns(*values);
    p.insert(u"UserCode"_s, user);
    const qint64 id = ctx.db
                          .scalar(uR"sql(
        INSERT INTO TaskRemider (UserCode, TR_Desc, TR_Status, TR_Priority, TR_Riminder, TR_RiminderAlarm,
                                 TR_Detail, TR_BeginDate, TR_DueDate, TR_Time)
        VALUES (:UserCode, :TR_Desc, :TR_Status, :TR_Priority, :TR_Riminder, :TR_RiminderAlarm, :TR_Detail,
                :TR_BeginDate, :TR_DueDate, :TR_Time)
        RETURNING RowId)sql"_s,
                                  p)
                          .toLongLong();
    // The repetition row can only follow the reminder, since its TR_ID is the RowId that the
    // insert has just returned.
    writeRepetition(ctx.db, id, *values);
    ctx.setOutput(u"RowId"_s, id);
    return TaskCreated;
}

int Edit_Task(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"TaskId"_s).toLongLong();
    // The row is looked for before the values are checked, so a reminder that is gone answers
    // TaskMissing even when the values sent are bad too.
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM TaskRemider WHERE RowId = :Id)sql"_s,
                        {{u"Id"_s, id}}) == 0)
        ctx.fail(TaskMissing);
    const std::optional<engine::Params> values = taskValues(ctx);
    if (!values)
        ctx.fail(TaskRefused);
    engine::Params p = reminderColumns(*values);
    p.insert(u"Id"_s, id);
    // UserCode is left out, so a reminder keeps its owner. A null alarm path is stored here as an
    // empty text, whereas NewTask stores NULL; a reader has to take both as no alarm file.
    ctx.db.exec(uR"sql(
        UPDATE TaskRemider SET TR_Desc = :TR_Desc, TR_Status = :TR_Status, TR_Priority = :TR_Priority,
            TR_Riminder = :TR_Riminder, TR_RiminderAlarm = COALESCE(:TR_RiminderAlarm, ''),
            TR_Detail = :TR_Detail, TR_BeginDate = :TR_BeginDate, TR_DueDate = :TR_DueDate, TR_Time = :TR_Time
        WHERE RowId = :Id)sql"_s,
                p);
    writeRepetition(ctx.db, id, *values);
    return TaskEdited;
}

int Del_Task(engine::ProcedureContext& ctx)
{
    // The number of deleted rows is not looked at, so an id that no longer exists also answers
    // TaskDeleted.
    const engine::Params p{{u"Id"_s, ctx.param(u"TaskId"_s).toLongLong()}};
    ctx.db.exec(uR"sql(DELETE FROM Task_Recu WHERE TR_ID = :Id)sql"_s, p);
    ctx.db.exec(uR"sql(DELETE FROM TaskRemider WHERE RowId = :Id)sql"_s, p);
    return TaskDeleted;
}

} // namespace

int SolarWeekdayIndex(const QDate& day)
{
    // Qt counts Monday 1 to Sunday 7; the week of the flags starts on Saturday.
    return (day.dayOfWeek() + 1) % 7;
}

bool ReminderFallsOn(const ReminderDays& reminder, const QDate& day, const QDate& today)
{
    if (!day.isValid() || day < reminder.begin || day > reminder.due)
        return false;
    // This tests `today`, not `day`: when a copy begins or is due today, every day inside its
    // period answers true, and on other dates none does.
    if (!reminder.repetition)
        return reminder.begin == today || reminder.due == today;
    const ReminderRepetition& r = *reminder.repetition;
    const qint64 days = reminder.begin.daysTo(day);
    // With every = 3 the days 0, 3 and 6 after the begin date match. The test for 0 comes first
    // because it also keeps the remainder from dividing by zero.
    if (r.kind == u"d")
        return r.every <= 0 || days % r.every == 0;
    // Weeks are counted in blocks of seven days from the begin date, not from Saturday. With
    // everyWeeks = 2 the remainder is taken by 14: days 0 to 6 count, 7 to 13 are skipped and 14
    // starts the next block. A reminder begun on a Wednesday therefore has blocks from Wednesday
    // to Tuesday.
    if (r.kind == u"w")
        return r.days[std::size_t(SolarWeekdayIndex(day))] && days % (7 * std::max(1, r.everyWeeks)) < 7;
    return false;
}

void registerTaskReminders()
{
    static std::once_flag once;
    // Further calls do nothing, so the schema and the procedures are added to the registries once
    // per process.
    std::call_once(once, [] {
        engine::schemas().add({u"task-reminders"_s,
                               engine::DatabaseKind::Year,
                               77,
                               QString::fromUtf8(kTaskReminderSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"TaskRemider"_s, u"Task_Recu"_s});
        engine::procedures().add(u"NewTask"_s, NewTask);
        engine::procedures().add(u"Edit_Task"_s, Edit_Task);
        engine::procedures().add(u"Del_Task"_s, Del_Task);
    });
}

} // namespace server::parties
