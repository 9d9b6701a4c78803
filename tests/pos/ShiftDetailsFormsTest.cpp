// The shift's detail forms on one connected year (SQLite), each case on a shift of its own with three
// sales: at station 1 one paid 1,000 into the first cash box and 200 into the second, one of 500 paid 300;
// at station 2 one of 400 overpaid with 600. The details filtered by station or for the whole shift; the
// cash page's per-account list, search, reconciliation mark and a receipt moved with its refusals; the
// settlement's reconciliation and per-account detail; the dashboard's auto refresh, chart and whole-shift
// details; and the cashier's own closing at the till, settling at once only with the store's option.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCloseShift.h"
#include "pos/UDM_POS.h"
#include "pos/UDetailVajh.h"
#include "pos/UPosReps.h"
#include "pos/UPos_ShiftVajh.h"
#include "pos/UTillCloseCash.h"
#include "pos/U_Tasvie.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/Report.h"
#include "core/ui/GridBands.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace shift_details_forms_test
{

// Drives the shift detail, settlement, dashboard and till-closing forms by setting their widgets
// and calling their handlers, then compares what they show with rows read from the year database.
// One installation and its connections serve the whole suite, while SetUp adds a fresh shift with
// three sales before a case runs. The forms reach the data through global data modules, which
// SetUp points at the shared ones and TearDown clears. Message boxes and nested dialogs take their
// answers from a ScriptedDialogs queue, filled before the call that opens them. The print case
// passes the forms' jobs through laidOut and searches the resulting texts.
const QString kBox1 = u"1001000100001"_s;
const QString kBox2 = u"1001000100002"_s;
// Registered as a cash box but inactive, so the lists of boxes have something to leave out: the
// move targets and the till closing grid must not offer it.
const QString kBoxOff = u"1001000100003"_s;
const QString kCashierAcc = u"1002000100002"_s;
const QString kParty = u"1002000100003"_s;
const QString kSubAdd = u"1002000100004"_s;

// Amounts are stored as whole numbers with four implied decimals, so money(185) is 1850000. Values
// read from the database or a model are compared through this, while texts on the forms show plain
// figures such as 1,700.
qint64 money(double rials)
{
    return qint64(rials * 10000);
}

// The static members live as long as the suite and the shift number belongs to one case. Rows
// written by one case stay in the database for the next, so a query has to be limited to the
// case's own shift or compared with a count taken beforehand.
class ShiftDetailsFormsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server::registerServerModules();
        ws = new TestWorkstation(engine::EngineKind::Sqlite);
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = new TFDM0();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        dm1 = new TFDM1();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        dm2 = new TFDM2();
        // The tests' own connection, apart from the one dm1 gives the forms. A value read here
        // after a form's action shows that the form really wrote it to the database, not just to
        // its model.
        year = ws->inst->connect(kYearDb).release();
        // The accounts must exist before the cash boxes and the cashier that refer to their codes.
        // The name ends in the last digit of the code, so kBox2 and kCashierAcc share one name and
        // only the code tells them apart.
        for (const QString& code : {kBox1, kBox2, kBoxOff, kCashierAcc, kParty, kSubAdd})
            year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                             {u"L_Bestan"_s, 0},
                                             {u"Can_Child"_s, false},
                                             {u"ReadOnly"_s, false},
                                             {u"Acc_Code"_s, code},
                                             {u"Acc_Name"_s, u"حساب "_s + code.right(1)},
                                             {u"Status"_s, QVariant()},
                                             {u"Acc_Type"_s, QVariant()}});
        for (const auto& [acc, active] : {std::pair{kBox1, 1}, std::pair{kBox2, 1}, std::pair{kBoxOff, 0}})
            year->exec(
                uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, :A, :On))sql"_s,
                {{u"A"_s, acc}, {u"On"_s, active}});
        // The sales of makeShift use stations 1 and 2. Station 3 stays without sales until the
        // dashboard case sells there to make a new row appear.
        year->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'ايستگاه يک', 'pc1'),
            ('2', 'ايستگاه دو', 'pc2'), ('3', 'ايستگاه سه', 'pc3'))sql"_s);
        year->exec(
            uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode,
            Chr_SubAddAccCode) VALUES ('7', 'علي', 'رضايي', 'u7', 'x', :A, :S))sql"_s,
            {{u"A"_s, kCashierAcc}, {u"S"_s, kSubAdd}});
        // The window has to contain the dates of the shifts, which start at 2025-04-02 and move on
        // one day per shift; up to shift 29 they stay inside it.
        year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-01 00:00:00', '2025-04-30 00:00:00'))sql"_s);
        // The turn hangs on the header inserted just before, found as the highest Row_Id.
        // makeShift finds this turn the same way, so a turn added later would be picked up by the
        // shifts made after it.
        year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
            VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), 'صبح', '08:00:00', '14:00:00'))sql"_s);
    }
    static void TearDownTestSuite()
    {
        // Connections and data modules go before the workstation that owns the engine they were
        // opened on.
        delete year;
        delete dm2;
        delete dm1;
        delete dm0;
        delete ws;
        year = nullptr;
        ws = nullptr;
    }
    void SetUp() override
    {
        // The forms read these globals, so they have to be set before a form is constructed. They
        // point at the suite's modules and own nothing.
        FDM0 = dm0;
        FDM1 = dm1;
        FDM2 = dm2;
        CurrentUserCode = u"7"_s;
        CurrentAccess = ResetAccessRecord();
        pos::registerPosForms();
        // Comes last, once the globals are in place, so the case body starts with three sales
        // already stored.
        makeShift();
    }
    void TearDown() override
    {
        // Also covers a case that left early on a failed ASSERT before reaching its own
        // ClearCashierContext, so no till context leaks into the next case.
        ClearCashierContext();
        ResetAccess();
        CurrentUserCode.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
    }

    // A shift of its own per case (the cases share the installation), dated 2025-04-01 + its number.
    void makeShift()
    {
        // The counter is static and never goes back, so a second call within one case, as the till
        // closing does, also yields a new shift with a new date.
        shift = ++lastShift;
        year->exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID)
            VALUES (:S, :S, :D, (SELECT MAX(Row_Id) FROM D_Pos_Schedule)))sql"_s,
                   {{u"S"_s, shift}, {u"D"_s, date().toString(u"yyyy-MM-dd 00:00:00"_s)}});
        // Station 1 takes 1,700 in sales and 1,500 in cash, 1,300 of it in the first box and 200
        // in the second. Station 2 sells 400 and takes 600. The expected figures in the cases
        // derive from these three lines.
        sale(1, u"1"_s, 1200, {{kBox1, 1000}, {kBox2, 200}});
        sale(2, u"1"_s, 500, {{kBox1, 300}});
        sale(3, u"2"_s, 400, {{kBox1, 600}});
    }
    QDate date() const { return QDate(2025, 4, 1).addDays(shift); }
    // Builds the invoice id from shift and sale number: sale 2 of shift 3 is 32. The sale number
    // has to stay below 10, or the id would run into those of the next shift.
    qint64 rId(int n) const { return shift * 10 + n; }
    // Stores one invoice of cashier 7 and one cash receipt for each pair in paid. The total and
    // the receipts are independent, which is how a sale ends up underpaid or overpaid.
    void sale(int n, const QString& station, double total,
              const std::vector<std::pair<QString, double>>& paid)
    {
        // Tot_Vajh receives the invoice total, not what was paid, so a debt can only show by
        // adding up the Pos_Vajh rows. R_Date is the same for all shifts, which leaves PSh_ID to
        // tie the sale to its shift. R_Nu equals the id, making a search by number unambiguous.
        year->exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
                Debit_AccCode, SumPrice, Tot_Price, Tot_Vajh, WithSaveSanadForosh, S_A_Num, HR_Time)
            VALUES (:R, :R, :N, '2025-04-01 10:00:00', '1404/01/12', :R, :S, :Ch, '7', :P, :T, :T, :T, 1, 1,
                '10:00:00'))sql"_s,
                   {{u"R"_s, rId(n)},
                    {u"N"_s, n},
                    {u"S"_s, shift},
                    {u"Ch"_s, station},
                    {u"P"_s, kParty},
                    {u"T"_s, money(total)}});
        // Numbers the receipts within the invoice: invoice 32 gets 321 and 322. More than nine
        // receipts would collide with those of the next invoice.
        int k = 0;
        for (const auto& [box, price] : paid)
            year->exec(
                uR"sql(INSERT INTO Pos_Vajh (PV_RowID, R_Id, PV_kind, PV_Price, PV_DtAcc, PV_Desc, PV_ShDate)
                VALUES (:V, :R, 0, :P, :B, :D, '1404/01/12'))sql"_s,
                {{u"V"_s, rId(n) * 10 + ++k},
                 {u"R"_s, rId(n)},
                 {u"P"_s, money(price)},
                 {u"B"_s, box},
                 {u"D"_s, u"نقد فروش %1"_s.arg(n)}});
    }
    // Binds the case's shift as :S even when the query doesn't mention it. A query without :S
    // therefore counts over the whole year, including what earlier cases left behind.
    qint64 scalar(const QString& sql) { return year->scalar(sql, {{u"S"_s, shift}}).toLongLong(); }
    // Closes the station through the stored procedure, without a form and without a cashier's
    // declared amount, and hands back the procedure's return value. Callers assert 123 before they
    // rely on the closing.
    int closeStation(const QString& station)
    {
        return year
            ->call(u"Close_Cash;1"_s, {{u"PSh_ID"_s, shift},
                                       {u"Chr_Code"_s, u"7"_s},
                                       {u"Ch_Code"_s, station},
                                       {u"SayByCashier"_s, QVariant()}})
            .returnValue;
    }
    // Opens a detail form on one page without showing it. An empty station and cashier stand for
    // the whole shift. The three keys are assigned before ShowPage and FormInit so that the
    // loading sees them.
    std::unique_ptr<TFPosReps> details(TFPosReps::Page page, const QString& ch, const QString& chr)
    {
        auto d = std::make_unique<TFPosReps>();
        d->ShiftId = shift;
        d->ChCode = ch;
        d->ChrCode = chr;
        d->ShowPage(page, u"جزئيات"_s);
        d->FormInit();
        return d;
    }

    static inline TestWorkstation* ws = nullptr;
    static inline TFDM0* dm0 = nullptr;
    static inline TFDM1* dm1 = nullptr;
    static inline TFDM2* dm2 = nullptr;
    static inline engine::Connection* year = nullptr;
    static inline int lastShift = 0;
    int shift = 0;
};

