// Speed of the monthly comparisons and of the VAT declaration on both engines (PostgreSQL under
// scripts/with-postgres), over the ledger books' year of 1,000,000 voucher lines:
// - Acc_Rep at the detail level: every account's debit and credit in each Solar month of the year;
// - MonthLy_AccCode for a subsidiary with children over the twelve months (twelve trial-balance runs);
// - Rep_CalcVAT over a year of 100,000 issued sales, each with one taxed and one untaxed line.
#include "LedgerBenchYear.h"

#include "base/Currency.h"
#include "server/finreports/MonthlyComparison.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

constexpr int kVatInvoices = 100000;

bookbench::LedgerBenchSetup* vatYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return nullptr;
    // Its own goods mark the set-up done: other benchmarks of the run add invoices to the same books year.
    if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = 'K1')sql"_s).toInt() == 0) {
        engine::Transaction tx(*s->db);
        s->db->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'گروه', 1))sql"_s);
        s->db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        s->db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        s->db->exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'کالا', '10', 1))sql"_s);
        // Dated over the year's twelve months, 28 days each.
        s->db->exec(uR"sql(
            INSERT INTO H_FO (Id_FO, NuFO, FO_Date)
            WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < :Count)
            SELECT i, i, '1403/' || SUBSTR(CAST(101 + i % 12 AS VARCHAR(3)), 2, 2) || '/'
                         || SUBSTR(CAST(101 + i % 28 AS VARCHAR(3)), 2, 2)
            FROM N)sql"_s,
                    {{u"Count"_s, kVatInvoices}});
        s->db->exec(uR"sql(
            INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Sum_FO, Tax, Duty)
            SELECT 2 * Id_FO, Id_FO, '100', 'K1', 1, 10000000, 900000, 100000 FROM H_FO WHERE Id_FO < 500000)sql"_s);
        s->db->exec(uR"sql(
            INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Sum_FO)
            SELECT 2 * Id_FO + 1, Id_FO, '100', 'K1', 1, 5000000 FROM H_FO WHERE Id_FO < 500000)sql"_s);
        tx.commit();
        s->db->exec(uR"sql(ANALYZE)sql"_s);
    }
    return s;
}

void BM_AccountMonthsAtTheDetailLevel(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const engine::ResultSet r = s->db->selectFunction(u"Acc_Rep"_s, {{u"Acc_Level"_s, 4}});
        if (r.isEmpty())
            state.SkipWithError("no accounts");
    }
}
BENCHMARK_CAPTURE(BM_AccountMonthsAtTheDetailLevel, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AccountMonthsAtTheDetailLevel, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_MonthlyBalancesOfASubsidiary(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return;
    const QString from = EncodeSolarDate(1403, 1, 1).date().toString(u"yyyy/MM/dd"_s);
    const QString to = EncodeSolarDate(1403, 12, 30).date().toString(u"yyyy/MM/dd"_s);
    for (auto _ : state) {
        const auto r = s->db->call(u"MonthLy_AccCode;1"_s, {{u"SpecialAccCodeCode"_s, QString()},
                                                            {u"ParentAccCodeCode"_s, u"10010001"_s},
                                                            {u"AzDate"_s, from},
                                                            {u"TaDate"_s, to},
                                                            {u"S_Kind"_s, 0}});
        if (r.resultSets.value(0).columns.size() != 14)
            state.SkipWithError("not twelve months");
    }
}
BENCHMARK_CAPTURE(BM_MonthlyBalancesOfASubsidiary, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthlyBalancesOfASubsidiary, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

void BM_DeclarationOfAYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = vatYear(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        const auto r = s->db->call(u"Rep_CalcVAT;1"_s, {{u"RepKind"_s, 0},
                                                        {u"AzDate"_s, EncodeSolarDate(1403, 1, 1)},
                                                        {u"TaDate"_s, EncodeSolarDate(1403, 12, 30)}});
        if (r.output(u"PriceFO_BaVat"_s).value<Currency>() != Currency::fromUnits(1000LL * kVatInvoices))
            state.SkipWithError("wrong sum");
    }
}
BENCHMARK_CAPTURE(BM_DeclarationOfAYear, SQLite, engine::EngineKind::Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeclarationOfAYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
