#include "Service.h"

#include "HttpPost.h"

#include "base/ErrorLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadStorage>
#include <QTimer>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

const QString kWsdlNamespace = u"http://schemas.xmlsoap.org/wsdl/"_s;
const QString kWsdlSoapNamespace = u"http://schemas.xmlsoap.org/wsdl/soap/"_s;

QNetworkAccessManager& threadManager()
{
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData()) {
        auto* m = new QNetworkAccessManager;
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        managers.setLocalData(m);
    }
    return *managers.localData();
}

QString messageFor(FailureKind kind, const QString& operation)
{
    switch (kind) {
    case FailureKind::NotDelivered:
        return u"درخواست %1 به سرور مرکزي نرسيد؛ ارتباط با سرور مرکزي برقرار نشد."_s.arg(operation);
    case FailureKind::OutcomeUnknown:
        return u"درخواست %1 به سرور مرکزي فرستاده شد ولي پاسخي نيامد؛ معلوم نيست سرور مرکزي آن را انجام داده است يا نه."_s
            .arg(operation);
    case FailureKind::HttpError:
        return u"سرور مرکزي درخواست %1 را با خطا پاسخ داد."_s.arg(operation);
    case FailureKind::SoapFault:
        return u"سرور مرکزي درخواست %1 را نپذيرفت."_s.arg(operation);
    case FailureKind::MalformedAnswer:
        return u"پاسخ سرور مرکزي به درخواست %1 خوانا نيست."_s.arg(operation);
    case FailureKind::WrongService:
        return u"نشاني تنظيم شده، سرويس سرور مرکزي اين برنامه نيست."_s;
    }
    return {};
}

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// The description, read with the thread's network manager: a GET acts on nothing, so a failure of it is
// always "not delivered".
HttpAnswer getDescription(const QString& operation, const QUrl& url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = threadManager().get(request);
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(std::max(timeoutMs, 1));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    const QString errorText = timedOut ? u"no answer within %1 ms"_s.arg(timeoutMs) : reply->errorString();
    reply->deleteLater();
    if (timedOut || answer.status == 0)
        throw CallFailure(FailureKind::NotDelivered, operation,
                          messageFor(FailureKind::NotDelivered, operation), errorText);
    return answer;
}

// Reads the description: its target namespace and the endpoint of the port.
QUrl endpointFromDescription(const QByteArray& wsdl, const QString& targetNamespace)
{
    const QString operation = u"Service.svc?wsdl"_s;
    QXmlStreamReader r(wsdl);
    if (!r.readNextStartElement() || r.namespaceUri() != kWsdlNamespace || r.name() != u"definitions"_s)
        throw CallFailure(FailureKind::MalformedAnswer, operation,
                          messageFor(FailureKind::MalformedAnswer, operation),
                          u"the description is not a WSDL 1.1 document"_s);
    const QString declared = r.attributes().value(u"targetNamespace"_s).toString();
    if (declared != targetNamespace) {
        CallFailure f(
            FailureKind::WrongService, operation,
            u"فضاي نام سرويس سرور مرکزي (%1) با فضاي نام تنظيم شده در برنامه (%2) يکسان نيست."_s.arg(
                declared, targetNamespace),
            u"target namespace %1, configured %2"_s.arg(declared, targetNamespace));
        throw f;
    }
    QString location;
    bool inService = false, inPort = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.namespaceUri() == kWsdlNamespace && r.name() == u"service"_s)
                inService = r.attributes().value(u"name"_s) == u"Service"_s;
            else if (inService && r.namespaceUri() == kWsdlNamespace && r.name() == u"port"_s)
                inPort = r.attributes().value(u"name"_s) == u"BasicHttpBinding_IService"_s;
            else if (inPort && r.namespaceUri() == kWsdlSoapNamespace && r.name() == u"address"_s)
                location = r.attributes().value(u"location"_s).toString();
        } else if (r.isEndElement()) {
            if (r.namespaceUri() == kWsdlNamespace && r.name() == u"service"_s)
                inService = false;
            else if (r.namespaceUri() == kWsdlNamespace && r.name() == u"port"_s)
                inPort = false;
        }
    }
    if (r.hasError())
        throw CallFailure(FailureKind::MalformedAnswer, operation,
                          messageFor(FailureKind::MalformedAnswer, operation), r.errorString());
    const QUrl url(location);
    if (location.isEmpty() || !url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        throw CallFailure(FailureKind::WrongService, operation,
                          messageFor(FailureKind::WrongService, operation),
                          u"no soap:address for port BasicHttpBinding_IService of service Service"_s);
    return url;
}

} // namespace

