#include "OutletFormCommon.h"

#include "base/DataProtection.h"
#include "core/data/SettingsFile.h"
#include "core/data/StoredSecrets.h"
#include "stock/StockCommon.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

std::optional<qint16> outletCodeOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(n);
}

OutletAccount readOutletAccount()
{
    OutletAccount a;
    const engine::ResultSet r = stock::yearRows(
        uR"sql(SELECT OzCode, OzName, OzUser, OzPass, Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    if (r.isEmpty())
        return a;
    a.hasRow = true;
    const std::optional<qint16> code = outletCodeOf(r.value(0, u"OzCode"_s).toString());
    a.codeOk = code.has_value();
    a.code = code.value_or(0);
    a.name = r.value(0, u"OzName"_s).toString();
    a.user = r.value(0, u"OzUser"_s).toString();
    a.warehouse = r.value(0, u"Oz_AnbarID"_s).toString();
    const QString stored = r.value(0, u"OzPass"_s).toString();
    a.password = platform::DataProtection::isProtected(stored) ? OpenedDatabaseSecret(stored) : stored;
    return a;
}

std::optional<QList<int>> addressGroups(const QString& typed)
{
    QString bare = typed;
    bare.remove(u'.').remove(u' ').remove(u'_');
    if (bare.isEmpty())
        return QList<int>();
    const QStringList parts = typed.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    QList<int> groups;
    for (QString p : parts) {
        p.remove(u' ').remove(u'_');
        if (p.isEmpty() || p.size() > 3)
            return std::nullopt;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int n = p.toInt();
        if (n > 255)
            return std::nullopt;
        groups << n;
    }
    return groups;
}

QString paddedAddress(const QList<int>& groups)
{
    QStringList t;
    for (int g : groups)
        t << QString::number(g).rightJustified(3, u'0');
    return t.join(u'.');
}

QString descriptionUrlOf(const QList<int>& groups, const QString& port)
{
    QStringList t;
    for (int g : groups)
        t << QString::number(g);
    const QString p = port.trimmed().isEmpty() ? u"80"_s : port.trimmed();
    return u"http://%1:%2/Service.svc?wsdl"_s.arg(t.join(u'.'), p);
}

soap::Service makeHeadOfficeProxy(const QString& descriptionUrl, const soap::Identity& identity)
{
    const HeadOfficeSettings h = ReadHeadOfficeSettings(*OpenSettingsFile());
    return soap::Service::fromDescription(
        {descriptionUrl, h.TargetNamespace, h.DataNamespace, h.CallTimeoutSeconds * 1000}, identity);
}

} // namespace outlet