TEST_F(ShiftDetailsFormsTest, DetailsFilterByStationAndCashierOrShowTheWholeShift)
{
    // The nets come from the invoice totals: 1,200 + 500 = 1,700 for station 1, and 400 more for
    // the whole shift. The fourth row has the right station but the wrong cashier, so it shows
    // that both conditions apply together.
    const struct {
        const char* station;
        const char* cashier;
        int invoices;
        QString net;
        int unsettled;
    } cases[] = {
        {"1", "7", 2, u"1,700"_s, 1}, // the second sale owes 200
        {"", "", 3, u"2,100"_s, 2},   // and station 2's overpaid one
        {"2", "7", 1, u"400"_s, 1},
        {"1", "8", 0, u"0"_s, 0}, // another cashier of the station
    };
    // A line of two units at 100 with 10 off each and 5 tax: 200 + 5 − 20, the line's own discount.
    year->exec(
        uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Price_Takhfif,
        Sum_Price, Sum_Takhfif, Tax) VALUES (:R, :H, '001', 'K1', 2, :P, :D, :S, :T, :X))sql"_s,
        {{u"R"_s, rId(1)},
         {u"H"_s, rId(1)},
         {u"P"_s, money(100)},
         {u"D"_s, money(10)},
         {u"S"_s, money(200)},
         {u"T"_s, money(20)},
         {u"X"_s, money(5)}});
    // The goods line was added without touching the totals of its invoice, so the net figures
    // expected further down remain 1,700 and 2,100.
    auto goods = details(TFPosReps::TB_FO, u"1"_s, u"7"_s);
    ASSERT_EQ(goods->MsFoKala->rowCount(), 1);
    EXPECT_EQ(goods->MsFoKala->value(0, u"Tot_Price"_s).toLongLong(), money(185));
    // The page shows the discount of the whole line, 2 × 10 = 20, although the column of the same
    // name in D_Tillery holds the 10 of one unit.
    EXPECT_EQ(goods->MsFoKala->value(0, u"Price_Takhfif"_s).toLongLong(), money(20));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.station) + "/" + c.cashier);
        auto sales =
            details(TFPosReps::TB_FO, QString::fromLatin1(c.station), QString::fromLatin1(c.cashier));
        EXPECT_EQ(sales->MsFoFactor->rowCount(), c.invoices);
        EXPECT_EQ(sales->Cx_Count->text(), QString::number(c.invoices));
        EXPECT_EQ(sales->Cx_TotPrice->text(), c.net);
        auto debtors =
            details(TFPosReps::Tb_Bedeh, QString::fromLatin1(c.station), QString::fromLatin1(c.cashier));
        EXPECT_EQ(debtors->MsBedeh->rowCount(), c.unsettled);
        // Only an overpaid invoice carries the warning colours.
        for (int r = 0; r < debtors->MsBedeh->rowCount(); ++r) {
            // Mande is the total less the receipts: 500 − 300 = 200 for the second sale, 400 − 600
            // = −200 for station 2's. A fully paid sale has no row here.
            const bool overpaid = debtors->MsBedeh->value(r, u"Mande"_s).toLongLong() < 0;
            EXPECT_EQ(debtors->MsBedeh->index(r, 0).data(Qt::BackgroundRole).isValid(), overpaid);
            // Ties the negative balance to station 2, so the colour check can't pass with the sign
            // reversed or with no overpaid row found where one is due.
            EXPECT_EQ(overpaid, debtors->MsBedeh->value(r, u"Cash_Code"_s).toString() == u"2"_s);
        }
    }
}

