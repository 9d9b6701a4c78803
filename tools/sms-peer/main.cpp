// Runs the loopback SMS gateways: sms-peer [port] [credit]; prints their address and every request body
// they receive.

#include "SmsPeer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    smspeer::Peer peer;
    peer.credit = args.value(2, peer.credit);
    if (!peer.listen(quint16(args.value(1, QStringLiteral("0")).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(peer.address()));
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; shown < peer.http().received.size(); ++shown)
            std::printf("%s\n", peer.http().received[shown].body.constData());
        std::fflush(stdout);
    });
    poll.start(200);
    return app.exec();
}
