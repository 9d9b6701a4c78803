// Speed of the voucher views, the voucher list and the renumbering on both engines (PostgreSQL when the
// benchmark runs under scripts/with-postgres):
// - a year of 100,000 two-line vouchers (200,000 lines), half of them finalised, dated in no order: the
//   recorded vouchers of the whole year (TFRepAsnad's compute), the voucher list opened on all vouchers
//   (TFFixSanad), and the renumbering of that year (SortSanad);
// - a year of 1,000,000 finalised lines (250,000 four-line vouchers and one of 5,000 lines): the standard
//   layout of the large voucher (the EsSanad view for one Num) and TFEstandardSanad loading it.
// With OUTLET_BENCH_EXPLAIN set, the plans of the standard layout's statement are printed once per engine.
#include "BenchYear.h"

#include "accounts/UEstandardSanad.h"
#include "accounts/UFixSanad.h"
#include "accounts/URepAsnad.h"
#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/ListRows.h"
#include "server/Modules.h"
#include "server/accounts/StandardVoucherLayout.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kListVouchers = 100000;   // two lines each
constexpr int kLayoutVouchers = 250000; // four lines each
constexpr int kLargeVoucherLines = 5000;

// Rows made by the database itself from a digits table: per row, one statement for all of them.
void makeDigits(engine::Connection& c)
{
    c.exec(uR"sql(CREATE TEMPORARY TABLE BenchDigits (k INT NOT NULL))sql"_s);
    for (int k = 0; k < 10; ++k)
        c.exec(uR"sql(INSERT INTO BenchDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
    // The 365 days of the year 1403 as the header columns hold them.
    c.exec(uR"sql(
        CREATE TEMPORARY TABLE BenchDays AS
        SELECT 0 AS d, User_Date AS UDate, User_FDate AS FDate FROM HeadS WHERE 1 = 0)sql"_s);
    const QDateTime first = EncodeSolarDate(1403, 1, 1);
    for (int d = 0; d < 365; ++d) {
        const QDateTime day = first.addDays(d).addSecs(9 * 3600);
        c.exec(uR"sql(INSERT INTO BenchDays (d, UDate, FDate) VALUES (:D, :U, :F))sql"_s,
               {{u"D"_s, d}, {u"U"_s, day}, {u"F"_s, DateToSolarStr(day)}});
    }
}

// Headers 1..count (A_Num = M_Num), each dated on a day of the year out of number order, finalised when
// `finalisedEvery` divides the number; `amount` on each side.
void makeHeaders(engine::Connection& c, int count, int finalisedEvery, qint64 amount)
{
    c.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
        SELECT N.n, N.n, D.UDate, D.FDate, CASE WHEN N.n % :Every = 0 THEN 1 ELSE 0 END, 1, :Amount, :Amount
        FROM (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 100000 * f.k + 1 AS n
              FROM BenchDigits a, BenchDigits b, BenchDigits c, BenchDigits d, BenchDigits e, BenchDigits f) N
        JOIN BenchDays D ON D.d = (N.n * 7919) % 365
        WHERE N.n <= :Count)sql"_s,
           {{u"Count"_s, count}, {u"Every"_s, finalisedEvery}, {u"Amount"_s, amount}});
}

// `perSide` lines on each side of every header from..to, each of `amount`, on the accounts given.
void makeLines(engine::Connection& c, int from, int to, int perSide, qint64 amount, const QStringList& debit,
               const QStringList& credit)
{
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < perSide; ++k) {
            const QStringList& accounts = side == 0 ? debit : credit;
            c.exec(uR"sql(
                INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create, tarikh)
                SELECT H.A_Num, :Acc, :Type, :D, :C, :Note, 0, 0, H.User_Date
                FROM HeadS H WHERE H.A_Num BETWEEN :From AND :To)sql"_s,
                   {{u"Acc"_s, accounts[k % accounts.size()]},
                    {u"Type"_s, side},
                    {u"D"_s, side == 0 ? amount : 0},
                    {u"C"_s, side == 1 ? amount : 0},
                    {u"Note"_s, u"آرتيکل %1"_s.arg(k)},
                    {u"From"_s, from},
                    {u"To"_s, to}});
        }
}

