// Speed of the temporary invoice store: adding one line to an invoice of 500 lines (the totals kept by
// the database's triggers) and reading its lines and header back, as the invoice form does after every
// line.
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/invoices/TmpInvoiceQueries.h"

#include "core/base/Currency.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kInvoiceLines = 500;

struct TmpInvoiceBenchSetup {
    TmpInvoiceBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Shop_1403"_s);
        const auto call = [this](const QString& p, const engine::Params& params) {
            const int r = conn->call(p, params).returnValue;
            if (r < 1)
                qFatal("%s answered %d", qPrintable(p), r);
        };
        call(u"New_Unit"_s, {{u"Sn_UnitID"_s, 0},
                             {u"U_Name"_s, u"عدد"_s},
                             {u"U_PointFlag"_s, false},
                             {u"Tax_UnitID"_s, QString()}});
        call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"گروه"_s},
                                     {u"Readonly"_s, false},
                                     {u"NewCode"_s, u"10"_s},
                                     {u"GI_Pic"_s, QVariant()},
                                     {u"GI_PicType"_s, QVariant()}});
        call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                    {u"KI_Name"_s, u"بخش"_s},
                                    {u"NewCode"_s, u"10023"_s},
                                    {u"KI_Pic"_s, QVariant()},
                                    {u"KI_PicType"_s, QVariant()}});
        call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, u"سازنده"_s},
                                 {u"SZ_B_Name"_s, QVariant()},
                                 {u"M_Code"_s, u"12345678"_s},
                                 {u"sz_Pic"_s, QVariant()},
                                 {u"sz_PicType"_s, QVariant()}});
        call(u"Create_Anbar;1"_s, {{u"A_Name"_s, u"انبار"_s},
                                   {u"A_Code"_s, u"100"_s},
                                   {u"Ctrl"_s, true},
                                   {u"PCode_IM"_s, QVariant()}});
        for (int i = 0; i < 50; ++i)
            call(u"New_Kala;1"_s, {{u"AnbarList"_s, u"100"_s},
                                   {u"K_Code"_s, QVariant()},
                                   {u"Barcode"_s, QVariant()},
                                   {u"K_Name1"_s, u"کالا %1"_s.arg(i)},
                                   {u"K_Name2"_s, QVariant()},
                                   {u"M_Code"_s, u"12345678"_s},
                                   {u"U_Code1"_s, 1},
                                   {u"K_GI"_s, u"10023"_s},
                                   {u"K_Desc"_s, QVariant()},
                                   {u"U_Code2"_s, QVariant()},
                                   {u"K_NuInBox"_s, 0},
                                   {u"R_Unit1_2"_s, 0},
                                   {u"Point_Flag"_s, false},
                                   {u"CtrMojodi"_s, true},
                                   {u"K_Active"_s, true},
                                   {u"VisibilityOnFactorSearch"_s, true},
                                   {u"K_CodeFani"_s, QVariant()},
                                   {u"K_CodeUser"_s, QVariant()},
                                   {u"K_PriceKh"_s, 0},
                                   {u"K_PriceFo"_s, 0},
                                   {u"K_PriceOmdeh"_s, 0},
                                   {u"HasTax"_s, false},
                                   {u"K_Type"_s, u"GO"_s},
                                   {u"K_ProviderKind"_s, u"I"_s},
                                   {u"K_Pic"_s, QVariant()},
                                   {u"ImgType"_s, QVariant()}});
        header = conn->call(u"New_TmpHFactor;1"_s).returnValue;
        for (int i = 0; i < kInvoiceLines; ++i)
            addLine(i);
    }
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
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 header = 0;
};

TmpInvoiceBenchSetup& tmpInvoiceSetup()
{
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
        s.conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R)sql"_s,
                     {{u"R"_s, qint64(r.output(u"Id_NIR"_s).toDouble())}});
        state.ResumeTiming();
    }
}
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
