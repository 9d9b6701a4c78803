#pragma once

// Stand-in card terminals on loopback, for the tests and for trying the drivers by hand: the tagged-text
// terminal over TCP and over a pseudo-terminal pair (the program opens the pair's slave as its serial port),
// and the JSON terminal over TCP. Each keeps every request it received and plays back what it is told: an
// answer, after a delay, in pieces, cut short, or nothing at all.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QSocketNotifier;

namespace terminalpeer
{

// What the terminal does once a whole request is in.
struct Playback {
    QList<QByteArray> chunks; // written in this order ("garbage", a split reply, a short one)
    int delayMs = 0;          // before the first chunk
    int gapMs = 0;            // between two chunks
    bool closeAfter = true;   // hang up once everything is written (TCP)
    bool silent = false;      // never answer
};

// How a request ends: the tagged-text frame's length prefix (plus CRLF over TCP), or one JSON object.
enum class Framing { TaggedText, TaggedTextSerial, Json };
// True when `bytes` hold a whole request of the framing.
bool RequestComplete(Framing framing, const QByteArray& bytes);

class TcpTerminalPeer : public QObject
{
    Q_OBJECT
public:
    explicit TcpTerminalPeer(Framing framing, QObject* parent = nullptr);
    ~TcpTerminalPeer() override;
    bool listen(quint16 port = 0);
    quint16 port() const;

    Playback playback;
    QList<QByteArray> received; // one per connection, as far as it got
    int connections = 0;

private:
    void serve(QTcpSocket* socket);
    Framing m_framing;
    QTcpServer* m_server = nullptr;
};

class PtyTerminalPeer : public QObject
{
    Q_OBJECT
public:
    explicit PtyTerminalPeer(QObject* parent = nullptr);
    ~PtyTerminalPeer() override;
    bool open();
    QString slaveName() const { return m_slaveName; } // the serial port name the program is given

    Playback playback;
    QList<QByteArray> received;

private:
    void readMaster();
    void play();
    int m_master = -1;
    int m_slave = -1;
    QString m_slaveName;
    QByteArray m_buffer;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace terminalpeer
