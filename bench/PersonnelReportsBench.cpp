// What the marketer and courier reports and the employee deletion cost on both engines (PostgreSQL under
// scripts/with-postgres), over a year of 60,000 sales invoices and 200,000 counter sales, 2,000
// employees of whom 20 are marketers and 20 couriers:
// - the commission view of one marketer over the year (3,000 sales and 10,000 counter sales); target:
//   well under a second;
// - the courier list of one courier over the year (10,000 sales of the main cash box); the same target;
// - del_personnel refused for a marketer (every check up to the invoices runs; the refusal writes nothing);
// target:
//   milliseconds.

#include "BenchYear.h"

#include "payroll/PersonnelReportQueries.h"
#include "server/Modules.h"
#include "server/payroll/PersonnelProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kEmployees = 2000;
// The expected row counts divide by this number, so it must divide both sales counts evenly. It
// must also stay even for the courier benchmark, which relies on one employee's sales all having
// odd numbers.
constexpr int kMarketers = 20;
constexpr int kSales = 60000;
constexpr int kCounterSales = 200000;

// Spreads numbers 1 to count evenly over 348 days, twelve months of 29, so that every date exists
// even in the shortest month. With 60,000 sales, number 1 falls on 1403/01/01, number 30,001 on
// day 174, which is 1403/07/01, and the last on 1403/12/29. The zero padding keeps text order
// equal to date order.
QString benchDay(int i, int count)
{
    const int day = int(qint64(i - 1) * 348 / count);
    return u"1403/%1/%2"_s.arg(day / 29 + 1, 2, 10, QLatin1Char('0'))
        .arg(day % 29 + 1, 2, 10, QLatin1Char('0'));
}

// Codes start at 100001 for employee 1; callers count from 1, as the insert loop does.
QString employee(int i)
{
    return QString::number(100000 + i);
}

// Fills one year on the given engine with data whose row counts follow from the loop numbers
// alone, so that each benchmark can work out its expected answer. The benchmarks only read it or
// are refused, and can therefore share it.
struct PersonnelReportsSetup {
    explicit PersonnelReportsSetup(engine::EngineKind kind) : year(kind, u"Personnel_1403"_s)
    {
        engine::Connection& c = *year.conn;
        engine::Transaction tx(c);
        // One value is bound to both flags, so the first 20 employees are marketers and couriers
        // at once and the other 1,980 are neither.
        for (int i = 1; i <= kEmployees; ++i)
            c.exec(
                uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsMarketMan, P_IsMessenger)
                VALUES (:C, :N, :M, :M))sql"_s,
                {{u"C"_s, employee(i)}, {u"N"_s, u"کارمند %1"_s.arg(i)}, {u"M"_s, i <= kMarketers ? 1 : 0}});
        // The remainder shifts the owners by one: invoice 20 belongs to employee 1 and invoice 21
        // to employee 2. Every seventh invoice has a commission of 0, and the commission benchmark
        // counts those rows too.
        for (int i = 1; i <= kSales; ++i)
            c.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, SumPrice, PCode_MarketMan, MarketManPrice)
                VALUES (:Id, :Id, :D, :P, :M, :K))sql"_s,
                   {{u"Id"_s, i},
                    {u"D"_s, benchDay(i, kSales)},
                    {u"P"_s, qint64(i % 97 + 1) * 1000000},
                    {u"M"_s, employee(i % kMarketers + 1)},
                    {u"K"_s, qint64(i % 7) * 10000}});
        for (int i = 1; i <= kCounterSales; ++i) {
            // The marketer and the courier of a counter sale are the same person, bound once as
            // :M. Odd numbers go to Chash1 and even ones to Chash2; every third sale has no V_Nu.
            c.exec(
                uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
                Cash_Code, SumPrice, PCode_MarketMan, MarketManPrice, PCode_Messenger, V_Nu)
                VALUES (:Id, :Id, 1, '2024-04-20', :D, :Id, '1', :Cash, :P, :M, 1000, :M, :V))sql"_s,
                {{u"Id"_s, i},
                 {u"D"_s, benchDay(i, kCounterSales)},
                 {u"Cash"_s, i % 2 ? u"Chash1"_s : u"Chash2"_s},
                 {u"P"_s, qint64(i % 89 + 1) * 100000},
                 {u"M"_s, employee(i % kMarketers + 1)},
                 {u"V"_s, i % 3 ? QVariant(i) : QVariant()}});
            // Written for just those sales that carry a V_Nu, under that number and with the same
            // sum. Sale 4 gets one of 500,000, sale 3 gets none.
            if (i % 3)
                c.exec(uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh)
                    VALUES (:V, 1, '1', :P))sql"_s,
                       {{u"V"_s, i}, {u"P"_s, qint64(i % 89 + 1) * 100000}});
        }
        tx.commit();
        // Comes after the bulk load so that the planner knows the real table sizes before anything
        // is timed.
        c.exec(uR"sql(ANALYZE)sql"_s);
    }
    bench::BenchYear year;
};

// Hands out the setup kept for this engine, or null, on which the benchmarks return at once. The
// modules are registered inside the builder, ahead of the year's creation.
PersonnelReportsSetup* setupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<PersonnelReportsSetup>(state, kind, u"personnel-reports"_s, [kind] {
        server::registerServerModules();
        return std::make_unique<PersonnelReportsSetup>(kind);
    });
}

void BM_CommissionViewOfAYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto rows =
            payroll::commissionRows(*s->year.conn, employee(1), u"1403/01/01"_s, u"1403/12/29"_s, false);
        // Employee 1 has the invoices divisible by 20: 3,000 sales and 10,000 counter sales,
        // 13,000 rows in all. The dates asked for are the first and last that benchDay produces,
        // so none falls outside.
        if (rows.rowCount() != kSales / kMarketers + kCounterSales / kMarketers)
            state.SkipWithError(
                ("not every invoice of the marketer: " + std::to_string(rows.rowCount())).c_str());
    }
}
BENCHMARK_CAPTURE(BM_CommissionViewOfAYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommissionViewOfAYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_CourierListOfAYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // Employee 2 is chosen for the odd numbers 1, 21, 41 and on. Employee 1 would have only
        // even ones, all in the other cash box.
        const auto rows = payroll::courierRows(*s->year.conn, employee(2), u"1403/01/01"_s, u"1403/12/29"_s);
        // Its sales are those of every twentieth number, all odd: the main cash box's.
        if (rows.rowCount() != kCounterSales / kMarketers)
            state.SkipWithError("not every main cash box sale of the courier");
    }
}
BENCHMARK_CAPTURE(BM_CourierListOfAYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CourierListOfAYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_DelPersonnelRefusedForAMarketer(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // Employee 3 is one of the 20 marketers and is not counted by the other two benchmarks.
        // The refusal leaves the employee in place, so every pass meets the same checks; any other
        // return code, success included, fails the run.
        const int code = s->year.conn->call(u"del_personnel;1"_s, {{u"P_CODE"_s, employee(3)}}).returnValue;
        if (code != server::payroll::PersonnelIsMarketer)
            state.SkipWithError("the marketer was not refused");
    }
}
BENCHMARK_CAPTURE(BM_DelPersonnelRefusedForAMarketer, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DelPersonnelRefusedForAMarketer, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
