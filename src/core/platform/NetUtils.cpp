/*
 * Tells whether a connection seems to be up and whether one address replies over HTTP. The first
 * check asks Qt's network information backend and scans the local interfaces when that gives no
 * verdict. The second sends a real GET request and waits for it in a local event loop; the two
 * share no state.
 */
#include "NetUtils.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace
{

bool anyRoutableInterfaceUp()
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        // A running interface may hold nothing but a self-assigned link-local address, which does
        // not count as a connection.
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress a = entry.ip();
            if (!a.isLoopback() && !a.isLinkLocal() && !a.isNull())
                return true;
        }
    }
    return false;
}

} // namespace

bool IsInternetConnected()
{
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Online:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        // Local and Site mean that the reach ends before the internet, so they count as not
        // connected.
        case QNetworkInformation::Reachability::Site:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return anyRoutableInterfaceUp();
}

bool IsUrlReachable(const QString& address, int timeoutMs)
{
    // fromUserInput completes a bare host name with the http scheme; the check below turns away
    // other schemes, such as file.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // The loop is also the timer's context object: a timer still pending on return is dropped with
    // it and cannot touch the reply.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers silence; this one bounds the whole exchange.
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    // User input is held back while waiting, so a click cannot start the caller's action a second
    // time.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A failed connection leaves the attribute unset, which toInt turns into 0 and so into false.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status == 200 || status == 401;
}
