#pragma once

// What the benchmarks' years share: the engine a run measures (SQLite in a temporary folder, or the
// PostgreSQL cluster of scripts/with-postgres), an installation with one empty year database, a year kept
// for the whole run once per engine, and the accounts and counter cashier many years begin with.

#include "server/engine/Engine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <memory>

namespace bench
{

engine::EngineConfig benchEngineConfig(engine::EngineKind kind, const QString& folder);

// False, and the benchmark skipped, for PostgreSQL outside scripts/with-postgres.
bool benchEngineReady(benchmark::State& state, engine::EngineKind kind);

// An installation in a temporary folder (dropped with it) and its year database `dbName`, connected.
struct BenchYear {
    BenchYear(engine::EngineKind kind, const QString& dbName);

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

// The set-up named `name` on the engine: made by `make` the first time a benchmark asks for it (the library
// runs a benchmark's function more than once), so that each times only its own statements. It is dropped
// while the application still lives: engines, connections and forms must not go with the static objects
// after it. Null (the benchmark skipped) where the engine is not there.
template <class Setup, class Make>
Setup* benchSetupOnce(benchmark::State& state, engine::EngineKind kind, const QString& name, Make make)
{
    static std::map<std::pair<engine::EngineKind, QString>, std::unique_ptr<Setup>> setups;
    static const bool cleared = [] {
        qAddPostRoutine([] { setups.clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    if (!benchEngineReady(state, kind))
        return nullptr;
    auto& s = setups[{kind, name}];
    if (!s)
        s = make();
    return s.get();
}

// A detail account through the chart's procedure; a refusal stops the run.
void addBenchAccount(engine::Connection& conn, const QString& code, const QString& name);

// Counter cashier '1' ("صندوقدار يک", user u1), whose till is the account `account`.
void addBenchCashier(engine::Connection& conn, const QString& account);

// The numbers 0 .. :Count - 1 as the CTE N(n), to put before a statement that selects from N.
QString benchNumbers();

// The server's statistics of the tables as its automatic analysis leaves them after many new rows
// (PostgreSQL only; SQLite plans without them).
void analyzeOnPostgres(engine::Connection& conn, engine::EngineKind kind,
                       std::initializer_list<const char*> tables);

// A year just written left as a shop's database is between work: SQLite's log copied back and emptied,
// so that the first benchmark of a run reads no page through a log of the whole year (and does not share
// the machine with its copying); PostgreSQL's tables vacuumed and analysed, as the server's automatic
// vacuum leaves them after many new rows (until then every index read visits each row for its
// visibility, which no year that has been worked on for a while does).
void settleBenchYear(engine::Engine& eng, engine::Connection& conn);

} // namespace bench
