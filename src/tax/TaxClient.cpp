/*
 * Turns each call to the middleware into one HTTP request and reads the JSON or plain text that
 * comes back. An operation method hands its name and values to execute, which finds the table row,
 * builds the URL, waits for the answer and leaves the outcome in m_last. resultOf, textOf or the
 * method itself then interprets m_last, so it has to be read before the next operation replaces
 * it. Methods returning a number show a message on failure, while those returning text give the
 * failure text back in place of the answer.
 */
#include "TaxClient.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "outlet/soap/HttpPost.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tax
{

// Callers' values are matched to the query names by position, so changing the order in a row means
// changing the method that uses it. The order differs between rows: yearDBName comes last for
// SendOneFoInvoiceToServer but first for SendOneEditedFoToServer.
const QVector<TaxOperation>& TaxOperations()
{
    static const QVector<TaxOperation> ops{
        {u"SendOneFoInvoiceToServer"_s,
         "POST",
         u"SendInVoice/SendOneFoInvoiceToServer"_s,
         {u"NuFo"_s, u"InVoiceType"_s, u"yearDBName"_s}},
        {u"SendOneBFoInvoiceToServer"_s,
         "POST",
         u"SendInVoice/SendOneBFoInvoiceToServer"_s,
         {u"NuBFo"_s, u"refrenceTaxIDForThisInVoice"_s, u"yearDBName"_s}},
        {u"SendOneEditedFoToServer"_s,
         "POST",
         u"SendInVoice/SendOneEditedFoInvoiceToServer"_s,
         {u"yearDBName"_s, u"NuEditedFO"_s, u"refrenceTaxIDForThisInVoice"_s}},
        {u"SendOneDeletedFoToServer"_s,
         "POST",
         u"SendInVoice/SendOneDeletedFoInvoiceToServer"_s,
         {u"yearDBName"_s, u"DraftID_DeletedFo"_s, u"refrenceTaxIDForThisInVoice"_s}},
        {u"SendSomeFoInvoiceToServer"_s,
         "POST",
         u"SendInVoice/SendSomeFoInvoiceToServer"_s,
         {u"NuFoList"_s, u"InVoiceType"_s, u"yearDBName"_s}},
        {u"InQueryByRefNum"_s, "GET", u"api/InQuery/InQueryByRefNum"_s, {u"yearDBName"_s, u"refNum"_s}},
        {u"GetServerDate"_s, "GET", u"api/Tools/GetServerDate"_s, {u"DateKind"_s}},
        {u"GetEconomicinformation"_s,
         "GET",
         u"api/Tools/get-Economic-information"_s,
         {u"yearDBName"_s, u"economicCode"_s}},
        {u"GetFisicalinformation"_s,
         "GET",
         u"api/Tools/get-fisical-information"_s,
         {u"yearDBName"_s, u"fisicalID"_s}},
        {u"GetGenerateCSR"_s, "POST", u"api/Tools/GetGenerateCSR"_s, {}},
        {u"GetDBServerDate"_s, "GET", u"api/Tools/GetDBServerDate"_s, {}},
    };
    return ops;
}

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid until the program ends and the caller does not delete it.
const TaxOperation* FindTaxOperation(const QString& name)
{
    for (const TaxOperation& op : TaxOperations())
        if (op.name == name)
            return &op;
    return nullptr;
}

QUrl TaxService::baseUrl() const
{
    // Blanks around either setting are dropped before parsing. The closing slash gives the base a
    // root path, against which execute resolves the relative resource.
    return QUrl(u"http://"_s + host.trimmed() + u":"_s + port.trimmed() + u"/"_s);
}

TaxService TaxServiceFromSettings()
{
    TaxService s;
    // Without FDM0 the host, port and year database stay empty; only the time-out keeps its
    // default.
    if (FDM0) {
        s.host = FDM0->VexaTaxServiceURL;
        s.port = FDM0->VexaTaxServicePort;
        s.yearDb = FDM0->AcitveDbName;
    }
    return s;
}

QString TaxResource(const TaxOperation& op, const QStringList& values)
{
    QString out = op.path;
    for (qsizetype i = 0; i < op.query.size(); ++i) {
        out += (i == 0 ? u"?"_s : u"&"_s) + op.query[i] + u"="_s;
        // value(i) gives an empty string when the list is too short, so the name is still sent,
        // with nothing after "=". Values beyond the last name are ignored. For example, "12,13"
        // under NuFoList becomes NuFoList=12%2C13.
        out += QString::fromLatin1(QUrl::toPercentEncoding(values.value(i)));
    }
    return out;
}

namespace
{

// "resultKind" as a whole number: a JSON number or a numeric text.
std::optional<int> wholeNumber(const QJsonValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range is checked before the cast because converting an out-of-range double to int is
        // undefined. So 3.0 gives 3, while 2.5 gives nothing.
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX)
            return std::nullopt;
        return int(d);
    }
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

QString textOfValue(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Seventeen digits keep a long number whole: 1234567890 stays as it is, where the default six
    // digits would give 1.23457e+09.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? u"true"_s : u"false"_s;
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // Null and missing values both become empty text.
    return {};
}

// Empty content, malformed JSON and a top-level array all give nothing, so callers handle a single
// kind of refusal.
std::optional<QJsonObject> objectOf(const QByteArray& content)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(content, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    return d.object();
}

} // namespace

