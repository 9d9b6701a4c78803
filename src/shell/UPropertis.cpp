/*
 * Shows this computer's name, address, operating system and internet state, and tests whether a
 * database server can be reached before its settings are written. The network probes come first
 * and know nothing of the form: each blocks its caller until an answer or a time-out and returns
 * an enum value. The first showing starts the look-ups from the event loop; the test button then
 * runs echo, port connection and the question about saving in that order, each step only after the
 * one before it succeeded. Probe, settings source and folder opener can be replaced through
 * function members, with the built-in ones used when these are unset.
 */
#include "UPropertis.h"

#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace netprobe
{

namespace
{

// The Internet checksum: 16-bit words read high byte first, added with the carries folded back in,
// then inverted. The bytes 08 00 00 00 00 01 00 01 add up to 0x0802 and give 0xF7FD. The checksum
// field itself must still be zero when this runs.
quint16 checksum(const unsigned char* data, std::size_t size)
{
    quint32 sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    // An odd last byte counts as the high half of a word padded with zero.
    if (size % 2)
        sum += quint32(data[size - 1]) << 8;
    // One fold can carry again: 0x1FFFF becomes 0x10000 and only the second pass gives 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// Closes the descriptor on every way out.
struct Socket {
    // Negative means that no descriptor is held, so a failed open leaves nothing to close.
    int fd = -1;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Sends one ICMP echo request and waits for its own reply. Unavailable means that the system
// grants no ICMP socket, which says nothing about the host; the caller can then try another way.
// Other failures count as NoReply, as does an address that is not IPv4.
Echo icmpEcho(const QHostAddress& address, int dataBytes, int timeoutMs)
{
    bool isIPv4 = false;
    const quint32 target = address.toIPv4Address(&isIPv4);
    if (!isIPv4)
        return Echo::NoReply;

    Socket socket;
    bool raw = false;
    // The datagram kind of ICMP socket can work without special privileges, so it is tried first;
    // the raw kind usually needs them.
    socket.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket.fd < 0) {
        socket.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    // errno here comes from the raw attempt, the last call made. It must be read before any other
    // call can overwrite it.
    if (socket.fd < 0)
        return (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT || errno == EAFNOSUPPORT)
                   ? Echo::Unavailable
                   : Echo::NoReply;

    // A datagram socket gets its identifier from the kernel; a raw one sees every echo, so it is ours.
    static quint16 sequence = 0;
    const quint16 id = quint16(::getpid());
    // A new number for each request keeps a late reply to an earlier call from passing as this
    // one's. It wraps from 65535 to 0.
    const quint16 seq = ++sequence;
    // Eight header bytes precede the data, and a negative size counts as none. The vector starts
    // zeroed, which leaves the code byte and the checksum field at the 0 they need.
    std::vector<unsigned char> packet(8 + std::size_t(std::max(dataBytes, 0)));
    packet[0] = ICMP_ECHO;
    packet[4] = id >> 8;
    packet[5] = id & 0xFF;
    packet[6] = seq >> 8;
    packet[7] = seq & 0xFF;
    for (std::size_t i = 8; i < packet.size(); ++i)
        packet[i] = static_cast<unsigned char>('a' + (i - 8) % 26);
    const quint16 sum = checksum(packet.data(), packet.size());
    // Stored high byte first, as checksum() reads its words; this has to follow the filling of all
    // other bytes.
    packet[2] = sum >> 8;
    packet[3] = sum & 0xFF;

    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    // toIPv4Address() answers in host byte order, while the socket address wants network order.
    destination.sin_addr.s_addr = htonl(target);
    if (::sendto(socket.fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&destination),
                 sizeof destination) < 0)
        return Echo::NoReply;

    QElapsedTimer clock;
    clock.start();
    unsigned char reply[1500];
    // The remaining time is worked out afresh on each pass, so a stream of unrelated packets
    // cannot stretch the wait beyond timeoutMs. With a time-out of 0 or less the request is sent
    // but no reply is read.
    for (qint64 left = timeoutMs; left > 0; left = timeoutMs - clock.elapsed()) {
        pollfd ready{socket.fd, POLLIN, 0};
        if (::poll(&ready, 1, int(left)) <= 0)
            break;
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got =
            ::recvfrom(socket.fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        // Packets from other hosts are passed over rather than ending the wait.
        if (got <= 0 || from.sin_addr.s_addr != destination.sin_addr.s_addr)
            continue;
        std::size_t offset = 0;
        // The low four bits of the first byte give the IP header's length in 32-bit words: 0x45
        // means 5 * 4 = 20 bytes, so the ICMP part starts at offset 20.
        if (raw) // a raw socket delivers the IP header too
            offset = std::size_t(reply[0] & 0x0F) * 4;
        // Too short to hold the eight ICMP header bytes read below.
        if (std::size_t(got) < offset + 8)
            continue;
        const unsigned char* icmp = reply + offset;
        const quint16 replyId = quint16(icmp[4] << 8 | icmp[5]);
        const quint16 replySeq = quint16(icmp[6] << 8 | icmp[7]);
        // The type test also drops echo requests, which a raw socket sees when the target is this
        // computer. The identifier is compared only for a raw socket, since the kernel puts its
        // own in place of id on a datagram socket.
        if (icmp[0] == ICMP_ECHOREPLY && replySeq == seq && (!raw || replyId == id))
            return Echo::Reply;
    }
    return Echo::NoReply;
}

namespace
{

// Separates a refusal from silence: a refused connection proves that a host answered, though
// nothing listens on the port. Other errors, such as an unknown host name, fall under NoAnswer
// with the time-outs.
Tcp waitForConnection(QTcpSocket& socket, int timeoutMs)
{
    if (socket.waitForConnected(timeoutMs)) {
        // Only the fact of the connection matters, so it is dropped at once instead of going
        // through an orderly close.
        socket.abort();
        return Tcp::Connected;
    }
    return socket.error() == QAbstractSocket::ConnectionRefusedError ? Tcp::Refused : Tcp::NoAnswer;
}

} // namespace

Tcp tcpConnect(const QHostAddress& address, quint16 port, int timeoutMs)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol || port == 0)
        return Tcp::NoAnswer;
    QTcpSocket socket;
    socket.connectToHost(address, port);
    return waitForConnection(socket, timeoutMs);
}

Tcp tcpConnect(const QString& hostName, quint16 port, int timeoutMs)
{
    if (hostName.isEmpty() || port == 0)
        return Tcp::NoAnswer;
    QTcpSocket socket;
    // The look-up is limited to IPv4, in line with the overload that takes an address.
    socket.connectToHost(hostName, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    return waitForConnection(socket, timeoutMs);
}

} // namespace netprobe

namespace
{

const QString kNoIPAddress = u"No. IP Address"_s;
const QString kInternetOn = u" ارتباط با اینترنت برقرار است"_s;
const QString kInternetOff = u" ارتباط با اینترنت برقرار نیست"_s;
const QString kSaveQuestion = u"اتصال بدرستی برقرار شد. آیا مایل به ذخیره اطلاعات سرور در فایل Wini هستید؟"_s;
const QString kServerNameMissing = u"نام سرور را وارد نماييد"_s;
const QString kSaved = u"عملیات بدرستی انجام شد."_s;
const QString kSaveFailed = u"ذخیره اطلاعات سرور در فایل تنظیمات انجام نشد."_s;
const QString kRemoteSupportMissing = u"برنامه پشتیبانی از راه دور در این نسخه در دسترس نیست."_s;

// With the 8-byte header this makes a 32-byte ICMP message.
constexpr int EchoDataBytes = 24;
constexpr int EchoTimeoutMs = 200;
// The waits run on the form's own thread, so this value and EchoTimeoutMs bound how long a test
// freezes the window: roughly 400 ms when both waits run out.
constexpr int ConnectTimeoutMs = 200;

// AlignAbsolute is needed because Qt otherwise mirrors AlignRight to the left in a right-to-left
// layout.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Next to its caption whatever the direction of the value's own text.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

// A caption that starts with a Latin word ("IP ...") is still read right to left.
QLabel* caption(QWidget* parent, const char16_t* text)
{
    // U+200F is the invisible right-to-left mark; as the first strong character it decides the
    // direction of the whole caption.
    return new QLabel(QChar(0x200F) + QString::fromUtf16(text), parent);
}

QLineEdit* lineEdit(QWidget* parent, const char* name, Qt::LayoutDirection direction)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setLayoutDirection(direction);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so without this Enter in one of the edits could
    // press a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the three blocks of the form and connects the buttons; no look-up happens here. The
// widgets belong to their parents, so the pointers kept in the members need no deleting.
TFPropertis::TFPropertis(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPropertis"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    setLayoutDirection(Qt::RightToLeft);
    ProgramFolder = AppFolder.isEmpty() ? QDir::currentPath() : AppFolder;

    auto* top = new QGroupBox(this);
    auto* topGrid = new QGridLayout(top);
    LPCName = valueLabel(top, "LPCName");
    LPCIP = valueLabel(top, "LPCIP");
    LOs = valueLabel(top, "LOs");
    LInternet = valueLabel(top, "LInternet");
    // The pointers are copied into the table, so the labels must exist before it. Its order is the
    // order of the rows, and the loop's bound must match its length.
    const std::pair<const char16_t*, QLabel*> info[] = {
        {u"نام کامپیوتر :", LPCName},
        {u"IP کامپیوتر :", LPCIP},
        {u"سیستم عامل :", LOs},
        {u"وضعیت اینترنت :", LInternet},
    };
    for (int row = 0; row < 4; ++row) {
        topGrid->addWidget(caption(top, info[row].first), row, 0);
        topGrid->addWidget(info[row].second, row, 1);
    }
    topGrid->setColumnStretch(1, 1);

    auto* test = new QGroupBox(this);
    auto* testGrid = new QGridLayout(test);
    Cx_Name = lineEdit(test, "Cx_Name", Qt::RightToLeft);
    Cx_IP = lineEdit(test, "Cx_IP", Qt::LeftToRight);
    Cx_IP->setInputMask(u"000.000.000.000;_"_s);
    Cx_Port = lineEdit(test, "Cx_Port", Qt::LeftToRight);
    Cx_Port->setText(u"1433"_s);
    Cx_ServerName = lineEdit(test, "Cx_ServerName", Qt::RightToLeft);
    Cx_SqlVer = new QComboBox(test);
    Cx_SqlVer->setObjectName(u"Cx_SqlVer"_s);
    // Editable, so a version outside the list can be typed; WriteServerSettings stores whatever
    // text stands here.
    Cx_SqlVer->setEditable(true);
    Cx_SqlVer->addItems({u"2000"_s, u"2008"_s, u"2012"_s});
    B_FindIP = button(test, "B_FindIP", u"پیدا کردن IP"_s);
    B_Test = button(test, "B_Test", u"تست برقراری ارتباط"_s);
    CxResualt = new QListWidget(test);
    CxResualt->setObjectName(u"CxResualt"_s);
    CxResualt->setLayoutDirection(Qt::LeftToRight);
    const std::pair<const char16_t*, QWidget*> fields[] = {
        {u"نام کامپیوتر :", Cx_Name},   {u"IP کامپیوتر :", Cx_IP},  {u"پورت Sql :", Cx_Port},
        {u"نام سرور :", Cx_ServerName}, {u"ورژن Sql :", Cx_SqlVer},
    };
    for (int row = 0; row < 5; ++row) {
        testGrid->addWidget(caption(test, fields[row].first), row, 0);
        testGrid->addWidget(fields[row].second, row, 1);
    }
    testGrid->addWidget(B_FindIP, 0, 2);
    testGrid->addWidget(B_Test, 5, 1);
    testGrid->addWidget(CxResualt, 6, 0, 1, 3);
    testGrid->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    B_OpenFolder = button(this, "B_OpenFolder", u"باز کردن مسیر نصب برنامه "_s);
    B_RemoteSupport = button(this, "B_RemoteSupport", u"بازکردن TeamViewer"_s);
    B_Close = button(this, "B_Close", u"بازگشت"_s);
    bottom->addWidget(B_OpenFolder);
    bottom->addWidget(B_RemoteSupport);
    bottom->addStretch(1);
    bottom->addWidget(B_Close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(test, 1);
    layout->addLayout(bottom);

    connect(B_FindIP, &QPushButton::clicked, this, &TFPropertis::B_FindIPClick);
    connect(B_Test, &QPushButton::clicked, this, &TFPropertis::B_TestClick);
    connect(B_OpenFolder, &QPushButton::clicked, this, &TFPropertis::B_OpenFolderClick);
    connect(B_RemoteSupport, &QPushButton::clicked, this, &TFPropertis::B_RemoteSupportClick);
    connect(B_Close, &QPushButton::clicked, this, &TFPropertis::reject);
}

TFPropertis::~TFPropertis() = default;

void TFPropertis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The look-ups block for up to the internet time-out: let the form paint first.
    if (!m_shown) {
        m_shown = true;
        // Runs once control is back in the event loop. Passing the form as context cancels the
        // call if the form is destroyed first. Later showings keep the values already found.
        QTimer::singleShot(0, this, &TFPropertis::FormShow);
    }
}

void TFPropertis::reject()
{
    // Escape and the title bar's close button also arrive here, so they end the dialog with the
    // same result as B_Close.
    done(MrCancel);
}

void TFPropertis::FormShow()
{
    const QString hostName = QHostInfo::localHostName().left(256);
    LPCName->setText(hostName);

    // This text stays when the look-up fails or yields no IPv4 address. Unlike B_FindIPClick,
    // which keeps the last address, the loop below stops at the first.
    QString address = kNoIPAddress;
    for (const QHostAddress& a : QHostInfo::fromName(hostName).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            address = a.toString();
            break;
        }
    LPCIP->setText(address);

    // Only a completed connection counts as online; a refusal is shown as no internet.
    const bool online = netprobe::tcpConnect(InternetProbeHost, InternetProbePort, InternetTimeoutMs) ==
                        netprobe::Tcp::Connected;
    LInternet->setText(online ? kInternetOn : kInternetOff);

    LOs->setText(GetWindowsVersionText());
}

void TFPropertis::B_FindIPClick()
{
    Cx_IP->clear();
    const QString name = Cx_Name->text().trimmed();
    if (name.isEmpty())
        return;
    // Every IPv4 address goes into the box in turn; the last one stays. A failed look-up leaves it empty.
    for (const QHostAddress& a : QHostInfo::fromName(name).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            Cx_IP->setText(a.toString());
}

void TFPropertis::B_TestClick()
{
    CxResualt->clear();
    const QHostAddress address(Cx_IP->text().trimmed());
    bool portOk = false;
    // Empty text, anything that is not a number and values above 65535 such as 70000 clear portOk.
    // The ping is still tried then, but the port step fails without a connection attempt.
    const quint16 port = Cx_Port->text().trimmed().toUShort(&portOk);

    bool answers = false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const netprobe::Echo echo =
            SendEcho ? SendEcho(address) : netprobe::icmpEcho(address, EchoDataBytes, EchoTimeoutMs);
        if (echo == netprobe::Echo::Reply)
            answers = true;
        else if (echo == netprobe::Echo::Unavailable && portOk)
            answers = netprobe::tcpConnect(address, port, ConnectTimeoutMs) != netprobe::Tcp::NoAnswer;
    }
    if (!answers) {
        CxResualt->addItem(u"Ping IS Not Ok"_s);
        return;
    }
    CxResualt->addItem(u"Ping IS Ok"_s);

    // Here a refusal is a failure: the port has to accept the connection before saving is offered.
    if (!portOk || netprobe::tcpConnect(address, port, ConnectTimeoutMs) != netprobe::Tcp::Connected) {
        CxResualt->addItem(u"TelNet Is Not Ok"_s);
        return;
    }
    CxResualt->addItem(u"Telnet Is Ok"_s);
    if (AskMessage(kSaveQuestion, MsgWarning, MbYesNo) == MrYes)
        SaveServerSettings();
}

void TFPropertis::WriteServerSettings(QSettings& settings) const
{
    // The port, the address and the computer name are tools of the test, not settings.
    settings.beginGroup(wini::Server);
    // Written as AuServer on each save, replacing whatever kind of authentication the settings
    // held.
    settings.setValue(wini::Authentication, wini::AuServer);
    settings.setValue(wini::ServerName, Cx_ServerName->text().trimmed());
    settings.setValue(wini::ServerKind, Cx_SqlVer->currentText().trimmed());
    settings.endGroup();
}

// Requires a server name but not a version, which may be stored empty. Every way out tells the
// user the outcome.
void TFPropertis::SaveServerSettings()
{
    if (Cx_ServerName->text().trimmed().isEmpty()) {
        ShowInfoMessage(kServerNameMissing);
        Cx_ServerName->setFocus();
        return;
    }
    std::unique_ptr<QSettings> settings = OpenSettings ? OpenSettings() : OpenSettingsFile();
    if (!settings) {
        ShowInfoMessage(kSaveFailed);
        return;
    }
    WriteServerSettings(*settings);
    // setValue() may only change values in memory. Writing them now lets status() report a file
    // that cannot be written before success is announced.
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        ShowInfoMessage(kSaveFailed);
        return;
    }
    ShowInfoMessage(kSaved);
}

void TFPropertis::B_OpenFolderClick()
{
    if (ProgramFolder.isEmpty() || !QDir(ProgramFolder).exists())
        return;
    if (OpenFolder)
        OpenFolder(ProgramFolder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(ProgramFolder));
}

void TFPropertis::B_RemoteSupportClick()
{
    // No remote-support client is shipped or started.
    ShowInfoMessage(kRemoteSupportMissing);
}

// Takes the name from whichever system the program runs on, despite the method's name. The suffix
// follows the processor architecture: x86_64 adds " 64-bit", i386 adds " 32-bit", and others such
// as arm64 leave the name as it is.
QString TFPropertis::GetWindowsVersionText()
{
    QString text = QSysInfo::prettyProductName();
    if (text.isEmpty())
        return u"Unknown"_s;
    const QString architecture = QSysInfo::currentCpuArchitecture();
    if (architecture == QLatin1String("x86_64"))
        text += u" 64-bit"_s;
    else if (architecture == QLatin1String("i386"))
        text += u" 32-bit"_s;
    return text;
}
