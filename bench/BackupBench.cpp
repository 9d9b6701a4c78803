// Speed of a fiscal year's backup, verification and restore: the book benchmarks' year of 100,000
// vouchers and 1,000,000 voucher lines, through the engine as the backup form runs them.
#include "LedgerBenchYear.h"

#include "server/engine/Backup.h"
#include "server/engine/SchemaRegistry.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace
{

QString backupFile(bookbench::LedgerBenchSetup& s)
{
    return s.dir.filePath(u"year.Bak"_s);
}

void BM_BackupYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookbench::bookSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(s->eng->backup(u"Bench_Books_1403"_s, backupFile(*s)).rowCount);
    state.counters["MiB"] = double(QFileInfo(backupFile(*s)).size()) / (1 << 20);
}

void BM_VerifyYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookbench::bookSetupFor(state, kind);
    if (!s)
        return;
    if (!QFileInfo::exists(backupFile(*s)))
        s->eng->backup(u"Bench_Books_1403"_s, backupFile(*s));
    for (auto _ : state)
        benchmark::DoNotOptimize(s->eng->verifyBackup(backupFile(*s)));
}

void BM_RestoreYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookbench::bookSetupFor(state, kind);
    if (!s)
        return;
    if (!QFileInfo::exists(backupFile(*s)))
        s->eng->backup(u"Bench_Books_1403"_s, backupFile(*s));
    for (auto _ : state)
        benchmark::DoNotOptimize(s->eng->restore(backupFile(*s), u"Bench_Books_Copy"_s).rowCount);
}

// The same restore with the summary rebuilt by its triggers as the lines come in, and every index kept
// up row by row: how a restore runs while a derived table has no rebuild of its own.
void BM_RestoreYearRowByRow(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookbench::bookSetupFor(state, kind);
    if (!s)
        return;
    if (!QFileInfo::exists(backupFile(*s)))
        s->eng->backup(u"Bench_Books_1403"_s, backupFile(*s));
    const QStringList derived{u"Taraz_Month"_s, u"Taraz_Month2"_s, u"Taraz_SMonth"_s, u"Taraz_Day"_s};
    QVector<std::function<void(engine::Connection&)>> rebuilds;
    for (const QString& table : derived) {
        rebuilds << engine::schemas().derivedRebuild(table);
        engine::schemas().addDerivedTable(table);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(s->eng->restore(backupFile(*s), u"Bench_Books_Copy"_s).rowCount);
    for (int i = 0; i < derived.size(); ++i)
        engine::schemas().addDerivedTable(derived[i], rebuilds[i]);
}

BENCHMARK_CAPTURE(BM_BackupYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_VerifyYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreYearRowByRow, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BackupYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_VerifyYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

BENCHMARK_CAPTURE(BM_RestoreYearRowByRow, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
