// The card-terminal page, the work-shift dialog, the basket dialog with the hub's basket page, and the
// touch keys on a connected year: each check as a table with its message, what the lists offer after a
// store, the rights the writes need, and the limits refused before anything is asked.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UBasket_NE.h"
#include "pos/UPos_NE_CashP2P.h"
#include "pos/UTouchKey.h"
#include "pos/UTouchKey_NE.h"
#include "pos/U_WorkShift_NE.h"
#include "pos/U_market.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/pos/PosSetupProcedures.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QValidator>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kNoData = u"داده اي براي انتخاب وجود ندارد"_s;

class PosSetupFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"tillery"_s;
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
        for (AccessToAmaliat* r : {&CurrentAccess.FP_Cash, &CurrentAccess.FP_Shift, &CurrentAccess.Fp_Basket})
            *r = all;
        pos::registerPosForms();
        dm1->ConnectFDM1DataSet();
        year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0))sql"_s);
        year->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        year->exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2))sql"_s);
        for (const auto& [code, name, weighed] :
             {std::tuple{"K1", "شير", 0}, std::tuple{"K2", "پنير", 0}, std::tuple{"KW", "گوشت", 1}})
            year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, K_PrRe)
                VALUES (:C, :N, '10023', 1, :W, 50000))sql"_s,
                       {{u"C"_s, QLatin1String(code)}, {u"N"_s, QString::fromUtf8(name)}, {u"W"_s, weighed}});
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Bank)
            VALUES (7, 'a', 'K1,KW', 'B1,B2'))sql"_s);
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        EditionName.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    qint64 station(const QString& code)
    {
        year->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES (:C, :N, :P))sql"_s,
                   {{u"C"_s, code}, {u"N"_s, u"صندوق "_s + code}, {u"P"_s, u"PC-"_s + code}});
        return count(uR"sql(SELECT Ch_Id FROM Cash WHERE Ch_Code = :C)sql"_s, {{u"C"_s, code}});
    }
    void bank(const QString& code, const QString& account)
    {
        year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code)
            VALUES (:C, :N, 'مرکزي', :C, :A))sql"_s,
                   {{u"C"_s, code}, {u"N"_s, u"بانک "_s + code}, {u"A"_s, account}});
    }
    qint64 cashier(const QString& code, int active = 1)
    {
        year->exec(
            uR"sql(
            INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_IsActive, Chr_Kind)
            VALUES (:C, :N, 'رضايي', :U, 'x', :A, 'P'))sql"_s,
            {{u"C"_s, code}, {u"N"_s, u"علي "_s + code}, {u"U"_s, u"ENC-"_s + code}, {u"A"_s, active}});
        return count(uR"sql(SELECT Chr_Id FROM Cashier WHERE Chr_Code = :C)sql"_s, {{u"C"_s, code}});
    }
    qint64 turn(const QString& name, const char* from, const char* to)
    {
        year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES (:N, '2025-03-21 00:00:00', '2025-06-21 00:00:00'))sql"_s,
                   {{u"N"_s, u"زمانبندي "_s + name}});
        const qint64 head = count(uR"sql(SELECT MAX(Row_Id) FROM H_Pos_Schedule)sql"_s);
        year->exec(
            uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
            VALUES (:H, :N, :F, :T))sql"_s,
            {{u"H"_s, head}, {u"N"_s, name}, {u"F"_s, QLatin1String(from)}, {u"T"_s, QLatin1String(to)}});
        return count(uR"sql(SELECT MAX(Row_Id) FROM D_Pos_Schedule)sql"_s);
    }
    static QStringList column(const gridkit::PickerRows* rows, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->value(r, field).toString();
        return out;
    }
    static void choose(QTableView* grid, const QString& field, const QVariant& value)
    {
        auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
        const int r = rows->findRow(field, value);
        ASSERT_GE(r, 0) << value.toString().toStdString();
        grid->setCurrentIndex(rows->index(r, 0));
    }
    static void press(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(&w, &e);
    }
    // The basket dialog's line for the current item: the panel filled and accepted.
    static void addLine(TFBasket_NE& d, const QString& code, double qty, qint64 priceRaw)
    {
        choose(d.GridKala, u"K_Code"_s, code);
        d.BitBtn1Click();
        d.E_Qty->setValue(qty);
        d.E_Price->setValue(Currency::fromRaw(priceRaw));
        d.PanelOkClick();
    }

    const AccessToAmaliat all{TypeAmaliat::FA_New, TypeAmaliat::FA_View, TypeAmaliat::FA_Edit,
                              TypeAmaliat::FA_Del};
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

