// Speed of the receivables list on both engines (PostgreSQL under scripts/with-postgres): a year of 20,000
// issued sales of 5,000 parties, each sale posted as a debit to its party and a third of them paid back,
// half the sales partly settled; the list in its unsettled and all views, with the party balances.
#include "LedgerBenchYear.h"

#include "server/payments/Receivables.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Builds one year database per engine and times reading the receivables list from it under two
// filters. Each benchmark picks a view and the fewest rows it accepts; runReceivables fetches the
// engine's ReceivablesSetup, repeats the read and reports the row count. The setup writes its rows
// in one transaction, mostly from recursive number queries. One number i runs through the sale,
// its voucher and its settlement, and one account formula ties sales to parties, so these
// expressions must change together.
constexpr int kReceivableSales = 20000;
constexpr int kReceivableParties = 5000;

struct ReceivablesSetup {
    explicit ReceivablesSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(bookbench::bookBenchConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        engine::Transaction tx(*conn);
        // MIN gives null when no heading is stored, and toString turns that into an empty string.
        // The fallback 10040001 is the first eight digits of the party accounts written below.
        QString heading = conn->scalar(uR"sql(SELECT MIN(Acc_Bedeh) FROM AutoCode)sql"_s).toString();
        if (heading.isEmpty()) {
            heading = u"10040001"_s;
            conn->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = :H)sql"_s, {{u"H"_s, heading}});
        }
        const engine::Params parties{{u"N"_s, kReceivableParties}, {u"H"_s, heading}};
        // The recursive part adds rows while i < N, so it yields 1 to 5,000, and it would still
        // yield one row for N = 0. The codes run from 10001 to 15000 and fit VARCHAR(5).
        conn->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, mobile)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N)
            SELECT CAST(10000 + i AS VARCHAR(5)), 'شخص ' || CAST(i AS VARCHAR(5)), 0,
                   '0912' || CAST(1000000 + i AS VARCHAR(7))
            FROM n)sql"_s,
                   parties);
        // Party i owns account 1004000100000 + i, so the accounts end at 1004000105000. Every
        // account hangs under the heading through P_Code.
        conn->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N)
            SELECT CAST(1004000100000 + i AS VARCHAR(13)), 'شخص ' || CAST(i AS VARCHAR(5)), 4, :H, '0'
            FROM n)sql"_s,
                   parties);
        // Repeats the code and account formulas of the two inserts above to link them: party 2 is
        // code 10002 with account 1004000100002.
        conn->exec(uR"sql(
            INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N)
            SELECT CAST(10000 + i AS VARCHAR(5)), CAST(1004000100000 + i AS VARCHAR(13)), :H FROM n)sql"_s,
                   parties);
        const engine::Params sales{{u"S"_s, kReceivableSales}, {u"N"_s, kReceivableParties}};
        // The heads take the numbers 1 to 20,000, which the Sanad lines reuse as Num and the sales
        // as S_A_Num and IdLinkNumber.
        conn->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_FDate)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :S)
            SELECT i, i, '1403/02/01' FROM n)sql"_s,
                   sales);
        // Each sale's voucher: the party's debit, and every third sale the party's payment against it.
        conn->exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :S)
            SELECT i, CAST(1004000100001 + i % :N AS VARCHAR(13)), 0, 10000 * (1000 + i), 0 FROM n)sql"_s,
                   sales);
        // Each credit equals the debit of the same Num and account: sale 3 has 10000 * 1003 =
        // 10,030,000 on both sides. That makes 6,666 credit lines.
        conn->exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :S)
            SELECT i, CAST(1004000100001 + i % :N AS VARCHAR(13)), 1, 0, 10000 * (1000 + i) FROM n
            WHERE i % 3 = 0)sql"_s,
                   sales);
        // i % :N runs from 0 to 4,999, so the sum always hits an existing account and each party
        // gets four sales; sale 5,000 goes to party 1. The month is 1 + i % 12, padded to two
        // digits: sale 11 is dated 1403/12/15 and sale 12 1403/01/15. Every fifth sale carries a
        // Usance date, the rest null.
        conn->exec(uR"sql(
            INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note, S_A_Num, IdLinkNumber, Usance)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :S)
            SELECT i, i, '1403/' || CASE WHEN 1 + i % 12 < 10 THEN '0' ELSE '' END || CAST(1 + i % 12 AS VARCHAR(2))
                       || '/15',
                   CAST(1004000100001 + i % :N AS VARCHAR(13)), 'فروش', i, i,
                   CASE WHEN i % 5 = 0 THEN '1403/12/01' ELSE NULL END
            FROM n)sql"_s,
                   sales);
        // Even sales have 5,000,000 settled, odd ones nothing. The smallest Fo_Pure is 10000 *
        // 1001 = 10,010,000, so no sale is settled in full.
        conn->exec(uR"sql(
            INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :S)
            SELECT i, 10000 * (1000 + i), CASE WHEN i % 2 = 0 THEN 10000 * 500 ELSE 0 END FROM n)sql"_s,
                   sales);
        // Reads H_Fo_Liqui back, so it must follow that insert. It makes one row for each of the
        // 10,000 even sales, with the same amount as the head.
        conn->exec(uR"sql(
            INSERT INTO D_Fo_Liqui (Nu_Vajh, PureVajh, Nu_Fo, HowMoney)
            SELECT 0, Fo_Vajh, Nu_Fo, Fo_Vajh FROM H_Fo_Liqui WHERE Fo_Vajh > 0)sql"_s);
        tx.commit();
        conn->exec(uR"sql(ANALYZE)sql"_s);
    }

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

