/*
 * Answers two paths on top of the HTTPS peer `m_http`: a SOAP path, whose requests are read into a
 * SoapRequest and answered by operation name, and a JSON path that gets a set reply. The answering
 * method also sets the status and content type on `m_http`, which sends them with the returned
 * body. The listing methods keep no log of their own: they filter what `m_http` recorded and read
 * the SOAP bodies again at each call.
 */
#include "SmsPeer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace smspeer
{

namespace
{

const QString kEnvelope = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
const QByteArray kSoapPath = "/smssendwebserviceforphp.asmx";
const QByteArray kPanelPath = "/api/select";

// A scripted "*" stands for every operation; otherwise the names must be equal, case included.
bool matches(const QString& scripted, const QString& operation)
{
    return scripted == u"*"_s || scripted == operation;
}

// The callback writes between the opening and closing of the Body, so it must close each element
// it opens itself.
QByteArray soapBody(const std::function<void(QXmlStreamWriter&)>& inside)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvelope, u"soap"_s);
    w.writeStartElement(kEnvelope, u"Envelope"_s);
    w.writeStartElement(kEnvelope, u"Body"_s);
    inside(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

// Goes down through envelope, body and operation, then takes the operation's children as fields.
// Input that does not fit on the way down returns early, with only what was read until then.
SoapRequest ReadSoapRequest(const QByteArray& body)
{
    SoapRequest out;
    QXmlStreamReader r(body);
    if (!r.readNextStartElement() || r.name() != u"Envelope" || r.namespaceUri() != kEnvelope)
        return out;
    if (!r.readNextStartElement() || r.name() != u"Body" || r.namespaceUri() != kEnvelope)
        return out;
    if (!r.readNextStartElement())
        return out;
    out.operation = r.name().toString();
    out.operationNamespace = r.namespaceUri().toString();
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        out.fieldOrder << name;
        QString text;
        bool list = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isCharacters())
                text += r.text();
            else if (r.isStartElement()) {
                list = true;
                out.itemNames[name] = r.name().toString();
                // This reads up to the item's own end tag, so the end tag that leaves the loop is
                // the field's.
                out.lists[name] << r.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (r.isEndElement())
                break;
        }
        // A field with child elements counts as a list, and the white space gathered between them
        // is dropped. An empty element becomes a plain field with empty text.
        if (list)
            out.lists[name];
        else
            out.fields[name] = text;
    }
    // The operation's end, then the body's with nothing else in it.
    out.envelope = !r.hasError() && !r.readNextStartElement() && !r.hasError() && r.name() == u"Body";
    return out;
}

Peer::Peer(QObject* parent) : QObject(parent)
{
    // While this is set, `m_http` takes each body from here and not from its own `reply`.
    m_http.respond = [this](const paylinkpeer::Received& r) { return answer(r); };
}

bool Peer::listen(quint16 port)
{
    return m_http.listen(port);
}

QString Peer::address() const
{
    return m_http.address();
}

QByteArray Peer::answer(const paylinkpeer::Received& r)
{
    // Undoes the 500 left by an earlier fault. That could not happen sooner, as `m_http` reads the
    // status only after this method has returned.
    if (m_restoreStatus) {
        m_http.status = *m_restoreStatus;
        m_restoreStatus.reset();
    }
    const int status = m_http.status;
    if (r.path != kSoapPath) {
        m_http.contentType = "application/json; charset=utf-8";
        // An unknown path gets a short text under the status already set, not a 404.
        return r.path == kPanelPath ? panelReply : QByteArray("not here");
    }
    m_http.contentType = "text/xml; charset=utf-8";
    const SoapRequest request = ReadSoapRequest(r.body);
    const QString op = request.operation;
    if (matches(malformedOn, op))
        return "<soap:Envelope><unclosed>";
    // The malformed reply is tried first, so it wins when both are scripted for the same
    // operation.
    if (matches(faultOn, op) || !request.envelope) {
        // A fault goes with status 500 unless the test set another status; the next request starts over.
        if (status == 200) {
            m_restoreStatus = status;
            m_http.status = 500;
        }
        const QString text = request.envelope ? faultText : u"The request is not a SOAP envelope"_s;
        QByteArray out = soapBody([&](QXmlStreamWriter& w) {
            w.writeStartElement(kEnvelope, u"Fault"_s);
            w.writeTextElement(u"faultcode"_s, u"soap:Server"_s);
            w.writeTextElement(u"faultstring"_s, text);
            w.writeEndElement();
        });
        return out;
    }
    const QString ns = request.operationNamespace;
    // The response uses the namespace the request came in. An operation not named below gets an
    // empty Response element.
    return soapBody([&](QXmlStreamWriter& w) {
        w.writeDefaultNamespace(ns);
        w.writeStartElement(ns, op + u"Response"_s);
        if (op == u"getCredit"_s) {
            w.writeTextElement(ns, u"getCreditResult"_s, credit);
        } else if (op == u"SendSingleSms"_s) {
            w.writeTextElement(ns, u"SendSingleSmsResult"_s, deliveryCode);
        } else if (op == u"SendSms"_s) {
            w.writeStartElement(ns, u"SendSmsResult"_s);
            // Codes that were set go out as they are, however many numbers were sent. With none
            // set, three numbers get 7001, 7002 and 7003.
            QStringList codes = listCodes;
            if (codes.isEmpty())
                for (qsizetype i = 0; i < request.lists.value(u"MobileNumber"_s).size(); ++i)
                    codes << QString::number(7001 + i);
            for (const QString& c : codes)
                w.writeTextElement(ns, u"long"_s, c);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
}

QList<SoapRequest> Peer::soapRequests() const
{
    QList<SoapRequest> out;
    for (const paylinkpeer::Received& r : m_http.received) {
        if (r.path != kSoapPath)
            continue;
        // Requests answered with a fault are listed too, since `m_http` records before it answers.
        SoapRequest s = ReadSoapRequest(r.body);
        // Header names are stored in lower case, so they must be looked up that way.
        s.soapAction = r.headers.value("soapaction");
        s.contentType = r.headers.value("content-type");
        out << s;
    }
    return out;
}

QList<QByteArray> Peer::panelBodies() const
{
    QList<QByteArray> out;
    for (const paylinkpeer::Received& r : panelRequests())
        out << r.body;
    return out;
}

QList<paylinkpeer::Received> Peer::panelRequests() const
{
    QList<paylinkpeer::Received> out;
    for (const paylinkpeer::Received& r : m_http.received)
        if (r.path == kPanelPath)
            out << r;
    return out;
}

} // namespace smspeer
