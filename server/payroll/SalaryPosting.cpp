/*
 * Posts an employee's monthly salary, advance and final settlement, removes a posted salary, and
 * answers whether the months of a contract are paid. A salary passes through fixed stages: lock
 * the employee, check the input against the contract and the server's own figures, find or open
 * the accounts, write PayRoll and P_Detail, post the voucher lines and store the voucher's A_Num
 * in PayRoll. Until that last step PayRoll holds -1, which the paid-month queries do not count.
 * Money is handled as raw Currency integers that have to be whole rials. A refusal through
 * ctx.fail ends the handler at once and leaves the undoing to the transaction.
 */
#include "SalaryPosting.h"

#include "PayrollServer.h"
#include "PersonnelProcedures.h"

#include "base/PayrollArithmetic.h"
#include "base/SalaryArithmetic.h"
#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/payments/MoneyVoucherIssue.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace server::payroll
{

namespace
{

namespace args = engine::args;
using ::payroll::SolarMonth;

// Every writer of one employee's payroll history takes his row first: two workstations posting one month
// take turns, and the second finds the month paid.
void lockEmployee(engine::Connection& db, const QString& code)
{
    // The lock's name ends in the employee's code, so postings for different employees do not wait
    // for one another.
    engine::lockNumber(db, u"PayRoll.Personnel."_s + code);
}

// Relies on the fixed layout of a valid date: 1403/07/15 gives year 1403 from the first four
// characters and month 7 from the sixth and seventh. A blank or invalid date gives nullopt, which
// each caller has to handle.
std::optional<SolarMonth> monthOfDate(const QString& solar)
{
    const QString t = solar.trimmed();
    if (!IsValidSolarDate(t))
        return std::nullopt;
    return SolarMonth{t.left(4).toInt(), t.mid(5, 2).toInt()};
}

QString solarToday()
{
    return core::serverNow().solarDate;
}

// Taken from the server's clock, so a workstation with a wrong date cannot post a month before it
// is over.
SolarMonth currentMonth()
{
    const QString today = solarToday();
    return {today.left(4).toInt(), today.mid(5, 2).toInt()};
}

// An empty table and a null value both come back as empty text, which callers read as a setting
// not made. The names are spliced into the statement as text, so nothing from a request may reach
// them.
QString setting(engine::Connection& db, const QString& table, const QString& column)
{
    // Table and column are program constants.
    return db.scalar(u"SELECT %1 FROM %2 LIMIT 1"_s.arg(column, table)).toString().trimmed();
}

// A month counts as paid only once its PayRoll row names a voucher; the -1 of a row not yet posted
// fails the last condition. Neither Year_DbName nor the contract is tested, so months carried over
// from another year's database count too.
bool monthPaid(engine::Connection& db, const QString& code, SolarMonth month)
{
    return args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
        WHERE D.P_Code = :C AND R.PayRoll_Year = :Y AND R.Payroll_Month = :M AND R.Payroll_S_A_Num > -1)sql"_s,
                           {{u"C"_s, code}, {u"Y"_s, month.year}, {u"M"_s, month.month}}) > 0;
}

// A whole amount of rials, not negative; nullopt otherwise.
std::optional<qint64> wholeRials(engine::ProcedureContext& ctx, const QString& name, int badInput)
{
    // A remainder against the scale is a fraction of a rial. If the scale were 100, raw 2500 would
    // be 25 rials and pass, while 2550 would leave 50 and be refused. Zero passes, so a caller
    // that needs a positive amount tests for it.
    const qint64 raw = args::money(ctx, name, badInput);
    if (raw < 0 || raw % Currency::Scale != 0)
        return std::nullopt;
    return raw;
}

// One id serves PayRoll and P_Detail, so the greatest of both is handed to the allocator as
// already used: 40 in one table and 42 in the other give 42. With both tables empty it is 0.
qint64 nextPayrollId(engine::Connection& db)
{
    const qint64 used = db.scalar(uR"sql(
        SELECT MAX(N) FROM (SELECT MAX(Payroll_ID) AS N FROM PayRoll
                            UNION ALL SELECT MAX(Id_P_Hoghogh) FROM P_Detail) X)sql"_s)
                            .toLongLong();
    return engine::allocateNumber(db, u"PayRoll.Payroll_ID"_s, used);
}

// The figures of one posting on their way to the tables, in raw Currency units. The deficit and
// the deductions are held as positive amounts. The net is worked out by the caller; writeHistory
// stores it as given and does not check it against the rest.
struct History {
    qint64 id = 0;
    QString code;
    SolarMonth month;
    qint64 agreement = 0;
    qint64 base = 0, overtime = 0, holidayWork = 0, deficit = 0, additions = 0, deductions = 0, net = 0;
    QString note;
};

