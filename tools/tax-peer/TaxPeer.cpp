#include "TaxPeer.h"

#include "LoopbackHttp.h"

#include "server/engine/Connection.h"

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace taxpeer
{

QString Request::value(const QString& name) const
{
    for (const auto& [n, v] : query)
        if (n == name)
            return v;
    return {};
}

Peer::Peer(engine::Engine* year, QObject* parent)
    : QObject(parent), m_year(year), m_server(new QTcpServer(this))
{
    economicReply =
        QStringLiteral(R"({"resultKind":1,"resultDesc":"ok","model":"{\"taxpayerType\":\"LEGAL\",)"
                       R"(\"taxpayerStatus\":\"ENABLED\",\"nameTrade\":\"بازرگانی نمونه\",)"
                       R"(\"postalcodeTaxpayer\":\"1234567890\",\"addressTaxpayer\":\"تهران\"}"})")
            .toUtf8();
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (m_server->hasPendingConnections())
            serve(m_server->nextPendingConnection());
    });
}

Peer::~Peer() = default;

bool Peer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

void Peer::close()
{
    m_server->close();
}

quint16 Peer::port() const
{
    return m_server->serverPort();
}

QList<Request> Peer::posts() const
{
    QList<Request> out;
    for (const Request& r : received)
        if (r.method == "POST")
            out << r;
    return out;
}

namespace
{

Request readRequest(const loopbackhttp::Request& raw)
{
    Request r;
    r.method = raw.method;
    r.headers = raw.headers;
    r.body = raw.body;
    const qsizetype q = raw.path.indexOf('?');
    QByteArray path = q < 0 ? raw.path : raw.path.left(q);
    if (path.startsWith('/'))
        path.remove(0, 1);
    r.path = QString::fromUtf8(path);
    r.rawQuery = q < 0 ? QByteArray() : raw.path.mid(q + 1);
    for (const QByteArray& pair : r.rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        r.query << qMakePair(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                             QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return r;
}

bool isSend(const QString& path)
{
    return path.startsWith(u"SendInVoice/SendOne"_s);
}

} // namespace

void Peer::recordLink(const Request& r)
{
    const QString db = r.value(u"yearDBName"_s);
    if (!m_year || db.isEmpty() || !m_year->databaseExists(db))
        return;
    QString kind = u"P"_s, column = u"NuFO"_s, number, ref;
    if (r.path.endsWith(u"SendOneFoInvoiceToServer"_s)) {
        number = r.value(u"NuFo"_s);
    } else if (r.path.endsWith(u"SendOneBFoInvoiceToServer"_s)) {
        column = u"NuBFO"_s;
        number = r.value(u"NuBFo"_s);
        ref = r.value(u"refrenceTaxIDForThisInVoice"_s);
    } else if (r.path.endsWith(u"SendOneEditedFoInvoiceToServer"_s)) {
        kind = u"E"_s;
        number = r.value(u"NuEditedFO"_s);
        ref = r.value(u"refrenceTaxIDForThisInVoice"_s);
    } else if (r.path.endsWith(u"SendOneDeletedFoInvoiceToServer"_s)) {
        kind = u"D"_s;
        ref = r.value(u"refrenceTaxIDForThisInVoice"_s);
    } else {
        return;
    }
    const int n = ++m_next;
    const QString uid = u"TAXID%1"_s.arg(n, 6, 10, QLatin1Char('0'));
    uids << uid;
    std::unique_ptr<engine::Connection> c = m_year->connectWithoutSession(db);
    QVariant link;
    if (!number.isEmpty())
        link = c->scalar(uR"sql(SELECT MAX(LinkId) FROM LinkNumber WHERE %1 = :N)sql"_s.arg(column),
                         {{u"N"_s, number.toLongLong()}});
    c->exec(uR"sql(
        INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid, InVoice_RefUID, SendDate, SR_RefNum, SR_Uid)
        VALUES (:L, :K, :U, :R, :D, :Ref, :S))sql"_s,
            {{u"L"_s, link.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : link},
             {u"K"_s, kind},
             {u"U"_s, uid},
             {u"R"_s, ref.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ref)},
             {u"D"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
             {u"Ref"_s, u"REF%1"_s.arg(n)},
             {u"S"_s, u"S%1"_s.arg(n)}});
}

QString Peer::documentOf(const Request& r)
{
    QStringList parts{r.path};
    for (const auto& [name, value] : r.query)
        parts << name + u'=' + value;
    return parts.join(u'&');
}

void Peer::recordInquiry(const Request& r)
{
    const QString db = r.value(u"yearDBName"_s);
    if (!m_year || db.isEmpty() || !m_year->databaseExists(db))
        return;
    std::unique_ptr<engine::Connection> c = m_year->connectWithoutSession(db);
    for (const QString& ref : r.value(u"refNum"_s).split(u',', Qt::SkipEmptyParts))
        c->exec(uR"sql(
            UPDATE LinkNumberTax SET IQ_Status = :S, IQ_Date = :D, IQ_ErrorList = :E WHERE SR_RefNum = :R)sql"_s,
                {{u"S"_s, inquiryStatus},
                 {u"D"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                 {u"E"_s, inquiryErrors.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                  : QVariant(inquiryErrors)},
                 {u"R"_s, ref.trimmed()}});
}

QByteArray Peer::answer(const Request& r, const Answer& a)
{
    if (a.body)
        return *a.body;
    if (r.path == u"api/Tools/GetServerDate"_s)
        return serverDate.toUtf8();
    if (r.path == u"api/Tools/get-Economic-information"_s)
        return economicReply;
    if (r.path == u"api/Tools/GetDBServerDate"_s)
        return "Connection To Sql Server is OK";
    if (isSend(r.path) || r.path == u"api/InQuery/InQueryByRefNum"_s)
        return R"({"resultKind":1,"resultDesc":"OK"})";
    return R"({"resultKind":0,"resultDesc":"unknown operation"})";
}

void Peer::serve(QTcpSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        const std::optional<loopbackhttp::Request> raw = loopbackhttp::parseRequest(*buffer);
        if (!raw)
            return;
        buffer->clear();
        const Request r = readRequest(*raw);
        received << r;
        // A late record of an earlier send is written when the next send comes.
        if (isSend(r.path))
            for (const Request& late : std::exchange(m_late, {}))
                recordLink(late);
        const Answer a = answers.value(r.path);
        if (refuseRepeats && isSend(r.path) && m_taken.contains(documentOf(r))) {
            const QByteArray body = repeatRefusal;
            socket->write("HTTP/1.1 200 Answer\r\nContent-Type: application/json; charset=utf-8\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
            return;
        }
        if (a.recordLink && a.status < 500) {
            if (isSend(r.path)) {
                m_taken.insert(documentOf(r));
                if (a.recordLate)
                    m_late << r;
                else
                    recordLink(r);
            } else if (r.path == u"api/InQuery/InQueryByRefNum"_s && !a.body)
                recordInquiry(r);
        }
        if (onRequest)
            onRequest(r);
        if (a.silent)
            return;
        if (a.cut) {
            socket->abort();
            return;
        }
        const QByteArray body = answer(r, a);
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " Answer\r\n" +
                                "Content-Type: application/json; charset=utf-8\r\n" +
                                "Content-Length: " + QByteArray::number(body.size()) + "\r\n" +
                                "Connection: close\r\n\r\n";
        socket->write(head + body);
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace taxpeer
