// Speed of the profit-and-loss figures (usp_Calc_Profit) on both engines (PostgreSQL when the benchmark runs
// under scripts/with-postgres): a year of 100,000 sales and 20,000 purchases of one line each over 1,000
// goods, every one with its warehouse note, dated over the whole year; the figures of the year, unfiltered
// (the stock valued at both ends over every note) and for one goods group.
#include "BenchGoods.h"
#include "BenchYear.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Fills a year database mostly with set-based inserts and times one procedure call over it.
// BM_ProfitOfTheYear gets the year of its engine from profitSetupFor; the ProfitBenchSetup
// constructor has makeProfitYear write goods, documents and notes in one transaction, then
// refreshes the statistics and counts the sale lines. The steps of makeProfitYear depend on their
// order: the goods come before the numbered goods list, the helper tables before the documents,
// and the documents before the notes copied from them.
constexpr int kProfitGoods = 1000;
constexpr int kProfitSales = 100000;
constexpr int kProfitPurchases = 20000;

// The numbers 1..1,000,000 as a digits product, made by the database itself.
const QString kProfitNumbers = uR"sql(
    (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 100000 * f.k + 1 AS n
     FROM ProfitDigits a, ProfitDigits b, ProfitDigits c, ProfitDigits d, ProfitDigits e, ProfitDigits f))sql"_s;

void makeProfitYear(engine::Connection& c)
{
    bench::addGoodsGroups(c);
    c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'W', 0))sql"_s);
    for (int i = 1; i <= kProfitGoods; ++i)
        c.exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
            {{u"K"_s, bench::goodsCode(i)}, {u"N"_s, bench::goodsName(i)}, {u"G"_s, bench::goodsSection(i)}});
    // Six copies of the ten digits are cross-joined into the number list, so it holds 10^6 rows
    // and a larger document count would be cut short without an error.
    c.exec(uR"sql(CREATE TEMPORARY TABLE ProfitDigits (k INT NOT NULL))sql"_s);
    for (int k = 0; k < 10; ++k)
        c.exec(uR"sql(INSERT INTO ProfitDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
    c.exec(uR"sql(CREATE TEMPORARY TABLE ProfitDays (d INT NOT NULL, SDay VARCHAR(10) NOT NULL))sql"_s);
    const QDateTime first = EncodeSolarDate(1403, 1, 1);
    // Indexes 0 to 364 match the remainders of % 365 used for the documents, so every number finds
    // exactly one day.
    for (int d = 0; d < 365; ++d)
        c.exec(uR"sql(INSERT INTO ProfitDays (d, SDay) VALUES (:D, :S))sql"_s,
               {{u"D"_s, d}, {u"S"_s, DateToSolarStr(first.addDays(d))}});
    // Numbered from 0 to meet the remainders 0 to 999 of % :Goods. The list takes what KalaId
    // holds at this moment, so the goods must already be written.
    c.exec(uR"sql(
        CREATE TEMPORARY TABLE ProfitGoods AS
        SELECT ROW_NUMBER() OVER (ORDER BY K_Code) - 1 AS i, K_Code FROM KalaId)sql"_s);
    // A document per number: purchases first (ids 1..20,000), then sales; each with its note.
    const auto documents = [&](const QString& head, const QString& lines, const QString& id,
                               const QString& date, const QString& gross, int offset, int count, int price) {
        const engine::Params p{
            {u"Off"_s, offset}, {u"Count"_s, count}, {u"Goods"_s, kProfitGoods}, {u"Price"_s, price}};
        // head.mid(2) drops the H_ prefix, so H_KH gives the column NuKH. 7919 shares no factor
        // with 365, so any 365 consecutive numbers land once on each day; number 1 goes to day
        // 254, which is 1403/09/09.
        c.exec(u"INSERT INTO %1 (%2, Nu%3, %4) SELECT N.n + :Off, N.n, D.SDay FROM "_s.arg(
                   head, id, head.mid(2), date) +
                   kProfitNumbers +
                   u" N JOIN ProfitDays D ON D.d = (CAST(N.n AS BIGINT) * 7919) % 365 WHERE N.n <= :Count"_s,
               p);
        // With one line per document, RowID can reuse the document id. 104729 shares no factor
        // with 1,000, so the goods take even turns: 20 purchases and 100 sales each. The BIGINT
        // cast is needed because 100,000 * 104,729 is about 10.5 billion, past a 32-bit integer.
        c.exec(
            u"INSERT INTO %1 (RowID, %2, A_Code, K_Code, K_Qty1, Price_Takhfif, %3) "
            "SELECT N.n + :Off, N.n + :Off, '100', G.K_Code, 1, 0, :Price FROM "_s.arg(lines, id, gross) +
                kProfitNumbers +
                u" N JOIN ProfitGoods G ON G.i = (CAST(N.n AS BIGINT) * 104729) % :Goods WHERE N.n <= :Count"_s,
            p);
    };
    documents(u"H_KH"_s, u"D_KH"_s, u"Id_KH"_s, u"KH_Date"_s, u"Sum_KH"_s, 0, kProfitPurchases, 60000);
    // The offset gives the sales ids 20,001 to 120,000. Notes of both kinds go into H_Ghabz under
    // these ids, so overlapping ranges would give two notes the same Id_Ghabz.
    documents(u"H_FO"_s, u"D_FO"_s, u"Id_FO"_s, u"FO_Date"_s, u"Sum_FO"_s, kProfitPurchases, kProfitSales,
              20000);
    c.exec(uR"sql(
        INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date)
        SELECT Id_KH, Id_KH, 0, 2, KH_Date FROM H_KH)sql"_s);
    c.exec(uR"sql(
        INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date)
        SELECT Id_FO, Id_FO, 1, 1, FO_Date FROM H_FO)sql"_s);
    // 5 * 12,000 = 60,000, the price of the purchase. Over the year each goods takes in 20 * 5 =
    // 100 and gives out 100 * 1, so its quantities balance.
    c.exec(uR"sql(
        INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
        SELECT RowID, Id_KH, A_Code, K_Code, 5, 12000, 60000, 'P' FROM D_KH)sql"_s);
    c.exec(uR"sql(
        INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
        SELECT RowID, Id_FO, A_Code, K_Code, 1, 12000, 12000, 'A' FROM D_FO)sql"_s);
}

