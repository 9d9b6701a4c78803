/*
 * Builds the request bodies for both gateways and reads their replies, working purely on bytes and
 * strings. SOAP requests share one envelope writer that puts the account first and lets each
 * operation add its own fields; replies are walked forward once until the operation's result or a
 * fault turns up. Panel bodies are JSON put together in call order, so the keys leave in exactly
 * the order written. A reply that does not read is reported as an error text or as nullopt, which
 * callers must check before using the value.
 */
#include "SmsWire.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

// One request element in the service's namespace holding the account triple and then `more`.
template <typename Fields>
QByteArray envelope(const QString& operation, const SmsAccount& account, Fields more)
{
    // The writer appends to this array and `more` is called before the function returns, which is
    // why the operations below may capture their arguments by reference.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared ahead of the element so that Envelope and Body get the prefix soap rather than one
    // generated by Qt.
    w.writeNamespace(kSoapEnvelopeNamespace, u"soap"_s);
    w.writeStartElement(kSoapEnvelopeNamespace, u"Envelope"_s);
    w.writeStartElement(kSoapEnvelopeNamespace, u"Body"_s);
    // Makes the service's namespace the default, so the operation and its fields are written
    // without a prefix.
    w.writeDefaultNamespace(kSoapNamespace);
    w.writeStartElement(kSoapNamespace, operation);
    // writeTextElement escapes markup characters, so a password such as a&b arrives intact and
    // cannot break the XML.
    w.writeTextElement(kSoapNamespace, u"UserName"_s, account.userName);
    w.writeTextElement(kSoapNamespace, u"Pass"_s, account.password);
    w.writeTextElement(kSoapNamespace, u"Domain"_s, account.domain);
    more(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Writes a list as one element with a "string" child per item. Empty items are written too, so
// positions in the texts and mobiles stay aligned.
void writeStrings(QXmlStreamWriter& w, const QString& name, const QStringList& items)
{
    w.writeStartElement(kSoapNamespace, name);
    for (const QString& item : items)
        w.writeTextElement(kSoapNamespace, u"string"_s, item);
    w.writeEndElement();
}

// The text of the current element, nested elements refused.
std::optional<QString> elementText(QXmlStreamReader& r)
{
    // A nested element raises a reader error, which is what tells a malformed value from an empty
    // one: an empty element gives an empty string, not nullopt.
    const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (r.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QByteArray SoapAction(const QString& operation)
{
    return (kSoapNamespace + operation).toUtf8();
}

QByteArray SoapGetCredit(const SmsAccount& account)
{
    return envelope(u"getCredit"_s, account, [](QXmlStreamWriter&) {});
}

QByteArray SoapSendSingleSms(const SmsAccount& account, const QString& text, const QString& mobile,
                             const QString& sender)
{
    return envelope(u"SendSingleSms"_s, account, [&](QXmlStreamWriter& w) {
        w.writeTextElement(kSoapNamespace, u"SmsText"_s, text);
        w.writeTextElement(kSoapNamespace, u"MobileNumber"_s, mobile);
        w.writeTextElement(kSoapNamespace, u"SenderNumber"_s, sender);
        w.writeTextElement(kSoapNamespace, u"smsMode"_s, u"SaveInSim"_s);
    });
}

QByteArray SoapSendSms(const SmsAccount& account, const QStringList& texts, const QStringList& mobiles,
                       const QString& sender)
{
    return envelope(u"SendSms"_s, account, [&](QXmlStreamWriter& w) {
        writeStrings(w, u"SmsText"_s, texts);
        writeStrings(w, u"MobileNumber"_s, mobiles);
        w.writeTextElement(kSoapNamespace, u"SenderNumber"_s, sender);
        w.writeTextElement(kSoapNamespace, u"sendType"_s, u"DynamicText"_s);
        w.writeTextElement(kSoapNamespace, u"smsMode"_s, u"SaveInPhone"_s);
    });
}

SoapReply ReadSoapReply(const QByteArray& xml, const QString& operation, bool arrayResult)
{
    SoapReply out;
    QXmlStreamReader r(xml);
    const QString response = operation + u"Response"_s;
    const QString result = operation + u"Result"_s;
    // The state only moves forward, one level at a time, so a matching name at the wrong depth is
    // not taken for the result.
    enum { Outside, InEnvelope, InBody, InResponse } where = Outside;
    bool found = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        if (where == Outside) {
            if (name != u"Envelope" || r.namespaceUri() != kSoapEnvelopeNamespace)
                break;
            where = InEnvelope;
        } else if (where == InEnvelope) {
            // Anything before Body, such as a Header, is skipped whole; otherwise its children
            // would be tested as if they stood directly in the envelope.
            if (name == u"Body" && r.namespaceUri() == kSoapEnvelopeNamespace)
                where = InBody;
            else
                r.skipCurrentElement();
        } else if (where == InBody) {
            // A fault ends the reading at once. Its children are matched by local name and may
            // come in either order. Code "soap:Server" with text " Login failed " gives "SOAP
            // fault soap:Server: Login failed", and the fixed wording keeps the error non-empty
            // even for an empty fault.
            if (name == u"Fault" && r.namespaceUri() == kSoapEnvelopeNamespace) {
                QString code, text;
                while (r.readNextStartElement()) {
                    if (r.name() == u"faultstring")
                        text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    else if (r.name() == u"faultcode")
                        code = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    else
                        r.skipCurrentElement();
                }
                out.error = u"SOAP fault %1: %2"_s.arg(code, text.trimmed());
                return out;
            }
            if (name != response || r.namespaceUri() != kSoapNamespace)
                break;
            where = InResponse;
        } else {
            if (name != result) {
                r.skipCurrentElement();
                continue;
            }
            // An empty result element leaves the item list empty and still counts as found, so
            // comparing the number of items with the messages sent is up to the caller.
            if (arrayResult) {
                while (r.readNextStartElement()) {
                    const std::optional<QString> item = elementText(r);
                    if (!item) {
                        out.error = u"The reply's list does not read"_s;
                        return out;
                    }
                    out.items << *item;
                }
            } else {
                const std::optional<QString> text = elementText(r);
                if (!text)
                    break;
                out.result = *text;
            }
            // The item loop above also ends on broken XML, so the reader's state has to be checked
            // before the result counts as found. Nothing after the result element is read.
            found = !r.hasError();
            break;
        }
    }
    // A reply that ends too early, an empty one included, is reported as holding no result; other
    // reader errors are reported as bad XML with the reader's own text.
    if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        out.error = u"The reply is not XML: "_s + r.errorString();
    else if (!found)
        out.error = u"The reply holds no %1"_s.arg(result);
    return out;
}

// Stricter than toLongLong alone, which would also take a leading plus. " -1 " gives -1, while "",
// "-", "+5" and "12.0" give nullopt.
std::optional<qint64> WholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-' && t.size() > 1))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    // Digits can pass the check and still not fit: 9223372036854775808 is one above the largest
    // qint64 and gives nullopt.
    if (!ok)
        return std::nullopt;
    return value;
}

QByteArray AsciiJsonString(const QString& text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u >= 0x20 && u < 0x7F)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(uint(u), 16).rightJustified(4, '0');
    }
    return out + '"';
}

