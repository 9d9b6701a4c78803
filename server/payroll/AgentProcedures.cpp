/*
 * Keeps the salary elements and their assignment to employees. An element lives in SalaryAgent
 * with a default value; assigning it copies that default into a PersonnelAgent row, which then
 * holds the employee's own value. Formulas name elements by the braced five-digit code from
 * agentCode, so delete, remove and usesAgent find references by searching the formula text. Create
 * and edit share elementValues, and a formula sent by a caller passes checkFormula before it is
 * stored. Handlers refuse through ctx.fail, and the code after such a call relies on it not
 * returning.
 */
#include "AgentProcedures.h"

#include "base/SalaryFormula.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// One lock name for create, edit, delete, assign and remove. Each takes it before its first query,
// so among these five, what one has checked is not changed by another before it writes.
const QString kAgentLock = u"SalaryAgent.Write"_s;

// A 0/1 choice; anything else refuses with AgentFailed. A value left out is `fallback`.
int choice(engine::ProcedureContext& ctx, const QString& name, int fallback)
{
    // Null, invalid and blank values count as left out. Text is trimmed first, so " 1 " gives 1,
    // while "2" or "yes" is refused.
    const QVariant v = ctx.param(name);
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return fallback;
    bool ok = false;
    // A bool is converted directly because its text is "true" or "false", which toInt cannot read.
    // ok stays false on that path, which is why the test below exempts bools.
    const int n = v.typeId() == QMetaType::Bool ? int(v.toBool()) : v.toString().trimmed().toInt(&ok);
    if (v.typeId() != QMetaType::Bool && (!ok || (n != 0 && n != 1)))
        ctx.fail(AgentFailed);
    return n;
}

// A formula element's or an employee's formula: refused as the editor's formula test refuses it, with the
// test's message in the output "Message".
void checkFormula(engine::ProcedureContext& ctx, const QString& formula)
{
    // Numbers of the system agents that have a sysResult; the formula test asks through the
    // callback whether a given number is one of them.
    QSet<int> lists;
    for (const engine::Row& r :
         ctx.db.query(uR"sql(SELECT sysAgentID FROM SyS_SalaryAgent WHERE sysResult IS NOT NULL)sql"_s).rows)
        lists.insert(r.value(0).toInt());
    QString message;
    if (!salaryformula::IsAcceptedSalaryFormula(
            formula, [&lists](int number) { return lists.contains(number); }, &message)) {
        // The message has to be set before fail, which ends the procedure.
        ctx.setOutput(u"Message"_s, message);
        ctx.fail(AgentFormulaRefused);
    }
}

// The values an element's create and correction share, checked: a fixed element's default is an amount
// or empty, an account is one the element list offers.
engine::Params elementValues(engine::ProcedureContext& ctx, int kind)
{
    // A choice left out takes its default here, 0 for the flags and 1 for Ag_Shape. editAgent
    // writes all of these columns, so its caller has to send the full set: a flag left out is
    // reset, not kept.
    engine::Params v{{u"Desc"_s, engine::args::optionalText(ctx, u"Ag_Desc"_s)},
                     {u"Slip"_s, engine::args::optionalText(ctx, u"cPayslip"_s)},
                     {u"Roll"_s, engine::args::optionalText(ctx, u"cPayroll"_s)},
                     {u"InSlip"_s, choice(ctx, u"VisibleInPaySleep"_s, 0)},
                     {u"InRoll"_s, choice(ctx, u"VisibleInPayroll"_s, 0)},
                     {u"Side"_s, choice(ctx, u"PosEffectShouldBe"_s, 0)},
                     {u"Ins"_s, choice(ctx, u"EffectedByIssiue"_s, 0)},
                     {u"Tax"_s, choice(ctx, u"EffectedByTax"_s, 0)},
                     {u"Daily"_s, choice(ctx, u"EffectedByDailyWork"_s, 0)},
                     {u"Shape"_s, choice(ctx, u"Ag_Shape"_s, 1)}};
    // The account is optional, but one that is given must exist in Accounting_Code and be tied to
    // kAgentAccountEntity through Jary.
    const QVariant account = engine::args::optionalText(ctx, u"Ag_AccCode"_s);
    if (!account.isNull() &&
        ctx.db
            .query(uR"sql(SELECT 1 FROM Accounting_Code A JOIN Jary J ON J.J_Code = A.Acc_Code
                 WHERE J.E_Code = :E AND A.Acc_Code = :Acc)sql"_s,
                   {{u"E"_s, kAgentAccountEntity}, {u"Acc"_s, account}})
            .isEmpty())
        ctx.fail(AgentFailed);
    v.insert(u"Acc"_s, account);
    const QString formula = engine::args::text(ctx, u"Ag_Formula"_s);
    if (kind == 0) {
        // A fixed element's default amount, kept as the currency text; 0 keeps none.
        const auto amount =
            formula.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(formula);
        // Only text that is no amount is refused here; an empty default has already become zero
        // and is stored as null below.
        if (!amount)
            ctx.fail(AgentFailed);
        v.insert(u"Formula"_s, amount->isZero() ? QVariant(QMetaType::fromType<QString>())
                                                : QVariant(amount->toString(-1, false)));
        // A fixed element has no formula to describe, so Persian text sent with it is dropped.
        v.insert(u"Persian"_s, QVariant(QMetaType::fromType<QString>()));
    } else {
        // An empty formula gets no exemption here, unlike an empty default amount: it goes through
        // the same test as any other.
        checkFormula(ctx, formula);
        v.insert(u"Formula"_s, formula);
        v.insert(u"Persian"_s, engine::args::text(ctx, u"Ag_PersianFormula"_s));
    }
    return v;
}

