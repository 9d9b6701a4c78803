// Speed of the bulk SMS form's purchase criteria over a year of 200,000 sale invoice lines (50,000
// invoices of four lines, one a day per party in turn) and 20,000 parties with a mobile, each with its
// account, as the form computes them:
// - criterion 3: the 100 largest buyers of the year between two amounts (the totals by party account,
//   summed per party);
// - criterion 5: the buyers of one of 400 items with at least one bought.

#include "BenchYear.h"

#include "base/Currency.h"
#include "server/engine/Connection.h"
#include "sms/BulkSmsLists.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Invoices go to parties in turn, so 50,000 over 20,000 gives the first 10,000 parties three each
// and the others two. Changing these sizes also changes the row counts the benchmarks expect.
constexpr int kParties = 20000;
constexpr int kInvoices = 50000;
constexpr int kLinesPerInvoice = 4;
constexpr int kItems = 400;

QString solarDay(int day)
{
    // 1403: six months of 31 days, then 30.
    int month = 1;
    // Day 186 uses up six months of 31 and becomes 1403/07/01; day 364 leaves 28 in month 12 and
    // becomes 1403/12/29. Day 365 starts again at 1403/01/01. The argument must not be negative.
    int left = day % 365;
    while (left >= (month <= 6 ? 31 : 30)) {
        left -= month <= 6 ? 31 : 30;
        ++month;
    }
    // Zero padding gives all dates the same width, so comparing them as text follows the calendar.
    return u"1403/%1/%2"_s.arg(month, 2, 10, u'0').arg(left + 1, 2, 10, u'0');
}

std::unique_ptr<bench::BenchYear> makeYear(engine::EngineKind kind)
{
    auto y = std::make_unique<bench::BenchYear>(kind, u"Sms_1403"_s);
    engine::Connection& c = *y->conn;
    // One transaction spans the roughly 290,000 inserts; committing each row would make the set-up
    // far slower.
    engine::Transaction t(c);
    c.exec(u"INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Kala) VALUES (1, 'a', 'ALL', 'ALL')"_s);
    c.exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد')"_s);
    c.exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'گروه', '0', 1)"_s);
    c.exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10001', 'زير گروه', '10', 2)"_s);
    c.exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('1', 'انبار')"_s);
    for (int i = 0; i < kItems; ++i)
        c.execInOrder(u"INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:v1, :v2, '10001', 1)"_s,
                      {u"K%1"_s.arg(i), u"کالا %1"_s.arg(i)});
    for (int i = 0; i < kParties; ++i) {
        // Codes run from 100000 to 119999. The account is the code with an A in front, and the
        // invoices rebuild that same text to reach their party.
        const QString code = QString::number(100000 + i);
        c.execInOrder(u"INSERT INTO Guys (Guy_Code, G_Name, mobile) VALUES (:v1, :v2, :v3)"_s,
                      {code, u"شخص %1"_s.arg(i), u"0912%1"_s.arg(i, 7, 10, u'0')});
        c.execInOrder(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:v1, :v2)"_s, {code, u"A"_s + code});
    }
    qint64 row = 0;
    for (int i = 0; i < kInvoices; ++i) {
        // The product i * 7919 stays below 396 million and fits an int. Amounts range from 1,000
        // to 500,999 units, so three invoices total at most 1,502,997.
        c.execInOrder(
            u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice) VALUES (:v1, :v2, :v3, :v4, :v5)"_s,
            {i + 1, i + 1, solarDay(i % 365), u"A%1"_s.arg(100000 + i % kParties),
             Currency::fromUnits(1000 + (i * 7919) % 500000).raw()});
        // Offsets 0, 97, 194 and 291 differ modulo 400, so an invoice never repeats an item.
        // Quantities run from 1 to 5.
        for (int l = 0; l < kLinesPerInvoice; ++l)
            c.execInOrder(
                u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (:v1, :v2, '1', :v3, :v4)"_s,
                {++row, i + 1, u"K%1"_s.arg((i + l * 97) % kItems), 1 + (i + l) % 5});
    }
    t.commit();
    return y;
}

void run(benchmark::State& state, engine::EngineKind kind, const sms::BulkSmsQuery& q, int least, int most)
{
    // Both criteria use the same name and therefore the same loaded year.
    auto* y = bench::benchSetupOnce<bench::BenchYear>(state, kind, u"bulk-sms"_s,
                                                      [kind] { return makeYear(kind); });
    if (!y)
        return;
    qint64 rows = 0;
    for (auto _ : state)
        rows = sms::bulkSmsRows(*y->conn, q).rowCount();
    // Checked after the loop, so it costs no measured time. A count outside the bounds turns the
    // result into an error.
    if (rows < least || rows > most)
        state.SkipWithError(qPrintable(u"%1 rows"_s.arg(rows)));
    state.counters["rows"] = double(rows);
}

sms::BulkSmsQuery yearQuery(int criterion)
{
    sms::BulkSmsQuery q;
    q.criterion = criterion;
    // User 1 is the one makeYear inserts, with 'ALL' for parties and goods. The two dates are the
    // first and last that solarDay produces.
    q.userCode = u"1"_s;
    q.from = u"1403/01/01"_s;
    q.to = u"1403/12/29"_s;
    return q;
}

void BM_BulkSmsLargestBuyers(benchmark::State& state, engine::EngineKind kind)
{
    sms::BulkSmsQuery q = yearQuery(3);
    q.minAmount = 1;
    q.maxAmount = 2000000;
    q.count = 100;
    // Equal bounds demand exactly the 100 rows asked for.
    run(state, kind, q, 100, 100);
}
BENCHMARK_CAPTURE(BM_BulkSmsLargestBuyers, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
// Wall-clock time matters here: the server works in another process, whose effort this process's
// CPU time would miss.
BENCHMARK_CAPTURE(BM_BulkSmsLargestBuyers, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_BulkSmsItemBuyers(benchmark::State& state, engine::EngineKind kind)
{
    sms::BulkSmsQuery q = yearQuery(5);
    q.item = u"K7"_s;
    q.leastQty = 1;
    // K7 is on invoices whose index modulo 400 is 7, 116, 213 or 310. As 400 divides 20,000, these
    // belong to 4 × 50 = 200 parties, well within the bounds.
    run(state, kind, q, 100, kParties);
}
BENCHMARK_CAPTURE(BM_BulkSmsItemBuyers, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BulkSmsItemBuyers, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
