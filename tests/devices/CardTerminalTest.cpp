// The card terminals at the counter: the tagged-text and JSON terminals against stand-ins of ours on
// loopback (frames byte for byte, replies, faults and silences), the dispatcher's choices with fake drivers,
// the provider kinds with fake components, and the bank's terminal binding as both engines store it.

#include "devices/CardTerminal.h"
#include "devices/JsonTerminal.h"
#include "devices/ProviderTerminals.h"
#include "devices/TaggedTextTerminal.h"

#include "server/Modules.h"
#include "server/engine/Connection.h"
#include "support/TestInstallation.h"
#include "tools/terminal-peer/TerminalPeer.h"

#include <gtest/gtest.h>

#include <QTcpServer>

using namespace Qt::Literals::StringLiterals;
using terminalpeer::Framing;
using terminalpeer::PtyTerminalPeer;
using terminalpeer::TcpTerminalPeer;

namespace
{

// Each field is two letters, a three-digit length and the value: AM, 005, 50000. The leading 0075
// counts what follows it, and RQ070 the 70 characters after its own five, so a longer amount
// changes three numbers: those of the frame, of RQ and of AM.
const QString kSerialFrame50000 =
    u"0075RQ070PR006000000AM00550000CU003364R1000R2000T1000T2000SV000SG000AD000PD0011"_s;

// A reply of 4 + 18 characters with `code` at characters 15-16.
QByteArray taggedReply(const char* code)
{
    // 0018 counts the characters after itself (5 + 5 + 2 + 6), so `code` must be exactly two
    // characters long.
    return QByteArray("0018RS014RC002") + code + "PD0011";
}

// A port nothing listens on.
quint16 closedPort()
{
    // Listening without a port number lets the system pick a free one. The server is destroyed on
    // return, which closes the port, so its number is read before that.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// ---- Tagged text (PA) ------------------------------------------------------------------------------

TEST(TaggedTextTerminal, FramesAreTheTerminalsBytes)
{
    EXPECT_EQ(devices::TaggedTextFrame(u"50000"_s, false), kSerialFrame50000);
    EXPECT_EQ(kSerialFrame50000.size(), 79);
    const QString network = devices::TaggedTextFrame(u"50000"_s, true);
    // The network form is 23 characters longer because R1 carries a text of 23 instead of nothing:
    // 79 + 23 = 102, and the lengths rise with it, from 75 to 98 and from 70 to 93.
    EXPECT_EQ(network.size(), 102);
    EXPECT_TRUE(network.startsWith(u"0098RQ093PR006000000AM00550000CU003364R1023Vexaloom: Waht you want"_s));
    // An empty value still gives the tag and a zero length, so the field keeps its place in the
    // frame.
    EXPECT_EQ(devices::TaggedField(u"AD"_s, {}), u"AD000"_s);
    // COM ports count from 1 and the device names from 0, so COM12 becomes ttyS11. A name that is
    // already a device path passes unchanged.
    EXPECT_EQ(devices::SerialDeviceName(u"COM1"_s), u"/dev/ttyS0"_s);
    EXPECT_EQ(devices::SerialDeviceName(u"COM12"_s), u"/dev/ttyS11"_s);
    EXPECT_EQ(devices::SerialDeviceName(u"/dev/ttyUSB0"_s), u"/dev/ttyUSB0"_s);
}

struct TcpCase {
    const char* name;
    // The pieces of the reply in the order they are sent; an empty list is a peer that says
    // nothing.
    QList<QByteArray> chunks;
    // With false the connection stays open after the last piece, so the exchange can end only by
    // the time limit.
    bool closeAfter;
    QString expected; // exact, or the prefix when `prefix`
    bool prefix;
};

TEST(TaggedTextTerminal, NetworkRepliesAndFaults)
{
    // The first four digits tell how many characters to wait for: the split reply arrives as 8 +
    // 14 = 22, which is 4 + 18, and must be joined before the code is read. A reply of 4 + 17 is
    // complete by its own count but too short to be read, and it gives an empty text, as an
    // unlisted code does. A reply that ends before its count is met, or whose count is no number,
    // gives an error text instead.
    const QList<TcpCase> cases{
        {"success", {taggedReply("00")}, true, u"عملیات با موفقیت انجام شد."_s, false},
        {"wrong PIN", {taggedReply("55")}, true, u"رمز کارت اشتباه است"_s, false},
        {"unlisted code", {taggedReply("07")}, true, QString(), false},
        {"split reply", {"0018RS01", "4RC00261PD0011"}, true, u"مبلغ تراکنش بیش از حد مجاز می باشد"_s, false},
        {"17 characters are too short", {"0017RS014RC00200PD001"}, true, QString(), false},
        {"cut mid-reply", {"0018RS014RC"}, true, u"Error! RemoteHostClosedError||"_s, true},
        {"length no number", {"00x8RS014RC00200PD0011"}, true, u"Error! ConvertError||"_s, true},
        {"silence",
         {},
         false,
         u"دستگاه کارتخوان در 1 ثانیه پاسخی نداد.\r\n(Error! SocketTimeoutError||"_s,
         true},
    };
    for (const TcpCase& c : cases) {
        SCOPED_TRACE(c.name);
        TcpTerminalPeer peer(Framing::TaggedText);
        peer.playback.chunks = c.chunks;
        peer.playback.gapMs = 30;
        peer.playback.closeAfter = c.closeAfter;
        ASSERT_TRUE(peer.listen());
        // The limit of 800 ms bounds the silent case and appears in its message as 1 second. The
        // gap of 30 ms between the pieces is far below it, so a split reply does not run into it.
        const QString shown = devices::TaggedTextOverTcp(u"127.0.0.1"_s, peer.port(), u"50000"_s, 800);
        if (c.prefix)
            EXPECT_TRUE(shown.startsWith(c.expected)) << shown.toStdString();
        else
            EXPECT_EQ(shown, c.expected);
        // One frame per exchange whatever the reply was: a fault must not send the purchase again.
        // The CR LF after the frame belongs to the network form and is not in the frame's count.
        ASSERT_EQ(peer.received.size(), 1);
        EXPECT_EQ(peer.received[0], devices::TaggedTextFrame(u"50000"_s, true).toLatin1() + "\r\n");
    }
}

TEST(TaggedTextTerminal, RefusedConnectionIsSaid)
{
    const quint16 port = closedPort();
    const QString shown = devices::TaggedTextOverTcp(u"127.0.0.1"_s, port, u"50000"_s, 3000);
    // Said in Persian, naming the terminal; the socket's own words kept after it for whoever mends it.
    EXPECT_TRUE(shown.startsWith(u"ارتباط با دستگاه کارتخوان (127.0.0.1:%1) برقرار نشد"_s.arg(port)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"(Error! ConnectionRefusedError||"_s)) << shown.toStdString();
}

TEST(TaggedTextTerminal, SerialExchangeOverAPseudoTerminal)
{
    struct Case {
        const char* name;
        QByteArray reply;
        QString expected;
    };
    // A reply of one byte leaves nothing once its last byte is dropped, so the length to convert
    // is the empty text that the message quotes.
    const QString conversion = devices::TerminalSendErrorText() + u"'' is not a valid integer value"_s;
    // Over the serial line a reply ends in one extra byte, which is removed before the text is
    // read.
    const QList<Case> cases{
        {"success, the last byte dropped", taggedReply("00") + '\x03', u"عملیات با موفقیت انجام شد."_s},
        {"cancelled", taggedReply("99") + '\x03', u"لغو تراکنش"_s},
        {"one byte", "\x03", conversion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyTerminalPeer peer;
        // The pseudo-terminal must be open before its slave name can be handed to the code under
        // test as the serial device.
        ASSERT_TRUE(peer.open());
        peer.playback.chunks = {c.reply};
        EXPECT_EQ(devices::TaggedTextOverSerial(peer.slaveName(), u"50000"_s), c.expected);
        ASSERT_EQ(peer.received.size(), 1);
        // Unlike the network form, the serial frame goes out without CR LF.
        EXPECT_EQ(peer.received[0], kSerialFrame50000.toLatin1());
    }
}

TEST(TaggedTextTerminal, SerialPortThatCannotOpenIsSaid)
{
    const QString shown = devices::TaggedTextOverSerial(u"/dev/no-such-terminal"_s, u"50000"_s);
    EXPECT_TRUE(shown.startsWith(devices::TerminalSendErrorText())) << shown.toStdString();
    // Some reason has to follow the common opening; its wording is left open because it may depend
    // on the system.
    EXPECT_GT(shown.size(), devices::TerminalSendErrorText().size());
}

// ---- JSON (MI) -------------------------------------------------------------------------------------

QByteArray jsonReply(const char* returnCode, const char* without = nullptr)
{
    // Builds a reply with thirteen keys, leaving out the one named by `without`, if any.
    // TraceNumber has a value of its own, 987654, while the other fields before ReturnCode hold 7,
    // so a test that finds 987654 knows that the right field was read.
    QStringList fields;
    // `key` is a plain pointer, so the names are compared with qstrcmp and through QByteArray; ==
    // between two pointers would compare addresses, not letters.
    for (const char* key :
         {"ReqID", "SerialTransaction", "TraceNumber", "TerminalNo", "TransactionDate", "TransactionTime",
          "PAN", "AccountNo", "ReasonCode", "PcID", "TotalAmount", "DiscountAmount"})
        if (!without || qstrcmp(key, without) != 0)
            fields << u"\"%1\":\"%2\""_s.arg(QLatin1String(key),
                                             key == QByteArray("TraceNumber") ? u"987654"_s : u"7"_s);
    if (!without || qstrcmp("ReturnCode", without) != 0)
        fields << u"\"ReturnCode\":\"%1\""_s.arg(QLatin1String(returnCode));
    return (u"{"_s + fields.join(u","_s) + u"}"_s).toLatin1();
}

TEST(JsonTerminal, RequestIsTheNinetySixBytes)
{
    // The blanks before the first colon and before the closing brace are part of the 96 bytes, so
    // a JSON writer with its own spacing would not give this request.
    const QByteArray expected =
        R"({"ServiceCode" :"1","Amount":"50000","PayerId":"","MerchantMsg":"","MerchantadditionalData":"" })";
    EXPECT_EQ(expected.size(), 96);
    EXPECT_EQ(devices::BuildDebitRequest(u"50000"_s, {}, {}, {}), expected);
    TcpTerminalPeer peer(Framing::Json);
    peer.playback.chunks = {jsonReply("00")};
    ASSERT_TRUE(peer.listen());
    devices::JsonTransactionResult r;
    EXPECT_EQ(devices::DebitGoodsAndService(u"127.0.0.1"_s, peer.port(), 5, u"50000"_s, {}, {}, {}, r),
              u"RET_OK"_s);
    ASSERT_EQ(peer.received.size(), 1);
    // The peer receives exactly the built bytes: no length in front and no line end after them.
    EXPECT_EQ(peer.received[0], expected);
    EXPECT_EQ(r.traceNumber, u"987654"_s);
}

TEST(JsonTerminal, BadInputIsRefusedBeforeAnyConnection)
{
    struct Case {
        QString amount, payer, expected;
    };
    // An amount is refused when it has a fraction, has thirteen digits, is zero or is empty. A
    // payer number is refused with two digits, with eighteen or with a letter; an empty one is
    // allowed, as the amount cases themselves show by failing on the amount.
    const QList<Case> cases{
        {u"1500.5"_s, {}, u"ERR_PC_INVALID_AMOUNT"_s},
        {u"1234567890123"_s, {}, u"ERR_PC_INVALID_AMOUNT"_s},
        {u"0"_s, {}, u"ERR_PC_INVALID_AMOUNT"_s},
        {{}, {}, u"ERR_PC_INVALID_AMOUNT"_s},
        {u"5000"_s, u"12"_s, u"ERR_PC_INVALID_INPUT_PAYERID"_s},
        {u"5000"_s, u"123456789012345678"_s, u"ERR_PC_INVALID_INPUT_PAYERID"_s},
        {u"5000"_s, u"12a"_s, u"ERR_PC_INVALID_INPUT_PAYERID"_s},
    };
    // The peer really listens, so a connection would succeed and be counted; the zero below
    // therefore proves that the checks come before the network.
    TcpTerminalPeer peer(Framing::Json);
    ASSERT_TRUE(peer.listen());
    for (const Case& c : cases) {
        devices::JsonTransactionResult r;
        EXPECT_EQ(devices::DebitGoodsAndService(u"127.0.0.1"_s, peer.port(), 1, c.amount, c.payer, {}, {}, r),
                  c.expected)
            << c.amount.toStdString() << " / " << c.payer.toStdString();
    }
    EXPECT_EQ(peer.connections, 0);
    EXPECT_TRUE(devices::CheckPayerIdText(u"123"_s).isEmpty());
    EXPECT_TRUE(devices::CheckPayerIdText({}).isEmpty());
}

TEST(JsonTerminal, ReturnCodesToNames)
{
    // Codes are not simply read as numbers: "00" and "000" mean success but "0" does not, and FU
    // and FF are letters with names of their own. Whatever is unlisted, be it a number such as
    // 150, letters such as XY or an empty text, falls to the same general name.
    const QList<std::pair<QString, QString>> cases{
        {u"00"_s, u"RET_OK"_s},
        {u"000"_s, u"RET_OK"_s},
        {u"51"_s, u"ERR_POS_FAILED_TRANSACTION"_s},
        {u"FU"_s, u"ERR_POS_USER_ABORT"_s},
        {u"FF"_s, u"ERR_POS_ResultPONSE_RECEIVED_TOO_LATE"_s},
        {u"117"_s, u"ERR_PC_PORT_OPEN_FAILED"_s},
        {u"200"_s, u"ERR_POS_PC_INVALID_COMMUNICATION_TYPE"_s},
        {u"150"_s, u"ERR_POS_PC_OTHER"_s},
        {u"0"_s, u"ERR_POS_PC_OTHER"_s},
        {u""_s, u"ERR_POS_PC_OTHER"_s},
        {u"XY"_s, u"ERR_POS_PC_OTHER"_s},
        {u"4294967396"_s, u"ERR_POS_PC_OTHER"_s}, // 2^32 + 100: beyond 32 bits, not "RET_OK"
    };
    for (const auto& [code, name] : cases) {
        devices::JsonTransactionResult r;
        EXPECT_EQ(devices::ParseDebitResponse(jsonReply(code.toLatin1().constData()), r), name)
            << code.toStdString();
    }
}

TEST(JsonTerminal, RepliesAndFaultsAtThePeer)
{
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        bool silent, closeAfter;
        QString expected;
        bool fieldsRead;
    };
    const QByteArray whole = jsonReply("00");
    // The JSON reply has no length in front, so the split one, cut after 40 bytes, must be
    // gathered until it is whole. A peer that closes without data, one that sends something
    // unreadable and one that stays silent each give a different name. One missing key spoils the
    // whole reply, even though its return code is 00.
    const QList<Case> cases{
        {"split reply", {whole.left(40), whole.mid(40)}, false, true, u"RET_OK"_s, true},
        {"failed purchase", {jsonReply("51")}, false, true, u"ERR_POS_FAILED_TRANSACTION"_s, true},
        {"closed without data", {}, false, true, u"ERR_POS_PC_OTHER"_s, false},
        {"garbage", {"HTTP/1.0 400 nonsense\r\n"}, false, false, u"ERR_POS_INVALID_DATA"_s, false},
        {"a key missing", {jsonReply("00", "PAN")}, false, true, u"ERR_POS_INVALID_DATA"_s, false},
        {"silence", {}, true, false, u"ERR_PC_PORT_TIMEOUT_FOR_REC"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcpTerminalPeer peer(Framing::Json);
        peer.playback.chunks = c.chunks;
        peer.playback.gapMs = 40;
        peer.playback.silent = c.silent;
        peer.playback.closeAfter = c.closeAfter;
        ASSERT_TRUE(peer.listen());
        // A fresh result for each case, so fields read from an earlier reply cannot pass for this
        // one's.
        devices::JsonTransactionResult r;
        EXPECT_EQ(devices::DebitGoodsAndService(u"127.0.0.1"_s, peer.port(), 1, u"2000"_s, {}, {}, {}, r),
                  c.expected);
        // A failed purchase still delivers its fields. When no valid reply was read, the trace
        // number is twelve zeros rather than empty.
        EXPECT_EQ(r.traceNumber, c.fieldsRead ? u"987654"_s : u"000000000000"_s);
    }
    devices::JsonTransactionResult r;
    // A refused connection gives the same name as a silent terminal, so a caller cannot tell the
    // two apart by it.
    EXPECT_EQ(devices::DebitGoodsAndService(u"127.0.0.1"_s, closedPort(), 1, u"2000"_s, {}, {}, {}, r),
              u"ERR_PC_PORT_TIMEOUT_FOR_REC"_s);
    EXPECT_EQ(r.returnCode, u"0"_s);
}

// ---- Dispatch --------------------------------------------------------------------------------------

struct Call {
    QString kind, link, linkText, address, amount;
    int port = 0;
};

// Stands in for every kind of driver: it notes what the dispatcher passed on and answers "paid",
// so that the choices can be checked without a terminal.
class FakeDriver : public devices::TerminalDriver
{
public:
    FakeDriver(QString kind, QList<Call>& calls) : m_kind(std::move(kind)), m_calls(calls) {}
    devices::TerminalOutcome pay(const devices::TerminalPurchase& p) override
    {
        // A null link character is noted as an empty text, which lets it be compared with the
        // first letter of a binding that has no link kind.
        m_calls << Call{
            m_kind, p.link.isNull() ? QString() : QString(p.link), p.linkText, p.address, p.amount, p.port};
        return {u"paid"_s, m_kind == u"MT"};
    }

private:
    QString m_kind;
    // A reference to the fixture's list, because the dispatcher gets the driver in a unique_ptr
    // and the notes have to outlive it.
    QList<Call>& m_calls;
};

class Dispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory keeps `this`, since each driver it makes writes to the fixture's `calls`.
        devices::setTerminalDriverFactory(
            [this](const QString& kind) { return std::make_unique<FakeDriver>(kind, calls); });
    }
    // The factory is set for the whole process; left in place, it would point to a destroyed
    // fixture when a later test dispatches.
    void TearDown() override { devices::setTerminalDriverFactory({}); }
    QList<Call> calls;
};

TEST_F(Dispatch, KindsLinksAndPorts)
{
    struct Case {
        const char* name;
        devices::TerminalBinding binding;
        QString message; // the outcome shown
        int port;        // the driver's port; -1: no driver called
    };
    // Port 0 asks for the default of the kind (PA 1010, AP 17000, MI 1024, SP 8020, SM 8888) and
    // any other number stands, as 2000 does for MI. A known link that the kind does not support is
    // refused with a text. An unlisted kind or link, an inactive binding and a PA binding without
    // a link end silently with an empty message. MI, SP and SM need no link, and kinds are matched
    // with their case, so "pa" is unlisted.
    const QList<Case> cases{
        {"PA network, default port", {u"PA"_s, u"L"_s, u"10.0.0.5"_s, 0, true}, u"paid"_s, 1010},
        {"PA serial", {u"PA"_s, u"COM"_s, u"COM2"_s, 0, true}, u"paid"_s, 1010},
        {"PA USB refused",
         {u"PA"_s, u"U"_s, u"x"_s, 0, true},
         u"برای دستگاه تجارت پارسیان ارتباط USB پشتیبانی نمی گردد"_s,
         -1},
        {"MT over COM refused",
         {u"MT"_s, u"C"_s, u"COM1"_s, 0, true},
         u"برای دستگاه ملت ارتباط COM پشتیبانی نمی گردد"_s,
         -1},
        {"AP over COM refused",
         {u"AP"_s, u"C"_s, u"COM1"_s, 0, true},
         u"برای دستگاه آسان پرداخت ارتباط COM پشتیبانی نمی گردد"_s,
         -1},
        {"CT over USB refused",
         {u"CT"_s, u"U"_s, u"x"_s, 0, true},
         u"برای دستگاه شهر ارتباط USB پشتیبانی نمی گردد"_s,
         -1},
        {"AP default port", {u"AP"_s, u"L"_s, u"h"_s, 0, true}, u"paid"_s, 17000},
        {"MI baud 0 is its default", {u"MI"_s, u"C"_s, u"h"_s, 0, true}, u"paid"_s, 1024},
        {"MI port 2000", {u"MI"_s, {}, u"h"_s, 2000, true}, u"paid"_s, 2000},
        {"SP default", {u"SP"_s, {}, u"h"_s, 0, true}, u"paid"_s, 8020},
        {"SM default", {u"SM"_s, {}, u"h"_s, 0, true}, u"paid"_s, 8888},
        {"lower-case kind", {u"pa"_s, u"L"_s, u"h"_s, 0, true}, QString(), -1},
        {"unlisted kind", {u"ZZ"_s, u"L"_s, u"h"_s, 0, true}, QString(), -1},
        {"inactive binding", {u"PA"_s, u"L"_s, u"h"_s, 0, false}, QString(), -1},
        {"empty link kind", {u"PA"_s, {}, u"h"_s, 0, true}, QString(), -1},
        {"unlisted link kind", {u"MT"_s, u"X"_s, u"h"_s, 0, true}, QString(), -1},
        {"SK is accepted", {u"SK"_s, {}, {}, 0, true}, u"paid"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list gathers over the whole test, so it is emptied before each case to let the count
        // below speak of this case alone.
        calls.clear();
        const auto outcome = devices::DispatchCardPayment(c.binding, Currency::fromUnits(2), {});
        EXPECT_EQ(outcome.message, c.message);
        // Only a purchase put to a terminal counts as sent; kind SK puts none.
        EXPECT_EQ(outcome.sent, c.port >= 0 && c.binding.kind != u"SK");
        // BindingTakesPurchases() answers beforehand, without dispatching, and must agree with
        // what dispatching then does; a new kind has to be known to both.
        EXPECT_EQ(devices::BindingTakesPurchases(c.binding), outcome.sent);
        if (c.port < 0) {
            EXPECT_TRUE(calls.isEmpty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].kind, c.binding.kind);
        EXPECT_EQ(calls[0].port, c.port);
        EXPECT_EQ(calls[0].address, c.binding.address);
        EXPECT_EQ(calls[0].amount, u"2"_s);
        // The driver gets the link as one character, so "COM" arrives as "C".
        EXPECT_EQ(calls[0].link, c.binding.link.left(1));
        EXPECT_EQ(outcome.tick, c.binding.kind == u"MT");
    }
    EXPECT_TRUE(devices::DispatchCardPayment(std::nullopt, Currency::fromUnits(5), {}).message.isEmpty());
    // After the loop the list still holds the call of its last case, SK. A size of one therefore
    // means that the missing binding called no driver; a second entry would be the error.
    EXPECT_TRUE(calls.isEmpty() || calls.size() == 1);
}

TEST_F(Dispatch, AmountRuleAndItsText)
{
    // The amount must be more than one unit, not at least two: 0 and 1 are refused, while the raw
    // value 10001, which is 1.0001 with four decimals, passes.
    EXPECT_FALSE(devices::CardAmountRefusal(Currency::fromUnits(1)).isEmpty());
    EXPECT_FALSE(devices::CardAmountRefusal(Currency()).isEmpty());
    EXPECT_TRUE(devices::CardAmountRefusal(Currency::fromUnits(2)).isEmpty());
    EXPECT_TRUE(devices::CardAmountRefusal(Currency::fromRaw(10001)).isEmpty());
    // The amount travels as ASCII digits, a fraction as its decimal point.
    devices::DispatchCardPayment(devices::TerminalBinding{u"MI"_s, {}, u"h"_s, 0, true},
                                 Currency::fromRaw(1234567890000 + 5000), {});
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].amount, u"123456789.5"_s);
}

