// Speed of the accounting core on the embedded installation: posting 100,000 two-line vouchers through
// the voucher procedures, and a trial balance over them.
#include "server/Modules.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kVouchers = 100000;
constexpr int kPerTransaction = 1000; // a day's postings of a busy shop, committed together

struct AccountsBenchSetup {
    AccountsBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Ledger_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Ledger_1403"_s);
        // The postable accounts of the seed chart.
        for (const auto& row : conn->query(uR"sql(
            SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3
            AND Has_Child = 0 ORDER BY Acc_Code)sql"_s)
                                   .rows)
            accounts << row[0].toString();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    QStringList accounts;
    qint64 posted = 0;
};

AccountsBenchSetup& setup()
{
    static AccountsBenchSetup s;
    return s;
}

void postVouchers(AccountsBenchSetup& s, int count)
{
    const int n = int(s.accounts.size());
    for (int done = 0; done < count; done += kPerTransaction) {
        engine::Transaction tx(*s.conn);
        for (int i = 0; i < kPerTransaction && done + i < count; ++i) {
            const qint64 k = s.posted++;
            const qint64 amount = 10000 * (1 + k % 977) + k % 10000; // to the ten-thousandth
            const QVector<server::accounts::PostingLine> lines{
                {s.accounts[int(k % n)], false, amount, u"بدهکار"_s},
                {s.accounts[int((k * 7 + 3) % n)], true, amount, u"بستانکار"_s}};
            if (server::accounts::postVoucher(*s.conn, lines) <= 0)
                throw std::runtime_error("posting refused");
        }
        tx.commit();
    }
}

void BM_Post100kTwoLineVouchers(benchmark::State& state)
{
    auto& s = setup();
    for (auto _ : state)
        postVouchers(s, kVouchers);
    state.SetItemsProcessed(state.iterations() * kVouchers);
}
BENCHMARK(BM_Post100kTwoLineVouchers)->Unit(benchmark::kMillisecond)->Iterations(1);

// One voucher per transaction, each committed with a full sync: what a workstation waits for per posting.
void BM_PostOneVoucherCommitted(benchmark::State& state)
{
    auto& s = setup();
    const QVector<server::accounts::PostingLine> lines{{s.accounts[0], false, 125000, {}},
                                                       {s.accounts[1], true, 125000, {}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(server::accounts::postVoucher(*s.conn, lines));
}
BENCHMARK(BM_PostOneVoucherCommitted)->Unit(benchmark::kMicrosecond)->Iterations(500);

// Debit and credit turnover per account and per general account over every voucher line of the year.
void BM_TrialBalanceOver100kVouchers(benchmark::State& state)
{
    auto& s = setup();
    if (s.posted < kVouchers)
        postVouchers(s, kVouchers - int(s.posted));
    for (auto _ : state) {
        const auto perAccount = s.conn->query(uR"sql(
                SELECT S.Acc_Code, SUM(S.BEDEH) AS Bedeh, SUM(S.BESTAN) AS Bestan FROM Sanad S INNER JOIN
                HeadS H ON H.A_Num = S.Num
                WHERE H.User_FDate BETWEEN :From AND :To GROUP BY S.Acc_Code ORDER BY S.Acc_Code)sql"_s,
                                              {{u"From"_s, u"1300/01/01"_s}, {u"To"_s, u"1499/12/29"_s}});
        const auto perGeneral = s.conn->query(uR"sql(
                SELECT substr(S.Acc_Code, 1, 4) AS Koll, SUM(S.BEDEH) AS Bedeh,
                SUM(S.BESTAN) AS Bestan FROM Sanad S
                GROUP BY substr(S.Acc_Code, 1, 4) ORDER BY Koll)sql"_s);
        qint64 debit = 0, credit = 0;
        for (const auto& row : perAccount.rows) {
            debit += row[1].toLongLong();
            credit += row[2].toLongLong();
        }
        if (debit != credit)
            state.SkipWithError("trial balance does not balance");
        benchmark::DoNotOptimize(perGeneral.rows.size());
    }
}
BENCHMARK(BM_TrialBalanceOver100kVouchers)->Unit(benchmark::kMillisecond);

} // namespace
