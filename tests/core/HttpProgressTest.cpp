/*
 * Downloads through TIdHTTPProgress from a small loopback server and checks the saved file, the
 * percentages reported by OnChange and the error raised on failure. A test registers raw answers
 * by path and then calls DownloadFile with the server's url. The server runs on signals and timers
 * in the same thread, so it can answer only while DownloadFile keeps events being processed.
 */
#include "core/platform/IdHTTPProgress.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace http_progress_test
{

// A loopback HTTP server answering each path from a table: the raw head and body, and whether it closes
// before the body is complete.
class LoopbackServer : public QObject
{
public:
    // The head holds its lines with their line ends but not the closing blank line, which serve
    // adds.
    struct Answer {
        QByteArray head;
        QByteArray body;
        bool cutShort = false;
        bool staysOpen = false; // the connection stays open, silent, after what was sent
    };

    LoopbackServer()
    {
        // No port is given, so the system picks a free one. Listening starts here because url
        // needs the port before the first request.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        });
    }
    QString url(const QString& path) const
    {
        return u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path);
    }
    void answer(const QByteArray& path, Answer a) { m_answers[path] = std::move(a); }

private:
    void serve(QTcpSocket* s)
    {
        // A request may arrive in pieces; they are gathered per socket until the blank line that
        // ends the head.
        m_pending[s] += s->readAll();
        const QByteArray& request = m_pending[s];
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /sized HTTP/1.1" gives "/sized". A request without a second part gives an empty
        // path and ends in the 404 answer.
        const QByteArray path = request.split(' ').value(1);
        // The reference request points into this entry and must not be used after the erase; path
        // is a copy of its own.
        m_pending.erase(s);
        const auto it = m_answers.find(path);
        if (it == m_answers.end()) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Answer& a = it->second;
        s->write(a.head + "\r\n");
        // A cut answer sends a third of its body, 30000 of 90000 bytes, while its head still
        // announces the full length.
        const QByteArray body = a.cutShort ? a.body.left(a.body.size() / 3) : a.body;
        sendFrom(s, body, 0, !a.staysOpen);
    }

    // The body in blocks a few milliseconds apart, so that the client sees its progress in steps.
    void sendFrom(QPointer<QTcpSocket> s, QByteArray body, qsizetype at, bool close)
    {
        // The guarded pointer turns null if the socket was destroyed between two blocks, which
        // ends the chain.
        if (!s)
            return;
        if (at >= body.size()) {
            // Bytes still waiting are written before the socket closes, so the last block is not
            // lost.
            if (close)
                s->disconnectFromHost();
            return;
        }
        s->write(body.mid(at, 8192));
        s->flush();
        // A body of 100000 bytes goes out in 13 blocks, the last of 1696 bytes. With the server as
        // the timer's context, a pending call is dropped when the server is destroyed.
        QTimer::singleShot(10, this, [=, this] { sendFrom(s, body, at + 8192, close); });
    }

    QTcpServer m_server;
    std::map<QByteArray, Answer> m_answers;
    std::map<QTcpSocket*, QByteArray> m_pending;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HttpProgress, DownloadsWithAndWithoutALengthThroughARedirectIntoAMissingFolder)
{
    const QByteArray body(100000, 'x');
    LoopbackServer server;
    server.answer("/sized", {"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n", body});
    // Without a Content-Length the closing of the connection marks the end of the body.
    server.answer("/unsized", {"HTTP/1.1 200 OK\r\nConnection: close\r\n", body});
    server.answer("/moved", {"HTTP/1.1 302 Found\r\nLocation: " + server.url(u"/sized"_s).toLatin1() +
                                 "\r\nContent-Length: 0\r\nConnection: close\r\n",
                             {}});
    QTemporaryDir dir;
    const struct {
        const char* what;
        const char* path;
        bool stepsSeen; // percentages between 0 and 100 during the transfer
    } cases[] = {
        {"with a length", "/sized", true},
        {"without a length: 0 until the end", "/unsized", false},
        {"through a redirect", "/moved", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TIdHTTPProgress http;
        QList<int> seen;
        http.OnChange = [&seen](TIdHTTPProgress* sender) { seen << sender->Progress(); };
        // The folders new/folder do not exist beforehand, so the download has to create them.
        // Adding 1 skips the slash: "/sized" is saved as sized.bin.
        const QString target = dir.filePath(u"new/folder/%1.bin"_s.arg(QString::fromLatin1(c.path + 1)));
        http.DownloadFile(server.url(QString::fromLatin1(c.path)), target);
        EXPECT_EQ(readAll(target), body);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.front(), 0);
        EXPECT_EQ(seen.back(), 100);
        EXPECT_EQ(http.Progress(), 100);
        EXPECT_EQ(http.BytesToTransfer(), 0);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        const bool between = std::any_of(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; });
        EXPECT_EQ(between, c.stepsSeen) << QStringList([&] {
                                               QStringList l;
                                               for (int p : seen)
                                                   l << QString::number(p);
                                               return l;
                                           }())
                                               .join(u' ')
                                               .toStdString();
        // With the total unknown, each report before the last must be 0.
        if (!c.stepsSeen)
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1, [](int p) { return p == 0; }));
    }
}

TEST(HttpProgress, AFailedDownloadRaisesAndLeavesAnEarlierFileAsItWas)
{
    LoopbackServer server;
    server.answer("/cut", {"HTTP/1.1 200 OK\r\nContent-Length: 90000\r\nConnection: close\r\n",
                           QByteArray(90000, 'n'), true});
    server.answer(
        "/error",
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\nConnection: close\r\n", "oops"});
    QTemporaryDir dir;
    for (const char* path : {"/cut", "/error", "/missing"}) {
        SCOPED_TRACE(path);
        const QString target = dir.filePath(u"setup.exe"_s);
        {
            // The inner scope closes the file, so the earlier content is on disk before the
            // download starts.
            QFile earlier(target);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier installer");
        }
        TIdHTTPProgress http;
        EXPECT_THROW(http.DownloadFile(server.url(QString::fromLatin1(path)), target), HttpDownloadError);
        EXPECT_EQ(readAll(target), QByteArray("the earlier installer"));
        // Listing the folder also catches a partial file left under some other name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{u"setup.exe"_s}); // nothing left beside
    }
    TIdHTTPProgress http;
    EXPECT_THROW(http.DownloadFile(u"file:///etc/passwd"_s, dir.filePath(u"x"_s)), HttpDownloadError);
}

TEST(HttpProgress, AServerThatFallsSilentEndsTheTransferAfterTheIdleTime)
{
    LoopbackServer server;
    server.answer("/silent",
                  {"HTTP/1.1 200 OK\r\nContent-Length: 90000\r\n", QByteArray(90000, 's'), true, true});
    QTemporaryDir dir;
    TIdHTTPProgress http;
    // The server sends 30000 bytes in four blocks 10 ms apart, well within the 300 ms, and then
    // keeps the connection open without a word. Only the idle time can end this transfer.
    http.setReadTimeout(300);
    EXPECT_THROW(http.DownloadFile(server.url(u"/silent"_s), dir.filePath(u"silent.bin"_s)),
                 HttpDownloadError);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"silent.bin"_s)));
}

} // namespace http_progress_test