ReceivablesSetup* receivablesSetup(benchmark::State& state, engine::EngineKind kind)
{
    // Kept to the end of the process: the engines must not be torn down after Qt's own statics.
    static auto* setups = new std::map<engine::EngineKind, std::unique_ptr<ReceivablesSetup>>;
    // Tested before the map is touched, so a run without a server is skipped instead of failing in
    // the constructor. SQLite needs only the temporary directory.
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    // A reference to the map's slot: the first call for an engine fills it and later calls reuse
    // it. If the constructor throws, the slot stays empty and the next call tries again.
    auto& s = (*setups)[kind];
    if (!s)
        s = std::make_unique<ReceivablesSetup>(kind);
    return s.get();
}

void runReceivables(benchmark::State& state, engine::EngineKind kind, server::payments::ReceivablesFilter f,
                    int atLeast)
{
    // May build the whole year on first use, so it has to stay ahead of the timed loop.
    auto* s = receivablesSetup(state, kind);
    if (!s)
        return;
    std::size_t rows = 0;
    for (auto _ : state) {
        const engine::ResultSet list = server::payments::readReceivables(*s->conn, f);
        rows = std::size_t(list.rowCount());
        if (list.rowCount() < atLeast)
            state.SkipWithError("fewer rows than expected");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The main form's opening: the unsettled sales due over the year.
void BM_ReceivablesUnsettled(benchmark::State& state, engine::EngineKind kind)
{
    server::payments::ReceivablesFilter f;
    f.view = server::payments::ReceivablesFilter::Unsettled;
    // The 10,000 odd sales have nothing settled, which gives the floor for this view.
    runReceivables(state, kind, f, kReceivableSales / 2);
}

// Every sale of the year.
void BM_ReceivablesAll(benchmark::State& state, engine::EngineKind kind)
{
    server::payments::ReceivablesFilter f;
    f.view = server::payments::ReceivablesFilter::All;
    // Here the floor is the full 20,000, so a single dropped sale fails the run.
    runReceivables(state, kind, f, kReceivableSales);
}

} // namespace

BENCHMARK_CAPTURE(BM_ReceivablesUnsettled, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceivablesUnsettled, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceivablesAll, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceivablesAll, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);
