/*
 * Holds the SQL text of the tables that keep a company's settings and hands it to the engine's
 * shared schema registry. One script serves the master database, where rows are told apart by
 * company id; the other serves each year database, whose tables carry no company id. Registration
 * only files the texts and opens no database itself. The year tables are also classed as settings,
 * and deleteYearData in DbMaintenance.cpp reads that class from the same registry when it chooses
 * what to empty. A change to a table here can therefore need a matching change in the class list
 * or in the company's removal.
 */
#include "CompanyOptionTables.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// One row per company. Text options are letters chosen by the company-options form; a null column
// reads as the option's default.
const char* const kMasterOptionsSchema = R"sql(
CREATE TABLE Co_Options (
    Co_Id                       INT NOT NULL PRIMARY KEY,
    P_ShowPrintOption           FLAG,
    P_PrinterOutPut             VARCHAR(1),
    KindOfKalaTakhfif           VARCHAR(2),
    DefaultKalaTakhfif          VARCHAR(1),
    KindOfSearchKala            VARCHAR(1),
    SysActionOnRepeatKala       VARCHAR(1),
    SearchKalaForm              VARCHAR(1),
    PriceStatusOfP2toP1         VARCHAR(2),
    DefaultGridStyleName        VARCHAR(50),
    P_WithR2                    FLAG,
    TimeToLock                  INT,
    CalcMandeInSelectTaraf      FLAG,
    Sanad_DefSort               VARCHAR(50),
    Def_G_Code                  VARCHAR(20),
    Def_A_Code                  VARCHAR(20),
    Profit_Label_Name           VARCHAR(50),
    Fo_DefPriceList             VARCHAR(20),
    Fo_DefKindKalaPrice         VARCHAR(20),
    Fo_DefValueKalaPrice        VARCHAR(20),
    Kh_DefKindKalaPrice         VARCHAR(20),
    ShowAutoUpdateOnStart       FLAG,
    TaxSys_ActiveMemID          VARCHAR(50),
    TaxSys_AutoSendAfterInvoice FLAG,
    TaxSys_AutoSendWithAlarm    FLAG,
    CheqeInEtebar               FLAG,
    PassCheqeInEtebar           FLAG,
    AutoFixSanad                VARCHAR(20),
    AutoBackUp                  FLAG,
    AutoBackDay                 INT,
    BackupDefaultPath           VARCHAR(250),
    LastAutoBackDate            DATETIME,
    DB_Ver                      VARCHAR(20),
    Accountingkind              FLAG,
    GuyBillColaps               FLAG,
    TaxIsActive                 FLAG,
    CalcProfitOnFO              FLAG,
    SaveEachActionAtSelfSanad   FLAG,
    DoCheckMifareDevice         FLAG,
    ViewRep_Detail_Kind         INT,
    ViewRep_Date_Kind           INT,
    -- Kept by the company-options form; no reader of the connection reads them.
    -- The stock valuation letter: A average, F first in first out, L last in first out, P last price.
    Arzesh_Kind                 VARCHAR(1),
    PassCheqeInEtebarDay        INT,
    AlertOnEtebar               FLAG,
    AlertOnRepeririveCheqe      FLAG,
    AlertOnNegativeChash        FLAG,
    AlertOnNegativeBank         FLAG,
    DefaultPrinter              VARCHAR(100),
    TaskReminderIsActive        FLAG,
    KalaCodeInUse               VARCHAR(20),
    BaseOfCalcKalaArzesh        VARCHAR(2),
    CalcFormulaIsRound          FLAG,
    CalcFormulaRoundChar        INT,
    CalcFormulaRoundKind        VARCHAR(1),
    CanRepeatBNCheqe            FLAG,
    SortBillGuys                VARCHAR(1),
    MenuFontName                VARCHAR(50),
    MenuFontSize                INT,
    MenuFontStyle               VARCHAR(3),
    BG_Index                    INT,
    CalcCostOnZeroKala          VARCHAR(2),
    LogPriceHistory             FLAG,
    -- The descriptions above and below a goods label, kept by the label print for the next one.
    PLabelUpDesc_Visible        FLAG,
    PLabelUpDesc_Text           NVARCHAR(250),
    PLabelDownDesc_Visible      FLAG,
    PLabelDownDesc_Text         NVARCHAR(250)
);

