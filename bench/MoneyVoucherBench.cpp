// Speed of issuing a money voucher of 500 lines (half cash, half received cheques) on both engines: the
// issue writes the voucher, its 1,000 accounting lines through the document-posting routine, 250 cheque
// rows and the settlement link, in one transaction. The temporary voucher is built outside the timing.
#include "BenchYear.h"

#include "server/engine/Engine.h"

#include "base/Currency.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kMoneyVoucherLines = 500;
const QString kMoneyBenchBox = u"1001000100001"_s;
const QString kMoneyBenchPayer = u"10020001"_s;   // the debtors heading, postable in the seed chart
const QString kMoneyBenchCheques = u"1002000200001"_s; // received cheques, seeded

struct MoneyVoucherBenchSetup : bench::BenchYear {
    explicit MoneyVoucherBenchSetup(engine::EngineKind kind) : BenchYear(kind, u"Shop_1403"_s)
    {
        bench::addBenchAccount(*conn, kMoneyBenchBox, u"صندوق"_s);
    }
    // A receipt of 500 lines with one invoice link; its temporary id.
    qint64 buildReceipt()
    {
        const qint64 tmp = conn->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        for (int i = 0; i < kMoneyVoucherLines; ++i) {
            const bool cheque = i % 2 == 1;
            const int r = conn->call(u"N_TmpVajh_Record;1"_s,
                                     {{u"V_Id"_s, tmp},
                                      {u"V_kind"_s, cheque ? u"1"_s : u"0"_s},
                                      {u"V_No"_s, QString::number(100000 + i)},
                                      {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(10000 * (i + 1)))},
                                      {u"V_Date"_s, QDateTime(QDate(2025, 4, 1), QTime(0, 0))},
                                      {u"V_Desc"_s, u"رديف"_s},
                                      {u"Se_Acc"_s, kMoneyBenchPayer},
                                      {u"Dt_Acc"_s, cheque ? kMoneyBenchCheques : kMoneyBenchBox},
                                      {u"Ch_Jary"_s, cheque ? QVariant(u"11/2"_s) : QVariant()}})
                              .returnValue;
            if (r != 1)
                qFatal("N_TmpVajh_Record answered %d", r);
        }
        conn->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, kMoneyBenchPayer}});
        conn->exec(uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure) VALUES (:Fo, 10000000)
                          ON CONFLICT (Nu_Fo) DO NOTHING)sql"_s,
                   {{u"Fo"_s, 1}});
        conn->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, 1, 10000))sql"_s,
                   {{u"Id"_s, tmp}});
        return tmp;
    }
};

MoneyVoucherBenchSetup* moneyBenchSetup(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<MoneyVoucherBenchSetup>(
        state, kind, u"Shop_1403"_s, [kind] { return std::make_unique<MoneyVoucherBenchSetup>(kind); });
}

void BM_IssueMoneyVoucherOf500Lines(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = moneyBenchSetup(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 tmp = s->buildReceipt();
        state.ResumeTiming();
        const int r = s->conn->call(u"Sodore_vajh_Daryaftee;1"_s, {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                          .returnValue;
        if (r != 1)
            state.SkipWithError("the issue was refused");
    }
}
BENCHMARK_CAPTURE(BM_IssueMoneyVoucherOf500Lines, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueMoneyVoucherOf500Lines, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
