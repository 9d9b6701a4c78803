/*
 * Creates and deletes employees together with the detail accounts they hold under the personnel
 * headings of AutoCode, and opens a missing account on demand. Creation allocates a code under the
 * Personnel.Write lock, inserts the employee and then walks the headings, linking either an
 * account of the party or shareholder he is made from or a fresh child account. Deletion takes the
 * same lock, lets voucher lines and the registered usage checks refuse, and only then removes
 * links, accounts and row. Refusals go through ctx.fail and rely on the surrounding transaction to
 * discard what was written before them.
 */
#include "PersonnelProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

// The personnel headings of AutoCode an employee gets an account under, in their order; unset ones are
// skipped. The salaries payable heading is the one the salary is paid from and the statement reads.
QStringList personnelHeadings(engine::Connection& db)
{
    // Only the row with the lowest R_ID counts. With AutoCode empty the list stays empty, and
    // New_Personnel then makes an employee with no accounts at all.
    const auto row = db.query(uR"sql(
        SELECT Acc_HoghoghPersonnel, Acc_KarmozdPersonnel, Acc_HoghooghPardakti FROM AutoCode
        ORDER BY R_ID LIMIT 1)sql"_s);
    QStringList headings;
    if (row.isEmpty())
        return headings;
    // Two settings may name the same heading; it is listed once, so New_Personnel does not link
    // two accounts under it. Headings 610, 610 and 320 come out as 610, 320.
    for (const QVariant& v : row.rows[0])
        if (!v.toString().trimmed().isEmpty() && !headings.contains(v.toString().trimmed()))
            headings << v.toString().trimmed();
    return headings;
}

// The account under the heading of the party or shareholder the employee is made from; empty when the
// person has none there.
QString sharedAccount(engine::Connection& db, const QString& party, const QString& shareholder,
                      const QString& heading)
{
    // The party decides alone when it is given: if it has no account under the heading, the answer
    // is empty and the shareholder is not tried. MIN makes the pick definite when several accounts
    // stand there, and gives null, hence empty text, when none does.
    if (!party.isEmpty())
        return db
            .scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = :Who AND P_Code = :H)sql"_s,
                    {{u"Who"_s, party}, {u"H"_s, heading}})
            .toString();
    if (!shareholder.isEmpty())
        return db
            .scalar(
                uR"sql(SELECT MIN(Acc_Code) FROM Sahamdaran_Acc WHERE Sh_Code = :Who AND P_Code = :H)sql"_s,
                {{u"Who"_s, shareholder}, {u"H"_s, heading}})
            .toString();
    return {};
}

// Every writer of employees takes this counter row's lock first: the code is the greatest plus one, read
// under the lock, so two workstations never take one code.
QString allocatePersonnelCode(engine::Connection& db)
{
    // The number handed back is dropped. The call is here for the row's lock; the code itself
    // comes from the table below.
    engine::allocateNumber(db, u"Personnel.Write"_s);
    // Codes are digits; rows written by other means with other text are passed over.
    const qint64 greatest = db.scalar(uR"sql(
        SELECT MAX(CAST(P_Code AS BIGINT)) FROM Personnel WHERE length(P_Code) BETWEEN 1 AND 6
        AND trim(P_Code, '0123456789') = '')sql"_s)
                                .toLongLong();
    // With no employees the maximum is null and reads as 0, so the first code is 100001. With
    // 100007 the greatest, the next is 100008.
    return QString::number(std::max<qint64>(greatest + 1, kFirstPersonnelCode));
}

// Flags are stored as 1 or 0; a null parameter reads as false and gives 0.
QVariant flagOf(const engine::ProcedureContext& ctx, const QString& name)
{
    return ctx.param(name).toBool() ? 1 : 0;
}

QVariant dateOrNull(const engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::textOrNull(ctx.param(name));
}

