#include "SmsGateway.h"

#include "core/data/SettingsFile.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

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

QNetworkAccessManager& manager()
{
    // One manager on the GUI thread for every exchange; it lives as long as the application.
    static QPointer<QNetworkAccessManager> m;
    if (!m)
        m = new QNetworkAccessManager(QCoreApplication::instance());
    return *m;
}

QNetworkRequest requestFor(const QUrl& address, const char* path, int timeoutMs,
                           const QList<QSslCertificate>& extraTrusted)
{
    QUrl url = address;
    url.setPath(QString::fromLatin1(path));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraTrusted.isEmpty())
        tls.addCaCertificates(extraTrusted);
    request.setSslConfiguration(tls);
    return request;
}

QNetworkRequest soapRequest(const GatewayAddresses& a, const QString& operation)
{
    QNetworkRequest r = requestFor(a.soap, kSoapPath, a.soapTimeoutMs, a.extraTrusted);
    r.setHeader(QNetworkRequest::ContentTypeHeader, u"text/xml; charset=utf-8"_s);
    r.setRawHeader("SOAPAction", '"' + SoapAction(operation) + '"');
    return r;
}

QNetworkRequest panelRequest(const GatewayAddresses& a)
{
    QNetworkRequest r = requestFor(a.panel, kPanelPath, a.panelTimeoutMs, a.extraTrusted);
    r.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json; charset=utf-8"_s);
    r.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
    return r;
}

Exchange outcomeOf(QNetworkReply* reply)
{
    Exchange e;
    e.body = reply->readAll();
    e.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    e.ok = reply->error() == QNetworkReply::NoError;
    if (!e.ok)
        e.error = reply->errorString();
    return e;
}

Exchange refused(const QString& text)
{
    Exchange e;
    e.error = text;
    return e;
}

void post(const QNetworkRequest& request, const QByteArray& body, std::function<void(const Exchange&)> done)
{
    QNetworkReply* reply = manager().post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        const Exchange e = outcomeOf(reply);
        reply->deleteLater();
        done(e);
    });
}

Exchange postAndWait(const QNetworkRequest& request, const QByteArray& body)
{
    Exchange out;
    QEventLoop wait;
    post(request, body, [&](const Exchange& e) {
        out = e;
        wait.quit();
    });
    const bool busy = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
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
    return postAndWait(soapRequest(a, operation), envelope);
}

Exchange PostPanelAndWait(const GatewayAddresses& a, const QByteArray& body)
{
    const QString refusal = AddressRefusal(a.panel);
    if (!refusal.isEmpty())
        return refused(refusal);
    return postAndWait(panelRequest(a), body);
}

void PostSoap(const GatewayAddresses& a, const QString& operation, const QByteArray& envelope,
              std::function<void(const Exchange&)> done)
{
    const QString refusal = AddressRefusal(a.soap);
    if (!refusal.isEmpty()) {
        done(refused(refusal));
        return;
    }
    post(soapRequest(a, operation), envelope, std::move(done));
}

void PostPanel(const GatewayAddresses& a, const QByteArray& body, std::function<void(const Exchange&)> done)
{
    const QString refusal = AddressRefusal(a.panel);
    if (!refusal.isEmpty()) {
        done(refused(refusal));
        return;
    }
    post(panelRequest(a), body, std::move(done));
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
