// What the account picker costs on a chart of 30,000 accounts (every party has its own accounts): the
// tree's statement and model, the list view's statement, and the searches that run over the loaded rows.
#include "accounts/AccountTreeModel.h"
#include "server/Modules.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kSubsidiaries = 10;
constexpr int kDetailsEach = 3000;

struct AccountPickerBenchSetup {
    AccountPickerBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"Chart_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"Chart_1403"_s);
        engine::Transaction tx(*conn);
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc)
            VALUES (5001, 'u', 'ALL'))sql"_s);
        conn->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child,
            Can_Child) VALUES ('1009', 'طرف حساب ها', 2, '1', 1, 1))sql"_s);
        static const char* words[] = {"علي", "رضا", "مريم", "زهرا", "حسين", "فاطمه", "محمد", "سارا"};
        for (int s = 1; s <= kSubsidiaries; ++s) {
            const QString sub = u"1009%1"_s.arg(s, 4, 10, QLatin1Char('0'));
            conn->exec(uR"sql(
                INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child,
                Can_Child) VALUES (:C, :N, 3, '1009', 1, 1))sql"_s,
                       {{u"C"_s, sub}, {u"N"_s, u"گروه %1"_s.arg(s)}});
            for (int d = 1; d <= kDetailsEach; ++d)
                conn->exec(uR"sql(
                    INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                    VALUES (:C, :N, 4, :P))sql"_s,
                           {{u"C"_s, sub + u"%1"_s.arg(d, 5, 10, QLatin1Char('0'))},
                            {u"N"_s, u"%1 %2 %3"_s
                                         .arg(QString::fromUtf8(words[d % 8]),
                                              QString::fromUtf8(words[(d / 8 + s) % 8]))
                                         .arg(s * 100000 + d)},
                            {u"P"_s, sub}});
        }
        tx.commit();
        accounts = conn->scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s).toInt();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    int accounts = 0;
};

AccountPickerBenchSetup& setup()
{
    static AccountPickerBenchSetup s;
    return s;
}

engine::ResultSet treeRows()
{
    const auto s = server::accounts::accountTreeStatement(u"5001"_s);
    return setup().conn->query(s.sql, s.params);
}

// The tree opening: its statement and the model built over the rows.
void BM_AccountTreeOpen(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        accounts::AccountTreeModel model;
        model.setRows(treeRows());
        if (model.accountCount() < 30000)
            state.SkipWithError("too few accounts");
        benchmark::DoNotOptimize(model.displayCount());
    }
    state.counters["accounts"] = setup().accounts;
}
BENCHMARK(BM_AccountTreeOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AccountTreeModelOnly(benchmark::State& state)
{
    const engine::ResultSet rows = treeRows();
    for (auto _ : state) {
        accounts::AccountTreeModel model;
        model.setRows(rows);
        benchmark::DoNotOptimize(model.displayCount());
    }
}
BENCHMARK(BM_AccountTreeModelOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list view: kind, exclusions and the postable accounts with their parents' names.
void BM_AccountListOpen(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        engine::Connection& db = *setup().conn;
        const int kind = server::accounts::accountingKind(db, u"Chart_1403"_s);
        const auto s =
            server::accounts::accountListStatement(u"5001"_s, server::accounts::listExclusions(db, kind));
        const engine::ResultSet rows = db.query(s.sql, s.params);
        benchmark::DoNotOptimize(rows.rows.data());
    }
}
BENCHMARK(BM_AccountListOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The F6 name search over the whole tree (a text no account holds: every name is read) and the
// incremental code search to the last account.
void BM_AccountTreeSearch(benchmark::State& state)
{
    accounts::AccountTreeModel model;
    model.setRows(treeRows());
    const QString missing = u"ناموجود"_s;
    const QString last = u"1009001003000"_s;
    for (auto _ : state) {
        if (model.nextNameContaining(missing, -1).isValid())
            state.SkipWithError("found what is not there");
        if (!model.firstCodeStartingWith(last).isValid())
            state.SkipWithError("last account not found");
    }
}
BENCHMARK(BM_AccountTreeSearch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
