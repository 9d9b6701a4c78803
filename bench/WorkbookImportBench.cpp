// What the spreadsheet imports cost: a workbook of 60,000 rows and four columns read from its file; 5,000
// new goods imported through the creating procedure; 60,000 price rows imported over 60,000 goods. Each
// import is one transaction on the year connection.
#include "BenchGoods.h"

#include "core/data/TMSConnection.h"
#include "imports/WorkbookImport.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Times three steps on their own: parsing a workbook file, updating prices of existing goods, and
// creating goods. The two import benchmarks build their sheets in memory, so no file reading
// enters their timings. Each of them builds its own SQLite year and imports through that year's
// TMSConnection. A pass counts only if the number of rows read or written equals the number
// supplied.
constexpr int kRows = 60000;
constexpr int kNewGoods = 5000;

void BM_ReadWorkbook60000Rows(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"prices.xlsx"_s);
    lxw_workbook_options options{};
    // In constant memory mode libxlsxwriter flushes a row once a later one is begun, so the cells
    // must be written row by row, as the loop below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < kRows; ++r) {
        worksheet_write_string(sheet, r, 0, bench::goodsCode(r + 1).toUtf8().constData(), nullptr);
        for (int c = 1; c < 4; ++c)
            worksheet_write_number(sheet, r, c, 1000.0 * c + r, nullptr);
    }
    // Closing writes the file and frees the workbook, so it has to come before the first read.
    workbook_close(wb);
    for (auto _ : state) {
        const WorkbookRead read = readWorkbook(file);
        if (!read.ok() || read.sheet->rowCount() != kRows)
            state.SkipWithError("the workbook was not read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadWorkbook60000Rows)->Unit(benchmark::kMillisecond);

// A year holding goods 1 to `goods`; with 0 the loop adds none and only the groups, unit and
// warehouse exist.
struct ImportBenchYear {
    explicit ImportBenchYear(int goods)
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Import_1403"_s, engine::DatabaseKind::Year);
        auto conn = eng->connect(u"Import_1403"_s);
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (111, 'بسته'))sql"_s);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار', 1))sql"_s);
        for (int i = 1; i <= goods; ++i)
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, :G, 1))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)}});
        // Committed before `year` connects, so the imports see the goods and meet no open write
        // transaction.
        tx.commit();
        year.setEngine(eng.get());
        year.setDatabase(u"Import_1403"_s);
        year.connect();
    }
    // `year` keeps a raw pointer to the engine, so it is declared after `eng` and destroyed before
    // it; the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    TMSConnection year;
};

void BM_ImportPrices60000Rows(benchmark::State& state)
{
    // The goods and the sheet use the same codes, 1 to kRows, so each price row has its item. Row
    // 1 carries 1001, 1101 and 1201. The second pass writes the same prices again and must still
    // count all rows.
    ImportBenchYear y(kRows);
    WorkbookSheet sheet;
    for (int r = 1; r <= kRows; ++r)
        sheet.rows.append({bench::goodsCode(r), QString::number(1000 + r), QString::number(1100 + r),
                           QString::number(1200 + r)});
    ImportRun run;
    run.page = ImportPage::Prices;
    for (auto _ : state) {
        const ImportOutcome o = importSheet(y.year, sheet, run);
        if (!o.committed || o.written != kRows)
            state.SkipWithError("the prices were not imported");
    }
}
BENCHMARK(BM_ImportPrices60000Rows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Import5000NewGoods(benchmark::State& state)
{
    ImportBenchYear y(0);
    ImportRun run;
    run.page = ImportPage::Goods;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkbookSheet sheet;
        // Goods from the first pass stay in the year, so the round goes into the names and codes
        // to keep them new: row 7 gets 62100000007 in round 1 and 62200000007 in round 2.
        ++round;
        for (int r = 1; r <= kNewGoods; ++r)
            sheet.rows.append({u"کالای %1-%2"_s.arg(round).arg(r),
                               u"62%1%2"_s.arg(round).arg(r, 8, 10, QLatin1Char('0')),
                               {},
                               u"1000"_s,
                               u"1200"_s,
                               u"1300"_s});
        state.ResumeTiming();
        const ImportOutcome o = importSheet(y.year, sheet, run);
        if (!o.committed || o.written != kNewGoods)
            state.SkipWithError("the goods were not imported");
    }
}
BENCHMARK(BM_Import5000NewGoods)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
