#pragma once

// A stand-in for the tax-reporting middleware on 127.0.0.1, plain HTTP as the middleware speaks it: it keeps
// every request (method, path, query values in order), answers each operation with what the test scripted
// (a reply, a status, silence, a cut connection), and, as the middleware does, writes its LinkNumberTax rows
// through the engine into the year database each request names.

#include "server/engine/Engine.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace taxpeer
{

struct Request {
    QByteArray method;
    QString path;                          // without the query
    QList<QPair<QString, QString>> query;  // names and decoded values, in order
    QByteArray rawQuery;                   // as it came, still encoded
    QHash<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;
    QString value(const QString& name) const; // the first value of a name
};

// How the peer answers one operation (its path, e.g. "SendInVoice/SendOneFoInvoiceToServer").
struct Answer {
    int status = 200;
    std::optional<QByteArray> body; // unset: the middleware's own answer
    bool silent = false;            // reads the request and never answers
    bool cut = false;               // reads the request and closes the connection
    bool recordLink = true;         // a send writes its LinkNumberTax row (also before silence or a cut)
    bool recordLate = false;        // ... only when the next send comes, before that one is answered
};

class Peer : public QObject
{
    Q_OBJECT
public:
    // year: the engine whose databases the requests name; null writes nothing.
    explicit Peer(engine::Engine* year = nullptr, QObject* parent = nullptr);
    ~Peer() override;

    bool listen(quint16 port = 0);
    void close();
    quint16 port() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }

    QHash<QString, Answer> answers; // by path; an operation without one gets the middleware's answer
    QString serverDate = QStringLiteral("1403/05/01");
    // What an inquiry writes into the rows it is asked about.
    QString inquiryStatus = QStringLiteral("SUCCESS");
    QString inquiryErrors;    // IQ_ErrorList of those rows; empty leaves NULL
    QByteArray economicReply; // the taxpayer lookup's reply; a legal, enabled taxpayer at first
    // A send of a document the peer already took is refused and writes nothing, as the middleware does.
    bool refuseRepeats = false;
    QByteArray repeatRefusal = R"({"resultKind":-3,"resultDesc":"duplicate invoice"})";
    // Called with each request once it is read, before it is answered (a second workstation's turn).
    std::function<void(const Request&)> onRequest;

    QList<Request> received;
    QList<Request> posts() const;

    // The tax ids and reference numbers the peer handed out, in order.
    QStringList uids;

private:
    void serve(QTcpSocket* socket);
    QByteArray answer(const Request& r, const Answer& a);
    void recordLink(const Request& r);
    void recordInquiry(const Request& r);
    static QString documentOf(const Request& r); // path and the values naming the document

    QList<Request> m_late; // sends whose rows the next send writes
    QSet<QString> m_taken; // documents of the sends taken

    engine::Engine* m_year = nullptr;
    QTcpServer* m_server = nullptr;
    int m_next = 0;
};

} // namespace taxpeer
