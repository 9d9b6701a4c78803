#pragma once

// One file downloaded over HTTP or HTTPS into a local file, with its progress as a whole percentage.
// The transfer blocks the caller (a local event loop runs the network); the progress event runs on the
// caller's thread between received blocks.

#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>

class QNetworkAccessManager;

class HttpDownloadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TIdHTTPProgress : public QObject
{
    Q_OBJECT
public:
    explicit TIdHTTPProgress(QObject* AOwner = nullptr);
    ~TIdHTTPProgress() override;

    // Downloads aFileUrl (http or https) into aDestinationFile, creating its folder. The file is written
    // beside the destination and put in its place only when the whole body arrived, so a failed transfer
    // leaves an earlier file of that name as it was. Redirects are followed, never from https to http;
    // certificates are verified; 30 seconds without data end the transfer. Throws HttpDownloadError.
    void DownloadFile(const QString& aFileUrl, const QString& aDestinationFile);

    int Progress() const { return FProgress; }
    qint64 BytesToTransfer() const { return FBytesToTransfer; }
    // Called with the sender on every assignment of the progress.
    std::function<void(TIdHTTPProgress* sender)> OnChange;

    // The idle time-out (30000 ms); tests shorten it.
    void setReadTimeout(int ms) { m_readTimeout = ms; }
    int readTimeout() const { return m_readTimeout; }

private:
    void SetProgress(int value);
    void WorkBegin(qint64 total);
    void Work(qint64 count);
    void WorkEnd();

    QNetworkAccessManager* m_network = nullptr;
    int FProgress = 0;
    qint64 FBytesToTransfer = 0;
    int m_readTimeout = 30000;
};
