// The payment link as the loopback peer receives it: the request's bytes, path and headers for the
// amount rules, the name's cut and the item list; an unreachable service, a certificate no one vouches for
// and a reply that is not JSON give the message and false; a creditor's balance above the total sends
// nothing.
#include "invoices/PaymentLink.h"

#include "PayLinkPeer.h"

#include "core/ui/Dialogs.h"
#include "support/ScriptedModalRunner.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace invoices;
using testsupport::ScriptedDialogs;

namespace payment_link_test
{

// The raw value counts ten-thousandths of a rial, so units(50) is raw 500,000.
Currency units(qint64 rials)
{
    return Currency::fromRaw(rials * 10000);
}

// The common request, with both balances left at zero; each test changes its own copy. The quote
// in the password checks the JSON escaping, and later that no message shows the password.
PaymentLinkRequest request()
{
    PaymentLinkRequest r;
    r.linkName = u"shop-link"_s;
    r.userName = u"shop"_s;
    r.password = u"p\"ss"_s;
    r.total = units(100000);
    r.mobile = u"09120000000"_s;
    r.customerName = u"مشتري"_s;
    r.invoiceNumber = u"12"_s;
    return r;
}

// The address comes from the peer, which the tests start listening first. Only the test authority
// is added to the trusted ones, so a peer with another certificate is refused even through this
// same service.
PaymentLinkService serviceOf(const paylinkpeer::Peer& peer)
{
    PaymentLinkService s;
    s.address = QUrl(peer.address());
    s.extraTrusted = {paylinkpeer::authority()};
    s.timeoutMs = 3000;
    return s;
}

// One string for each dialog shown, its labels joined by line feeds. Carriage returns are dropped
// so that expected texts can be written with a plain \n.
QStringList messages(const ScriptedDialogs& d)
{
    QStringList out;
    for (const auto& s : d.shown())
        out << s.labels.join(u'\n').remove(u'\r');
    return out;
}

} // namespace payment_link_test

using namespace payment_link_test;

TEST(PaymentLinkTest, ThePeerReceivesTheKeysInOrderWithTheAmountRule)
{
    struct Case {
        const char* what;
        qint64 credit, debt;
        const char* amount;
    };
    // The amount is the total with the debt added or the credit taken off: 100000 + 20000 = 120000
    // and 100000 - 30000 = 70000.
    const Case cases[] = {
        {"an earlier debt is added", 0, 20000, "120000"},
        {"an earlier credit is taken off", 30000, 0, "70000"},
        {"no balance: the total", 0, 0, "100000"},
    };
    paylinkpeer::Peer peer;
    ASSERT_TRUE(peer.listen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentLinkRequest r = request();
        r.creditBalance = units(c.credit);
        r.debtBalance = units(c.debt);
        // One peer serves all rows, so its list is emptied for received[0] to be this row's
        // request.
        peer.received.clear();
        QString code, message;
        // No answer is queued, as a link that was sent should raise no dialog.
        ScriptedDialogs none;
        EXPECT_TRUE(SendPaymentLink(serviceOf(peer), r, code, message));
        EXPECT_EQ(code, u"1"_s);
        EXPECT_EQ(message, u"OK"_s);
        ASSERT_EQ(peer.received.size(), 1);
        const paylinkpeer::Received& got = peer.received[0];
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, kPaymentLinkPath);
        EXPECT_EQ(got.version, "HTTP/1.1");
        EXPECT_EQ(got.headers.value("content-type"), "application/json; charset=utf-8");
        EXPECT_EQ(got.headers.value("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
        // Compared as bytes, because parsing would lose the order of the keys: QJsonObject keeps
        // them sorted. The quote must arrive escaped and the name as plain UTF-8.
        EXPECT_EQ(got.body,
                  QByteArray(R"({"op":"POST","UserName":"shop","Password":"p\"ss","PayLinkName":"shop-link",)"
                             R"("Amount":")") +
                      c.amount +
                      QByteArray(R"(","MobileNo":"09120000000","InvoiceNo":"12","CustomerName":")") +
                      u"مشتري"_s.toUtf8() + QByteArray(R"(","Description":""})"));
    }
}

