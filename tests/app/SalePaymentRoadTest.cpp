// The road of a counter sale paid in several ways, in the running program on a company made from the seed
// chart alone: the cashier signs in at the station of the store's edition, scans a milk, and F6 opens the
// payment form, where he takes a term cheque, puts part of the money on a bank terminal's row and too much
// in the cash box, gives the change back from the cash box, and the sale issues with its three money rows.

#include "TillRoad.h"

#include "base/SolarDate.h"
#include "base/UserNames.h"
#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"
#include "pos/UR_VajhFactor.h"
#include "pos/UR_VajhModati.h"
#include "server/core/ServerClock.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace salepaymentroad
{

class SalePaymentRoad : public tillroad::TillRoad
{
protected:
    SalePaymentRoad() : TillRoad(u"sale-payment"_s) {}

    // A new company whose year has the till's station and today's shift, the store's cash box
    // 1001000100001; the main form with no form open. Null after a failure.
    TMainForm* openTillCompany(const QString& company, QStringList& messages)
    {
        server::core::setServerClock([today = today] { return QDateTime(today, QTime(10, 0)); });
        TMainForm* main = startWithNewCompany(company, u"Review"_s, u"Panjom_1404"_s, messages);
        if (!main)
            return nullptr;
        for (QWidget* w : main->MdiForms())
            w->close();
        QCoreApplication::processEvents();
        engine::Connection& year = FDM1->MSConnection1->engineConnection();
        tillroad::TillYear station;
        if (!tillroad::setUpTillYear(year, today, u"11000110111000000000"_s, station))
            return nullptr;
        if (year.scalar(u"SELECT COUNT(*) FROM Options_Store"_s).toInt() == 0)
            year.exec(u"INSERT INTO Options_Store (R_ID) VALUES (1)"_s);
        year.exec(uR"sql(UPDATE Options_Store SET D_Sandogh = '1001000100001')sql"_s);
        return main;
    }

    // A message kept; a question answered Yes.
    static int told(QDialog& d, QStringList& messages)
    {
        const QString text = roadtest::dialogMessage(d);
        messages << text;
        return text.contains(u"آيا"_s) ? MrYes : MrOk;
    }

    // The cashier's sign-in dialog answered; false for any other dialog.
    static bool signIn(QDialog& d, bool& signedIn)
    {
        auto* e = qobject_cast<TFCashierSignIn*>(&d);
        if (!e)
            return false;
        e->E_UserName->setText(u"ali"_s);
        e->E_Password->setText(u"sesame"_s);
        signedIn = e->B_VorodClick();
        return true;
    }

    // The till opened from the main form (the cashier signs in), the milk scanned and F6 pressed; null when
    // the till did not open.
    static TFTillery_NE* scanMilkAndPay(TMainForm* main)
    {
        main->action(u"TilleryAction"_s)->trigger();
        auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
        if (!till)
            return nullptr;
        till->Ed_Search->setText(u"6260001"_s);
        tillroad::pressKey(till->Ed_Search, Qt::Key_Return);
        tillroad::pressKey(till, Qt::Key_F6);
        return till;
    }

    const QDate today = QDate::currentDate();
};

using tillroad::pressKey;

TEST_F(SalePaymentRoad, F6SplitsTheSaleOverTheCashBoxATerminalAndACheque)
{
    QStringList messages;
    TMainForm* main = openTillCompany(u"فروشگاه صندوق"_s, messages);
    ASSERT_NE(main, nullptr) << messages.join(u" | "_s).toStdString();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // The store's cash box and cheque account, a bank terminal's account among the cash boxes.
    for (const char* code : {"1001000100002", "1002000100002"})
        ASSERT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, QString::fromLatin1(code)},
                                                {u"Acc_Name"_s, u"کارتخوان ملت"_s},
                                                {u"Can_Child"_s, false},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .returnValue,
                  0)
            << code;
    year.exec(uR"sql(UPDATE Options_Store SET D_cheqe = '1002000100002')sql"_s);
    year.exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('1001000100002', 'کارتخوان ملت'))sql"_s);
    tillroad::openTodaysShift(year, today);

    // ---- The cashier signs in at the station and scans the milk.
    EditionName = u"vxpos"_s;
    bool signedIn = false;
    bool paid = false;
    QString asked;
    runner->handler = [&](QDialog& d) -> int {
        if (signIn(d, signedIn))
            return d.result();
        if (auto* pay = qobject_cast<TFR_VajhFactor*>(&d)) {
            EXPECT_TRUE(pay->FormShow());
            pay->ChequesClick();
            pay->SetCashAmount(1, Currency::fromUnits(15000));
            pay->SetCashAmount(0, Currency::fromUnits(30000)); // 5,000 too much
            pay->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"sale-payment.png"_s)));
            pay->hide();
            paid = pay->IssueClick();
            return pay->result();
        }
        if (auto* cheques = qobject_cast<TFR_VajhModati*>(&d)) {
            cheques->CxCheqeNo->setText(u"3001"_s);
            cheques->CxPrice->setText(u"10000"_s);
            cheques->CxJary->setText(u"0202"_s);
            cheques->cxCheqeDesk->setText(cheques->defaultDescription());
            EXPECT_TRUE(cheques->SaveClick());
            cheques->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"sale-cheques.png"_s)));
            cheques->hide();
            return int(QDialog::Accepted);
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u"آيا"_s)) {
            asked = text;
            return MrYes;
        }
        messages << text;
        return MrOk;
    };
    // ---- F6: the payment form; the change is given from the cash box and the sale issues.
    TFTillery_NE* till = scanMilkAndPay(main);
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(asked, u"مبلغ قابل برگشت : 5,000\r\n\r\nآيا ميخواهيد وجه صادر شود؟"_s);
    EXPECT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    QStringList rows;
    for (const engine::Row& r : year.query(uR"sql(SELECT PV_kind, PV_DtAcc, PV_Price FROM Pos_Vajh
            ORDER BY PV_kind, PV_DtAcc)sql"_s)
                                    .rows)
        rows << r[0].toString() + u":"_s + r[1].toString().trimmed() + u":"_s +
                    QString::number(r[2].toLongLong() / 10000);
    EXPECT_EQ(rows, (QStringList{u"0:1001000100001:25000"_s, u"0:1001000100002:15000"_s,
                                 u"1:1002000100002:10000"_s}));
}

