/*
 * Keeps a contract's life from draft to saved row. newDraft opens a header in TmpH_Agreement with
 * its elements in TmpD_Agreement, addDraftElements adds to them, and newAgreement checks the
 * draft, writes it to P_Agreement and P_AgreeAgent and deletes it; deleteDraft drops a draft
 * unused. Period, pay period, pay kind and wage are read from the draft's header, not from
 * newAgreement's parameters, so they must be stored there before it is called. The code after each
 * ctx.fail relies on that call not returning.
 */
#include "AgreementProcedures.h"

#include "PayrollServer.h"

#include "base/PayrollArithmetic.h"
#include "base/SolarDate.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// Every writer of contracts and their drafts takes this row first.
const QString kAgreementLock = u"P_Agreement.Write"_s;

// A Solar date text "yyyy/mm/dd" as its parts; false when it is no valid date.
bool solarParts(const QString& text, quint16& y, quint16& m, quint16& d)
{
    // The parts come back through the references and mean something only after a true result; the
    // chain stops at the first test that fails.
    return IsValidSolarDate(text) && SplitDateText(text.trimmed(), y, m, d) &&
           IsValidDateIn(CalendarKind::Solar, y, m, d);
}

// The Solar months of the employee with a posted salary (year x 100 + month).
QSet<int> paidMonths(engine::Connection& db, const QString& employee)
{
    // The key of 1403/07 is 1403 x 100 + 7 = 140307; a month is below 100, so two months cannot
    // share a key. newAgreement builds the same key for its lookup.
    QSet<int> paid;
    // A month counts only when the employee has a row in that payroll and the payroll's
    // Payroll_S_A_Num is above -1. The contract is not asked for, so a salary under any of the
    // employee's contracts marks the month as paid.
    const auto rows = db.query(uR"sql(
        SELECT DISTINCT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D
        JOIN PayRoll R ON R.Payroll_ID = D.P_ID
        WHERE D.P_Code = :C AND R.Payroll_S_A_Num > -1)sql"_s,
                               {{u"C"_s, employee}});
    for (const auto& r : rows.rows)
        paid.insert(r.value(0).toInt() * 100 + r.value(1).toInt());
    return paid;
}

// New_TmpHAgreeMent (P_Code[, AgreeID]): a draft for the dialog, its elements filled: a correction's
// (AgreeID given) are the contract's own, with its terms; a new contract's the employee's active elements
// at their values. RETURN_VALUE is the draft's id; -1 an unknown employee or contract.
int newDraft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString employee = engine::args::text(ctx, u"P_Code"_s);
    // A value that is absent or no number reads as 0, and 0 or less takes the new contract's path
    // below.
    const qint64 agreeId = ctx.param(u"AgreeID"_s).toLongLong();
    if (db.query(uR"sql(SELECT 1 FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, employee}}).isEmpty())
        ctx.fail(-1);
    // Taken before the id is allocated and before the contract is read, so a correction's copy is
    // not made while another holder of this lock is changing the contract.
    engine::lockNumber(db, kAgreementLock);
    const qint64 id = engine::allocateNumber(db, u"TmpH_Agreement"_s);
    // One map serves several statements, each of which names only some of its keys.
    const engine::Params p{{u"Id"_s, id}, {u"C"_s, employee}, {u"A"_s, agreeId}, {u"S"_s, db.sessionId()}};
    if (agreeId > 0) {
        // The contract must be this employee's; another employee's id is refused like an unknown
        // one.
        if (db.query(uR"sql(SELECT 1 FROM P_Agreement WHERE AgreeID = :A AND P_Code = :C)sql"_s, p).isEmpty())
            ctx.fail(-1);
        db.exec(uR"sql(INSERT INTO TmpH_Agreement (TmpAG_ID, P_Code, StartDate, EndDate, PaySalaryType,
            BaseSalaryKind, PaySalaryInKind, WorkTimeInKind, PayForOneHour, Ag_Desc, Holder_Session)
            SELECT :Id, P_Code, StartDate, EndDate, PaySalaryType, BaseSalaryKind, PaySalaryInKind,
            WorkTimeInKind, PayForOneHour, Ag_Desc, :S FROM P_Agreement WHERE AgreeID = :A)sql"_s,
                p);
        // An element stored without a value enters the draft as 0, so the draft's rows carry a
        // number.
        db.exec(uR"sql(INSERT INTO TmpD_Agreement (TmpH_AgreeID, AgentID, AgentValues)
            SELECT :Id, AgentID, COALESCE(Agent_Value, 0) FROM P_AgreeAgent WHERE AgreeID = :A)sql"_s,
                p);
        // A correction ends here: going on would add the employee's present elements to those the
        // contract was made with.
        return int(id);
    }
    // Only the id, the employee and the session are set. The terms must be filled in before
    // newAgreement, which refuses a draft without a valid period and a wage above 0.
    db.exec(uR"sql(INSERT INTO TmpH_Agreement (TmpAG_ID, P_Code, Holder_Session) VALUES (:Id, :C, :S))sql"_s,
            p);
    // PA_Vlu is text: an amount that is no number counts as 0, as the dialog showed it.
    const auto rows = db.query(
        uR"sql(SELECT AgentID, PA_Vlu FROM PersonnelAgent WHERE P_Code = :C AND IsActive = 1)sql"_s, p);
    // The amounts are stored as the raw integers of Currency, the form newAgreement later copies
    // unchanged into Agent_Value.
    for (const auto& r : rows.rows) {
        const auto amount = Currency::parse(r.value(1).toString().trimmed());
        db.exec(uR"sql(INSERT INTO TmpD_Agreement (TmpH_AgreeID, AgentID, AgentValues)
            VALUES (:Id, :Agent, :V))sql"_s,
                {{u"Id"_s, id}, {u"Agent"_s, r.value(0)}, {u"V"_s, amount ? amount->raw() : 0}});
    }
    return int(id);
}

