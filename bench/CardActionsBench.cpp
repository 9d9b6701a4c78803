// Speed of the card register's report pages and of charging marked cards:
// - one card's history over a year of 10,000 actions, with its footer sums;
// - every card's uncommitted actions over 200,000 actions of 2,000 cards (one in fifty uncommitted);
// - 1,000 marked credit cards charged, each one server call (action, posting and link).

#include "BenchYear.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "cards/CardActionLists.h"
#include "server/Modules.h"
#include "server/cards/CardsServer.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kHistoryActions = 10000;
constexpr int kCards = 2000;
constexpr int kActions = 200000;
constexpr int kChargedCards = 1000;
// Day 0 of the generated actions. The report range below is built from the same date, so moving it
// shifts the data and the queries together.
const QDate kYearStart(2024, 3, 20);

// Spreads the actions over consecutive days with one INSERT ... SELECT per day. cardExpr is pasted
// into the SQL text, so it must be an SQL expression, quotes included, and may use the row number
// n. Each day's numbers start at firstNu + done, which keeps them from overlapping the previous
// day's.
void addActions(engine::Connection& c, const QString& cardExpr, int total, qint64 firstNu)
{
    const QString numbers = bench::benchNumbers();
    // Rounded up so that the actions fit in 365 days: 10,000 gives 28 a day and ends on day 357
    // with the last 4 rows. At 27 a day they would run on to day 370, outside the range the
    // reports ask for.
    const int perDay = total / 365 + 1;
    for (int day = 0, done = 0; done < total; ++day, done += perDay)
        c.exec(numbers + uR"sql(
            INSERT INTO GCard_TAction (CardSN, TA_NU, TA_Date, SysDate, TA_ActionKind, TA_ActionType, BfoCardvalue,
                TA_Value, AftCardValue, TA_Desc, TA_User, DVajh_LinkID)
            SELECT )sql"_s +
                   cardExpr + uR"sql(, :First + n, :D, :D, CASE WHEN n % 3 = 0 THEN 'F' ELSE 'C' END, 'C', 0,
                10000 * (1 + n % 50), 0, 'شرح', 'مدير', CASE WHEN n % 50 = 7 THEN NULL ELSE 1 END FROM N)sql"_s,
               {{u"Count"_s, qMin(perDay, total - done)},
                {u"First"_s, firstNu + done},
                {u"D"_s, kYearStart.addDays(day).toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s}});
}

// The party, cards and actions go in as one transaction, committed before the tables are analyzed
// and the year is settled. One party owns every card; the prefixes H, P and M keep the cards of
// the three benchmarks apart.
std::unique_ptr<bench::BenchYear> makeYear(engine::EngineKind kind)
{
    server::registerServerModules();
    auto y = std::make_unique<bench::BenchYear>(kind, u"Cards_1403"_s);
    engine::Connection& c = *y->conn;
    const QString control = u"1001000100013"_s, tControl = u"1001000100014"_s;
    bench::addBenchAccount(c, control, u"کنترل کارت"_s);
    bench::addBenchAccount(c, tControl, u"کنترل موقت کارت"_s);
    engine::Transaction t(c);
    c.exec(u"INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('00001', 'مشتري', 0)"_s);
    // HC3 and HC4 come back as P_Code in the two Guys_Acc rows below, which tie the party to its
    // control accounts. Change them in both places.
    c.exec(u"UPDATE AutoCode SET Acc_ControlCreditCard = 'HC3', Acc_TControlCreditCard = 'HC4'"_s);
    c.exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, 'HC3')"_s,
           {{u"A"_s, control}});
    c.exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, 'HC4')"_s,
           {{u"A"_s, tControl}});
    const QString numbers = bench::benchNumbers();
    c.exec(u"INSERT INTO GCard (CardSN, GuyCode, CardKind, CardType, ExpShDate) VALUES ('H1', '00001', 'C', "
           u"'N', "
           u"'1499/01/01')"_s);
    c.exec(numbers + uR"sql(
        INSERT INTO GCard (CardSN, GuyCode, CardKind, CardType, ExpShDate)
        SELECT 'P' || n, '00001', 'C', 'N', '1499/01/01' FROM N)sql"_s,
           {{u"Count"_s, kCards}});
    c.exec(numbers + uR"sql(
        INSERT INTO GCard (CardSN, GuyCode, CardKind, CardType, ExpShDate)
        SELECT 'M' || n, '00001', 'C', 'M', '1499/01/01' FROM N)sql"_s,
           {{u"Count"_s, kChargedCards}});
    // Numbers far above the counter's, which the charges take from.
    addActions(c, u"'H1'"_s, kHistoryActions, 10'000'000);
    // Starts at 20,000,000, well clear of the 10,000 numbers given to H1 from 10,000,000 on.
    addActions(c, u"'P' || (n % 2000)"_s, kActions, 20'000'000);
    t.commit();
    bench::analyzeOnPostgres(c, kind, {"GCard", "GCard_TAction"});
    bench::settleBenchYear(*y->eng, c);
    return y;
}

