// Speed of the party statement on both engines (PostgreSQL under scripts/with-postgres), over the ledger
// books' year of 1,000,000 voucher lines, with a party holding 50,000 of them (every other voucher's line
// of one expense account moved to the party's account, so the year keeps its size):
// - the statement's one call (rows with documents and running balance, opening, totals) over the year,
//   with the party's heading accounts and with every account of the party;
// - the form: from the options' accept to a filled grid with its opening and totals.
#include "LedgerBenchYear.h"

#include <QLabel>
#include <QLineEdit>

#include "core/data/TMSConnection.h"
#include "finreports/URepSoratHesabGuys.h"

using namespace Qt::Literals::StringLiterals;
using namespace bookbench;

namespace
{

const QString kPartyAccount = u"2002000100001"_s;
const QString kPartyHeading = u"20020001"_s;
constexpr int kPartyLines = kBookVouchers / 2;

bookbench::LedgerBenchSetup* partyYear(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = bookSetupFor(state, kind);
    if (!s)
        return nullptr;
    if (s->db->scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = 'P1')sql"_s).toInt() == 0) {
        engine::Transaction tx(*s->db);
        s->db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('P1', 'طرف حساب', 1))sql"_s);
        s->db->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('P1', :A, :H))sql"_s,
                    {{u"A"_s, kPartyAccount}, {u"H"_s, kPartyHeading}});
        s->db->exec(uR"sql(UPDATE AutoCode SET Acc_Bestan = :H)sql"_s, {{u"H"_s, kPartyHeading}});
        s->db->exec(uR"sql(UPDATE Sanad SET Acc_Code = :A WHERE Acc_Code = '60010001' AND Num % 2 = 0)sql"_s,
                    {{u"A"_s, kPartyAccount}});
        tx.commit();
        s->db->exec(uR"sql(ANALYZE)sql"_s);
    }
    return s;
}

void BM_PartyStatementOfTheYear(benchmark::State& state, engine::EngineKind kind, const char* repKind)
{
    auto* s = partyYear(state, kind);
    if (!s)
        return;
    const engine::Params p{{u"GCode"_s, u"P1"_s},
                           {u"AzDate"_s, QDate(2024, 3, 20)},
                           {u"TaDate"_s, QDate(2025, 3, 20)},
                           {u"SKind"_s, 0},
                           {u"SearchText"_s, QVariant()},
                           {u"SearchPrice"_s, QVariant()},
                           {u"FieldKind"_s, 0},
                           {u"BillwithAghsat"_s, 0},
                           {u"VerifyKind"_s, 2},
                           {u"RepKind"_s, QString::fromLatin1(repKind)}};
    for (auto _ : state) {
        const engine::ProcResult r = s->db->call(u"usp_BillGuy"_s, p);
        if (r.resultSets.isEmpty() || r.resultSets[0].rowCount() != kPartyLines)
            state.SkipWithError("not every line of the party");
    }
}
BENCHMARK_CAPTURE(BM_PartyStatementOfTheYear, SQLite_headings, engine::EngineKind::Sqlite, "Acc")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartyStatementOfTheYear, SQLite_all_accounts, engine::EngineKind::Sqlite, "All")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartyStatementOfTheYear, PostgreSQL_headings, engine::EngineKind::Postgres, "Acc")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartyStatementOfTheYear, PostgreSQL_all_accounts, engine::EngineKind::Postgres, "All")
    ->Unit(benchmark::kMillisecond);

void BM_PartyStatementFormAccept(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = partyYear(state, kind);
    if (!s)
        return;
    TMSConnection conn;
    conn.setEngine(s->eng.get());
    conn.setDatabase(u"Bench_Books_1403"_s);
    conn.connect();
    finreports::TFRepSoratHesabGugs form(&conn, u"1"_s);
    form.resize(1200, 800);
    form.show();
    form.setGuyCode(u"P1"_s);
    for (auto _ : state) {
        form.AzEdit->setText(u"1403/01/01"_s);
        form.TaEdit->setText(u"1403/12/29"_s);
        if (!form.Accept() || form.rows().rowCount() != kPartyLines)
            state.SkipWithError("the statement did not fill");
    }
}
BENCHMARK_CAPTURE(BM_PartyStatementFormAccept, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartyStatementFormAccept, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond);

} // namespace
