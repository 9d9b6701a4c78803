CREATE TABLE VX_DbInfo (
    Kind        TEXT NOT NULL,
    SchemaPatch INTEGER NOT NULL,
    Created     TEXT NOT NULL
)
-- next statement
CREATE TABLE VX_Counter (
    Name   TEXT NOT NULL,
    LastNo BIGINT NOT NULL,
    CONSTRAINT PK_VX_Counter PRIMARY KEY (Name)
)
-- next statement
CREATE TABLE VX_Session (
    SessionId  INTEGER PRIMARY KEY AUTOINCREMENT,
    UserCode   TEXT,
    Host       TEXT,
    Program    TEXT,
    DbName     TEXT,
    LoginTime  TEXT,
    LastBatch  TEXT,
    Pid        BIGINT,
    BackendPid BIGINT,
    Killed     INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE TABLE Options (
    AppVer             TEXT NOT NULL,
    CurVerID           INTEGER,
    VexaTaxServiceURL  TEXT,
    VexaTaxServicePort TEXT,
    CONSTRAINT PK_Options PRIMARY KEY (AppVer)
)
-- next statement
CREATE TABLE UpdH (
    UpdID       INTEGER NOT NULL,
    DBVer       TEXT,
    CurrPatchID INTEGER,
    UpdDate     TEXT,
    CONSTRAINT PK_UpdH PRIMARY KEY (UpdID)
)
-- next statement
CREATE TABLE UpdD (
    PatchID  INTEGER NOT NULL,
    UpdHID   INTEGER NOT NULL,
    PatchNu  TEXT,
    PatchDesc TEXT,
    CONSTRAINT PK_UpdD PRIMARY KEY (PatchID)
)
-- next statement
CREATE INDEX IX_UpdD_UpdHID ON UpdD (UpdHID)
-- next statement
CREATE TABLE InstallationKeys (
    KeyName  TEXT NOT NULL,
    KeyValue TEXT NOT NULL,
    CONSTRAINT PK_InstallationKeys PRIMARY KEY (KeyName)
)
-- next statement
CREATE TABLE CipherOptions (
    StartKey   INTEGER NOT NULL,
    Multiplier INTEGER NOT NULL,
    Addend     INTEGER NOT NULL
)
-- next statement
CREATE TABLE RepGroup (
    RG_RowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Co_Id         INTEGER NOT NULL,
    RG_Name       TEXT NOT NULL,
    RG_ParentId   INTEGER,
    IsSystemGroup INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_RepGroup_Co ON RepGroup (Co_Id)
-- next statement
CREATE TABLE RepItem (
    RepId       INTEGER PRIMARY KEY AUTOINCREMENT,
    Co_ID       INTEGER NOT NULL,
    GroupID     INTEGER,
    RepFileName TEXT NOT NULL,
    RepUserName TEXT,
    RepUserDesc TEXT,
    BaseOnName  TEXT,
    BaseOnID    INTEGER,
    RepFileSize INTEGER,
    RepFileData BLOB,
    IsReadOnly  INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_RepItem_Name ON RepItem (Co_ID, RepFileName)
-- next statement
CREATE INDEX IX_RepItem_Base ON RepItem (Co_ID, BaseOnID)
-- next statement
CREATE TABLE PHeader (
    Co_Id    INTEGER NOT NULL,
    T_Code INTEGER, L_Code REAL, W_Code INTEGER, H_Code INTEGER, FN_Code TEXT, FS_Code INTEGER, A_Code TEXT, B_Code INTEGER,
    T_Name INTEGER, L_Name REAL, W_Name INTEGER, H_Name INTEGER, FN_Name TEXT, FS_Name INTEGER, A_Name TEXT, B_Name INTEGER,
    T_Desc INTEGER, L_Desc REAL, W_Desc INTEGER, H_Desc INTEGER, FN_Desc TEXT, FS_Desc INTEGER, A_Desc TEXT, B_Desc INTEGER,
    T_Tel1 INTEGER, L_Tel1 REAL, W_Tel1 INTEGER, H_Tel1 INTEGER, FN_Tel1 TEXT, FS_Tel1 INTEGER, A_Tel1 TEXT, B_Tel1 INTEGER,
    T_Tel2 INTEGER, L_Tel2 REAL, W_Tel2 INTEGER, H_Tel2 INTEGER, FN_Tel2 TEXT, FS_Tel2 INTEGER, A_Tel2 TEXT, B_Tel2 INTEGER,
    T_Fax INTEGER, L_Fax REAL, W_Fax INTEGER, H_Fax INTEGER, FN_Fax TEXT, FS_Fax INTEGER, A_Fax TEXT, B_Fax INTEGER,
    T_Add INTEGER, L_Add REAL, W_Add INTEGER, H_Add INTEGER, FN_Add TEXT, FS_Add INTEGER, A_Add TEXT, B_Add INTEGER,
    T_Web INTEGER, L_Web REAL, W_Web INTEGER, H_Web INTEGER, FN_Web TEXT, FS_Web INTEGER, A_Web TEXT, B_Web INTEGER,
    T_Mail INTEGER, L_Mail REAL, W_Mail INTEGER, H_Mail INTEGER, FN_Mail TEXT, FS_Mail INTEGER, A_Mail TEXT, B_Mail INTEGER,
    T_Image REAL, L_Image REAL, W_Image REAL, H_Image REAL,
    CONSTRAINT PK_PHeader PRIMARY KEY (Co_Id)
)
-- next statement
CREATE TABLE Company (
    Co_Id           INTEGER PRIMARY KEY AUTOINCREMENT,
    Co_Name         TEXT NOT NULL,
    Co_DbName       TEXT,
    Co_Manager      TEXT,
    Co_TaxCode      TEXT,
    Co_NCode        TEXT,
    Co_PostalCode   TEXT,
    Co_ProvinceName TEXT,
    Co_RegionName   TEXT,
    Co_CityNAme     TEXT,
    Co_Tel1         TEXT,
    Co_Tel2         TEXT,
    Co_Fax          TEXT,
    Co_Add1         TEXT,
    Co_www          TEXT,
    Co_Email        TEXT,
    Co_Desc         TEXT,
    Co_DDesc1       TEXT,
    Co_DDesc2       TEXT,
    Co_Logo         BLOB,
    
    IsOutletInApp   INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_Company_Name ON Company (Co_Name)
-- next statement
CREATE TABLE Years (
    Year_Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    Co_Id            INTEGER NOT NULL,
    Year_Name        TEXT,
    Year_Desc        TEXT,
    Year_Sall        INTEGER,
    Year_BeginDate   TEXT,
    Year_LastDate    TEXT,
    Year_DbNAme      TEXT NOT NULL,
    
    Next_Year_Id     INTEGER,
    
    Create_Next_Year INTEGER NOT NULL DEFAULT 0,
    Trans_Kala       INTEGER NOT NULL DEFAULT 0,
    Trans_Cheqe      INTEGER NOT NULL DEFAULT 0,
    Close_TmpAcc     INTEGER NOT NULL DEFAULT 0,
    Close_PerAcc     INTEGER NOT NULL DEFAULT 0,
    Trans_Hesab      INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_Years_DbName ON Years (Year_DbNAme)
-- next statement
CREATE INDEX IX_Years_Co_Id ON Years (Co_Id)
-- next statement
CREATE TABLE Active_Co (
    Co_Id INTEGER NOT NULL,
    CONSTRAINT PK_Active_Co PRIMARY KEY (Co_Id)
)
-- next statement
CREATE TABLE Active_Year (
    Co_Id  INTEGER NOT NULL,
    A_Year INTEGER,
    F_Year INTEGER,
    L_Year INTEGER,
    CONSTRAINT PK_Active_Year PRIMARY KEY (Co_Id)
)
-- next statement
CREATE TABLE Version (
    VerID        INTEGER NOT NULL,
    Co_Id        INTEGER NOT NULL,
    Ver_Code     TEXT NOT NULL,
    LastVXScript INTEGER,
    LastDbScript INTEGER,
    CONSTRAINT PK_Version PRIMARY KEY (Co_Id, Ver_Code)
)
-- next statement
CREATE TABLE VX_Script (
    VerID   INTEGER NOT NULL,
    Sc_ID   INTEGER NOT NULL,
    Sc_Code TEXT NOT NULL,
    CONSTRAINT PK_VX_Script PRIMARY KEY (Sc_ID)
)
-- next statement
CREATE UNIQUE INDEX IX_VX_Script_Code ON VX_Script (VerID, Sc_Code)
-- next statement
CREATE TABLE DB_Script (
    VerID     INTEGER NOT NULL,
    Sc_ID     INTEGER NOT NULL,
    Co_ID     INTEGER NOT NULL,
    Sc_Code   TEXT NOT NULL,
    Exec_Date TEXT,
    CONSTRAINT PK_DB_Script PRIMARY KEY (Sc_ID)
)
-- next statement
CREATE UNIQUE INDEX IX_DB_Script_Code ON DB_Script (VerID, Co_ID, Sc_Code)
-- next statement
CREATE TABLE Co_Options (
    Co_Id                       INTEGER NOT NULL PRIMARY KEY,
    P_ShowPrintOption           INTEGER,
    P_PrinterOutPut             TEXT,
    KindOfKalaTakhfif           TEXT,
    DefaultKalaTakhfif          TEXT,
    KindOfSearchKala            TEXT,
    SysActionOnRepeatKala       TEXT,
    SearchKalaForm              TEXT,
    PriceStatusOfP2toP1         TEXT,
    DefaultGridStyleName        TEXT,
    P_WithR2                    INTEGER,
    TimeToLock                  INTEGER,
    CalcMandeInSelectTaraf      INTEGER,
    Sanad_DefSort               TEXT,
    Def_G_Code                  TEXT,
    Def_A_Code                  TEXT,
    Profit_Label_Name           TEXT,
    Fo_DefPriceList             TEXT,
    Fo_DefKindKalaPrice         TEXT,
    Fo_DefValueKalaPrice        TEXT,
    Kh_DefKindKalaPrice         TEXT,
    ShowAutoUpdateOnStart       INTEGER,
    TaxSys_ActiveMemID          TEXT,
    TaxSys_AutoSendAfterInvoice INTEGER,
    TaxSys_AutoSendWithAlarm    INTEGER,
    CheqeInEtebar               INTEGER,
    PassCheqeInEtebar           INTEGER,
    AutoFixSanad                TEXT,
    AutoBackUp                  INTEGER,
    AutoBackDay                 INTEGER,
    BackupDefaultPath           TEXT,
    LastAutoBackDate            TEXT,
    DB_Ver                      TEXT,
    Accountingkind              INTEGER,
    GuyBillColaps               INTEGER,
    TaxIsActive                 INTEGER,
    CalcProfitOnFO              INTEGER,
    SaveEachActionAtSelfSanad   INTEGER,
    DoCheckMifareDevice         INTEGER,
    ViewRep_Detail_Kind         INTEGER,
    ViewRep_Date_Kind           INTEGER,
    
    
    Arzesh_Kind                 TEXT,
    PassCheqeInEtebarDay        INTEGER,
    AlertOnEtebar               INTEGER,
    AlertOnRepeririveCheqe      INTEGER,
    AlertOnNegativeChash        INTEGER,
    AlertOnNegativeBank         INTEGER,
    DefaultPrinter              TEXT,
    TaskReminderIsActive        INTEGER,
    KalaCodeInUse               TEXT,
    BaseOfCalcKalaArzesh        TEXT,
    CalcFormulaIsRound          INTEGER,
    CalcFormulaRoundChar        INTEGER,
    CalcFormulaRoundKind        TEXT,
    CanRepeatBNCheqe            INTEGER,
    SortBillGuys                TEXT,
    MenuFontName                TEXT,
    MenuFontSize                INTEGER,
    MenuFontStyle               TEXT,
    BG_Index                    INTEGER,
    CalcCostOnZeroKala          TEXT,
    LogPriceHistory             INTEGER,
    
    PLabelUpDesc_Visible        INTEGER,
    PLabelUpDesc_Text           TEXT,
    PLabelDownDesc_Visible      INTEGER,
    PLabelDownDesc_Text         TEXT
)
-- next statement
CREATE TABLE TaxMemory (
    uMemID   TEXT NOT NULL,
    Co_Id    INTEGER,
    Mem_Name TEXT,
    CONSTRAINT PK_TaxMemory PRIMARY KEY (uMemID)
)
-- next statement
CREATE TABLE Co_POptions (
    Co_Id          INTEGER NOT NULL PRIMARY KEY,
    Co_HeaderV     INTEGER,
    Co_VexaLogoV   INTEGER,
    Co_HBandHeight INTEGER,
    
    Co_TaxV        INTEGER NOT NULL DEFAULT 0,
    Co_HDescV      INTEGER NOT NULL DEFAULT 0,
    Co_Tel1V       INTEGER NOT NULL DEFAULT 0,
    Co_Tel2V       INTEGER NOT NULL DEFAULT 0,
    Co_TelFaxV     INTEGER NOT NULL DEFAULT 0,
    Co_AddrV       INTEGER NOT NULL DEFAULT 0,
    Co_WebV        INTEGER NOT NULL DEFAULT 0,
    Co_EmailV      INTEGER NOT NULL DEFAULT 0,
    Co_DDesc1V     INTEGER NOT NULL DEFAULT 0, 
    Co_DDesc2V     INTEGER NOT NULL DEFAULT 0,
    Co_Tel1Lbl     TEXT,
    Co_Tel2Lbl     TEXT,
    Co_TelFaxLbl   TEXT,
    Co_TaxLbl      TEXT,
    Co_AddrLbl     TEXT
)
