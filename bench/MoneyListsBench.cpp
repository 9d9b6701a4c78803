// Speed of the returned cheques, the money received and paid and the instalments due on both engines: 30,000
// received cheques (one in three bounced, half of those handed back to their payer) over 200 payers, 30,000
// money-voucher lines on 3,000 vouchers of both directions, and 20,000 instalments of 200 parties over a
// year.
#include "LedgerBenchYear.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// The cheques and the voucher lines are both scaled by this number, bound as :Count. The 3,000
// vouchers, 200 parties and 20,000 instalments are literals in the SQL, so they stay the same when
// it changes.
constexpr int kMoneyListRows = 30000;

struct MoneyListSetup {
    // Fills a new year database with plain SQL, each insert computing its rows from a counter i,
    // so both engines get the same data on every run.
    explicit MoneyListSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(bookbench::bookBenchConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        const engine::Params count{{u"Count"_s, kMoneyListRows}};
        // The test for 6 has to come before the one for 3, because multiples of 6 are multiples of
        // 3 too. Cheque 3 gets status 2, cheque 6 status 4, cheque 4 status 0, which gives 5,000,
        // 5,000 and 20,000 cheques.
        conn->exec(uR"sql(
            INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price,
                               Ch_Desc, Ch_SeAcc, Ch_DtAcc)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)
            SELECT i, 0, CASE WHEN i % 6 = 0 THEN 4 WHEN i % 3 = 0 THEN 2 ELSE 0 END, 1, 'N' || i,
                   '2025-04-01 00:00:00', '1404/01/12', 10000 * i, 'چک', 'P' || (i % 200), 'RECCHQ'
            FROM n)sql"_s,
                   count);
        // Reads the cheques back for their generated ids, so it must follow the insert above. It
        // writes one row for each of the 5,000 cheques of status 4.
        conn->exec(uR"sql(
            INSERT INTO CheqeReturns (Ch_AutoID, ChR_Place, ChR_Status)
            SELECT Ch_AutoId, 'C', 0 FROM Cheqe WHERE Ch_Status = 4)sql"_s);
        conn->exec(uR"sql(
            INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, ShDate_Vajh)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
            SELECT i, i % 2, 'P' || (i % 200), '2025-04-01 10:00:00', '1404/01/12' FROM n)sql"_s);
        conn->exec(uR"sql(
            INSERT INTO D_Vajh (V_Id, V_kind, V_Price, V_Date, V_ShDate, V_Desc, Ch_No, Se_Acc, Dt_Acc)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)
            SELECT (SELECT Id_Vajh FROM H_Vajh WHERE Nu_Vajh = 1 + i % 3000), CASE WHEN i % 2 = 0 THEN '0' ELSE '1' END,
                   10000 * i, '2025-04-15 00:00:00', '1404/01/26', 'وجه', 'V' || i, 'P' || (i % 200), 'BOX'
            FROM n)sql"_s,
                   count);
        conn->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
            SELECT 'G' || i, 'شخص ' || i FROM n)sql"_s);
        conn->exec(uR"sql(
            INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
            SELECT i, 'G' || i FROM n)sql"_s);
        // Gh_HRowID is computed, not looked up as the voucher ids are, so it counts on headers
        // numbered 1 to 200. The month is 1 + i % 12, padded to two digits so that text order is
        // date order: i = 8 gives 1404/09/15, i = 9 gives 1404/10/15. Every fourth row is 'PA',
        // 5,000 in all.
        conn->exec(uR"sql(
            INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestPrice, Gh_GhestMande, Gh_GhestStatus)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
            SELECT 1 + i % 200, i, '1404/' || CASE WHEN 1 + i % 12 < 10 THEN '0' ELSE '' END || (1 + i % 12) || '/15',
                   10000 * i, 10000 * i, CASE WHEN i % 4 = 0 THEN 'PA' ELSE 'NP' END
            FROM n)sql"_s);
    }

    // Members are destroyed in reverse order, so the connection goes before its engine, and the
    // engine before the directory it was opened with. Keep this order.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

