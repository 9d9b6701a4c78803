#pragma once

// What the store hub would have set up before a day at the till, for the roads through the running program:
// this computer as station "1" with a default customer and a cash box, a good with barcode "6260001" at
// 50,000 rials in the first warehouse, a cashier "ali" (password "sesame") in a group that may sell, and the
// morning turn of today's shift given to him at the station.

#include "core/base/UserNames.h"
#include "core/platform/ComputerName.h"
#include "server/engine/Connection.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <tuple>

namespace roadtest
{

// The cashier's Chr_Id, or 0 after a failed expectation.
inline qint64 setUpTillStation(engine::Connection& year, const QDate& today)
{
    using namespace Qt::Literals::StringLiterals;
    for (const auto& [code, name, parent] :
         {std::tuple{"10020009", "صندوقداران", true}, std::tuple{"20010011", "کسورات صندوقداران", true},
          std::tuple{"1001000100001", "صندوق مرکزي", false},
          std::tuple{"1002000100001", "مشتري صندوق", false}})
        EXPECT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, QString::fromLatin1(code)},
                                                {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                {u"Can_Child"_s, parent},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .returnValue,
                  0)
            << code;
    year.exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = '10020009', Acc_CashierSubAdd = '20010011')sql"_s);
    const auto catalogue = testsupport::addGoodsCatalogue(year, u"لبنيات"_s, u"شير"_s);
    EXPECT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year, warehouse, u"شير پرچرب"_s);
    EXPECT_FALSE(good) << good.text();
    year.exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0, Barcode = '6260001', K_PrRe = 500000000)sql"_s);
    year.exec(uR"sql(UPDATE AnbarId SET CtrlMojodi = 0)sql"_s);
    year.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00010', 'مشتري صندوق'))sql"_s);
    year.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00010', '1002000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Options_Tillery (S_DefCode) VALUES ('1001000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName, Defult_A_Code, Defult_G_Code)
        VALUES ('1', 'صندوق يک', :Pc, :A, '00010'))sql"_s,
              {{u"Pc"_s, platform::computerName()}, {u"A"_s, warehouse}});
    year.exec(uR"sql(INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility)
        VALUES ('صندوقداران صبح', '11000000111000000000', '00'))sql"_s);
    const auto cashier = year.call(
        u"New_Cashier"_s, {{u"Chr_Name"_s, u"علي"_s},
                           {u"Chr_Famil"_s, u"رضايي"_s},
                           {u"Chr_Username"_s, EncipherUserName(u"ali"_s)},
                           {u"Chr_Pass"_s, u"sesame"_s},
                           {u"Chr_GroupId"_s, year.scalar(u"SELECT MAX(ChrG_Id) FROM CashierGroup"_s)},
                           {u"Chr_IsActive"_s, 1},
                           {u"Max_FreeOf_Kala"_s, 0}});
    EXPECT_GT(cashier.returnValue, 0);
    if (cashier.returnValue <= 0)
        return 0;
    const auto midnight = [](const QDate& d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; };
    year.exec(
        uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate) VALUES ('امسال', :F, :T))sql"_s,
        {{u"F"_s, midnight(today.addDays(-10))}, {u"T"_s, midnight(today.addDays(10))}});
    year.exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
        VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), 'صبح', '08:00:00', '14:00:00'))sql"_s);
    year.exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
        VALUES ((SELECT MAX(Row_Id) FROM D_Pos_Schedule), :Chr, (SELECT MAX(Ch_Id) FROM Cash)))sql"_s,
              {{u"Chr"_s, cashier.output(u"Chr_Id"_s)}});
    year.exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID)
        VALUES (1, 1, :D, (SELECT MAX(Row_Id) FROM D_Pos_Schedule)))sql"_s,
              {{u"D"_s, midnight(today)}});
    return cashier.output(u"Chr_Id"_s).toLongLong();
}

} // namespace roadtest
