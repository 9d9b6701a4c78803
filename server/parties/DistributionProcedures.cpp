/*
 * Stores and deletes visitors, agents, tasks and visit tasks, and registers their tables and
 * procedures. Each save checks its arguments, picks insert or update, writes, and hands the key
 * back as an output; a refusal goes through ctx.fail with a negative result. No return follows
 * ctx.fail, so the steps below a check rely on the call ending there. Visitors have codes of their
 * own, chosen under a shared lock, while the other three tables share rowIdFor for their ids and
 * deleteRow for removal.
 */
#include "DistributionProcedures.h"

#include "base/SolarDate.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// Agent types carry a nature ('H' people, 'A' equipment) and a short type code of their own; type 1000 is
// the one the visit tasks offer beside the ordinary types. Visit tasks keep the Solar date text.
const char* const kDistributionSchema = R"sql(
CREATE TABLE VA_Kind (
    VAGK_ID   INT NOT NULL,
    VAGK_Name NVARCHAR(100) NOT NULL,
    VAGK_Kind CHAR(1) NOT NULL,
    VAGK_Type VARCHAR(10),
    CONSTRAINT PK_VA_Kind PRIMARY KEY (VAGK_ID)
);
CREATE TABLE VisitAgent (
    VA_ID     INT NOT NULL,
    VAGK_ID   INT NOT NULL REFERENCES VA_Kind (VAGK_ID),
    VA_Name   NVARCHAR(100) NOT NULL,
    VA_NCode  VARCHAR(20),
    VA_ShCode VARCHAR(30),
    VA_Tel    VARCHAR(30),
    VA_Mob    VARCHAR(30),
    VA_Desc   NVARCHAR(250),
    CONSTRAINT PK_VisitAgent PRIMARY KEY (VA_ID)
);
CREATE INDEX IX_VisitAgent_Kind ON VisitAgent (VAGK_ID);
CREATE TABLE VA_Task (
    Task_ID   INT NOT NULL,
    VAGK_ID   INT NOT NULL REFERENCES VA_Kind (VAGK_ID),
    Task_Name NVARCHAR(100) NOT NULL,
    Task_Desc NVARCHAR(250),
    CONSTRAINT PK_VA_Task PRIMARY KEY (Task_ID)
);
CREATE INDEX IX_VA_Task_Kind ON VA_Task (VAGK_ID);
CREATE TABLE VA_TaskSch (
    TS_ID     INT NOT NULL,
    TS_Date   SDATE NOT NULL,
    VA_ID     INT NOT NULL REFERENCES VisitAgent (VA_ID),
    Task_ID   INT NOT NULL REFERENCES VA_Task (Task_ID),
    Guy_Code  VARCHAR(5),
    TS_Desc   TEXT,
    CONSTRAINT PK_VA_TaskSch PRIMARY KEY (TS_ID)
);
CREATE INDEX IX_VA_TaskSch_Date ON VA_TaskSch (TS_Date);
CREATE INDEX IX_VA_TaskSch_Agent ON VA_TaskSch (VA_ID);
CREATE INDEX IX_VA_TaskSch_Task ON VA_TaskSch (Task_ID);
)sql";

