#include "UDM0.h"

#include "core/base/ByteCipher.h"
#include "core/base/SolarDate.h"
#include "core/platform/ComputerName.h"
#include "core/platform/DataProtection.h"
#include "core/platform/FileVersion.h"
#include "core/platform/KeyboardLayout.h"
#include "core/platform/ScreenMetrics.h"
#include "core/platform/UserSettings.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "server/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The three lines that follow both connection failures, ending in the question of the diagnostics form.
const QString kConnectionAdvice =
    QStringLiteral("لطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
                   "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\r\n"
                   "آیا مایل به انجام تنظیمات اتصال به سرور هستید؟");

const QString kServerUnreachable = QStringLiteral("1)خطا در برقراري ارتباط با سرور.\r\n");
const QString kMasterUnreachable = QStringLiteral("2)خطا در برقراري ارتباط با پایگاه داده مرکزی.\r\n");

// A settings file whose protected password does not open cannot reach the server with it; saying so
// is better than trying the connection with a wrong password.
const QString kPasswordUnreadable = QStringLiteral(
    "رمز عبور ذخیره شده در فایل تنظیمات قابل بازگشایی نیست.\r\n"
    "فایل کلید آن در دسترس نیست یا با این رمز عبور همخوانی ندارد. لطفاً رمز عبور را دوباره تنظیم نمایید.");

// An outlet company's databases serve only the outlet and POS-station editions.
const QString kEditionRefused = QStringLiteral("اطلاعات این نرم افزار متعلق به شعبه فروشگاهی است "
                                               "و فقط با نسخه های OUTLET و VXPOS قابل استفاده می باشد.\r\n"
                                               "نسخه اجرا شده (%1) اجازه کار با این اطلاعات را ندارد. "
                                               "لطفاً نرم افزار را با نسخه شعبه اجرا نمایید.");

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Empties the report's temporary folder; false when a file stayed.
bool emptyTempFolder(const QString& folder)
{
    bool all = true;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        all = QFile::remove(f.absoluteFilePath()) && all;
    return all;
}

QString exceptionClassName(const std::exception& e)
{
    if (dynamic_cast<const UserSettingsError*>(&e))
        return QStringLiteral("UserSettingsError");
    return QStringLiteral("std::exception");
}

// The per-user settings key: created with its defaults on the first run of this user, then the start-up
// values read from it.
void InitialisePerUserSettings()
{
    const QString none;
    try {
        platform::UserSettings store;
        if (!QFileInfo::exists(store.file())) {
            const QDateTime now = QDateTime::currentDateTime();
            store.write(none, SettingKind::Date, QStringLiteral("LastDateOfRunApp"), now);
            store.write(none, SettingKind::Date, QStringLiteral("LastManBakupDate"), now);
            for (const char* name : {"LastDataBackupName", "LastDataBackupPath", "LastDataBackupFileName"})
                store.write(none, SettingKind::Text, QString::fromLatin1(name), QString());
            store.write(none, SettingKind::Text, QStringLiteral("Version"), kProgramVersion);
            for (const char* name : {"AssistanceIsEnable", "AssWork_Sanad", "ShowTutorail"})
                store.write(none, SettingKind::YesNo, QString::fromLatin1(name), true);
            LastManBakupDate = QDateTime();
        } else if (const auto last =
                       store.read(none, SettingKind::Date, QStringLiteral("LastManBakupDate"))) {
            LastManBakupDate = last->toDateTime();
        }
    } catch (const std::exception& e) {
        ShowInfoMessage(exceptionClassName(e) + QStringLiteral(" error raised, When Reading Registry : ") +
                        QString::fromUtf8(e.what()));
    }
    try {
        const platform::UserSettings store;
        const auto lastRun = store.read(none, SettingKind::Date, QStringLiteral("LastDateOfRunApp"));
        LastDateOfRunApp = lastRun ? lastRun->toDateTime() : QDateTime::currentDateTime();
        const auto tutorial = store.read(none, SettingKind::YesNo, QStringLiteral("ShowTutorail"));
        ShowTutorail = tutorial ? tutorial->toBool() : true;
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("Error In Reading Registery Key"));
    }
}

} // namespace

