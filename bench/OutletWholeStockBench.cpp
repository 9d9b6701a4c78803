// What adding a warehouse's whole stock to an outlet's return request costs on each engine: 5,000 items in
// stock in one warehouse, all of them made lines of a fresh temporary document by one procedure call (one
// statement, one transaction, the header totalled once). The lines are removed between runs outside the
// timing.
#include "BenchGoods.h"
#include "BenchYear.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Both the size of the stock and the number of lines the checks expect, so the two cannot drift
// apart.
constexpr int kItems = 5000;

// A year with one warehouse where every item is in stock, and one temporary document whose lines
// are refilled and deleted by the first benchmark.
struct WholeStockYear : bench::BenchYear {
    explicit WholeStockYear(engine::EngineKind kind) : bench::BenchYear(kind, u"Stock_1403"_s)
    {
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'W', 1)"_s);
        for (int i = 1; i <= kItems; ++i) {
            conn->exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
                {{u"K"_s, bench::goodsCode(i)},
                 {u"N"_s, bench::goodsName(i)},
                 {u"G"_s, bench::goodsSection(i)}});
            // The quantity is at least 1, so no item is out of stock, and at most 17.25. Item 5
            // gets 1 + 5 + 0.25 = 6.25, item 51 exactly 1. The fractions are eighths, which a
            // double holds exactly.
            conn->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, :M)"_s,
                       {{u"K"_s, bench::goodsCode(i)}, {u"M"_s, 1 + i % 17 + (i % 3) * 0.125}});
        }
        tx.commit();
        bench::analyzeOnPostgres(*conn, kind, {"KalaId", "Inventory"});
        // The return value is the new document's id. It is kept for the whole run, because the
        // first benchmark empties this document instead of making a new one.
        tmp = conn->call(u"New_TmpHFactor;1"_s, {}).returnValue;
    }
    qint64 tmp = 0;
};

// One year per engine for both benchmarks.
WholeStockYear* wholeStockYear(benchmark::State& state, engine::EngineKind kind)
{
    // The set-up is made once per engine and then reused, so requests saved by one benchmark are
    // still in the database when the next one runs.
    return bench::benchSetupOnce<WholeStockYear>(state, kind, u"whole-stock"_s,
                                                 [kind] { return std::make_unique<WholeStockYear>(kind); });
}

void BM_WholeStockOfAWarehouse(benchmark::State& state, engine::EngineKind kind)
{
    WholeStockYear* s = wholeStockYear(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // The call returns the number of lines it added, which must equal the number of items.
        const int added =
            s->conn->call(u"Oz_AddAllStock;1"_s, {{u"TmpId"_s, s->tmp}, {u"A_Code"_s, u"100"_s}}).returnValue;
        // The checks and the clean-up below stay out of the measured time.
        state.PauseTiming();
        if (added != kItems)
            state.SkipWithError("not every item was added");
        // The header's own count is checked apart from the return value, so lines added without
        // the header being totalled are noticed. It must be 5,000 again on each run, not a growing
        // sum.
        if (s->conn->scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, s->tmp}}).toInt() !=
            kItems)
            state.SkipWithError("the header does not count every line");
        // Empties the document but keeps its header, whose id the next iteration uses again. Left
        // in place, these lines would already be there when the stock is added once more.
        s->conn->exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, s->tmp}});
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_WholeStockOfAWarehouse, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeStockOfAWarehouse, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same whole stock saved as a return request: the lines copied into the request, the temporary
// document removed.
void BM_WholeStockRequestSaved(benchmark::State& state, engine::EngineKind kind)
{
    WholeStockYear* s = wholeStockYear(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Saving removes the temporary document, so each iteration needs a new one, filled while
        // the clock is stopped.
        const qint64 tmp = s->conn->call(u"New_TmpHFactor;1"_s, {}).returnValue;
        s->conn->call(u"Oz_AddAllStock;1"_s, {{u"TmpId"_s, tmp}, {u"A_Code"_s, u"100"_s}});
        state.ResumeTiming();
        // Just the save is timed. NuDraft goes in as 0 and the procedure hands a number back in
        // it, which the correction benchmark below reads. A return value of 1 means saved.
        const int saved = s->conn
                              ->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                                          {u"TmpId"_s, tmp},
                                                          {u"D_Kind"_s, u"1"_s},
                                                          {u"D_Type"_s, u"1"_s},
                                                          {u"D_TarafAccCode"_s, QString()},
                                                          {u"KindOfBalance"_s, QString()},
                                                          {u"Exporter"_s, u"APP"_s},
                                                          {u"IDDraft"_s, 0}})
                              .returnValue;
        if (saved != 1)
            state.SkipWithError("the request was not saved");
    }
}
// The saved whole-stock request opened for correction: its lines copied into a temporary invoice.
void BM_WholeStockRequestOpenedForCorrection(benchmark::State& state, engine::EngineKind kind)
{
    WholeStockYear* s = wholeStockYear(state, kind);
    if (!s)
        return;
    // Set up before the timed loop.
    const qint64 tmp = s->conn->call(u"New_TmpHFactor;1"_s, {}).returnValue;
    s->conn->call(u"Oz_AddAllStock;1"_s, {{u"TmpId"_s, tmp}, {u"A_Code"_s, u"100"_s}});
    // One request is saved before the loop and opened again in each iteration; the loop deletes
    // the copies, not the request.
    const engine::ProcResult saved = s->conn->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                                                        {u"TmpId"_s, tmp},
                                                                        {u"D_Kind"_s, u"1"_s},
                                                                        {u"D_Type"_s, u"1"_s},
                                                                        {u"D_TarafAccCode"_s, QString()},
                                                                        {u"KindOfBalance"_s, QString()},
                                                                        {u"Exporter"_s, u"APP"_s},
                                                                        {u"IDDraft"_s, 0}});
    // The request is found again by the number the save gave it, together with the same kind, type
    // and exporter it was saved with. These values must match those in the call above.
    const engine::Params key{{u"NuDraft"_s, saved.output(u"NuDraft"_s)},
                             {u"D_Kind"_s, u"1"_s},
                             {u"D_Type"_s, u"1"_s},
                             {u"Exporter"_s, u"APP"_s}};
    for (auto _ : state) {
        // The return value is the id of the temporary invoice holding the copy; zero or less
        // counts as a failure.
        const int copy = s->conn->call(u"Create_View_Draft;1"_s, key).returnValue;
        state.PauseTiming();
        // The id is tested first, so the header is not queried for a copy that was not made.
        if (copy <= 0 ||
            s->conn->scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, copy}}).toInt() !=
                kItems)
            state.SkipWithError("the copy does not hold every line");
        // Each opening makes another 5,000-line copy. Deleting it off the clock keeps the
        // temporary tables from growing between iterations.
        s->conn->call(u"Del_TmpHFactor;1"_s, {{u"Id"_s, copy}});
        state.ResumeTiming();
    }
}
// The count is fixed at three because every iteration also does untimed work; an automatic count
// would repeat that until enough timed work had been gathered.
BENCHMARK_CAPTURE(BM_WholeStockRequestOpenedForCorrection, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeStockRequestOpenedForCorrection, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Here the untimed part is a full fill of 5,000 lines per iteration, and each iteration leaves one
// more saved request in the year, so the fixed count also limits how far the database grows.
BENCHMARK_CAPTURE(BM_WholeStockRequestSaved, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeStockRequestSaved, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
