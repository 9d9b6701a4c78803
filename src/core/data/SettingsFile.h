#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The workstation's settings file: its location, and every section and key that any part of the
// program reads or writes, with the defaults that apply when a key is absent.
//
// Location, decided the same way by every reader and writer: "wini.ini" in the system-wide settings
// folder when that file exists (an administrator's file for every user of the computer); otherwise
// AppFolder/<EditionName>.INI when that file exists; otherwise AppFolder/<EditionName>.ini, created
// on the first write.
//
// Reading is lenient the way INI readers are: section and key names compare case-insensitively, and a
// value that the INI syntax splits at commas is read back whole.

// The system-wide settings folder: "/etc/outlet", or the folder OUTLET_SYSTEM_FOLDER names (a packaged
// layout, the tests).
QString SystemSettingsFolder();

// The location rule on given folders; an empty system folder has no file.
QString SettingsFileLocation(const QString& systemFolder, const QString& appFolder,
                             const QString& editionName);
// The location rule for this process (AppFolder and EditionName of the start-up; the current folder and
// the executable's name before the start-up has set them).
QString SettingsFileLocation();
// The settings file of this process, opened at its location.
std::unique_ptr<QSettings> OpenSettingsFile();

// A key's value as text; `absent` when the file has no such key. A key present with an empty value is
// present.
QString ReadIniSetting(const QSettings& ini, const QString& section, const QString& key,
                       const QString& absent = {});
bool HasIniSetting(const QSettings& ini, const QString& section, const QString& key);

// Passwords are stored protected (see platform::DataProtection) under the key file that belongs to the
// settings file: beside it, with its base name and the extension ".key".
QString SettingsKeyFile(const QSettings& ini);
// The secret of a protected key (a plain value is taken as it stands); `absent` when the key is absent.
// Throws platform::DataProtectionError when a protected value does not open.
QString ReadProtectedIniSetting(const QSettings& ini, const QString& section, const QString& key,
                                const QString& absent = {});
void WriteProtectedIniSetting(QSettings& ini, const QString& section, const QString& key,
                              const QString& secret);

// Section `Server`: the server of the installation.
//
// Keys of our engine beside the server keys: `Engine` ("SQLite", the default, or "PostgreSQL"),
// `DataFolder` (SQLite: the folder of the database files; default AppFolder/Data, a relative path is
// taken from AppFolder), `Database` (PostgreSQL: the database holding the installation; default
// "outlet") and `DefaultPassword` (protected: the installation's default password, used when
// `Authentication` is "auServer" and `Password` is empty; no default). For PostgreSQL, `ServerName`
// is the host (the text before a "\", which names a SQL Server instance) and `ServerPort` its port.
namespace wini
{
inline const QString Server = QStringLiteral("Server");
inline const QString ServerKind = QStringLiteral("ServerKind");
inline const QString ServerName = QStringLiteral("ServerName");
inline const QString Authentication = QStringLiteral("Authentication");
inline const QString ServerPort = QStringLiteral("ServerPort");
inline const QString Provider = QStringLiteral("Provider");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Password = QStringLiteral("Password");
inline const QString Engine = QStringLiteral("Engine");
inline const QString DataFolder = QStringLiteral("DataFolder");
inline const QString Database = QStringLiteral("Database");
inline const QString DefaultPassword = QStringLiteral("DefaultPassword");

inline const QString AuServer = QStringLiteral("auServer");
inline const QString EngineSqlite = QStringLiteral("SQLite");
inline const QString EnginePostgres = QStringLiteral("PostgreSQL");
} // namespace wini

enum ProviderKindEnum { prAuto, prSQL, prNativeClient, prCompact, prDirect };

// "0" automatic, "1" the native client, "2" the OLE DB provider; anything else automatic.
ProviderKindEnum ProviderKindFor(const QString& provider);
// The computer name followed by the default instance of the server kind; empty for a kind that has
// none (so that the missing server name is reported).
QString DefaultServerName(const QString& serverKind, const QString& computerName);
// The default port of the engine: PostgreSQL's 5432 for that engine, else "1433".
QString DefaultServerPort(const QString& engine);

struct ServerSettings {
    QString ServerKind;     // default "2000"
    QString ServerName;     // default: DefaultServerName
    QString Authentication; // default "auServer"
    QString ServerPort;     // default: DefaultServerPort
    QString Provider;       // default "0"
    QString UserName;       // only with "auServer"; no default
    QString Password;       // only with "auServer"; the secret, the default password when empty
    QString Engine;         // default "SQLite"
    QString DataFolder;     // absolute; default AppFolder/Data
    QString Database;       // default "outlet"
};

// Reads section `Server` with its defaults. Throws platform::DataProtectionError when a protected
// password does not open.
ServerSettings ReadServerSettings(const QSettings& ini, const QString& computerName,
                                  const QString& appFolder);

// Section `Mifare`: the card reader (read only while a fiscal-year database is active).
struct MifareSettings {
    QString DKind = QStringLiteral("RFT-200");
    QString DPort = QStringLiteral("USB"); // "USB" or a serial port name
    int BRate = 0;                         // baud rate
    int DAddr = 0;                         // device address
};
MifareSettings ReadMifareSettings(const QSettings& ini);

// Sections `Print`, `Zavar` and `IRKish`: the counter-sale printer and card terminals.
struct CounterSaleDeviceSettings {
    QString PosPrinter;                         // Print/PosPrinter
    QString ZavarPort = QStringLiteral("COM1"); // Zavar/MPort
    QString IRKishSerialNu;                     // IRKish/SerialNu
    QString IRKishAcceptorID;                   // IRKish/AcceptorID
    QString IRKishTerminalID;                   // IRKish/TerminalID
};
CounterSaleDeviceSettings ReadCounterSaleDeviceSettings(const QSettings& ini);

// Section `HeadOffice`: the head office's service. `TargetNamespace` and `DataNamespace` must equal the
// namespaces the service's description declares (defaults: those of the stand-in head office);
// `CallTimeoutSeconds` ends a call that has no answer (default 60; below 1 counts as the default).
struct HeadOfficeSettings {
    QString TargetNamespace;
    QString DataNamespace;
    int CallTimeoutSeconds = 60;
};
HeadOfficeSettings ReadHeadOfficeSettings(const QSettings& ini);

// Section `PendingIssue`: an issue under way at a form, written and read by core/data/LostIssue.h.

// Section `Dibal`: the scale software's database. An empty ServerName or DataBase counts as absent.
struct DibalSettings {
    QString ServerName; // default: the computer name
    QString DataBase;   // default "OnlineSales"
    QString User;       // default: the master connection's user name
    QString Pass;       // protected like Password; default: the master connection's password
    QString DBKind;     // "2000" or "2008"; default "2000"
};
DibalSettings ReadDibalSettings(const QSettings& ini, const QString& computerName, const QString& masterUser,
                                const QString& masterPassword);
