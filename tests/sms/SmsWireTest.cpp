// The gateways' requests as bytes and elements: the panel's JSON exactly (keys in order, plain ASCII, an
// empty text left out), the SOAP envelopes element by element as the stand-in gateway reads them, and the
// reading of the replies (results, faults, text that is not XML, the panel's credit).
#include "sms/SmsWire.h"

#include "SmsPeer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The password holds characters that XML reserves. Pasted in unescaped it would break the
// envelope, so reading it back whole from each request shows that the builder escapes field
// values.
const sms::SmsAccount kAccount{u"u"_s, u"p<&>"_s, u"VexaloomSms"_s};

TEST(SmsPanelBodyTest, TheBodiesAreAsciiWithTheKeysInThePanelsOrder)
{
    const struct {
        const char* what;
        QByteArray body, expected;
    } cases[] = {
        {"one message", sms::PanelSendBody(u"u"_s, u"p"_s, u"سلام"_s, u"3000"_s, u"09121234567"_s),
         R"({"op":"send","uname":"u","pass":"p","message":"\u0633\u0644\u0627\u0645","from":"3000","to":["09121234567"]})"},
        {"an empty text has no message key",
         sms::PanelSendBody(u"u"_s, u"p"_s, QString(), u"3000"_s, u"09121234567"_s),
         R"({"op":"send","uname":"u","pass":"p","from":"3000","to":["09121234567"]})"},
        {"a list: three numbers and three texts in order, an empty one kept",
         sms::PanelSendListBody(u"u"_s, u"p"_s, u"3000"_s, {u"091"_s, u"092"_s, u"093"_s},
                                {u"a"_s, QString(), u"c"_s}),
         R"({"op":"send","uname":"u","pass":"p","from":"3000","to":["091","092","093"],"message":["a","","c"]})"},
        {"the credit", sms::PanelCreditBody(u"u"_s, u"p\"\\"_s),
         R"({"op":"credit","uname":"u","pass":"p\"\\"})"},
        {"an empty password is left out", sms::PanelCreditBody(u"u"_s, QString()),
         R"({"op":"credit","uname":"u"})"},
        {"a line break and a carriage return escaped",
         sms::PanelSendBody(u"u"_s, u"p"_s, u"a\r\nb"_s, u"3000"_s, u"0"_s),
         R"({"op":"send","uname":"u","pass":"p","message":"a\u000d\u000ab","from":"3000","to":["0"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.body, c.expected);
    }
}

