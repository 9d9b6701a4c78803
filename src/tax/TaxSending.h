#pragma once

// A document goes to the tax-reporting middleware at most once. Before a request goes out, the document's
// row of our ledger (TaxSend) is claimed in a transaction of its own; the answer and its state are written in
// another. A document whose earlier outcome is unknown is settled by the middleware's own record
// (LinkNumberTax) when it has one, looked at again after the middleware answered, and sent again only when
// the user agrees; a refusal of that send again is checked against the same record, so that an acceptance
// is never written over.

#include "TaxClient.h"

#include "server/engine/Connection.h"

#include <QString>

#include <functional>

namespace tax
{

struct TaxDocument {
    QString kind;        // "FO" sale, "BFO" sales return
    qint64 number = 0;   // the invoice's number (for a cancellation, the cancelled invoice's)
    QChar operation;     // 'P' the invoice, 'E' its corrected copy, 'D' its cancellation
    qint64 copyId = 0;   // the kept copy's id (E), the draft's id under which it is kept (D), 0 (P)
    int invoiceType = 1; // a sale's tax-invoice type
    QString refUid;      // the tax id it refers to: the returned sale's (BFO), the earlier copy's (E, D)
};

enum class TaxSendOutcome {
    Accepted,    // the middleware took it now
    AlreadySent, // it had been, and nothing went out
    Refused,     // the middleware answered with another code
    Unknown,     // the request went out and no usable answer came
    Undelivered, // the middleware was not reached
    Busy,        // another workstation is sending it
    Declined,    // the user chose not to send it again
    Failed,      // our ledger could not be written; nothing went out
};

// The year database the ledger is in; the active year's by default (tests set their own).
void SetTaxYear(std::function<engine::Connection&()> year);
engine::Connection& TaxYear();
// This workstation's name in the ledger; the machine's name by default.
void SetTaxWorkstation(const QString& name);
QString TaxWorkstation();

// Sends one document, tells the user the outcome, and records it.
TaxSendOutcome SendDocumentToTaxService(const TaxDocument& doc,
                                        const TaxService& service = TaxServiceFromSettings());

// Before a document whose earlier outcome is unknown may go again: the middleware's record of it, read
// again once the middleware has answered; NoAnswer when it does not.
enum class TaxRecordLook { Found, NotFound, NoAnswer, Failed };
TaxRecordLook LookForTaxRecord(const TaxDocument& doc, const TaxService& service);

// Whether the middleware has recorded the document's request (the row that settles an unknown outcome).
bool TaxLinkRecorded(engine::Connection& year, const TaxDocument& doc);

QString TaxSentText();
QString TaxAlreadySentText();
QString TaxNoAnswerText();
QString TaxEmptyAnswerText();
QString TaxBusyText();
QString TaxUnknownNoAnswerText();
QString TaxUnknownQuestion();

} // namespace tax