// PayRoll and P_Detail of one posting under one id; the voucher's A_Num follows once posted.
void writeHistory(engine::Connection& db, const History& h)
{
    // The -1 keeps the month unpaid until postHistory replaces it, so the two calls belong in one
    // transaction. Year_DbName records this database, which delLHoghogh later demands of the row
    // it deletes.
    db.exec(uR"sql(
        INSERT INTO PayRoll (Payroll_ID, PayRoll_Year, Payroll_Month, Year_DbName, Payroll_S_A_Num)
        VALUES (:Id, :Y, :M, :Db, -1))sql"_s,
            {{u"Id"_s, h.id}, {u"Y"_s, h.month.year}, {u"M"_s, h.month.month}, {u"Db"_s, db.database()}});
    // Id_P_Hoghogh and P_ID get the same id. The note is cut to 250 characters here, while the
    // voucher lines carry it whole.
    db.exec(uR"sql(
        INSERT INTO P_Detail (Id_P_Hoghogh, P_ID, P_Code, AgreeID, Base_Hoghog, PR_OverWork, PR_HolidayWork,
            PR_Deficit, Pr_NShiftWork, Pr_Absence, NM_Ezafat, NM_Kosorat, Sum_Hoghog, Note_Detail)
        VALUES (:Id, :Id, :C, :A, :B, :O, :H, :D, 0, 0, :E, :K, :N, :Note))sql"_s,
            {{u"Id"_s, h.id},
             {u"C"_s, h.code},
             {u"A"_s, h.agreement},
             {u"B"_s, h.base},
             {u"O"_s, h.overtime},
             {u"H"_s, h.holidayWork},
             {u"D"_s, h.deficit},
             {u"E"_s, h.additions},
             {u"K"_s, h.deductions},
             {u"N"_s, h.net},
             {u"Note"_s, h.note.left(250)}});
}

// Because a zero amount adds no line, callers may pass an empty account with it, as the salary
// does for insurance that is not due. A debit of -500 becomes a credit of 500, so the stored
// amounts are never negative.
void addLine(QVector<accounts::PostingLine>& lines, const QString& account, bool credit, qint64 amount,
             const QString& note)
{
    if (amount == 0)
        return;
    // An amount below zero stands on the other side.
    lines.push_back({account, amount < 0 ? !credit : credit, amount < 0 ? -amount : amount, note, {}});
}

// Maps the routine's refusals onto a procedure's codes.
[[noreturn]] void failPosting(engine::ProcedureContext& ctx, int code, int chosenVoucher, int other)
{
    // The same routine serves salary and settlement: a closed year has one code for both, while
    // each names its own code for a missing or final voucher and for everything else.
    if (code == accounts::PostingYearClosed)
        ctx.fail(SalaryYearClosed);
    if (code == accounts::PostingVoucherMissing || code == accounts::PostingVoucherFinal)
        ctx.fail(chosenVoucher);
    ctx.fail(other);
}

// The voucher of a posting written as history `id`: into the chosen voucher (Sg_Nu_Sanad) or one of its
// own, under the salary's link; PayRoll then names its A_Num. Answers the voucher's M_Num.
qint64 postHistory(engine::ProcedureContext& ctx, qint64 id, const QVector<accounts::PostingLine>& lines,
                   int chosenVoucher, int other)
{
    // An omitted Sg_Nu_Sanad reads as 0, which stands for no chosen voucher.
    accounts::DocumentPosting posting;
    posting.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    posting.link = accounts::DocumentLink::Salary;
    // The history id is the key under the salary link; delLHoghogh finds the lines again by this
    // same pair.
    posting.documentKey = id;
    posting.lines = lines;
    const accounts::PostedDocument posted = accounts::postDocument(ctx.db, posting);
    if (!posted.posted())
        failPosting(ctx, posted.code, chosenVoucher, other);
    // This replaces the -1 and is the step that makes monthPaid true for the month.
    ctx.db.exec(uR"sql(UPDATE PayRoll SET Payroll_S_A_Num = :A WHERE Payroll_ID = :Id)sql"_s,
                {{u"A"_s, posted.aNum}, {u"Id"_s, id}});
    return posted.mNum;
}

// An element as sent, with the account and name SalaryAgent holds for it. The account may be
// empty: an addition is accepted that way, a deduction above zero is not.
struct ElementRow {
    ::payroll::PostedElement element;
    QString account, name;
};

// The elements of a string, each an element of that type (0 additions, 1 deductions), once.
std::optional<std::vector<ElementRow>> elementsOf(engine::Connection& db, const QString& text, int type)
{
    // The list is refused as a whole: text that does not parse, a repeated element or an unknown
    // one gives nullopt, so no caller works on part of a list. An empty vector means the string
    // held no elements.
    const auto parsed = ::payroll::parseElementString(text);
    if (!parsed)
        return std::nullopt;
    std::vector<ElementRow> rows;
    QSet<int> seen;
    for (const ::payroll::PostedElement& e : *parsed) {
        // A repeated id would count one element twice in the sum and store it twice under one
        // salary.
        if (seen.contains(e.agentId))
            return std::nullopt;
        seen.insert(e.agentId);
        // The type is part of the search, so a deduction sent among the additions is not found and
        // refuses the list.
        const engine::ResultSet r = db.query(
            uR"sql(SELECT Ag_AccCode, Ag_Name FROM SalaryAgent WHERE AgentID = :A AND Ag_Type = :T)sql"_s,
            {{u"A"_s, e.agentId}, {u"T"_s, type}});
        if (r.isEmpty())
            return std::nullopt;
        rows.push_back({e, r.rows[0][0].toString().trimmed(), r.rows[0][1].toString().trimmed()});
    }
    return rows;
}

// Added up in raw units, so the sum compares directly with the total the caller sent. No elements
// give 0, and the sent total then has to be 0 as well.
qint64 sumOf(const std::vector<ElementRow>& rows)
{
    qint64 sum = 0;
    for (const ElementRow& r : rows)
        sum += r.element.value.raw();
    return sum;
}

