#include "SettingsFile.h"

#include "UDM0.h"
#include "core/platform/DataProtection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

const QString kSystemFileName = QStringLiteral("wini.ini");

// The stored key name "Section/Key" as the file spells it, matched without regard to case.
QString storedKey(const QSettings& ini, const QString& section, const QString& key)
{
    const QString wanted = section + QLatin1Char('/') + key;
    for (const QString& k : ini.allKeys())
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

QString asText(const QVariant& v)
{
    // INI syntax splits an unquoted value at commas; the value meant is the whole text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

int asInteger(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString processEditionName()
{
    if (!EditionName.isEmpty())
        return EditionName;
    const QStringList args = QCoreApplication::arguments();
    return EditionNameFromPath(args.isEmpty() ? QCoreApplication::applicationFilePath() : args.first());
}

} // namespace

QString SystemSettingsFolder()
{
    const QString overridden = qEnvironmentVariable("OUTLET_SYSTEM_FOLDER");
    return overridden.isEmpty() ? QStringLiteral("/etc/outlet") : overridden;
}

QString SettingsFileLocation(const QString& systemFolder, const QString& appFolder,
                             const QString& editionName)
{
    if (!systemFolder.isEmpty()) {
        const QString system = QDir(systemFolder).filePath(kSystemFileName);
        if (QFileInfo(system).isFile())
            return system;
    }
    const QDir app(appFolder);
    const QString upper = app.filePath(editionName + QStringLiteral(".INI"));
    if (QFileInfo(upper).isFile())
        return upper;
    return app.filePath(editionName + QStringLiteral(".ini"));
}

QString SettingsFileLocation()
{
    return SettingsFileLocation(SystemSettingsFolder(), AppFolder.isEmpty() ? QDir::currentPath() : AppFolder,
                                processEditionName());
}

std::unique_ptr<QSettings> OpenSettingsFile()
{
    return std::make_unique<QSettings>(SettingsFileLocation(), QSettings::IniFormat);
}

bool HasIniSetting(const QSettings& ini, const QString& section, const QString& key)
{
    return !storedKey(ini, section, key).isEmpty();
}

QString ReadIniSetting(const QSettings& ini, const QString& section, const QString& key,
                       const QString& absent)
{
    const QString k = storedKey(ini, section, key);
    return k.isEmpty() ? absent : asText(ini.value(k));
}

QString SettingsKeyFile(const QSettings& ini)
{
    const QFileInfo file(ini.fileName());
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".key"));
}

QString ReadProtectedIniSetting(const QSettings& ini, const QString& section, const QString& key,
                                const QString& absent)
{
    const QString k = storedKey(ini, section, key);
    if (k.isEmpty())
        return absent;
    return platform::DataProtection(SettingsKeyFile(ini)).unprotect(asText(ini.value(k)));
}

void WriteProtectedIniSetting(QSettings& ini, const QString& section, const QString& key,
                              const QString& secret)
{
    const QString existing = storedKey(ini, section, key);
    ini.setValue(existing.isEmpty() ? section + QLatin1Char('/') + key : existing,
                 platform::DataProtection(SettingsKeyFile(ini)).protect(secret));
}

ProviderKindEnum ProviderKindFor(const QString& provider)
{
    if (provider == u"1")
        return prNativeClient;
    if (provider == u"2")
        return prSQL;
    return prAuto;
}

QString DefaultServerName(const QString& serverKind, const QString& computerName)
{
    static const QHash<QString, QString> instances = {
        {QStringLiteral("2000"), QStringLiteral("\\VEXALOOM")},
        {QStringLiteral("2008"), QStringLiteral("\\VEXA_2008")},
        {QStringLiteral("2012"), QStringLiteral("\\VEXA_2012")},
        {QStringLiteral("2014"), QStringLiteral("\\VEXA_2014")},
        {QStringLiteral("2016"), QStringLiteral("\\VEXA_2016")},
    };
    const auto it = instances.constFind(serverKind);
    return it == instances.constEnd() ? QString() : computerName + *it;
}

