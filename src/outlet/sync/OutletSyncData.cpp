/*
 * Checks the link between an outlet and its head office and carries the single calls that the
 * exchange operations are built from. The constructor reads the address and contacts nobody;
 * ConnectToCenter then probes that address, loads the credentials, builds the proxy and asks about
 * server, login, version, date and configuration in that order. The proxy in OutletService is the
 * shared state: Request and Call throw until MakeService has filled it. Failed calls come back as
 * an empty optional with a text, which ends in the report, the exchange log or both.
 */
#include "OutletSyncData.h"

#include "base/DataProtection.h"
#include "base/SolarDate.h"
#include "core/data/SettingsFile.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM_Outlet.h"
#include "core/platform/NetUtils.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/Backup.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

void TOutletSyncReport::OnProgress(TOutletSyncData&, qint16) {}
void TOutletSyncReport::OnGoodMessage(TOutletSyncData&, const QString&) {}
void TOutletSyncReport::OnBadMessage(TOutletSyncData&, const QString&) {}
void TOutletSyncReport::Message(TOutletSyncData&, const QString&) {}

std::optional<QString> OutletDescriptionUrl(const QString& crStaticIP, const QString& crPort)
{
    // A blank address gives an optional that holds an empty string, not nullopt, so the
    // constructor can tell "nothing set" from "set but malformed".
    if (crStaticIP.trimmed().isEmpty())
        return QString();
    try {
        return OutletServiceUrlFor(crStaticIP, crPort);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

QString OzLoginRefusalText(qint64 result, bool backgroundRun)
{
    switch (result) {
    case -1:
        return u"-1:خطا در ورود کاربر به مرکز"_s;
    case -2:
        return u"-2:نام پایگاه داده در مرکز خالی می باشد"_s;
    case -3:
        return u"-3:کد شعبه تنظیم شده در مرکز وجود ندارد"_s;
    case -4:
        return u"-4:کد کاربری یا رمز ورود در سیستم مرکز تعریف نشده است"_s;
    case -5:
        return u"-5:شما در زمان تعیین شده برای دسترسی به اطلاعات مرکز قرار ندارید."_s;
    case -6:
        // The only code whose text depends on the caller: the background run's wording speaks of
        // versions that do not match, the form's of wrong connection settings at the centre.
        return backgroundRun ? u"-6:ویرایش سروس دهنده وب با سرویس دهنده پایگاه داده برابری ندارد."_s
                             : u"-6:تنظیمات اتصال در مرکز صحیح نمی باشد"_s;
    case -7:
        return u"-7:هم اکتون شعبه دیگری در حال ارتباط با مرکز است."_s;
    case -8:
        return u"-8:کد انبار مجازی در مرکز صحیح نمی باشد."_s;
    default:
        return {};
    }
}

QString ServerDateMismatchText(const QDate& today, const QString& centerDate, const QString& lineBreak)
{
    // Dashes become slashes so that one pattern reads both forms, and M and d take one or two
    // digits: 2024-03-05 and 2024/3/5 give the same day.
    const QDate center = QDate::fromString(QString(centerDate).replace(u'-', u'/'), u"yyyy/M/d"_s);
    // A date that cannot be read is shown as it was received, so an empty answer leaves the last
    // line without a date.
    const QString centerText = center.isValid() ? DateToSolarStr(center) : centerDate;
    return u"تاریخ سیستم شما با تاریخ مرکز یکسان نمی باشد و این امر باعث بروز خطا در اطلاعات شما در مرکز می گردد"_s +
           lineBreak + u"در  ابتدا باید این مشکل را مرتفع نمایید"_s + lineBreak +
           u"تاریخ سیستم شما برابر است با : "_s + DateToSolarStr(today) + lineBreak +
           u"تاریخ سیستم مرکز برابر است با : "_s + centerText;
}

namespace
{

QString joined(const QString& a, const QString& b, const QString& c)
{
    // Empty texts add nothing, and nothing stands between the others.
    return a + b + c;
}

} // namespace

TOutletSyncData::TOutletSyncData(TMSConnection& connection, TOutletSyncReport& report)
    : ProgramVersion(engine::kProgramVersion), m_connection(connection), m_report(report)
{
    // The file settings come before the connection test, so the namespaces and the time-out are
    // set even when no year database is open.
    const HeadOfficeSettings h = ReadHeadOfficeSettings(*OpenSettingsFile());
    TargetNamespace = h.TargetNamespace;
    DataNamespace = h.DataNamespace;
    CallTimeoutMs = h.CallTimeoutSeconds * 1000;
    // Leaving here keeps the address empty and m_badAddress false, which HeadOfficeNamed reads as
    // no head office at all.
    if (!m_connection.connected())
        return;
    engine::ResultSet row;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // LoadOutletOptions picks its row with the same ordering, so address and credentials come
        // from the same settings row.
        row = c.query(uR"sql(SELECT CrStaticIP, CrPort FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    });
    if (row.isEmpty())
        return;
    const std::optional<QString> url =
        OutletDescriptionUrl(row.value(0, u"CrStaticIP"_s).toString(), row.value(0, u"CrPort"_s).toString());
    if (url)
        WSDL_VexaCnt = *url;
    else
        m_badAddress = true;
}

TOutletSyncData::~TOutletSyncData() = default;

engine::Connection& TOutletSyncData::db() const
{
    return m_connection.engineConnection();
}

soap::Identity TOutletSyncData::identity() const
{
    return {FOzCode, FOzUser, FOzPass};
}

soap::Record TOutletSyncData::Request(const QString& operation) const
{
    if (!OutletService)
        throw std::logic_error("no connection check has made the service proxy");
    return OutletService->request(operation);
}

std::optional<soap::Record> TOutletSyncData::Call(const soap::Record& request, QString* failure)
{
    // A head office may take long to answer; a transaction held meanwhile would keep every other
    // workstation's writes waiting, and a rollback after the answer would undo what it confirmed.
    if (m_connection.connected() && m_connection.inTransaction())
        throw std::logic_error("a head-office call inside a transaction of the year database");
    if (!OutletService)
        throw std::logic_error("no connection check has made the service proxy");
    // Cleared before the attempt, so after a successful Call LastFailure is empty and does not
    // show the kind of an earlier failure.
    m_lastFailure.reset();
    try {
        // Only a CallFailure is turned into nullopt; any other exception passes through to the
        // caller.
        return OutletService->call(request);
    } catch (const soap::CallFailure& f) {
        m_lastFailure = f.kind();
        if (failure)
            *failure = f.message();
        return std::nullopt;
    }
}

// The caller gets nullopt with the failure already logged, so it only has to decide whether to go
// on; SendSummaryDataToCenter notes the gap and sends the next summary.
std::optional<soap::Record> TOutletSyncData::CallLogged(const soap::Record& request, const QString& logName)
{
    QString failure;
    std::optional<soap::Record> answer = Call(request, &failure);
    if (!answer)
        LogBadMessage(logName, failure, soap::parameterText(request));
    return answer;
}

void TOutletSyncData::ReportProgressStep(int count)
{
    // With nothing to process there is no step to add, and the division below would have no
    // meaning.
    if (count <= 0)
        return;
    FDoProcessed += 100.0 / count;
    // Rounds up to whole percents: three steps report 34, 67 and 100. The tiny subtraction keeps a
    // sum that drifted just above a whole number, such as 56.00000000000001, from showing 57, and
    // the cap holds 100 when more steps come than were announced.
    m_report.OnProgress(*this, qint16(std::min(100.0, std::ceil(FDoProcessed - 1e-9))));
}

void TOutletSyncData::LogBadMessage(const QString& prcName, const QString& resultDec,
                                    const QString& errParamList)
{
    // The log row is written before the report is told, so a listener that hears of the failure
    // can already find it in the log.
    m_connection.run(engine::Phase::Execute, [&](engine::Connection& c) {
        c.call(u"[Outlet].[OZLogOzAct];1"_s, {{u"PrcName"_s, prcName},
                                              {u"PrcResult"_s, u"N"_s},
                                              {u"ResultDec"_s, resultDec},
                                              {u"OzUser"_s, QString()},
                                              {u"LogDesc"_s, QString()},
                                              {u"ErrParamList"_s, errParamList}});
    });
    m_report.OnBadMessage(*this, joined(prcName, resultDec, errParamList));
}

void TOutletSyncData::LogGoodMessage(const QString& a, const QString& b, const QString& c)
{
    // Unlike a bad message, a good one writes no log row and goes to the report alone.
    m_report.OnGoodMessage(*this, joined(a, b, c));
}

bool TOutletSyncData::LoadOutletOptions()
{
    engine::ResultSet r;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        r = c.query(uR"sql(
            SELECT OzCode, OzName, OzUser, OzPass, Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    });
    // The shared way out for every kind of incomplete row: one message, then false. The members
    // are assigned only after the last check, so a refused row leaves the earlier values
    // untouched.
    const auto missing = [&] {
        m_report.Message(*this, synctexts::kSettingsMissing);
        return false;
    };
    if (r.isEmpty())
        return missing();
    // Only NULL is refused here; an empty user or store text passes, while an empty OzCode fails
    // in the number conversion below. OzName is not required.
    for (const char* column : {"OzCode", "OzUser", "OzPass", "Oz_AnbarID"})
        if (r.value(0, QString::fromLatin1(column)).isNull())
            return missing();
    bool ok = false;
    const int code = r.value(0, u"OzCode"_s).toString().trimmed().toInt(&ok);
    // FOzCode has 16 bits. Without the range test a code of 40000 would convert without error and
    // then be stored as -25536.
    if (!ok || code < std::numeric_limits<qint16>::min() || code > std::numeric_limits<qint16>::max())
        return missing();
    QString password;
    try {
        // Opened with the key this connection reads, not the one the main thread holds: the
        // background run does this on its own thread.
        // A value not sealed yet (written before the settings form sealed it) is the password itself.
        const QString stored = r.value(0, u"OzPass"_s).toString();
        password = platform::DataProtection::isProtected(stored)
                       ? platform::DataProtection::openForInstallation(
                             server::core::installationSecretKey(db()), stored)
                       : stored;
    } catch (const platform::DataProtectionError&) {
        // A password that cannot be opened with this installation's key is treated like a missing
        // setting, so the user is sent back to the settings.
        return missing();
    }
    FOzCode = qint16(code);
    FOzUser = r.value(0, u"OzUser"_s).toString();
    FOzPass = password;
    FOzAnbar = r.value(0, u"Oz_AnbarID"_s).toString();
    return true;
}

bool TOutletSyncData::ConnectToCenter()
{
    if (m_badAddress) {
        m_report.Message(*this, synctexts::kSettingsMissing);
        return false;
    }
    // No address means no head office is configured, so the check ends without a message, unlike
    // the malformed address above.
    if (WSDL_VexaCnt.isEmpty())
        return false;
    if (!IsUrlReachable(WSDL_VexaCnt, CallTimeoutMs)) {
        m_report.Message(*this, synctexts::kNotFound);
        return false;
    }
    // Must come before MakeService, which hands the code, user and password loaded here to the new
    // proxy.
    if (!LoadOutletOptions())
        return false;
    QString failure;
    if (!MakeService(&failure)) {
        m_report.Message(*this, synctexts::kServiceCallFailed + failure);
        return false;
    }

    const std::optional<soap::Record> server = Call(OutletService->request(u"ChkServer"_s), &failure);
    if (!server) {
        m_report.Message(*this, synctexts::kServiceCallFailed + failure);
        return false;
    }
    // Any answer but 1 means the service runs but the centre behind it is not available; this goes
    // to the exchange log, while a call that failed outright is shown as a message.
    if (server->integer(u"ChkServerResult"_s) != 1) {
        LogBadMessage(synctexts::kNoCenter);
        return false;
    }
    LogGoodMessage(synctexts::kConnected);

    const std::optional<soap::Record> login = Call(OutletService->request(u"ChkOzLogin"_s), &failure);
    if (!login) {
        m_report.Message(*this, synctexts::kNoConnection + failure);
        return false;
    }
    const qint64 result = login->integer(u"ChkOzLoginResult"_s);
    if (result != 1) {
        const QString refusal = OzLoginRefusalText(result, false);
        // A result without a text of its own ends the check without a message, yet still answers
        // false.
        if (!refusal.isEmpty())
            m_report.Message(*this, refusal);
        return false;
    }

    // All three run, so that the user sees every fault at once.
    const bool version = CheckServiceVer();
    const bool date = CheckServerDate();
    const bool config = ReadOutletConfig();
    if (!(version && date && config))
        return false;
    OzConnectingIsOK = true;
    return true;
}

bool TOutletSyncData::MakeService(QString* failure)
{
    try {
        // Each check builds a new proxy in place of the last one, so changed credentials take
        // effect. On failure the proxy is emptied, and a later Request throws instead of using the
        // old one.
        OutletService.emplace(soap::Service::fromDescription(
            {WSDL_VexaCnt, TargetNamespace, DataNamespace, CallTimeoutMs}, identity()));
        return true;
    } catch (const soap::CallFailure& f) {
        // The description is read here, where the original read it on its first call.
        OutletService.reset();
        if (failure)
            *failure = f.message();
        return false;
    }
}

bool TOutletSyncData::CheckServiceVer()
{
    QString failure;
    const std::optional<soap::Record> r = Call(OutletService->request(u"SrvVer"_s), &failure);
    if (!r) {
        LogBadMessage(u"CheckServiceVer"_s, failure);
        return false;
    }
    // Only the centre's answer is trimmed and lowercased, so ProgramVersion must itself be
    // lowercase and without outer spaces: " 1.2B " matches "1.2b", but a ProgramVersion of "1.2B"
    // could never match.
    if (r->text(u"SrvVerResult"_s).trimmed().toLower() != ProgramVersion) {
        m_report.Message(*this, synctexts::kVersionMismatch);
        return false;
    }
    return true;
}

bool TOutletSyncData::CheckServerDate()
{
    QString failure;
    const std::optional<soap::Record> r = Call(OutletService->request(u"GetServerDate"_s), &failure);
    if (!r) {
        LogBadMessage(u"GetServerDate"_s, failure);
        return false;
    }
    const soap::Rows& rows = r->rows(u"GetServerDateResult"_s);
    // An answer without rows leaves date and time empty; the comparison below then fails and the
    // mismatch message appears.
    CntServerDate = rows.empty() ? QString() : rows.front().text(u"SDate"_s);
    CntServerTime = rows.empty() ? QString() : rows.front().text(u"STime"_s);
    const QDate today = Today();
    // Compared as text, so the centre must send exactly yyyy-MM-dd; the message builder reads
    // looser forms, but only for display.
    if (today.toString(u"yyyy-MM-dd"_s) != CntServerDate) {
        m_report.Message(*this, ServerDateMismatchText(today, CntServerDate, u"\r\n"_s));
        return false;
    }
    return true;
}

bool TOutletSyncData::ReadOutletConfig()
{
    QString failure;
    const std::optional<soap::Record> r = Call(OutletService->request(u"GetOzConfig"_s), &failure);
    if (!r) {
        LogBadMessage(u"GetOzConfig"_s, failure);
        return false;
    }
    const soap::Rows& rows = r->rows(u"GetOzConfigResult"_s);
    // An answer without a row counts as a failure, so the check does not pass on default settings;
    // the interval and the transfer flag keep their earlier values.
    if (rows.empty()) {
        LogBadMessage(u"Error on : GetOzConfig"_s, synctexts::kConfigMissing);
        return false;
    }
    SOzAutoSyncMinute = qint32(rows.front().integer(u"OzAutoSyncMinute"_s));
    SOzCanTransData = rows.front().flag(u"OzCanTransData"_s);
    return true;
}

// Calls the proxy directly instead of through Call, so a CallFailure is thrown, not returned, and
// LastFailure is not updated. A connection check must have made the proxy first.
bool TOutletSyncData::ClearExcludeID()
{
    // A failed call reaches the caller: the announcement cannot go on from an unknown list.
    return OutletService->call(OutletService->request(u"ClearExcludeIDs"_s)).flag(u"ClearExcludeIDsResult"_s);
}

// Answers the centre's own number, or -1 when the call failed; the ids are then kept in the log
// row as its parameter text.
qint32 TOutletSyncData::AppendExcludeID(const QString& ids)
{
    soap::Record rq = OutletService->request(u"AppendExcludeIDs"_s);
    rq.setText(u"excludeIDs"_s, ids);
    QString failure;
    const std::optional<soap::Record> r = Call(rq, &failure);
    if (!r) {
        LogBadMessage(u"AppendExcludeID"_s, failure, ids);
        return -1;
    }
    return qint32(r->integer(u"AppendExcludeIDsResult"_s));
}
