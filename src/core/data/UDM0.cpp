/*
 * Takes the program from start-up to a checked, open master database. DataModuleCreate drives the
 * sequence: DoInitial prepares folders and per-user values, the settings file supplies the server
 * values, ServerConfig turns them into an engine configuration, and ConnectToVX opens the master
 * database before the edition and version checks. The steps communicate through shared values such
 * as AppFolder, EditionName and the MDB_ settings, so each must follow the step that fills what it
 * reads. MDB_Connection runs on m_engine and has to be disconnected before that engine is replaced
 * or destroyed.
 */
#include "UDM0.h"

#include "DatabaseUpgrade.h"

#include "base/ByteCipher.h"
#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/TMSQuery.h"
#include "core/platform/ComputerName.h"
#include "core/platform/FileVersion.h"
#include "core/platform/KeyboardLayout.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/InstallationKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The three lines that follow both connection failures, ending in the question of the diagnostics form.
const QString kConnectionAdvice =
    u"لطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
    "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\r\n"
    "آیا مایل به انجام تنظیمات اتصال به سرور هستید؟"_s;

const QString kServerUnreachable = u"1)خطا در برقراري ارتباط با سرور.\r\n"_s;
const QString kMasterUnreachable = u"2)خطا در برقراري ارتباط با پایگاه داده مرکزی.\r\n"_s;

// A settings file whose protected password does not open cannot reach the server with it; saying so
// is better than trying the connection with a wrong password.
const QString kPasswordUnreadable =
    u"رمز عبور ذخیره شده در فایل تنظیمات قابل بازگشایی نیست.\r\n"
    "فایل کلید آن در دسترس نیست یا با این رمز عبور همخوانی ندارد. لطفاً رمز عبور را دوباره تنظیم نمایید."_s;

// An outlet company's databases serve only the outlet and POS-station editions.
const QString kEditionRefused = u"اطلاعات این نرم افزار متعلق به شعبه فروشگاهی است "
                                "و فقط با نسخه های OUTLET و VXPOS قابل استفاده می باشد.\r\n"
                                "نسخه اجرا شده (%1) اجازه کار با این اطلاعات را ندارد. "
                                "لطفاً نرم افزار را با نسخه شعبه اجرا نمایید."_s;

// Leaves a folder that already ends in a slash alone, so file names can be appended to the result
// directly.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Empties the report's temporary folder; false when a file stayed.
bool emptyTempFolder(const QString& folder)
{
    bool all = true;
    const QDir dir(folder);
    // Only plain files of the top level are listed; subfolders such as Tif and their contents
    // stay. The removal stands left of && so that one file that cannot be deleted does not keep
    // the later ones from being tried.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        all = QFile::remove(f.absoluteFilePath()) && all;
    return all;
}

// The source that the company creation copies into a new company's report folder: the templates the
// program ships. Written where a file is missing or differs, so that it follows the program; a failure
// is logged, and the company creation then says the source is wrong.
void WriteReportSource(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        LogError(u"TFDM0"_s, u"cannot create the folder "_s + folder);
        return;
    }
    for (const server::core::DefaultTemplate& t : server::core::defaultTemplates()) {
        const QString path = QDir(folder).filePath(t.fileName + u".fr3"_s);
        QFile current(path);
        // Comparing the whole content avoids rewriting templates that are already current.
        if (current.open(QIODevice::ReadOnly) && current.readAll() == t.data)
            continue;
        // The file is closed before it is replaced, because Windows does not let an open file be
        // renamed over.
        current.close();
        // The data goes to a temporary file that takes the template's place only at commit(), so a
        // failed or short write leaves the previous template intact.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(t.data) != t.data.size() || !file.commit())
            LogError(u"TFDM0"_s, u"%1: %2"_s.arg(path, file.errorString()));
    }
}