TEST_F(ShiftDetailsFormsTest, CashPageListsSearchesMarksAndMovesAReceipt)
{
    // Sales posted without a voucher of their own: their receipts may move.
    year->exec(u"UPDATE H_Tillery SET S_A_Num = NULL WHERE PSh_ID = :S"_s, {{u"S"_s, shift}});
    // Station 1 has receipts of 1,000, 200 and 300. The upper list adds them up per account, 1,300
    // and 200, and the lower one lists the receipts themselves.
    auto cash = details(TFPosReps::Tb_NVajh, u"1"_s, u"7"_s);
    ASSERT_EQ(cash->MsSum->rowCount(), 2);
    EXPECT_EQ(cash->MsSum->value(0, u"PV_Price"_s).toLongLong(), money(1300));
    EXPECT_EQ(cash->MsVajh->rowCount(), 3) << "every account's receipts";
    // The account has to be current before the per-account view is switched on, because that view
    // follows the selected row of the sums.
    cash->SumGrid->setCurrentIndex(cash->MsSum->index(0, 0));
    cash->SetPerAccount(true);
    EXPECT_EQ(cash->MsVajh->rowCount(), 2) << "the first box's only";
    EXPECT_FALSE(cash->VajhGrid->isColumnHidden(1));

    // The last field typed in filters, in place of the one before it.
    cash->Cx_NU->setText(QString::number(rId(2)));
    cash->Search(cash->Cx_NU);
    EXPECT_EQ(cash->MsVajh->rowCount(), 1);
    cash->Cx_Note->setText(u"فروش 1"_s);
    // The receipts read "نقد فروش 1", so the match is found inside the text and not just at its
    // start. Sale 1 has two such receipts, but the per-account view still holds the list to the
    // first box, which leaves one.
    cash->Search(cash->Cx_Note);
    EXPECT_EQ(cash->MsVajh->rowCount(), 1);
    EXPECT_EQ(cash->MsVajh->value(0, u"R_Nu"_s).toLongLong(), rId(1));
    EXPECT_TRUE(cash->Cx_NU->text().isEmpty());
    cash->Cx_Note->clear();
    // An empty field lifts the filter and brings back both receipts of the first box, not all
    // three of the station.
    cash->Search(cash->Cx_Note);
    EXPECT_EQ(cash->MsVajh->rowCount(), 2);

    // "مغاير شده" is written at once.
    const qint64 first = cash->MsVajh->value(0, u"PV_RowID"_s).toLongLong();
    EXPECT_TRUE(cash->MsVajh->setData(cash->MsVajh->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(year->scalar(u"SELECT PV_Check FROM Pos_Vajh WHERE PV_RowID = :R"_s, {{u"R"_s, first}}).toInt(),
              1);

    // Moving it: the targets are the other active boxes only; the description is asked for.
    cash->VajhGrid->setCurrentIndex(cash->MsVajh->index(0, 2));
    cash->MoveClick();
    ASSERT_FALSE(cash->MovePanel->isHidden());
    EXPECT_FALSE(cash->CashPage->isEnabled());
    // Of the three boxes the first is the source and the third is inactive, which leaves the
    // second.
    ASSERT_EQ(cash->MsTarget->rowCount(), 1);
    EXPECT_EQ(cash->MsTarget->value(0, u"Cs_AccCode"_s).toString(), kBox2);
    EXPECT_TRUE(cash->Cx_Desc->text().startsWith(u"انتقال وجه نقدي از "_s))
        << cash->Cx_Desc->text().toStdString();
    ScriptedDialogs dialogs;
    // One answer for the refusal over the missing description, one for the message of success.
    // Both are queued before the first MoveConfirm.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    cash->Cx_Desc->clear();
    // A refused confirmation leaves the panel open with its target, so the next attempt needs
    // nothing but the text.
    EXPECT_FALSE(cash->MoveConfirm());
    cash->Cx_Desc->setText(u"به صندوق دوم"_s);
    EXPECT_TRUE(cash->MoveConfirm());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"شرح را وارد نماييد"_s, u"انتقال وجه بدرستي انجام شد."_s}));
    EXPECT_TRUE(cash->MovePanel->isHidden());
    EXPECT_TRUE(cash->CashPage->isEnabled());
    // The move changes the account on the existing receipt: its id and its 1,000 remain, so the
    // total of the shift's cash is the same as before.
    EXPECT_EQ(
        year->scalar(u"SELECT PV_DtAcc FROM Pos_Vajh WHERE PV_RowID = :R"_s, {{u"R"_s, first}}).toString(),
        kBox2);
    EXPECT_EQ(
        year->scalar(u"SELECT PV_Price FROM Pos_Vajh WHERE PV_RowID = :R"_s, {{u"R"_s, first}}).toLongLong(),
        money(1000));
    // Back to all accounts, the sums reflect the move: the first box keeps 1,300 − 1,000 = 300 and
    // the second has 200 + 1,000 = 1,200.
    cash->RzAll->setChecked(true);
    ASSERT_EQ(cash->MsSum->rowCount(), 2);
    EXPECT_EQ(cash->MsSum->value(0, u"PV_Price"_s).toLongLong(), money(300));
    EXPECT_EQ(cash->MsSum->value(1, u"PV_Price"_s).toLongLong(), money(1200));

    // Once the station's money is settled no receipt moves.
    year->exec(u"UPDATE H_Tillery SET Is_Paid = 1 WHERE PSh_ID = :S"_s, {{u"S"_s, shift}});
    cash->VajhGrid->setCurrentIndex(cash->MsVajh->index(0, 2));
    ScriptedDialogs refused;
    refused.answer(MrOk);
    // The refusal comes on the click itself, before the panel opens, so no target or description
    // is asked for.
    cash->MoveClick();
    EXPECT_EQ(TestWorkstation::texts(refused),
              QStringList{u"براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."_s});
    EXPECT_TRUE(cash->MovePanel->isHidden());
}

