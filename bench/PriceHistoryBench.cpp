// What the price history's lists cost over a year of changes: 60,000 goods, 20,000 change events of ten
// lines each (200,000 lines) over 40,000 of the goods. The goods without a change in a range are one
// statement; the events of a quarter are listed newest first.
#include "BenchGoods.h"
#include "BenchYear.h"

#include "server/goods/PriceHistory.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Goods 40,001 to 60,000 never get a change, because the line loop below wraps at 40,000. They are
// the result BM_UnchangedGoodsOfAYear expects.
constexpr int kGoods = 60000;
constexpr int kEvents = 20000;
constexpr int kLinesPerEvent = 10;

// The base class makes the year and its connection before this body runs. The body then writes the
// goods, the events and their lines in one transaction.
struct HistoryYear : bench::BenchYear {
    explicit HistoryYear(engine::EngineKind kind) : bench::BenchYear(kind, u"History_1403"_s)
    {
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(u"INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL')"_s);
        for (int i = 1; i <= kGoods; ++i)
            conn->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)}});
        // Month and day both come from e: event 1 falls on 1403/02/02 and event 12 on 1403/01/13.
        // Days stop at 28, so the date exists in every month, and the zero padding keeps the order
        // of the texts the order of the dates.
        for (int e = 1; e <= kEvents; ++e) {
            // Spread over the twelve months of 1403.
            const QString date = u"1403/%1/%2"_s.arg(1 + e % 12, 2, 10, QChar(u'0')).arg(1 + e % 28, 2, 10, QChar(u'0'));
            conn->exec(u"INSERT INTO PHistory_H (PrH_ID, PrH_User, PrH_Date, Chk_Staus) VALUES (:I, '1', :D, 'N')"_s,
                       {{u"I"_s, e}, {u"D"_s, date}});
            // The step of 4001 gives an event ten different goods: event 1 changes goods 8, 4009,
            // 8010 and so on up to 36,017. As 7 and 40,000 have no common factor, the events move
            // evenly through the goods, and together the ten lines reach each of the first 40,000
            // at least once. Changing a factor or the number of events can leave some out and
            // break the exact count below.
            for (int l = 0; l < kLinesPerEvent; ++l)
                conn->exec(uR"sql(INSERT INTO PHistory_D (ph_ID, K_Code, OldPr, NewPr, PrKind)
                                  VALUES (:I, :K, 10000, 20000, 'FO'))sql"_s,
                           {{u"I"_s, e}, {u"K"_s, bench::goodsCode(1 + (e * 7 + l * 4001) % 40000)}});
        }
        tx.commit();
        // After the commit, so that the statistics describe the filled tables.
        bench::analyzeOnPostgres(*conn, kind, {"KalaId", "PHistory_H", "PHistory_D"});
    }
};

// Both benchmarks ask under the same name and so share one year for each engine. A null result
// means there is nothing to measure.
HistoryYear* historyYear(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<HistoryYear>(state, kind, u"price-history"_s,
                                              [kind] { return std::make_unique<HistoryYear>(kind); });
}

void BM_UnchangedGoodsOfAYear(benchmark::State& state, engine::EngineKind kind)
{
    HistoryYear* s = historyYear(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // The range spans the whole solar year, so every event counts, and an item is listed only
        // if no line names it.
        const auto rows = s->conn->query(server::goods::unchangedGoodsSql(), {{u"AzDate"_s, u"1403/01/01"_s},
                                                                            {u"TaDate"_s, u"1403/12/30"_s},
                                                                            {u"CodeKind"_s, u"AC"_s}});
        // 60,000 - 40,000 = 20,000. More rows would mean that changes were missed, fewer that
        // goods were lost.
        if (rows.rowCount() != kGoods - 40000)
            state.SkipWithError("the unchanged goods are not the 20,000 never changed");
    }
}
BENCHMARK_CAPTURE(BM_UnchangedGoodsOfAYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_UnchangedGoodsOfAYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ChangeEventsOfAQuarter(benchmark::State& state, engine::EngineKind kind)
{
    HistoryYear* s = historyYear(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // The first three months are the events with e % 12 of 0, 1 or 2, which is 1,666 + 1,667 +
        // 1,667 = 5,000 of the 20,000. Month three has 31 days, so the end date is a real one.
        const auto rows = s->conn->query(server::goods::priceHistoryHeadersSql(true),
                                         {{u"AzDate"_s, u"1403/01/01"_s}, {u"TaDate"_s, u"1403/03/31"_s}});
        // Guards only against an empty list; the 5,000 are not checked.
        if (rows.rowCount() == 0)
            state.SkipWithError("no event listed");
    }
}
BENCHMARK_CAPTURE(BM_ChangeEventsOfAQuarter, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChangeEventsOfAQuarter, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