// ---- Card terminals -----------------------------------------------------------------------------------

TEST_P(PosSetupFormsTest, AddingATerminalChecksInOrderAndStoresOnce)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    bank(u"B3"_s, u"10010003"_s); // outside the user's Vi_Bank
    const struct {
        const char* what;
        std::function<void(TCashP2PPage&)> change;
        const char* message;
    } cases[] = {
        {"no kind", [](TCashP2PPage& p) { p.Cx_Kind->setCurrentIndex(-1); }, "نوع دستگاه را مشخص نمائید"},
        {"no link", [](TCashP2PPage& p) { p.Cx_Type->setCurrentIndex(-1); }, "نوع ارتباط را مشخص نمائید"},
        {"no port", [](TCashP2PPage& p) { p.Cx_Port->setText(u"  "_s); },
         "پورت ارتباطی و یا Ip  دستگاه را وارد نمائید."},
        {"stored", {}, "ثبت با موفقیت انجام شد."},
    };
    TCashP2PPage page;
    page.setStation(u"1"_s, u"صندوق 1"_s);
    EXPECT_EQ(column(page.MsFreeBank, u"B_Code"_s), QStringList{u"B1"_s});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page.Cx_Kind->setCurrentIndex(page.Cx_Kind->findData(u"MI"_s));
        page.Cx_Type->setCurrentIndex(0);
        page.Cx_Port->setText(u"10.0.0.7"_s);
        page.Cx_Band->clear();
        if (c.change)
            c.change(page);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        page.AddClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), 1);
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM Cash_P2P WHERE P2P_BaudRate IS NULL AND P2P_Kind = 'MI')sql"_s), 1);
    // The bound bank left the free list; the editors were cleared; the list shows the kind's list text.
    EXPECT_EQ(column(page.MsFreeBank, u"B_Code"_s), QStringList());
    EXPECT_EQ(page.Cx_Port->text(), QString());
    EXPECT_EQ(page.Cx_Kind->currentIndex(), -1);
    EXPECT_EQ(column(page.MsCashP2P, u"KindText"_s), QStringList{u"بانک ملت - پروتکل 3"_s});
    EXPECT_EQ(column(page.MsCashP2P, u"LinkText"_s), QStringList{u"شبکه"_s});
    // With no free bank the add is refused before the call.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    page.Cx_Kind->setCurrentIndex(0);
    page.Cx_Type->setCurrentIndex(0);
    page.Cx_Port->setText(u"10.0.0.8"_s);
    page.AddClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kNoData});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), 1);
}

TEST_P(PosSetupFormsTest, ARemovedTerminalsBankIsFreeAgainAndWritesNeedTheStationsEditRight)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    ASSERT_EQ(year->call(u"New_CashP2P;1"_s, {{u"Ch_Code"_s, u"1"_s},
                                              {u"Bank_Acc"_s, u"10010001"_s},
                                              {u"P2P_Kind"_s, u"PA"_s},
                                              {u"P2P_PortKind"_s, u"C"_s},
                                              {u"P2P_PortID"_s, u"COM1"_s},
                                              {u"P2P_BaudRate"_s, 9600},
                                              {u"P2P_IsActive"_s, false}})
                  .returnValue,
              server::pos::CashP2PStored);
    TCashP2PPage page;
    page.setStation(u"1"_s, u"صندوق 1"_s);
    EXPECT_EQ(column(page.MsCashP2P, u"LinkText"_s), QStringList{u"پورت COM"_s});
    EXPECT_EQ(column(page.MsCashP2P, u"ActiveText"_s), QStringList{u"غير فعال"_s});
    {
        // Without the edit right of the stations nothing is asked or removed.
        CurrentAccess.FP_Cash = {TypeAmaliat::FA_View};
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        page.RemoveClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoPermissionText()});
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), 1);
        CurrentAccess.FP_Cash = all;
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    page.RemoveClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"آیا مطمئن به حذف هستید؟"_s, u"حذف با موفقیت انجام شد."_s}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cash_P2P)sql"_s), 0);
    EXPECT_EQ(column(page.MsFreeBank, u"B_Code"_s), QStringList{u"B1"_s});
}

