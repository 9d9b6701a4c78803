// Speed of the received cheques form and of status-change documents on both engines:
// - the in-hand list read by the form's range over 50,000 received cheques of 200 parties, each a chain of
//   three state rows (in hand, in collection, then in hand again for one in five, collected for the rest):
//   150,000 rows, 10,000 in hand;
// - a document of 500 cheques cashed into a cash box issued: 500 chain moves, the document's rows and its
//   1,000 voucher lines through the document-posting routine in one transaction. The receipt that brings
//   the cheques in and the temporary document are built outside the timing.
#include "BenchYear.h"

#include "treasury/UCheqeDaryaftee.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"

#include "server/engine/Engine.h"
#include "server/treasury/ChequeChain.h"

#include "base/Currency.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kChequeDocCheques = 50000;
constexpr int kChequeDocParties = 200;
constexpr int kChequeDocLines = 500;
const QString kChequeDocDb = u"Cheques_1403"_s;
const QString kChequeDocBox = u"1001000100001"_s;
const QString kChequeDocReceived = u"1002000200001"_s; // received cheques, seeded

QString chequeDocParty(int p)
{
    return u"10020001%1"_s.arg(10001 + p);
}

struct ChequeDocBenchSetup : bench::BenchYear {
    explicit ChequeDocBenchSetup(engine::EngineKind kind) : BenchYear(kind, kChequeDocDb)
    {
        bench::addBenchAccount(*conn, kChequeDocBox, u"صندوق"_s);
        for (int p = 0; p < kChequeDocParties; ++p)
            bench::addBenchAccount(*conn, chequeDocParty(p), u"مشتري %1"_s.arg(p));
        conn->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Daramad, Vi_Hazineh, Vi_Guys, Vi_Acc)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL'))sql"_s);
        addChains();

        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(eng.get());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->ThisYearIsFirst = true;
        dm0->ThisYearIsActive = true;
        dm0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime(0, 0));
        dm0->EndYearDate = QDateTime(QDate::currentDate().addDays(10), QTime(0, 0));
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(eng.get());
        dm1->MSConnection1->setDatabase(kChequeDocDb);
        dm1->MSConnection1->connect();
        dm2 = std::make_unique<TFDM2>();
    }
    void activate()
    {
        FDM0 = dm0.get();
        FDM1 = dm1.get();
        FDM2 = dm2.get();
        CurrentUserCode = u"1"_s;
        CurrentAccess = ResetAccessRecord();
        CurrentAccess.F_D_Cheqe = true;
    }

    // The chains are written in one statement into the fresh table, so the rows' ids are known: chain i's
    // rows are 3i-2, 3i-1 and 3i. The check afterwards refuses a setup where that did not hold.
    void addChains()
    {
        conn->exec(uR"sql(
            INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, FS_AutoId, PS_AutoId, Ch_No, Ch_Date,
                               Ch_ShDate, Ch_Price, Ch_Desc, Ch_SeAcc, Ch_DtAcc, Ch_Jary)
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :Count),
                 k(s) AS (SELECT 0 UNION ALL SELECT s + 1 FROM k WHERE s < 2)
            SELECT 3 * i - 2, 0,
                   CASE WHEN s = 0 THEN 0 WHEN s = 1 THEN 1 WHEN i % 5 = 0 THEN 0 ELSE 3 END,
                   CASE WHEN s = 2 THEN 1 ELSE 0 END,
                   CASE WHEN s = 0 THEN 0 ELSE 3 * i - 2 END,
                   CASE WHEN s = 0 THEN 0 ELSE 3 * i - 3 + s END,
                   'N' || i, '2025-04-01 00:00:00', '1404/01/' || (10 + i % 19), 10000 * i, 'چک',
                   CASE WHEN s = 1 THEN '1002000300001' ELSE '10020001' || (10001 + i % 200) END,
                   CASE WHEN s = 1 THEN '1002000300001' ELSE :Received END, '11/' || i
            FROM n CROSS JOIN k
            ORDER BY i, s)sql"_s,
                   {{u"Count"_s, kChequeDocCheques}, {u"Received"_s, kChequeDocReceived}});
        const qint64 wrong = conn->scalar(uR"sql(
            SELECT COUNT(*) FROM Cheqe C
            WHERE C.Ch_Chain <> 3 * ((C.Ch_AutoId + 2) / 3) - 2)sql"_s)
                                 .toLongLong();
        if (wrong != 0)
            qFatal("%lld cheque rows are not where their chain expects them", wrong);
    }

    // A receipt of 500 cheques from one party, issued; the cheques' rows.
    QList<qint64> receiveCheques()
    {
        const qint64 tmp = conn->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        for (int i = 0; i < kChequeDocLines; ++i) {
            const int r = conn->call(u"N_TmpVajh_Record;1"_s,
                                     {{u"V_Id"_s, tmp},
                                      {u"V_kind"_s, u"1"_s},
                                      {u"V_No"_s, QString::number(500000 + ++m_receivedNo)},
                                      {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(10000 * (i + 1)))},
                                      {u"V_Date"_s, QDateTime(QDate(2025, 4, 1), QTime(0, 0))},
                                      {u"V_Desc"_s, u"رديف"_s},
                                      {u"Se_Acc"_s, chequeDocParty(0)},
                                      {u"Dt_Acc"_s, kChequeDocReceived},
                                      {u"Ch_Jary"_s, u"11/2"_s}})
                              .returnValue;
            if (r != 1)
                qFatal("N_TmpVajh_Record answered %d", r);
        }
        conn->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, chequeDocParty(0)}});
        const auto issued = conn->call(u"Sodore_vajh_Daryaftee;1"_s,
                                       {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
        if (issued.returnValue != 1)
            qFatal("the receipt was refused: %d", issued.returnValue);
        QList<qint64> rows;
        const auto r = conn->query(uR"sql(
            SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE H.Nu_Vajh = :N AND H.Type_Vajh = 0 ORDER BY D.Ch_AutoId)sql"_s,
                                   {{u"N"_s, issued.output(u"Nu_Vajh"_s)}});
        for (const auto& row : r.rows)
            rows << row[0].toLongLong();
        return rows;
    }
    // The temporary document cashing every cheque into the cash box.
    qint64 cashingDocument(const QList<qint64>& cheques)
    {
        const qint64 doc =
            conn->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, 1}}).returnValue;
        for (qint64 row : cheques) {
            const int r =
                conn->call(u"N_TmpCsc_Record;1"_s, {{u"CscID"_s, doc},
                                                    {u"ch_AutoId"_s, double(row)},
                                                    {u"New_Status"_s, server::treasury::ChequeCashed},
                                                    {u"Ch_DtAccCode"_s, kChequeDocBox},
                                                    {u"ch_CSC_Note"_s, u"نقد"_s},
                                                    {u"CscCostPrice"_s, QVariant()},
                                                    {u"CscCostDesc"_s, QVariant()},
                                                    {u"CscCostAcc"_s, QVariant()}})
                    .returnValue;
            if (r != 1)
                qFatal("N_TmpCsc_Record answered %d", r);
        }
        return doc;
    }

    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    int m_receivedNo = 0;
};