// The templates this program ships reach every company of the installation (a company made by an
// earlier build lacks those shipped since). A failure is logged: the prints of the templates in place
// still work, and the next start tries again.
void BringShippedTemplatesOn(engine::Engine& server)
{
    try {
        auto master = server.connectWithoutSession(engine::kMasterDb);
        // Logged only when something was written; a start that finds the templates current adds no
        // entry.
        if (const int written = server::core::bringShippedTemplatesToProgram(*master); written > 0)
            LogError(u"TFDM0"_s, u"%1 shipped report templates written into the companies"_s.arg(written));
    } catch (const std::exception& e) {
        LogError(u"TFDM0"_s, u"the shipped report templates: "_s + QString::fromUtf8(e.what()));
    }
}

QString exceptionClassName(const std::exception& e)
{
    if (dynamic_cast<const UserSettingsError*>(&e))
        return u"UserSettingsError"_s;
    return u"std::exception"_s;
}

// The per-user settings key: created with its defaults on the first run of this user, then the start-up
// values read from it.
void InitialisePerUserSettings()
{
    const QString none;
    // Reading happens in two separate attempts, so a failure while creating the defaults or
    // reading the backup date does not keep the second block from trying the other values.
    try {
        platform::UserSettings store;
        // The existence of the store's file decides whether this is the first run. It is tested
        // before any write, since writing the defaults is what brings the values into being.
        if (!QFileInfo::exists(store.file())) {
            const QDateTime now = QDateTime::currentDateTime();
            store.write(none, SettingKind::Date, u"LastDateOfRunApp"_s, now);
            store.write(none, SettingKind::Date, u"LastManBakupDate"_s, now);
            for (const char* name : {"LastDataBackupName", "LastDataBackupPath", "LastDataBackupFileName"})
                store.write(none, SettingKind::Text, QString::fromLatin1(name), QString());
            store.write(none, SettingKind::Text, u"Version"_s, kProgramVersion);
            for (const char* name : {"AssistanceIsEnable", "AssWork_Sanad", "ShowTutorail"})
                store.write(none, SettingKind::YesNo, QString::fromLatin1(name), true);
            // On a first run the program's own value is left null although the store has just
            // received the current time; the stored time is picked up from the next start on.
            LastManBakupDate = QDateTime();
        } else if (const auto last = store.read(none, SettingKind::Date, u"LastManBakupDate"_s)) {
            LastManBakupDate = last->toDateTime();
        }
    } catch (const std::exception& e) {
        ShowInfoMessage(exceptionClassName(e) + u" error raised, When Reading Registry : "_s +
                        QString::fromUtf8(e.what()));
    }
    try {
        const platform::UserSettings store;
        const auto lastRun = store.read(none, SettingKind::Date, u"LastDateOfRunApp"_s);
        // A missing value falls back to the current time here, and to true for the tutorial below,
        // so a store lacking these entries is not an error.
        LastDateOfRunApp = lastRun ? lastRun->toDateTime() : QDateTime::currentDateTime();
        const auto tutorial = store.read(none, SettingKind::YesNo, u"ShowTutorail"_s);
        ShowTutorail = tutorial ? tutorial->toBool() : true;
    } catch (const std::exception&) {
        ShowInfoMessage(u"Error In Reading Registery Key"_s);
    }
}

} // namespace

QString EditionNameFromPath(const QString& executablePath)
{
    // Only the last extension is cut off: "C:/App/Outlet.exe" gives "Outlet", and "Outlet.v2.exe"
    // gives "Outlet.v2". Renaming the executable therefore changes the edition.
    return QFileInfo(executablePath).completeBaseName();
}

// Only the edition name is upper-cased, so the argument must already be in capitals; "Outlet"
// would never match.
bool EditionIs(const QString& upperName)
{
    return EditionName.toUpper() == upperName;
}

// Returns the layout width class for a screen, with upper bounds inclusive: 1366 gives 900 and
// 1367 gives 1000. Zero stands for a screen below 800, which DoInitial takes as "keep the class
// already set".
int FormWidthClassFor(int screenWidth)
{
    if (screenWidth < 800)
        return 0;
    if (screenWidth <= 1024)
        return 800;
    if (screenWidth <= 1366)
        return 900;
    if (screenWidth <= 1600)
        return 1000;
    if (screenWidth <= 2048)
        return 1200;
    return 1400;
}

