// Speed of the shift-closing dashboard over a shift of 5,000 counter sales at 20 stations (it refreshes every
// 30 s on the interface's thread), and of settling a station of 1,000 sales paid in cash (the receipt
// issued, the invoices marked paid), on both engines. The rows are written set-based outside the timing.
#include "IssueBenchSetup.h"

#include "server/pos/ShiftClosing.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using bench::IssueBenchSetup;
using bench::kIssueParty;

const QString kClosingCashier = u"1002000100002"_s;
const QString kClosingBox = u"1002000100003"_s;

// Shift `shift`: `sales` sales spread over `stations` stations, numbered from `first`, each paid in full in
// cash into the box and posted when issued.
void writeShift(engine::Connection& c, int shift, qint64 first, int sales, int stations)
{
    c.exec(
        uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate) VALUES (:S, :S, '2025-04-01 00:00:00'))sql"_s,
        {{u"S"_s, shift}});
    const QString numbers = bench::benchNumbers();
    c.exec(numbers + uR"sql(
        INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
            Debit_AccCode, SumPrice, Tot_Price, Tot_Vajh, WithSaveSanadForosh, S_A_Num)
        SELECT :First + n, :First + n, :First + n, '2025-04-01 10:00:00', '1404/01/12', :First + n, :S,
            CAST(1 + n % :Stations AS VARCHAR(10)), '1', :P, 10000000, 10000000, 10000000, 1, 1 FROM N)sql"_s,
           {{u"Count"_s, sales},
            {u"First"_s, first},
            {u"S"_s, shift},
            {u"Stations"_s, stations},
            {u"P"_s, kIssueParty}});
    c.exec(numbers + uR"sql(
        INSERT INTO Pos_Vajh (PV_RowID, R_Id, PV_kind, PV_Price, PV_DtAcc) SELECT :First + n, :First + n, 0, 10000000, :B FROM N)sql"_s,
           {{u"Count"_s, sales}, {u"First"_s, first}, {u"B"_s, kClosingBox}});
}

IssueBenchSetup* closingSetupFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<IssueBenchSetup>(state, kind, u"Bench_Closing_1403"_s, [kind] {
        auto s = std::make_unique<IssueBenchSetup>(kind, u"Bench_Closing_1403"_s);
        for (const QString& code : {kClosingCashier, kClosingBox})
            bench::addBenchAccount(*s->conn, code, u"صندوق"_s);
        bench::addBenchCashier(*s->conn, kClosingCashier);
        for (int i = 1; i <= 20; ++i)
            s->conn->exec(
                uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES (:C, :N, :P))sql"_s,
                {{u"C"_s, QString::number(i)}, {u"N"_s, u"ايستگاه %1"_s.arg(i)}, {u"P"_s, u"pc%1"_s.arg(i)}});
        writeShift(*s->conn, 1, 1, 5000, 20);
        bench::analyzeOnPostgres(*s->conn, kind, {"H_Tillery", "Pos_Vajh", "Pos_BVajh", "Pos_ShiftD"});
        return s;
    });
}

void BM_ShiftDashboard(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = closingSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const engine::ResultSet rows = s->conn->query(server::pos::shiftDashboardSql(), {{u"S"_s, 1}});
        if (rows.rowCount() != 20)
            state.SkipWithError("the dashboard lost a station");
    }
}
BENCHMARK_CAPTURE(BM_ShiftDashboard, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ShiftDashboard, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_SettleStation(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = closingSetupFor(state, kind);
    if (!s)
        return;
    int shift = 100;
    for (auto _ : state) {
        state.PauseTiming();
        ++shift;
        writeShift(*s->conn, shift, qint64(shift) * 10000, 1000, 1);
        s->conn->call(u"Close_Cash;1"_s,
                      {{u"PSh_ID"_s, shift}, {u"Chr_Code"_s, u"1"_s}, {u"Ch_Code"_s, u"1"_s}});
        s->conn->exec(
            uR"sql(UPDATE Pos_ShiftVajh SET ChrRealVajh = SysFinalValue, DiffValue = 0 WHERE PSh_HID = :S)sql"_s,
            {{u"S"_s, shift}});
        state.ResumeTiming();
        const int r = s->conn
                          ->call(u"GetPosVajh;1"_s, {{u"Ch_Code"_s, u"1"_s},
                                                     {u"Chr_Code"_s, u"1"_s},
                                                     {u"PSH_ID"_s, shift},
                                                     {u"Sg_Nu_Sanad"_s, 0}})
                          .returnValue;
        if (r != server::pos::PosVajhSettled)
            state.SkipWithError("the settlement was refused");
    }
}
BENCHMARK_CAPTURE(BM_SettleStation, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SettleStation, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