// The lock taken for the code also covers the name check after it, so two runs cannot both find
// one name free. The employee is inserted before his accounts, so a refusal at a later heading has
// to take back the row and the accounts already made.
int New_Personnel(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The code the caller sends is not used: the workstation's greatest-plus-one collides with another's.
    const QString code = allocatePersonnelCode(db);
    // Trimmed before both the check and the insert, so surrounding blanks do not make a second
    // name out of a taken one.
    const QString name = ctx.param(u"P_NAME"_s).toString().trimmed();
    // A blank name is raised as an engine error because NewPersonnelResult has no code for it.
    if (name.isEmpty())
        throw engine::EngineError(engine::Phase::Execute, u"An employee needs a name."_s);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Name = :N)sql"_s, {{u"N"_s, name}}).toInt() >
        0)
        ctx.fail(PersonnelNameTaken);

    const bool marketer = ctx.param(u"P_IsMarketMan"_s).toBool();
    const QVariant salary = ctx.param(u"P_SalaryRate"_s);
    // An omitted P_IsActive means active, while an explicit false gives 0; the parameter feeds the
    // column P_IsActice. A missing salary rate becomes 0. The commission is kept for a marketer
    // only: for anyone else it is stored as null, whatever the caller sent.
    db.exec(uR"sql(
        INSERT INTO Personnel (P_Code, P_Name, P_FName, P_NCode, P_Tel, P_Mobile, P_Add, P_BDate, P_EDate,
        P_FWDate, P_S_TAAHOL, P_S_TIMESHIFT, P_IsActice, P_LastWorkStatus, P_IssueCode, P_ChildNo, P_Sex,
        P_Nation, P_SalaryRate, P_IsMarketMan, P_MarketManDefValue, P_IsMessenger)
        VALUES (:Code, :Name, :FName, :NCode, :Tel, :Mobile, :Addr, :BDate, :EDate, :FWDate, :Single,
        :Shift, :Active, :Status, :Issue, :Children, :Sex, :Nation, :Salary, :Marketer, :Commission,
        :Messenger))sql"_s,
            {{u"Code"_s, code},
             {u"Name"_s, name},
             {u"FName"_s, engine::args::textOrNull(ctx.param(u"P_FNAME"_s))},
             {u"NCode"_s, ctx.param(u"P_NCode"_s).toString().trimmed()},
             {u"Tel"_s, engine::args::textOrNull(ctx.param(u"P_TEL"_s))},
             {u"Mobile"_s, engine::args::textOrNull(ctx.param(u"P_MOBILe"_s))},
             {u"Addr"_s, ctx.param(u"P_ADD"_s).toString().trimmed()},
             {u"BDate"_s, dateOrNull(ctx, u"P_BDATE"_s)},
             {u"EDate"_s, dateOrNull(ctx, u"P_EDATE"_s)},
             {u"FWDate"_s, dateOrNull(ctx, u"P_FWDate"_s)},
             {u"Single"_s, flagOf(ctx, u"P_S_TAAHOL"_s)},
             {u"Shift"_s, flagOf(ctx, u"P_S_TIMESHIFT"_s)},
             {u"Active"_s, ctx.param(u"P_IsActive"_s).isNull() ? 1 : flagOf(ctx, u"P_IsActive"_s)},
             {u"Status"_s, engine::args::optionalInt(ctx, u"P_LastWorkStatus"_s)},
             {u"Issue"_s, engine::args::textOrNull(ctx.param(u"P_IssueCode"_s))},
             {u"Children"_s, ctx.param(u"P_ChildNo"_s).toInt()},
             {u"Sex"_s, flagOf(ctx, u"P_Sex"_s)},
             {u"Nation"_s, engine::args::textOrNull(ctx.param(u"P_Nation"_s))},
             {u"Salary"_s, salary.isNull() ? qint64(0) : engine::args::moneyOf(salary)},
             {u"Marketer"_s, marketer ? 1 : 0},
             {u"Commission"_s, marketer ? QVariant(ctx.param(u"P_MarketManDefValue"_s).toDouble())
                                        : QVariant(QMetaType::fromType<double>())},
             {u"Messenger"_s, flagOf(ctx, u"P_IsMessenger"_s)}});

    // When both codes are sent the party wins and the shareholder is not read.
    const QString party = ctx.param(u"D_G_Code"_s).toString().trimmed();
    const QString shareholder = party.isEmpty() ? ctx.param(u"D_Sh_Code"_s).toString().trimmed() : QString();
    for (const QString& heading : personnelHeadings(db)) {
        // A heading that carries lines of its own would leave them beside its children.
        if (accounts::accountHasLines(db, heading))
            ctx.fail(PersonnelHeadingPosted);
        // An account found here is shared, not copied: the employee is linked to the very Acc_Code
        // the party or shareholder holds, so the lines of both meet in one account.
        QString account = sharedAccount(db, party, shareholder, heading);
        if (account.isEmpty()) {
            const NewEmployeeAccount made = newEmployeeAccount(db, name, heading);
            // Tested before the empty account, since a posted heading leaves the account empty as
            // well; the other order would report it as PersonnelAccountFailed.
            if (made.headingPosted)
                ctx.fail(PersonnelHeadingPosted);
            if (made.account.isEmpty())
                ctx.fail(PersonnelAccountFailed);
            account = made.account;
        }
        // An account another employee already holds is refused by IX_Personnel_Acc.
        db.exec(uR"sql(
            INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES (:C, :H, :A))sql"_s,
                {{u"C"_s, code}, {u"H"_s, heading}, {u"A"_s, account}});
    }
    // The return value carries only the result, so the allocated code goes back as an output. The
    // caller has to go on with this code and not with the one it sent.
    ctx.setOutput(u"P_CODE"_s, code);
    return PersonnelCreated;
}

