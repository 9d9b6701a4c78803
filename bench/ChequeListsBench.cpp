// Speed of the money voucher form's cheque lists over 50,000 cheques on both engines: the cheques a
// receipt's party may take back (issued to it and uncleared) and the received cheques a payment may assign
// (in hand, of other parties). Half the cheques are received, half issued, over 200 parties; one in five of
// each is still open (in hand, or issued and uncleared), the rest moved on.
#include "BenchYear.h"

#include "payments/MoneyLineLookups.h"
#include "server/engine/Engine.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kChequeListCheques = 50000;

struct ChequeListSetup : bench::BenchYear {
    explicit ChequeListSetup(engine::EngineKind kind) : BenchYear(kind, u"Shop_1403"_s)
    {
        // Party p's account is 'P' + p; a received cheque comes from it, an issued one goes to it.
        conn->exec(uR"sql(
            INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price,
                               Ch_Desc, Ch_SeAcc, Ch_DtAcc, Ch_P_AccBank, Ch_Jary)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)
            SELECT i, i % 2,
                   CASE WHEN i % 2 = 0 THEN (CASE WHEN i % 10 < 2 THEN 0 ELSE 3 END)
                        ELSE (CASE WHEN i % 10 < 3 THEN 7 ELSE 8 END) END,
                   1, 'N' || i, '2025-04-01 00:00:00', '1404/01/12', 10000 * i, 'چک',
                   CASE WHEN i % 2 = 0 THEN 'P' || (i % 200) ELSE 'BANKCHQ' END,
                   CASE WHEN i % 2 = 0 THEN 'RECCHQ' ELSE 'P' || (i % 200) END,
                   CASE WHEN i % 2 = 0 THEN NULL ELSE 'BANK1' END, '11/' || i
            FROM n)sql"_s,
                   {{u"Count"_s, kChequeListCheques}});
        tmp = conn->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    }

    qint64 tmp = 0;
};

ChequeListSetup* chequeListSetup(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<ChequeListSetup>(state, kind, u"Shop_1403"_s,
                                                  [kind] { return std::make_unique<ChequeListSetup>(kind); });
}

void BM_ReturnableChequesOfAParty(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = chequeListSetup(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const engine::ResultSet rows =
            payments::ReturnableCheques(*s->conn, R_DV, {u"P1"_s, u"P1"_s}, s->tmp);
        if (rows.isEmpty())
            state.SkipWithError("no returnable cheque");
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

void BM_AssignableCheques(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = chequeListSetup(state, kind);
    if (!s)
        return;
    std::size_t rows = 0;
    for (auto _ : state) {
        const engine::ResultSet list = payments::AssignableCheques(*s->conn, u"P8"_s, s->tmp);
        rows = std::size_t(list.rowCount());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The received-cheques report as it first opens (cheques in hand) with its sums: the two table functions the
// form reads at F5.
void BM_ReceivedChequeReportInHand(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = chequeListSetup(state, kind);
    if (!s)
        return;
    const engine::Params args{{u"Ch_Status"_s, 0}};
    std::size_t rows = 0;
    for (auto _ : state) {
        const engine::ResultSet list = s->conn->selectFunction(u"Rep_DCHeqe"_s, args);
        const engine::ResultSet sums = s->conn->selectFunction(u"Rep_DCHeqe_Sum"_s, args);
        rows = std::size_t(list.rowCount());
        if (rows == 0 || sums.isEmpty())
            state.SkipWithError("no cheque in hand");
        benchmark::DoNotOptimize(sums.rowCount());
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK_CAPTURE(BM_ReceivedChequeReportInHand, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceivedChequeReportInHand, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_ReturnableChequesOfAParty, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReturnableChequesOfAParty, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AssignableCheques, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AssignableCheques, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
