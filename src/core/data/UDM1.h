#pragma once

#include "CardReader.h"
#include "DocumentKinds.h"
#include "ItemLists.h"
#include "OptionReaders.h"
#include "TMSConnection.h"
#include "TMSQuery.h"
#include "TMSStoredProc.h"
#include "UDM1_Login.h"

#include "base/Currency.h"

#include <QDateTime>
#include <QObject>
#include <QPair>
#include <QVector>
#include <memory>
#include <stdexcept>

// The folder of the company's report templates: AppFolder/Report/<company>/, the company being the
// database name without its "_yyyy" year tail; else AppFolder/Report/ when that exists; else empty.
QString ReportFolderFor(const QString& appFolder, const QString& databaseName);

// True when a running process's executable file name (with or without its folder) is `name`, in
// any case.
bool IsProcessRunning(const QString& name);

// The log text of a lost connection's phase (the connection's loss and error events name it).
QString ConnectionLossPhaseText(engine::Phase phase);

// The scale's goods file: a file left from an earlier run is deleted when the year database connects.
QString PluFilePath();

// The update service's WSDL address on the configured host ("host" or "host:port"); empty when no
// host is configured.
QString UpdateServiceWsdlUrl(const QString& host);

// The data module of the year connection: the connection to the active fiscal year's database, its
// scratch procedure, the document kinds openers hand to the business forms, and the audit rows.
namespace report
{
class TReportService;
}

class TFDM1 : public QObject
{
    Q_OBJECT
public:
    explicit TFDM1(QObject* parent = nullptr);
    ~TFDM1() override;

    // The system's connect operation, also run again on the living module to rebuild the connection
    // (login, company change, restore). Success is MSConnection1 connected afterwards; every refusal
    // has shown its one message and left the connection down.
    void DataModuleCreate();

    // Whether the start-up may delete the temporary rows of the year database: not in the counter-sale
    // edition, no counter-sale program running here, and this workstation the only one connected
    // (usp_DBConnectedUserCount). A server error is logged and answers false.
    bool StartupCleanupAllowed();

    // Deletes the temporary rows left by earlier runs: temporary invoices dated before today (with their
    // lines), every temporary voucher, note and commission row, and counter receipts older than three
    // days. Tables of subsystems not installed in the database are passed over.
    void CleanTemporaryRows();

    // Opens the shared datasets for the edition and the logged-in user's visibility values (the TILLERY
    // edition sees every row; the VXPOS edition a smaller set, with every row). A table the year
    // database does not have yet (its subsystem is not installed) leaves its dataset closed.
    void ConnectFDM1DataSet();
    // Closes every shared dataset.
    void DisConnectFDM1DataSet();
    // Fetches the rows of every open shared dataset again.
    void ModuleRefresh();
    // Opens the company's report groups and templates (MsRepGroup, MsRepItems of the master database).
    void OpenReportTemplates();

    // Reconnections a lost connection may still be offered in this run of DataModuleCreate.
    int retriesLeft() const { return FRetriesConnectDB; }

    // Records that a user created (1), changed (2), deleted (3) or viewed (4) something. A server error
    // is logged and swallowed: a failed audit row never stops the operation it records.
    void SabteUserActivity(int UserID, int Ac_Kind, const QString& Ac_Desc, const QString& Ref_Nu);
    // Keeps an item's seven old prices before they are changed. A server error is logged and shown; the
    // caller goes on with the price change.
    void SabtePrHistory(const QString& K_Code, const QString& UserId, Currency oldPrKh, Currency oldPrFo,
                        Currency oldPrRe, Currency oldPrF2, Currency oldPrF3, Currency oldPrf4,
                        Currency oldPrF5);