// The lock is the one New_Personnel takes, so creations and deletions take turns. Posted lines are
// tested before the usage checks: an employee with both voucher lines and a contract is refused
// with PersonnelUsed, not PersonnelHasContract.
int del_personnel(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::allocateNumber(db, u"Personnel.Write"_s);
    const QString code = ctx.param(u"P_CODE"_s).toString().trimmed();
    const engine::Params p{{u"C"_s, code}};
    // An employee already gone leaves nothing to delete: the user's aim holds.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = :C)sql"_s, p).toInt() == 0)
        return PersonnelDeleted;
    // Lines are looked for in both Sanad and Sanad2, through the accounts linked to the employee.
    // On an account shared with a party the party's own lines count too and keep the employee.
    const qint64 posted = db.scalar(uR"sql(
            SELECT (SELECT COUNT(*) FROM Sanad S INNER JOIN Personnel_Acc PA ON PA.Acc_Code = S.Acc_Code
            WHERE PA.Personnel_Code = :C)
            + (SELECT COUNT(*) FROM Sanad2 S INNER JOIN Personnel_Acc PA ON PA.Acc_Code = S.Acc_Code
            WHERE PA.Personnel_Code = :C))sql"_s,
                                    p)
                              .toLongLong();
    if (posted > 0)
        ctx.fail(PersonnelUsed);
    // The code found is passed on unchanged, so each check registered under this subject has to
    // carry a DelPersonnelResult code.
    const core::UsageFound used = core::findUsage(db, QLatin1String(kPersonnelUsageSubject), code);
    if (used.inUse())
        ctx.fail(used.code);

    // Read before the links go, as nothing names the accounts afterwards. The links in turn have
    // to go before Del_Acc_Code is called, because the check registered below refuses an account
    // that Personnel_Acc still names.
    const auto accounts =
        db.query(uR"sql(SELECT Acc_Code FROM Personnel_Acc WHERE Personnel_Code = :C)sql"_s, p);
    db.exec(uR"sql(DELETE FROM Personnel_Acc WHERE Personnel_Code = :C)sql"_s, p);
    for (const auto& row : accounts.rows) {
        // Accounts shared with a party or a shareholder stay theirs.
        const engine::ProcResult r = db.call(u"Del_Acc_Code"_s, {{u"Acc_Code"_s, row[0]}});
        // Any other answer fails the whole deletion, so an account that could not be deleted is
        // not left behind without its employee.
        if (r.returnValue != accounts::AccountDeleted && r.returnValue != accounts::AccountHeldByPerson)
            ctx.fail(PersonnelUsed);
    }
    db.exec(uR"sql(DELETE FROM Personnel WHERE P_Code = :C)sql"_s, p);
    return PersonnelDeleted;
}

} // namespace