// Accepts only the digits 0 to 9, so signs, inner spaces and digits of other scripts are refused.
// The value is meaningful only when the result is true; for an empty or non-digit code it is left
// untouched.
bool isWholeCode(const QString& code, qint64* value)
{
    if (code.isEmpty() ||
        !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // Digits alone are not enough: a number too long for 64 bits fails here.
    bool ok = false;
    *value = code.toLongLong(&ok);
    return ok;
}

// Null, blank and non-numeric arguments all become 0, which rowIdFor takes as a new row.
qint64 idOf(const engine::ProcedureContext& ctx, const QString& name)
{
    bool ok = false;
    const qint64 id = ctx.param(name).toString().trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

// The statement must be a COUNT whose only parameter is :K.
bool exists(engine::Connection& db, const QString& sql, const QVariant& key)
{
    return args::countRows(db, sql, {{u"K"_s, key}}) > 0;
}

int saveVisitor(engine::ProcedureContext& ctx)
{
    const bool isNew = args::flag(ctx, u"New"_s) == 1;
    QString code = args::text(ctx, u"V_Code"_s);
    // Writers of visitors meet here one at a time, so the code read next is still free when written.
    engine::allocateNumber(ctx.db, u"Visitor.Write"_s);
    // Only a new visitor gets a code chosen for it. A change with an empty code goes on to the
    // next check and ends as VisitorCodeInvalid.
    if (isNew && code.isEmpty())
        code = QString::number(nextVisitorCode(ctx.db));
    qint64 number = 0;
    if (!isWholeCode(code, &number) || number < 1 || number > kLargestVisitorCode)
        ctx.fail(VisitorCodeInvalid);
    // Writing the number back as text drops leading zeros before the lookup and the write: "0042"
    // becomes "42", so both spellings mean the same visitor.
    code = QString::number(number);
    const bool stored = exists(ctx.db, uR"sql(SELECT COUNT(*) FROM Visitor WHERE V_Code = :K)sql"_s, code);
    if (isNew && stored)
        ctx.fail(VisitorCodeTaken);
    // The order of the checks decides which result a caller sees when several apply: a taken code
    // is reported before missing fields, and missing fields before a visitor that is not stored.
    for (const char* required : {"V_Name", "V_Famil", "V_NCode", "V_Mobile", "V_Address"})
        if (args::text(ctx, QString::fromLatin1(required)).isEmpty())
            ctx.fail(VisitorIncomplete);
    // Without this check the UPDATE below would match no row and the call would still report
    // VisitorSaved.
    if (!isNew && !stored)
        ctx.fail(VisitorMissing);
    // Telephone and title may be null, unlike the fields required above. A caller that leaves out
    // V_IsActive gets an active visitor, on a change as well as on a new row.
    const engine::Params p{
        {u"Code"_s, code},
        {u"Name"_s, args::text(ctx, u"V_Name"_s)},
        {u"Famil"_s, args::text(ctx, u"V_Famil"_s)},
        {u"NCode"_s, args::text(ctx, u"V_NCode"_s)},
        {u"Tel"_s, args::optionalText(ctx, u"V_Tel"_s)},
        {u"Mobile"_s, args::text(ctx, u"V_Mobile"_s)},
        {u"Address"_s, args::text(ctx, u"V_Address"_s)},
        {u"Title"_s, args::optionalText(ctx, u"V_Title"_s)},
        {u"Active"_s, ctx.hasParam(u"V_IsActive"_s) ? args::flag(ctx, u"V_IsActive"_s) : 1}};
    if (isNew)
        ctx.db.exec(uR"sql(
            INSERT INTO Visitor (V_Code, V_Name, V_Famil, V_NCode, V_Tel, V_Mobile, V_Address, V_Title, V_IsActive)
            VALUES (:Code, :Name, :Famil, :NCode, :Tel, :Mobile, :Address, :Title, :Active))sql"_s,
                    p);
    else
        ctx.db.exec(uR"sql(
            UPDATE Visitor SET V_Name = :Name, V_Famil = :Famil, V_NCode = :NCode, V_Tel = :Tel,
                   V_Mobile = :Mobile, V_Address = :Address, V_Title = :Title, V_IsActive = :Active
            WHERE V_Code = :Code)sql"_s,
                    p);
    // The caller needs this even when it sent a code, as the stored one may have been assigned
    // here or have lost leading zeros.
    ctx.setOutput(u"V_Code"_s, code);
    return VisitorSaved;
}

int delVisitor(engine::ProcedureContext& ctx)
{
    const QString code = args::text(ctx, u"V_Code"_s);
    if (!exists(ctx.db, uR"sql(SELECT COUNT(*) FROM Visitor WHERE V_Code = :K)sql"_s, code))
        ctx.fail(VisitorDeleteMissing);
    // A visitor with both agreements and regions is reported as VisitorHasAgreements, since that
    // check comes first.
    if (exists(ctx.db, uR"sql(SELECT COUNT(*) FROM Visitor_Agreement WHERE V_Code = :K)sql"_s, code))
        ctx.fail(VisitorHasAgreements);
    if (exists(ctx.db, uR"sql(SELECT COUNT(*) FROM Guy_Region WHERE GR_Visitor = :K)sql"_s, code))
        ctx.fail(VisitorServesRegions);
    ctx.db.exec(uR"sql(DELETE FROM Visitor WHERE V_Code = :K)sql"_s, {{u"K"_s, code}});
    return VisitorDeleted;
}

