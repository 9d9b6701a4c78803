// Speed of stock-taking over a warehouse of 60,000 goods, on both engines: a new tag (its 60,000 lines in
// one statement), one scanned count (the item looked up by its barcode, the count written and its line read
// back), the zero fill of every uncounted line, the valuation of the tag, the value report's rows and a
// workbook of 60,000 counts read and counted.
#include "BenchGoods.h"
#include "BenchYear.h"

#include "server/stock/StockTaking.h"

#include "core/data/Workbook.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Sizes the goods, a tag's lines and the workbook alike, and is also the row count that the report
// and the workbook benches insist on. Barcodes are built as 500000 plus a number from 0 to 59999,
// so the seeded numbers must cover that range for each lookup to find an item.
constexpr int kTakingGoods = 60000;

// One year database per engine, shared by the benchmarks below. They count, fill and value the
// same open tag, so what one leaves in its lines is what the next one meets.
struct StockTakingBenchYear : bench::BenchYear {
    explicit StockTakingBenchYear(engine::EngineKind kind) : BenchYear(kind, u"Bench_StockTaking_1403"_s)
    {
        engine::Connection& c = *conn;
        // The seed rows go in as one transaction, committed before the statistics are gathered and
        // the year is settled, so both work on the full tables.
        engine::Transaction tx(c);
        bench::addGoodsGroups(c);
        c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار', 1))sql"_s);
        const QString numbers = bench::benchNumbers();
        // Code and barcode come from the same n and differ by 400000: n = 7 gives item 100007 with
        // barcode 500007.
        c.exec(numbers + uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode)
            SELECT CAST(100000 + n AS TEXT), 'کالا ' || CAST(n AS TEXT), '10003', 1, CAST(500000 + n AS TEXT)
            FROM N)sql"_s,
               {{u"Count"_s, kTakingGoods}});
        // Codes are text, hence the cast before the remainder. Stock runs from 0 to 36; item
        // 100007 gets 33.
        c.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi)
            SELECT '100', K_Code, CAST(K_Code AS INT) % 37 FROM KalaId)sql"_s);
        c.exec(uR"sql(INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
            SELECT K_Code, 1, 12345678, 12345678 FROM KalaId)sql"_s);
        tx.commit();
        bench::analyzeOnPostgres(c, kind, {"KalaId", "Inventory", "Kala_Arzesh"});
        bench::settleBenchYear(*eng, c);
    }

    // A new open tag numbered `number`, the older ones closed and settled first.
    qint64 newTag(benchmark::State& state)
    {
        // There is no WHERE, so the shared open tag is closed here too. A caller that still needs
        // it has to open it again, as the new-tag bench does.
        conn->exec(u"UPDATE H_StockTaking SET Finished = 1, FinishDate = '2024-05-01 10:00:00'"_s);
        const engine::ProcResult r = conn->call(
            u"New_StockTacking;1"_s,
            {{u"ST_Num"_s, nextNumber++}, {u"BeginDate"_s, QDate(2024, 5, 1)}, {u"Stock_ACode"_s, u"100"_s}});
        if (r.returnValue != server::stock::StockTagCreated)
            state.SkipWithError("the tag was refused");
        return r.output(u"ST_ID"_s).toLongLong();
    }
    // Kept in the fixture, not in a benchmark, so tags made by different benchmarks on one
    // database never share a number.
    int nextNumber = 1000;
    // ST_ID of the tag the benches count in; 0 means that none has been made yet.
    qint64 open = 0;
};

// Gives a benchmark its fixture, built once per engine, with an open tag in place. Null means the
// setup is not available, and the caller must return without touching it.
StockTakingBenchYear* takingYearFor(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<StockTakingBenchYear>(state, kind, u"Bench_StockTaking_1403"_s, [kind] {
        return std::make_unique<StockTakingBenchYear>(kind);
    });
    // The tag is made here and not in the constructor because newTag needs the running benchmark's
    // state to report a refusal. Callers reach this before their loop, so it is not timed.
    if (s && s->open == 0)
        s->open = s->newTag(state);
    return s;
}