// The month's salary as the dialog computes it without its elements: base salary and monthly work.
::payroll::SalaryFigures serverFigures(engine::Connection& db, const engine::Row& contract,
                                       const QString& code, SolarMonth month)
{
    ::payroll::SalaryMonth m;
    // The contract's values are taken by position from the query in sabteHoghoghDastmozd: 0 the
    // kind, 1 the wage, 2 the hourly pay, 6 the AgreeID. Reordering that column list breaks this
    // function without a compile error. Of a longer kind only the first letter counts, and a blank
    // one is taken as M.
    const QString kind = contract.value(0).toString().trimmed();
    m.contract.kind = kind.isEmpty() ? QChar(u'M') : kind.at(0);
    m.contract.wage = Currency::fromRaw(contract.value(1).toLongLong());
    m.contract.hourly = Currency::fromRaw(contract.value(2).toLongLong());
    m.daysInMonth = CalDaysInMonth(CalendarKind::Solar, quint16(month.year), quint16(month.month));
    // The contract is part of the key, so a summary kept for the same month under another contract
    // is not used. When there is none, m.work keeps its initial values.
    const engine::ResultSet work =
        db.query(uR"sql(
        SELECT WholeWork_H, WholeWork_D, NuHolidayInMount, NuFridayInMount, Leave_D, Leave_H, Absence_D,
               HolidayWork_H, OverWork_H, DeficitWork_H
        FROM P_Summery_Work WHERE P_Code = :C AND PS_Year = :Y AND PS_Mount = :M AND AgreeID = :A)sql"_s,
                 {{u"C"_s, code}, {u"Y"_s, month.year}, {u"M"_s, month.month}, {u"A"_s, contract.value(6)}});
    if (!work.isEmpty()) {
        const engine::Row& w = work.rows[0];
        // The ten values fill SalaryWork by position, so the column list above has to keep the
        // order of its fields.
        m.work = ::payroll::SalaryWork{w[0].toInt(), w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt(),
                                       w[5].toInt(), w[6].toInt(), w[7].toInt(), w[8].toInt(), w[9].toInt()};
    }
    return ::payroll::computeSalary(m);
}

