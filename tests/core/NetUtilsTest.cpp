/*
 * Checks which addresses IsUrlReachable accepts, against a small HTTP server in the same process.
 * The responder reads the wanted status from the request path, so a test picks an answer by
 * choosing a URL. Sockets, timeouts and redirects are real, but the traffic stays on loopback.
 */
#include "core/platform/NetUtils.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A small HTTP responder on loopback: the path names the answer ("/200", "/401", "/redirect-200"...);
// "/silent" never answers.
class HttpResponder
{
public:
    HttpResponder()
    {
        // Port 0 lets the system choose a free port, which url() then reads from the server.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }
    QString url(const QString& path) const
    {
        return u"http://127.0.0.1:%1%2"_s.arg(server.serverPort()).arg(path);
    }
    QStringList requests;

private:
    void answer(QTcpSocket* s)
    {
        // A request may arrive in several pieces, so bytes are gathered per socket until the blank
        // line that ends the headers.
        m_buffer[s] += s->readAll();
        if (!m_buffer[s].contains("\r\n\r\n"))
            return;
        const QByteArray head = m_buffer.take(s);
        // The path is the second word of the request line: "GET /200 HTTP/1.1" gives "/200".
        const QByteArray path = head.split(' ').value(1);
        requests << QString::fromLatin1(head.left(head.indexOf("\r\n")));
        // The request is already recorded, but the socket stays open without a reply, so the
        // caller can only run into its timeout.
        if (path == "/silent")
            return;
        QByteArray response;
        // The prefix has ten characters, so "/redirect-404" sends the client on to "/404".
        if (path.startsWith("/redirect-")) {
            response = "HTTP/1.1 302 Found\r\nLocation: /" + path.mid(10) + "\r\nContent-Length: 0\r\n\r\n";
        } else {
            const int status = path.mid(1).toInt();
            response = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Length: 2\r\n";
            if (status == 401)
                response += "WWW-Authenticate: Basic realm=\"outlet\"\r\n";
            response += "Connection: close\r\n\r\nok";
        }
        s->write(response);
        s->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> m_buffer;
};

TEST(NetUtilsTest, AnAddressIsReachableWhenItAnswers200Or401)
{
    HttpResponder http;
    const struct {
        const char* path;
        bool reachable;
    } cases[] = {
        {"/200", true},  {"/401", true},          {"/404", false},          {"/500", false},
        {"/403", false}, {"/redirect-200", true}, {"/redirect-404", false},
    };
    // For a redirect the verdict comes from its target: the one to /200 is reachable, the one to
    // /404 is not.
    for (const auto& c : cases)
        EXPECT_EQ(IsUrlReachable(http.url(QString::fromLatin1(c.path)), 5000), c.reachable) << c.path;
    EXPECT_TRUE(http.requests.first().startsWith(u"GET /200 "_s));
}

TEST(NetUtilsTest, NoAnswerIsUnreachable)
{
    HttpResponder http;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(IsUrlReachable(http.url(u"/silent"_s), 300));
    // The limit is far above the 300 ms timeout, so a slow machine does not fail the test.
    EXPECT_LT(timer.elapsed(), 5000);

    quint16 closedPort = 0;
    {
        // The probe finds a free port and stops listening at the end of this block, so the
        // connection below meets a port without a listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    EXPECT_FALSE(IsUrlReachable(u"http://127.0.0.1:%1/"_s.arg(closedPort), 2000));
    EXPECT_FALSE(IsUrlReachable(u"ftp://127.0.0.1/file"_s, 2000));
    EXPECT_FALSE(IsUrlReachable(QString(), 2000));
}

} // namespace
