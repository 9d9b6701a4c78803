#pragma once

// One HTTP/1.1 POST on a connection of its own, for the service's operations.
//
// Not QNetworkAccessManager: when a connection is cut after the request went out and before an answer
// came, it sends the same POST again on a new connection by itself, so a head office that applied the
// request and then lost the line would apply it twice. Here a request is written at most once, and
// whether any byte of it was written is known, which is what tells "not delivered" from "outcome unknown".

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QUrl>

#include <functional>

namespace soap
{

struct HttpResult {
    enum Outcome {
        Answered,   // an answer was read whole
        NotWritten, // no byte of the request was written (refused, unknown host, no connection in time)
        NoAnswer,   // written, then cut or timed out before a whole answer
    };
    Outcome outcome = NotWritten;
    bool timedOut = false;
    int status = 0;
    QByteArray body;
    QString error; // the technical reason when there is no answer
};

// headers: name and value pairs beside Host, Content-Length and Connection, which it sets itself.
HttpResult postOnce(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body, int timeoutMs);
// The same without waiting: `done` gets the result on this thread when the exchange ends. An https
// peer is verified against the system's roots and `extraTrusted`.
void postOnceAsync(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                   const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted,
                   std::function<void(const HttpResult&)> done);

} // namespace soap