// ---- Provider kinds with fake components -----------------------------------------------------------

class Providers : public ::testing::Test
{
protected:
    // The component factories are global and the tests' lambdas refer to their own locals, so they
    // are removed before those could be used again.
    void TearDown() override { devices::providerComponents() = {}; }
    // Goes straight to the driver of one kind, past the dispatcher, so no default port or link
    // check applies and the driver sees exactly these values. The unusual port 4321 shows in the
    // logs which kinds pass the port on.
    devices::TerminalOutcome pay(const char* kind, devices::IranKishSettings irKish = {})
    {
        devices::TerminalPurchase p;
        p.link = u'L';
        p.linkText = u"LAN"_s;
        p.address = u"10.1.1.9"_s;
        p.port = 4321;
        p.amount = u"50000"_s;
        p.irKish = irKish;
        return devices::MakeProviderDriver(QString::fromLatin1(kind))->pay(p);
    }
    QStringList log;
};

struct FakeMt : devices::MtComponent {
    // Refers to the fixture's log because the component is made anew for each payment and handed
    // over in a unique_ptr; the log must outlive it.
    QStringList& log;
    int result;
    FakeMt(QStringList& l, int r) : log(l), result(r) {}
    int SendToPOS(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
                  QString& ok) override
    {
        // `ok` is logged before it is overwritten, so the log shows what the driver passed in, an
        // empty text, while "ref" shows what it reads back.
        log << QStringList{u"SendToPOS"_s, a, b, c, d, e, ok}.join(u"|"_s);
        ok = u"ref"_s;
        return result;
    }
};