// Works as the width function does, on heights: 768 gives 600, 769 gives 700, and anything under
// 600 gives 0, which leaves the present class unchanged.
int FormHeightClassFor(int screenHeight)
{
    if (screenHeight < 600)
        return 0;
    if (screenHeight <= 768)
        return 600;
    if (screenHeight <= 900)
        return 700;
    if (screenHeight <= 1080)
        return 800;
    return 900;
}

// Reduces a server's version text to a SQL Server release year used as a feature level, or 0 when
// it is not recognised. SQLite and PostgreSQL have no such year, so a sufficiently recent one is
// counted as 2016. The product names are tested first; what remains is read as a bare SQL Server
// version number.
int SqlServerVersionFor(const QString& serverVersionText)
{
    const QString text = serverVersionText.trimmed();
    // Takes the first word after the product name and splits it at the dots: "PostgreSQL 16.2 on
    // x86_64" gives 16 and 2. A part that is missing or not a plain number becomes -1, which fails
    // every minimum below, so "PostgreSQL 16beta1" counts as unrecognised.
    const auto versionAfter = [&](const QString& product) {
        const QStringList parts =
            text.mid(product.size()).trimmed().section(QLatin1Char(' '), 0, 0).split(QLatin1Char('.'));
        bool majorOk = false, minorOk = false;
        const int major = parts.value(0).toInt(&majorOk);
        const int minor = parts.value(1).toInt(&minorOk);
        return std::pair{majorOk ? major : -1, minorOk ? minor : -1};
    };
    if (text.startsWith(QLatin1String("SQLite "), Qt::CaseInsensitive)) {
        const auto [major, minor] = versionAfter(u"SQLite"_s);
        // The minor number matters only within major version 3: "SQLite 3.34.1" gives 0, "SQLite
        // 3.35.0" gives 2016.
        return (major > 3 || (major == 3 && minor >= 35)) ? 2016 : 0;
    }
    if (text.startsWith(QLatin1String("PostgreSQL "), Qt::CaseInsensitive)) {
        const auto [major, minor] = versionAfter(u"PostgreSQL"_s);
        return major >= 15 ? 2016 : 0;
    }
    if (text.startsWith(u'8'))
        return 2000;
    if (text.startsWith(u'9'))
        return 2005;
    // From version 10 on the major number has two digits, so the first two characters are the key:
    // "13.0.5026" gives 2016. The one-digit versions 8 and 9 have been dealt with above.
    static const QHash<QString, int> levels = {
        {u"10"_s, 2008}, {u"11"_s, 2012}, {u"12"_s, 2014}, {u"13"_s, 2016}};
    return levels.value(text.left(2), 0);
}

TFDM0::TFDM0(QObject* parent) : QObject(parent)
{
    setObjectName(u"FDM0"_s);
    // The query, procedure and script objects below all share this one connection, so it is
    // created first. The parent owns all of them.
    MDB_Connection = new TMSConnection(this);
    MDB_Connection->setObjectName(u"MDB_Connection"_s);
    MSQuery1 = new TMSQuery(*MDB_Connection, this);
    MSQuery1->setObjectName(u"MSQuery1"_s);
    MsSp1 = new TMSStoredProc(*MDB_Connection, this);
    MsSp1->setObjectName(u"MsSp1"_s);
    MSSQL1 = new TMSScript(*MDB_Connection, this);
    MSSQL1->setObjectName(u"MSSQL1"_s);
    const QStringList args = QCoreApplication::arguments();
    ExecutablePath = args.isEmpty() ? QCoreApplication::applicationFilePath() : args.first();
    ScreenSize = platform::primaryScreenSize();
}