// The caller sends every amount and the server accepts them only when they agree with the
// contract, the elements and its own calculation; it corrects nothing. History is written after
// the last check of amounts and accounts, but employeeAccount may have opened accounts before a
// refusal, which the transaction then has to undo. The result is the new history id, and the
// voucher's number goes out in Sg_Nu_Sanad.
int sabteHoghoghDastmozd(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString code = args::text(ctx, u"P_CODE"_s);
    if (code.isEmpty())
        ctx.fail(SalaryBadInput);
    lockEmployee(db, code);
    const SolarMonth month{ctx.param(u"P_Year"_s).toInt(), ctx.param(u"P_Month"_s).toInt()};
    // A month or year left out reads as 0 and is refused here, as is a year shortened to two
    // digits.
    if (month.month < 1 || month.month > 12 || month.year < 1300)
        ctx.fail(SalaryBadInput);
    const qint64 agreement = ctx.param(u"AgreeID"_s).toLongLong();
    // Both keys are required, so a contract belonging to another employee is not found and is
    // refused as bad input.
    const engine::ResultSet contractRows = db.query(uR"sql(
        SELECT BaseSalaryKind, PaySalaryInKind, PayForOneHour, InsuranceAble, InsurancePercent,
               InsurancePercentKarfarma, AgreeID, StartDate, EndDate
        FROM P_Agreement WHERE AgreeID = :A AND P_Code = :C)sql"_s,
                                                    {{u"A"_s, agreement}, {u"C"_s, code}});
    if (contractRows.isEmpty())
        ctx.fail(SalaryBadInput);
    const engine::Row& contract = contractRows.rows[0];
    const auto start = monthOfDate(contract.value(7).toString());
    const auto end = monthOfDate(contract.value(8).toString());
    // The month has to lie in the contract, its first and last months included, and has to be
    // over. A contract from 1403/02/10 to 1403/08/20 covers months 2 to 8; while month 6 of 1403
    // is running, only 2 to 5 can be posted.
    if (!start || !end || month.index() < start->index() || month.index() > end->index() ||
        month.index() >= currentMonth().index())
        ctx.fail(SalaryBadInput);
    if (monthPaid(db, code, month))
        ctx.fail(SalaryMonthPaid);

    // The amounts: whole rials, the sums those of the elements as posted, the base salary and the monthly
    // work the server's own (the work may be left out as a whole).
    std::optional<qint64> amounts[7];
    // The order ties each name to its place in amounts, which is unpacked by index below; change
    // both together.
    const char* names[7] = {"First_Hoghog", "Sum_Kosorat",    "Sum_Ezafat", "SumPardakhtiForCalcInsurance",
                            "Pr_OverWork",  "Pr_HolidayWork", "PR_Deficit"};
    for (int i = 0; i < 7; ++i) {
        amounts[i] = wholeRials(ctx, QLatin1String(names[i]), SalaryBadInput);
        if (!amounts[i])
            ctx.fail(SalaryBadInput);
    }
    const qint64 base = *amounts[0], deductionsSum = *amounts[1], additionsSum = *amounts[2];
    const qint64 insuranceBase = *amounts[3], overtime = *amounts[4], holidayWork = *amounts[5],
                 deficit = *amounts[6];
    // Both have to be 0: the net leaves them out and writeHistory stores 0 in their columns, so an
    // amount accepted here would be lost.
    if (args::money(ctx, u"Pr_NShiftWork"_s) != 0 || args::money(ctx, u"Pr_Absence"_s) != 0)
        ctx.fail(SalaryBadInput);
    const auto additions = elementsOf(db, ctx.param(u"StringOfEzafat"_s).toString(), 0);
    const auto deductions = elementsOf(db, ctx.param(u"StringOfKosorat"_s).toString(), 1);
    // The totals must match the elements exactly: additions of 300 and 200 need a Sum_Ezafat of
    // 500. The history keeps the totals and the element rows side by side, and this keeps them in
    // agreement.
    if (!additions || !deductions || sumOf(*additions) != additionsSum || sumOf(*deductions) != deductionsSum)
        ctx.fail(SalaryBadInput);
    const ::payroll::SalaryFigures own = serverFigures(db, contract, code, month);
    // The three amounts are taken or left together. All zeros pass whatever the server computed,
    // but if only the overtime is sent as 0 while a deficit is given, the server's overtime has to
    // be 0 too.
    const bool workLeftOut = overtime == 0 && holidayWork == 0 && deficit == 0;
    if (base != own.baseSalary.raw() ||
        (!workLeftOut && (overtime != own.overtime.raw() || holidayWork != own.holidayWork.raw() ||
                          deficit != own.deficit.raw())))
        ctx.fail(SalaryBadInput);
    const bool insured = contract.value(3).toInt() != 0;
    // Without insurance the base has to be 0, so both shares below come out as 0 and no insurance
    // account is asked for.
    if (!insured && insuranceBase != 0)
        ctx.fail(SalaryBadInput);
    const Currency insurable = Currency::fromRaw(insuranceBase);
    // The percentage is turned into basis points so that the money is scaled as an integer: 7
    // percent is 700 points, and 700 / 10000 of 10,000,000 rials is 700,000.
    const qint64 employeeShare =
        ::payroll::scaleToRial(insurable, ::payroll::basisPointsOf(contract.value(4).toDouble()), 10000)
            .raw();
    const qint64 employerShare =
        ::payroll::scaleToRial(insurable, ::payroll::basisPointsOf(contract.value(5).toDouble()), 10000)
            .raw();
    // The employer's share is absent, as it is a cost on top of the salary and not taken from it.
    // With base 10,000, overtime 1,000, deficit 500, deductions 700, additions 300 and an employee
    // share of 735, the net is 9,365. A salary that comes to nothing or less is refused.
    const qint64 net = base + overtime + holidayWork - deficit - deductionsSum + additionsSum - employeeShare;
    if (net <= 0)
        ctx.fail(SalaryBadInput);

    // The accounts, in the order of the codes' table from the bottom.
    const QString expenseHeading = setting(db, u"AutoCode"_s, u"Acc_HoghoghPersonnel"_s);
    if (expenseHeading.isEmpty())
        ctx.fail(SalaryNoExpenseHeading);
    const QString payableHeading = setting(db, u"AutoCode"_s, u"Acc_HoghooghPardakti"_s);
    if (payableHeading.isEmpty())
        ctx.fail(SalaryNoPayableHeading);
    QString insurancePayable;
    // Asked for only when a share is due, so the setting may stay blank while no one is insured.
    // It is posted to directly and not through an employee's child account, so it has to be
    // postable itself.
    if (employeeShare + employerShare > 0) {
        insurancePayable = setting(db, u"AutoHesab"_s, u"Acc_BimePardakhti"_s);
        if (insurancePayable.isEmpty() || !accounts::isPostable(db, insurancePayable))
            ctx.fail(SalaryNoInsurancePayable);
    }
    QString employerHeading;
    if (employerShare > 0) {
        employerHeading = setting(db, u"AutoCode"_s, u"Acc_SalaryInsurance"_s);
        if (employerHeading.isEmpty())
            ctx.fail(SalaryNoEmployerHeading);
    }
    // The headings are all tested before this first call that can open an account, so a missing
    // setting is reported before the chart is touched.
    const QString expense = employeeAccount(db, code, expenseHeading);
    if (expense.isEmpty())
        ctx.fail(SalaryNoExpenseAccount);
    const QString payable = employeeAccount(db, code, payableHeading);
    if (payable.isEmpty())
        ctx.fail(SalaryNoPayableAccount);
    QString employer;
    if (employerShare > 0) {
        employer = employeeAccount(db, code, employerHeading);
        if (employer.isEmpty())
            ctx.fail(SalaryNoExpenseAccount);
    }
    // Every deduction is credited to its element's account (a loan instalment to the loan, a fine to
    // the income it is): one without an account refuses the posting, naming the element, rather than
    // leaving the expense short of it.
    for (const ElementRow& r : *deductions)
        if (r.element.value.raw() > 0 && (r.account.isEmpty() || !accounts::isPostable(db, r.account))) {
            // Set before ctx.fail, which does not return. The name sent with the element stands in
            // when SalaryAgent has a blank one.
            ctx.setOutput(u"Agent_Name"_s, r.name.isEmpty() ? r.element.name : r.name);
            ctx.fail(SalaryDeductionNoAccount);
        }

    // From here on rows are written; a refusal by postHistory further down has to take them back
    // with the transaction.
    History h;
    h.id = nextPayrollId(db);
    h.code = code;
    h.month = month;
    h.agreement = agreement;
    h.base = base;
    h.overtime = overtime;
    h.holidayWork = holidayWork;
    h.deficit = deficit;
    h.additions = additionsSum;
    h.deductions = deductionsSum;
    h.net = net;
    h.note = args::text(ctx, u"Note"_s);
    writeHistory(db, h);
    // AgentShape tells the two lists apart in one table, with the numbers elementsOf matches
    // against Ag_Type: 0 for additions, 1 for deductions. An element of value 0 is stored here
    // too, though it gets no voucher line.
    for (const auto& [rows, shape] : {std::pair{&*additions, 0}, std::pair{&*deductions, 1}})
        for (const ElementRow& r : *rows)
            db.exec(uR"sql(
                INSERT INTO P_Detail_Agent (Id_P_Hoghogh, P_Code, AgentID, Calc_Value, AgentShape)
                VALUES (:Id, :C, :A, :V, :S))sql"_s,
                    {{u"Id"_s, h.id},
                     {u"C"_s, code},
                     {u"A"_s, r.element.agentId},
                     {u"V"_s, r.element.value.raw()},
                     {u"S"_s, shape}});

    // The voucher: the expense is what the other lines leave, so the voucher balances by construction.
    const QString note = h.note.isEmpty() ? u"ثبت حقوق پرسنل"_s : h.note;
    QVector<accounts::PostingLine> lines;
    qint64 ownAdditions = 0, ownDeductions = 0;
    QVector<accounts::PostingLine> additionLines, deductionLines;
    // An addition without an account is not refused: it gets no line of its own and is not counted
    // in ownAdditions, so its amount stays inside the expense.
    for (const ElementRow& r : *additions)
        if (!r.account.isEmpty() && r.element.value.raw() > 0) {
            addLine(additionLines, r.account, false, r.element.value.raw(), r.element.name);
            ownAdditions += r.element.value.raw();
        }
    for (const ElementRow& r : *deductions)
        if (r.element.value.raw() > 0) {
            addLine(deductionLines, r.account, true, r.element.value.raw(), r.element.name);
            ownDeductions += r.element.value.raw();
        }
    // With net 9,365, employee share 735, deductions 700 and an addition of 300 on its own
    // account, the expense is 10,500. Debits of 10,500 and 300 then equal credits of 735, 700 and
    // 9,365; the employer's share adds the same amount to both sides. Had the addition no account,
    // the expense would be 10,800.
    const qint64 expenseAmount = net + employeeShare + ownDeductions - ownAdditions;
    addLine(lines, expense, false, expenseAmount, note);
    lines += additionLines;
    addLine(lines, employer, false, employerShare, note);
    // One credit holds both shares: the employee's part was kept back from the net, the employer's
    // part is the debit just above.
    addLine(lines, insurancePayable, true, employeeShare + employerShare, note);
    lines += deductionLines;
    addLine(lines, payable, true, net, note);

    ctx.setOutput(u"Sg_Nu_Sanad"_s, postHistory(ctx, h.id, lines, SalaryVoucherUnavailable, SalaryBadInput));
    return int(h.id);
}

