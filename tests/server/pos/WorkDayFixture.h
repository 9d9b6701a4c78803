#pragma once

// A day of issued documents whose sums are known, written straight into the issued tables: 1402/12/29
// (2024-03-19) holds one document of every kind the daily summary reads, split over two where a sum of
// several is the point; the days around it hold what must stay out. Counter sales of two stations and two
// cashiers over 1402/12/28 .. 1403/01/05 serve the work reports; 1403/01/01 has a receipt and an income
// line only, 1403/01/02 nothing.

#include "server/engine/Connection.h"

#include <QString>

#include <tuple>

namespace workday
{

inline const QString kDay = QStringLiteral("1402/12/29");
inline const QString kDayIso = QStringLiteral("2024-03-19");
inline const QString kNextDay = QStringLiteral("1403/01/01");
inline const QString kIncomeAcc = QStringLiteral("4002000100001");  // under AutoCode.Acc_Daramad
inline const QString kExpenseAcc = QStringLiteral("6001000100001"); // under AutoCode.Acc_Hazine
inline const QString kCashierAcc = QStringLiteral("1002000100002");

inline qint64 rial(qint64 amount)
{
    return amount * 10000;
}

inline void writeWorkDay(engine::Connection& db)
{
    const auto exec = [&db](const char* sql, const engine::Params& p = {}) {
        db.exec(QString::fromUtf8(sql), p);
    };
    exec(R"sql(UPDATE AutoCode SET Acc_Daramad = '40020001', Acc_Hazine = '60010001' WHERE R_ID = 1)sql");

    // Invoice sales: 1,000,000 less 50,000 of discounts (line and invoice), 10,000 deductions, 90,000
    // tax, 5,000 additions, 7,000 of carriage; one of the day before.
    for (const auto& [id, day, price, line, invoice, ka, tax, af, haz] :
         {std::tuple{1, "1402/12/29", 600000, 30000, 0, 10000, 54000, 5000, 7000},
          std::tuple{2, "1402/12/29", 400000, 0, 20000, 0, 36000, 0, 0},
          std::tuple{3, "1402/12/28", 999000, 0, 0, 0, 0, 0, 0}})
        exec(
            R"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Sum_Tax, Tot_Af,
                 Pr_Haz_Haml_FO) VALUES (:Id, :Id, :D, :P, :L, :U, :K, :T, :A, :H))sql",
            {{QStringLiteral("Id"), id},
             {QStringLiteral("D"), QString::fromLatin1(day)},
             {QStringLiteral("P"), rial(price)},
             {QStringLiteral("L"), rial(line)},
             {QStringLiteral("U"), rial(invoice)},
             {QStringLiteral("K"), rial(ka)},
             {QStringLiteral("T"), rial(tax)},
             {QStringLiteral("A"), rial(af)},
             {QStringLiteral("H"), rial(haz)}});
    // Purchases: 800,000, 8,000 discount, 2,000 deductions, 72,000 tax, 1,000 additions, 3,000 carriage;
    // a purchase return of 40,000.
    exec(
        R"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date, SumPrice, SumTakhfif, Tot_Ka, Sum_Tax, Tot_Af, Pr_Haz_Haml_KH)
        VALUES (1, 1, '1402/12/29', 8000000000, 80000000, 20000000, 720000000, 10000000, 30000000))sql");
    exec(
        R"sql(INSERT INTO H_BKH (Id_BKH, NuBKH, BKH_Date, Tot_Price) VALUES (1, 1, '1402/12/29', 400000000))sql");
    // Sales returns: 100,000 of an invoice sale (no reference) and 30,000 of counter sale 12.
    exec(R"sql(INSERT INTO LinkNumber (LinkId, NuBFO) VALUES (901, 1))sql");
    exec(R"sql(INSERT INTO LinkNumber (LinkId, NuBFO, RefNu) VALUES (902, 2, '12'))sql");
    exec(R"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, SumPrice, Tot_Price, IdLinkNumber)
        VALUES (1, 1, '1402/12/29', 1000000000, 1000000000, 901))sql");
    exec(R"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, SumPrice, Tot_Price, IdLinkNumber)
        VALUES (2, 2, '1402/12/29', 300000000, 300000000, 902))sql");

    // Counter sales: 500,000 on the day (20,000 discount, 45,000 tax) over two stations, sale 11 settled
    // by receipt 501.
    for (const auto& [id, nu, day, iso, cash, cashier, price, disc, tax, af, ka, vnu, paid] :
         {std::tuple{1, 10, "1402/12/28", "2024-03-18 09:00:00", "1", "7", 100000, 0, 0, 0, 0, 0, 0},
          std::tuple{2, 11, "1402/12/29", "2024-03-19 10:00:00", "1", "7", 230000, 20000, 27000, 0, 0, 501,
                     1},
          std::tuple{3, 12, "1402/12/29", "2024-03-19 11:00:00", "1", "8", 200000, 0, 18000, 4000, 1000, 0,
                     0},
          std::tuple{4, 13, "1403/01/05", "2024-03-24 12:00:00", "1", "7", 50000, 0, 0, 0, 0, 0, 0},
          std::tuple{5, 14, "1402/12/29", "2024-03-19 12:00:00", "2", "7", 70000, 0, 0, 0, 0, 0, 0}}) {
        const qint64 total = rial(price - disc + tax + af - ka);
        exec(
            R"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Cash_Code, Cashier_Code,
                 Debit_AccCode, SumPrice, SumTakhfif, Sum_Tax, Tot_Af, Tot_Ka, Tot_Price, V_Nu, Is_Paid)
             VALUES (:Id, :Nu, 1, :Iso, :D, :Id, :Ch, :Chr, '1003000100001', :P, :T, :X, :A, :K, :Tot, :V, :Paid))sql",
            {{QStringLiteral("Id"), id},
             {QStringLiteral("Nu"), nu},
             {QStringLiteral("Iso"), QString::fromLatin1(iso)},
             {QStringLiteral("D"), QString::fromLatin1(day)},
             {QStringLiteral("Ch"), QString::fromLatin1(cash)},
             {QStringLiteral("Chr"), QString::fromLatin1(cashier)},
             {QStringLiteral("P"), rial(price)},
             {QStringLiteral("T"), rial(disc)},
             {QStringLiteral("X"), rial(tax)},
             {QStringLiteral("A"), rial(af)},
             {QStringLiteral("K"), rial(ka)},
             {QStringLiteral("Tot"), total},
             {QStringLiteral("V"), vnu ? QVariant(qint64(vnu)) : QVariant()},
             {QStringLiteral("Paid"), paid}});
    }
    exec(R"sql(INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price, PBV_Date)
        VALUES (1, 2, '1', '7', 300000000, '2024-03-19 13:00:00'))sql");

    // Money: receipt 500 (155,000 by kind), receipt 501 settling sale 11 (300,000), payment 503 (120,000)
    // and a receipt of the next day.
    for (const auto& [id, nu, type, when] :
         {std::tuple{1, 500, 0, "2024-03-19 08:00:00"}, std::tuple{2, 501, 0, "2024-03-19 20:00:00"},
          std::tuple{3, 503, 1, "2024-03-19 21:00:00"}, std::tuple{4, 502, 0, "2024-03-20 08:00:00"}})
        exec(R"sql(INSERT INTO H_Vajh (Id_Vajh, Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh)
                 VALUES (:Id, :Nu, :T, '1003000100001', :W))sql",
             {{QStringLiteral("Id"), id},
              {QStringLiteral("Nu"), nu},
              {QStringLiteral("T"), type},
              {QStringLiteral("W"), QString::fromLatin1(when)}});
    for (const auto& [voucher, kind, price] :
         {std::tuple{1, "0", 70000}, std::tuple{1, "1", 50000}, std::tuple{1, "2", 20000},
          std::tuple{1, "4", 10000}, std::tuple{1, "0", 5000}, std::tuple{2, "0", 250000},
          std::tuple{2, "1", 50000}, std::tuple{3, "0", 15000}, std::tuple{3, "1", 25000},
          std::tuple{3, "3", 35000}, std::tuple{3, "2", 45000}, std::tuple{4, "0", 999000}})
        exec(R"sql(INSERT INTO D_Vajh (V_Id, V_kind, V_Price) VALUES (:V, :K, :P))sql",
             {{QStringLiteral("V"), voucher},
              {QStringLiteral("K"), QString::fromLatin1(kind)},
              {QStringLiteral("P"), rial(price)}});

    // Vouchers: income credited 60,000 and expense debited 40,000 on the day; income debited back by a
    // closing-like line (counts nothing); income of the next day.
    for (const auto& [num, date, fdate] : {std::tuple{1, "2024-03-19 10:00:00", "1402/12/29"},
                                           std::tuple{2, "2024-03-20 10:00:00", "1403/01/01"}})
        exec(R"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
                 VALUES (:N, :N, :D, :F, 0, 1, 0, 0))sql",
             {{QStringLiteral("N"), num},
              {QStringLiteral("D"), QString::fromLatin1(date)},
              {QStringLiteral("F"), QString::fromLatin1(fdate)}});
    for (const auto& [num, acc, type, debit, credit] :
         {std::tuple{1, kIncomeAcc, 1, 0, 60000}, std::tuple{1, kExpenseAcc, 0, 40000, 0},
          std::tuple{1, kIncomeAcc, 0, 9000, 0}, std::tuple{1, QStringLiteral("1001000100001"), 0, 11000, 0},
          std::tuple{2, kIncomeAcc, 1, 0, 777000},
          std::tuple{2, QStringLiteral("1001000100001"), 0, 777000, 0}})
        exec(R"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :A, :T, :D, :C))sql",
             {{QStringLiteral("N"), num},
              {QStringLiteral("A"), acc},
              {QStringLiteral("T"), type},
              {QStringLiteral("D"), rial(debit)},
              {QStringLiteral("C"), rial(credit)}});
}

} // namespace workday