// Del_TmpHAgreeMent (TmpAG_ID): a cancelled dialog's draft goes.
int deleteDraft(engine::ProcedureContext& ctx)
{
    // An id with no draft deletes nothing and still answers 1, so cancelling twice does no harm.
    const engine::Params p{{u"Id"_s, ctx.param(u"TmpAG_ID"_s).toLongLong()}};
    ctx.db.exec(uR"sql(DELETE FROM TmpD_Agreement WHERE TmpH_AgreeID = :Id)sql"_s, p);
    ctx.db.exec(uR"sql(DELETE FROM TmpH_Agreement WHERE TmpAG_ID = :Id)sql"_s, p);
    return 1;
}

// N_Tmp_DAgreement (TmpH_AgreeID, AgentIDs): the ticked elements join the draft at the employee's values,
// all or none. AgentIDs is a comma-separated list; AgentID alone adds one.
int addDraftElements(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 draft = ctx.param(u"TmpH_AgreeID"_s).toLongLong();
    // The employee is read from the draft, not from the caller, so the elements can only be that
    // employee's. A draft that does not exist gives an empty text and is refused next.
    const QString employee =
        db.scalar(uR"sql(SELECT P_Code FROM TmpH_Agreement WHERE TmpAG_ID = :Id)sql"_s, {{u"Id"_s, draft}})
            .toString();
    if (employee.isEmpty())
        ctx.fail(DraftElementsFailed);
    // Empty parts are dropped: "10001,,10002" gives two elements. A part of blanks alone stays and
    // fails the number test below.
    QStringList ids = engine::args::text(ctx, u"AgentIDs"_s).split(u',', Qt::SkipEmptyParts);
    if (ctx.hasParam(u"AgentID"_s))
        ids << ctx.param(u"AgentID"_s).toString();
    // A call that names no element is a failure, not a success with nothing added.
    if (ids.isEmpty())
        ctx.fail(DraftElementsFailed);
    // Each element is inserted before the next is checked, so a later refusal comes after earlier
    // inserts, and "all or none" rests on the call's transaction. It also means that "10001,10001"
    // is refused: the second pass finds the row of the first.
    for (const QString& text : ids) {
        bool ok = false;
        const int agent = text.trimmed().toInt(&ok);
        if (!ok)
            ctx.fail(DraftElementsFailed);
        const engine::Params p{{u"Id"_s, draft}, {u"C"_s, employee}, {u"A"_s, agent}};
        // Only the assignment is asked for, not IsActive as in newDraft, so an inactive element
        // can still be added by hand.
        const auto value =
            db.query(uR"sql(SELECT PA_Vlu FROM PersonnelAgent WHERE P_Code = :C AND AgentID = :A)sql"_s, p);
        // The first test also protects the read of rows.front() below, which needs at least one
        // row.
        if (value.isEmpty() ||
            !db.query(uR"sql(SELECT 1 FROM TmpD_Agreement WHERE TmpH_AgreeID = :Id AND AgentID = :A)sql"_s, p)
                 .isEmpty())
            ctx.fail(DraftElementsFailed);
        // As in newDraft, a value that is no amount, such as a formula, goes in as 0.
        const auto amount = Currency::parse(value.rows.front().value(0).toString().trimmed());
        db.exec(uR"sql(INSERT INTO TmpD_Agreement (TmpH_AgreeID, AgentID, AgentValues)
            VALUES (:Id, :A, :V))sql"_s,
                {{u"Id"_s, draft}, {u"A"_s, agent}, {u"V"_s, amount ? amount->raw() : 0}});
    }
    return DraftElementsAdded;
}

