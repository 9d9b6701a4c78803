/*
 * Accepts TLS connections on loopback, gathers the bytes of each in a buffer of its own until a
 * whole request is in, records it, and then answers, stays quiet or aborts. The public members
 * that choose between these are read anew for each request, so a test can change them between two
 * requests.
 */
#include "PayLinkPeer.h"

#include "LoopbackHttp.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace paylinkpeer
{

namespace
{

// An unreadable file gives empty bytes, so a missing certificate shows up as a null one, not as an
// error here.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole request once its headers and Content-Length bytes are in; nullopt before.
std::optional<Received> parse(const QByteArray& buffer)
{
    const std::optional<loopbackhttp::Request> r = loopbackhttp::parseRequest(buffer);
    if (!r)
        return std::nullopt;
    return Received{r->method, r->path, r->version, r->headers, r->body};
}

} // namespace

QString certificateFolder()
{
    return QStringLiteral(PAYLINK_PEER_CERTS);
}

QSslCertificate authority()
{
    return QSslCertificate(readFile(certificateFolder() + u"/loopback-ca.pem"_s), QSsl::Pem);
}

Peer::Peer(const QString& identity, QObject* parent) : QObject(parent), m_server(new QSslServer(this))
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(
        QSslCertificate(readFile(certificateFolder() + u"/"_s + identity + u".pem"_s), QSsl::Pem));
    tls.setPrivateKey(QSslKey(readFile(certificateFolder() + u"/"_s + identity + u"-key.pem"_s), QSsl::Rsa));
    // Clients are not asked for a certificate; only this server presents one.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(tls);
    // One signal may stand for several waiting connections, hence the loop.
    connect(m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (m_server->hasPendingConnections())
            serve(static_cast<QSslSocket*>(m_server->nextPendingConnection()));
    });
}

Peer::~Peer() = default;

bool Peer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 Peer::port() const
{
    return m_server->serverPort();
}

QString Peer::address() const
{
    return u"https://127.0.0.1:%1"_s.arg(port());
}

void Peer::serve(QSslSocket* socket)
{
    // Shared with the lambda below, which keeps the buffer alive between reads.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const std::optional<Received> r = parse(*buffer);
        if (!r)
            return;
        // Recorded before `silent` and `cut` are looked at, so a request left without an answer
        // can still be examined.
        received << *r;
        buffer->clear();
        if (silent)
            return;
        if (cut) {
            socket->abort();
            return;
        }
        // The body comes before the head because `respond` may change `status` and `contentType`,
        // which the head then reads.
        const QByteArray body = respond ? respond(*r) : reply;
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n" +
                                "Content-Type: " + contentType + "\r\n" +
                                "Content-Length: " + QByteArray::number(body.size()) + "\r\n" +
                                "Connection: close\r\n\r\n";
        socket->write(head + body);
        // Closes only after the written bytes have gone out, unlike the abort above.
        socket->disconnectFromHost();
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace paylinkpeer