TEST_F(ShiftDetailsFormsTest, SettlementReconcilesThroughTheDetailsAndShowsEachAccount)
{
    // The settlement works on a closed station, so the closing has to succeed before the form is
    // built.
    ASSERT_EQ(closeStation(u"1"_s), 123);
    TF_Tasvie settle(nullptr, shift, u"7"_s, u"1"_s);
    settle.InitForm();
    ASSERT_EQ(settle.NView->rowCount(), 2);
    // Column 6 takes the amount counted by hand. The system expects 1,300 and 200, so only the
    // first row differs and the settlement has a reason to offer the reconciliation.
    settle.NView->item(0, 6)->setText(u"900"_s); // 400 short of the first box
    settle.NView->item(1, 6)->setText(u"200"_s);

    // A mismatch, reconciled: the cash details per account, then the rows computed again.
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the closing question
    dialogs.answer(MrYes); // reconcile
    bool shown = false;
    dialogs.answer([&](QDialog& d) {
        auto* reps = qobject_cast<TFPosReps*>(&d);
        // ASSERT can't be used here because it returns void and the lambda must return an int, so
        // a wrong dialog is reported and then closed by hand.
        EXPECT_NE(reps, nullptr);
        if (!reps)
            return int(QDialog::Rejected);
        shown = true;
        EXPECT_EQ(reps->page(), TFPosReps::Tb_NVajh);
        EXPECT_EQ(reps->windowTitle(), u"جزئيات دريافت نقدي"_s);
        EXPECT_TRUE(reps->RzDetail->isChecked());
        // 2025-04-01 is 1404/01/12, so the shift dated that many days later falls on day 12 +
        // shift: shift 3 gives 1404/01/15. The text built this way is right up to day 31, which is
        // shift 19.
        EXPECT_EQ(reps->cx_Shift->text(), u"شيفت صبح در تاريخ 1404/01/"_s + QString::number(12 + shift));
        // The form opens on the first account, whose receipts are 1,000 and 300.
        EXPECT_EQ(reps->MsVajh->rowCount(), 2);
        return int(QDialog::Rejected);
    });
    settle.SettleClick();
    // Without the flag the expectations inside the handler could be passed over unnoticed if the
    // dialog never opened.
    EXPECT_TRUE(shown);
    // The count isn't limited to this shift, so the zero also needs that no earlier case has
    // settled anything. The case that does settle is declared further down.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Vajh"_s), 0) << "the reconciliation stops the settlement";
    // What was counted stays typed; only the system's columns are computed again.
    EXPECT_EQ(settle.NView->item(0, 6)->text(), u"900"_s);
    EXPECT_EQ(settle.NView->item(1, 6)->text(), u"200"_s);

    // "جزئیات" of the first box: its receipts of the unsettled sales.
    ScriptedDialogs detail;
    detail.answer([&](QDialog& d) {
        auto* v = qobject_cast<TFDetailVajh*>(&d);
        EXPECT_NE(v, nullptr);
        if (v) {
            EXPECT_EQ(v->DtAcc, kBox1);
            EXPECT_EQ(v->MsDetail->rowCount(), 2);
        }
        return int(QDialog::Rejected);
    });
    settle.OpenDetail(0);

    TFPos_ShiftVajh confirm;
    confirm.ShiftId = shift;
    confirm.ChCode = u"1"_s;
    confirm.ChrCode = u"7"_s;
    confirm.FormInit();
    ASSERT_EQ(confirm.MsVajh->rowCount(), 2);
    // The system's value is computed from the receipts, 1,000 + 300, and owes nothing to the 900
    // typed in the settlement form.
    EXPECT_EQ(confirm.MsVajh->value(0, u"SysFinalValue"_s).toLongLong(), money(1300));
}

