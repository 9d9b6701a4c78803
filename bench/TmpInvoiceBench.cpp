// Speed of the temporary invoice store: adding one line to an invoice of 500 lines (the totals kept by
// the database's triggers) and reading its lines and header back, as the invoice form does after every
// line.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/invoices/TmpInvoiceQueries.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/Currency.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// BM_TmpInvoiceAddLineAndRead expects exactly one line more than this, 501, both in the rows it
// reads and in the header's Items. The setup and that check therefore have to use the same
// constant.
constexpr int kInvoiceLines = 500;

struct TmpInvoiceBenchSetup {
    TmpInvoiceBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        // A failed fixture call aborts the whole process through qFatal, so no benchmark can
        // report times measured on a half-filled database.
        const auto check = [](const testsupport::GoodsCallFailure& f) {
            if (f)
                qFatal("%s", f.text().c_str());
        };
        check(testsupport::addGoodsCatalogue(*conn));
        check(testsupport::addWarehouse(*conn));
        // The count of 50 is tied to the i % 50 in addLine, which picks the goods by code.
        // Lowering it here alone would make addLine name goods that were not added.
        for (int i = 0; i < 50; ++i)
            check(testsupport::addGood(*conn, u"100"_s, u"کالا %1"_s.arg(i)));
        // The invoice's id has to be known before the first addLine, which sends it as Tmp_Id with
        // every line.
        header = conn->call(u"New_TmpHFactor;1"_s).returnValue;
        for (int i = 0; i < kInvoiceLines; ++i)
            addLine(i);
    }
    // The index varies the good, quantity, price and discount. For i = 57 the code ends in
    // 00000008 (57 % 50 + 1), the quantity is 2.5 (1.5 + 57 % 7), the price 1057 units and the
    // discount 0. Callers take the new row's id from the Id_NIR output of the result.
    engine::ProcResult addLine(int i)
    {
        return conn->call(u"N_TmpBill_Record;1"_s,
                          {{u"Tmp_Id"_s, header},
                           {u"A_Code"_s, u"100"_s},
                           {u"K_Code"_s, u"10-023-%1"_s.arg(i % 50 + 1, 8, 10, QLatin1Char('0'))},
                           {u"K_Desc"_s, QVariant()},
                           {u"K_Qty"_s, 1.5 + i % 7},
                           {u"K_Qty2"_s, 0},
                           {u"Price"_s, QVariant::fromValue(Currency::fromUnits(1000 + i))},
                           {u"Takhfif"_s, QVariant::fromValue(Currency::fromUnits(i % 3))},
                           {u"K_Profit"_s, QVariant::fromValue(Currency())},
                           {u"K_Tax"_s, QVariant::fromValue(Currency::fromUnits(9))},
                           {u"K_Duty"_s, QVariant::fromValue(Currency::fromUnits(3))},
                           {u"Hazineh"_s, QVariant::fromValue(Currency())},
                           {u"K_Kind"_s, QVariant()},
                           {u"K_Width"_s, 0},
                           {u"K_Height"_s, 0},
                           {u"K_Num"_s, 0},
                           {u"K_Weight"_s, 0},
                           {u"KAward_PId"_s, QVariant()},
                           {u"Id_NIR"_s, 0.0}});
    }
    // Members are destroyed in reverse order, so the connection goes first, then the engine, and
    // the directory with the database files last. Keep this order when adding members.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 header = 0;
};

TmpInvoiceBenchSetup& tmpInvoiceSetup()
{
    // Built on the first call, before the caller's timed loop starts, and then shared by both
    // benchmarks and by all their repeated runs. Each iteration must therefore leave the invoice
    // as it found it.
    static TmpInvoiceBenchSetup s;
    return s;
}

// One line added to the 500-line invoice (committed with full sync), then the lines and the header read
// back; the line is taken out again outside the timing so the invoice stays at 500 lines.
void BM_TmpInvoiceAddLineAndRead(benchmark::State& state)
{
    auto& s = tmpInvoiceSetup();
    for (auto _ : state) {
        const engine::ProcResult r = s.addLine(7);
        const engine::ResultSet lines = server::invoices::tmpInvoiceLines(*s.conn, s.header, false);
        const engine::ResultSet head =
            s.conn->query(uR"sql(SELECT * FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, s.header}});
        benchmark::DoNotOptimize(lines.rowCount() + head.rowCount());
        state.PauseTiming();
        if (lines.rowCount() != kInvoiceLines + 1 || head.value(0, u"Items"_s).toInt() != kInvoiceLines + 1)
            state.SkipWithError("the invoice did not follow");
        // Id_NIR comes back as a floating-point number and is cast to the integer RowID. If the
        // row stayed, or Items did not go down with it, the next iteration would count 502 and
        // fail.
        s.conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R)sql"_s,
                     {{u"R"_s, qint64(r.output(u"Id_NIR"_s).toDouble())}});
        state.ResumeTiming();
    }
}
// Wall-clock time is used because a synced commit waits on the disk, which CPU time would not
// show.
BENCHMARK(BM_TmpInvoiceAddLineAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the line's procedure call with its trigger work.
void BM_TmpInvoiceAddLine(benchmark::State& state)
{
    auto& s = tmpInvoiceSetup();
    for (auto _ : state) {
        const engine::ProcResult r = s.addLine(3);
        state.PauseTiming();
        s.conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R)sql"_s,
                     {{u"R"_s, qint64(r.output(u"Id_NIR"_s).toDouble())}});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TmpInvoiceAddLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
