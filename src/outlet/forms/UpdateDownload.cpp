#include "UpdateDownload.h"

#include "base/SolarDate.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/NetUtils.h"
#include "core/ui/FormRegistry.h"
#include "server/core/Installation.h"
#include "server/engine/Backup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <sodium.h>

#include <mutex>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

#ifndef OUTLET_UPDATE_PUBLIC_KEY
#define OUTLET_UPDATE_PUBLIC_KEY ""
#endif

namespace outlet
{

namespace
{

// The updater's name in the program folder; Linux executables have no extension.
const QString kUpdaterName = u"OutletUpdater"_s;

QByteArray& testKey()
{
    static QByteArray key;
    return key;
}

} // namespace

QString updaterPath()
{
    return QDir(AppFolder).filePath(kUpdaterName);
}

QString updaterSignaturePath()
{
    return updaterPath() + u".sig"_s;
}

QString updaterVersionPath()
{
    return updaterPath() + u".ver"_s;
}

QString updaterVersion()
{
    if (!QFile::exists(updaterPath()))
        return {};
    QFile f(updaterVersionPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

QByteArray updatePublicKey()
{
    if (!testKey().isEmpty())
        return testKey();
    const QByteArray key = QByteArray::fromHex(QByteArrayLiteral(OUTLET_UPDATE_PUBLIC_KEY));
    return key.size() == crypto_sign_PUBLICKEYBYTES ? key : QByteArray();
}

void setUpdatePublicKeyForTests(const QByteArray& key)
{
    testKey() = key;
}

bool signatureChecks(const QString& file, const QString& signatureFile, const QByteArray& publicKey)
{
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return false;
    QFile f(file), s(signatureFile);
    if (!f.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly))
        return false;
    const QByteArray signature = s.readAll();
    if (signature.size() != crypto_sign_BYTES)
        return false;
    // Plain Ed25519 over the whole file, as the signing side's crypto_sign_detached makes it.
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       quint64(data.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QString programBuildDate()
{
    // __DATE__ is "Mmm dd yyyy" in the C locale.
    const QString text = QString::fromLatin1(__DATE__).simplified();
    const QDate d = QLocale::c().toDate(text, u"MMM d yyyy"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

bool internetUp()
{
    return InternetCheck ? InternetCheck() : IsInternetConnected();
}

bool urlAnswers(const QString& url)
{
    if (url.isEmpty())
        return false;
    return UrlCheck ? UrlCheck(url) : IsUrlReachable(url);
}

UpdateService::UpdateService()
{
    m_url = FDM1 ? FDM1->URLQuorelWsdl : QString();
    const auto ini = OpenSettingsFile();
    m_target = ini ? ini->value(u"Update/TargetNamespace"_s, u"http://tempuri.org/"_s).toString()
                   : u"http://tempuri.org/"_s;
    m_data = ini ? ini->value(u"Update/DataNamespace"_s,
                              u"http://schemas.datacontract.org/2004/07/QuorelReg.Service"_s)
                       .toString()
                 : u"http://schemas.datacontract.org/2004/07/QuorelReg.Service"_s;
    if (ini)
        m_timeoutMs = ReadHeadOfficeSettings(*ini).CallTimeoutSeconds * 1000;
}

soap::Service UpdateService::service()
{
    // Made afresh for each call from the description.
    return soap::Service::fromDescription({m_url, m_target, m_data, m_timeoutMs});
}

soap::Rows UpdateService::latestVersions(bool withPatch)
{
    soap::Service s = service();
    soap::Record rq = s.request(u"GetLasVer"_s);
    rq.setText(u"CurVer"_s, engine::kProgramVersion).setText(u"rDate"_s, programBuildDate());
    if (withPatch)
        rq.setInteger(u"PatchNu"_s, server::core::yearLevel());
    return s.call(rq).rows(u"GetLasVerResult"_s);
}

soap::Rows UpdateService::updaters(const QString& currentVupaVersion)
{
    soap::Service s = service();
    soap::Record rq = s.request(u"GetLstVupa"_s);
    rq.setText(u"CurVupaVer"_s, currentVupaVersion);
    return s.call(rq).rows(u"GetLstVupaResult"_s);
}

int storeVersions(QSqlDatabase store, const soap::Rows& rows)
{
    if (rows.empty())
        return 0;
    if (!store.transaction())
        throw std::runtime_error(store.lastError().text().toStdString());
    QSqlQuery q(store);
    const auto fail = [&] {
        const QString why = q.lastError().text();
        store.rollback();
        throw std::runtime_error(why.toStdString());
    };
    if (!q.exec(u" delete from UpdateVer "_s))
        fail();
    if (!q.prepare(uR"sql(
            INSERT INTO UpdateVer (DescUrl, VerName, Description, HaveNewDll, HaveNewExe, HaveNewReport,
                HaveNewScript, ParentID, Priority, rID, VerID, rDate)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql"_s))
        fail();
    for (const soap::Record& r : rows) {
        const std::optional<QDateTime> date = r.dateTime(u"rDate"_s);
        const QVariantList values{r.text(u"DescUrl"_s),
                                  r.text(u"VerName"_s),
                                  r.text(u"Description"_s),
                                  int(r.flag(u"HaveNewDll"_s)),
                                  int(r.flag(u"HaveNewExe"_s)),
                                  int(r.flag(u"HaveNewReport"_s)),
                                  int(r.flag(u"HaveNewScript"_s)),
                                  r.integer(u"ParentID"_s),
                                  r.integer(u"Priority"_s),
                                  r.integer(u"rID"_s),
                                  r.decimal(u"VerID"_s).value_or(Currency()).toString(),
                                  date ? DateToSolarStr(*date) : QString()};
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            fail();
    }
    if (!store.commit())
        fail();
    return int(rows.size());
}

QString verifiedUpdateInstaller()
{
    const QString path = updaterPath();
    if (!QFile::exists(path))
        return {};
    const QByteArray key = updatePublicKey();
    if (key.isEmpty() || !signatureChecks(path, updaterSignaturePath(), key))
        return {};
    QFile f(path);
    if (!f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser))
        return {};
    return path;
}

void registerUpdateOperations()
{
    RegisterFormOperation(u"CheckForUpdates"_s, [](const QVariantList&) -> QVariant {
        // The start-up check: the store was found open and the internet up by the main form.
        UpdateService service;
        if (!urlAnswers(service.descriptionUrl()))
            return updatetexts::kServiceDown;
        try {
            const soap::Rows rows = service.latestVersions(false);
            return FDM2 ? storeVersions(FDM2->FDConnection1(), rows) : 0;
        } catch (const soap::CallFailure& f) {
            return updatetexts::kCallFailed + f.message();
        } catch (const std::runtime_error& e) {
            return updatetexts::kCallFailed + QString::fromUtf8(e.what());
        }
    });
    RegisterFormOperation(u"VerifiedUpdateInstaller"_s,
                          [](const QVariantList&) { return QVariant(verifiedUpdateInstaller()); });
}

} // namespace outlet