TEST_P(PosSetupFormsTest, TheLinkKindRelabelsTheBoxesAndKeepsTheirValues)
{
    TCashP2PPage page;
    page.Cx_Port->setText(u"COM2"_s);
    page.Cx_Band->setText(u"9600"_s);
    const struct {
        int link;
        const char* port;
        const char* band;
    } cases[] = {{1, "نام پورت COM :", "پهنای باند  :"},
                 {0, "آدرس IP  دستگاه پوز :", "پورت ارتباط با دستگاه :"}};
    for (const auto& c : cases) {
        page.Cx_Type->setCurrentIndex(c.link);
        EXPECT_EQ(page.L_Port->text(), QString::fromUtf8(c.port));
        EXPECT_EQ(page.L_Band->text(), QString::fromUtf8(c.band));
        EXPECT_EQ(page.Cx_Port->text(), u"COM2"_s);
        EXPECT_EQ(page.Cx_Band->text(), u"9600"_s);
    }
}

// ---- Work shifts --------------------------------------------------------------------------------------

TEST_P(PosSetupFormsTest, AssigningAStationTakesItFromThatCashiersFreeListInThatTurn)
{
    const qint64 s1 = station(u"1"_s);
    const qint64 s2 = station(u"2"_s);
    const qint64 ali = cashier(u"1"_s);
    cashier(u"2"_s);
    const qint64 morning = turn(u"صبح"_s, "08:00:00", "12:00:00");
    TF_WorkShift_NE d;
    d.activate();
    {
        // No schedule chosen yet.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.BitBtn4Click();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"لطفا  نام شيفت راانتخاب كنيد "_s});
    }
    d.L_Schedule->setCurrentIndex(0);
    choose(d.GridTurn, u"Row_Id"_s, morning);
    choose(d.GridCashier, u"Chr_Id"_s, ali);
    choose(d.GridCash, u"Ch_Id"_s, s1);
    EXPECT_EQ(d.L_CashierName->text(), u"صندوقدار : علي 1"_s);
    EXPECT_EQ(d.L_CashName->text(), u"صندوق : صندوق 1"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d.BitBtn4Click();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"ثبت شيفت كاري  با موفقيت انجام شد"_s});
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM Pos_WorkShift WHERE Ch_Id = :S AND Chr_Id = :C AND PS_DRowID = :T)sql"_s,
            {{u"S"_s, s1}, {u"C"_s, ali}, {u"T"_s, morning}}),
        1);
    EXPECT_EQ(column(d.MsCash, u"Ch_Id"_s), QStringList{QString::number(s2)});
    EXPECT_EQ(column(d.MsWorkShift, u"Ch_Code"_s), QStringList{u"1"_s});
    // Another cashier is still offered both stations.
    choose(d.GridCashier, u"Chr_Code"_s, u"2"_s);
    EXPECT_EQ(column(d.MsCash, u"Ch_Id"_s).size(), 2);
    EXPECT_EQ(column(d.MsWorkShift, u"Ch_Code"_s), QStringList());
    // Removing gives the station back.
    choose(d.GridCashier, u"Chr_Id"_s, ali);
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    d.BitBtn3Click();
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"آيا مطمئن به حذف هستيد؟"_s, u"عمل حذف با موفقيت انجام شد"_s}));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s), 0);
    EXPECT_EQ(column(d.MsCash, u"Ch_Id"_s).size(), 2);
}

TEST_P(PosSetupFormsTest, AssigningWithNoActiveCashierIsRefused)
{
    station(u"1"_s);
    cashier(u"1"_s, 0);
    turn(u"صبح"_s, "08:00:00", "12:00:00");
    TF_WorkShift_NE d;
    d.activate();
    d.L_Schedule->setCurrentIndex(0);
    EXPECT_EQ(d.MsCashier->rowCount(), 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    d.BitBtn4Click();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{kNoData});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s), 0);
}

