// Speed of the trial-balance core on both engines (PostgreSQL when the benchmark runs under
// scripts/with-postgres): a year of 1,000,000 voucher lines in 300,000 vouchers over 30,000 detail
// accounts, dated over the whole year in no order.
// - the trial balance at the group level over the whole year (usp_RepTarazF);
// - the group - general period balance with no group, split at the year's middle (usp_TarazDovre, every
//   line read);
// - the general - subsidiary period balance of one general account (a part of the chart);
// - the same restricted to 1,000 chosen vouchers;
// - the current trial balance of every general account (usp_TarazJari, no range, totals in the call);
// - the six-column trial balance at the general level over the whole year and from the year's middle
//   (usp_RepTarazS);
// - the balance sheet of the year (usp_Calc_Rpt_Bill 'T' to the year's end) and the profit-and-loss
//   layout's lines of the second half (usp_Calc_Rpt_Bill 'S' over a period).
// With OUTLET_BENCH_EXPLAIN set, the plan of the core's statement is printed once per engine.
#include "BenchYear.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/finreports/TrialBalance.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kTarazVouchers = 300000;
constexpr int kTarazAccounts = 30000;
constexpr int kTarazLines = 1000000;

// The numbers 1..1,000,000 as a digits product, made by the database itself.
const QString kTarazNumbers = uR"sql(
    (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 100000 * f.k + 1 AS n
     FROM TarazDigits a, TarazDigits b, TarazDigits c, TarazDigits d, TarazDigits e, TarazDigits f))sql"_s;

void makeTarazYear(engine::Connection& c, int accounts)
{
    c.exec(uR"sql(CREATE TEMPORARY TABLE TarazDigits (k INT NOT NULL))sql"_s);
    for (int k = 0; k < 10; ++k)
        c.exec(uR"sql(INSERT INTO TarazDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
    c.exec(uR"sql(
        CREATE TEMPORARY TABLE TarazDays AS
        SELECT 0 AS d, User_Date AS UDate, User_FDate AS FDate FROM HeadS WHERE 1 = 0)sql"_s);
    const QDateTime first = EncodeSolarDate(1403, 1, 1);
    for (int d = 0; d < 365; ++d) {
        const QDateTime day = first.addDays(d).addSecs(9 * 3600);
        c.exec(
            uR"sql(INSERT INTO TarazDays (d, UDate, FDate) VALUES (:D, :U, :F))sql"_s,
            {{u"D"_s, d}, {u"U"_s, day.toString(u"yyyy-MM-dd HH:mm:ss"_s)}, {u"F"_s, DateToSolarStr(day)}});
    }
    // 30,000 detail accounts spread over the postable subsidiaries of the seed chart.
    c.exec(uR"sql(CREATE TEMPORARY TABLE TarazParents (p INT NOT NULL, Code VARCHAR(20) NOT NULL))sql"_s);
    const auto parents = c.query(uR"sql(
        SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level = 3 ORDER BY Acc_Code)sql"_s);
    for (int r = 0; r < parents.rowCount(); ++r)
        c.exec(uR"sql(INSERT INTO TarazParents (p, Code) VALUES (:P, :C))sql"_s,
               {{u"P"_s, r}, {u"C"_s, parents.rows[r][0].toString()}});
    c.exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        SELECT P.Code || SUBSTR(CAST(100000 + N.n AS VARCHAR(10)), 2, 5), 'تفصيل ' || CAST(N.n AS VARCHAR(10)), 4, P.Code
        FROM )sql"_s +
               kTarazNumbers + uR"sql( N
        JOIN TarazParents P ON P.p = N.n % :Parents
        WHERE N.n <= :Accounts)sql"_s,
           {{u"Parents"_s, parents.rowCount()}, {u"Accounts"_s, accounts}});
    c.exec(uR"sql(
        CREATE TEMPORARY TABLE TarazDetails AS
        SELECT ROW_NUMBER() OVER (ORDER BY Acc_Code) - 1 AS i, Acc_Code FROM Accounting_Code WHERE Acc_Level = 4)sql"_s);
    c.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        SELECT N.n, N.n, D.UDate, D.FDate, N.n % 2, 1, 20000, 20000
        FROM )sql"_s +
               kTarazNumbers + uR"sql( N
        JOIN TarazDays D ON D.d = (CAST(N.n AS BIGINT) * 7919) % 365
        WHERE N.n <= :Count)sql"_s,
           {{u"Count"_s, kTarazVouchers}});
    // Three lines a voucher (debit 2, two credits 1) and a fourth debit/credit pair on every third one:
    // 1,000,000 lines, each on a detail account.
    c.exec(uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, Edit_FLag, Auto_Create)
        SELECT L.h, A.Acc_Code, L.t, L.d, L.c, 0, 0
        FROM (SELECT (N.n - 1) / 3 + 1 AS h, N.n AS n,
                     CASE WHEN N.n % 3 = 1 THEN 0 ELSE 1 END AS t,
                     CASE WHEN N.n % 3 = 1 THEN 20000 ELSE 0 END AS d,
                     CASE WHEN N.n % 3 = 1 THEN 0 ELSE 10000 END AS c
              FROM )sql"_s +
               kTarazNumbers + uR"sql( N WHERE N.n <= :Lines3) L
        JOIN TarazDetails A ON A.i = (CAST(L.n AS BIGINT) * 7907) % :Accounts)sql"_s,
           {{u"Lines3"_s, 3 * kTarazVouchers}, {u"Accounts"_s, accounts}});
    c.exec(uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, Edit_FLag, Auto_Create)
        SELECT 3 * N.n, A.Acc_Code, N.n % 2, CASE WHEN N.n % 2 = 0 THEN 5000 ELSE 0 END,
               CASE WHEN N.n % 2 = 1 THEN 5000 ELSE 0 END, 0, 0
        FROM )sql"_s +
               kTarazNumbers + uR"sql( N
        JOIN TarazDetails A ON A.i = (CAST(N.n AS BIGINT) * 104729) % :Accounts
        WHERE N.n <= :Extra)sql"_s,
           {{u"Extra"_s, kTarazLines - 3 * kTarazVouchers}, {u"Accounts"_s, accounts}});
}