ChequeDocBenchSetup* chequeDocSetup(benchmark::State& state, engine::EngineKind kind)
{
    // Kept to the end of the process: the engines must not be torn down after Qt's own statics. The form
    // reads the global data modules, so the setup in use puts its own there.
    static auto* setups = new std::map<engine::EngineKind, std::unique_ptr<ChequeDocBenchSetup>>;
    if (!bench::benchEngineReady(state, kind))
        return nullptr;
    auto& s = (*setups)[kind];
    if (!s)
        s = std::make_unique<ChequeDocBenchSetup>(kind);
    s->activate();
    return s.get();
}

// The received cheques form's in-hand list read again by its range (the form built once).
void BM_ChequeFormInHandList(benchmark::State& state, engine::EngineKind kind)
{
    if (!chequeDocSetup(state, kind))
        return;
    treasury::TFCheqeDaryaftee form;
    for (auto _ : state) {
        form.RunRange();
        if (form.List->rowCount() < kChequeDocCheques / 5)
            state.SkipWithError("the in-hand list is short");
    }
    state.counters["rows"] = form.List->rowCount();
    form.CloseQuery();
}
BENCHMARK_CAPTURE(BM_ChequeFormInHandList, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ChequeFormInHandList, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A status-change document of 500 received cheques cashed into the cash box, issued.
void BM_IssueChequeDocumentOf500(benchmark::State& state, engine::EngineKind kind)
{
    auto* s = chequeDocSetup(state, kind);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 doc = s->cashingDocument(s->receiveCheques());
        state.ResumeTiming();
        const int r =
            s->conn
                ->call(u"Sodore_Csc_Daryaftee;1"_s,
                       {{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}, {u"CscD_Kind"_s, 0}})
                .returnValue;
        if (r != 1)
            state.SkipWithError("the document was refused");
    }
}
BENCHMARK_CAPTURE(BM_IssueChequeDocumentOf500, SQLite, engine::EngineKind::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_IssueChequeDocumentOf500, PostgreSQL, engine::EngineKind::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
