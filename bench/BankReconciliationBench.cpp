// Speed of bank reconciliation on both engines (PostgreSQL under scripts/with-postgres), over a year with a
// bank of 50,000 voucher lines:
// - the bank's list (the rows brought up to date, then every unreconciled line read), as the working form
//   runs it; and the first listing, which adds a D_VB row for each of the 50,000 lines;
// - marking all 50,000 listed lines of a temporary operation in one call, from none marked.
#include "LedgerBenchYear.h"

#include "server/finreports/BankReconciliation.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Also the row count that the benchmarks check for. The digit join below yields at most 100,000
// numbers, so a larger value would load too few vouchers.
constexpr int kBankLines = 50000;
const QString kBenchBank = u"1001000200001"_s;

// Holds one year in which each voucher has two lines of 10,000,000, exactly one of them on the
// bank. Voucher 7 debits the bank and credits 30010001; voucher 8 does the reverse. That makes
// 100,000 lines in all and 50,000 for the bank.
struct BankVerifySetup {
    explicit BankVerifySetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(bookbench::bookBenchConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Bench_BankVerify_1403"_s, engine::DatabaseKind::Year);
        db = eng->connect(u"Bench_BankVerify_1403"_s);
        // One transaction covers the whole load, so the many inserts share a single commit.
        engine::Transaction tx(*db);
        db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
            VALUES (:C, 'بانک ملت', 4, '10010002', '0'))sql"_s,
                 {{u"C"_s, kBenchBank}});
        // Ten digits joined five times count from 0 to 99,999 without a recursive query. The table
        // is temporary and so visible only on this connection, which must also run the insert that
        // reads it.
        db->exec(uR"sql(CREATE TEMPORARY TABLE BankDigits (k INT NOT NULL))sql"_s);
        for (int k = 0; k < 10; ++k)
            db->exec(uR"sql(INSERT INTO BankDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
        const QDateTime first = EncodeSolarDate(1403, 1, 1).addSecs(9 * 3600);
        // Each digit fills one decimal place and 1 is added: 9, 9, 9, 9 and 4 give 49,999 + 1 =
        // 50,000, the last number kept. All vouchers share one date, and their totals balance.
        db->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            SELECT N.n, N.n, :D, :F, 1, 1, 10000000, 10000000
            FROM (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 1 AS n
                  FROM BankDigits a, BankDigits b, BankDigits c, BankDigits d, BankDigits e) N
            WHERE N.n <= :Lines)sql"_s,
                 {{u"D"_s, first}, {u"F"_s, DateToSolarStr(first)}, {u"Lines"_s, kBankLines}});
        // Odd vouchers deposit into the bank, even ones withdraw from it.
        for (int side = 0; side < 2; ++side)
            db->exec(uR"sql(
                INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create)
                SELECT H.A_Num, CASE WHEN (H.A_Num % 2 = 1) = (:Side = 0) THEN :Bank ELSE '30010001' END, :Side,
                       :D, :C, 'واريز و برداشت', 0, 0
                FROM HeadS H)sql"_s,
                     {{u"Bank"_s, kBenchBank},
                      {u"Side"_s, side},
                      {u"D"_s, side == 0 ? 10000000 : 0},
                      {u"C"_s, side == 1 ? 10000000 : 0}});
        tx.commit();
        // Runs after the load so that both engines plan with statistics of the full tables, not of
        // empty ones.
        db->exec(uR"sql(ANALYZE)sql"_s);
    }

    // A header of 0 lists without a temporary operation; BM_BankAllMarked passes the one it has
    // just opened.
    engine::ProcResult list(qint64 header = 0)
    {
        return db->call(u"usp_BankVerifyList;1"_s,
                        {{u"Acc_Bank"_s, kBenchBank}, {u"H_ID"_s, header}, {u"VerifyKind"_s, 0}});
    }

    // Members are destroyed in reverse order: the connection closes first, then the engine, and
    // the folder with the data files goes last. Keep the folder declared first.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> db;
};

