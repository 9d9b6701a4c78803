#pragma once

// The one codec of the head-office messages: SOAP 1.1 envelopes, document style, literal use, written with
// QXmlStreamWriter and read with XmlScanner from the contract's table.
//
// Layout written: the body element is named like its type (the operation, or the operation + "Response")
// in the target namespace, which the envelope declares as the default namespace; its children are the
// fields set, in table order; an array field's items are elements of the data-contract namespace (prefix
// "a") named by the row's XML name, their fields in that namespace too. Nil is xsi:nil="true" (prefix "i").
// Numbers are ASCII digits whatever the locale, never grouped, never with an exponent.

#include "Record.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace soap
{

inline const QString kEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kInstanceNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

struct Namespaces {
    QString target; // the request and response elements and their fields
    QString data;   // rows and arrays
};

// A message that does not read: not XML, not an envelope, a wrong element, a value that is not of its
// type. field() names the offending field when there is one.
class DecodeError : public std::runtime_error
{
public:
    DecodeError(const std::string& what, QString field = {}) : std::runtime_error(what), m_field(field) {}
    const QString& field() const { return m_field; }

private:
    QString m_field;
};

struct Fault {
    QString code;
    QString text;
};

// Lenient: fields are found by name in any order and elements the table lacks are passed over (the
// client, reading answers). Strict: every element must be a field of the type, in table order, at most
// once (the stand-in head office, checking requests).
enum class ReadMode { Lenient, Strict };

struct Envelope {
    std::optional<Record> body; // set unless the body is a fault
    std::optional<Fault> fault;
};

QByteArray writeEnvelope(const Record& body, const Namespaces& ns);
QByteArray writeFault(const QString& code, const QString& text);

// bodyType gives the type of the body element's name (nullptr: the name is refused).
Envelope readEnvelope(const QByteArray& xml, const Namespaces& ns,
                      const std::function<const RecordType*(const QString& name)>& bodyType, ReadMode mode);

// A field's value as it travels; throws DecodeError for a text that is not of the field's type.
QString valueText(const FieldDef& field, const Record::Value& value);
Record::Value parseValue(const FieldDef& field, const QString& text);

// A decimal's wire text: an optional sign, ASCII digits and an optional point. Places beyond the fourth are
// rounded half away from zero (a head office's decimal(18,6) column sends "2.500000"). nullopt for any
// other text or an amount out of range.
std::optional<Currency> parseWireDecimal(QStringView text);
// Plain decimal text with as many places as needed: "1250.5", "-0.0005", "0".
QString decimalText(Currency value);

} // namespace soap