// New_SalaryAgent (AgentID, Ag_Name, Ag_Desc, cPayslip, cPayroll, VisibleInPaySleep, VisibleInPayroll,
// Ag_Type, Ag_Kind, PosEffectShouldBe, Ag_AccCode, EffectedByIssiue, EffectedByTax, EffectedByDailyWork,
// Ag_Formula, Ag_PersianFormula, Ag_Shape, Ag_IsReadOnly): the number and code are the server's; a
// program's element is never read only (only the system's are).
int newAgent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kAgentLock);
    const QString name = engine::args::text(ctx, u"Ag_Name"_s);
    if (name.isEmpty())
        ctx.fail(AgentFailed);
    // The kind is needed before the values are read, because it decides whether elementValues
    // takes Ag_Formula as an amount or as a formula.
    const int type = choice(ctx, u"Ag_Type"_s, 0), kind = choice(ctx, u"Ag_Kind"_s, 0);
    engine::Params v = elementValues(ctx, kind);
    if (!db.query(uR"sql(SELECT 1 FROM SalaryAgent WHERE Ag_Name = :N)sql"_s, {{u"N"_s, name}}).isEmpty())
        ctx.fail(AgentNameTaken);
    // The number is drawn only after the values and the name have passed. It has to lie above
    // kLastSystemAgentId, because elementCodesIn takes codes up to that number for system agents.
    const qint64 id = engine::allocateNumber(db, u"SalaryAgent"_s, kLastSystemAgentId);
    // A code has room for five digits. Number 100000 would become "{100000}", which the patterns
    // in elementCodesIn and usesAgent do not match, so formulas naming it would go unnoticed.
    if (id > 99999)
        ctx.fail(AgentFailed);
    // Number and code are tested separately, since a row may hold the code under a different
    // number; a code in a formula must lead to one element.
    if (!db.query(uR"sql(SELECT 1 FROM SalaryAgent WHERE AgentID = :Id OR Ag_LName = :L)sql"_s,
                  {{u"Id"_s, id}, {u"L"_s, agentCode(int(id))}})
             .isEmpty())
        ctx.fail(AgentCodeTaken);
    v.insert(u"Id"_s, id);
    v.insert(u"Name"_s, name);
    v.insert(u"Code"_s, agentCode(int(id)));
    v.insert(u"Type"_s, type);
    v.insert(u"Kind"_s, kind);
    // :Id also fills Ag_RowOrder, so a new element's position starts out equal to its number.
    db.exec(uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Desc, Ag_Type, Ag_Kind, Ag_Formula,
        Ag_PersianFormula, Ag_Shape, IsReadOnly, Ag_RowOrder, VisibleInPaySleep, cPayslip, VisibleInPayroll,
        cPayroll, PosEffectShouldBe, Ag_AccCode, EffectedByIssiue, EffectedByTax, EffectedByDailyWork)
        VALUES (:Id, :Name, :Code, :Desc, :Type, :Kind, :Formula, :Persian, :Shape, 0, :Id, :InSlip, :Slip,
        :InRoll, :Roll, :Side, :Acc, :Ins, :Tax, :Daily))sql"_s,
            v);
    ctx.setOutput(u"AgentID"_s, id);
    return AgentCreated;
}