// The id of a new row under its counter (continuing after the largest stored), or the row changed.
qint64 rowIdFor(engine::ProcedureContext& ctx, const QString& idParam, const QString& table,
                const QString& idColumn)
{
    // The sign of the result tells the caller what to write: positive means update that stored
    // row, negative means insert under the absolute value. Table and column names are joined into
    // the SQL, so callers must pass fixed names, never argument values.
    const qint64 id = idOf(ctx, idParam);
    if (id > 0) {
        if (!exists(ctx.db,
                    uR"sql(SELECT COUNT(*) FROM )sql"_s + table + u" WHERE "_s + idColumn + u" = :K"_s, id))
            ctx.fail(DistributionMissing);
        return id;
    }
    // COALESCE makes an empty table count from 0. If the counter then gives 42, the result is -42;
    // the save inserts row 42 and returns 42 to its caller.
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX()sql"_s + idColumn + u"), 0) FROM "_s + table).toLongLong();
    return -engine::allocateNumber(ctx.db, table, last); // negative: a new row
}

int saveAgent(engine::ProcedureContext& ctx)
{
    // An empty or unreadable type becomes 0 and is looked up like any other id, so it is refused
    // as DistributionMissing unless such a type is stored.
    const qint64 kind = idOf(ctx, u"VAGK_ID"_s);
    const engine::ResultSet type =
        ctx.db.query(uR"sql(SELECT VAGK_Kind FROM VA_Kind WHERE VAGK_ID = :K)sql"_s, {{u"K"_s, kind}});
    if (type.isEmpty())
        ctx.fail(DistributionMissing);
    // Any nature other than 'H' is treated as equipment, and its telephone and mobile are stored
    // as null, also when an existing agent is moved to such a type.
    const bool person = type.rows[0][0].toString().trimmed() == u"H";
    if (args::text(ctx, u"VA_Name"_s).isEmpty() || args::text(ctx, u"VA_NCode"_s).isEmpty())
        ctx.fail(DistributionIncomplete);
    // Called after the checks above, so a save refused by them draws no number from the counter.
    const qint64 id = rowIdFor(ctx, u"VA_ID"_s, u"VisitAgent"_s, u"VA_ID"_s);
    // Equipment has no telephone or mobile, whatever the caller left in them.
    const QVariant none(QMetaType::fromType<QString>());
    const engine::Params p{{u"Id"_s, std::abs(id)},
                           {u"Kind"_s, kind},
                           {u"Name"_s, args::text(ctx, u"VA_Name"_s)},
                           {u"NCode"_s, args::text(ctx, u"VA_NCode"_s)},
                           {u"ShCode"_s, args::optionalText(ctx, u"VA_ShCode"_s)},
                           {u"Tel"_s, person ? args::optionalText(ctx, u"VA_Tel"_s) : none},
                           {u"Mob"_s, person ? args::optionalText(ctx, u"VA_Mob"_s) : none},
                           {u"Desc"_s, args::optionalText(ctx, u"VA_Desc"_s)}};
    // From here the sign has done its work; both statements bind the absolute value as :Id.
    if (id < 0)
        ctx.db.exec(uR"sql(
            INSERT INTO VisitAgent (VA_ID, VAGK_ID, VA_Name, VA_NCode, VA_ShCode, VA_Tel, VA_Mob, VA_Desc)
            VALUES (:Id, :Kind, :Name, :NCode, :ShCode, :Tel, :Mob, :Desc))sql"_s,
                    p);
    else
        ctx.db.exec(uR"sql(
            UPDATE VisitAgent SET VAGK_ID = :Kind, VA_Name = :Name, VA_NCode = :NCode, VA_ShCode = :ShCode,
                   VA_Tel = :Tel, VA_Mob = :Mob, VA_Desc = :Desc
            WHERE VA_ID = :Id)sql"_s,
                    p);
    ctx.setOutput(u"VA_ID"_s, std::abs(id));
    return DistributionSaved;
}

