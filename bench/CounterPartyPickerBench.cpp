// What the counter-party picker costs over 50,000 parties, each with its own account and a voucher line
// on every tenth one: the dialog built and opened on the parties page (without and with the balance
// column from the grouped totals), and one keystroke of the name, code and mobile searches over the
// loaded rows.
#include "parties/USelectTarafHesab.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kParties = 50000;
const QString kDb = u"Parties_1403"_s;

QString name(int i)
{
    static const char* words[] = {"علي",   "رضا",  "مريم", "زهرا", "حسين",
                                  "فاطمه", "محمد", "سارا", "شرکت", "فروشگاه"};
    return u"%1 %2 %3"_s.arg(QString::fromUtf8(words[i % 10]), QString::fromUtf8(words[(i / 10) % 10]))
        .arg(i);
}

struct PickerBenchSetup {
    PickerBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(kDb, engine::DatabaseKind::Year);
        conn = eng->connect(kDb);
        engine::Transaction tx(*conn);
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Acc)
            VALUES (5001, 'u', 'ALL', 'ALL'))sql"_s);
        conn->exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num) VALUES (1, 1))sql"_s);
        for (int i = 1; i <= kParties; ++i) {
            const QString code = QString::number(i);
            const int kind = i % 3;
            conn->exec(uR"sql(
                INSERT INTO Guys (Guy_Code, G_Name, G_Kind, BuyerKind, mobile, Tel)
                VALUES (:C, :N, :K, 'M', :M, :T))sql"_s,
                       {{u"C"_s, code},
                        {u"N"_s, name(i)},
                        {u"K"_s, kind},
                        {u"M"_s, u"0912%1"_s.arg(i, 7, 10, QLatin1Char('0'))},
                        {u"T"_s, u"021-%1"_s.arg(i)}});
            const QString account =
                (kind == 1 ? u"20010001"_s : u"10020001"_s) + u"%1"_s.arg(i, 5, 10, QLatin1Char('0'));
            conn->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES (:C, :A, :P))sql"_s,
                       {{u"C"_s, code}, {u"A"_s, account}, {u"P"_s, account.left(8)}});
            if (i % 10 == 0)
                conn->exec(uR"sql(
                    INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN)
                    VALUES (1, :A, 0, :V, 0))sql"_s,
                           {{u"A"_s, account}, {u"V"_s, qint64(i) * 10000}});
        }
        tx.commit();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(eng.get());
        dm1->MSConnection1->setDatabase(kDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        CurrentUserCode = u"5001"_s;
    }
    ~PickerBenchSetup()
    {
        CurrentUserCode.clear();
        FDM1 = nullptr;
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    std::unique_ptr<TFDM1> dm1;
};

PickerBenchSetup& setup()
{
    static PickerBenchSetup s;
    return s;
}

std::unique_ptr<TFSelectTarafHesab> openPicker()
{
    auto d = std::make_unique<TFSelectTarafHesab>();
    CounterPartyPickRequest r;
    parties::configureCounterPartyPicker(*d, r);
    d->FormShow();
    return d;
}

// Built, configured (party-kind filter "all": the list is read) and shown on the parties page. Argument:
// the company's balance option.
void BM_CounterPartyPickerOpen(benchmark::State& state)
{
    setup();
    CoOptions.CalcMandeInSelectTaraf = state.range(0) != 0;
    for (auto _ : state) {
        auto d = openPicker();
        if (d->MsGuys->rowCount() != kParties)
            state.SkipWithError("unexpected row count");
    }
    CoOptions.CalcMandeInSelectTaraf = false;
    state.counters["parties"] = kParties;
}
BENCHMARK(BM_CounterPartyPickerOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in a search box: the loaded rows filtered again, no statement run. Argument: 0 a
// two-word name, 1 a name word no party holds, 2 a code, 3 a mobile number.
void BM_CounterPartyPickerKeystroke(benchmark::State& state)
{
    setup();
    auto d = openPicker();
    QLineEdit* box = state.range(0) <= 1   ? d->cxTextEdit1
                     : state.range(0) == 2 ? d->Ed_GuysCode
                                           : d->Ed_mobile;
    const QString text = state.range(0) == 0   ? u"رضا علي"_s
                         : state.range(0) == 1 ? u"ناموجود"_s
                         : state.range(0) == 2 ? u"4999"_s
                                               : u"0912004"_s;
    // The texts of the searched column are read once, at the first filter of a load.
    box->setText(text);
    box->clear();
    bool odd = false;
    for (auto _ : state) {
        box->setText(odd ? text : text + u"1"_s);
        odd = !odd;
        benchmark::DoNotOptimize(d->MsGuys->rowCount());
    }
}
BENCHMARK(BM_CounterPartyPickerKeystroke)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first keystroke after the dialog opens, which also reads the searched column's texts once.
void BM_CounterPartyPickerFirstKeystroke(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        auto d = openPicker();
        state.ResumeTiming();
        d->cxTextEdit1->setText(u"رضا علي"_s);
        benchmark::DoNotOptimize(d->MsGuys->rowCount());
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CounterPartyPickerFirstKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