TEST_F(Providers, MtTicksOnlyOnHundred)
{
    // 0 and 99 stand for the results that other interfaces might take as success or that lie just
    // below it; here nothing but 100 approves the purchase and sets the tick.
    for (const int result : {0, 99, 100}) {
        log.clear();
        devices::providerComponents().mt = [&, result] { return std::make_unique<FakeMt>(log, result); };
        const auto outcome = pay("MT");
        EXPECT_EQ(outcome.tick, result == 100) << result;
        EXPECT_EQ(outcome.approved, result == 100) << result;
        EXPECT_EQ(outcome.answer, u"SendToPOS=%1;OkRetValue=ref"_s.arg(result));
        EXPECT_EQ(outcome.message, result == 100 ? u"تراکنش با موفقيت انجام شد"_s : u"خطا در تراکنش"_s);
        // The log ends in "|" because `ok` came in empty. The purchase's port 4321 is not passed
        // on; the component gets 123 in its place.
        EXPECT_EQ(log, QStringList{u"SendToPOS|tcp/ip|10.1.1.9|123|50000|Vexaloom, Whatever You want|"_s});
    }
}

struct FakeCt : devices::CtComponent {
    QStringList& log;
    int result;
    FakeCt(QStringList& l, int r) : log(l), result(r) {}
    int SendToCityPOS(const QString& a, const QString& b, const QString& c, const QString& d,
                      const QString& e, QString&, QString&) override
    {
        log << QStringList{a, b, c, d, e}.join(u"|"_s);
        return result;
    }
};