-- The tax memories (the business's identities at the tax-reporting service) the company may report with;
-- Co_Options.TaxSys_ActiveMemID names the one in use.
CREATE TABLE TaxMemory (
    uMemID   VARCHAR(50) NOT NULL,
    Co_Id    INT,
    Mem_Name NVARCHAR(100),
    CONSTRAINT PK_TaxMemory PRIMARY KEY (uMemID)
);

-- The printed letterhead of each company.
CREATE TABLE Co_POptions (
    Co_Id          INT NOT NULL PRIMARY KEY,
    Co_HeaderV     FLAG,
    Co_VexaLogoV   FLAG,
    Co_HBandHeight INT,
    -- Which letterhead items print, and the labels before them (empty: the built-in label).
    Co_TaxV        FLAG NOT NULL DEFAULT 0,
    Co_HDescV      FLAG NOT NULL DEFAULT 0,
    Co_Tel1V       FLAG NOT NULL DEFAULT 0,
    Co_Tel2V       FLAG NOT NULL DEFAULT 0,
    Co_TelFaxV     FLAG NOT NULL DEFAULT 0,
    Co_AddrV       FLAG NOT NULL DEFAULT 0,
    Co_WebV        FLAG NOT NULL DEFAULT 0,
    Co_EmailV      FLAG NOT NULL DEFAULT 0,
    Co_DDesc1V     FLAG NOT NULL DEFAULT 0, -- the two footer descriptions of Company
    Co_DDesc2V     FLAG NOT NULL DEFAULT 0,
    Co_Tel1Lbl     VARCHAR(50),
    Co_Tel2Lbl     VARCHAR(50),
    Co_TelFaxLbl   VARCHAR(50),
    Co_TaxLbl      VARCHAR(50),
    Co_AddrLbl     VARCHAR(50)
);
)sql";

// The flags of Options_SMS_AutoSend are NOT NULL with default 0, so a row inserted without naming
// them sends nothing on its own. R_ID differs between the tables: in Options_SMS it is a plain key
// that the writer must supply, in the other two an identity column. ws_RowID defaults to 1 under a
// unique index, so a second insert that leaves it out fails instead of adding a second settings
// row. FLAG and IDENTITY are not PostgreSQL column types, so this text cannot be run there as it
// stands.
const char* const kYearOptionsSchema = R"sql(
-- Which documents send an SMS on their own, and the message templates (one row). D_Vajh_SmsTexy is
-- spelled so.
CREATE TABLE Options_SMS_AutoSend (
    R_ID                    IDENTITY,
    F_Fo_AutoSend           FLAG NOT NULL DEFAULT 0,
    F_Bkh_AutoSend          FLAG NOT NULL DEFAULT 0,
    D_Vajh_AutoSend         FLAG NOT NULL DEFAULT 0,
    P_Vajh_AutoSend         FLAG NOT NULL DEFAULT 0,
    GCard_FractionAutoSend  FLAG NOT NULL DEFAULT 0,
    GCard_ChargeAutoSend    FLAG NOT NULL DEFAULT 0,
    F_Store_AutoSend        FLAG NOT NULL DEFAULT 0,
    F_Tillery_AutoSend      FLAG NOT NULL DEFAULT 0,
    F_TilleryPoint_AutoSend FLAG NOT NULL DEFAULT 0,
    F_StorePoint_AutoSend   FLAG NOT NULL DEFAULT 0,
    F_Fo_SmsText            NVARCHAR(1000),
    F_BKH_SmsText           NVARCHAR(1000),
    D_Vajh_SmsTexy          NVARCHAR(1000),
    P_Vajh_SmsText          NVARCHAR(1000),
    F_Store_SmsText         NVARCHAR(1000),
    F_StorePoint_SmsText    NVARCHAR(1000),
    F_Tillery_SmsText       NVARCHAR(1000),
    F_TilleryPoint_SmsText  NVARCHAR(1000),
    GCard_ChargeSmsText     NVARCHAR(1000),
    GCard_FractionSmsText   NVARCHAR(1000),
    Rpt_BedehList_SmsText   NVARCHAR(1000),
    Rpt_BillGuys_SmsText    NVARCHAR(1000),
    Rpt_DCheqe_SmsText      NVARCHAR(1000),
    Rpt_Aghsat_SmsText      NVARCHAR(1000)
);

