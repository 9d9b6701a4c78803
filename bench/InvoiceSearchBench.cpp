// What the invoice list by party costs over a year of an outlet's invoices: 60,000 sales and 40,000
// counter sales of 5,000 parties, 20,000 purchases of 500 suppliers; one party's sales (invoices and
// counter sales) and one supplier's purchases over the whole year, and every sale of one month.

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kSearchParties = 5000;
constexpr int kSearchSuppliers = 500;
constexpr int kSearchSales = 60000;
constexpr int kSearchCounterSales = 40000;
constexpr int kSearchPurchases = 20000;

// Spreads the numbers 1 to `count` evenly over the year in rising date order, taking every month
// as 29 days so that the day part never passes 29. Number 30,000 of 60,000 gives day 174, and 174
// / 29 = 6 with remainder 0, so "1403/07/01".
QString searchBenchDate(int i, int count)
{
    const int day = i * 348 / count;
    return u"1403/%1/%2"_s.arg(day / 29 + 1, 2, 10, QLatin1Char('0'))
        .arg(day % 29 + 1, 2, 10, QLatin1Char('0'));
}

// The heading followed by the party number padded to seven digits: "1002" and 17 give
// "10020000017". The inserts and the searches both build their accounts here, so the two match as
// text.
QString searchBenchAccount(const char* heading, int party)
{
    return QLatin1String(heading) + u"%1"_s.arg(party, 7, 10, QLatin1Char('0'));
}

// Fills a SQLite year in a temporary directory once. The documents are dealt out by remainders, so
// the size of each answer follows from the constants above.
struct InvoiceSearchBenchSetup {
    InvoiceSearchBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"InvoiceSearch_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"InvoiceSearch_1403"_s);
        // One transaction holds all 130,000 inserts; without it SQLite would commit each row by
        // itself and the set-up would take far longer.
        engine::Transaction tx(*conn);
        for (int i = 1; i <= kSearchParties; ++i) {
            conn->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES (:C, :N, 2))sql"_s,
                       {{u"C"_s, QString::number(i)}, {u"N"_s, u"مشتري %1"_s.arg(i)}});
            conn->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
                       {{u"C"_s, QString::number(i)}, {u"A"_s, searchBenchAccount("1002", i)}});
        }
        // Parties take turns, so each of the 5,000 gets 60,000 / 5,000 = 12 sales, spread over the
        // year and not bunched together.
        for (int i = 1; i <= kSearchSales; ++i)
            conn->exec(uR"sql(
                INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, SumTakhfif, Nu_Havaleh)
                VALUES (:Id, :Id, :D, :A, :P, 0, :Id))sql"_s,
                       {{u"Id"_s, i},
                        {u"D"_s, searchBenchDate(i, kSearchSales)},
                        {u"A"_s, searchBenchAccount("1002", i % kSearchParties + 1)},
                        {u"P"_s, qint64(i % 97 + 1) * 1000000}});
        // The factor 7 shares no divisor with 5,000, so the counter sales still reach every party,
        // 8 times each, but in another order than the sales.
        for (int i = 1; i <= kSearchCounterSales; ++i)
            conn->exec(uR"sql(
                INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, SumPrice)
                VALUES (:Id, :Id, 1, '2024-05-01 10:00:00', :D, :Id, :A, :P))sql"_s,
                       {{u"Id"_s, i},
                        {u"D"_s, searchBenchDate(i, kSearchCounterSales)},
                        {u"A"_s, searchBenchAccount("1002", i * 7 % kSearchParties + 1)},
                        {u"P"_s, qint64(i % 31 + 1) * 1000000}});
        // The same turn-taking over 500 suppliers gives each of them 40 purchases, under the
        // heading 2001 instead of 1002.
        for (int i = 1; i <= kSearchPurchases; ++i)
            conn->exec(uR"sql(
                INSERT INTO H_KH (Id_KH, NuKH, KH_Date, Credit_AccCode, SumPrice, Nu_Resid)
                VALUES (:Id, :Id, :D, :A, :P, :Id))sql"_s,
                       {{u"Id"_s, i},
                        {u"D"_s, searchBenchDate(i, kSearchPurchases)},
                        {u"A"_s, searchBenchAccount("2001", i % kSearchSuppliers + 1)},
                        {u"P"_s, qint64(i % 53 + 1) * 1000000}});
        tx.commit();
    }
    // Members are destroyed in reverse order: the connection closes first, then the engine, and
    // only then is the directory with their database files removed. Keep this order.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

// Built at the first call and shared by all three benchmarks, which only read it. The library may
// enter a benchmark function several times while it settles the iteration count, and the static
// keeps those entries from filling the year again.
InvoiceSearchBenchSetup& invoiceSearchSetup()
{
    static InvoiceSearchBenchSetup s;
    return s;
}

void runInvoiceSearch(benchmark::State& state, const engine::Params& params)
{
    // Fetched before the loop, so that building the year is never timed.
    auto& s = invoiceSearchSetup();
    qint64 rows = 0;
    for (auto _ : state) {
        const auto r = s.conn->call(u"usp_RepFactor"_s, params);
        // Only the first result set is counted, and an answer without one counts as 0. The count
        // of the last iteration is reported beside the time, which shows whether the search found
        // anything.
        rows = r.resultSets.isEmpty() ? 0 : r.resultSets.front().rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_InvoiceSearch_OnePartysSalesYear(benchmark::State& state)
{
    runInvoiceSearch(state, {{u"F_Kind"_s, 1}, {u"AccCode_Taraf"_s, searchBenchAccount("1002", 17)}});
}

void BM_InvoiceSearch_OneSuppliersPurchasesYear(benchmark::State& state)
{
    runInvoiceSearch(state, {{u"F_Kind"_s, 0}, {u"AccCode_Taraf"_s, searchBenchAccount("2001", 17)}});
}

// The dates cut the year down to its fifth month, days 116 to 144 of searchBenchDate: sales 20,000
// to 24,999 (5,000 of them) and 3,333 counter sales. No party is given.
void BM_InvoiceSearch_AllSalesOfAMonth(benchmark::State& state)
{
    runInvoiceSearch(state,
                     {{u"F_Kind"_s, 1}, {u"AzDate"_s, u"1403/05/01"_s}, {u"TaDate"_s, u"1403/05/31"_s}});
}

} // namespace

BENCHMARK(BM_InvoiceSearch_OnePartysSalesYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceSearch_OneSuppliersPurchasesYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceSearch_AllSalesOfAMonth)->Unit(benchmark::kMillisecond);
