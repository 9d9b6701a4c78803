// Speed of a counter sale issued from the till and posted at once: 50 and 500 lines over 50 goods (every
// line checked for stock), paid by cash, a card terminal and a cheque, in one call on both engines. The
// temporary sale and its receipt are built outside the timing.
#include "IssueBenchSetup.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

// Times one procedure call that turns a prepared temporary sale and its temporary receipt into a
// posted sale. The setup adds the two accounts and the cashier to a bench year. Before each pass,
// with the timer stopped, buildTillSale writes a new sale and receipt and returns their two ids,
// which are all that the timed call needs to find them. Later passes therefore work on a year that
// has already taken the earlier sales.
const QString kBenchCashier = u"1002000100002"_s;
const QString kBenchTerminalBank = u"1002000100003"_s;

IssueBenchSetup* saleSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<IssueBenchSetup>(state, kind, u"Bench_Till_1403"_s, [kind] {
        auto s = std::make_unique<IssueBenchSetup>(kind, u"Bench_Till_1403"_s);
        // Both accounts must exist before the first sale, because the receipt's rows name them as
        // the debit side.
        for (const QString& code : {kBenchCashier, kBenchTerminalBank})
            bench::addBenchAccount(*s->conn, code, u"صندوق"_s);
        bench::addBenchCashier(*s->conn, kBenchCashier);
        s->conn->exec(uR"sql(UPDATE Options SET Collaps = 1)sql"_s);
        return s;
    });
}

// The till's sale: the lines, then a receipt of cash, a terminal payment and a cheque for the amount.
std::pair<qint64, qint64> buildTillSale(IssueBenchSetup& s, int lines)
{
    const qint64 tmp = s.buildInvoice(1, lines);
    s.conn->exec(uR"sql(UPDATE TmpHFactor SET Ch_Code = '1', Chr_Code = '1' WHERE Id = :T)sql"_s,
                 {{u"T"_s, tmp}});
    // The total is read back from the stored header, so the receipt matches the amount the sale
    // itself carries.
    const qint64 total =
        s.conn->scalar(uR"sql(SELECT Tot_Price FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmp}})
            .toLongLong();
    const qint64 receipt = s.conn->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    const qint64 third = total / 3;
    // The cheque takes the remainder of the integer division, so the three rows add up to the
    // total exactly: 100 gives 33, 33 and 34. Cash and terminal share kind 0 and differ just in
    // the account debited.
    const struct {
        const char* kind;
        qint64 price;
        QString account;
    } money[] = {{"0", third, kBenchCashier},
                 {"0", third, kBenchTerminalBank},
                 {"1", total - 2 * third, kBenchCashier}};
    for (const auto& m : money)
        s.conn->call(u"N_TmpVajh_Record;1"_s,
                     {{u"V_Id"_s, receipt},
                      {u"V_kind"_s, QString::fromLatin1(m.kind)},
                      {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(m.price))},
                      {u"V_Date"_s, QVariant()},
                      {u"V_Desc"_s, u"وجه"_s},
                      {u"V_No"_s, u"1001"_s},
                      {u"Se_Acc"_s, kIssueParty},
                      {u"Dt_Acc"_s, m.account}});
    return {tmp, receipt};
}

void BM_CounterSale(benchmark::State& state, engine::EngineKind kind, int lines)
{
    auto* s = saleSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const auto [tmp, receipt] = buildTillSale(*s, lines);
        state.ResumeTiming();
        const int r = s->conn
                          ->call(u"Sodore_F_Store;1"_s, {{u"TmpId"_s, tmp},
                                                         {u"V_TmpID"_s, receipt},
                                                         {u"Debit_Acc"_s, kIssueParty},
                                                         {u"WithSanad"_s, 1},
                                                         {u"NuSanad"_s, 0}})
                          .returnValue;
        // A positive return value is the success case; zero or less marks the run as failed, so a
        // refusal is not reported as a fast sale.
        if (r <= 0)
            state.SkipWithError("the sale was refused");
    }
}
// Real time is measured because PostgreSQL does its work in its own process, which this process's
// CPU time would not show.
BENCHMARK_CAPTURE(BM_CounterSale, SQLite_50, engine::EngineKind::Sqlite, 50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_CounterSale, SQLite_500, engine::EngineKind::Sqlite, 500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CounterSale, PostgreSQL_50, engine::EngineKind::Postgres, 50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_CounterSale, PostgreSQL_500, engine::EngineKind::Postgres, 500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
