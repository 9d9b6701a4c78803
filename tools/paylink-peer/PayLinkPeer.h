#pragma once

// A stand-in for the outside payment-link service on loopback, for the tests and for trying the sender by
// hand (and the HTTPS side of the other loopback gateways): an HTTPS server on 127.0.0.1 with a test identity
// (certs/), which keeps what it was sent and answers every POST with the reply set on it.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>

#include <functional>

class QSslServer;
class QSslSocket;

namespace paylinkpeer
{

// The test identities beside this file: "loopback" is issued by the test authority (loopback-ca.pem),
// "stranger" signs itself.
QString certificateFolder();
QSslCertificate authority();

struct Received {
    QByteArray method, path, version;
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
};

class Peer : public QObject
{
    Q_OBJECT
public:
    // identity: "loopback" or "stranger".
    explicit Peer(const QString& identity = QStringLiteral("loopback"), QObject* parent = nullptr);
    ~Peer() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    QString address() const; // "https://127.0.0.1:<port>"

    QByteArray reply = R"({"ResCod":"1","Message":"OK"})";
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    bool silent = false; // reads the request and never answers (a time-out)
    bool cut = false;    // reads the request and closes the connection without a word
    // When set, the reply to each request (status and contentType stay as set); peers that answer by what
    // was asked (a SOAP operation) set it.
    std::function<QByteArray(const Received&)> respond;

    QList<Received> received;

private:
    void serve(QSslSocket* socket);
    QSslServer* m_server = nullptr;
};

} // namespace paylinkpeer
