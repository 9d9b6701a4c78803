// The sending service against the loopback gateways: a single SOAP message logs its row; every way it can
// end unsent shows the failure message and logs nothing; a list logs one row per message with one date
// and time; the panel gets its bytes; credits are read or refused; nothing goes without complete settings
// or to an http address; the password never reaches the error log.
#include "SmsFixture.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"

using namespace smstest;

namespace
{

// Follows one successful send from start to log row: the credit is asked first, the message goes
// out only after it, and the gateway's answer to the send becomes the row's delivery code.
TEST_F(SmsFixture, ASingleSoapMessageIsSentAfterTheCreditAndLogged)
{
    // This is 2^53 + 1, which a double cannot hold; had the code passed through one, it would come
    // back ending in 992. It has to survive as an exact integer or as text.
    peer.deliveryCode = u"9007199254740993"_s;
    ScriptedDialogs dialogs;
    const auto outcome = sendOne(soapAccount(), u"09121234567"_s, u"سلام"_s);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->sent);
    // Success is silent; only failures open a dialog.
    EXPECT_EQ(dialogs.shown().size(), 0u);
    const QList<smspeer::SoapRequest> asked = peer.soapRequests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].operation, u"getCredit"_s);
    // The quotes belong to the header's value, as SOAP 1.1 expects the action to be a quoted URI.
    EXPECT_EQ(asked[0].soapAction, '"' + (sms::kSoapNamespace + u"getCredit"_s).toUtf8() + '"');
    // Only the start is compared, which leaves room for a charset parameter.
    EXPECT_TRUE(asked[0].contentType.startsWith("text/xml"));
    EXPECT_EQ(asked[1].operation, u"SendSingleSms"_s);
    EXPECT_EQ(asked[1].soapAction, '"' + (sms::kSoapNamespace + u"SendSingleSms"_s).toUtf8() + '"');
    // Both requests carry the full account, with the gateway's name as Domain; the send does not
    // lean on a session opened by the credit request.
    for (const smspeer::SoapRequest& r : asked) {
        EXPECT_TRUE(r.envelope);
        EXPECT_EQ(r.fields.value(u"UserName"_s), u"shop"_s);
        EXPECT_EQ(r.fields.value(u"Pass"_s), u"Secret-42"_s);
        EXPECT_EQ(r.fields.value(u"Domain"_s), u"VexaloomSms"_s);
    }
    EXPECT_EQ(asked[1].fields.value(u"SmsText"_s), u"سلام"_s);
    EXPECT_EQ(asked[1].fields.value(u"MobileNumber"_s), u"09121234567"_s);
    EXPECT_EQ(asked[1].fields.value(u"SenderNumber"_s), u"3000"_s);
    const engine::ResultSet rows =
        db->query(u"SELECT Guy_Code, PhoneNum, SmsText, SendFDate, DeliveryCode FROM SendSms"_s);
    ASSERT_EQ(rows.rowCount(), 1);
    // sendOne passes no party, so the row must hold NULL there and not an empty string.
    EXPECT_TRUE(rows.value(0, u"Guy_Code"_s).isNull());
    EXPECT_EQ(rows.value(0, u"PhoneNum"_s).toString(), u"09121234567"_s);
    EXPECT_EQ(rows.value(0, u"SendFDate"_s).toString(), DateToSolarStr(QDate::currentDate()));
    EXPECT_EQ(rows.value(0, u"DeliveryCode"_s).toString(), u"9007199254740993"_s);
}