struct VoucherViewsBenchSetup {
    explicit VoucherViewsBenchSetup(engine::EngineKind kind)
    {
        server::registerServerModules();
        eng = engine::Engine::open(bench::benchEngineConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        for (const QString& year : {u"Bench_List_1403"_s, u"Bench_Layout_1403"_s})
            eng->createDatabase(year, engine::DatabaseKind::Year);
        {
            auto c = eng->connect(u"Bench_List_1403"_s);
            engine::Transaction tx(*c);
            makeDigits(*c);
            makeHeaders(*c, kListVouchers, 2, 12500000);
            makeLines(*c, 1, kListVouchers, 1, 12500000, {u"10010001"_s}, {u"40010001"_s});
            tx.commit();
        }
        {
            auto c = eng->connect(u"Bench_Layout_1403"_s);
            const auto postable = c->query(uR"sql(
                SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3 AND Has_Child = 0
                ORDER BY Acc_Code)sql"_s);
            QStringList debit, credit;
            for (int r = 0; r < postable.rowCount(); ++r)
                (r % 2 ? credit : debit) << postable.rows[r][0].toString();
            engine::Transaction tx(*c);
            makeDigits(*c);
            makeHeaders(*c, kLayoutVouchers + 1, 1, 2 * 3000000);
            makeLines(*c, 1, kLayoutVouchers, 2, 3000000, debit, credit);
            // The large voucher: 2,500 lines a side over every postable account.
            large = kLayoutVouchers + 1;
            const qint64 perLine = 10000;
            for (int i = 0; i < kLargeVoucherLines; ++i) {
                const int side = i % 2;
                const QStringList& accounts = side == 0 ? debit : credit;
                c->exec(uR"sql(
                    INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create, tarikh)
                    VALUES (:Num, :Acc, :Type, :D, :C, :Note, 0, 0, NULL))sql"_s,
                        {{u"Num"_s, large},
                         {u"Acc"_s, accounts[(i / 2) % accounts.size()]},
                         {u"Type"_s, side},
                         {u"D"_s, side == 0 ? perLine : 0},
                         {u"C"_s, side == 1 ? perLine : 0},
                         {u"Note"_s, u"آرتيکل شماره %1"_s.arg(i)}});
            }
            c->exec(uR"sql(UPDATE HeadS SET T_BEDEH = :T, T_BESTAN = :T WHERE A_Num = :A)sql"_s,
                    {{u"T"_s, perLine * kLargeVoucherLines / 2}, {u"A"_s, large}});
            tx.commit();
            c->exec(uR"sql(ANALYZE)sql"_s);
            if (qEnvironmentVariableIsSet("OUTLET_BENCH_EXPLAIN"))
                explain(*c, kind);
        }
        list.setEngine(eng.get());
        list.setDatabase(u"Bench_List_1403"_s);
        list.connect();
        layout.setEngine(eng.get());
        layout.setDatabase(u"Bench_Layout_1403"_s);
        layout.connect();
    }

    void explain(engine::Connection& c, engine::EngineKind kind)
    {
        const QString statement = uR"sql(
            SELECT E.Num, E.RADIF, E.Acc_Code, A.Acc_Name, A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein,
            E.Tafzil FROM EsSanad E JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
            WHERE E.Num = :Num ORDER BY E.RADIF)sql"_s;
        engine::ResultSet plan;
        if (kind == engine::EngineKind::Sqlite) {
            plan = c.query(u"EXPLAIN QUERY PLAN "_s + statement, {{u"Num"_s, large}});
        } else {
            // PostgreSQL prepares every statement and EXPLAIN cannot be prepared: a function runs it.
            c.exec(uR"sql(
                CREATE FUNCTION pg_temp.bench_explain(q TEXT, n INT) RETURNS SETOF TEXT LANGUAGE plpgsql AS
                $f$ DECLARE r TEXT; BEGIN FOR r IN EXECUTE 'EXPLAIN ' || q USING n LOOP RETURN NEXT r; END LOOP;
                END $f$)sql"_s);
            QString numbered = statement;
            numbered.replace(u":Num"_s, u"$1"_s);
            plan = c.query(uR"sql(SELECT * FROM pg_temp.bench_explain(:Q, :N))sql"_s,
                           {{u"Q"_s, numbered}, {u"N"_s, large}});
        }
        std::fprintf(stderr, "--- plan of one voucher's standard layout (%s):\n",
                     kind == engine::EngineKind::Sqlite ? "SQLite" : "PostgreSQL");
        for (const auto& row : plan.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            std::fprintf(stderr, "%s\n", cells.join(u" | "_s).toUtf8().constData());
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    TMSConnection list;
    TMSConnection layout;
    int large = 0;
};

VoucherViewsBenchSetup* setupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<VoucherViewsBenchSetup>(
        state, kind, u"Bench_List_1403"_s, [kind] { return std::make_unique<VoucherViewsBenchSetup>(kind); });
}

// TFRepAsnad's compute over the whole year's finalised vouchers: the headers, the summary, the lines of
// the first header, the grid filled.
void BM_RecordedVouchersOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    TFRepAsnad form(&s->list);
    form.setKind(u"fixed"_s);
    form.AzEdit->setText(u"1403/01/01"_s);
    form.TaEdit->setText(u"1403/12/29"_s);
    for (auto _ : state) {
        if (!form.Compute() || form.varCountAsnad != QString::number(kListVouchers / 2))
            state.SkipWithError("wrong count");
    }
}
BENCHMARK_CAPTURE(BM_RecordedVouchersOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordedVouchersOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The voucher list opened on all vouchers of the year: the query and the grid filled.
void BM_VoucherListOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    // Created once: the list holds renumbering back for its connection while it is open.
    TFFixSanad form(&s->list, 5001);
    for (auto _ : state) {
        form.cxComboBox1Change(TFFixSanad::AllVouchers);
        if (form.GhateRows->rowCount() != kListVouchers)
            state.SkipWithError("not every voucher listed");
    }
}
BENCHMARK_CAPTURE(BM_VoucherListOfTheYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VoucherListOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The standard layout of the 5,000-line voucher in a year of 1,000,000 finalised lines.
void BM_StandardLayoutOfOneVoucher(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto rows = server::accounts::standardVoucherRows(s->layout.engineConnection(), s->large);
        if (rows.rowCount() == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK_CAPTURE(BM_StandardLayoutOfOneVoucher, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandardLayoutOfOneVoucher, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// The same rows read through the view with the voucher's number outside it, as the view's plan runs them.
void BM_StandardLayoutThroughTheView(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto rows = s->layout.engineConnection().query(uR"sql(
            SELECT E.Num, E.RADIF, E.Acc_Code, A.Acc_Name, A.Acc_Level, E.NOTE, E.BEDEH, E.BESTAN, E.Moein,
            E.Tafzil FROM EsSanad E JOIN Accounting_Code A ON A.Acc_Code = E.Acc_Code
            WHERE E.Num = :Num ORDER BY E.RADIF)sql"_s,
                                                             {{u"Num"_s, s->large}});
        if (rows.rowCount() == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK_CAPTURE(BM_StandardLayoutThroughTheView, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_StandardLayoutThroughTheView, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// TFEstandardSanad loading that voucher by its number: the header, the rows, the grid.
void BM_StandardViewerLoadsTheLargeVoucher(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    TFEstandardSanad form(&s->layout);
    form.SEdit1->setText(QString::number(s->large));
    for (auto _ : state) {
        if (!form.LoadVoucher())
            state.SkipWithError("not loaded");
    }
}
BENCHMARK_CAPTURE(BM_StandardViewerLoadsTheLargeVoucher, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandardViewerLoadsTheLargeVoucher, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

// Renumbering the year of 100,000 vouchers (200,000 lines) by date; later runs find it in order.
void BM_RenumberingTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = setupFor(state, kind);
    if (!s)
        return;
    auto c = s->eng->connect(u"Bench_List_1403"_s);
    for (auto _ : state) {
        const auto r = c->call(u"SortSanad;1"_s);
        if (r.returnValue <= 0)
            state.SkipWithError("renumbering refused");
    }
}
BENCHMARK_CAPTURE(BM_RenumberingTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_RenumberingTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
