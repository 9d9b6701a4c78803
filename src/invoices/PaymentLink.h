#pragma once

// The payment link: one HTTPS POST to the outside payment-link service, which texts the customer a link
// to pay the invoice online. The request's keys go in a fixed order with every number as decimal text;
// the reply's "ResCod" and "Message" are read. The service's certificate is verified against the system's
// trusted roots (and a certificate file the installation names); the password is never logged.
//
// The service's address is the settings file's [PaymentLink] ServiceUrl (an "https" address; without one
// nothing is sent), CaFile an extra trusted certificate in PEM.

#include "FactorAfterIssue.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QUrl>

namespace invoices
{

struct PaymentLinkRequest {
    QString linkName, userName, password;
    Currency total, cost, tax, discount, creditBalance, debtBalance;
    QString mobile, customerName, invoiceNumber;
    bool withItems = false;
    QVector<FactorDetailItem> items; // sent only with withItems
};

// The amount to pay: the total plus an earlier debt, or less an earlier credit, those two rounded to
// whole units (halves to even); otherwise the total.
Currency PaymentLinkAmount(Currency total, Currency creditBalance, Currency debtBalance);
// The request body, UTF-8 JSON with its keys in the service's order.
QByteArray PaymentLinkBody(const PaymentLinkRequest& request);

inline constexpr const char* kPaymentLinkPath = "/api/PayLinkSend/PayLinkSend";
inline constexpr int kPaymentLinkTimeoutMs = 10000;

struct PaymentLinkService {
    QUrl address; // scheme, host and port; the path is the service's
    QList<QSslCertificate> extraTrusted;
    int timeoutMs = kPaymentLinkTimeoutMs;
};
// From the settings file; an empty address when none is set.
PaymentLinkService PaymentLinkServiceFromSettings();

struct PaymentLinkReply {
    bool sent = false; // the result code is "1"
    QString resultCode, message;
    QString error; // a failure of the exchange: the error's text; the outputs are empty then
};
// Posts the body and reads the reply, waiting with the form repainting (user input held back).
PaymentLinkReply PostPaymentLink(const PaymentLinkService& service, const QByteArray& body);

// The balances a sale's link carries (request.total set): with the box ticked the party's balance as the
// credit (mark "بس") or the debt, else none. False when a creditor's balance exceeds the total: no link.
bool SetPaymentLinkBalance(PaymentLinkRequest& request, bool ticked, const QString& mark, Currency balance);

// SendPaymentLink: builds and posts the request; a failure of the exchange is shown as
// "Error on request: \r\n" and its text, the outputs empty. True exactly when the result code is "1".
bool SendPaymentLink(const PaymentLinkService& service, const PaymentLinkRequest& request,
                     QString& resultCode, QString& message);
// The same to the service of the settings file.
bool SendPaymentLink(const PaymentLinkRequest& request, QString& resultCode, QString& message);

// The "SendPaymentLink" form operation of the proforma form and the invoice editor.
void registerPaymentLinkOperation();

} // namespace invoices