TEST_P(PosSetupFormsTest, MovingBetweenTurnsChangesTheAssignmentsShown)
{
    const qint64 s1 = station(u"1"_s);
    const qint64 ali = cashier(u"1"_s);
    year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
        VALUES ('بهار', '2025-03-21 00:00:00', '2025-06-21 00:00:00'))sql"_s);
    year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
        VALUES (1, 'صبح', '08:00:00', '12:00:00'), (1, 'عصر', '14:00:00', '18:00:00'))sql"_s);
    ASSERT_EQ(
        year->call(u"New_Pos_WorkShift;1"_s,
                   {{u"Ch_Id"_s, s1}, {u"Chr_Id"_s, ali}, {u"PS_DRowID"_s, 1}, {u"PS_IsActive"_s, true}})
            .returnValue,
        server::pos::WorkShiftStored);
    TF_WorkShift_NE d;
    d.activate();
    d.L_Schedule->setCurrentIndex(0);
    choose(d.GridCashier, u"Chr_Id"_s, ali);
    for (const auto& [turnId, shown] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{1, 1}}) {
        choose(d.GridTurn, u"Row_Id"_s, turnId);
        EXPECT_EQ(d.MsWorkShift->rowCount(), shown) << turnId;
        EXPECT_EQ(d.MsCash->rowCount(), 1 - shown) << turnId;
    }
}

TEST_P(PosSetupFormsTest, TheHubsWorkShiftPageOpensTheDialogOnlyWithATurnAndReadsItsListAfter)
{
    const qint64 s1 = station(u"1"_s);
    const qint64 ali = cashier(u"1"_s);
    TFMarket hub;
    hub.selectPage(TFMarket::Page::WorkShifts);
    ASSERT_EQ(hub.page(), TFMarket::Page::WorkShifts);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        hub.NewClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"در ابتدا زمانبندي کار فروشگاه خود را تعريف نمائيد."_s});
    }
    const qint64 morning = turn(u"صبح"_s, "08:00:00", "12:00:00");
    ScriptedDialogs dialogs;
    // The dialog stores its row and is left with Esc; the hub's list shows the row.
    dialogs.answer([&](QDialog& dialog) {
        auto& d = dynamic_cast<TF_WorkShift_NE&>(dialog);
        d.activate();
        d.L_Schedule->setCurrentIndex(0);
        choose(d.GridTurn, u"Row_Id"_s, morning);
        choose(d.GridCashier, u"Chr_Id"_s, ali);
        choose(d.GridCash, u"Ch_Id"_s, s1);
        d.BitBtn4Click();
        press(d, Qt::Key_Escape);
        return d.result();
    });
    dialogs.answer(MrOk); // the dialog's success
    hub.NewClick();
    EXPECT_TRUE(TestWorkstation::texts(dialogs).contains(u"ثبت شيفت كاري  با موفقيت انجام شد"_s));
    EXPECT_EQ(column(hub.MsWorkShift, u"PS_DName"_s), QStringList{u"صبح"_s});
    EXPECT_EQ(column(hub.MsWorkShift, u"Ch_Code"_s), QStringList{u"1"_s});
    // F3 and F4 do nothing on this page.
    dialogs.runner().clearShown();
    hub.DeleteClick();
    hub.EditClick();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Pos_WorkShift)sql"_s), 1);
}

