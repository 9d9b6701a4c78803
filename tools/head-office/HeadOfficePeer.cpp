/*
 * Answers HTTP requests on a loopback port the way a strict SOAP service would. A connection
 * passes to serve(), which gathers bytes until a whole request parses, and then to handle(), which
 * picks between a stored file, the service description and a SOAP call. A SOAP call is decoded,
 * checked, matched against the scripted faults and, unless the fault forbids it, applied to the
 * State, whose record becomes the reply. Script, counters, received requests, description
 * overrides and State share one mutex, which is released before anything is written to a socket.
 */
#include "HeadOfficePeer.h"

#include "LoopbackHttp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamWriter>

#include <csignal>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using soap::Record;

namespace headoffice
{

namespace
{

// One reply per connection: disconnectFromHost() still sends the pending bytes before it closes,
// so the body arrives whole.
void answerHttp(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)
{
    // Only 200 and 500 have a phrase of their own; a 404 goes out as "404 Error".
    const QByteArray reason = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Error";
    socket->write(
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType +
        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

const QByteArray kXml = "text/xml; charset=utf-8";

} // namespace

soap::Namespaces defaultNamespaces()
{
    return {u"http://tempuri.org/"_s, u"http://schemas.datacontract.org/2004/07/HeadOffice.Service"_s};
}

soap::Namespaces defaultUpdateNamespaces()
{
    return {u"http://tempuri.org/"_s, u"http://schemas.datacontract.org/2004/07/QuorelReg.Service"_s};
}

// A field that came as nil gives an empty but non-null string, so isNull() is true only for a
// field that did not come.
QString Received::value(const QString& field) const
{
    for (const FieldText& f : fields)
        if (f.name == field)
            return f.nil ? u""_s : f.text;
    return {};
}

// The server is a child of the Peer, so moveToThread() on the Peer takes it along.
Peer::Peer(const soap::Namespaces& ns, QObject* parent)
    : QObject(parent), m_ns(ns), m_server(new QTcpServer(this))
{
    // Several connections may be waiting by the time the signal is handled, so the loop drains the
    // queue.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (m_server->hasPendingConnections())
            serve(m_server->nextPendingConnection());
    });
}

Peer::~Peer() = default;

bool Peer::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    // With port 0 the system picks the number; the URLs below are right only after this line has
    // run.
    m_port = m_server->serverPort();
    return true;
}

QString Peer::descriptionUrl() const
{
    return u"http://127.0.0.1:%1/Service.svc?wsdl"_s.arg(m_port);
}

QString Peer::endpointUrl() const
{
    return u"http://127.0.0.1:%1/Service.svc"_s.arg(m_port);
}

QString Peer::updateDescriptionUrl() const
{
    return u"http://127.0.0.1:%1/QuorelReg.svc?wsdl"_s.arg(m_port);
}

// handle() uses what follows /files/ as the key into State::files, so the name must equal that
// key.
QString Peer::fileUrl(const QString& name) const
{
    return u"http://127.0.0.1:%1/files/%2"_s.arg(m_port).arg(name);
}

// Changes only what the main description says; requests are still read and answered with m_ns, and
// the update description keeps its own namespace.
void Peer::setDescriptionNamespace(const QString& targetNamespace)
{
    QMutexLocker lock(&m_mutex);
    m_descriptionNamespace = targetNamespace;
}

void Peer::setDescriptionEndpoint(const QString& location)
{
    QMutexLocker lock(&m_mutex);
    m_descriptionEndpoint = location;
}

// Applies to both descriptions; SOAP calls by POST are answered as before.
void Peer::setDescriptionStatus(int status)
{
    QMutexLocker lock(&m_mutex);
    m_descriptionStatus = status;
}

// Entries are not used up and the first match wins: an entry for call 0 added earlier hides a
// later entry for call 2 of the same operation.
void Peer::script(const ScriptedFault& fault)
{
    QMutexLocker lock(&m_mutex);
    m_script << fault;
}

