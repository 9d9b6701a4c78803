#pragma once

// What goes over the wire to the two SMS gateways, without the transport: the SOAP service's requests
// (SOAP 1.1, document/literal wrapped, the account triple first) and the reading of its replies, and the
// HTTP-JSON panel's bodies (keys in the panel's order, plain ASCII) and the reading of its credit reply.

#include "base/Currency.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sms
{

// The gateway names of the settings: the SOAP service's, and the panel's (what the settings form offers).
inline const QString kSoapGatewayName = QStringLiteral("VexaloomSms");
inline const QString kPanelGatewayName = QStringLiteral("SmsPanel");

inline constexpr const char* kSoapPath = "/smssendwebserviceforphp.asmx";
inline constexpr const char* kPanelPath = "/api/select";
// The SOAP service's XML namespace; an operation's SOAPAction is this followed by its name.
inline const QString kSoapNamespace = QStringLiteral("http://outlet.local/sms/");
inline const QString kSoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

struct SmsAccount {
    QString userName, password, domain;
};

QByteArray SoapAction(const QString& operation);
QByteArray SoapGetCredit(const SmsAccount& account);
// mode SaveInSim
QByteArray SoapSendSingleSms(const SmsAccount& account, const QString& text, const QString& mobile,
                             const QString& sender);
// sendType DynamicText, mode SaveInPhone; text i goes to mobile i.
QByteArray SoapSendSms(const SmsAccount& account, const QStringList& texts, const QStringList& mobiles,
                       const QString& sender);

// A SOAP reply read for one operation: the result element's text, or the items of an array result.
struct SoapReply {
    QString error; // a fault's text, or why the reply does not read; empty when read
    QString result;
    QStringList items;
};
SoapReply ReadSoapReply(const QByteArray& xml, const QString& operation, bool arrayResult);

// A whole number in decimal text (an optional minus and ASCII digits, blanks around); nullopt otherwise.
std::optional<qint64> WholeNumber(const QString& text);

// The panel's bodies.
QByteArray PanelCreditBody(const QString& userName, const QString& password);
QByteArray PanelSendBody(const QString& userName, const QString& password, const QString& text,
                         const QString& sender, const QString& mobile);
QByteArray PanelSendListBody(const QString& userName, const QString& password, const QString& sender,
                             const QStringList& mobiles, const QStringList& texts);
// A JSON string literal in plain ASCII: every other character as \uXXXX.
QByteArray AsciiJsonString(const QString& text);

// The credit of the panel's reply: from the first double quote up to the reply's last character (not
// included), less that piece's first and last character, read as a decimal number. nullopt for a reply
// without a quote or a remainder that is no number.
std::optional<Currency> PanelCredit(const QString& reply);

} // namespace sms
