#include "Codec.h"

#include "XmlScanner.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with an optional sign; nullopt for anything else or out of the 64-bit range.
std::optional<qint64> parseWireInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        const int d = text[i].unicode() - u'0';
        if (__builtin_mul_overflow(value, 10, &value) ||
            (negative ? __builtin_sub_overflow(value, d, &value) : __builtin_add_overflow(value, d, &value)))
            return std::nullopt;
    }
    return value;
}

QString dateTimeText(const QDateTime& t)
{
    // A local date and time travels without a zone, as a service's own dates do.
    if (t.timeSpec() != Qt::LocalTime)
        return t.toString(Qt::ISODateWithMs);
    return t.toString(t.time().msec() ? u"yyyy-MM-ddTHH:mm:ss.zzz"_s : u"yyyy-MM-ddTHH:mm:ss"_s);
}

std::optional<QDateTime> parseWireDateTime(QString text)
{
    // A service may send seven places of seconds; the reader keeps milliseconds.
    const qsizetype point = text.indexOf(u'.');
    if (point > 0) {
        qsizetype end = point + 1;
        while (end < text.size() && isAsciiDigit(text[end]))
            ++end;
        if (end - point - 1 > 3)
            text.remove(point + 4, end - point - 4);
    }
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) {
        // A date alone is a date at midnight.
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            return std::nullopt;
        t = d.startOfDay();
    }
    return t;
}

struct Writer {
    QXmlStreamWriter w;
    const Namespaces& ns;

    Writer(QByteArray* out, const Namespaces& n) : w(out), ns(n) {}

    void fields(const Record& r, const QString& fieldNs)
    {
        const RecordType& t = r.type();
        for (int i = 0; i < t.fields.size(); ++i) {
            const FieldDef& f = t.fields[i];
            const Record::Value& v = r.valueAt(i);
            switch (r.presenceAt(i)) {
            case Presence::Absent:
                break;
            case Presence::Nil:
                w.writeEmptyElement(fieldNs, f.name);
                w.writeAttribute(kInstanceNamespace, u"nil"_s, u"true"_s);
                break;
            case Presence::Present:
                if (f.type == FieldType::Array) {
                    w.writeStartElement(fieldNs, f.name);
                    for (const Record& row : std::get<Rows>(v)) {
                        w.writeStartElement(ns.data, row.type().name);
                        fields(row, ns.data);
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                } else {
                    w.writeTextElement(fieldNs, f.name, valueText(f, v));
                }
                break;
            }
        }
    }
};

const QByteArray kEnvelopeBytes = "http://schemas.xmlsoap.org/soap/envelope/";
const QByteArray kInstanceBytes = "http://www.w3.org/2001/XMLSchema-instance";

struct Reader {
    XmlScanner r;
    const QByteArray target, data;
    ReadMode mode;

    Reader(const QByteArray& xml, const Namespaces& n, ReadMode m)
        : r(xml), target(n.target.toUtf8()), data(n.data.toUtf8()), mode(m)
    {
    }

    [[noreturn]] void fail(const QString& what, const QString& field = {})
    {
        throw DecodeError(what.toStdString(), field);
    }

    bool isNil()
    {
        const QString nil = r.attribute(kInstanceBytes, "nil");
        return nil == u"true"_s || nil == u"1"_s;
    }

