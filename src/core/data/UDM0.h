#pragma once

#include "SettingsFile.h"
#include "TMSConnection.h"
#include "TMSQuery.h"
#include "TMSScript.h"
#include "TMSStoredProc.h"

#include "server/core/Installation.h"

#include <QDateTime>
#include <QFlags>
#include <QImage>
#include <QObject>
#include <QSize>
#include <array>
#include <functional>
#include <memory>

// Program constants. The version text equals the executable's file version and AppVer in the databases.
using server::core::kProgramVersion;
// The newest levels of VX_MDB and of a year database: the newest steps of their lists.
inline int ProgramPatchNumber()
{
    return server::core::masterLevel();
}
inline int YearDbPatchNumber()
{
    return server::core::yearLevel();
}
inline const QString kReleaseDate = QStringLiteral("2025/03/25");

// Process-wide values set by TFDM0::DoInitial.
inline QString EditionName;        // the executable's name without folder and extension, case kept
inline QString AppFolder;          // the current folder at start-up
inline QString AutoBackupFolder;   // AppFolder/AutoBack
inline QString TempFolder;         // AppFolder/Tmp/
inline QString TifFolder;          // TempFolder/Tif/
inline QString RepositoryFolder;   // AppFolder/RepositoryPath
inline QString TransferFileFolder; // AppFolder/TransferFile/
inline int ScreenWidth = 0;
inline int ScreenHeight = 0;
inline int FormWidthClass = 0; // the standard size of a business form for this screen
inline int FormHeightClass = 0;
// The installation's business kind (0 to 12), fixed for the run; it chooses the goods-property captions.
inline int BusinessKind = 8;
// From the per-user settings: the last manual backup (null: none recorded), the last run, the tutorial.
inline QDateTime LastManBakupDate;
inline QDateTime LastDateOfRunApp;
inline bool ShowTutorail = true;

// The server's version level, by which the login chooses its handling of server logins (see
// SqlServerVersionFor).
inline int SqlServerVersion = 0;

