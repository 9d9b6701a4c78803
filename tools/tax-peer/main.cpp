// Runs the stand-in tax middleware: tax-peer [--port 8087] [--data folder] for an embedded installation's
// Data folder (SQLite), or --pg host:port:user:password for a PostgreSQL one. Prints its address and one line
// per request.

#include "TaxPeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"A stand-in tax-reporting middleware on 127.0.0.1"_s);
    parser.addHelpOption();
    const QCommandLineOption port(u"port"_s, u"The port to listen on (8087)."_s, u"port"_s, u"8087"_s);
    const QCommandLineOption data(u"data"_s, u"The embedded installation's Data folder."_s, u"folder"_s);
    const QCommandLineOption pg(u"pg"_s, u"A PostgreSQL installation: host:port:user:password."_s,
                                u"server"_s);
    parser.addOption(port);
    parser.addOption(data);
    parser.addOption(pg);
    parser.process(app);

    std::unique_ptr<engine::Engine> year;
    try {
        engine::EngineConfig config;
        if (parser.isSet(pg)) {
            const QStringList p = parser.value(pg).split(u':');
            config.kind = engine::EngineKind::Postgres;
            config.host = p.value(0);
            config.port = p.value(1, u"5432"_s).toInt();
            config.user = p.value(2);
            config.password = p.value(3);
            year = engine::Engine::open(config);
        } else if (parser.isSet(data)) {
            config.kind = engine::EngineKind::Sqlite;
            config.dataFolder = parser.value(data);
            year = engine::Engine::open(config);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot open the installation: %s\n", e.what());
        return 2;
    }
    taxpeer::Peer peer(year.get());
    if (!peer.listen(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("http://%s:%u/\n", qPrintable(peer.host()), unsigned(peer.port()));
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (; shown < peer.received.size(); ++shown)
            std::printf("%s %s?%s\n", peer.received[shown].method.constData(),
                        qPrintable(peer.received[shown].path), peer.received[shown].rawQuery.constData());
        std::fflush(stdout);
    });
    poll.start(200);
    return app.exec();
}
