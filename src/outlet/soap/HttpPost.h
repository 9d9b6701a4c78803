#pragma once

// One HTTP/1.1 request on a connection of its own: every request this program makes of a peer whose
// repeat would have an effect (the head office's service, the SMS gateways, the tax middleware, the
// payment link) goes through here.
//
// Not QNetworkAccessManager: when a connection is cut after the request went out and before an answer
// came, it sends the same request again on a new connection by itself, so a peer that applied the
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
    QByteArray reason; // the status line's text after the code
    QByteArray body;
    QString error; // the technical reason when there is no answer
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request of `method` ("GET", "POST"...) and wait for its end, taking this thread's events meanwhile
// (user input held back; a form keeps painting). A worker thread told to quit ends the wait at once, the
// outcome as far as it went (NoAnswer once a byte was written); the program's own thread waits for the
// end even while the program is closing. An https peer is verified against the system's roots and
// `extraTrusted`. headers: name and value pairs beside Host, Content-Length and Connection, which it sets
// itself.
HttpResult requestOnce(const QByteArray& method, const QUrl& url, const HttpHeaders& headers,
                       const QByteArray& body, int timeoutMs,
                       const QList<QSslCertificate>& extraTrusted = {});
// The same without waiting: `done` gets the result on this thread when the exchange ends.
void requestOnceAsync(const QByteArray& method, const QUrl& url, const HttpHeaders& headers,
                      const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted,
                      std::function<void(const HttpResult&)> done);

// A POST through requestOnce.
HttpResult postOnce(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                    const QByteArray& body, int timeoutMs);
void postOnceAsync(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers,
                   const QByteArray& body, int timeoutMs, const QList<QSslCertificate>& extraTrusted,
                   std::function<void(const HttpResult&)> done);

} // namespace soap