// The closing state of the active fiscal year, one flag per column of its Years row.
enum class YearCloseFlag {
    Create_Next_Year = 1, // the next year's database exists
    Trans_Kala = 2,
    Trans_Cheqe = 4,
    Close_TmpAcc = 8,
    Close_PerAcc = 16,
    Trans_Hesab = 32, // the account balances were carried into the next year
};
Q_DECLARE_FLAGS(YearCloseFlags, YearCloseFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(YearCloseFlags)
inline YearCloseFlags ActiveYearCloseFlags;

// The edition: the executable's base name (symbolic links keep their own name), case kept.
QString EditionNameFromPath(const QString& executablePath);
// True when EditionName, upper-cased, is `upperName` ("OUTLET", "VXPOS", ...).
bool EditionIs(const QString& upperName);

// The form-size classes of a screen dimension; 0 below the smallest class.
int FormWidthClassFor(int screenWidth);
int FormHeightClassFor(int screenHeight);

// The server's version level from the engine's version text. Our engines have no server logins of
// their own, so the login always takes the handling of the newest server: a supported engine (SQLite
// 3.35 or later, which has RETURNING; PostgreSQL 15 or later) gives 2016, anything else 0, as a server
// newer than the known versions did. A SQL Server product version text ("13.0.5026.0") still maps as
// the server did: 8, 9, 10, 11, 12, 13 give 2000, 2005, 2008, 2012, 2014, 2016.
int SqlServerVersionFor(const QString& serverVersionText);

// The data module of the master connection: the process environment, the settings file, the server,
// the master database VX_MDB and its version, and the active company and fiscal year.
//
// Creation is the constructor, then DataModuleCreate(); success is MDB_Connection connected afterwards.
// Every refusal has shown its message and left the connection closed.
class TFDM0 : public QObject
{
    Q_OBJECT
public:
    explicit TFDM0(QObject* parent = nullptr);
    ~TFDM0() override;

    // The creation handler: environment, format checks, settings, server, VX_MDB, edition, version.
    void DataModuleCreate();
    // The environment: file version, screen classes, edition, folders, temporary files, formats and
    // the per-user settings defaults.
    void DoInitial();
    // Connects MDB_Connection to VX_MDB and reads the active company and year. Errors propagate.
    void ConnectToVX();
    // Loads the installation's cipher constants into the process.
    void ReadCipherOptions();
    // Attaches VX_MDB from its detached file in the installation's own folders; a new installation
    // (no database at all) gets a new master database instead.
    bool find_and_attach_VX();
    // Attaches a database from its detached file (our engine keeps data and log in that one file). The
    // file must be a detached database of the expected kind: the master for VX_MDB, else a year.
    bool Attach_DB(const QString& DB_Name, const QString& MDF_PAth);
    // The captions of the five goods properties by BusinessKind.
    void SetAppKitt();

    // The active company and fiscal year: -1, -1 reads the ones VX_MDB names active, else the given ones.
    void ReadActiveCoProp(int Co_ID, int Year_ID);
    // True when the installation has a database of that name.
    bool Is_DB_InDbCatalog(const QString& DB_Name);
    // Finds (or asks for) the detached file of a year database and attaches it.
    bool Attach_If_find_DB(const QString& ActiveDB_Name);
    // Ends the other sessions of the active year database (-1), or the one session given.
    bool KillActiveDbUser(int UserSPID);
    // The same for any database of the installation.
    bool KillDbUsers(const QString& dbName, int UserSPID = -1);

    // The installation's server, open once DataModuleCreate reached it; null before.
    engine::Engine* server() const { return m_engine.get(); }
    // Set by the year closing or a restore that must end the program (Application.Terminate).
    bool terminating() const { return m_terminate; }
    // Ends the program once the current event is handled (a form whose work left the connections
    // naming what no longer holds, or after which the user must start again).
    void RequestTerminate();

    TMSConnection* MDB_Connection = nullptr;
    TMSQuery* MSQuery1 = nullptr;
    TMSStoredProc* MsSp1 = nullptr;
    TMSScript* MSSQL1 = nullptr;

    // Server settings, as read from the settings file.
    QString MDB_ServerKind;
    QString MDB_ServerName;
    QString Authenticate_Type;
    QString MDB_Port;
    QString MDB_Provider;
    ProviderKindEnum ProviderKind = prAuto;
    QString MDB_UserName;
    QString MDb_Password;
    QString MDB_Engine;     // "SQLite" or "PostgreSQL"
    QString MDB_DataFolder; // SQLite
    QString MDB_Database;   // PostgreSQL
    int LastPatchDBForGetUpdate = 0;
    QString VexaTaxServiceURL;
    QString VexaTaxServicePort;

    // The active company and fiscal year.
    int Active_Co_Id = 0;
    int Active_Year_Id = 0;
    QString AcitveDbName; // empty: no company or year
    QString Co_Name;
    QString Co_Tel;
    QString Co_A_Year;
    QImage MainLogo;
    QDateTime BeginYearDate;
    QDateTime EndYearDate;
    bool ThisYearIsActive = false; // the year may be edited
    bool ThisYearIsFirst = false;  // no year names this one as its next year

    // Captions of the goods properties 1 to 5 (columns KPr_Name1 to KPr_Name5 of the item lists).
    std::array<QString, 5> KalaPropertyCaptions{QStringLiteral("ویژگی 1"), QStringLiteral("ویژگی 2"),
                                                QStringLiteral("ویژگی 3"), QStringLiteral("ویژگی 4"),
                                                QStringLiteral("ویژگی 5")};

    // What the environment is taken from; the process's own unless a caller (a test) sets them first.
    QString ExecutablePath; // default: the program's first argument
    QSize ScreenSize;       // default: the primary screen
    // Opens the connection diagnostics form modally; set by the start-up (the form is the shell's).
    std::function<void()> OpenConnectionSettings;
    // VexaTaxServiceURL and VexaTaxServicePort again from the master Options (after the settings change
    // them).
    void ReadTaxServiceAddress();

signals:
    void terminateRequested();

private:
    bool CheckEdition();
    bool CheckVersion();
    void AskForConnectionSettings(const QString& firstLine);
    void CloseMaster();
    // The first file of that exact name in the installation's own folders; empty when none.
    QString FindInstallationFile(const QString& fileName) const;
    engine::EngineConfig ServerConfig() const;

    std::unique_ptr<engine::Engine> m_engine;
    int CurrecntVXUpdateID = 0;
    bool m_terminate = false;
};

// The one instance, created first by the start-up and living for the whole run.
inline TFDM0* FDM0 = nullptr;
