// The shift list, the shift creation dialog and the manual cashier payments on a connected year: the
// dialogs' checks in order with their messages and nothing written, a range with taken days telling both
// messages, two ticked turns, the list's deletion refusals before the question, a payment stored with its
// voucher and a final voucher's movement kept by the list.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCreateShift.h"
#include "pos/UCreateShift_NE.h"
#include "pos/UPayCashier.h"
#include "pos/UPayCashier_NE.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

class ShiftFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        CurrentUserCode = u"7"_s;
        CurrentAccess = ResetAccessRecord();
        pos::registerPosForms();
        year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-21 00:00:00', '2025-04-20 00:00:00'))sql"_s);
        for (const char* name : {"صبح", "عصر"})
            year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
                VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), :N, '08:00:00', '14:00:00'))sql"_s,
                       {{u"N"_s, QString::fromUtf8(name)}});
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }
    // A station, a cashier with an account, a cash box under the cash-box heading and an open shift on
    // 1404/01/12; the user sees every account.
    void paymentSetting()
    {
        for (const auto& [code, name] :
             {std::pair{"1001000100001", "صندوق مرکزي"}, {"1002000100002", "صندوقدار"}})
            ASSERT_EQ(year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, QLatin1String(code)},
                                                       {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (7, 'a', 'ALL'))sql"_s);
        year->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'صندوق يک', 'pc1'))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode)
            VALUES ('7', 'علي', 'رضايي', 'u7', 'x', '1002000100002'))sql"_s);
        TFCreateShift_NE d;
        tick(d, 0);
        fill(d, "1404/01/12", "1404/01/12");
        ScriptedDialogs made;
        made.answer(MrOk);
        ASSERT_TRUE(d.SaveClick());
    }
    static void tick(TFCreateShift_NE& d, int row) { d.Turns->item(row, 0)->setCheckState(Qt::Checked); }
    static void fill(TFCreateShift_NE& d, const char* first, const char* last)
    {
        d.E_FirstDate->setText(QString::fromUtf8(first));
        d.E_LastDate->setText(QString::fromUtf8(last));
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(ShiftFormsTest, TheDialogsChecksRefuseInOrderAndMakeNothing)
{
    const struct {
        const char* what;
        std::function<void(TFCreateShift_NE&)> change;
        const char* message;
    } cases[] = {
        {"no schedule chosen", [](TFCreateShift_NE& d) { d.Cb_Schedule->setCurrentIndex(-1); },
         "هيچ زمانبندي انتخاب نشده است."},
        {"no turn ticked", [](TFCreateShift_NE& d) { fill(d, "1404/01/05", "1404/01/06"); },
         "هيچ نوبتي انتخاب نشده است."},
        {"first date", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/13/05", "1404/01/06"); },
         "تاريخ را درست وارد نمائيد"},
        {"one day past the window",
         [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/01/25", "1404/02/01"); },
         "تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."},
        {"before the window", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1403/12/29", "1404/01/06"); },
         "تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."},
        {"last before first", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/01/10", "1404/01/06"); },
         "آخرين تاريخ وارد شده براي ايجاد نمي تواند کوچکتر از اولين تاريخ باشد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFCreateShift_NE d;
        // The only schedule is chosen at once, its window shown.
        ASSERT_EQ(d.Cb_Schedule->currentIndex(), 0);
        EXPECT_EQ(d.E_SchAzDate->text(), u"1404/01/01"_s);
        EXPECT_EQ(d.Turns->rowCount(), 2);
        c.change(d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftH"_s), 0);
    // Without any schedule the first check answers.
    year->exec(u"DELETE FROM D_Pos_Schedule"_s);
    year->exec(u"DELETE FROM H_Pos_Schedule"_s);
    TFCreateShift_NE empty;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(empty.SaveClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"هيچ زمانبندي براي سيستم تعريف نشده است."_s});
}

TEST_P(ShiftFormsTest, ARunMakesEveryTickedTurnsDaysAndTellsOfTakenOnes)
{
    TFCreateShift_NE d;
    tick(d, 0);
    fill(d, "1404/01/12", "1404/01/12");
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"عمليات به اتمام رسيد."_s});
    }
    EXPECT_EQ(d.created, 1);
    // Cleared for the next run: no ticks, empty dates, the single schedule kept.
    EXPECT_EQ(d.Turns->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(IsValidSolarDate(d.E_FirstDate->dateText()));
    EXPECT_EQ(d.Cb_Schedule->currentIndex(), 0);
    // Ten days, the 12th taken on the first turn, both turns ticked.
    tick(d, 0);
    tick(d, 1);
    fill(d, "1404/01/10", "1404/01/19");
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    ASSERT_TRUE(d.SaveClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"براي تعدادي از تاريخ ها قبلا شيفت کاري ايجاد شده است."_s,
                           u"عمليات به اتمام رسيد."_s}));
    EXPECT_EQ(d.created, 19);
    EXPECT_EQ(d.existing, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftH"_s), 20);
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_Desc = 'شيفت کاري نوبت عصر زمانبندي بهار')sql"_s),
        10);
}

