// Speed of the assistant's alert counts with every alert on, over a year of an outlet: 20,000 vouchers,
// 50,000 cheques of which 20,000 went to collection, 10,000 goods in stock, 30,000 invoices with their
// settlements, 5,000 instalments, 2,000 loan instalments, 2,000 commitments and 5,000 phone-book entries.
#include "BenchYear.h"

#include "server/company/AssistantAlerts.h"
#include "server/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Spreads its rows by remainders of their running number, so each run loads the same data. Many
// dates lie close to the moment runAlerts passes as now, 2025-03-15 or 1403/12/25, so changing
// either side shifts what counts as due.
struct AlertsSetup : bench::BenchYear {
    explicit AlertsSetup(engine::EngineKind kind) : BenchYear(kind, u"Shop_1403"_s)
    {
        // Replaces %1 with a CTE that yields 1 to :Count. QString::arg reads a percent sign
        // directly before a digit as a place marker, so remainders are written with a space, as in
        // i % 1000.
        const auto fill = [this](const QString& insert, int count) {
            conn->exec(
                insert.arg(
                    u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count)"_s),
                {{u"Count"_s, count}});
        };
        // Vouchers through the year, the last fixed; one in a thousand unbalanced.
        fill(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, Fiexd, Balance, T_BEDEH, T_BESTAN)
            %1 SELECT i, i, '2024-04-01 00:00:00', CASE WHEN i % 1000 = 0 THEN 0 ELSE 1 END,
                      CASE WHEN i % 1000 = 0 THEN 0 ELSE 1 END, 1000, CASE WHEN i % 1000 = 0 THEN 900 ELSE 1000 END
            FROM n)sql"_s,
             20000);
        // Odd numbers get type 1: those ending in 1 have status 7 (5,000), the rest 8 (20,000).
        // Even ones get type 0: ending in 0 gives status 2 (5,000), in 2 gives 0 (5,000), in 4, 6
        // or 8 gives 3 (15,000). Every third cheque is dated two days after the benchmark's now.
        fill(uR"sql(INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_Price, Ch_Date)
            %1 SELECT i, i % 2, CASE WHEN i % 2 = 1 THEN (CASE WHEN i % 10 < 3 THEN 7 ELSE 8 END)
                                     ELSE (CASE WHEN i % 5 = 0 THEN 2 ELSE (CASE WHEN i % 10 < 4 THEN 0 ELSE 3 END) END) END,
                      10000, CASE WHEN i % 3 = 0 THEN '2025-03-17 00:00:00' ELSE '2024-10-01 00:00:00' END
            FROM n)sql"_s,
             50000);
        // Must follow the cheques, since it copies their ids. Ids divisible by four get no
        // ActionDate, so the count also meets NULL dates.
        conn->exec(uR"sql(INSERT INTO InFlow (Ch_AutoId, ActionType, ActionDate)
            SELECT Ch_AutoId, '1', CASE WHEN Ch_AutoId % 4 = 0 THEN NULL ELSE '2024-11-01 00:00:00' END
            FROM Cheqe WHERE Ch_Status = 2 OR Ch_AutoId % 5 = 1)sql"_s);
        // The group, unit and store come before the goods and stock rows that name their codes.
        conn->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'گروه', 1))sql"_s);
        conn->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        conn->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        fill(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) %1 SELECT 'K' || i, 'کالا ' || i, '10', 1 FROM n)sql"_s,
            10000);
        // Stock is 10 throughout. The 1,000 codes ending in 7 have a minimum of 20 and so fall
        // short; the 1,000 ending in 3 have a maximum of 5 and so exceed it.
        conn->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max)
            SELECT '100', K_Code, 10, CASE WHEN K_Code LIKE '%7' THEN 20 ELSE 0 END,
                   CASE WHEN K_Code LIKE '%3' THEN 5 ELSE 0 END FROM KalaId)sql"_s);
        // A quarter of the invoices fall due on 1403/09/01, before the benchmark's now, and half
        // on 1404/02/01, after it.
        fill(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Usance)
            %1 SELECT i, i, '1403/06/01', CASE WHEN i % 4 = 0 THEN '1403/09/01' WHEN i % 4 = 1 THEN '' ELSE '1404/02/01' END
            FROM n)sql"_s,
             30000);
        // Every third invoice is settled in full (1000 of 1000), the others by half. Of the 7,500
        // past due, 2,500 are divisible by three as well, which leaves 5,000 both late and short.
        conn->exec(uR"sql(INSERT INTO H_Fo_Liqui (Nu_Fo, Fo_Pure, Fo_Vajh)
            SELECT NuFO, 1000, CASE WHEN NuFO % 3 = 0 THEN 1000 ELSE 500 END FROM H_FO)sql"_s);
        // The instalment and loan headers must exist first, because the detail rows look up their
        // parent with MAX over the header's row id.
        conn->exec(uR"sql(INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode) VALUES (1, '00001'))sql"_s);
        conn->exec(
            uR"sql(INSERT INTO TLo_HLoan (L_Nu, L_Desc, L_Value, LenderAcc) VALUES (1, 'وام', 0, '1'))sql"_s);
        // Every tenth instalment is due one day after now. A multiple of ten is also even, so all
        // 500 of these carry 'NP'.
        fill(uR"sql(INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestStatus)
            %1 SELECT (SELECT MAX(HGh_RowID) FROM TGH_HGhest), i,
                      CASE WHEN i % 10 = 0 THEN '1403/12/26' ELSE '1404/03/01' END,
                      CASE WHEN i % 2 = 0 THEN 'NP' ELSE 'PA' END FROM n)sql"_s,
             5000);
        fill(uR"sql(INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestStatus)
            %1 SELECT (SELECT MAX(L_HRowID) FROM TLo_HLoan), i,
                      CASE WHEN i % 10 = 0 THEN '1403/12/26' ELSE '1404/03/01' END,
                      CASE WHEN i % 2 = 0 THEN 'NP' ELSE 'PA' END FROM n)sql"_s,
             2000);
        // The same pattern one day later: 200 commitments fall on 1403/12/27, all with state 'N'.
        fill(uR"sql(INSERT INTO FutureCommiment (FC_RagDate, FC_GName, CommimentDate, DoState)
            %1 SELECT '1403/01/01', 'طرف ' || i, CASE WHEN i % 10 = 0 THEN '1403/12/27' ELSE '1404/05/01' END,
                      CASE WHEN i % 2 = 0 THEN 'N' ELSE 'Y' END FROM n)sql"_s,
             2000);
        // Thirteen of the 5,000 entries (365, 730 and so on to 4745) have a birthday two days
        // after now.
        fill(uR"sql(INSERT INTO TelePhone (Name, BierthDate)
            %1 SELECT 'شخص ' || i, CASE WHEN i % 365 = 0 THEN '1990-03-17 00:00:00' ELSE '1990-08-01 00:00:00' END
            FROM n)sql"_s,
             5000);
        settings.Activate = true;
        // Walks over pointers to the bool members, so one assignment switches each on. A flag left
        // out of this list keeps its default and its alert may go unmeasured.
        for (bool server::company::XmanSettings::*f :
             {&server::company::XmanSettings::A_Fix_Sanad, &server::company::XmanSettings::A_PCheqe,
              &server::company::XmanSettings::A_DCheqe, &server::company::XmanSettings::A_Inflow,
              &server::company::XmanSettings::A_BackUp, &server::company::XmanSettings::A_AlertKalaMaxMin,
              &server::company::XmanSettings::NotBalanceSanadIsExists,
              &server::company::XmanSettings::A_NotLiquiFactor, &server::company::XmanSettings::A_GHest,
              &server::company::XmanSettings::A_Loan, &server::company::XmanSettings::A_FutureCommiment,
              &server::company::XmanSettings::A_SmsOnBD})
            settings.*f = true;
    }
    server::company::XmanSettings settings;
};

