// Speed of the ledger books and the journal on both engines (PostgreSQL when the benchmark runs under
// scripts/with-postgres), over a year of 1,000,000 voucher lines: 100,000 vouchers of ten lines, dated in
// no order over the year, one detail account carrying a line of each voucher (100,000 lines).
// - the detail book of that account over the year (usp_RepTafzil: totals, lines, running balance);
// - the subsidiary book above it (usp_RepMoein), the same lines reached by the code range;
// - the journal at the general level over the year (usp_RepRozname "k": the 1,000,000 lines summed);
// - the journal line by line over one month (usp_RepRozname "a": about 83,000 rows).
#include "core/base/SolarDate.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kBookVouchers = 100000; // ten lines each
const QString kBookDetail = u"1001000100001"_s;

engine::EngineConfig bookBenchConfig(engine::EngineKind kind, const QString& folder)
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

struct LedgerBenchSetup {
    explicit LedgerBenchSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(bookBenchConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Bench_Books_1403"_s, engine::DatabaseKind::Year);
        db = eng->connect(u"Bench_Books_1403"_s);
        engine::Transaction tx(*db);
        db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
            VALUES (:C, 'صندوق مرکزي', 4, '10010001', '0'))sql"_s,
                 {{u"C"_s, kBookDetail}});
        db->exec(uR"sql(CREATE TEMPORARY TABLE BookDigits (k INT NOT NULL))sql"_s);
        for (int k = 0; k < 10; ++k)
            db->exec(uR"sql(INSERT INTO BookDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
        db->exec(uR"sql(
            CREATE TEMPORARY TABLE BookDays AS
            SELECT 0 AS d, User_Date AS UDate, User_FDate AS FDate FROM HeadS WHERE 1 = 0)sql"_s);
        const QDateTime first = EncodeSolarDate(1403, 1, 1);
        for (int d = 0; d < 365; ++d) {
            const QDateTime day = first.addDays(d).addSecs(9 * 3600);
            db->exec(uR"sql(INSERT INTO BookDays (d, UDate, FDate) VALUES (:D, :U, :F))sql"_s,
                     {{u"D"_s, d}, {u"U"_s, day}, {u"F"_s, DateToSolarStr(day)}});
        }
        db->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            SELECT N.n, N.n, D.UDate, D.FDate, 1, 1, 50000000, 50000000
            FROM (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 1 AS n
                  FROM BookDigits a, BookDigits b, BookDigits c, BookDigits d, BookDigits e) N
            JOIN BookDays D ON D.d = (N.n * 7919) % 365)sql"_s);
        const QStringList debit{kBookDetail, u"10010002"_s, u"10020001"_s, u"50010001"_s, u"60010001"_s};
        const QStringList credit{u"40010001"_s, u"20010001"_s, u"30010001"_s, u"40020001"_s, u"20010002"_s};
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 5; ++k)
                db->exec(uR"sql(
                    INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create)
                    SELECT H.A_Num, :Acc, :Type, :D, :C, :Note, 0, 0 FROM HeadS H)sql"_s,
                         {{u"Acc"_s, (side == 0 ? debit : credit)[k]},
                          {u"Type"_s, side},
                          {u"D"_s, side == 0 ? 10000000 : 0},
                          {u"C"_s, side == 1 ? 10000000 : 0},
                          {u"Note"_s, u"آرتيکل %1"_s.arg(k)}});
        tx.commit();
        db->exec(uR"sql(ANALYZE)sql"_s);
    }

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> db;
};

LedgerBenchSetup* bookSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    static std::map<engine::EngineKind, std::unique_ptr<LedgerBenchSetup>> setups;
    // Connections go while the application still lives, not with the static objects after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { setups.clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    auto& s = setups[kind];
    if (!s)
        s = std::make_unique<LedgerBenchSetup>(kind);
    return s.get();
}

void runBook(benchmark::State& state, engine::EngineKind kind, const QString& procedure, const QString& code)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"Acc_Code"_s, code},
                           {u"AzDate"_s, QDate(2024, 3, 20)},
                           {u"TaDate"_s, QDate(2025, 3, 20)},
                           {u"S_Kind"_s, 0},
                           {u"S_Type"_s, 1},
                           {u"WithCloseVoucher"_s, 0}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(procedure, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kBookVouchers)
            state.SkipWithError("not every line of the account");
    }
}

void BM_DetailBookOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runBook(state, kind, u"usp_RepTafzil"_s, kBookDetail);
}
BENCHMARK_CAPTURE(BM_DetailBookOfTheYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetailBookOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_SubsidiaryBookOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runBook(state, kind, u"usp_RepMoein"_s, u"10010001"_s);
}
BENCHMARK_CAPTURE(BM_SubsidiaryBookOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubsidiaryBookOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void runJournal(benchmark::State& state, engine::EngineKind kind, const QString& letter, QDate from, QDate to,
                int minimumRows)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const engine::Params p{
        {u"Kind"_s, letter}, {u"AzDate"_s, from}, {u"TaDate"_s, to}, {u"S_Kind"_s, 0}, {u"S_Type"_s, 1}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_RepRozname"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() < minimumRows)
            state.SkipWithError("rows missing");
        state.counters["rows"] = r.resultSets.isEmpty() ? 0 : r.resultSets[0].rowCount();
    }
}

void BM_GeneralJournalOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    runJournal(state, kind, u"k"_s, QDate(2024, 3, 20), QDate(2025, 3, 20), kBookVouchers * 2);
}
BENCHMARK_CAPTURE(BM_GeneralJournalOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeneralJournalOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_LineJournalOfAMonth(benchmark::State& state, engine::EngineKind kind)
{
    runJournal(state, kind, u"a"_s, QDate(2024, 3, 20), QDate(2024, 4, 19), 70000);
}
BENCHMARK_CAPTURE(BM_LineJournalOfAMonth, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineJournalOfAMonth, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
