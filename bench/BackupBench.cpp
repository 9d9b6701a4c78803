// Speed of a fiscal year's backup, verification and restore: the book benchmarks' year of 100,000
// vouchers and 1,000,000 voucher lines, through the engine as the backup form runs them.
#include "LedgerBenchYear.h"

#include "server/engine/Backup.h"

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

BENCHMARK_CAPTURE(BM_BackupYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_VerifyYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_BackupYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_VerifyYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_RestoreYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

} // namespace