TEST_F(ShiftDetailsFormsTest, DashboardRefreshesEveryThirtyTicksChartsAndOpensTheWholeShift)
{
    TFCloseShift board;
    // Each shift has a day of its own, so loading this date brings in just this case's stations,
    // one row for each.
    board.E_Date->setText(DateToSolarStr(date()));
    board.LoadDay();
    ASSERT_EQ(board.MSRep->rowCount(), 2);
    auto* bars = qobject_cast<QBarSeries*>(board.Chart->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().value(0)->count(), 2);
    // The bars carry plain amounts, not the stored ones: 1,200 + 500 gives 1700.0 where the
    // database holds 17000000.
    EXPECT_EQ(bars->barSets()[0]->at(0), 1700.0);
    EXPECT_EQ(bars->barSets()[0]->at(1), 400.0);

    board.Chk_Auto->setChecked(true);
    board.Cb_Interval->setCurrentIndex(1);
    EXPECT_EQ(board.CxTime, 30);
    ASSERT_TRUE(board.Timer->isActive());
    // Station 3 had no sales in this shift, so the board gains a row, but not before it loads
    // again. That makes the row count a sign of the refresh.
    sale(4, u"3"_s, 100, {{kBox1, 100}});
    // Fires the timer's signal by hand, with its slots run directly, so thirty ticks take no
    // waiting. After 29 of them the countdown stands at 30 − 29 = 1 and the old rows are still
    // there.
    for (int tick = 1; tick < 30; ++tick)
        QMetaObject::invokeMethod(board.Timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(board.MSRep->rowCount(), 2);
    EXPECT_EQ(board.Ed_Time->text(), u"1"_s);
    // The thirtieth tick loads the day again and sets the countdown back to its full interval.
    QMetaObject::invokeMethod(board.Timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(board.MSRep->rowCount(), 3);
    EXPECT_EQ(board.CxTime, 30);

    // Ctrl+3: the whole shift's cash receipts, the station fields hidden.
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto* reps = qobject_cast<TFPosReps*>(&d);
        EXPECT_NE(reps, nullptr);
        if (reps) {
            EXPECT_EQ(reps->page(), TFPosReps::Tb_NVajh);
            EXPECT_TRUE(reps->ChCode.isEmpty());
            EXPECT_TRUE(reps->Cx_Cash->isHidden());
            // The three sales of the shift hold four receipts, and the sale added above makes
            // five.
            EXPECT_EQ(reps->MsVajh->rowCount(), 5);
        }
        return int(QDialog::Rejected);
    });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier);
    QCoreApplication::sendEvent(&board, &key);
    // Proves that the key press was handled and opened one dialog, without which the expectations
    // in the handler would never have run.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(ShiftDetailsFormsTest, DashboardGroupsItsColumnsUnderBands)
{
    TFCloseShift board;
    board.E_Date->setText(DateToSolarStr(date()));
    board.LoadDay();
    ASSERT_EQ(board.MSRep->rowCount(), 2);
    // Section positions and band rectangles are compared in pixels, so the window is shown and its
    // events are processed first to have the header laid out.
    board.show();
    QCoreApplication::processEvents();
    auto* header = qobject_cast<gridkit::BandedHeader*>(board.Grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    const auto caption = [&](int c) { return board.MSRep->headerData(c, Qt::Horizontal).toString(); };
    // Each band over its columns' captions; the close-and-settle column has none.
    const struct {
        const char* band;
        QStringList columns;
    } want[] = {{"اطلاعات صندوق", {u"ايستگاه"_s, u"صندوقدار"_s}},
                {"فروش", {u"تعداد"_s, u"جمع فروش"_s}},
                {"برگشت از فروش", {u"تعداد"_s, u"جمع برگشتي"_s}},
                {"وجوه دريافتي", {u"دريافت نقدي"_s, u"دريافت مدتي"_s}},
                {"بدهکاران", {u"بدهکاران"_s}}};
    // Fatal on purpose: the loop indexes want by the band's number, so a different count would
    // read past its end.
    ASSERT_EQ(header->bands().size(), std::size(want));
    for (int b = 0; b < header->bands().size(); ++b) {
        const gridkit::GridBand& band = header->bands()[b];
        SCOPED_TRACE(band.caption.toStdString());
        EXPECT_EQ(band.caption, QString::fromUtf8(want[b].band));
        QStringList under;
        QRect cover;
        // Joins the rectangles of the band's columns, starting from an empty one. The caption
        // "تعداد" stands under two bands, so the order of the bands matters as well as the names.
        for (int c : band.columns) {
            under << caption(c);
            EXPECT_EQ(header->bandOf(c), b);
            cover |=
                QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->bandHeight());
        }
        EXPECT_EQ(under, want[b].columns);
        // The band spans its columns exactly and its caption is not cut.
        EXPECT_EQ(header->bandRect(b), cover);
        EXPECT_GE(header->bandRect(b).width(), header->bandCaptionWidth(b));
    }
    EXPECT_EQ(header->bandOf(board.MSRep->columnOfField(u"_Close"_s)), -1);
    // Two rows: the bands above, the columns' captions below.
    EXPECT_GE(header->bandHeight(), header->fontMetrics().height());
    EXPECT_GE(header->height(), 2 * header->bandHeight());
    // A hidden column leaves its band over the rest.
    const int count = board.MSRep->columnOfField(u"_FoCount"_s);
    const int sum = board.MSRep->columnOfField(u"Tot_Fo"_s);
    // With the count column hidden, the second band has to shrink to the width and position of the
    // remaining sales total.
    header->setSectionHidden(count, true);
    EXPECT_EQ(header->bandRect(1),
              QRect(header->sectionViewportPosition(sum), 0, header->sectionSize(sum), header->bandHeight()));
}

