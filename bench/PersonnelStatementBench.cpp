// Speed of the personnel statement and of the detailed party statement on both engines (PostgreSQL under
// scripts/with-postgres), over the ledger books' year of 1,000,000 voucher lines:
// - the personnel statement's one call for an employee holding 50,000 of the lines (every other voucher's
//   line of one expense account moved to the employee's salaries-payable account, so the year keeps its
//   size); target: under 0.3 s on SQLite, the ledger books' target;
// - the detailed statement of a party with 5,000 issued sales of 20 goods lines each over the year
//   (105,000 rows); target: well under two seconds.
#include "LedgerBenchYear.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

const QString kEmployeeAccount = u"2003000100001"_s;
const QString kSalaryHeading = u"20030001"_s;
constexpr int kEmployeeLines = kBookVouchers / 2;
const QString kDetailAccount = u"1003000100001"_s;
const QString kDetailHeading = u"10030001"_s;
constexpr int kInvoices = kBookVouchers / 20;
constexpr int kGoodsLines = 20;

bookbench::LedgerBenchSetup* personnelYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return nullptr;
    if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = 'E1')sql"_s).toInt() == 0) {
        engine::Transaction tx(*s->db);
        s->db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES ('E1', 'کارمند'))sql"_s);
        s->db->exec(
            uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('E1', :H, :A))sql"_s,
            {{u"A"_s, kEmployeeAccount}, {u"H"_s, kSalaryHeading}});
        s->db->exec(uR"sql(UPDATE AutoCode SET Acc_HoghooghPardakti = :H)sql"_s, {{u"H"_s, kSalaryHeading}});
        s->db->exec(uR"sql(UPDATE Sanad SET Acc_Code = :A WHERE Acc_Code = '60010001' AND Num % 2 = 1)sql"_s,
                    {{u"A"_s, kEmployeeAccount}});
        tx.commit();
        s->db->exec(uR"sql(ANALYZE)sql"_s);
    }
    return s;
}

void BM_PersonnelStatementOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = personnelYear(state, kind);
    if (!s)
        return;
    const engine::Params p{
        {u"PCode"_s, u"E1"_s}, {u"AzDate"_s, QDate(2024, 3, 20)}, {u"TaDate"_s, QDate(2025, 3, 20)},
        {u"SKind"_s, 0},       {u"SearchText"_s, QVariant()},     {u"SearchPrice"_s, QVariant()}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_BillPersonnel"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kEmployeeLines)
            state.SkipWithError("not every line of the employee");
    }
}
BENCHMARK_CAPTURE(BM_PersonnelStatementOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PersonnelStatementOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

bookbench::LedgerBenchSetup* invoiceYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return nullptr;
    if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = 'D1')sql"_s).toInt() == 0) {
        engine::Transaction tx(*s->db);
        s->db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('D1', 'خريدار', 0))sql"_s);
        s->db->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('D1', :A, :H))sql"_s,
                    {{u"A"_s, kDetailAccount}, {u"H"_s, kDetailHeading}});
        s->db->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = :H)sql"_s, {{u"H"_s, kDetailHeading}});
        if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = 'B1')sql"_s).toInt() == 0)
            s->db->exec(
                uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('B1', 'گروه خريدار', 1))sql"_s);
        if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = 901)sql"_s).toInt() == 0)
            s->db->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (901, 'عدد خريدار'))sql"_s);
        s->db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('B1', 'انبار خريدار'))sql"_s);
        s->db->exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('BK1', 'کالاي خريدار', 'B1', 901))sql"_s);
        // One sale in every twentieth voucher: its debit line of one account becomes the party's, linked.
        // The invoices are numbered from 500,000 on: the books year is shared by the run's benchmarks, and
        // others (the monthly comparisons) number theirs from 1.
        s->db->exec(
            uR"sql(INSERT INTO LinkNumber (NuFO) SELECT A_Num + 500000 FROM HeadS WHERE A_Num % 20 = 3)sql"_s);
        s->db->exec(uR"sql(
            UPDATE Sanad SET Acc_Code = :A,
                Act_Code = (SELECT L.LinkId FROM LinkNumber L WHERE L.NuFO = Sanad.Num + 500000)
            WHERE Acc_Code = '50010001' AND Num % 20 = 3)sql"_s,
                    {{u"A"_s, kDetailAccount}});
        s->db->exec(uR"sql(
            INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode)
            SELECT A_Num + 500000, A_Num + 500000, User_FDate, :A FROM HeadS WHERE A_Num % 20 = 3)sql"_s,
                    {{u"A"_s, kDetailAccount}});
        s->db->exec(uR"sql(
            INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO)
            SELECT H.Id_FO * 20 + B.k, H.Id_FO, 'B1', 'BK1', 1, 10000
            FROM H_FO H, (SELECT a.k + 10 * b.k AS k FROM BookDigits a, BookDigits b WHERE a.k + 10 * b.k < 20) B
            WHERE H.Debit_AccCode = :A)sql"_s,
                    {{u"A"_s, kDetailAccount}});
        tx.commit();
        s->db->exec(uR"sql(ANALYZE)sql"_s);
    }
    return s;
}

void BM_DetailedPartyStatementOfTheYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = invoiceYear(state, kind);
    if (!s)
        return;
    const engine::Params p{
        {u"G_Code"_s, u"D1"_s}, {u"AzDate"_s, QDate(2024, 3, 20)}, {u"TaDate"_s, QDate(2025, 3, 20)}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"RepBillGuys3"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kInvoices * (kGoodsLines + 1))
            state.SkipWithError("not every line and goods line of the party");
    }
}
BENCHMARK_CAPTURE(BM_DetailedPartyStatementOfTheYear, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetailedPartyStatementOfTheYear, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