// Runs each failure against a peer of its own and expects the same result: an outcome with sent
// false and an error, one fixed message to the user, and an empty log.
TEST_F(SmsFixture, ASingleMessageThatEndsUnsentSaysSoAndLogsNothing)
{
    struct Case {
        const char* what;
        std::function<void(smspeer::Peer&)> script;
        // 1 means the exchange stopped at the credit request; 2 means the credit was accepted and
        // the send itself failed.
        int requests; // how many reached the gateway
    };
    // A credit must be a whole number above zero, so 0, -3 and 12.5 all stop the message before it
    // is sent. An answer of -1 to the send is a failure although the reply itself is well formed.
    // The cut and silent connections also count one request, so a failed request is not repeated.
    const Case cases[] = {
        {"no credit", [](smspeer::Peer& p) { p.credit = u"0"_s; }, 1},
        {"a negative credit", [](smspeer::Peer& p) { p.credit = u"-3"_s; }, 1},
        {"a credit that is no whole number", [](smspeer::Peer& p) { p.credit = u"12.5"_s; }, 1},
        {"the send answers -1", [](smspeer::Peer& p) { p.deliveryCode = u"-1"_s; }, 2},
        {"a fault on the credit", [](smspeer::Peer& p) { p.faultOn = u"getCredit"_s; }, 1},
        {"a fault on the send", [](smspeer::Peer& p) { p.faultOn = u"SendSingleSms"_s; }, 2},
        {"HTTP 500", [](smspeer::Peer& p) { p.http().status = 500; }, 1},
        {"a reply that is not XML", [](smspeer::Peer& p) { p.malformedOn = u"SendSingleSms"_s; }, 2},
        {"a cut connection", [](smspeer::Peer& p) { p.http().cut = true; }, 1},
        {"silence", [](smspeer::Peer& p) { p.http().silent = true; }, 1},
    };
    // Keeps the silent case short: the service's own timeout has to end the send, well before the
    // 10-second guard in sendOne.
    addresses.soapTimeoutMs = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new peer per case keeps one script from leaking into the next and starts the request
        // count at zero. It listens on its own address, so addresses.soap has to be set again each
        // time.
        smspeer::Peer fresh;
        ASSERT_TRUE(fresh.listen());
        addresses.soap = QUrl(fresh.address());
        c.script(fresh);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        const auto outcome = sendOne(soapAccount(), u"09121234567"_s, u"متن"_s);
        // A value here means that the send started and then reported its end; a refusal to start
        // would give nullopt, which the next test covers.
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->sent);
        // The caller gets the specific error, while the dialog shows only the general text.
        EXPECT_FALSE(outcome->error.isEmpty());
        EXPECT_EQ(messages(dialogs), QStringList{sms::SingleSendFailedText()});
        EXPECT_EQ(fresh.http().received.size(), c.requests);
        // The database is shared by the cases, so one stray row would make this case and those
        // after it fail.
        EXPECT_EQ(logged(), 0);
    }
}

