// Runs the loopback payment-link peer: paylink-peer [port] [identity]; prints its address and every
// request body it receives.

#include "PayLinkPeer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    paylinkpeer::Peer peer(args.value(2, QStringLiteral("loopback")));
    if (!peer.listen(quint16(args.value(1, QStringLiteral("0")).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(peer.address()));
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; shown < peer.received.size(); ++shown)
            std::printf("%s\n", peer.received[shown].body.constData());
        std::fflush(stdout);
    });
    poll.start(200);
    return app.exec();
}
