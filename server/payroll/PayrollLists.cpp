/*
 * Serves create, edit and delete for six small lists through three shared functions, each driven
 * by a ListSpec that names the table, columns, parameters and answers. registerPayrollLists binds
 * every spec to its three procedure names. A call then locks the list's table by name, checks the
 * input and builds its SQL from the spec's names, while the caller's values are only bound. Adding
 * a list means adding a spec; the functions change only for a new kind of rule.
 */
#include "PayrollLists.h"

#include "PayrollServer.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// A refusal of a delete: the statement yields a row while the item is in use; the item's id is :Id.
struct DeleteCheck {
    // The answer when sql finds a row. Several checks of a list may share one code, as the job
    // types' last two do.
    int code;
    QString sql;
};

// One list: its table and columns (program-made names, never input), its procedures' parameters and the
// delete's checks in their order.
struct ListSpec {
    QString table;
    QString idColumn;
    QString nameColumn;
    QString createProcedure;
    QString editProcedure;
    QString deleteProcedure;
    // Kept apart from idColumn because the two can differ: a work status is deleted by LSW_ID but
    // edited by LS_ID.
    QString deleteParam;
    // Parameter -> column of the values a create and a correction write; the first is the name.
    std::vector<std::pair<QString, QString>> values;
    // Columns whose value is required besides the name (a text not blank, money not 0).
    QStringList required;
    // Holds column names, as required does, not parameter names. A column listed here is read as
    // an amount, the others as text.
    QStringList moneyColumns;
    // Each list has its own answers for a delete, while create and edit share the ListItem codes.
    int deleted;
    int deleteFailed;
    std::vector<DeleteCheck> checks;
    std::vector<int> fixedIds; // rows the system relies on, never deleted
};

// Built once, at the first call, and not changed after. The registered procedures keep references
// to its elements, so it must remain static and must not grow or be reordered later.
const std::vector<ListSpec>& lists()
{
    static const std::vector<ListSpec> specs{
        {u"P_LeaveType"_s,
         u"L_ID"_s,
         u"L_Name"_s,
         u"New_LeaveType"_s,
         u"Edit_LeaveType"_s,
         u"Del_LeaveType"_s,
         u"L_ID"_s,
         {{u"L_Name"_s, u"L_Name"_s}, {u"L_Desc"_s, u"L_Desc"_s}},
         {},
         {},
         LeaveTypeDeleted,
         LeaveTypeDeleteFailed,
         {},
         {}},
        {u"P_JobType"_s,
         u"Job_ID"_s,
         u"Job_Name"_s,
         u"New_JobType"_s,
         u"Edit_JobType"_s,
         u"Del_JobType"_s,
         u"Job_ID"_s,
         {{u"Job_Name"_s, u"Job_Name"_s}, {u"baseSalary"_s, u"baseSalary"_s}},
         {u"baseSalary"_s},
         {u"baseSalary"_s},
         JobTypeDeleted,
         JobTypeDeleteFailed,
         {{JobTypeHasActiveEmployees, uR"sql(
              SELECT 1 FROM P_Agreement A JOIN Personnel P ON P.P_Code = A.P_Code
              WHERE A.JobType = :Id AND P.P_IsActice = 1 LIMIT 1)sql"_s},
          {JobTypeDeleteFailed, uR"sql(SELECT 1 FROM P_Agreement WHERE JobType = :Id LIMIT 1)sql"_s},
          {JobTypeDeleteFailed, uR"sql(SELECT 1 FROM P_TaskSchedul WHERE Job_ID = :Id LIMIT 1)sql"_s}},
         {}},
        {u"P_LastStatusWork"_s,
         u"LS_ID"_s,
         u"LS_Name"_s,
         u"New_LastWork"_s,
         u"Edit_LastWork"_s,
         u"Del_LastStatuesWork"_s,
         u"LSW_ID"_s,
         {{u"_LastWorkName"_s, u"LS_Name"_s}, {u"_LastWorkDesc"_s, u"LS_Desc"_s}},
         {},
         {},
         WorkStatusDeleted,
         WorkStatusDeleteFailed,
         {{WorkStatusInUse, uR"sql(SELECT 1 FROM Personnel WHERE P_LastWorkStatus = :Id LIMIT 1)sql"_s}},
         {kWorkStatusWorking, kWorkStatusLeft}},
        {u"PaySalaryType"_s,
         u"PS_ID"_s,
         u"PS_Name"_s,
         u"New_PaySalary"_s,
         u"Edit_PaySalary"_s,
         u"Del_PaySalary"_s,
         u"PS_ID"_s,
         {{u"Name"_s, u"PS_Name"_s}, {u"PS_Desc"_s, u"PS_Desc"_s}, {u"PS_Unit"_s, u"PS_Unit"_s}},
         {u"PS_Unit"_s},
         {},
         PayPeriodDeleted,
         PayPeriodDeleteFailed,
         {{PayPeriodInUse, uR"sql(SELECT 1 FROM P_Agreement WHERE PaySalaryType = :Id LIMIT 1)sql"_s},
          {PayPeriodInUse, uR"sql(SELECT 1 FROM TmpH_Agreement WHERE PaySalaryType = :Id LIMIT 1)sql"_s}},
         {}},
        {u"P_Ag_Type"_s,
         u"Type_ID"_s,
         u"Type_Name"_s,
         u"New_AgType"_s,
         u"Edit_AgType"_s,
         u"Del_AgType"_s,
         u"Type_ID"_s,
         {{u"Type_Name"_s, u"Type_Name"_s}, {u"Type_Desc"_s, u"Type_Desc"_s}},
         {},
         {},
         ContractTypeDeleted,
         ContractTypeDeleteFailed,
         {{ContractTypeInUse, uR"sql(SELECT 1 FROM P_Agreement WHERE Ag_Type = :Id LIMIT 1)sql"_s}},
         {kContractHourly, kContractDaily, kContractMonthly}},
        {u"P_Rates"_s,
         u"Rates_ID"_s,
         u"Rates_Name"_s,
         u"New_Rate"_s,
         u"Edit_Rate"_s,
         u"Del_Rate"_s,
         u"Rates_ID"_s,
         {{u"Rates_Name"_s, u"Rates_Name"_s}, {u"Rates_Desc"_s, u"Rates_Desc"_s}},
         {},
         {},
         RateDeleted,
         RateDeleteFailed,
         {},
         {}},
    };
    return specs;
}