// Null when no setup is available, and the caller must then return without measuring. All the
// benchmarks here ask for the same key; the charges write to M cards only, so H1 keeps its exact
// row count.
bench::BenchYear* year(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<bench::BenchYear>(state, kind, u"cards"_s,
                                                   [kind] { return makeYear(kind); });
}

// Ends on day 365, one day past the last day addActions can fill, so no generated action falls
// outside.
const QString kFrom = DateToSolarStr(kYearStart), kTo = DateToSolarStr(kYearStart.addDays(365));

void BM_CardHistory(benchmark::State& state, engine::EngineKind kind)
{
    auto* y = year(state, kind);
    if (!y)
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = cards::cardHistoryRows(*y->conn, u"H1"_s, kFrom, kTo, cards::HistoryKind::All).rowCount();
        benchmark::DoNotOptimize(cards::cardHistorySums(*y->conn, u"H1"_s, kFrom, kTo));
    }
    // H1 gets no actions but those of the setup, so any other count means the timing is of the
    // wrong work and the run is reported as an error.
    if (rows != kHistoryActions)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    state.counters["rows"] = double(rows);
}
// Wall-clock time, because PostgreSQL works in a process of its own and this thread's CPU time
// would leave that out.
BENCHMARK_CAPTURE(BM_CardHistory, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_CardHistory, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_UncommittedActions(benchmark::State& state, engine::EngineKind kind)
{
    auto* y = year(state, kind);
    if (!y)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = cards::pendingActionRows(*y->conn, kFrom, kTo, true).rowCount();
    // A band, not an exact count: n starts afresh with each day's insert, so the NULL links come
    // to 11 in a day of 548 rows, a little over one in fifty. The limits are 3,333 and 5,000.
    if (rows < kActions / 60 || rows > kActions / 40)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(BM_UncommittedActions, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_UncommittedActions, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ChargeMarkedCards(benchmark::State& state, engine::EngineKind kind)
{
    auto* y = year(state, kind);
    if (!y)
        return;
    int refused = 0;
    // The connection's count also holds the setup's statements and earlier runs', so only the
    // difference is reported.
    const quint64 sentBefore = y->conn->statementsSent();
    for (auto _ : state) {
        // As the list form runs: the first card opens the run's voucher, the others post into it.
        qint64 voucher = 0;
        for (int i = 0; i < kChargedCards; ++i) {
            // The card names must match the M cards made in makeYear; kChargedCards sizes both
            // loops.
            const engine::ProcResult r = y->conn->call(
                u"GCard_ChargeListed;1"_s, {{u"CardSN"_s, u"M"_s + QString::number(i)},
                                            {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(5000))},
                                            {u"TA_Date"_s, QDateTime::currentDateTime()},
                                            {u"TA_User"_s, u"مدير"_s},
                                            {u"NuSanad"_s, voucher}});
            // The voucher number is taken from the first charge that succeeds. If M0 were refused,
            // voucher would still be 0 and M1 would be sent with 0 in its turn.
            if (r.returnValue != server::cards::ActionRecorded)
                ++refused;
            else if (voucher == 0)
                voucher = r.output(u"Sg_Nu_Sanad"_s).toLongLong();
        }
    }
    if (refused > 0)
        state.SkipWithError(qPrintable(u"%1 cards refused"_s.arg(refused)));
    state.counters["cards"] = double(kChargedCards);
    // What each charge sends to the engine, the transaction's own statements included.
    state.counters["statements_per_card"] =
        double(y->conn->statementsSent() - sentBefore) / double(kChargedCards * state.iterations());
}
// One pass, since the charges stay in the year and a second pass would charge the same cards again
// on top of them.
BENCHMARK_CAPTURE(BM_ChargeMarkedCards, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ChargeMarkedCards, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
