// Speed of the customer club on both engines: a 100-line sale to a member issued with its earning (a goods
// method of ten item steps tried after an invoice-amount method that gives nothing), the member ledger's
// details over 200,000 earned rows (2,000 members, a hundred rows each), and a lottery of 50,000 members
// drawn and spent in one call.
#include "IssueBenchSetup.h"

#include "server/Modules.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

constexpr int kLedgerMembers = 2000;
constexpr int kEarnedRows = 200000;
constexpr int kLotteryMembers = 50000;

// n(i) from 1 to `count`, in the engines' one recursive form.
QString numbers(int count)
{
    return u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "_s.arg(count);
}

struct LoyaltyBenchSetup : IssueBenchSetup {
    explicit LoyaltyBenchSetup(engine::EngineKind kind) : IssueBenchSetup(kind, u"Bench_Loyalty_1403"_s)
    {
        server::registerServerModules();
        engine::Transaction tx(*conn);
        // The members: codes 00001 to 50000; the first is the sales party's.
        conn->exec(numbers(kLotteryMembers) + uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_RFIDCode, G_Active, LoyaltyScore)
            SELECT SUBSTR(CAST(100000 + i AS VARCHAR(6)), 2, 5), 'عضو ' || CAST(i AS VARCHAR(6)),
                'M' || CAST(i AS VARCHAR(6)), 1, 0 FROM n)sql"_s);
        conn->exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, '1002')"_s,
                   {{u"A"_s, kIssueParty}});
        conn->exec(numbers(kEarnedRows) + uR"sql(
            INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointDesc, EPointScore, EPoint_Date)
            SELECT 1, SUBSTR(CAST(100000 + 1 + i % :M AS VARCHAR(6)), 2, 5), 'امتياز', 1 + i % 7,
                '2024-06-01 10:00:00' FROM n)sql"_s,
                   {{u"M"_s, kLedgerMembers}});
        conn->exec(uR"sql(
            UPDATE Guys SET LoyaltyScore = (SELECT COALESCE(SUM(EPointScore), 0) FROM LuEarnPoint E
                                            WHERE E.Guy_Code = Guys.Guy_Code))sql"_s);
        tx.commit();

        // An invoice-amount method that gives nothing first, then ten item steps.
        const auto method = [&](const QString& base, const engine::Params& rule) {
            engine::Params p{{u"P_Name"_s, u"روش "_s + base},
                             {u"P_IsActive"_s, true},
                             {u"P_AzDate"_s, QDate(2020, 3, 20)},
                             {u"P_TaDate"_s, QDate(2030, 3, 20)},
                             {u"DecisionBase"_s, base}};
            p.insert(rule);
            if (conn->call(u"New_Loyalty;1"_s, p).returnValue != server::loyalty::MethodCreated)
                qFatal("a method was refused");
        };
        method(u"F"_s, {{u"DecisionQty"_s, Currency::fromUnits(1'000'000'000).raw()},
                        {u"Kind"_s, u"T"_s},
                        {u"PointQty"_s, 100}});
        server::loyalty::createEarningSteps(*conn);
        for (int i = 0; i < 10; ++i)
            conn->exec(
                uR"sql(INSERT INTO TmpKala (DecisionBase, K_Code, DecisionKind, DecisionQty, Kind, PointQty)
                              VALUES ('KC', :K, 'P', :Q, 'M', 1))sql"_s,
                {{u"K"_s, bench::issueGoodsCode(i)}, {u"Q"_s, Currency::fromUnits(500).raw()}});
        method(u"K"_s, {});
        const engine::ProcResult draw =
            conn->call(u"New_Deductedpoints;1"_s, {{u"NP_Name"_s, u"قرعه کشي"_s},
                                                   {u"NP_IsActive"_s, true},
                                                   {u"NP_AzDate"_s, QDate(2020, 3, 20)},
                                                   {u"NP_TaDate"_s, QDate(2030, 3, 20)},
                                                   {u"NP_Kind"_s, u"DG"_s},
                                                   {u"RequirePoint"_s, 10}});
        lotteryMethod = draw.output(u"NP_ID"_s).toLongLong();
    }
    qint64 lotteryMethod = 0;
};

