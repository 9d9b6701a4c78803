// Speed of correcting a warehouse note entered by hand: an issue note of 500 lines (50 goods) copied into
// a temporary document, and the copy (every quantity changed) written back in one call, with its stock
// checks, movements and voucher, on both engines. The copy and its changes are made outside the timing
// of the correction.
#include "IssueBenchSetup.h"

#include "server/stock/StockMovement.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;

struct NoteBenchSetup {
    explicit NoteBenchSetup(engine::EngineKind kind) : s(kind, u"Bench_Notes_1403"_s)
    {
        const qint64 tmp = s.buildInvoice(1);
        server::stock::NoteRequest r;
        r.type = server::stock::NoteType::Issue;
        r.ghKind = server::stock::GhIssueByHand;
        r.tmpId = tmp;
        r.date = u"1403/05/01"_s;
        r.tarafAcc = bench::kIssueParty;
        engine::Transaction t(*s.conn);
        const server::stock::NoteResult n = server::stock::writeNote(*s.conn, r);
        if (!n.ok() || server::stock::postHandNote(*s.conn, n.id) != 0)
            qFatal("the note was refused");
        s.conn->exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmp}});
        t.commit();
        number = n.number;
    }
    int copy() { return s.conn->call(u"Create_View_Havaleh_Kala;1"_s, {{u"NuHavaleh"_s, number}}).returnValue; }
    IssueBenchSetup s;
    qint64 number = 0;
    int round = 0;
};

NoteBenchSetup* setupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<NoteBenchSetup>(state, kind, u"Bench_Notes_1403"_s,
                                                 [kind] { return std::make_unique<NoteBenchSetup>(kind); });
}

// The 500-line note copied into a temporary document.
void BM_CopyNoteOf500Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state)
        if (s->copy() <= 0)
            state.SkipWithError("the copy was refused");
}

// The 500-line note corrected: every line's quantity changed, written back in one committed call.
void BM_CorrectNoteOf500Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const int tmp = s->copy();
        s->s.conn->exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q WHERE Id = :T)sql"_s,
                        {{u"Q"_s, ++s->round % 2 ? 2 : 1}, {u"T"_s, tmp}});
        state.ResumeTiming();
        const int r = s->s.conn
                          ->call(u"Correction_HavalehAnbar;1"_s, {{u"TmpId"_s, tmp},
                                                                  {u"NuHavaleh"_s, s->number},
                                                                  {u"Taraf_Acc"_s, bench::kIssueParty},
                                                                  {u"Sender"_s, QString()},
                                                                  {u"Reciver"_s, QString()}})
                          .returnValue;
        if (r != server::stock::CorrectionDone)
            state.SkipWithError("the correction was refused");
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_CopyNoteOf500Lines, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CopyNoteOf500Lines, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CorrectNoteOf500Lines, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CorrectNoteOf500Lines, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