// The values of a create or a correction, checked: the name and the required values present.
engine::Params listValues(engine::ProcedureContext& ctx, const ListSpec& spec)
{
    // Keyed by column, not by parameter: the work status's _LastWorkName is found under LS_Name.
    engine::Params values;
    for (const auto& [param, column] : spec.values) {
        if (spec.moneyColumns.contains(column)) {
            const qint64 amount = engine::args::money(ctx, param);
            // For a required amount 0 and less are refused; one not listed as required would be
            // stored as it came.
            if (amount <= 0 && spec.required.contains(column))
                ctx.fail(ListItemFailed);
            values.insert(column, amount);
            continue;
        }
        // A blank text becomes null. That refuses a name or a required column, and is stored as
        // NULL in an optional one such as L_Desc.
        const QVariant text = engine::args::textOrNull(ctx.param(param));
        if (text.isNull() && (column == spec.nameColumn || spec.required.contains(column)))
            ctx.fail(ListItemFailed);
        values.insert(column, text);
    }
    return values;
}

// Refuses a name that another row of the list has. An edit passes its own id, so an item may keep
// its name; a create has no id yet and passes -1. Must be called under the table's lock, or two
// calls could both find the name free.
void refuseTakenName(engine::ProcedureContext& ctx, const ListSpec& spec, const QVariant& name,
                     const QVariant& exceptId)
{
    const bool taken = !ctx.db
                            .query(u"SELECT 1 FROM %1 WHERE %2 = :Name AND %3 <> :Id"_s.arg(
                                       spec.table, spec.nameColumn, spec.idColumn),
                                   {{u"Name"_s, name}, {u"Id"_s, exceptId}})
                            .isEmpty();
    if (taken)
        ctx.fail(ListItemNameTaken);
}