// The explicit disconnect is needed because the connection object is a child of this one: QObject
// deletes children only after the members, m_engine among them, are already gone.
TFDM0::~TFDM0()
{
    // The connection goes before the engine it runs on.
    MDB_Connection->disconnect();
    // The global pointer is cleared only when it refers to this instance, so destroying another
    // one leaves it valid.
    if (FDM0 == this)
        FDM0 = nullptr;
}

// Runs the whole start-up. From the format checks on, a return means start-up ended early; once a
// connection may exist, the failing branch closes it before returning.
void TFDM0::DataModuleCreate()
{
    try {
        DoInitial();
    } catch (const std::exception&) {
        ShowInfoMessage(u"Error In Initiliaze Application"_s);
    }

    // Format checks: they fail only when DoInitial stopped before it set the formats.
    const FormatSettings formats = processFormatSettings();
    // The first of the letters D, E, Y and M found in the short date format decides its order:
    // "yyyy/MM/dd" gives Y and passes, "dd/MM/yyyy" gives D and is refused. Separators and other
    // characters before it are skipped.
    QChar first;
    for (const QChar c : formats.shortDateFormat)
        if (u"DEYM"_s.contains(c.toUpper())) {
            first = c.toUpper();
            break;
        }
    if (first != u'Y' && first != u'E') {
        ShowInfoMessage(u"خطا! ، قالب تاریخ در سیستم شما بصورت صحیح مقدار دهی نشده است\r\n"
                        "لطفاً در ابتدا قالب تاریخ ویندوز خود را به شکل YYYY/MM/DD اصلاح نمایید."_s);
        return;
    }
    if (formats.decimalSeparator != u'.') {
        ShowInfoMessage(u"خطا! ، قالب نمایش اعداد در سیستم شما بصورت صحیح مقدار دهی نشده است\r\n"
                        "لطفا برای جداکننده بین ارقام صحیح و اعشار از . اسفاده شود."_s);
        return;
    }

    // The settings file's Server section.
    try {
        const auto ini = OpenSettingsFile();
        const ServerSettings s = ReadServerSettings(*ini, platform::computerName(), AppFolder);
        MDB_ServerKind = s.ServerKind;
        MDB_ServerName = s.ServerName;
        // Checked before the remaining values are taken over; without a server name the start-up
        // ends here and no connection is tried.
        if (MDB_ServerName.isEmpty()) {
            ShowInfoMessage(u"ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\n"
                            "Error in Reading ServerName from Wini"_s);
            return;
        }
        Authenticate_Type = s.Authentication;
        MDB_Port = s.ServerPort;
        MDB_Provider = s.Provider;
        ProviderKind = ProviderKindFor(s.Provider);
        MDB_UserName = s.UserName;
        MDb_Password = s.Password;
        MDB_Engine = s.Engine;
        MDB_DataFolder = s.DataFolder;
        MDB_Database = s.Database;
    } catch (const platform::DataProtectionError&) {
        ShowInfoMessage(kPasswordUnreadable);
        return;
    }

    // The server, then VX_MDB on it.
    try {
        // A connection still running on an earlier engine must be released before the assignment
        // below replaces that engine. ServerConfig also throws EngineError, so an unknown engine
        // name or a bad port leads to the same question as an unreachable server.
        CloseMaster();
        m_engine = engine::Engine::open(ServerConfig());
    } catch (const engine::EngineError&) {
        CloseMaster();
        AskForConnectionSettings(kServerUnreachable);
        return;
    }
    try {
        // The search for an installation file runs only when the server does not list the master
        // database. find_and_attach_VX tells the user itself when it fails, so no second message
        // is shown here.
        if (!Is_DB_InDbCatalog(engine::kMasterDb) && !find_and_attach_VX()) {
            CloseMaster();
            return;
        }
        // An installation made by an earlier build is brought to this program's level first; a newer
        // one is refused with nothing written.
        QString refusal;
        if (!BringDatabaseToProgramLevel(*m_engine, engine::kMasterDb, engine::DatabaseKind::Master,
                                         AutoBackupFolder, &refusal)) {
            CloseMaster();
            ShowInfoMessage(refusal);
            return;
        }
        // Comes after the upgrade, so the templates are written to a master database already at
        // this program's level.
        BringShippedTemplatesOn(*m_engine);
        ConnectToVX();
    } catch (const std::exception&) {
        CloseMaster();
        AskForConnectionSettings(kMasterUnreachable);
        return;
    }

    // The checks stop at the first refusal, so the user sees one message. Both query
    // MDB_Connection and therefore need ConnectToVX to have succeeded.
    if (!CheckEdition() || !CheckVersion()) {
        CloseMaster();
        return;
    }
    ReadTaxServiceAddress();
}