// The call counters run on, so a script added afterwards still counts calls from the last
// clearReceived().
void Peer::clearScript()
{
    QMutexLocker lock(&m_mutex);
    m_script.clear();
}

QList<Received> Peer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

// Resets the counters too, so the next call of an operation is again call 1 for the script.
void Peer::clearReceived()
{
    QMutexLocker lock(&m_mutex);
    m_received.clear();
    m_calls.clear();
}

// Counts only requests that passed every check in handle(); a refused request leaves the number as
// it was.
int Peer::calls(const QString& operation) const
{
    QMutexLocker lock(&m_mutex);
    return m_calls.value(operation);
}

QByteArray Peer::description(bool update) const
{
    // The part of a service description the outlet reads: the target namespace and the port's address.
    QMutexLocker lock(&m_mutex);
    const QString wsdl = u"http://schemas.xmlsoap.org/wsdl/"_s;
    const QString soapNs = u"http://schemas.xmlsoap.org/wsdl/soap/"_s;
    const QString target = update                           ? m_updateNs.target
                           : m_descriptionNamespace.isEmpty() ? m_ns.target
                                                              : m_descriptionNamespace;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(wsdl, u"wsdl"_s);
    w.writeNamespace(soapNs, u"soap"_s);
    // The binding attribute below uses tns inside its text, where the writer cannot see it, so the
    // prefix has to be declared explicitly on the root.
    w.writeNamespace(target, u"tns"_s);
    w.writeStartElement(wsdl, u"definitions"_s);
    w.writeAttribute(u"name"_s, u"Service"_s);
    w.writeAttribute(u"targetNamespace"_s, target);
    w.writeStartElement(wsdl, u"portType"_s);
    w.writeAttribute(u"name"_s, u"IService"_s);
    for (const soap::Operation* op : update ? soap::updateOperations() : soap::operations()) {
        w.writeStartElement(wsdl, u"operation"_s);
        w.writeAttribute(u"name"_s, op->name);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(wsdl, u"service"_s);
    w.writeAttribute(u"name"_s, u"Service"_s);
    w.writeStartElement(wsdl, u"port"_s);
    w.writeAttribute(u"name"_s, u"BasicHttpBinding_IService"_s);
    w.writeAttribute(u"binding"_s, u"tns:BasicHttpBinding_IService"_s);
    w.writeEmptyElement(soapNs, u"address"_s);
    // endpointUrl() may be called with the mutex held because it takes no lock itself; the mutex
    // is not recursive.
    w.writeAttribute(u"location"_s, update                          ? u"http://127.0.0.1:%1/QuorelReg.svc"_s.arg(m_port)
                                    : m_descriptionEndpoint.isEmpty() ? endpointUrl()
                                                                      : m_descriptionEndpoint);
    // Also closes the elements still open: port, service and definitions.
    w.writeEndDocument();
    return out;
}

void Peer::serve(QTcpSocket* socket)
{
    // A request may arrive in pieces, so the bytes are kept between signals; the lambda shares
    // ownership and keeps the buffer alive as long as the connection to the signal.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const std::optional<loopbackhttp::Request> r = loopbackhttp::parseRequest(*buffer);
        if (!r)
            return;
        // Taken out before handling, so later bytes are not parsed together with a request already
        // served.
        buffer->remove(0, r->size);
        handle(socket, r->method, r->path, r->headers, r->body);
    });
    // Deletion is deferred because abort() in handle() can emit this signal while the socket's own
    // handler is still running.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

