#include "HttpPost.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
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

HttpResult postOnce(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body, int timeoutMs)
{
    const bool tls = url.scheme() == u"https"_s;
    std::unique_ptr<QTcpSocket> socket(tls ? new QSslSocket : new QTcpSocket);
    const quint16 port = quint16(url.port(tls ? 443 : 80));

    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + url.host(QUrl::FullyEncoded).toUtf8() +
                         ':' + QByteArray::number(port) + "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    HttpResult result;
    bool written = false, done = false;
    QByteArray buffer;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    const auto finish = [&] {
        done = true;
        loop.quit();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        result.error = u"no answer within %1 ms"_s.arg(timeoutMs);
        finish();
    });
    QObject::connect(socket.get(), &QTcpSocket::bytesWritten, &loop, [&](qint64 n) {
        if (n > 0)
            written = true;
    });
    const auto send = [&] { socket->write(request); };
    if (tls)
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop, send);
    else
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, send);
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, [&] {
        buffer += socket->readAll();
        if (auto answer = parseAnswer(buffer, false)) {
            result = *answer;
            finish();
        }
    });
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
        if (done)
            return;
        buffer += socket->readAll();
        if (auto answer = parseAnswer(buffer, true))
            result = *answer;
        else
            result.error = u"the connection was closed before a whole answer"_s;
        finish();
    });
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (done || e == QAbstractSocket::RemoteHostClosedError)
            return; // disconnected() decides
        result.error = socket->errorString();
        finish();
    });

    timer.start(std::max(timeoutMs, 1));
    if (tls)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    socket->disconnect(&loop);
    socket->abort();
    if (result.outcome != HttpResult::Answered)
        result.outcome = written ? HttpResult::NoAnswer : HttpResult::NotWritten;
    return result;
}

} // namespace soap