// Checks the refusals made before any network traffic, for the single message and for the list
// alike. Incomplete or unknown settings give one message, an unusable address another.
TEST_F(SmsFixture, NothingStartsWithoutCompleteSettingsAKnownGatewayOrAnHttpsAddress)
{
    struct Case {
        const char* what;
        sms::SmsSettings settings;
        QString soapAddress;
        bool addressMessage;
    };
    sms::SmsSettings noPassword = soapAccount();
    noPassword.password.clear();
    sms::SmsSettings noGateway = soapAccount();
    noGateway.gateway.clear();
    sms::SmsSettings unknown = soapAccount();
    unknown.gateway = u"vexaloomsms"_s; // the names compare exactly
    // The http address uses the peer's own host and port, so the scheme alone is what gets it
    // refused.
    const Case cases[] = {
        {"no password", noPassword, peer.address(), false},
        {"no gateway name", noGateway, peer.address(), false},
        {"an unknown gateway name", unknown, peer.address(), false},
        {"an http address", soapAccount(), u"http://127.0.0.1:%1"_s.arg(QUrl(peer.address()).port()), true},
        {"no address", soapAccount(), QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addresses.soap = QUrl(c.soapAddress);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // sendOne gives nullopt when SendSingleSms returns false, so this says that nothing was
        // started, not that a send failed.
        EXPECT_FALSE(sendOne(c.settings, u"09121234567"_s, u"t"_s));
        // Taken before the list call below, which adds a dialog of its own to the same script.
        const QStringList shown = messages(dialogs);
        ASSERT_EQ(shown.size(), 1);
        if (c.addressMessage)
            EXPECT_TRUE(shown[0].contains(u"https"_s));
        else
            EXPECT_EQ(shown[0], sms::SettingsMissingText());
        dialogs.answer(MrOk);
        EXPECT_FALSE(sms::SendAllToAllSms(addresses, c.settings, {u"09121234567"_s}, {u"t"_s}));
    }
    // Counts both calls of all cases: no credit request was made either.
    EXPECT_EQ(peer.http().received.size(), 0);
    EXPECT_EQ(logged(), 0);
}

// Three messages travel in a single SendSms request after one credit request. SendAllToAllSms
// returns once the SOAP exchange is over and the rows are written, so the log can be read without
// waiting.
TEST_F(SmsFixture, AListLogsOneRowPerMessageWithOneDateAndTimeAndTheCodesInOrder)
{
    // One code per message, matched by position: 31 belongs to the first mobile, 33 to the third.
    peer.listCodes = {u"31"_s, u"32"_s, u"33"_s};
    const QStringList mobiles{u"09120000001"_s, u"09120000002"_s, u"09120000003"_s};
    // The first and third texts are equal on purpose; merging duplicates or pairing codes by text
    // would break the order checked below.
    const QStringList texts{u"الف"_s, u"ب"_s, u"الف"_s};
    ScriptedDialogs dialogs;
    EXPECT_TRUE(sms::SendAllToAllSms(addresses, soapAccount(), mobiles, texts));
    const QList<smspeer::SoapRequest> asked = peer.soapRequests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].operation, u"SendSms"_s);
    EXPECT_EQ(asked[1].lists.value(u"MobileNumber"_s), mobiles);
    EXPECT_EQ(asked[1].lists.value(u"SmsText"_s), texts);
    EXPECT_EQ(asked[1].fields.value(u"sendType"_s), u"DynamicText"_s);
    const engine::ResultSet rows = db->query(
        u"SELECT PhoneNum, SmsText, SendFDate, SendFTime, DeliveryCode FROM SendSms ORDER BY SendID"_s);
    ASSERT_EQ(rows.rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.value(i, u"PhoneNum"_s).toString(), mobiles[i]);
        EXPECT_EQ(rows.value(i, u"SmsText"_s).toString(), texts[i]);
        EXPECT_EQ(rows.value(i, u"DeliveryCode"_s).toString(), peer.listCodes[i]);
        // Compared with the first row and not with the clock, so the check holds even if a second
        // passes while the rows are written.
        EXPECT_EQ(rows.value(i, u"SendFDate"_s), rows.value(0, u"SendFDate"_s));
        EXPECT_EQ(rows.value(i, u"SendFTime"_s), rows.value(0, u"SendFTime"_s));
    }
}

