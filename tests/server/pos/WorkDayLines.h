#pragma once

// The lines of the work day's documents (WorkDayFixture.h), for the reports that list them: one goods line
// per invoice and return carrying its header's gross and line discount, the counter sales' lines and till
// payments, receipt 504 of the day settling sale 10 of the day before, the counter return with additions,
// and service invoices: a sale and a purchase of the day, and a sale of the next day.

#include "WorkDayFixture.h"

namespace workday
{

inline void writeLines(engine::Connection& db)
{
    using namespace Qt::Literals::StringLiterals;
    const auto exec = [&db](const QString& sql, const engine::Params& p = {}) { db.exec(sql, p); };
    exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
    exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
    exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
    exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'شير', '10', 1))sql"_s);
    int row = 0;
    // One line per header carrying its gross and line discount.
    for (const auto& [kind, id, gross, discount] :
         {std::tuple{u"FO"_s, 1, 600000, 30000}, std::tuple{u"FO"_s, 2, 400000, 0},
          std::tuple{u"FO"_s, 3, 999000, 0}, std::tuple{u"KH"_s, 1, 800000, 8000},
          std::tuple{u"BFO"_s, 1, 100000, 0}, std::tuple{u"BFO"_s, 2, 30000, 0},
          std::tuple{u"BKH"_s, 1, 40000, 0}})
        exec(uR"sql(INSERT INTO D_%1 (RowID, Id_%1, A_Code, K_Code, K_Qty1, Price_%1, Sum_%1, Price_Takhfif)
                 VALUES (:R, :Id, '100', 'K1', 1, :G, :G, :T))sql"_s.arg(kind),
             {{u"R"_s, ++row}, {u"Id"_s, id}, {u"G"_s, rial(gross)}, {u"T"_s, rial(discount)}});
    // The counter return carries additions, so the two return pages' totals differ.
    exec(uR"sql(UPDATE H_BFO SET Tot_Af = :A, Tot_Price = Tot_Price + :A WHERE Id_BFO = 2)sql"_s,
         {{u"A"_s, rial(1000)}});
    for (const auto& [id, gross, discount] : {std::tuple{1, 100000, 0}, std::tuple{2, 230000, 20000},
                                              std::tuple{3, 200000, 0}, std::tuple{5, 70000, 0}})
        exec(
            uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price, Sum_Takhfif)
                 VALUES (:R, :Id, '100', 'K1', 1, :G, :G, :T))sql"_s,
            {{u"R"_s, ++row}, {u"Id"_s, id}, {u"G"_s, rial(gross)}, {u"T"_s, rial(discount)}});
    // Sale 11 was paid at the till; sale 10 (the day before) is settled by receipt 504 of the day.
    exec(uR"sql(INSERT INTO Pos_Vajh (PV_RowID, R_Id, PV_kind, PV_Price, PV_ShDate) VALUES
             (1, 2, 0, :A, '1402/12/29'), (2, 2, 1, :B, '1403/01/10'), (3, 1, 0, :C, '1402/12/28'))sql"_s,
         {{u"A"_s, rial(200000)}, {u"B"_s, rial(37000)}, {u"C"_s, rial(100000)}});
    exec(uR"sql(UPDATE H_Tillery SET V_Nu = 504 WHERE R_ID = 1)sql"_s);
    exec(uR"sql(INSERT INTO H_Vajh (Id_Vajh, Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh)
             VALUES (5, 504, 0, '1003000100001', '2024-03-19 09:30:00'))sql"_s);
    exec(uR"sql(INSERT INTO D_Vajh (V_Id, V_kind, V_Price) VALUES (5, '0', :P))sql"_s,
         {{u"P"_s, rial(100000)}});

    // Service invoices: a sale and a purchase of the day, and a sale of the next day.
    exec(uR"sql(INSERT INTO Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب'))sql"_s);
    exec(uR"sql(INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode) VALUES ('S1', 'نصب', 1, 1))sql"_s);
    for (const auto& [id, kind, iso, solar, price, discount, tax] :
         {std::tuple{1, "1", "2024-03-19 10:00:00", "1402/12/29", 50000, 2000, 4500},
          std::tuple{2, "0", "2024-03-19 11:00:00", "1402/12/29", 30000, 0, 0},
          std::tuple{3, "1", "2024-03-20 10:00:00", "1403/01/01", 80000, 8000, 7000}}) {
        exec(uR"sql(INSERT INTO H_FS (H_FS_Id, H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_ShDate, H_FS_AccTarafHesab,
                     H_FS_SumPrice, H_FS_Takhfif, H_FS_Sum_Tax) VALUES (:Id, :Id, :K, :D, :S, '1003000100001', :P, :T, :X))sql"_s,
             {{u"Id"_s, id},
              {u"K"_s, QString::fromLatin1(kind)},
              {u"D"_s, QString::fromLatin1(iso)},
              {u"S"_s, QString::fromLatin1(solar)},
              {u"P"_s, rial(price)},
              {u"T"_s, rial(discount)},
              {u"X"_s, rial(tax)}});
        exec(
            uR"sql(INSERT INTO D_FS (De_FS_RowID, De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice, De_FS_Takhfif)
                 VALUES (:R, :Id, 'S1', 2, :P, 0))sql"_s,
            {{u"R"_s, ++row}, {u"Id"_s, id}, {u"P"_s, rial(price / 2)}});
    }
}

} // namespace workday