void BM_NewTagOf60000Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Leaves just the open tag's lines in the table, so each timed insert starts from the same
        // 60,000 rows.
        s->conn->exec(u"DELETE FROM D_StockTaking WHERE ST_ID <> :S"_s, {{u"S"_s, s->open}});
        state.ResumeTiming();
        // The timed part is newTag as a whole: the closing update on the tag headers and then the
        // procedure.
        const qint64 st = s->newTag(state);
        state.PauseTiming();
        // The bench's own open tag stays the one the other benchmarks count in.
        s->conn->exec(u"DELETE FROM D_StockTaking WHERE ST_ID = :S"_s, {{u"S"_s, st}});
        s->conn->exec(u"DELETE FROM H_StockTaking WHERE ST_ID = :S"_s, {{u"S"_s, st}});
        // newTag has just closed the shared tag, so it is opened again before another benchmark
        // counts in it.
        s->conn->exec(u"UPDATE H_StockTaking SET Finished = 0, FinishDate = NULL WHERE ST_ID = :S"_s,
                      {{u"S"_s, s->open}});
        state.ResumeTiming();
    }
}

void BM_OneScannedCount(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    int i = 0;
    // The statement text is put together once, outside the loop; only its parameters change from
    // scan to scan.
    const QString line = server::stock::shownStockTakingLines(
        u"D.RowID, D.K_Code, K.K_Name1, D.RealMojodi, D.Count1, K.Point_Flag"_s, u" AND D.K_Code = :K"_s);
    for (auto _ : state) {
        // 7919 shares no factor with 60000, so the barcodes jump about the table and none comes
        // back before all have been used. For i = 8, 63352 % 60000 = 3352 gives barcode 503352.
        const QString barcode = QString::number(500000 + (i++ * 7919) % kTakingGoods);
        const engine::ProcResult found =
            s->conn->call(u"uspLockUpKala;1"_s, {{u"EdSearch"_s, barcode}, {u"A_Code"_s, u"100"_s}});
        // The code found by the lookup feeds both the count and the read-back, so the three calls
        // depend on each other as they do for a real scan.
        const QString k = found.output(u"K_Code"_s).toString();
        const int r =
            s->conn
                ->call(u"Set_StockTakingCount;1"_s,
                       {{u"ST_ID"_s, s->open}, {u"K_Code"_s, k}, {u"Count1"_s, 2}, {u"AddToCount"_s, true}})
                .returnValue;
        if (r != server::stock::StockCountSaved)
            state.SkipWithError("the count was refused");
        benchmark::DoNotOptimize(s->conn->query(line, {{u"St"_s, s->open}, {u"K"_s, k}}));
    }
}

void BM_ZeroFillOfTheUncounted(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Takes the count off nine lines in ten, outside the timing. Without it the second
        // iteration would find the lines already filled by the first. RowID 20 keeps what it had,
        // 21 to 29 lose it.
        s->conn->exec(u"UPDATE D_StockTaking SET Count1 = NULL WHERE ST_ID = :S AND RowID % 10 <> 0"_s,
                      {{u"S"_s, s->open}});
        state.ResumeTiming();
        const engine::ProcResult r =
            s->conn->call(u"Fill_StockTakingUncounted;1"_s, {{u"ST_ID"_s, s->open}, {u"FillKind"_s, 0}});
        state.counters["rows"] = r.output(u"Rows"_s).toDouble();
    }
}

void BM_ValuationOf60000Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    // Counts use remainder 41 where the starting stock used 37, so most lines differ from stock:
    // item 100007 has 33 in stock and is counted as 8. Set once before the loop, so each iteration
    // values the same counts.
    s->conn->exec(u"UPDATE D_StockTaking SET Count1 = CAST(K_Code AS INT) % 41 WHERE ST_ID = :S"_s,
                  {{u"S"_s, s->open}});
    for (auto _ : state) {
        const int r = s->conn
                          ->call(u"CalcArzesh_DStocking;1"_s,
                                 {{u"StID"_s, s->open}, {u"inDate"_s, QDateTime::currentDateTime()}})
                          .returnValue;
        if (r != server::stock::StockValued)
            state.SkipWithError("the valuation was refused");
    }
}

