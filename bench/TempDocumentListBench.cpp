// Speed of the temporary-document window's sales-order list over 20,000 orders on both engines: the
// statement with the status and date filters, and the rows handed to the list model.
#include "BenchYear.h"

#include "company/TempDocumentLists.h"
#include "core/ui/ListRows.h"
#include "server/engine/Engine.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Bound as :Count in the recursive query, which stops once i reaches it.
constexpr int kTempListOrders = 20000;

// A year holding 200 customer accounts and the orders spread over them.
struct TempListSetup : bench::BenchYear {
    explicit TempListSetup(engine::EngineKind kind) : BenchYear(kind, u"Shop_1403"_s)
    {
        conn->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
            SELECT 'P' || i, 'مشتري ' || i, 4, '103' FROM n)sql"_s);
        // Months run from 01 to 09 and days from 10 to 19, which keeps the text date at a fixed
        // width. Order 25 gets price 250000, date 1403/08/15, account P26 and, being a multiple of
        // 5, its own number in NuLastStatus; four orders in five have null there. The accounts
        // stay within P1 to P200, so each order finds its customer.
        conn->exec(uR"sql(
            INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Tot_Price, Draft_ShDate, Draftt_AccCode, Exporter,
                                 NuLastStatus)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)
            SELECT i, '2', '0', i, 10000 * i, '1403/0' || (1 + i % 9) || '/1' || (i % 10), 'P' || (1 + i % 200), 'APP',
                   CASE WHEN i % 5 = 0 THEN i ELSE NULL END
            FROM n)sql"_s,
                   {{u"Count"_s, kTempListOrders}});
    }
};

TempListSetup* tempListSetup(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<TempListSetup>(state, kind, u"Shop_1403"_s,
                                                [kind] { return std::make_unique<TempListSetup>(kind); });
}

void BM_SalesOrderList(benchmark::State& state, engine::EngineKind kind)
{
    TempListSetup* s = tempListSetup(state, kind);
    if (!s)
        return;
    // The range covers the whole of 1403 and so contains each seeded date: the date conditions are
    // evaluated but leave no order out.
    const company::TempListFilter filter{.status = 2, .fromDate = u"1403/01/01"_s, .toDate = u"1403/12/29"_s};
    gridkit::ListRows rows(
        {{u"شماره"_s, u"NuDraft"_s}, {u"مبلغ نهايي"_s, u"Tot_Price"_s, gridkit::ListRows::Kind::Money}},
        u"حذف"_s);
    for (auto _ : state) {
        // Built inside the loop, so the cost of composing the statement is part of the measured
        // time. The result is dereferenced at once, which relies on 6 being a list the function
        // knows.
        const auto st = company::tempListStatement(6, filter);
        rows.setRows(s->conn->query(st->sql, st->params));
        benchmark::DoNotOptimize(rows.rowCount());
    }
    // Shows how many rows the time was spent on; compare times only between runs where it is
    // equal.
    state.counters["rows"] = rows.rowCount();
}

} // namespace

// No iteration count is given, so the library picks one and may enter the function several times;
// the setup built once keeps that affordable.
BENCHMARK_CAPTURE(BM_SalesOrderList, Sqlite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalesOrderList, Postgres, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);
