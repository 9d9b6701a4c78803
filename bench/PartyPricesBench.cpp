// Speed of party prices: 100,000 evaluations of a parsed price formula (alone and through the cache of
// parsed formulas), and the whole CalcPriceForGuy call on the embedded installation (a party of a group
// with 2,000 item lines and a section and a goods-group line).
#include "base/PriceFormula.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kEvaluations = 100000;
constexpr int kPriceItems = 2000;

// Names the two prices that benchPrices fills. The setup below stores the same text on every item
// line, so the bare evaluation and the whole call work on one formula.
const QString kBenchFormula = u"((({PFO1}*1.1+{PKH}%5)/3)$0)"_s;

// Prices shift with i so that successive evaluations get different input; the ones not set here
// keep their initial value. For i = 2 the raw amounts are 10,000,002 and 12,000,014.
priceformula::ItemPrices benchPrices(int i)
{
    priceformula::ItemPrices p{};
    p[priceformula::PKH] = Currency::fromRaw(10000000 + i);
    p[priceformula::PFO1] = Currency::fromRaw(12000000 + 7 * i);
    return p;
}

void BM_Evaluate100kPriceFormulas(benchmark::State& state)
{
    // Parsed once before the loop, so the figure holds evaluation alone. The result may be empty
    // and is checked before it is dereferenced.
    const auto formula = priceformula::PriceFormula::parse(kBenchFormula);
    if (!formula)
        throw std::runtime_error("the bench formula does not parse");
    for (auto _ : state)
        for (int i = 0; i < kEvaluations; ++i)
            benchmark::DoNotOptimize(formula->evaluate(benchPrices(i)));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(BM_Evaluate100kPriceFormulas)->Unit(benchmark::kMillisecond);

// As the procedure finds a formula: by group and text in the cache, then evaluated.
void BM_Cached100kPriceFormulas(benchmark::State& state)
{
    // Group 1 is only a key here; no database is involved. The same key and text are asked for
    // each time, so the gap to the benchmark above is the price of the lookup.
    auto& cache = priceformula::priceFormulaCache();
    for (auto _ : state)
        for (int i = 0; i < kEvaluations; ++i)
            benchmark::DoNotOptimize(cache.formula(1, kBenchFormula)->evaluate(benchPrices(i)));
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(BM_Cached100kPriceFormulas)->Unit(benchmark::kMillisecond);

// Builds the year that CalcPriceForGuy reads: one party in one price group, with 2,000 items
// priced by lines of that group. A refused item line throws out of the constructor, so no
// half-built setup is ever handed to a benchmark.
struct PartyPricesBenchSetup {
    PartyPricesBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Prices_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Prices_1403"_s);
        // One transaction spans all the rows, which spares a commit for each of the 2,000 items
        // and their lines.
        engine::Transaction tx(*conn);
        conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        // Section 10001 lies under group 10. The items below carry the section's code, and the
        // section line names both.
        conn->exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10', 'گروه', '0', 1), ('10001', 'بخش', '10', 2))sql"_s);
        conn->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('1', 'خريدار'))sql"_s);
        const auto group =
            conn->call(u"New_GuyGroup;1"_s, {{u"GG_Name"_s, u"عمده"_s}, {u"GG_IsPriceGroup"_s, 1}});
        const qint64 id = group.output(u"GG_ID"_s).toLongLong();
        // The group's id is known only from the procedure's output, so the party is inserted first
        // and joined to the group here. Without a WHERE the update reaches every party in the
        // database.
        conn->exec(uR"sql(UPDATE Guys SET G_Group = :Id)sql"_s, {{u"Id"_s, id}});
        // Item i costs 10,000 * (1000 + i) and 10,000 * (1200 + i), so item 1 has 10,010,000 and
        // 12,010,000. Codes run from 1 to 2,000, the range the benchmark draws from.
        for (int i = 1; i <= kPriceItems; ++i) {
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrKH, K_PrFo)
                VALUES (:K, :N, '10001', 1, :P, :F))sql"_s,
                       {{u"K"_s, QString::number(i)},
                        {u"N"_s, u"کالا %1"_s.arg(i)},
                        {u"P"_s, qint64(10000) * (1000 + i)},
                        {u"F"_s, qint64(10000) * (1200 + i)}});
            const auto r = conn->call(u"AssignFurmulaToGuyGroup;1"_s,
                                      {{u"GGD_Id"_s, id},
                                       {u"GGD_DecisionBase"_s, u"KC"_s},
                                       {u"GGD_K_Code"_s, QString::number(i)},
                                       {u"GG_FOrmula"_s, u"("_s + kBenchFormula + u")"_s}});
            if (r.returnValue != 1)
                throw std::runtime_error("a line was refused");
        }
        // All the items lie in this section, so each is covered by this line as well as by its
        // own.
        conn->call(u"AssignFurmulaToGuyGroup;1"_s, {{u"GGD_Id"_s, id},
                                                    {u"GGD_DecisionBase"_s, u"KI"_s},
                                                    {u"GGD_K_G"_s, u"10"_s},
                                                    {u"GGD_K_I"_s, u"10001"_s},
                                                    {u"GG_FOrmula"_s, u"({PKH}*2)"_s}});
        tx.commit();
    }
    // Declared before the engine and the connection because members are destroyed in reverse: the
    // connection goes first, then the engine, and the directory is removed last, when nothing
    // holds its files.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

PartyPricesBenchSetup& partyPricesSetup()
{
    // Built on the first call and kept until the program ends, so repeated runs of the benchmark
    // share one installation.
    static PartyPricesBenchSetup s;
    return s;
}

// One price as an invoice line asks it: the party's group, the item, its line, the cached formula.
void BM_CalcPriceForGuy(benchmark::State& state)
{
    auto& s = partyPricesSetup();
    int i = 0;
    for (auto _ : state) {
        // The step 7919 shares no factor with 2,000, so the first 2,000 calls ask for each item
        // once in scattered order: 1, 1920, 1839 and so on.
        const auto r = s.conn->call(u"CalcPriceForGuy;1"_s,
                                    {{u"GuyCode"_s, u"1"_s},
                                     {u"KalaCode"_s, QString::number(1 + (i++ * 7919) % kPriceItems)},
                                     {u"RetValue"_s, 0}});
        // RetValue goes in as 0, so an answer left untouched fails here too.
        if (r.output(u"RetValue"_s).toLongLong() <= 0)
            throw std::runtime_error("no price");
    }
}
BENCHMARK(BM_CalcPriceForGuy)->Unit(benchmark::kMicrosecond);

} // namespace