TEST_F(ShiftDetailsFormsTest, TillClosingSettlesAtOnceOnlyWithTheStoreOption)
{
    for (const int autoSettle : {0, 1}) {
        SCOPED_TRACE(autoSettle);
        // The first pass leaves its shift closed, and a closed station can't serve for the second
        // closing, so that pass gets a new shift with the same sales.
        if (autoSettle)
            makeShift();
        year->exec(u"UPDATE Options_Store SET AutoGetCashierMoneyAfterCloseCash = :A"_s,
                   {{u"A"_s, autoSettle}});
        // The closing form takes shift, station and cashier from this global context, which must
        // be complete before the form is created and is cleared at the end of each pass.
        auto* context = new TFDM_POS();
        FDM_POS = context;
        context->PosShiftID = shift;
        context->PosStationCode = u"1"_s;
        context->PosCashierCode = u"7"_s;
        // H_Vajh is counted over the whole year, so the count before the closing is kept and only
        // the difference is compared.
        const qint64 vouchers = scalar(u"SELECT COUNT(*) FROM H_Vajh"_s);
        TFTillCloseCash closing;
        closing.FormInit();
        ASSERT_EQ(closing.Grid->rowCount(), 2) << "the active cash boxes";
        // The typed figures agree with the receipts: two in the first box making 1,300 and one of
        // 200 in the second. The amount is entered with its thousands separator, as a cashier
        // would see it.
        closing.Grid->item(0, 1)->setText(u"2"_s);
        closing.Grid->item(0, 2)->setText(u"1,300"_s);
        closing.Grid->item(1, 1)->setText(u"1"_s);
        closing.Grid->item(1, 2)->setText(u"200"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        ASSERT_TRUE(closing.SaveClick()) << TestWorkstation::texts(dialogs).join(u" | "_s).toStdString();
        EXPECT_EQ(scalar(uR"sql(SELECT SayByChrAmount FROM Pos_ShiftVajh WHERE PSh_HID = :S AND Ch_Code = '1'
            AND Cs_AccCode = '1001000100001')sql"_s),
                  money(1300));
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Pos_ShiftD WHERE PSh_HID = :S AND CloseTime IS NOT NULL"_s),
                  1);
        // autoSettle serves as the expected number of new vouchers: none without the option, one
        // with it.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Vajh"_s) - vouchers, autoSettle);
        EXPECT_EQ(closing.SettledVoucher > 0, autoSettle == 1);
        // Settling marks both sales of station 1 as paid, including the second one with its 200
        // still owing. Station 2 is outside the query.
        EXPECT_EQ(
            scalar(u"SELECT COUNT(*) FROM H_Tillery WHERE PSh_ID = :S AND Cash_Code = '1' AND Is_Paid = 1"_s),
            autoSettle ? 2 : 0);
        ClearCashierContext();
    }
}

