#include "TaggedTextTerminal.h"

#include "TerminalWait.h"

#include "core/ui/Dialogs.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

QString padLeft(const QString& text, QChar c, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), c) + text;
}

QString conversionError(const QString& text)
{
    return u"'%1' is not a valid integer value"_s.arg(text);
}

// "Error! " + the socket error's name + "||" + its text.
QString socketErrorText(const QTcpSocket& socket)
{
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(socket.error());
    return u"Error! "_s + QLatin1String(name ? name : "UnknownSocketError") + u"||"_s + socket.errorString();
}

// The terminal never took the request: no connection to it at all.
bool unreachable(QAbstractSocket::SocketError e)
{
    return e == QAbstractSocket::ConnectionRefusedError || e == QAbstractSocket::HostNotFoundError ||
           e == QAbstractSocket::NetworkError || e == QAbstractSocket::SocketTimeoutError;
}

constexpr int kSerialBaud = 19200;
constexpr int kSerialMaxRead = 256;
constexpr int kSerialByteGapMs = 500;
constexpr int kSerialTotalMs = 2000 + 500 * kSerialMaxRead;
constexpr int kNetworkSettleMs = 100;
constexpr int kShortestReply = 22;

} // namespace

QString TaggedField(const QString& tag, const QString& value)
{
    return tag + padLeft(QString::number(value.size()), u'0', 3) + value;
}

QString TaggedTextFrame(const QString& amount, bool network)
{
    QString fields;
    fields += TaggedField(u"PR"_s, u"000000"_s);
    fields += TaggedField(u"AM"_s, amount);
    fields += TaggedField(u"CU"_s, u"364"_s);
    fields += TaggedField(u"R1"_s, network ? QString::fromLatin1(kTaggedTextNetworkRemark) : QString());
    for (const char* tag : {"R2", "T1", "T2", "SV", "SG", "AD"})
        fields += TaggedField(QString::fromLatin1(tag), QString());
    fields += TaggedField(u"PD"_s, u"1"_s);
    const QString body = u"RQ"_s + padLeft(QString::number(fields.size()), u'0', 3) + fields;
    return padLeft(QString::number(body.size()), u'0', 4) + body;
}

QString TaggedTextCodeMessage(int code)
{
    switch (code) {
    case 0:
        return u"عملیات با موفقیت انجام شد."_s;
    case 12:
        return u"تراکنش نامعتبر است"_s;
    case 50:
        return u"عدم برقراری ارتباط با مرکز"_s;
    case 51:
        return u"موجودی کافی نمی باشد"_s;
    case 54:
        return u"تاریخ انقضای کارت سپری شده است"_s;
    case 55:
        return u"رمز کارت اشتباه است"_s;
    case 56:
        return u"کارت نامعتبر است"_s;
    case 58:
        return u"پایانه غیر مجاز است"_s;
    case 61:
        return u"مبلغ تراکنش بیش از حد مجاز می باشد"_s;
    case 65:
        return u"تعداد دفعات ورود رمز غلط بیش از حد مجاز است"_s;
    case 99:
        return u"لغو تراکنش"_s;
    default:
        return {};
    }
}

QString TerminalUnreachableText(const QString& address, int port, const QString& detail)
{
    return u"ارتباط با دستگاه کارتخوان (%1:%2) برقرار نشد؛ روشن بودن دستگاه و اتصال آن به شبکه را بررسی نمایید."_s
               .arg(address)
               .arg(port) +
           u"\r\n("_s + detail + u")"_s;
}