// The pay kind a contract type's id carries; an empty text for the users' own types.
QString kindOfType(int type)
{
    // Only the three built-in types bind the pay kind. For the rest newAgreement takes the empty
    // answer as "no demand" and accepts any of the three kinds.
    switch (type) {
    case kContractHourly:
        return u"H"_s;
    case kContractDaily:
        return u"D"_s;
    case kContractMonthly:
        return u"M"_s;
    default:
        return {};
    }
}

// Reads a parameter as a whole number from 0 to 1,000,000,000, a range that fits an int, so the
// cast at the end loses nothing. 30 passes; 7.5 and -1 are refused with AgreementFailed. The flags
// are read through it too, where any number but 0 means yes.
int intParam(engine::ProcedureContext& ctx, const QString& name)
{
    const double d = engine::args::real(ctx, name, AgreementFailed);
    if (d != std::floor(d) || d < 0 || d > 1e9)
        ctx.fail(AgreementFailed);
    return int(d);
}

// New_Agreement (TmpAg_ID, Ag_Num, Ag_Type, CreateDate, JobType, JobLocation, InsuranceAble,
// InsurancePercent, InsurancePercent_Karfarma, BasePriceInsurance, InsuranceTakhfif, TaxAble,
// NuOfDayWorkInMount, NuOfHourForCalcOverTime, MaxLeaveInAgree_D, MaxLeaveInAgree_H[, AgreeID]): the draft
// becomes a contract; with AgreeID the contract is corrected in place, keeping its id and number, so its
// payroll rows stay linked and a refusal leaves it as it was. The derived hourly rate is the server's.
int newAgreement(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Held from before the first read: the free number, the overlap test and MAX(AgreeID) + 1 are
    // true at the insert only while no other holder of the lock writes between them.
    engine::lockNumber(db, kAgreementLock);
    const qint64 draft = ctx.param(u"TmpAg_ID"_s).toLongLong();
    // 0 means a new contract. The overlap test leaves out the contract with this id, so a
    // correction does not collide with its own old period.
    const qint64 correcting = ctx.param(u"AgreeID"_s).toLongLong();
    const auto header = db.query(uR"sql(SELECT P_Code, StartDate, EndDate, PaySalaryType, BaseSalaryKind,
        PaySalaryInKind, WorkTimeInKind FROM TmpH_Agreement WHERE TmpAG_ID = :Id)sql"_s,
                                 {{u"Id"_s, draft}});
    if (header.isEmpty())
        ctx.fail(AgreementNoDraft);
    // A reference into header, which must stay alive as long as h is read, down to the map of
    // values.
    const auto& h = header.rows.front();
    const QString employee = h.value(0).toString().trimmed();
    const auto person = db.query(
        uR"sql(SELECT P_IsActice, P_FWDate, P_EDate, P_LastAgreeID FROM Personnel WHERE P_Code = :C)sql"_s,
        {{u"C"_s, employee}});
    if (person.isEmpty())
        ctx.fail(AgreementBadEmployee);
    // A pay period that is NULL in the draft matches no row and gets the same answer as an unknown
    // one.
    if (db.query(uR"sql(SELECT 1 FROM PaySalaryType WHERE PS_ID = :Id)sql"_s, {{u"Id"_s, h.value(3)}})
            .isEmpty())
        ctx.fail(AgreementBadPayPeriod);

    // The period: whole Solar months, the start before the end.
    const QString start = h.value(1).toString().trimmed(), end = h.value(2).toString().trimmed();
    quint16 sy = 0, sm = 0, sd = 0, ey = 0, em = 0, ed = 0;
    // The start must be the first day of a month and the end the last day of one: 1403/01/01 to
    // 1403/06/31 passes, while an end of 1403/06/30 is refused because month 6 has 31 days. The
    // texts compare as dates because the year comes first and the parts have fixed widths.
    if (!solarParts(start, sy, sm, sd) || !solarParts(end, ey, em, ed) || sd != 1 ||
        ed != DaysInMonthOf(CalendarKind::Solar, ey, em) || start >= end)
        ctx.fail(AgreementFailed);

    // Both ids must exist in their lists; they are checked here, before anything is written.
    const int type = intParam(ctx, u"Ag_Type"_s);
    const int job = intParam(ctx, u"JobType"_s);
    if (db.query(uR"sql(SELECT 1 FROM P_Ag_Type WHERE Type_ID = :Id)sql"_s, {{u"Id"_s, type}}).isEmpty() ||
        db.query(uR"sql(SELECT 1 FROM P_JobType WHERE Job_ID = :Id)sql"_s, {{u"Id"_s, job}}).isEmpty())
        ctx.fail(AgreementFailed);
    // Read as optional but required all the same: a null location is refused together with a bad
    // date.
    const QVariant location = engine::args::optionalText(ctx, u"JobLocation"_s);
    const QString createDate = engine::args::text(ctx, u"CreateDate"_s);
    if (location.isNull() || !IsValidSolarDate(createDate))
        ctx.fail(AgreementFailed);

    // Insurance: two shares of at most 30 percent together, both given when the pay is insured.
    const bool insured = intParam(ctx, u"InsuranceAble"_s) != 0;
    // Both shares are parsed even when the pay is not insured, so a malformed one is refused in
    // either case; for uninsured pay valid ones are then replaced by 0. For insured pay 7 and 23
    // make 30 and pass, 8 and 23 make 31 and are refused, and so is a share of 0 beside any other.
    int employeeShare = intParam(ctx, u"InsurancePercent"_s);
    int employerShare = intParam(ctx, u"InsurancePercent_Karfarma"_s);
    if (!insured)
        employeeShare = employerShare = 0;
    else if (employeeShare <= 0 || employerShare <= 0 ||
             employeeShare + employerShare > ::payroll::kInsuranceMaxPercent)
        ctx.fail(AgreementFailed);
    // 0 is accepted, a negative base is not, whether or not the pay is insured.
    const qint64 insuranceBase = engine::args::money(ctx, u"BasePriceInsurance"_s, AgreementFailed);
    if (insuranceBase < 0)
        ctx.fail(AgreementFailed);

    // The pay kind follows the type; the hourly rate is derived here, whatever the caller computed.
    const QString kind = h.value(4).toString().trimmed();
    // A built-in type must agree with the kind in the draft: kContractDaily with kind "M" is
    // refused. A type of the users' own goes with "M", "D" or "H".
    const QString typeKind = kindOfType(type);
    if ((!typeKind.isEmpty() && kind != typeKind) || (kind != u"M"_s && kind != u"D"_s && kind != u"H"_s))
        ctx.fail(AgreementFailed);
    const Currency wage = Currency::fromRaw(h.value(5).toLongLong());
    int minutesPerDay = h.value(6).toInt();
    int workingDays = 0, baseHours = 0, leaveDays = 0, leaveMinutes = 0;
    // Empty stands for "no rate can be made"; the three branches share the one refusal after them.
    std::optional<Currency> hourly;
    // Only a monthly contract reads these four parameters; for the other kinds they stay 0 and are
    // not checked.
    if (kind == u"M"_s) {
        workingDays = intParam(ctx, u"NuOfDayWorkInMount"_s);
        baseHours = intParam(ctx, u"NuOfHourForCalcOverTime"_s);
        leaveDays = intParam(ctx, u"MaxLeaveInAgree_D"_s);
        leaveMinutes = intParam(ctx, u"MaxLeaveInAgree_H"_s);
        // The rate comes from the wage and the base hours alone. The minutes per day and working
        // days do not enter it but must be above 0, so the rate is cleared when one is not, which
        // leads to the common refusal.
        hourly = ::payroll::monthlyHourlyRate(wage, baseHours);
        if (minutesPerDay <= 0 || workingDays <= 0)
            hourly.reset();
    } else if (kind == u"D"_s) {
        // The daily wage is divided by the draft's minutes per day; no monthly figure takes part.
        hourly = ::payroll::dailyHourlyRate(wage, minutesPerDay);
    } else {
        // The wage is already the rate. The stored 1 keeps WorkTimeInKind from being 0, which a
        // later correction would read as an incomplete contract.
        minutesPerDay = 1;
        hourly = wage;
    }
    // Must stay ahead of the map of values, which dereferences hourly without a test.
    if (wage.raw() <= 0 || !hourly)
        ctx.fail(AgreementFailed);

    // The number: a typed number is taken under the lock; a correction keeps its own.
    qint64 number = 0;
    // A correction skips the checks of the other branch: the employee may have left, and the
    // latest contract may have unpaid months. Ag_Num is not read at all.
    if (correcting > 0) {
        const auto old = db.query(uR"sql(SELECT Ag_Num, P_Code, WorkTimeInKind, PayForOneHour FROM P_Agreement
            WHERE AgreeID = :A)sql"_s,
                                  {{u"A"_s, correcting}});
        // The draft's employee must own the contract, or one employee's draft could overwrite
        // another's contract.
        if (old.isEmpty() || old.rows.front().value(1).toString().trimmed() != employee)
            ctx.fail(AgreementFailed);
        number = old.rows.front().value(0).toLongLong();
        const engine::Params a{{u"A"_s, correcting}};
        // Any work summary under the contract blocks the correction, paid or not and complete or
        // not.
        if (!db.query(uR"sql(SELECT 1 FROM P_Summery_Work WHERE AgreeID = :A LIMIT 1)sql"_s, a).isEmpty())
            ctx.fail(AgreementCorrectionHasWork);
        // A contract counts as complete when both its working time and its hourly rate are set:
        // 480 minutes with a rate of 0 is incomplete. An incomplete one can be corrected even with
        // salaries under it.
        const bool complete =
            old.rows.front().value(2).toLongLong() != 0 && old.rows.front().value(3).toLongLong() != 0;
        if (complete &&
            !db.query(uR"sql(SELECT 1 FROM P_Detail WHERE AgreeID = :A LIMIT 1)sql"_s, a).isEmpty())
            ctx.fail(AgreementCorrectionHasSalaries);
    } else {
        bool ok = false;
        // The ok flag is needed because a text that is no number also converts to 0.
        number = engine::args::text(ctx, u"Ag_Num"_s).toLongLong(&ok);
        if (!ok || number <= 0 || number > engine::kMaxDocumentNumber)
            ctx.fail(AgreementFailed);
        // The number must be free across all employees, not just for this one.
        if (!db.query(uR"sql(SELECT 1 FROM P_Agreement WHERE Ag_Num = :N)sql"_s, {{u"N"_s, number}})
                 .isEmpty())
            ctx.fail(AgreementNumberTaken);
        const auto& p = person.rows.front();
        // The employee must be active and have no end of work (P_FWDate) recorded; either one is
        // enough to refuse.
        if (p.value(0).toInt() == 0 || !p.value(1).toString().trimmed().isEmpty())
            ctx.fail(AgreementEmployeeLeft);
        // An employee with no start of work recorded passes; otherwise the contract may begin on
        // that day but not before.
        const QString employed = p.value(2).toString().trimmed();
        if (!employed.isEmpty() && start < employed)
            ctx.fail(AgreementFailed);
        // Every month of the latest contract must be paid before the next one begins.
        const auto latest = db.query(uR"sql(SELECT StartDate, EndDate FROM P_Agreement
            WHERE AgreeID = :A AND P_Code = :C)sql"_s,
                                     {{u"A"_s, p.value(3)}, {u"C"_s, employee}});
        // With no latest contract, or one that is gone, there is nothing to be paid and the check
        // is skipped.
        if (!latest.isEmpty()) {
            const auto months =
                ::payroll::contractMonths(latest.rows.front().value(0).toString(),
                                          latest.rows.front().value(1).toString(), {9999, 12}, {});
            const QSet<int> paid = paidMonths(db, employee);
            // One unpaid month is enough to refuse. Were the latest contract 1403/01 to 1403/03,
            // the keys 140301, 140302 and 140303 would all have to be in the set.
            for (const ::payroll::SolarMonth& m : months)
                if (!paid.contains(m.year * 100 + m.month))
                    ctx.fail(AgreementLatestUnpaid);
        }
    }
    // Periods of one employee never share a day (texts "yyyy/mm/dd" order as the dates do).
    if (!db.query(uR"sql(SELECT 1 FROM P_Agreement WHERE P_Code = :C AND AgreeID <> :A
            AND StartDate <= :E AND EndDate >= :S LIMIT 1)sql"_s,
                  {{u"C"_s, employee}, {u"A"_s, correcting}, {u"S"_s, start}, {u"E"_s, end}})
             .isEmpty())
        ctx.fail(AgreementOverlaps);

    // The lock makes MAX + 1 unique. An id is used again if the contract with the greatest one has
    // been deleted.
    const qint64 id =
        correcting > 0
            ? correcting
            : db.scalar(uR"sql(SELECT COALESCE(MAX(AgreeID), 0) + 1 FROM P_Agreement)sql"_s).toLongLong();
    const bool monthly = kind == u"M"_s;
    // Shared by the update and the insert. TaxAble is read while the map is built, so its refusal
    // still comes before the first write.
    const engine::Params values{
        {u"Id"_s, id},
        {u"Num"_s, number},
        {u"C"_s, employee},
        {u"Type"_s, type},
        {u"Created"_s, createDate},
        {u"S"_s, start},
        {u"E"_s, end},
        {u"Job"_s, job},
        {u"Loc"_s, location},
        {u"Period"_s, h.value(3)},
        {u"Kind"_s, kind},
        {u"Wage"_s, wage.raw()},
        {u"Minutes"_s, minutesPerDay},
        {u"Hourly"_s, hourly->raw()},
        {u"Days"_s, monthly ? workingDays : 0},
        {u"Base"_s, monthly ? baseHours : 0},
        {u"LeaveD"_s, monthly ? leaveDays : 0},
        {u"LeaveH"_s, monthly ? leaveMinutes : 0},
        {u"Insured"_s, insured ? 1 : 0},
        {u"Share"_s, employeeShare},
        {u"Employer"_s, employerShare},
        {u"InsBase"_s, insuranceBase},
        {u"Tax"_s, intParam(ctx, u"TaxAble"_s) != 0 ? 1 : 0},
    };
    if (correcting > 0) {
        // Ag_Num, P_Code and Ag_Desc are not in the list and stay as they were. InsuranceTakhfif
        // is written as 0 here and in the insert, whatever the caller sent.
        db.exec(uR"sql(UPDATE P_Agreement SET Ag_Type = :Type, CreateDate = :Created, StartDate = :S,
            EndDate = :E, JobType = :Job, JobLocation = :Loc, PaySalaryType = :Period, BaseSalaryKind = :Kind,
            PaySalaryInKind = :Wage, WorkTimeInKind = :Minutes, PayForOneHour = :Hourly,
            NuOfDayWorkInMount = :Days, NuOfHourForCalcOverTime = :Base, MaxLeaveInAgree_D = :LeaveD,
            MaxLeaveInAgree_H = :LeaveH, InsuranceAble = :Insured, InsurancePercent = :Share,
            InsurancePercentKarfarma = :Employer, BasePriceInsurance = :InsBase, InsuranceTakhfif = 0,
            TaxAble = :Tax WHERE AgreeID = :Id)sql"_s,
                values);
        // The old elements go first, so that the copy below replaces the set instead of adding to
        // it.
        db.exec(uR"sql(DELETE FROM P_AgreeAgent WHERE AgreeID = :Id)sql"_s, {{u"Id"_s, id}});
    } else {
        db.exec(uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, CreateDate, StartDate,
            EndDate, JobType, JobLocation, PaySalaryType, BaseSalaryKind, PaySalaryInKind, WorkTimeInKind,
            PayForOneHour, NuOfDayWorkInMount, NuOfHourForCalcOverTime, MaxLeaveInAgree_D, MaxLeaveInAgree_H,
            InsuranceAble, InsurancePercent, InsurancePercentKarfarma, BasePriceInsurance, InsuranceTakhfif,
            TaxAble, Ag_Desc) VALUES (:Id, :Num, :C, :Type, :Created, :S, :E, :Job, :Loc, :Period, :Kind,
            :Wage, :Minutes, :Hourly, :Days, :Base, :LeaveD, :LeaveH, :Insured, :Share, :Employer, :InsBase,
            0, :Tax, NULL))sql"_s,
                values);
        // The next new contract's check for unpaid months starts from this column. A correction
        // leaves it alone, as the id does not change.
        db.exec(uR"sql(UPDATE Personnel SET P_LastAgreeID = :Id WHERE P_Code = :C)sql"_s,
                {{u"Id"_s, id}, {u"C"_s, employee}});
    }
    // Runs for a new contract and a correction alike, and must come before the draft's rows are
    // deleted.
    db.exec(uR"sql(INSERT INTO P_AgreeAgent (AgreeID, AgentID, Agent_Value)
        SELECT :Id, AgentID, AgentValues FROM TmpD_Agreement WHERE TmpH_AgreeID = :T)sql"_s,
            {{u"Id"_s, id}, {u"T"_s, draft}});
    // The draft is used up: sending the same id again answers AgreementNoDraft.
    db.exec(uR"sql(DELETE FROM TmpD_Agreement WHERE TmpH_AgreeID = :T)sql"_s, {{u"T"_s, draft}});
    db.exec(uR"sql(DELETE FROM TmpH_Agreement WHERE TmpAG_ID = :T)sql"_s, {{u"T"_s, draft}});
    ctx.setOutput(u"AgreeID"_s, id);
    return AgreementSaved;
}