QString EditionNameFromPath(const QString& executablePath)
{
    return QFileInfo(executablePath).completeBaseName();
}

bool EditionIs(const QString& upperName)
{
    return EditionName.toUpper() == upperName;
}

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

int SqlServerVersionFor(const QString& serverVersionText)
{
    const QString text = serverVersionText.trimmed();
    const auto versionAfter = [&](const QString& product) {
        const QStringList parts =
            text.mid(product.size()).trimmed().section(QLatin1Char(' '), 0, 0).split(QLatin1Char('.'));
        bool majorOk = false, minorOk = false;
        const int major = parts.value(0).toInt(&majorOk);
        const int minor = parts.value(1).toInt(&minorOk);
        return std::pair{majorOk ? major : -1, minorOk ? minor : -1};
    };
    if (text.startsWith(QLatin1String("SQLite "), Qt::CaseInsensitive)) {
        const auto [major, minor] = versionAfter(QStringLiteral("SQLite"));
        return (major > 3 || (major == 3 && minor >= 35)) ? 2016 : 0;
    }
    if (text.startsWith(QLatin1String("PostgreSQL "), Qt::CaseInsensitive)) {
        const auto [major, minor] = versionAfter(QStringLiteral("PostgreSQL"));
        return major >= 15 ? 2016 : 0;
    }
    if (text.startsWith(u'8'))
        return 2000;
    if (text.startsWith(u'9'))
        return 2005;
    static const QHash<QString, int> levels = {{QStringLiteral("10"), 2008},
                                               {QStringLiteral("11"), 2012},
                                               {QStringLiteral("12"), 2014},
                                               {QStringLiteral("13"), 2016}};
    return levels.value(text.left(2), 0);
}

TFDM0::TFDM0(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FDM0"));
    MDB_Connection = new TMSConnection(this);
    MDB_Connection->setObjectName(QStringLiteral("MDB_Connection"));
    MSQuery1 = new TMSQuery(*MDB_Connection, this);
    MSQuery1->setObjectName(QStringLiteral("MSQuery1"));
    MsSp1 = new TMSStoredProc(*MDB_Connection, this);
    MsSp1->setObjectName(QStringLiteral("MsSp1"));
    MSSQL1 = new TMSScript(*MDB_Connection, this);
    MSSQL1->setObjectName(QStringLiteral("MSSQL1"));
    const QStringList args = QCoreApplication::arguments();
    ExecutablePath = args.isEmpty() ? QCoreApplication::applicationFilePath() : args.first();
    ScreenSize = platform::primaryScreenSize();
}

TFDM0::~TFDM0()
{
    // The connection goes before the engine it runs on.
    MDB_Connection->disconnect();
    if (FDM0 == this)
        FDM0 = nullptr;
}

void TFDM0::DataModuleCreate()
{
    try {
        DoInitial();
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("Error In Initiliaze Application"));
    }

    // Format checks: they fail only when DoInitial stopped before it set the formats.
    const FormatSettings formats = processFormatSettings();
    QChar first;
    for (const QChar c : formats.shortDateFormat)
        if (QStringLiteral("DEYM").contains(c.toUpper())) {
            first = c.toUpper();
            break;
        }
    if (first != u'Y' && first != u'E') {
        ShowInfoMessage(
            QStringLiteral("خطا! ، قالب تاریخ در سیستم شما بصورت صحیح مقدار دهی نشده است\r\n"
                           "لطفاً در ابتدا قالب تاریخ ویندوز خود را به شکل YYYY/MM/DD اصلاح نمایید."));
        return;
    }
    if (formats.decimalSeparator != u'.') {
        ShowInfoMessage(
            QStringLiteral("خطا! ، قالب نمایش اعداد در سیستم شما بصورت صحیح مقدار دهی نشده است\r\n"
                           "لطفا برای جداکننده بین ارقام صحیح و اعشار از . اسفاده شود."));
        return;
    }

    // The settings file's Server section.
    try {
        const auto ini = OpenSettingsFile();
        const ServerSettings s = ReadServerSettings(*ini, platform::computerName(), AppFolder);
        MDB_ServerKind = s.ServerKind;
        MDB_ServerName = s.ServerName;
        if (MDB_ServerName.isEmpty()) {
            ShowInfoMessage(QStringLiteral("ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\n"
                                           "Error in Reading ServerName from Wini"));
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
        CloseMaster();
        m_engine = engine::Engine::open(ServerConfig());
    } catch (const engine::EngineError&) {
        CloseMaster();
        AskForConnectionSettings(kServerUnreachable);
        return;
    }
    try {
        if (!Is_DB_InDbCatalog(engine::kMasterDb) && !find_and_attach_VX()) {
            CloseMaster();
            return;
        }
        ConnectToVX();
    } catch (const std::exception&) {
        CloseMaster();
        AskForConnectionSettings(kMasterUnreachable);
        return;
    }

    if (!CheckEdition() || !CheckVersion()) {
        CloseMaster();
        return;
    }
    ReadTaxServiceAddress();
}