// Edit_SalaryAgent (AgentID and the values of the create but name, type and kind): an element's name,
// type and kind never change.
int editAgent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kAgentLock);
    const qint64 id = ctx.param(u"AgentID"_s).toLongLong();
    // The kind comes from the stored row and not from the caller, so the new value is checked by
    // the rule the element was created under.
    const auto row =
        db.query(uR"sql(SELECT Ag_Kind FROM SalaryAgent WHERE AgentID = :Id)sql"_s, {{u"Id"_s, id}});
    if (row.isEmpty())
        ctx.fail(AgentEditMissing);
    engine::Params v = elementValues(ctx, row.rows.front().value(0).toInt());
    v.insert(u"Id"_s, id);
    db.exec(uR"sql(UPDATE SalaryAgent SET Ag_Desc = :Desc, cPayslip = :Slip, cPayroll = :Roll,
        VisibleInPaySleep = :InSlip, VisibleInPayroll = :InRoll, PosEffectShouldBe = :Side, Ag_AccCode = :Acc,
        EffectedByIssiue = :Ins, EffectedByTax = :Tax, EffectedByDailyWork = :Daily, Ag_Formula = :Formula,
        Ag_PersianFormula = :Persian, Ag_Shape = :Shape WHERE AgentID = :Id)sql"_s,
            v);
    return AgentEdited;
}

// Del_SalaryAgent (AgentID): refused while anything names the element.
int deleteAgent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kAgentLock);
    const qint64 id = ctx.param(u"AgentID"_s).toLongLong();
    const auto row = db.query(uR"sql(SELECT IsReadOnly, Ag_LName FROM SalaryAgent WHERE AgentID = :Id)sql"_s,
                              {{u"Id"_s, id}});
    // An unknown element and a read-only one get the same answer.
    if (row.isEmpty() || row.rows.front().value(0).toInt() != 0)
        ctx.fail(AgentDeleteFailed);
    // For the code {00123} the pattern is %{00123}%; braces and digits are plain characters to
    // LIKE.
    const engine::Params p{{u"Id"_s, id},
                           {u"Like"_s, u"%"_s + row.rows.front().value(1).toString() + u"%"_s}};
    // The order decides the answer, as the first hit is reported: an element both assigned and in
    // a contract gives AgentAssigned. The formula check skips the element's own row, since that
    // row is the one to be deleted.
    const std::pair<int, QString> checks[] = {
        {AgentAssigned, uR"sql(SELECT 1 FROM PersonnelAgent WHERE AgentID = :Id LIMIT 1)sql"_s},
        {AgentOnPayslip, uR"sql(SELECT 1 FROM P_Detail_Agent WHERE AgentID = :Id LIMIT 1)sql"_s},
        {AgentInFormula, uR"sql(SELECT 1 FROM SalaryAgent WHERE AgentID <> :Id AND Ag_Kind = 1
            AND Ag_Formula LIKE :Like LIMIT 1)sql"_s},
        {AgentInContract, uR"sql(SELECT 1 FROM P_AgreeAgent WHERE AgentID = :Id LIMIT 1)sql"_s},
        {AgentInContract, uR"sql(SELECT 1 FROM TmpD_Agreement WHERE AgentID = :Id LIMIT 1)sql"_s},
    };
    for (const auto& [code, sql] : checks)
        if (!db.query(sql, p).isEmpty())
            ctx.fail(code);
    db.exec(uR"sql(DELETE FROM SalaryAgent WHERE AgentID = :Id)sql"_s, p);
    return AgentDeleted;
}

// The pay elements a formula names, by their codes; system agents are not elements.
QStringList elementCodesIn(const QString& formula)
{
    // Group 1 is the bare number, compared with the system range; the whole match keeps its
    // braces, the form stored in Ag_LName. In "{00123}*2+{00123}" the code is listed once,
    // provided 123 lies above kLastSystemAgentId.
    static const QRegularExpression code(u"\\{(\\d{5})\\}"_s);
    QStringList codes;
    for (auto it = code.globalMatch(formula); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() > kLastSystemAgentId && !codes.contains(m.captured(0)))
            codes << m.captured(0);
    }
    return codes;
}

