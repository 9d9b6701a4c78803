// Speed of the technical codes over 60,000 goods of which 20,000 are weighed and have no code yet, in the one
// call on both engines. The goods are written outside the timing and their codes cleared before each run.
#include "BenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

bench::BenchYear* codesYearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<bench::BenchYear>(state, kind, u"Bench_Scale_1403"_s, [kind] {
        auto y = std::make_unique<bench::BenchYear>(kind, u"Bench_Scale_1403"_s);
        y->conn->exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        y->conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'کيلو'))sql"_s);
        // One goods in three is weighed; the others carry codes of their own, some in the five-digit range.
        y->conn->exec(uR"sql(
            WITH RECURSIVE N (V) AS (SELECT 1 UNION ALL SELECT V + 1 FROM N WHERE V < 60000)
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, K_CodeFani)
            SELECT 'K' || CAST(V AS VARCHAR(10)), 'کالا ' || CAST(V AS VARCHAR(10)), '10', 1,
                   CASE WHEN V % 3 = 0 THEN 1 ELSE 0 END,
                   CASE WHEN V % 3 = 0 THEN NULL ELSE CAST(10000 + V * 2 AS VARCHAR(10)) END
            FROM N)sql"_s);
        return y;
    });
}

void BM_AssignFaniCodes(benchmark::State& state, engine::EngineKind kind)
{
    auto* y = codesYearFor(state, kind);
    if (!y)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        y->conn->exec(u"UPDATE KalaId SET K_CodeFani = NULL WHERE Point_Flag = 1"_s);
        // The clearing leaves a dead version of every weighed row behind on PostgreSQL; a shop's table is
        // not rewritten whole between two runs, so it is tidied before the timing as the server would.
        if (kind == engine::EngineKind::Postgres)
            y->conn->exec(u"VACUUM ANALYZE KalaId"_s);
        state.ResumeTiming();
        const int given = y->conn->call(u"AssignFaniCodes"_s, {{u"Kind"_s, u"D6"_s}}).returnValue;
        if (given != 20000)
            state.SkipWithError("not every weighed goods was given a code");
    }
}
BENCHMARK_CAPTURE(BM_AssignFaniCodes, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AssignFaniCodes, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
