// Speed of building the line batches of a closing record for the head office: one customer's sales of a
// shift with 2,000 distinct item-price-discount lines over 4,000 sale lines (each line sold twice), grouped
// in one query and cut into batches of 20, on both engines. The rows are written set-based outside the
// timing.
#include "BenchYear.h"

#include "outlet/sync/OutletSyncData.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct ShiftUploadSetup : bench::BenchYear {
    explicit ShiftUploadSetup(engine::EngineKind kind) : BenchYear(kind, u"Bench_ShiftUpload_1403"_s)
    {
        conn->exec(
            uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate) VALUES (1, 1, '2025-04-01 00:00:00'))sql"_s);
        const QString numbers = bench::benchNumbers();
        // Two invoices of the customer; each sells every one of the 2,000 items once.
        conn->exec(numbers + uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
                Debit_AccCode, SumPrice)
            SELECT n + 1, n + 1, n + 1, '2025-04-01 10:00:00', '1404/01/12', n + 1, 1, '1', '1', 'ACC-BENCH', 0
            FROM N)sql"_s,
                   {{u"Count"_s, 2}});
        conn->exec(numbers + uR"sql(
            INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Price_Takhfif, Sum_Price,
                Sum_Takhfif)
            SELECT n + 1, 1 + n % 2, '1', 'K' || CAST(100000 + n / 2 AS VARCHAR(10)), 1.5, 10010000 + n / 2 * 10000,
                0, 15015000, 10000
            FROM N)sql"_s,
                   {{u"Count"_s, 4000}});
        bench::analyzeOnPostgres(*conn, kind, {"H_Tillery", "D_Tillery"});
    }
};

void BM_ShiftRecordBatches(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<ShiftUploadSetup>(state, kind, u"Bench_ShiftUpload_1403"_s, [kind] {
        return std::make_unique<ShiftUploadSetup>(kind);
    });
    if (!s)
        return;
    for (auto _ : state) {
        const QList<soap::LineBatch> batches =
            ShiftDocumentBatches(*s->conn, 1, u"1"_s, u"1"_s, u"ACC-BENCH"_s, false);
        if (batches.size() != 100 || batches.first().count != 20 ||
            batches.first().s1 != Currency::fromUnits(60))
            state.SkipWithError("the lines were not grouped into 100 batches of 20");
    }
}
BENCHMARK_CAPTURE(BM_ShiftRecordBatches, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ShiftRecordBatches, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
