#pragma once

// The year the trade-report benchmarks read, built once per engine and process: 1,000 goods in one
// warehouse, 50 customers, and over the year's 365 days 100 wholesale invoices of ten lines and 100 counter
// sales of four lines a day (36,500 of each, 365,000 and 146,000 lines), the goods of a day's lines spread
// over the catalogue; the goods come from 20 makers, and 10 sales returns of three lines a day (10,950 lines)
// go back to them. Each day also holds 10 drafts of five lines (purchase proformas, sale proformas and
// sales orders in turn, every fourth converted; 3,650 drafts) and 5 expense invoices of four lines (the
// three kinds in turn, two expense accounts; 7,300 lines); each customer's account is a party's.
// Every fourth item tracks models and expiry batches: two models of its maker and three
// batches in the warehouse (their stock rows only; the notes are the benches' own). The rows are written
// set-based, day by day, outside the timing. PostgreSQL only under scripts/with-postgres.

#include "BenchGoods.h"
#include "BenchYear.h"

#include "base/SolarDate.h"

namespace tradebench
{

using namespace Qt::Literals::StringLiterals;

inline constexpr int kTradeGoods = 1000;
inline constexpr int kTradeParties = 50;
inline constexpr int kInvoicesPerDay = 100;
inline constexpr int kInvoiceLines = 10;
inline constexpr int kCounterLines = 4;
inline constexpr int kYearDays = 365;
inline constexpr int kTradeMakers = 20;
inline constexpr int kReturnsPerDay = 10;
inline constexpr int kReturnLines = 3;
inline constexpr int kDraftsPerDay = 10;
inline constexpr int kDraftLines = 5;
inline constexpr int kExpensesPerDay = 5;
inline constexpr int kExpenseLines = 4;
inline const QString kExpenseAccount = QStringLiteral("8001000100001");
inline constexpr int kVariantShare = 4; // every fourth item has models and batches
inline constexpr int kItemModels = 2;
inline constexpr int kItemBatches = 3;

// Model m of item i ("M000120" for item 12's second model).
inline QString tradeModel(int i, int m)
{
    return u"M%1%2"_s.arg(i, 5, 10, QLatin1Char('0')).arg(m);
}

inline QString tradeMaker(int i)
{
    return u"9%1"_s.arg(i % kTradeMakers + 1, 7, 10, QLatin1Char('0'));
}
inline const QDate kTradeYearStart(2024, 3, 20); // 1403/01/01

inline QString tradeParty(int i)
{
    return u"1002000100%1"_s.arg(i % kTradeParties + 1, 3, 10, QLatin1Char('0'));
}

struct TradeBenchYear : bench::BenchYear {
    explicit TradeBenchYear(engine::EngineKind kind, const QString& database = u"Bench_Trade_1403"_s)
        : bench::BenchYear(kind, database)
    {
        engine::Connection& c = *conn;
        engine::Transaction tx(c);
        bench::addGoodsGroups(c);
        c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار', 1))sql"_s);
        c.exec(uR"sql(CREATE TEMPORARY TABLE TradeGoods (I INT NOT NULL, K VARCHAR(20) NOT NULL))sql"_s);
        c.exec(uR"sql(CREATE TEMPORARY TABLE TradeParties (I INT NOT NULL, P VARCHAR(20) NOT NULL))sql"_s);
        for (int i = 0; i < kTradeMakers; ++i)
            c.exec(uR"sql(INSERT INTO Sazandeh (M_Code, SZ_Name, SZ_B_Name) VALUES (:M, :N, :B))sql"_s,
                   {{u"M"_s, tradeMaker(i)}, {u"N"_s, u"سازنده %1"_s.arg(i)}, {u"B"_s, u"نشان %1"_s.arg(i)}});
        for (int i = 0; i < kTradeGoods; ++i) {
            const engine::Params p{{u"I"_s, i},
                                   {u"K"_s, bench::goodsCode(i)},
                                   {u"N"_s, bench::goodsName(i)},
                                   {u"G"_s, bench::goodsSection(i)},
                                   {u"M"_s, tradeMaker(i)}};
            c.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code)
                          VALUES (:K, :N, :G, 1, :M))sql"_s,
                   p);
            c.exec(uR"sql(INSERT INTO TradeGoods (I, K) VALUES (:I, :K))sql"_s, p);
            if (i % kVariantShare != 0)
                continue;
            c.exec(u"UPDATE KalaId SET Model_Flag = 1, Exp_Flag = 1 WHERE K_Code = :K"_s, p);
            for (int m = 0; m < kItemModels; ++m) {
                const engine::Params mp{{u"K"_s, bench::goodsCode(i)},
                                        {u"C"_s, tradeModel(i, m)},
                                        {u"N"_s, u"طرح %1 %2"_s.arg(i).arg(m)},
                                        {u"Mk"_s, tradeMaker(i)},
                                        {u"Q"_s, 10 + m}};
                c.exec(u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES (:C, :N, :Mk)"_s, mp);
                c.exec(uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
                              VALUES ('100', :K, :C, :Q))sql"_s,
                       mp);
            }
            for (int b = 0; b < kItemBatches; ++b) {
                // Expiring over the year and the next: a share already past, a share near.
                const QDate expiry = kTradeYearStart.addDays((i * 7 + b * 150) % 700);
                c.exec(
                    uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                              VALUES ('100', :K, :B, :E, :S, :Q))sql"_s,
                    {{u"K"_s, bench::goodsCode(i)},
                     {u"B"_s, u"B%1-%2"_s.arg(i).arg(b)},
                     {u"E"_s, expiry.toString(u"yyyy-MM-dd 00:00:00"_s)},
                     {u"S"_s, DateToSolarStr(expiry)},
                     {u"Q"_s, 5 + b}});
            }
        }
        for (int i = 0; i < kTradeParties; ++i) {
            const engine::Params p{{u"I"_s, i}, {u"P"_s, tradeParty(i)}, {u"N"_s, u"مشتري %1"_s.arg(i)}};
            c.exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
                          VALUES (:P, :N, 4, '10020001', '0'))sql"_s,
                   p);
            c.exec(uR"sql(INSERT INTO TradeParties (I, P) VALUES (:I, :P))sql"_s, p);
        }
        const QString numbers = bench::benchNumbers();
        for (int day = 0; day < kYearDays; ++day) {
            const QDate d = kTradeYearStart.addDays(day);
            const qint64 first = qint64(day) * kInvoicesPerDay + 1;
            const engine::Params head{{u"Count"_s, kInvoicesPerDay},
                                      {u"First"_s, first},
                                      {u"Iso"_s, d.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s},
                                      {u"Solar"_s, DateToSolarStr(d)}};
            // Invoice n of the day: the party n % 50, a discount of 100 rials, 90 of tax, 10 of freight.
            c.exec(numbers + uR"sql(
                INSERT INTO H_FO (Id_FO, NuFO, FO_Date, FO_Time, Debit_AccCode, Note, UnTakhfif, Sum_Tax,
                    Tot_Af, Tot_Ka, Pr_Haz_Haml_FO)
                SELECT :First + n, :First + n, :Solar, :Iso, P.P, 'فاکتور عمده', 1000000, 900000, 0, 0, 100000
                FROM N JOIN TradeParties P ON P.I = n % 50)sql"_s,
                   head);
            c.exec(numbers + uR"sql(
                INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, HR_Time, Tmp_Id, Debit_AccCode,
                    R_Note, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka)
                SELECT :First + n, :First + n, n + 1, :Iso, :Solar, '10:00:00', :First + n, P.P, 'فروش خرده',
                    500000, 0, 0, 0
                FROM N JOIN TradeParties P ON P.I = (n + 25) % 50)sql"_s,
                   head);
            c.exec(numbers + uR"sql(
                INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode)
                SELECT :First + n, :First + n, :Solar, P.P FROM N JOIN TradeParties P ON P.I = n % 50)sql"_s,
                   {{u"Count"_s, kReturnsPerDay},
                    {u"First"_s, qint64(day) * kReturnsPerDay + 1},
                    {u"Solar"_s, DateToSolarStr(d)}});
            c.exec(numbers + uR"sql(
                INSERT INTO D_BFO (RowID, Id_BFO, A_Code, K_Code, K_Qty1, Price_BFO, Price_Takhfif, Sum_BFO, Tax)
                SELECT :Row + n, :First + n / :Per, '100', G.K, 1, 50000000, 0, 50000000, 0
                FROM N JOIN TradeGoods G ON G.I = (:Day * 37 + n * 11) % 1000)sql"_s,
                   {{u"Count"_s, kReturnsPerDay * kReturnLines},
                    {u"First"_s, qint64(day) * kReturnsPerDay + 1},
                    {u"Row"_s, qint64(day) * kReturnsPerDay * kReturnLines + 1},
                    {u"Per"_s, kReturnLines},
                    {u"Day"_s, day}});
            // Each invoice's lines, numbered on from the day's first: `per` to an invoice, the goods spread.
            const auto writeLines = [&](int per, const QString& insert) {
                c.exec(numbers + insert, {{u"Count"_s, kInvoicesPerDay * per},
                                          {u"First"_s, first},
                                          {u"Row"_s, qint64(day) * kInvoicesPerDay * per + 1},
                                          {u"Per"_s, per},
                                          {u"Day"_s, day}});
            };
            writeLines(kInvoiceLines, uR"sql(
                INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Price_Takhfif, Sum_FO, Tax)
                SELECT :Row + n, :First + n / :Per, '100', G.K, 2, 50000000, 0, 100000000, 9000000
                FROM N JOIN TradeGoods G ON G.I = (:Day * 131 + n * 7) % 1000)sql"_s);
            writeLines(kCounterLines, uR"sql(
                INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price,
                    Sum_Takhfif, Tax)
                SELECT :Row + n, :First + n / :Per, '100', G.K, 1, 20000000, 20000000, 0, 0
                FROM N JOIN TradeGoods G ON G.I = (:Day * 17 + n * 13) % 1000)sql"_s);
        }
        addDocuments(c);
        tx.commit();
        bench::analyzeOnPostgres(c, kind,
                                 {"H_FO", "D_FO", "H_Tillery", "D_Tillery", "H_BFO", "D_BFO", "KalaId",
                                  "Accounting_Code", "H_Draft", "D_Draft", "H_FZ", "D_FZ", "Model", "Model_Inventory",
                                  "Exp_Inventory"});
        bench::settleBenchYear(*eng, c);
    }

    void addDocuments(engine::Connection& c);
};

