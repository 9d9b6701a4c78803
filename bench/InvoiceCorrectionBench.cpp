// Speed of correcting an issued 500-line sale (50 goods) on both engines: the copy into a temporary invoice
// (Create_View_FO), and the save of the corrected copy over the issued invoice, its note, stock and voucher
// (Correction_F_FO). The sale is issued, and the copy's line changed, outside the timing.
#include "IssueBenchSetup.h"

#include "server/accounts/DocumentPosting.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

IssueBenchSetup* correctionSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::issueBenchSetup(state, kind, u"Bench_Correct_1403"_s);
}

// A 500-line sale issued under the next number; its voucher's number, 0 when refused.
qint64 issuedSale(IssueBenchSetup& s, qint64& number)
{
    const qint64 tmp = s.buildInvoice(1);
    number = s.nextNumber++;
    return s.conn
        ->call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                    {u"NuFO"_s, number},
                                    {u"Debit_Acc"_s, kIssueParty},
                                    {u"NuSanad"_s, 0},
                                    {u"NuGhabz"_s, QVariant()}})
        .returnValue;
}

void BM_CopyA500LineSale(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = correctionSetupFor(state, kind);
    if (!s)
        return;
    qint64 number = 0;
    if (issuedSale(*s, number) <= 0) {
        state.SkipWithError("the sale was refused");
        return;
    }
    for (auto _ : state) {
        const qint64 tmp = s->conn->call(u"Create_View_FO;1"_s, {{u"NuFO"_s, number}}).returnValue;
        state.PauseTiming();
        if (tmp <= 0)
            state.SkipWithError("the copy was refused");
        s->conn->exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmp}});
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_CopyA500LineSale, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CopyA500LineSale, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Argument 1: the correction's voucher lines taken back and written whole, the way every line was written
// before only the lines that differ were; 0: as the program saves.
void BM_SaveACorrectedA500LineSale(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = correctionSetupFor(state, kind);
    if (!s)
        return;
    server::accounts::setDocumentLinesRewrittenWhole(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        qint64 number = 0;
        const qint64 voucher = issuedSale(*s, number);
        const qint64 tmp = s->conn->call(u"Create_View_FO;1"_s, {{u"NuFO"_s, number}}).returnValue;
        s->conn->exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = 2 WHERE RowID = (SELECT MIN(RowID) FROM TmpDFactor
            WHERE Id = :T))sql"_s,
                      {{u"T"_s, tmp}});
        state.ResumeTiming();
        const qint64 r = s->conn
                             ->call(u"Correction_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                                             {u"NuFO"_s, number},
                                                             {u"Debit_Acc"_s, kIssueParty},
                                                             {u"Nu_Sanad"_s, QString::number(voucher)},
                                                             {u"Nu_Havaleh"_s, QVariant()},
                                                             {u"T_Name"_s, QVariant()},
                                                             {u"T_Addr"_s, QVariant()},
                                                             {u"T_Tel1"_s, QVariant()}})
                             .returnValue;
        if (voucher <= 0 || r != voucher)
            state.SkipWithError("the correction was refused");
    }
    server::accounts::setDocumentLinesRewrittenWhole(false);
}
BENCHMARK_CAPTURE(BM_SaveACorrectedA500LineSale, SQLite, engine::EngineKind::Sqlite)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SaveACorrectedA500LineSale, PostgreSQL, engine::EngineKind::Postgres)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
