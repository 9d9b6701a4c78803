// Speed of the trade summaries over the trade bench year (bench/TradeBenchYear.h: 365,000 wholesale and
// 146,000 counter-sale lines, 10,950 sales-return lines, 1,000 goods of 20 makers, 50 customers), on both
// engines:
// - the sales line function of the combined report over the year, a group filter, every line and totals;
// - the sales comparison of the year by group, section and maker;
// - the monthly comparison of the year's sales in each measure (50,000 rows of twelve months);
// - the makers' totals of the year;
// - the best and the worst hundred goods of the year by amount.
#include "TradeBenchYear.h"

#include "server/stock/TradeLines.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

const QDate kFrom = kTradeYearStart;
// The year's days are numbered from 0, so the last one written is day 364, which is 2025-03-19.
const QDate kTo = kTradeYearStart.addDays(kYearDays - 1);

// Both bounds are inclusive, and passing the same number twice demands an exact count. The counter
// is set even when the check fails.
void expectRows(benchmark::State& state, qint64 rows, int least, int most)
{
    if (rows < least || rows > most)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    state.counters["rows"] = double(rows);
}

// Returns before the loop when tradeYearFor gives no year, so nothing is timed. The row count is
// checked after the loop, outside the timing, and so judges the last iteration only.
void runFunction(benchmark::State& state, engine::EngineKind kind, const QString& function,
                 const engine::Params& params, int least, int most)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->selectFunction(function, params).rowCount();
    expectRows(state, rows, least, most);
}

void runProcedure(benchmark::State& state, engine::EngineKind kind, const QString& procedure,
                  const engine::Params& params, int least, int most)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state) {
        const engine::ProcResult r = s->conn->call(procedure, params);
        // A call that returns no result set counts as -1, which stays below every lower bound used
        // here and can be told apart from an empty result set in the error text.
        rows = r.resultSets.isEmpty() ? -1 : r.resultSets[0].rowCount();
    }
    expectRows(state, rows, least, most);
}

// PostgreSQL once more with the server grouping the lines, as it did before its rows were read through
// libpq: the figure the in-memory grouping is weighed against there.
template <void (*Run)(benchmark::State&, engine::EngineKind)>
void groupedByTheServer(benchmark::State& state, engine::EngineKind kind)
{
    // The grouping is set through a free function, not on the connection, so it would carry over
    // to the benchmarks that run next. It is put back to ByEngine afterwards, also when Run
    // returns early for want of a year.
    server::stock::setTradeGrouping(server::stock::TradeGrouping::ByServer);
    Run(state, kind);
    server::stock::setTradeGrouping(server::stock::TradeGrouping::ByEngine);
}

// Registers one function three times: on SQLite, on PostgreSQL, and on PostgreSQL grouped by the
// server. The third needs RegisterBenchmark because the function is passed as a template argument
// inside a lambda, and the static pointer exists only to make that call run at program start. Name
// must take a state and an engine kind. Each variant runs exactly three iterations, and the use
// site supplies the last semicolon.
#define TRADE_SUMMARY_BENCH(Name)                                                                            \
    BENCHMARK_CAPTURE(Name, SQLite, engine::EngineKind::Sqlite)                                              \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(3);                                                                                     \
    BENCHMARK_CAPTURE(Name, PostgreSQL, engine::EngineKind::Postgres)                                        \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(3);                                                                                     \
    [[maybe_unused]] static benchmark::internal::Benchmark* const Name##_byServer =                          \
        benchmark::RegisterBenchmark(                                                                        \
            #Name "/PostgreSQL_ServerGrouping",                                                              \
            [](benchmark::State& state) { groupedByTheServer<Name>(state, engine::EngineKind::Postgres); })  \
            ->Unit(benchmark::kMillisecond)                                                                  \
            ->UseRealTime()                                                                                  \
            ->Iterations(3)

// The bounds lie around half of the year's 511,000 sale lines (365,000 wholesale and 146,000
// counter), which is 255,500.
void BM_CombinedSalesOfAGroup(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"Rep_Forosh"_s,
                {{u"Tot"_s, u"0"_s}, {u"AzDate"_s, kFrom}, {u"TaDate"_s, kTo}, {u"K_Group"_s, u"10"_s}},
                250000, 260000);
}
TRADE_SUMMARY_BENCH(BM_CombinedSalesOfAGroup);

// Same filter as BM_CombinedSalesOfAGroup with Tot at 1. The upper bound of 25,000 equals 50
// customers times 500 goods, half of the catalogue.
void BM_CombinedSalesTotalsOfAGroup(benchmark::State& state, engine::EngineKind kind)
{
    runFunction(state, kind, u"Rep_Forosh"_s,
                {{u"Tot"_s, u"1"_s}, {u"AzDate"_s, kFrom}, {u"TaDate"_s, kTo}, {u"K_Group"_s, u"10"_s}},
                20000, 25000);
}
TRADE_SUMMARY_BENCH(BM_CombinedSalesTotalsOfAGroup);

