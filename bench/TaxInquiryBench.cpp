// Speed of the tax status inquiry's list over 100,000 records of the middleware (each with its invoice's
// link row, every fourth settled, every tenth failed with an error list), as the form opens it: the
// statement with its texts and Solar dates, then the grid's rows.

#include "BenchYear.h"

#include "server/engine/Connection.h"
#include "tax/URepInQuery.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Both the number of records seeded and the number of rows the list must return, so a statement
// that drops or doubles records fails the benchmark.
constexpr int kRecords = 100000;

// Builds the year row by row; benchSetupOnce calls it, so the cost falls outside the timed loop.
std::unique_ptr<bench::BenchYear> makeYear(engine::EngineKind kind)
{
    auto y = std::make_unique<bench::BenchYear>(kind, u"Tax_1403"_s);
    engine::Connection& c = *y->conn;
    // One transaction spans the 200,000 inserts, which spares a commit per row.
    engine::Transaction t(c);
    for (int i = 0; i < kRecords; ++i) {
        c.execInOrder(u"INSERT INTO LinkNumber (LinkId, NuFO) VALUES (:v1, :v2)"_s, {i + 1, i + 1});
        // The first match wins, so the order of the tests matters: 20 is FAILED though it divides
        // by 4, 12 is SUCCESS though it divides by 3, 9 is PENDING and 7 has no status. That makes
        // 10,000 failed and 20,000 settled records.
        const QString status = i % 10 == 0  ? u"FAILED"_s
                               : i % 4 == 0 ? u"SUCCESS"_s
                               : i % 3 == 0 ? u"PENDING"_s
                                            : QString();
        // Values bind by position. Days stop at 28, so the date exists in any month: i = 40 gives
        // 2024-05-13. A record without a status gets typed nulls for status and date, and the
        // error list is null unless the status is FAILED.
        c.execInOrder(
            uR"sql(
            INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid, SendDate, SR_RefNum, IQ_Status, IQ_Date,
                IQ_ErrorList)
            VALUES (:v1, :v2, :v3, :v4, :v5, :v6, :v7, :v8))sql"_s,
            {i + 1, i % 7 == 0 ? u"E"_s : u"P"_s, u"A1B2C3D4E5F6%1"_s.arg(i, 10, 10, QLatin1Char('0')),
             u"2024-%1-%2 10:00:00"_s.arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
             u"REF%1"_s.arg(i),
             status.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(status),
             status.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u"2024-12-01 09:30:00"_s),
             status == u"FAILED"_s ? QVariant(uR"([{"code":"E1","message":"شناسه کالا"}])"_s)
                                   : QVariant(QMetaType::fromType<QString>())});
    }
    t.commit();
    return y;
}

void BM_TaxInquiryList(benchmark::State& state, engine::EngineKind kind)
{
    auto* y = bench::benchSetupOnce<bench::BenchYear>(state, kind, u"tax-inquiry"_s,
                                                      [kind] { return makeYear(kind); });
    if (!y)
        return;
    tax::InquiryRows rows;
    for (auto _ : state) {
        rows.setRows(tax::ReadInquiryList(*y->conn));
        // Asking the last row for its background makes the model work out a cell's look as well as
        // hold the rows.
        benchmark::DoNotOptimize(rows.index(rows.rowCount() - 1, 2).data(Qt::BackgroundRole));
    }
    if (rows.rowCount() != kRecords)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows.rowCount())));
    state.counters["rows"] = double(rows.rowCount());
}
// Real time counts the wait for the database server, which CPU time of this process would miss.
BENCHMARK_CAPTURE(BM_TaxInquiryList, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_TaxInquiryList, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
