// Runs the stand-in head office: head-office [--port 8191] [--scenario file.json]. Prints the description's
// address, then one line per request it receives (passwords written "***").

#include "HeadOfficePeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"A stand-in head office on 127.0.0.1"_s);
    parser.addHelpOption();
    const QCommandLineOption port(u"port"_s, u"The port to listen on (8191)."_s, u"port"_s, u"8191"_s);
    const QCommandLineOption scenario(u"scenario"_s, u"A scenario file (JSON) to start from."_s, u"file"_s);
    parser.addOption(port);
    parser.addOption(scenario);
    parser.process(app);

    headoffice::Peer peer;
    if (parser.isSet(scenario)) {
        QFile f(parser.value(scenario));
        QJsonParseError error;
        const QJsonDocument doc =
            f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll(), &error) : QJsonDocument();
        if (!doc.isObject()) {
            std::fprintf(stderr, "cannot read the scenario %s: %s\n", qPrintable(f.fileName()),
                         qPrintable(f.isOpen() ? error.errorString() : f.errorString()));
            return 2;
        }
        try {
            peer.withState([&](headoffice::State& s) { s.load(doc.object()); });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the scenario does not load: %s\n", e.what());
            return 2;
        }
    }
    if (!peer.listen(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("%s\n", qPrintable(peer.descriptionUrl()));
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QList<headoffice::Received> all = peer.received();
        for (; shown < all.size(); ++shown) {
            const headoffice::Received& r = all[shown];
            QStringList pairs;
            const soap::Operation* op = soap::findOperation(r.operation);
            for (const headoffice::FieldText& f : r.fields) {
                const int i = op ? op->request->indexOf(f.name) : -1;
                const bool secret = i >= 0 && op->request->fields[i].secret;
                pairs << f.name + u'=' + (f.nil ? u"nil"_s : secret ? u"***"_s : f.text);
            }
            std::printf("%s(%s)%s\n", qPrintable(r.operation.isEmpty() ? u"?"_s : r.operation),
                        qPrintable(pairs.join(u", "_s)),
                        qPrintable(r.refusal.isEmpty() ? QString() : u" refused: "_s + r.refusal));
        }
        std::fflush(stdout);
    });
    poll.start(200);
    return app.exec();
}