struct TrialBalanceBenchSetup : bench::BenchYear {
    TrialBalanceBenchSetup(engine::EngineKind kind, const QString& name, int accounts)
        : BenchYear(kind, name), kind(kind)
    {
        {
            engine::Transaction tx(*conn);
            makeTarazYear(*conn, accounts);
            tx.commit();
        }
        conn->exec(uR"sql(ANALYZE)sql"_s);
        lines = conn->scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s).toLongLong();
        const auto keys = conn->query(uR"sql(SELECT A_Num FROM HeadS WHERE A_Num % 300 = 0)sql"_s);
        for (const auto& row : keys.rows)
            chosen.rows << engine::Row{row[0]};
        chosen.columns = {u"NuSanad"_s};
        if (qEnvironmentVariableIsSet("OUTLET_BENCH_EXPLAIN"))
            explain();
    }

    void explain()
    {
        if (kind != engine::EngineKind::Sqlite)
            return;
        // The core's statement as it runs for the whole chart, read from the engine's plan.
        const auto plan = conn->query(uR"sql(
            EXPLAIN QUERY PLAN SELECT L.Acc_Code, SUM(L.BEDEH) FROM HeadS H JOIN Sanad L ON L.Num = H.A_Num
            WHERE H.User_Date < '2025-03-21 00:00:00' GROUP BY L.Acc_Code)sql"_s);
        for (const auto& row : plan.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            std::fprintf(stderr, "%s\n", cells.join(u" | "_s).toUtf8().constData());
        }
    }

    engine::EngineKind kind;
    qint64 lines = 0;
    engine::ResultSet chosen;
};

TrialBalanceBenchSetup* tarazSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<TrialBalanceBenchSetup>(state, kind, u"Bench_Taraz_1403"_s, [kind] {
        return std::make_unique<TrialBalanceBenchSetup>(kind, u"Bench_Taraz_1403"_s, kTarazAccounts);
    });
    if (!s)
        return nullptr;
    if (s->lines != kTarazLines) {
        state.SkipWithError("the year does not hold its lines");
        return nullptr;
    }
    return s;
}

const QDate kTarazYearStart = EncodeSolarDate(1403, 1, 1).date();
const QDate kTarazYearEnd = EncodeSolarDate(1403, 12, 30).date();

qint64 sumOf(const engine::ResultSet& r, const QString& column)
{
    qint64 total = 0;
    const int c = r.columnIndex(column);
    for (const auto& row : r.rows)
        total += row[c].toLongLong();
    return total;
}