// Undoes one posting, the voucher lines first and the history after them. Accounts opened for the
// employee by the posting stay.
int delLHoghogh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString code = args::text(ctx, u"Per_Code"_s);
    lockEmployee(db, code);
    const qint64 id = ctx.param(u"ID_P_Hoghogh"_s).toLongLong();
    // The salary has to belong to this employee and to this year's database. One carried over by
    // the year closing bears another Year_DbName and is answered with SalaryNotFound.
    const engine::ResultSet row = db.query(uR"sql(
        SELECT D.P_ID FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
        WHERE D.Id_P_Hoghogh = :Id AND D.P_Code = :C AND R.Year_DbName = :Db)sql"_s,
                                           {{u"Id"_s, id}, {u"C"_s, code}, {u"Db"_s, db.database()}});
    if (row.isEmpty())
        ctx.fail(SalaryNotFound);
    const qint64 linkId = accounts::documentLinkId(db, accounts::DocumentLink::Salary, id);
    // A link id of 0 means no voucher link is known for this salary; then only the history is
    // removed.
    if (linkId != 0) {
        // Looked for before anything is removed. If the lines stand in several final vouchers, the
        // lowest M_Num is the one named to the user.
        const QVariant finalVoucher = db.scalar(uR"sql(
            SELECT MIN(H.M_Num) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
            WHERE S.Act_Code = :Link AND H.Fiexd = 1)sql"_s,
                                                {{u"Link"_s, linkId}});
        if (!finalVoucher.isNull()) {
            ctx.setOutput(u"M_Num"_s, finalVoucher.toLongLong());
            ctx.fail(SalaryInFinalVoucher);
        }
        accounts::removeDocumentLines(db, linkId);
    }
    const qint64 payroll = row.rows[0][0].toLongLong();
    db.exec(uR"sql(DELETE FROM P_Detail_Agent WHERE Id_P_Hoghogh = :Id)sql"_s, {{u"Id"_s, id}});
    db.exec(uR"sql(DELETE FROM P_Detail WHERE Id_P_Hoghogh = :Id)sql"_s, {{u"Id"_s, id}});
    // The PayRoll row is looked up by P_ID and goes only when no other P_Detail row still refers
    // to it.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM P_Detail WHERE P_ID = :P)sql"_s,
                        {{u"P"_s, payroll}}) == 0)
        db.exec(uR"sql(DELETE FROM PayRoll WHERE Payroll_ID = :P)sql"_s, {{u"P"_s, payroll}});
    return SalaryDeleted;
}