// A list is logged whole or not at all: whatever goes wrong, even with part of the codes, no row
// remains.
TEST_F(SmsFixture, AListThatFailsSaysWhyAndLogsNothing)
{
    struct Case {
        const char* what;
        std::function<void(smspeer::Peer&)> script;
        QString message;
        int requests;
    };
    // Two codes cannot be assigned to three messages, and an x among the codes rejects the valid 1
    // and 3 beside it. An exhausted credit has its own text, while a credit request that fails
    // gives the general one; both stop after one request.
    const Case cases[] = {
        {"no credit", [](smspeer::Peer& p) { p.credit = u"0"_s; }, sms::NoCreditText(), 1},
        {"two codes for three messages",
         [](smspeer::Peer& p) {
             p.listCodes = {u"1"_s, u"2"_s};
         },
         sms::ListSendFailedText(), 2},
        {"a code that is no number",
         [](smspeer::Peer& p) {
             p.listCodes = {u"1"_s, u"x"_s, u"3"_s};
         },
         sms::ListSendFailedText(), 2},
        {"a fault on the send", [](smspeer::Peer& p) { p.faultOn = u"SendSms"_s; }, sms::ListSendFailedText(),
         2},
        {"a fault on the credit", [](smspeer::Peer& p) { p.faultOn = u"getCredit"_s; },
         sms::ListSendFailedText(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        smspeer::Peer fresh;
        ASSERT_TRUE(fresh.listen());
        addresses.soap = QUrl(fresh.address());
        c.script(fresh);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Three mobiles and three texts, so a reply with fewer codes really is short.
        EXPECT_FALSE(sms::SendAllToAllSms(addresses, soapAccount(),
                                          {u"09120000001"_s, u"09120000002"_s, u"09120000003"_s},
                                          {u"a"_s, u"b"_s, u"c"_s}));
        EXPECT_EQ(messages(dialogs), QStringList{c.message});
        EXPECT_EQ(fresh.http().received.size(), c.requests);
        EXPECT_EQ(logged(), 0);
    }
}

// The panel differs from the SOAP gateway in three ways seen here: no credit is asked first, the
// body is JSON compared byte for byte, and a successful send leaves no log row.
TEST_F(SmsFixture, ThePanelGetsItsBytesAndLogsNothing)
{
    ScriptedDialogs dialogs;
    const auto one = sendOne(panelAccount(), u"09121234567"_s, u"سلام"_s);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->sent);
    // The short mobiles reach the panel as they are; the list call does not check them.
    EXPECT_TRUE(sms::SendAllToAllSms(addresses, panelAccount(), {u"091"_s, u"092"_s}, {u"a"_s, u"b"_s}));
    QEventLoop wait;
    QTimer poll;
    // The list call can return before its request has reached the peer, so the test polls until
    // both have arrived, for at most 5 seconds.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (peer.panelRequests().size() == 2)
            wait.quit();
    });
    poll.start(20);
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    const QList<paylinkpeer::Received> asked = peer.panelRequests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(
        asked[0].body,
        R"({"op":"send","uname":"shop","pass":"Secret-42","message":"\u0633\u0644\u0627\u0645","from":"3000","to":["09121234567"]})");
    EXPECT_EQ(
        asked[1].body,
        R"({"op":"send","uname":"shop","pass":"Secret-42","from":"3000","to":["091","092"],"message":["a","b"]})");
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(asked[0].headers.value("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(logged(), 0);

    // The same peer now fails, after the two good sends.
    peer.http().status = 500;
    dialogs.answer(MrOk);
    const auto failed = sendOne(panelAccount(), u"09121234567"_s, u"t"_s);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->sent);
    // The script has been in place since the start of the test, so a count of one also shows that
    // the earlier sends opened no dialog.
    ASSERT_EQ(messages(dialogs).size(), 1);
    EXPECT_TRUE(messages(dialogs)[0].startsWith(u"Error on request: \r\n"_s));
}

