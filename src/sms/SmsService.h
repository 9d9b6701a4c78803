#pragma once

// The SMS sending service: one message or a list through the gateway the shared settings name, the
// remaining credit of an account, the mobile rule, and the log of what the SOAP gateway accepted
// (New_SendSms). Forms reach it by name through the form registry (core/ui/SmsServices.h).

#include "SmsGateway.h"

#include "base/Currency.h"

#include <QStringList>

#include <functional>

namespace engine
{
class Connection;
}

namespace sms
{

// The service's messages.
QString SettingsMissingText();
QString SingleSendFailedText(); // a single message that ended unsent
QString NoCreditText();         // a list refused for lack of credit
QString ListSendFailedText();   // a list whose send or log failed

// The four shared settings (loaded by TFDM1::GetSmsOptions) as they are now.
SmsSettings SharedSmsSettings();

// The connection the log rows and queued messages go to: the active year's, unless a test names another.
engine::Connection& SmsYear();
void SetSmsYear(std::function<engine::Connection&()> year);

// The mobile rule; an 11-character number of another beginning shows its message.
bool CheckMobileNumber(const QString& mobile);

struct SingleSendOutcome {
    bool sent = false; // the gateway took it and the log row was written
    qint64 code = 0;   // the delivery code logged
    QString error;     // why it was not sent: the failure's text, the password masked
};
using SingleSendDone = std::function<void(const SingleSendOutcome&)>;

// Starts one message on the settings' gateway and returns at once: true when a send started, false after
// the settings message (incomplete settings, an unknown gateway) or the address's refusal. The outcome
// is handled on this thread when the gateway answers: the log row (SOAP), or the failure message;
// `done`, when given, learns it afterwards.
bool SendSingleSms(const GatewayAddresses& addresses, const SmsSettings& settings, const QString& mobile,
                   const QString& text, SingleSendDone done = {});

// Sends the list (text i to mobile i) and waits: SOAP checks the credit, sends, and logs one row per
// message, all with the same date and time, in one transaction; the panel's send starts and is not
// waited for. False after its message when nothing was sent or logged.
bool SendAllToAllSms(const GatewayAddresses& addresses, const SmsSettings& settings,
                     const QStringList& mobiles, const QStringList& texts);

// The remaining credit of the account at the gateway, waited for; 0 for an unknown gateway or a failed
// query (whose failure is shown as "Error on request: " and its text).
Currency GetSmsCredit(const GatewayAddresses& addresses, const QString& userName, const QString& password,
                      const QString& gateway);

// Publishes "CheckMobileNumber" alone (the suites of forms that check numbers without sending).
void registerMobileNumberCheck();
// Publishes "CheckMobileNumber", "SendSingleSmS", "SendAlltoAllSms", "GetSmsCredit", "SetSmsGetWayName",
// "SendDocumentSms" and "BuildEventSmsText".
void registerSmsOperations();

} // namespace sms
