// The settlement dialog on a connected year with one closed station: Ctrl+Shift+S with the voucher-number
// dialog cancelled writes the counted amounts and settles nothing; Ctrl+S settles into a new voucher with
// the success message and the settle button disabled; and the main form's action reaches the dashboard.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCloseShift.h"
#include "pos/U_Tasvie.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace shift_closing_forms_test
{

// Settles a closed shift through the dialog the way a cashier would and then reads the tables to
// see what was written. SetUp gives each test a fresh workstation and year, on the engine named by
// the test's parameter, with a single sale of 1,000 paid in cash and the station closed by the
// stored procedure. The tests type the counted amount into the dialog, send a key or click, and
// feed the expected questions from ScriptedDialogs, whose answers are used up in order. Amounts in
// the tables are stored times 10,000, so 1,000 appears as 10000000.
class SettlementFormTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    static inline const QString kBox = u"1001000100001"_s;
    static inline const QString kCashier = u"1002000100002"_s;
    static inline const QString kParty = u"1002000100003"_s;

    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        // The year database has to exist before the data module and the test's own connection open
        // it further down.
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        // Engine and database are set before connect, which needs both. The modules point at the
        // engine owned by the workstation, so the workstation must outlive them.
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
        // The same code 7 is used for the signed-in user, the cashier's row, the closing call and
        // the dialog's argument; changing one means changing all of them.
        CurrentUserCode = u"7"_s;
        CurrentAccess = ResetAccessRecord();
        pos::registerPosForms();
        // The accounts are made through the application's own procedure, and a Message of 0 is
        // what counts as created. They come before the cashier, the sale and the payment because
        // those rows refer to them by code.
        for (const QString& code : {kBox, kCashier, kParty})
            ASSERT_EQ(year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, code},
                                                       {u"Acc_Name"_s, u"حساب"_s},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        year->exec(
            uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('1', 'ايستگاه', 'pc1'))sql"_s);
        year->exec(
            uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode)
            VALUES ('7', 'صندوقدار', 'يک', 'u7', 'x', :A))sql"_s,
            {{u"A"_s, kCashier}});
        year->exec(
            uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate) VALUES (1, '1', '2025-04-01 00:00:00'))sql"_s);
        // A sale posted when issued, paid 1,000 in cash into the box.
        year->exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
                Debit_AccCode, SumPrice, Tot_Price, Tot_Vajh, WithSaveSanadForosh, S_A_Num)
            VALUES (1, 1, 1, '2025-04-01 10:00:00', '1404/01/12', 1, 1, '1', '7', :P, 10000000, 10000000, 10000000,
                1, 1))sql"_s,
                   {{u"P"_s, kParty}});
        // The payment equals the sale's total, so the shift expects exactly 1,000. Counting 1000
        // in a test therefore leaves no difference, and 900 leaves one of 100.
        year->exec(uR"sql(INSERT INTO Pos_Vajh (PV_RowID, R_Id, PV_kind, PV_Price, PV_DtAcc)
            VALUES (1, 1, 0, 10000000, :B))sql"_s,
                   {{u"B"_s, kBox}});
        // Closing must come after the sale and its payment, which it has to take into account.
        // SayByCashier is null, so no counted amount is given here and the tests type it into the
        // dialog. An assertion failing in SetUp skips the test's body, but TearDown still runs.
        ASSERT_EQ(year->call(u"Close_Cash;1"_s, {{u"PSh_ID"_s, 1},
                                                 {u"Chr_Code"_s, u"7"_s},
                                                 {u"Ch_Code"_s, u"1"_s},
                                                 {u"SayByCashier"_s, QVariant()}})
                      .returnValue,
                  123);
    }
    void TearDown() override
    {
        // The globals are cleared before the objects they point at are destroyed. The connection
        // and the data modules follow, and the workstation goes last because its engine serves
        // them all.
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
    // Serves for stored amounts as well as for row counts; amounts come back in their stored
    // scale.
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(SettlementFormTest, ChosenVoucherCancelledWritesTheCountedAmountsOnly)
{
    TF_Tasvie dialog(nullptr, 1, u"7"_s, u"1"_s);
    dialog.InitForm();
    ASSERT_EQ(dialog.NView->rowCount(), 1);
    // Column 6 holds the counted amount. It matches what the shift expects, so the closing
    // question is the one dialog to appear and no reconciliation is offered.
    dialog.NView->item(0, 6)->setText(u"1000"_s);
    bool asked = false;
    // Takes the place of the voucher-number dialog. An empty optional means the user cancelled,
    // and the flag proves that the step was reached and not skipped.
    dialog.askVoucherNumber = [&]() -> std::optional<qint64> {
        asked = true;
        return std::nullopt;
    };
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // sendEvent delivers the key and returns after it has been handled, dialogs included, so the
    // tables can be checked straight away.
    QCoreApplication::sendEvent(&dialog, &key);
    EXPECT_TRUE(asked);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"آيا مطمئن به بستن شيفت هستيد ؟"_s});
    // Cancelling does not undo the count: the amount is already written when the number is asked
    // for. No receipt exists, no invoice is marked paid, and the button stays enabled so that the
    // settlement can be tried again.
    EXPECT_EQ(count(u"SELECT ChrRealVajh FROM Pos_ShiftVajh"_s), 10000000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1"_s), 0);
    EXPECT_TRUE(dialog.Btn_Sabt->isEnabled());
}