-- How messages leave: the gateway account (G_Pass sealed with the installation's key) of R_ID 1 when
-- SendKind is the gateway's (any letter case), else the modem's line settings.
CREATE TABLE Options_SMS (
    R_ID          INT NOT NULL PRIMARY KEY,
    SendKind      VARCHAR(20),
    G_UserName    VARCHAR(50),
    G_Pass        VARCHAR(400),
    G_PhoneNum    VARCHAR(30),
    GetWayName    VARCHAR(50),
    ComPortName   VARCHAR(30),
    Com_BaudRate  INT,
    Com_PortSpeed INT,
    Com_DataBit   INT,
    Com_Parity    VARCHAR(10),
    Com_StopBit   VARCHAR(10)
);

-- The online shop's settings, the one row ws_RowID 1 (R_ID kept for the readers of the picture limits;
-- ws_HostPass sealed with the installation's key).
CREATE TABLE Options_WebStore (
    R_ID                IDENTITY,
    ws_RowID            INT NOT NULL DEFAULT 1,
    ws_SiteTitle        NVARCHAR(200),
    ws_SiteKeyWord      NVARCHAR(600),
    ws_RigthPic         BLOB,
    ws_RigthPicImgType  VARCHAR(4),
    ws_LeftPic          BLOB,
    ws_LeftPicImgType   VARCHAR(4),
    ws_AdsText1         NVARCHAR(500),
    ws_AdsText2         NVARCHAR(500),
    ws_KalaHeight       REAL,
    ws_KalaWidth        REAL,
    ws_MinToShowKala    INT DEFAULT 1,
    ws_MinPriceToSale   MONEY,
    ws_DefCustCode      VARCHAR(10),
    ws_DefAnbarCode     VARCHAR(10),
    ws_WebFactorPrice   VARCHAR(2),
    ws_Contact          TEXT,
    ws_AboutUs          TEXT,
    ws_SaleAgree        TEXT,
    ws_Partner          TEXT,
    ws_HostAddr         VARCHAR(200),
    ws_HostDefFolder    VARCHAR(200),
    ws_HostUserName     VARCHAR(100),
    ws_HostPass         VARCHAR(400)
);
CREATE UNIQUE INDEX IX_Options_WebStore_Row ON Options_WebStore (ws_RowID);
)sql";

} // namespace

// Files both scripts first and then the classes of the year tables. Work that goes by table class,
// such as deleteYearData, finds these tables classed only after this has run, so it belongs to the
// start of the program, before any year is emptied.
void registerCompanyOptionTables()
{
    // The flag is a function-level static and so is shared by all callers: a second call returns
    // without adding the modules again, and a call made at the same time on another thread waits
    // until the first has finished.
    static std::once_flag once;
    // If a registration throws, call_once leaves the flag unset and passes the exception on. The
    // next call then starts again from the first add, even if that one had succeeded.
    std::call_once(once, [] {
        // The master tables declare no foreign keys. Nothing in the database stops a TaxMemory row
        // from being deleted while TaxSys_ActiveMemID still names it, and deleting a Company row
        // does not cascade here. _Del_OfficeAccDB therefore deletes from these three tables by
        // name, and a new table with rows per company needs its own delete there.
        engine::schemas().add({u"company-options"_s,
                               engine::DatabaseKind::Master,
                               30,
                               QString::fromUtf8(kMasterOptionsSchema),
                               {},
                               {}});
        // The module name is the same as that of the master registration; the database kind is
        // what tells the two apart, so the kind must stay right when either is edited.
        engine::schemas().add({u"company-options"_s,
                               engine::DatabaseKind::Year,
                               30,
                               QString::fromUtf8(kYearOptionsSchema),
                               {},
                               {}});
        // The names must match the CREATE TABLE names of the year script, and a table added there
        // needs an entry here. Example: _Del_All_Data reaches Options_SMS, finds Settings, which
        // is none of Documents, Scratch or Definitions, and passes it over, so the gateway account
        // outlives the emptying of the year.
        engine::schemas().classifyTables(
            engine::TableClass::Settings,
            {u"Options_SMS_AutoSend"_s, u"Options_SMS"_s, u"Options_WebStore"_s});
    });
}

} // namespace server::company