// The checks run in a fixed order: address, envelope, SOAPAction, common fields, update rules, and
// only then the script. A scripted fault therefore never hides a malformed request, and a refused
// request uses up no call number.
void Peer::handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                  const QHash<QByteArray, QByteArray>& headers, const QByteArray& body)
{
    const bool update = path.toLower().startsWith("/quorelreg.svc");
    const bool servicePath = update || path.toLower().startsWith("/service.svc");
    if (method == "GET" && path.startsWith("/files/")) {
        std::optional<QByteArray> file;
        {
            QMutexLocker lock(&m_mutex);
            // 7 is the length of "/files/", so "/files/a.bin" looks up "a.bin".
            const auto found = m_state.files.constFind(QString::fromUtf8(path.mid(7)));
            if (found != m_state.files.constEnd())
                file = *found;
        }
        if (file)
            answerHttp(socket, 200, "application/octet-stream", *file);
        else
            answerHttp(socket, 404, "text/plain", "not found");
        return;
    }
    if (method == "GET" && servicePath && path.toLower().contains("wsdl")) {
        int status = 0;
        {
            // Copied out in a block of its own because description() locks the same mutex and
            // would deadlock if it were still held.
            QMutexLocker lock(&m_mutex);
            status = m_descriptionStatus;
        }
        if (status != 0)
            answerHttp(socket, status, "text/plain", "no description here");
        else
            answerHttp(socket, 200, kXml, description(update));
        return;
    }
    if (method != "POST" || !servicePath) {
        answerHttp(socket, 404, "text/plain", "not found");
        return;
    }

    const soap::Namespaces& ns = update ? m_updateNs : m_ns;
    // Filled step by step, so a refusal records whatever was known by then.
    Received rec;
    rec.soapAction = headers.value("soapaction");
    rec.envelope = body;
    // The request is recorded before the fault is sent, so a client holding the answer already
    // finds it in received().
    const auto refuse = [&](const QString& code, const QString& text) {
        rec.refusal = text;
        {
            QMutexLocker lock(&m_mutex);
            m_received << rec;
        }
        answerHttp(socket, 500, kXml, soap::writeFault(code, text));
    };

    std::optional<Record> request;
    try {
        // Each address carries its own contract only.
        const soap::Envelope e = soap::readEnvelope(
            body, ns,
            [update](const QString& name) -> const soap::RecordType* {
                const soap::Operation* op = soap::findOperation(name);
                // True when an update operation is asked at the main address, or a main one at the
                // update address.
                if (!op || soap::updateOperations().contains(op) != update)
                    return nullptr;
                return op->request;
            },
            soap::ReadMode::Strict);
        if (!e.body) {
            refuse(u"s:Client"_s, u"a request may not be a fault"_s);
            return;
        }
        request = *e.body;
    } catch (const soap::DecodeError& e) {
        refuse(u"a:DeserializationFailed"_s, QString::fromStdString(e.what()));
        return;
    }
    const soap::Operation& op = soap::operation(request->type().name);
    rec.operation = op.name;
    // An absent field gets no entry at all, while a nil one gets an entry with the flag set.
    for (int i = 0; i < op.request->fields.size(); ++i) {
        const soap::FieldDef& f = op.request->fields[i];
        if (request->presenceAt(i) == soap::Presence::Nil)
            rec.fields << FieldText{f.name, {}, true};
        else if (request->presenceAt(i) == soap::Presence::Present)
            rec.fields << FieldText{f.name, soap::valueText(f, request->valueAt(i)), false};
    }
    // The comparison is exact and includes the quotes: for ChkServer the header must be the quoted
    // target namespace followed by IService/ChkServer.
    const QByteArray action = '"' + (ns.target + u"IService/"_s + op.name).toUtf8() + '"';
    if (rec.soapAction != action) {
        refuse(u"a:ActionNotSupported"_s, u"the SOAPAction %1 does not name the operation %2"_s.arg(
                                              QString::fromUtf8(rec.soapAction), op.name));
        return;
    }
    // A nil common field is refused like an absent one.
    if (op.common)
        for (const QString& f : {u"OZCode"_s, u"OzUser"_s, u"OzPass"_s})
            if (request->presence(f) != soap::Presence::Present) {
                refuse(u"a:DeserializationFailed"_s, u"%1: the common field %2 is missing"_s.arg(op.name, f));
                return;
            }

    QString refusal;
    {
        QMutexLocker lock(&m_mutex);
        refusal = m_state.updateRefusal(*request);
    }
    if (!refusal.isEmpty()) {
        refuse(u"s:Client"_s, refusal);
        return;
    }

    std::optional<ScriptedFault> fault;
    Record answer = Record::response(op.name);
    {
        // Counting, choosing the fault, applying and recording happen under one lock, so other
        // threads see all of them or none.
        QMutexLocker lock(&m_mutex);
        const int call = ++m_calls[op.name];
        for (const ScriptedFault& s : m_script)
            if (s.operation == op.name && (s.call == call || s.call == 0)) {
                fault = s;
                break;
            }
        // For the other kinds the State stays untouched and the answer remains the blank response
        // record.
        const bool applies =
            !fault || fault->kind == FaultKind::ApplyThenCut || fault->kind == FaultKind::ApplyThenKill ||
            fault->kind == FaultKind::MalformedXml || fault->kind == FaultKind::WrongRowCount;
        if (applies)
            answer = m_state.answer(*request, fault && fault->kind == FaultKind::WrongRowCount);
        rec.applied = applies;
        m_received << rec;
    }
    if (!fault) {
        answerHttp(socket, 200, kXml, soap::writeEnvelope(answer, ns));
        return;
    }
    switch (fault->kind) {
    case FaultKind::Code: {
        // The code goes into the first field in the form its type takes: for a Boolean 0 is false
        // and anything else true; an array response is sent blank.
        const soap::FieldDef& first = answer.type().fields.first();
        if (first.type == soap::FieldType::Boolean)
            answer.setFlag(first.name, fault->code != 0);
        else if (first.type != soap::FieldType::Array)
            answer.setInteger(first.name, fault->code);
        answerHttp(socket, 200, kXml, soap::writeEnvelope(answer, ns));
        break;
    }
    case FaultKind::SoapFault:
        answerHttp(socket, 500, kXml,
                   soap::writeFault(u"s:Server"_s, u"scripted fault of %1"_s.arg(op.name)));
        break;
    case FaultKind::Http500:
        answerHttp(socket, 500, "text/plain", "scripted server error");
        break;
    // The socket stays open, so the client waits until it gives up by itself.
    case FaultKind::Silence:
        break;
    case FaultKind::ApplyThenKill:
        // kill() with 0 or a negative number would signal a whole process group, hence the test.
        if (fault->pid > 0)
            ::kill(pid_t(fault->pid), SIGKILL);
        [[fallthrough]];
    case FaultKind::CutBeforeApplying:
    case FaultKind::ApplyThenCut:
        // abort() drops the connection without sending a reply, unlike the orderly close in
        // answerHttp().
        socket->abort();
        break;
    case FaultKind::MalformedXml:
        // None of the three elements is closed, so a parser fails at the end of the text although
        // the State has already changed.
        answerHttp(socket, 200, kXml,
                   "<s:Envelope xmlns:s=\"" + soap::kEnvelopeNamespace.toUtf8() + "\"><s:Body><" +
                       op.name.toUtf8() + "Response>");
        break;
    case FaultKind::WrongRowCount:
        answerHttp(socket, 200, kXml, soap::writeEnvelope(answer, ns));
        break;
    }
}

PeerThread::PeerThread(const soap::Namespaces& ns)
{
    // Created without a parent, since Qt does not move an object that has one to another thread.
    m_peer = new Peer(ns);
    m_peer->moveToThread(&m_thread);
    m_thread.start();
    bool listening = false;
    // Runs on the peer's thread so that the server's socket notifications are handled there; the
    // call blocks, which keeps the captured reference valid.
    QMetaObject::invokeMethod(
        m_peer, [&] { listening = m_peer->listen(0); }, Qt::BlockingQueuedConnection);
    if (!listening)
        throw std::runtime_error("the stand-in head office cannot listen on 127.0.0.1");
}

PeerThread::~PeerThread()
{
    Peer* p = m_peer;
    // The sockets live on the peer's thread, so the Peer is deleted there. This must come before
    // quit(), because the blocking call needs a running event loop.
    QMetaObject::invokeMethod(
        p, [p] { delete p; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

} // namespace headoffice
