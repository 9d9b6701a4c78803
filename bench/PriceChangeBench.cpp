// What the bulk price changes and the price list cost over 50,000 goods: a percent change with rounding of
// three levels of every item, the same over 50,000 ticked codes, a replacement of two levels of 50,000
// ticked goods with their price history, and the price list read at list prices and at last prices (the
// newest of 100,000 issued sales lines and 50,000 purchase lines per item).
#include "BenchGoods.h"

#include "base/Currency.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/goods/PriceListQuery.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Besides sizing the goods table, this is the count every benchmark here expects back and the
// modulus that spreads the trade lines over the goods, so it can't be changed without rechecking
// the lines per item.
constexpr int kPriceGoods = 50000;

// A SQLite year in a temporary directory, filled once and then shared by all the benchmarks below.
// The modules are registered and the installation made before the year is created and connected
// to.
struct PriceBenchSetup {
    PriceBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Price_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Price_1403"_s);
        // One transaction around more than 200,000 inserts. Without it SQLite would commit each
        // statement on its own, and the setup would take far longer.
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('001', 'A'))sql"_s);
        for (int i = 1; i <= kPriceGoods; ++i) {
            // Runs from 10,000,000 (i = 5000) to 59,990,000 (i = 4999) and repeats every 5,000
            // goods. The other two levels lie 1,000,000 and 2,000,000 above it, so no item starts
            // with two equal levels.
            const qint64 price = (1000 + i % 5000) * 10000LL;
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrKH, K_PrFo, K_PrRe, All_Inventory)
                VALUES (:K, :N, :G, 1, :P, :F, :R, :Q))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"P"_s, price},
                        {u"F"_s, price + 1000000},
                        {u"R"_s, price + 2000000},
                        {u"Q"_s, i % 7}});
            // Collects every code as a one-column row. This set is later bound as the Kalas table
            // parameter, which is why the column gets its name K_Code after the loop.
            codes.rows.append({bench::goodsCode(i)});
        }
        codes.columns = {u"K_Code"_s};
        // 10,000 sales of ten lines and 5,000 purchases of ten lines.
        for (int h = 1; h <= 10000; ++h) {
            conn->exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (:H, :H, '1403/02/01'))sql"_s,
                       {{u"H"_s, h}});
            // h * 10 + l runs through 10 to 100,009 without a gap, so the row ids are unique and
            // the modulus gives each item exactly two sales lines. Item 11 is sold in invoices 1
            // and 5001, both at 20,010,000, since h % 100 is the same for both.
            for (int l = 0; l < 10; ++l)
                conn->exec(uR"sql(
                    INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO)
                    VALUES (:R, :H, '001', :K, 1, :P))sql"_s,
                           {{u"R"_s, h * 10 + l},
                            {u"H"_s, h},
                            {u"K"_s, bench::goodsCode(1 + (h * 10 + l) % kPriceGoods)},
                            {u"P"_s, (2000 + h % 100) * 10000LL}});
        }
        for (int h = 1; h <= 5000; ++h) {
            conn->exec(uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date) VALUES (:H, :H, '1403/02/01'))sql"_s,
                       {{u"H"_s, h}});
            // The same spread over 10 to 50,009 gives each item exactly one purchase line.
            // Purchase prices are 15,000,000 to 15,990,000 and sales prices 20,000,000 to
            // 20,990,000, so the two never coincide.
            for (int l = 0; l < 10; ++l)
                conn->exec(uR"sql(
                    INSERT INTO D_KH (RowID, Id_KH, A_Code, K_Code, K_Qty1, Price_KH)
                    VALUES (:R, :H, '001', :K, 1, :P))sql"_s,
                           {{u"R"_s, h * 10 + l},
                            {u"H"_s, h},
                            {u"K"_s, bench::goodsCode(1 + (h * 10 + l) % kPriceGoods)},
                            {u"P"_s, (1500 + h % 100) * 10000LL}});
        }
        // The user whose code, as the text 5000, goes with every change and with the price list.
        conn->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5000, 'a', 'ALL'))sql"_s);
        tx.commit();
    }
    // Declared before the engine and the connection so that it is destroyed after them: members go
    // in reverse order, and the database files must be closed before the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    engine::ResultSet codes;
};

// Built on the first call, which each benchmark makes before its loop, so the filling is never
// timed. The prices aren't reset in between: each pass of a change works on what earlier passes
// and benchmarks left. The checks therefore rely on counts and not on prices.
PriceBenchSetup& setup()
{
    static PriceBenchSetup s;
    return s;
}

