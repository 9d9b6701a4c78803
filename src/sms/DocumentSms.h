#pragma once

// The party's SMS of an issued document and the SMS of a counter-sale, card or points event: the kind's
// template (Options_SMS_AutoSend) filled with the document's values, the party's name and balance and the
// company's name and phone. A document's message is sent at once (SendSingleSmS); an event's is queued in
// the year database (new_BulkSms), which nothing in this program serves: whatever sends the queue lies
// outside it.

#include "base/SmsPlaceholders.h"

#include <QVariant>

namespace sms
{

// The document number a caller passes (a number, or a text whose first number it is); 0 when none reads.
qint64 DocumentNumberOf(const QVariant& value);

// The recipient and values of the kind, as the year holds them.
struct DocumentSms {
    QString smsTemplate;
    QString mobile;
    DocumentSmsValues values;
};

// Kind 1 sale invoice, 2 purchase return, 3 money received, 4 money paid.
void SendDocumentSms(int kind, const QString& partyCode, qint64 number, const QString& name = {},
                     const QString& mobile = {});
// Kind 1 counter-sale invoice, 2 store invoice, 3 card charge, 4 card deduction, 5 and 6 their points. True
// when the message was queued.
bool BuildEventSmsText(int kind, const QString& partyCode, qint64 number, const QString& name = {},
                       const QString& mobile = {});

} // namespace sms