TEST_F(Providers, CtSucceedsOnOneOnly)
{
    // 100, which means success for MT, is a failure here, so the result codes of the kinds must
    // not share one check.
    for (const int result : {1, 100}) {
        log.clear();
        devices::providerComponents().ct = [&, result] { return std::make_unique<FakeCt>(log, result); };
        const auto outcome = pay("CT");
        EXPECT_EQ(outcome.message, result == 1 ? u"تراکنش شما با موفقیت ثبت شد"_s : u"خطا در انجام تراکنش"_s);
        // Approval and tick are separate answers: this kind never sets the tick in these cases,
        // even when the purchase is approved.
        EXPECT_FALSE(outcome.tick);
        EXPECT_EQ(outcome.approved, result == 1);
        EXPECT_EQ(log, QStringList{u"LAN|10.1.1.9|123|50000|Vexaloom, Whatever You want"_s});
    }
}

struct FakeAp : devices::ApComponent {
    QStringList& log;
    devices::ApPaymentResult result;
    FakeAp(QStringList& l, devices::ApPaymentResult r) : log(l), result(std::move(r)) {}
    void InitLAN(const QString& ip, int port) override { log << u"InitLAN %1 %2"_s.arg(ip).arg(port); }
    void setTimeOutPerTransaction(int ms) override { log << u"TimeOut %1"_s.arg(ms); }
    devices::ApPaymentResult DoSyncPayment(const QString& a, const QString& t, const QString& i,
                                           const QDateTime& d) override
    {
        // The time of the payment differs with each run, so only its validity is logged, as "now"
        // or "none"; this keeps the expected log a fixed text.
        log << QStringList{u"Pay"_s, a, t, i, d.isValid() ? u"now"_s : u"none"_s}.join(u" "_s);
        return result;
    }
};

