/*
 * Deletes a contract with all that hangs on it, or one month's work summary, unless a salary
 * depends on it. Both procedures make their checks before the first delete. They differ in what
 * blocks them: any P_Detail row for a contract, only a posted payroll for a summary.
 */
#include "ContractProcedures.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// Del_AgreeMent (AgreeID): the contract goes with its elements and work summaries; the employee's latest
// contract becomes the newest one left.
int delAgreement(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Taken before the reads, as the employee's row in Personnel is rewritten at the end.
    engine::lockNumber(db, u"Personnel.Write"_s);
    const engine::Params p{{u"Id"_s, ctx.param(u"AgreeID"_s).toLongLong()}};
    const QString employee =
        db.scalar(uR"sql(SELECT P_Code FROM P_Agreement WHERE AgreeID = :Id)sql"_s, p).toString();
    if (employee.isEmpty())
        ctx.fail(AgreementDeleteFailed);
    // Payroll_S_A_Num is not looked at, so a salary row not yet posted blocks the deletion too.
    if (!db.query(uR"sql(SELECT 1 FROM P_Detail WHERE AgreeID = :Id LIMIT 1)sql"_s, p).isEmpty())
        ctx.fail(AgreementHasSalaries);
    db.exec(uR"sql(DELETE FROM P_AgreeAgent WHERE AgreeID = :Id)sql"_s, p);
    db.exec(uR"sql(DELETE FROM P_Summery_Work WHERE AgreeID = :Id)sql"_s, p);
    db.exec(uR"sql(DELETE FROM P_Agreement WHERE AgreeID = :Id)sql"_s, p);
    // Worked out afresh whichever contract went: of 4, 7 and 9, deleting 9 leaves 7 and deleting 4
    // leaves 9. With none left MAX gives NULL.
    db.exec(uR"sql(UPDATE Personnel SET P_LastAgreeID =
        (SELECT MAX(AgreeID) FROM P_Agreement WHERE P_Code = :C) WHERE P_Code = :C)sql"_s,
            {{u"C"_s, employee}});
    return AgreementDeleted;
}

// Del_PSummery (P_Code, PS_Year, PS_Mount, AgreeID): a month already paid keeps the work its salary was
// computed from.
int delSummary(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params p{{u"C"_s, ctx.param(u"P_Code"_s).toString().trimmed()},
                           {u"Y"_s, ctx.param(u"PS_Year"_s).toInt()},
                           {u"M"_s, ctx.param(u"PS_Mount"_s).toInt()},
                           {u"A"_s, ctx.param(u"AgreeID"_s).toLongLong()}};
    if (!db.query(uR"sql(
            SELECT 1 FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
            WHERE D.P_Code = :C AND D.AgreeID = :A AND R.PayRoll_Year = :Y AND R.Payroll_Month = :M
            AND R.Payroll_S_A_Num > -1 LIMIT 1)sql"_s,
                  p)
             .isEmpty())
        ctx.fail(SummaryMonthPaid);
    // A summary that does not exist deletes nothing and still answers SummaryDeleted.
    db.exec(uR"sql(DELETE FROM P_Summery_Work
        WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
            p);
    return SummaryDeleted;
}

} // namespace

void registerContractProcedures()
{
    engine::procedures().add(u"Del_AgreeMent"_s, delAgreement);
    engine::procedures().add(u"Del_PSummery"_s, delSummary);
}

} // namespace server::payroll