namespace
{

// An object of its pairs in the order given; a text pair with an empty value is left out.
class OrderedJson
{
public:
    OrderedJson& text(const char* key, const QString& value)
    {
        return value.isEmpty() ? *this : raw(key, AsciiJsonString(value));
    }
    // Unlike a text pair, a list is written even when empty, as [], and its empty strings are kept
    // so that two parallel lists stay in step.
    OrderedJson& list(const char* key, const QStringList& values)
    {
        QByteArray json = "[";
        for (qsizetype i = 0; i < values.size(); ++i)
            json += (i ? "," : "") + AsciiJsonString(values[i]);
        return raw(key, json + ']');
    }
    QByteArray json() const { return '{' + m_out + '}'; }

private:
    OrderedJson& raw(const char* key, const QByteArray& json)
    {
        // The comma depends on what has been written, not on the call count, so a text pair left
        // out leaves no stray comma behind.
        if (!m_out.isEmpty())
            m_out += ',';
        m_out += AsciiJsonString(QString::fromLatin1(key)) + ':' + json;
        return *this;
    }
    QByteArray m_out;
};

} // namespace

QByteArray PanelCreditBody(const QString& userName, const QString& password)
{
    return OrderedJson().text("op", u"credit"_s).text("uname", userName).text("pass", password).json();
}

// The single mobile still goes as a list of one, while the message is a plain string; the list
// body below sends both as arrays.
QByteArray PanelSendBody(const QString& userName, const QString& password, const QString& text,
                         const QString& sender, const QString& mobile)
{
    return OrderedJson()
        .text("op", u"send"_s)
        .text("uname", userName)
        .text("pass", password)
        .text("message", text)
        .text("from", sender)
        .list("to", {mobile})
        .json();
}

QByteArray PanelSendListBody(const QString& userName, const QString& password, const QString& sender,
                             const QStringList& mobiles, const QStringList& texts)
{
    return OrderedJson()
        .text("op", u"send"_s)
        .text("uname", userName)
        .text("pass", password)
        .text("from", sender)
        .list("to", mobiles)
        .list("message", texts)
        .json();
}

// For the reply ["1500"] the first quote is at 1 and the size is 8, so the piece is the 6
// characters "1500" with its quotes, and dropping its first and last character leaves 1500 to
// parse.
std::optional<Currency> PanelCredit(const QString& reply)
{
    const qsizetype quote = reply.indexOf(u'"');
    if (quote < 0)
        return std::nullopt;
    const QString piece = reply.mid(quote, reply.size() - 1 - quote);
    // Both outer characters are removed next, so a piece shorter than two has nothing to strip and
    // is refused.
    if (piece.size() < 2)
        return std::nullopt;
    return Currency::parse(piece.mid(1, piece.size() - 2));
}

} // namespace sms