TEST_F(Providers, ApStatusDecidesNotItsText)
{
    // The address and the time limit of 120000 ms have to be set before the payment, because the
    // payment call waits for its result and nothing could be set afterwards.
    const QStringList order{u"InitLAN 10.1.1.9 4321"_s, u"TimeOut 120000"_s,
                            u"Pay 50000 POSVajh 12321 now"_s};
    devices::providerComponents().ap = [&] {
        return std::make_unique<FakeAp>(log, devices::ApPaymentResult{0, u"کارت پذیرفته شد"_s});
    };
    // With status 0 the driver shows its own sentence and ignores the component's text; with
    // status 3 the component's text is shown as it came.
    EXPECT_EQ(pay("AP").message, u"تراکنش به درستی انجام شد"_s);
    EXPECT_EQ(log, order);
    log.clear();
    devices::providerComponents().ap = [&] {
        return std::make_unique<FakeAp>(log, devices::ApPaymentResult{3, u"موجودی کافی نیست"_s});
    };
    EXPECT_EQ(pay("AP").message, u"موجودی کافی نیست"_s);
}

struct FakeSa : devices::SaComponent {
    QStringList& log;
    QString reply;
    bool raise;
    FakeSa(QStringList& l, QString r, bool t = false) : log(l), reply(std::move(r)), raise(t) {}
    void configureTerminal(const QString& s, const QString& a, const QString& t, const QString& ad, int x,
                           int y) override
    {
        log << u"%1|%2|%3|%4|%5|%6"_s.arg(s, a, t, ad).arg(x).arg(y);
    }
    void purchase(const QString& amount, QString& out) override
    {
        // Throws before anything is logged or written to `out`, as a component that fails in the
        // middle of a purchase.
        if (raise)
            throw devices::ComponentError(u"EOleException"_s, u"device busy"_s);
        log << amount;
        out = reply;
    }
};