TEST_P(PosSetupFormsTest, TheStationsCardTerminalButtonShowsTheStationsTerminals)
{
    station(u"1"_s);
    bank(u"B1"_s, u"10010001"_s);
    TFMarket hub;
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto* page = dialog.findChild<TCashP2PPage*>(u"Tb_CashP2P"_s);
        EXPECT_NE(page, nullptr);
        if (!page)
            return int(MrCancel);
        EXPECT_EQ(dialog.windowTitle(), u"ارتباط با دستگاه کارتخوان"_s);
        EXPECT_EQ(page->L_ChCode->text(), u"1"_s);
        EXPECT_EQ(page->L_ChName->text(), u"صندوق 1"_s);
        EXPECT_EQ(page->MsFreeBank->rowCount(), 1);
        return int(MrCancel);
    });
    hub.CardTerminalClick();
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_P(PosSetupFormsTest, TheTouchKeyFormIsRegisteredAndItsSearchesFilterTheLoadedRows)
{
    std::unique_ptr<QWidget> made(CreateRegisteredForm(u"TFTouchKey"_s));
    ASSERT_NE(dynamic_cast<TFTouchKey*>(made.get()), nullptr);
    made->setAttribute(Qt::WA_DeleteOnClose, false);
    auto& form = static_cast<TFTouchKey&>(*made);
    // User 7 sees K1 and KW.
    EXPECT_EQ(form.MsKala->rowCount(), 2);
    const struct {
        const char* code;
        const char* name;
        QStringList shown;
    } cases[] = {
        {"", "", {u"K1"_s, u"KW"_s}},
        {"kw", "", {u"KW"_s}},
        {"", "شير", {u"K1"_s}},
        {"", "پنير", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string("|") + c.name);
        form.E_SearchCode->setText(QString::fromUtf8(c.code));
        form.E_SearchName->setText(QString::fromUtf8(c.name));
        QStringList shown = column(form.MsKala, u"K_Code"_s);
        shown.sort();
        EXPECT_EQ(shown, c.shown);
    }
}

// ---- Baskets ------------------------------------------------------------------------------------------

TEST_P(PosSetupFormsTest, TheBasketDialogsChecks)
{
    const struct {
        const char* what;
        QString item;
        double qty;
        qint64 price;
        const char* message; // null: the line is taken
        double stored;
    } cases[] = {
        {"0.125 of a weighed item", u"KW"_s, 0.125, 90000, nullptr, 0.125},
        {"0.125 of a counted item is no whole number", u"K1"_s, 0.125, 10000, "تعداد موردنظر را وارد نمائید.",
         0},
        {"a whole number of a counted item", u"K1"_s, 2, 10000, nullptr, 2},
        {"no price", u"K1"_s, 1, 0, "قیمت فروش مورد نظر را وارد نمائید.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFBasket_NE d;
        d.setKeys(true);
        d.refreshLists();
        ScriptedDialogs dialogs;
        if (c.message)
            dialogs.answer(MrOk);
        addLine(d, c.item, c.qty, c.price);
        if (c.message) {
            EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(d.MsSabad->rowCount(), 0);
            continue;
        }
        ASSERT_EQ(d.MsSabad->rowCount(), 1);
        EXPECT_DOUBLE_EQ(d.MsSabad->value(0, u"K_Qty"_s).toDouble(), c.stored);
        // The item is not offered again until its line is removed.
        EXPECT_FALSE(column(d.MsKala, u"K_Code"_s).contains(c.item));
        d.BitBtn2Click();
        EXPECT_TRUE(column(d.MsKala, u"K_Code"_s).contains(c.item));
    }
    // OK checks in order.
    const struct {
        const char* what;
        std::function<void(TFBasket_NE&)> fill;
        const char* message;
    } checks[] = {
        {"no name", [](TFBasket_NE&) {}, "لطفا نام سبد را انتخاب كنيد"},
        {"no key", [](TFBasket_NE& d) { d.E_BName->setText(u"صبحانه"_s); }, "لطفا نام كليد را وارد كنيد "},
        {"no lines",
         [](TFBasket_NE& d) {
             d.E_BName->setText(u"صبحانه"_s);
             d.L_BKeyName->setCurrentIndex(0);
         },
         "هيچ كالايي انتخاب نشده است"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.what);
        TFBasket_NE d;
        d.setKeys(true);
        d.refreshLists();
        c.fill(d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.OkClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(d.result(), 0);
    }
}

TEST_P(PosSetupFormsTest, AnItemOutsideViKalaIsNeitherOfferedNorShown)
{
    TFBasket_NE d;
    d.refreshLists();
    const QStringList offered = column(d.MsKala, u"K_Code"_s);
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()), (QSet<QString>{u"K1"_s, u"KW"_s}));
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty)
        VALUES ('K2', 'K2', 'پنير', 10000, 1), ('K1', 'K1', 'شير', 10000, 1))sql"_s);
    q.execSql();
    d.refreshLists();
    EXPECT_EQ(column(d.MsSabad, u"K_Code"_s), QStringList{u"K1"_s});
    EXPECT_EQ(column(d.MsKala, u"K_Code"_s), QStringList{u"KW"_s});
}