// The trial balance at a level (1 the groups, 4 the detail accounts) over the whole year, checked to
// balance; with `freshSession`, each call is the first of a session opened for it (the opening untimed).
void runTrialBalanceOfTheYear(benchmark::State& state, TrialBalanceBenchSetup* s, int level = 1,
                              bool freshSession = false)
{
    if (!s)
        return;
    for (auto _ : state) {
        std::unique_ptr<engine::Connection> own;
        if (freshSession) {
            state.PauseTiming();
            own = s->eng->connect(s->conn->database());
            state.ResumeTiming();
        }
        engine::Connection& c = own ? *own : *s->conn;
        const auto r = c.call(u"usp_RepTarazF"_s, {{u"Level"_s, level},
                                                   {u"AzDate"_s, kTarazYearStart},
                                                   {u"TaDate"_s, kTarazYearEnd},
                                                   {u"S_Kind"_s, 0},
                                                   {u"WithCloseVoucher"_s, 1},
                                                   {u"S_Type"_s, 1}});
        const auto& rows = r.resultSets.value(0);
        if (sumOf(rows, u"Bedeh"_s) != sumOf(rows, u"Bestan"_s) || sumOf(rows, u"Bedeh"_s) == 0)
            state.SkipWithError("unbalanced");
        if (freshSession) {
            state.PauseTiming();
            own.reset();
            state.ResumeTiming();
        }
    }
}

void BM_TrialBalanceOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runTrialBalanceOfTheYear(state, tarazSetupFor(state, kind));
}
BENCHMARK_CAPTURE(BM_TrialBalanceOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrialBalanceOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// What the whole year's trial balance is held to on the large chart: one plain sum of every line per
// account, the least any reading of the lines can do.
void BM_PlainSumOfTheLines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->conn->query(
            uR"sql(SELECT Acc_Code, SUM(BEDEH) AS B, SUM(BESTAN) AS S FROM Sanad GROUP BY Acc_Code)sql"_s);
        if (r.rowCount() < kTarazAccounts / 2)
            state.SkipWithError("too few accounts");
    }
}
BENCHMARK_CAPTURE(BM_PlainSumOfTheLines, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainSumOfTheLines, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The same million lines over a chart of a few hundred detail accounts, as a shop's books are: the turnover
// summary holds a few thousand rows, and the year's trial balance reads them instead of the lines.
constexpr int kSmallChartAccounts = 300;

TrialBalanceBenchSetup* smallChartSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<TrialBalanceBenchSetup>(state, kind, u"Bench_TarazSmall_1403"_s, [kind] {
        return std::make_unique<TrialBalanceBenchSetup>(kind, u"Bench_TarazSmall_1403"_s, kSmallChartAccounts);
    });
}

