#pragma once

// The till roads' shared start: the fixture that puts the cashier's context, the station, the server's clock
// and the edition back, and the year the store hub would have set up for a counter sale.

#include "ProgramRoad.h"

#include "base/UserNames.h"
#include "core/data/PosStation.h"
#include "core/platform/ComputerName.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"
#include "server/core/ServerClock.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>
#include <tuple>

namespace tillroad
{

struct TillYear;

class TillRoad : public roadtest::ProgramRoad
{
protected:
    explicit TillRoad(const QString& artefactsFolder) : ProgramRoad(artefactsFolder) {}
    void TearDown() override
    {
        ClearCashierContext();
        ThisPosStationCode.clear();
        server::core::setServerClock({});
        EditionName = edition;
        ProgramRoad::TearDown();
    }
    QString edition = EditionName;

    // A company made from the seed chart with the year a store hub would have set up (setUpTillYear) and
    // today's shift, the server's clock at ten this morning; the main form with its forms closed, or null.
    TMainForm* startTillCompany(const QString& name, const QString& dbName, const QString& password,
                                const QString& capabilities, TillYear& station, QStringList& messages);
    // The cashier "ali" signs in at the till of `edition`; every other dialog's text goes into `messages`.
    bool signInAtTill(TMainForm& main, const QString& tillEdition, QStringList& messages);
};

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(w, &e);
}

inline QString midnight(const QDate& d)
{
    using namespace Qt::Literals::StringLiterals;
    return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

struct TillYear {
    QString warehouse;
    QVariant cashierId;
    QString cashierCode;
};

// What the store hub would have set up: this computer as a station, a cashier ("ali", "sesame") with his
// account in a group of the given capabilities, a schedule of ten days either side of today with its morning
// turn given to him at the station, a good of 50,000 rials with the barcode 6260001 in the first warehouse,
// the station's default customer and the till's cash box 1001000100001.
inline testing::AssertionResult setUpTillYear(engine::Connection& year, const QDate& today,
                                              const QString& capabilities, TillYear& out)
{
    using namespace Qt::Literals::StringLiterals;
    const auto newAccount = [&](const QString& code, const QString& name, bool parent) {
        return year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, code},
                                             {u"Acc_Name"_s, name},
                                             {u"Can_Child"_s, parent},
                                             {u"ReadOnly"_s, false},
                                             {u"L_Bedeh"_s, 0},
                                             {u"L_Bestan"_s, 0}})
                   .returnValue == 0;
    };
    for (const auto& [code, name, parent] :
         {std::tuple{"10020009", "صندوقداران", true}, std::tuple{"20010011", "کسورات صندوقداران", true},
          std::tuple{"1001000100001", "صندوق مرکزي", false},
          std::tuple{"1002000100001", "مشتري صندوق", false}})
        if (!newAccount(QString::fromLatin1(code), QString::fromUtf8(name), parent))
            return testing::AssertionFailure() << "account " << code;
    year.exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = '10020009', Acc_CashierSubAdd = '20010011')sql"_s);
    if (const auto catalogue = testsupport::addGoodsCatalogue(year, u"لبنيات"_s, u"شير"_s); catalogue)
        return testing::AssertionFailure() << catalogue.text();
    out.warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    if (const auto good = testsupport::addGood(year, out.warehouse, u"شير پرچرب"_s); good)
        return testing::AssertionFailure() << good.text();
    year.exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0, Barcode = '6260001', K_PrRe = 500000000)sql"_s);
    year.exec(uR"sql(UPDATE AnbarId SET CtrlMojodi = 0)sql"_s);
    year.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00010', 'مشتري صندوق'))sql"_s);
    year.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00010', '1002000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Options_Tillery (S_DefCode) VALUES ('1001000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName, Defult_A_Code, Defult_G_Code)
        VALUES ('1', 'صندوق يک', :Pc, :A, '00010'))sql"_s,
              {{u"Pc"_s, platform::computerName()}, {u"A"_s, out.warehouse}});
    year.exec(uR"sql(INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility)
        VALUES ('صندوقداران صبح', :Capabilities, '00'))sql"_s,
              {{u"Capabilities"_s, capabilities}});
    const auto cashier = year.call(
        u"New_Cashier"_s, {{u"Chr_Name"_s, u"علي"_s},
                           {u"Chr_Famil"_s, u"رضايي"_s},
                           {u"Chr_Username"_s, EncipherUserName(u"ali"_s)},
                           {u"Chr_Pass"_s, u"sesame"_s},
                           {u"Chr_GroupId"_s, year.scalar(u"SELECT MAX(ChrG_Id) FROM CashierGroup"_s)},
                           {u"Chr_IsActive"_s, 1},
                           {u"Max_FreeOf_Kala"_s, 0}});
    if (cashier.returnValue <= 0)
        return testing::AssertionFailure() << "New_Cashier answered " << cashier.returnValue;
    out.cashierId = cashier.output(u"Chr_Id"_s);
    out.cashierCode = cashier.output(u"Chr_Code"_s).toString();
    year.exec(
        uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate) VALUES ('امسال', :F, :T))sql"_s,
        {{u"F"_s, midnight(today.addDays(-10))}, {u"T"_s, midnight(today.addDays(10))}});
    year.exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
        VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), 'صبح', '08:00:00', '14:00:00'))sql"_s);
    year.exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
        VALUES ((SELECT MAX(Row_Id) FROM D_Pos_Schedule), :Chr, (SELECT MAX(Ch_Id) FROM Cash)))sql"_s,
              {{u"Chr"_s, out.cashierId}});
    return testing::AssertionSuccess();
}

// Today's shift of the morning turn, as the supervisor would have created it.
inline void openTodaysShift(engine::Connection& year, const QDate& today)
{
    using namespace Qt::Literals::StringLiterals;
    year.exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID)
        VALUES (1, 1, :D, (SELECT MAX(Row_Id) FROM D_Pos_Schedule)))sql"_s,
              {{u"D"_s, midnight(today)}});
}

inline TMainForm* TillRoad::startTillCompany(const QString& name, const QString& dbName,
                                             const QString& password, const QString& capabilities,
                                             TillYear& station, QStringList& messages)
{
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    TMainForm* main = startWithNewCompany(name, dbName, password, messages);
    if (!main)
        return nullptr;
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const testing::AssertionResult made = setUpTillYear(year, today, capabilities, station);
    EXPECT_TRUE(made);
    if (!made)
        return nullptr;
    openTodaysShift(year, today);
    return main;
}

inline bool TillRoad::signInAtTill(TMainForm& main, const QString& tillEdition, QStringList& messages)
{
    EditionName = tillEdition;
    // The handler outlives this call (later dialogs are messages): what it writes outlives it too.
    const auto signedIn = std::make_shared<bool>(false);
    runner->handler = [signedIn, &messages](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(QStringLiteral("ali"));
            e->E_Password->setText(QStringLiteral("sesame"));
            *signedIn = e->B_VorodClick();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main.action(QStringLiteral("TilleryAction"))->trigger();
    return *signedIn;
}

} // namespace tillroad
