/*
 * Sets up and tears down what a till form needs before it can be opened: a test workstation with
 * its database engine, the global data modules the forms read, a fixed server clock and the rows
 * of a working year. The first fixture publishes its own modules through the global pointers FDM0,
 * FDM1 and FDM2 and clears them on teardown. The second builds on it and ends by signing the
 * cashier in, after which FDM_POS has to be there. The receipt helpers write into those modules,
 * so they are called after the set-up, and the printer one after a sign-in.
 */
#pragma once

// The fixtures of the till's form tests: a connected year with a station, a cashier group, a cashier, the
// spring schedule and today's shifts (CashierSignInFormsTest); and the same with the cashier signed in, a
// milk of 50,000 rials in the station's warehouse and the station's default customer (TillSaleFormsTest).

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"

#include "base/ByteCipher.h"
#include "base/UserNames.h"
#include "core/access/UAccess.h"
#include "core/data/PosStation.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/ComputerName.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/pos/TillSale.h"
#include "support/ScriptedModalRunner.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace posfixtures
{

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

// The data module's report folder set to `folder`, holding the counter sale's default receipt template.
inline void useReceiptTemplates(const QTemporaryDir& folder)
{
    // A failed ASSERT leaves this helper but not the test that called it, so a caller that depends
    // on the template checks HasFatalFailure() afterwards.
    ASSERT_TRUE(folder.isValid());
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String(server::pos::kTilleryFishFile)) {
            QFile f(folder.filePath(t.fileName + u".fr3"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.data);
        }
    // Just the path is handed over, while QTemporaryDir removes the directory when it is
    // destroyed, so the caller's folder has to outlive the last print.
    FDM1->ReportFolder = folder.path();
}

// The same, with the receipt printer (the first) printing it, one copy.
inline void useReceiptPrinter(const QTemporaryDir& folder)
{
    useReceiptTemplates(folder);
    FDM_POS->PosPrinter1Name = u"Receipt"_s;
    FDM_POS->PosPrinter1Report = QLatin1String(server::pos::kTilleryFishFile);
    FDM_POS->PosPrinter1Copies = 1;
}

class CashierSignInFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        // The year database has to exist before dm1 and the fixture's own connection connect to it
        // below.
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        // The global pointers borrow the modules; the unique_ptr members own them until TearDown.
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        CurrentAccess = ResetAccessRecord();
        // Saved first, because the settings are process-wide. The test's own key has to be in
        // place before the cashier row is written, since his user name is stored enciphered.
        savedCipher = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        pos::registerPosForms();
        edition = EditionName;
        EditionName = u"tillery"_s;
        const QDateTime now(QDate(2025, 3, 21), QTime(9, 0));
        // Nine o'clock on 21 March 2025 lies inside the spring schedule and inside the 08:00 to
        // 14:00 turn, whatever the real time is. The lambda holds a copy of the moment because it
        // is used after SetUp has returned.
        server::core::setServerClock([now] { return now; });

        // The station is tied to the running machine through Ch_PcName. Its Defult_G_Code, 00010,
        // is the customer that TillSaleFormsTest inserts later.
        year->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName, Defult_A_Code, Defult_G_Code)
            VALUES ('1', 'صندوق يک', :Pc, '001', '00010'))sql"_s,
                   {{u"Pc"_s, platform::computerName()}});
        year->exec(uR"sql(INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility)
            VALUES ('صبح', '10010000100000000000', '00'))sql"_s);
        year->exec(
            uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_GroupId)
            VALUES ('7', 'علي', 'رضايي', :U, :P, (SELECT MAX(ChrG_Id) FROM CashierGroup)))sql"_s,
            {{u"U"_s, EncipherUserName(u"ali"_s)}, {u"P"_s, engine::pwdEncrypt(u"sesame"_s)}});
        year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-01 00:00:00', '2025-04-30 00:00:00'))sql"_s);
        // The second turn starts at 22:00 and ends at 02:00, so its end is earlier than its start:
        // it crosses midnight. MAX(Row_Id) attaches both turns to the schedule header just
        // inserted.
        for (const auto& [name, from, to] :
             {std::tuple{"صبح", "08:00:00", "14:00:00"}, std::tuple{"شب", "22:00:00", "02:00:00"}})
            year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
                VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), :N, :F, :T))sql"_s,
                       {{u"N"_s, QString::fromUtf8(name)},
                        {u"F"_s, QLatin1String(from)},
                        {u"T"_s, QLatin1String(to)}});
        // Adding 40 keeps a shift's id apart from its schedule row's id: row 1 gives shift 41, so
        // mixing up the two keys cannot pass by luck.
        year->exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID)
            SELECT Row_Id + 40, Row_Id + 40, '2025-03-21 00:00:00', Row_Id FROM D_Pos_Schedule)sql"_s);
        // The cashier is assigned to the morning turn alone; the night shift exists without him.
        year->exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
            SELECT Row_Id, (SELECT MAX(Chr_Id) FROM Cashier), (SELECT MAX(Ch_Id) FROM Cash) FROM D_Pos_Schedule
            WHERE PS_DName = 'صبح')sql"_s);
    }
    void TearDown() override
    {
        // The globals are cleared before the objects they point to are destroyed, and the
        // connections go before the workstation whose engine they use. The clock, edition and
        // cipher settings would otherwise carry over into the next test.
        ClearCashierContext();
        ThisPosStationCode.clear();
        server::core::setServerClock({});
        EditionName = edition;
        setCipherSettings(savedCipher);
        ResetAccess();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }
    qint64 shiftOf(const char* turn)
    {
        return year
            ->scalar(uR"sql(SELECT S.PSh_ID FROM Pos_ShiftH S JOIN D_Pos_Schedule D ON D.Row_Id = S.PS_DRowID
                WHERE D.PS_DName = :N)sql"_s,
                     {{u"N"_s, QString::fromUtf8(turn)}})
            .toLongLong();
    }
    std::unique_ptr<TFCashierSignIn> dialog(const QString& name, const QString& password)
    {
        // The registry creates the form by name, so registerPosForms() has to have run. The caller
        // owns the result, and a null form is passed on as null.
        auto d = std::unique_ptr<TFCashierSignIn>(
            static_cast<TFCashierSignIn*>(CreateRegisteredForm(u"TFCashierSignIn"_s)));
        if (d) {
            d->E_UserName->setText(name);
            d->E_Password->setText(password);
        }
        return d;
    }

    QString edition;
    CipherSettings savedCipher;
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