// A counter sale paid by a customer card without a reader: the card's number typed on the payment form's
// card tab, the whole sale deducted from it, and the issued sale commits the card's action.
TEST_F(SalePaymentRoad, ASalePaidByATypedCardNumberCommitsItsAction)
{
    QStringList messages;
    TMainForm* main = openTillCompany(u"فروشگاه کارت"_s, messages);
    ASSERT_NE(main, nullptr) << messages.join(u" | "_s).toStdString();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::openTodaysShift(year, today);
    const QString cardAcc = u"1001000100009"_s;
    ASSERT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, cardAcc},
                                            {u"Acc_Name"_s, u"کارت خريد"_s},
                                            {u"Can_Child"_s, false},
                                            {u"ReadOnly"_s, false},
                                            {u"L_Bedeh"_s, 0},
                                            {u"L_Bestan"_s, 0}})
                  .returnValue,
              0);
    year.exec(u"UPDATE AutoCode SET Acc_GCreditCard = 'HCARD'"_s);

    EditionName = u"vxpos"_s;
    bool signedIn = false;
    bool paid = false;
    bool deducted = false;
    runner->handler = [&](QDialog& d) -> int {
        if (signIn(d, signedIn))
            return d.result();
        if (auto* pay = qobject_cast<TFR_VajhFactor*>(&d)) {
            EXPECT_TRUE(pay->FormShow());
            // The customer holds a settled purchase card worth more than the sale.
            const QString guy = u"00010"_s; // the station's default customer
            year.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES (:G, :A, 'HCARD'))sql"_s,
                      {{u"G"_s, guy}, {u"A"_s, cardAcc}});
            EXPECT_EQ(year.call(u"New_GCard;1"_s, {{u"GuyCode"_s, guy},
                                                   {u"CardSN"_s, u"5500123"_s},
                                                   {u"CardPin1"_s, u"2468"_s},
                                                   {u"ExpShDate"_s, DateToSolarStr(today.addDays(30))},
                                                   {u"CardKind"_s, u"C"_s},
                                                   {u"CardType"_s, u"N"_s}})
                          .returnValue,
                      1)
                << guy.toStdString();
            EXPECT_EQ(year.call(u"GCard_NewAction;1"_s,
                                {{u"CardSN"_s, u"5500123"_s},
                                 {u"TA_NU"_s, 0},
                                 {u"TA_ActionKind"_s, u"C"_s},
                                 {u"TA_ActionType"_s, u"C"_s},
                                 {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(1000000))},
                                 {u"LinkID"_s, qint64(999999)}})
                          .returnValue,
                      1);
            pay->SetCashAmount(0, Currency()); // nothing in the cash box: the card pays it all
            const qint64 due = pay->remaining().raw() / Currency::Scale;
            EXPECT_GT(due, 0);
            pay->Cx_CardNu->setText(u"5500123"_s);
            EXPECT_TRUE(pay->IdentifyCard());
            pay->Cx_PassUser->setText(u"2468"_s);
            pay->Cx_CValue->setText(QString::number(due));
            deducted = pay->DeductFromCard();
            paid = pay->IssueClick();
            return pay->result();
        }
        return told(d, messages);
    };
    TFTillery_NE* till = scanMilkAndPay(main);
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(deducted) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM Pos_Vajh WHERE PV_kind = '4'"_s).toInt(), 1);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM GCard_TAction
                                 WHERE CardSN = '5500123' AND TA_ActionKind = 'F' AND Pos_RID IS NOT NULL)sql"_s)
                  .toInt(),
              1)
        << "the issued sale commits the deduction";
    EXPECT_LT(year.scalar(u"SELECT LastValue FROM GCard WHERE CardSN = '5500123'"_s).toLongLong(),
              Currency::fromUnits(1000000).raw());
}