int saveTask(engine::ProcedureContext& ctx)
{
    const qint64 kind = idOf(ctx, u"VAGK_ID"_s);
    // Checked ahead of the write so that an unknown type gives DistributionMissing rather than a
    // foreign key error from the database.
    if (!exists(ctx.db, uR"sql(SELECT COUNT(*) FROM VA_Kind WHERE VAGK_ID = :K)sql"_s, kind))
        ctx.fail(DistributionMissing);
    if (args::text(ctx, u"Task_Name"_s).isEmpty())
        ctx.fail(DistributionIncomplete);
    const qint64 id = rowIdFor(ctx, u"Task_ID"_s, u"VA_Task"_s, u"Task_ID"_s);
    const engine::Params p{{u"Id"_s, std::abs(id)},
                           {u"Kind"_s, kind},
                           {u"Name"_s, args::text(ctx, u"Task_Name"_s)},
                           {u"Desc"_s, args::optionalText(ctx, u"Task_Desc"_s)}};
    if (id < 0)
        ctx.db.exec(uR"sql(
            INSERT INTO VA_Task (Task_ID, VAGK_ID, Task_Name, Task_Desc) VALUES (:Id, :Kind, :Name, :Desc))sql"_s,
                    p);
    else
        ctx.db.exec(uR"sql(
            UPDATE VA_Task SET VAGK_ID = :Kind, Task_Name = :Name, Task_Desc = :Desc WHERE Task_ID = :Id)sql"_s,
                    p);
    ctx.setOutput(u"Task_ID"_s, std::abs(id));
    return DistributionSaved;
}

int saveTaskSchedule(engine::ProcedureContext& ctx)
{
    const QString date = args::text(ctx, u"TS_Date"_s);
    if (!IsValidSolarDate(date))
        ctx.fail(DistributionIncomplete);
    const qint64 agent = idOf(ctx, u"VA_ID"_s);
    const qint64 task = idOf(ctx, u"Task_ID"_s);
    // Both conditions are on primary keys, so the product of the two tables is one row, or none
    // when the agent or the task is not stored. One query thus checks both and fetches both types.
    const engine::ResultSet kinds = ctx.db.query(uR"sql(
        SELECT A.VAGK_ID, T.VAGK_ID FROM VisitAgent A, VA_Task T WHERE A.VA_ID = :Agent AND T.Task_ID = :Task)sql"_s,
                                                 {{u"Agent"_s, agent}, {u"Task"_s, task}});
    if (kinds.isEmpty())
        ctx.fail(DistributionMissing);
    // An agent of type 2 with a task of type 3 is refused here. The schema cannot catch this, as
    // its foreign keys check the agent and the task separately.
    if (kinds.rows[0][0].toLongLong() != kinds.rows[0][1].toLongLong())
        ctx.fail(DistributionMismatch);
    // A visit task may name no party, and null is then stored. VA_TaskSch declares no foreign key
    // on Guy_Code, so a party that is given is looked up here.
    const QVariant guy = args::optionalText(ctx, u"Guy_Code"_s);
    if (!guy.isNull() && !exists(ctx.db, uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :K)sql"_s, guy))
        ctx.fail(DistributionMissing);
    const qint64 id = rowIdFor(ctx, u"TS_ID"_s, u"VA_TaskSch"_s, u"TS_ID"_s);
    const engine::Params p{{u"Id"_s, std::abs(id)}, {u"Date"_s, date},
                           {u"Agent"_s, agent},     {u"Task"_s, task},
                           {u"Guy"_s, guy},         {u"Desc"_s, args::optionalText(ctx, u"TS_Desc"_s)}};
    if (id < 0)
        ctx.db.exec(uR"sql(
            INSERT INTO VA_TaskSch (TS_ID, TS_Date, VA_ID, Task_ID, Guy_Code, TS_Desc)
            VALUES (:Id, :Date, :Agent, :Task, :Guy, :Desc))sql"_s,
                    p);
    else
        ctx.db.exec(uR"sql(
            UPDATE VA_TaskSch SET TS_Date = :Date, VA_ID = :Agent, Task_ID = :Task, Guy_Code = :Guy, TS_Desc = :Desc
            WHERE TS_ID = :Id)sql"_s,
                    p);
    ctx.setOutput(u"TS_ID"_s, std::abs(id));
    return DistributionSaved;
}

