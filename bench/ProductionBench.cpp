// Speed of the production documents on both engines: one production of 500 materials issued in one call
// (the materials' note at the average, the product's priced receipt, the voucher through work in
// process), and the document list with the current document's products and materials over 5,000 documents
// of 20 materials each. The temporary documents and the stored documents are made outside the timing.
#include "IssueBenchSetup.h"

#include "server/stock/ProductionDocuments.h"
#include "tests/support/ProductionBooks.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The number of lines asked for in the materials document of each timed production.
constexpr int kMaterials = 500;
constexpr int kListDocuments = 5000;
constexpr int kListMaterials = 20;

// Adds the production headings to the issue benchmark's books. Without them no production could be
// posted, so a failure ends the process instead of giving a meaningless time.
struct ProductionSetup : bench::IssueBenchSetup {
    explicit ProductionSetup(engine::EngineKind kind, const QString& dbName) : IssueBenchSetup(kind, dbName)
    {
        if (!testsupport::setUpProductionBooks(*conn))
            qFatal("the production headings could not be made");
    }
    // The materials: 500 lines over the goods but the last; the product: one line of the last.
    std::pair<qint64, qint64> run()
    {
        const qint64 materials = buildInvoice(1, kMaterials);
        // Takes the product's own goods out of the materials, so that the production doesn't
        // consume what it makes.
        conn->exec(u"DELETE FROM TmpDFactor WHERE Id = :H AND K_Code = :K"_s,
                   {{u"H"_s, materials}, {u"K"_s, bench::issueGoodsCode(bench::kIssueGoods - 1)}});
        // The product needs a temporary document of its own, and the call's return value is the
        // new document's id.
        const qint64 product = conn->call(u"New_TmpHFactor;1"_s).returnValue;
        engine::Transaction tx(*conn);
        // The price is 0 because the product's cost isn't known yet: the production itself prices
        // the receipt from the materials issued.
        conn->exec(uR"sql(INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price)
                          VALUES (:R, :H, 'F', '100', :K, 1, 0))sql"_s,
                   {{u"R"_s, server::invoices::newLineRowId(*conn)},
                    {u"H"_s, product},
                    {u"K"_s, bench::issueGoodsCode(bench::kIssueGoods - 1)}});
        // Committed before the ids are handed back, so the timed call starts with no transaction
        // of the setup open.
        tx.commit();
        // Materials first, then product. The caller unpacks the pair by position, and both are
        // plain ids, so the compiler wouldn't notice a swap.
        return {materials, product};
    }
};

ProductionSetup* productionSetup(benchmark::State& state, engine::EngineKind kind)
{
    const QString name = u"Bench_Production_1403"_s;
    return bench::benchSetupOnce<ProductionSetup>(
        state, kind, name, [&] { return std::make_unique<ProductionSetup>(kind, name); });
}

void BM_ProductionOf500Materials(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = productionSetup(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // Each pass needs a new pair of temporary documents, and making them is kept off the
        // clock. The productions themselves stay in the year, which grows by one with every pass.
        state.PauseTiming();
        const auto [materials, product] = s->run();
        state.ResumeTiming();
        // The materials' document goes in as H and the product's as R.
        const engine::ProcResult r =
            s->conn->call(u"Sabte_TabdilKala;1"_s, {{u"TmpId_Manf_H"_s, materials},
                                                    {u"TmpId_Manf_R"_s, product},
                                                    {u"Sg_Nu_ManF"_s, 0},
                                                    {u"ManF_ID"_s, 0},
                                                    {u"Manf_Kind"_s, u"TV"_s},
                                                    {u"Manf_ShDate"_s, u"1403/02/01"_s}});
        // The procedure reports its outcome as a code, so the code itself becomes the error text.
        // The temporary byte array lives until the call has ended.
        if (r.returnValue != server::stock::ProductionIssued) {
            state.SkipWithError(QByteArray::number(r.returnValue).constData());
            return;
        }
    }
}