// Prepares what needs no server: screen classes, edition name, folders and per-user values. An
// exception from here, such as a folder that cannot be created, is caught by DataModuleCreate.
void TFDM0::DoInitial()
{
    if (platform::executableFileVersion() != kProgramVersion) {
        ShowInfoMessage(u"Error in Set Build Number at Compile Time"_s);
        return;
    }

    ScreenWidth = ScreenSize.width();
    ScreenHeight = ScreenSize.height();
    // A class of 0 is skipped, so a very small screen keeps the value set beforehand.
    if (const int w = FormWidthClassFor(ScreenWidth))
        FormWidthClass = w;
    if (const int h = FormHeightClassFor(ScreenHeight))
        FormHeightClass = h;

    EditionName = EditionNameFromPath(ExecutablePath);

    // The working directory at start serves as the program folder; the folders below, and later
    // the settings and the master file search, are based on it.
    AppFolder = QDir::currentPath();
    const QDir app(AppFolder);
    AutoBackupFolder = app.filePath(u"AutoBack"_s);
    TempFolder = withSlash(app.filePath(u"Tmp"_s));
    // Joined without a separator because TempFolder already ends in a slash: ".../Tmp/" becomes
    // ".../Tmp/Tif/".
    TifFolder = withSlash(TempFolder + u"Tif"_s);
    RepositoryFolder = app.filePath(u"RepositoryPath"_s);
    TransferFileFolder = withSlash(app.filePath(u"TransferFile"_s));
    // mkpath also succeeds for a folder that already exists, so only a real failure throws.
    for (const QString& folder :
         {AutoBackupFolder, TempFolder, TifFolder, RepositoryFolder, TransferFileFolder})
        if (!QDir().mkpath(folder))
            throw std::runtime_error(("cannot create the folder " + folder).toStdString());

    WriteReportSource(app.filePath(u"RepSource"_s));

    LastPatchDBForGetUpdate = YearDbPatchNumber();

    // Files left behind are reported but do not stop the start.
    if (!emptyTempFolder(TempFolder))
        ShowInfoMessage(u"برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\n"
                        "لطفا تمامي فايلهاي موقت برنامه را پاک کنيد"_s);

    SetPersianInput();
    InitialisePerUserSettings();
}

// Translates the settings values into an engine configuration and touches no server. SQLite needs
// only its data folder and returns early; PostgreSQL needs host, port and database. Values that
// cannot be used are thrown as connect-phase errors, which the caller handles like a failed
// connection.
engine::EngineConfig TFDM0::ServerConfig() const
{
    engine::EngineConfig config;
    if (MDB_Engine.compare(wini::EngineSqlite, Qt::CaseInsensitive) == 0) {
        config.kind = engine::EngineKind::Sqlite;
        config.dataFolder = MDB_DataFolder;
        return config;
    }
    if (MDB_Engine.compare(wini::EnginePostgres, Qt::CaseInsensitive) != 0)
        throw engine::EngineError(engine::Phase::Connect,
                                  u"Unknown engine '%1' in the settings file."_s.arg(MDB_Engine));
    config.kind = engine::EngineKind::Postgres;
    // "host\instance" names a SQL Server instance; the host is what a PostgreSQL server is reached by.
    config.host = MDB_ServerName.section(QLatin1Char('\\'), 0, 0).trimmed();
    bool ok = false;
    // toInt gives 0 for text that is no number, and the flag and range are checked together:
    // "5432" passes, while an empty text, "0" and "65536" are refused.
    config.port = MDB_Port.trimmed().toInt(&ok);
    if (!ok || config.port <= 0 || config.port > 65535)
        throw engine::EngineError(engine::Phase::Connect, u"Invalid server port '%1'."_s.arg(MDB_Port));
    config.database = MDB_Database;
    // Another authentication than "auServer" is the operating system's login: no user or password given.
    if (Authenticate_Type == wini::AuServer) {
        config.user = MDB_UserName;
        config.password = MDb_Password;
    }
    return config;
}