TEST_F(Providers, SaSettingsCodesAndErrors)
{
    const devices::IranKishSettings settings{u"S1"_s, u"A2"_s, u"T3"_s};
    int made = 0;
    QString reply;
    // `reply` is held by reference and copied into each new component, so setting it before pay()
    // is enough to change the answer.
    devices::providerComponents().sa = [&] {
        ++made;
        return std::make_unique<FakeSa>(log, reply);
    };
    // One empty setting among the three is enough to refuse, and the refusal comes before the
    // component is even made, which `made` counts.
    EXPECT_EQ(pay("SA", {u"S1"_s, {}, u"T3"_s}).message,
              u"پارامترهای لازم برای ارسال به پایانه ایران کیش تنظیم نشده است."_s);
    EXPECT_EQ(made, 0);
    // The code is looked for inside the RespCode element: a bare 00 elsewhere in the reply is not
    // success but an unknown error, as is an unlisted code such as 07.
    const QList<std::pair<QString, QString>> cases{
        {u"<R><RespCode>00</RespCode></R>"_s, u"تراکنش با موفقیت انجام شد"_s},
        {u"<R><RespCode>-202</RespCode></R>"_s, u"پارامترهای  تنظیم شده صحیح نمی باشد"_s},
        {u"<R><RespCode>-1</RespCode></R>"_s, u"عملیات توسط کاربر کنسل شد"_s},
        {u"<R><RespCode>-100</RespCode></R>"_s, u"مقدار ارسالی صحیح نمی باشد"_s},
        {u"<R><RespCode>07</RespCode></R>"_s, u"خطای ناشناخته"_s},
        {u"<R>00</R>"_s, u"خطای ناشناخته"_s},
    };
    for (const auto& [text, message] : cases) {
        log.clear();
        reply = text;
        EXPECT_EQ(pay("SA", settings).message, message) << text.toStdString();
        // The settings go to the terminal before each purchase, in the order S1, A2, T3 and then
        // the address. The last two numbers are fixed and do not come from the purchase's port.
        EXPECT_EQ(log, (QStringList{u"S1|A2|T3|10.1.1.9|1100|200"_s, u"50000"_s}));
    }
    // A component error is caught as for the other kinds.
    devices::providerComponents().sa = [&] { return std::make_unique<FakeSa>(log, QString(), true); };
    // The two parts of the exception, its class and its message, are joined by "||" after the
    // common opening, so the exception does not leave pay().
    EXPECT_EQ(pay("SA", settings).message,
              devices::TerminalSendErrorText() + u"Error! EOleException||device busy"_s);
}