// Next_AgreeNum: the number the dialog shows; the one it sends is checked again under the lock.
int nextNumber(engine::ProcedureContext& ctx)
{
    // No lock is taken, so two dialogs may show the same number; the one saved second gets
    // AgreementNumberTaken.
    ctx.setOutput(u"Ag_Num"_s, proposedAgreementNumber(ctx.db));
    return 1;
}

} // namespace

qint64 proposedAgreementNumber(engine::Connection& db)
{
    // MAX over an empty table is NULL, which gives kFirstAgreementNumber. With 100250 as the
    // greatest the answer is 100251; gaps below are not filled, and a high typed number moves
    // later proposals up.
    const QVariant greatest = db.scalar(uR"sql(SELECT MAX(Ag_Num) FROM P_Agreement)sql"_s);
    return greatest.isNull() ? kFirstAgreementNumber : greatest.toLongLong() + 1;
}

void registerAgreementProcedures()
{
    // The texts are the names callers use, odd spellings included, so changing one breaks its
    // callers.
    engine::procedures().add(u"New_TmpHAgreeMent"_s, newDraft);
    engine::procedures().add(u"Del_TmpHAgreeMent"_s, deleteDraft);
    engine::procedures().add(u"N_Tmp_DAgreement"_s, addDraftElements);
    engine::procedures().add(u"New_Agreement"_s, newAgreement);
    engine::procedures().add(u"Next_AgreeNum"_s, nextNumber);
}

} // namespace server::payroll