std::optional<QString> TaggedReplyField(const QString& reply, const QString& tag)
{
    // Past the length prefix and the reply's own tag and length ("RS" + three digits).
    const qsizetype at = reply.indexOf(tag, 4);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const int length = reply.mid(at + 2, 3).toInt(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return reply.mid(at + 5, length);
}

QString TaggedTextAnswer(const QString& reply)
{
    QList<std::pair<QString, QString>> fields;
    fields.push_back({u"RC"_s, reply.mid(14, 2)});
    for (const char* tag : {"TR", "RN", "TM", "AM", "AF", "PN", "TI", "SR", "PD"})
        if (const auto v = TaggedReplyField(reply, QString::fromLatin1(tag)))
            fields.push_back({QString::fromLatin1(tag), *v});
    return TerminalAnswerText(fields);
}

std::optional<int> TaggedTextReplyCode(const QString& reply)
{
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    const QString code = reply.mid(14, 2);
    if (!digits.match(code).hasMatch())
        return std::nullopt;
    return code.toInt();
}

QString SerialDeviceName(const QString& configured)
{
    static const QRegularExpression com(u"^COM([1-9][0-9]*)$"_s, QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(configured.trimmed());
    if (m.hasMatch())
        return u"/dev/ttyS"_s + QString::number(m.captured(1).toInt() - 1);
    return configured;
}

QString TaggedTextOverSerial(const QString& portName, const QString& amount, QString* replyOut)
{
    QSerialPort port;
    port.setPortName(SerialDeviceName(portName));
    // An unopenable port is said at once: the cashier would otherwise wait for a payment never started.
    if (!port.open(QIODevice::ReadWrite))
        return TerminalSendErrorText() + port.errorString();
    port.setBaudRate(kSerialBaud);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);

    const QByteArray frame = TaggedTextFrame(amount, false).toLatin1();
    const bool written =
        port.write(frame) == frame.size() &&
        WaitOnDevice(port, kSerialTotalMs, [&] { return port.bytesToWrite() == 0 || port.error() != 0; }) &&
        port.error() == QSerialPort::NoError;
    if (!written)
        ShowInfoMessage(u"Unable to write to"_s + portName + u" try again"_s);

    QByteArray got;
    const QDeadlineTimer total(kSerialTotalMs);
    QElapsedTimer sinceLast;
    while (got.size() < kSerialMaxRead && !total.hasExpired()) {
        const qint64 slice =
            got.isEmpty() ? total.remainingTime()
                          : qMin<qint64>(total.remainingTime(), kSerialByteGapMs - sinceLast.elapsed());
        if (slice <= 0)
            break;
        WaitOnDevice(port, int(slice), [&] {
            return port.bytesAvailable() > 0 ||
                   (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError);
        });
        if (port.error() != QSerialPort::NoError && port.error() != QSerialPort::TimeoutError) {
            const QString why = port.errorString();
            port.close();
            return TerminalSendErrorText() + why;
        }
        const QByteArray more = port.read(kSerialMaxRead - got.size());
        if (!more.isEmpty()) {
            got += more;
            sinceLast.start();
        }
    }
    port.close();
    // The terminal ends its reply with one byte that is not part of it.
    const QString reply = QString::fromLatin1(got.left(qMax<qsizetype>(0, got.size() - 1)));
    if (replyOut)
        *replyOut = reply;
    const auto code = TaggedTextReplyCode(reply);
    if (!code)
        return TerminalSendErrorText() + conversionError(reply.mid(14, 2));
    return TaggedTextCodeMessage(*code);
}

QString TaggedTextOverTcp(const QString& address, int port, const QString& amount, int waitMs,
                          QString* replyOut)
{
    const QDeadlineTimer deadline(waitMs);
    const auto remaining = [&] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    WaitOnDevice(socket, remaining(), [&] {
        return socket.state() == QAbstractSocket::ConnectedState ||
               socket.state() == QAbstractSocket::UnconnectedState;
    });
    if (socket.state() != QAbstractSocket::ConnectedState) {
        // The request never reached a terminal: said in Persian, the socket's own words kept after it.
        if (socket.error() != QAbstractSocket::UnknownSocketError)
            return unreachable(socket.error())
                       ? TerminalUnreachableText(address, port, socketErrorText(socket))
                       : socketErrorText(socket);
        return TerminalUnreachableText(address, port, u"Error! ConnectError||an exception is occured"_s);
    }
    socket.write(TaggedTextFrame(amount, true).toLatin1() + "\r\n");
    WaitOnDevice(socket, kNetworkSettleMs, [] { return false; });

    const auto readExactly = [&](qsizetype n, QByteArray& into) -> std::optional<QString> {
        WaitOnDevice(socket, remaining(), [&] {
            return socket.bytesAvailable() >= n || socket.state() != QAbstractSocket::ConnectedState;
        });
        if (socket.bytesAvailable() >= n) {
            into += socket.read(n);
            return std::nullopt;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return socketErrorText(socket);
        const int seconds = (waitMs + 999) / 1000;
        return u"دستگاه کارتخوان در %1 ثانیه پاسخی نداد."_s.arg(seconds) +
               u"\r\n(Error! SocketTimeoutError||The terminal did not answer within %1 seconds)"_s.arg(
                   seconds);
    };
    QByteArray received;
    if (auto failed = readExactly(4, received))
        return *failed;
    bool ok = false;
    const int length = QString::fromLatin1(received).toInt(&ok);
    if (!ok || length < 0)
        return u"Error! ConvertError||"_s + conversionError(QString::fromLatin1(received));
    if (length > 0)
        if (auto failed = readExactly(length, received))
            return *failed;
    socket.disconnectFromHost();
    const QString reply = QString::fromLatin1(received);
    if (replyOut)
        *replyOut = reply;
    if (reply.size() < kShortestReply)
        return {};
    const auto code = TaggedTextReplyCode(reply);
    if (!code)
        return u"Error! ConvertError||"_s + conversionError(reply.mid(14, 2));
    return TaggedTextCodeMessage(*code);
}

namespace
{

int& driverWait()
{
    static int ms = kTaggedTextNetworkWaitMs;
    return ms;
}

} // namespace

int TaggedTextDriverWaitMs()
{
    return driverWait();
}

void setTaggedTextDriverWaitMs(int ms)
{
    driverWait() = ms > 0 ? ms : kTaggedTextNetworkWaitMs;
}

namespace
{

class TaggedTextDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        QString reply;
        TerminalOutcome o;
        if (p.link == u'C')
            o.message = TaggedTextOverSerial(p.address, p.amount, &reply);
        else if (p.link == u'L')
            o.message = TaggedTextOverTcp(p.address, p.port, p.amount, TaggedTextDriverWaitMs(), &reply);
        else
            return {};
        // Only response code 0 is a purchase made; anything else, or no reply, leaves it unpaid.
        const auto code = reply.size() >= 16 ? TaggedTextReplyCode(reply) : std::nullopt;
        o.approved = code && *code == 0;
        if (!reply.isEmpty())
            o.answer = TaggedTextAnswer(reply);
        return o;
    }
};

} // namespace

std::unique_ptr<TerminalDriver> MakeTaggedTextDriver()
{
    return std::make_unique<TaggedTextDriver>();
}

} // namespace devices