struct FakeSpSettings : devices::SpSettingsComponent {
    QStringList& log;
    explicit FakeSpSettings(QStringList& l) : log(l) {}
    void setPort(int p) override { log << u"port %1"_s.arg(p); }
    void setAddress(const QString& a) override { log << u"address "_s + a; }
    void setConnectionKind(int k) override { log << u"kind %1"_s.arg(k); }
};
// The second component of this kind: the first holds the connection's settings, this one carries
// the purchase. Both write to one log, which makes their order towards each other visible.
struct FakeSpTransaction : devices::SpTransactionComponent {
    QStringList& log;
    QByteArray code;
    FakeSpTransaction(QStringList& l, QByteArray c) : log(l), code(std::move(c)) {}
    void setRequest(const devices::SpRequest& r) override
    {
        log << u"request %1 %2"_s.arg(r.first).arg(QString::fromLatin1(r.amount));
    }
    void begin(int first, int& unused) override
    {
        log << u"begin %1"_s.arg(first);
        // A value is written here to show that the outcome does not depend on it: the messages
        // expected below follow the code alone.
        unused = 42;
    }
    void response(devices::SpResponse& r) override
    {
        log << u"response"_s;
        r.code = code;
    }
};

TEST_F(Providers, SpCallsAndCodes)
{
    QByteArray code = "05";
    devices::providerComponents().spSettings = [&] { return std::make_unique<FakeSpSettings>(log); };
    // `code` is held by reference, so the second payment below answers "00" without a new factory.
    devices::providerComponents().spTransaction = [&] {
        return std::make_unique<FakeSpTransaction>(log, code);
    };
    EXPECT_EQ(pay("SP").message, u"ایجاد خطا در تراکنش\rکد :05"_s);
    // All settings come before the request, and the answer is fetched only after begin(). The
    // purchase goes out as bytes, which the log turns back into text.
    EXPECT_EQ(log, (QStringList{u"port 4321"_s, u"address 10.1.1.9"_s, u"kind 1"_s, u"request 0 50000"_s,
                                u"begin 0"_s, u"response"_s}));
    code = "00";
    // The log is not emptied before this second payment and now holds both runs; only the message
    // is compared.
    EXPECT_EQ(pay("SP").message, u"تراکنش بدرستی انجام شد "_s);
}

struct FakeSm : devices::SmControl {
    QStringList& log;
    devices::SmResult result;
    FakeSm(QStringList& l, devices::SmResult r) : log(l), result(std::move(r)) {}
    void initialise() override { log << u"init"_s; }
    void setMode(int m) override { log << u"mode %1"_s.arg(m); }
    void setAddress(const QString& a) override { log << a; }
    void setPort(int p) override { log << QString::number(p); }
    void setConnectionTimeouts(const QString& t) override { log << t; }
    void setResponseTimeouts(const QString& t) override { log << t; }
    void setAmount(const QString& a) override { log << a; }
    void sale(devices::SmResult& r) override
    {
        log << u"sale"_s;
        // The whole result is replaced at the sale, so the driver can read an answer only after
        // that call.
        r = result;
    }
};

TEST_F(Providers, SmCallOrderAndTexts)
{
    devices::providerComponents().sm = [&] {
        return std::make_unique<FakeSm>(log, devices::SmResult{u"51"_s, u"موجودی ناکافی"_s, u"کد 51"_s});
    };
    // Any code other than 00 shows the second and third text of the result, joined by a carriage
    // return; with 00 both are ignored and a fixed sentence is shown.
    EXPECT_EQ(pay("SM").message, u"موجودی ناکافی\rکد 51"_s);
    // The control keeps its settings between calls, so mode, address, port, limits and amount must
    // all be set before sale(). The limits are compared as texts, including the blanks after the
    // commas in the second one.
    EXPECT_EQ(log, (QStringList{u"init"_s, u"mode 0"_s, u"10.1.1.9"_s, u"4321"_s, u"5000,4000,5000"_s,
                                u"120000, 5000, 5000"_s, u"50000"_s, u"sale"_s}));
    devices::providerComponents().sm = [&] {
        return std::make_unique<FakeSm>(log, devices::SmResult{u"00"_s, u"x"_s, u"y"_s});
    };
    EXPECT_EQ(pay("SM").message, u"تراکنش بدرستی انجام شد "_s);
}