// Pays an advance as an ordinary payment voucher to the employee's payable account, the one his
// salary is credited to. No PayRoll or P_Detail row is written, so an advance does not make a
// month paid.
int sabteMosaedePersonnel(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString code = args::text(ctx, u"P_CODE"_s);
    const auto price = wholeRials(ctx, u"Price_mosaede"_s, AdvanceBadInput);
    // The order of the tests matters: the price is read only after it is known to hold a value.
    // Zero is refused here because wholeRials lets it through.
    if (code.isEmpty() || !price || *price <= 0 ||
        args::countRows(db, uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = :C)sql"_s,
                        {{u"C"_s, code}}) == 0)
        ctx.fail(AdvanceBadInput);
    lockEmployee(db, code);
    const QString payableHeading = setting(db, u"AutoCode"_s, u"Acc_HoghooghPardakti"_s);
    if (payableHeading.isEmpty())
        ctx.fail(AdvanceNoPayableHeading);
    const QString paying = setting(db, u"AutoHesab"_s, u"Acc_PayMosaede"_s);
    if (paying.isEmpty() || !accounts::isPostable(db, paying))
        ctx.fail(AdvanceNoPayingAccount);
    const QString payable = employeeAccount(db, code, payableHeading);
    if (payable.isEmpty())
        ctx.fail(AdvanceNoPayableAccount);

    const QString note = args::text(ctx, u"Note_Mosaede"_s);
    const QString now = core::serverNow().iso;
    // The id answered here ties the steps together: the line, the header's details and the issue
    // all refer to it. Zero or less means no draft was made.
    const qint64 tmpId = db.call(u"New_TmpH_Pardakhte_Vajh;1"_s).returnValue;
    if (tmpId <= 0)
        ctx.fail(AdvanceBadInput);
    const engine::ProcResult line = db.call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, tmpId},
                                                                      {u"V_kind"_s, u"0"_s},
                                                                      {u"V_Price"_s, *price},
                                                                      {u"V_Date"_s, now},
                                                                      {u"V_Desc"_s, note},
                                                                      {u"Se_Acc"_s, paying},
                                                                      {u"Dt_Acc"_s, payable}});
    if (line.returnValue != 1)
        ctx.fail(AdvanceBadInput);
    const engine::ProcResult head = db.call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmpId},
                                                                  {u"Acc_TarafHesab"_s, payable},
                                                                  {u"Tarikh_Vajh"_s, now},
                                                                  {u"Note_Vajh"_s, note}});
    if (head.returnValue != 1)
        ctx.fail(AdvanceBadInput);
    payments::MoneyVoucherIssue issue;
    issue.direction = payments::Payment;
    issue.tmpId = tmpId;
    issue.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    const payments::IssuedMoneyVoucher issued = payments::issueMoneyVoucher(db, issue);
    // An overdraft and a closed year have codes of their own; whatever else keeps the voucher from
    // being issued falls under AdvanceBadInput.
    if (issued.code == payments::IssueOverdraws)
        ctx.fail(AdvanceOverdraws);
    if (issued.code == payments::IssueYearClosed)
        ctx.fail(SalaryYearClosed);
    if (!issued.issued())
        ctx.fail(AdvanceBadInput);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, issued.voucherNumber);
    return int(issued.number);
}

