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
CREATE TABLE VerUpdH (
    UpdID       INTEGER NOT NULL,
    AppVer      TEXT NOT NULL,
    DBVer       TEXT,
    LastPatchID INTEGER,
    UpdDate     TEXT,
    CONSTRAINT PK_VerUpdH PRIMARY KEY (UpdID)
)
-- next statement
CREATE TABLE VerUpdD (
    RID       INTEGER PRIMARY KEY AUTOINCREMENT,
    UpdHID    INTEGER NOT NULL,
    PatchNu   TEXT,
    PatchDesc TEXT
)
-- next statement
CREATE TABLE UsersActivity (
    RowId     INTEGER PRIMARY KEY AUTOINCREMENT,
    Db_UserID INTEGER NOT NULL,
    Ac_Date   TEXT NOT NULL,
    Ac_Time   TEXT NOT NULL,
    Ac_Kind   INTEGER NOT NULL,
    Ac_Desc   TEXT,
    Ref_Nu    TEXT
)
-- next statement
CREATE INDEX IX_UsersActivity_Date ON UsersActivity (Ac_Date)
-- next statement
CREATE TABLE Pr_HistoryLog (
    RID     INTEGER PRIMARY KEY AUTOINCREMENT,
    K_Code  TEXT NOT NULL,
    UCode   TEXT,
    Ch_Date TEXT NOT NULL,
    Ch_Time TEXT NOT NULL,
    OldPrKh BIGINT,
    OldPrFo BIGINT,
    OldPrRe BIGINT,
    OldPrF2 BIGINT,
    OldPrF3 BIGINT,
    OldPrF4 BIGINT,
    OldPrF5 BIGINT
)
-- next statement
CREATE INDEX IX_Pr_HistoryLog_Kala ON Pr_HistoryLog (K_Code)
-- next statement
CREATE TABLE Users (
    User_code            INTEGER NOT NULL,
    User_famil           TEXT,
    User_Name            TEXT NOT NULL,
    User_Pass            TEXT,
    Gw_Code              INTEGER,
    User_Active          INTEGER NOT NULL DEFAULT 1,
    User_Note            TEXT,
    User_IsDelete        INTEGER NOT NULL DEFAULT 0,
    CU_MaxValueToConfirm BIGINT,
    
    Vi_Kala              TEXT,
    Vi_Guys              TEXT,
    Vi_Anbar             TEXT,
    Vi_Acc               TEXT,
    Vi_Bank              TEXT,
    Vi_Hazineh           TEXT,
    Vi_sandogh           TEXT,
    Vi_Daramad           TEXT,
    CONSTRAINT PK_Users PRIMARY KEY (User_code)
)
-- next statement
CREATE INDEX IX_Users_Name ON Users (User_Name)
-- next statement
CREATE TABLE GroupWorks (
    GW_CODE                  INTEGER NOT NULL,
    GW_NAME                  TEXT NOT NULL,
    GW_NOTE                  TEXT,
    GW_STARTTIME             TEXT DEFAULT '00:00:00',
    GW_ENDTIME               TEXT DEFAULT '23:59:59',
    GW_STARTDATE             TEXT,
    GW_ENDDATE               TEXT,
    GW_SeeAccReport          INTEGER NOT NULL DEFAULT 0,
    GW_SeeOptionMenu         INTEGER NOT NULL DEFAULT 0,
    GW_CanExporteport        INTEGER NOT NULL DEFAULT 0,
    GW_SeeExportData         INTEGER NOT NULL DEFAULT 0,
    GW_SeeChangeYear         INTEGER NOT NULL DEFAULT 0,
    GW_SeeUserOption         INTEGER NOT NULL DEFAULT 0,
    GW_CanChangeTarafFactor  INTEGER NOT NULL DEFAULT 0,
    GW_CanEditDefalutPriceFo INTEGER NOT NULL DEFAULT 0,
    GW_SortFactor            INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_GroupWorks PRIMARY KEY (GW_CODE)
)
-- next statement
CREATE TABLE Group_Access (
    GW_CODE INTEGER NOT NULL,
    AC_CODE TEXT NOT NULL,
    CONSTRAINT PK_Group_Access PRIMARY KEY (GW_CODE, AC_CODE)
)
-- next statement
CREATE TABLE ActionScript (
    Ac_Code      INTEGER NOT NULL,
    ac_name      TEXT,
    Ac_P_Code    INTEGER NOT NULL DEFAULT 0,
    Ac_Visible   INTEGER NOT NULL DEFAULT 1,
    Ac_Component INTEGER,
    CONSTRAINT PK_ActionScript PRIMARY KEY (Ac_Code)
)
-- next statement
CREATE INDEX IX_ActionScript_Parent ON ActionScript (Ac_P_Code)
-- next statement
CREATE TABLE Apk_AppUser (
    AU_UCode      INTEGER NOT NULL,
    AU_HostKind   TEXT NOT NULL DEFAULT 'A',
    AU_BDate      TEXT,
    AU_EDate      TEXT,
    AU_Active     INTEGER NOT NULL DEFAULT 1,
    AU_Mobile     TEXT,
    AU_ImeCode    TEXT,
    AU_ActionKind TEXT,
    CONSTRAINT PK_Apk_AppUser PRIMARY KEY (AU_UCode)
)
-- next statement
CREATE TABLE Options_SMS_AutoSend (
    R_ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Fo_AutoSend           INTEGER NOT NULL DEFAULT 0,
    F_Bkh_AutoSend          INTEGER NOT NULL DEFAULT 0,
    D_Vajh_AutoSend         INTEGER NOT NULL DEFAULT 0,
    P_Vajh_AutoSend         INTEGER NOT NULL DEFAULT 0,
    GCard_FractionAutoSend  INTEGER NOT NULL DEFAULT 0,
    GCard_ChargeAutoSend    INTEGER NOT NULL DEFAULT 0,
    F_Store_AutoSend        INTEGER NOT NULL DEFAULT 0,
    F_Tillery_AutoSend      INTEGER NOT NULL DEFAULT 0,
    F_TilleryPoint_AutoSend INTEGER NOT NULL DEFAULT 0,
    F_StorePoint_AutoSend   INTEGER NOT NULL DEFAULT 0,
    F_Fo_SmsText            TEXT,
    F_BKH_SmsText           TEXT,
    D_Vajh_SmsTexy          TEXT,
    P_Vajh_SmsText          TEXT,
    F_Store_SmsText         TEXT,
    F_StorePoint_SmsText    TEXT,
    F_Tillery_SmsText       TEXT,
    F_TilleryPoint_SmsText  TEXT,
    GCard_ChargeSmsText     TEXT,
    GCard_FractionSmsText   TEXT,
    Rpt_BedehList_SmsText   TEXT,
    Rpt_BillGuys_SmsText    TEXT,
    Rpt_DCheqe_SmsText      TEXT,
    Rpt_Aghsat_SmsText      TEXT
)
-- next statement
CREATE TABLE Options_SMS (
    R_ID          INTEGER NOT NULL PRIMARY KEY,
    SendKind      TEXT,
    G_UserName    TEXT,
    G_Pass        TEXT,
    G_PhoneNum    TEXT,
    GetWayName    TEXT,
    ComPortName   TEXT,
    Com_BaudRate  INTEGER,
    Com_PortSpeed INTEGER,
    Com_DataBit   INTEGER,
    Com_Parity    TEXT,
    Com_StopBit   TEXT
)
-- next statement
CREATE TABLE Options_WebStore (
    R_ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    ws_RowID            INTEGER NOT NULL DEFAULT 1,
    ws_SiteTitle        TEXT,
    ws_SiteKeyWord      TEXT,
    ws_RigthPic         BLOB,
    ws_RigthPicImgType  TEXT,
    ws_LeftPic          BLOB,
    ws_LeftPicImgType   TEXT,
    ws_AdsText1         TEXT,
    ws_AdsText2         TEXT,
    ws_KalaHeight       REAL,
    ws_KalaWidth        REAL,
    ws_MinToShowKala    INTEGER DEFAULT 1,
    ws_MinPriceToSale   BIGINT,
    ws_DefCustCode      TEXT,
    ws_DefAnbarCode     TEXT,
    ws_WebFactorPrice   TEXT,
    ws_Contact          TEXT,
    ws_AboutUs          TEXT,
    ws_SaleAgree        TEXT,
    ws_Partner          TEXT,
    ws_HostAddr         TEXT,
    ws_HostDefFolder    TEXT,
    ws_HostUserName     TEXT,
    ws_HostPass         TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_Options_WebStore_Row ON Options_WebStore (ws_RowID)
-- next statement
CREATE TABLE Personnel (
    P_Code              TEXT NOT NULL,
    P_Name              TEXT NOT NULL,
    P_FName             TEXT,
    P_NCode             TEXT,
    P_Tel               TEXT,
    P_Mobile            TEXT,
    P_Add               TEXT,
    P_BDate             TEXT,
    P_EDate             TEXT, 
    P_FWDate            TEXT, 
    P_S_TAAHOL          INTEGER, 
    P_S_TIMESHIFT       INTEGER,
    
    P_IsActice          INTEGER NOT NULL DEFAULT 1,
    P_LastWorkStatus    INTEGER, 
    P_IssueCode         TEXT, 
    P_ChildNo           INTEGER,
    P_Sex               INTEGER, 
    P_Nation            TEXT,
    P_SalaryRate        BIGINT NOT NULL DEFAULT 0,
    P_IsMarketMan       INTEGER NOT NULL DEFAULT 0,
    P_MarketManDefValue REAL,
    P_IsMessenger       INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Personal PRIMARY KEY (P_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Personal ON Personnel (P_Name)
-- next statement
CREATE TABLE Personnel_Acc (
    Personnel_Code TEXT NOT NULL REFERENCES Personnel (P_Code),
    P_Code         TEXT NOT NULL,
    Acc_Code       TEXT NOT NULL,
    CONSTRAINT PK_Personnel_Acc PRIMARY KEY (Personnel_Code, Acc_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Personnel_Acc ON Personnel_Acc (Acc_Code)
-- next statement
CREATE TABLE P_LastStatusWork (
    LS_ID   INTEGER NOT NULL,
    LS_Name TEXT NOT NULL,
    CONSTRAINT PK_P_LastStatusWork PRIMARY KEY (LS_ID)
)
-- next statement
CREATE TABLE Options_Tillery (
    R_ID                       INTEGER PRIMARY KEY AUTOINCREMENT,
    SC_DefCode                 TEXT,
    A_DefCode                  TEXT,
    S_DefCode                  TEXT,
    CH_DefCode                 TEXT,
    ActOnRepeatBarcode         TEXT,
    CalcTaxIsEnable            INTEGER,
    IsMessengerActiveInTillery INTEGER,
    IsMarketManActiveInTillery INTEGER,
    CSA_SCode                  INTEGER,
    PrinterOutput              TEXT,
    Fp1_PrinterName            TEXT,
    Fp2_PrinterName            TEXT,
    Fp3_PrinterName            TEXT,
    Fp1_FileName               TEXT,
    Fp2_FileName               TEXT,
    Fp3_FileName               TEXT,
    Fp1_NuOfPrint              INTEGER,
    Fp2_NuOfPrint              INTEGER,
    Fp3_NuOfPrint              INTEGER,
    IsVisibleTouchOnTillery    INTEGER,
    R_ActionOnIllegalCreadit   TEXT,
    Top_Motto                  TEXT,
    BuyerKind_DefShow          TEXT
)
-- next statement
CREATE TABLE Options_BAB (
    R_ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    BAB_IsActive              INTEGER,
    BAB_ScalePerfix           INTEGER,
    BAB_BarLen                INTEGER,
    BAB_KCodeSP               INTEGER,
    BAB_KCodeLen              INTEGER,
    BAB_WeightSP              INTEGER,
    BAB_WeightLen             INTEGER,
    BAB_IntSP                 INTEGER,
    BAB_IntLen                INTEGER,
    BAB_DecSP                 INTEGER,
    BAB_DecLen                INTEGER,
    BAB_WeightHaveDecimalChar INTEGER,
    BAB_WeightDecimalPoint    INTEGER,
    BAB_KPriceSP              INTEGER,
    BAB_KPriceLen             INTEGER,
    BAB_KPriceIsRial          INTEGER,
    BAB_HaveSumPrice          INTEGER,
    BAB_SumPriceSP            INTEGER,
    BAB_SumPriceLen           INTEGER,
    BAB_HaveDiscountPrice     INTEGER,
    BAB_DiscountPriceSP       INTEGER,
    BAB_DiscountPriceLen      INTEGER,
    BAB_HaveTaxPrice          INTEGER,
    BAB_TaxPriceSP            INTEGER,
    BAB_TaxPriceLen           INTEGER
)
-- next statement
CREATE TABLE Options_TScope (
    R_ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    BABT_IsActive    INTEGER NOT NULL DEFAULT 0,
    BABT_BarLen      INTEGER NOT NULL DEFAULT 0,
    BABT_ScopKind    TEXT,
    BABT_ReceiptSP   INTEGER NOT NULL DEFAULT 0,
    BABT_ReceiptLen  INTEGER NOT NULL DEFAULT 0,
    BABT_NuFactorSP  INTEGER NOT NULL DEFAULT 0,
    BABT_NuFactorLen INTEGER NOT NULL DEFAULT 0,
    BABT_DeviceNuSP  INTEGER NOT NULL DEFAULT 0,
    BABT_DeviceNuLen INTEGER NOT NULL DEFAULT 0,
    BABT_BoothNuSP   INTEGER NOT NULL DEFAULT 0,
    BABT_BoothNuLen  INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE TABLE AutoCode (
    R_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Acc_Bedeh              TEXT,
    Acc_Bestan             TEXT,
    Acc_Sandogh            TEXT,
    Acc_AsnadDaryafty      TEXT,
    Acc_AsnadPardakhty     TEXT,
    Acc_Hazine             TEXT,
    Acc_Daramad            TEXT,
    Acc_HoghooghPardakti   TEXT,
    Acc_HoghoghPersonnel   TEXT,
    Acc_SalaryInsurance    TEXT,
    Acc_SalaryTax          TEXT,
    Acc_SalaryMoreAgent    TEXT,
    Acc_KarmozdPersonnel   TEXT,
    AccCodeLAP             TEXT,
    TarazeEftetahi         TEXT,
    TarazeEkhtetami        TEXT,
    Acc_Sarmayeh_Avaliyeh  TEXT,
    Acc_KH                 TEXT,
    Acc_BKH                TEXT,
    Acc_KH_Tkhafif         TEXT,
    Acc_KH_Hazine          TEXT,
    Acc_FO                 TEXT,
    Acc_BFO                TEXT,
    Acc_FO_Takhfif         TEXT,
    Acc_FO_Hazine          TEXT,
    Acc_Mojodi_begin_year  TEXT,
    Acc_FO_S_Kala          TEXT,
    Acc_KH_S_Kala          TEXT,
    Acc_Bank_Jary          TEXT,
    Acc_Bank_InFlow        TEXT,
    Acc_Bank_Hazineh       TEXT,
    Acc_Assets_Arzesh      TEXT,
    Acc_Assets_Zakhireh    TEXT,
    Acc_Assets_Hazineh     TEXT,
    Acc_InManuf_Mojodi     TEXT,
    Acc_ManuF_H            TEXT,
    Acc_ManuF_R            TEXT,
    Acc_HazainehTovlid     TEXT,
    Acc_WagePardakhti      TEXT,
    Acc_AghsatBedeh        TEXT,
    Acc_ControlLoyalCard   TEXT,
    Acc_TControlLoyalCard  TEXT,
    Acc_GCreditCard        TEXT,
    Acc_GDebitCard         TEXT,
    Acc_ControlCreditCard  TEXT,
    Acc_TControlCreditCard TEXT,
    Acc_VamPardakhtani     TEXT,
    Acc_MakharejeVam       TEXT,
    Acc_HazinehVan         TEXT,
    Acc_BoExhBes           TEXT,
    Acc_BoExhDaramad       TEXT,
    
    Acc_Cashier            TEXT,
    Acc_CashierSubAdd      TEXT
)
-- next statement
CREATE TABLE AutoHesab (
    R_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Acc_BimePardakhti       TEXT,
    Acc_TaxPardakhti        TEXT,
    AccCode_Sarmayeh        TEXT,
    Acc_NotDivideSood       TEXT,
    Acc_Tarafe_H_KH         TEXT,
    Acc_Tarafe_H_FO         TEXT,
    Acc_Takh_Kh_S           TEXT,
    Acc_Takh_FO_S           TEXT,
    Acc_AssetsActionDaramad TEXT,
    Acc_AssetsActionHazine  TEXT,
    Acc_Bfo_T_Kolly         TEXT,
    Acc_Bkh_T_Kolly         TEXT,
    Acc_Takh_DVajh          TEXT,
    Acc_Takh_PVajh          TEXT,
    Acc_Zayeat_Hazineh      TEXT,
    Acc_Hesabe_Zayeat       TEXT,
    Acc_KMasraf_Hazineh     TEXT,
    Acc_Hesabe_Masraf       TEXT,
    Acc_KMafghod_Hazineh    TEXT,
    Acc_Hesabe_Mafghod      TEXT,
    Acc_Award_Hazineh       TEXT,
    Acc_Hesabe_Award        TEXT,
    Acc_MaliatBarArzeshKH   TEXT,
    Acc_MaliatBarArzeshFO   TEXT,
    Acc_Daramad_Aghsat      TEXT,
    Acc_Hazineh_Aghsat      TEXT,
    Acc_Tovlid_Hazineh      TEXT,
    Acc_Cheqe_Daryafty      TEXT,
    Acc_Cheqe_Pardakhty     TEXT,
    Acc_Cheqe_Bargashty     TEXT,
    Acc_LoyaltiHazineh      TEXT,
    Acc_GiftCardHazineh     TEXT,
    Acc_Kh_Kolly            TEXT,
    Acc_Bkh_Kolly           TEXT,
    Acc_Kh_T_Kolly          TEXT,
    Acc_Kh_H_Kolly          TEXT,
    Acc_Fo_Kolly            TEXT,
    Acc_Bfo_Kolly           TEXT,
    Acc_Fo_T_Kolly          TEXT,
    Acc_Fo_H_Kolly          TEXT,
    
    Acc_BahayTamamShodeh    TEXT
)
-- next statement
CREATE TABLE Options (
    rowID                          INTEGER NOT NULL,
    Collaps                        INTEGER NOT NULL DEFAULT 0,
    FirstSanadNum                  INTEGER,
    LastSanadNum_P                 INTEGER,
    LastSanadNum_T                 INTEGER,
    RPBarcode_AlertOnMojodi        INTEGER,
    RPBarcode_AlertOnPrice         INTEGER,
    RP_SingleErrorOnNotFindBarcode INTEGER,
    RP_SendAutoSms                 INTEGER,
    DoRepGActionCharge             INTEGER,
    DoRepGActionFraction           INTEGER,
    GActionChargeNuPrint           INTEGER,
    GActionFractionNuPrint         INTEGER,
    F_Fo_Color                     INTEGER,
    F_Fo_GridColor                 INTEGER,
    F_Bfo_Color                    INTEGER,
    F_Bfo_GridColor                INTEGER,
    F_Kh_Color                     INTEGER,
    F_Kh_GridColor                 INTEGER,
    F_Bkh_Color                    INTEGER,
    F_Bkh_GridColor                INTEGER,
    PriceList_Def                  TEXT,
    RepAccount_BdateKind           TEXT,
    RepFinance_BdateKind           TEXT,
    RepInventory_BdateKind         TEXT,
    RepBuySale_BdateKind           TEXT,
    RepAccount_DayAgo              INTEGER,
    RepFinance_DayAgo              INTEGER,
    RepInventory_DayAgo            INTEGER,
    RepBuySale_DayAgo              INTEGER,
    ActionOnIllegalCreadit         TEXT,
    VisUserIsActive                INTEGER NOT NULL DEFAULT 0,
    VGuysDef                       TEXT,
    VKalaDef                       TEXT,
    VAccDef                        TEXT,
    VAnbarDef                      TEXT,
    VBankDef                       TEXT,
    VSandoghDef                    TEXT,
    VHazinehDef                    TEXT,
    VDaramadDef                    TEXT,
    VDefAvarez                     REAL,
    VDefTax                        REAL,
    BuyerKind_DefShow              TEXT,
    Send_PGatewayLink              INTEGER NOT NULL DEFAULT 0,
    PGetWayActiveID                INTEGER,
    PGetWayWithKala                INTEGER NOT NULL DEFAULT 0,
    
    TaxPaymentToolsOn              INTEGER NOT NULL DEFAULT 0,
    
    PriceChecker_Pr1               TEXT,
    PriceChecker_Pr2               TEXT,
    
    
    AccTotalsOn                    INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_Options PRIMARY KEY (rowID)
)
-- next statement
CREATE TABLE Options_Store (
    R_ID                             INTEGER NOT NULL,
    SodoreWithSanad                  INTEGER NOT NULL DEFAULT 0,
    CalcTaxIsEnable                  INTEGER NOT NULL DEFAULT 0,
    AutoGetCashierMoneyAfterCloseCash INTEGER NOT NULL DEFAULT 0,
    P_ActionOnIllegalCreadit         TEXT,
    BuyerKind_DefShow                TEXT,
    D_Sandogh                        TEXT,
    D_cheqe                          TEXT,
    D_Bon                            TEXT,
    D_Credit                         TEXT,
    NuTilleryDailyRefrence           INTEGER NOT NULL DEFAULT 1,
    IsMarketManActiveInStore         INTEGER NOT NULL DEFAULT 0,
    CoEnNameDispaly                  TEXT,
    TmpDBKind                        TEXT,
    IsVisibleTouchOnPOS              INTEGER NOT NULL DEFAULT 0,
    S_T_Motto                        TEXT,
    T_Motto_IV                       INTEGER NOT NULL DEFAULT 0,
    S_Motto1                         TEXT,
    Motto1_IV                        INTEGER NOT NULL DEFAULT 0,
    S_Motto2                         TEXT,
    Motto2_IV                        INTEGER NOT NULL DEFAULT 0,
    S_B_Motto                        TEXT,
    B_Motto_IV                       INTEGER NOT NULL DEFAULT 0,
    PrintTitleVisible                INTEGER NOT NULL DEFAULT 0,
    PosFactorPrice                   TEXT,
    EnableF5                         INTEGER NOT NULL DEFAULT 0,
    OnRepeatBarcode                  TEXT,
    RndAfterCalcAutoTakhfif          INTEGER NOT NULL DEFAULT 0,
    AutoTakhfifRndValue              INTEGER NOT NULL DEFAULT 0,
    AutoTakhfifRndKind               TEXT,
    SaveAnynomusGuysFactor           INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Options_Store PRIMARY KEY (R_ID),
    CHECK (NuTilleryDailyRefrence BETWEEN 0 AND 1000000),
    CHECK (AutoTakhfifRndValue BETWEEN 0 AND 4)
)
-- next statement
CREATE TABLE ShortCut (
    ShortID    INTEGER NOT NULL,
    MenuName   TEXT,
    KeyChar    TEXT,
    KeyValue   INTEGER,
    IsCtrl     INTEGER NOT NULL DEFAULT 0,
    IsShift    INTEGER NOT NULL DEFAULT 0,
    IsAlt      INTEGER NOT NULL DEFAULT 0,
    IsReadOnly INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_ShortCut PRIMARY KEY (ShortID)
)
-- next statement
CREATE TABLE Xman (
    R_ID                        INTEGER PRIMARY KEY AUTOINCREMENT,
    Activate                    INTEGER NOT NULL DEFAULT 0,
    A_Fix_Sanad                 INTEGER NOT NULL DEFAULT 0,
    NotBalanceSanadIsExists     INTEGER NOT NULL DEFAULT 0,
    A_PCheqe                    INTEGER NOT NULL DEFAULT 0,
    PCheqeDate                  INTEGER NOT NULL DEFAULT 5,
    A_DCheqe                    INTEGER NOT NULL DEFAULT 0,
    DCheqeDate                  INTEGER NOT NULL DEFAULT 5,
    A_Inflow                    INTEGER NOT NULL DEFAULT 0,
    InFlowDate                  INTEGER NOT NULL DEFAULT 25,
    A_BackUp                    INTEGER NOT NULL DEFAULT 0,
    BackUpDate                  INTEGER NOT NULL DEFAULT 3,
    A_NotLiquiFactor            INTEGER NOT NULL DEFAULT 0,
    A_AlertNegativeChach        INTEGER NOT NULL DEFAULT 0,
    A_AlertKalaMaxMin           INTEGER NOT NULL DEFAULT 0,
    A_GHest                     INTEGER NOT NULL DEFAULT 0,
    GhestDate                   INTEGER NOT NULL DEFAULT 3,
    A_FutureCommiment           INTEGER NOT NULL DEFAULT 0,
    FutureCommimentDate         INTEGER NOT NULL DEFAULT 5,
    A_Loan                      INTEGER NOT NULL DEFAULT 0,
    LoanDate                    INTEGER NOT NULL DEFAULT 5,
    A_SmsOnBD                   INTEGER NOT NULL DEFAULT 0,
    SmsOnBDDate                 INTEGER NOT NULL DEFAULT 5,
    A_ExistsInvoiceToSendForTax INTEGER NOT NULL DEFAULT 0,
    NotSendToTax_DayNum         INTEGER NOT NULL DEFAULT 4
)
-- next statement
CREATE TABLE Oz_Option (
    R_ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    OzCode             TEXT,
    OzName             TEXT,
    OzUser             TEXT,
    OzPass             TEXT,
    CrStaticIP         TEXT,
    CrPort             TEXT,
    ATrOnStart         INTEGER,
    ATrOnFinish        INTEGER,
    Oz_AnbarID         TEXT,
    Oz_CntCode         TEXT,
    OzLastState        TEXT,
    OzLStateReason     TEXT,
    OzAutoSyncMinute   INTEGER,
    OzCanTransData     INTEGER,
    OzLastAutoSyncTime TEXT
)
-- next statement
CREATE TABLE Accounting_Lvl (
    A_Id       INTEGER PRIMARY KEY AUTOINCREMENT,
    Acc_Lvl    INTEGER NOT NULL,
    Lvl_Name   TEXT,
    Lvl_Len    INTEGER NOT NULL,
    Parent_len INTEGER NOT NULL,
    Lvl_User   BIGINT, 
    tarik      TEXT,
    CHECK (Lvl_Len > Parent_len)
)
-- next statement
CREATE UNIQUE INDEX IX_Accounting_Lvl ON Accounting_Lvl (Acc_Lvl)
-- next statement
CREATE TABLE Accounting_Code (
    Acc_Code      TEXT NOT NULL,
    Acc_Name      TEXT,
    Acc_Level     INTEGER NOT NULL,
    P_Code        TEXT,
    Has_Child     INTEGER NOT NULL DEFAULT 0,
    Can_Child     INTEGER NOT NULL DEFAULT 0,
    Acc_Type      INTEGER,
    Status        TEXT,
    Bedeh         BIGINT NOT NULL DEFAULT 0,
    Bestan        BIGINT NOT NULL DEFAULT 0,
    L_Bedeh       BIGINT NOT NULL DEFAULT 0,
    L_Bestan      BIGINT NOT NULL DEFAULT 0,
    Desc_In_Sanad TEXT,
    ReadOnly      INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Accounting_Code PRIMARY KEY (Acc_Code),
    CHECK (Acc_Level BETWEEN 1 AND 4),
    CHECK ((Acc_Level = 1 AND P_Code IS NULL) OR (Acc_Level > 1 AND P_Code IS NOT NULL))
)
-- next statement
CREATE INDEX IX_Accounting_Code_Parent ON Accounting_Code (P_Code)
-- next statement
CREATE VIEW V_Groh AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 1
-- next statement
CREATE VIEW V_Koll AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 2
-- next statement
CREATE VIEW V_Moein AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 3
-- next statement
CREATE VIEW V_Tafzil AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 4
-- next statement
CREATE TABLE HeadS (
    A_Num         INTEGER NOT NULL,
    M_Num         INTEGER NOT NULL,
    User_Date     TEXT,
    User_FDate    TEXT,
    Note          TEXT,
    AccuntManName TEXT,
    Fiexd         INTEGER NOT NULL DEFAULT 0,
    Balance       INTEGER NOT NULL DEFAULT 1,
    T_BEDEH       BIGINT NOT NULL DEFAULT 0,
    T_BESTAN      BIGINT NOT NULL DEFAULT 0,
    Locked_Date   TEXT,
    Locked_User   TEXT,
    Tarikh        TEXT,
    Index_ID      INTEGER,
    CONSTRAINT PK_HeadS PRIMARY KEY (A_Num),
    CHECK (Fiexd = 0 OR T_BEDEH = T_BESTAN),
    CHECK (Balance = CASE WHEN T_BEDEH = T_BESTAN THEN 1 ELSE 0 END)
)
-- next statement
CREATE UNIQUE INDEX IX_HeadS_M_Num ON HeadS (M_Num)
-- next statement
CREATE INDEX IX_HeadS_Fiexd_User_Date ON HeadS (Fiexd, User_Date, M_Num)
-- next statement
CREATE TABLE Sanad (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Num           INTEGER NOT NULL,
    Acc_Code      TEXT NOT NULL,
    Type          INTEGER NOT NULL,
    BEDEH         BIGINT NOT NULL DEFAULT 0,
    BESTAN        BIGINT NOT NULL DEFAULT 0,
    NOTE          TEXT,
    Comment       TEXT,
    ExpenseCenter TEXT,
    Edit_FLag     INTEGER NOT NULL DEFAULT 0,
    Auto_Create   INTEGER NOT NULL DEFAULT 0,
    Act_Code      BIGINT,
    tarikh        TEXT,
    
    RecVerify     INTEGER NOT NULL DEFAULT 0,
    CHECK ((Type = 0 AND BEDEH > 0 AND BESTAN = 0) OR (Type = 1 AND BESTAN > 0 AND BEDEH = 0))
)
-- next statement
CREATE TABLE LinkNumber (
    LinkId    INTEGER PRIMARY KEY AUTOINCREMENT,
    NuKH      INTEGER,
    NuFO      INTEGER,
    NuBKH     INTEGER,
    NuBFO     INTEGER,
    NuMoney   INTEGER,
    NuCsc     INTEGER,
    NuKH_S    INTEGER,
    NuFO_S    INTEGER,
    NuTillery INTEGER,
    DS_ID     BIGINT,
    RefNu     TEXT,
    RefShDate TEXT,
    RefNote   TEXT,
    
    TaxRef    TEXT,
    NuGhabz   INTEGER
, Id_FZ BIGINT, NuCashierPay BIGINT)
-- next statement
CREATE TABLE Special_Voucher (
    SV_ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    A_Num       INTEGER NOT NULL,
    M_Num       INTEGER NOT NULL,
    LinkId      BIGINT,
    S_Date      TEXT,
    S_Desc      TEXT,
    S_Type      TEXT NOT NULL,
    S_Type_Kind TEXT
)
-- next statement
CREATE TABLE D_VB (
    VB_ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    Acc_Bank      TEXT,
    Nu_A_Sanad    INTEGER NOT NULL,
    Sanad_ID      BIGINT,
    Type_Sanad    INTEGER,
    Price_Sanad   BIGINT,
    ShDate_Sanad  TEXT,
    Date_Sanad    TEXT,
    Bank_ShDate   TEXT,
    Bank_Sanad_Nu TEXT,
    Bank_Desc     TEXT,
    Verified      INTEGER NOT NULL DEFAULT 0,
    Verify_Desc   TEXT,
    H_ID          BIGINT
)
-- next statement
CREATE INDEX IX_D_VB_Sanad ON D_VB (Nu_A_Sanad)
-- next statement
CREATE UNIQUE INDEX IX_D_VB_Line ON D_VB (Sanad_ID)
-- next statement
CREATE INDEX IX_D_VB_Bank ON D_VB (Acc_Bank, Verified)
-- next statement
CREATE INDEX IX_D_VB_H_ID ON D_VB (H_ID)
-- next statement
CREATE TABLE HeadS2 (
    A_Num         INTEGER NOT NULL,
    M_Num         INTEGER NOT NULL,
    User_Date     TEXT,
    User_FDate    TEXT,
    Note          TEXT,
    AccuntManName TEXT,
    Fiexd         INTEGER NOT NULL DEFAULT 0,
    Balance       INTEGER NOT NULL DEFAULT 1,
    T_BEDEH       BIGINT NOT NULL DEFAULT 0,
    T_BESTAN      BIGINT NOT NULL DEFAULT 0,
    Locked_Date   TEXT,
    Locked_User   TEXT,
    Tarikh        TEXT,
    Index_ID      INTEGER,
    CONSTRAINT PK_HeadS2 PRIMARY KEY (A_Num),
    CHECK (Fiexd = 0 OR T_BEDEH = T_BESTAN),
    CHECK (Balance = CASE WHEN T_BEDEH = T_BESTAN THEN 1 ELSE 0 END)
)
-- next statement
CREATE UNIQUE INDEX IX_HeadS2_M_Num ON HeadS2 (M_Num)
-- next statement
CREATE TABLE Sanad2 (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Num           INTEGER NOT NULL,
    Acc_Code      TEXT NOT NULL,
    Type          INTEGER NOT NULL,
    BEDEH         BIGINT NOT NULL DEFAULT 0,
    BESTAN        BIGINT NOT NULL DEFAULT 0,
    NOTE          TEXT,
    Comment       TEXT,
    ExpenseCenter TEXT,
    Edit_FLag     INTEGER NOT NULL DEFAULT 0,
    Auto_Create   INTEGER NOT NULL DEFAULT 0,
    Act_Code      BIGINT,
    tarikh        TEXT,
    CHECK ((Type = 0 AND BEDEH > 0 AND BESTAN = 0) OR (Type = 1 AND BESTAN > 0 AND BEDEH = 0))
)
-- next statement
CREATE TABLE ExpenseCenter (
    ExC_Code    TEXT NOT NULL,
    ExC_Name    TEXT NOT NULL,
    ExC_AccCode TEXT,
    ExC_Desc    TEXT,
    CONSTRAINT PK_ExpenseCenter PRIMARY KEY (ExC_Code)
)
-- next statement
CREATE TABLE FreeTafzil (
    FT_Code TEXT NOT NULL,
    FT_Name TEXT NOT NULL,
    CONSTRAINT PK_FreeTafzil PRIMARY KEY (FT_Code)
)
-- next statement
CREATE TABLE Expense_AccCode (
    ExC_Code TEXT NOT NULL,
    Acc_Code TEXT NOT NULL,
    FT_Code  TEXT NOT NULL,
    CONSTRAINT PK_Expense_AccCode PRIMARY KEY (ExC_Code, Acc_Code)
)
-- next statement
CREATE TABLE Defined_Value (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Num         INTEGER NOT NULL,
    Note        TEXT NOT NULL,
    Kind        INTEGER NOT NULL,
    Typ         INTEGER NOT NULL,
    GreaterThan REAL NOT NULL DEFAULT 0,
    LessThan    REAL NOT NULL DEFAULT 0,
    Def         INTEGER NOT NULL DEFAULT 0,
    ReadOnly    INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_Defined_Value ON Defined_Value (Kind, Typ, Note)
-- next statement
CREATE UNIQUE INDEX IX_Defined_Value_Num ON Defined_Value (Kind, Typ, Num)
-- next statement
CREATE TABLE VoucherHold (
    SessionId INTEGER NOT NULL,
    A_Num     INTEGER,
    Form      TEXT NOT NULL
)
-- next statement
CREATE INDEX IX_VoucherHold ON VoucherHold (SessionId, Form)
-- next statement
CREATE TABLE VoucherRenumber (
    A_Num  INTEGER NOT NULL,
    NewNum INTEGER NOT NULL,
    CONSTRAINT PK_VoucherRenumber PRIMARY KEY (A_Num)
)
-- next statement
CREATE VIEW EsSanad AS
SELECT R.Num, ROW_NUMBER() OVER (PARTITION BY R.Num ORDER BY R.Type, R.Acc_Code) AS RADIF, R.Acc_Code,
    R.NOTE, R.Type, R.Lvl,
    CASE WHEN R.Lvl = 2 AND R.Type = 0 THEN R.Amount ELSE 0 END AS BEDEH,
    CASE WHEN R.Lvl = 2 AND R.Type = 1 THEN R.Amount ELSE 0 END AS BESTAN,
    CASE WHEN R.Lvl = 3 THEN R.Amount ELSE 0 END AS Moein,
    CASE WHEN R.Lvl = 4 THEN R.Amount ELSE 0 END AS Tafzil
FROM (
    SELECT L.Num, L.Type, V.Lvl,
        CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END AS Acc_Code,
        SUM(L.Amount) AS Amount,
        MAX(CASE WHEN L.Acc_Level = V.Lvl THEN L.FirstNote END) AS NOTE
    FROM (
        SELECT S.Num, S.Type, S.BEDEH + S.BESTAN AS Amount, A.Acc_Level,
            FIRST_VALUE(S.NOTE) OVER (PARTITION BY S.Num, S.Type, S.Acc_Code ORDER BY S.ID) AS FirstNote,
            CASE A.Acc_Level WHEN 2 THEN A.Acc_Code WHEN 3 THEN A.P_Code WHEN 4 THEN P.P_Code END AS KolCode,
            CASE A.Acc_Level WHEN 3 THEN A.Acc_Code WHEN 4 THEN A.P_Code END AS MoeinCode,
            CASE A.Acc_Level WHEN 4 THEN A.Acc_Code END AS TafzilCode
        FROM Sanad S
        JOIN HeadS H ON H.A_Num = S.Num AND H.Fiexd = 1
        JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
        LEFT JOIN Accounting_Code P ON P.Acc_Code = A.P_Code

        ) L
    CROSS JOIN (SELECT 2 AS Lvl UNION ALL SELECT 3 UNION ALL SELECT 4) V
    WHERE CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END IS NOT NULL
    GROUP BY L.Num, L.Type, V.Lvl, CASE V.Lvl WHEN 2 THEN L.KolCode WHEN 3 THEN L.MoeinCode ELSE L.TafzilCode END
) R
-- next statement
CREATE TABLE Entity (
    E_Code INTEGER NOT NULL,
    E_Name TEXT NOT NULL,
    CONSTRAINT PK_Entity PRIMARY KEY (E_Code)
)
-- next statement
CREATE TABLE Jary (
    E_Code     INTEGER NOT NULL,
    J_Code     TEXT NOT NULL,
    J_ReadOnly INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_Jary ON Jary (E_Code, J_Code)
-- next statement
CREATE TABLE OU (
    OU_Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    OU_Use_Type   INTEGER NOT NULL,
    OU_Kind       INTEGER NOT NULL,
    OU_AccCode    TEXT NOT NULL,
    OU_Def_Desc   TEXT NOT NULL,
    OU_IsActive   INTEGER NOT NULL DEFAULT 1,
    OU_AutoCalc   INTEGER NOT NULL DEFAULT 0,
    OU_DefPercent BIGINT DEFAULT 0,
    OU_DefPrice   BIGINT DEFAULT 0,
    OU_Amalkard   INTEGER NOT NULL DEFAULT 0,
    OU_TIS        TEXT,
    CHECK (OU_Use_Type BETWEEN 0 AND 4),
    CHECK (OU_Kind IN (0, 1)),
    CHECK (OU_Def_Desc <> ''),
    CHECK (COALESCE(OU_DefPercent, 0) BETWEEN 0 AND 1000000 AND COALESCE(OU_DefPrice, 0) >= 0),
    CHECK ((OU_AutoCalc = 0 AND COALESCE(OU_DefPercent, 0) = 0 AND COALESCE(OU_DefPrice, 0) = 0) OR
           (OU_AutoCalc = 1 AND OU_Use_Type = 1 AND
            ((COALESCE(OU_DefPercent, 0) > 0 AND COALESCE(OU_DefPrice, 0) = 0) OR
             (COALESCE(OU_DefPercent, 0) = 0 AND COALESCE(OU_DefPrice, 0) > 0))))
)
-- next statement
CREATE UNIQUE INDEX IX_OU ON OU (OU_Use_Type, OU_Kind, OU_Def_Desc)
-- next statement
CREATE TABLE Rpt_Bill_H (
    RepKind     TEXT NOT NULL,
    Item_PCode  TEXT NOT NULL,
    Item_Name   TEXT,
    
    Mandeh_Kind INTEGER NOT NULL DEFAULT 0,
    visible     INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_Rpt_Bill_H PRIMARY KEY (RepKind, Item_PCode)
)
-- next statement
CREATE TABLE Rpt_Bill_D (
    Rep_Kind    TEXT NOT NULL,
    Item_Code   INTEGER NOT NULL,
    Item_PCode  TEXT NOT NULL,
    Acc_Code    TEXT NOT NULL,
    Kind_Mandeh INTEGER NOT NULL DEFAULT 0,
    
    Can_Del     INTEGER NOT NULL DEFAULT 1,
    Sort_Nu     INTEGER NOT NULL,
    Item_Name   TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_Rpt_Bill_D_Acc ON Rpt_Bill_D (Rep_Kind, Item_PCode, Acc_Code)
-- next statement
CREATE UNIQUE INDEX IX_Rpt_Bill_D_Code ON Rpt_Bill_D (Rep_Kind, Item_PCode, Item_Code)
-- next statement
CREATE TABLE GI_Kala (
    AutoID     INTEGER PRIMARY KEY AUTOINCREMENT,
    GI_Code    TEXT NOT NULL,
    GI_Name    TEXT NOT NULL,
    GI_PCode   TEXT NOT NULL DEFAULT '0',
    GI_Lvl     INTEGER NOT NULL,
    ReadOnly   INTEGER NOT NULL DEFAULT 0,
    GI_User    TEXT, 
    Tarikh     TEXT,
    GI_Pic     BLOB,
    GI_PicType TEXT,
    CHECK ((GI_Lvl = 1 AND length(GI_Code) = 2 AND GI_PCode = '0')
        OR (GI_Lvl = 2 AND length(GI_Code) = 5 AND substr(GI_Code, 1, 2) = GI_PCode)),
    CHECK (GI_PicType IS NULL OR GI_PicType IN ('jpg', 'png', 'gif', 'bmp'))
)
-- next statement
CREATE UNIQUE INDEX PK_GI_Kala ON GI_Kala (GI_Code)
-- next statement
CREATE UNIQUE INDEX IX_GI_Kala ON GI_Kala (GI_PCode, GI_Name)
-- next statement
CREATE TABLE Sazandeh (
    Sz_ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    M_Code     TEXT NOT NULL,
    SZ_Name    TEXT NOT NULL,
    SZ_B_Name  TEXT,
    sz_Pic     BLOB,
    sz_PicType TEXT,
    CHECK (length(M_Code) = 8),
    CHECK (sz_PicType IS NULL OR sz_PicType IN ('jpg', 'png', 'gif', 'bmp'))
)
-- next statement
CREATE UNIQUE INDEX IX_Sazandeh ON Sazandeh (SZ_Name)
-- next statement
CREATE UNIQUE INDEX IX_MCode ON Sazandeh (M_Code)
-- next statement
CREATE TABLE Unit1 (
    U_Code1    INTEGER NOT NULL,
    Name       TEXT NOT NULL,
    PointFlag  INTEGER NOT NULL DEFAULT 0,
    Tax_UnitID TEXT,
    CONSTRAINT PK_Unit1 PRIMARY KEY (U_Code1)
)
-- next statement
CREATE UNIQUE INDEX IX_Unit1 ON Unit1 (Name)
-- next statement
CREATE TABLE Kala_Prop1 (KPr1_ID INTEGER PRIMARY KEY AUTOINCREMENT, KPr_Name TEXT NOT NULL)
-- next statement
CREATE TABLE Kala_Prop2 (KPr2_ID INTEGER PRIMARY KEY AUTOINCREMENT, KPr_Name TEXT NOT NULL)
-- next statement
CREATE TABLE Kala_Prop3 (KPr3_ID INTEGER PRIMARY KEY AUTOINCREMENT, KPr_Name TEXT NOT NULL)
-- next statement
CREATE TABLE Kala_Prop4 (KPr4_ID INTEGER PRIMARY KEY AUTOINCREMENT, KPr_Name TEXT NOT NULL)
-- next statement
CREATE TABLE Kala_Prop5 (KPr5_ID INTEGER PRIMARY KEY AUTOINCREMENT, KPr_Name TEXT NOT NULL)
-- next statement
CREATE TABLE KalaId (
    K_Code                   TEXT NOT NULL,
    K_Name1                  TEXT NOT NULL,
    K_Name2                  TEXT,
    K_Desc                   TEXT,
    K_GI                     TEXT NOT NULL REFERENCES GI_Kala (GI_Code),
    M_Code                   TEXT REFERENCES Sazandeh (M_Code),
    Barcode                  TEXT,
    K_CodeFani               TEXT,
    K_CodeUser               TEXT,
    K_CodeKala_Moshabeh      TEXT,
    U_Code1                  INTEGER NOT NULL REFERENCES Unit1 (U_Code1),
    U_Code2                  INTEGER REFERENCES Unit1 (U_Code1),
    K_NuInBox                REAL NOT NULL DEFAULT 0,
    R_Unit1_2                REAL NOT NULL DEFAULT 0,
    Point_Flag               INTEGER NOT NULL DEFAULT 0,
    CtrMojodi                INTEGER NOT NULL DEFAULT 0,
    Exp_Flag                 INTEGER NOT NULL DEFAULT 0,
    Model_Flag               INTEGER NOT NULL DEFAULT 0,
    Serial_flag              INTEGER NOT NULL DEFAULT 0,
    Make_Flag                INTEGER NOT NULL DEFAULT 0,
    Color_Flag               INTEGER NOT NULL DEFAULT 0,
    Active                   INTEGER NOT NULL DEFAULT 1,
    VisibilityOnFactorSearch INTEGER NOT NULL DEFAULT 1,
    K_PrKH                   BIGINT NOT NULL DEFAULT 0,
    K_PrFo                   BIGINT NOT NULL DEFAULT 0,
    K_PrRe                   BIGINT NOT NULL DEFAULT 0,
    P_Fo2                    BIGINT NOT NULL DEFAULT 0,
    P_Fo3                    BIGINT NOT NULL DEFAULT 0,
    P_Fo4                    BIGINT NOT NULL DEFAULT 0,
    P_Fo5                    BIGINT NOT NULL DEFAULT 0,
    Price2Percent            REAL NOT NULL DEFAULT 0,
    HasTax                   INTEGER NOT NULL DEFAULT 0,
    TaxRate                  REAL NOT NULL DEFAULT 0,
    DutyRate                 REAL NOT NULL DEFAULT 0,
    K_Type                   TEXT NOT NULL DEFAULT 'GO',
    K_ProviderKind           TEXT NOT NULL DEFAULT 'I',
    K_ProviderCode           INTEGER,
    K_PropID1                INTEGER REFERENCES Kala_Prop1 (KPr1_ID),
    K_PropID2                INTEGER REFERENCES Kala_Prop2 (KPr2_ID),
    K_PropID3                INTEGER REFERENCES Kala_Prop3 (KPr3_ID),
    K_PropID4                INTEGER REFERENCES Kala_Prop4 (KPr4_ID),
    K_PropID5                INTEGER REFERENCES Kala_Prop5 (KPr5_ID),
    K_Thickness              REAL,
    K_HasDimension           INTEGER NOT NULL DEFAULT 0,
    K_SalePeriod             INTEGER NOT NULL DEFAULT 0,
    K_Weight                 BIGINT NOT NULL DEFAULT 0,
    Karmozd_Per              REAL NOT NULL DEFAULT 0,
    K_WebView                INTEGER NOT NULL DEFAULT 0,
    K_Note                   TEXT,
    K_Class                  TEXT,
    K_TaxCode                TEXT,
    K_TaxName                TEXT,
    All_Inventory            REAL NOT NULL DEFAULT 0,
    FixInventory             REAL NOT NULL DEFAULT 0,
    RealInventory            REAL NOT NULL DEFAULT 0,
    Q_BYM                    REAL NOT NULL DEFAULT 0,
    K_NuInPack               REAL,
    K_MetrInPack             REAL,
    K_WebRate                REAL,
    K_WebState               TEXT,
    CONSTRAINT PK_KalaId PRIMARY KEY (K_Code),
    
    CHECK (upper(K_Type) IN ('GO', 'PR', 'MA', 'SE', 'EG')),
    CHECK ((K_ProviderKind = 'I' AND K_ProviderCode IS NULL) OR (K_ProviderKind = 'E' AND K_Type = 'EG')),
    
    CHECK ((U_Code2 IS NULL AND K_NuInBox = 0 AND R_Unit1_2 = 0) OR (U_Code2 IS NOT NULL AND K_NuInBox > 0)),
    CHECK (HasTax = 1 OR (TaxRate = 0 AND DutyRate = 0)),
    CHECK (TaxRate BETWEEN 0 AND 100 AND DutyRate BETWEEN 0 AND 100 AND Karmozd_Per BETWEEN 0 AND 100),
    CHECK (K_Class IS NULL OR K_Class IN ('P', 'S'))
)
-- next statement
CREATE UNIQUE INDEX IX_KalaId ON KalaId (K_Name1)
-- next statement
CREATE UNIQUE INDEX IX_KalaId_1 ON KalaId (Barcode)
-- next statement
CREATE UNIQUE INDEX IX_KalaId_CodeFani ON KalaId (K_CodeFani)
-- next statement
CREATE UNIQUE INDEX IX_KalaId_CodeUser ON KalaId (K_CodeUser)
-- next statement
CREATE INDEX IX_KalaId_GI ON KalaId (K_GI)
-- next statement
CREATE INDEX IX_KalaId_Maker ON KalaId (M_Code)
-- next statement
CREATE INDEX IX_KalaId_Unit1 ON KalaId (U_Code1)
-- next statement
CREATE TABLE KalaOCode (
    K_Code  TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_OCode TEXT NOT NULL,
    CONSTRAINT PK_KalaOCode PRIMARY KEY (K_OCode)
)
-- next statement
CREATE INDEX IX_KalaOCode_Kala ON KalaOCode (K_Code)
-- next statement
CREATE TABLE Kala_WebProp (
    K_Code         TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Pic          BLOB,
    K__PicImgType  TEXT,
    K_WDesc        TEXT,
    K_SPic         BLOB,
    K_SPic_ImgType TEXT,
    K_MPic         BLOB,
    K_MPic_ImgType TEXT,
    K_LPic         BLOB,
    K_LPic_ImgType TEXT,
    K_WDate        TEXT,
    CONSTRAINT PK_Kala_WebProp PRIMARY KEY (K_Code),
    CHECK (K__PicImgType IS NULL OR K__PicImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_SPic_ImgType IS NULL OR K_SPic_ImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_MPic_ImgType IS NULL OR K_MPic_ImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_LPic_ImgType IS NULL OR K_LPic_ImgType IN ('jpg', 'png', 'gif', 'bmp'))
)
-- next statement
CREATE VIEW KalaCodes AS
    SELECT K_Code AS Code, K_Code, 'AC' AS Role FROM KalaId
    UNION ALL SELECT Barcode, K_Code, 'BC' FROM KalaId WHERE Barcode IS NOT NULL
    UNION ALL SELECT K_CodeFani, K_Code, 'FC' FROM KalaId WHERE K_CodeFani IS NOT NULL
    UNION ALL SELECT K_CodeUser, K_Code, 'UC' FROM KalaId WHERE K_CodeUser IS NOT NULL
    UNION ALL SELECT K_OCode, K_Code, 'OC' FROM KalaOCode
-- next statement
CREATE TABLE AnbarId (
    A_Code     TEXT NOT NULL,
    A_Name     TEXT NOT NULL,
    CtrlMojodi INTEGER NOT NULL DEFAULT 0,
    M_PCode    TEXT REFERENCES Personnel (P_Code),
    CONSTRAINT PK_AnbarId PRIMARY KEY (A_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_AnbarId ON AnbarId (A_Name)
-- next statement
CREATE TABLE AnbarPart (
    AP_ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    A_Code      TEXT NOT NULL REFERENCES AnbarId (A_Code),
    AP_Name     TEXT NOT NULL,
    AP_Under    BIGINT REFERENCES AnbarPart (AP_ID),
    AP_HasChild INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_AnbarPart ON AnbarPart (A_Code, AP_Name)
-- next statement
CREATE INDEX IX_AnbarPart_Under ON AnbarPart (AP_Under)
-- next statement
CREATE TABLE Inventory (
    A_Code       TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code       TEXT NOT NULL REFERENCES KalaId (K_Code),
    Mojodi       REAL NOT NULL DEFAULT 0,
    L_P_Kharid   BIGINT NOT NULL DEFAULT 0,
    L_P_Forosh   BIGINT NOT NULL DEFAULT 0,
    L_P_Omdeh    BIGINT NOT NULL DEFAULT 0,
    AP_ID        BIGINT REFERENCES AnbarPart (AP_ID),
    Kala_Min     REAL NOT NULL DEFAULT 0,
    Kala_Max     REAL NOT NULL DEFAULT 0,
    Saghf_Forosh REAL NOT NULL DEFAULT 0,
    BYearMojodi  REAL NOT NULL DEFAULT 0,
    BYearArzesh  BIGINT NOT NULL DEFAULT 0,
    Arzesh_FIFO  BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Inventory PRIMARY KEY (A_Code, K_Code)
)
-- next statement
CREATE INDEX IX_Inventory_Kala ON Inventory (K_Code)
-- next statement
CREATE TABLE KalaSector (
    MasterCode  TEXT NOT NULL REFERENCES KalaId (K_Code),
    SectorCode  TEXT NOT NULL REFERENCES KalaId (K_Code),
    SectorRate  REAL NOT NULL,
    ChangeKind  TEXT NOT NULL DEFAULT 'SE',
    MasterACode TEXT,
    SectorACode TEXT,
    MasterRate  REAL NOT NULL DEFAULT 1,
    CONSTRAINT PK_KalaSector PRIMARY KEY (MasterCode, SectorCode)
)
-- next statement
CREATE INDEX IX_KalaSector_Sector ON KalaSector (SectorCode)
-- next statement
CREATE TABLE KalaPrices (
    KP_ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    K_Code        TEXT NOT NULL REFERENCES KalaId (K_Code) ON DELETE CASCADE,
    K_PriceFO     BIGINT,
    K_PriceMasraf BIGINT
)
-- next statement
CREATE INDEX IX_KalaPrices_Kala ON KalaPrices (K_Code)
-- next statement
CREATE INDEX IX_Book_Sanad_Acc ON Sanad (Acc_Code, Num, Type, BEDEH, BESTAN, ID)
-- next statement
CREATE INDEX IX_Book_Sanad2_Acc ON Sanad2 (Acc_Code, Num, Type, BEDEH, BESTAN, ID)
-- next statement
CREATE INDEX IX_Book_HeadS ON HeadS (A_Num, User_Date, M_Num, Fiexd, Balance, User_FDate)
-- next statement
CREATE INDEX IX_Book_HeadS2 ON HeadS2 (A_Num, User_Date, M_Num, Fiexd, Balance, User_FDate)
-- next statement
CREATE INDEX IX_Taraz_Sanad ON Sanad (Acc_Code, BEDEH, BESTAN)
-- next statement
CREATE INDEX IX_Taraz_Sanad2 ON Sanad2 (Acc_Code, BEDEH, BESTAN)
-- next statement
CREATE INDEX IX_Taraz_Sanad_Num ON Sanad (Num, Acc_Code, BEDEH, BESTAN)
-- next statement
CREATE INDEX IX_Taraz_Sanad2_Num ON Sanad2 (Num, Acc_Code, BEDEH, BESTAN)
-- next statement
CREATE INDEX IX_Taraz_HeadS ON HeadS (User_Date, Fiexd, Balance)
-- next statement
CREATE INDEX IX_Taraz_HeadS2 ON HeadS2 (User_Date, Fiexd, Balance)
-- next statement
CREATE TABLE BoExhibitors (
    ExhRID   INTEGER PRIMARY KEY AUTOINCREMENT,
    ExhCode  INTEGER NOT NULL,
    ExhName  TEXT NOT NULL
)
-- next statement
CREATE UNIQUE INDEX IX_BoExhibitors ON BoExhibitors (ExhCode)
-- next statement
CREATE TABLE BoBooth (
    BoothID  INTEGER PRIMARY KEY AUTOINCREMENT,
    BoName   TEXT NOT NULL,
    BoNu     TEXT
)
-- next statement
CREATE TABLE BoAgree (
    BoAg_Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    BoAg_Num         INTEGER NOT NULL,
    ExhID            INTEGER NOT NULL REFERENCES BoExhibitors (ExhRID),
    ExhCode          INTEGER NOT NULL,
    BoothID          INTEGER REFERENCES BoBooth (BoothID),
    AgAzDate         TEXT NOT NULL,
    AgTaDate         TEXT NOT NULL,
    BoAgKind         TEXT NOT NULL,
    PayPeriodUnit    TEXT NOT NULL DEFAULT 'M',
    BoAg_AccDaramad  TEXT,
    CHECK (BoAgKind IN ('F', 'P', 'B')),
    CHECK (PayPeriodUnit IN ('M', 'D')),
    CHECK (AgTaDate >= AgAzDate)
)
-- next statement
CREATE INDEX IX_BoAgree_ExhID ON BoAgree (ExhID)
-- next statement
CREATE TABLE BoKala (
    BoK_Id       INTEGER PRIMARY KEY AUTOINCREMENT,
    ExhId        INTEGER NOT NULL REFERENCES BoExhibitors (ExhRID),
    BoAg_Id      INTEGER NOT NULL REFERENCES BoAgree (BoAg_Id),
    K_Code       TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_ShareKind  TEXT NOT NULL DEFAULT 'F',
    K_Share      BIGINT NOT NULL DEFAULT 0,
    CHECK (K_ShareKind IN ('P', 'F'))
)
-- next statement
CREATE INDEX IX_BoKala_Kala ON BoKala (K_Code)
-- next statement
CREATE TABLE FutureCommiment (
    FC_RowID               INTEGER PRIMARY KEY AUTOINCREMENT,
    FC_RagDate             TEXT NOT NULL,
    FC_GCode               TEXT NOT NULL DEFAULT '',
    FC_GName               TEXT NOT NULL,
    CommimentKind          TEXT NOT NULL DEFAULT 'TU',
    CommimentType_DefValue INTEGER,
    CommimentDesc          TEXT,
    CommimentDate          TEXT NOT NULL,
    CommimentPrice         BIGINT NOT NULL DEFAULT 0,
    DoState                TEXT NOT NULL DEFAULT 'N',
    DoDate                 TEXT,
    DoDesc                 TEXT
)
-- next statement
CREATE INDEX IX_FutureCommiment_Date ON FutureCommiment (CommimentDate)
-- next statement
CREATE INDEX IX_FutureCommiment_Party ON FutureCommiment (FC_GCode, FC_RagDate)
-- next statement
CREATE INDEX IX_Month_HeadS ON HeadS (User_FDate, A_Num)
-- next statement
CREATE TABLE LabelPrint (
    Row_Id       INTEGER PRIMARY KEY AUTOINCREMENT,
    L_Name       TEXT NOT NULL,
    L_WPage      INTEGER NOT NULL,
    L_HPage      INTEGER NOT NULL,
    L_Witdh      INTEGER NOT NULL,
    L_Height     INTEGER NOT NULL,
    L_FTop       INTEGER NOT NULL DEFAULT 0,
    L_FLeft      INTEGER NOT NULL DEFAULT 0,
    L_ColumnNo   INTEGER NOT NULL,
    L_ColumnGap  INTEGER NOT NULL DEFAULT 0,
    L_RowGap     INTEGER NOT NULL DEFAULT 0,
    L_DecTFont   TEXT,
    L_DecTSize   INTEGER NOT NULL DEFAULT 0,
    L_DecBFont   TEXT,
    L_DecBSize   INTEGER NOT NULL DEFAULT 0,
    L_KNFont     TEXT,
    L_KNSize     INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_LabelPrint ON LabelPrint (L_Name)
-- next statement
CREATE TABLE H_Patternlabel (
    Row_Id     INTEGER PRIMARY KEY AUTOINCREMENT,
    Pat_Name   TEXT NOT NULL,
    Act_Name   INTEGER NOT NULL DEFAULT 0,
    Act_DescT  INTEGER NOT NULL DEFAULT 0,
    Act_DescB  INTEGER NOT NULL DEFAULT 0,
    Pat_DescT  TEXT,
    Pat_DescB  TEXT
)
-- next statement
CREATE TABLE D_PatternLabel (
    D_RowId    INTEGER PRIMARY KEY AUTOINCREMENT,
    P_ID       INTEGER NOT NULL REFERENCES H_Patternlabel (Row_Id),
    L_KCode    TEXT NOT NULL,
    L_Barcode  TEXT NOT NULL,
    L_Num      INTEGER NOT NULL,
    CHECK (L_Num > 0)
)
-- next statement
CREATE INDEX IX_D_PatternLabel ON D_PatternLabel (P_ID)
-- next statement
CREATE TABLE TmpPrintLabel (
    SessionId  INTEGER NOT NULL,
    L_Row      INTEGER NOT NULL,
    L_KCode    TEXT NOT NULL,
    L_Barcode  TEXT NOT NULL,
    L_Num      INTEGER NOT NULL,
    CONSTRAINT PK_TmpPrintLabel PRIMARY KEY (SessionId, L_Row),
    CHECK (L_Num > 0)
)
-- next statement
CREATE TABLE Taraz_Month (
    Acc_Code VARCHAR(20) NOT NULL,
    YM       CHAR(7) NOT NULL,
    Fiexd    INTEGER NOT NULL,
    Bedeh    BIGINT NOT NULL DEFAULT 0,
    Bestan   BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_Month PRIMARY KEY (Acc_Code, YM, Fiexd)) WITHOUT ROWID
-- next statement
CREATE TABLE Taraz_Month2 (
    Acc_Code VARCHAR(20) NOT NULL,
    YM       CHAR(7) NOT NULL,
    Fiexd    INTEGER NOT NULL,
    Bedeh    BIGINT NOT NULL DEFAULT 0,
    Bestan   BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_Month2 PRIMARY KEY (Acc_Code, YM, Fiexd)) WITHOUT ROWID
-- next statement
CREATE TABLE Taraz_SMonth (
    Acc_Code VARCHAR(20) NOT NULL,
    SM       CHAR(7) NOT NULL,
    Bedeh    BIGINT NOT NULL DEFAULT 0,
    Bestan   BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_SMonth PRIMARY KEY (Acc_Code, SM)) WITHOUT ROWID
-- next statement
CREATE TABLE Taraz_Day (
    Acc_Code  VARCHAR(20) NOT NULL,
    UDay      VARCHAR(10) NOT NULL,
    Bedeh     BIGINT NOT NULL DEFAULT 0,
    Bestan    BIGINT NOT NULL DEFAULT 0,
    LineCount INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Taraz_Day PRIMARY KEY (Acc_Code, UDay)) WITHOUT ROWID
-- next statement
CREATE TABLE H_VB (
    ID_VB   INTEGER PRIMARY KEY AUTOINCREMENT,
    Nu_VB   INTEGER NOT NULL,
    Date_VB TEXT NOT NULL,
    Desc_VB TEXT,
    User_VB TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_H_VB_Nu ON H_VB (Nu_VB)
-- next statement
CREATE TABLE TmpH_VB (
    Id_BankVerify    INTEGER PRIMARY KEY AUTOINCREMENT,
    Nu_BankVerify    INTEGER,
    Type_BankVerify  INTEGER NOT NULL DEFAULT 0,
    User_BankVerify  TEXT,
    Items_BankVerify INTEGER NOT NULL DEFAULT 0,
    Price_BankVerify BIGINT NOT NULL DEFAULT 0,
    Date_BankVerify  TEXT,
    Desc_BankVerify  TEXT
)
-- next statement
CREATE INDEX IX_TmpH_VB_Nu ON TmpH_VB (Nu_BankVerify)
-- next statement
CREATE TABLE TmpD_VB (
    H_ID          BIGINT NOT NULL,
    AutoID_ItemVB BIGINT NOT NULL,
    Bank_ShDate   TEXT,
    Bank_Sanad_Nu TEXT,
    Bank_Desc     TEXT,
    Verify_Desc   TEXT,
    CONSTRAINT PK_TmpD_VB PRIMARY KEY (H_ID, AutoID_ItemVB)
)
-- next statement
CREATE TABLE TGH_HGhest (
    HGh_RowID   INTEGER PRIMARY KEY AUTOINCREMENT,
    HGh_Nu      BIGINT NOT NULL,
    HGh_GuyCode TEXT NOT NULL,
    HGh_Desc    TEXT
)
-- next statement
CREATE INDEX IX_TGH_HGhest_Guy ON TGH_HGhest (HGh_GuyCode)
-- next statement
CREATE TABLE TGH_DGhest (
    Gh_RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    Gh_HRowID      BIGINT NOT NULL REFERENCES TGH_HGhest (HGh_RowID) ON DELETE CASCADE,
    Gh_GhestNu     INTEGER NOT NULL,
    Gh_GhestFDate  TEXT NOT NULL,
    Gh_GhestDate   TEXT,
    Gh_GhestDesc   TEXT,
    Gh_GhestPrice  BIGINT NOT NULL DEFAULT 0,
    Gh_GhestMande  BIGINT NOT NULL DEFAULT 0,
    Gh_GhestStatus TEXT NOT NULL DEFAULT 'NP'
)
-- next statement
CREATE INDEX IX_TGH_DGhest_Due ON TGH_DGhest (Gh_GhestStatus, Gh_GhestFDate)
-- next statement
CREATE INDEX IX_TGH_DGhest_Date ON TGH_DGhest (Gh_GhestStatus, Gh_GhestDate)
-- next statement
CREATE INDEX IX_TGH_DGhest_Plan ON TGH_DGhest (Gh_HRowID)
-- next statement
CREATE TABLE TLo_HLoan (
    L_HRowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    L_Nu           BIGINT NOT NULL,
    L_Desc         TEXT,
    L_Value        BIGINT NOT NULL DEFAULT 0,
    L_Interest     BIGINT NOT NULL DEFAULT 0,
    L_SumDaryaftee BIGINT NOT NULL DEFAULT 0,
    LenderAcc      TEXT
)
-- next statement
CREATE TABLE TLo_DLoan (
    L_DRowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    L_HRowID      BIGINT NOT NULL REFERENCES TLo_HLoan (L_HRowID) ON DELETE CASCADE,
    L_GhestNu     INTEGER NOT NULL,
    L_GhestFDate  TEXT NOT NULL,
    L_GhestDate   TEXT,
    L_GhestDesc   TEXT,
    L_GhestPrice  BIGINT NOT NULL DEFAULT 0,
    L_GhestStatus TEXT NOT NULL DEFAULT 'NP'
)
-- next statement
CREATE INDEX IX_TLo_DLoan_Due ON TLo_DLoan (L_GhestStatus, L_GhestFDate)
-- next statement
CREATE INDEX IX_TLo_DLoan_Date ON TLo_DLoan (L_GhestStatus, L_GhestDate)
-- next statement
CREATE INDEX IX_TLo_DLoan_Loan ON TLo_DLoan (L_HRowID)
-- next statement
CREATE TABLE Guy_Group (
    GG_Id             INTEGER NOT NULL,
    GG_Name           TEXT NOT NULL,
    GG_Desc           TEXT,
    GG_Formula        TEXT,
    GG_PFurmula       TEXT,
    GGP_Id            INTEGER NOT NULL DEFAULT 0,
    GG_IsPriceGroup   INTEGER NOT NULL DEFAULT 0,
    RndAfterCalcValue INTEGER NOT NULL DEFAULT 0,
    RndKind           TEXT DEFAULT 'U',
    RndDigit          INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Guy_Group PRIMARY KEY (GG_Id)
)
-- next statement
CREATE TABLE Guy_Region (
    GR_Id            INTEGER NOT NULL,
    GR_Name          TEXT NOT NULL,
    GR_Desc          TEXT,
    PGR_Id           INTEGER NOT NULL DEFAULT 0,
    GR_HaveChild     INTEGER NOT NULL DEFAULT 0,
    GR_ManageOfVisit TEXT,
    GR_Visitor       TEXT,
    GR_VisitSchID    INTEGER NOT NULL DEFAULT 0,
    GR_VisitPointID  INTEGER,
    CONSTRAINT PK_Guy_Region PRIMARY KEY (GR_Id)
)
-- next statement
CREATE TABLE TaxCity (
    CityCode  INTEGER NOT NULL,
    CityName  TEXT NOT NULL,
    OstanCode INTEGER,
    CONSTRAINT PK_TaxCity PRIMARY KEY (CityCode)
)
-- next statement
CREATE INDEX IX_TaxCity_Ostan ON TaxCity (OstanCode)
-- next statement
CREATE TABLE Guys (
    Guy_Code        TEXT NOT NULL,
    G_Name          TEXT NOT NULL,
    G_Kind          INTEGER NOT NULL DEFAULT 0, 
    BuyerKind       TEXT NOT NULL DEFAULT 'M', 
    G_Credit        BIGINT,
    BYPrice         BIGINT NOT NULL DEFAULT 0, 
    BYKind          INTEGER NOT NULL DEFAULT 0, 
    Addr            TEXT,
    Tel             TEXT,
    mobile          TEXT,
    Fax             TEXT,
    Postal_Code     TEXT,
    National_Code   TEXT,
    Tax_Code        TEXT,
    Office_Name     TEXT,
    Office_Adr      TEXT,
    Office_Tel1     TEXT,
    Office_Tel2     TEXT,
    Mail            TEXT,
    Web             TEXT,
    Note            TEXT,
    Print_Title     TEXT,
    G_Group         INTEGER, 
    G_Region        INTEGER,
    PersonelCode    TEXT,
    GurantName      TEXT,
    GurantTel       TEXT,
    GurantMobile    TEXT,
    GurantAddr      TEXT,
    GurantDesc      TEXT,
    G_RFIDCode      TEXT, 
    G_RFIDPass      TEXT,
    LoyaltySitePass TEXT,
    LoyaltyScore    INTEGER NOT NULL DEFAULT 0,
    G_SMSNumber     TEXT,
    RecommenderID   TEXT,
    Tax_GKind       INTEGER,
    Tax_Skind       INTEGER,
    Tax_OstanCode   INTEGER,
    Tax_CityCode    INTEGER,
    Tax_PreTelCode  TEXT,
    G_Active        INTEGER NOT NULL DEFAULT 1,
    User_id         BIGINT,
    Tarikh          TEXT,
    G_Ref           TEXT,
    GRef_OzCode     TEXT,
    CONSTRAINT PK_Guy PRIMARY KEY (Guy_Code),
    CHECK (BuyerKind IN ('M', 'S'))
)
-- next statement
CREATE UNIQUE INDEX IX_Guys ON Guys (G_Name)
-- next statement
CREATE UNIQUE INDEX IX_G_RFIDCode ON Guys (G_RFIDCode)
-- next statement
CREATE INDEX IX_Guys_mobile ON Guys (mobile)
-- next statement
CREATE TABLE Guys_Acc (
    G_Code   TEXT NOT NULL REFERENCES Guys (Guy_Code),
    Acc_Code TEXT NOT NULL,
    P_Code   TEXT,
    Active   INTEGER NOT NULL DEFAULT 1
)
-- next statement
CREATE UNIQUE INDEX IX_Guys_Acc ON Guys_Acc (Acc_Code)
-- next statement
CREATE INDEX IX_Guys_Acc_Guy ON Guys_Acc (G_Code)
-- next statement
CREATE TABLE Guys_OpenLine (
    G_Code   TEXT NOT NULL REFERENCES Guys (Guy_Code),
    Sanad_ID BIGINT NOT NULL,
    CONSTRAINT PK_Guys_OpenLine PRIMARY KEY (Sanad_ID)
)
-- next statement
CREATE INDEX IX_Guys_OpenLine_Guy ON Guys_OpenLine (G_Code)
-- next statement
CREATE TABLE Guy_Group_Member (
    GG_ID    INTEGER NOT NULL REFERENCES Guy_Group (GG_Id),
    Guy_Code TEXT NOT NULL REFERENCES Guys (Guy_Code),
    CONSTRAINT PK_Guy_Group_Member PRIMARY KEY (GG_ID, Guy_Code)
)
-- next statement
CREATE INDEX IX_Guy_Group_Member_Guy ON Guy_Group_Member (Guy_Code)
-- next statement
CREATE TABLE LinkNewItem (
    G_Code TEXT NOT NULL,
    CONSTRAINT PK_LinkNewItem PRIMARY KEY (G_Code)
)
-- next statement
CREATE TABLE TelePhone (
    AutoID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Guys_Code   TEXT,
    Name        TEXT,
    BierthDate  TEXT,
    Tel_1       TEXT,
    Tel_2       TEXT,
    Mobile      TEXT,
    Fax         TEXT,
    Site        TEXT,
    Mail        TEXT,
    Company     TEXT,
    Title       TEXT,
    Job_Title   TEXT,
    Tel_Comany  TEXT,
    Company_Add TEXT,
    Tel_Home    TEXT,
    Home_Add    TEXT,
    Note        TEXT
)
-- next statement
CREATE INDEX IX_TelePhone_Guy ON TelePhone (Guys_Code)
-- next statement
CREATE TABLE SahamDaran (
    Sh_Code   TEXT NOT NULL,
    Sh_Name   TEXT NOT NULL,
    Sh_NCode  TEXT,
    Sh_Desc   TEXT,
    SH_MOBILE TEXT,
    SH_TEL    TEXT,
    SH_ADD    TEXT,
    CONSTRAINT PK_SahamDaran PRIMARY KEY (Sh_Code)
)
-- next statement
CREATE TABLE Sahamdaran_Acc (
    Sh_Code  TEXT NOT NULL REFERENCES SahamDaran (Sh_Code),
    P_Code   TEXT NOT NULL,
    Acc_Code TEXT NOT NULL,
    CONSTRAINT PK_Sahamdaran_Acc PRIMARY KEY (Sh_Code, Acc_Code)
)
-- next statement
CREATE INDEX IX_Sahamdaran_Acc_Acc ON Sahamdaran_Acc (Acc_Code)
-- next statement
CREATE TABLE Guy_Draft (
    GD_RID        BIGINT NOT NULL,
    ReqDate       TEXT NOT NULL,
    RefKind       TEXT NOT NULL,
    Ref_OzCode    TEXT,
    Ref_VCode     TEXT,
    G_Name        TEXT NOT NULL,
    G_Tel         TEXT,
    G_Mobile      TEXT NOT NULL,
    G_NCode       TEXT,
    G_Addr        TEXT,
    G_PostalCode  TEXT,
    G_Web         TEXT,
    G_Mail        TEXT,
    G_SugUser     TEXT,
    G_SugPass     TEXT,
    Ref_IemiCode  TEXT,
    Ref_Mail      TEXT,
    G_FacePic     BLOB,
    G_FPicType    TEXT,
    G_signPic     BLOB,
    G_SPicType    TEXT,
    G_LatPoint    REAL,
    G_LongPoint   REAL,
    G_ShopArea    REAL,
    CONSTRAINT PK_Guy_Draft PRIMARY KEY (GD_RID)
)
-- next statement
CREATE INDEX IX_Guy_Draft_Mobile ON Guy_Draft (G_Mobile)
-- next statement
CREATE TABLE TmpHFactor (
    Id                    BIGINT NOT NULL,
    NuFactor              BIGINT,
    Items                 INTEGER NOT NULL DEFAULT 0,
    Sum_Price             BIGINT NOT NULL DEFAULT 0,
    Sum_Takhfif           BIGINT NOT NULL DEFAULT 0,
    Un_Takhfif            BIGINT NOT NULL DEFAULT 0,
    Tot_Takhfif           BIGINT NOT NULL DEFAULT 0,
    Tot_Price             BIGINT NOT NULL DEFAULT 0,
    Sum_Tax               BIGINT NOT NULL DEFAULT 0,
    Sum_Profit            BIGINT NOT NULL DEFAULT 0,
    Sum_Kahandeh          BIGINT NOT NULL DEFAULT 0,
    Sum_Afzayandeh        BIGINT NOT NULL DEFAULT 0,
    Sum_Karmozd           BIGINT NOT NULL DEFAULT 0,
    Pr_Haz_Haml           BIGINT NOT NULL DEFAULT 0,
    Divided_Kind_Haz_Haml INTEGER NOT NULL DEFAULT 0,
    Tarikh_faktor         TEXT,
    TmpH_Time             TEXT,
    Note                  TEXT,
    TDesc                 TEXT,
    NuMoney               BIGINT,
    NuGhabz               BIGINT,
    S_A_Num               BIGINT,
    Recive_Name           TEXT,
    Trans_Name            TEXT,
    Usance                TEXT,
    RefNu                 TEXT,
    RefNote               TEXT,
    RefShDate             TEXT,
    TaxRef                TEXT,
    Number_bar            TEXT,
    MarketManPrice        BIGINT NOT NULL DEFAULT 0,
    PCode_MarketMan       TEXT,
    MarketManDesc         TEXT,
    PCode_Messenger       TEXT,
    AccCode_HazFactor     TEXT,
    ExC_Code              TEXT,
    Ch_Code               TEXT,
    Chr_Code              TEXT,
    
    Creator_User          TEXT,
    Creator_Session       INTEGER,
    Holder_Session        INTEGER, PSh_ID INT, Src_R_ID BIGINT,
    CONSTRAINT PK_TmpHFactor PRIMARY KEY (Id)
)
-- next statement
CREATE INDEX IX_TmpHFactor_Date ON TmpHFactor (Tarikh_faktor)
-- next statement
CREATE TABLE TmpDFactor (
    RowID      BIGINT NOT NULL,
    Id         BIGINT NOT NULL REFERENCES TmpHFactor (Id) ON DELETE CASCADE,
    K_Kind     TEXT NOT NULL DEFAULT 'F',
    A_Code     TEXT NOT NULL,
    K_Code     TEXT NOT NULL,
    K_Desc     TEXT,
    K_Qty1     REAL NOT NULL DEFAULT 0,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    Price      BIGINT NOT NULL DEFAULT 0,
    Takhfif    BIGINT NOT NULL DEFAULT 0,
    Sum_Price  BIGINT NOT NULL DEFAULT 0,
    K_Profit   BIGINT NOT NULL DEFAULT 0,
    K_Tax      BIGINT NOT NULL DEFAULT 0,
    K_Duty     BIGINT NOT NULL DEFAULT 0,
    Hazineh    BIGINT NOT NULL DEFAULT 0,
    CtrMojodi  INTEGER NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Weight   REAL NOT NULL DEFAULT 0,
    KAward_PId BIGINT,
    CONSTRAINT PK_TmpDFactor PRIMARY KEY (RowID),
    CHECK (K_Kind IN ('F', 'A'))
)
-- next statement
CREATE INDEX IX_TmpDFactor_Id ON TmpDFactor (Id, K_Kind)
-- next statement
CREATE INDEX IX_TmpDFactor_Item ON TmpDFactor (Id, A_Code, K_Code)
-- next statement
CREATE TABLE Tmp_Model (
    AutoId          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          TEXT NOT NULL,
    K_Code          TEXT NOT NULL,
    M_Code          TEXT NOT NULL,
    Qty             REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Model PRIMARY KEY (AutoId)
)
-- next statement
CREATE INDEX IX_Tmp_Model ON Tmp_Model (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId)
-- next statement
CREATE TABLE Tmp_Color (
    RowId        BIGINT NOT NULL,
    Model_RowId  BIGINT NOT NULL DEFAULT 0,
    TmpHeader_Id BIGINT NOT NULL,
    A_Code       TEXT NOT NULL,
    K_Code       TEXT NOT NULL,
    M_Code       TEXT NOT NULL,
    C_Code       TEXT NOT NULL,
    Qty          REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Color PRIMARY KEY (RowId)
)
-- next statement
CREATE INDEX IX_Tmp_Color ON Tmp_Color (TmpHeader_Id, Model_RowId)
-- next statement
CREATE TABLE Tmp_Exp (
    AutoId          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          TEXT NOT NULL,
    K_Code          TEXT NOT NULL,
    BatchNo         TEXT NOT NULL,
    Manu_Date       TEXT,
    Manu_Shdate     TEXT,
    Exp_Date        TEXT,
    Exp_ShDate      TEXT,
    Qty             REAL NOT NULL DEFAULT 0,
    Exp_Note        TEXT,
    CONSTRAINT PK_Tmp_Exp PRIMARY KEY (AutoId)
)
-- next statement
CREATE INDEX IX_Tmp_Exp ON Tmp_Exp (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId)
-- next statement
CREATE TABLE Tmp_Serial (
    AutoID          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          TEXT NOT NULL,
    K_Code          TEXT NOT NULL,
    SerialNu        TEXT NOT NULL,
    BWar            TEXT,
    EWar            TEXT,
    CONSTRAINT PK_Tmp_Serial PRIMARY KEY (AutoID)
)
-- next statement
CREATE INDEX IX_Tmp_Serial ON Tmp_Serial (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId)
-- next statement
CREATE TABLE TmpGhabzErsal (
    AutoID          BIGINT NOT NULL,
    TmpHeader_ID    BIGINT NOT NULL,
    TmpDetail_RowID BIGINT NOT NULL DEFAULT 0,
    A_Code          TEXT NOT NULL,
    K_Code          TEXT NOT NULL,
    K_Qty1          REAL NOT NULL DEFAULT 0,
    HDate           TEXT,
    DriverName      TEXT,
    CarName         TEXT,
    CarNu           TEXT,
    Note            TEXT,
    Baskoll_Nu      TEXT,
    Extra1          TEXT,
    Extra2          TEXT,
    Extra3          TEXT,
    CONSTRAINT PK_TmpGhabzErsal PRIMARY KEY (AutoID)
)
-- next statement
CREATE INDEX IX_TmpGhabzErsal ON TmpGhabzErsal (TmpHeader_ID, A_Code, K_Code, TmpDetail_RowID)
-- next statement
CREATE TABLE TmpFOU (
    RowID        INTEGER PRIMARY KEY AUTOINCREMENT,
    H_Id         BIGINT NOT NULL,
    OU_Id        BIGINT NOT NULL, 
    OU_Price     BIGINT NOT NULL DEFAULT 0,
    OU_SanadDesc TEXT NOT NULL,
    OU_DefKind   INTEGER,
    OU_DefValue  BIGINT,
    OU_Kind      INTEGER,
    NPointID     BIGINT,
    SUsedPoint   REAL
)
-- next statement
CREATE UNIQUE INDEX IX_TmpFOU_1 ON TmpFOU (H_Id, OU_Id, OU_SanadDesc)
-- next statement
CREATE TABLE TmpFKarmozd (
    RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    H_Id        BIGINT NOT NULL,
    V_Code      TEXT NOT NULL,
    V_AgreeID   BIGINT,
    K_Price     BIGINT NOT NULL DEFAULT 0,
    K_SanadDesc TEXT,
    ShapeOfSabt TEXT 
)
-- next statement
CREATE UNIQUE INDEX IX_TmpFKarmozd_Unique ON TmpFKarmozd (H_Id, V_Code)
-- next statement
CREATE TABLE ManfFormula (
    MFFormula_ID   INTEGER NOT NULL,
    MFF_MasterCode TEXT NOT NULL,
    MFF_AccHazineh TEXT,
    CONSTRAINT PK_ManfFormula PRIMARY KEY (MFFormula_ID)
)
-- next statement
CREATE INDEX IX_ManfFormula_Master ON ManfFormula (MFF_MasterCode)
-- next statement
CREATE TABLE ManFKala (
    Nu_ManF   BIGINT NOT NULL,
    Manf_Kind TEXT,
    CONSTRAINT PK_ManFKala PRIMARY KEY (Nu_ManF)
)
-- next statement
CREATE TABLE H_Draft (
    Id                    BIGINT NOT NULL,
    D_Kind                TEXT NOT NULL,
    D_Type                TEXT NOT NULL,
    NuDraft               BIGINT NOT NULL DEFAULT 0,
    Items                 INTEGER NOT NULL DEFAULT 0,
    Sum_Price             BIGINT NOT NULL DEFAULT 0,
    Sum_Takhfif           BIGINT NOT NULL DEFAULT 0,
    Tot_Price             BIGINT NOT NULL DEFAULT 0,
    Sum_Kahandeh          BIGINT NOT NULL DEFAULT 0,
    Sum_Afzayandeh        BIGINT NOT NULL DEFAULT 0,
    Sum_Tax               BIGINT NOT NULL DEFAULT 0,
    Pr_Haz_Haml           BIGINT NOT NULL DEFAULT 0,
    Divided_Kind_Haz_Haml INTEGER NOT NULL DEFAULT 0,
    Usance                TEXT,
    Tarikh_Draft          TEXT,
    D_Tarikh              TEXT,
    Draft_ShDate          TEXT,
    Note                  TEXT,
    TDesc                 TEXT,
    Draftt_AccCode        TEXT,
    V_Code                TEXT,
    PCode_MarketMan       TEXT,
    PCode_Messenger       TEXT,
    Exporter              TEXT,
    IsConfirm             INTEGER NOT NULL DEFAULT 0,
    confirmer             TEXT,
    confirmDate           TEXT,
    confirmNote           TEXT,
    NextStatusKind        TEXT,
    NuLastStatus          BIGINT,
    NextStatusLinkId      BIGINT,
    ConvertDate           TEXT,
    NuDelFactor           BIGINT,
    RtsBalanceKind        INTEGER,
    Id_LinkNumberTax      BIGINT,
    User_id               TEXT,
    ValidationName        TEXT,
    ValidationDate        TEXT,
    Convert_UserID        TEXT,
    CustomerSign          BLOB,
    CONSTRAINT PK_H_Draft PRIMARY KEY (Id),
    
    CHECK ((Tarikh_Draft IS NULL AND D_Tarikh IS NULL) OR Tarikh_Draft = D_Tarikh)
)
-- next statement
CREATE INDEX IX_H_Draft_Number ON H_Draft (D_Kind, D_Type, NuDraft)
-- next statement
CREATE INDEX IX_H_Draft_Party ON H_Draft (Draftt_AccCode, D_Kind)
-- next statement
CREATE TABLE H_PreFactor (
    D_Id                 BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    Customer_Title       TEXT,
    Customer_Addr        TEXT,
    Customer_Tel         TEXT,
    PlaceOfKalaDelivery  TEXT,
    Exp_PreFactor_ShDate TEXT,
    KindOfBalance        TEXT,
    GarantySharayet      TEXT,
    DescRiption          TEXT,
    CONSTRAINT PK_H_PreFactor PRIMARY KEY (D_Id)
)
-- next statement
CREATE TABLE D_Draft (
    RowID     BIGINT NOT NULL,
    D_Id      BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    A_Code    TEXT NOT NULL,
    K_Code    TEXT NOT NULL,
    K_Qty1    REAL NOT NULL DEFAULT 0,
    K_Qty2    REAL NOT NULL DEFAULT 0,
    R_Unit1_2 REAL NOT NULL DEFAULT 0,
    Price     BIGINT NOT NULL DEFAULT 0,
    Takhfif   BIGINT NOT NULL DEFAULT 0,
    Hazineh   BIGINT NOT NULL DEFAULT 0,
    Sum_Price BIGINT NOT NULL DEFAULT 0,
    Tax       BIGINT NOT NULL DEFAULT 0,
    Duty      BIGINT NOT NULL DEFAULT 0,
    K_Width   REAL NOT NULL DEFAULT 0,
    K_Height  REAL NOT NULL DEFAULT 0,
    K_Num     REAL NOT NULL DEFAULT 0,
    K_Weight  REAL NOT NULL DEFAULT 0,
    K_Desc    TEXT,
    CONSTRAINT PK_D_Draft PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_Draft_Kala ON D_Draft (K_Code, D_Id)
-- next statement
CREATE INDEX IX_D_Draft_Doc ON D_Draft (D_Id)
-- next statement
CREATE TABLE D_Draft_OU (
    RowID        INTEGER PRIMARY KEY AUTOINCREMENT,
    HDraft_ID    BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    OU_Id        BIGINT NOT NULL,
    OU_SanadDesc TEXT NOT NULL,
    OU_Price     BIGINT NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_D_Draft_OU ON D_Draft_OU (HDraft_ID)
-- next statement
CREATE TABLE Guy_Group_Detail (
    GGD_Id            INTEGER NOT NULL REFERENCES Guy_Group (GG_Id),
    GGD_RowID         INTEGER NOT NULL,
    GGD_DecisionBase  TEXT NOT NULL,
    GGD_K_Code        TEXT,
    GGD_K_G           TEXT,
    GGD_K_I           TEXT,
    GGD_Formula       TEXT NOT NULL,
    GGD_PFurmula      TEXT,
    RndAfterCalcValue INTEGER NOT NULL DEFAULT 0,
    RndKind           TEXT DEFAULT 'U',
    RndDigit          INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Guy_Group_Detail PRIMARY KEY (GGD_Id, GGD_RowID),
    CHECK (GGD_DecisionBase IN ('KC', 'KG', 'KI'))
)
-- next statement
CREATE INDEX IX_Guy_Group_Detail_Kala ON Guy_Group_Detail (GGD_Id, GGD_K_Code)
-- next statement
CREATE INDEX IX_Guy_Group_Detail_Section ON Guy_Group_Detail (GGD_Id, GGD_K_I)
-- next statement
CREATE INDEX IX_Guy_Group_Detail_Group ON Guy_Group_Detail (GGD_Id, GGD_K_G)
-- next statement
CREATE INDEX IX_Guys_Group ON Guys (G_Group)
-- next statement
CREATE INDEX IX_List_Guys_Acc ON Guys_Acc (G_Code, P_Code, Acc_Code)
-- next statement
CREATE TABLE Kala_AwardH (
    Awh_RowID     INTEGER NOT NULL,
    Awh_K_Code    TEXT NOT NULL REFERENCES KalaId (K_Code),
    Awh_Fo_Target REAL NOT NULL DEFAULT 0,
    Awh_AzDate    TEXT NOT NULL,
    Awh_TaDate    TEXT NOT NULL,
    Awh_IsActive  INTEGER NOT NULL DEFAULT 1,
    Awh_FoKind    TEXT NOT NULL DEFAULT 'fo',
    CONSTRAINT PK_Kala_AwardH PRIMARY KEY (Awh_RowID)
)
-- next statement
CREATE INDEX IX_Kala_AwardH_Kala ON Kala_AwardH (Awh_K_Code, Awh_IsActive)
-- next statement
CREATE TABLE Kala_AwardD (
    Awd_RowID    INTEGER PRIMARY KEY AUTOINCREMENT,
    Awd_HRowID   INTEGER NOT NULL REFERENCES Kala_AwardH (Awh_RowID) ON DELETE CASCADE,
    Awd_K_Code   TEXT NOT NULL REFERENCES KalaId (K_Code),
    Awd_A_Code   TEXT,
    Awd_Qty      REAL NOT NULL DEFAULT 0,
    Awh_BOFRange REAL NOT NULL DEFAULT 0,
    Awh_EOFRange REAL NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_Kala_AwardD_Rule ON Kala_AwardD (Awd_HRowID)
-- next statement
CREATE TABLE Pos_Key_Redifinition (
    Row_Id         INTEGER NOT NULL,
    Pos_KeyTitle   TEXT,
    Pos_KeyCode    TEXT,
    P_BasketName   TEXT,
    Pos_IsBasket   INTEGER NOT NULL DEFAULT 0,
    B_FormaulAble  INTEGER NOT NULL DEFAULT 0,
    B_Takhfifable  INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Pos_Key_Redifinition PRIMARY KEY (Row_Id)
)
-- next statement
CREATE INDEX IX_Pos_Key_Title ON Pos_Key_Redifinition (Pos_KeyTitle)
-- next statement
CREATE TABLE Pos_Basket (
    B_RowID   INTEGER PRIMARY KEY AUTOINCREMENT,
    Pr_Row_Id INTEGER NOT NULL REFERENCES Pos_Key_Redifinition (Row_Id) ON DELETE CASCADE,
    K_Code    TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty     REAL NOT NULL DEFAULT 0,
    K_Price   BIGINT NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_Pos_Basket_Key ON Pos_Basket (Pr_Row_Id)
-- next statement
CREATE TABLE TilleryDiscount_H (
    RD_ID          INTEGER NOT NULL,
    Dis_Note       TEXT NOT NULL,
    Dis_IsActive   INTEGER NOT NULL DEFAULT 1,
    Dis_FromDate   TEXT NOT NULL,
    Dis_ToDate     TEXT NOT NULL,
    Dis_FromTime   TEXT NOT NULL DEFAULT '00:01:00',
    Dis_ToTime     TEXT NOT NULL DEFAULT '23:59:00',
    Dis_KindOfKala TEXT NOT NULL,
    Dis_FreeKind   INTEGER NOT NULL DEFAULT 0,
    Dis_FreeQty    BIGINT NOT NULL DEFAULT 0,
    Dis_Priority   INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_TilleryDiscount_H PRIMARY KEY (RD_ID)
)
-- next statement
CREATE INDEX IX_TilleryDiscount_Dates ON TilleryDiscount_H (Dis_FromDate, Dis_ToDate)
-- next statement
CREATE TABLE TilleryDiscount_D (
    RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    RD_ID       INTEGER NOT NULL REFERENCES TilleryDiscount_H (RD_ID) ON DELETE CASCADE,
    RD_KCode    TEXT NOT NULL REFERENCES KalaId (K_Code),
    RD_FreeKind INTEGER NOT NULL DEFAULT 0,
    RD_FreeQty  BIGINT NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_TilleryDiscount_D_Rule ON TilleryDiscount_D (RD_ID)
-- next statement
CREATE TABLE Visitor (
    V_Code     TEXT NOT NULL,
    V_Name     TEXT NOT NULL,
    V_Famil    TEXT,
    V_NCode    TEXT,
    V_Tel      TEXT,
    V_Mobile   TEXT,
    V_Address  TEXT,
    V_Title    TEXT,
    V_IsActive INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_Visitor PRIMARY KEY (V_Code)
)
-- next statement
CREATE INDEX IX_Guy_Region_Parent ON Guy_Region (PGR_Id)
-- next statement
CREATE INDEX IX_Guys_Region ON Guys (G_Region)
-- next statement
CREATE TABLE VA_Kind (
    VAGK_ID   INTEGER NOT NULL,
    VAGK_Name TEXT NOT NULL,
    VAGK_Kind TEXT NOT NULL,
    VAGK_Type TEXT,
    CONSTRAINT PK_VA_Kind PRIMARY KEY (VAGK_ID)
)
-- next statement
CREATE TABLE VisitAgent (
    VA_ID     INTEGER NOT NULL,
    VAGK_ID   INTEGER NOT NULL REFERENCES VA_Kind (VAGK_ID),
    VA_Name   TEXT NOT NULL,
    VA_NCode  TEXT,
    VA_ShCode TEXT,
    VA_Tel    TEXT,
    VA_Mob    TEXT,
    VA_Desc   TEXT,
    CONSTRAINT PK_VisitAgent PRIMARY KEY (VA_ID)
)
-- next statement
CREATE INDEX IX_VisitAgent_Kind ON VisitAgent (VAGK_ID)
-- next statement
CREATE TABLE VA_Task (
    Task_ID   INTEGER NOT NULL,
    VAGK_ID   INTEGER NOT NULL REFERENCES VA_Kind (VAGK_ID),
    Task_Name TEXT NOT NULL,
    Task_Desc TEXT,
    CONSTRAINT PK_VA_Task PRIMARY KEY (Task_ID)
)
-- next statement
CREATE INDEX IX_VA_Task_Kind ON VA_Task (VAGK_ID)
-- next statement
CREATE TABLE VA_TaskSch (
    TS_ID     INTEGER NOT NULL,
    TS_Date   TEXT NOT NULL,
    VA_ID     INTEGER NOT NULL REFERENCES VisitAgent (VA_ID),
    Task_ID   INTEGER NOT NULL REFERENCES VA_Task (Task_ID),
    Guy_Code  TEXT,
    TS_Desc   TEXT,
    CONSTRAINT PK_VA_TaskSch PRIMARY KEY (TS_ID)
)
-- next statement
CREATE INDEX IX_VA_TaskSch_Date ON VA_TaskSch (TS_Date)
-- next statement
CREATE INDEX IX_VA_TaskSch_Agent ON VA_TaskSch (VA_ID)
-- next statement
CREATE INDEX IX_VA_TaskSch_Task ON VA_TaskSch (Task_ID)
-- next statement
CREATE TABLE TaskRemider (
    RowId            INTEGER PRIMARY KEY AUTOINCREMENT,
    UserCode         INTEGER NOT NULL,
    TR_Desc          TEXT,
    TR_BeginDate     TEXT,
    TR_DueDate       TEXT,
    TR_Time          TEXT,
    TR_Status        TEXT,
    TR_Priority      TEXT,
    TR_Riminder      INTEGER NOT NULL DEFAULT 0,
    TR_RiminderAlarm TEXT,
    TR_Detail        TEXT
)
-- next statement
CREATE INDEX IX_TaskRemider_User ON TaskRemider (UserCode)
-- next statement
CREATE TABLE Task_Recu (
    TR_ID       INTEGER NOT NULL,
    Rc_IsActive INTEGER NOT NULL DEFAULT 0,
    Rc_Kind     TEXT,
    Rc_Every    INTEGER NOT NULL DEFAULT 0,
    Rc_EveryDay INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Sa   INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Sun  INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Mo   INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Tu   INTEGER NOT NULL DEFAULT 0,
    Rc_Day_We   INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Th   INTEGER NOT NULL DEFAULT 0,
    Rc_Day_Fr   INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Task_Recu PRIMARY KEY (TR_ID)
)
-- next statement
CREATE TABLE WageKind (
    WK_ID             INTEGER NOT NULL,
    WK_Name           TEXT NOT NULL,
    WK_KindOfCalc     TEXT,
    WK_BaseOfDecision TEXT,
    WK_ShapeOfCalc    TEXT,
    WK_TimeOfCalc     TEXT NOT NULL,
    CONSTRAINT PK_WageKind PRIMARY KEY (WK_ID)
)
-- next statement
CREATE TABLE Visitor_Agreement (
    AgreeID            BIGINT NOT NULL,
    V_Code             TEXT NOT NULL REFERENCES Visitor (V_Code),
    AgreeCode          TEXT,
    AzDate             TEXT NOT NULL,
    TaDate             TEXT NOT NULL,
    V_KindOfWageID     INTEGER,
    AgreeNote          TEXT,
    fixWage            BIGINT NOT NULL DEFAULT 0,
    PaidPeriodKind     TEXT NOT NULL DEFAULT 'M',
    PaidPeriodQty      INTEGER NOT NULL DEFAULT 1,
    CalcType           TEXT NOT NULL,
    SaleTargetInPeriod BIGINT NOT NULL DEFAULT 0,
    OC_TargetTerm      TEXT,
    OC_TermValue       REAL,
    OC_ValueKind       INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_Visitor_Agreement PRIMARY KEY (AgreeID)
)
-- next statement
CREATE UNIQUE INDEX IX_Visitor_Agreement_Code ON Visitor_Agreement (AgreeCode)
-- next statement
CREATE INDEX IX_Visitor_Agreement_Visitor ON Visitor_Agreement (V_Code, AzDate)
-- next statement
CREATE TABLE Visitor_AgreementOC (
    VaOc_rid     BIGINT NOT NULL,
    VAgreeCode   BIGINT NOT NULL,
    AzValue      BIGINT NOT NULL DEFAULT 0,
    TaValue      BIGINT NOT NULL DEFAULT 0,
    WageID       INTEGER NOT NULL REFERENCES WageKind (WK_ID),
    GuyGroupList TEXT,
    CONSTRAINT PK_Visitor_AgreementOC PRIMARY KEY (VaOc_rid)
)
-- next statement
CREATE INDEX IX_Visitor_AgreementOC_Agree ON Visitor_AgreementOC (VAgreeCode)
-- next statement
CREATE TABLE WageFactor (
    WF_ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    WkID         INTEGER NOT NULL REFERENCES WageKind (WK_ID),
    K_Code       TEXT,
    PricePercent REAL NOT NULL DEFAULT 0,
    ST1 BIGINT NOT NULL DEFAULT 0, ST2 BIGINT NOT NULL DEFAULT 0, ST3 BIGINT NOT NULL DEFAULT 0,
    ST4 BIGINT NOT NULL DEFAULT 0, ST5 BIGINT NOT NULL DEFAULT 0, ST6 BIGINT NOT NULL DEFAULT 0,
    ST7 BIGINT NOT NULL DEFAULT 0, ST8 BIGINT NOT NULL DEFAULT 0, ST9 BIGINT NOT NULL DEFAULT 0,
    ST10 BIGINT NOT NULL DEFAULT 0,
    PP1 REAL NOT NULL DEFAULT 0, PP2 REAL NOT NULL DEFAULT 0, PP3 REAL NOT NULL DEFAULT 0,
    PP4 REAL NOT NULL DEFAULT 0, PP5 REAL NOT NULL DEFAULT 0, PP6 REAL NOT NULL DEFAULT 0,
    PP7 REAL NOT NULL DEFAULT 0, PP8 REAL NOT NULL DEFAULT 0, PP9 REAL NOT NULL DEFAULT 0,
    PP10 REAL NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_WageFactor_Kind ON WageFactor (WkID, K_Code)
-- next statement
CREATE TABLE Bank (
    B_Code      TEXT NOT NULL,
    B_Name      TEXT NOT NULL,
    B_Shobe     TEXT,
    B_Jary      TEXT,
    B_Acc_Code  TEXT,
    B_BYMojody  BIGINT,
    B_L_Balance BIGINT,
    B_Tel       TEXT,
    B_Fax       TEXT,
    B_Add       TEXT,
    B_Note      TEXT,
    B_NuCard    TEXT,
    B_NuIBAN    TEXT,
    B_Active    INTEGER NOT NULL DEFAULT 1,
    CONSTRAINT PK_Bank PRIMARY KEY (B_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Bank ON Bank (B_Name, B_Shobe, B_Jary)
-- next statement
CREATE TABLE Bank_Acc (
    Acc_Code TEXT NOT NULL,
    B_Code   TEXT NOT NULL,
    P_Code   TEXT,
    CONSTRAINT PK_Bank_Acc PRIMARY KEY (Acc_Code)
)
-- next statement
CREATE INDEX IX_Bank_Acc_Bank ON Bank_Acc (B_Code)
-- next statement
CREATE TABLE Sandogh (
    S_Code      TEXT NOT NULL,
    S_Name      TEXT NOT NULL,
    S_Note      TEXT,
    S_Acc_Code  TEXT,
    S_BYMojody  BIGINT,
    S_L_Balance BIGINT,
    CONSTRAINT PK_Sandogh PRIMARY KEY (S_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Sandogh ON Sandogh (S_Name)
-- next statement
CREATE TABLE Hazineh (
    H_Code      TEXT NOT NULL,
    H_Name      TEXT NOT NULL,
    H_Note      TEXT,
    H_Acc_Code  TEXT,
    H_L_Balance BIGINT,
    CONSTRAINT PK_Hazineh PRIMARY KEY (H_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Hazineh ON Hazineh (H_Name)
-- next statement
CREATE TABLE Daramad (
    D_Code      TEXT NOT NULL,
    D_Name      TEXT NOT NULL,
    D_Note      TEXT,
    D_Acc_Code  TEXT,
    D_L_Balance BIGINT,
    CONSTRAINT PK_Daramad PRIMARY KEY (D_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Daramad ON Daramad (D_Name)
-- next statement
CREATE TABLE Treasury_OpenLine (
    T_Kind   TEXT NOT NULL,
    T_Code   TEXT NOT NULL,
    Sanad_ID BIGINT NOT NULL
)
-- next statement
CREATE INDEX IX_Treasury_OpenLine ON Treasury_OpenLine (T_Kind, T_Code)
-- next statement
CREATE TABLE Bank_EPayment (
    RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    B_Code      TEXT,
    PayLinkID   TEXT,
    PayLinkName TEXT,
    PayLinkKind TEXT,
    UserName    TEXT,
    Pass        TEXT,
    BDesc       TEXT,
    Active      INTEGER NOT NULL DEFAULT 1
)
-- next statement
CREATE UNIQUE INDEX IX_Bank_EPayment ON Bank_EPayment (PayLinkID)
-- next statement
CREATE INDEX IX_Bank_EPayment_Bank ON Bank_EPayment (B_Code)
-- next statement
CREATE TABLE Bank_Terminal (
    B_Code      TEXT NOT NULL,
    TID         TEXT NOT NULL,
    TKind       INTEGER NOT NULL DEFAULT 0,
    TUserName   TEXT,
    TPass       TEXT,
    TAcceptorNu TEXT,
    TIinn       TEXT,
    CONSTRAINT PK_Bank_Terminal PRIMARY KEY (B_Code, TID),
    CHECK (TKind IN (0, 1))
)
-- next statement
CREATE TABLE CashSandogh (
    Cs_RowID    INTEGER PRIMARY KEY AUTOINCREMENT,
    Cs_AccCode  TEXT NOT NULL,
    Cs_Alias    TEXT,
    Cs_IsActive INTEGER NOT NULL DEFAULT 1
)
-- next statement
CREATE UNIQUE INDEX IX_CashSandogh ON CashSandogh (Cs_AccCode)
-- next statement
CREATE TABLE H_Ghabz (
    Id_Ghabz      BIGINT NOT NULL,
    NuGhabz       BIGINT NOT NULL,
    Type_ghabz    INTEGER NOT NULL,
    GH_Kind       INTEGER NOT NULL,
    GH_Date       TEXT NOT NULL,
    HG_ShDate     TEXT,
    Items         INTEGER NOT NULL DEFAULT 0,
    SenderName    TEXT,
    ReceiverName  TEXT,
    Note          TEXT,
    Taraf_AccCode TEXT,
    ErsalKamel    TEXT NOT NULL DEFAULT 'N',
    ShiperId      INTEGER,
    IdLinkNumber  REAL,
    
    Creator_User  TEXT,
    GH_Time       TEXT,
    CONSTRAINT PK_H_Ghabz PRIMARY KEY (Id_Ghabz),
    CHECK (Type_ghabz IN (0, 1)),
    CHECK (ErsalKamel IN ('Y', 'N'))
)
-- next statement
CREATE UNIQUE INDEX IX_H_Ghabz_Nu ON H_Ghabz (NuGhabz)
-- next statement
CREATE INDEX IX_H_Ghabz_Kind ON H_Ghabz (Type_ghabz, NuGhabz)
-- next statement
CREATE INDEX IX_H_Ghabz_Date ON H_Ghabz (GH_Date)
-- next statement
CREATE TABLE D_Resid (
    RowID      BIGINT NOT NULL,
    Id_Resid   BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    K_Kind     TEXT NOT NULL DEFAULT 'F',
    A_Code     TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code     TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1     REAL NOT NULL,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Desc     TEXT,
    Unit_Cost  BIGINT NOT NULL DEFAULT 0,
    Arzesh     BIGINT NOT NULL DEFAULT 0,
    Cost_Basis TEXT NOT NULL DEFAULT 'A',
    CONSTRAINT PK_D_Resid PRIMARY KEY (RowID),
    CHECK (Cost_Basis IN ('P', 'A', 'T'))
)
-- next statement
CREATE INDEX IX_D_Resid_Note ON D_Resid (Id_Resid)
-- next statement
CREATE INDEX IX_D_Resid_Stock ON D_Resid (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_Resid_Kala ON D_Resid (K_Code, Id_Resid)
-- next statement
CREATE TABLE D_Havaleh (
    RowID      BIGINT NOT NULL,
    Id_Havaleh BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    K_Kind     TEXT NOT NULL DEFAULT 'F',
    A_Code     TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code     TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1     REAL NOT NULL,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Desc     TEXT,
    Unit_Cost  BIGINT NOT NULL DEFAULT 0,
    Arzesh     BIGINT NOT NULL DEFAULT 0,
    Cost_Basis TEXT NOT NULL DEFAULT 'A',
    CONSTRAINT PK_D_Havaleh PRIMARY KEY (RowID),
    CHECK (Cost_Basis IN ('P', 'A', 'T'))
)
-- next statement
CREATE INDEX IX_D_Havaleh_Note ON D_Havaleh (Id_Havaleh)
-- next statement
CREATE INDEX IX_D_Havaleh_Stock ON D_Havaleh (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_Havaleh_Kala ON D_Havaleh (K_Code, Id_Havaleh)
-- next statement
CREATE TABLE Model_Inventory (
    A_Code TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code TEXT NOT NULL REFERENCES KalaId (K_Code),
    M_Code TEXT NOT NULL,
    Mojodi REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code)
)
-- next statement
CREATE INDEX IX_Model_Inventory_Kala ON Model_Inventory (K_Code, M_Code)
-- next statement
CREATE TABLE Color_Model_Inventory (
    A_Code TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code TEXT NOT NULL REFERENCES KalaId (K_Code),
    M_Code TEXT NOT NULL,
    C_Code TEXT NOT NULL,
    Mojodi REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Color_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code, C_Code)
)
-- next statement
CREATE INDEX IX_Color_Model_Inventory_Model ON Color_Model_Inventory (M_Code, C_Code)
-- next statement
CREATE TABLE Exp_Inventory (
    A_Code      TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code      TEXT NOT NULL REFERENCES KalaId (K_Code),
    BatchNo     TEXT NOT NULL,
    Manu_Date   TEXT,
    Manu_Shdate TEXT,
    Exp_Date    TEXT,
    Exp_ShDate  TEXT,
    Mojodi      REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Exp_Inventory PRIMARY KEY (A_Code, K_Code, BatchNo)
)
-- next statement
CREATE INDEX IX_Exp_Inventory_Batch ON Exp_Inventory (K_Code, BatchNo)
-- next statement
CREATE TABLE S_Inventory (
    A_Code   TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code   TEXT NOT NULL REFERENCES KalaId (K_Code),
    SerialNu TEXT NOT NULL,
    Mojodi   REAL NOT NULL DEFAULT 0,
    BWar     TEXT,
    EWar     TEXT,
    CONSTRAINT PK_S_Inventory PRIMARY KEY (A_Code, K_Code, SerialNu)
)
-- next statement
CREATE INDEX IX_S_Inventory_Serial ON S_Inventory (SerialNu)
-- next statement
CREATE INDEX IX_S_Inventory_Kala ON S_Inventory (K_Code, SerialNu)
-- next statement
CREATE TABLE M_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      TEXT NOT NULL,
    K_Code      TEXT NOT NULL,
    M_Code      TEXT NOT NULL,
    Qty         REAL NOT NULL,
    CONSTRAINT PK_M_Resid PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_M_Resid_Line ON M_Resid (ID_Resid, Resid_RowID)
-- next statement
CREATE INDEX IX_M_Resid_Model ON M_Resid (M_Code)
-- next statement
CREATE TABLE C_Resid (
    RowID        BIGINT NOT NULL,
    MResid_RowID BIGINT NOT NULL REFERENCES M_Resid (RowID),
    ID_Resid     BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID  BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code       TEXT NOT NULL,
    K_Code       TEXT NOT NULL,
    M_Code       TEXT NOT NULL,
    C_Code       TEXT NOT NULL,
    Qty          REAL NOT NULL,
    CONSTRAINT PK_C_Resid PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_C_Resid_Line ON C_Resid (ID_Resid, Resid_RowID)
-- next statement
CREATE INDEX IX_C_Resid_Color ON C_Resid (C_Code)
-- next statement
CREATE TABLE Exp_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      TEXT NOT NULL,
    K_Code      TEXT NOT NULL,
    BatchNo     TEXT NOT NULL,
    Manu_Date   TEXT,
    Manu_ShDate TEXT,
    Exp_Date    TEXT,
    Exp_ShDate  TEXT,
    Qty         REAL NOT NULL,
    Exp_Note    TEXT,
    CONSTRAINT PK_Exp_Resid PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_Exp_Resid_Line ON Exp_Resid (ID_Resid, Resid_RowID)
-- next statement
CREATE INDEX IX_Exp_Resid_Batch ON Exp_Resid (BatchNo)
-- next statement
CREATE TABLE S_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      TEXT NOT NULL,
    K_Code      TEXT NOT NULL,
    SerialNu    TEXT NOT NULL,
    BWar        TEXT,
    EWar        TEXT,
    CONSTRAINT PK_S_Resid PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_S_Resid_Line ON S_Resid (ID_Resid, Resid_RowID)
-- next statement
CREATE INDEX IX_S_Resid_Serial ON S_Resid (SerialNu)
-- next statement
CREATE TABLE M_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        TEXT NOT NULL,
    K_Code        TEXT NOT NULL,
    M_Code        TEXT NOT NULL,
    Qty           REAL NOT NULL,
    CONSTRAINT PK_M_Havaleh PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_M_Havaleh_Line ON M_Havaleh (ID_Havaleh, Havaleh_RowID)
-- next statement
CREATE INDEX IX_M_Havaleh_Model ON M_Havaleh (M_Code)
-- next statement
CREATE TABLE C_Havaleh (
    RowID          BIGINT NOT NULL,
    MHavaleh_RowID BIGINT NOT NULL REFERENCES M_Havaleh (RowID),
    ID_Havaleh     BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID  BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code         TEXT NOT NULL,
    K_Code         TEXT NOT NULL,
    M_Code         TEXT NOT NULL,
    C_Code         TEXT NOT NULL,
    Qty            REAL NOT NULL,
    CONSTRAINT PK_C_Havaleh PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_C_Havaleh_Line ON C_Havaleh (ID_Havaleh, Havaleh_RowID)
-- next statement
CREATE INDEX IX_C_Havaleh_Color ON C_Havaleh (C_Code)
-- next statement
CREATE TABLE Exp_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        TEXT NOT NULL,
    K_Code        TEXT NOT NULL,
    BatchNo       TEXT NOT NULL,
    Manu_Date     TEXT,
    Manu_ShDate   TEXT,
    Exp_Date      TEXT,
    Exp_ShDate    TEXT,
    Qty           REAL NOT NULL,
    Exp_Note      TEXT,
    CONSTRAINT PK_Exp_Havaleh PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_Exp_Havaleh_Line ON Exp_Havaleh (ID_Havaleh, Havaleh_RowID)
-- next statement
CREATE INDEX IX_Exp_Havaleh_Batch ON Exp_Havaleh (BatchNo)
-- next statement
CREATE TABLE S_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        TEXT NOT NULL,
    K_Code        TEXT NOT NULL,
    SerialNu      TEXT NOT NULL,
    BWar          TEXT,
    EWar          TEXT,
    CONSTRAINT PK_S_Havaleh PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_S_Havaleh_Line ON S_Havaleh (ID_Havaleh, Havaleh_RowID)
-- next statement
CREATE INDEX IX_S_Havaleh_Serial ON S_Havaleh (SerialNu)
-- next statement
CREATE TABLE Kala_Arzesh (
    K_Code    TEXT NOT NULL REFERENCES KalaId (K_Code),
    Qty       REAL NOT NULL DEFAULT 0,
    Arzesh    BIGINT NOT NULL DEFAULT 0,
    Avg_Price BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Kala_Arzesh PRIMARY KEY (K_Code)
)
-- next statement
CREATE TABLE H_FO (
    Id_FO                 BIGINT NOT NULL,
    NuFO                  BIGINT NOT NULL,
    FO_Date               TEXT NOT NULL,
    FO_Time               TEXT,
    Debit_AccCode         TEXT,
    SumPrice              BIGINT NOT NULL DEFAULT 0,
    SumTakhfif            BIGINT NOT NULL DEFAULT 0,
    UnTakhfif             BIGINT NOT NULL DEFAULT 0,
    Tot_Ka                BIGINT NOT NULL DEFAULT 0,
    Tot_Af                BIGINT NOT NULL DEFAULT 0,
    Sum_Tax               BIGINT NOT NULL DEFAULT 0,
    Sum_Profit            BIGINT NOT NULL DEFAULT 0,
    Sum_Karmozd           BIGINT NOT NULL DEFAULT 0,
    Tot_Price             BIGINT NOT NULL DEFAULT 0,
    Pr_Haz_Haml_FO        BIGINT NOT NULL DEFAULT 0,
    Acc_Tarafe_H_FO       TEXT,
    Divided_Kind_Haz_Haml INTEGER NOT NULL DEFAULT 0,
    Note                  TEXT,
    FO_Desc               TEXT,
    S_A_Num               BIGINT,
    ExC_Code              TEXT,
    IdLinkNumber          REAL,
    Nu_Money              BIGINT,
    HowMoney              INTEGER,
    Nu_Havaleh            BIGINT,
    Usance                TEXT,
    Fo_T_Name             TEXT,
    Fo_T_Tel1             TEXT,
    Fo_T_Addr             TEXT,
    ShiperId              INTEGER,
    PCode_MarketMan       TEXT,
    MarketManPrice        BIGINT NOT NULL DEFAULT 0,
    MarketManDesc         TEXT,
    Fo_PrintNU            INTEGER NOT NULL DEFAULT 0,
    Creator_User          TEXT, RtsBalanceKind INT,
    CONSTRAINT PK_H_FO PRIMARY KEY (Id_FO)
)
-- next statement
CREATE UNIQUE INDEX IX_H_FO_Nu ON H_FO (NuFO)
-- next statement
CREATE INDEX IX_H_FO_Date ON H_FO (FO_Date)
-- next statement
CREATE INDEX IX_H_FO_Acc ON H_FO (Debit_AccCode)
-- next statement
CREATE INDEX IX_H_FO_Link ON H_FO (IdLinkNumber)
-- next statement
CREATE TABLE D_FO (
    RowID         BIGINT NOT NULL,
    Id_FO         BIGINT NOT NULL REFERENCES H_FO (Id_FO),
    K_Kind        TEXT NOT NULL DEFAULT 'F',
    A_Code        TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_FO      BIGINT NOT NULL DEFAULT 0,
    Price_Takhfif BIGINT NOT NULL DEFAULT 0,
    Sum_FO        BIGINT NOT NULL DEFAULT 0,
    Tax           BIGINT NOT NULL DEFAULT 0,
    Duty          BIGINT NOT NULL DEFAULT 0,
    K_Profit      BIGINT NOT NULL DEFAULT 0,
    Hazineh       BIGINT NOT NULL DEFAULT 0,
    Ctrl_Flag     INTEGER NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    KAward_PId    BIGINT,
    Unit_Cost     BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_FO PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_FO_Head ON D_FO (Id_FO)
-- next statement
CREATE INDEX IX_D_FO_Stock ON D_FO (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_FO_Kala ON D_FO (K_Code, Id_FO)
-- next statement
CREATE TABLE H_KH (
    Id_KH                 BIGINT NOT NULL,
    NuKH                  BIGINT NOT NULL,
    KH_Date               TEXT NOT NULL,
    KH_Time               TEXT,
    Credit_AccCode        TEXT,
    SumPrice              BIGINT NOT NULL DEFAULT 0,
    SumTakhfif            BIGINT NOT NULL DEFAULT 0,
    UnTakhfif             BIGINT NOT NULL DEFAULT 0,
    Tot_Ka                BIGINT NOT NULL DEFAULT 0,
    Tot_Af                BIGINT NOT NULL DEFAULT 0,
    Sum_Tax               BIGINT NOT NULL DEFAULT 0,
    Tot_Price             BIGINT NOT NULL DEFAULT 0,
    Pr_Haz_Haml_KH        BIGINT NOT NULL DEFAULT 0,
    Acc_Tarafe_H_KH       TEXT,
    Divided_Kind_Haz_Haml INTEGER NOT NULL DEFAULT 0,
    Note                  TEXT,
    KH_Desc               TEXT,
    S_A_Num               BIGINT,
    ExC_Code              TEXT,
    IdLinkNumber          REAL,
    Nu_Money              BIGINT,
    Nu_Resid              BIGINT,
    Oz_IDR                BIGINT,
    Kh_PrintNU            INTEGER NOT NULL DEFAULT 0,
    Creator_User          TEXT,
    CONSTRAINT PK_H_KH PRIMARY KEY (Id_KH)
)
-- next statement
CREATE UNIQUE INDEX IX_H_KH_Nu ON H_KH (NuKH)
-- next statement
CREATE INDEX IX_H_KH_Date ON H_KH (KH_Date)
-- next statement
CREATE INDEX IX_H_KH_Acc ON H_KH (Credit_AccCode)
-- next statement
CREATE INDEX IX_H_KH_Link ON H_KH (IdLinkNumber)
-- next statement
CREATE TABLE D_KH (
    RowID         BIGINT NOT NULL,
    Id_KH         BIGINT NOT NULL REFERENCES H_KH (Id_KH),
    K_Kind        TEXT NOT NULL DEFAULT 'F',
    A_Code        TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_KH      BIGINT NOT NULL DEFAULT 0,
    Price_Takhfif BIGINT NOT NULL DEFAULT 0,
    Sum_KH        BIGINT NOT NULL DEFAULT 0,
    Tax           BIGINT NOT NULL DEFAULT 0,
    Duty          BIGINT NOT NULL DEFAULT 0,
    Hazineh       BIGINT NOT NULL DEFAULT 0,
    Ctrl_Flag     INTEGER NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_KH PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_KH_Head ON D_KH (Id_KH)
-- next statement
CREATE INDEX IX_D_KH_Stock ON D_KH (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_KH_Kala ON D_KH (K_Code, Id_KH)
-- next statement
CREATE TABLE H_BFO (
    Id_BFO         BIGINT NOT NULL,
    NuBFO          BIGINT NOT NULL,
    BFO_Date       TEXT NOT NULL,
    BFO_Time       TEXT,
    Credit_AccCode TEXT,
    SumPrice       BIGINT NOT NULL DEFAULT 0,
    SumTakhfif     BIGINT NOT NULL DEFAULT 0,
    UnTakhfif      BIGINT NOT NULL DEFAULT 0,
    Tot_Ka         BIGINT NOT NULL DEFAULT 0,
    Tot_Af         BIGINT NOT NULL DEFAULT 0,
    Sum_Tax        BIGINT NOT NULL DEFAULT 0,
    Tot_Price      BIGINT NOT NULL DEFAULT 0,
    Note           TEXT,
    BFO_Desc       TEXT,
    S_A_Num        BIGINT,
    ExC_Code       TEXT,
    IdLinkNumber   REAL,
    Nu_Money       BIGINT,
    Nu_Resid       BIGINT,
    Is_Waste       INTEGER NOT NULL DEFAULT 0,
    BFo_PrintNU    INTEGER NOT NULL DEFAULT 0,
    Creator_User   TEXT,
    CONSTRAINT PK_H_BFO PRIMARY KEY (Id_BFO)
)
-- next statement
CREATE UNIQUE INDEX IX_H_BFO_Nu ON H_BFO (NuBFO)
-- next statement
CREATE INDEX IX_H_BFO_Date ON H_BFO (BFO_Date)
-- next statement
CREATE INDEX IX_H_BFO_Acc ON H_BFO (Credit_AccCode)
-- next statement
CREATE INDEX IX_H_BFO_Link ON H_BFO (IdLinkNumber)
-- next statement
CREATE TABLE D_BFO (
    RowID         BIGINT NOT NULL,
    Id_BFO        BIGINT NOT NULL REFERENCES H_BFO (Id_BFO),
    K_Kind        TEXT NOT NULL DEFAULT 'F',
    A_Code        TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_BFO     BIGINT NOT NULL DEFAULT 0,
    Price_Takhfif BIGINT NOT NULL DEFAULT 0,
    Sum_BFO       BIGINT NOT NULL DEFAULT 0,
    Tax           BIGINT NOT NULL DEFAULT 0,
    Duty          BIGINT NOT NULL DEFAULT 0,
    Hazineh       BIGINT NOT NULL DEFAULT 0,
    Ctrl_Flag     INTEGER NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_BFO PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_BFO_Head ON D_BFO (Id_BFO)
-- next statement
CREATE INDEX IX_D_BFO_Stock ON D_BFO (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_BFO_Kala ON D_BFO (K_Code, Id_BFO)
-- next statement
CREATE TABLE H_BKH (
    Id_BKH        BIGINT NOT NULL,
    NuBKH         BIGINT NOT NULL,
    BKH_Date      TEXT NOT NULL,
    BKH_Time      TEXT,
    Debit_AccCode TEXT,
    SumPrice      BIGINT NOT NULL DEFAULT 0,
    SumTakhfif    BIGINT NOT NULL DEFAULT 0,
    UnTakhfif     BIGINT NOT NULL DEFAULT 0,
    Tot_Ka        BIGINT NOT NULL DEFAULT 0,
    Tot_Af        BIGINT NOT NULL DEFAULT 0,
    Sum_Tax       BIGINT NOT NULL DEFAULT 0,
    Tot_Price     BIGINT NOT NULL DEFAULT 0,
    Note          TEXT,
    BKH_Desc      TEXT,
    S_A_Num       BIGINT,
    ExC_Code      TEXT,
    IdLinkNumber  REAL,
    Nu_Money      BIGINT,
    Nu_Havaleh    BIGINT,
    Oz_IDH        BIGINT,
    BKH_PrintNU   INTEGER NOT NULL DEFAULT 0,
    Creator_User  TEXT,
    CONSTRAINT PK_H_BKH PRIMARY KEY (Id_BKH)
)
-- next statement
CREATE UNIQUE INDEX IX_H_BKH_Nu ON H_BKH (NuBKH)
-- next statement
CREATE INDEX IX_H_BKH_Date ON H_BKH (BKH_Date)
-- next statement
CREATE INDEX IX_H_BKH_Acc ON H_BKH (Debit_AccCode)
-- next statement
CREATE INDEX IX_H_BKH_Link ON H_BKH (IdLinkNumber)
-- next statement
CREATE TABLE D_BKH (
    RowID         BIGINT NOT NULL,
    Id_BKH        BIGINT NOT NULL REFERENCES H_BKH (Id_BKH),
    K_Kind        TEXT NOT NULL DEFAULT 'F',
    A_Code        TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_BKH     BIGINT NOT NULL DEFAULT 0,
    Price_Takhfif BIGINT NOT NULL DEFAULT 0,
    Sum_BKH       BIGINT NOT NULL DEFAULT 0,
    Tax           BIGINT NOT NULL DEFAULT 0,
    Duty          BIGINT NOT NULL DEFAULT 0,
    Hazineh       BIGINT NOT NULL DEFAULT 0,
    Ctrl_Flag     INTEGER NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_BKH PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_BKH_Head ON D_BKH (Id_BKH)
-- next statement
CREATE INDEX IX_D_BKH_Stock ON D_BKH (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_BKH_Kala ON D_BKH (K_Code, Id_BKH)
-- next statement
CREATE TABLE D_OU_F (
    RowID        BIGINT NOT NULL,
    F_LinkID     REAL NOT NULL,
    OU_Id        BIGINT NOT NULL,
    OU_Price     BIGINT NOT NULL DEFAULT 0,
    OU_SanadDesc TEXT,
    OU_DefKind   INTEGER,
    OU_DefValue  BIGINT NOT NULL DEFAULT 0,
    OU_Kind      INTEGER,
    CONSTRAINT PK_D_OU_F PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_OU_F_Link ON D_OU_F (F_LinkID)
-- next statement
CREATE INDEX IX_D_OU_F_OU ON D_OU_F (OU_Id)
-- next statement
CREATE TABLE GhabzErsal (
    RowID      BIGINT NOT NULL,
    Id_Ghabz   BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Line_RowID BIGINT NOT NULL,
    A_Code     TEXT NOT NULL,
    K_Code     TEXT NOT NULL,
    K_Qty1     REAL NOT NULL DEFAULT 0,
    HDate      TEXT,
    DriverName TEXT,
    CarName    TEXT,
    CarNu      TEXT,
    Note       TEXT,
    Baskoll_Nu TEXT,
    Extra1     TEXT,
    Extra2     TEXT,
    Extra3     TEXT,
    CONSTRAINT PK_GhabzErsal PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_GhabzErsal_Line ON GhabzErsal (Id_Ghabz, Line_RowID)
-- next statement
CREATE TABLE Model (
    M_Code     TEXT NOT NULL,
    M_Name     TEXT NOT NULL,
    M_Desc     TEXT,
    Maker_Code TEXT NOT NULL REFERENCES Sazandeh (M_Code),
    Has_Color  INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_Model PRIMARY KEY (M_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Model ON Model (Maker_Code, M_Name)
-- next statement
CREATE TABLE Color (
    C_Code TEXT NOT NULL,
    C_Name TEXT NOT NULL,
    C_Desc TEXT,
    CONSTRAINT PK_Color PRIMARY KEY (C_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_Color ON Color (C_Name)
-- next statement
CREATE UNIQUE INDEX IX_Tmp_Model_Key ON Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code)
-- next statement
CREATE UNIQUE INDEX IX_Tmp_Color_Key ON Tmp_Color (TmpHeader_Id, A_Code, K_Code, M_Code, Model_RowId, C_Code)
-- next statement
CREATE TABLE M_StockTaking (
    RowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ST_Id      BIGINT NOT NULL,
    D_ST_RowID BIGINT NOT NULL,
    A_Code     TEXT NOT NULL,
    K_Code     TEXT NOT NULL,
    M_Code     TEXT NOT NULL,
    Qty        REAL NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_M_StockTaking ON M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code)
-- next statement
CREATE TABLE C_StockTaking (
    RowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ST_Id      BIGINT NOT NULL,
    M_ST_RowID BIGINT NOT NULL DEFAULT 0,
    A_Code     TEXT NOT NULL,
    K_Code     TEXT NOT NULL,
    M_Code     TEXT NOT NULL,
    C_Code     TEXT NOT NULL,
    Qty        REAL NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_C_StockTaking ON C_StockTaking (ST_Id, A_Code, K_Code, M_Code, M_ST_RowID, C_Code)
-- next statement
CREATE UNIQUE INDEX IX_S_Inventory_InStock ON S_Inventory (SerialNu) WHERE Mojodi > 0
-- next statement
CREATE UNIQUE INDEX IX_Tmp_Serial_Key ON Tmp_Serial (TmpHeader_id, K_Code, SerialNu)
-- next statement
CREATE UNIQUE INDEX IX_Tmp_Exp_Key ON Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo)
-- next statement
CREATE TABLE S_StockTaking (
    RowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ST_Id      BIGINT NOT NULL,
    D_ST_RowID BIGINT NOT NULL,
    A_Code     TEXT NOT NULL,
    K_Code     TEXT NOT NULL,
    SerialNu   TEXT NOT NULL,
    BWar       TEXT,
    EWar       TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_S_StockTaking ON S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu)
-- next statement
CREATE TABLE Exp_StockTaking (
    RowId       INTEGER PRIMARY KEY AUTOINCREMENT,
    ST_Id       BIGINT NOT NULL,
    D_ST_RowID  BIGINT NOT NULL,
    A_Code      TEXT NOT NULL,
    K_Code      TEXT NOT NULL,
    BatchNo     TEXT NOT NULL,
    Manu_Date   TEXT,
    Manu_Shdate TEXT,
    Exp_Date    TEXT,
    Exp_ShDate  TEXT,
    Qty         REAL NOT NULL DEFAULT 0,
    Exp_Note    TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_Exp_StockTaking ON Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo)
-- next statement
CREATE TABLE AnbarExit_D (
    AeD_ID  INTEGER PRIMARY KEY AUTOINCREMENT,
    AeD_HID BIGINT NOT NULL,
    ID_FO   BIGINT NOT NULL
)
-- next statement
CREATE INDEX IX_AnbarExit_D_FO ON AnbarExit_D (ID_FO)
-- next statement
CREATE TABLE TransAnbar (
    T_Id         BIGINT NOT NULL,
    Ha_Nu        BIGINT NOT NULL,
    Ha_Id        BIGINT NOT NULL,
    Re_Nu        BIGINT NOT NULL,
    Re_Id        BIGINT NOT NULL,
    S_ACode      TEXT NOT NULL,
    D_ACode      TEXT NOT NULL,
    T_SabtDate   TEXT NOT NULL,
    T_Note       TEXT,
    Creator_User TEXT,
    CONSTRAINT PK_TransAnbar PRIMARY KEY (T_Id),
    CHECK (S_ACode <> D_ACode)
)
-- next statement
CREATE UNIQUE INDEX IX_TransAnbar_Ha ON TransAnbar (Ha_Nu)
-- next statement
CREATE UNIQUE INDEX IX_TransAnbar_Re ON TransAnbar (Re_Nu)
-- next statement
CREATE TABLE Cheqe (
    Ch_AutoId          INTEGER PRIMARY KEY AUTOINCREMENT,
    Ch_Chain           BIGINT,
    Ch_Type            INTEGER NOT NULL,
    Ch_Status          INTEGER NOT NULL,
    Ch_IsLastStatus    INTEGER NOT NULL DEFAULT 1,
    FS_AutoId          BIGINT NOT NULL DEFAULT 0,
    PS_AutoId          BIGINT NOT NULL DEFAULT 0,
    Vajh_Id            BIGINT,
    Ch_No              TEXT,
    Ch_Date            TEXT,
    Ch_ShDate          TEXT,
    Ch_Price           BIGINT NOT NULL,
    Ch_Desc            TEXT,
    Ch_UserCode        TEXT,
    Ch_Place           TEXT,
    Ch_Jary            TEXT,
    Ch_Sayad           TEXT,
    Ch_City            TEXT,
    Ch_OzName          TEXT,
    Ch_OzCode          TEXT,
    Ch_SeAcc           TEXT,
    Ch_DtAcc           TEXT,
    Ch_P_AccBank       TEXT,
    Ch_CanChangeStatus INTEGER NOT NULL DEFAULT 1,
    CSC_S_A_Num        BIGINT,
    Ch_CSC_Note        TEXT,
    CHECK (Ch_Price > 0),
    CHECK (Ch_IsLastStatus IN (0, 1))
)
-- next statement
CREATE INDEX IX_Cheqe_State ON Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Date)
-- next statement
CREATE INDEX IX_Cheqe_First ON Cheqe (FS_AutoId)
-- next statement
CREATE INDEX IX_Cheqe_Previous ON Cheqe (PS_AutoId)
-- next statement
CREATE UNIQUE INDEX IX_Cheqe_Current ON Cheqe (Ch_Chain) WHERE Ch_IsLastStatus = 1
-- next statement
CREATE UNIQUE INDEX IX_Cheqe_Superseded ON Cheqe (PS_AutoId) WHERE PS_AutoId > 0
-- next statement
CREATE TABLE H_DCheqe (
    Row_ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Bank_ID         TEXT NOT NULL,
    DCheqeSerial_ID TEXT NOT NULL,
    PageNum         INTEGER NOT NULL
)
-- next statement
CREATE UNIQUE INDEX IX_H_DCheqe_Serial ON H_DCheqe (Bank_ID, DCheqeSerial_ID)
-- next statement
CREATE TABLE D_DCheqe (
    H_DCheqeID      BIGINT NOT NULL,
    RowID           INTEGER NOT NULL,
    SerialForm      TEXT NOT NULL,
    UseStatuse      INTEGER NOT NULL DEFAULT 0,
    LastStatuse     INTEGER NOT NULL DEFAULT 0,
    CheqeLastAutoId BIGINT,
    CONSTRAINT PK_D_DCheqe PRIMARY KEY (H_DCheqeID, RowID)
)
-- next statement
CREATE INDEX IX_D_DCheqe_Serial ON D_DCheqe (SerialForm)
-- next statement
CREATE INDEX IX_D_DCheqe_Cheque ON D_DCheqe (CheqeLastAutoId)
-- next statement
CREATE TABLE H_CheqeChap (
    CId      INTEGER PRIMARY KEY AUTOINCREMENT,
    B_Code   TEXT NOT NULL,
    C_Name   TEXT NOT NULL,
    C_Length INTEGER NOT NULL,
    C_Width  INTEGER NOT NULL,
    C_Pic    BLOB
)
-- next statement
CREATE UNIQUE INDEX IX_H_CheqeChap_Name ON H_CheqeChap (B_Code, C_Name)
-- next statement
CREATE TABLE D_CheqeChap (
    CId       BIGINT NOT NULL,
    W_InVajh  INTEGER, T_InVajh INTEGER, L_InVajh INTEGER, FN_inVajh TEXT, FS_inVajh INTEGER,
    W_Date    INTEGER, T_Date   INTEGER, L_Date   INTEGER, FN_Date   TEXT, FS_Date   INTEGER,
    W_Price   INTEGER, T_Price  INTEGER, L_Price  INTEGER, FN_Price  TEXT, FS_Price  INTEGER,
    W_DPrice  INTEGER, T_DPrice INTEGER, L_DPrice INTEGER, FN_DPrice TEXT, FS_DPrice INTEGER,
    W_DDate   INTEGER, T_DDate  INTEGER, L_DDate  INTEGER, FN_DDate  TEXT, FS_DDate  INTEGER,
    CONSTRAINT PK_D_CheqeChap PRIMARY KEY (CId)
)
-- next statement
CREATE TABLE TmpHCsc (
    Id_Csc    INTEGER PRIMARY KEY AUTOINCREMENT,
    KindofTmp INTEGER NOT NULL DEFAULT 4,
    TypeTemp  INTEGER NOT NULL DEFAULT 1,
    CscKind   INTEGER,
    Nu_Csc    BIGINT,
    Csc_Items INTEGER NOT NULL DEFAULT 0,
    SumPrice  BIGINT NOT NULL DEFAULT 0,
    CscDate   TEXT,
    CscDesc   TEXT
)
-- next statement
CREATE TABLE TmpDCsc (
    TmpDCsc_ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    CscID        BIGINT NOT NULL REFERENCES TmpHCsc (Id_Csc) ON DELETE CASCADE,
    ch_AutoId    BIGINT NOT NULL,
    New_Status   INTEGER NOT NULL,
    Ch_DtAccCode TEXT,
    ch_CSC_Note  TEXT,
    CscCostPrice BIGINT,
    CscCostDesc  TEXT,
    CscCostAcc   TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_TmpDCsc_Cheqe ON TmpDCsc (CscID, ch_AutoId)
-- next statement
CREATE TABLE H_Csc (
    Id_Csc     INTEGER PRIMARY KEY AUTOINCREMENT,
    Nu_Csc     BIGINT NOT NULL,
    CscKind    INTEGER NOT NULL,
    Csc_Date   TEXT,
    Csc_ShDate TEXT,
    CscDesc    TEXT,
    SumPrice   BIGINT NOT NULL DEFAULT 0,
    Csc_Items  INTEGER NOT NULL DEFAULT 0,
    S_A_NUM    BIGINT,
    IdLinkNumber BIGINT,
    User_Code  INTEGER,
    CHECK (Nu_Csc > 0)
)
-- next statement
CREATE UNIQUE INDEX IX_H_Csc_Nu ON H_Csc (Nu_Csc)
-- next statement
CREATE TABLE D_Csc (
    D_CscID      INTEGER PRIMARY KEY AUTOINCREMENT,
    CscId        BIGINT NOT NULL REFERENCES H_Csc (Id_Csc) ON DELETE CASCADE,
    Ch_OldAutoId BIGINT NOT NULL,
    Ch_NewAutoId BIGINT NOT NULL,
    New_Status   INTEGER NOT NULL,
    Ch_DtAccCode TEXT,
    Ch_CSC_Note  TEXT
)
-- next statement
CREATE INDEX IX_D_Csc_Doc ON D_Csc (CscId)
-- next statement
CREATE INDEX IX_D_Csc_New ON D_Csc (Ch_NewAutoId)
-- next statement
CREATE INDEX IX_D_Csc_Old ON D_Csc (Ch_OldAutoId)
-- next statement
CREATE TABLE CheqeReturns (
    ChR_RowID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Ch_AutoID            BIGINT NOT NULL,
    ChR_Place            TEXT NOT NULL DEFAULT 'C',
    ChR_Status           INTEGER NOT NULL DEFAULT 0,
    ChR_ChangeStatusDate TEXT,
    ChR_GetMoneyLinkID   BIGINT NOT NULL DEFAULT 0,
    ChR_Desc             TEXT,
    ChR_CscId            BIGINT
)
-- next statement
CREATE INDEX IX_CheqeReturns_Cheqe ON CheqeReturns (Ch_AutoID)
-- next statement
CREATE INDEX IX_CheqeReturns_Place ON CheqeReturns (ChR_Place, ChR_Status)
-- next statement
CREATE TABLE InFlow (
    IF_RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    Ch_AutoId      BIGINT NOT NULL,
    BankCode       TEXT,
    IF_Date        TEXT,
    IF_NuResid     TEXT,
    Ch_Place       INTEGER NOT NULL DEFAULT 0,
    ActionType     TEXT NOT NULL DEFAULT '1',
    ActionDate     TEXT,
    ActionExpense  BIGINT NOT NULL DEFAULT 0,
    ExpenseDesc    TEXT,
    Action_S_A_Num BIGINT,
    IF_CscId       BIGINT,
    CHECK (ActionType IN ('1', '2', '3', '4')),
    CHECK (ActionExpense >= 0)
)
-- next statement
CREATE UNIQUE INDEX IX_InFlow_Cheqe ON InFlow (Ch_AutoId)
-- next statement
CREATE INDEX IX_InFlow_Bank ON InFlow (ActionType, BankCode)
-- next statement
CREATE TABLE TmpDInFlow (
    TmpDInFlow_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CscID         BIGINT NOT NULL REFERENCES TmpHCsc (Id_Csc) ON DELETE CASCADE,
    ch_AutoId     BIGINT NOT NULL,
    IF_NuResid    TEXT,
    IF_Date       TEXT,
    BankCode      TEXT,
    Ch_Place      INTEGER NOT NULL DEFAULT 0,
    ActionType    TEXT,
    ActionExpense BIGINT NOT NULL DEFAULT 0,
    ExpenseDesc   TEXT,
    ActionDate    TEXT,
    CHECK (ActionExpense >= 0)
)
-- next statement
CREATE UNIQUE INDEX IX_TmpDInFlow_Line ON TmpDInFlow (CscID, ch_AutoId)
-- next statement
CREATE TABLE KalaAcc (
    P_Code   TEXT NOT NULL,
    K_Code   TEXT NOT NULL,
    Acc_Code TEXT NOT NULL,
    CONSTRAINT PK_KalaAcc PRIMARY KEY (P_Code, K_Code)
)
-- next statement
CREATE UNIQUE INDEX IX_KalaAcc_Acc ON KalaAcc (Acc_Code)
-- next statement
CREATE TABLE FKarmozd (
    RowID       BIGINT NOT NULL,
    F_LinkID    REAL NOT NULL,
    V_Code      TEXT NOT NULL,
    V_AgreeID   BIGINT,
    K_Price     BIGINT NOT NULL DEFAULT 0,
    K_SanadDesc TEXT,
    ShapeOfSabt TEXT,
    CONSTRAINT PK_FKarmozd PRIMARY KEY (RowID)
)
-- next statement
CREATE UNIQUE INDEX IX_FKarmozd_Unique ON FKarmozd (F_LinkID, V_Code)
-- next statement
CREATE TABLE Ks_Group (
    Ks_GCode INTEGER NOT NULL,
    Ks_GName TEXT NOT NULL,
    CONSTRAINT PK_Ks_Group PRIMARY KEY (Ks_GCode)
)
-- next statement
CREATE UNIQUE INDEX IX_Ks_Group ON Ks_Group (Ks_GName)
-- next statement
CREATE TABLE KalaS (
    Ks_Code     TEXT NOT NULL,
    Ks_Name     TEXT NOT NULL,
    Ks_GCode    INTEGER NOT NULL REFERENCES Ks_Group (Ks_GCode),
    Ks_UCode    INTEGER NOT NULL REFERENCES Unit1 (U_Code1),
    Ks_Desc     TEXT,
    Ks_PrFo     BIGINT NOT NULL DEFAULT 0,
    Ks_PrKh     BIGINT NOT NULL DEFAULT 0,
    Ks_PKarmozd REAL NOT NULL DEFAULT 0,
    Ks_UserCode TEXT,
    Ks_Kind     TEXT NOT NULL DEFAULT '2',
    Ks_IsActive INTEGER NOT NULL DEFAULT 1,
    Ks_HasTax   INTEGER NOT NULL DEFAULT 0,
    Ks_TaxRate  REAL NOT NULL DEFAULT 0,
    Ks_DutyRate REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_KalaS PRIMARY KEY (Ks_Code),
    CHECK (Ks_Kind IN ('0', '1', '2')),
    CHECK (Ks_PrFo >= 0 AND Ks_PrKh >= 0)
)
-- next statement
CREATE UNIQUE INDEX IX_KalaS ON KalaS (Ks_Name)
-- next statement
CREATE UNIQUE INDEX IX_KalaS_UserCode ON KalaS (Ks_UserCode)
-- next statement
CREATE TABLE H_FS (
    H_FS_Id            BIGINT NOT NULL,
    H_FS_Nu            BIGINT NOT NULL,
    H_FS_Kind          TEXT NOT NULL,
    H_FS_Date          TEXT NOT NULL,
    H_FS_ShDate        TEXT NOT NULL,
    H_FS_AccTarafHesab TEXT NOT NULL,
    H_FS_SumPrice      BIGINT NOT NULL DEFAULT 0,
    H_FS_KTakhfif      BIGINT NOT NULL DEFAULT 0,
    H_FS_Takhfif       BIGINT NOT NULL DEFAULT 0,
    H_FS_Sum_Tax       BIGINT NOT NULL DEFAULT 0,
    H_FS_Tot_Af        BIGINT NOT NULL DEFAULT 0,
    H_FS_Tot_Ka        BIGINT NOT NULL DEFAULT 0,
    H_FS_Note          TEXT,
    H_FS_Desc          TEXT,
    H_FS_S_A_Num       BIGINT,
    ExC_Code           TEXT,
    IdLinkNumber       BIGINT,
    PCode_MarketMan    TEXT,
    MarketManDesc      TEXT,
    MarketManPrice     BIGINT NOT NULL DEFAULT 0,
    Creator_User       TEXT,
    Edit_Version       BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_H_FS PRIMARY KEY (H_FS_Id),
    CHECK (H_FS_Kind IN ('0', '1'))
)
-- next statement
CREATE UNIQUE INDEX IX_H_FS_Nu ON H_FS (H_FS_Kind, H_FS_Nu)
-- next statement
CREATE INDEX IX_H_FS_Link ON H_FS (IdLinkNumber)
-- next statement
CREATE TABLE D_FS (
    De_FS_RowID   BIGINT NOT NULL,
    De_FS_Id      BIGINT NOT NULL REFERENCES H_FS (H_FS_Id),
    De_FS_KsCode  TEXT NOT NULL REFERENCES KalaS (Ks_Code),
    De_FS_Note    TEXT,
    De_FS_KQty    REAL NOT NULL,
    De_FS_KPrice  BIGINT NOT NULL DEFAULT 0,
    De_FS_Takhfif BIGINT NOT NULL DEFAULT 0,
    De_FS_Tax     BIGINT NOT NULL DEFAULT 0,
    De_FS_Duty    BIGINT NOT NULL DEFAULT 0,
    De_FS_Desc    TEXT,
    CONSTRAINT PK_D_FS PRIMARY KEY (De_FS_RowID)
)
-- next statement
CREATE INDEX IX_D_FS_Id ON D_FS (De_FS_Id)
-- next statement
CREATE TABLE TmpH_FS (
    FS_Id            BIGINT NOT NULL,
    FS_Nu            BIGINT,
    FS_NuMoney       BIGINT,
    FS_Date          TEXT,
    FS_Items         INTEGER NOT NULL DEFAULT 0,
    FS_Kind          TEXT NOT NULL,
    FS_AccTarafHesab TEXT,
    FS_Note          TEXT,
    FS_Desc          TEXT,
    FS_KTakhfif      BIGINT NOT NULL DEFAULT 0,
    Fs_Sum_Tax       BIGINT NOT NULL DEFAULT 0,
    FS_Takhfif       BIGINT NOT NULL DEFAULT 0,
    FS_SumPrice      BIGINT NOT NULL DEFAULT 0,
    FS_TotPrice      BIGINT NOT NULL DEFAULT 0,
    RefNu            TEXT,
    RefNote          TEXT,
    RefDate          TEXT,
    MarketManPrice   BIGINT NOT NULL DEFAULT 0,
    MarketManDesc    TEXT,
    PCode_MarketMan  TEXT,
    ExC_Code         TEXT,
    Source_Version   BIGINT NOT NULL DEFAULT 0,
    Holder_Session   INTEGER,
    CONSTRAINT PK_TmpH_FS PRIMARY KEY (FS_Id)
)
-- next statement
CREATE TABLE TmpD_FS (
    D_FS_RowId  BIGINT NOT NULL,
    D_FS_Id     BIGINT NOT NULL REFERENCES TmpH_FS (FS_Id) ON DELETE CASCADE,
    Ks_Code     TEXT NOT NULL,
    Ks_Note     TEXT,
    Ks_Qty      REAL NOT NULL DEFAULT 0,
    Ks_Price    BIGINT NOT NULL DEFAULT 0,
    Ks_Takhfif  BIGINT NOT NULL DEFAULT 0,
    Ks_Tax      BIGINT NOT NULL DEFAULT 0,
    Ks_Duty     BIGINT NOT NULL DEFAULT 0,
    Ks_SumPrice BIGINT NOT NULL DEFAULT 0,
    Ks_Desc     TEXT,
    CONSTRAINT PK_TmpD_FS PRIMARY KEY (D_FS_RowId)
)
-- next statement
CREATE INDEX IX_TmpD_FS_Id ON TmpD_FS (D_FS_Id)
-- next statement
CREATE TABLE Invoice_Version (
    LinkId  BIGINT NOT NULL,
    Version BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Invoice_Version PRIMARY KEY (LinkId)
)
-- next statement
CREATE TABLE Tmp_Correction (
    TmpId   BIGINT NOT NULL,
    F_Kind  INTEGER NOT NULL,
    LinkId  BIGINT NOT NULL,
    Version BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Correction PRIMARY KEY (TmpId)
)
-- next statement
CREATE TABLE H_FZ (
    Id_FZ        BIGINT NOT NULL,
    NuFZ         BIGINT NOT NULL,
    Fz_Kind      INTEGER NOT NULL,
    S_A_Num      BIGINT,
    IdLinkNumber BIGINT,
    Acc_Hazineh  TEXT NOT NULL,
    ExC_Code     TEXT,
    SumPrice     BIGINT NOT NULL DEFAULT 0,
    FZ_Date      TEXT NOT NULL,
    FZ_ShDate    TEXT NOT NULL,
    Nu_Havaleh   BIGINT NOT NULL,
    Note         TEXT,
    Creator_User TEXT,
    CONSTRAINT PK_H_FZ PRIMARY KEY (Id_FZ),
    CHECK (Fz_Kind IN (1, 2, 3))
)
-- next statement
CREATE UNIQUE INDEX IX_H_FZ_Nu ON H_FZ (Fz_Kind, NuFZ)
-- next statement
CREATE INDEX IX_H_FZ_Number ON H_FZ (NuFZ)
-- next statement
CREATE INDEX IX_H_FZ_Link ON H_FZ (IdLinkNumber)
-- next statement
CREATE TABLE D_FZ (
    RowID       BIGINT NOT NULL,
    Id_FZ       BIGINT NOT NULL REFERENCES H_FZ (Id_FZ),
    A_Code      TEXT NOT NULL REFERENCES AnbarId (A_Code),
    K_Code      TEXT NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1      REAL NOT NULL,
    K_Qty2      REAL NOT NULL DEFAULT 0,
    R_Unit1_2   REAL NOT NULL DEFAULT 0,
    Price_Vahed BIGINT NOT NULL DEFAULT 0,
    Sum_Price   BIGINT NOT NULL DEFAULT 0,
    K_Height    REAL NOT NULL DEFAULT 0,
    K_Width     REAL NOT NULL DEFAULT 0,
    K_Num       REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_FZ PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_FZ_Head ON D_FZ (Id_FZ)
-- next statement
CREATE INDEX IX_D_FZ_Stock ON D_FZ (A_Code, K_Code)
-- next statement
CREATE INDEX IX_D_FZ_Kala ON D_FZ (K_Code, Id_FZ)
-- next statement
CREATE TABLE DirectInSanad (
    DS_ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    D_Kind        TEXT NOT NULL,
    D_Nu          INTEGER NOT NULL,
    Acc_Bedeh     TEXT NOT NULL,
    Acc_Bestan    TEXT NOT NULL,
    D_Price       BIGINT NOT NULL,
    D_Date        TEXT,
    D_Note        TEXT,
    D_Nubarge     TEXT,
    Sanad_A_Num   INTEGER,
    ExpenseCenter TEXT,
    
    Bank_Cost     BIGINT,
    
    SDtoCnt       INTEGER,
    SDtoCntDate   TEXT,
    cntActID      BIGINT,
    CHECK (D_Price > 0),
    CHECK (Bank_Cost IS NULL OR Bank_Cost > 0)
)
-- next statement
CREATE UNIQUE INDEX IX_DirectInSanad ON DirectInSanad (D_Kind, D_Nu)
-- next statement
CREATE INDEX IX_DirectInSanad_Date ON DirectInSanad (D_Kind, D_Date)
-- next statement
CREATE INDEX IX_LinkNumber_DS_ID ON LinkNumber (DS_ID)
-- next statement
CREATE INDEX IX_Sanad_Act_Code ON Sanad (Act_Code)
-- next statement
CREATE TABLE Cash (
    Ch_Id             INTEGER PRIMARY KEY AUTOINCREMENT,
    Ch_Code           TEXT NOT NULL,
    Ch_Name           TEXT NOT NULL,
    Ch_Place          TEXT,
    Ch_PcName         TEXT NOT NULL,
    Ch_Ip             TEXT,
    Defult_A_Code     TEXT,
    Defult_G_Code     TEXT,
    P1_IsActive       INTEGER NOT NULL DEFAULT 0,
    P1_Name           TEXT,
    P1_Qty            INTEGER,
    P1_FileName       TEXT,
    P2_IsActive       INTEGER NOT NULL DEFAULT 0,
    P2_Name           TEXT,
    P2_Qty            INTEGER,
    P2_FileName       TEXT,
    Display_IsActive  INTEGER NOT NULL DEFAULT 0,
    Display_Port      TEXT,
    MoneyBox_IsActive INTEGER NOT NULL DEFAULT 0,
    MoneyBox_Port     TEXT,
    Balance_IsActive  INTEGER NOT NULL DEFAULT 0,
    Balance_Port      TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_Cash_Code ON Cash (Ch_Code)
-- next statement
CREATE UNIQUE INDEX IX_Cash_Name ON Cash (Ch_Name)
-- next statement
CREATE UNIQUE INDEX IX_Cash_PcName ON Cash (Ch_PcName)
-- next statement
CREATE UNIQUE INDEX IX_Cash_Ip ON Cash (Ch_Ip)
-- next statement
CREATE TABLE CashierGroup (
    ChrG_Id            INTEGER PRIMARY KEY AUTOINCREMENT,
    ChrG_Name          TEXT NOT NULL,
    ChrG_Capability    TEXT NOT NULL,
    ChrG_Accessibility TEXT NOT NULL,
    ChrG_Kind          TEXT NOT NULL DEFAULT 'P'
)
-- next statement
CREATE TABLE Cashier (
    Chr_Id            INTEGER PRIMARY KEY AUTOINCREMENT,
    Chr_Code          TEXT NOT NULL,
    Chr_Name          TEXT NOT NULL,
    Chr_Famil         TEXT NOT NULL,
    Chr_Username      TEXT NOT NULL,
    Chr_Pass          TEXT NOT NULL,
    Chr_GroupId       INTEGER,
    Chr_IsActive      INTEGER NOT NULL DEFAULT 1,
    Chr_Kind          TEXT NOT NULL DEFAULT 'P',
    Max_FreeOf_Kala   REAL NOT NULL DEFAULT 0,
    Chr_Place         TEXT,
    Chr_AccCode       TEXT,
    Chr_SubAddAccCode TEXT
)
-- next statement
CREATE UNIQUE INDEX IX_Cashier_Code ON Cashier (Chr_Code)
-- next statement
CREATE UNIQUE INDEX IX_Cashier_Username ON Cashier (Chr_Username)
-- next statement
CREATE INDEX IX_Cashier_Group ON Cashier (Chr_GroupId)
-- next statement
CREATE TABLE H_Pos_Schedule (
    Row_Id    INTEGER PRIMARY KEY AUTOINCREMENT,
    PS_HName  TEXT NOT NULL,
    PS_Desc   TEXT,
    PS_AzDate TEXT NOT NULL,
    PS_TaDate TEXT NOT NULL
)
-- next statement
CREATE TABLE D_Pos_Schedule (
    Row_Id    INTEGER PRIMARY KEY AUTOINCREMENT,
    P_RowId   INTEGER NOT NULL,
    PS_DName  TEXT NOT NULL,
    PS_AzTime TEXT NOT NULL,
    Ps_TaTime TEXT NOT NULL
)
-- next statement
CREATE INDEX IX_D_Pos_Schedule_Head ON D_Pos_Schedule (P_RowId)
-- next statement
CREATE TABLE SaleCondition_H (
    SCH_ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    SCH_Name    TEXT,
    SCh_Active  INTEGER NOT NULL DEFAULT 0,
    SCH_AzDate  TEXT NOT NULL
)
-- next statement
CREATE TABLE SaleCondition_D (
    SCD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    HID    INTEGER NOT NULL,
    K_Code TEXT NOT NULL
)
-- next statement
CREATE UNIQUE INDEX IX_SaleCondition_D ON SaleCondition_D (K_Code, HID)
-- next statement
CREATE TABLE Cash_P2P (
    Chp2p_rID    INTEGER PRIMARY KEY AUTOINCREMENT,
    Ch_Code      TEXT NOT NULL,
    B_AccCode    TEXT NOT NULL,
    P2P_Kind     TEXT NOT NULL,
    P2P_PortKind TEXT NOT NULL,
    P2P_PortID   TEXT NOT NULL,
    P2P_BaudRate INTEGER,
    P2P_IsActive INTEGER NOT NULL DEFAULT 1
)
-- next statement
CREATE UNIQUE INDEX IX_Cash_P2P ON Cash_P2P (Ch_Code, B_AccCode)
-- next statement
CREATE TABLE Pos_WorkShift (
    Row_Id      INTEGER PRIMARY KEY AUTOINCREMENT,
    PS_DRowID   INTEGER NOT NULL,
    Chr_Id      INTEGER NOT NULL,
    Ch_Id       INTEGER NOT NULL,
    PS_IsActive INTEGER NOT NULL DEFAULT 1
)
-- next statement
CREATE UNIQUE INDEX IX_Pos_WorkShift ON Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
-- next statement
CREATE INDEX IX_Pos_WorkShift_Cash ON Pos_WorkShift (Ch_Id)
-- next statement
CREATE INDEX IX_Pos_WorkShift_Cashier ON Pos_WorkShift (Chr_Id)
-- next statement
CREATE TABLE TouchKeyGroup (
    tkg_GID   INTEGER NOT NULL,
    tkg_GName TEXT NOT NULL,
    CONSTRAINT PK_TouchKeyGroup PRIMARY KEY (tkg_GID)
)
-- next statement
CREATE TABLE TouchKeyKala (
    tkk_RID  INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_ID INTEGER NOT NULL REFERENCES TouchKeyGroup (tkg_GID) ON DELETE CASCADE,
    K_Code   TEXT,
    K_Qty    REAL NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_TouchKeyKala_Group ON TouchKeyKala (Group_ID)
-- next statement
CREATE UNIQUE INDEX IX_TouchKeyKala_Item ON TouchKeyKala (Group_ID, K_Code)
-- next statement
CREATE INDEX IX_TilleryDiscount_D_Kala ON TilleryDiscount_D (RD_KCode, RD_ID)
-- next statement
CREATE INDEX IX_TilleryDiscount_Kind ON TilleryDiscount_H (Dis_KindOfKala, Dis_IsActive)
-- next statement
CREATE TABLE TmpHVajh (
    Id_Vajh        INTEGER PRIMARY KEY AUTOINCREMENT,
    Type_Vajh      INTEGER NOT NULL,
    Acc_TarafHesab TEXT,
    Sum_Naghd      BIGINT NOT NULL DEFAULT 0,
    Sum_Cheqe      BIGINT NOT NULL DEFAULT 0,
    Sum_Odat       BIGINT NOT NULL DEFAULT 0,
    Sum_Vosol      BIGINT NOT NULL DEFAULT 0,
    Sum_Credit     BIGINT NOT NULL DEFAULT 0,
    Takhfif        BIGINT NOT NULL DEFAULT 0,
    Items_Vajh     INTEGER NOT NULL DEFAULT 0,
    Tot_Vajh       BIGINT NOT NULL DEFAULT 0,
    Tarikh_Vajh    TEXT,
    Note_Vajh      TEXT,
    RefNu          TEXT,
    RefNote        TEXT,
    RefShDate      TEXT,
    Nu_LinkId      BIGINT,
    Nu_Vajh        BIGINT,
    S_A_Num        BIGINT,
    
    
    Src_Id_Vajh    BIGINT,
    CHECK (Type_Vajh IN (0, 1)),
    CHECK (Takhfif >= 0)
)
-- next statement
CREATE INDEX IX_TmpHVajh_Taraf ON TmpHVajh (Acc_TarafHesab, Type_Vajh)
-- next statement
CREATE INDEX IX_TmpHVajh_Nu ON TmpHVajh (Nu_Vajh)
-- next statement
CREATE TABLE TmpDVajh (
    V_SysNo                   INTEGER PRIMARY KEY AUTOINCREMENT,
    V_Id                      BIGINT NOT NULL REFERENCES TmpHVajh (Id_Vajh) ON DELETE CASCADE,
    V_kind                    TEXT NOT NULL,
    V_Price                   BIGINT NOT NULL,
    V_Date                    TEXT,
    V_Desc                    TEXT,
    V_No                      TEXT,
    Se_Acc                    TEXT,
    Dt_Acc                    TEXT,
    Ch_Jary                   TEXT,
    Ch_Place                  TEXT,
    Ch_UserCode               TEXT,
    Ch_P_AccBank              TEXT,
    Ch_Sayad                  TEXT,
    Ch_City                   TEXT,
    Ch_OzName                 TEXT,
    Ch_OzCode                 TEXT,
    AutoId_SelectedExistsCheqe BIGINT,
    T_PS_AutoId               BIGINT,
    T_FS_AutoId               BIGINT,
    Bank_Cost                 BIGINT,
    CHECK (V_kind IN ('0', '1', '2', '3', '4')),
    CHECK (V_Price > 0),
    CHECK (Bank_Cost IS NULL OR Bank_Cost > 0)
)
-- next statement
CREATE INDEX IX_TmpDVajh_Id ON TmpDVajh (V_Id, V_kind)
-- next statement
CREATE UNIQUE INDEX IX_TmpDVajh_Cheqe ON TmpDVajh (V_Id, AutoId_SelectedExistsCheqe)
    WHERE AutoId_SelectedExistsCheqe IS NOT NULL
-- next statement
CREATE TABLE TmpFo_Vajh (
    TFV_ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Vajh  BIGINT NOT NULL REFERENCES TmpHVajh (Id_Vajh) ON DELETE CASCADE,
    Nu_Fo    BIGINT,
    TmpFo_ID BIGINT,
    HowMoney BIGINT NOT NULL DEFAULT 0,
    CHECK (HowMoney >= 0)
)
-- next statement
CREATE INDEX IX_TmpFo_Vajh_Id ON TmpFo_Vajh (Id_Vajh)
-- next statement
CREATE TABLE H_Vajh (
    Id_Vajh        INTEGER PRIMARY KEY AUTOINCREMENT,
    Nu_Vajh        BIGINT NOT NULL,
    Type_Vajh      INTEGER NOT NULL,
    Acc_TarafHesab TEXT NOT NULL,
    Sum_Naghd      BIGINT NOT NULL DEFAULT 0,
    Sum_Cheqe      BIGINT NOT NULL DEFAULT 0,
    Sum_Odat       BIGINT NOT NULL DEFAULT 0,
    Sum_Vosol      BIGINT NOT NULL DEFAULT 0,
    Sum_Credit     BIGINT NOT NULL DEFAULT 0,
    Takhfif_Vajh   BIGINT NOT NULL DEFAULT 0,
    Items_Vajh     INTEGER NOT NULL DEFAULT 0,
    Tot_Vajh       BIGINT NOT NULL DEFAULT 0,
    Tarikh_Vajh    TEXT,
    ShDate_Vajh    TEXT,
    Note_Vajh      TEXT,
    RefNu          TEXT,
    RefNote        TEXT,
    RefShDate      TEXT,
    Nu_LinkId      BIGINT,
    IdLinkNumber   BIGINT,
    S_A_Num        BIGINT,
    IsForCnt       INTEGER NOT NULL DEFAULT 0,
    SdToCnt        INTEGER NOT NULL DEFAULT 0,
    SdToCntDate    TEXT,
    CtnActId       BIGINT,
    User_Code      TEXT,
    CHECK (Type_Vajh IN (0, 1))
)
-- next statement
CREATE UNIQUE INDEX IX_H_Vajh_Nu ON H_Vajh (Nu_Vajh)
-- next statement
CREATE INDEX IX_H_Vajh_Taraf ON H_Vajh (Acc_TarafHesab, Type_Vajh)
-- next statement
CREATE TABLE D_Vajh (
    V_SysNo                    INTEGER PRIMARY KEY AUTOINCREMENT,
    V_Id                       BIGINT NOT NULL REFERENCES H_Vajh (Id_Vajh),
    V_kind                     TEXT NOT NULL,
    V_Price                    BIGINT NOT NULL,
    V_Date                     TEXT,
    V_ShDate                   TEXT,
    V_Desc                     TEXT,
    Ch_No                      TEXT,
    Se_Acc                     TEXT,
    Dt_Acc                     TEXT,
    Ch_Jary                    TEXT,
    Ch_Place                   TEXT,
    Ch_UserCode                TEXT,
    Ch_P_AccBank               TEXT,
    Ch_Sayad                   TEXT,
    Ch_City                    TEXT,
    Ch_OzName                  TEXT,
    Ch_OzCode                  TEXT,
    AutoId_SelectedExistsCheqe BIGINT,
    Ch_AutoId                  BIGINT,
    Bank_Cost                  BIGINT,
    CHECK (V_kind IN ('0', '1', '2', '3', '4')),
    CHECK (V_Price > 0)
)
-- next statement
CREATE INDEX IX_D_Vajh_Id ON D_Vajh (V_Id, V_kind)
-- next statement
CREATE TABLE H_Fo_Liqui (
    Nu_Fo     BIGINT NOT NULL,
    Fo_Pure   BIGINT NOT NULL DEFAULT 0,
    Fo_Vajh   BIGINT NOT NULL DEFAULT 0,
    Fo_Usance TEXT,
    CONSTRAINT PK_H_Fo_Liqui PRIMARY KEY (Nu_Fo)
)
-- next statement
CREATE TABLE D_Fo_Liqui (
    DL_ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Nu_Vajh         BIGINT NOT NULL,
    PureVajh        BIGINT NOT NULL DEFAULT 0,
    Nu_Fo           BIGINT NOT NULL REFERENCES H_Fo_Liqui (Nu_Fo),
    HowMoney        BIGINT NOT NULL,
    InAdditionValue BIGINT NOT NULL DEFAULT 0,
    InAdditionKind  TEXT,
    InAdditionDesc  TEXT,
    CHECK (HowMoney >= 0),
    CHECK (InAdditionValue >= 0),
    CHECK (InAdditionKind IS NULL OR InAdditionKind IN ('Bed', 'Bes'))
)
-- next statement
CREATE INDEX IX_D_Fo_Liqui_Fo ON D_Fo_Liqui (Nu_Fo)
-- next statement
CREATE INDEX IX_D_Fo_Liqui_Vajh ON D_Fo_Liqui (Nu_Vajh)
-- next statement
CREATE TABLE CheqeBlackListJary (
    RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    JaryCode    TEXT NOT NULL,
    Ch_BankName TEXT NOT NULL
)
-- next statement
CREATE INDEX IX_CheqeBlackListJary ON CheqeBlackListJary (JaryCode, Ch_BankName)
-- next statement
CREATE INDEX IX_D_Vajh_No ON D_Vajh (V_kind, Ch_No)
-- next statement
CREATE INDEX IX_TmpDVajh_No ON TmpDVajh (V_kind, V_No)
-- next statement
CREATE INDEX IX_Cheqe_Sayad ON Cheqe (Ch_Sayad)
-- next statement
CREATE INDEX IX_Cheqe_Number ON Cheqe (Ch_Type, Ch_No)
-- next statement
CREATE INDEX IX_Cheqe_DtAcc ON Cheqe (Ch_DtAcc, Ch_Type, Ch_Status)
-- next statement
CREATE INDEX IX_Cheqe_SeAcc ON Cheqe (Ch_SeAcc, Ch_Type, Ch_Status)
-- next statement
CREATE TABLE Rts_BalanceKind (
    CB_ID        INTEGER NOT NULL,
    CB_Name      TEXT NOT NULL,
    DVajhKind_ID INTEGER NOT NULL DEFAULT 1,
    GG_ID        INTEGER,
    AffectBY     TEXT,
    AffectValue  BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Rts_BalanceKind PRIMARY KEY (CB_ID)
)
-- next statement
CREATE TABLE D_Wage (
    W_ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    F_LinkID    BIGINT NOT NULL,
    K_VCode     TEXT NOT NULL,
    K_Price     BIGINT NOT NULL DEFAULT 0,
    ShapeOfSabt TEXT NOT NULL DEFAULT 'N'
)
-- next statement
CREATE INDEX IX_D_Wage_Link ON D_Wage (F_LinkID)
-- next statement
CREATE TABLE Pos_ShiftH (
    PSh_ID      INTEGER NOT NULL,
    PSh_Code    TEXT,
    PSh_Desc    TEXT,
    PS_DRowID   INTEGER,
    ShiftDate   TEXT,
    OpentAtDate TEXT,
    OpenAtTime  TEXT,
    CloseAtDate TEXT,
    CloseAtTime TEXT,
    CONSTRAINT PK_Pos_ShiftH PRIMARY KEY (PSh_ID)
)
-- next statement
CREATE INDEX IX_Pos_ShiftH_Date ON Pos_ShiftH (ShiftDate)
-- next statement
CREATE INDEX IX_Pos_ShiftH_Turn ON Pos_ShiftH (PS_DRowID)
-- next statement
CREATE TABLE Pos_ShiftD (
    Psh_RowID      INTEGER PRIMARY KEY AUTOINCREMENT,
    PSh_HID        INTEGER NOT NULL,
    Ch_Code        TEXT NOT NULL,
    Chr_Code       TEXT NOT NULL,
    CloseTime      TEXT,
    Fo_NuDInSanad  INTEGER,
    BFO_NuDInSanad INTEGER,
    Tot_FO         BIGINT,
    Tot_BFO        BIGINT,
    Tot_Takhfif    BIGINT,
    Tot_Af         BIGINT,
    Tot_Ka         BIGINT,
    P_Bedehkar     BIGINT,
    Fo_NuGetVajh   INTEGER,
    SToCnt         INTEGER NOT NULL DEFAULT 0,
    SToCntDate     TEXT,
    CntFoActID     BIGINT,
    CntBFoActID    BIGINT
)
-- next statement
CREATE UNIQUE INDEX IX_Pos_ShiftD ON Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code)
-- next statement
CREATE TABLE Pos_ShiftVajh (
    PShV_RowID       INTEGER PRIMARY KEY AUTOINCREMENT,
    PSh_HID          INTEGER NOT NULL,
    Ch_Code          TEXT NOT NULL,
    Chr_Code         TEXT NOT NULL,
    Cs_AccCode       TEXT NOT NULL,
    SayByChrNumber   INTEGER NOT NULL DEFAULT 0,
    SayByChrAmount   BIGINT NOT NULL DEFAULT 0,
    HandyPayToChr    BIGINT NOT NULL DEFAULT 0,
    HandyGetAzChr    BIGINT NOT NULL DEFAULT 0,
    SysNumberGetVajh INTEGER NOT NULL DEFAULT 0,
    SysAmountGetVajh BIGINT NOT NULL DEFAULT 0,
    SysNumberPayVajh INTEGER NOT NULL DEFAULT 0,
    SysAmountPayVajh BIGINT NOT NULL DEFAULT 0,
    ChrRealVajh      BIGINT NOT NULL DEFAULT 0,
    DiffValue        BIGINT NOT NULL DEFAULT 0,
    SysFinalValue    BIGINT NOT NULL DEFAULT 0
)
-- next statement
CREATE UNIQUE INDEX IX_Pos_ShiftVajh ON Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode)
-- next statement
CREATE TABLE H_Tillery (
    R_ID                BIGINT NOT NULL,
    R_Nu                BIGINT NOT NULL,
    R_NuOnDAte          INTEGER NOT NULL,
    R_Date              TEXT NOT NULL,
    R_FDate             TEXT NOT NULL,
    HR_Time             TEXT,
    Tmp_Id              BIGINT NOT NULL,
    PSh_ID              INTEGER,
    Cash_Code           TEXT,
    Cashier_Code        TEXT,
    Debit_AccCode       TEXT NOT NULL,
    B_Name              TEXT,
    B_Addr              TEXT,
    B_Tel1              TEXT,
    B_Tel2              TEXT,
    R_Note              TEXT,
    SumPrice            BIGINT NOT NULL DEFAULT 0,
    SumTakhfif          BIGINT NOT NULL DEFAULT 0,
    UnTakhfif           BIGINT NOT NULL DEFAULT 0,
    Tot_Af              BIGINT NOT NULL DEFAULT 0,
    Tot_Ka              BIGINT NOT NULL DEFAULT 0,
    Sum_Tax             BIGINT NOT NULL DEFAULT 0,
    Sum_Profit          BIGINT NOT NULL DEFAULT 0,
    Tot_Price           BIGINT NOT NULL DEFAULT 0,
    Tot_Vajh            BIGINT NOT NULL DEFAULT 0,
    Nu_Havaleh          BIGINT,
    S_A_Num             BIGINT,
    NuSanad             BIGINT,
    V_Nu                BIGINT,
    IdLinkNumber        BIGINT,
    WithSaveSanadForosh INTEGER NOT NULL DEFAULT 0,
    Is_Paid             INTEGER NOT NULL DEFAULT 0,
    Is_Waste            INTEGER NOT NULL DEFAULT 0,
    PCode_MarketMan     TEXT,
    MarketManPrice      BIGINT NOT NULL DEFAULT 0,
    MarketManDesc       TEXT,
    PCode_Messenger     TEXT,
    Creator_User        TEXT,
    CONSTRAINT PK_H_Tillery PRIMARY KEY (R_ID)
)
-- next statement
CREATE UNIQUE INDEX IX_H_Tillery_Nu ON H_Tillery (R_Nu)
-- next statement
CREATE UNIQUE INDEX IX_H_Tillery_Tmp ON H_Tillery (Tmp_Id)
-- next statement
CREATE INDEX IX_H_Tillery_Date ON H_Tillery (R_FDate, R_NuOnDAte)
-- next statement
CREATE INDEX IX_H_Tillery_Shift ON H_Tillery (PSh_ID, Cash_Code, Cashier_Code)
-- next statement
CREATE INDEX IX_H_Tillery_Cashier ON H_Tillery (Cashier_Code, Cash_Code)
-- next statement
CREATE INDEX IX_H_Tillery_Party ON H_Tillery (Debit_AccCode)
-- next statement
CREATE TABLE D_Tillery (
    RowID         BIGINT NOT NULL,
    Id_R          BIGINT NOT NULL REFERENCES H_Tillery (R_ID) ON DELETE CASCADE,
    K_Kind        TEXT NOT NULL DEFAULT 'F',
    A_Code        TEXT NOT NULL,
    K_Code        TEXT NOT NULL,
    K_Desc        TEXT,
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_Tillery BIGINT NOT NULL,
    Price_Takhfif BIGINT NOT NULL DEFAULT 0,
    Sum_Price     BIGINT NOT NULL,
    Sum_Takhfif   BIGINT NOT NULL DEFAULT 0,
    Tax           BIGINT NOT NULL DEFAULT 0,
    Duty          BIGINT NOT NULL DEFAULT 0,
    K_Profit      BIGINT NOT NULL DEFAULT 0,
    KAward_PId    BIGINT,
    Ctrl_Flag     INTEGER NOT NULL DEFAULT 0,
    K_Width       REAL,
    K_Height      REAL,
    K_Num         REAL,
    K_Weight      REAL,
    Unit_Cost     BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_Tillery PRIMARY KEY (RowID)
)
-- next statement
CREATE INDEX IX_D_Tillery_Head ON D_Tillery (Id_R)
-- next statement
CREATE INDEX IX_D_Tillery_Kala ON D_Tillery (K_Code, Id_R)
-- next statement
CREATE INDEX IX_D_Tillery_Anbar ON D_Tillery (A_Code, K_Code)
-- next statement
CREATE TABLE Pos_Vajh (
    PV_RowID   BIGINT NOT NULL,
    R_Id       BIGINT NOT NULL REFERENCES H_Tillery (R_ID) ON DELETE CASCADE,
    PV_kind    INTEGER NOT NULL,
    PV_Price   BIGINT NOT NULL,
    PV_Date    TEXT,
    PV_ShDate  TEXT,
    PV_Desc    TEXT,
    PV_DtAcc   TEXT,
    PV_SeAcc   TEXT,
    PV_Serial  TEXT,
    PV_Jary    TEXT,
    PV_Place   TEXT,
    PV_City    TEXT,
    PV_Sayad   TEXT,
    PV_UserCode TEXT,
    PV_Barcode TEXT,
    PV_Check   INTEGER NOT NULL DEFAULT 0,
    Pos_RID    BIGINT,
    CONSTRAINT PK_Pos_Vajh PRIMARY KEY (PV_RowID),
    CHECK (PV_kind IN (0, 1, 4)),
    CHECK (PV_Price > 0)
)
-- next statement
CREATE INDEX IX_Pos_Vajh_Invoice ON Pos_Vajh (R_Id, PV_kind)
-- next statement
CREATE INDEX IX_Pos_Vajh_Account ON Pos_Vajh (PV_DtAcc)
-- next statement
CREATE TABLE Pos_BVajh (
    PBV_RowID        INTEGER PRIMARY KEY AUTOINCREMENT,
    PSh_ID           INTEGER NOT NULL,
    HBFO_Id          BIGINT NOT NULL,
    PBV_Cash_Code    TEXT NOT NULL,
    PBV_Cashier_Code TEXT NOT NULL,
    PBV_Price        BIGINT NOT NULL,
    PBV_Date         TEXT,
    PBV_DtAcc        TEXT,
    PBV_Desc         TEXT,
    Is_Waste         INTEGER NOT NULL DEFAULT 0
)
-- next statement
CREATE INDEX IX_Pos_BVajh_Shift ON Pos_BVajh (PSh_ID, PBV_Cash_Code, PBV_Cashier_Code)
-- next statement
CREATE INDEX IX_Pos_BVajh_Return ON Pos_BVajh (HBFO_Id)
-- next statement
CREATE UNIQUE INDEX IX_Pos_ShiftH_DateTurn ON Pos_ShiftH (ShiftDate, PS_DRowID)
-- next statement
CREATE TABLE CashierPeymant (
    ChP_rId        INTEGER NOT NULL,
    PSh_HID        INTEGER NOT NULL,
    ch_code        TEXT NOT NULL,
    chr_Code       TEXT NOT NULL,
    PayKind        TEXT NOT NULL,
    PayDesc        TEXT NOT NULL,
    PayValue       BIGINT NOT NULL,
    AccCodeTaraf   TEXT NOT NULL,
    Pay_NuSanad    INTEGER NOT NULL,
    Pay_DNuInSanad INTEGER NOT NULL,
    Pay_ANum       INTEGER NOT NULL,
    Pay_LinkId     BIGINT NOT NULL,
    Pay_Date       TEXT NOT NULL,
    PayTime        TEXT NOT NULL,
    CONSTRAINT PK_CashierPeymant PRIMARY KEY (ChP_rId),
    CHECK (PayKind IN ('P', 'D')),
    CHECK (PayValue > 0)
)
-- next statement
CREATE INDEX IX_CashierPeymant_Shift ON CashierPeymant (PSh_HID, ch_code, chr_Code)
-- next statement
CREATE INDEX IX_CashierPeymant_Date ON CashierPeymant (Pay_Date)
-- next statement
CREATE INDEX IX_Vat_D_FO ON D_FO (Id_FO, K_Kind, Sum_FO, Price_Takhfif, Tax, Duty)
-- next statement
CREATE INDEX IX_Vat_D_BFO ON D_BFO (Id_BFO, K_Kind, Sum_BFO, Price_Takhfif, Tax, Duty)
-- next statement
CREATE INDEX IX_Vat_D_KH ON D_KH (Id_KH, K_Kind, Sum_KH, Price_Takhfif, Tax, Duty)
-- next statement
CREATE INDEX IX_Vat_D_BKH ON D_BKH (Id_BKH, K_Kind, Sum_BKH, Price_Takhfif, Tax, Duty)
-- next statement
CREATE INDEX IX_Vat_D_Tillery ON D_Tillery (Id_R, K_Kind, Sum_Price, Sum_Takhfif, Tax, Duty)
-- next statement
CREATE TRIGGER Taraz_Month_LineIns AFTER INSERT ON Sanad BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_FDate, 1, 7), NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT NEW.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), NEW.BEDEH, NEW.BESTAN, 1 FROM HeadS H WHERE H.A_Num = NEW.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month_LineDel AFTER DELETE ON Sanad BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_FDate, 1, 7), -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT OLD.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), -OLD.BEDEH, -OLD.BESTAN, -1 FROM HeadS H WHERE H.A_Num = OLD.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month_LineUpd AFTER UPDATE OF Num, Acc_Code, BEDEH, BESTAN ON Sanad WHEN OLD.Num <> NEW.Num OR OLD.Acc_Code <> NEW.Acc_Code OR OLD.BEDEH <> NEW.BEDEH OR OLD.BESTAN <> NEW.BESTAN BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_FDate, 1, 7), -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT OLD.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), -OLD.BEDEH, -OLD.BESTAN, -1 FROM HeadS H WHERE H.A_Num = OLD.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_FDate, 1, 7), NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT NEW.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), NEW.BEDEH, NEW.BESTAN, 1 FROM HeadS H WHERE H.A_Num = NEW.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month_HeadIns AFTER INSERT ON HeadS BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_FDate IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*) FROM Sanad L WHERE L.Num = NEW.A_Num GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month_HeadDel AFTER DELETE ON HeadS BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_FDate, 1, 7), -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_FDate IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(OLD.User_Date, 1, 10), ''), -SUM(L.BEDEH), -SUM(L.BESTAN), -COUNT(*) FROM Sanad L WHERE L.Num = OLD.A_Num GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month_HeadUpd AFTER UPDATE OF A_Num, User_Date, Fiexd, User_FDate ON HeadS WHEN (OLD.A_Num <> NEW.A_Num OR OLD.Fiexd <> NEW.Fiexd OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 7), '')
        OR (OLD.User_Date IS NULL) <> (NEW.User_Date IS NULL)) OR (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) OR (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), '')) BEGIN INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_FDate, 1, 7), -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_FDate IS NOT NULL AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_FDate IS NOT NULL AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(OLD.User_Date, 1, 10), ''), -SUM(L.BEDEH), -SUM(L.BESTAN), -COUNT(*) FROM Sanad L WHERE L.Num = OLD.A_Num AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), '')) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*) FROM Sanad L WHERE L.Num = NEW.A_Num AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), '')) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount; END
-- next statement
CREATE TRIGGER Taraz_Month2_LineIns AFTER INSERT ON Sanad2 BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS2 H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER Taraz_Month2_LineDel AFTER DELETE ON Sanad2 BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS2 H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER Taraz_Month2_LineUpd AFTER UPDATE OF Num, Acc_Code, BEDEH, BESTAN ON Sanad2 WHEN OLD.Num <> NEW.Num OR OLD.Acc_Code <> NEW.Acc_Code OR OLD.BEDEH <> NEW.BEDEH OR OLD.BESTAN <> NEW.BESTAN BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS2 H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS2 H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER Taraz_Month2_HeadIns AFTER INSERT ON HeadS2 BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER Taraz_Month2_HeadDel AFTER DELETE ON HeadS2 BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER Taraz_Month2_HeadUpd AFTER UPDATE OF A_Num, User_Date, Fiexd ON HeadS2 WHEN OLD.A_Num <> NEW.A_Num OR OLD.Fiexd <> NEW.Fiexd OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 7), '')
        OR (OLD.User_Date IS NULL) <> (NEW.User_Date IS NULL) BEGIN INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan; END
-- next statement
CREATE TRIGGER TmpHFactor_Totals_Ins AFTER INSERT ON TmpHFactor BEGIN 
    UPDATE TmpHFactor SET (Items, Sum_Price, Sum_Takhfif, Sum_Profit, Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Sum_Price), 0), COALESCE(SUM(D.Takhfif), 0),
                COALESCE(SUM(D.K_Profit), 0), COALESCE(SUM(D.K_Tax + D.K_Duty), 0)
         FROM TmpDFactor D WHERE D.Id = NEW.Id AND D.K_Kind = 'F'),
        (Sum_Afzayandeh, Sum_Kahandeh) =
        (SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
                COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
         FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = NEW.Id),
        Sum_Karmozd = (SELECT COALESCE(SUM(K.K_Price), 0) FROM TmpFKarmozd K WHERE K.H_Id = NEW.Id)
    WHERE Id = NEW.Id;
    UPDATE TmpHFactor SET Tot_Takhfif = Sum_Takhfif + Un_Takhfif,
        Tot_Price = Sum_Price - (Sum_Takhfif + Un_Takhfif) + Sum_Tax + Sum_Afzayandeh - Sum_Kahandeh
    WHERE Id = NEW.Id;
 END
-- next statement
CREATE TRIGGER TmpHFactor_Totals_Upd AFTER UPDATE ON TmpHFactor BEGIN 
    UPDATE TmpHFactor SET (Items, Sum_Price, Sum_Takhfif, Sum_Profit, Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Sum_Price), 0), COALESCE(SUM(D.Takhfif), 0),
                COALESCE(SUM(D.K_Profit), 0), COALESCE(SUM(D.K_Tax + D.K_Duty), 0)
         FROM TmpDFactor D WHERE D.Id = NEW.Id AND D.K_Kind = 'F'),
        (Sum_Afzayandeh, Sum_Kahandeh) =
        (SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
                COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
         FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = NEW.Id),
        Sum_Karmozd = (SELECT COALESCE(SUM(K.K_Price), 0) FROM TmpFKarmozd K WHERE K.H_Id = NEW.Id)
    WHERE Id = NEW.Id;
    UPDATE TmpHFactor SET Tot_Takhfif = Sum_Takhfif + Un_Takhfif,
        Tot_Price = Sum_Price - (Sum_Takhfif + Un_Takhfif) + Sum_Tax + Sum_Afzayandeh - Sum_Kahandeh
    WHERE Id = NEW.Id;
 END
-- next statement
CREATE TRIGGER TmpHFactor_Removed AFTER DELETE ON TmpHFactor BEGIN 
    DELETE FROM Tmp_Color WHERE TmpHeader_Id = OLD.Id;
    DELETE FROM Tmp_Model WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Exp WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Serial WHERE TmpHeader_id = OLD.Id;
    DELETE FROM TmpGhabzErsal WHERE TmpHeader_ID = OLD.Id;
    DELETE FROM TmpFOU WHERE H_Id = OLD.Id;
    DELETE FROM TmpFKarmozd WHERE H_Id = OLD.Id;
 END
-- next statement
CREATE TRIGGER TmpDFactor_Gross_Ins AFTER INSERT ON TmpDFactor WHEN NEW.Sum_Price IS NOT LineGross(NEW.K_Qty1, NEW.Price) BEGIN 
        UPDATE TmpDFactor SET Sum_Price = LineGross(NEW.K_Qty1, NEW.Price) WHERE RowID = NEW.RowID; END
-- next statement
CREATE TRIGGER TmpDFactor_Gross_Upd AFTER UPDATE OF K_Qty1, Price, Sum_Price ON TmpDFactor WHEN NEW.Sum_Price IS NOT LineGross(NEW.K_Qty1, NEW.Price) BEGIN 
        UPDATE TmpDFactor SET Sum_Price = LineGross(NEW.K_Qty1, NEW.Price) WHERE RowID = NEW.RowID; END
-- next statement
CREATE TRIGGER TmpDFactor_Changed_Ins AFTER INSERT ON TmpDFactor BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id; END
-- next statement
CREATE TRIGGER TmpDFactor_Changed_Upd AFTER UPDATE ON TmpDFactor BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id; END
-- next statement
CREATE TRIGGER TmpDFactor_Changed_Del AFTER DELETE ON TmpDFactor BEGIN 
    DELETE FROM Tmp_Color WHERE Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID);
    DELETE FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM Tmp_Exp WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM Tmp_Serial WHERE TmpDetail_RowId = OLD.RowID;
    DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID = OLD.RowID;
UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id; END
-- next statement
CREATE TRIGGER TmpFOU_Changed_Ins AFTER INSERT ON TmpFOU BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id; END
-- next statement
CREATE TRIGGER TmpFOU_Changed_Upd AFTER UPDATE ON TmpFOU BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id;UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id; END
-- next statement
CREATE TRIGGER TmpFOU_Changed_Del AFTER DELETE ON TmpFOU BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id; END
-- next statement
CREATE TRIGGER TmpFKarmozd_Changed_Ins AFTER INSERT ON TmpFKarmozd BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id; END
-- next statement
CREATE TRIGGER TmpFKarmozd_Changed_Upd AFTER UPDATE ON TmpFKarmozd BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id;UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id; END
-- next statement
CREATE TRIGGER TmpFKarmozd_Changed_Del AFTER DELETE ON TmpFKarmozd BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id; END
-- next statement
CREATE TRIGGER TmpH_FS_Totals_Ins AFTER INSERT ON TmpH_FS BEGIN 
    UPDATE TmpH_FS SET (FS_Items, FS_SumPrice, FS_KTakhfif, Fs_Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Ks_SumPrice), 0), COALESCE(SUM(D.Ks_Takhfif), 0),
                COALESCE(SUM(D.Ks_Tax + D.Ks_Duty), 0)
         FROM TmpD_FS D WHERE D.D_FS_Id = NEW.FS_Id)
    WHERE FS_Id = NEW.FS_Id;
    UPDATE TmpH_FS SET FS_TotPrice = FS_SumPrice - FS_KTakhfif - FS_Takhfif + Fs_Sum_Tax
    WHERE FS_Id = NEW.FS_Id;
 END
-- next statement
CREATE TRIGGER TmpH_FS_Totals_Upd AFTER UPDATE ON TmpH_FS BEGIN 
    UPDATE TmpH_FS SET (FS_Items, FS_SumPrice, FS_KTakhfif, Fs_Sum_Tax) =
        (SELECT COUNT(*), COALESCE(SUM(D.Ks_SumPrice), 0), COALESCE(SUM(D.Ks_Takhfif), 0),
                COALESCE(SUM(D.Ks_Tax + D.Ks_Duty), 0)
         FROM TmpD_FS D WHERE D.D_FS_Id = NEW.FS_Id)
    WHERE FS_Id = NEW.FS_Id;
    UPDATE TmpH_FS SET FS_TotPrice = FS_SumPrice - FS_KTakhfif - FS_Takhfif + Fs_Sum_Tax
    WHERE FS_Id = NEW.FS_Id;
 END
-- next statement
CREATE TRIGGER TmpD_FS_Gross_Ins AFTER INSERT ON TmpD_FS WHEN NEW.Ks_SumPrice IS NOT LineGross(NEW.Ks_Qty, NEW.Ks_Price) BEGIN 
        UPDATE TmpD_FS SET Ks_SumPrice = LineGross(NEW.Ks_Qty, NEW.Ks_Price) WHERE D_FS_RowId = NEW.D_FS_RowId; END
-- next statement
CREATE TRIGGER TmpD_FS_Gross_Upd AFTER UPDATE OF Ks_Qty, Ks_Price, Ks_SumPrice ON TmpD_FS WHEN NEW.Ks_SumPrice IS NOT LineGross(NEW.Ks_Qty, NEW.Ks_Price) BEGIN 
        UPDATE TmpD_FS SET Ks_SumPrice = LineGross(NEW.Ks_Qty, NEW.Ks_Price) WHERE D_FS_RowId = NEW.D_FS_RowId; END
-- next statement
CREATE TRIGGER TmpD_FS_Changed_Ins AFTER INSERT ON TmpD_FS BEGIN UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = NEW.D_FS_Id; END
-- next statement
CREATE TRIGGER TmpD_FS_Changed_Upd AFTER UPDATE ON TmpD_FS BEGIN UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = OLD.D_FS_Id;UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = NEW.D_FS_Id; END
-- next statement
CREATE TRIGGER TmpD_FS_Changed_Del AFTER DELETE ON TmpD_FS BEGIN UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = OLD.D_FS_Id; END