void TFDM0::CloseMaster()
{
    MDB_Connection->disconnect();
}

void TFDM0::AskForConnectionSettings(const QString& firstLine)
{
    // The question appears in any case; the settings form opens only on Yes and when a handler for
    // it has been installed.
    if (AskMessage(firstLine + kConnectionAdvice, MsgError, MbYesNo) == MrYes && OpenConnectionSettings)
        OpenConnectionSettings();
}

// Opens the master database on the current engine, then loads the cipher settings and the active
// company. The engine, database and session details must be set before connect(), and both reads
// need the open connection.
void TFDM0::ConnectToVX()
{
    MDB_Connection->disconnect();
    MDB_Connection->setEngine(m_engine.get());
    MDB_Connection->setDatabase(engine::kMasterDb);
    // An empty edition name is replaced by "outlet", so the session carries an edition name in
    // either case.
    MDB_Connection->setSessionInfo(
        {QString(), EditionName.isEmpty() ? u"outlet"_s : EditionName, platform::computerName()});
    MDB_Connection->connect();
    ReadCipherOptions();
    ReadActiveCoProp(-1, -1);
}

void TFDM0::ReadCipherOptions()
{
    // Every key belongs to the installation, so that each workstation reads what another wrote. A
    // settings file's own text key, from before, still recognises the texts enciphered with it.
    const auto ini = OpenSettingsFile();
    CipherSettings cipher = readCipherSettings(*ini);
    const server::core::InstallationKeys keys =
        server::core::ensureInstallationKeys(MDB_Connection->engineConnection());
    platform::setInstallationSecretKey(keys.secretKey);
    // The file's key is compared and saved before the next line overwrites it. When both keys are
    // equal there is no older key to remember.
    if (cipher.textKey != keys.textKey)
        cipher.legacyTextKey = cipher.textKey;
    cipher.textKey = keys.textKey;
    TMSQuery q;
    q.setConnection(MDB_Connection);
    q.setSqlText(uR"sql(SELECT StartKey, Multiplier, Addend FROM CipherOptions)sql"_s);
    q.open();
    // With no row in CipherOptions the byte key from the settings file stays in force. The
    // conversion to quint16 keeps only the low 16 bits, so 65537 would become 1.
    if (!q.isEmpty())
        cipher.byteKey = ByteCipherKey{quint16(q.fieldByName(u"StartKey"_s).asInteger()),
                                       quint16(q.fieldByName(u"Multiplier"_s).asInteger()),
                                       quint16(q.fieldByName(u"Addend"_s).asInteger())};
    // Published once, after all the keys are in place, so no half-filled settings become current.
    setCipherSettings(cipher);
}

QString TFDM0::FindInstallationFile(const QString& fileName) const
{
    // Only the installation's own folders: the program folder and the embedded installation's data
    // folder, their top level, plain files, not links. A file of that name anywhere else (a sibling
    // program's folder, a download, a folder received from elsewhere) is never attached by itself.
    QStringList folders{AppFolder.isEmpty() ? QDir::currentPath() : AppFolder};
    // The data folder is searched only with the embedded engine, and after the program folder: if
    // both hold the file, the program folder's copy is the one used.
    if (m_engine && m_engine->kind() == engine::EngineKind::Sqlite && !MDB_DataFolder.isEmpty())
        folders << MDB_DataFolder;
    for (const QString& folder : folders) {
        const QFileInfo f(QDir(folder).filePath(fileName));
        if (f.isFile() && !f.isSymLink())
            return f.absoluteFilePath();
    }
    return {};
}