// The row count serves as both bounds, so a missing or an extra group fails the run. A change to
// the goods groups or makers of the shared year has to be followed in the callers.
void runCompare(benchmark::State& state, engine::EngineKind kind, const QString& basis, int rows)
{
    runFunction(state, kind, u"Rep_CompareFO"_s,
                {{u"AzDate"_s, kFrom}, {u"TaDate"_s, kTo}, {u"Kind"_s, basis}}, rows, rows);
}

void BM_SalesCompareByGroup(benchmark::State& state, engine::EngineKind kind)
{
    runCompare(state, kind, u"KG"_s, 2);
}
TRADE_SUMMARY_BENCH(BM_SalesCompareByGroup);

void BM_SalesCompareBySection(benchmark::State& state, engine::EngineKind kind)
{
    runCompare(state, kind, u"KI"_s, 2);
}
TRADE_SUMMARY_BENCH(BM_SalesCompareBySection);

void BM_SalesCompareByMaker(benchmark::State& state, engine::EngineKind kind)
{
    // Each day's 1,000 wholesale lines step through the catalogue by 7, which shares no factor
    // with 1,000, so every good is sold once a day. Each of the 20 makers has 50 goods and thus
    // 18,250 wholesale lines, and none can drop out of the comparison.
    runCompare(state, kind, u"KM"_s, kTradeMakers);
}
TRADE_SUMMARY_BENCH(BM_SalesCompareByMaker);

// The upper bound is one row for each pair of customer and item, 50 x 1,000 = 50,000; the lower
// one leaves room for pairs without a sale. All three measures share these bounds, as only G_Kind
// differs between them.
void runMonthly(benchmark::State& state, engine::EngineKind kind, int measure)
{
    runProcedure(state, kind, u"MonthLy_BuySell;1"_s,
                 {{u"S_Kind"_s, 1}, {u"G_Kind"_s, measure}, {u"AzDate"_s, kFrom}, {u"TaDate"_s, kTo}}, 40000,
                 kTradeParties * kTradeGoods);
}

void BM_MonthlySalesQuantity(benchmark::State& state, engine::EngineKind kind)
{
    runMonthly(state, kind, 0);
}
TRADE_SUMMARY_BENCH(BM_MonthlySalesQuantity);

void BM_MonthlySalesUnitPrice(benchmark::State& state, engine::EngineKind kind)
{
    runMonthly(state, kind, 1);
}
TRADE_SUMMARY_BENCH(BM_MonthlySalesUnitPrice);

void BM_MonthlySalesAmount(benchmark::State& state, engine::EngineKind kind)
{
    runMonthly(state, kind, 2);
}
TRADE_SUMMARY_BENCH(BM_MonthlySalesAmount);

void BM_MakersOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    // This function gets its dates as solar text, unlike the other calls here, which pass QDate
    // values. The range runs from 1403/01/01 to 1403/12/29, the 365th day.
    runFunction(state, kind, u"Rep_SummerySazandeh"_s,
                {{u"AzDate"_s, DateToSolarStr(kFrom)}, {u"TaDate"_s, DateToSolarStr(kTo)}}, kTradeMakers,
                kTradeMakers);
}
TRADE_SUMMARY_BENCH(BM_MakersOfTheYear);

// Only the number of rows can be checked, not which goods they are. Every good sells once a day
// wholesale at the same line amount, so each one's Sum_FO adds up to 365 x 100,000,000 =
// 36,500,000,000 and the ranking is all ties. With 1,000 goods sold, a hundred rows are available
// from either end.
void runMinMax(benchmark::State& state, engine::EngineKind kind, int best)
{
    runProcedure(state, kind, u"rpt_MinMax_Sale;1"_s,
                 {{u"No"_s, 100},
                  {u"AzDate"_s, kFrom},
                  {u"TADate"_s, kTo},
                  {u"RepKind"_s, best},
                  {u"RepField"_s, u"p"_s},
                  {u"Fo_Kind"_s, u"FO"_s}},
                 100, 100);
}

void BM_BestHundred(benchmark::State& state, engine::EngineKind kind)
{
    runMinMax(state, kind, 1);
}
TRADE_SUMMARY_BENCH(BM_BestHundred);

void BM_WorstHundred(benchmark::State& state, engine::EngineKind kind)
{
    // RepKind 0 asks for the other end of the ranking; the remaining parameters are those of
    // BM_BestHundred, so the two times can be compared directly.
    runMinMax(state, kind, 0);
}
TRADE_SUMMARY_BENCH(BM_WorstHundred);

} // namespace