TEST(SmsPanelBodyTest, TheCreditIsReadFromTheLastQuotedValue)
{
    const struct {
        const char* reply;
        // No value means an unreadable reply, which a caller can tell apart from a credit of 0.
        // Raw money counts ten-thousandths of a unit, so "12.75" is 127500 raw, written 12'7500
        // here.
        std::optional<Currency> credit;
    } cases[] = {
        {R"([1,"2500"])", Currency::fromUnits(2500)},
        {R"(["12.75"])", Currency::fromRaw(12'7500)},
        {R"({"credit":"2500"})", std::nullopt}, // the first quote opens the key: no number remains
        {"2500", std::nullopt},                 // no quote at all
        {R"([1,"many"])", std::nullopt},
        {R"(")", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(sms::PanelCredit(QString::fromUtf8(c.reply)), c.credit);
    }
}

TEST(SmsSoapRequestTest, EachOperationCarriesTheAccountFirstAndItsFieldsInOrder)
{
    const struct {
        const char* what;
        QByteArray envelope;
        QString operation;
        // The order is compared as a list, so a field that is present but in the wrong place fails
        // too. Of the two sending operations only the list one has sendType, and it stands before
        // smsMode.
        QStringList order;
    } cases[] = {
        {"the credit", sms::SoapGetCredit(kAccount), u"getCredit"_s, {u"UserName"_s, u"Pass"_s, u"Domain"_s}},
        {"one message",
         sms::SoapSendSingleSms(kAccount, u"سلام"_s, u"09121234567"_s, u"3000"_s),
         u"SendSingleSms"_s,
         {u"UserName"_s, u"Pass"_s, u"Domain"_s, u"SmsText"_s, u"MobileNumber"_s, u"SenderNumber"_s,
          u"smsMode"_s}},
        {"a list",
         sms::SoapSendSms(kAccount, {u"a"_s, u"a"_s}, {u"091"_s, u"092"_s}, u"3000"_s),
         u"SendSms"_s,
         {u"UserName"_s, u"Pass"_s, u"Domain"_s, u"SmsText"_s, u"MobileNumber"_s, u"SenderNumber"_s,
          u"sendType"_s, u"smsMode"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading the envelope back checks its elements and their namespace, leaving spacing and
        // prefixes free. Only the XML declaration is compared as text, since a parser does not
        // report it as an element.
        const smspeer::SoapRequest r = smspeer::ReadSoapRequest(c.envelope);
        EXPECT_TRUE(r.envelope);
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.operationNamespace, sms::kSoapNamespace);
        EXPECT_EQ(r.fieldOrder, c.order);
        EXPECT_EQ(r.fields.value(u"UserName"_s), u"u"_s);
        EXPECT_EQ(r.fields.value(u"Pass"_s), u"p<&>"_s); // escaped on the wire, whole when read
        EXPECT_EQ(r.fields.value(u"Domain"_s), u"VexaloomSms"_s);
        EXPECT_TRUE(c.envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
    // Built again outside the loop, which checks just what the three operations share: the
    // account, the namespace and the order. The values here belong to one operation.
    const smspeer::SoapRequest one =
        smspeer::ReadSoapRequest(sms::SoapSendSingleSms(kAccount, u"سلام"_s, u"09121234567"_s, u"3000"_s));
    EXPECT_EQ(one.fields.value(u"SmsText"_s), u"سلام"_s);
    EXPECT_EQ(one.fields.value(u"MobileNumber"_s), u"09121234567"_s);
    EXPECT_EQ(one.fields.value(u"SenderNumber"_s), u"3000"_s);
    EXPECT_EQ(one.fields.value(u"smsMode"_s), u"SaveInSim"_s);
    // Equal texts still go as a dynamic list, each to its number.
    const smspeer::SoapRequest list = smspeer::ReadSoapRequest(
        sms::SoapSendSms(kAccount, {u"a"_s, u"a"_s}, {u"091"_s, u"092"_s}, u"3000"_s));
    // Texts and numbers pair by position, so both "a" entries must survive. Merging equal texts
    // would leave 092 without one.
    EXPECT_EQ(list.lists.value(u"SmsText"_s), (QStringList{u"a"_s, u"a"_s}));
    EXPECT_EQ(list.lists.value(u"MobileNumber"_s), (QStringList{u"091"_s, u"092"_s}));
    EXPECT_EQ(list.itemNames.value(u"MobileNumber"_s), u"string"_s);
    EXPECT_EQ(list.fields.value(u"sendType"_s), u"DynamicText"_s);
    EXPECT_EQ(list.fields.value(u"smsMode"_s), u"SaveInPhone"_s);
    // The action is the namespace with the operation's name joined straight on, so any separator
    // between them has to be the namespace's own last character.
    EXPECT_EQ(sms::SoapAction(u"SendSms"_s), (sms::kSoapNamespace + u"SendSms"_s).toUtf8());
}

TEST(SmsSoapReplyTest, ResultsFaultsAndBrokenRepliesReadApart)
{
    // Declares only the soap prefix. Each response below sets its own default namespace, built
    // from the same constant the requests use, so a change to that constant reaches both sides.
    const QByteArray head =
        R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)";
    const QByteArray tail = "</soap:Body></soap:Envelope>";
    const QByteArray ns = sms::kSoapNamespace.toUtf8();
    // With false as the last argument the result element is read as one text into result. The list
    // call below passes true and gets its child elements in items.
    const sms::SoapReply credit =
        sms::ReadSoapReply(head + "<getCreditResponse xmlns=\"" + ns +
                               "\"><getCreditResult>42</getCreditResult></getCreditResponse>" + tail,
                           u"getCredit"_s, false);
    // An empty error is the mark of success, and a null QString compares equal to an empty one.
    EXPECT_EQ(credit.error, QString());
    EXPECT_EQ(credit.result, u"42"_s);
    const sms::SoapReply codes = sms::ReadSoapReply(
        head + "<SendSmsResponse xmlns=\"" + ns +
            "\"><SendSmsResult><long>7</long><long>-1</long></SendSmsResult></SendSmsResponse>" + tail,
        u"SendSms"_s, true);
    // The negative code stays in its place as text. The reader does not judge codes, so the caller
    // can still match each one to its number by position.
    EXPECT_EQ(codes.items, (QStringList{u"7"_s, u"-1"_s}));
    const sms::SoapReply fault = sms::ReadSoapReply(
        head +
            "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>bad user</faultstring></soap:Fault>" +
            tail,
        u"getCredit"_s, false);
    // The gateway's own words must reach the error, while the wording around them is left open.
    EXPECT_TRUE(fault.error.contains(u"bad user"_s));
    const struct {
        const char* what;
        QByteArray xml;
    } broken[] = {
        {"not XML", "<soap:Envelope><unclosed>"},
        {"another operation's response",
         head + "<SendSmsResponse xmlns=\"" + ns + "\"><SendSmsResult/></SendSmsResponse>" + tail},
        {"the response in another namespace",
         head +
             "<getCreditResponse "
             "xmlns=\"urn:other\"><getCreditResult>1</getCreditResult></getCreditResponse>" +
             tail},
        {"no envelope", "<getCreditResponse><getCreditResult>1</getCreditResult></getCreditResponse>"},
        {"empty", ""},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        // Asked for getCredit without a list, each reply must give some error. A result element
        // with the right name is not enough: outside the envelope or in a foreign namespace its 1
        // must not pass for a credit.
        EXPECT_FALSE(sms::ReadSoapReply(c.xml, u"getCredit"_s, false).error.isEmpty());
    }
}

TEST(SmsSoapReplyTest, OnlyPlainWholeNumbersAreCredits)
{
    // Blanks around the number are trimmed and a sign is allowed, so -1 is a value like 120.
    EXPECT_EQ(sms::WholeNumber(u" 120 "_s), 120);
    EXPECT_EQ(sms::WholeNumber(u"-1"_s), -1);
    // Refused texts give no value instead of their leading digits: "12a" must not read as 12, nor
    // "12.5" as 12. Digits of another script are refused as well, although Unicode classes them as
    // digits.
    for (const QString& t : {u"12.5"_s, u"1e3"_s, u""_s, u"-"_s, u"١٢"_s, u"12a"_s})
        EXPECT_EQ(sms::WholeNumber(t), std::nullopt) << qPrintable(t);
}

} // namespace