QString DefaultServerPort(const QString& engine)
{
    return engine.compare(wini::EnginePostgres, Qt::CaseInsensitive) == 0 ? QStringLiteral("5432")
                                                                          : QStringLiteral("1433");
}

ServerSettings ReadServerSettings(const QSettings& ini, const QString& computerName, const QString& appFolder)
{
    using namespace wini;
    ServerSettings s;
    s.ServerKind = ReadIniSetting(ini, Server, ServerKind, QStringLiteral("2000"));
    s.ServerName = ReadIniSetting(ini, Server, ServerName, DefaultServerName(s.ServerKind, computerName));
    s.Authentication = ReadIniSetting(ini, Server, Authentication, AuServer);
    s.Engine = ReadIniSetting(ini, Server, Engine, EngineSqlite);
    s.ServerPort = ReadIniSetting(ini, Server, ServerPort, DefaultServerPort(s.Engine));
    s.Provider = ReadIniSetting(ini, Server, Provider, QStringLiteral("0"));
    if (s.Authentication == AuServer) {
        s.UserName = ReadIniSetting(ini, Server, UserName);
        s.Password = ReadProtectedIniSetting(ini, Server, Password);
        if (s.Password.isEmpty())
            s.Password = ReadProtectedIniSetting(ini, Server, DefaultPassword);
    }
    const QString folder = ReadIniSetting(ini, Server, DataFolder);
    s.DataFolder = QDir(appFolder).absoluteFilePath(folder.isEmpty() ? QStringLiteral("Data") : folder);
    s.Database = ReadIniSetting(ini, Server, Database);
    if (s.Database.isEmpty())
        s.Database = QStringLiteral("outlet");
    return s;
}

MifareSettings ReadMifareSettings(const QSettings& ini)
{
    const QString section = QStringLiteral("Mifare");
    MifareSettings m;
    m.DKind = ReadIniSetting(ini, section, QStringLiteral("DKind"), m.DKind);
    m.DPort = ReadIniSetting(ini, section, QStringLiteral("DPort"), m.DPort);
    m.BRate = asInteger(ReadIniSetting(ini, section, QStringLiteral("BRate"), QStringLiteral("0")));
    m.DAddr = asInteger(ReadIniSetting(ini, section, QStringLiteral("DAddr"), QStringLiteral("0")));
    return m;
}

CounterSaleDeviceSettings ReadCounterSaleDeviceSettings(const QSettings& ini)
{
    CounterSaleDeviceSettings d;
    d.PosPrinter = ReadIniSetting(ini, QStringLiteral("Print"), QStringLiteral("PosPrinter"));
    d.ZavarPort = ReadIniSetting(ini, QStringLiteral("Zavar"), QStringLiteral("MPort"), d.ZavarPort);
    d.IRKishSerialNu = ReadIniSetting(ini, QStringLiteral("IRKish"), QStringLiteral("SerialNu"));
    d.IRKishAcceptorID = ReadIniSetting(ini, QStringLiteral("IRKish"), QStringLiteral("AcceptorID"));
    d.IRKishTerminalID = ReadIniSetting(ini, QStringLiteral("IRKish"), QStringLiteral("TerminalID"));
    return d;
}

DibalSettings ReadDibalSettings(const QSettings& ini, const QString& computerName, const QString& masterUser,
                                const QString& masterPassword)
{
    const QString section = QStringLiteral("Dibal");
    DibalSettings d;
    d.ServerName = ReadIniSetting(ini, section, QStringLiteral("ServerName"));
    if (d.ServerName.isEmpty())
        d.ServerName = computerName;
    d.DataBase = ReadIniSetting(ini, section, QStringLiteral("DataBase"));
    if (d.DataBase.isEmpty())
        d.DataBase = QStringLiteral("OnlineSales");
    d.User = ReadIniSetting(ini, section, QStringLiteral("User"), masterUser);
    d.Pass = ReadProtectedIniSetting(ini, section, QStringLiteral("Pass"), masterPassword);
    d.DBKind = ReadIniSetting(ini, section, QStringLiteral("DBKind"), QStringLiteral("2000"));
    return d;
}
