// Speed of the party lists on both engines (PostgreSQL under scripts/with-postgres), over the ledger
// books' year of 1,000,000 voucher lines with 50,000 parties: every voucher's debit line of one expense
// account moved to a party's account (two lines a party) and every third voucher's line of one revenue
// account too, so most parties owe, some are square and some are owed, and the year keeps its size. Each
// list is its one call over every party: the debtors list, the credit comparison, the last turnover of
// every party and the balances by account in both modes.
#include "LedgerBenchYear.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

// Sizes the setup and the row checks alike: listYear makes parties 10000 to 59999 from it and
// spreads the vouchers over them by remainder, and the benchmarks compare their row counts with it
// or with half of it. Above 90,000 the codes 10000 + n would outgrow their five characters.
constexpr int kListParties = 50000;
const QString kListHeading = u"10040001"_s;

// Gives the shared ledger year with the list parties in it, or null when bookSetupFor has none,
// and the caller then returns without timing anything. The first call for a year adds the parties
// and later calls find them; as this runs before the timed loops, the work stays out of the
// figures.
bookbench::LedgerBenchSetup* listYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return nullptr;
    // Party 10000 comes from n = 0 and marks the setup as done. It is committed together with the
    // accounts and the moved lines, so it is never there without them. A second pass would fail on
    // the temporary table, which is still on the connection.
    if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = '10000')sql"_s).toInt() == 0) {
        engine::Transaction tx(*s->db);
        // The debtors heading the year already names (another benchmark may have set it), else ours.
        QString heading = s->db->scalar(uR"sql(SELECT MIN(Acc_Bedeh) FROM AutoCode)sql"_s).toString();
        // MIN skips nulls, so the text is empty when no row names a heading. A heading already set
        // is kept and the new accounts are hung under it.
        if (heading.isEmpty()) {
            heading = kListHeading;
            s->db->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = :H)sql"_s, {{u"H"_s, heading}});
        }
        s->db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
            SELECT CAST(:H AS VARCHAR(13)), 'بدهکاران', 3, '1004', '0'
            WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = :H))sql"_s,
                    {{u"H"_s, heading}});
        s->db->exec(uR"sql(CREATE TEMPORARY TABLE ListParties (n INT NOT NULL))sql"_s);
        // One digit from each of the five copies makes a number: 9, 9, 9, 9 and 4 give 49,999, the
        // last one below :N.
        s->db->exec(uR"sql(
            INSERT INTO ListParties (n)
            SELECT a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k
            FROM BookDigits a, BookDigits b, BookDigits c, BookDigits d, BookDigits e
            WHERE a.k + 10 * b.k + 100 * c.k + 1000 * d.k + 10000 * e.k < :N)sql"_s,
                    {{u"N"_s, kListParties}});
        // The credit runs through seven steps from 0 to 60,000,000: n = 8 gets 10,000,000, and
        // every n divisible by 7 gets 0.
        s->db->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Credit, mobile)
            SELECT CAST(10000 + n AS VARCHAR(5)), 'شخص ' || CAST(n AS VARCHAR(5)), 0, (n % 7) * 10000000,
                   '0912' || CAST(1000000 + n AS VARCHAR(7))
            FROM ListParties)sql"_s);
        // Party n owns account 1004000100000 + n, 13 digits that just fill the column. The digits
        // stay the same under another heading; P_Code alone ties the account to it.
        s->db->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
            SELECT CAST(1004000100000 + n AS VARCHAR(13)), 'شخص ' || CAST(n AS VARCHAR(5)), 4, :H, '0'
            FROM ListParties)sql"_s,
                    {{u"H"_s, heading}});
        s->db->exec(uR"sql(
            INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code)
            SELECT CAST(10000 + n AS VARCHAR(5)), CAST(1004000100000 + n AS VARCHAR(13)), :H FROM ListParties)sql"_s,
                    {{u"H"_s, heading}});
        // The remainder picks the party, so vouchers 7 and 50,007 both land on account
        // 1004000100007. It must stay below :N, or a line would point at an account that was not
        // made.
        s->db->exec(uR"sql(
            UPDATE Sanad SET Acc_Code = CAST(1004000100000 + Num % :N AS VARCHAR(13))
            WHERE Acc_Code = '50010001')sql"_s,
                    {{u"N"_s, kListParties}});
        // Uses the same remainder as the debit lines, so a voucher's revenue line meets its own
        // debit line on one party. Voucher 6 gives both to party n = 6, while voucher 7 gives only
        // the debit.
        s->db->exec(uR"sql(
            UPDATE Sanad SET Acc_Code = CAST(1004000100000 + Num % :N AS VARCHAR(13))
            WHERE Acc_Code = '40020001' AND Num % 3 = 0)sql"_s,
                    {{u"N"_s, kListParties}});
        tx.commit();
        // The planner's statistics are renewed once the moved lines are committed, since they no
        // longer describe how the lines spread over the accounts.
        s->db->exec(uR"sql(ANALYZE)sql"_s);
        bench::settleBenchYear(*s->eng, *s->db);
    }
    return s;
}

