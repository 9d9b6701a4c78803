#include "PaymentLink.h"

#include "base/ErrorLog.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "outlet/soap/HttpPost.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// A JSON string literal of the text.
QByteArray jsonText(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray decimal(Currency amount)
{
    return jsonText(amount.toString());
}

QByteArray decimal(double value)
{
    return jsonText(QString::number(value, 'f', 3).remove(QRegularExpression(u"\\.?0+$"_s)));
}

// An object of its pairs in the order given.
class OrderedObject
{
public:
    OrderedObject& add(const char* key, const QByteArray& json)
    {
        if (!m_out.isEmpty())
            m_out += ',';
        m_out += jsonText(QString::fromLatin1(key)) + ':' + json;
        return *this;
    }
    QByteArray json() const { return '{' + m_out + '}'; }

private:
    QByteArray m_out;
};

} // namespace

Currency PaymentLinkAmount(Currency total, Currency creditBalance, Currency debtBalance)
{
    if (debtBalance.raw() > 0)
        return (total + debtBalance).round(0, Rounding::HalfEven);
    if (creditBalance.raw() > 0)
        return (total - creditBalance).round(0, Rounding::HalfEven);
    return total;
}

QByteArray PaymentLinkBody(const PaymentLinkRequest& r)
{
    OrderedObject o;
    o.add("op", jsonText(u"POST"_s))
        .add("UserName", jsonText(r.userName))
        .add("Password", jsonText(r.password))
        .add("PayLinkName", jsonText(r.linkName))
        .add("Amount", decimal(PaymentLinkAmount(r.total, r.creditBalance, r.debtBalance)))
        .add("MobileNo", jsonText(r.mobile))
        .add("InvoiceNo", jsonText(r.invoiceNumber))
        .add("CustomerName", jsonText(r.customerName.left(50)))
        .add("Description", jsonText(QString()));
    if (r.withItems) {
        QByteArray items = "[";
        for (int i = 0; i < r.items.size(); ++i) {
            const FactorDetailItem& item = r.items[i];
            OrderedObject line;
            line.add("Amnt", decimal(item.amount))
                .add("Value", decimal(item.value))
                .add("PrdDesc", jsonText(item.prdDesc))
                .add("Unit", jsonText(u"4"_s))
                .add("TotalDiscnt", decimal(item.discount));
            if (i > 0)
                items += ',';
            items += line.json();
        }
        items += ']';
        OrderedObject factor;
        factor.add("FactorDetailItems", items)
            .add("Cost", decimal(r.cost))
            .add("Tax", decimal(r.tax))
            .add("Discount", decimal(r.discount))
            .add("PreviousDebtBalance", decimal(r.debtBalance))
            .add("PerviousCreditBalance", decimal(r.creditBalance));
        o.add("FactorItem", factor.json());
    }
    return o.json();
}

PaymentLinkService PaymentLinkServiceFromSettings()
{
    PaymentLinkService s;
    const std::unique_ptr<QSettings> ini = OpenSettingsFile();
    const QString address = ReadIniSetting(*ini, u"PaymentLink"_s, u"ServiceUrl"_s).trimmed();
    if (!address.isEmpty())
        s.address = QUrl(address);
    const QString caFile = ReadIniSetting(*ini, u"PaymentLink"_s, u"CaFile"_s).trimmed();
    if (!caFile.isEmpty())
        s.extraTrusted = QSslCertificate::fromPath(caFile, QSsl::Pem);
    return s;
}

PaymentLinkReply PostPaymentLink(const PaymentLinkService& service, const QByteArray& body)
{
    PaymentLinkReply out;
    // Only a verified TLS exchange carries the gateway's credentials.
    if (!service.address.isValid() || service.address.scheme() != u"https"_s ||
        service.address.host().isEmpty()) {
        out.error = u"The payment-link service address is not an https address"_s;
        return out;
    }
    QUrl url = service.address;
    url.setPath(QString::fromLatin1(kPaymentLinkPath));
    const bool busy = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    // Written once: a service that read the request and dropped the line may have texted the customer
    // already, and a second link would be a second text. The form keeps painting while it waits; the
    // user's clicks and keys wait for the answer.
    const soap::HttpResult http =
        soap::requestOnce("POST", url,
                          {{"Content-Type", "application/json; charset=utf-8"},
                           {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"}},
                          body, service.timeoutMs, service.extraTrusted);
    if (busy)
        QApplication::restoreOverrideCursor();
    if (http.outcome != soap::HttpResult::Answered) {
        out.error = http.error;
        return out;
    }
    if (http.status < 200 || http.status >= 300) {
        out.error = u"HTTP status %1 %2"_s.arg(http.status).arg(QString::fromUtf8(http.reason));
        return out;
    }
    const QByteArray answer = http.body;
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(answer, &parse);
    if (parse.error != QJsonParseError::NoError || !json.isObject()) {
        out.error = u"Error parsing JSON"_s;
        return out;
    }
    const QJsonObject o = json.object();
    const auto text = [](const QJsonValue& v) {
        return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
    };
    out.resultCode = text(o.value(u"ResCod"_s));
    out.message = text(o.value(u"Message"_s));
    out.sent = out.resultCode == u"1"_s;
    return out;
}

bool SetPaymentLinkBalance(PaymentLinkRequest& r, bool ticked, const QString& mark, Currency balance)
{
    r.creditBalance = Currency();
    r.debtBalance = Currency();
    if (!ticked)
        return true;
    if (mark.trimmed() == u"بس"_s)
        r.creditBalance = balance;
    else
        r.debtBalance = balance;
    return r.creditBalance.raw() <= r.total.raw();
}

bool SendPaymentLink(const PaymentLinkRequest& request, QString& resultCode, QString& message)
{
    return SendPaymentLink(PaymentLinkServiceFromSettings(), request, resultCode, message);
}

bool SendPaymentLink(const PaymentLinkService& service, const PaymentLinkRequest& request,
                     QString& resultCode, QString& message)
{
    resultCode.clear();
    message.clear();
    const PaymentLinkReply reply = PostPaymentLink(service, PaymentLinkBody(request));
    if (!reply.error.isEmpty()) {
        // The error's text only: the request, which carries the password, is never written out.
        LogError(u"SendPaymentLink"_s, reply.error);
        ShowInfoMessage(u"Error on request: \r\n"_s + reply.error);
        return false;
    }
    resultCode = reply.resultCode;
    message = reply.message;
    return reply.sent;
}

void registerPaymentLinkOperation()
{
    // The proforma form and the invoice editor: the active gateway, the document's number, the customer's
    // name and mobile and the amount; no items and no balances.
    RegisterFormOperation(QLatin1String(kSendPaymentLinkOperation), [](const QVariantList& args) {
        if (!FDM2 || args.size() < 5 || args[0].toInt() != FDM2->PGetWayActiveID ||
            FDM2->PayLinkName.isEmpty())
            return QVariant(QVariantList{false, QString()});
        PaymentLinkRequest r;
        r.linkName = FDM2->PayLinkName;
        r.userName = FDM2->UserName;
        r.password = FDM2->Pass;
        r.invoiceNumber = args[1].toString();
        r.customerName = args[2].toString();
        r.mobile = args[3].toString();
        r.total = Currency::fromRaw(args[4].toLongLong());
        QString code, message;
        const bool sent = SendPaymentLink(r, code, message);
        return QVariant(QVariantList{sent, code});
    });
}

} // namespace invoices