TEST_P(SettlementFormTest, SettlingIntoANewVoucherReceivesTheMoneyAndEndsTheDialog)
{
    TF_Tasvie dialog(nullptr, 1, u"7"_s, u"1"_s);
    dialog.InitForm();
    ASSERT_EQ(dialog.NView->rowCount(), 1);
    EXPECT_EQ(dialog.MView->rowCount(), 0);
    dialog.NView->item(0, 6)->setText(u"1000"_s);
    ScriptedDialogs dialogs;
    // The question, the success, then the settlement sheet and the send, neither available here.
    for (int i = 0; i < 4; ++i)
        dialogs.answer(i == 0 ? MrYes : MrOk);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(&dialog, &key);
    const QStringList texts = TestWorkstation::texts(dialogs);
    // The first two texts are indexed below, so their presence is asserted first. The number of
    // later messages is left open.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], u"آيا مطمئن به بستن شيفت هستيد ؟"_s);
    EXPECT_EQ(texts[1], u"شيفت مورد نظر تسويه شد"_s + u'\n' + u"شماره سند  = "_s +
                            QString::number(dialog.SettledVoucher));
    EXPECT_GT(dialog.SettledVoucher, 0);
    EXPECT_FALSE(dialog.Btn_Sabt->isEnabled());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1"_s), 1);
    // The shift's row must carry the number of the receipt just made. There is one shift and one
    // receipt in the database, so neither query needs a condition.
    EXPECT_EQ(count(u"SELECT Fo_NuGetVajh FROM Pos_ShiftD"_s), count(u"SELECT Nu_Vajh FROM H_Vajh"_s));

    // The dashboard, reached by the main form's action, shows the station settled.
    ASSERT_TRUE(IsFormClassRegistered(u"TFCloseShift"_s));
    TFCloseShift board;
    // The solar date of the sale and of the shift, 2025-04-01. Another day would leave the board
    // without this station.
    board.E_Date->setText(u"1404/01/12"_s);
    board.LoadDay();
    ASSERT_EQ(board.MSRep->rowCount(), 1);
    EXPECT_EQ(board.MSRep->value(0, u"_Close"_s).toString(), u"Ghatee"_s);
}

TEST_P(SettlementFormTest, CountsTypedBeforeTheReconciliationSurviveItAndAreSettled)
{
    TF_Tasvie dialog(nullptr, 1, u"7"_s, u"1"_s);
    dialog.InitForm();
    ASSERT_EQ(dialog.NView->rowCount(), 1);
    // 1,000 expected, 900 counted: the question offers the reconciliation, which is opened and closed.
    dialog.NView->item(0, 6)->setText(u"900"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes); // close the shift?
        dialogs.answer(MrYes); // reconcile?
        QString opened;
        // The third answer is a function that receives the dialog itself. It notes the class,
        // which proves that the reconciliation was opened, and closes it with Rejected.
        dialogs.answer([&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::sendEvent(&dialog, &key);
        EXPECT_EQ(opened, u"TFPosReps"_s);
    }
    ASSERT_EQ(dialog.NView->rowCount(), 1);
    // The cell may show grouped digits, so commas are removed before comparing. What matters is
    // that 900 is still there after the reconciliation closed, and that nothing has been settled
    // yet.
    EXPECT_EQ(dialog.NView->item(0, 6)->text().remove(u','), u"900"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1"_s), 0);

    // Written as counted: the voucher-number step, cancelled, leaves what was typed in the shift's rows.
    dialog.askVoucherNumber = []() -> std::optional<qint64> { return std::nullopt; };
    ScriptedDialogs dialogs;
    // The second round asks the same two questions, since 900 still differs from 1,000. Answering
    // no to the reconciliation goes on with the typed amount, which is stored as 9000000.
    dialogs.answer(MrYes); // close the shift?
    dialogs.answer(MrNo);  // reconcile? no: go on as typed
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(&dialog, &key);
    EXPECT_EQ(count(u"SELECT ChrRealVajh FROM Pos_ShiftVajh"_s), 9000000);
}

// A click on the settle button settles, as Ctrl+S does; its drop-down holds the other way.
TEST_P(SettlementFormTest, AClickOnTheSettleButtonSettlesIntoANewVoucher)
{
    TF_Tasvie dialog(nullptr, 1, u"7"_s, u"1"_s);
    dialog.InitForm();
    ASSERT_EQ(dialog.NView->rowCount(), 1);
    dialog.NView->item(0, 6)->setText(u"1000"_s);
    ASSERT_NE(dialog.Btn_Sabt->menu(), nullptr);
    EXPECT_EQ(dialog.Btn_Sabt->menu()->actions().size(), 1);
    ScriptedDialogs dialogs;
    // The same sequence as for Ctrl+S: yes to the question, then OK to whatever messages follow.
    for (int i = 0; i < 4; ++i)
        dialogs.answer(i == 0 ? MrYes : MrOk);
    dialog.Btn_Sabt->click();
    const QStringList texts = TestWorkstation::texts(dialogs);
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], u"آيا مطمئن به بستن شيفت هستيد ؟"_s);
    EXPECT_GT(dialog.SettledVoucher, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1);
}

// Supplies the engines that SetUp reads through GetParam; tests written with TEST_P do not run
// without such an instantiation.
OUTLET_ON_FORM_ENGINES(SettlementFormTest);

} // namespace shift_closing_forms_test