    // The company option readers (values in CoOptions). Co_Options is read through FDM0's MSQuery1 for
    // the active company, the year tables through TmpQuery. No reader catches errors; a company without
    // its Co_Options row is an error.
    void GetPrinterOption();
    void GetDesktopOption();
    void GetReportOption();
    void GetV_RegulationOption();
    void GetBackupOption();
    void GetSmsOptions();
    void GetWebOption();
    // The general switches of Co_Options (TaxIsActive, SaveEachActionAtSelfSanad, ...); leaves MSQuery1
    // open on its row.
    void GetGeneralOption();
    // The year's options: the capital account, the Options row, the account level lengths.
    void ReadYearOptions();

    // The customer-card reader, made at connect when the company option DoCheckMifareDevice is on (null
    // otherwise). While it lives the operations "CardGetID" and "CardRandomString" are registered.
    void CreateCardReader();
    void ReleaseCardReader();
    std::unique_ptr<TCard> MyCreditCard;
    bool MifareCreatedCorrectly = false;

    TMSConnection* MSConnection1 = nullptr;
    TMSQuery* TmpQuery = nullptr; // scratch query of the year database
    // Shared by every scratch procedure call of the module; set the procedure name (which clears the
    // parameters) before each call and hold nothing across calls.
    TMSStoredProc* SP_Temp = nullptr;

    // The shared datasets, one row per record of their table, read-only.
    TMSQuery* TSath = nullptr; // Accounting_Lvl with Len = Lvl_Len - Parent_len
    TMSQuery* THeads = nullptr;
    TMSQuery* THeads2 = nullptr;
    TMSQuery* Tdefined = nullptr;
    TMSQuery* TUnit = nullptr;
    TMSQuery* TModel = nullptr;
    TMSQuery* TColor = nullptr;
    TMSQuery* TEntity = nullptr;
    TMSQuery* TSahamdaran = nullptr;
    TMSQuery* TOptions = nullptr;
    TMSQuery* T_P_Detail = nullptr;
    TMSQuery* TPersonnel = nullptr;
    TMSQuery* TAutoCode = nullptr;
    TMSQuery* TAssets = nullptr;
    TMSQuery* TAutoHesab = nullptr;
    TMSQuery* TGroupS = nullptr;
    TMSQuery* TKalaS = nullptr;
    TMSQuery* TOptionTillery = nullptr;
    TMSQuery* TOptionStore = nullptr;
    TMSQuery* TShortCut = nullptr;
    TMSQuery* TOptionWebStore = nullptr;
    // Filtered by the user's visibility: warehouses below '900' and parties, banks, cash boxes, expense
    // and income accounts. The lists are bound values, split on the server.
    TMSQuery* TAnbarID = nullptr;
    TMSQuery* TGuys = nullptr;
    TMSQuery* Tbank = nullptr;
    TMSQuery* TSandogh = nullptr;
    TMSQuery* THazineh = nullptr;
    TMSQuery* TDaramad = nullptr;
    // The company's report groups and templates of the master database.
    TMSQuery* MsRepGroup = nullptr;
    TMSQuery* MsRepItems = nullptr;

    // The nine shared goods lists.
    TItemLists* ItemLists = nullptr;
    void RefreshMsKalaInFDM1();
    // After a definition procedure succeeded (a warehouse, unit, party, cash box, bank, expense or income
    // made, changed or deleted), the open shared lists it changes are read again, so that every form offers
    // what was just defined with no restart. Other procedures change nothing here.
    void RefreshAfterDefinition(const QString& procedure);

    // Printing: the one report object (frxReport1 of Reports), the template chooser, the letterhead and the
    // output by the company's printing option. Configured at every connect.
    report::TReportService* Reports = nullptr;
    QString CreateSelectReport(const QString& ReportName);
    // True when the report went out (printed, previewed, exported or faxed); false after a cancelled
    // dialog or a failure.
    bool ShowMyReport(bool ShowHeader, bool SendFax);