TaxReply ReadTaxReply(const QByteArray& content)
{
    TaxReply r;
    // An empty body is not a failure: the result is -1 with no failure text, and resultOf returns
    // it without a message.
    if (content.isEmpty()) {
        r.result = -1;
        return r;
    }
    const std::optional<QJsonObject> o = objectOf(content);
    if (!o) {
        r.failure = u"Error parsing JSON"_s;
        return r;
    }
    if (!o->contains(u"resultKind"_s)) {
        r.failure = u"The reply holds no resultKind"_s;
        return r;
    }
    const std::optional<int> kind = wholeNumber(o->value(u"resultKind"_s));
    if (!kind) {
        r.failure = u"resultKind is not a whole number"_s;
        return r;
    }
    // Stored before resultDesc is checked, so a reply holding only {"resultKind":2} comes back
    // with result 2 as well as a failure text.
    r.result = *kind;
    if (!o->contains(u"resultDesc"_s)) {
        r.failure = u"The reply holds no resultDesc"_s;
        return r;
    }
    r.descGiven = true;
    r.desc = textOfValue(o->value(u"resultDesc"_s));
    return r;
}

// `failure` is set only when JSON does not read. A readable reply that matches none of the cases
// gives empty text with `failure` untouched, so empty text alone does not mean an error.
QString EconomicInformationText(const QByteArray& content, QString* failure)
{
    if (content.isEmpty())
        return {};
    const std::optional<QJsonObject> o = objectOf(content);
    if (!o) {
        if (failure)
            *failure = u"Error parsing JSON"_s;
        return {};
    }
    const QString kind = textOfValue(o->value(u"resultKind"_s));
    const QString desc = textOfValue(o->value(u"resultDesc"_s));
    if (kind.trimmed() == u"1"_s) {
        const QJsonValue mv = o->value(u"model"_s);
        // The model may come as a nested object or as JSON text inside a string. Any other kind
        // turns into an empty string, which objectOf refuses.
        std::optional<QJsonObject> model =
            mv.isObject() ? std::optional(mv.toObject()) : objectOf(mv.toString().toUtf8());
        if (!model) {
            if (failure)
                *failure = u"Error parsing JSON"_s;
            return {};
        }
        const QString type = textOfValue(model->value(u"taxpayerType"_s));
        const QString status = textOfValue(model->value(u"taxpayerStatus"_s));
        // An unlisted type or status leaves its label in the text with nothing after it.
        const QString typeText = type == u"LEGAL"_s ? u"حقوقی"_s : type == u"REAL"_s ? u"حقیقی"_s : QString();
        const QString statusText = status == u"ENABLED"_s ? u"فعال"_s : QString();
        return u" نام :"_s + textOfValue(model->value(u"nameTrade"_s)) + u"\r"_s + u" نوع :"_s + typeText +
               u"\r"_s + u" وضعیت :"_s + statusText + u"\r"_s + u" کد پستی :"_s +
               textOfValue(model->value(u"postalcodeTaxpayer"_s)) + u"\r"_s + u" آدرس :"_s +
               textOfValue(model->value(u"addressTaxpayer"_s));
    }
    // Reached only when resultKind is not 1. The phrases are matched letter for letter, odd
    // spelling included.
    if (desc.contains(u"unKown Error"_s))
        return u"خطای عدم ارتباط"_s + desc;
    if (desc.contains(u"This Fisical ID "_s))
        return u"کد اقتصادی وارد شده صحیح نمی باشد"_s;
    return {};
}

