#include "HeadOfficeQuery.h"

#include "base/Currency.h"
#include "base/DataProtection.h"
#include "core/data/MemoryConnection.h"
#include "core/data/SettingsFile.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/platform/NetUtils.h"
#include "core/ui/Dialogs.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/core/InstallationKeys.h"

#include <QHash>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

HeadOfficeQuery::HeadOfficeQuery(TMSConnection& year) : m_year(year)
{
    const HeadOfficeSettings h = ReadHeadOfficeSettings(*OpenSettingsFile());
    m_targetNamespace = h.TargetNamespace;
    m_dataNamespace = h.DataNamespace;
    m_timeoutMs = h.CallTimeoutSeconds * 1000;
    if (!m_year.connected())
        return;
    engine::ResultSet r;
    m_year.run(engine::Phase::Open, [&](engine::Connection& c) {
        r = c.query(uR"sql(
            SELECT OzCode, OzName, OzUser, OzPass, Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
        if (r.isEmpty())
            return;
        bool ok = false;
        const int code = r.value(0, u"OzCode"_s).toString().trimmed().toInt(&ok);
        if (ok && code >= std::numeric_limits<qint16>::min() && code <= std::numeric_limits<qint16>::max())
            m_identity.outletCode = qint16(code);
        m_identity.user = r.value(0, u"OzUser"_s).toString();
        // A value not sealed yet is the password itself; one that does not open sends no password, and
        // the head office's login refuses it.
        const QString stored = r.value(0, u"OzPass"_s).toString();
        try {
            m_identity.password = platform::DataProtection::isProtected(stored)
                                      ? platform::DataProtection::openForInstallation(
                                            server::core::installationSecretKey(c), stored)
                                      : stored;
        } catch (const platform::DataProtectionError&) {
            m_identity.password.clear();
        }
    });
}

bool HeadOfficeQuery::makeService(QString* failure)
{
    try {
        m_service.emplace(soap::Service::fromDescription(
            {OutletServiceURL, m_targetNamespace, m_dataNamespace, m_timeoutMs}, m_identity));
        return true;
    } catch (const soap::CallFailure& f) {
        m_service.reset();
        if (failure)
            *failure = f.message();
        return false;
    }
}

bool HeadOfficeQuery::connectionCheck(bool sayReachable)
{
    if (OutletServiceURL.isEmpty() || !IsUrlReachable(OutletServiceURL, m_timeoutMs)) {
        ShowInfoMessage(synctexts::kNotFound);
        return false;
    }
    QString failure;
    if (!m_service && !makeService(&failure)) {
        ShowInfoMessage(querytexts::kCallFailed + failure);
        return false;
    }
    const std::optional<soap::Record> server = call(request(u"ChkServer"_s), &failure);
    if (!server) {
        ShowInfoMessage(querytexts::kCallFailed + failure);
        return false;
    }
    if (server->integer(u"ChkServerResult"_s) != 1) {
        ShowInfoMessage(querytexts::kServerDown);
        return false;
    }
    if (sayReachable)
        ShowInfoMessage(querytexts::kReachable);
    const std::optional<soap::Record> login = call(request(u"ChkOzLogin"_s), &failure);
    if (!login) {
        ShowInfoMessage(querytexts::kCallFailed + failure);
        return false;
    }
    const qint64 result = login->integer(u"ChkOzLoginResult"_s);
    if (result == 1)
        return true;
    const QString refusal = OzLoginRefusalText(result, false);
    if (!refusal.isEmpty())
        ShowInfoMessage(refusal);
    return false;
}

soap::Record HeadOfficeQuery::request(const QString& operation) const
{
    if (!m_service)
        throw std::logic_error("no connection check has made the service proxy");
    return m_service->request(operation);
}

std::optional<soap::Record> HeadOfficeQuery::call(const soap::Record& request, QString* failure)
{
    if (!m_service)
        throw std::logic_error("no connection check has made the service proxy");
    try {
        return m_service->call(request);
    } catch (const soap::CallFailure& f) {
        if (failure)
            *failure = f.message();
        return std::nullopt;
    }
}

QString goodsCodeKind()
{
    return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
}

void recreateStockTable()
{
    engine::Connection& m = memoryConnection().engineConnection();
    m.exec(u"DROP TABLE IF EXISTS RepListOzKala"_s);
    m.exec(uR"sql(
        CREATE TABLE RepListOzKala (
            RID     INTEGER PRIMARY KEY AUTOINCREMENT,
            KCode   VARCHAR(30),
            Stock   MONEY,
            KName   VARCHAR(250),
            Barcode VARCHAR(50)
        ))sql"_s);
}

int appendStockRows(engine::Connection& year, const soap::Rows& rows, const QString& codeField,
                    const QString& stockField, const QString& codeKind)
{
    // One read of the goods for the whole answer: an answer of tens of thousands of rows would otherwise
    // cost as many round trips to the year database.
    struct Known {
        QString name, code;
    };
    QHash<QString, Known> goods;
    const engine::ResultSet kala = year.query(uR"sql(
        SELECT K_Code, K_Name1,
            CASE :CodeKind WHEN 'UC' THEN K_CodeUser WHEN 'FC' THEN K_CodeFani WHEN 'BC' THEN Barcode
                ELSE K_Code END AS K_UserCode
        FROM KalaId)sql"_s,
                                              {{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind}});
    goods.reserve(kala.rowCount());
    for (const engine::Row& r : kala.rows)
        goods.insert(r.value(0).toString(), {r.value(1).toString(), r.value(2).toString()});

    engine::Connection& m = memoryConnection().engineConnection();
    const qint64 first = m.scalar(u"SELECT COALESCE(MAX(RID), 0) FROM RepListOzKala"_s).toLongLong();
    QVector<engine::Row> out;
    out.reserve(qsizetype(rows.size()));
    for (const soap::Record& r : rows) {
        const QString code = r.text(codeField);
        const auto found = goods.constFind(code);
        const Currency stock = r.decimal(stockField).value_or(Currency());
        out.append({first + out.size() + 1, code, stock.raw(),
                    found == goods.constEnd() ? QString() : found->name,
                    found == goods.constEnd() ? QString() : found->code});
    }
    engine::Transaction t(m);
    m.insertRows(u"RepListOzKala"_s, {u"RID"_s, u"KCode"_s, u"Stock"_s, u"KName"_s, u"Barcode"_s}, out);
    t.commit();
    return int(out.size());
}

} // namespace outlet