    // Set by an opener just before it creates the form that reads them.
    Type_Factors Selected_Factor_Kind = F_Fo;
    Type_ResidVajh Selected_ResidVajh_Kind = R_DV;
    Type_EditResidVajh Selected_Edit_ResidVajh = E_R_DV;
    Type_GhbazAnbar Selected_GhabzKala = Non_selected;
    Type_EditGhbazAnbar Selected_EditGhabzKala = ED_Non_selected;
    Type_BYCheqe Selected_BYearCheqe = Non_selected_BYCheqe;
    Type_SabtInsanad Selected_SabtInSanad = S_Hazine;
    SF_kind S_F_K = SF_FO;
    Type_Draft Selected_DraftKind = SDK_NONE;
    Type_FactorService Selected_FS_Kind = S_FS_KH;
    Type_EditBillService Ed_Bill_S_Kind = EBS_FO;
    Type_FzFactor S_Fz_Kind = SFz_Masraf;
    Type_EditFzFactor Edit_Fz_Kind = Ed_Fz_Masraf;
    Type_FGuysOption FGuysOption = FGO_None;
    Type_DesignerState DesignerState = DS_New;

    // Shared state of the connection.
    QString ReportFolder;
    bool YearIsEditable = false;
    QDateTime WorkDateFrom; // the dates document forms accept
    QDateTime WorkDateTo;
    // The fiscal year has ended: WorkDateTo was moved to 30 days after today, and the user was told.
    bool WorkDatePastYearEnd = false;
    QString MifareReaderKind = QStringLiteral("RFT-200");
    QString MifarePort = QStringLiteral("USB");
    int MifareBaudRate = 0;
    int MifareAddress = 0;
    // The update service's WSDL address (settings file, section Update, key ServiceHost).
    QString URLQuorelWsdl;
    // Where the report designer saves, opens and finds its templates.
    QString DesignerSaveFolder;
    QString DesignerOpenFolder;
    QString DesignerTemplateFolder;
    // The file the last automatic backup went to; empty when none was made by this connection.
    QString LastAutoBackupFile;

    // The head office's party code in this outlet's party list (Oz_Option.Oz_CntCode); written by the
    // cashier context's store options, empty without an outlet row.
    QString CntCodeInOutlet;

    bool AutoBackUp = false; // back the year database up on its own
    quint16 AutoBackDay = 0; // every so many days

private:
    // The printing desk follows the connection's company, year and report folder.
    void ConfigureReports();
    bool ConnectYearDatabase();
    bool CheckYearVersion();
    bool HeadOfficeSettingsPresent();
    bool YearHasTable(const QString& table) const;
    void ExecTemp(const QString& sql, const engine::Params& params = {});
    void CRTemp_MSConnection1AfterConnect();
    void RunAutomaticBackup();
    void ReadAccountLevels();
    // Opens a visibility dataset. `value` is bound: an "ALL" or comma list, or, with `userColumn`, the
    // user code whose Users row holds the list in that column.
    void OpenVisible(TMSQuery* dataset, const QString& value, const QString& userColumn = {});
    QStringList m_yearTables;                          // of the last ConnectFDM1DataSet
    QVector<QPair<TMSQuery*, QString>> m_sharedTables; // dataset, table
    void MSConnection1ConnectionLost(engine::Phase cause, RetryMode& mode);
    void MSConnection1Error(const engine::EngineError& error, bool& fail);
    // Asks whether to reconnect and does it; false when no attempt is left or the user declined.
    bool OfferReconnection();
    void Refuse(const QString& message);

    int FRetriesConnectDB = 3;
    bool FirstTimeExecute = false;
    bool FConnecting = false; // inside DataModuleCreate's own connect
    // Runs the named procedure on the year connection; a server error is logged and its server message
    // returned. Empty when the call ran.
    QString RunScratchProc(const QString& name, const engine::Params& params);
};

// The one instance, created after FDM0 by the start-up.
inline TFDM1* FDM1 = nullptr;

// FDM1's connection to the active year; a logic error when the year is not connected.
inline TMSConnection& ActiveYearConnection()
{
    if (!FDM1 || !FDM1->MSConnection1)
        throw std::logic_error("the year connection is not created");
    return *FDM1->MSConnection1;
}