// m_base is built from the member, not from the parameter that was just moved from. This relies on
// m_service being declared before m_base.
TTaxMmemory::TTaxMmemory(TaxService service) : m_service(std::move(service)), m_base(m_service.baseUrl()) {}

TTaxMmemory::~TTaxMmemory() = default;

void TTaxMmemory::execute(const QString& operation, const QStringList& values, const QByteArray& body)
{
    // Clears the previous outcome, so an old failure or body cannot be taken for this exchange's.
    m_last = {};
    const TaxOperation* op = FindTaxOperation(operation);
    // Names come from this class's own methods, and each must match a row of the table exactly.
    Q_ASSERT(op);
    const QUrl url = m_base.resolved(QUrl(TaxResource(*op, values), QUrl::StrictMode));
    // Override cursors exist only in a GUI application, so under a plain QCoreApplication both
    // cursor calls are skipped. They stack, so the set below needs exactly one restore.
    const bool busy = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    // Written once on a connection of its own: a middleware that read a send and then dropped the line may
    // have sent the invoice, and only the ledger decides whether it goes again. The form keeps painting
    // while it waits; the user's clicks and keys wait for the answer.
    const soap::HttpResult http = soap::requestOnce(
        op->method, url,
        {{"Accept", "application/json"}, {"Accept-Charset", "UTF-8"}, {"Content-Type", "application/json"}},
        body, m_service.timeoutMs);
    if (busy)
        QApplication::restoreOverrideCursor();

    switch (http.outcome) {
    case soap::HttpResult::Answered:
        m_last.reachedPeer = true;
        m_last.status = http.status;
        m_last.content = http.body;
        // Statuses below 500 are not failures here. A 404 leaves `failed` false, and its body goes
        // on to be read like any other reply.
        if (http.status >= 500) {
            m_last.failed = true;
            m_last.responseError = QString::fromUtf8(http.reason);
            m_last.failure = u"HTTP status %1"_s.arg(http.status);
        }
        break;
    case soap::HttpResult::NotWritten:
        // Refused or unreachable: nothing reached the middleware.
        m_last.failed = true;
        m_last.failure = http.error;
        m_last.responseError = http.error;
        break;
    case soap::HttpResult::NoAnswer:
        // Written, then cut or timed out: the middleware may have read it.
        m_last.failed = true;
        m_last.reachedPeer = true;
        m_last.responseError = http.error;
        // The division is whole: the default 120000 ms is reported as 120 s.
        m_last.failure = http.timedOut
                             ? u"The middleware did not answer within %1 s"_s.arg(m_service.timeoutMs / 1000)
                             : http.error;
        break;
    }
}

// A 503 with the reason "Service Unavailable" reads "Error: Service Unavailable Error: HTTP status
// 503". When the reply merely did not parse, the first part is empty.
QString TTaxMmemory::LastFailureText() const
{
    return u"Error: "_s + m_last.responseError + u" Error: "_s + m_last.failure;
}

// ResualtDesc changes only when the reply read and held a description; otherwise the caller's text
// stays as it was.
int TTaxMmemory::resultOf(QString& ResualtDesc)
{
    if (!m_last.failed) {
        const TaxReply r = ReadTaxReply(m_last.content);
        if (r.failure.isEmpty()) {
            if (r.descGiven)
                ResualtDesc = r.desc;
            return r.result;
        }
        // The exchange itself succeeded, so the failure is recorded afterwards for LastExchange().
        // reachedPeer stays true, which tells the caller that the request did go out.
        m_last.failed = true;
        m_last.failure = r.failure;
        ShowInfoMessage(LastFailureText());
        return r.result; // the resultKind when only resultDesc was missing, else 0
    }
    ShowInfoMessage(LastFailureText());
    return 0;
}

// Failure text and answer share one return value; LastExchange().failed tells them apart.
QString TTaxMmemory::textOf()
{
    if (m_last.failed)
        return LastFailureText();
    return QString::fromUtf8(m_last.content);
}

int TTaxMmemory::SendOneFoInvoiceToServer(const QString& NuFO, int InVoiceType, QString& ResualtDesc)
{
    execute(u"SendOneFoInvoiceToServer"_s, {NuFO, QString::number(InVoiceType), m_service.yearDb});
    return resultOf(ResualtDesc);
}