// The till on a signed-in cashier: a milk of 50,000 rials with a barcode in the station's warehouse (not
// stock-controlled), the station's default customer with his account, the cash box of the counter-sale
// edition's settings.
class TillSaleFormsTest : public CashierSignInFormsTest
{
protected:
    void SetUp() override
    {
        CashierSignInFormsTest::SetUp();
        // A fatal failure in the base set-up returns from that call alone; without this check the
        // code below would run on a half-built year.
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(testsupport::addGoodsCatalogue(*year, u"لبنيات"_s, u"شير"_s));
        ASSERT_FALSE(testsupport::addWarehouse(*year, u"001"_s));
        ASSERT_FALSE(testsupport::addGood(*year, u"001"_s, u"شير پرچرب"_s));
        year->exec(u"UPDATE AnbarId SET CtrlMojodi = 0"_s);
        // The price is in raw money units, 50,000 rials times 10,000, and has to agree with kMilk.
        year->exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0, Barcode = '6260001', K_PrRe = 500000000)sql"_s);
        // The first account becomes the default account in Options_Tillery and the second the
        // customer's in Guys_Acc, so both are created before those rows. A Message of 0 means the
        // account was made.
        for (const char* code : {"1001000100001", "1002000100001"})
            ASSERT_EQ(year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, QLatin1String(code)},
                                                       {u"Acc_Name"_s, u"حساب"_s},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00010', 'مشتري صندوق'))sql"_s);
        year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00010', '1002000100001'))sql"_s);
        year->exec(uR"sql(INSERT INTO Options_Tillery (S_DefCode) VALUES ('1001000100001'))sql"_s);
        // Has to come before the sign-in, which could otherwise find a registered till form to
        // open beside the test's own.
        UnregisterForm(u"TFTillery_NE"_s);
        auto d = dialog(u"ali"_s, u"sesame"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the till is opened by the test itself
        ASSERT_TRUE(d->B_VorodClick());
        ASSERT_NE(FDM_POS, nullptr);
    }
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }
    // One milk in raw units: 50,000 × 10,000 = 500,000,000. Five of them no longer fit a 32-bit
    // int, hence the 64-bit type.
    static constexpr qint64 kMilk = 50000LL * 10000;
};

} // namespace posfixtures