// Starts from the plain bench year and not from the issue books, as the list only reads stored
// documents. Ids 1 to 5,000 tie a document to its note and receipt.
struct ListSetup : bench::BenchYear {
    explicit ListSetup(engine::EngineKind kind) : BenchYear(kind, u"Bench_ProductionList_1403"_s)
    {
        // The stored documents written directly, as 5,000 issues would have left them.
        engine::Transaction tx(*conn);
        // Document ids are n + 1 and their numbers 1001 to 6000. The two kinds alternate, 2,500
        // documents each.
        conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO ManFKala (Nu_ManF, Manf_Kind, Id_ManF, ManF_Desc, Manf_ShDate)
            SELECT 1001 + n, CASE WHEN n % 2 = 0 THEN 'TV' ELSE 'Tb' END, n + 1, 'سند ' || n, '1403/02/01'
            FROM N)sql"_s,
                   {{u"Count"_s, kListDocuments}});
        // Notes take the odd numbers and the receipts below the even ones, so document 1 has note
        // 1 and receipt 2, document 2 has 3 and 4, and no number is used twice.
        conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO H_MF_H (Id_MF_H, Id_ManF, Nu_Havaleh, SumKalaPrice) SELECT n + 1, n + 1, 2 * n + 1, 0 FROM N)sql"_s,
                   {{u"Count"_s, kListDocuments}});
        conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO H_MF_R (Id_MF_R, Id_ManF, Nu_Resid) SELECT n + 1, n + 1, 2 * n + 2 FROM N)sql"_s,
                   {{u"Count"_s, kListDocuments}});
        // Integer division deals the 100,000 lines out: n = 0 to 19 go to note 1, n = 20 starts
        // note 2 and n = 99,999 falls to note 5,000. The goods codes end in 1 to 9, so the
        // product's code, ending in 10, is never a material.
        conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO D_MF_H (Id_MF_H, K_Code, A_Code, K_Qty1, Unit_Price, Sum_Price)
            SELECT n / :Per + 1, '10-023-0000000' || (n % 9 + 1), '100', 1, 10000, 10000 FROM N)sql"_s,
                   {{u"Count"_s, kListDocuments * kListMaterials}, {u"Per"_s, kListMaterials}});
        // One product line for each document, at 200,000: the sum of its 20 materials at 10,000.
        conn->exec(bench::benchNumbers() + uR"sql(
            INSERT INTO D_MF_R (Id_MF_R, K_Code, A_Code, K_Qty1, Unit_Price, Sum_Price)
            SELECT n + 1, '10-023-00000010', '100', 1, 200000, 200000 FROM N)sql"_s,
                   {{u"Count"_s, kListDocuments}});
        tx.commit();
        bench::analyzeOnPostgres(*conn, kind, {"ManFKala", "H_MF_H", "D_MF_H", "H_MF_R", "D_MF_R"});
        bench::settleBenchYear(*eng, *conn);
    }
};

// The list as it opens: every document, then the current one's products and materials.
void BM_ListOf5000Documents(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<ListSetup>(state, kind, u"list"_s,
                                               [&] { return std::make_unique<ListSetup>(kind); });
    if (!s)
        return;
    for (auto _ : state) {
        const engine::ResultSet docs = server::stock::productionDocuments(*s->conn);
        // The first row stands for the current document. Any other would do as well, since all of
        // them have one product and 20 materials.
        const qint64 id = docs.value(0, u"Id_ManF"_s).toLongLong();
        // The products are read but not checked, so DoNotOptimize keeps their result in use.
        benchmark::DoNotOptimize(server::stock::productionProducts(*s->conn, id));
        const engine::ResultSet materials = server::stock::productionMaterials(*s->conn, id);
        // Checked inside the loop, but comparing two row counts costs next to nothing beside the
        // three reads.
        if (docs.rowCount() != kListDocuments || materials.rowCount() != kListMaterials) {
            state.SkipWithError("the list is not the documents written");
            return;
        }
    }
}

} // namespace

// The functions are in the unnamed namespace, yet can be registered here because it is the same
// source file. The second argument becomes the end of the benchmark's name, and the third is
// passed on as kind.
BENCHMARK_CAPTURE(BM_ProductionOf500Materials, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductionOf500Materials, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListOf5000Documents, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListOf5000Documents, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
