#pragma once

// The outlet's client of the head-office service.
//
//   soap::ServiceOptions o{descriptionUrl, targetNamespace, dataNamespace, timeoutMs};
//   soap::Service service = soap::Service::fromDescription(o);    // GET the description, take the endpoint
//   soap::Record rq = service.request(u"ChkOzLogin"_s);            // OZCode, OzUser, OzPass already set
//   soap::Record answer = service.call(rq);                        // throws soap::CallFailure
//   answer.integer(u"ChkOzLoginResult"_s);
//
// A call blocks its thread in a local event loop that takes no user input, until the answer, a failure or
// the time-out. The description is read with one network manager per thread; an operation is one POST on a
// connection of its own, written at most once (HttpPost.h says why). A Service may be made on any thread and
// is used on that thread only. Redirects are not followed.

#include "Codec.h"
#include "Record.h"

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace soap
{

enum class FailureKind {
    NotDelivered,    // nothing of the request was written: the head office cannot have acted on it
    OutcomeUnknown,  // written, then the connection was cut or the time-out passed: it may have acted
    HttpError,       // an HTTP status other than 200 without a SOAP fault
    SoapFault,       // the service answered a SOAP fault
    MalformedAnswer, // an answer that does not read as the operation's response
    WrongService,    // the description is not of this service (namespace, port)
};

// A failed call. what() is the Persian text shown and logged with the operation's name.
class CallFailure : public std::runtime_error
{
public:
    CallFailure(FailureKind kind, const QString& operation, const QString& message, const QString& detail);
    FailureKind kind() const { return m_kind; }
    const QString& operation() const { return m_operation; }
    QString message() const { return QString::fromStdString(what()); }
    // The technical detail (network error, HTTP status, fault code and text, reader's error).
    const QString& detail() const { return m_detail; }
    int httpStatus = 0;
    Fault fault;

private:
    FailureKind m_kind;
    QString m_operation, m_detail;
};

// The default port of the head office and the description's path.
inline constexpr quint16 kDefaultPort = 8191;

struct ServiceOptions {
    QString descriptionUrl; // "http://host:port/Service.svc?wsdl"; empty: the local machine on 8191
    QString targetNamespace;
    QString dataNamespace;
    int callTimeoutMs = 60000;
};

// The outlet's identity, sent as the three common fields of every request that has them.
struct Identity {
    qint16 outletCode = 0;
    QString user;
    QString password;
};

class Service
{
public:
    // Reads the description at options.descriptionUrl, takes the soap:address of the port
    // BasicHttpBinding_IService of the service Service, and checks the description's target namespace
    // against options.targetNamespace. Throws CallFailure (WrongService when the namespaces differ or the
    // port is missing).
    static Service fromDescription(const ServiceOptions& options, const Identity& identity = {});
    // A service at a known endpoint, without reading the description.
    Service(const QUrl& endpoint, const ServiceOptions& options, const Identity& identity = {});

    const QUrl& endpoint() const { return m_endpoint; }
    const ServiceOptions& options() const { return m_options; }
    Namespaces namespaces() const { return {m_options.targetNamespace, m_options.dataNamespace}; }
    const Identity& identity() const { return m_identity; }
    void setIdentity(const Identity& identity) { m_identity = identity; }

    // The request of an operation, the common fields set from the identity.
    Record request(const QString& operationName) const;
    // Sends the request and answers the operation's response. Throws CallFailure.
    Record call(const Record& request) const;

private:
    QUrl m_endpoint;
    ServiceOptions m_options;
    Identity m_identity;
};

// "name=value" of every field the request carries, in table order, joined by ", "; a secret field is
// written "***", nil as "nil"; absent fields are left out. For the log of a failed call.
QString parameterText(const Record& request);

// Logs a failed call (LogError, `source` the caller's name): the operation, the message, the technical
// detail and the parameter text, the passwords written "***".
void LogCallFailure(const QString& source, const CallFailure& failure, const Record& request);

// The description's default address: the local machine on the default port.
QString defaultDescriptionUrl();

} // namespace soap