// Makes the master database available when the server does not have it, by attaching a file found
// in the installation or by creating a new one. True means it now exists; connecting to it is left
// to ConnectToVX.
bool TFDM0::find_and_attach_VX()
{
    const QString data = FindInstallationFile(engine::kMasterDb + u"_Data"_s);
    if (data.isEmpty()) {
        // A new installation has no database at all: it gets its master database now. An installation
        // that has databases but lost its master must not get an empty one that knows none of them.
        if (m_engine->databases().isEmpty()) {
            server::core::ensureInstallation(*m_engine);
            return true;
        }
        ShowInfoMessage(u"فایلهای سیستمی VX_MDB  در مسیر مورد نظر یافت نشد\r\n"
                        "لطفاً نرم افزار را مجددا نصب نمایید."_s);
        return false;
    }
    if (!Attach_DB(engine::kMasterDb, data)) {
        ShowInfoMessage(u"خطا در اتصال فايل هاي سيستمي VX_MDB"_s);
        return false;
    }
    return true;
}

// Attaches a file as a database after checking its kind. Engine errors are shown and become false;
// other exceptions pass through to the caller.
bool TFDM0::Attach_DB(const QString& DB_Name, const QString& MDF_PAth)
{
    try {
        const engine::DatabaseKind expected = DB_Name.compare(engine::kMasterDb, Qt::CaseInsensitive) == 0
                                                  ? engine::DatabaseKind::Master
                                                  : engine::DatabaseKind::Year;
        // The header is read before anything is attached, so a company's year file offered under
        // the master's name is refused without the server being changed. Every name other than the
        // master's is expected to hold a year database.
        const engine::BackupHeader header = m_engine->readBackupHeader(MDF_PAth);
        if (header.kind != expected)
            throw engine::EngineError(
                engine::Phase::Execute,
                u"The file %1 holds a %2 database, not a %3 database."_s.arg(
                    MDF_PAth, engine::kindName(header.kind), engine::kindName(expected)));
        m_engine->attachDatabase(DB_Name, MDF_PAth);
        return true;
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(u"Error In Attach Base DB To DatBAse\r\n"_s + e.serverMessage());
        return false;
    }
}

bool TFDM0::CheckEdition()
{
    // The installation is an outlet's when one of its companies is; no company yet refuses nothing.
    TMSQuery q(*MDB_Connection);
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Company WHERE IsOutletInApp = 1)sql"_s);
    q.open();
    // COUNT yields one row even for an empty table, so the field can be read without an emptiness
    // test. The edition matters only when the count is above zero.
    if (q.fieldByName(u"N"_s).asInteger() == 0 || EditionIs(u"OUTLET"_s) || EditionIs(u"VXPOS"_s))
        return true;
    ShowInfoMessage(kEditionRefused.arg(EditionName));
    return false;
}