void TFDM0::DoInitial()
{
    if (platform::executableFileVersion() != kProgramVersion) {
        ShowInfoMessage(QStringLiteral("Error in Set Build Number at Compile Time"));
        return;
    }

    ScreenWidth = ScreenSize.width();
    ScreenHeight = ScreenSize.height();
    if (const int w = FormWidthClassFor(ScreenWidth))
        FormWidthClass = w;
    if (const int h = FormHeightClassFor(ScreenHeight))
        FormHeightClass = h;

    EditionName = EditionNameFromPath(ExecutablePath);

    AppFolder = QDir::currentPath();
    const QDir app(AppFolder);
    AutoBackupFolder = app.filePath(QStringLiteral("AutoBack"));
    TempFolder = withSlash(app.filePath(QStringLiteral("Tmp")));
    TifFolder = withSlash(TempFolder + QStringLiteral("Tif"));
    RepositoryFolder = app.filePath(QStringLiteral("RepositoryPath"));
    TransferFileFolder = withSlash(app.filePath(QStringLiteral("TransferFile")));
    for (const QString& folder :
         {AutoBackupFolder, TempFolder, TifFolder, RepositoryFolder, TransferFileFolder})
        if (!QDir().mkpath(folder))
            throw std::runtime_error(("cannot create the folder " + folder).toStdString());

    LastPatchDBForGetUpdate = kYearDbPatchNumber;

    if (!emptyTempFolder(TempFolder))
        ShowInfoMessage(QStringLiteral("برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\n"
                                       "لطفا تمامي فايلهاي موقت برنامه را پاک کنيد"));

    SetPersianInput();
    InitialisePerUserSettings();
}

engine::EngineConfig TFDM0::ServerConfig() const
{
    engine::EngineConfig config;
    if (MDB_Engine.compare(wini::EngineSqlite, Qt::CaseInsensitive) == 0) {
        config.kind = engine::EngineKind::Sqlite;
        config.dataFolder = MDB_DataFolder;
        return config;
    }
    if (MDB_Engine.compare(wini::EnginePostgres, Qt::CaseInsensitive) != 0)
        throw engine::EngineError(
            engine::Phase::Connect,
            QStringLiteral("Unknown engine '%1' in the settings file.").arg(MDB_Engine));
    config.kind = engine::EngineKind::Postgres;
    // "host\instance" names a SQL Server instance; the host is what a PostgreSQL server is reached by.
    config.host = MDB_ServerName.section(QLatin1Char('\\'), 0, 0).trimmed();
    bool ok = false;
    config.port = MDB_Port.trimmed().toInt(&ok);
    if (!ok || config.port <= 0 || config.port > 65535)
        throw engine::EngineError(engine::Phase::Connect,
                                  QStringLiteral("Invalid server port '%1'.").arg(MDB_Port));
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
    if (AskMessage(firstLine + kConnectionAdvice, MsgError, MbYesNo) == MrYes && OpenConnectionSettings)
        OpenConnectionSettings();
}

void TFDM0::ConnectToVX()
{
    MDB_Connection->disconnect();
    MDB_Connection->setEngine(m_engine.get());
    MDB_Connection->setDatabase(engine::kMasterDb);
    MDB_Connection->setSessionInfo({QString(), EditionName.isEmpty() ? QStringLiteral("outlet") : EditionName,
                                    platform::computerName()});
    MDB_Connection->connect();
    ReadCipherOptions();
    ReadActiveCoProp(-1, -1);
}

