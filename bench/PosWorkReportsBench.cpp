// Speed of the counter work reports over a year of 200,000 counter sales at 10 stations by 20 cashiers (the
// range report of a cashier at a station over the year, a station's day), of the daily summary on a day of
// that year, and of a cashier's statement of 20,000 voucher lines, on both engines. The rows are written
// set-based outside the timing.
#include "IssueBenchSetup.h"

#include "base/SolarDate.h"
#include "server/pos/PosWorkReports.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

// Solar 1403/01/01. writeYear fills the 365 days from here, so the last day with sales is
// 2025-03-19 (1403/12/29), and the year's thirtieth of month twelve stays empty.
const QDate kYearStart(2024, 3, 20); // 1403/01/01
constexpr int kSalesPerDay = 548;    // 200,020 over the year's 365 days
// The account writeYear posts the 20,000 voucher lines to and BM_CashierStatement asks for. The
// exact row count checked there holds only while nothing else posts to it.
const QString kWorkCashierAcc = u"1002000100002"_s;

// Fills an empty year with one INSERT ... SELECT per day over the numbers relation N, whose n runs
// from 0 to Count - 1, so the database makes the rows and only 365 statements are sent for the
// sales. The vouchers follow in two more statements, headers before their lines.
void writeYear(engine::Connection& c)
{
    const QString numbers = bench::benchNumbers();
    for (int day = 0; day < 365; ++day) {
        const QDate d = kYearStart.addDays(day);
        // The day's first invoice id. Day 0 takes 1 to 548, day 1 starts at 549 and day 364 ends
        // at 200,020, so the ids run on without gaps or clashes across the days.
        const qint64 first = qint64(day) * kSalesPerDay + 1;
        // Station and cashier both derive from n, so a cashier stays at one station: n = 2, 22, 42
        // and so on give station 3 and cashier 3, while cashier 13 (n = 12) is at station 3 too.
        // Even n are unpaid and carry a V_Nu, odd n are paid with V_Nu null. As 10 is even, a
        // whole station is either paid or unpaid. The total agrees with its parts: 10,000,000 -
        // 100,000 + 900,000 = 10,800,000.
        c.exec(numbers + uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Cash_Code, Cashier_Code,
                Debit_AccCode, SumPrice, SumTakhfif, Sum_Tax, Tot_Price, V_Nu, Is_Paid)
            SELECT :First + n, :First + n, n + 1, :Iso, :Solar, :First + n, CAST(1 + n % 10 AS VARCHAR(10)),
                CAST(1 + n % 20 AS VARCHAR(10)), :P, 10000000, 100000, 900000, 10800000,
                CASE WHEN n % 2 = 0 THEN :First + n END, n % 2 FROM N)sql"_s,
               {{u"Count"_s, kSalesPerDay},
                {u"First"_s, first},
                {u"Iso"_s, d.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s},
                {u"Solar"_s, DateToSolarStr(d)},
                {u"P"_s, kIssueParty}});
    }
    // The cashier's account: 20,000 lines of 20,000 vouchers over the year.
    c.exec(numbers + uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        SELECT 100000 + n, 100000 + n, '2024-06-01 10:00:00', '1403/03/12', 0, 1, 0, 0 FROM N)sql"_s,
           {{u"Count"_s, 20000}});
    // One line for each header above, joined by the number 100000 + n. Even lines debit 50,000 and
    // odd ones credit 30,000, so the account's balance grows by 20,000 with every pair.
    c.exec(numbers + uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE)
        SELECT 100000 + n, :A, n % 2, CASE WHEN n % 2 = 0 THEN 50000 ELSE 0 END,
            CASE WHEN n % 2 = 1 THEN 30000 ELSE 0 END, 'تسويه' FROM N)sql"_s,
           {{u"Count"_s, 20000}, {u"A"_s, kWorkCashierAcc}});
}

// The four benchmarks of this file share this database through its name. The result can be null,
// so each of them tests it and leaves before its timed loop.
IssueBenchSetup* workSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<IssueBenchSetup>(state, kind, u"Bench_Work_1403"_s, [kind] {
        auto s = std::make_unique<IssueBenchSetup>(kind, u"Bench_Work_1403"_s);
        writeYear(*s->conn);
        // Has to follow writeYear: PostgreSQL's planner would otherwise choose its plans from
        // statistics that know nothing of these rows.
        bench::analyzeOnPostgres(*s->conn, kind, {"H_Tillery", "HeadS", "Sanad"});
        return s;
    });
}