// The job laid out on its shipped template as the print would: the texts of every page.
QStringList laidOut(const report::TemplatePrintJob& job)
{
    QByteArray data;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == job.baseReport)
            data = t.data;
    // An unknown template name is recorded as a failure and yields no texts, since the function
    // returns a value and can't use ASSERT. The caller's searches then fail as well.
    if (data.isEmpty()) {
        ADD_FAILURE() << "no template " << job.baseReport.toStdString();
        return {};
    }
    report::Report rep;
    rep.loadFromXml(data);
    // Tables, texts and variables have to be in place before prepare, which builds the pages from
    // them.
    for (const report::PrintDataSet& set : job.dataSets)
        rep.bindTable(set.name, set.rows, set.moneyFields);
    // A text the template doesn't accept is reported with its key, so a form and its template
    // can't drift apart unnoticed.
    for (auto it = job.objectTexts.begin(); it != job.objectTexts.end(); ++it)
        EXPECT_TRUE(rep.setObjectText(it.key(), it.value().toString()))
            << job.baseReport.toStdString() << ": " << it.key().toStdString();
    for (auto it = job.variables.begin(); it != job.variables.end(); ++it)
        rep.setVariable(it.key(), it.value());
    rep.prepare();
    QStringList texts;
    for (const auto& page : rep.prepared().pages)
        texts += page.texts();
    return texts;
}

