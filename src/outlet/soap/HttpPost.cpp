#include "HttpPost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

// The answer once it is whole in `buffer`; nullopt while more is to come. closed: the peer closed the
// connection, which ends a body that has neither a length nor chunks.
std::optional<HttpResult> parseAnswer(const QByteArray& buffer, bool closed)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (!start.value(0).startsWith("HTTP/"))
        return std::nullopt;
    HttpResult r;
    r.outcome = HttpResult::Answered;
    r.status = start.value(1).toInt();
    const QByteArray statusLine = lines.value(0).trimmed();
    const qsizetype reasonAt = statusLine.indexOf(' ', statusLine.indexOf(' ') + 1);
    if (reasonAt > 0)
        r.reason = statusLine.mid(reasonAt + 1).trimmed();
    qsizetype length = -1;
    bool chunked = false;
    for (int i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }
    const QByteArray rest = buffer.mid(end + 4);
    if (chunked) {
        qsizetype at = 0;
        QByteArray body;
        for (;;) {
            const qsizetype lineEnd = rest.indexOf("\r\n", at);
            if (lineEnd < 0)
                return std::nullopt;
            bool ok = false;
            const qsizetype size =
                rest.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return std::nullopt;
            if (size == 0) {
                r.body = body;
                return r;
            }
            if (rest.size() < lineEnd + 2 + size + 2)
                return std::nullopt;
            body += rest.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
        }
    }
    if (length >= 0) {
        if (rest.size() < length)
            return std::nullopt;
        r.body = rest.left(length);
        return r;
    }
    if (!closed)
        return std::nullopt;
    r.body = rest;
    return r;
}

} // namespace

namespace
{

// One request on a connection of its own, from the connection to the answer, the cut or the time-out;
// it reports once and then deletes itself.
class OnePost : public QObject
{
public:
    OnePost(const QByteArray& method, const QUrl& url, const HttpHeaders& headers, const QByteArray& body,
            int timeoutMs, const QList<QSslCertificate>& extraTrusted,
            std::function<void(const HttpResult&)> done)
        : m_tls(url.scheme() == u"https"_s), m_socket(m_tls ? new QSslSocket(this) : new QTcpSocket(this)),
          m_done(std::move(done))
    {
        const quint16 port = quint16(url.port(m_tls ? 443 : 80));
        QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
        m_request = method + ' ' + target + " HTTP/1.1\r\nHost: " + url.host(QUrl::FullyEncoded).toUtf8() +
                    ':' + QByteArray::number(port) + "\r\n";
        for (const auto& [name, value] : headers)
            m_request += name + ": " + value + "\r\n";
        // A GET without a body says nothing of one, as clients do.
        if (method != "GET" || !body.isEmpty())
            m_request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        m_request += "Connection: close\r\n\r\n" + body;

        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this, timeoutMs] {
            m_result.timedOut = true;
            m_result.error = u"no answer within %1 ms"_s.arg(timeoutMs);
            finish();
        });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
            if (n > 0)
                m_written = true;
        });
        const auto send = [this] { m_socket->write(m_request); };
        if (m_tls)
            connect(static_cast<QSslSocket*>(m_socket), &QSslSocket::encrypted, this, send);
        else
            connect(m_socket, &QTcpSocket::connected, this, send);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] {
            m_buffer += m_socket->readAll();
            if (auto answer = parseAnswer(m_buffer, false)) {
                m_result = *answer;
                finish();
            }
        });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] {
            if (m_finished)
                return;
            m_buffer += m_socket->readAll();
            if (auto answer = parseAnswer(m_buffer, true))
                m_result = *answer;
            else
                m_result.error = u"the connection was closed before a whole answer"_s;
            finish();
        });
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (m_finished || e == QAbstractSocket::RemoteHostClosedError)
                return; // disconnected() decides
            m_result.error = m_socket->errorString();
            finish();
        });

        m_timer.start(std::max(timeoutMs, 1));
        if (m_tls) {
            auto* ssl = static_cast<QSslSocket*>(m_socket);
            if (!extraTrusted.isEmpty()) {
                QSslConfiguration config = ssl->sslConfiguration();
                config.addCaCertificates(extraTrusted);
                ssl->setSslConfiguration(config);
            }
            ssl->connectToHostEncrypted(url.host(), port);
        } else {
            m_socket->connectToHost(url.host(), port);
        }
    }

    // Ends the exchange now, its outcome as far as it went: the waiting thread was asked to stop.
    void cancel(const QString& why)
    {
        if (m_finished)
            return;
        m_result.error = why;
        finish();
    }

private:
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        m_socket->disconnect(this);
        m_socket->abort();
        if (m_result.outcome != HttpResult::Answered)
            m_result.outcome = m_written ? HttpResult::NoAnswer : HttpResult::NotWritten;
        const auto done = std::move(m_done);
        const HttpResult result = m_result;
        deleteLater();
        done(result);
    }

    bool m_tls;
    QTcpSocket* m_socket;
    std::function<void(const HttpResult&)> m_done;
    QByteArray m_request, m_buffer;
    QTimer m_timer;
    HttpResult m_result;
    bool m_written = false, m_finished = false;
};

} // namespace

void requestOnceAsync(const QByteArray& method, const QUrl& url, const HttpHeaders& headers,
                      const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted,
                      std::function<void(const HttpResult&)> done)
{
    new OnePost(method, url, headers, body, timeoutMs, extraTrusted, std::move(done));
}

HttpResult requestOnce(const QByteArray& method, const QUrl& url, const HttpHeaders& headers,
                       const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted)
{
    HttpResult result;
    bool done = false;
    QEventLoop loop;
    auto* post = new OnePost(method, url, headers, body, timeoutMs, extraTrusted, [&](const HttpResult& r) {
        result = r;
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (done)
        return result;
    // The loop ended before the exchange: its thread was told to quit.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) {
        // The program is closing while the user's request is out: it is waited for, so that its outcome
        // is known and written, taking events without a loop (which would return at once again).
        while (!done)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    } else {
        // A worker asked to stop: the call ends now, reported as far as it went.
        post->cancel(u"the wait for the answer was ended"_s);
    }
    return result;
}

void postOnceAsync(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                   const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted,
                   std::function<void(const HttpResult&)> done)
{
    requestOnceAsync("POST", url, headers, body, timeoutMs, extraTrusted, std::move(done));
}

HttpResult postOnce(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body, int timeoutMs)
{
    return requestOnce("POST", url, headers, body, timeoutMs);
}

} // namespace soap