struct ProfitBenchSetup : bench::BenchYear {
    explicit ProfitBenchSetup(engine::EngineKind kind) : BenchYear(kind, u"Bench_Profit_1403"_s)
    {
        {
            engine::Transaction tx(*conn);
            makeProfitYear(*conn);
            tx.commit();
        }
        // Run after the commit, so the planner's statistics describe the filled tables before
        // anything is timed.
        conn->exec(uR"sql(ANALYZE)sql"_s);
        sales = conn->scalar(uR"sql(SELECT COUNT(*) FROM D_FO)sql"_s).toLongLong();
    }
    qint64 sales = 0;
};

ProfitBenchSetup* profitSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<ProfitBenchSetup>(
        state, kind, u"Bench_Profit_1403"_s, [kind] { return std::make_unique<ProfitBenchSetup>(kind); });
    if (!s)
        return nullptr;
    // The documents are made through joins, where a number without a matching day or goods
    // vanishes silently; the count catches that before a smaller year is timed.
    if (s->sales != kProfitSales) {
        state.SkipWithError("the year does not hold its sales");
        return nullptr;
    }
    return s;
}

void BM_ProfitOfTheYear(benchmark::State& state, engine::EngineKind kind, bool oneGroup)
{
    auto* s = profitSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // Null values mean no filter, and only K_Group differs between the cases. The range ends
        // one day after the last dated document, 1403/12/29.
        engine::Params p{{u"AzDate"_s, EncodeSolarDate(1403, 1, 1).date()},
                         {u"TaDate"_s, EncodeSolarDate(1403, 12, 30).date()},
                         {u"K_Code"_s, QVariant()},
                         {u"K_Group"_s, oneGroup ? QVariant(u"10"_s) : QVariant()},
                         {u"K_Item"_s, QVariant()},
                         {u"K_Sazandeh"_s, QVariant()}};
        const auto r = s->conn->call(u"usp_Calc_Profit;1"_s, p);
        // A call that fails or works nothing out could look fast, so a result counts only with
        // return value 0 and _Fo filled.
        if (r.returnValue != 0 || r.output(u"_Fo"_s).isNull())
            state.SkipWithError("no figures");
    }
}
BENCHMARK_CAPTURE(BM_ProfitOfTheYear, SQLite, engine::EngineKind::Sqlite, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitOfTheYear, PostgreSQL, engine::EngineKind::Postgres, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitOfTheYear, SQLite_OneGroup, engine::EngineKind::Sqlite, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitOfTheYear, PostgreSQL_OneGroup, engine::EngineKind::Postgres, true)
    ->Unit(benchmark::kMillisecond);

} // namespace