void TFDM0::ReadCipherOptions()
{
    // The byte cipher's constants belong to the installation; the text cipher's key to the workstation's
    // settings file.
    CipherSettings cipher;
    const auto ini = OpenSettingsFile();
    cipher = readCipherSettings(*ini);
    TMSQuery q;
    q.setConnection(MDB_Connection);
    q.setSqlText(QStringLiteral("SELECT StartKey, Multiplier, Addend FROM CipherOptions"));
    q.open();
    if (!q.isEmpty())
        cipher.byteKey = ByteCipherKey{quint16(q.fieldByName(QStringLiteral("StartKey")).asInteger()),
                                       quint16(q.fieldByName(QStringLiteral("Multiplier")).asInteger()),
                                       quint16(q.fieldByName(QStringLiteral("Addend")).asInteger())};
    setCipherSettings(cipher);
}

QString TFDM0::FindInstallationFile(const QString& fileName) const
{
    // Only the installation's own folders: the program folder and the embedded installation's data
    // folder, their top level, plain files, not links. A file of that name anywhere else (a sibling
    // program's folder, a download, a folder received from elsewhere) is never attached by itself.
    QStringList folders{AppFolder.isEmpty() ? QDir::currentPath() : AppFolder};
    if (m_engine && m_engine->kind() == engine::EngineKind::Sqlite && !MDB_DataFolder.isEmpty())
        folders << MDB_DataFolder;
    for (const QString& folder : folders) {
        const QFileInfo f(QDir(folder).filePath(fileName));
        if (f.isFile() && !f.isSymLink())
            return f.absoluteFilePath();
    }
    return {};
}

bool TFDM0::find_and_attach_VX()
{
    const QString data = FindInstallationFile(engine::kMasterDb + QStringLiteral("_Data"));
    if (data.isEmpty()) {
        // A new installation has no database at all: it gets its master database now. An installation
        // that has databases but lost its master must not get an empty one that knows none of them.
        if (m_engine->databases().isEmpty()) {
            server::registerServerModules();
            server::core::ensureInstallation(*m_engine);
            return true;
        }
        ShowInfoMessage(QStringLiteral("فایلهای سیستمی VX_MDB  در مسیر مورد نظر یافت نشد\r\n"
                                       "لطفاً نرم افزار را مجددا نصب نمایید."));
        return false;
    }
    if (!Attach_DB(engine::kMasterDb, data)) {
        ShowInfoMessage(QStringLiteral("خطا در اتصال فايل هاي سيستمي VX_MDB"));
        return false;
    }
    return true;
}

bool TFDM0::Attach_DB(const QString& DB_Name, const QString& MDF_PAth)
{
    try {
        const engine::DatabaseKind expected = DB_Name.compare(engine::kMasterDb, Qt::CaseInsensitive) == 0
                                                  ? engine::DatabaseKind::Master
                                                  : engine::DatabaseKind::Year;
        const engine::BackupHeader header = m_engine->readBackupHeader(MDF_PAth);
        if (header.kind != expected)
            throw engine::EngineError(
                engine::Phase::Execute,
                QStringLiteral("The file %1 holds a %2 database, not a %3 database.")
                    .arg(MDF_PAth, engine::kindName(header.kind), engine::kindName(expected)));
        m_engine->attachDatabase(DB_Name, MDF_PAth);
        return true;
    } catch (const engine::EngineError& e) {
        ShowInfoMessage(QStringLiteral("Error In Attach Base DB To DatBAse\r\n") + e.serverMessage());
        return false;
    }
}

bool TFDM0::CheckEdition()
{
    // The installation is an outlet's when one of its companies is; no company yet refuses nothing.
    TMSQuery q(*MDB_Connection);
    q.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM Company WHERE IsOutletInApp = 1"));
    q.open();
    if (q.fieldByName(QStringLiteral("N")).asInteger() == 0 || EditionIs(QStringLiteral("OUTLET")) ||
        EditionIs(QStringLiteral("VXPOS")))
        return true;
    ShowInfoMessage(kEditionRefused.arg(EditionName));
    return false;
}