// The drafts and the expense invoices of every day.
inline void TradeBenchYear::addDocuments(engine::Connection& c)
{
    c.exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Status)
                  VALUES (:A, 'هزينه مصرف', 4, '80010001', '0'), (:B, 'هزينه ضايعات', 4, '80010001', '0'))sql"_s,
           {{u"A"_s, kExpenseAccount}, {u"B"_s, u"8001000100002"_s}});
    // Every customer account is a party's.
    c.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) SELECT 'B' || CAST(I AS VARCHAR(10)), 'مشتري ' || P
                  FROM TradeParties)sql"_s);
    c.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) SELECT 'B' || CAST(I AS VARCHAR(10)), P
                  FROM TradeParties)sql"_s);
    const QString numbers = bench::benchNumbers();
    for (int day = 0; day < kYearDays; ++day) {
        const QDate d = kTradeYearStart.addDays(day);
        const engine::Params head{{u"Count"_s, kDraftsPerDay},
                                  {u"First"_s, qint64(day) * kDraftsPerDay + 1},
                                  {u"Solar"_s, DateToSolarStr(d)}};
        // Draft n: kind 1 type 0, kind 1 type 1, kind 2 type 0 in turn; every fourth converted.
        c.exec(numbers + uR"sql(
            INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Draft_ShDate, Draftt_AccCode, NextStatusKind, Note)
            SELECT :First + n, CASE WHEN n % 3 = 2 THEN '2' ELSE '1' END, CASE WHEN n % 3 = 1 THEN '1' ELSE '0' END,
                :First + n, :Solar, P.P, CASE WHEN n % 4 = 3 THEN 'FO' END, 'پيش فاکتور'
            FROM N JOIN TradeParties P ON P.I = n % 50)sql"_s,
               head);
        c.exec(numbers + uR"sql(
            INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Sum_Price)
            SELECT :Row + n, :First + n / :Per, '100', G.K, 3, 50000000, 10000, 150000000
            FROM N JOIN TradeGoods G ON G.I = (:Day * 29 + n * 17) % 1000)sql"_s,
               {{u"Count"_s, kDraftsPerDay * kDraftLines},
                {u"First"_s, qint64(day) * kDraftsPerDay + 1},
                {u"Row"_s, qint64(day) * kDraftsPerDay * kDraftLines + 1},
                {u"Per"_s, kDraftLines},
                {u"Day"_s, day}});
        c.exec(numbers + uR"sql(
            INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, FZ_Date, FZ_ShDate, Nu_Havaleh)
            SELECT :First + n, :First + n, n % 3 + 1,
                CASE WHEN n % 2 = 0 THEN :A ELSE '8001000100002' END, :Iso, :Solar, 0
            FROM N)sql"_s,
               {{u"Count"_s, kExpensesPerDay},
                {u"First"_s, qint64(day) * kExpensesPerDay + 1},
                {u"A"_s, kExpenseAccount},
                {u"Iso"_s, d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s},
                {u"Solar"_s, DateToSolarStr(d)}});
        c.exec(numbers + uR"sql(
            INSERT INTO D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price)
            SELECT :Row + n, :First + n / :Per, '100', G.K, 1, 40000000, 40000000
            FROM N JOIN TradeGoods G ON G.I = (:Day * 43 + n * 19) % 1000)sql"_s,
               {{u"Count"_s, kExpensesPerDay * kExpenseLines},
                {u"First"_s, qint64(day) * kExpensesPerDay + 1},
                {u"Row"_s, qint64(day) * kExpensesPerDay * kExpenseLines + 1},
                {u"Per"_s, kExpenseLines},
                {u"Day"_s, day}});
    }
}

inline TradeBenchYear* tradeYearFor(benchmark::State& state, engine::EngineKind kind)
{
    return bench::benchSetupOnce<TradeBenchYear>(state, kind, u"Bench_Trade_1403"_s,
                                                 [kind] { return std::make_unique<TradeBenchYear>(kind); });
}

} // namespace tradebench