// Settles an employee who leaves: posts what he is still owed, moves the end of his latest
// contract to the leaving date and, with EndWork, takes him out of active work. When the amounts
// come to 0, nothing is posted but the contract still ends.
int sabteHoghoghPersonnel(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString code = args::text(ctx, u"P_CODE"_s);
    if (code.isEmpty())
        ctx.fail(SettlementBadInput);
    lockEmployee(db, code);
    const engine::ResultSet person = db.query(uR"sql(
        SELECT P.P_LastAgreeID, A.StartDate, A.EndDate, P.P_FWDate, P.P_IsActice
        FROM Personnel P JOIN P_Agreement A ON A.AgreeID = P.P_LastAgreeID WHERE P.P_Code = :C)sql"_s,
                                              {{u"C"_s, code}});
    // An employee without a latest contract gives no row. A filled P_FWDate or a cleared active
    // flag means his work has already ended, so a settlement made with EndWork cannot be repeated.
    if (person.isEmpty() || !person.rows[0][3].toString().trimmed().isEmpty() ||
        person.rows[0][4].toInt() == 0)
        ctx.fail(SettlementBadInput);
    const qint64 agreement = person.rows[0][0].toLongLong();
    const QString startDate = person.rows[0][1].toString().trimmed();
    const QString leaving = args::text(ctx, u"EndDate"_s);
    const auto leavingMonth = monthOfDate(leaving);
    const QString today = solarToday();
    // The dates are compared as text, which follows time because year, month and day are
    // zero-padded: 1403/09/30 sorts before 1403/10/01. The contract's first day and today are both
    // accepted.
    if (!leavingMonth || leaving < startDate || leaving > today)
        ctx.fail(SettlementBadInput);
    const SolarMonth month{ctx.param(u"P_Year"_s).toInt(), ctx.param(u"P_Month"_s).toInt()};
    // The history row is written under the month sent, so it has to be the month of the leaving
    // date.
    if (!(month == *leavingMonth))
        ctx.fail(SettlementBadInput);
    const auto salary = wholeRials(ctx, u"First_Hoghog"_s, SettlementBadInput);
    const auto deductions = wholeRials(ctx, u"Kosorat"_s, SettlementBadInput);
    const auto bonus = wholeRials(ctx, u"Ezafat"_s, SettlementBadInput);
    // With no salary a bonus is refused here and a deduction makes the total negative below, so
    // three zeros are the only amounts accepted without a salary.
    if (!salary || !deductions || !bonus || (*salary == 0 && *bonus > 0))
        ctx.fail(SettlementBadInput);
    const qint64 total = *salary - *deductions + *bonus;
    if (total < 0)
        ctx.fail(SettlementBadInput);
    // Every month of the contract before the leaving month is paid; nothing later is.
    const auto start = monthOfDate(startDate);
    // Runs over month indexes and stops short of the leaving month: a start in 1402/11 and a
    // leaving date in 1403/02 require 1402/11, 1402/12 and 1403/01 to be paid.
    for (int i = start ? start->index() : leavingMonth->index(); i < leavingMonth->index(); ++i)
        if (!monthPaid(db, code, SolarMonth::ofIndex(i)))
            ctx.fail(SettlementBadInput);
    // The year is compared before the month, since 1404/01 is later than 1403/12 although its
    // month number is smaller.
    if (args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
            WHERE D.P_Code = :C AND R.Payroll_S_A_Num > -1
            AND (R.PayRoll_Year > :Y OR (R.PayRoll_Year = :Y AND R.Payroll_Month > :M)))sql"_s,
                        {{u"C"_s, code}, {u"Y"_s, month.year}, {u"M"_s, month.month}}) > 0)
        ctx.fail(SettlementBadInput);

    if (total > 0) {
        // A paid leaving month takes no second salary: only what the settlement adds.
        if (*salary > 0 && monthPaid(db, code, month))
            ctx.fail(SettlementBadInput);
        const QString expenseHeading = setting(db, u"AutoCode"_s, u"Acc_HoghoghPersonnel"_s);
        if (expenseHeading.isEmpty())
            ctx.fail(SettlementNoExpenseHeading);
        const QString payableHeading = setting(db, u"AutoCode"_s, u"Acc_HoghooghPardakti"_s);
        if (payableHeading.isEmpty())
            ctx.fail(SettlementNoPayableHeading);
        const QString expense = employeeAccount(db, code, expenseHeading);
        if (expense.isEmpty())
            ctx.fail(SettlementNoExpenseAccount);
        const QString payable = employeeAccount(db, code, payableHeading);
        if (payable.isEmpty())
            ctx.fail(SettlementNoPayableAccount);
        // Overtime, holiday work and deficit stay 0, and no P_Detail_Agent rows are written: a
        // settlement knows its deductions and bonus only as totals.
        History h;
        h.id = nextPayrollId(db);
        h.code = code;
        h.month = month;
        h.agreement = agreement;
        h.base = *salary;
        h.additions = *bonus;
        h.deductions = *deductions;
        h.net = total;
        h.note = args::text(ctx, u"Note"_s);
        writeHistory(db, h);
        const QString note = h.note.isEmpty() ? u"تسويه حساب پرسنل"_s : h.note;
        // Two lines carry the whole total, so the deductions and the bonus show in the history but
        // not in the voucher.
        QVector<accounts::PostingLine> lines;
        addLine(lines, expense, false, total, note);
        addLine(lines, payable, true, total, note);
        // A chosen voucher that is missing or final has no code of its own in a settlement, so
        // both arguments are the same.
        postHistory(ctx, h.id, lines, SettlementBadInput, SettlementBadInput);
    }
    // The new end also limits what dueMonths asks for later: after leaving on 1403/07/15, month 6
    // is the last one due.
    db.exec(uR"sql(UPDATE P_Agreement SET EndDate = :E WHERE AgreeID = :A)sql"_s,
            {{u"E"_s, leaving}, {u"A"_s, agreement}});
    if (ctx.param(u"EndWork"_s).toBool())
        db.exec(uR"sql(UPDATE Personnel SET P_FWDate = :E, P_IsActice = 0, P_LastWorkStatus = :S
            WHERE P_Code = :C)sql"_s,
                {{u"E"_s, leaving}, {u"S"_s, kWorkStatusLeft}, {u"C"_s, code}});
    return SettlementPosted;
}

// The last month that has ended by a Solar date: its own month on the month's last day, else the one before.
std::optional<int> lastEndedMonth(const QString& date)
{
    const auto d = monthOfDate(date);
    if (!d)
        return std::nullopt;
    // Month 7 of 1403 has 30 days, so 1403/07/30 gives month 7 and 1403/07/29 gives month 6.
    // Working on the index carries over the year: 1403/01/15 gives 1402/12.
    const bool ended = date.trimmed().mid(8, 2).toInt() >=
                       CalDaysInMonth(CalendarKind::Solar, quint16(d->year), quint16(d->month));
    return d->index() - (ended ? 0 : 1);
}

// The months of the latest contract that P_liquidate requires paid: from its start up to the last month
// that has ended both by the date and by the contract's end.
std::vector<SolarMonth> dueMonths(const QString& start, const QString& end, const QString& date)
{
    // For a contract from 1403/02/10 to 1403/08/20 and the date 1403/06/31, the contract's end
    // gives month 7 and the date month 6, so months 2 to 6 are due. The first month is due even
    // when the contract starts in the middle of it. If one of the dates cannot be read the list is
    // empty, and employeeSettled then answers 1.
    std::vector<SolarMonth> out;
    const auto s = monthOfDate(start);
    const auto e = lastEndedMonth(end);
    const auto d = lastEndedMonth(date);
    if (!s || !e || !d)
        return out;
    for (int i = s->index(); i <= std::min(*e, *d); ++i)
        out.push_back(SolarMonth::ofIndex(i));
    return out;
}

int pLiquidate(engine::ProcedureContext& ctx)
{
    return employeeSettled(ctx.db, args::text(ctx, u"P_Code"_s), args::text(ctx, u"FDate"_s));
}

// P_UnsettledPersonnel;1 (FDate): the employees P_liquidate gives 0 for at the date (P_Code, P_Name).
int unsettledPersonnel(engine::ProcedureContext& ctx)
{
    // Employees without a latest contract are left out by the query, as employeeSettled would
    // answer 1 for them anyway. The return value is the number of rows handed over.
    const QString date = args::text(ctx, u"FDate"_s);
    engine::ResultSet all = ctx.db.query(uR"sql(
        SELECT P.P_Code, P.P_Name FROM Personnel P
        WHERE P.P_LastAgreeID IS NOT NULL ORDER BY P.P_Code)sql"_s);
    engine::ResultSet out;
    // Copied so that a result without rows still carries its column names.
    out.columns = all.columns;
    for (const engine::Row& r : all.rows)
        if (employeeSettled(ctx.db, r[0].toString(), date) == 0)
            out.rows.push_back(r);
    ctx.addResultSet(out);
    return int(out.rows.size());
}

