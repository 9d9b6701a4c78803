// The road of a counter sale paid on the bank card terminal, in the running program: the station's bank
// account is bound to a terminal at 127.0.0.1 (a stand-in of ours), first of the JSON kind, then of the
// tagged-text kind over the network; at the till F6 opens the payment form, F2 on the bank row sends the
// amount, the terminal checks the request and answers success, the cashier reads the message, the paid
// line is not sent again, and the sale issues on the terminal's row. Then the tagged-text terminal
// refuses, stays silent and approves, one sale each, every sale booked as it answered.

#include "TillRoad.h"

#include "core/data/PosStation.h"
#include "core/data/UDM1.h"
#include "devices/TaggedTextTerminal.h"
#include "pos/UCashierSignIn.h"
#include "pos/UFTillery_NE.h"
#include "pos/UR_VajhFactor.h"
#include "server/core/ServerClock.h"
#include "tests/support/Pictures.h"
#include "tools/terminal-peer/TerminalPeer.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace saleterminalroad
{

class SaleTerminalRoad : public tillroad::TillRoad
{
protected:
    SaleTerminalRoad() : TillRoad(u"sale-terminal"_s) {}

    // A new company with a station whose store cash boxes are the default one and a bank account with its
    // bank, today's shift open; null when the company could not be made.
    TMainForm* startWithBankStation(const QString& company, const QString& code, QStringList& messages)
    {
        tillroad::TillYear station;
        TMainForm* main =
            startTillCompany(company, code, u"Panjom_1404"_s, u"11000110111000000000"_s, station, messages);
        if (!main)
            return nullptr;
        engine::Connection& year = FDM1->MSConnection1->engineConnection();
        if (year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, u"1001000100002"_s},
                                          {u"Acc_Name"_s, u"بانک ملت جاري"_s},
                                          {u"Can_Child"_s, false},
                                          {u"ReadOnly"_s, false},
                                          {u"L_Bedeh"_s, 0},
                                          {u"L_Bestan"_s, 0}})
                .returnValue != 0)
            return nullptr;
        if (year.scalar(u"SELECT COUNT(*) FROM Options_Store"_s).toInt() == 0)
            year.exec(u"INSERT INTO Options_Store (R_ID) VALUES (1)"_s);
        year.exec(uR"sql(UPDATE Options_Store SET D_Sandogh = '1001000100001')sql"_s);
        year.exec(
            uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('1001000100002', 'کارتخوان'))sql"_s);
        year.exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code)
            VALUES ('1', 'بانک ملت', 'مرکزی', '0101', '1001000100002'))sql"_s);
        year.exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code) VALUES ('1001000100002', '1'))sql"_s);
        return main;
    }
};

using tillroad::pressKey;

TEST_F(SaleTerminalRoad, F2OnTheBankRowPaysOnTheStationsTerminal)
{
    QStringList messages;
    TMainForm* main = startWithBankStation(u"فروشگاه کارتخوان"_s, u"Review"_s, messages);
    ASSERT_NE(main, nullptr);
    engine::Connection& year = FDM1->MSConnection1->engineConnection();

    terminalpeer::TcpTerminalPeer json(terminalpeer::Framing::Json);
    json.playback.chunks = {
        R"({"ReqID":"1","SerialTransaction":"000123","TraceNumber":"778899","TerminalNo":"55","TransactionDate":)"
        R"("1404","TransactionTime":"1000","PAN":"6037","AccountNo":"1","ReasonCode":"0","ReturnCode":"00",)"
        R"("PcID":"1","TotalAmount":"50000","DiscountAmount":"0"})"};
    ASSERT_TRUE(json.listen());
    terminalpeer::TcpTerminalPeer tagged(terminalpeer::Framing::TaggedText);
    tagged.playback.chunks = {"0018RS014RC00200PD0011"};
    ASSERT_TRUE(tagged.listen());
    const auto bind = [&](const char* kind, quint16 port) {
        year.exec(u"DELETE FROM Cash_P2P"_s);
        year.exec(uR"sql(INSERT INTO Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID,
            P2P_BaudRate, P2P_IsActive) VALUES ('1', '1001000100002', :K, 'L', '127.0.0.1', :P, 1))sql"_s,
                  {{u"K"_s, QString::fromLatin1(kind)}, {u"P"_s, int(port)}});
    };
    bind("MI", json.port());

    EditionName = u"vxpos"_s;
    bool signedIn = false;
    bool paid = false;
    QStringList terminalMessages;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        if (auto* pay = qobject_cast<TFR_VajhFactor*>(&d)) {
            EXPECT_TRUE(pay->FormShow());
            int bankRow = -1;
            for (int r = 0; r < pay->TableView->rowCount(); ++r)
                if (pay->TableView->item(r, 2)->text().trimmed() == u"1001000100002")
                    bankRow = r;
            EXPECT_GE(bankRow, 0);
            if (bankRow < 0)
                return int(QDialog::Rejected);
            pay->SetCashAmount(0, Currency());
            pay->SetCashAmount(bankRow, Currency::fromUnits(50000));
            pay->TableView->setCurrentCell(bankRow, 0);
            pressKey(pay->TableView, Qt::Key_F2);
            EXPECT_TRUE(pay->cashLineApproved(bankRow));
            bind("PA", tagged.port());
            // The header section sends as F2 does; a line the terminal paid is not sent a second time.
            emit pay->cxHeader1->sectionClicked(0);
            EXPECT_FALSE(pay->cashLineTicked(bankRow)); // only kind MT ticks
            paid = pay->IssueClick();
            return pay->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.contains(u"آيا"_s))
            return MrYes;
        if (text == u"RET_OK" || text == u"عملیات با موفقیت انجام شد.")
            terminalMessages << text;
        messages << text;
        return MrOk;
    };
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    till->Ed_Search->setText(u"6260001"_s);
    pressKey(till->Ed_Search, Qt::Key_Return);
    pressKey(till, Qt::Key_F6);

    EXPECT_EQ(terminalMessages, (QStringList{u"RET_OK"_s}))
        << "station " << ThisPosStationCode.toStdString() << " " << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.contains(TFR_VajhFactor::CardLinePaidText()))
        << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(json.received.size(), 1);
    EXPECT_EQ(
        json.received[0],
        R"({"ServiceCode" :"1","Amount":"50000","PayerId":"","MerchantMsg":"","MerchantadditionalData":"" })");
    EXPECT_EQ(tagged.received.size(), 0);
    EXPECT_TRUE(paid) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Pos_Vajh WHERE PV_DtAcc = '1001000100002'
        AND PV_Price = 500000000)sql"_s)
                  .toInt(),
              1);
}

