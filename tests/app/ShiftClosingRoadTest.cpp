// The road of a shift closed at the till and settled by the supervisor, in the running program on a company
// made from the seed chart alone: the cashier signs in, sells once for cash and closes his station with F10,
// declaring what his cash box holds; the till refuses the next sale. In "بستن شيفت و دريافت وجه فروش از
// صندوقداران" the supervisor closes and settles the station (the voucher opens in the voucher editor), looks
// at the cash receipts of the whole shift and closes the shift. The closing record goes to the stand-in head
// office right after the settlement: its sales are issued there, the form says it was sent and the record
// is marked; the form's send button then finds nothing left to send.

#include "TillRoad.h"

#include "HeadOfficePeer.h"
#include "outlet/OutletOptionsRow.h"

#include "base/Currency.h"
#include "base/UserNames.h"
#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "core/ui/PickerRows.h"
#include "pos/UCashierSignIn.h"
#include "pos/UCloseShift.h"
#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"
#include "pos/UPosReps.h"
#include "pos/UTillCloseCash.h"
#include "pos/U_Tasvie.h"
#include "server/core/ServerClock.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace shiftclosingroad
{

class ShiftClosingRoad : public tillroad::TillRoad
{
protected:
    ShiftClosingRoad() : TillRoad(u"shift-closing"_s) {}
};

using tillroad::pressKey;

TEST_F(ShiftClosingRoad, TheCashierClosesHisStationAndTheSupervisorSettlesAndClosesTheShift)
{
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صندوق"_s, u"Closing"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::TillYear station;
    ASSERT_TRUE(tillroad::setUpTillYear(year, today, u"11000000111000000000"_s, station));
    tillroad::openTodaysShift(year, today);

    // ---- The cashier signs in at the station and sells.
    EditionName = u"tillery"_s;
    bool signedIn = false;
    QString asked;
    int answer = MrYes;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"آيا"_s)) {
            asked = text;
            return answer;
        }
        messages << text;
        return MrOk;
    };
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    // Two milks of 50,000 rials, sold for cash.
    for (int i = 0; i < 2; ++i) {
        till->Ed_Search->setText(u"6260001"_s);
        pressKey(till->Ed_Search, Qt::Key_Return);
    }
    pressKey(till, Qt::Key_F5);
    ASSERT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    messages.clear();

    // The outlet's head office, the stand-in on loopback.
    headoffice::PeerThread headOffice;
    outlettest::pointAtStandIn(year, headOffice);

    // The store lists no cash boxes of its own: the till's default box, where the sale went, is declared.
    year.exec(u"UPDATE Options_Store SET AutoGetCashierMoneyAfterCloseCash = 0"_s);

    // ---- F10: the cashier declares one receipt of 100,000 rials in the box and closes his station.
    const auto answering = runner->handler;
    bool declared = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* c = qobject_cast<TFTillCloseCash*>(&d)) {
            EXPECT_EQ(c->Grid->rowCount(), 1);
            if (c->Grid->rowCount() < 1)
                return int(QDialog::Rejected);
            EXPECT_EQ(c->Grid->item(0, 0)->data(Qt::UserRole).toString(), u"1001000100001"_s);
            c->Grid->item(0, 1)->setText(u"1"_s);
            c->Grid->item(0, 2)->setText(u"100000"_s);
            EXPECT_EQ(c->Grid->item(0, 2)->text(), u"100,000"_s) << "grouped as typed";
            c->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"till-closing.png"_s)));
            c->hide();
            declared = c->SaveClick();
            return c->result();
        }
        return answering(d);
    };
    pressKey(till, Qt::Key_F10);
    runner->handler = answering;
    ASSERT_TRUE(declared) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(
        asked,
        u"آيا مطمئن به ثبت اختتاميه صندوق هستيد ؟\nپس از ثبت اختتاميه، صدور فاکتور در اين صندوق امکان پذير نخواهد بود."_s);
    EXPECT_EQ(messages, QStringList{u"اختتاميه صندوق بدرستي ثبت شد."_s});
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE"_s) == nullptr; }));
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM Pos_ShiftD WHERE CloseTime IS NOT NULL"_s).toInt(), 1);
    EXPECT_EQ(year.scalar(u"SELECT SUM(SayByChrAmount) FROM Pos_ShiftVajh"_s).toLongLong(), 1000000000LL);

    // The till again: the sale is refused, nothing issued.
    messages.clear();
    main->action(u"TilleryAction"_s)->trigger();
    till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    if (till) {
        till->Ed_Search->setText(u"6260001"_s);
        pressKey(till->Ed_Search, Qt::Key_Return);
        pressKey(till, Qt::Key_F5);
        till->close();
        roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE"_s) == nullptr; });
    }
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM H_Tillery"_s).toInt(), 1)
        << messages.join(u" | "_s).toStdString();
    EXPECT_FALSE(messages.isEmpty());
    ClearCashierContext();

    // ---- The supervisor: the dashboard of today's shift, the station closed at the till and not settled.
    messages.clear();
    main->action(u"Close_Shift"_s)->trigger();
    auto* board = qobject_cast<TFCloseShift*>(main->FindMdiForm(u"FCloseShift"_s));
    ASSERT_NE(board, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(board->MSRep->rowCount(), 1);
    EXPECT_EQ(board->MSRep->value(0, u"_Close"_s).toString(), u"NotSanad"_s);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"shift-dashboard.png"_s)));
    board->Tabs->setCurrentIndex(1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"shift-chart.png"_s)));
    board->Tabs->setCurrentIndex(0);

    // "اختتام و تسویه ": closed already at the till, so the settlement follows; the counted amount
    // is what the box holds, the money voucher is issued and opens in the voucher editor.
    const int formsBefore = int(main->MdiForms().size());
    bool settled = false;
    QStringList questions;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* t = qobject_cast<TF_Tasvie*>(&d)) {
            EXPECT_EQ(t->NView->rowCount(), 1);
            // The counted column starts from what the cashier declared at the till: nothing to type.
            EXPECT_EQ(Currency::parse(t->NView->item(0, 6)->text().remove(u',')),
                      Currency::fromUnits(100000));
            t->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"settlement.png"_s)));
            t->hide();
            t->SettleClick();
            settled = t->SettledVoucher > 0;
            return QDialog::Accepted;
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u'؟')) {
            questions << text;
            return MrYes;
        }
        messages << text;
        return MrOk;
    };
    board->Grid->setCurrentIndex(board->MSRep->index(0, 0));
    board->CloseStationClick();
    EXPECT_TRUE(settled) << messages.join(u" | "_s).toStdString();
    ASSERT_GE(questions.size(), 2);
    EXPECT_TRUE(questions[0].startsWith(u"عملیات اختتام صندوق به درستی انجام شد"_s));
    EXPECT_EQ(questions[1], u"آيا مطمئن به بستن شيفت هستيد ؟"_s);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(u"شيفت مورد نظر تسويه شد"_s)) << messages.join(u" | "_s).toStdString();
    // The send after the settlement: the head office holds the station's sales once, the record is marked.
    EXPECT_EQ(messages.last(), u"اطلاعات شیفت کاری به درستی برای مرکز ارسال شد."_s)
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(u"SELECT SToCnt FROM Pos_ShiftD"_s).toInt(), 1);
    const auto issued = headOffice->withState([](headoffice::State& s) { return s.shiftIssues; });
    ASSERT_EQ(issued.size(), 1);
    ASSERT_EQ(issued.first().size(), 1);
    EXPECT_EQ(year.scalar(u"SELECT CntFoActID FROM Pos_ShiftD"_s).toLongLong(), issued.first().first().actId);
    EXPECT_EQ(issued.first().first().request.decimal(u"_Items"_s), Currency::fromUnits(2));
    EXPECT_EQ(headOffice->withState([](headoffice::State& s) { return s.shiftData.size(); }), 1);
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1"_s).toInt(), 1);
    // The right count settles into the cash box with no difference: the cashier's over-and-short account
    // gets nothing.
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT COALESCE(SUM(BEDEH), 0) FROM Sanad WHERE Acc_Code = '1001000100001')sql"_s)
            .toLongLong(),
        1000000000LL);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Acc_Code IN
                                 (SELECT Chr_SubAddAccCode FROM Cashier WHERE Chr_SubAddAccCode IS NOT NULL))sql"_s)
                  .toInt(),
              0);
    EXPECT_EQ(year.scalar(u"SELECT Fo_NuGetVajh FROM Pos_ShiftD"_s).toLongLong(),
              year.scalar(u"SELECT MAX(Nu_Vajh) FROM H_Vajh"_s).toLongLong());
    EXPECT_GT(int(main->MdiForms().size()), formsBefore) << "the voucher editor";
    board->LoadDashboard();
    EXPECT_EQ(board->MSRep->value(0, u"_Close"_s).toString(), u"Ghatee"_s);

    // Ctrl+3: the whole shift's cash receipts.
    bool detailed = false;
    const auto settling = runner->handler;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* reps = qobject_cast<TFPosReps*>(&d)) {
            detailed = reps->MsVajh->rowCount() == 1;
            reps->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"shift-cash-details.png"_s)));
            reps->hide();
            return QDialog::Rejected;
        }
        return settling(d);
    };
    board->activateWindow();
    pressKey(board, Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(detailed);
    runner->handler = settling;

    // "بستن شيفت بصورت کامل": every station has its closing row, the shift closes.
    messages.clear();
    board->CloseShiftClick();
    EXPECT_EQ(messages, QStringList{u"بستن شيفت با موفقيت انجام شد."_s});
    EXPECT_FALSE(year.scalar(u"SELECT CloseAtDate FROM Pos_ShiftH WHERE PSh_ID = 1"_s).isNull());
    messages.clear();
    board->CloseShiftClick();
    EXPECT_EQ(messages, QStringList{u"اين شيفت قبلا بسته شده است."_s});
    EXPECT_TRUE(board->Btn_Send->isEnabled());

    // "ارسال اطلاعات به مرکز": the station was sent with its settlement; nothing more goes.
    messages.clear();
    const int issueCalls = headOffice->calls(u"sodore_OzFo"_s);
    board->SendShiftClick();
    EXPECT_EQ(messages, QStringList{u"هیج شیفت بسته شده ای برای ارسال به مرکز وجود ندارد"_s});
    EXPECT_EQ(headOffice->calls(u"sodore_OzFo"_s), issueCalls);
}

} // namespace shiftclosingroad