// AssignPersonnelAgent (P_Code, AgentID): the element joins the employee at its default value.
int assignAgent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kAgentLock);
    const QString employee = engine::args::text(ctx, u"P_Code"_s);
    const qint64 id = ctx.param(u"AgentID"_s).toLongLong();
    const auto agent =
        db.query(uR"sql(SELECT Ag_Kind, Ag_Formula, Ag_PersianFormula, Ag_Shape FROM SalaryAgent
        WHERE AgentID = :Id)sql"_s,
                 {{u"Id"_s, id}});
    // Only an element with Ag_Shape 1 can be assigned; any other shape is answered like an unknown
    // element.
    if (agent.isEmpty() || agent.rows.front().value(3).toInt() != 1)
        ctx.fail(AssignBadAgent);
    const engine::Params p{{u"C"_s, employee}, {u"Id"_s, id}};
    if (db.query(uR"sql(SELECT 1 FROM Personnel WHERE P_Code = :C)sql"_s, p).isEmpty())
        ctx.fail(AssignBadEmployee);
    if (!db.query(uR"sql(SELECT 1 FROM PersonnelAgent WHERE P_Code = :C AND AgentID = :Id)sql"_s, p)
             .isEmpty())
        ctx.fail(AssignAlready);
    const QString formula = agent.rows.front().value(1).toString();
    if (agent.rows.front().value(0).toInt() == 1) {
        // A formula element needs the elements it names to be assigned to the employee first. All
        // missing codes are gathered before refusing, so if {00123} and {00124} are both absent,
        // Missing holds "{00123},{00124}".
        QStringList missing;
        for (const QString& code : elementCodesIn(formula))
            if (db.query(uR"sql(SELECT 1 FROM PersonnelAgent PA JOIN SalaryAgent S ON S.AgentID = PA.AgentID
                    WHERE PA.P_Code = :C AND S.Ag_LName = :L)sql"_s,
                         {{u"C"_s, employee}, {u"L"_s, code}})
                    .isEmpty())
                missing << code;
        if (!missing.isEmpty()) {
            ctx.setOutput(u"Missing"_s, missing.join(u','));
            ctx.fail(AssignNeedsAgents);
        }
    }
    // The default is copied, not referenced: editAgent updates SalaryAgent alone, so a later
    // change of the default leaves this employee's value as it is. A fixed element without a
    // default joins with a null value.
    db.exec(uR"sql(INSERT INTO PersonnelAgent (P_Code, AgentID, PA_Vlu, PA_Desc, PA_RowOrder, IsActive)
        VALUES (:C, :Id, :V, :D, :Id, 1))sql"_s,
            {{u"C"_s, employee},
             {u"Id"_s, id},
             {u"V"_s, agent.rows.front().value(1)},
             {u"D"_s, agent.rows.front().value(2)}});
    return AgentAssignedToEmployee;
}

// RemoveAssignAgent (AgentID, P_Code): refused while a contract of the employee or another of the
// employee's formulas holds the element.
int removeAgent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kAgentLock);
    const QString employee = engine::args::text(ctx, u"P_Code"_s);
    const qint64 id = ctx.param(u"AgentID"_s).toLongLong();
    const engine::Params p{
        {u"C"_s, employee}, {u"Id"_s, id}, {u"Like"_s, u"%"_s + agentCode(int(id)) + u"%"_s}};
    if (db.query(uR"sql(SELECT 1 FROM PersonnelAgent WHERE P_Code = :C AND AgentID = :Id)sql"_s, p).isEmpty())
        ctx.fail(RemoveNotAssigned);
    // P_AgreeAgent has no employee column in this query, so the join to P_Agreement limits the
    // check to this employee's contracts; another employee's contract does not block the removal.
    if (!db.query(uR"sql(SELECT 1 FROM P_AgreeAgent G JOIN P_Agreement A ON A.AgreeID = G.AgreeID
            WHERE A.P_Code = :C AND G.AgentID = :Id LIMIT 1)sql"_s,
                  p)
             .isEmpty())
        ctx.fail(RemoveInContract);
    // Counterpart of the check in assignAgent: an element stays while another of the employee's
    // formulas names it. The element's own row is left out because it is about to go.
    if (!db.query(uR"sql(SELECT 1 FROM PersonnelAgent WHERE P_Code = :C AND AgentID <> :Id
            AND PA_Vlu LIKE :Like LIMIT 1)sql"_s,
                  p)
             .isEmpty())
        ctx.fail(RemoveUsedByFormula);
    db.exec(uR"sql(DELETE FROM PersonnelAgent WHERE P_Code = :C AND AgentID = :Id)sql"_s, p);
    return AgentRemoved;
}