// The arguments are total, credit and debt, and raw 10000 is one rial. Without a balance 2.5 stays
// 2.5. With one, 1.5 + 1 = 2.5 gives 2, while 2.5 + 1 and 5.5 - 2 both make 3.5 and give 4.
TEST(PaymentLinkTest, TheAmountRoundsHalvesToEvenOnlyWithABalance)
{
    EXPECT_EQ(PaymentLinkAmount(Currency::fromRaw(25000), Currency(), Currency::fromRaw(0)),
              Currency::fromRaw(25000));
    EXPECT_EQ(PaymentLinkAmount(Currency::fromRaw(15000), Currency(), Currency::fromRaw(10000)),
              Currency::fromRaw(20000)); // 2.5 → 2
    EXPECT_EQ(PaymentLinkAmount(Currency::fromRaw(25000), Currency(), Currency::fromRaw(10000)),
              Currency::fromRaw(40000)); // 3.5 → 4
    EXPECT_EQ(PaymentLinkAmount(Currency::fromRaw(55000), Currency::fromRaw(20000), Currency()),
              Currency::fromRaw(40000)); // 3.5 → 4
}

TEST(PaymentLinkTest, TheNameIsCutAndTheItemsGoOnlyWhenAsked)
{
    PaymentLinkRequest r = request();
    // The cut counts characters, not bytes: the 50 letters that remain take 100 bytes in UTF-8.
    r.customerName = QString(60, QChar(u'ن'));
    const QJsonObject plain = QJsonDocument::fromJson(PaymentLinkBody(r)).object();
    EXPECT_EQ(plain.value(u"CustomerName"_s).toString(), QString(50, QChar(u'ن')));
    EXPECT_FALSE(plain.contains(u"FactorItem"_s));
    EXPECT_FALSE(PaymentLinkBody(r).contains("FactorItem"));

    r.withItems = true;
    r.cost = units(50);
    r.tax = units(100);
    r.discount = units(500);
    r.debtBalance = units(20000);
    FactorDetailItem item;
    item.amount = units(1500);
    item.value = 2.5;
    item.prdDesc = u"کالا"_s;
    item.discount = units(300);
    // Two equal items must both be written; they are not merged.
    r.items = {item, item};
    const QByteArray body = PaymentLinkBody(r);
    // A missing item list gives -1 and stops the test here, before mid() is used with that
    // position.
    const qsizetype at = body.indexOf(R"("FactorItem":)");
    ASSERT_GT(at, body.indexOf(R"("Description":"")"));
    // Amounts go out as strings of whole rials, while the quantity keeps its fraction. The key
    // spelled PerviousCreditBalance is part of the expected bytes.
    EXPECT_EQ(body.mid(at), QByteArray(R"("FactorItem":{"FactorDetailItems":[)") +
                                R"({"Amnt":"1500","Value":"2.5","PrdDesc":")" + u"کالا"_s.toUtf8() +
                                R"(","Unit":"4","TotalDiscnt":"300"},)" +
                                R"({"Amnt":"1500","Value":"2.5","PrdDesc":")" + u"کالا"_s.toUtf8() +
                                R"(","Unit":"4","TotalDiscnt":"300"}],)" +
                                R"("Cost":"50","Tax":"100","Discount":"500","PreviousDebtBalance":"20000",)" +
                                R"("PerviousCreditBalance":"0"}})");
}

