// Speed of the voucher line entry on a chart of 30,000 detail accounts: what one keystroke in the code box
// costs (the typed code and its path read by key in one statement), the confirm checks, and, for
// comparison, reading the whole chart, which a keystroke must never do.
#include "accounts/VoucherEditorCommon.h"
#include "accounts/VoucherLineChecks.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kDetailAccounts = 30000;

struct VoucherLineBenchSetup {
    VoucherLineBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(QStringLiteral("Data"))});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(QStringLiteral("Chart_1403"), engine::DatabaseKind::Year);
        conn = eng->connect(QStringLiteral("Chart_1403"));
        conn->exec(
            QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (5001, 'u', 'ALL')"));
        // Detail accounts spread over the subsidiaries that may have children.
        const auto parents =
            conn->query(QStringLiteral("SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level = 3 "
                                       "AND Can_Child = 1 ORDER BY Acc_Code"));
        engine::Transaction tx(*conn);
        for (int i = 0; i < kDetailAccounts; ++i) {
            const QString parent = parents.rows[i % parents.rowCount()][0].toString();
            const QString code =
                parent + QStringLiteral("%1").arg(i / parents.rowCount() + 1, 5, 10, QLatin1Char('0'));
            conn->exec(
                QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, L_Bedeh) "
                               "VALUES (:C, :N, 4, :P, 0)"),
                {{QStringLiteral("C"), code},
                 {QStringLiteral("N"), QStringLiteral("حساب تفصيلي %1").arg(i)},
                 {QStringLiteral("P"), parent}});
            codes << code;
        }
        conn->exec(
            QStringLiteral("UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Level = 3 AND Can_Child = 1"));
        tx.commit();
        lengths = server::accounts::readLevelLengths(*conn);
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    QStringList codes;
    server::accounts::LevelLengths lengths;
};

VoucherLineBenchSetup& setup()
{
    static VoucherLineBenchSetup s;
    return s;
}

// Typing a detail code digit by digit: the change handling looks the text up whenever its length is a
// level's length (four look-ups for a 13-digit code).
void BM_TypeFullDetailCode(benchmark::State& state)
{
    auto& s = setup();
    qint64 k = 0;
    for (auto _ : state) {
        const QString code = s.codes[int((k++ * 7919) % s.codes.size())];
        for (int n = 1; n <= code.size(); ++n) {
            const QString typed = code.left(n);
            for (int level = 1; level <= 4; ++level)
                if (typed.size() == s.lengths.of(level))
                    benchmark::DoNotOptimize(
                        accounts::lookupTypedAccount(*s.conn, s.lengths, typed, QStringLiteral("5001"))
                            .found);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypeFullDetailCode)->Unit(benchmark::kMicrosecond);

// One keystroke that completes a code: the account, its balance and its four-level path.
void BM_KeystrokeLookup(benchmark::State& state)
{
    auto& s = setup();
    qint64 k = 0;
    for (auto _ : state) {
        const auto a = accounts::lookupTypedAccount(
            *s.conn, s.lengths, s.codes[int((k++ * 7919) % s.codes.size())], QStringLiteral("5001"));
        if (!a.found || a.path[0].isEmpty())
            state.SkipWithError("account not found");
    }
}
BENCHMARK(BM_KeystrokeLookup)->Unit(benchmark::kMicrosecond);

// The confirm checks of a line (limits read from the account at that moment).
void BM_ConfirmChecks(benchmark::State& state)
{
    auto& s = setup();
    accounts::VoucherLineEntry entry;
    entry.accountName = QStringLiteral("x");
    entry.amount = Currency::fromUnits(100);
    entry.side = 0;
    entry.description = QStringLiteral("شرح");
    accounts::VoucherLineRules rules;
    rules.userCode = QStringLiteral("5001");
    qint64 k = 0;
    for (auto _ : state) {
        entry.code = s.codes[int((k++ * 7919) % s.codes.size())];
        if (!accounts::checkVoucherLine(*s.conn, entry, rules).ok)
            state.SkipWithError("line refused");
    }
}
BENCHMARK(BM_ConfirmChecks)->Unit(benchmark::kMicrosecond);

// For comparison: the whole chart, which the change handling once read on every keystroke.
void BM_ReadWholeChart(benchmark::State& state)
{
    auto& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.conn->query(QStringLiteral("SELECT * FROM Accounting_Code")).rowCount());
}
BENCHMARK(BM_ReadWholeChart)->Unit(benchmark::kMillisecond);

} // namespace
