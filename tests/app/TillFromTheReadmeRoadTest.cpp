// The till's first day as the README sets it up, on a company just made from the seed chart: every step of
// the set-up typed into its form (the cash box, the walk-in customer, the store settings' three pages, the
// station with its default customer, the cashiers' group, the cashier, the schedule, the cashier's turn and
// the day's shift); then at the till a cash sale by barcode, F10 with the count declared in the cash box the
// settings listed, and the supervisor's settlement, which puts the takings into that cash box. The outlet has
// no head office: the settlement tries no send and says once that the shift waits for one.

#include "TillRoad.h"

#include "base/SolarDate.h"
#include "company/UOption_Store.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "parties/UGuys.h"
#include "parties/UGuys_NE.h"
#include "pos/ShiftSend.h"
#include "pos/UCashierSignIn.h"
#include "pos/UCloseShift.h"
#include "pos/UCreateShift.h"
#include "pos/UCreateShift_NE.h"
#include "pos/UFTillery_NE.h"
#include "pos/UPos_NE.h"
#include "pos/UTillCloseCash.h"
#include "pos/U_Tasvie.h"
#include "pos/U_WorkShift_NE.h"
#include "pos/U_market.h"
#include "server/core/ServerClock.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/KeyTyping.h"
#include "treasury/USandogh.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace tillfromreadmeroad
{

using testsupport::typeKeys;
using tillroad::pressKey;

// Walks one company through set-up, sale, close and settlement by driving the real forms. Each
// stage first installs a dialog handler on the inherited runner and then triggers the action or
// click that opens the dialog, so the handler must be in place before the trigger. Handlers fill
// the dialog, call its own save method and report back through captured locals. Both tests run the
// same road and differ only in the database chosen beforehand.
class TillFromTheReadmeRoad : public tillroad::TillRoad
{
protected:
    TillFromTheReadmeRoad() : TillRoad(QString()) {}

    // Chooses the entry of a list box by its text, as a click in its drop-down does.
    static bool chooseText(QComboBox* box, const QString& text)
    {
        // A partial match is enough, so an entry that shows a code beside the name is still found;
        // with several matches the first is taken. With no match the box keeps its selection and
        // the false return makes the caller's EXPECT fail.
        const int i = box->findText(text, Qt::MatchContains);
        if (i >= 0)
            box->setCurrentIndex(i);
        return i >= 0;
    }
    // Selects a grid row by the value of one of its fields, so the order of the rows does not
    // matter. The grid's model must be a PickerRows, as the cast is unchecked. The ASSERT leaves
    // only this helper: after a missing row the calling step goes on with the old selection, and
    // the failure is still recorded.
    static void choose(QTableView* grid, const QString& field, const QVariant& value)
    {
        auto* rows = static_cast<gridkit::PickerRows*>(grid->model());
        const int r = rows->findRow(field, value);
        ASSERT_GE(r, 0) << field.toStdString() << " " << value.toString().toStdString();
        grid->setCurrentIndex(rows->index(r, 0));
    }
    // Every dialog not named by the step is a message: its text is kept, a question answered yes.
    std::function<int(QDialog&)> messagesInto(QStringList& messages)
    {
        // The list is held by reference and must outlive the handler. Questions are recorded too,
        // so a later comparison with a one-entry list also proves that no question was asked.
        return [&messages](QDialog& d) -> int {
            const QString text = roadtest::dialogMessage(d);
            messages << text;
            return text.contains(u'؟') || text.startsWith(u"آيا"_s) ? int(MrYes) : int(MrOk);
        };
    }
    void road();
    // Installs the handler for the dialogs that follow, and it stays until the next call replaces
    // it. The given function answers the dialogs it recognises and returns nullopt for the rest,
    // which then fall to the message handler. Both functions are copied into the handler, so a
    // temporary lambda may be passed, but whatever that lambda captures by reference must live as
    // long as it is installed.
    void step(const std::function<std::optional<int>(QDialog&)>& dialog, QStringList& messages)
    {
        const auto others = messagesInto(messages);
        runner->handler = [dialog, others](QDialog& d) -> int {
            // The test is whether there is an answer, not whether it is nonzero: QDialog::Rejected
            // is 0 and still counts as an answer, so it does not fall through to the message
            // handler.
            if (const std::optional<int> answer = dialog(d))
                return *answer;
            return others(d);
        };
    }
};

// The stages depend on each other in this order: the cash box and customer are offered in the
// settings and the station form, the station, cashier and turn are picked for the work shift, and
// the sale needs the day's shift. An ASSERT stops the whole road, as nothing after a missing form
// could work; an EXPECT lets it go on.
void TillFromTheReadmeRoad::road()
{
    // The end of the road expects the waiting notice exactly once, so a notice told by an earlier
    // run in the same process must not count here.
    ResetShiftWaitsTold();
    const QDate today = QDate::currentDate();
    // The date is read once and captured by value, so the server stays at 10:00 of that day
    // however long the road takes. The turn entered later runs from 00:00:00 to 23:59:59 and
    // therefore covers it.
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه نو"_s, u"Readme"_s, u"Readme_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // Start-up messages are dropped here, as later checks compare the list with exact contents.
    // The same clearing follows each stage.
    messages.clear();

    // ---- 1. The cash box, the walk-in customer and a good with its barcode.
    step(
        [](QDialog& d) -> std::optional<int> {
            auto* form = qobject_cast<TFShareForm*>(&d);
            Tb_Sandogh* page = form ? form->page<Tb_Sandogh>() : nullptr;
            if (!page)
                return std::nullopt;
            typeKeys(page->NAME, u"صندوق فروشگاه"_s);
            page->acceptClick();
            // The result is the one the form's own accept left, so the caller sees a refusal as it
            // would from a user's click.
            return form->result();
        },
        messages);
    main->action(u"NewCash"_s)->trigger();
    auto* boxes = qobject_cast<treasury::TFSandogh*>(main->FindMdiForm(u"FSandogh"_s));
    ASSERT_NE(boxes, nullptr) << messages.join(u" | "_s).toStdString();
    boxes->NewClick();
    // The code is given by the program, so it is read back by name and trimmed of padding. It is
    // the key for the rest of the road: the settings, the station's cash list and the final ledger
    // sum are checked against it.
    const QString cashBox =
        year.scalar(uR"sql(SELECT S_Acc_Code FROM Sandogh WHERE S_Name = 'صندوق فروشگاه')sql"_s)
            .toString()
            .trimmed();
    ASSERT_FALSE(cashBox.isEmpty()) << messages.join(u" | "_s).toStdString();
    boxes->close();

    step(
        [](QDialog& d) -> std::optional<int> {
            auto* guy = qobject_cast<parties::TFGuys_NE*>(&d);
            if (!guy)
                return std::nullopt;
            guy->prepare();
            typeKeys(guy->EdGName, u"مشتري نقدي"_s);
            guy->RzTabbedListBox1->setCurrentRow(0);
            // The kind is picked by its stored value 5, not by its position in the list.
            guy->Cx_Kind->setCurrentIndex(guy->Cx_Kind->findData(5));
            guy->confirmClick();
            return guy->result();
        },
        messages);
    main->action(u"NewGuys"_s)->trigger();
    auto* partyList = qobject_cast<parties::TFGuys*>(main->FindMdiForm(u"FGuys"_s));
    ASSERT_NE(partyList, nullptr) << messages.join(u" | "_s).toStdString();
    partyList->NewClick();
    // Kept to compare with the default customer stored on the station.
    const QString walkIn =
        year.scalar(uR"sql(SELECT Guy_Code FROM Guys WHERE G_Name = 'مشتري نقدي')sql"_s).toString().trimmed();
    ASSERT_FALSE(walkIn.isEmpty()) << messages.join(u" | "_s).toStdString();
    partyList->close();
    QCoreApplication::processEvents();

    // These helpers return something that tests false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(testsupport::addGoodsCatalogue(year, u"خشکبار"_s, u"مغز"_s));
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    ASSERT_FALSE(testsupport::addGood(year, warehouse, u"گردو"_s));
    // Money is stored as rials times 10,000, so 1200000000 is a price of 120,000 rials and two
    // units come to 240,000. The update has no WHERE and so applies to every good.
    year.exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0, Barcode = '6260002', K_PrRe = 1200000000)sql"_s);
    year.exec(uR"sql(UPDATE AnbarId SET CtrlMojodi = 0)sql"_s);
    messages.clear();

    // ---- 2. The store settings, page by page.
    bool settingsDone = false;
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* o = qobject_cast<TFOption_Store*>(&d);
            if (!o)
                return std::nullopt;
            // Each page is shown, filled and applied on its own before the next one is shown.
            o->showPage(TFOption_Store::PgAccounting);
            // The seed chart's one heading offered for both.
            EXPECT_GT(o->Cb_Cashier->count(), 1);
            o->Cb_Cashier->setCurrentIndex(1);
            o->Cb_CashierSubAdd->setCurrentIndex(1);
            EXPECT_TRUE(o->Apply(TFOption_Store::PgAccounting));
            o->showPage(TFOption_Store::PgInvoice);
            EXPECT_TRUE(chooseText(o->Cb_DSandogh, u"صندوق فروشگاه"_s));
            // Choosing the box by name must fill in the code read from the database, which shows
            // that the entry is the box made above and not another of a like name.
            EXPECT_EQ(o->Ed_DSandogh->text(), cashBox);
            EXPECT_TRUE(o->Apply(TFOption_Store::PgInvoice));
            o->showPage(TFOption_Store::PgCash);
            o->CashAddClick();
            o->ShowCashSelection(false);
            // The row is looked up by account code, as the order of the offered boxes is not fixed
            // here; -1 remains if the box is not among them.
            int row = -1;
            for (int r = 0; r < o->selectionCount(); ++r)
                if (o->selectionValue(r, u"AccCode"_s).toString().trimmed() == cashBox)
                    row = r;
            EXPECT_GE(row, 0) << "the cash box is offered";
            o->selectSelectionRow(row);
            EXPECT_TRUE(o->CashRegisterClick());
            EXPECT_EQ(o->cashRowCount(), 1);
            settingsDone = true;
            // Rejecting loses nothing, because every page was already saved by its own Apply. The
            // flag, not the dialog's result, tells that the step ran to its end.
            return int(QDialog::Rejected);
        },
        messages);
    main->action(u"Option_Store"_s)->trigger();
    ASSERT_TRUE(settingsDone) << messages.join(u" | "_s).toStdString();
    // Reads the table itself, so the registration is proved in the database and not just in the
    // form's list.
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT COUNT(*) FROM CashSandogh WHERE Cs_AccCode = :A)sql"_s, {{u"A"_s, cashBox}})
            .toInt(),
        1)
        << messages.join(u" | "_s).toStdString();
    messages.clear();

    // ---- 3. The store-system hub: station, group, cashier, schedule, the cashier's turn.
    main->action(u"Store"_s)->trigger();
    auto* hub = qobject_cast<TFMarket*>(main->FindMdiForm(u"FMarket"_s));
    ASSERT_NE(hub, nullptr) << messages.join(u" | "_s).toStdString();
    // The station is registered under this machine's own name and looked up by it in the query
    // that follows.
    const QString pc = platform::computerName();
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFPos_NE*>(&d);
            if (!e)
                return std::nullopt;
            typeKeys(e->E_ChName, u"صندوق يک"_s);
            typeKeys(e->E_PCName, pc);
            // Keys go in at the cursor, so it is put at the start before the twelve digits are
            // typed without separators.
            e->E_chIp->setFocus();
            e->E_chIp->home(false);
            typeKeys(e->E_chIp, u"127000000001"_s);
            EXPECT_TRUE(chooseText(e->L_Anbar, year.scalar(u"SELECT A_Name FROM AnbarId WHERE A_Code = :A"_s,
                                                           {{u"A"_s, warehouse}})
                                                   .toString()
                                                   .trimmed()));
            EXPECT_TRUE(chooseText(e->L_Coustomer, u"مشتري نقدي"_s)) << "the walk-in customer is offered";
            e->StationCheck();
            return e->result();
        },
        messages);
    hub->NewClick();
    // Comparing the whole list means exactly one message, the success one; an error or a question
    // beside it would fail the check.
    EXPECT_EQ(messages, QStringList{u"ثبت صندوق فروشگاهي با موفقيت انجام شد"_s});
    EXPECT_EQ(year.scalar(uR"sql(SELECT Defult_G_Code FROM Cash WHERE Ch_PcName = :P)sql"_s, {{u"P"_s, pc}})
                  .toString()
                  .trimmed(),
              walkIn);
    messages.clear();

    // The same TFPos_NE dialog serves stations, groups, cashiers and schedules. The page must be
    // selected before NewClick, and each step fills only the fields of its own page and calls that
    // page's check.
    hub->selectPage(TFMarket::Page::Groups);
    step(
        [](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFPos_NE*>(&d);
            if (!e)
                return std::nullopt;
            typeKeys(e->E_LevelName, u"صندوقداران"_s);
            for (int item = 0; item < e->CH_Emkan->count(); ++item)
                e->CH_Emkan->item(item)->setCheckState(Qt::Checked);
            e->GroupCheck();
            return e->result();
        },
        messages);
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"عمل ايجاد گروه كاري با موفقيت انجام شد"_s});
    messages.clear();

    hub->selectPage(TFMarket::Page::Cashiers);
    step(
        [](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFPos_NE*>(&d);
            if (!e)
                return std::nullopt;
            typeKeys(e->E_ChrFamil, u"رضايي"_s);
            typeKeys(e->E_ChrName, u"علي"_s);
            // This user name and password are typed again at the till's sign-in, so both places
            // must change together.
            typeKeys(e->E_ChrUser, u"ali"_s);
            typeKeys(e->E_ChrPass, u"sesame"_s);
            typeKeys(e->E_ChrRPas, u"sesame"_s);
            e->L_Level->setCurrentIndex(1);
            e->CHR_Active->setChecked(true);
            e->CashierCheck();
            return e->result();
        },
        messages);
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت صندوقدار با موفقيت انجام شد"_s});
    messages.clear();

    hub->selectPage(TFMarket::Page::Schedules);
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFPos_NE*>(&d);
            if (!e)
                return std::nullopt;
            typeKeys(e->E_SHName, u"امسال"_s);
            // Ten days either side of today keep the day inside the schedule, with room at both
            // ends.
            e->E_Azdate->setText(DateToSolarStr(today.addDays(-10)));
            e->E_Tadate->setText(DateToSolarStr(today.addDays(10)));
            typeKeys(e->E_NobatName, u"روز"_s);
            e->E_AzTime->setText(u"00:00:00"_s);
            e->E_TaTime->setText(u"23:59:59"_s);
            // The turn is entered with its own button before the schedule is saved; the next stage
            // picks it by its name.
            e->BitBtn2Click();
            e->ScheduleCheck();
            return e->result();
        },
        messages);
    hub->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت زمانبندي با موفقيت انجام شد"_s});
    messages.clear();

    hub->selectPage(TFMarket::Page::WorkShifts);
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TF_WorkShift_NE*>(&d);
            if (!e)
                return std::nullopt;
            e->activate();
            e->L_Schedule->setCurrentIndex(0);
            // The three rows are found by the names typed in the earlier stages: the turn, the
            // cashier's family name and the station. Renaming one there without changing it here
            // makes the lookup fail.
            choose(e->GridTurn, u"PS_DName"_s, u"روز"_s);
            choose(e->GridCashier, u"Chr_Famil"_s, u"رضايي"_s);
            choose(e->GridCash, u"Ch_Name"_s, u"صندوق يک"_s);
            e->BitBtn4Click();
            pressKey(e, Qt::Key_Escape);
            return e->result();
        },
        messages);
    hub->NewClick();
    // Only the presence of the success message is checked here, so other messages may stand beside
    // it.
    EXPECT_TRUE(messages.contains(u"ثبت شيفت كاري  با موفقيت انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    hub->close();
    messages.clear();

    // ---- 4. The day's shift.
    step([](QDialog&) -> std::optional<int> { return std::nullopt; }, messages);
    main->action(u"New_Shift"_s)->trigger();
    auto* shifts = qobject_cast<TFCreateShift*>(main->FindMdiForm(u"FCreateShift"_s));
    ASSERT_NE(shifts, nullptr) << messages.join(u" | "_s).toStdString();
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFCreateShift_NE*>(&d);
            if (!e)
                return std::nullopt;
            e->Turns->item(0, 0)->setCheckState(Qt::Checked);
            // The first and last dates are equal, so the shift is made for one day only.
            e->E_FirstDate->setText(DateToSolarStr(today));
            e->E_LastDate->setText(DateToSolarStr(today));
            e->SaveClick();
            // Accepted is returned whatever SaveClick did; the message compared after NewClick is
            // the evidence.
            return int(QDialog::Accepted);
        },
        messages);
    shifts->NewClick();
    EXPECT_EQ(messages, QStringList{u"عمليات به اتمام رسيد."_s});
    shifts->close();
    QCoreApplication::processEvents();
    messages.clear();

    // ---- At the till: the cashier signs in, scans the barcode twice and sells for cash with F5.
    EditionName = u"vxpos"_s;
    // Stays false both when the sign-in is refused and when its dialog never opens, so one ASSERT
    // covers both.
    bool signedIn = false;
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* e = qobject_cast<TFCashierSignIn*>(&d);
            if (!e)
                return std::nullopt;
            typeKeys(e->E_UserName, u"ali"_s);
            typeKeys(e->E_Password, u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        },
        messages);
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // Two scans of one barcode at 120,000 rials each make the 240,000 that is declared at the
    // close and expected in the cash box.
    for (int i = 0; i < 2; ++i) {
        typeKeys(till->Ed_Search, u"6260002"_s);
        pressKey(till->Ed_Search, Qt::Key_Return);
    }
    pressKey(till, Qt::Key_F5);
    ASSERT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    messages.clear();

    // ---- F10: the cashier counts 240,000 rials in the box the settings listed.
    bool declared = false;
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* c = qobject_cast<TFTillCloseCash*>(&d);
            if (!c)
                return std::nullopt;
            // EXPECT is used because an ASSERT cannot stand in a lambda that returns a value. The
            // guard after it keeps the cell access below from reaching a row that does not exist.
            EXPECT_EQ(c->Grid->rowCount(), 1) << "the one cash box of the store settings";
            if (c->Grid->rowCount() < 1)
                return int(QDialog::Rejected);
            c->Grid->item(0, 1)->setText(u"1"_s);
            c->Grid->item(0, 2)->setText(u"240000"_s);
            declared = c->SaveClick();
            return c->result();
        },
        messages);
    pressKey(till, Qt::Key_F10);
    ASSERT_TRUE(declared) << messages.join(u" | "_s).toStdString();
    // The till form goes away through the event loop, so the road waits for it to leave the window
    // list before dropping the cashier's context.
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE"_s) == nullptr; }));
    ClearCashierContext();
    // The edition is global and was changed for the till alone; it is put back before the
    // supervisor's part.
    EditionName = edition;
    messages.clear();

    // ---- The supervisor settles the station; the takings go into the cash box, with no difference.
    step([](QDialog&) -> std::optional<int> { return std::nullopt; }, messages);
    main->action(u"Close_Shift"_s)->trigger();
    auto* board = qobject_cast<TFCloseShift*>(main->FindMdiForm(u"FCloseShift"_s));
    ASSERT_NE(board, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(board->MSRep->rowCount(), 1);
    bool settled = false;
    step(
        [&](QDialog& d) -> std::optional<int> {
            auto* t = qobject_cast<TF_Tasvie*>(&d);
            if (!t)
                return std::nullopt;
            t->SettleClick();
            // The handler returns Accepted in any case, so a voucher number above zero is what
            // proves the settlement.
            settled = t->SettledVoucher > 0;
            return int(QDialog::Accepted);
        },
        messages);
    // The station's row is made current before the closing is started from the board.
    board->Grid->setCurrentIndex(board->MSRep->index(0, 0));
    board->CloseStationClick();
    ASSERT_TRUE(settled) << messages.join(u" | "_s).toStdString();
    // The debit is in stored units: 240,000 rials times 10,000 is 2,400,000,000, which exceeds a
    // 32-bit int, hence toLongLong and the LL constant. COALESCE turns the sum of no lines into 0,
    // so a missing voucher line shows as a plain mismatch.
    EXPECT_EQ(year.scalar(uR"sql(SELECT COALESCE(SUM(BEDEH), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                          {{u"A"_s, cashBox}})
                  .toLongLong(),
              2400000000LL)
        << messages.join(u" | "_s).toStdString();
    // No head office is set: nothing was tried and nothing failed; the shift waits, said once.
    EXPECT_EQ(messages.filter(ShiftSendFailedText()).size(), 0) << messages.join(u" | "_s).toStdString();
    // The filter keeps the entries that contain the text, so a size of one means the notice came
    // once, even if it is worded within a longer message.
    EXPECT_EQ(messages.filter(ShiftWaitsForHeadOfficeText()).size(), 1)
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(u"SELECT SToCnt FROM Pos_ShiftD"_s).toInt(), 0);
    board->close();
}

TEST_F(TillFromTheReadmeRoad, TheReadmesSetUpSellsByBarcodeClosesWithF10AndSettlesIntoTheCashBox)
{
    road();
}

// The same day on an outlet with several workstations.
TEST_F(TillFromTheReadmeRoad, OnPostgresTheReadmesSetUpSellsByBarcodeClosesWithF10AndSettlesIntoTheCashBox)
{
    // The database must be chosen before the road starts, because the road creates its company at
    // once. Without a test server the test is skipped, not failed.
    if (!usePostgres())
        GTEST_SKIP() << "no PostgreSQL test server";
    road();
}

} // namespace tillfromreadmeroad
