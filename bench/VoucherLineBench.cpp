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

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kDetailAccounts = 30000;

struct VoucherLineBenchSetup {
    VoucherLineBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Chart_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Chart_1403"_s);
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc)
            VALUES (5001, 'u', 'ALL'))sql"_s);
        // Detail accounts spread over the subsidiaries that may have children.
        const auto parents = conn->query(uR"sql(
            SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level = 3
            AND Can_Child = 1 ORDER BY Acc_Code)sql"_s);
        engine::Transaction tx(*conn);
        for (int i = 0; i < kDetailAccounts; ++i) {
            const QString parent = parents.rows[i % parents.rowCount()][0].toString();
            // Numbered from 50001: the seed chart's own detail accounts take the first numbers.
            const QString code =
                parent + u"%1"_s.arg(i / parents.rowCount() + 50001, 5, 10, QLatin1Char('0'));
            conn->exec(uR"sql(
                INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, L_Bedeh)
                VALUES (:C, :N, 4, :P, 0))sql"_s,
                       {{u"C"_s, code}, {u"N"_s, u"حساب تفصيلي %1"_s.arg(i)}, {u"P"_s, parent}});
            codes << code;
        }
        conn->exec(uR"sql(
            UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Level = 3
            AND Can_Child = 1)sql"_s);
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
                        accounts::lookupTypedAccount(*s.conn, s.lengths, typed, u"5001"_s).found);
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
        const auto a = accounts::lookupTypedAccount(*s.conn, s.lengths,
                                                    s.codes[int((k++ * 7919) % s.codes.size())], u"5001"_s);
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
    entry.accountName = u"x"_s;
    entry.amount = Currency::fromUnits(100);
    entry.side = 0;
    entry.description = u"شرح"_s;
    accounts::VoucherLineRules rules;
    rules.userCode = u"5001"_s;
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
        benchmark::DoNotOptimize(s.conn->query(uR"sql(SELECT * FROM Accounting_Code)sql"_s).rowCount());
}
BENCHMARK(BM_ReadWholeChart)->Unit(benchmark::kMillisecond);

} // namespace