int createItem(engine::ProcedureContext& ctx, const ListSpec& spec)
{
    // One lock for each table, such as "P_JobType.Write", taken before the name check and the
    // search for the greatest id, so both still hold at the insert.
    engine::lockNumber(ctx.db, spec.table + u".Write"_s);
    const engine::Params values = listValues(ctx, spec);
    refuseTakenName(ctx, spec, values.value(spec.nameColumn), -1);
    const qint64 greatest =
        ctx.db.scalar(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(spec.idColumn, spec.table)).toLongLong();
    // One past the greatest id, but not below kFirstListId. The id of a deleted last item is given
    // out again.
    const qint64 id = std::max<qint64>(greatest + 1, kFirstListId);
    QStringList columns{spec.idColumn}, marks{u":Id"_s};
    engine::Params bound{{u"Id"_s, id}};
    int n = 0;
    // Columns, marks and bound values must keep one order, so n grows only after both uses. The
    // job types give "INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (:Id, :V0,
    // :V1)".
    for (const auto& [param, column] : spec.values) {
        columns << column;
        marks << u":V%1"_s.arg(n);
        bound.insert(u"V%1"_s.arg(n++), values.value(column));
    }
    ctx.db.exec(
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(spec.table, columns.join(u", "_s), marks.join(u", "_s)),
        bound);
    // The new id goes back under the name of the id column, the same name an edit expects it by.
    ctx.setOutput(spec.idColumn, id);
    return ListItemSaved;
}

int editItem(engine::ProcedureContext& ctx, const ListSpec& spec)
{
    engine::lockNumber(ctx.db, spec.table + u".Write"_s);
    const QVariant id = ctx.param(spec.idColumn);
    // Checked first because an UPDATE that matches no row would otherwise pass as saved.
    if (ctx.db.query(u"SELECT 1 FROM %1 WHERE %2 = :Id"_s.arg(spec.table, spec.idColumn), {{u"Id"_s, id}})
            .isEmpty())
        ctx.fail(ListItemFailed);
    const engine::Params values = listValues(ctx, spec);
    refuseTakenName(ctx, spec, values.value(spec.nameColumn), id);
    QStringList sets;
    engine::Params bound{{u"Id"_s, id}};
    int n = 0;
    // Every column of the spec is written, so an optional text sent blank clears the old one. The
    // leave types give "UPDATE P_LeaveType SET L_Name = :V0, L_Desc = :V1 WHERE L_ID = :Id".
    for (const auto& [param, column] : spec.values) {
        sets << u"%1 = :V%2"_s.arg(column).arg(n);
        bound.insert(u"V%1"_s.arg(n++), values.value(column));
    }
    ctx.db.exec(u"UPDATE %1 SET %2 WHERE %3 = :Id"_s.arg(spec.table, sets.join(u", "_s), spec.idColumn),
                bound);
    return ListItemSaved;
}

int deleteItem(engine::ProcedureContext& ctx, const ListSpec& spec)
{
    engine::lockNumber(ctx.db, spec.table + u".Write"_s);
    const QVariant id = ctx.param(spec.deleteParam);
    // The rows the system relies on are refused before any query, with the same answer as an id
    // that does not exist.
    if (std::find(spec.fixedIds.begin(), spec.fixedIds.end(), id.toInt()) != spec.fixedIds.end())
        ctx.fail(spec.deleteFailed);
    if (ctx.db.query(u"SELECT 1 FROM %1 WHERE %2 = :Id"_s.arg(spec.table, spec.idColumn), {{u"Id"_s, id}})
            .isEmpty())
        ctx.fail(spec.deleteFailed);
    // The first check that finds a row decides the answer, so the narrow ones stand first: a job
    // type in an active employee's contract answers JobTypeHasActiveEmployees, though the next
    // check would match it too.
    for (const DeleteCheck& check : spec.checks)
        if (!ctx.db.query(check.sql, {{u"Id"_s, id}}).isEmpty())
            ctx.fail(check.code);
    ctx.db.exec(u"DELETE FROM %1 WHERE %2 = :Id"_s.arg(spec.table, spec.idColumn), {{u"Id"_s, id}});
    return spec.deleted;
}

} // namespace

void registerPayrollLists()
{
    // The loop variable must stay a reference: the lambdas capture it, and a copy would be gone by
    // the time a procedure is called.
    for (const ListSpec& spec : lists()) {
        engine::procedures().add(spec.createProcedure,
                                 [&spec](engine::ProcedureContext& ctx) { return createItem(ctx, spec); });
        engine::procedures().add(spec.editProcedure,
                                 [&spec](engine::ProcedureContext& ctx) { return editItem(ctx, spec); });
        engine::procedures().add(spec.deleteProcedure,
                                 [&spec](engine::ProcedureContext& ctx) { return deleteItem(ctx, spec); });
    }
}

} // namespace server::payroll
