/*
 * Downloads one address to a file, holding the caller in a local event loop while OnChange hears
 * of the progress. WorkBegin sets the expected size, Work turns the bytes written into a
 * percentage, and WorkEnd closes at 100. FBytesToTransfer links them, 0 meaning that the size is
 * unknown. Failures leave DownloadFile as HttpDownloadError, and the destination is replaced only
 * by the final commit.
 */
#include "IdHTTPProgress.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

TIdHTTPProgress::TIdHTTPProgress(QObject* AOwner)
    : QObject(AOwner), m_network(new QNetworkAccessManager(this))
{
    // No credentials are offered to a server that asks for them: the network manager answers an
    // authentication request only through a handler, and none is connected.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TIdHTTPProgress::~TIdHTTPProgress() = default;

void TIdHTTPProgress::SetProgress(int value)
{
    // Stored before the call, so a handler reading the progress finds the new value.
    FProgress = value;
    if (OnChange)
        OnChange(this);
}

void TIdHTTPProgress::WorkBegin(qint64 total)
{
    FBytesToTransfer = total;
}

void TIdHTTPProgress::Work(qint64 count)
{
    // 512 of 2048 bytes gives 25. With an unknown size nothing is reported, and progress stays at
    // 0 until WorkEnd.
    if (FBytesToTransfer != 0)
        SetProgress(int(std::lround(double(count) / double(FBytesToTransfer) * 100.0)));
}

void TIdHTTPProgress::WorkEnd()
{
    FBytesToTransfer = 0;
    SetProgress(100);
}

void TIdHTTPProgress::DownloadFile(const QString& aFileUrl, const QString& aDestinationFile)
{
    SetProgress(0);
    FBytesToTransfer = 0;
    const QUrl url(aFileUrl, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        throw HttpDownloadError("not an http or https address: " + aFileUrl.toStdString());

    const QFileInfo destination(aDestinationFile);
    if (!QDir().mkpath(destination.absolutePath()))
        throw HttpDownloadError("the folder cannot be created: " + destination.absolutePath().toStdString());
    QSaveFile file(destination.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        throw HttpDownloadError("the file cannot be written: " + file.errorString().toStdString());

    QNetworkRequest request(url);
    // A stalled transfer is aborted by Qt, which finishes the reply and so ends the loop below.
    request.setTransferTimeout(m_readTimeout);
    QNetworkReply* reply = m_network->get(request);
    QEventLoop loop;
    bool begun = false;
    qint64 written = 0;
    QString writeError;
    // Each block is counted as it is written; the network's own progress signal is paced too coarsely
    // to follow a fast transfer. Redirects are followed inside the reply and bring no block here.
    const auto take = [&] {
        const QByteArray block = reply->readAll();
        if (block.isEmpty() || !writeError.isEmpty())
            return;
        // The size is read at the first block, when the headers have arrived; a missing length
        // reads as 0.
        if (!begun) {
            begun = true;
            const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            WorkBegin(total > 0 ? total : 0);
        }
        if (file.write(block) != block.size()) {
            // Set before abort, which can emit finished and lead back here; the test above then
            // stops any further write.
            writeError = file.errorString();
            reply->abort();
            return;
        }
        written += block.size();
        Work(written);
    };
    // With the loop as context the connection ends with this call, so the lambda cannot run after
    // the locals it refers to are gone.
    connect(reply, &QNetworkReply::readyRead, &loop, take);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would not signal again, and exec would not return.
    if (!reply->isFinished())
        loop.exec();
    // Collects what arrived with the end of the transfer; an aborted reply is closed and is
    // skipped.
    if (reply->isOpen())
        take();

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    FBytesToTransfer = 0;
    // Tested first, because the abort also sets a network error that would hide the disk's
    // message.
    if (!writeError.isEmpty()) {
        file.cancelWriting();
        throw HttpDownloadError("the file cannot be written: " + writeError.toStdString());
    }
    // The status is 0 when no response came, so that fails here too, as does a redirect that was
    // not followed.
    if (error != QNetworkReply::NoError || status < 200 || status >= 300) {
        file.cancelWriting();
        throw HttpDownloadError(
            u"the download of %1 failed (%2): %3"_s.arg(aFileUrl).arg(status).arg(errorText).toStdString());
    }
    if (!file.commit())
        throw HttpDownloadError("the file cannot be written: " + file.errorString().toStdString());
    // Reached only after the commit, so 100 means the file is in place.
    WorkEnd();
}
