// Speed of the money voucher form's cheque lists over 50,000 cheques on both engines: the cheques a
// receipt's party may take back (issued to it and uncleared) and the received cheques a payment may assign
// (in hand, of other parties). Half the cheques are received, half issued, over 200 parties; one in five of
// each is still open (in hand, or issued and uncleared), the rest moved on.
#include "payments/MoneyLineLookups.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kChequeListCheques = 50000;

engine::EngineConfig chequeListConfig(engine::EngineKind kind, const QString& folder)
{
    engine::EngineConfig c;
    c.kind = kind;
    c.dataFolder = folder;
    if (kind == engine::EngineKind::Postgres) {
        c.host = qEnvironmentVariable("OUTLET_TEST_PGHOST", u"127.0.0.1"_s);
        c.port = qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT");
        c.user = qEnvironmentVariable("OUTLET_TEST_PGUSER", u"postgres"_s);
        c.password = qEnvironmentVariable("OUTLET_TEST_PGPASSWORD");
        c.database = u"postgres"_s;
    }
    return c;
}

struct ChequeListSetup {
    explicit ChequeListSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(chequeListConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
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

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 tmp = 0;
};

ChequeListSetup* chequeListSetup(benchmark::State& state, engine::EngineKind kind)
{
    // Kept to the end of the process: the engines must not be torn down after Qt's own statics.
    static auto* setups = new std::map<engine::EngineKind, std::unique_ptr<ChequeListSetup>>;
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    auto& s = (*setups)[kind];
    if (!s)
        s = std::make_unique<ChequeListSetup>(kind);
    return s.get();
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