    void fields(Record& rec, const QByteArray& fieldNs)
    {
        const RecordType& t = rec.type();
        int next = 0;
        while (r.nextChild()) {
            const QByteArrayView name = r.localName();
            int i = -1;
            if (r.namespaceUri() == fieldNs)
                i = next < t.fields.size() && t.fields[next].wireName == name ? next : t.indexOfWire(name);
            if (i < 0) {
                if (mode == ReadMode::Strict)
                    fail(u"%1 has no field %2 in namespace \"%3\""_s.arg(t.name, QString::fromUtf8(name),
                                                                         QString::fromUtf8(r.namespaceUri())),
                         QString::fromUtf8(name));
                r.skip();
                continue;
            }
            const FieldDef& f = t.fields[i];
            if (mode == ReadMode::Strict && i < next)
                fail(u"%1: field %2 is out of order or repeated"_s.arg(t.name, f.name), f.name);
            next = i + 1;
            if (isNil()) {
                if (!f.nillable)
                    fail(u"%1: field %2 may not be nil"_s.arg(t.name, f.name), f.name);
                rec.storeAt(i, Record::NilValue{});
                r.skip();
            } else if (f.type == FieldType::Array) {
                Rows rows;
                while (r.nextChild()) {
                    if (r.namespaceUri() != data || r.localName() != f.rowType->wireName) {
                        if (mode == ReadMode::Strict)
                            fail(u"%1: an item of %2 is not a %3 row"_s.arg(t.name, f.name, f.rowType->name),
                                 f.name);
                        r.skip();
                        continue;
                    }
                    Record row(*f.rowType);
                    if (isNil())
                        r.skip();
                    else
                        fields(row, data);
                    rows.push_back(std::move(row));
                }
                rec.storeAt(i, std::move(rows));
            } else {
                const QString text = r.readText();
                if (r.hasError())
                    return;
                try {
                    rec.storeAt(i, parseValue(f, text));
                } catch (const DecodeError& e) {
                    fail(u"%1: %2"_s.arg(t.name, QString::fromStdString(e.what())), f.name);
                }
            }
        }
    }

    void checkScanner()
    {
        if (r.endedEarly())
            fail(u"the message ends early: %1"_s.arg(r.errorString()));
        if (r.hasError())
            fail(u"the message is not well-formed XML: %1"_s.arg(r.errorString()));
    }
};

} // namespace

std::optional<Currency> parseWireDecimal(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 raw = 0;
    int places = -1; // -1 before the point
    bool anyDigit = false, roundUp = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && places < 0) {
            places = 0;
            continue;
        }
        if (!isAsciiDigit(c))
            return std::nullopt;
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (places >= 4) {
            if (places == 4)
                roundUp = d >= 5;
            ++places;
            continue;
        }
        if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_add_overflow(raw, d, &raw))
            return std::nullopt;
        if (places >= 0)
            ++places;
    }
    if (!anyDigit)
        return std::nullopt;
    for (int p = std::max(places, 0); p < 4; ++p)
        if (__builtin_mul_overflow(raw, 10, &raw))
            return std::nullopt;
    if (roundUp && __builtin_add_overflow(raw, 1, &raw))
        return std::nullopt;
    return Currency::fromRaw(negative ? -raw : raw);
}

QString decimalText(Currency value)
{
    return value.toString();
}

QString valueText(const FieldDef& field, const Record::Value& value)
{
    switch (field.type) {
    case FieldType::Short:
    case FieldType::UnsignedByte:
    case FieldType::Int:
    case FieldType::Long:
        return QString::number(std::get<qint64>(value));
    case FieldType::Boolean:
        return std::get<bool>(value) ? u"true"_s : u"false"_s;
    case FieldType::Double: {
        const double d = std::get<double>(value);
        if (!std::isfinite(d))
            throw DecodeError(field.name.toStdString() + ": a double that is not finite does not travel",
                              field.name);
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    case FieldType::String:
        return std::get<QString>(value);
    case FieldType::Decimal:
        return decimalText(std::get<Currency>(value));
    case FieldType::DateTime:
        return dateTimeText(std::get<QDateTime>(value));
    case FieldType::Array:
        break;
    }
    return {};
}

Record::Value parseValue(const FieldDef& field, const QString& text)
{
    const auto bad = [&]() -> DecodeError {
        return DecodeError(
            u"%1: \"%2\" is not a %3"_s.arg(field.name, text.left(40), typeName(field.type)).toStdString(),
            field.name);
    };
    switch (field.type) {
    case FieldType::Short:
    case FieldType::UnsignedByte:
    case FieldType::Int:
    case FieldType::Long: {
        const auto v = parseWireInteger(QStringView(text).trimmed());
        if (!v)
            throw bad();
        try {
            checkIntegerRange(field, *v);
        } catch (const FieldError&) {
            throw bad();
        }
        return *v;
    }
    case FieldType::Boolean: {
        const QString t = text.trimmed();
        if (t == u"true"_s || t == u"1"_s)
            return true;
        if (t == u"false"_s || t == u"0"_s)
            return false;
        throw bad();
    }
    case FieldType::Double: {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok); // the C locale
        if (!ok)
            throw bad();
        return d;
    }
    case FieldType::String:
        return text;
    case FieldType::Decimal: {
        const auto v = parseWireDecimal(text);
        if (!v)
            throw bad();
        return *v;
    }
    case FieldType::DateTime: {
        const auto v = parseWireDateTime(text.trimmed());
        if (!v)
            throw bad();
        return *v;
    }
    case FieldType::Array:
        break;
    }
    throw bad();
}