TEST_P(PosSetupFormsTest, TheHubStoresABasketAndAFailedEditKeepsTheOldLines)
{
    TFMarket hub;
    hub.selectPage(TFMarket::Page::Baskets);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFBasket_NE&>(dialog);
        d.E_BName->setText(u" صبحانه "_s);
        d.setKeyRow(2);
        d.Ch_Takhfif->setChecked(true);
        addLine(d, u"K1"_s, 2, 10000);
        addLine(d, u"KW"_s, 1.5, 90000);
        d.OkClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    hub.NewClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"عمل ثبت سبد با موفقيت انجام شد"_s);
    EXPECT_EQ(column(hub.MSHBasket, u"P_BasketName"_s), QStringList{u"صبحانه"_s});
    EXPECT_EQ(column(hub.MSHBasket, u"Pos_KeyTitle"_s), QStringList{u"b"_s});
    EXPECT_EQ(hub.MsDBasket->rowCount(), 2);
    const auto lines = [&] {
        return count(uR"sql(SELECT COUNT(*) FROM Pos_Basket WHERE Pr_Row_Id = 2)sql"_s);
    };
    ASSERT_EQ(lines(), 2);

    // The edit dialog comes with the basket's lines; its store fails on a line of an item that is gone.
    dialogs.runner().clearShown();
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFBasket_NE&>(dialog);
        EXPECT_EQ(d.E_BName->text(), u"صبحانه"_s);
        EXPECT_FALSE(d.L_BKeyName->isEnabled());
        EXPECT_TRUE(d.Ch_Takhfif->isChecked());
        EXPECT_EQ(d.MsSabad->rowCount(), 2);
        d.E_BName->setText(u"ناهار"_s);
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(INSERT INTO TmpSabad (K_Code, K_UserCode, K_Name, K_Price, K_Qty)
            VALUES ('GONE', 'GONE', 'x', 10000, 1))sql"_s);
        q.execSql();
        d.OkClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    hub.EditClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"عمل اصلاح سبد با مشكل مواجه شد"_s);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(column(hub.MSHBasket, u"P_BasketName"_s), QStringList{u"صبحانه"_s});

    // Deleting empties the key, which is offered again.
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    hub.DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"عمل حذف با موفقيت انجام شد"_s);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(hub.MSHBasket->rowCount(), 0);
}

// ---- Touch keys ---------------------------------------------------------------------------------------

TEST_P(PosSetupFormsTest, FiveGroupsAllowASixthAndSixRefuseBeforeTheNameDialog)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(year->call(u"New_TouchGroup;1"_s,
                             {{u"Group_ID"_s, QVariant()}, {u"Group_Name"_s, u"گروه %1"_s.arg(i)}})
                      .returnValue,
                  server::pos::TouchGroupCreated);
    TFTouchKey form;
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFTouchKey_NE&>(dialog);
        d.OkClick(); // no name yet
        d.Cx_Name->setText(u"ششم"_s);
        d.OkClick();
        return d.result();
    });
    dialogs.answer(MrOk); // the empty name's message
    dialogs.answer(MrOk); // the success
    form.NewGroupClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"گروه بدرستی انجام شد."_s);
    EXPECT_EQ(form.MsGroup->rowCount(), server::pos::kTouchGroupLimit);
    dialogs.runner().clearShown();
    dialogs.answer(MrOk);
    form.NewGroupClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].className, u"TMsgDlgForm"_s);
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"حداکثر می توانید 6 گروه برای کلید های لمسی ایجاد نمایید"_s});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyGroup)sql"_s), server::pos::kTouchGroupLimit);
}

