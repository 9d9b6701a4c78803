// The road of a cashier's day in the running program, on a company made from the seed chart alone: the
// back office ("outlet") makes today's shift with "ايجاد شيفت کاري"; on the station's computer (the
// counter-sale edition) the cashier signs in through "ورود صندوقدار به صندوق فروش", the till opens on a new
// sale, a scanned barcode becomes its line and F5 sells it for cash; back in the office a float is paid to
// him through "دریافت و پرداخت وجه دستی به صندوقدار", and its voucher opens in the voucher editor. Last, a
// till killed in the middle of a sale is started again and the cashier takes the sale up and sells it.

#include "TillRoad.h"

#include "base/SolarDate.h"
#include "base/UserNames.h"
#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "pos/UCashierSignIn.h"
#include "pos/UCreateShift.h"
#include "pos/UCreateShift_NE.h"
#include "pos/UDM_POS.h"
#include "pos/UFR_SelectKala.h"
#include "pos/UFTillery_NE.h"
#include "pos/UPayCashier.h"
#include "pos/UPayCashier_NE.h"
#include "server/core/ServerClock.h"
#include "shell/UVoucherActions.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

using namespace Qt::Literals::StringLiterals;

namespace
{

class CashierSignInRoad : public tillroad::TillRoad
{
protected:
    CashierSignInRoad() : TillRoad(u"cashier-sign-in"_s) {}
};

TEST_F(CashierSignInRoad, TodaysShiftTheCashiersSignInAndAFloatWithItsVoucher)
{
    // The server's clock at ten in the morning of today, inside the morning turn.
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه شيفت"_s, u"Shift"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::TillYear station;
    ASSERT_TRUE(tillroad::setUpTillYear(year, today, u"11000000100000000000"_s, station));

    // ---- The back office makes today's shift.
    QAction* newShift = main->action(u"New_Shift"_s);
    ASSERT_NE(newShift, nullptr);
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    newShift->trigger();
    auto* shifts = qobject_cast<TFCreateShift*>(main->FindMdiForm(u"FCreateShift"_s));
    ASSERT_NE(shifts, nullptr) << messages.join(u" | "_s).toStdString();
    const QString todayText = DateToSolarStr(today);
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCreateShift_NE*>(&d)) {
            e->Turns->item(0, 0)->setCheckState(Qt::Checked);
            e->E_FirstDate->setText(todayText);
            e->E_LastDate->setText(todayText);
            e->SaveClick();
            return int(QDialog::Accepted);
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    shifts->NewClick();
    EXPECT_EQ(messages, QStringList{u"عمليات به اتمام رسيد."_s});
    ASSERT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE ShiftDate = :D)sql"_s,
                          {{u"D"_s, tillroad::midnight(today)}})
                  .toInt(),
              1);
    messages.clear();
    shifts->close();
    QCoreApplication::processEvents();

    // ---- On the station's computer the cashier signs in and the till opens on a new sale.
    EditionName = u"tillery"_s;
    QAction* signIn = main->action(u"TilleryAction"_s);
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->text(), u"ورود صندوقدار به صندوق فروش"_s);
    bool signedIn = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"cashier-sign-in.png"_s)));
            signedIn = e->B_VorodClick();
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    signIn->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    ASSERT_NE(FDM_POS, nullptr);
    EXPECT_EQ(FDM_POS->PosStationCode, u"1"_s);
    EXPECT_EQ(FDM_POS->PosCashierCode, station.cashierCode);
    EXPECT_EQ(FDM_POS->PosShiftID,
              year.scalar(uR"sql(SELECT PSh_ID FROM Pos_ShiftH WHERE ShiftDate = :D)sql"_s,
                          {{u"D"_s, tillroad::midnight(today)}})
                  .toInt());
    EXPECT_EQ(ThisPosStationCode, u"1"_s);
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    ASSERT_GT(till->TmpNumber, 0);

    // Two scans of the barcode (typed and Enter), then F5.
    for (int i = 0; i < 2; ++i) {
        till->Ed_Search->setText(u"6260001"_s);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(till->Ed_Search, &enter);
    }
    EXPECT_EQ(till->Payable, 2 * 500000000LL);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-sale.png"_s)));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(till, &f5);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(till->LastSaleNumber, 1);
    EXPECT_EQ(year.scalar(uR"sql(SELECT Tot_Price FROM H_Tillery WHERE R_Nu = 1)sql"_s).toLongLong(),
              2 * 500000000LL);
    EXPECT_EQ(till->Lines->rowCount(), 0) << "the next sale is open";
    till->close();
    QCoreApplication::processEvents();
    messages.clear();

    // ---- Back in the office a float of 250,000 rials goes from the cash box to him.
    EditionName = edition;
    QAction* pay = main->action(u"PayCashier"_s);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->text(), u"دریافت و پرداخت وجه دستی به صندوقدار"_s);
    pay->trigger();
    auto* payments = qobject_cast<TFPayCashier*>(main->FindMdiForm(u"FPayCashier"_s));
    ASSERT_NE(payments, nullptr) << messages.join(u" | "_s).toStdString();
    qint64 voucher = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFPayCashier_NE*>(&d)) {
            e->E_Date->setText(todayText);
            e->Cb_Cash->setCurrentIndex(0);
            e->Cb_Cashier->setCurrentIndex(0);
            e->Cb_Account->setCurrentIndex(e->Cb_Account->findData(u"1001000100001"_s));
            e->E_Price->setValue(Currency::fromRaw(250000LL * 10000));
            e->fillDescription();
            EXPECT_TRUE(e->SaveClick());
            voucher = e->storedVoucher;
            return e->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    payments->NewClick();
    EXPECT_EQ(messages, QStringList{u"ثبت وجه با موفقیت انجام شد."_s});
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(year.scalar(uR"sql(
        SELECT SUM(S.BEDEH) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE H.M_Num = :V AND S.Acc_Code = (SELECT Chr_AccCode FROM Cashier))sql"_s,
                          {{u"V"_s, voucher}})
                  .toLongLong(),
              250000LL * 10000);
    EXPECT_EQ(year.scalar(uR"sql(
        SELECT SUM(S.BESTAN) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE H.M_Num = :V AND S.Acc_Code = '1001000100001')sql"_s,
                          {{u"V"_s, voucher}})
                  .toLongLong(),
              250000LL * 10000);
    messages.clear();

    // ---- Its voucher in the voucher editor.
    ShowVoucherInEditor(*main, int(voucher));
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; }))
        << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cashier-float-voucher.png"_s)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    messages.clear();

    // ---- On the station again: a sale of three is under way when the till's program is killed.
    EditionName = u"tillery"_s;
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    bool unfinishedOffered = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        if (auto* login = qobject_cast<TFLogin*>(&d)) {
            login->E_UserName->setText(u"Manager"_s);
            login->E_Password->setText(u"Panjom_1404"_s);
            login->B_VorodClick();
            return login->result();
        }
        if (roadtest::isOutletSettings(d))
            return int(QDialog::Rejected);
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"فاکتور ناتمامي از قبل در اين صندوق وجود دارد"_s)) {
            unfinishedOffered = true;
            return MrYes; // take it up
        }
        messages << text;
        return text.contains(u"آيا مايل به خروج"_s) ? MrYes : MrOk;
    };
    signIn = main->action(u"TilleryAction"_s);
    signedIn = false;
    signIn->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    for (const QString& typed : {u"6260001"_s, u"6260001"_s, u"+3"_s}) {
        till->Ed_Search->setText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(till->Ed_Search, &enter);
    }
    ASSERT_EQ(till->Payable, 3 * 500000000LL) << messages.join(u" | "_s).toStdString();
    const qint64 unfinished = till->TmpNumber;
    // Killed: the window goes without its close (nothing asked, nothing discarded), the cashier's context
    // and the whole program with it; only what each line committed is left.
    delete till;
    ClearCashierContext();
    startup.reset();

    // ---- Started again and signed in: the unfinished sale is offered, taken up with its lines, sold.
    main = start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !main->firstActivationPending(); }));
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    EditionName = u"tillery"_s;
    signIn = main->action(u"TilleryAction"_s);
    ASSERT_NE(signIn, nullptr);
    signedIn = false;
    unfinishedOffered = false;
    signIn->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(unfinishedOffered);
    till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(till->TmpNumber, unfinished);
    ASSERT_EQ(till->Lines->rowCount(), 1);
    EXPECT_EQ(till->Lines->item(0, 2)->text(), u"3"_s);
    EXPECT_EQ(till->Payable, 3 * 500000000LL);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-taken-up.png"_s)));
    // F4 shows the line in the line dialog; OK as it stands changes nothing.
    bool lineShown = false;
    const auto answered = runner->handler;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFR_SelectKala*>(&d)) {
            e->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"till-line-dialog.png"_s)));
            e->hide();
            lineShown = e->CxQuantity->text() == u"3"_s;
            e->OkClick();
            return e->result();
        }
        return answered(d);
    };
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(till->Ed_Search, &f4);
    EXPECT_TRUE(lineShown);
    EXPECT_EQ(till->Payable, 3 * 500000000LL);
    QCoreApplication::sendEvent(till, &f5);
    EXPECT_EQ(till->LastSaleNumber, 2);
    engine::Connection& restarted = FDM1->MSConnection1->engineConnection();
    EXPECT_EQ(restarted.scalar(uR"sql(SELECT Tot_Price FROM H_Tillery WHERE R_Nu = 2)sql"_s).toLongLong(),
              3 * 500000000LL);
    EXPECT_EQ(restarted.scalar(uR"sql(SELECT Tmp_Id FROM H_Tillery WHERE R_Nu = 2)sql"_s).toLongLong(),
              unfinished);
    EXPECT_EQ(till->Lines->rowCount(), 0) << "the next sale is open";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
}

} // namespace