// Set_PersonnelAgentValue (P_Code, AgentID, PA_Vlu, PA_Desc): a fixed element's amount (kept as the
// currency text, PA_Desc emptied) or a formula element's formula with its Persian form.
int setAgentValue(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"C"_s, engine::args::text(ctx, u"P_Code"_s)},
                             {u"Id"_s, ctx.param(u"AgentID"_s).toLongLong()}};
    // The join serves two checks at once: no row means the element is not assigned, and a row
    // brings the kind that decides how PA_Vlu is read.
    const auto row = db.query(uR"sql(SELECT S.Ag_Kind FROM PersonnelAgent PA JOIN SalaryAgent S
        ON S.AgentID = PA.AgentID WHERE PA.P_Code = :C AND PA.AgentID = :Id)sql"_s,
                              key);
    if (row.isEmpty())
        ctx.fail(AgentValueNotAssigned);
    engine::Params p = key;
    const QString value = engine::args::text(ctx, u"PA_Vlu"_s);
    if (row.rows.front().value(0).toInt() == 1) {
        checkFormula(ctx, value);
        p.insert(u"V"_s, value);
        p.insert(u"D"_s, engine::args::text(ctx, u"PA_Desc"_s));
    } else {
        const auto amount = Currency::parse(value);
        if (!amount)
            ctx.fail(AgentValueNotAnAmount);
        // Zero is stored as its text here, whereas elementValues turns a zero default into null.
        p.insert(u"V"_s, amount->toString(-1, false));
        p.insert(u"D"_s, QVariant(QMetaType::fromType<QString>()));
    }
    db.exec(
        uR"sql(UPDATE PersonnelAgent SET PA_Vlu = :V, PA_Desc = :D WHERE P_Code = :C AND AgentID = :Id)sql"_s,
        p);
    return AgentValueSet;
}

// Formula_UsesAgent (AgentID, Ag_LName[, P_Code]): one containment match of the code in the formula.
// Codes are braced and of one length, so one code never matches inside another.
int usesAgent(engine::ProcedureContext& ctx)
{
    const QString code = engine::args::text(ctx, u"Ag_LName"_s);
    // The code must be the whole text, braces included: "{00123}" passes, "123" does not. This
    // also keeps % and _ from reaching LIKE as wildcards.
    static const QRegularExpression whole(u"^\\{\\d{5}\\}$"_s);
    if (!whole.match(code).hasMatch())
        return FormulaDoesNotUseAgent;
    const QString employee = engine::args::text(ctx, u"P_Code"_s);
    const engine::Params p{{u"Id"_s, ctx.param(u"AgentID"_s).toLongLong()},
                           {u"C"_s, employee},
                           {u"Like"_s, u"%"_s + code + u"%"_s}};
    // AgentID is the element whose formula is searched, not the one searched for. Without an
    // employee its default formula is read; with one, the employee's own value, which may differ.
    const QString sql =
        employee.isEmpty()
            ? uR"sql(SELECT 1 FROM SalaryAgent WHERE AgentID = :Id AND Ag_Kind = 1 AND Ag_Formula LIKE :Like)sql"_s
            : uR"sql(SELECT 1 FROM PersonnelAgent WHERE P_Code = :C AND AgentID = :Id AND PA_Vlu LIKE :Like)sql"_s;
    return ctx.db.query(sql, p).isEmpty() ? FormulaDoesNotUseAgent : FormulaUsesAgent;
}

} // namespace

// Each query returns the columns ID and Name, so a caller can read the lists alike; a key that
// matches none of the four gives an empty string.
QString systemAgentListSql(const QString& key)
{
    if (key == QLatin1String(kJobTypesList))
        return u"SELECT Job_ID AS ID, Job_Name AS Name FROM P_JobType ORDER BY Job_ID"_s;
    if (key == QLatin1String(kWorkStatusesList))
        return u"SELECT LS_ID AS ID, LS_Name AS Name FROM P_LastStatusWork ORDER BY LS_ID"_s;
    if (key == QLatin1String(kLeaveTypesList))
        return u"SELECT L_ID AS ID, L_Name AS Name FROM P_LeaveType ORDER BY L_ID"_s;
    if (key == QLatin1String(kPayPeriodsList))
        return u"SELECT PS_ID AS ID, PS_Name AS Name FROM PaySalaryType ORDER BY PS_ID"_s;
    return {};
}

// Pads with zeros to five digits: 123 becomes "{00123}". The width is a minimum, so a longer
// number is not cut; newAgent's upper limit keeps new codes at five.
QString agentCode(int agentId)
{
    return u"{%1}"_s.arg(agentId, 5, 10, QChar(u'0'));
}

// The handlers are local to this unit, so the registry reaches them only once this has run.
void registerAgentProcedures()
{
    engine::procedures().add(u"New_SalaryAgent"_s, newAgent);
    engine::procedures().add(u"Edit_SalaryAgent"_s, editAgent);
    engine::procedures().add(u"Del_SalaryAgent"_s, deleteAgent);
    engine::procedures().add(u"AssignPersonnelAgent"_s, assignAgent);
    engine::procedures().add(u"RemoveAssignAgent"_s, removeAgent);
    engine::procedures().add(u"Set_PersonnelAgentValue"_s, setAgentValue);
    engine::procedures().add(u"Formula_UsesAgent"_s, usesAgent);
}

} // namespace server::payroll
