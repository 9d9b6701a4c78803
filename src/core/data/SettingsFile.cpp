/*
 * Finds the workstation's INI file and turns its sections into settings structs with defaults
 * filled in. Reads go through storedKey, which finds the file's own spelling of a key, so the Read
 * functions for the sections share one rule for case and absence. Passwords take the protected
 * path, whose key file is derived from the INI file's own location. A caller opens the file with
 * OpenSettingsFile and passes the same QSettings to the readers.
 */
#include "SettingsFile.h"

#include "UDM0.h"
#include "base/DataProtection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kSystemFileName = u"wini.ini"_s;

// The stored key name "Section/Key" as the file spells it, matched without regard to case.
QString storedKey(const QSettings& ini, const QString& section, const QString& key)
{
    // An IniFormat QSettings can treat key case as significant, depending on the platform, so the
    // keys are scanned instead of asked for directly. An empty result means absent; if two
    // spellings exist, the first listed wins.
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
    // Text that is not a whole number, or does not fit an int, reads as 0.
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
    return overridden.isEmpty() ? u"/etc/outlet"_s : overridden;
}

QString SettingsFileLocation(const QString& systemFolder, const QString& appFolder,
                             const QString& editionName)
{
    // isFile rather than a mere existence test keeps a folder named wini.ini from being taken as
    // the settings.
    if (!systemFolder.isEmpty()) {
        const QString system = QDir(systemFolder).filePath(kSystemFileName);
        if (QFileInfo(system).isFile())
            return system;
    }
    const QDir app(appFolder);
    // On a case-sensitive file system .INI and .ini are different files, so the upper-case one is
    // looked for first. The lower-case path is returned unchecked, since the file may not exist
    // yet.
    const QString upper = app.filePath(editionName + u".INI"_s);
    if (QFileInfo(upper).isFile())
        return upper;
    return app.filePath(editionName + u".ini"_s);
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
    // Absence is judged by the key, not the value: "Port=" yields an empty text, not the default.
    const QString k = storedKey(ini, section, key);
    return k.isEmpty() ? absent : asText(ini.value(k));
}

QString SettingsKeyFile(const QSettings& ini)
{
    const QFileInfo file(ini.fileName());
    // completeBaseName drops only the last extension, so "shop.v2.ini" pairs with "shop.v2.key" in
    // the same folder. Moving or renaming the INI file without its key file separates protected
    // values from their key.
    return file.absoluteDir().filePath(file.completeBaseName() + u".key"_s);
}

QString ReadProtectedIniSetting(const QSettings& ini, const QString& section, const QString& key,
                                const QString& absent)
{
    const QString k = storedKey(ini, section, key);
    // The fallback is returned as given and never goes through unprotect, so callers pass it in
    // plain form.
    if (k.isEmpty())
        return absent;
    return platform::DataProtection(SettingsKeyFile(ini)).unprotect(asText(ini.value(k)));
}

void WriteProtectedIniSetting(QSettings& ini, const QString& section, const QString& key,
                              const QString& secret)
{
    // Writing under the spelling already in the file replaces that entry; a second one differing
    // only in case would leave the reader to pick whichever is listed first.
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
        {u"2000"_s, u"\\VEXALOOM"_s},  {u"2008"_s, u"\\VEXA_2008"_s}, {u"2012"_s, u"\\VEXA_2012"_s},
        {u"2014"_s, u"\\VEXA_2014"_s}, {u"2016"_s, u"\\VEXA_2016"_s},
    };
    // Kind "2008" on computer PC1 gives "PC1\VEXA_2008".
    const auto it = instances.constFind(serverKind);
    return it == instances.constEnd() ? QString() : computerName + *it;
}

QString DefaultServerPort(const QString& engine)
{
    return engine.compare(wini::EnginePostgres, Qt::CaseInsensitive) == 0 ? u"5432"_s : u"1433"_s;
}

