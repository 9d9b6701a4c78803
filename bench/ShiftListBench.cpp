// What the list of shifts sent to the head office costs over a year of an outlet: 365 shifts, each closed
// at 20 stations by their cashiers (7,300 closing records, a third not sent), the whole year listed under
// each of its three filters.
#include "BenchYear.h"

#include "outlet/forms/URepDontSendShift.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kShifts = 365;
constexpr int kStations = 20;
const QDate kFirst(2025, 3, 21);

struct ShiftListSetup : bench::BenchYear {
    explicit ShiftListSetup(engine::EngineKind kind) : BenchYear(kind, u"Bench_ShiftList_1404"_s)
    {
        engine::Transaction tx(*conn);
        for (int s = 1; s <= kStations; ++s) {
            const QString code = u"%1"_s.arg(s, 2, 10, QChar(u'0'));
            conn->exec(u"INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES (:C, :N, :C)"_s,
                       {{u"C"_s, code}, {u"N"_s, u"صندوق "_s + code}});
            conn->exec(uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass)
                VALUES (:C, 'صندوقدار', :C, :C, 'x'))sql"_s,
                       {{u"C"_s, QString::number(s)}});
        }
        for (int d = 0; d < kShifts; ++d) {
            const QString day = kFirst.addDays(d).toString(u"yyyy-MM-dd"_s);
            conn->exec(u"INSERT INTO Pos_ShiftH (PSh_ID, ShiftDate) VALUES (:Id, :D)"_s,
                       {{u"Id"_s, d + 1}, {u"D"_s, day + u" 00:00:00"_s}});
            for (int s = 1; s <= kStations; ++s)
                conn->exec(uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Tot_FO, SToCnt,
                        SToCntDate) VALUES (:Id, :C, :R, :T, :Fo, :Sent, :T))sql"_s,
                           {{u"Id"_s, d + 1},
                            {u"C"_s, u"%1"_s.arg(s, 2, 10, QChar(u'0'))},
                            {u"R"_s, QString::number(s)},
                            {u"T"_s, day + u" 22:00:00"_s},
                            {u"Fo"_s, 1000 * s},
                            {u"Sent"_s, (d + s) % 3 ? 1 : 0}});
        }
        tx.commit();
    }
};

void BM_ShiftListOfAYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bench::benchSetupOnce<ShiftListSetup>(state, kind, u"Bench_ShiftList_1404"_s,
                                                    [kind] { return std::make_unique<ShiftListSetup>(kind); });
    if (!s)
        return;
    const auto filter = outlet::ShiftSentFilter(state.range(0));
    for (auto _ : state) {
        const engine::ResultSet rows = outlet::shiftListRows(*s->conn, kFirst, kFirst.addDays(kShifts - 1), filter);
        if (rows.rowCount() == 0)
            state.SkipWithError("the year listed nothing");
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

// 0 every shift, 1 the sent records, 2 those not sent.
BENCHMARK_CAPTURE(BM_ShiftListOfAYear, SQLite, engine::EngineKind::Sqlite)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShiftListOfAYear, PostgreSQL, engine::EngineKind::Postgres)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
