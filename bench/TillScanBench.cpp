// Speed of the till's line entry over 50,000 goods in the station's warehouse: a scanned barcode becomes a
// new line with the footer refreshed (one lookup by key, one store call, the sale's lines read again), and a
// weighed label likewise. The sale is emptied every 20 lines outside the timing, so a scan meets at most 20
// lines.
#include "BenchGoods.h"

#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QDialog>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A message the till shows ends the benchmark with its text instead of waiting for a hand.
class TillBenchMessages : public ModalRunner
{
public:
    // Texts gathered since the setup was built; told() joins them for the error message.
    QStringList shown;

protected:
    // Never opens the dialog. It notes the message text, or the class name for other dialogs, and
    // answers Rejected, so the till carries on as if the user had declined.
    int run(QDialog& d) override
    {
        const auto* m = qobject_cast<const TMsgDlgForm*>(&d);
        shown << (m ? m->message() : QString::fromLatin1(d.metaObject()->className()));
        return QDialog::Rejected;
    }
};

constexpr int kTillBenchGoods = 50000;
const QString kTillBenchDb = u"Till_1403"_s;

// Twelve characters, 626 and nine digits: item 42 is 626000000042. Neither the length nor the
// prefix fits the weighed label set up below, so a plain barcode cannot be taken for one.
QString tillBarcode(int i)
{
    return u"626%1"_s.arg(i, 9, 10, QLatin1Char('0'));
}

// A complete till without a user: engine, data modules, station context and form, built in the
// order in which they need each other.
struct TillBenchSetup {
    TillBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(kTillBenchDb, engine::DatabaseKind::Year);
        conn = eng->connect(kTillBenchDb);
        // A single commit for the 100,000 inserts of goods and stock.
        engine::Transaction tx(*conn);
        bench::addGoodsGroups(*conn);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'W', 0))sql"_s);
        for (int i = 1; i <= kTillBenchGoods; ++i) {
            // The technical code is the item's number padded to five digits, the form in which a
            // weighed label carries it; 50,000 goods still fit that width. Prices run from
            // 10,000,000 to 14,990,000.
            conn->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode, K_CodeFani, K_PrRe)
                VALUES (:K, :N, :G, 1, :B, :F, :P))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)},
                        {u"N"_s, bench::goodsName(i)},
                        {u"G"_s, bench::goodsSection(i)},
                        {u"B"_s, tillBarcode(i)},
                        {u"F"_s, u"%1"_s.arg(i, 5, 10, QLatin1Char('0'))},
                        {u"P"_s, qint64(1000 + i % 500) * 10000}});
            conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 10))sql"_s,
                       {{u"K"_s, bench::goodsCode(i)}});
        }
        tx.commit();
        dm1 = std::make_unique<TFDM1>();
        // The module is given a plain pointer to the engine, so eng has to outlive dm1. Engine and
        // database are set before connecting.
        dm1->MSConnection1->setEngine(eng.get());
        dm1->MSConnection1->setDatabase(kTillBenchDb);
        dm1->MSConnection1->connect();
        // The globals hold plain pointers to objects owned by this setup, which is why the
        // destructor clears them.
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // Labels: prefix 21, 13 characters, the technical code at 3 (5 digits), the weight 01.250 at 8.
        ScaleBarcodeLayout& l = dm2->BAB;
        l.BAB_IsActive = true;
        l.BAB_ScalePerfix = u"21"_s;
        l.BAB_BarLen = 13;
        l.BAB_KCodeSP = 3;
        l.BAB_KCodeLen = 5;
        l.BAB_WeightLen = 5;
        l.BAB_IntSP = 8;
        l.BAB_IntLen = 2;
        l.BAB_DecSP = 10;
        l.BAB_DecLen = 3;
        context = std::make_unique<TFDM_POS>();
        context->PosStationCode = u"1"_s;
        context->PosCashierCode = u"1"_s;
        context->PosDefaultAnbar = u"100"_s;
        context->LoadStoreOptions();
        // Set after LoadStoreOptions so that loading the options cannot replace it.
        context->OnRepeatBarcode = true; // every scan a line of its own
        FDM_POS = context.get();
        auto runner = std::make_unique<TillBenchMessages>();
        // Kept before the move: scope takes over the runner, and this pointer is good only as long
        // as scope lives. The runner is in place before the form is built, so messages from its
        // construction are caught too.
        messages = runner.get();
        scope = std::make_unique<ScopedModalRunner>(std::move(runner));
        till = std::make_unique<TFTillery_NE>();
        till->Anbar = u"100"_s;
        // The number of the temporary sale; emptySaleEvery deletes lines by it, and the sale
        // itself stays in use throughout.
        till->TmpNumber = conn->call(u"New_TmpHFactor;1"_s).returnValue;
    }
    ~TillBenchSetup()
    {
        // The form goes first, while the globals still point at live modules. The remaining
        // members are then destroyed in reverse order of declaration, the engine before its
        // folder.
        till.reset();
        FDM_POS = nullptr;
        FDM2 = nullptr;
        FDM1 = nullptr;
    }
    // Deletes the lines in the database and then has the form read them again; without the refresh
    // the form would still show the old lines and its row count would stay at the limit.
    void emptySaleEvery(int lines)
    {
        if (till->Lines->rowCount() >= lines) {
            conn->exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T)sql"_s, {{u"T"_s, till->TmpNumber}});
            till->refreshLines();
        }
    }
    // Declared first so that it is removed last, after the connection and the engine that use its
    // files.
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TFDM_POS> context;
    TillBenchMessages* messages = nullptr;
    std::unique_ptr<ScopedModalRunner> scope;
    std::unique_ptr<TFTillery_NE> till;

    QString told() const { return messages->shown.join(u" | "_s); }
};

// Built on the first call, ahead of the timed loop, and shared by both benchmarks, so the second
// starts with whatever lines the first left in the sale.
TillBenchSetup& tillSetup()
{
    static TillBenchSetup s;
    return s;
}

void BM_TillScanBarcode(benchmark::State& state)
{
    TillBenchSetup& s = tillSetup();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.emptySaleEvery(20);
        // 7919 has no factor in common with 50000, so the 200 scans hit 200 different goods: i = 7
        // gives item 5434, barcode 626000005434.
        const QString code = tillBarcode(1 + (i++ * 7919) % kTillBenchGoods);
        state.ResumeTiming();
        if (!s.till->ScanCode(code)) {
            const std::string why = ("the scanned code made no line: " + s.told()).toStdString();
            // The text needs a named string that outlives c_str(). SkipWithError does not leave
            // the loop by itself, hence the break.
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["goods"] = kTillBenchGoods;
}
BENCHMARK(BM_TillScanBarcode)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_TillScanWeighedLabel(benchmark::State& state)
{
    TillBenchSetup& s = tillSetup();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.emptySaleEvery(20);
        // For i = 7 the label is 2105434012505: prefix 21, technical code 05434, weight 01.250,
        // and a thirteenth digit that no field of the layout covers.
        const QString label =
            u"21"_s + u"%1"_s.arg(1 + (i++ * 7919) % kTillBenchGoods, 5, 10, QLatin1Char('0')) + u"012505"_s;
        state.ResumeTiming();
        // Goes in through the search text and not ScanCode, so this measures the other way into
        // the till.
        if (!s.till->EnterSearchText(label)) {
            const std::string why = ("the label made no line: " + s.told()).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["goods"] = kTillBenchGoods;
}
BENCHMARK(BM_TillScanWeighedLabel)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