// Checks a lower bound, so other parties in the year do no harm. A call that returns no result set
// arrives here as an empty one and is reported as an error, not timed as a fast list.
void expectRows(benchmark::State& state, const engine::ResultSet& rows, int atLeast)
{
    if (rows.rowCount() < atLeast)
        state.SkipWithError("fewer rows than the parties of the list");
}

void BM_DebtorsList(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = listYear(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"List_Kind"_s, 0}, {u"RepKind"_s, u"ACC"_s}, {u"BillWithAghsat"_s, 0}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_List_Hesab"_s, p);
        // Half the parties is the floor because those who are square or owed need not appear among
        // the debtors.
        expectRows(state, r.resultSets.value(0), kListParties / 2);
    }
}
BENCHMARK_CAPTURE(BM_DebtorsList, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DebtorsList, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);

void BM_CreditComparison(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = listYear(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"List_Kind"_s, QString()}, {u"RepKind"_s, u"ACC"_s}, {u"BillWithAghsat"_s, 0}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_RepGuysCredit"_s, p);
        expectRows(state, r.resultSets.value(0), kListParties / 2);
    }
}
BENCHMARK_CAPTURE(BM_CreditComparison, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreditComparison, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_LastTurnover(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = listYear(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"List_Kind"_s, 2},  {u"CompareKind"_s, u"S"_s}, {u"CompareBy"_s, 0},
                           {u"Guy_Region"_s, 0}, {u"Guy_Group"_s, 0},        {u"Rep_Kind"_s, u"ACC"_s}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_List_Guys"_s, p);
        // Here the floor is the full 50,000: a party missing from the turnover list fails the run.
        expectRows(state, r.resultSets.value(0), kListParties);
    }
}
BENCHMARK_CAPTURE(BM_LastTurnover, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastTurnover, PostgreSQL, engine::EngineKind::Postgres)->Unit(benchmark::kMillisecond);

// The mode comes from the capture as a plain C string and is passed on as Kind. Both modes must
// answer at least one row for each party.
void BM_BalancesByAccount(benchmark::State& state, engine::EngineKind kind, const char* mode)
{
    auto* s = listYear(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"Kind"_s, QString::fromLatin1(mode)}};
    for (auto _ : state)
        expectRows(state, s->db->selectFunction(u"GuyMandeh_AllCode"_s, p), kListParties);
}
BENCHMARK_CAPTURE(BM_BalancesByAccount, SQLite_detailed, engine::EngineKind::Sqlite, "D")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BalancesByAccount, SQLite_summary, engine::EngineKind::Sqlite, "S")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BalancesByAccount, PostgreSQL_detailed, engine::EngineKind::Postgres, "D")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BalancesByAccount, PostgreSQL_summary, engine::EngineKind::Postgres, "S")
    ->Unit(benchmark::kMillisecond);

} // namespace