// A tagged-text reply of the terminal: response code and detail fields, framed as the terminal frames it.
QByteArray terminalReply(const char* code, const QByteArray& details = {})
{
    const QByteArray fields = "RC002" + QByteArray(code) + details + "PD0011";
    const QByteArray body = "RS" + QByteArray::number(fields.size()).rightJustified(3, '0') + fields;
    return QByteArray::number(body.size()).rightJustified(4, '0') + body;
}

// The station's bank row refused, left unanswered and approved by the stand-in terminal, one sale each:
// a refusal or no answer leaves the amount unpaid and says so, a line typed into the bank without the
// terminal's approval is refused at F5, and only the approved purchase is booked to the bank, with the
// terminal's answer kept on its line.
TEST_F(SaleTerminalRoad, EachSaleIsBookedAsTheTerminalAnswered)
{
    QStringList messages;
    TMainForm* main = startWithBankStation(u"فروشگاه پاسخ کارتخوان"_s, u"Answers"_s, messages);
    ASSERT_NE(main, nullptr);
    engine::Connection& year = FDM1->MSConnection1->engineConnection();

    terminalpeer::TcpTerminalPeer terminal(terminalpeer::Framing::TaggedText);
    ASSERT_TRUE(terminal.listen());
    year.exec(uR"sql(INSERT INTO Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID,
        P2P_BaudRate, P2P_IsActive) VALUES ('1', '1001000100002', 'PA', 'L', '127.0.0.1', :P, 1))sql"_s,
              {{u"P"_s, int(terminal.port())}});
    devices::setTaggedTextDriverWaitMs(1500); // the cardholder who never comes, in a second and a half

    EditionName = u"vxpos"_s;
    bool signedIn = false;
    std::function<int(TFR_VajhFactor&)> paying;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        if (auto* pay = qobject_cast<TFR_VajhFactor*>(&d)) {
            EXPECT_TRUE(pay->FormShow());
            return paying ? paying(*pay) : int(QDialog::Rejected);
        }
        const QString text = roadtest::dialogMessage(d);
        messages << text;
        return text.contains(u"آيا"_s) ? MrYes : MrOk;
    };
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);

    const auto bankRow = [](TFR_VajhFactor& pay) {
        for (int r = 0; r < pay.TableView->rowCount(); ++r)
            if (pay.TableView->item(r, 2)->text().trimmed() == u"1001000100002")
                return r;
        return -1;
    };
    // One sale: the whole amount put on the bank row and sent; `then` decides the rest.
    const auto sell = [&](const std::function<int(TFR_VajhFactor&, int row, Currency total)>& then) {
        paying = [&, then](TFR_VajhFactor& pay) {
            const int row = bankRow(pay);
            EXPECT_GE(row, 0);
            if (row < 0)
                return int(QDialog::Rejected);
            const Currency total = pay.receivable();
            pay.SetCashAmount(0, Currency());
            pay.SetCashAmount(row, total);
            pay.TableView->setCurrentCell(row, 0);
            pressKey(pay.TableView, Qt::Key_F2);
            return then(pay, row, total);
        };
        till->Ed_Search->setText(u"6260001"_s);
        pressKey(till->Ed_Search, Qt::Key_Return);
        pressKey(till, Qt::Key_F6);
    };
    const auto bankLines = [&] {
        return year.scalar(u"SELECT COUNT(*) FROM Pos_Vajh WHERE PV_DtAcc = '1001000100002'"_s).toInt();
    };

    // ---- Refused: "not enough on the card". Nothing is paid to the bank; the cash box takes the sale.
    terminal.playback = {};
    terminal.playback.chunks = {terminalReply("51")};
    messages.clear();
    sell([&](TFR_VajhFactor& pay, int row, Currency total) {
        EXPECT_EQ(pay.cashAmount(row), Currency());
        EXPECT_FALSE(pay.cashLineApproved(row));
        EXPECT_EQ(pay.remaining(), total);
        EXPECT_EQ(messages.value(0),
                  u"موجودی کافی نمی باشد\r\n\r\n"_s + TFR_VajhFactor::CardUnpaidText(total));
        pay.show();
        roadtest::eventsUntil([] { return false; }, 30);
        EXPECT_TRUE(testsupport::savePicture(pay, QDir(artefacts).filePath(u"payment-refused.png"_s)));
        // Typed into the bank by hand, without the terminal: refused, nothing written.
        pay.SetCashAmount(row, total);
        EXPECT_FALSE(pay.IssueClick());
        EXPECT_TRUE(messages.last().contains(u"با کارتخوان پرداخت نشده است"_s))
            << messages.last().toStdString();
        pay.SetCashAmount(row, Currency());
        pay.SetCashAmount(0, total);
        EXPECT_TRUE(pay.IssueClick()) << messages.join(u" | "_s).toStdString();
        return pay.result();
    });
    EXPECT_EQ(till->LastSaleNumber, 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(bankLines(), 0);
    EXPECT_EQ(terminal.received.size(), 1);

    // ---- No answer: the terminal takes the request and stays silent; the wait ends, the amount unpaid.
    terminal.playback = {};
    terminal.playback.silent = true;
    messages.clear();
    sell([&](TFR_VajhFactor& pay, int row, Currency total) {
        EXPECT_EQ(pay.cashAmount(row), Currency());
        EXPECT_EQ(pay.remaining(), total);
        EXPECT_TRUE(messages.value(0).startsWith(u"دستگاه کارتخوان در 2 ثانیه پاسخی نداد."_s))
            << messages.value(0).toStdString();
        EXPECT_TRUE(messages.value(0).endsWith(TFR_VajhFactor::CardUnpaidText(total)));
        pay.SetCashAmount(0, total);
        EXPECT_TRUE(pay.IssueClick()) << messages.join(u" | "_s).toStdString();
        return pay.result();
    });
    EXPECT_EQ(till->LastSaleNumber, 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(bankLines(), 0);
    EXPECT_EQ(terminal.received.size(), 2);

    // ---- Approved: booked to the bank, the terminal's answer with the line.
    terminal.playback = {};
    terminal.playback.chunks = {terminalReply("00", "TR006000123RN012404501778899")};
    messages.clear();
    Currency paid;
    sell([&](TFR_VajhFactor& pay, int row, Currency total) {
        paid = total;
        EXPECT_EQ(pay.cashAmount(row), total);
        EXPECT_TRUE(pay.cashLineApproved(row));
        EXPECT_EQ(messages.value(0), u"عملیات با موفقیت انجام شد."_s);
        EXPECT_EQ(pay.remaining(), Currency());
        pay.show();
        roadtest::eventsUntil([] { return false; }, 30);
        EXPECT_TRUE(testsupport::savePicture(pay, QDir(artefacts).filePath(u"payment-approved.png"_s)));
        // Sent once: the paid line neither changes nor goes to the terminal again.
        pressKey(pay.TableView, Qt::Key_F2);
        pay.SetCashAmount(row, Currency());
        EXPECT_EQ(pay.cashAmount(row), total);
        EXPECT_TRUE(pay.IssueClick()) << messages.join(u" | "_s).toStdString();
        return pay.result();
    });
    EXPECT_EQ(till->LastSaleNumber, 3) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(terminal.received.size(), 3);
    const engine::ResultSet line =
        year.query(u"SELECT PV_Price, PV_TermAnswer FROM Pos_Vajh WHERE PV_DtAcc = '1001000100002'"_s);
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.value(0, u"PV_Price"_s).toLongLong(), paid.raw());
    EXPECT_EQ(line.value(0, u"PV_TermAnswer"_s).toString(), u"RC=00;TR=000123;RN=404501778899;PD=1"_s);
    devices::setTaggedTextDriverWaitMs(0);
    paying = nullptr;
}

} // namespace saleterminalroad
