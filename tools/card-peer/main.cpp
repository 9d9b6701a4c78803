// The simulated customer card behind the virtual PC/SC reader driver: card-peer [host] [port] [--4k]
// [--uid HEX]. It connects to the driver (default 127.0.0.1:35963) as the card in its first slot, answers the
// storage-card APDUs from the tests' simulated card and prints each command and answer.
//
// README.md says how to run it. A run by hand, on a machine of one's own (the smart-card service's socket is
// the system's, one per machine, so this is no CI test):
//   scripts/setup --card-peer
//   sudo pcscd -f -c <a reader list naming only the virtual reader driver>   (or the system's pcscd)
//   build-test/tools/card-peer/card-peer
//   DPort "Virtual" in [Mifare] of the settings file, DoCheckMifareDevice on, and the program reads the card.
// The driver's framing: every message is a 2-byte big-endian length and its bytes; a one-byte message is a
// control (0 power off, 1 power on, 2 reset, 4 the answer-to-reset is asked for), anything longer an APDU.

#include "support/SimulatedCard.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <cstdio>

namespace
{

constexpr char kPowerOff = 0;
constexpr char kPowerOn = 1;
constexpr char kReset = 2;
constexpr char kAtr = 4;

void send(QTcpSocket& socket, const QByteArray& data)
{
    QByteArray frame;
    frame.append(char(data.size() >> 8)).append(char(data.size() & 0xFF)).append(data);
    socket.write(frame);
    socket.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QByteArray uid = QByteArray::fromHex("0CAB05FF");
    auto size = testsupport::SimulatedCard::Size::Classic1K;
    if (const qsizetype at = args.indexOf(QStringLiteral("--uid")); at >= 0 && at + 1 < args.size()) {
        uid = QByteArray::fromHex(args.at(at + 1).toLatin1());
        args.remove(at, 2);
    }
    if (args.removeAll(QStringLiteral("--4k")) > 0)
        size = testsupport::SimulatedCard::Size::Classic4K;
    testsupport::SimulatedCard card(uid, size);
    testsupport::SimulatedCardTransport transport(&card);
    transport.open();
    QByteArray atr;

    QTcpSocket socket;
    socket.connectToHost(args.value(0, QStringLiteral("127.0.0.1")),
                         quint16(args.value(1, QStringLiteral("35963")).toUInt()));
    if (!socket.waitForConnected(5000)) {
        std::fprintf(stderr, "cannot reach the virtual reader driver: %s\n",
                     qPrintable(socket.errorString()));
        return 1;
    }
    std::printf("card %s on the virtual reader\n", uid.toHex(' ').constData());
    std::fflush(stdout);
    QByteArray pending;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        pending += socket.readAll();
        while (pending.size() >= 2) {
            const int length = quint8(pending[0]) << 8 | quint8(pending[1]);
            if (pending.size() < 2 + length)
                return;
            const QByteArray message = pending.mid(2, length);
            pending.remove(0, 2 + length);
            if (message.size() == 1) {
                if (message[0] == kPowerOn || message[0] == kReset)
                    transport.connect(transport.readerNames.value(0), atr);
                else if (message[0] == kPowerOff)
                    transport.disconnect();
                else if (message[0] == kAtr)
                    send(socket, card.atr());
                continue;
            }
            QByteArray response;
            if (!transport.connected())
                transport.connect(transport.readerNames.value(0), atr);
            transport.transmit(message, response);
            std::printf("> %s\n< %s\n", message.toHex(' ').constData(), response.toHex(' ').constData());
            std::fflush(stdout);
            send(socket, response);
        }
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &app, &QCoreApplication::quit);
    return app.exec();
}