void BM_TrialBalanceOfTheYearOnASmallChart(benchmark::State& state, engine::EngineKind kind)
{
    runTrialBalanceOfTheYear(state, smallChartSetupFor(state, kind));
}
BENCHMARK_CAPTURE(BM_TrialBalanceOfTheYearOnASmallChart, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrialBalanceOfTheYearOnASmallChart, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The same at the detail level: a row for every detail account of the chart.
void BM_DetailTrialBalanceOfTheYearOnASmallChart(benchmark::State& state, engine::EngineKind kind)
{
    runTrialBalanceOfTheYear(state, smallChartSetupFor(state, kind), 4);
}
BENCHMARK_CAPTURE(BM_DetailTrialBalanceOfTheYearOnASmallChart, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetailTrialBalanceOfTheYearOnASmallChart, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The detail level as the first call of a session.
void BM_DetailTrialBalanceFirstCallOnASmallChart(benchmark::State& state, engine::EngineKind kind)
{
    runTrialBalanceOfTheYear(state, smallChartSetupFor(state, kind), 4, true);
}
BENCHMARK_CAPTURE(BM_DetailTrialBalanceFirstCallOnASmallChart, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_DetailTrialBalanceFirstCallOnASmallChart, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// What the trial balances above are held to: the summary's own read, each account's sums over the year.
void BM_ReadTheSummaryOnASmallChart(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = smallChartSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->conn->query(uR"sql(
            SELECT Acc_Code, SUM(Bedeh) AS B, SUM(Bestan) AS S FROM Taraz_Month GROUP BY Acc_Code)sql"_s);
        if (r.rowCount() < kSmallChartAccounts / 2)
            state.SkipWithError("too few accounts");
    }
}
BENCHMARK_CAPTURE(BM_ReadTheSummaryOnASmallChart, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTheSummaryOnASmallChart, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

engine::Params periodParams(const QString& code, const engine::ResultSet& vouchers)
{
    return {{u"Acc_Code"_s, code},
            {u"AzDate"_s, EncodeSolarDate(1403, 7, 1).date()},
            {u"TaDate"_s, kTarazYearEnd},
            {u"RepKind"_s, 0},
            {u"S_Type"_s, 1},
            {u"WithCloseVoucher"_s, 1},
            {u"SanadNums"_s, QVariant::fromValue(vouchers)}};
}

void BM_PeriodBalanceOfEveryGeneral(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->conn->call(u"usp_TarazDovre"_s, periodParams(QString(), {}));
        const auto& rows = r.resultSets.value(0);
        if (sumOf(rows, u"M_Bedeh"_s) != sumOf(rows, u"M_Bestan"_s) || sumOf(rows, u"G_Bedeh"_s) == 0)
            state.SkipWithError("unbalanced");
    }
}
BENCHMARK_CAPTURE(BM_PeriodBalanceOfEveryGeneral, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeriodBalanceOfEveryGeneral, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_PeriodBalanceOfOneGeneral(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->conn->call(u"usp_TarazDovre"_s, periodParams(u"1001"_s, {}));
        if (r.resultSets.value(0).rowCount() == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK_CAPTURE(BM_PeriodBalanceOfOneGeneral, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeriodBalanceOfOneGeneral, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_PeriodBalanceOfChosenVouchers(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->conn->call(u"usp_TarazDovre"_s, periodParams(QString(), s->chosen));
        if (r.resultSets.value(0).rowCount() == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK_CAPTURE(BM_PeriodBalanceOfChosenVouchers, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeriodBalanceOfChosenVouchers, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_CurrentBalanceOfEveryGeneral(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r =
            s->conn->call(u"usp_TarazJari"_s, {{u"Acc_Code"_s, QString()},
                                               {u"RepKind"_s, 0},
                                               {u"S_Type"_s, 1},
                                               {u"WithCloseVoucher"_s, 1},
                                               {u"SanadNums"_s, QVariant::fromValue(engine::ResultSet{})}});
        const qint64 debit = r.outputs.value(u"Sum_Bedeh"_s).toLongLong();
        if (debit == 0 || debit != r.outputs.value(u"Sum_Bestan"_s).toLongLong() ||
            debit != sumOf(r.resultSets.value(0), u"Bedeh"_s))
            state.SkipWithError("unbalanced");
    }
}
BENCHMARK_CAPTURE(BM_CurrentBalanceOfEveryGeneral, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CurrentBalanceOfEveryGeneral, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_SixColumnsOfEveryGeneral(benchmark::State& state, engine::EngineKind kind, int fromMonth)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r =
            s->conn->call(u"usp_RepTarazS"_s, {{u"Level"_s, 2},
                                               {u"AzDate"_s, EncodeSolarDate(1403, fromMonth, 1).date()},
                                               {u"TaDate"_s, kTarazYearEnd},
                                               {u"S_Kind"_s, 0},
                                               {u"WithCloseVoucher"_s, 1},
                                               {u"S_Type"_s, 1},
                                               {u"SanadNums"_s, QVariant::fromValue(engine::ResultSet{})}});
        const auto& rows = r.resultSets.value(0);
        if (sumOf(rows, u"M_Bedeh"_s) != sumOf(rows, u"M_Bestan"_s) || sumOf(rows, u"D_Bedeh"_s) == 0)
            state.SkipWithError("unbalanced");
    }
}
BENCHMARK_CAPTURE(BM_SixColumnsOfEveryGeneral, SQLite_WholeYear, engine::EngineKind::Sqlite, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SixColumnsOfEveryGeneral, PostgreSQL_WholeYear, engine::EngineKind::Postgres, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SixColumnsOfEveryGeneral, SQLite_FromTheMiddle, engine::EngineKind::Sqlite, 7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SixColumnsOfEveryGeneral, PostgreSQL_FromTheMiddle, engine::EngineKind::Postgres, 7)
    ->Unit(benchmark::kMillisecond);

void BM_StatementOfTheYear(benchmark::State& state, engine::EngineKind kind, const char* repKind,
                           int fromMonth)
{
    auto* s = tarazSetupFor(state, kind);
    if (!s)
        return;
    const QVariant from = fromMonth > 0 ? QVariant(EncodeSolarDate(1403, fromMonth, 1).date()) : QVariant();
    for (auto _ : state) {
        const auto r = s->conn->call(u"usp_Calc_Rpt_Bill;1"_s, {{u"RepKind"_s, QLatin1String(repKind)},
                                                                {u"Calc_Kind"_s, 0},
                                                                {u"AzDate"_s, from},
                                                                {u"TaDate"_s, kTarazYearEnd},
                                                                {u"S_Type"_s, 1}});
        if (r.returnValue != 0 || r.resultSets.value(0).rowCount() == 0)
            state.SkipWithError("no statement lines");
    }
}
BENCHMARK_CAPTURE(BM_StatementOfTheYear, SQLite_BalanceSheet, engine::EngineKind::Sqlite, "T", 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementOfTheYear, PostgreSQL_BalanceSheet, engine::EngineKind::Postgres, "T", 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementOfTheYear, SQLite_ProfitLinesOfAHalf, engine::EngineKind::Sqlite, "S", 7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementOfTheYear, PostgreSQL_ProfitLinesOfAHalf, engine::EngineKind::Postgres, "S", 7)
    ->Unit(benchmark::kMillisecond);

} // namespace