// Makes the account but does not link it: New_Personnel and employeeAccount each insert the
// Personnel_Acc row themselves.
NewEmployeeAccount newEmployeeAccount(engine::Connection& db, const QString& name, const QString& heading)
{
    NewEmployeeAccount made;
    const QString account = accounts::nextFreeChildCode(db, heading);
    if (account.isEmpty())
        return made;
    const engine::ProcResult r = db.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, account},
                                                             {u"Acc_Name"_s, name},
                                                             {u"Can_Child"_s, false},
                                                             {u"ReadOnly"_s, false},
                                                             {u"L_Bedeh"_s, 0},
                                                             {u"L_Bestan"_s, 0}});
    // A refusal for another reason leaves both fields at their defaults, which callers read as an
    // account that could not be made.
    made.headingPosted = r.returnValue == accounts::AccountParentPosted;
    if (r.returnValue == accounts::AccountCreated)
        made.account = account;
    return made;
}

// The first lookup takes no lock. Only when it finds nothing is the chart locked, the lookup
// repeated and an account made.
QString employeeAccount(engine::Connection& db, const QString& code, const QString& heading)
{
    const auto find = [&] {
        return db
            .scalar(
                uR"sql(SELECT MIN(Acc_Code) FROM Personnel_Acc WHERE Personnel_Code = :C AND P_Code = :H)sql"_s,
                {{u"C"_s, code}, {u"H"_s, heading}})
            .toString()
            .trimmed();
    };
    QString account = find();
    if (!account.isEmpty())
        return account;
    // Looked for again under the chart's lock: a second workstation finds what the first made.
    accounts::lockChart(db);
    account = find();
    if (!account.isEmpty())
        return account;
    const QString name =
        db.scalar(uR"sql(SELECT P_Name FROM Personnel WHERE P_Code = :C)sql"_s, {{u"C"_s, code}}).toString();
    // An unknown employee code ends here, before anything is made in the chart.
    if (name.isEmpty())
        return {};
    const NewEmployeeAccount made = newEmployeeAccount(db, name, heading);
    if (made.account.isEmpty())
        return {};
    // Without this link the next call would find nothing and open a second account, so account and
    // link have to stand or fall in one transaction.
    db.exec(uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES (:C, :H, :A))sql"_s,
            {{u"C"_s, code}, {u"H"_s, heading}, {u"A"_s, made.account}});
    return made.account;
}

// Has no guard of its own against a second run; registerPayrollServer calls it inside its
// call_once.
void registerPersonnelProcedures()
{
    engine::procedures().add(u"New_Personnel"_s, New_Personnel);
    engine::procedures().add(u"del_personnel"_s, del_personnel);
    // The payroll's own rows that keep an employee.
    const QString subject = QLatin1String(kPersonnelUsageSubject);
    // The order 101 leaves room for a check at 100 before it and still stands ahead of the paid
    // check at 200, so an employee with a work summary and a paid salary is refused with
    // PersonnelUsed.
    core::registerUsageCheck({subject, kPersonnelUsedOrder + 1, PersonnelUsed,
                              uR"sql(SELECT 1 FROM P_Summery_Work WHERE P_Code = :Key LIMIT 1)sql"_s,
                              u"P_Summery_Work"_s});
    core::registerUsageCheck({subject, kPersonnelPaidOrder, PersonnelPaid,
                              uR"sql(SELECT 1 FROM P_Detail WHERE P_Code = :Key LIMIT 1)sql"_s,
                              u"P_Detail"_s});
    core::registerUsageCheck({subject, kPersonnelContractOrder, PersonnelHasContract,
                              uR"sql(SELECT 1 FROM P_Agreement WHERE P_Code = :Key LIMIT 1)sql"_s,
                              u"P_Agreement"_s});
    // Del_Acc_Code keeps an account an employee still holds.
    core::registerUsageCheck(
        {QLatin1String(accounts::kAccountUsageSubject), 200, accounts::AccountHeldByPerson,
         uR"sql(SELECT 1 FROM Personnel_Acc WHERE Acc_Code = :Key)sql"_s, u"Personnel_Acc"_s});
}

} // namespace server::payroll