// The parameters common to both percent changes: plus 3 percent with no fixed amount, rounded up,
// on three levels. Only the filter kind differs, AL for every item and KC for the codes the caller
// adds as Kalas.
engine::Params groupChange(const QString& kind)
{
    return {{u"FilterKid"_s, kind},
            {u"FilterValue"_s, QVariant()},
            {u"PriceKind"_s, u" KH,  Fo,  Re"_s},
            {u"OPKind"_s, u"+"_s},
            {u"RoundNum"_s, 2},
            {u"RoundKind"_s, u"UP"_s},
            {u"RValue_Percent"_s, 3},
            {u"RValue_Price"_s, 0},
            {u"UserCode"_s, u"5000"_s}};
}

void BM_GroupPriceChangeOfEveryItem(benchmark::State& state)
{
    auto& s = setup();
    for (auto _ : state)
        if (s.conn->call(u"UpdateKPriceByGroup;1"_s, groupChange(u"AL"_s)).returnValue != kPriceGoods)
            state.SkipWithError("unexpected count");
    // Lets the library report goods per second, so runs over another number of goods stay
    // comparable.
    state.SetItemsProcessed(state.iterations() * kPriceGoods);
}
BENCHMARK(BM_GroupPriceChangeOfEveryItem)->Unit(benchmark::kMillisecond);

void BM_GroupPriceChangeOfTickedCodes(benchmark::State& state)
{
    auto& s = setup();
    engine::Params p = groupChange(u"KC"_s);
    // Holds all 50,000 codes, so this run changes the same goods as the AL run, and the difference
    // between the two is the price of passing and matching the codes.
    p.insert(u"Kalas"_s, QVariant::fromValue(s.codes));
    for (auto _ : state)
        if (s.conn->call(u"UpdateKPriceByGroup;1"_s, p).returnValue != kPriceGoods)
            state.SkipWithError("unexpected count");
    state.SetItemsProcessed(state.iterations() * kPriceGoods);
}
BENCHMARK(BM_GroupPriceChangeOfTickedCodes)->Unit(benchmark::kMillisecond);

void BM_ReplacementOfTickedGoodsWithHistory(benchmark::State& state)
{
    auto& s = setup();
    engine::Params p{{u"UserCode"_s, u"5000"_s}, {u"Kalas"_s, QVariant::fromValue(s.codes)}};
    const char* const names[] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2", "NewPrF3", "NewPrF4", "NewPrF5"};
    // Only NewPrFo and NewPrRe (i = 1 and 2) get a new price of 5000. The other five are sent as
    // -1, which leaves those levels as they are.
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(names[i]),
                 QVariant::fromValue(Currency::fromUnits(i == 1 || i == 2 ? 5000 : -1)));
    for (auto _ : state)
        if (s.conn->call(u"UpdateKPriceByOne;1"_s, p).returnValue != kPriceGoods)
            state.SkipWithError("unexpected count");
    state.SetItemsProcessed(state.iterations() * kPriceGoods);
}
BENCHMARK(BM_ReplacementOfTickedGoodsWithHistory)->Unit(benchmark::kMillisecond);

// Both price list benchmarks run through here and differ only in lastPrices. The SQL text and the
// parameters are made before the loop, so the query and the reading of its rows are what is timed.
void priceList(benchmark::State& state, bool last)
{
    auto& s = setup();
    server::goods::PriceGoodsQuery q;
    q.lastPrices = last;
    q.tradeLines = true;
    // The sort is part of the measured cost. The code after the name settles the order of goods
    // with equal names, and the alias T has to exist in the text priceGoodsSql returns.
    const QString sql = server::goods::priceGoodsSql(q) + u" ORDER BY T.K_Name1, T.K_Code"_s;
    const engine::Params p = server::goods::priceGoodsParams(u"5000"_s, u"AC"_s, u"KN"_s);
    // Every item must be listed, including each seventh one, whose All_Inventory was written as 0.
    for (auto _ : state)
        if (s.conn->query(sql, p).rowCount() != kPriceGoods)
            state.SkipWithError("unexpected row count");
    state.SetItemsProcessed(state.iterations() * kPriceGoods);
}

void BM_PriceListAtListPrices(benchmark::State& state)
{
    priceList(state, false);
}
BENCHMARK(BM_PriceListAtListPrices)->Unit(benchmark::kMillisecond);

void BM_PriceListAtLastPrices(benchmark::State& state)
{
    priceList(state, true);
}
BENCHMARK(BM_PriceListAtLastPrices)->Unit(benchmark::kMillisecond);

} // namespace
