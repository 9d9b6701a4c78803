// Speed of the party list with balances on the embedded installation: 50,000 parties made through
// New_Guy (each with its detail account), 100,000 voucher lines on their accounts, then every party the
// user sees with its debit and credit totals from the one grouped aggregate.
#include "server/Modules.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/core/Installation.h"
#include "server/core/Visibility.h"
#include "server/engine/Engine.h"
#include "server/parties/PartyBalances.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kParties = 50000;
constexpr int kPerTransaction = 1000;

struct PartiesBenchSetup {
    PartiesBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Parties_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Parties_1403"_s);
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys)
            VALUES (7, 'bench', 'ALL'))sql"_s);
        conn->call(u"CR_Heads_BeginYear;1"_s);
        for (int done = 0; done < kParties; done += kPerTransaction) {
            engine::Transaction tx(*conn);
            for (int i = done; i < done + kPerTransaction; ++i) {
                const int kind = i % 3;
                const auto r = conn->call(u"New_Guy;1"_s,
                                          {{u"G_Code"_s, QString::number(i + 1)},
                                           {u"G_Name"_s, u"شخص %1"_s.arg(i + 1)},
                                           {u"G_Kind"_s, kind},
                                           {u"BYPrice"_s, i % 10 == 0 ? qint64(10000 * (i % 97 + 1)) : 0},
                                           {u"BYKind"_s, i % 2}});
                if (r.returnValue != 1)
                    throw std::runtime_error("New_Guy refused");
            }
            tx.commit();
        }
        // Two postings per party: a sale to its first account and a payment back.
        const auto accounts = conn->query(uR"sql(SELECT Acc_Code FROM Guys_Acc ORDER BY Acc_Code)sql"_s);
        for (int done = 0; done < accounts.rowCount(); done += kPerTransaction) {
            engine::Transaction tx(*conn);
            for (int i = done; i < std::min(done + kPerTransaction, accounts.rowCount()); ++i) {
                const QString acc = accounts.rows[i][0].toString();
                const qint64 amount = 10000 * (1 + i % 977) + i % 10000;
                const QVector<server::accounts::PostingLine> lines{{acc, false, amount, {}},
                                                                   {u"40010001"_s, true, amount, {}}};
                if (server::accounts::postVoucher(*conn, lines) <= 0)
                    throw std::runtime_error("posting refused");
            }
            tx.commit();
        }
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

PartiesBenchSetup& setup()
{
    static PartiesBenchSetup s;
    return s;
}

// Every visible party with its totals: what the party list and the picker with balances open.
void BM_List50kPartiesWithBalances(benchmark::State& state)
{
    auto& s = setup();
    const QString sql = uR"sql(
            SELECT G.*, COALESCE(T.SumBedeh, 0) AS SumBedeh, COALESCE(T.SumBestan, 0)
            AS SumBestan FROM Guys G LEFT JOIN (%1) T ON T.G_Code = G.Guy_Code WHERE %2
            ORDER BY G.Guy_Code)sql"_s.arg(
        server::parties::partyTotalsStatement(u"1 = 1"_s),
        server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true));
    const engine::Params p = server::core::visibilityParams(u"7"_s);
    for (auto _ : state) {
        const auto rows = s.conn->query(sql, p);
        if (rows.rowCount() != kParties)
            throw std::runtime_error("not every party listed");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kParties);
}
BENCHMARK(BM_List50kPartiesWithBalances)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The grouped aggregate alone (code and two totals per party): how much of the list is the sums.
void BM_Totals50kParties(benchmark::State& state)
{
    auto& s = setup();
    const QString sql = server::parties::partyTotalsStatement(u"1 = 1"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.conn->query(sql));
    state.SetItemsProcessed(state.iterations() * kParties);
}
BENCHMARK(BM_Totals50kParties)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One party's totals, as usp_Guy_ReView answers them.
void BM_OnePartyBalance(benchmark::State& state)
{
    auto& s = setup();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            server::parties::partyTotals(*s.conn, QString::number(1 + (i++ * 7919) % kParties)));
}
BENCHMARK(BM_OnePartyBalance)->Unit(benchmark::kMicrosecond);

} // namespace