// Builds the year once per engine and shares it among the three benchmarks, so each must prepare
// the rows it depends on. The result belongs to the map; callers must not delete it.
BankVerifySetup* bankSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    static std::map<engine::EngineKind, std::unique_ptr<BankVerifySetup>> setups;
    // The initializer runs once, on the first call, and registers the clean-up. The routine
    // empties the map while the application object is being destroyed, before static objects are.
    static const bool cleared = [] {
        qAddPostRoutine([] { setups.clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    // A missing key is inserted as a null pointer, which the test below then fills.
    auto& s = setups[kind];
    if (!s)
        s = std::make_unique<BankVerifySetup>(kind);
    return s.get();
}

void BM_BankListed(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bankSetupFor(state, kind);
    if (!s)
        return;
    // The first listing adds the D_VB rows outside the timing, so the loop measures only listings
    // that find them present.
    s->list();
    // The engine's statistics know the rows as they would after a day's use.
    s->db->exec(uR"sql(ANALYZE)sql"_s);
    for (auto _ : state) {
        const engine::ProcResult r = s->list();
        // The emptiness test must come first, since indexing an empty list is invalid. A listing
        // that returns too few lines would look fast, so it is reported as an error.
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBankLines)
            state.SkipWithError("not every line of the bank");
    }
}
BENCHMARK_CAPTURE(BM_BankListed, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BankListed, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);

void BM_BankFirstListed(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bankSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        // Clearing the tables is not part of the measured work. Without it only the first
        // iteration would add 50,000 rows, and the rest would time an ordinary listing.
        state.PauseTiming();
        s->db->exec(uR"sql(DELETE FROM TmpD_VB)sql"_s);
        s->db->exec(uR"sql(DELETE FROM D_VB)sql"_s);
        state.ResumeTiming();
        const engine::ProcResult r = s->list();
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBankLines)
            state.SkipWithError("not every line of the bank");
    }
}
BENCHMARK_CAPTURE(BM_BankFirstListed, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BankFirstListed, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_BankAllMarked(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bankSetupFor(state, kind);
    if (!s)
        return;
    // The procedure's return value is the id of the new temporary operation, which ties together
    // the listing, the marking and the final deletion.
    const qint64 header =
        s->db
            ->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, server::finreports::kBankVerifyTmpKind},
                                        {u"TypeTemp"_s, server::finreports::kBankVerifyTmpType}})
            .returnValue;
    // If no result set comes back, value(0) gives an empty one; its row count then fails the check
    // in the loop.
    const engine::ResultSet rows = s->list(header).resultSets.value(0);
    // Takes the highest id in the first column, so it does not rely on the order of the list. It
    // goes to the marking call together with the number of lines, describing the list as it was
    // read.
    qint64 last = 0;
    for (const engine::Row& r : rows.rows)
        last = std::max(last, r.value(0).toLongLong());
    const engine::Params p{{u"H_ID"_s, header},
                           {u"Mark"_s, 1},
                           {u"Bank_shDate"_s, u"1403/06/01"_s},
                           {u"Verify_Desc"_s, u"رفع مغاير در تاريخ 1403/06/01"_s},
                           {u"Acc_Bank"_s, kBenchBank},
                           {u"VerifyKind"_s, 0},
                           {u"Last_AutoId"_s, last},
                           {u"Lines_Count"_s, rows.rowCount()}};
    // Same arguments with Mark 0. Each iteration first undoes the previous marking off the clock,
    // so the timed call again has all lines to change.
    engine::Params unmark = p;
    unmark.insert(u"Mark"_s, 0);
    for (auto _ : state) {
        state.PauseTiming();
        s->db->call(u"usp_TmpVB_MarkAll;1"_s, unmark);
        state.ResumeTiming();
        const engine::ProcResult r = s->db->call(u"usp_TmpVB_MarkAll;1"_s, p);
        if (r.returnValue != server::finreports::TmpBankVerifyDone || rows.rowCount() != kBankLines)
            state.SkipWithError("not every line marked");
    }
    // Removes the temporary operation, because the library may call this function several times
    // and each call opens another.
    s->db->call(u"Del_TmpHVB;1"_s, {{u"Id_BankVerify"_s, header}});
}
BENCHMARK_CAPTURE(BM_BankAllMarked, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BankAllMarked, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);

} // namespace