TEST(PaymentLinkTest, FailuresGiveTheMessageAndFalse)
{
    // A port nothing listens on.
    quint16 closed = 0;
    {
        // The probe takes a free port and gives it up at the end of the block, which leaves a
        // known port number with no listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    paylinkpeer::Peer stranger(u"stranger"_s);
    ASSERT_TRUE(stranger.listen());
    paylinkpeer::Peer garbled;
    ASSERT_TRUE(garbled.listen());
    garbled.reply = "<html>busy</html>";
    paylinkpeer::Peer refusing;
    ASSERT_TRUE(refusing.listen());
    refusing.reply = R"({"ResCod":"-3","Message":"no such link"})";

    struct Case {
        const char* what;
        PaymentLinkService service;
        const char* errorPart; // in the message; empty: no message
        const char* code;
    };
    // This service and the next start from a peer that works and change only the port or the
    // scheme, so the failure can come from nothing else.
    PaymentLinkService unreachable = serviceOf(refusing);
    unreachable.address.setPort(closed);
    PaymentLinkService plainHttp = serviceOf(refusing);
    plainHttp.address.setScheme(u"http"_s);
    const Case cases[] = {
        {"nothing listens", unreachable, "Error on request: \n", ""},
        {"a certificate no one vouches for", serviceOf(stranger), "Error on request: \n", ""},
        {"a reply that is not JSON", serviceOf(garbled), "Error on request: \nError parsing JSON", ""},
        {"an address without TLS carries no password", plainHttp, "Error on request: \n", ""},
        {"the service refuses", serviceOf(refusing), "", "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // A refusal by the service shows no dialog; its code is handed to the caller instead. An
        // answer is therefore queued only for rows that expect a message.
        if (*c.errorPart)
            dialogs.answer(MrOk);
        // Starting from x proves that an expected empty code was written by the call and not
        // merely left alone.
        QString code = u"x"_s, message = u"x"_s;
        EXPECT_FALSE(SendPaymentLink(c.service, request(), code, message));
        EXPECT_EQ(code, QLatin1String(c.code));
        const QStringList shown = messages(dialogs);
        if (*c.errorPart) {
            ASSERT_EQ(shown.size(), 1);
            // Only the beginning is fixed, as the rest may be the network layer's own error text.
            EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.errorPart))) << shown[0].toStdString();
            EXPECT_FALSE(shown[0].contains(u"p\"ss"_s)) << "the password is never shown";
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    // The message alone would not prove this: the peer's empty list shows that the password never
    // reached it.
    EXPECT_TRUE(stranger.received.isEmpty()) << "nothing is sent past an unverified certificate";
}

TEST(PaymentLinkTest, AServiceThatDropsOrStallsAfterReadingGetsTheRequestOnce)
{
    // A service that read the request may have texted the customer: a second request would be a second
    // text, so a send is one request whatever became of the connection.
    struct Case {
        const char* what;
        bool cut, silent;
    };
    const Case cases[] = {
        {"the line dropped after reading", true, false},
        {"no answer in time", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paylinkpeer::Peer peer;
        ASSERT_TRUE(peer.listen());
        peer.cut = c.cut;
        peer.silent = c.silent;
        PaymentLinkService service = serviceOf(peer);
        // Keeps the silent row short, since that row ends only when the time runs out.
        service.timeoutMs = 400;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        QString code = u"x"_s, message = u"x"_s;
        EXPECT_FALSE(SendPaymentLink(service, request(), code, message));
        EXPECT_TRUE(code.isEmpty());
        const QStringList shown = messages(dialogs);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(u"Error on request: \n"_s)) << shown[0].toStdString();
        // Whatever was still on its way is given its time.
        QElapsedTimer settle;
        // A repeated request could arrive only while events are processed, so the loop runs for
        // 300 ms before the requests are counted.
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Exactly one: none would mean that the failure came before the service had read anything.
        EXPECT_EQ(peer.received.size(), 1);
    }
}

TEST(PaymentLinkTest, ACreditorsBalanceAboveTheTotalSendsNoLink)
{
    PaymentLinkRequest r = request();
    // The limit is the total of 100000. One rial more is refused, while a credit equal to the
    // total is still accepted.
    EXPECT_FALSE(SetPaymentLinkBalance(r, true, u"بس"_s, units(100001)));
    EXPECT_TRUE(SetPaymentLinkBalance(r, true, u"بس"_s, units(100000)));
    EXPECT_EQ(r.creditBalance, units(100000));
    EXPECT_EQ(r.debtBalance, Currency());
    // The same request is used again: an accepted call sets both sides, so the credit of the call
    // before has to return to zero.
    EXPECT_TRUE(SetPaymentLinkBalance(r, true, u"بد"_s, units(20000)));
    EXPECT_EQ(r.debtBalance, units(20000));
    EXPECT_EQ(r.creditBalance, Currency());
    // With false as second argument the balance is left out altogether, so even 900000 is accepted
    // and both sides become zero.
    EXPECT_TRUE(SetPaymentLinkBalance(r, false, u"بس"_s, units(900000)));
    EXPECT_EQ(r.creditBalance, Currency());
    EXPECT_EQ(r.debtBalance, Currency());
}
