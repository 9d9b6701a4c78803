// The missing voucher numbers of a year with 100,000 vouchers, found from the gaps between numbers.
#include "server/Modules.h"
#include "server/accounts/MissingVoucherNumbers.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Fills a temporary SQLite year with gapped voucher headers in one committed transaction, then
// times only the read that finds the gaps. The setup object is static in the benchmark, so
// repeated calls reuse the same year.
struct VoucherNumbersSetup {
    VoucherNumbersSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Numbers_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Numbers_1403"_s);
        // Headers only: every 50th number is missing.
        engine::Transaction tx(*conn);
        int made = 0;
        for (int n = 1; made < 100000; ++n) {
            if (n % 50 == 0)
                continue;
            conn->exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num) VALUES (:N, :N))sql"_s, {{u"N"_s, n}});
            ++made;
        }
        tx.commit();
    }
    // Members are destroyed in reverse order: the connection, the engine, then the folder holding
    // their files.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

void BM_FindMissingVoucherNumbers(benchmark::State& state)
{
    static VoucherNumbersSetup s;
    for (auto _ : state) {
        const QVector<qint64> missing = server::accounts::missingVoucherNumbers(*s.conn);
        // Each block of 50 numbers yields 49 headers. 2040 blocks give 99,960 headers up to
        // 102000, and the last 40 end at 102040, so 2040 multiples of 50 are missing.
        if (missing.size() != 2040)
            state.SkipWithError("unexpected count");
        benchmark::DoNotOptimize(missing);
    }
}
BENCHMARK(BM_FindMissingVoucherNumbers)->Unit(benchmark::kMillisecond);

} // namespace
