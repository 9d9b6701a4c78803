#pragma once

// A year with 50 goods in one warehouse, enough of each bought in, and a customer: what the issuing and
// the invoice editor benchmarks issue their 500-line sales into.

#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"
#include "server/invoices/InvoiceIds.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/base/Currency.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace bench
{

using namespace Qt::Literals::StringLiterals;

inline constexpr int kIssueLines = 500;
inline constexpr int kIssueGoods = 50;
inline const QString kIssueParty = u"1002000100001"_s;

inline engine::EngineConfig issueBenchConfig(engine::EngineKind kind, const QString& folder)
{
    engine::EngineConfig c;
    c.kind = kind;
    c.dataFolder = folder;
    if (kind == engine::EngineKind::Postgres) {
        c.host = qEnvironmentVariable("OUTLET_TEST_PGHOST", u"127.0.0.1"_s);
        c.port = qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT");
        c.user = qEnvironmentVariable("OUTLET_TEST_PGUSER", u"postgres"_s);
        c.password = qEnvironmentVariable("OUTLET_TEST_PGPASSWORD");
        c.database = u"postgres"_s;
    }
    return c;
}

inline QString issueGoodsCode(int i)
{
    return u"10-023-%1"_s.arg(i % kIssueGoods + 1, 8, 10, QLatin1Char('0'));
}

struct IssueBenchSetup {
    explicit IssueBenchSetup(engine::EngineKind kind, const QString& dbName = u"Bench_Issue_1403"_s)
    {
        server::registerServerModules();
        eng = engine::Engine::open(issueBenchConfig(kind, dir.filePath(u"Data"_s)));
        server::core::ensureInstallation(*eng);
        eng->createDatabase(dbName, engine::DatabaseKind::Year);
        conn = eng->connect(dbName);
        const auto call = [this](const QString& p, const engine::Params& params) {
            const int r = conn->call(p, params).returnValue;
            if (r < 0)
                qFatal("%s answered %d", qPrintable(p), r);
        };
        const auto check = [](const testsupport::GoodsCallFailure& f) {
            if (f)
                qFatal("%s", f.text().c_str());
        };
        check(testsupport::addGoodsCatalogue(*conn));
        check(testsupport::addWarehouse(*conn));
        for (int i = 0; i < kIssueGoods; ++i)
            check(testsupport::addGood(*conn, u"100"_s, u"کالا %1"_s.arg(i)));
        call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                   {u"L_Bestan"_s, 0},
                                   {u"Can_Child"_s, false},
                                   {u"ReadOnly"_s, false},
                                   {u"Acc_Code"_s, kIssueParty},
                                   {u"Acc_Name"_s, u"مشتري"_s},
                                   {u"Status"_s, QVariant()},
                                   {u"Acc_Type"_s, QVariant()}});
        // Enough stock for every sale the benchmark issues.
        const qint64 purchase = buildInvoice(1000);
        const int r = conn->call(u"Sodore_F_KH;1"_s, {{u"TmpId"_s, purchase},
                                                      {u"NuKH"_s, 1},
                                                      {u"Credit_Acc"_s, kIssueParty},
                                                      {u"NuSanad"_s, 0},
                                                      {u"NuGhabz"_s, QVariant()}})
                          .returnValue;
        if (r <= 0)
            qFatal("the opening purchase answered %d", r);
    }

    // A temporary invoice of 500 lines (or `lines`) over the 50 goods, written in one transaction.
    qint64 buildInvoice(double qty, int lines = kIssueLines)
    {
        const qint64 header = conn->call(u"New_TmpHFactor;1"_s).returnValue;
        engine::Transaction tx(*conn);
        for (int i = 0; i < lines; ++i)
            conn->exec(uR"sql(
                INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, CtrMojodi)
                VALUES (:R, :H, 'F', '100', :K, :Q, :P, :D, :T, 1))sql"_s,
                       {{u"R"_s, server::invoices::newLineRowId(*conn)},
                        {u"H"_s, header},
                        {u"K"_s, issueGoodsCode(i)},
                        {u"Q"_s, qty},
                        {u"P"_s, Currency::fromUnits(1000 + i).raw()},
                        {u"D"_s, Currency::fromUnits(i % 3).raw()},
                        {u"T"_s, Currency::fromUnits(9).raw()}});
        tx.commit();
        return header;
    }

    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
    qint64 nextNumber = 1;
};

// The year of the database `dbName` on the engine, made once per run and dropped at its end; null (the
// benchmark skipped) for PostgreSQL outside scripts/with-postgres.
inline IssueBenchSetup* issueBenchSetup(benchmark::State& state, engine::EngineKind kind,
                                        const QString& dbName)
{
    static std::map<std::pair<engine::EngineKind, QString>, std::unique_ptr<IssueBenchSetup>> setups;
    static const bool cleared = [] {
        qAddPostRoutine([] { setups.clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    if (kind == engine::EngineKind::Postgres && qEnvironmentVariableIntValue("OUTLET_TEST_PGPORT") <= 0) {
        state.SkipWithError("PostgreSQL: run under scripts/with-postgres");
        return nullptr;
    }
    auto& s = setups[{kind, dbName}];
    if (!s)
        s = std::make_unique<IssueBenchSetup>(kind, dbName);
    return s.get();
}

} // namespace bench