// Confirms that the master database and the executable are at the same patch. It finds the update
// record of this program version, then compares that record's latest patch with the program's own
// number.
bool TFDM0::CheckVersion()
{
    TMSQuery q(*MDB_Connection);
    q.setSqlText(uR"(
SELECT H.CurrPatchID, H.UpdID
FROM Options O LEFT JOIN UpdH H ON H.UpdID = O.CurVerID
WHERE O.AppVer = :AppVer)"_s);
    q.setParam(u"AppVer"_s, kProgramVersion);
    q.open();
    // The left join keeps an Options row whose CurVerID matches no update record and gives it a
    // null UpdID, so both a missing version row and a dangling reference end here.
    if (q.isEmpty() || q.fieldByName(u"UpdID"_s).isNull()) {
        ShowInfoMessage(u"جدول مربوط به ویرایش ها خالی می باشد. - Vx Error In Options"_s);
        return false;
    }
    CurrecntVXUpdateID = q.fieldByName(u"UpdID"_s).asInteger();

    TMSQuery patch(*MDB_Connection);
    // The highest PatchID, not the highest PatchNu, picks the latest patch.
    patch.setSqlText(uR"sql(
        SELECT PatchNu FROM UpdD WHERE UpdHID = :UpdID
        ORDER BY PatchID DESC LIMIT 1)sql"_s);
    patch.setParam(u"UpdID"_s, CurrecntVXUpdateID);
    patch.open();
    const QString patchNu =
        patch.isEmpty() ? QString() : patch.fieldByName(u"PatchNu"_s).asString().trimmed();
    if (patchNu.isEmpty()) {
        ShowInfoMessage(u"جدول مربوط به Script در بانک VX خالی می باشد."_s);
        return false;
    }
    bool numeric = false;
    // Text that is no number converts to 0, which could equal a program patch number of 0; the
    // flag rules that out. It is read after the conversion has set it, so the order of the two
    // tests matters.
    if (patchNu.toInt(&numeric) != ProgramPatchNumber() || !numeric) {
        ShowInfoMessage(u"ورژن فایل  اجرایی برنامه با ورژن پایگاه داده (VX_MDB) یکسان نمی باشد\r\n"
                        "این رخداد باعث بروز خطای غیر قابل جبران در نرم افزار میگردد. لذا برای \r\n"
                        "بررسی و رفع مشکل با شرکت Vexaloom تماس بگیرید."_s);
        return false;
    }
    return true;
}

// Runs after CheckVersion, which has already established that Options holds a row for this program
// version.
void TFDM0::ReadTaxServiceAddress()
{
    TMSQuery q(*MDB_Connection);
    q.setSqlText(uR"sql(
        SELECT VexaTaxServiceURL, VexaTaxServicePort FROM Options
        WHERE AppVer = :AppVer)sql"_s);
    q.setParam(u"AppVer"_s, kProgramVersion);
    q.open();
    VexaTaxServiceURL = q.fieldByName(u"VexaTaxServiceURL"_s).asString();
    VexaTaxServicePort = q.fieldByName(u"VexaTaxServicePort"_s).asString();
}

// Chooses the captions of the item properties by kind of business; an empty caption marks a
// property that kind does not use. For an unlisted kind the captions stay as they were.
void TFDM0::SetAppKitt()
{
    auto& c = KalaPropertyCaptions;
    switch (BusinessKind) {
    case 2:
        c = {u"درجــه"_s, u"اندازه"_s, u"شانــه "_s, u"تراكـم"_s, u"کیفیت"_s};
        break;
    case 3:
        c[0] = u"درجــه"_s;
        c[1] = u"اندازه"_s;
        c[2].clear();
        c[3].clear();
        break;
    case 4:
        c[0] = u"درجه"_s;
        c[1] = u"نوع"_s;
        c[2].clear();
        c[3].clear();
        break;
    case 5:
        c[0] = u"درجه"_s;
        c[1].clear();
        c[2].clear();
        c[3].clear();
        break;
    case 6:
        c = {u"نـــاشر"_s, u"مـوضـوع"_s, u"مــولـف"_s, u"نوع جلد"_s, u"گروه سنی"_s};
        break;
    case 7:
        c = {u"CPU "_s, u"RAM"_s, u"VGA"_s, u"HDD"_s, u"OS "_s};
        break;
    case 12:
        c = {u"جنس"_s, u"طرح"_s, u"رنگ"_s, u"نام رنگ"_s, u"سایز"_s};
        break;
    default:
        break;
    }
}

void TFDM0::RequestTerminate()
{
    // The flag is set before the signal goes out, so a slot that runs directly already finds the
    // termination recorded.
    m_terminate = true;
    emit terminateRequested();
}
