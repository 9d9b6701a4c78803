#pragma once

// A year with 50 goods in one warehouse, enough of each bought in, and a customer: what the issuing and
// the invoice editor benchmarks issue their 500-line sales into.

#include "BenchYear.h"

#include "server/invoices/InvoiceIds.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/Currency.h"

namespace bench
{

using namespace Qt::Literals::StringLiterals;

inline constexpr int kIssueLines = 500;
inline constexpr int kIssueGoods = 50;
inline const QString kIssueParty = u"1002000100001"_s;

inline QString issueGoodsCode(int i, int goods = kIssueGoods)
{
    return u"10-023-%1"_s.arg(i % goods + 1, 8, 10, QLatin1Char('0'));
}

// A temporary invoice of `lines` lines on `conn`, line i of the goods numbered first + i % goods, written
// in one transaction.
inline qint64 buildBenchInvoice(engine::Connection& conn, double qty, int lines, int first = 0,
                                int goods = kIssueGoods)
{
    const qint64 header = conn.call(u"New_TmpHFactor;1"_s).returnValue;
    engine::Transaction tx(conn);
    for (int i = 0; i < lines; ++i)
        conn.exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax, CtrMojodi)
            VALUES (:R, :H, 'F', '100', :K, :Q, :P, :D, :T, 1))sql"_s,
                  {{u"R"_s, server::invoices::newLineRowId(conn)},
                   {u"H"_s, header},
                   {u"K"_s, issueGoodsCode(first + i % goods, 1 << 30)},
                   {u"Q"_s, qty},
                   {u"P"_s, Currency::fromUnits(1000 + i).raw()},
                   {u"D"_s, Currency::fromUnits(i % 3).raw()},
                   {u"T"_s, Currency::fromUnits(9).raw()}});
    tx.commit();
    return header;
}

struct IssueBenchSetup : BenchYear {
    // `goods` goods, each bought in 10,000 at once.
    explicit IssueBenchSetup(engine::EngineKind kind, const QString& dbName = u"Bench_Issue_1403"_s,
                             int goods = kIssueGoods)
        : BenchYear(kind, dbName), goodsCount(goods)
    {
        const auto check = [](const testsupport::GoodsCallFailure& f) {
            if (f)
                qFatal("%s", f.text().c_str());
        };
        check(testsupport::addGoodsCatalogue(*conn));
        check(testsupport::addWarehouse(*conn));
        for (int i = 0; i < goods; ++i)
            check(testsupport::addGood(*conn, u"100"_s, u"کالا %1"_s.arg(i)));
        addBenchAccount(*conn, kIssueParty, u"مشتري"_s);
        // Enough stock for every sale the benchmark issues.
        const qint64 purchase = buildBenchInvoice(*conn, 10000, goods, 0, goods);
        const int r = conn->call(u"Sodore_F_KH;1"_s, {{u"TmpId"_s, purchase},
                                                      {u"NuKH"_s, 1},
                                                      {u"Credit_Acc"_s, kIssueParty},
                                                      {u"NuSanad"_s, 0},
                                                      {u"NuGhabz"_s, QVariant()}})
                          .returnValue;
        if (r <= 0)
            qFatal("the opening purchase answered %d", r);
    }

    // A temporary invoice of 500 lines (or `lines`) over the first 50 goods.
    qint64 buildInvoice(double qty, int lines = kIssueLines) { return buildBenchInvoice(*conn, qty, lines); }

    int goodsCount = kIssueGoods;
    qint64 nextNumber = 1;
};

// The accounts an expense invoice needs besides the seed chart's (goods consumption, the profit and loss
// summary), set as the year's.
inline void addExpenseAccounts(engine::Connection& conn)
{
    addBenchAccount(conn, u"50010012"_s, u"مصرف کالا"_s);
    addBenchAccount(conn, u"30010002"_s, u"خلاصه سود و زيان"_s);
    conn.exec(u"UPDATE AutoHesab SET Acc_Hesabe_Masraf = '50010012'"_s);
    conn.exec(u"UPDATE AutoCode SET AccCodeLAP = '30010002'"_s);
}

// The issuing procedures the benchmarks time, on a temporary invoice `tmp` given the number `number`:
// a sale to the bench customer, an internal-use invoice into the consumption account. The voucher's number
// (above 0) or the procedure's refusal.
inline int issueBenchSale(engine::Connection& conn, qint64 tmp, qint64 number)
{
    return conn
        .call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                   {u"NuFO"_s, number},
                                   {u"Debit_Acc"_s, kIssueParty},
                                   {u"NuSanad"_s, 0},
                                   {u"NuGhabz"_s, QVariant()}})
        .returnValue;
}

inline int issueBenchExpense(engine::Connection& conn, qint64 tmp, qint64 number)
{
    return conn
        .call(u"Sodore_Fz_Masraf;1"_s, {{u"TmpId"_s, tmp},
                                        {u"NuFz"_s, number},
                                        {u"Acc_Haz_MAsraf"_s, QVariant()},
                                        {u"ExpenseCenter"_s, QVariant()},
                                        {u"NuSanad"_s, 0},
                                        {u"NuGhabz"_s, 0}})
        .returnValue;
}

using IssueCall = int (*)(engine::Connection& conn, qint64 tmp, qint64 number);

// One invoice of 500 lines issued an iteration by `issue`, the temporary invoice built and numbered
// outside the timing; the voucher in summary or line by line (`Options.Collaps`).
inline void timeIssues(benchmark::State& state, IssueBenchSetup& s, bool summary, IssueCall issue,
                       const char* refused)
{
    s.conn->exec(uR"sql(UPDATE Options SET Collaps = :C)sql"_s, {{u"C"_s, summary ? 1 : 0}});
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 tmp = s.buildInvoice(1);
        const qint64 number = s.nextNumber++;
        state.ResumeTiming();
        if (issue(*s.conn, tmp, number) <= 0)
            state.SkipWithError(refused);
    }
}

// The year of the database `dbName` on the engine, made once per run and dropped at its end; null (the
// benchmark skipped) for PostgreSQL outside scripts/with-postgres.
inline IssueBenchSetup* issueBenchSetup(benchmark::State& state, engine::EngineKind kind,
                                        const QString& dbName)
{
    return benchSetupOnce<IssueBenchSetup>(state, kind, dbName,
                                           [&] { return std::make_unique<IssueBenchSetup>(kind, dbName); });
}

} // namespace bench
