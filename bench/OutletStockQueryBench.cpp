// What showing a head-office stock answer costs once it has arrived: 60,000 rows (the outlet knows 50,000
// of the codes), their names and display codes from one read of the goods, the result table of "MEMORY"
// filled and read into the grid's rows. The answer's parsing is HeadOfficeAnswerBench's.
#include "BenchGoods.h"
#include "BenchYear.h"

#include "base/Currency.h"
#include "core/data/MemoryConnection.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/HeadOfficeQuery.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kGoods = 50000;
// Codes 50,001 to 60,000 have no goods row, so the answer also exercises codes the outlet does not
// know.
constexpr int kRows = 60000;

struct StockAnswerYear : bench::BenchYear {
    explicit StockAnswerYear(engine::EngineKind kind) : bench::BenchYear(kind, u"Query_1403"_s)
    {
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        for (int i = 1; i <= kGoods; ++i)
            conn->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)}});
        tx.commit();
        bench::analyzeOnPostgres(*conn, kind, {"KalaId"});
        // The answer is built once in memory and reused by every iteration. Quantities run from 0
        // to 96, so some rows have no stock: row 97 has 0, row 98 has 1.
        for (int i = 1; i <= kRows; ++i) {
            soap::Record r = soap::Record::row(u"CenterMojodiList"_s);
            r.setText(u"K_Code"_s, bench::goodsCode(i)).setDecimal(u"All_Mojodi"_s, Currency::fromUnits(i % 97));
            answer.push_back(std::move(r));
        }
    }
    soap::Rows answer;
};

void BM_HeadOfficeStockShown(benchmark::State& state, engine::EngineKind kind)
{
    StockAnswerYear* s = bench::benchSetupOnce<StockAnswerYear>(
        state, kind, u"stock-answer"_s, [kind] { return std::make_unique<StockAnswerYear>(kind); });
    if (!s)
        return;
    // The columns are listed in the same order as in the SELECT below; change the two together.
    gridkit::ReportRows rows({{u"Stock"_s, u"موجودی"_s, gridkit::ReportRows::Kind::Money},
                              {u"KName"_s, u"نام کالا"_s, gridkit::ReportRows::Kind::Text},
                              {u"KCode"_s, u"کد کالا"_s, gridkit::ReportRows::Kind::Text},
                              {u"Barcode"_s, u"کد کاربر"_s, gridkit::ReportRows::Kind::Text}});
    for (auto _ : state) {
        // Recreating the table is part of the measured time. Without it the rows of earlier
        // iterations would still be there and the count below would not match.
        outlet::recreateStockTable();
        // Two databases take part: the goods are read over the year's connection, while the result
        // table is queried through the memory connection.
        outlet::appendStockRows(*s->conn, s->answer, u"K_Code"_s, u"All_Mojodi"_s, u"AC"_s);
        rows.setRows(memoryConnection().engineConnection().query(
            u"SELECT Stock, KName, KCode, Barcode FROM RepListOzKala ORDER BY RID"_s));
        // The 10,000 unknown codes count too, so a fill that dropped codes without a goods row
        // would fail here.
        if (rows.rowCount() != kRows)
            state.SkipWithError("not every row was shown");
    }
}
// Wall-clock time is used because PostgreSQL works in its own process, whose CPU time is not
// counted in this one.
BENCHMARK_CAPTURE(BM_HeadOfficeStockShown, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_HeadOfficeStockShown, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
