// What the sales-by-region report costs over a year of an outlet's invoices: 60,000 sales and 6,000 sales
// returns of 5,000 parties in 44 regions (4 top regions of 10 sub-regions each), asked for a top region
// with its sub-regions over the whole year and over one month, and for one sub-region alone.

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Fills one SQLite year with regions, parties, sales and returns, then times two region procedures
// over it. regionSalesSetup builds the data on first use and hands the same copy to all four
// benchmarks, which differ only in what they pass to runRegionReport. The tables link by value:
// G_Region names a party's sub-region, and a document reaches its party through the account text
// in Guys_Acc, so the account format must stay the same in the three places that build it.
constexpr int kRegionParties = 5000;
constexpr int kRegionSales = 60000;
constexpr int kRegionReturns = 6000;

// Multiplying before dividing matters, since i / count alone is 0 for every i below count. Sale
// 30,000 of 60,000 gives day 174, so month 174 / 29 + 1 = 7 and day 174 % 29 + 1 = 1: 1403/07/01.
QString regionBenchDate(int i, int count)
{
    // Spread over the twelve months of 1403 (29 days each keeps every date valid).
    const int day = i * 348 / count;
    return u"1403/%1/%2"_s.arg(day / 29 + 1, 2, 10, QLatin1Char('0')).arg(day % 29 + 1, 2, 10, QLatin1Char('0'));
}

struct RegionSalesBenchSetup {
    RegionSalesBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"RegionSales_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"RegionSales_1403"_s);
        // One transaction spans some 76,000 single-row inserts; committing each on its own would
        // make the set-up far slower.
        engine::Transaction tx(*conn);
        for (int top = 1; top <= 4; ++top) {
            conn->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (:Id, :N, 0))sql"_s,
                       {{u"Id"_s, top}, {u"N"_s, u"استان %1"_s.arg(top)}});
            // Sub-regions get ids 101 to 410, with the parent's id in the hundreds.
            for (int sub = 1; sub <= 10; ++sub)
                conn->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (:Id, :N, :P))sql"_s,
                           {{u"Id"_s, top * 100 + sub}, {u"N"_s, u"ناحيه %1-%2"_s.arg(top).arg(sub)}, {u"P"_s, top}});
        }
        for (int i = 1; i <= kRegionParties; ++i) {
            // Party 20 lands in (0 + 1) * 100 + 0 + 1 = 101. That sub-region takes the 250 parties
            // divisible by 20, and top region 1 as a whole the 1,250 divisible by 4.
            const int region = (i % 4 + 1) * 100 + i % 10 + 1;
            conn->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Region) VALUES (:C, :N, 0, :R))sql"_s,
                       {{u"C"_s, QString::number(i)}, {u"N"_s, u"مشتري %1"_s.arg(i)}, {u"R"_s, region}});
            conn->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
                       {{u"C"_s, QString::number(i)}, {u"A"_s, u"1002%1"_s.arg(i, 8, 10, QLatin1Char('0'))}});
        }
        // The remainder plus 1 stays within 1 to 5,000, so each account exists and each party gets
        // 12 sales. SumTakhfif and Sum_Tax are 0, so SumPrice and Tot_Price can share one value.
        for (int i = 1; i <= kRegionSales; ++i)
            conn->exec(uR"sql(
                INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, SumTakhfif, Sum_Tax, Tot_Price,
                                  Nu_Havaleh)
                VALUES (:Id, :Id, :D, :A, :P, 0, 0, :P, :Id))sql"_s,
                       {{u"Id"_s, i},
                        {u"D"_s, regionBenchDate(i, kRegionSales)},
                        {u"A"_s, u"1002%1"_s.arg(i % kRegionParties + 1, 8, 10, QLatin1Char('0'))},
                        {u"P"_s, qint64(i % 97 + 1) * 1000000}});
        // 7 shares no factor with 5,000, so the first 5,000 returns reach each party once and the
        // last 1,000 give some a second.
        for (int i = 1; i <= kRegionReturns; ++i)
            conn->exec(uR"sql(
                INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, SumPrice, Tot_Price)
                VALUES (:Id, :Id, :D, :A, :P, :P))sql"_s,
                       {{u"Id"_s, i},
                        {u"D"_s, regionBenchDate(i, kRegionReturns)},
                        {u"A"_s, u"1002%1"_s.arg(i * 7 % kRegionParties + 1, 8, 10, QLatin1Char('0'))},
                        {u"P"_s, qint64(i % 13 + 1) * 1000000}});
        tx.commit();
    }
    // Declared first so that it is destroyed last: the connection and the engine go before the
    // directory holding their files is removed.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

RegionSalesBenchSetup& regionSalesSetup()
{
    static RegionSalesBenchSetup s;
    return s;
}

void runRegionReport(benchmark::State& state, const QString& procedure, int region, int withChild,
                     const QString& from, const QString& to)
{
    auto& s = regionSalesSetup();
    qint64 rows = 0;
    for (auto _ : state) {
        const auto r = s.conn->call(procedure, {{u"RegID"_s, QString::number(region)},
                                                {u"WithChild"_s, withChild},
                                                {u"AzDate"_s, from},
                                                {u"TaDate"_s, to}});
        // Tests for an empty list first, because front() on one is undefined.
        rows = r.resultSets.isEmpty() ? 0 : r.resultSets.front().rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_RegionFO_TopRegionYear(benchmark::State& state)
{
    runRegionReport(state, u"RegionFO;1"_s, 1, 1, u"1403/01/01"_s, u"1403/12/29"_s);
}

void BM_RegionFO_TopRegionMonth(benchmark::State& state)
{
    // The data holds 5,000 sales in this month, numbers 20,000 to 24,999, and 1,250 of them belong
    // to top region 1, against 15,000 over the year.
    runRegionReport(state, u"RegionFO;1"_s, 1, 1, u"1403/05/01"_s, u"1403/05/31"_s);
}

void BM_RegionFO_SubRegionAloneYear(benchmark::State& state)
{
    // With WithChild 0 and a sub-region, the question narrows to the 3,000 sales of region 101.
    runRegionReport(state, u"RegionFO;1"_s, 101, 0, u"1403/01/01"_s, u"1403/12/29"_s);
}

void BM_RegionBFO_TopRegionYear(benchmark::State& state)
{
    runRegionReport(state, u"RegionBFO;1"_s, 1, 1, u"1403/01/01"_s, u"1403/12/29"_s);
}

} // namespace

BENCHMARK(BM_RegionFO_TopRegionYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFO_TopRegionMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFO_SubRegionAloneYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionBFO_TopRegionYear)->Unit(benchmark::kMillisecond);
