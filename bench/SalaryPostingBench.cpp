// What posting one month's salary costs on both engines (PostgreSQL under scripts/with-postgres), in a
// year of 400 employees, each with a monthly contract and three pay elements (an insurable addition with
// no account, a deduction with its own account, a daily-work addition), and 2,000 salaries already posted:
// one Sabte_Hoghogh_Dastmozd call (its checks, the history and element rows, a voucher of its own with
// six lines). Target: well under 100 ms.

#include "BenchYear.h"

#include "base/SalaryArithmetic.h"
#include "base/SolarDate.h"
#include "server/Modules.h"
#include "server/core/ServerClock.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kEmployees = 400;
constexpr int kPostedMonths = 5; // Mehr to Bahman of 1403 posted ahead; Esfand is measured

QString employee(int i)
{
    return QString::number(100000 + i);
}

payroll::SalaryFigures figuresOf(int month)
{
    payroll::SalaryMonth m;
    m.contract.kind = u'M';
    m.contract.wage = Currency::fromUnits(9'000'000);
    m.contract.hourly = Currency::fromUnits(50'000);
    m.contract.insured = true;
    m.contract.employeeBasisPoints = 700;
    m.contract.employerBasisPoints = 2300;
    m.daysInMonth = CalDaysInMonth(CalendarKind::Solar, 1403, quint16(month));
    m.additions = {{10001, Currency::fromUnits(1'000'000), u"حق مسکن"_s, false, true},
                   {10003, Currency::fromUnits(600'000), u"اياب و ذهاب"_s, true, false}};
    m.deductions = {{10002, Currency::fromUnits(500'000), u"قسط وام"_s, false, false}};
    return payroll::computeSalary(m);
}

engine::Params salaryParams(int i, int month)
{
    const payroll::SalaryFigures f = figuresOf(month);
    const auto money = [](Currency c) { return QVariant::fromValue(c); };
    return {{u"Sg_Nu_Sanad"_s, 0},
            {u"P_CODE"_s, employee(i)},
            {u"P_Year"_s, 1403},
            {u"P_Month"_s, month},
            {u"Note"_s, u"حقوق"_s},
            {u"First_Hoghog"_s, money(f.baseSalary)},
            {u"Sum_Kosorat"_s, money(f.subjectDeductions)},
            {u"Sum_Ezafat"_s, money(f.subjectAdditions)},
            {u"StringOfEzafat"_s, payroll::elementString(f.postedAdditions)},
            {u"StringOfKosorat"_s, payroll::elementString(f.postedDeductions)},
            {u"SumPardakhtiForCalcInsurance"_s, money(f.insuranceBase)},
            {u"Pr_OverWork"_s, 0},
            {u"Pr_HolidayWork"_s, 0},
            {u"Pr_NShiftWork"_s, 0},
            {u"Pr_Absence"_s, 0},
            {u"PR_Deficit"_s, 0},
            {u"AgreeID"_s, i}};
}

struct SalarySetup {
    explicit SalarySetup(engine::EngineKind kind) : year(kind, u"Salary_1403"_s)
    {
        // The clock in Farvardin 1404: every month of 1403 is before it.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 10), QTime(9, 0)); });
        engine::Connection& c = *year.conn;
        {
            engine::Transaction tx(c);
            c.exec(
                uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
            c.exec(
                uR"sql(INSERT INTO SalaryAgent (AgentID, Ag_Name, Ag_LName, Ag_Type, Ag_AccCode, EffectedByIssiue,
                    EffectedByDailyWork) VALUES (10001, 'حق مسکن', '{10001}', 0, NULL, 1, 0),
                    (10002, 'قسط وام', '{10002}', 1, '20010009', 0, 0),
                    (10003, 'اياب و ذهاب', '{10003}', 0, NULL, 0, 1))sql"_s);
            for (int i = 1; i <= kEmployees; ++i) {
                c.exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_EDate, P_IsActice, P_LastAgreeID)
                    VALUES (:C, :N, '1403/01/01', 1, :A))sql"_s,
                       {{u"C"_s, employee(i)}, {u"N"_s, u"کارمند %1"_s.arg(i)}, {u"A"_s, i}});
                c.exec(
                    uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
                        PaySalaryType, BaseSalaryKind, PaySalaryInKind, WorkTimeInKind, PayForOneHour,
                        InsuranceAble, InsurancePercent, InsurancePercentKarfarma)
                    VALUES (:A, :N, :C, 1002, '1403/07/01', '1403/12/30', 1000, 1000, 'M', :W, 440, :H, 1, 7, 23))sql"_s,
                    {{u"A"_s, i},
                     {u"N"_s, 100000 + i},
                     {u"C"_s, employee(i)},
                     {u"W"_s, Currency::fromUnits(9'000'000).raw()},
                     {u"H"_s, Currency::fromUnits(50'000).raw()}});
            }
            tx.commit();
        }
        // The months before the measured one, each through the procedure (a voucher of its own each).
        for (int i = 1; i <= kEmployees; ++i)
            for (int m = 7; m < 7 + kPostedMonths; ++m)
                if (c.call(u"Sabte_Hoghogh_Dastmozd;1"_s, salaryParams(i, m)).returnValue <= 0)
                    qFatal("salary bench: the set-up posting was refused");
    }

    // Esfand's postings taken back once every employee has one, outside the timing, so that every
    // repetition posts into the same year.
    void takeBackEsfand()
    {
        for (int i = 1; i <= kEmployees; ++i)
            if (year.conn
                    ->call(u"Del_L_Hoghogh;1"_s,
                           {{u"Per_Code"_s, employee(i)}, {u"ID_P_Hoghogh"_s, posted[std::size_t(i - 1)]}})
                    .returnValue <= 0)
                qFatal("salary bench: a posting could not be taken back");
        next = 0;
    }

    bench::BenchYear year;
    int next = 0;
    std::vector<int> posted = std::vector<int>(kEmployees, 0);
};

SalarySetup* setupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<SalarySetup>(state, kind, u"salary-posting"_s, [kind] {
        server::registerServerModules();
        return std::make_unique<SalarySetup>(kind);
    });
}

void BM_PostAMonthsSalary(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        if (s->next >= kEmployees) {
            state.PauseTiming();
            s->takeBackEsfand();
            state.ResumeTiming();
        }
        const int id =
            s->year.conn->call(u"Sabte_Hoghogh_Dastmozd;1"_s, salaryParams(++s->next, 12)).returnValue;
        if (id <= 0) {
            state.SkipWithError("the posting was refused");
            break;
        }
        s->posted[std::size_t(s->next - 1)] = id;
    }
}
BENCHMARK_CAPTURE(BM_PostAMonthsSalary, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_PostAMonthsSalary, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace
