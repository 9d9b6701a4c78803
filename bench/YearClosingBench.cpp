// Speed of the year closing: a year of 100,000 final vouchers (400,000 lines over permanent and temporary
// accounts) and 20,000 goods in stock in each of 5 warehouses, closed by _Create_New_Years: the checks,
// both closing vouchers, the next year's database with its opening voucher, 100,000 lines of opening stock
// written as notes through the stock service, and 1,000 open cheques. One run per engine (a closing
// cannot be repeated on the same year); PostgreSQL only under scripts/with-postgres.
#include "BenchGoods.h"
#include "BenchYear.h"

#include "base/SolarDate.h"
#include "server/Modules.h"
#include "server/company/closing/NextYearCreation.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/treasury/ChequeChain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Loads a complete year by direct SQL and the cheque service, enters it in the master database as
// the active year of one company, and times a single closing call made on the master connection.
// The year's data is committed and analysed before that call. Since the bulk SQL writes totals as
// well as details, the fill code itself keeps header totals equal to line sums, and stock and
// average costs equal to the receipts. After the timing, the next year's database is opened to
// report how many stock lines and cheques it holds.
constexpr int kClosingVouchers = 100000; // four lines each
constexpr int kClosingGoods = 20000;
constexpr int kClosingWarehouses = 5;
constexpr int kClosingCheques = 1000;

// Each benchmark run builds its own instance, because the closing alters the year it works on. The
// three fills share one transaction, so the year is loaded completely or not at all.
struct ClosingBenchYear {
    explicit ClosingBenchYear(engine::EngineKind kind)
    {
        server::registerServerModules();
        server::company::registerYearClosing();
        eng = engine::Engine::open(bench::benchEngineConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Close_1403"_s, engine::DatabaseKind::Year);
        registerYear();
        auto db = eng->connect(u"Close_1403"_s);
        engine::Transaction tx(*db);
        vouchers(*db);
        goods(*db);
        cheques(*db);
        tx.commit();
        // Gives the query planner statistics on the freshly loaded tables; without them it would
        // plan the closing on default estimates.
        db->exec(uR"sql(ANALYZE)sql"_s);
    }

    void registerYear()
    {
        auto m = eng->connect(engine::kMasterDb);
        // The database assigns the keys, and the rows below refer to them, so the company comes
        // first, then its year, then the active and option rows.
        const QVariant co = m->scalar(
            uR"sql(INSERT INTO Company (Co_Name, Co_DbName) VALUES ('فروشگاه', 'Close') RETURNING Co_Id)sql"_s);
        const QVariant year = m->scalar(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (:Co, '1403', 1403, '2024-03-20 00:00:00', '2025-03-20 00:00:00', 'Close_1403')
            RETURNING Year_Id)sql"_s,
                                        {{u"Co"_s, co}});
        m->exec(uR"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"_s, {{u"Co"_s, co}});
        // The one year fills all three year columns, as :Y is bound once and used three times.
        m->exec(
            uR"sql(INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year) VALUES (:Co, :Y, :Y, :Y))sql"_s,
            {{u"Co"_s, co}, {u"Y"_s, year}});
        m->exec(
            uR"sql(INSERT INTO Co_Options (Co_Id, Accountingkind, Arzesh_Kind) VALUES (:Co, 0, 'A'))sql"_s,
            {{u"Co"_s, co}});
    }

    // Final, balanced vouchers over the year: cash against sales, purchases against creditors.
    static void vouchers(engine::Connection& db)
    {
        db.exec(uR"sql(CREATE TEMPORARY TABLE CloseDigits (k INT NOT NULL))sql"_s);
        for (int k = 0; k < 10; ++k)
            db.exec(uR"sql(INSERT INTO CloseDigits (k) VALUES (:K))sql"_s, {{u"K"_s, k}});
        // Selecting no rows from HeadS creates an empty table whose date columns take their types
        // from the header columns, on either engine.
        db.exec(uR"sql(
            CREATE TEMPORARY TABLE CloseDays AS
            SELECT 0 AS d, User_Date AS UDate, User_FDate AS FDate FROM HeadS WHERE 1 = 0)sql"_s);
        const QDateTime first = EncodeSolarDate(1403, 1, 1);
        // Days 0 to 359 at nine o'clock, which stay inside the solar year. The count must match
        // the modulus in the header insert, or headers without a matching day would drop out of
        // the join.
        for (int d = 0; d < 360; ++d) {
            const QDateTime day = first.addDays(d).addSecs(9 * 3600);
            db.exec(uR"sql(INSERT INTO CloseDays (d, UDate, FDate) VALUES (:D, :U, :F))sql"_s,
                    {{u"D"_s, d}, {u"U"_s, day}, {u"F"_s, DateToSolarStr(day)}});
        }
        // Five digits give exactly 1 to 100000, so no upper limit is needed; a larger
        // kClosingVouchers would need a sixth digit. 7919 leaves 359 when divided by 360, so
        // voucher 1 falls on day 359 and voucher 2 on day 358: dates run against the numbers, and
        // every day gets 277 or 278 vouchers.
        db.exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            SELECT N.n, N.n, D.UDate, D.FDate, 1, 1, 20000000, 20000000
            FROM (SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k + 1 AS n
                  FROM CloseDigits a, CloseDigits b, CloseDigits c, CloseDigits d, CloseDigits e) N
            JOIN CloseDays D ON D.d = (N.n * 7919) % 360)sql"_s);
        // Headers made later (the closing vouchers) take their keys after these.
        engine::setNumber(db, u"HeadS.A_Num"_s, kClosingVouchers);
        // Type 0 is the debit side and 1 the credit side. Two lines of 10,000,000 on each side
        // make the 20,000,000 written in the header totals, so a change here must be made there
        // too.
        const struct {
            const char* acc;
            int type;
        } lines[] = {{"10010002", 0}, {"40010001", 1}, {"50010001", 0}, {"20010001", 1}};
        // One statement per account adds a line to every header, 400,000 in all. It has no filter,
        // so it relies on HeadS holding only the vouchers made above.
        for (const auto& l : lines)
            db.exec(uR"sql(
                INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag, Auto_Create)
                SELECT H.A_Num, :Acc, :Type, :D, :C, 'آرتيکل', 0, 0 FROM HeadS H)sql"_s,
                    {{u"Acc"_s, QString::fromLatin1(l.acc)},
                     {u"Type"_s, l.type},
                     {u"D"_s, l.type == 0 ? 10000000 : 0},
                     {u"C"_s, l.type == 1 ? 10000000 : 0}});
    }

    // Every item received into every warehouse by one note per warehouse, priced.
    static void goods(engine::Connection& db)
    {
        bench::addGoodsGroups(db);
        for (int w = 0; w < kClosingWarehouses; ++w)
            db.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES (:A, :N, 1))sql"_s,
                    {{u"A"_s, QString::number(100 + w)}, {u"N"_s, u"انبار %1"_s.arg(w)}});
        for (int i = 0; i < kClosingGoods; ++i) {
            const engine::Params p{{u"K"_s, bench::goodsCode(i)},
                                   {u"N"_s, bench::goodsName(i)},
                                   {u"G"_s, bench::goodsSection(i)}};
            db.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, CtrMojodi)
                VALUES (:K, :N, :G, 1, 1))sql"_s,
                    p);
        }
        // Runs on across the warehouses so that RowID stays unique: the second warehouse starts at
        // 20001.
        qint64 row = 0;
        for (int w = 0; w < kClosingWarehouses; ++w) {
            const QString anbar = QString::number(100 + w);
            // The note's key is w + 1, which its lines repeat as Id_Resid, and Items equals the
            // number of lines the inner loop writes.
            db.exec(uR"sql(
                INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items)
                VALUES (:Id, :Id, 0, 2, '1403/02/01', '1403/02/01', :Items))sql"_s,
                    {{u"Id"_s, w + 1}, {u"Items"_s, kClosingGoods}});
            for (int i = 0; i < kClosingGoods; ++i) {
                // Quantities run from 1 to 7 and the cost depends on the item alone. Item 10 in
                // warehouse 3 gets 7 pieces at 10,100,000, worth 70,700,000. Quantities are whole,
                // so the cast to qint64 below loses nothing.
                const double qty = 1 + (i + w) % 7;
                const qint64 unit = qint64(1000 + i % 500) * 10000;
                const engine::Params p{{u"R"_s, ++row},
                                       {u"G"_s, w + 1},
                                       {u"A"_s, anbar},
                                       {u"K"_s, bench::goodsCode(i)},
                                       {u"Q"_s, qty},
                                       {u"U"_s, unit},
                                       {u"V"_s, qint64(qty) * unit}};
                db.exec(uR"sql(
                    INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1, Unit_Cost, Arzesh, Cost_Basis)
                    VALUES (:R, :G, :A, :K, :Q, :U, :V, 'P'))sql"_s,
                        p);
                // Each item is received once per warehouse, so the stock is simply the quantity of
                // that line.
                db.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :Q))sql"_s, p);
            }
        }
        // With one cost per item in every warehouse the average is exact: item 10 has 4 + 5 + 6 +
        // 7 + 1 = 23 pieces worth 232,300,000, which gives 10,100,000 again.
        db.exec(uR"sql(
            INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
            SELECT K_Code, SUM(K_Qty1), SUM(Arzesh), CAST(SUM(Arzesh) / SUM(K_Qty1) AS BIGINT)
            FROM D_Resid GROUP BY K_Code)sql"_s);
    }

    static void cheques(engine::Connection& db)
    {
        // Even indexes are received and odd ones issued, 500 of each, numbered 500000 to 500999.
        // They fall due on 2025-05-01, after the closing date, and only the first row of each is
        // written.
        for (int i = 0; i < kClosingCheques; ++i) {
            server::treasury::NewCheque c;
            c.type = i % 2 == 0 ? server::treasury::ReceivedCheque : server::treasury::IssuedCheque;
            c.number = QString::number(500000 + i);
            c.dueDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
            c.price = qint64(100 + i) * 10000;
            c.giverAccount = u"10020001"_s;
            c.holderAccount = u"1002000200001"_s;
            c.bankAccount = u"10010002"_s;
            server::treasury::writeFirstChequeRow(db, c);
        }
    }

    // Declared before the engine so that the folder is removed only after the engine has been
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
};

