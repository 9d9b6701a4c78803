#pragma once

// The year the book benchmarks read, built once per engine and process: 1,000,000 voucher lines in
// 100,000 vouchers of ten lines, dated in no order over the year, one detail account (kBookDetail) on a
// line of each voucher (100,000 lines). PostgreSQL only under scripts/with-postgres.

#include "BenchYear.h"
#include "base/SolarDate.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

namespace bookbench
{

using namespace Qt::Literals::StringLiterals;

inline constexpr int kBookVouchers = 100000; // ten lines each
inline const QString kBookDetail = QStringLiteral("1001000100001");

inline engine::EngineConfig bookBenchConfig(engine::EngineKind kind, const QString& folder)
{
    return bench::benchEngineConfig(kind, folder);
}

struct LedgerBenchSetup {
    explicit LedgerBenchSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        // OUTLET_BENCH_KEEP leaves the year's files behind, to study a statement's plan in the shell.
        if (qEnvironmentVariableIsSet("OUTLET_BENCH_KEEP")) {
            dir.setAutoRemove(false);
            qInfo("book year kept in %s", qPrintable(dir.path()));
        }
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
        // A voucher's total: its five debit lines' amounts (see the lines below).
        const QString total = uR"sql(50000000 + 10 * (
                       (N.n * 7919) % 100000 + (N.n * 7919 + 104729) % 100000 +
                       (N.n * 7919 + 2 * 104729) % 100000 + (N.n * 7919 + 3 * 104729) % 100000 +
                       (N.n * 7919 + 4 * 104729) % 100000))sql"_s;
        db->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            SELECT N.n, N.n, D.UDate, D.FDate, 1, 1, )sql"_s + total + u", "_s + total + uR"sql(
            FROM (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 1 AS n
                  FROM BookDigits a, BookDigits b, BookDigits c, BookDigits d, BookDigits e) N
            JOIN BookDays D ON D.d = (N.n * 7919) % 365)sql"_s);
        // A voucher's lines are written together, as posting writes them: an account's lines lie apart, one
        // in ten rows, not side by side. Their amounts differ from voucher to voucher, as a year's do (a debit
        // line and its credit line of a voucher alike, so each voucher balances): an index that orders an
        // account's lines by amount then orders them otherwise than their rows.
        db->exec(uR"sql(
            CREATE TEMPORARY TABLE BookLines (k INT NOT NULL, Acc VARCHAR(20) NOT NULL, Side INT NOT NULL,
                                              D BIGINT NOT NULL, C BIGINT NOT NULL, Note VARCHAR(240)))sql"_s);
        const QStringList debit{kBookDetail, u"10010002"_s, u"10020001"_s, u"50010001"_s, u"60010001"_s};
        const QStringList credit{u"40010001"_s, u"20010001"_s, u"30010001"_s, u"40020001"_s, u"20010002"_s};
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 5; ++k)
                db->exec(
                    uR"sql(INSERT INTO BookLines (k, Acc, Side, D, C, Note) VALUES (:K, :Acc, :Side, :D, :C, :Note))sql"_s,
                    {{u"K"_s, side * 5 + k},
                     {u"Acc"_s, (side == 0 ? debit : credit)[k]},
                     {u"Side"_s, side},
                     {u"D"_s, side == 0 ? 10000000 : 0},
                     {u"C"_s, side == 1 ? 10000000 : 0},
                     {u"Note"_s, u"آرتيکل %1"_s.arg(k)}});
        tx.commit();
        // A hundredth of the vouchers a transaction, as posting commits a voucher at a time: the summary
        // rows the lines' triggers add to would otherwise carry every version of the whole year at once
        // (PostgreSQL keeps them until the transaction ends, and each insert walks them).
        for (int from = 1; from <= kBookVouchers; from += kBookVouchers / 100) {
            engine::Transaction chunk(*db);
            db->exec(uR"sql(
                INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create)
                SELECT H.A_Num, L.Acc, L.Side,
                       CASE WHEN L.Side = 0 THEN L.D + ((H.A_Num * 7919 + (L.k % 5) * 104729) % 100000) * 10 ELSE 0 END,
                       CASE WHEN L.Side = 1 THEN L.C + ((H.A_Num * 7919 + (L.k % 5) * 104729) % 100000) * 10 ELSE 0 END,
                       L.Note, 0, 0
                FROM HeadS H CROSS JOIN BookLines L WHERE H.A_Num >= :From AND H.A_Num < :To
                ORDER BY H.A_Num, L.k)sql"_s,
                     {{u"From"_s, from}, {u"To"_s, from + kBookVouchers / 100}});
            chunk.commit();
        }
        db->exec(uR"sql(ANALYZE)sql"_s);
        bench::settleBenchYear(*eng, *db);
    }

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> db;
};

inline LedgerBenchSetup* bookSetupFor(benchmark::State& state, engine::EngineKind kind)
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
    else // a benchmark before may have written (the marks): its log is not this one's to read through
        bench::settleBenchYear(*s->eng, *s->db);
    return s.get();
}

} // namespace bookbench