void runAlerts(benchmark::State& state, engine::EngineKind kind)
{
    // Loading the year happens here, outside the timed loop, and only on the first call for an
    // engine.
    AlertsSetup* held = bench::benchSetupOnce<AlertsSetup>(
        state, kind, u"Shop_1403"_s, [kind] { return std::make_unique<AlertsSetup>(kind); });
    if (!held)
        return;
    AlertsSetup& setup = *held;
    // A fixed clock keeps the distance to the loaded dates constant; with the real time the counts
    // would drift from day to day.
    const server::company::AlertClock clock{QDateTime(QDate(2025, 3, 15), QTime(10, 0)), QDateTime()};
    std::size_t topics = 0;
    for (auto _ : state) {
        topics = server::company::countAlerts(*setup.conn, setup.settings, clock).size();
        benchmark::DoNotOptimize(topics);
    }
    // Reports how many entries the last count returned, so a run that finds fewer topics shows up
    // beside its time.
    state.counters["topics"] = double(topics);
}

void BM_AlertCounts_Sqlite(benchmark::State& state)
{
    runAlerts(state, engine::EngineKind::Sqlite);
}
void BM_AlertCounts_Postgres(benchmark::State& state)
{
    runAlerts(state, engine::EngineKind::Postgres);
}
BENCHMARK(BM_AlertCounts_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlertCounts_Postgres)->Unit(benchmark::kMillisecond);

} // namespace