// The customer club at the till: the station's customer is a member, an invoice-amount method gives a point
// for every 10,000 rials and a sales-discount plan turns five points into 1,000 rials. The first sale earns
// five points, which its own correction cannot spend (it takes them back first); a second sale earns five
// more, and its correction through the payment form's points tab spends five under its number beside the
// ten it now earns.
TEST_F(SalePaymentRoad, ACounterSaleToAMemberEarnsPointsAndTheNextSpendsThem)
{
    QStringList messages;
    TMainForm* main = openTillCompany(u"فروشگاه امتياز"_s, messages);
    ASSERT_NE(main, nullptr) << messages.join(u" | "_s).toStdString();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::openTodaysShift(year, today);
    const QString member = u"00010"_s; // the station's default customer
    year.exec(u"UPDATE Guys SET G_RFIDCode = 'M-10', G_Active = 1 WHERE Guy_Code = :G"_s, {{u"G"_s, member}});
    const auto balance = [&] {
        return year.scalar(u"SELECT LoyaltyScore FROM Guys WHERE Guy_Code = :G"_s, {{u"G"_s, member}})
            .toLongLong();
    };
    const engine::ProcResult method =
        year.call(u"New_Loyalty;1"_s, {{u"P_Name"_s, u"هر ده هزار ريال"_s},
                                       {u"P_IsActive"_s, true},
                                       {u"P_AzDate"_s, today.addDays(-30)},
                                       {u"P_TaDate"_s, today.addDays(30)},
                                       {u"DecisionBase"_s, u"F"_s},
                                       {u"DecisionQty"_s, Currency::fromUnits(10000).raw()},
                                       {u"Kind"_s, u"M"_s},
                                       {u"PointQty"_s, 1}});
    ASSERT_GT(method.output(u"P_ID"_s).toLongLong(), 0) << method.returnValue;
    const engine::ProcResult plan = year.call(
        u"New_Deductedpoints;1"_s, {{u"NP_Name"_s, u"تخفيف امتياز"_s},
                                    {u"NP_IsActive"_s, true},
                                    {u"NP_AzDate"_s, today.addDays(-30)},
                                    {u"NP_TaDate"_s, today.addDays(30)},
                                    {u"NP_Kind"_s, u"DI"_s},
                                    {u"RequirePoint"_s, 5},
                                    {u"GainedCredit"_s, QVariant::fromValue(Currency::fromUnits(1000))}});
    const qint64 planId = plan.output(u"NP_ID"_s).toLongLong();
    ASSERT_GT(planId, 0) << plan.returnValue;
    // The payment form's points item.
    if (year.scalar(u"SELECT COUNT(*) FROM OU WHERE OU_Use_Type = 4 AND OU_IsActive = 1"_s).toInt() == 0)
        year.exec(uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive)
                         VALUES (4, 0, '1002000100001', 'امتياز', 1))sql"_s);

    EditionName = u"vxpos"_s;
    bool signedIn = false;
    bool paid = false;
    bool usePoints = false;
    bool pointsShown = false;
    runner->handler = [&](QDialog& d) -> int {
        if (signIn(d, signedIn))
            return d.result();
        if (auto* pay = qobject_cast<TFR_VajhFactor*>(&d)) {
            EXPECT_TRUE(pay->FormShow());
            if (usePoints) {
                pointsShown = pay->tbScoreToDis->isVisibleTo(pay);
                pay->sEdtUsedScore->setValue(5);
                EXPECT_TRUE(pay->ValidatePoints());
                pay->UsePoints();
                pay->SetCashAmount(0, Currency::fromUnits(99000));
                pay->show();
                roadtest::eventsUntil([] { return false; }, 30);
                EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"sale-points.png"_s)));
                pay->hide();
            }
            paid = pay->IssueClick();
            return pay->result();
        }
        return told(d, messages);
    };
    // ---- The first sale of 50,000 rials earns five points.
    TFTillery_NE* till = scanMilkAndPay(main);
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(balance(), 5);
    const qint64 firstId = year.scalar(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = 1"_s).toLongLong();
    EXPECT_EQ(year.scalar(u"SELECT SUM(EPointScore) FROM LuEarnPoint WHERE EPointIDTillery = :R"_s,
                          {{u"R"_s, firstId}})
                  .toLongLong(),
              5);

    // ---- The review corrects it to two milks with the five points: they are the sale's own, which the
    // correction takes back first, so the correction is refused with the points message and stays open.
    const auto correctWithPoints = [&](TFTillery_NE*& review) {
        paid = false;
        pointsShown = false;
        usePoints = true;
        pressKey(till, Qt::Key_F8);
        review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
        ASSERT_NE(review, nullptr) << messages.join(u" | "_s).toStdString();
        pressKey(review, Qt::Key_Insert);
        ASSERT_TRUE(review->inCorrection()) << messages.join(u" | "_s).toStdString();
        review->Ed_Search->setText(u"+2"_s); // two milks now
        pressKey(review->Ed_Search, Qt::Key_Return);
        ASSERT_TRUE(review->RzSave->isEnabled());
        messages.clear();
        review->RzSave->click(); // saved through the payment form
        EXPECT_TRUE(pointsShown);
        EXPECT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    };
    TFTillery_NE* review = nullptr;
    correctWithPoints(review);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(messages, QStringList{u"امتياز اين شخص براي اين روش کافي نمي باشد."_s});
    EXPECT_TRUE(review->inCorrection());
    EXPECT_EQ(balance(), 5);
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM LuSpendPoint"_s).toInt(), 0);
    if (QWidget* frame = review->parentWidget())
        frame->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE_View"_s) == nullptr; }));

    // ---- A second sale earns five more; corrected to two milks with five points, it spends them under its
    // number and earns ten in place of its five.
    usePoints = false;
    paid = false;
    till->Ed_Search->setText(u"6260001"_s);
    pressKey(till->Ed_Search, Qt::Key_Return);
    pressKey(till, Qt::Key_F6);
    ASSERT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(till->LastSaleNumber, 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(balance(), 10);
    correctWithPoints(review);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر صادر شد"_s)) << messages[0].toStdString();
    const engine::ResultSet spent =
        year.query(u"SELECT NPointID, SUsedPoint, SPointNuRe FROM LuSpendPoint WHERE Guy_Code = :G"_s,
                   {{u"G"_s, member}});
    ASSERT_EQ(spent.rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(spent.rows[0][0].toLongLong(), planId);
    EXPECT_EQ(spent.rows[0][1].toLongLong(), 5);
    EXPECT_EQ(spent.rows[0][2].toLongLong(), 2);
    const qint64 secondId = year.scalar(u"SELECT R_ID FROM H_Tillery WHERE R_Nu = 2"_s).toLongLong();
    EXPECT_EQ(year.scalar(u"SELECT SUM(EPointScore) FROM LuEarnPoint WHERE EPointIDTillery = :R"_s,
                          {{u"R"_s, secondId}})
                  .toLongLong(),
              10);
    EXPECT_EQ(balance(), 5 + 10 - 5);
}

} // namespace salepaymentroad
