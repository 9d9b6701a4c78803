#pragma once

// A stand-in head office on 127.0.0.1, for the tests and for trying the exchanges by hand: an HTTP/1.1
// server that serves the service description at /Service.svc?wsdl and answers SOAP calls at /Service.svc.
//
// It checks every request the way a strict service would (envelope, SOAPAction, the element names, order
// and types of the fields, the common three first) and answers a SOAP fault naming what is wrong; it keeps
// each request as ordered (field, text) pairs; it answers from its State; and it plays back the faults a
// test scripts per operation and call number.
//
// A test runs it on a thread of its own (PeerThread) so that the client's blocking call is served while it
// waits; the program head-office runs it on the main thread.

#include "HeadOfficeState.h"

#include "outlet/soap/Codec.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace headoffice
{

// The namespaces the stand-in declares unless told otherwise (also the outlet's defaults).
soap::Namespaces defaultNamespaces();
// The update service's, beside the head office's on the same peer at /QuorelReg.svc.
soap::Namespaces defaultUpdateNamespaces();

enum class FaultKind {
    Code,              // answers `code` in the result field; nothing is applied
    SoapFault,         // a SOAP fault; nothing applied
    Http500,           // HTTP 500 with a text body; nothing applied
    Silence,           // reads the request and never answers; nothing applied
    CutBeforeApplying, // reads the request and closes the connection; nothing applied
    ApplyThenCut,      // applies the request, then closes without an answer
    ApplyThenKill,     // applies the request, kills process `pid`, then closes
    MalformedXml,      // applies the request and answers text that is not XML
    WrongRowCount,     // applies the request and answers one row more than it should
};

struct ScriptedFault {
    QString operation;
    int call = 1; // the operation's n-th call (from 1); 0: every call
    FaultKind kind = FaultKind::SoapFault;
    qint64 code = 0;
    qint64 pid = 0;
};

struct FieldText {
    QString name, text;
    bool nil = false;
    friend bool operator==(const FieldText&, const FieldText&) = default;
};

struct Received {
    QString operation;       // empty when the body did not read
    QByteArray soapAction;   // as sent, quotes included
    QList<FieldText> fields; // in the order they came
    QByteArray envelope;
    QString refusal; // the fault's text when the request was refused
    bool applied = false;
    // The text of a field, null when it did not come.
    QString value(const QString& field) const;
};

class Peer : public QObject
{
    Q_OBJECT
public:
    explicit Peer(const soap::Namespaces& ns = defaultNamespaces(), QObject* parent = nullptr);
    ~Peer() override;

    // On 127.0.0.1; port 0 takes a free one. Call on the peer's thread.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QString descriptionUrl() const;
    QString endpointUrl() const;
    // The update service's description, and the address of a file of State::files.
    QString updateDescriptionUrl() const;
    QString fileUrl(const QString& name) const;

    // What the description declares (tests of the proxy's checks); empty: the peer's own.
    void setDescriptionNamespace(const QString& targetNamespace);
    void setDescriptionEndpoint(const QString& location);
    // The HTTP status the description's address answers with, without the description (a missing or a
    // protected address); 0: the description.
    void setDescriptionStatus(int status);

    // Thread-safe: scripts, requests and state may be used from any thread.
    void script(const ScriptedFault& fault);
    void clearScript();
    QList<Received> received() const;
    void clearReceived();
    int calls(const QString& operation) const;
    template <class F> auto withState(F&& f)
    {
        QMutexLocker lock(&m_mutex);
        return f(m_state);
    }

private:
    void serve(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                const QHash<QByteArray, QByteArray>& headers, const QByteArray& body);
    QByteArray description(bool update) const;

    soap::Namespaces m_ns;
    soap::Namespaces m_updateNs = defaultUpdateNamespaces();
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    State m_state;
    QList<ScriptedFault> m_script;
    QHash<QString, int> m_calls;
    QList<Received> m_received;
    QString m_descriptionNamespace, m_descriptionEndpoint;
    int m_descriptionStatus = 0;
};

// A Peer running on a thread of its own, listening on a free port from construction to destruction.
class PeerThread
{
public:
    explicit PeerThread(const soap::Namespaces& ns = defaultNamespaces());
    ~PeerThread();
    Peer& peer() { return *m_peer; }
    Peer* operator->() { return m_peer; }

private:
    QThread m_thread;
    Peer* m_peer = nullptr;
};

} // namespace headoffice