QByteArray writeEnvelope(const Record& body, const Namespaces& ns)
{
    QByteArray out;
    Writer w(&out, ns);
    w.w.writeStartDocument();
    w.w.writeNamespace(kEnvelopeNamespace, u"s"_s);
    w.w.writeStartElement(kEnvelopeNamespace, u"Envelope"_s);
    w.w.writeNamespace(kInstanceNamespace, u"i"_s);
    w.w.writeStartElement(kEnvelopeNamespace, u"Body"_s);
    // Written by its plain name and made the default namespace's on itself: <ChkOzLogin xmlns="...">.
    w.w.writeStartElement(body.type().name);
    w.w.writeDefaultNamespace(ns.target);
    if (body.type().kind == RecordType::Response) {
        bool hasArray = false;
        for (const FieldDef& f : body.type().fields)
            hasArray = hasArray || f.type == FieldType::Array;
        if (hasArray)
            w.w.writeNamespace(ns.data, u"a"_s);
    }
    w.fields(body, ns.target);
    w.w.writeEndDocument();
    return out;
}

QByteArray writeFault(const QString& code, const QString& text)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvelopeNamespace, u"s"_s);
    w.writeStartElement(kEnvelopeNamespace, u"Envelope"_s);
    w.writeStartElement(kEnvelopeNamespace, u"Body"_s);
    w.writeStartElement(kEnvelopeNamespace, u"Fault"_s);
    w.writeTextElement(u"faultcode"_s, code);
    w.writeTextElement(u"faultstring"_s, text);
    w.writeEndDocument();
    return out;
}

Envelope readEnvelope(const QByteArray& xml, const Namespaces& ns,
                      const std::function<const RecordType*(const QString& name)>& bodyType, ReadMode mode)
{
    Reader rd(xml, ns, mode);
    XmlScanner& r = rd.r;
    Envelope result;
    if (!r.nextChild() || r.namespaceUri() != kEnvelopeBytes || r.localName() != "Envelope") {
        rd.checkScanner();
        rd.fail(u"the message is not a SOAP 1.1 envelope"_s);
    }
    bool sawBody = false;
    while (r.nextChild()) {
        if (r.namespaceUri() != kEnvelopeBytes || r.localName() != "Body") {
            r.skip(); // a header
            continue;
        }
        sawBody = true;
        if (!r.nextChild()) {
            rd.checkScanner();
            rd.fail(u"the envelope's body is empty"_s);
        }
        if (r.namespaceUri() == kEnvelopeBytes && r.localName() == "Fault") {
            Fault f;
            while (r.nextChild()) {
                if (r.localName() == "faultcode")
                    f.code = r.readText().trimmed();
                else if (r.localName() == "faultstring")
                    f.text = r.readText().trimmed();
                else
                    r.skip();
            }
            result.fault = f;
        } else {
            const QString name = QString::fromUtf8(r.localName());
            const RecordType* type = r.namespaceUri() == rd.target ? bodyType(name) : nullptr;
            if (!type)
                rd.fail(u"the body element {%1}%2 is not expected here"_s.arg(
                            QString::fromUtf8(r.namespaceUri()), name),
                        name);
            Record body(*type);
            rd.fields(body, rd.target);
            result.body = std::move(body);
        }
        // Whatever follows the body's element is not read.
        break;
    }
    rd.checkScanner();
    if (!sawBody)
        rd.fail(u"the envelope has no body"_s);
    return result;
}

} // namespace soap