void BM_CloseYear(benchmark::State& state, engine::EngineKind kind)
{
    // An unset or non-numeric port reads as 0, so the run is skipped before any engine is opened
    // or data built.
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return;
    }
    ClosingBenchYear year(kind);
    auto master = year.eng->connect(engine::kMasterDb);
    // The valuation kind repeats the 'A' stored in Co_Options, and 1404 is the year in the
    // database name opened after the loop.
    const engine::Params params{{u"WithCloseOldYear"_s, true},
                                {u"Final_Date"_s, QDate(2025, 3, 19)},
                                {u"Final_Arzesh_Kind"_s, u"A"_s},
                                {u"Final_Nu"_s, kClosingVouchers + 3},
                                {u"TransMandeh"_s, true},
                                {u"TransCheqe"_s, true},
                                {u"TransMojodi"_s, true},
                                {u"NYear_FDate"_s, QDateTime(QDate(2025, 3, 20), QTime(0, 0))},
                                {u"NYear_LDate"_s, QDateTime(QDate(2026, 3, 20), QTime(0, 0))},
                                {u"NYear_BNuSanad"_s, 1},
                                {u"NYear_DBSall"_s, 1404},
                                {u"ErrDetailCode"_s, 0}};
    for (auto _ : state) {
        const engine::ProcResult r = master->call(u"_Create_New_Years;1"_s, params);
        // Any other answer ends the process, since the code after the loop needs the new year's
        // database.
        if (r.returnValue != server::company::kNewYearCreated)
            qFatal("the closing answered %lld (%d)", qlonglong(r.returnValue),
                   r.output(u"ErrDetailCode"_s).toInt());
    }
    // Read outside the timed loop and reported as counters without being checked. The closed year
    // holds 100,000 receipt lines and 1,000 cheques to compare them with.
    auto next = year.eng->connect(u"Close_1404"_s);
    state.counters["stock_lines"] =
        double(next->scalar(uR"sql(SELECT COUNT(*) FROM D_Resid)sql"_s).toLongLong());
    state.counters["cheques"] = double(next->scalar(uR"sql(SELECT COUNT(*) FROM Cheqe)sql"_s).toLongLong());
}

BENCHMARK_CAPTURE(BM_CloseYear, sqlite, engine::EngineKind::Sqlite)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// Real time matters here because the PostgreSQL server works in its own process, whose CPU time
// would not show in this one's.
BENCHMARK_CAPTURE(BM_CloseYear, postgres, engine::EngineKind::Postgres)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
