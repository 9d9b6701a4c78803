// Workstations issuing at once: K connections (K = 1, 4, 8), each its own workstation in a thread of its own,
// each issuing sales of 50 lines over goods no other one sells, on both engines. Each builds its temporary
// sales before the clock starts; the time is from the moment all start issuing to the moment the last one
// is done, and "sales/s" the sales of all of them over that time.
#include "IssueBenchSetup.h"

#include "server/engine/Engine.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

constexpr int kMaxStations = 8;
constexpr int kSaleLines = 50;
constexpr int kGoodsPerStation = 50;
constexpr int kSalesPerStation = 6;

IssueBenchSetup* concurrentSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<IssueBenchSetup>(state, kind, u"Bench_Stations_1403"_s, [kind] {
        auto s = std::make_unique<IssueBenchSetup>(kind, u"Bench_Stations_1403"_s,
                                                   kMaxStations * kGoodsPerStation);
        s->conn->exec(uR"sql(UPDATE Options SET Collaps = 1)sql"_s);
        bench::analyzeOnPostgres(*s->conn, kind, {"Inventory", "KalaId", "Kala_Arzesh", "H_FO", "D_FO"});
        return s;
    });
}

void BM_StationsIssuingAtOnce(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = concurrentSetupFor(state, kind);
    if (!s)
        return;
    const int stations = int(state.range(0));
    const QString dbName = s->conn->database();
    // Sale numbers go on from the previous benchmark's on the same year.
    std::atomic<qint64> nextNumber{s->nextNumber};
    std::atomic<int> refused{0};
    double seconds = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point start;
        std::barrier ready(stations + 1, [&]() noexcept { start = Clock::now(); });
        std::vector<std::thread> threads;
        for (int st = 0; st < stations; ++st)
            threads.emplace_back([&, st] {
                auto conn = s->eng->connect(dbName, {u"u%1"_s.arg(st), u"bench"_s, u"station-%1"_s.arg(st)});
                std::vector<qint64> sales;
                for (int i = 0; i < kSalesPerStation; ++i)
                    sales.push_back(bench::buildBenchInvoice(*conn, 1, kSaleLines, st * kGoodsPerStation,
                                                             kGoodsPerStation));
                ready.arrive_and_wait();
                for (const qint64 tmp : sales) {
                    const int r = conn->call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                                                  {u"NuFO"_s, nextNumber++},
                                                                  {u"Debit_Acc"_s, kIssueParty},
                                                                  {u"NuSanad"_s, 0},
                                                                  {u"NuGhabz"_s, QVariant()}})
                                      .returnValue;
                    if (r <= 0)
                        refused = r;
                }
            });
        ready.arrive_and_wait();
        for (std::thread& t : threads)
            t.join();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += took;
        state.SetIterationTime(took);
    }
    s->nextNumber = nextNumber;
    if (refused != 0)
        state.SkipWithError(("a sale was refused with " + std::to_string(refused.load())).c_str());
    // Computed here: the library's rates divide by the CPU time of the thread that runs the loop.
    if (seconds > 0)
        state.counters["sales/s"] =
            double(stations * kSalesPerStation) * double(state.iterations()) / seconds;
}
BENCHMARK_CAPTURE(BM_StationsIssuingAtOnce, SQLite, engine::EngineKind::Sqlite)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StationsIssuingAtOnce, PostgreSQL, engine::EngineKind::Postgres)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