CallFailure::CallFailure(FailureKind kind, const QString& operation, const QString& message,
                         const QString& detail)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_operation(operation), m_detail(detail)
{
}

QString defaultDescriptionUrl()
{
    return u"http://127.0.0.1:%1/Service.svc?wsdl"_s.arg(kDefaultPort);
}

Service Service::fromDescription(const ServiceOptions& options, const Identity& identity)
{
    const QString url = options.descriptionUrl.isEmpty() ? defaultDescriptionUrl() : options.descriptionUrl;
    const QString operation = u"Service.svc?wsdl"_s;
    const HttpAnswer answer = getDescription(operation, QUrl(url), options.callTimeoutMs);
    if (answer.status != 200) {
        CallFailure f(FailureKind::HttpError, operation, messageFor(FailureKind::HttpError, operation),
                      u"HTTP %1"_s.arg(answer.status));
        f.httpStatus = answer.status;
        throw f;
    }
    return Service(endpointFromDescription(answer.body, options.targetNamespace), options, identity);
}

Service::Service(const QUrl& endpoint, const ServiceOptions& options, const Identity& identity)
    : m_endpoint(endpoint), m_options(options), m_identity(identity)
{
}

Record Service::request(const QString& operationName) const
{
    const Operation& op = operation(operationName);
    Record r(*op.request);
    if (op.common) {
        r.setInteger(u"OZCode"_s, m_identity.outletCode);
        r.setText(u"OzUser"_s, m_identity.user);
        r.setText(u"OzPass"_s, m_identity.password);
    }
    return r;
}

Record Service::call(const Record& request) const
{
    if (request.type().kind != RecordType::Request)
        throw std::invalid_argument("Service::call takes a request, not " +
                                    request.type().name.toStdString());
    const QString name = request.type().name;
    const Operation& op = operation(name);
    const Namespaces ns = namespaces();
    const QByteArray body = writeEnvelope(request, ns);
    const HttpResult http =
        postOnce(m_endpoint,
                 {{"Content-Type", "text/xml; charset=utf-8"},
                  {"SOAPAction", '"' + (m_options.targetNamespace + u"IService/"_s + name).toUtf8() + '"'}},
                 body, m_options.callTimeoutMs);
    if (http.outcome != HttpResult::Answered) {
        const FailureKind kind =
            http.outcome == HttpResult::NoAnswer ? FailureKind::OutcomeUnknown : FailureKind::NotDelivered;
        throw CallFailure(kind, name, messageFor(kind, name), http.error);
    }
    const HttpAnswer answer{http.status, http.body};

    Envelope envelope;
    QString readError;
    try {
        envelope = readEnvelope(
            answer.body, ns,
            [&](const QString& element) { return element == op.response->name ? op.response : nullptr; },
            ReadMode::Lenient);
    } catch (const DecodeError& e) {
        readError = QString::fromStdString(e.what());
    }
    if (envelope.fault) {
        CallFailure f(FailureKind::SoapFault, name,
                      messageFor(FailureKind::SoapFault, name) + u"\r\n"_s + envelope.fault->text,
                      envelope.fault->code + u": "_s + envelope.fault->text);
        f.httpStatus = answer.status;
        f.fault = *envelope.fault;
        throw f;
    }
    if (answer.status != 200) {
        CallFailure f(FailureKind::HttpError, name, messageFor(FailureKind::HttpError, name),
                      u"HTTP %1"_s.arg(answer.status));
        f.httpStatus = answer.status;
        throw f;
    }
    if (!envelope.body)
        throw CallFailure(FailureKind::MalformedAnswer, name, messageFor(FailureKind::MalformedAnswer, name),
                          readError);
    return std::move(*envelope.body);
}

QString parameterText(const Record& request)
{
    QStringList pairs;
    const RecordType& t = request.type();
    for (int i = 0; i < t.fields.size(); ++i) {
        const FieldDef& f = t.fields[i];
        switch (request.presenceAt(i)) {
        case Presence::Absent:
            break;
        case Presence::Nil:
            pairs << f.name + u"=nil"_s;
            break;
        case Presence::Present:
            if (f.secret)
                pairs << f.name + u"=***"_s;
            else if (f.type == FieldType::Array)
                pairs << f.name + u"=["_s + QString::number(request.rows(f.name).size()) + u" rows]"_s;
            else
                pairs << f.name + u'=' + valueText(f, request.valueAt(i));
            break;
        }
    }
    return pairs.join(u", "_s);
}

void LogCallFailure(const QString& source, const CallFailure& failure, const Record& request)
{
    LogError(source, u"%1: %2 [%3] (%4)"_s.arg(failure.operation(), failure.message(), failure.detail(),
                                               parameterText(request)));
}

} // namespace soap
