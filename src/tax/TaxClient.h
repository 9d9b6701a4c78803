#pragma once

// The client of the tax-reporting middleware installed beside the database: plain HTTP with JSON replies.
// The requests carry only invoice numbers, tax ids and the year database's name; the middleware holds the
// authority's keys and signs for it, so nothing secret travels here.
//
// Each operation is one row of TaxOperations() (its method, path and query names in order); the values go
// into the query percent-encoded. A caller makes one TTaxMmemory for one exchange or a short sequence.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace tax
{

struct TaxOperation {
    QString name;
    QByteArray method; // "GET" or "POST"
    QString path;      // relative to the base address
    QStringList query; // the query's names in order
};
// The eleven operations of the middleware.
const QVector<TaxOperation>& TaxOperations();
const TaxOperation* FindTaxOperation(const QString& name);

// Where the middleware listens and which year database it is told to read.
struct TaxService {
    QString host, port;
    QString yearDb;
    int timeoutMs = 120000;
    QUrl baseUrl() const; // "http://host:port/"
};
// From the master options (VexaTaxServiceURL, VexaTaxServicePort) and the active year database.
TaxService TaxServiceFromSettings();

// The resource of an operation with its values: path "?" name=value&..., each value percent-encoded.
QString TaxResource(const TaxOperation& op, const QStringList& values);

// What the last exchange came to, for the caller that records the outcome of a send.
struct TaxExchange {
    bool reachedPeer = false; // the request went out: anything but a refused or unreachable connection
    bool failed = false;      // connection, time-out, status of 500 or more, a reply that does not read
    int status = 0;           // HTTP status; 0 without a reply
    QByteArray content;       // the reply's body
    QString responseError;    // the reply's own error text (status reason, network error)
    QString failure;          // the failure's message
};

// How the send and inquiry operations read a reply: the result and, when given, the new description.
struct TaxReply {
    int result = 0;
    bool descGiven = false;
    QString desc;
    QString failure; // empty when the reply read
};
TaxReply ReadTaxReply(const QByteArray& content);
// The party form's text of a taxpayer lookup reply (empty content: empty).
QString EconomicInformationText(const QByteArray& content, QString* failure = nullptr);

class TTaxMmemory
{
public:
    explicit TTaxMmemory(TaxService service = TaxServiceFromSettings());
    virtual ~TTaxMmemory();
    TTaxMmemory(const TTaxMmemory&) = delete;
    TTaxMmemory& operator=(const TTaxMmemory&) = delete;

    const QUrl& BaseURL() const { return m_base; }

    int SendOneFoInvoiceToServer(const QString& NuFO, int InVoiceType, QString& ResualtDesc);
    int SendOneBFoInvoiceToServer(const QString& NuBFO, const QString& RID, QString& ResualtDesc);
    int SendOneEditedFoToServer(const QString& NuFO, const QString& RID, QString& ResualtDesc);
    int SendOneDeletedFoToServer(const QString& NuFO, const QString& RID, QString& ResualtDesc);
    int SendSomeFoInvoiceToServer(const QString& ListNuFO, int InVoiceType, QString& ResualtDesc);
    int InQueryByRefNum(const QString& RefNum, QString& ResualtDesc);
    QString GetServerDate(const QString& DateKind);
    QString GetEconomicinformation(const QString& ECOText);
    QString GetFisicalinformation(); // the company's tax memory (TaxSys_ActiveMemID)
    QString GetGenerateCSR(const QString& ONCode, const QString& POName, const QString& LOName, int OKind);
    QString GetDBServerDate();

    const TaxExchange& LastExchange() const { return m_last; }
    // The text an operation answered when it failed ("Error: " ... " Error: " ...).
    QString LastFailureText() const;

private:
    // Runs one operation and waits for its reply, keeping what came in LastExchange().
    void execute(const QString& operation, const QStringList& values, const QByteArray& body = {});
    int resultOf(QString& ResualtDesc);
    QString textOf();

    TaxService m_service;
    QUrl m_base;
    TaxExchange m_last;
};

} // namespace tax