TEST_P(PosSetupFormsTest, AnItemOncePerGroupEmptiedKeysStayAndDeletingAGroupTakesItsKeys)
{
    TFTouchKey form;
    ScriptedDialogs dialogs;
    for (const QString& name : {u"نوشيدني"_s, u"لبنيات"_s}) {
        dialogs.answer([name](QDialog& dialog) {
            auto& d = dynamic_cast<TFTouchKey_NE&>(dialog);
            d.Cx_Name->setText(name);
            d.OkClick();
            return d.result();
        });
        dialogs.answer(MrOk);
        form.NewGroupClick();
    }
    ASSERT_EQ(form.MsGroup->rowCount(), 2);
    const auto assign = [&](int group, int key, const QString& item) {
        choose(form.GridGroup, u"tkg_GName"_s, group == 0 ? u"نوشيدني"_s : u"لبنيات"_s);
        form.GridKeys->setCurrentIndex(form.MsKeys->index(key, 0));
        form.AddKalaClick();
        EXPECT_TRUE(form.pickerShown());
        choose(form.GridKala, u"K_Code"_s, item);
        form.ChooseKalaClick();
    };
    dialogs.runner().clearShown();
    const struct {
        const char* what;
        int group;
        int key;
        const char* item;
        const char* message;
    } cases[] = {
        {"an item", 0, 0, "K1", "کالا بدرستی اضافه شد."},
        {"the item on a second key of the group", 0, 1, "K1", "این کالا قبلا برای این گروه انتخاب شده است."},
        {"the item in another group", 1, 0, "K1", "کالا بدرستی اضافه شد."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.runner().clearShown();
        dialogs.answer(MrOk);
        assign(c.group, c.key, QLatin1String(c.item));
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
        form.PickerBackClick();
    }
    // Emptying the first group's key keeps its 24 keys, the emptied one showing no item and 0.
    choose(form.GridGroup, u"tkg_GName"_s, u"نوشيدني"_s);
    form.GridKeys->setCurrentIndex(form.MsKeys->index(0, 0));
    dialogs.answer(MrYes);
    form.EmptyKeyClick();
    EXPECT_EQ(form.MsKeys->rowCount(), server::pos::kTouchKeysPerGroup);
    EXPECT_EQ(form.MsKeys->value(0, u"K_Code"_s).toString(), QString());
    EXPECT_EQ(form.MsKeys->value(0, u"K_Qty"_s).toDouble(), 0.0);
    // Deleting the group deletes its keys.
    const qint64 group = form.currentGroup(u"tkg_GID"_s).toLongLong();
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.DeleteGroupClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"حذف گروه بدرستی انجام شد."_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TouchKeyKala WHERE Group_ID = :G)sql"_s, {{u"G"_s, group}}),
              0);
    EXPECT_EQ(form.MsGroup->rowCount(), 1);
}

TEST_P(PosSetupFormsTest, AQuantityOfTwoAndAHalfOnlyForAWeighedItem)
{
    ASSERT_EQ(year->call(u"New_TouchGroup;1"_s, {{u"Group_ID"_s, QVariant()}, {u"Group_Name"_s, u"گروه"_s}})
                  .returnValue,
              server::pos::TouchGroupCreated);
    const qint64 first = count(uR"sql(SELECT MIN(tkk_RID) FROM TouchKeyKala)sql"_s);
    year->exec(uR"sql(UPDATE TouchKeyKala SET K_Code = 'KW', K_Qty = 1 WHERE tkk_RID = :R)sql"_s,
               {{u"R"_s, first}});
    year->exec(uR"sql(UPDATE TouchKeyKala SET K_Code = 'K1', K_Qty = 1 WHERE tkk_RID = :R)sql"_s,
               {{u"R"_s, first + 1}});
    TFTouchKey form;
    const struct {
        const char* what;
        int key;
        bool accepts;
        double stored;
    } cases[] = {{"a weighed item", 0, true, 2.5}, {"a counted item", 1, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.GridKeys->setCurrentIndex(form.MsKeys->index(c.key, 0));
        ScriptedDialogs dialogs;
        bool accepted = false;
        dialogs.answer([&accepted](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(u"Edit"_s);
            QString text = u"2.5"_s;
            int at = 0;
            accepted = edit->validator()->validate(text, at) == QValidator::Acceptable;
            edit->setText(accepted ? u"2.5"_s : u"2"_s);
            return int(MrOk);
        });
        form.QuantityClick();
        EXPECT_EQ(accepted, c.accepts);
        EXPECT_DOUBLE_EQ(year->scalar(uR"sql(SELECT K_Qty FROM TouchKeyKala WHERE tkk_RID = :R)sql"_s,
                                      {{u"R"_s, first + c.key}})
                             .toDouble(),
                         c.stored);
    }
}

} // namespace

OUTLET_ON_FORM_ENGINES(PosSetupFormsTest);
