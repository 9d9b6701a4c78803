// Speed of the voucher editor on a year of 10,000 vouchers of which two hold 5,000 lines each: loading one
// of them, moving to the next voucher, and the refresh after a line is added (the procedure call, the
// lines read again and positioned on the new line, the header read again).
#include "accounts/USanad.h"
#include "core/data/TMSConnection.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kVouchers = 10000;
constexpr int kLinesPerVoucher = 5000;

struct VoucherEditorBenchSetup {
    VoucherEditorBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        auto c = eng->connect(u"Shop_1403"_s);
        c->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc)
            VALUES (5001, 'u', 'ALL'))sql"_s);
        const auto accounts = c->query(uR"sql(
            SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3 AND
            Has_Child = 0 ORDER BY Acc_Code)sql"_s);
        engine::Transaction tx(*c);
        // Vouchers are written straight into the tables: the setup measures nothing.
        for (int n = 1; n <= kVouchers; ++n)
            c->exec(uR"sql(
                INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance,
                T_BEDEH, T_BESTAN)
                VALUES (:N, :N, '2025-03-21 10:00:00', '1404/01/01', 0, 1, 0, 0))sql"_s,
                    {{u"N"_s, n}});
        for (int big : {kVouchers / 2, kVouchers / 2 + 1}) {
            for (int i = 0; i < kLinesPerVoucher; ++i) {
                const int type = i % 2;
                c->exec(uR"sql(
                    INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Edit_FLag,
                    Auto_Create, tarikh)
                    VALUES (:Num, :Acc, :Type, :D, :C, :Note, 0, :Auto, '2025-03-21 10:00:00'))sql"_s,
                        {{u"Num"_s, big},
                         {u"Acc"_s, accounts.rows[(i / 2) % accounts.rowCount()][0]},
                         {u"Type"_s, type},
                         {u"D"_s, type == 0 ? qint64(1250000) : 0},
                         {u"C"_s, type == 1 ? qint64(1250000) : 0},
                         {u"Note"_s, u"آرتيکل شماره %1"_s.arg(i)},
                         {u"Auto"_s, i % 3 == 0 ? 1 : 0}});
            }
            c->exec(uR"sql(UPDATE HeadS SET T_BEDEH = :T, T_BESTAN = :T WHERE A_Num = :A)sql"_s,
                    {{u"T"_s, qint64(1250000) * kLinesPerVoucher / 2}, {u"A"_s, big}});
        }
        tx.commit();
        connection.setEngine(eng.get());
        connection.setDatabase(u"Shop_1403"_s);
        connection.connect();
        editor = std::make_unique<TFSanad>(&connection, u"5001"_s);
        editor->ShowVoucherNumber(kVouchers / 2);
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    TMSConnection connection;
    std::unique_ptr<TFSanad> editor;
};

VoucherEditorBenchSetup& setup()
{
    static VoucherEditorBenchSetup s;
    return s;
}

// One of the two large vouchers loaded by its number (the other one is loaded in between).
void BM_LoadVoucherOf5000Lines(benchmark::State& state)
{
    auto& s = setup();
    int k = 0;
    for (auto _ : state) {
        s.editor->LoadVoucherNumber(kVouchers / 2 + (k++ % 2));
        if (s.editor->lineCount() < kLinesPerVoucher)
            state.SkipWithError("voucher not loaded");
    }
}
BENCHMARK(BM_LoadVoucherOf5000Lines)->Unit(benchmark::kMillisecond);

// Next voucher from the first large voucher: the second one, 5,000 lines.
void BM_NextVoucherOf5000Lines(benchmark::State& state)
{
    auto& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.editor->SEdit1->setText(QString::number(kVouchers / 2));
        state.ResumeTiming();
        s.editor->NextVoucher();
        if (s.editor->H_M_Num != kVouchers / 2 + 1)
            state.SkipWithError("did not move");
    }
}
BENCHMARK(BM_NextVoucherOf5000Lines)->Unit(benchmark::kMillisecond);

// A line added to the large voucher and the editor brought up to date on it, as after a dialog line.
void BM_RefreshAfterAddingALine(benchmark::State& state)
{
    auto& s = setup();
    s.editor->LoadVoucherNumber(kVouchers / 2);
    engine::Connection& db = s.connection.engineConnection();
    for (auto _ : state) {
        const auto r = db.call(u"N_Sanad_Record;1"_s, {{u"Num"_s, s.editor->H_A_Num},
                                                       {u"Acc_Code"_s, u"10010001"_s},
                                                       {u"Type"_s, 0},
                                                       {u"price"_s, 10000},
                                                       {u"NOTE"_s, u"آرتيکل تازه"_s}});
        s.editor->RefreshLines(r.output(u"ID"_s).toLongLong());
        s.editor->LoadHeader(s.editor->H_M_Num);
        if (s.editor->currentLine(u"ID"_s).toLongLong() != r.output(u"ID"_s).toLongLong())
            state.SkipWithError("not positioned on the new line");
    }
}
BENCHMARK(BM_RefreshAfterAddingALine)->Unit(benchmark::kMillisecond);

} // namespace