TEST_F(ShiftDetailsFormsTest, EveryPrintLaysOutTheFormsRowsOnItsTemplate)
{
    ASSERT_EQ(closeStation(u"1"_s), 123);
    // Looks for the needle inside each text, so a figure is found even where the template prints
    // words around it.
    auto has = [](const QStringList& texts, const QString& needle) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(needle); });
    };
    const struct {
        TFPosReps::Page page;
        // Null for the returns and Tb_MVajh pages, which have no rows in these shifts; there only
        // the heading is checked. The cash total is 1,000 + 200 + 300 + 600, equal to the sales by
        // coincidence, and −200 is what 400 less 600 leaves for station 2's sale.
        const char* total; // the page's sum over the whole shift
    } pages[] = {{TFPosReps::TB_FO, "2,100"},
                 {TFPosReps::Tb_BFO, nullptr},
                 {TFPosReps::Tb_NVajh, "2,100"},
                 {TFPosReps::Tb_MVajh, nullptr},
                 {TFPosReps::Tb_Bedeh, "-200"}};
    for (const auto& p : pages) {
        auto d = details(p.page, QString(), QString());
        // A text found nowhere else, which shows that the print takes its heading from the form's
        // field.
        d->cx_Shift->setText(u"شيفت آزمون"_s);
        const report::TemplatePrintJob job = d->PrintJob();
        SCOPED_TRACE(job.baseReport.toStdString());
        const QStringList texts = laidOut(job);
        EXPECT_TRUE(has(texts, u"شيفت آزمون"_s)) << texts.join(u" / "_s).toStdString();
        if (p.total)
            EXPECT_TRUE(has(texts, QString::fromLatin1(p.total))) << texts.join(u" / "_s).toStdString();
    }

    TF_Tasvie settle(nullptr, shift, u"7"_s, u"1"_s);
    settle.InitForm();
    EXPECT_TRUE(has(laidOut(settle.ListJob()), u"1,300"_s));
    const QStringList sheet = laidOut(SettlementSheetJob(shift, u"1"_s, u"7"_s, u"ايستگاه يک"_s, u"علي"_s));
    EXPECT_TRUE(has(sheet, u"ايستگاه يک"_s)) << sheet.join(u" / "_s).toStdString();
    // The sheet's total of both boxes, 1,300 + 200.
    EXPECT_TRUE(has(sheet, u"1,500"_s)) << sheet.join(u" / "_s).toStdString();

    TFDetailVajh detail;
    detail.DtAcc = kBox1;
    detail.ChCode = u"1"_s;
    detail.ChrCode = u"7"_s;
    detail.ShiftID = shift;
    // The query is filtered by the four fields above, so they are set first.
    detail.OpenQuery();
    EXPECT_TRUE(has(laidOut(detail.PrintJob()), u"1,300"_s));

    TFCloseShift board;
    board.E_Date->setText(DateToSolarStr(date()));
    board.LoadDay();
    // The day holds a single shift, so both jobs come to the same 1,700 + 400.
    for (const report::TemplatePrintJob& job : {board.ShiftJob(), board.DayJob()}) {
        const QStringList texts = laidOut(job);
        EXPECT_TRUE(has(texts, u"2,100"_s))
            << job.baseReport.toStdString() << texts.join(u" / "_s).toStdString();
    }
    const QStringList all = laidOut(board.AllVajhJob());
    EXPECT_TRUE(has(all, u"صبح"_s)) << all.join(u" / "_s).toStdString();
    // The 1,500 taken at station 1 has to appear along with the turn's name.
    EXPECT_TRUE(has(all, u"1,500"_s)) << all.join(u" / "_s).toStdString();
}

} // namespace shift_details_forms_test