bool TFDM0::CheckVersion()
{
    TMSQuery q(*MDB_Connection);
    q.setSqlText(QStringLiteral(R"(
SELECT H.CurrPatchID, H.UpdID
FROM Options O LEFT JOIN UpdH H ON H.UpdID = O.CurVerID
WHERE O.AppVer = :AppVer)"));
    q.setParam(QStringLiteral("AppVer"), kProgramVersion);
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("UpdID")).isNull()) {
        ShowInfoMessage(QStringLiteral("جدول مربوط به ویرایش ها خالی می باشد. - Vx Error In Options"));
        return false;
    }
    CurrecntVXUpdateID = q.fieldByName(QStringLiteral("UpdID")).asInteger();

    TMSQuery patch(*MDB_Connection);
    patch.setSqlText(
        QStringLiteral("SELECT PatchNu FROM UpdD WHERE UpdHID = :UpdID ORDER BY PatchID DESC LIMIT 1"));
    patch.setParam(QStringLiteral("UpdID"), CurrecntVXUpdateID);
    patch.open();
    const QString patchNu =
        patch.isEmpty() ? QString() : patch.fieldByName(QStringLiteral("PatchNu")).asString().trimmed();
    if (patchNu.isEmpty()) {
        ShowInfoMessage(QStringLiteral("جدول مربوط به Script در بانک VX خالی می باشد."));
        return false;
    }
    bool numeric = false;
    if (patchNu.toInt(&numeric) != kProgramPatchNumber || !numeric) {
        ShowInfoMessage(
            QStringLiteral("ورژن فایل  اجرایی برنامه با ورژن پایگاه داده (VX_MDB) یکسان نمی باشد\r\n"
                           "این رخداد باعث بروز خطای غیر قابل جبران در نرم افزار میگردد. لذا برای \r\n"
                           "بررسی و رفع مشکل با شرکت Vexaloom تماس بگیرید."));
        return false;
    }
    return true;
}

void TFDM0::ReadTaxServiceAddress()
{
    TMSQuery q(*MDB_Connection);
    q.setSqlText(
        QStringLiteral("SELECT VexaTaxServiceURL, VexaTaxServicePort FROM Options WHERE AppVer = :AppVer"));
    q.setParam(QStringLiteral("AppVer"), kProgramVersion);
    q.open();
    VexaTaxServiceURL = q.fieldByName(QStringLiteral("VexaTaxServiceURL")).asString();
    VexaTaxServicePort = q.fieldByName(QStringLiteral("VexaTaxServicePort")).asString();
}

void TFDM0::SetAppKitt()
{
    auto& c = KalaPropertyCaptions;
    switch (BusinessKind) {
    case 2:
        c = {QStringLiteral("درجــه"), QStringLiteral("اندازه"), QStringLiteral("شانــه "),
             QStringLiteral("تراكـم"), QStringLiteral("کیفیت")};
        break;
    case 3:
        c[0] = QStringLiteral("درجــه");
        c[1] = QStringLiteral("اندازه");
        c[2].clear();
        c[3].clear();
        break;
    case 4:
        c[0] = QStringLiteral("درجه");
        c[1] = QStringLiteral("نوع");
        c[2].clear();
        c[3].clear();
        break;
    case 5:
        c[0] = QStringLiteral("درجه");
        c[1].clear();
        c[2].clear();
        c[3].clear();
        break;
    case 6:
        c = {QStringLiteral("نـــاشر"), QStringLiteral("مـوضـوع"), QStringLiteral("مــولـف"),
             QStringLiteral("نوع جلد"), QStringLiteral("گروه سنی")};
        break;
    case 7:
        c = {QStringLiteral("CPU "), QStringLiteral("RAM"), QStringLiteral("VGA"), QStringLiteral("HDD"),
             QStringLiteral("OS ")};
        break;
    case 12:
        c = {QStringLiteral("جنس"), QStringLiteral("طرح"), QStringLiteral("رنگ"), QStringLiteral("نام رنگ"),
             QStringLiteral("سایز")};
        break;
    default:
        break;
    }
}

void TFDM0::RequestTerminate()
{
    m_terminate = true;
    emit terminateRequested();
}
