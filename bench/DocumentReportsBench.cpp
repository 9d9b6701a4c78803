// Speed of the documents' reports over the trade bench year (bench/TradeBenchYear.h: 36,500 wholesale
// invoices and 36,500 counter sales, 3,650 sales returns, 3,650 drafts of five lines, 1,825 expense
// invoices of four lines), on both engines, as the forms compute them:
// - the invoice list of the year for each kind (usp_RepFactor with the grand totals);
// - the sales profit of the year;
// - the totals by party of the year for each kind, joined with the parties;
// - the consumption of the year, every line and one total per item;
// - the pending purchase proformas, every line and one total per item with the stock.
#include "TradeBenchYear.h"

#include "tradereports/URepDraft.h"
#include "tradereports/URepPassingFactor.h"
#include "tradereports/URepProfitFactor.h"
#include "tradereports/USummeryFactor.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace tradebench;

namespace
{

// Runs each report over the same bench year and checks the size of its result, so that a report
// which finds too little or too much is not taken for a fast one. The small helpers fix a report's
// parameters and wrap it in a lambda. They hand it to run, which fetches the shared year, times
// the lambda and compares the row count with an inclusive range. Where the generated data settles
// the count, both ends of the range are equal; elsewhere the range holds only what is certain.
const QDate kFrom = kTradeYearStart;
// The last day is included, hence the minus one: 365 days end 364 days after the start.
const QDate kTo = kTradeYearStart.addDays(kYearDays - 1);

// The lambda is called anew in every pass, so reading the full result set into memory is part of
// the time. Only the last pass's row count is kept and checked, after the loop, which leaves the
// check out of the timing.
void run(benchmark::State& state, engine::EngineKind kind,
         const std::function<engine::ResultSet(engine::Connection&)>& compute, int least, int most)
{
    auto* s = tradeYearFor(state, kind);
    if (!s)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = compute(*s->conn).rowCount();
    if (rows < least || rows > most)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    state.counters["rows"] = double(rows);
}

// Registers one report for both engines. The last statement has no semicolon, so the one written
// after the macro's use completes it.
#define DOCUMENT_REPORT_BENCH(Name)                                                                          \
    BENCHMARK_CAPTURE(Name, SQLite, engine::EngineKind::Sqlite)                                              \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(3);                                                                                     \
    BENCHMARK_CAPTURE(Name, PostgreSQL, engine::EngineKind::Postgres)                                        \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(3)

void runInvoiceList(benchmark::State& state, engine::EngineKind kind, int invoiceKind, int rows)
{
    run(
        state, kind,
        [invoiceKind](engine::Connection& c) {
            return tradereports::invoiceListRows(c, {{u"F_Kind"_s, invoiceKind}});
        },
        rows, rows);
}

void BM_InvoiceListSales(benchmark::State& state, engine::EngineKind kind)
{
    // Wholesale invoices and counter sales are both of kind 1, hence the factor of two: 2 * 365 *
    // 100 = 73,000 rows.
    runInvoiceList(state, kind, 1, 2 * kYearDays * kInvoicesPerDay);
}
DOCUMENT_REPORT_BENCH(BM_InvoiceListSales);

void BM_InvoiceListSalesReturns(benchmark::State& state, engine::EngineKind kind)
{
    runInvoiceList(state, kind, 3, kYearDays * kReturnsPerDay);
}
DOCUMENT_REPORT_BENCH(BM_InvoiceListSalesReturns);

void BM_InvoiceListPurchases(benchmark::State& state, engine::EngineKind kind)
{
    // The year holds no invoices of kind 0, so this times the list when it finds nothing, and any
    // row at all is an error.
    runInvoiceList(state, kind, 0, 0);
}
DOCUMENT_REPORT_BENCH(BM_InvoiceListPurchases);

void BM_SalesProfitOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    // This report takes its dates as solar date strings, unlike the party totals, which take
    // QDate. It must give 36,500 rows, half of what the invoice list gives for kind 1.
    run(
        state, kind,
        [](engine::Connection& c) {
            return tradereports::salesProfitRows(c, DateToSolarStr(kFrom), DateToSolarStr(kTo));
        },
        kYearDays * kInvoicesPerDay, kYearDays * kInvoicesPerDay);
}
DOCUMENT_REPORT_BENCH(BM_SalesProfitOfTheYear);

void runPartyTotals(benchmark::State& state, engine::EngineKind kind, int invoiceKind, int least)
{
    // A party has at most one row, so the number of parties is the upper limit for either kind.
    run(
        state, kind,
        [invoiceKind](engine::Connection& c) {
            return tradereports::partyTotalsRows(c, invoiceKind, kFrom, kTo);
        },
        least, kTradeParties);
}

void BM_PartyTotalsSales(benchmark::State& state, engine::EngineKind kind)
{
    // Sales must reach every party, which makes the range a single value; for returns one party is
    // enough.
    runPartyTotals(state, kind, 1, kTradeParties);
}
DOCUMENT_REPORT_BENCH(BM_PartyTotalsSales);

void BM_PartyTotalsSalesReturns(benchmark::State& state, engine::EngineKind kind)
{
    runPartyTotals(state, kind, 3, 1);
}
DOCUMENT_REPORT_BENCH(BM_PartyTotalsSalesReturns);

// With totals at 0 the function gives single lines, with 1 a row per item, so callers must pass a
// range that suits the mode.
void runConsumption(benchmark::State& state, engine::EngineKind kind, int totals, int least, int most)
{
    run(
        state, kind,
        [totals](engine::Connection& c) {
            return c.selectFunction(u"Rep_FZ"_s, {{u"Tot"_s, totals},
                                                  {u"AzDate"_s, kFrom},
                                                  {u"TaDate"_s, kTo},
                                                  {u"ProKind"_s, u"I"_s},
                                                  {u"Fz_Kind"_s, 0}});
        },
        least, most);
}

void BM_ConsumptionLines(benchmark::State& state, engine::EngineKind kind)
{
    // Five expense invoices a day of four lines each make 365 * 5 * 4 = 7,300 lines, all inside
    // the period.
    const int lines = kYearDays * kExpensesPerDay * kExpenseLines;
    runConsumption(state, kind, 0, lines, lines);
}
DOCUMENT_REPORT_BENCH(BM_ConsumptionLines);

void BM_ConsumptionTotals(benchmark::State& state, engine::EngineKind kind)
{
    runConsumption(state, kind, 1, 1, kTradeGoods);
}
DOCUMENT_REPORT_BENCH(BM_ConsumptionTotals);

void runDrafts(benchmark::State& state, engine::EngineKind kind, int totals, int least, int most)
{
    run(
        state, kind,
        [totals](engine::Connection& c) {
            return tradereports::pendingDraftRows(
                c, {{u"Tot"_s, totals}, {u"D_Kind"_s, 1}, {u"D_Type"_s, 0}, {u"ProKind"_s, u"I"_s}});
        },
        least, most);
}

void BM_PendingProformaLines(benchmark::State& state, engine::EngineKind kind)
{
    // Only pending drafts are listed, so the count lies below or at the 18,250 lines of all drafts
    // (3,650 * 5). The floor of 1,000 catches a nearly empty result.
    runDrafts(state, kind, 0, 1000, kYearDays * kDraftsPerDay * kDraftLines);
}
DOCUMENT_REPORT_BENCH(BM_PendingProformaLines);

void BM_PendingProformaTotals(benchmark::State& state, engine::EngineKind kind)
{
    runDrafts(state, kind, 1, 1, kTradeGoods);
}
DOCUMENT_REPORT_BENCH(BM_PendingProformaTotals);

} // namespace
