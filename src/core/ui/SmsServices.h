#pragma once

// What the SMS service and the status dialog publish for the forms of other subsystems, by name through
// the form registry (FormRegistry.h); until they are registered a call tells the user that the function
// is not available yet.

#include <QString>

// "CheckMobileNumber" (text) -> bool: an 11-character number starting "09"; an 11-character text of
// another form is reported by the service itself.
inline const QString kCheckMobileNumberOperation = QStringLiteral("CheckMobileNumber");
// "SendAlltoAllSms" (QStringList mobiles, QStringList texts of the same length) -> bool: sent.
inline const QString kSendAllToAllSmsOperation = QStringLiteral("SendAlltoAllSms");
// "GetSmsCredit" (user name, password, gateway name) -> the remaining credit as a Currency, 0 when it
// cannot be had.
inline const QString kGetSmsCreditOperation = QStringLiteral("GetSmsCredit");
// "SetSmsGetWayName" (gateway name): the service's current gateway after the settings are saved.
inline const QString kSetSmsGatewayNameOperation = QStringLiteral("SetSmsGetWayName");
// "SendSingleSmS" (mobile, text) -> bool: true when a send started, false (after the settings message)
// when nothing can be sent.
inline const QString kSendSingleSmsOperation = QStringLiteral("SendSingleSmS");
// "SendDocumentSms" (kind 1-4, party code, document number[, name, mobile]): the party's SMS of an issued
// sale invoice (1), purchase return (2), money receipt (3) or money payment (4).
inline const QString kSendDocumentSmsOperation = QStringLiteral("SendDocumentSms");
// "BuildEventSmsText" (kind 1-6, party code, number[, name, mobile]): the SMS of a counter-sale, card or
// points event, queued in the year database.
inline const QString kBuildEventSmsTextOperation = QStringLiteral("BuildEventSmsText");
