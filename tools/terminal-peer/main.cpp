// Runs a stand-in card terminal by hand: terminal-peer pa-tcp|pa-serial|mi [reply] [port]. Prints where it
// listens (the port, or the serial port name to configure) and every request it receives; answers every
// request with the reply given (a tagged-text success, or a JSON success, by default).

#include "TerminalPeer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1, QStringLiteral("pa-tcp"));
    const QByteArray taggedOk = "0018RS014RC00200PD0011"; // code 00 at characters 15-16
    const QByteArray jsonOk =
        R"({"ReqID":"1","SerialTransaction":"1","TraceNumber":"1","TerminalNo":"1","TransactionDate":"1",)"
        R"("TransactionTime":"1","PAN":"1","AccountNo":"1","ReasonCode":"0","ReturnCode":"00","PcID":"1",)"
        R"("TotalAmount":"1","DiscountAmount":"0"})";
    QList<QByteArray>* received = nullptr;
    terminalpeer::TcpTerminalPeer tagged(terminalpeer::Framing::TaggedText);
    terminalpeer::TcpTerminalPeer json(terminalpeer::Framing::Json);
    terminalpeer::PtyTerminalPeer serial;
    if (mode == QLatin1String("pa-serial")) {
        if (!serial.open())
            return 1;
        serial.playback.chunks = {args.size() > 2 ? args[2].toLatin1() + '\x03' : taggedOk + '\x03'};
        std::printf("%s\n", qPrintable(serial.slaveName()));
        received = &serial.received;
    } else {
        auto& peer = mode == QLatin1String("mi") ? json : tagged;
        peer.playback.chunks = {args.size() > 2 ? args[2].toLatin1()
                                                : (mode == QLatin1String("mi") ? jsonOk : taggedOk)};
        if (!peer.listen(quint16(args.value(3, QStringLiteral("0")).toUInt())))
            return 1;
        std::printf("%u\n", unsigned(peer.port()));
        received = &peer.received;
    }
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; shown < received->size(); ++shown)
            std::printf("%s\n", (*received)[shown].constData());
        std::fflush(stdout);
    });
    poll.start(200);
    return app.exec();
}