LoyaltyBenchSetup* loyaltySetup(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<LoyaltyBenchSetup>(
        state, kind, u"Bench_Loyalty_1403"_s, [&] { return std::make_unique<LoyaltyBenchSetup>(kind); });
}

// A 100-line sale to the member issued with its earning, one committed call.
void BM_IssueSaleOf100LinesWithEarning(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = loyaltySetup(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 tmp = s->buildInvoice(1, 100);
        const qint64 number = s->nextNumber++;
        const qint64 before = server::loyalty::loyaltyBalance(*s->conn, u"00001"_s);
        state.ResumeTiming();
        const int r = s->conn
                          ->call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                                      {u"NuFO"_s, number},
                                                      {u"Debit_Acc"_s, kIssueParty},
                                                      {u"NuSanad"_s, 0},
                                                      {u"NuGhabz"_s, QVariant()}})
                          .returnValue;
        if (r <= 0) {
            state.SkipWithError(("the sale was refused: " + std::to_string(r)).c_str());
            break;
        }
        if (server::loyalty::loyaltyBalance(*s->conn, u"00001"_s) <= before) {
            state.SkipWithError("the sale earned nothing");
            break;
        }
    }
}

// The ledger's two details of one member among 200,000 earned rows.
void BM_LedgerOfAMember(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = loyaltySetup(state, kind);
    if (!s)
        return;
    int member = 0;
    for (auto _ : state) {
        const QString guy = u"%1"_s.arg(2 + member++ % (kLedgerMembers - 1), 5, 10, QLatin1Char('0'));
        const qint64 rows = server::loyalty::ledgerEarned(*s->conn, guy).rowCount() +
                            server::loyalty::ledgerSpent(*s->conn, guy).rowCount();
        if (rows < kEarnedRows / kLedgerMembers)
            state.SkipWithError("the ledger lost rows");
    }
}

// A draw of ten winners among 50,000 members, every participant's spend row with it. The balances are put
// back outside the timing from the draw's own spend rows, which stay: an outlet never deletes them, so every
// draw writes into a table that holds the earlier draws' rows (deleting them between draws left PostgreSQL's
// table and indexes full of dead entries that each later draw paid for, which no outlet's table holds).
// PostgreSQL's statistics of the members are what its automatic analysis leaves after their balances moved.
void BM_LotteryOf50000Members(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = loyaltySetup(state, kind);
    if (!s)
        return;
    s->conn->exec(u"UPDATE Guys SET LoyaltyScore = 50 WHERE Guy_Code > '02000'"_s);
    bench::analyzeOnPostgres(*s->conn, kind, {"Guys", "LuSpendPoint", "D_Lottery"});
    const auto lastSpend = [&] {
        return s->conn->scalar(u"SELECT COALESCE(MAX(SPointRowID), 0) FROM LuSpendPoint"_s).toLongLong();
    };
    qint64 before = lastSpend();
    for (auto _ : state) {
        const engine::ProcResult r = s->conn->call(u"DOlottery;1"_s, {{u"LDate"_s, QDate(2024, 6, 1)},
                                                                      {u"L_MinPoint"_s, 10},
                                                                      {u"L_MaxPoint"_s, 100},
                                                                      {u"L_QtyChance"_s, 5},
                                                                      {u"L_NuOfWiner"_s, 10},
                                                                      {u"NPointID"_s, s->lotteryMethod}});
        if (r.returnValue != server::loyalty::LotteryDrawn) {
            state.SkipWithError("the draw was refused");
            break;
        }
        state.PauseTiming();
        engine::Transaction tx(*s->conn);
        s->conn->exec(uR"sql(
            UPDATE Guys SET LoyaltyScore = LoyaltyScore + (SELECT COALESCE(SUM(SUsedPoint), 0) FROM LuSpendPoint P
                                                           WHERE P.Guy_Code = Guys.Guy_Code AND P.SPointRowID > :Last))sql"_s,
                      {{u"Last"_s, before}});
        tx.commit();
        before = lastSpend();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_IssueSaleOf100LinesWithEarning, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueSaleOf100LinesWithEarning, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_LedgerOfAMember, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_LedgerOfAMember, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_LotteryOf50000Members, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LotteryOf50000Members, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
