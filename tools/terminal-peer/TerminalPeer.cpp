#include "TerminalPeer.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace terminalpeer
{

bool RequestComplete(Framing framing, const QByteArray& bytes)
{
    if (framing == Framing::Json) {
        int depth = 0;
        bool inString = false, escaped = false, started = false;
        for (char c : bytes) {
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{') {
                ++depth;
                started = true;
            } else if (c == '}' && started && --depth == 0) {
                return true;
            }
        }
        return false;
    }
    if (bytes.size() < 4)
        return false;
    bool ok = false;
    const int length = bytes.left(4).toInt(&ok);
    if (!ok)
        return true; // no frame at all: answer what came
    const int whole = 4 + length + (framing == Framing::TaggedText ? 2 : 0);
    return bytes.size() >= whole;
}

namespace
{

// Writes the chunks one after another on the object's thread; `done` after the last.
void playOut(QObject* context, const Playback& p, std::function<void(const QByteArray&)> write,
             std::function<void()> done)
{
    if (p.silent)
        return;
    int at = p.delayMs;
    for (const QByteArray& chunk : p.chunks) {
        QTimer::singleShot(at, context, [write, chunk] { write(chunk); });
        at += p.gapMs;
    }
    QTimer::singleShot(at, context, [done] { done(); });
}

} // namespace

TcpTerminalPeer::TcpTerminalPeer(Framing framing, QObject* parent)
    : QObject(parent), m_framing(framing), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            serve(s);
    });
}

TcpTerminalPeer::~TcpTerminalPeer() = default;

bool TcpTerminalPeer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 TcpTerminalPeer::port() const
{
    return m_server->serverPort();
}

void TcpTerminalPeer::serve(QTcpSocket* socket)
{
    socket->setParent(this);
    const qsizetype index = received.size();
    received << QByteArray();
    ++connections;
    auto answered = std::make_shared<bool>(false);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, index, answered] {
        received[index] += socket->readAll();
        if (*answered || !RequestComplete(m_framing, received[index]))
            return;
        *answered = true;
        QPointer<QTcpSocket> guard(socket);
        const bool closeAfter = playback.closeAfter;
        playOut(
            socket, playback,
            [guard](const QByteArray& chunk) {
                if (guard) {
                    guard->write(chunk);
                    guard->flush();
                }
            },
            [guard, closeAfter] {
                if (guard && closeAfter)
                    guard->disconnectFromHost();
            });
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

PtyTerminalPeer::PtyTerminalPeer(QObject* parent) : QObject(parent) {}

PtyTerminalPeer::~PtyTerminalPeer()
{
    delete m_notifier;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyTerminalPeer::open()
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        return false;
    // The master side is the terminal's own line: raw bytes, no echo.
    termios t{};
    ::tcgetattr(m_master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_master, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slaveName = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readMaster(); });
    return true;
}

void PtyTerminalPeer::readMaster()
{
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        m_buffer.append(buf, int(n));
    }
    if (!m_buffer.isEmpty() && RequestComplete(Framing::TaggedTextSerial, m_buffer)) {
        received << m_buffer;
        m_buffer.clear();
        play();
    }
}

void PtyTerminalPeer::play()
{
    const int fd = m_master;
    playOut(
        this, playback,
        [fd](const QByteArray& chunk) { (void)!::write(fd, chunk.constData(), chunk.size()); }, [] {});
}

} // namespace terminalpeer