TEST_P(ShiftFormsTest, TheListDeletesAnUnusedShiftAndRefusesAUsedOneBeforeAsking)
{
    TFCreateShift_NE d;
    tick(d, 0);
    fill(d, "1404/01/12", "1404/01/13");
    ScriptedDialogs made;
    made.answer(MrOk);
    ASSERT_TRUE(d.SaveClick());
    const qint64 used = count(u"SELECT MIN(PSh_ID) FROM Pos_ShiftH"_s);
    year->exec(uR"sql(INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price)
        VALUES (:S, 1, '1', '7', 10000))sql"_s,
               {{u"S"_s, used}});
    auto* list = new TFCreateShift;
    EXPECT_EQ(list->MsShift->rowCount(), 2);
    // Newest first: the 13th, then the 12th (the used one).
    EXPECT_EQ(list->MsShift->value(0, u"ShiftDate"_s).toString(), u"1404/01/13"_s);
    list->Grid->setCurrentIndex(list->MsShift->index(1, 0));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"در این شیفت فاکتور برگشت از فروش صادر شده است. امکان حذف وجود ندارد"_s});
    }
    list->Grid->setCurrentIndex(list->MsShift->index(0, 0));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  (QStringList{u"آيا مطمئن به حذف هستيد؟"_s, u"حذف شيفت با موفقيت انجام شد."_s}));
    }
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    // The state filter and the date filter.
    year->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-04-01 20:00:00'"_s);
    list->Cb_State->setCurrentIndex(1);
    EXPECT_EQ(list->MsShift->rowCount(), 0);
    list->Cb_State->setCurrentIndex(2);
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    list->E_AzDate->setText(u"1404/01/13"_s);
    list->E_TaDate->setText(u"1404/01/20"_s);
    list->FilterClick();
    EXPECT_EQ(list->MsShift->rowCount(), 0);
    list->UnfilterClick();
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    // The main form's action reaches the list through the registry.
    EXPECT_TRUE(IsFormClassRegistered(u"TFCreateShift"_s));
    delete list;
}

TEST_P(ShiftFormsTest, APaymentsChecksRefuseInOrderThenItIsStoredWithItsVoucher)
{
    paymentSetting();
    TFPayCashier_NE d;
    d.E_Date->setText(u"1404/01/13"_s);
    EXPECT_EQ(d.Cb_Shift->count(), 0);
    ASSERT_EQ(d.Cb_Account->count(), 1); // the cash boxes only
    const struct {
        const char* what;
        std::function<void(TFPayCashier_NE&)> change;
        const char* message;
    } cases[] = {
        {"no open shift", [](TFPayCashier_NE&) {},
         "برای تاریخ مورد نظر هیچ شیفت بازی وجود ندارد\nلطفا تاریخ دیگری انتخاب نمایید"},
        {"no station", [](TFPayCashier_NE& p) { p.E_Date->setText(u"1404/01/12"_s); },
         "صندوق مورد نظر را انتخاب نمائید"},
        {"no cashier", [](TFPayCashier_NE& p) { p.Cb_Cash->setCurrentIndex(0); },
         "صندوقدار مورد نظر را انتخاب نمائید"},
        {"no account", [](TFPayCashier_NE& p) { p.Cb_Cashier->setCurrentIndex(0); },
         "حساب مورد نظر را انتخاب نمائید"},
        {"no amount", [](TFPayCashier_NE& p) { p.Cb_Account->setCurrentIndex(0); },
         "مقدار وجه را تعیین نمائید"},
        {"no description", [](TFPayCashier_NE& p) { p.E_Price->setValue(Currency::fromRaw(2500000000)); },
         "شرح وجه را وارد نمائید"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(d.Cb_Shift->count(), 1);
    EXPECT_EQ(d.Lbl_Side->text(), u"بستانکار"_s);
    d.fillDescription();
    EXPECT_EQ(d.E_Desc->text(),
              u" پرداخت وجه دستی از  صندوق مرکزي به صندوقدار  رضايي علي در تاريخ (1404/01/12)"_s);
    // Settled at this station: refused before the call.
    year->exec(uR"sql(INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode)
        SELECT PSh_ID, '1', '7', '1001000100001' FROM Pos_ShiftH)sql"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"شیفت مورد نظر بسته شده است ، شما نمی توانید در این شیفت فعالیت نمایید"_s});
    }
    year->exec(u"DELETE FROM Pos_ShiftVajh"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(d.SaveClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"ثبت وجه با موفقیت انجام شد."_s});
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM CashierPeymant WHERE PayKind = 'P' AND PayValue = 2500000000)sql"_s),
        1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE H.M_Num = )sql"_s +
                    QString::number(d.storedVoucher) +
                    u" AND S.Acc_Code = '1002000100002' AND S.BEDEH = 2500000000"_s),
              1);
}

TEST_P(ShiftFormsTest, TheListKeepsAFinalVouchersMovementAndNeedsItsRights)
{
    paymentSetting();
    {
        TFPayCashier_NE d;
        d.E_Date->setText(u"1404/01/12"_s);
        d.Cb_Cash->setCurrentIndex(0);
        d.Cb_Cashier->setCurrentIndex(0);
        d.Cb_Kind->setCurrentIndex(1);
        d.Cb_Account->setCurrentIndex(0);
        d.E_Price->setValue(Currency::fromRaw(10000000));
        d.E_Desc->setText(u"برداشت"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(d.SaveClick());
    }
    auto* list = new TFPayCashier;
    ASSERT_EQ(list->MsPay->rowCount(), 1);
    EXPECT_EQ(list->MsPay->value(0, u"PayKindText"_s).toString(), u"دریافت"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoAccessText()});
    }
    CurrentAccess.FP_PayCashier = {TypeAmaliat::FA_View, TypeAmaliat::FA_Del};
    year->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  (QStringList{u"آیا مطمئن به حذف هستید؟"_s,
                               u"سند حاوی ثبت این انتقال وجه قطعی شده است. امکان حذف وجود ندارد"_s}));
    }
    year->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  (QStringList{u"آیا مطمئن به حذف هستید؟"_s, u"حذف انتقال وجه با موفقیت انجام شد."_s}));
    }
    EXPECT_EQ(list->MsPay->rowCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), 0);
    EXPECT_TRUE(IsFormClassRegistered(u"TFPayCashier"_s));
    delete list;
}

OUTLET_ON_FORM_ENGINES(ShiftFormsTest);

} // namespace
