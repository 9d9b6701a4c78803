#include "SmsGateway.h"

#include "core/data/SettingsFile.h"

#include "outlet/soap/HttpPost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

GatewayAddresses GatewayAddressesFromSettings()
{
    GatewayAddresses a;
    const std::unique_ptr<QSettings> ini = OpenSettingsFile();
    const QString soap = ReadIniSetting(*ini, u"Sms"_s, u"SoapUrl"_s).trimmed();
    const QString panel = ReadIniSetting(*ini, u"Sms"_s, u"PanelUrl"_s).trimmed();
    if (!soap.isEmpty())
        a.soap = QUrl(soap);
    if (!panel.isEmpty())
        a.panel = QUrl(panel);
    const QString caFile = ReadIniSetting(*ini, u"Sms"_s, u"CaFile"_s).trimmed();
    if (!caFile.isEmpty())
        a.extraTrusted = QSslCertificate::fromPath(caFile, QSsl::Pem);
    return a;
}

bool SmsSettings::complete() const
{
    return !userName.isEmpty() && !password.isEmpty() && !gateway.isEmpty() && !phone.isEmpty();
}

Gateway GatewayOf(const QString& name)
{
    if (name == kSoapGatewayName)
        return Gateway::Soap;
    if (name == kPanelGatewayName)
        return Gateway::Panel;
    return Gateway::None;
}

QString AddressRefusal(const QUrl& address)
{
    if (address.isValid() && address.scheme() == u"https"_s && !address.host().isEmpty())
        return {};
    return u"نشاني امن (https) سامانه ارسال پيامک در فايل تنظيمات مشخص نشده است؛ پيامکي ارسال نشد."_s;
}

namespace
{

using Headers = QList<std::pair<QByteArray, QByteArray>>;

struct Post {
    QUrl url;
    Headers headers;
    int timeoutMs = 0;
};

QUrl withPath(const QUrl& address, const char* path)
{
    QUrl url = address;
    url.setPath(QString::fromLatin1(path));
    return url;
}

Post soapPost(const GatewayAddresses& a, const QString& operation)
{
    return {withPath(a.soap, kSoapPath),
            {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + SoapAction(operation) + '"'}},
            a.soapTimeoutMs};
}

Post panelPost(const GatewayAddresses& a)
{
    return {withPath(a.panel, kPanelPath),
            {{"Content-Type", "application/json; charset=utf-8"},
             {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"}},
            a.panelTimeoutMs};
}

Exchange outcomeOf(const soap::HttpResult& r)
{
    Exchange e;
    if (r.outcome != soap::HttpResult::Answered) {
        e.error = r.error.isEmpty() ? u"No answer from the SMS gateway"_s : r.error;
        return e;
    }
    e.status = r.status;
    e.body = r.body;
    e.ok = r.status >= 200 && r.status < 300;
    if (!e.ok)
        e.error = u"The SMS gateway answered with HTTP status %1"_s.arg(r.status);
    return e;
}

Exchange refused(const QString& text)
{
    Exchange e;
    e.error = text;
    return e;
}

// Each request is written once on a connection of its own: a cut line is a failure, never a second send
// of the same message.
void post(const Post& p, const QByteArray& body, const QList<QSslCertificate>& extraTrusted,
          std::function<void(const Exchange&)> done)
{
    soap::postOnceAsync(p.url, p.headers, body, p.timeoutMs, extraTrusted,
                        [done = std::move(done)](const soap::HttpResult& r) { done(outcomeOf(r)); });
}

Exchange postAndWait(const Post& p, const QByteArray& body, const QList<QSslCertificate>& extraTrusted)
{
    Exchange out;
    bool finished = false;
    post(p, body, extraTrusted, [&](const Exchange& e) {
        out = e;
        finished = true;
    });
    const bool busy = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    // The form keeps painting while it waits; the user's clicks and keys wait for the answer. The exchange
    // ends by itself (its answer, a cut or its time-out). Events are taken as they come rather than in a
    // nested event loop, which does not run at all once the application has been asked to quit.
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (busy)
        QApplication::restoreOverrideCursor();
    return out;
}

} // namespace

Exchange PostSoapAndWait(const GatewayAddresses& a, const QString& operation, const QByteArray& envelope)
{
    const QString refusal = AddressRefusal(a.soap);
    if (!refusal.isEmpty())
        return refused(refusal);
    return postAndWait(soapPost(a, operation), envelope, a.extraTrusted);
}

Exchange PostPanelAndWait(const GatewayAddresses& a, const QByteArray& body)
{
    const QString refusal = AddressRefusal(a.panel);
    if (!refusal.isEmpty())
        return refused(refusal);
    return postAndWait(panelPost(a), body, a.extraTrusted);
}

void PostSoap(const GatewayAddresses& a, const QString& operation, const QByteArray& envelope,
              std::function<void(const Exchange&)> done)
{
    const QString refusal = AddressRefusal(a.soap);
    if (!refusal.isEmpty()) {
        done(refused(refusal));
        return;
    }
    post(soapPost(a, operation), envelope, a.extraTrusted, std::move(done));
}

void PostPanel(const GatewayAddresses& a, const QByteArray& body, std::function<void(const Exchange&)> done)
{
    const QString refusal = AddressRefusal(a.panel);
    if (!refusal.isEmpty()) {
        done(refused(refusal));
        return;
    }
    post(panelPost(a), body, a.extraTrusted, std::move(done));
}

SoapReply ReadSoapExchange(const Exchange& e, const QString& operation, bool arrayResult)
{
    // A fault comes with status 500; its text says more than the status does.
    if (!e.body.isEmpty() && (e.ok || e.status == 500)) {
        SoapReply r = ReadSoapReply(e.body, operation, arrayResult);
        if (e.ok || r.error.startsWith(u"SOAP fault"_s))
            return r;
    }
    SoapReply r;
    r.error = e.error.isEmpty() ? u"No answer from the SMS gateway"_s : e.error;
    return r;
}

} // namespace sms
