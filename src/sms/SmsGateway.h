#pragma once

// The two SMS gateways on the wire: where they are, the checks every request passes (an https address,
// the peer verified), and the exchanges of the sending service. A single message is sent asynchronously:
// its outcome is handled on the GUI thread when the answers come; a list and the credit queries wait for
// their answer in a local loop that takes no user input.
//
// The addresses are the settings file's [Sms] SoapUrl and PanelUrl (https), CaFile an extra trusted
// certificate in PEM. Both requests carry the account's password, so nothing goes to an http address or to
// a peer whose certificate does not verify.

#include "SmsWire.h"

#include <QList>
#include <QSslCertificate>
#include <QUrl>

#include <functional>

namespace sms
{

inline constexpr int kPanelTimeoutMs = 10000;
inline constexpr int kSoapTimeoutMs = 30000;

struct GatewayAddresses {
    QUrl soap, panel; // scheme, host and port; the paths are the gateways'
    QList<QSslCertificate> extraTrusted;
    int soapTimeoutMs = kSoapTimeoutMs;
    int panelTimeoutMs = kPanelTimeoutMs;
};
// From the settings file; empty addresses where none is set.
GatewayAddresses GatewayAddressesFromSettings();

// The four shared settings as a send takes them when it starts.
struct SmsSettings {
    QString userName, password, phone, gateway;
    bool complete() const;
    SmsAccount account() const { return {userName, password, gateway}; }
};

enum class Gateway { None, Soap, Panel };
Gateway GatewayOf(const QString& name);

// The Persian refusal of an address that is missing or not https; empty when the address is usable.
QString AddressRefusal(const QUrl& address);

// One exchange's outcome.
struct Exchange {
    bool ok = false; // an answer with a success status was read whole
    int status = 0;  // the HTTP status, when an answer came
    QByteArray body; // the answer, also with an error status
    QString error;   // the failure's text (never the request, which holds the password)
};

// Posts and waits (the form repaints; clicks and keys wait for the answer, under a busy cursor).
Exchange PostSoapAndWait(const GatewayAddresses& a, const QString& operation, const QByteArray& envelope);
Exchange PostPanelAndWait(const GatewayAddresses& a, const QByteArray& body);
// Posts and hands the outcome to `done` on this thread when it comes.
void PostSoap(const GatewayAddresses& a, const QString& operation, const QByteArray& envelope,
              std::function<void(const Exchange&)> done);
void PostPanel(const GatewayAddresses& a, const QByteArray& body, std::function<void(const Exchange&)> done);

// A SOAP exchange's reply for an operation: the fault's text for a fault (also under an error status),
// the transport's failure otherwise.
SoapReply ReadSoapExchange(const Exchange& e, const QString& operation, bool arrayResult);

} // namespace sms