// Deletes the row `id` of the table unless `usedBy` (a COUNT statement over :K) finds it named.
int deleteRow(engine::ProcedureContext& ctx, const QString& idParam, const QString& table,
              const QString& idColumn, const QString& usedBy)
{
    // An id that is blank or not a number turns into 0 and normally ends as
    // DistributionDeleteMissing.
    const qint64 id = idOf(ctx, idParam);
    const QString where = u" WHERE "_s + idColumn + u" = :K"_s;
    if (!exists(ctx.db, uR"sql(SELECT COUNT(*) FROM )sql"_s + table + where, id))
        ctx.fail(DistributionDeleteMissing);
    // Looking for users first lets the caller receive DistributionInUse; the DELETE alone would
    // run into the foreign keys of VA_TaskSch. An empty statement means there is no user to look
    // for.
    if (!usedBy.isEmpty() && exists(ctx.db, usedBy, id))
        ctx.fail(DistributionInUse);
    ctx.db.exec(uR"sql(DELETE FROM )sql"_s + table + where, {{u"K"_s, id}});
    return DistributionDeleted;
}

} // namespace

qint64 nextVisitorCode(engine::Connection& db)
{
    // Codes that are no whole number do not count (the writers refuse them).
    const std::vector<qint64> codes = args::numbers(db.query(uR"sql(SELECT V_Code FROM Visitor)sql"_s));
    // The largest is taken over numbers, because as text "999" would sort after "1000". Codes
    // 1001, 1007 and "A5" give 1008; an empty table gives 1000 + 1. After 999999 the result is
    // 1000000, which saveVisitor refuses as VisitorCodeInvalid.
    return (codes.empty() ? 1000 : *std::max_element(codes.begin(), codes.end())) + 1;
}

void registerDistributionProcedures()
{
    static std::once_flag once;
    // Repeated calls, also from several threads, add the schema and the procedures once.
    std::call_once(once, [] {
        // After the regions (76), whose visitors the agreements name.
        engine::schemas().add({u"distribution"_s,
                               engine::DatabaseKind::Year,
                               77,
                               QString::fromUtf8(kDistributionSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"VA_Kind"_s, u"VisitAgent"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"VA_Task"_s, u"VA_TaskSch"_s});
        engine::procedures().add(u"VX_Save_Visitor"_s, saveVisitor);
        // Takes no writers' lock, so two workstations can be offered the same code. The second to
        // save it as new gets VisitorCodeTaken, whereas saving with an empty code lets saveVisitor
        // choose a free one.
        engine::procedures().add(u"VX_NextVisitorCode"_s, [](engine::ProcedureContext& ctx) {
            ctx.setOutput(u"V_Code"_s, QString::number(nextVisitorCode(ctx.db)));
            return 1;
        });
        engine::procedures().add(u"VX_Del_Visitor"_s, delVisitor);
        engine::procedures().add(u"VX_Save_VisitAgent"_s, saveAgent);
        // Visit tasks hold the only references to agents and tasks in this schema, so one COUNT
        // over VA_TaskSch is the whole check for each of the two deletes.
        engine::procedures().add(u"VX_Del_VisitAgent"_s, [](engine::ProcedureContext& ctx) {
            return deleteRow(ctx, u"VA_ID"_s, u"VisitAgent"_s, u"VA_ID"_s,
                             uR"sql(SELECT COUNT(*) FROM VA_TaskSch WHERE VA_ID = :K)sql"_s);
        });
        engine::procedures().add(u"VX_Save_VATask"_s, saveTask);
        engine::procedures().add(u"VX_Del_VATask"_s, [](engine::ProcedureContext& ctx) {
            return deleteRow(ctx, u"Task_ID"_s, u"VA_Task"_s, u"Task_ID"_s,
                             uR"sql(SELECT COUNT(*) FROM VA_TaskSch WHERE Task_ID = :K)sql"_s);
        });
        engine::procedures().add(u"VX_Save_VATaskSch"_s, saveTaskSchedule);
        engine::procedures().add(u"VX_Del_VATaskSch"_s, [](engine::ProcedureContext& ctx) {
            // No table in this schema refers to VA_TaskSch, hence the empty usedBy.
            return deleteRow(ctx, u"TS_ID"_s, u"VA_TaskSch"_s, u"TS_ID"_s, QString());
        });
    });
}

} // namespace server::parties