void BM_WorkRangeReport(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = workSetupFor(state, kind);
    if (!s)
        return;
    // The flags go with the parameters bound below: station and cashier are given here, while the
    // day report gives the station and the paid state. Both SQL builders get the same selection,
    // so the list and its totals cover the same invoices.
    const server::pos::WorkSelection range{true, true, false};
    const engine::Params p{{u"Cash"_s, u"3"_s},
                           {u"Cashier"_s, u"3"_s},
                           {u"From"_s, u"1403/01/01"_s},
                           {u"To"_s, u"1403/12/30"_s}};
    for (auto _ : state) {
        const engine::ResultSet rows = s->conn->query(server::pos::workInvoicesSql(range), p);
        const engine::ResultSet sums = s->conn->query(server::pos::workTotalsSql(range), p);
        // Cashier 3 has 28 sales a day (n = 2, 22, ... 542), 10,220 in the year, so 9,000 is a
        // floor and not the exact number. The totals' count must equal the listed rows.
        if (rows.rowCount() < 9000 || sums.value(0, u"_Count"_s).toLongLong() != rows.rowCount())
            state.SkipWithError("the range lost invoices");
    }
}
// Real time, because PostgreSQL does its work in a server process whose CPU time the benchmark's
// own process doesn't show. The iterations are fixed for the same number of passes on both
// engines.
BENCHMARK_CAPTURE(BM_WorkRangeReport, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WorkRangeReport, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_WorkStationDay(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = workSetupFor(state, kind);
    if (!s)
        return;
    const server::pos::WorkSelection day{true, false, true};
    // From and To are the same day, which makes the range a single day. Station 1 holds n = 0, 10,
    // ... 540, all even and so unpaid: Paid = 0 keeps its 55 sales, where an even-numbered station
    // would give none.
    const engine::Params p{
        {u"Cash"_s, u"1"_s}, {u"From"_s, u"1403/06/01"_s}, {u"To"_s, u"1403/06/01"_s}, {u"Paid"_s, 0}};
    for (auto _ : state) {
        const engine::ResultSet rows = s->conn->query(server::pos::workInvoicesSql(day), p);
        const engine::ResultSet sums = s->conn->query(server::pos::workTotalsSql(day), p);
        if (rows.isEmpty() || sums.value(0, u"_Count"_s).toLongLong() != rows.rowCount())
            state.SkipWithError("the day lost invoices");
    }
}
BENCHMARK_CAPTURE(BM_WorkStationDay, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_WorkStationDay, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_DailySummary(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = workSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // 2024-08-22 is 1403/06/01, day 155 counted from kYearStart and the same day
        // BM_WorkStationDay reads, so it has 548 sales. Moving it outside the filled 365 days
        // would make the check below fail.
        const engine::ProcResult r =
            s->conn->call(u"usp_Riview_DaylyWork;1"_s, {{u"AtDate"_s, QDate(2024, 8, 22)}});
        if (r.resultSets.isEmpty() || r.resultSets[0].value(0, u"_RFo"_s).toLongLong() == 0)
            state.SkipWithError("the day had no counter sales");
    }
}
BENCHMARK_CAPTURE(BM_DailySummary, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_DailySummary, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_CashierStatement(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = workSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // The range encloses 2024-06-01, the one date all the voucher headers carry, so every line
        // of the account belongs in the statement.
        const engine::ProcResult r = s->conn->call(u"usp_RepTafzil"_s, {{u"Acc_Code"_s, kWorkCashierAcc},
                                                                        {u"AzDate"_s, QDate(2024, 3, 20)},
                                                                        {u"TaDate"_s, QDate(2025, 3, 20)},
                                                                        {u"S_Kind"_s, 0},
                                                                        {u"S_Type"_s, 1},
                                                                        {u"WithCloseVoucher"_s, 1}});
        // The empty test comes first because the next operand reads resultSets[0].
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != 20000)
            state.SkipWithError("the statement lost lines");
    }
}
BENCHMARK_CAPTURE(BM_CashierStatement, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CashierStatement, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
