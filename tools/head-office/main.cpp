// Runs the stand-in head office: head-office [--port 8191] [--scenario file.json]. Prints the description's
// address, then one line per request it receives (passwords written "***"). Reads commands from its input,
// one a line (a stock count's verdict, see the README).

#include "HeadOfficePeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// Goes in a fixed order: options, scenario, listening, event loop. The scenario is loaded before
// the port opens, so the first request already meets its state. Exit code 2 means the scenario
// could not be read or loaded, 1 that the port could not be opened.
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
        // A file that did not open also lands here, with an empty document; the message then comes
        // from the file, as `error` was never filled.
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
    // A piped stdout is buffered in blocks, so without the flush a program waiting for the address
    // would not see it yet.
    std::fflush(stdout);
    QTimer poll;
    qsizetype shown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A copy of the list, so requests arriving during the loop wait for the next tick. With
        // `shown` at 3 and 5 requests held, entries 3 and 4 are printed and `shown` ends at 5.
        const QList<headoffice::Received> all = peer.received();
        for (; shown < all.size(); ++shown) {
            const headoffice::Received& r = all[shown];
            QStringList pairs;
            const soap::Operation* op = soap::findOperation(r.operation);
            for (const headoffice::FieldText& f : r.fields) {
                const int i = op ? op->request->indexOf(f.name) : -1;
                const bool secret = i >= 0 && op->request->fields[i].secret;
                // Nil is tested first, so a secret field sent as nil prints "nil", not the mask.
                pairs << f.name + u'=' + (f.nil ? u"nil"_s : secret ? u"***"_s : f.text);
            }
            std::printf("%s(%s)%s\n", qPrintable(r.operation.isEmpty() ? u"?"_s : r.operation),
                        qPrintable(pairs.join(u", "_s)),
                        qPrintable(r.refusal.isEmpty() ? QString() : u" refused: "_s + r.refusal));
        }
        std::fflush(stdout);
    });
    poll.start(200);
    // The verdicts a head office gives by hand arrive on the input; its end stops nothing.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[512];
        // One read per activation: a second one could block the event loop when no more input is
        // waiting.
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // At its end the input stays readable, so a notifier left enabled would fire without
        // pause.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        // A read may stop in mid-line or inside a multi-byte character, so bytes are gathered here
        // and decoded only once the newline is in.
        pending.append(chunk, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QString reply = peer.withState([&](headoffice::State& s) { return s.command(line); });
            if (!reply.isEmpty())
                std::printf("%s\n", qPrintable(reply));
        }
        std::fflush(stdout);
    });
    return app.exec();
}
