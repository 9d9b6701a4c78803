#pragma once

// A stand-in for the two outside SMS gateways on loopback: the SOAP service (path
// "/smssendwebserviceforphp.asmx") and the JSON panel ("/api/select") on one HTTPS port with the test
// identities of the payment-link peer. It keeps every request, reads each SOAP request element by element,
// and answers with what the test scripted: a credit, delivery codes, a fault, text that is not XML; the
// HTTP side (status, silence, a cut connection) is the payment-link peer's.

#include "PayLinkPeer.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

namespace smspeer
{

// One SOAP request as the peer read it.
struct SoapRequest {
    QByteArray soapAction, contentType;
    bool envelope = false; // a SOAP 1.1 envelope whose body holds one element
    QString operation, operationNamespace;
    QStringList fieldOrder;            // the request element's children, in order
    QHash<QString, QString> fields;    // the text of each child without children
    QHash<QString, QStringList> lists; // the item texts of each child with children
    QHash<QString, QString> itemNames; // the items' element name of each list
};
SoapRequest ReadSoapRequest(const QByteArray& body);

class Peer : public QObject
{
    Q_OBJECT
public:
    explicit Peer(QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    QString address() const; // "https://127.0.0.1:<port>", for both gateways

    // What the SOAP service answers.
    QString credit = QStringLiteral("1000");       // getCreditResult
    QString deliveryCode = QStringLiteral("5001"); // SendSingleSmsResult
    QStringList listCodes; // SendSmsResult's items; empty: 7001, 7002, ... one per number
    QString faultOn;       // an operation answered with a fault (status 500); "*" every one
    QString faultText = QStringLiteral("Server was unable to process request.");
    QString malformedOn; // an operation answered with text that is not XML; "*" every one
    // What the panel answers.
    QByteArray panelReply = R"([1,"2500"])";

    paylinkpeer::Peer& http() { return m_http; }

    QList<SoapRequest> soapRequests() const;
    QList<QByteArray> panelBodies() const;
    QList<paylinkpeer::Received> panelRequests() const;

private:
    QByteArray answer(const paylinkpeer::Received& r);
    paylinkpeer::Peer m_http;
    std::optional<int> m_restoreStatus; // the status a fault's 500 replaced, for the next request
};

} // namespace smspeer