ServerSettings ReadServerSettings(const QSettings& ini, const QString& computerName, const QString& appFolder)
{
    using namespace wini;
    ServerSettings s;
    // The order of reading matters: ServerKind must be known before the default of ServerName is
    // worked out, and Engine before that of ServerPort.
    s.ServerKind = ReadIniSetting(ini, Server, ServerKind, u"2000"_s);
    s.ServerName = ReadIniSetting(ini, Server, ServerName, DefaultServerName(s.ServerKind, computerName));
    s.Authentication = ReadIniSetting(ini, Server, Authentication, AuServer);
    s.Engine = ReadIniSetting(ini, Server, Engine, EngineSqlite);
    s.ServerPort = ReadIniSetting(ini, Server, ServerPort, DefaultServerPort(s.Engine));
    s.Provider = ReadIniSetting(ini, Server, Provider, u"0"_s);
    // The value is compared with its case, unlike key names. With any other authentication the
    // user name and password stay empty and no protected value is opened.
    if (s.Authentication == AuServer) {
        s.UserName = ReadIniSetting(ini, Server, UserName);
        s.Password = ReadProtectedIniSetting(ini, Server, Password);
        if (s.Password.isEmpty())
            s.Password = ReadProtectedIniSetting(ini, Server, DefaultPassword);
    }
    const QString folder = ReadIniSetting(ini, Server, DataFolder);
    // With an appFolder of /opt/outlet, "db" becomes /opt/outlet/db, while an absolute folder is
    // kept as it is.
    s.DataFolder = QDir(appFolder).absoluteFilePath(folder.isEmpty() ? u"Data"_s : folder);
    s.Database = ReadIniSetting(ini, Server, Database);
    // An empty Database entry counts as absent, which the default argument of ReadIniSetting would
    // not achieve.
    if (s.Database.isEmpty())
        s.Database = u"outlet"_s;
    return s;
}

MifareSettings ReadMifareSettings(const QSettings& ini)
{
    const QString section = u"Mifare"_s;
    MifareSettings m;
    // The struct's own initial values serve as the defaults, so they are changed in the header.
    m.DKind = ReadIniSetting(ini, section, u"DKind"_s, m.DKind);
    m.DPort = ReadIniSetting(ini, section, u"DPort"_s, m.DPort);
    m.BRate = asInteger(ReadIniSetting(ini, section, u"BRate"_s, u"0"_s));
    m.DAddr = asInteger(ReadIniSetting(ini, section, u"DAddr"_s, u"0"_s));
    return m;
}

CounterSaleDeviceSettings ReadCounterSaleDeviceSettings(const QSettings& ini)
{
    CounterSaleDeviceSettings d;
    d.PosPrinter = ReadIniSetting(ini, u"Print"_s, u"PosPrinter"_s);
    d.ZavarPort = ReadIniSetting(ini, u"Zavar"_s, u"MPort"_s, d.ZavarPort);
    d.IRKishSerialNu = ReadIniSetting(ini, u"IRKish"_s, u"SerialNu"_s);
    d.IRKishAcceptorID = ReadIniSetting(ini, u"IRKish"_s, u"AcceptorID"_s);
    d.IRKishTerminalID = ReadIniSetting(ini, u"IRKish"_s, u"TerminalID"_s);
    return d;
}

HeadOfficeSettings ReadHeadOfficeSettings(const QSettings& ini)
{
    const QString section = u"HeadOffice"_s;
    HeadOfficeSettings h;
    h.TargetNamespace = ReadIniSetting(ini, section, u"TargetNamespace"_s, u"http://tempuri.org/"_s);
    h.DataNamespace = ReadIniSetting(ini, section, u"DataNamespace"_s,
                                     u"http://schemas.datacontract.org/2004/07/HeadOffice.Service"_s);
    bool ok = false;
    const int seconds = ReadIniSetting(ini, section, u"CallTimeoutSeconds"_s).trimmed().toInt(&ok);
    // "90" gives 90 seconds; "0", "-5", "abc" and a missing key all give 60.
    h.CallTimeoutSeconds = ok && seconds >= 1 ? seconds : 60;
    return h;
}

DibalSettings ReadDibalSettings(const QSettings& ini, const QString& computerName, const QString& masterUser,
                                const QString& masterPassword)
{
    const QString section = u"Dibal"_s;
    DibalSettings d;
    d.ServerName = ReadIniSetting(ini, section, u"ServerName"_s);
    if (d.ServerName.isEmpty())
        d.ServerName = computerName;
    d.DataBase = ReadIniSetting(ini, section, u"DataBase"_s);
    if (d.DataBase.isEmpty())
        d.DataBase = u"OnlineSales"_s;
    // Unlike the two names above, User and Pass fall back to the master connection only when the
    // key is missing; an entry left empty stays empty.
    d.User = ReadIniSetting(ini, section, u"User"_s, masterUser);
    d.Pass = ReadProtectedIniSetting(ini, section, u"Pass"_s, masterPassword);
    d.DBKind = ReadIniSetting(ini, section, u"DBKind"_s, u"2000"_s);
    return d;
}