// The credit is read by either gateway's protocol, chosen by the exact gateway name. A failed
// reading returns a zero Currency and shows the error, so the dialog is what tells it apart from a
// real credit of zero.
TEST_F(SmsFixture, CreditsAreReadOrRefusedWithTheRequestsError)
{
    EXPECT_EQ(sms::GetSmsCredit(addresses, u"shop"_s, u"Secret-42"_s, u"VexaloomSms"_s),
              Currency::fromUnits(1000));
    EXPECT_EQ(sms::GetSmsCredit(addresses, u"shop"_s, u"Secret-42"_s, u"SmsPanel"_s),
              Currency::fromUnits(2500));
    EXPECT_EQ(peer.panelBodies().value(0), R"({"op":"credit","uname":"shop","pass":"Secret-42"})");
    // Remembered so that the unknown gateway name below can be shown to give zero without
    // contacting the peer.
    const qsizetype asked = peer.http().received.size();
    EXPECT_EQ(sms::GetSmsCredit(addresses, u"shop"_s, u"Secret-42"_s, u"Other"_s), Currency());
    EXPECT_EQ(peer.http().received.size(), asked);

    struct Case {
        const char* what;
        QString gateway;
        std::function<void(smspeer::Peer&)> script;
    };
    // The panel's figure has to arrive in quotes and be a number: a bare 2500 is refused just like
    // "lots". On the SOAP side the grouping comma makes 1,000 unreadable.
    const Case cases[] = {
        {"a panel reply without a quote", u"SmsPanel"_s, [](smspeer::Peer& p) { p.panelReply = "2500"; }},
        {"a panel reply that is no number", u"SmsPanel"_s,
         [](smspeer::Peer& p) { p.panelReply = R"([1,"lots"])"; }},
        {"the panel's HTTP 500", u"SmsPanel"_s, [](smspeer::Peer& p) { p.http().status = 500; }},
        {"a SOAP fault", u"VexaloomSms"_s, [](smspeer::Peer& p) { p.faultOn = u"*"_s; }},
        {"a SOAP credit that is no whole number", u"VexaloomSms"_s,
         [](smspeer::Peer& p) { p.credit = u"1,000"_s; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        smspeer::Peer fresh;
        ASSERT_TRUE(fresh.listen());
        // Both addresses lead to the new peer, so the case's gateway name alone decides the
        // protocol.
        addresses.soap = addresses.panel = QUrl(fresh.address());
        c.script(fresh);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_EQ(sms::GetSmsCredit(addresses, u"shop"_s, u"Secret-42"_s, c.gateway), Currency());
        ASSERT_EQ(messages(dialogs).size(), 1);
        EXPECT_TRUE(messages(dialogs)[0].startsWith(u"Error on request: \r\n"_s));
    }
}

TEST_F(SmsFixture, ThePasswordNeverReachesTheErrorLogOrAMessage)
{
    // A gateway that echoes the password in its fault.
    peer.faultOn = u"*"_s;
    // The fault text would carry the password into the error, the log and the dialogs unless it is
    // masked on the way.
    peer.faultText = u"wrong password Secret-42 for shop"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The single send, the credit reading and the list each handle the fault separately, so all
    // three are run before the log is read.
    const auto outcome = sendOne(soapAccount(), u"09121234567"_s, u"t"_s);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->error.contains(u"Secret-42"_s));
    dialogs.answer(MrOk);
    EXPECT_EQ(sms::GetSmsCredit(addresses, u"shop"_s, u"Secret-42"_s, u"VexaloomSms"_s), Currency());
    dialogs.answer(MrOk);
    EXPECT_FALSE(sms::SendAllToAllSms(addresses, soapAccount(), {u"09121234567"_s}, {u"t"_s}));
    const QString log = errorLog();
    // The masked sentence must be present; otherwise the next check would also pass on an empty
    // log.
    EXPECT_TRUE(log.contains(u"wrong password *** for shop"_s));
    EXPECT_FALSE(log.contains(u"Secret-42"_s));
    for (const QString& m : messages(dialogs))
        EXPECT_FALSE(m.contains(u"Secret-42"_s));
}

// Uses no fixture, as the operations called here need neither a database nor a gateway: only the
// registry, CoOptions and a dialog.
TEST(SmsOperationsTest, TheServicePublishesItsOperationsByName)
{
    sms::registerSmsOperations();
    for (const QString& name :
         {kCheckMobileNumberOperation, kSendSingleSmsOperation, kSendAllToAllSmsOperation,
          kGetSmsCreditOperation, kSetSmsGatewayNameOperation, kSendDocumentSmsOperation,
          kBuildEventSmsTextOperation})
        EXPECT_TRUE(IsFormOperationRegistered(name)) << qPrintable(name);
    const QString saved = CoOptions.GetWayName;
    // The blanks around the name must be trimmed, since the gateway names are compared exactly
    // later on.
    CallFormOperation(kSetSmsGatewayNameOperation, {u" SmsPanel "_s});
    EXPECT_EQ(CoOptions.GetWayName, u"SmsPanel"_s);
    CoOptions.GetWayName = saved;
    ScriptedDialogs dialogs;
    // One answer is enough: the 08 number is refused with a dialog, the 09 number passes silently,
    // and the count below confirms it.
    dialogs.answer(MrOk);
    EXPECT_FALSE(CallFormOperation(kCheckMobileNumberOperation, {u"08121234567"_s}).toBool());
    EXPECT_TRUE(CallFormOperation(kCheckMobileNumberOperation, {u"09121234567"_s}).toBool());
    EXPECT_EQ(dialogs.shown().size(), 1u);
    // The registry outlives the test, so the names are taken out again to leave it as other tests
    // expect.
    for (const QString& name :
         {kCheckMobileNumberOperation, kSendSingleSmsOperation, kSendAllToAllSmsOperation,
          kGetSmsCreditOperation, kSetSmsGatewayNameOperation, kSendDocumentSmsOperation,
          kBuildEventSmsTextOperation})
        UnregisterForm(name);
}

} // namespace
