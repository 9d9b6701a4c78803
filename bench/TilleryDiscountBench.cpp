// Speed of a counter-sale line's discount on the embedded installation: 5,000 goods and 500 rules in force
// (450 goods rules listing 40 goods each, so an item stands in about four rules, and 50 rules of other
// days), one CalcTilleryTakhfif call per line as the line entry asks it, and the rule in force for the form.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/pos/TilleryDiscountProcedures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Goods are coded from 1 to this number, and both the rule lists and the priced lines wrap around
// it, so they never name an item that does not exist.
constexpr int kDiscountGoods = 5000;
constexpr int kGoodsRules = 450;
constexpr int kOtherRules = 50;
// 450 rules with 40 goods each give 18,000 entries over 5,000 goods, about 3.6 rules in force per
// item.
constexpr int kGoodsPerRule = 40;

// Seeds the goods directly but creates the rules through the server's own procedure, so they are
// stored the way a user's rules would be.
struct TilleryDiscountBenchSetup {
    TilleryDiscountBenchSetup()
    {
        server::registerServerModules();
        // Fixes the server's day and time before any rule is made, so the split between rules in
        // force and others does not depend on when the benchmark runs.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 1), QTime(12, 0, 0)); });
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Discount_1404"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Discount_1404"_s);
        {
            // The inner block ends this transaction before the rules are made, so the procedure
            // calls below run outside it.
            engine::Transaction tx(*conn);
            conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
            conn->exec(uR"sql(
                INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
                VALUES ('10', 'گروه', '0', 1), ('10001', 'بخش', '10', 2))sql"_s);
            for (int i = 1; i <= kDiscountGoods; ++i)
                conn->exec(
                    uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, '10001', 1))sql"_s,
                    {{u"K"_s, QString::number(i)}, {u"N"_s, u"کالا %1"_s.arg(i)}});
            tx.commit();
        }
        for (int r = 0; r < kGoodsRules + kOtherRules; ++r) {
            // The procedure has no parameter for the goods: they are passed through this working
            // table on the same connection, prepared anew for each rule.
            server::pos::prepareTmpKalaTilleryDiscount(*conn);
            for (int g = 0; g < kGoodsPerRule; ++g)
                conn->exec(uR"sql(INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind)
                    VALUES (:K, 'x', :P, :Kind))sql"_s,
                           {{u"K"_s, QString::number(1 + (r * 389 + g * 113) % kDiscountGoods)},
                            {u"P"_s, qint64(10000) * (5 + g % 20)},
                            {u"Kind"_s, g % 2}});
            // 1404/01/12 is the clock's day; the other rules are of the next month.
            const bool inForce = r < kGoodsRules;
            // Rules 0 to 449 cover the first month and contain the clock's day; rules 450 to 499
            // begin on 1404/02/01 and must be passed over by the lookup.
            const auto result = conn->call(u"New_TilleryDiscount;1"_s,
                                           {{u"SugRD_ID"_s, 0},
                                            {u"Dis_FromDate"_s, inForce ? u"1404/01/01"_s : u"1404/02/01"_s},
                                            {u"Dis_ToDate"_s, inForce ? u"1404/01/31"_s : u"1404/02/31"_s},
                                            {u"Dis_FromTime"_s, QString()},
                                            {u"Dis_ToTime"_s, QString()},
                                            {u"Dis_Note"_s, u"قاعده %1"_s.arg(r)},
                                            {u"Dis_KindOfKala"_s, u"L"_s},
                                            {u"Dis_FreeKind"_s, 2},
                                            {u"Dis_FreeQty"_s, 0}});
            // Stops the setup at once, since a missing rule would make the measured work smaller
            // than the constants say.
            if (result.returnValue != server::pos::TilleryDiscountSaved)
                throw std::runtime_error("a rule was refused");
        }
    }
    // First member, so the folder is removed only after the connection and the engine are gone.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

// One setup serves both benchmarks. It is built on the first call, before the timed loop, and the
// library may then enter a benchmark repeatedly without making the rules again.
TilleryDiscountBenchSetup& tilleryDiscountSetup()
{
    static TilleryDiscountBenchSetup s;
    return s;
}

// One line as the line entry asks it: the item, its unit price and quantity.
void BM_CounterSaleLineDiscount(benchmark::State& state)
{
    auto& s = tilleryDiscountSetup();
    int i = 0;
    for (auto _ : state) {
        // The stride of 7919 moves to a distant item on each pass, so the same item is not priced
        // twice in a row: i = 3 gives 23757 % 5000 + 1 = item 3758. Unit price and quantity stay
        // fixed, leaving the item as the only thing that varies.
        const auto rows = s.conn->selectFunction(
            u"CalcTilleryTakhfif"_s, {{u"K_Code"_s, QString::number(1 + (i++ * 7919) % kDiscountGoods)},
                                      {u"K_UPrice"_s, qint64(10000) * 25000},
                                      {u"K_Qty"_s, 2.0}});
        // Reads the discount out of the first row, so fetching the value is measured along with
        // the call.
        benchmark::DoNotOptimize(rows.value(0, u"KalaTakhfif"_s));
    }
}
BENCHMARK(BM_CounterSaleLineDiscount)->Unit(benchmark::kMicrosecond);

void BM_CounterSaleRuleInForce(benchmark::State& state)
{
    auto& s = tilleryDiscountSetup();
    for (auto _ : state) {
        // Takes no arguments, neither an item nor a date. The setup puts 450 rules around the
        // clock's day, so an empty result means that the setup or the lookup is wrong.
        const auto rows = s.conn->selectFunction(u"TilleryDiscountInForce"_s, {});
        if (rows.isEmpty())
            state.SkipWithError("no rule in force");
    }
}
BENCHMARK(BM_CounterSaleRuleInForce)->Unit(benchmark::kMicrosecond);

} // namespace