void BM_ValueReportOf60000Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    // D is the tag's line and K its item. The CASE turns the difference kind into the word shown
    // to the user: surplus for E, shortage for K, empty text for anything else.
    const QString report = server::stock::shownStockTakingLines(
        uR"sql(D.RowID, D.K_Code, K.K_Code AS K_userCode, K.K_Name1, D.RealMojodi, D.Count1, D.Difrrence,
            D.DifKind, D.K_Arzesh, D.DiffPrice, K.K_CodeFani, K.K_CodeUser, K.Barcode, K.Serial_flag,
            CASE D.DifKind WHEN 'E' THEN 'اضافی' WHEN 'K' THEN 'کسری' ELSE '' END AS DifKindChar)sql"_s,
        u" ORDER BY D.RowID"_s);
    qint64 rows = 0;
    for (auto _ : state)
        rows = s->conn->query(report, {{u"St"_s, s->open}}).rowCount();
    state.counters["rows"] = double(rows);
    // Checked after the loop on the last result, so the comparison costs no measured time.
    if (rows != kTakingGoods)
        state.SkipWithError("the report missed lines");
}

// A workbook of 60,000 count rows (barcode, quantity) read from its file and counted in one call, as the
// form does it.
void BM_WorkbookOf60000Counts(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = takingYearFor(state, kind);
    if (!s)
        return;
    // Removed together with the workbook when the function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"counts.xlsx"_s);
    lxw_workbook_options options{};
    // In this mode libxlsxwriter flushes a row once the next one begins, so cells must be written
    // in rising row order, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < kTakingGoods; ++r) {
        // The writer counts rows and columns from 0 while the reading loop counts from 1, and
        // there is no header: r = 20 becomes sheet row 21 with barcode 500020 and quantity 7.
        worksheet_write_string(sheet, r, 0, QByteArray::number(500000 + r).constData(), nullptr);
        worksheet_write_number(sheet, r, 1, r % 13, nullptr);
    }
    // The file is put together on closing, so this has to come before the first read.
    workbook_close(wb);
    qint64 written = 0;
    for (auto _ : state) {
        const WorkbookRead read = readWorkbook(file);
        if (!read.ok()) {
            state.SkipWithError("the workbook was not read");
            return;
        }
        // The values pushed below are matched to these two columns by position: code first,
        // quantity second.
        engine::ResultSet counts{{u"Code"_s, u"Qty"_s}, {}};
        // Rows are handed over from the last to the first, so the table starts with barcode 559999
        // and quantity 4 (59999 % 13).
        for (int row = read.sheet->rowCount(); row >= 1; --row)
            counts.rows.push_back({read.sheet->cell(row, 1), read.sheet->cell(row, 2).toDouble()});
        // The whole table travels as one parameter, so the 60,000 counts cost a single call.
        written = s->conn
                      ->call(u"Set_StockTakingCounts;1"_s, {{u"ST_ID"_s, s->open},
                                                            {u"AddToCount"_s, false},
                                                            {u"Counts"_s, QVariant::fromValue(counts)}})
                      .output(u"Rows"_s)
                      .toLongLong();
    }
    state.counters["rows"] = double(written);
    if (written != kTakingGoods)
        state.SkipWithError("rows were not counted");
}

// Registers a benchmark once per engine. Real time is used because PostgreSQL works in a process
// of its own, whose effort this process's CPU time would not show. The last statement has no
// semicolon; the line using the macro supplies it.
#define STOCK_TAKING_BENCH(fn, iterations)                                                                   \
    BENCHMARK_CAPTURE(fn, SQLite, engine::EngineKind::Sqlite)                                                \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(iterations);                                                                            \
    BENCHMARK_CAPTURE(fn, PostgreSQL, engine::EngineKind::Postgres)                                          \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseRealTime()                                                                                      \
        ->Iterations(iterations)

// Iterations are fixed and few because one pass handles the whole tag; the single scan is far
// smaller and gets 50.
STOCK_TAKING_BENCH(BM_NewTagOf60000Lines, 3);
STOCK_TAKING_BENCH(BM_OneScannedCount, 50);
STOCK_TAKING_BENCH(BM_ZeroFillOfTheUncounted, 3);
STOCK_TAKING_BENCH(BM_ValuationOf60000Lines, 3);
STOCK_TAKING_BENCH(BM_ValueReportOf60000Lines, 3);
STOCK_TAKING_BENCH(BM_WorkbookOf60000Counts, 2);

} // namespace