// P_EndContractsAtLastSalary;1 (FDate): the latest contract of every employee P_liquidate gives 0 for ends
// on the last day of its latest paid month, or on its start when none is paid.
int endContractsAtLastSalary(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString date = args::text(ctx, u"FDate"_s);
    // The lock New_Personnel and del_personnel take, so no employee is added or removed while the
    // contracts are being rewritten.
    engine::lockNumber(db, u"Personnel.Write"_s);
    const engine::ResultSet all = db.query(uR"sql(
        SELECT P.P_Code, A.AgreeID, A.StartDate FROM Personnel P JOIN P_Agreement A ON A.AgreeID = P.P_LastAgreeID
        ORDER BY P.P_Code)sql"_s);
    int changed = 0;
    for (const engine::Row& r : all.rows) {
        if (employeeSettled(db, r[0].toString(), date) != 0)
            continue;
        // Searched by contract and not by employee, so a salary paid under an earlier contract
        // does not set the end of the latest one.
        const engine::ResultSet last = db.query(uR"sql(
            SELECT R.PayRoll_Year, R.Payroll_Month FROM P_Detail D JOIN PayRoll R ON R.Payroll_ID = D.P_ID
            WHERE D.AgreeID = :A AND R.Payroll_S_A_Num > -1
            ORDER BY R.PayRoll_Year DESC, R.Payroll_Month DESC LIMIT 1)sql"_s,
                                                {{u"A"_s, r[1]}});
        QString end = r[2].toString().trimmed();
        if (!last.isEmpty()) {
            const int y = last.rows[0][0].toInt(), m = last.rows[0][1].toInt();
            // Padded with zeros because dates are compared as text elsewhere: year 1403 and month
            // 7 give 1403/07/30.
            end = u"%1/%2/%3"_s.arg(y, 4, 10, QLatin1Char('0'))
                      .arg(m, 2, 10, QLatin1Char('0'))
                      .arg(CalDaysInMonth(CalendarKind::Solar, quint16(y), quint16(m)), 2, 10,
                           QLatin1Char('0'));
        }
        db.exec(uR"sql(UPDATE P_Agreement SET EndDate = :E WHERE AgreeID = :A)sql"_s,
                {{u"E"_s, end}, {u"A"_s, r[1]}});
        ++changed;
    }
    return changed;
}

// The salary's link column of LinkNumber, added by the module's seed after the accounts made the table.
const char* const kSalaryPostingTables = R"sql(
-- LinkNumber.ID_P_Hoghogh: added by the seed.
)sql";

// An empty select is enough to learn the table's columns. The column is added only when it is
// absent, so a second run changes nothing; the name is matched without regard to case.
void addSalaryColumns(engine::Connection& db)
{
    if (!db.query(u"SELECT * FROM LinkNumber LIMIT 0"_s)
             .columns.contains(u"ID_P_Hoghogh"_s, Qt::CaseInsensitive))
        db.exec(u"ALTER TABLE LinkNumber ADD COLUMN ID_P_Hoghogh BIGINT"_s);
}

} // namespace

// Answers 0 at the first due month that is not paid, and 1 when all are paid, none is due or the
// employee has no latest contract. Payment is matched by employee and month, so a month paid under
// an earlier contract counts as well.
int employeeSettled(engine::Connection& db, const QString& code, const QString& solarDate)
{
    const engine::ResultSet c = db.query(uR"sql(
        SELECT A.StartDate, A.EndDate FROM Personnel P JOIN P_Agreement A ON A.AgreeID = P.P_LastAgreeID
        WHERE P.P_Code = :C)sql"_s,
                                         {{u"C"_s, code.trimmed()}});
    if (c.isEmpty())
        return 1;
    for (const SolarMonth m : dueMonths(c.rows[0][0].toString(), c.rows[0][1].toString(), solarDate))
        if (!monthPaid(db, code.trimmed(), m))
            return 0;
    return 1;
}

void registerSalaryPosting()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The seed alters LinkNumber, so this schema has to come after the one that makes the
        // table.
        engine::schemas().add({u"payroll-postings"_s, engine::DatabaseKind::Year, 99,
                               QString::fromUtf8(kSalaryPostingTables), addSalaryColumns, std::nullopt});
        // The four handlers that write or remove voucher lines are registered through the accounts
        // module. The three below touch no voucher and go straight to the registry.
        accounts::addVoucherProcedure(u"Sabte_Hoghogh_Dastmozd"_s, sabteHoghoghDastmozd);
        accounts::addVoucherProcedure(u"Del_L_Hoghogh"_s, delLHoghogh);
        accounts::addVoucherProcedure(u"Sabte_Mosaede_Personnel"_s, sabteMosaedePersonnel);
        accounts::addVoucherProcedure(u"Sabte_Hoghogh_Personnel"_s, sabteHoghoghPersonnel);
        engine::procedures().add(u"P_liquidate"_s, pLiquidate);
        engine::procedures().add(u"P_UnsettledPersonnel"_s, unsettledPersonnel);
        engine::procedures().add(u"P_EndContractsAtLastSalary"_s, endContractsAtLastSalary);
    });
}

} // namespace server::payroll
