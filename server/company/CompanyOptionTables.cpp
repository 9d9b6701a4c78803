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
    Arzesh_Kind                 INT,
    PassCheqeInEtebarDay        INT,
    AlertOnEtebar               FLAG,
    AlertOnRepeririveCheqe      FLAG,
    AlertOnNegativeChash        FLAG,
    AlertOnNegativeBank         FLAG,
    DefaultPrinter              VARCHAR(100),
    TaskReminderIsActive        FLAG,
    KalaCodeInUse               VARCHAR(20),
    BaseOfCalcKalaArzesh        INT,
    CalcFormulaIsRound          FLAG,
    CalcFormulaRoundChar        VARCHAR(1),
    CalcFormulaRoundKind        INT,
    CanRepeatBNCheqe            FLAG,
    SortBillGuys                VARCHAR(1),
    MenuFontName                VARCHAR(50),
    MenuFontSize                INT,
    MenuFontStyle               INT,
    BG_Index                    INT,
    CalcCostOnZeroKala          FLAG,
    LogPriceHistory             FLAG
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

const char* const kYearOptionsSchema = R"sql(
-- Which documents send an SMS on their own (one row).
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
    F_StorePoint_AutoSend   FLAG NOT NULL DEFAULT 0
);

-- SMS gateway accounts; the one in use is R_ID 1 of SendKind 'Getway'.
CREATE TABLE Options_SMS (
    R_ID       INT NOT NULL PRIMARY KEY,
    SendKind   VARCHAR(20),
    G_UserName VARCHAR(50),
    G_Pass     VARCHAR(100),
    G_PhoneNum VARCHAR(30),
    GetWayName VARCHAR(50)
);

-- Picture size of the web store's items (one row).
CREATE TABLE Options_WebStore (
    R_ID         IDENTITY,
    ws_KalaHeight REAL,
    ws_KalaWidth  REAL
);
)sql";

} // namespace

void registerCompanyOptionTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"company-options"_s,
                               engine::DatabaseKind::Master,
                               30,
                               QString::fromUtf8(kMasterOptionsSchema),
                               {},
                               {}});
        engine::schemas().add({u"company-options"_s,
                               engine::DatabaseKind::Year,
                               30,
                               QString::fromUtf8(kYearOptionsSchema),
                               {},
                               {}});
    });
}

} // namespace server::company