// Builds the data on the first request for an engine and hands out the same set-up afterwards. The
// map keeps ownership. On null the error is already reported and the caller just returns.
MoneyListSetup* moneyListSetup(benchmark::State& state, engine::EngineKind kind)
{
    // Kept to the end of the process: the engines must not be torn down after Qt's own statics.
    static auto* setups = new std::map<engine::EngineKind, std::unique_ptr<MoneyListSetup>>;
    // An unset or non-numeric variable reads as 0, so it counts as no server. Testing before the
    // map is touched means no database is opened for a skipped engine.
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    // A reference into the map: the first access creates an empty pointer, and the assignment
    // below fills it in place.
    auto& s = (*setups)[kind];
    if (!s)
        s = std::make_unique<MoneyListSetup>(kind);
    return s.get();
}

void runList(benchmark::State& state, engine::EngineKind kind, const QString& function,
             const engine::Params& args)
{
    // Filling the database happens here, ahead of the timed loop.
    auto* s = moneyListSetup(state, kind);
    if (!s)
        return;
    std::size_t rows = 0;
    for (auto _ : state) {
        const engine::ResultSet list = s->conn->selectFunction(function, args);
        rows = std::size_t(list.rowCount());
        // An empty list would give a very good time for no work, so it is reported as an error.
        if (rows == 0)
            state.SkipWithError("an empty list");
        benchmark::DoNotOptimize(rows);
    }
    // The size of the last list is shown beside the time, so the two engines can be checked for
    // the same number of rows.
    state.counters["rows"] = double(rows);
}

// Every returned cheque, as the list opens with no party and no dates.
void BM_ReturnedChequesAll(benchmark::State& state, engine::EngineKind kind)
{
    runList(state, kind, u"Rep_ReturnCheqe"_s, {{u"kind"_s, 1}});
}

// The party statement's tab: one payer's returned cheques of every date.
void BM_ReturnedChequesOfAParty(benchmark::State& state, engine::EngineKind kind)
{
    // Payer P3 has cheques 3, 203, 403 and so on, 150 in all. Of these, 50 (3, 603, 1203 and on)
    // have status 2; the numbers are all odd, so none has status 4.
    runList(state, kind, u"Rep_ReturnCheqe"_s, {{u"G_Code"_s, u"P3"_s}, {u"kind"_s, 0}});
}

// Money received over the year, every kind, by due date.
void BM_MoneyReceived(benchmark::State& state, engine::EngineKind kind)
{
    // Type 0 belongs to the 1,500 even vouchers, which hold 15,000 lines. Each line is dated
    // 1404/01/26, so the range drops none of them.
    runList(state, kind, u"Rep_Vajh"_s,
            {{u"Type_Vajh"_s, 0},
             {u"AzDAte"_s, u"1404/01/01"_s},
             {u"TaDate"_s, u"1404/12/29"_s},
             {u"V_kind"_s, -1},
             {u"V_Price"_s, 0},
             {u"V_Price_Status"_s, 5},
             {u"DateType"_s, 0}});
}

// The instalments due over the year.
void BM_InstalmentsDue(benchmark::State& state, engine::EngineKind kind)
{
    // Each instalment falls on the 15th of a month of 1404, so these dates exclude none of the
    // 20,000.
    runList(state, kind, u"Rep_NotPayGhests"_s,
            {{u"AzDate"_s, u"1404/01/01"_s}, {u"TaDate"_s, u"1404/12/29"_s}});
}

} // namespace

BENCHMARK_CAPTURE(BM_ReturnedChequesAll, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReturnedChequesAll, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReturnedChequesOfAParty, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReturnedChequesOfAParty, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceived, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MoneyReceived, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstalmentsDue, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstalmentsDue, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);