TEST_F(Providers, ComponentNotInstalledIsTheCommonText)
{
    // No factory is set here, because TearDown() cleared those of the tests before. PA is absent
    // from the list since it has no provider component.
    for (const char* kind : {"MT", "CT", "AP", "SA", "SP", "SM"}) {
        // The three settings are filled in for SA, which would otherwise stop at its own check and
        // never ask for the component; the other kinds get them too and still end at the missing
        // component.
        const auto outcome = pay(kind, {u"S"_s, u"A"_s, u"T"_s});
        EXPECT_TRUE(outcome.message.startsWith(devices::TerminalSendErrorText() +
                                               u"Error! ComponentNotInstalled||"_s))
            << kind << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QLatin1String(kind))) << kind;
        EXPECT_FALSE(outcome.tick);
    }
    // SK has a driver that does nothing and answers with an empty message, while PA has none here
    // and gives null, so a caller must check the pointer before paying.
    EXPECT_TRUE(pay("SK").message.isEmpty());
    EXPECT_EQ(devices::MakeProviderDriver(u"PA"_s), nullptr);
}

// ---- The binding as the year keeps it ---------------------------------------------------------------

class TerminalBindingTest : public ::testing::TestWithParam<engine::EngineKind>
{
};

TEST_P(TerminalBindingTest, BankColumnsAndStationRowsAreRead)
{
    server::registerServerModules();
    testsupport::TempInstallation inst(GetParam());
    inst.engine().createDatabase(u"terminals"_s, engine::DatabaseKind::Year);
    auto year = inst.connect(u"terminals"_s);
    // The two banks are both active and differ where it matters: the second has a NULL address,
    // which must be treated as no terminal at all rather than as a binding with an empty address.
    year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code, TB_IsPos2PCActive,
        TB_Pos2PcKind, TB_Pos2PCPortKind, TB_Pos2PCAddr) VALUES
        ('1', 'ملت', 'مرکزی', '11', '1003000100001', 1, 'AP', 'L', '10.0.0.7'),
        ('2', 'ملی', 'مرکزی', '22', '1003000100002', 1, 'PA', 'L', NULL))sql"_s);
    year->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code) VALUES
        ('1003000100001', '1'), ('1003000100002', '2'))sql"_s);
    const auto tillery = devices::ReadTerminalBinding(*year, u"Tillery"_s, {}, u"1003000100001"_s);
    // Stops the test here if nothing was read, because the lines below dereference the optional.
    ASSERT_TRUE(tillery);
    EXPECT_EQ(tillery->kind, u"AP"_s);
    EXPECT_EQ(tillery->link, u"L"_s);
    EXPECT_EQ(tillery->address, u"10.0.0.7"_s);
    EXPECT_EQ(tillery->port, 0); // always the kind's default
    EXPECT_TRUE(tillery->active);
    EXPECT_FALSE(devices::ReadTerminalBinding(*year, u"TILLERY"_s, {}, u"1003000100002"_s)); // no address
    // The same account gives Tillery a binding but this program none: who asks decides, not the
    // account alone.
    EXPECT_FALSE(devices::ReadTerminalBinding(*year, u"OUTLET"_s, {}, u"1003000100001"_s));
    EXPECT_TRUE(devices::IsBankAccount(*year, u"1003000100001"_s));
    // An account without a bank row is simply not a bank account; the question does not fail.
    EXPECT_FALSE(devices::IsBankAccount(*year, u"1001000100001"_s));

    // Rows per station and account: one with a port, one with a NULL port and one switched off.
    // The accounts are the same as above, so a result can be traced to its table.
    year->exec(uR"sql(INSERT INTO Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID,
        P2P_BaudRate, P2P_IsActive) VALUES
        ('7', '1003000100001', 'MI', 'L', '127.0.0.1', 2000, 1),
        ('7', '1003000100002', 'MI', 'L', '127.0.0.1', NULL, 1),
        ('8', '1003000100001', 'PA', 'L', '127.0.0.1', 0, 0))sql"_s);
    // The port 2000 proves that the station's row was read, since the bank's row for this account
    // would give 0. The program's name is accepted in lower case here and in upper case below.
    const auto station = devices::ReadTerminalBinding(*year, u"vxpos"_s, u"7"_s, u"1003000100001"_s);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->port, 2000);
    // A NULL port is read as 0, which the dispatcher replaces with the default of the kind. The
    // bank of this account has no address, yet the station's own row is enough for a binding.
    const auto nullPort = devices::ReadTerminalBinding(*year, u"VXPOS"_s, u"7"_s, u"1003000100002"_s);
    ASSERT_TRUE(nullPort);
    EXPECT_EQ(nullPort->port, 0);
    EXPECT_FALSE(devices::ReadTerminalBinding(*year, u"VXPOS"_s, u"8"_s, u"1003000100001"_s)); // inactive
}

// A TEST_P runs only when its suite is instantiated; this line supplies the engine kinds that
// GetParam() returns.
OUTLET_ON_ALL_ENGINES(TerminalBindingTest);

} // namespace