int TTaxMmemory::SendOneBFoInvoiceToServer(const QString& NuBFO, const QString& RID, QString& ResualtDesc)
{
    execute(u"SendOneBFoInvoiceToServer"_s, {NuBFO, RID, m_service.yearDb});
    return resultOf(ResualtDesc);
}

int TTaxMmemory::SendOneEditedFoToServer(const QString& NuFO, const QString& RID, QString& ResualtDesc)
{
    execute(u"SendOneEditedFoToServer"_s, {m_service.yearDb, NuFO, RID});
    return resultOf(ResualtDesc);
}

int TTaxMmemory::SendOneDeletedFoToServer(const QString& NuFO, const QString& RID, QString& ResualtDesc)
{
    execute(u"SendOneDeletedFoToServer"_s, {m_service.yearDb, NuFO, RID});
    return resultOf(ResualtDesc);
}

int TTaxMmemory::SendSomeFoInvoiceToServer(const QString& ListNuFO, int InVoiceType, QString& ResualtDesc)
{
    execute(u"SendSomeFoInvoiceToServer"_s, {ListNuFO, QString::number(InVoiceType), m_service.yearDb});
    return resultOf(ResualtDesc);
}

int TTaxMmemory::InQueryByRefNum(const QString& RefNum, QString& ResualtDesc)
{
    execute(u"InQueryByRefNum"_s, {m_service.yearDb, RefNum});
    return resultOf(ResualtDesc);
}

QString TTaxMmemory::GetServerDate(const QString& /*DateKind: the middleware is always asked for the date*/)
{
    execute(u"GetServerDate"_s, {u"date"_s});
    return textOf();
}

QString TTaxMmemory::GetEconomicinformation(const QString& ECOText)
{
    execute(u"GetEconomicinformation"_s, {m_service.yearDb, ECOText});
    if (m_last.failed)
        return LastFailureText();
    QString failure;
    const QString text = EconomicInformationText(m_last.content, &failure);
    // Marks the exchange failed, as resultOf does, so LastExchange() also covers a reply that
    // arrived but did not read.
    if (!failure.isEmpty()) {
        m_last.failed = true;
        m_last.failure = failure;
        return LastFailureText();
    }
    return text;
}

QString TTaxMmemory::GetFisicalinformation()
{
    execute(u"GetFisicalinformation"_s, {m_service.yearDb, CoOptions.TaxSys_ActiveMemID});
    if (m_last.failed)
        return LastFailureText();
    if (m_last.content.isEmpty())
        return {};
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(m_last.content, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        m_last.failed = true;
        m_last.failure = u"Error parsing JSON"_s;
        return LastFailureText();
    }
    // The kind is passed on as text without checking that it is a number; a reply lacking it gives
    // an empty string.
    return textOfValue(d.object().value(u"resultKind"_s));
}

QString TTaxMmemory::GetGenerateCSR(const QString& ONCode, const QString& POName, const QString& LOName,
                                    int OKind)
{
    // Written by hand: the middleware reads the keys in this order, and a JSON object would sort them.
    const auto str = [](const QString& s) {
        // Serializing a one-element array lets Qt do the quoting and escaping, and removing the
        // two brackets leaves the JSON string: a"b becomes ["a\"b"] and then "a\"b".
        QByteArray q = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
        return q.mid(1, q.size() - 2);
    };
    const QByteArray body = "{\"organeName_Per\":" + str(POName) + ",\"organName_En\":" + str(LOName) +
                            ",\"nationalCode\":" + str(ONCode) + ",\"orgenDesc1\":\"\",\"orgenDesc2\":\"\"" +
                            ",\"organKind\":" + QByteArray::number(OKind) + "}";
    // The row has no query names, so all the data travels in the body. The other operations send
    // an empty one.
    execute(u"GetGenerateCSR"_s, {}, body);
    return textOf();
}

QString TTaxMmemory::GetDBServerDate()
{
    execute(u"GetDBServerDate"_s, {});
    if (m_last.failed)
        return LastFailureText();
    // The reply is searched as plain text, not parsed. A body holding neither phrase gives empty
    // text, although the exchange is not marked failed.
    const QString content = QString::fromUtf8(m_last.content);
    if (content.contains(u"Error In Connecting To Sql Server"_s))
        return u"خطا در ارتباط با پایگا داده\r"_s + content;
    if (content.contains(u"Connection To Sql Server is OK"_s))
        return u"ارتباط با پایگاه بدرستی برقرار شد.\r"_s + content;
    return {};
}

} // namespace tax
