/*
 * Declares the option tables of a fiscal-year database and fills them with their first rows. It
 * registers three modules with the schema registry, each pairing SQL text with a seed function
 * that works on the tables the text creates. Their order numbers carry a dependency: the
 * accounting options (32) create AutoCode with an empty row, the accounts module (50) fills in its
 * headings, and the entity headings (51) copy those into Jary. The heading columns are named as
 * text in a constant array, so the AutoCode schema and that array have to change together.
 */
#include "YearOptionTables.h"

#include "AssistantAlerts.h"
#include "ShortcutOperations.h"

#include "server/engine/Connection.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// The three tables start differently. Options_Tillery and Options_BAB have nullable columns and
// get no row from this module's seed, so a reader must cope with an empty table or with NULL
// settings. Options_TScope gives its flag, lengths and positions NOT NULL with default 0, which
// lets its seed create a complete row by naming a single column. The lines starting with "--" are
// part of the SQL text.
const char* const kCounterSaleOptionsSchema = R"sql(
-- Counter-sale options (one row). ActOnRepeatBarcode 'R': a repeated barcode adds a new line.
CREATE TABLE Options_Tillery (
    R_ID                       IDENTITY,
    SC_DefCode                 VARCHAR(20),
    A_DefCode                  VARCHAR(20),
    S_DefCode                  VARCHAR(20),
    CH_DefCode                 VARCHAR(20),
    ActOnRepeatBarcode         VARCHAR(1),
    CalcTaxIsEnable            FLAG,
    IsMessengerActiveInTillery FLAG,
    IsMarketManActiveInTillery FLAG,
    CSA_SCode                  FLAG,
    PrinterOutput              VARCHAR(1),
    Fp1_PrinterName            VARCHAR(100),
    Fp2_PrinterName            VARCHAR(100),
    Fp3_PrinterName            VARCHAR(100),
    Fp1_FileName               VARCHAR(100),
    Fp2_FileName               VARCHAR(100),
    Fp3_FileName               VARCHAR(100),
    Fp1_NuOfPrint              INT,
    Fp2_NuOfPrint              INT,
    Fp3_NuOfPrint              INT,
    IsVisibleTouchOnTillery    FLAG,
    R_ActionOnIllegalCreadit   VARCHAR(1),
    Top_Motto                  VARCHAR(250),
    BuyerKind_DefShow          VARCHAR(20)
);

-- How a scale prints an item barcode (one row): start positions and lengths of its parts.
CREATE TABLE Options_BAB (
    R_ID                      IDENTITY,
    BAB_IsActive              FLAG,
    BAB_ScalePerfix           INT,
    BAB_BarLen                INT,
    BAB_KCodeSP               INT,
    BAB_KCodeLen              INT,
    BAB_WeightSP              INT,
    BAB_WeightLen             INT,
    BAB_IntSP                 INT,
    BAB_IntLen                INT,
    BAB_DecSP                 INT,
    BAB_DecLen                INT,
    BAB_WeightHaveDecimalChar FLAG,
    BAB_WeightDecimalPoint    INT,
    BAB_KPriceSP              INT,
    BAB_KPriceLen             INT,
    BAB_KPriceIsRial          FLAG,
    BAB_HaveSumPrice          FLAG,
    BAB_SumPriceSP            INT,
    BAB_SumPriceLen           INT,
    BAB_HaveDiscountPrice     FLAG,
    BAB_DiscountPriceSP       INT,
    BAB_DiscountPriceLen      INT,
    BAB_HaveTaxPrice          FLAG,
    BAB_TaxPriceSP            INT,
    BAB_TaxPriceLen           INT
);

-- How a scale prints one barcode for a whole receipt (one row): its length, the scale kind (RD) and the
-- start positions and lengths of its parts.
CREATE TABLE Options_TScope (
    R_ID             IDENTITY,
    BABT_IsActive    FLAG NOT NULL DEFAULT 0,
    BABT_BarLen      INT NOT NULL DEFAULT 0,
    BABT_ScopKind    VARCHAR(2),
    BABT_ReceiptSP   INT NOT NULL DEFAULT 0,
    BABT_ReceiptLen  INT NOT NULL DEFAULT 0,
    BABT_NuFactorSP  INT NOT NULL DEFAULT 0,
    BABT_NuFactorLen INT NOT NULL DEFAULT 0,
    BABT_DeviceNuSP  INT NOT NULL DEFAULT 0,
    BABT_DeviceNuLen INT NOT NULL DEFAULT 0,
    BABT_BoothNuSP   INT NOT NULL DEFAULT 0,
    BABT_BoothNuLen  INT NOT NULL DEFAULT 0
);
)sql";

// The receipt layout exists with its row, every piece absent, so its settings page only updates it. The
// item layout's row is written by its page's first apply.
void seedScaleLayouts(engine::Connection& c)
{
    // BABT_ScopKind is the one column without a default besides the identity, so it is named here;
    // BABT_IsActive and all positions and lengths become 0. R_ID numbers itself, so a second run
    // would not fail but add a second row.
    c.exec(uR"sql(INSERT INTO Options_TScope (BABT_ScopKind) VALUES ('RD'))sql"_s);
}

// AutoCode and AutoHesab number their row themselves and leave every account NULL until one is
// chosen. Options and Options_Store take a key the writer must supply, and their primary key
// refuses a second row 1. The CHECK ranges include both ends: a NuTilleryDailyRefrence of
// 1,000,000 is accepted, 1,000,001 is not. The letter codes have no CHECK, so the writers must
// keep to the listed ones. Renaming an AutoCode column also means changing kEntityHeadings, where
// its name is plain text.
const char* const kAccountingOptionsSchema = R"sql(
-- Heading accounts under which automatic accounts are created, and a few fixed accounts (one row). Each
-- column is an Accounting_Code.Acc_Code or NULL; the form stores choices, the account checks refuse
-- operations that need an empty one.
CREATE TABLE AutoCode (
    R_ID IDENTITY,
    Acc_Bedeh              VARCHAR(20),
    Acc_Bestan             VARCHAR(20),
    Acc_Sandogh            VARCHAR(20),
    Acc_AsnadDaryafty      VARCHAR(20),
    Acc_AsnadPardakhty     VARCHAR(20),
    Acc_Hazine             VARCHAR(20),
    Acc_Daramad            VARCHAR(20),
    Acc_HoghooghPardakti   VARCHAR(20),
    Acc_HoghoghPersonnel   VARCHAR(20),
    Acc_SalaryInsurance    VARCHAR(20),
    Acc_SalaryTax          VARCHAR(20),
    Acc_SalaryMoreAgent    VARCHAR(20),
    Acc_KarmozdPersonnel   VARCHAR(20),
    AccCodeLAP             VARCHAR(20),
    TarazeEftetahi         VARCHAR(20),
    TarazeEkhtetami        VARCHAR(20),
    Acc_Sarmayeh_Avaliyeh  VARCHAR(20),
    Acc_KH                 VARCHAR(20),
    Acc_BKH                VARCHAR(20),
    Acc_KH_Tkhafif         VARCHAR(20),
    Acc_KH_Hazine          VARCHAR(20),
    Acc_FO                 VARCHAR(20),
    Acc_BFO                VARCHAR(20),
    Acc_FO_Takhfif         VARCHAR(20),
    Acc_FO_Hazine          VARCHAR(20),
    Acc_Mojodi_begin_year  VARCHAR(20),
    Acc_FO_S_Kala          VARCHAR(20),
    Acc_KH_S_Kala          VARCHAR(20),
    Acc_Bank_Jary          VARCHAR(20),
    Acc_Bank_InFlow        VARCHAR(20),
    Acc_Bank_Hazineh       VARCHAR(20),
    Acc_Assets_Arzesh      VARCHAR(20),
    Acc_Assets_Zakhireh    VARCHAR(20),
    Acc_Assets_Hazineh     VARCHAR(20),
    Acc_InManuf_Mojodi     VARCHAR(20),
    Acc_ManuF_H            VARCHAR(20),
    Acc_ManuF_R            VARCHAR(20),
    Acc_HazainehTovlid     VARCHAR(20),
    Acc_WagePardakhti      VARCHAR(20),
    Acc_AghsatBedeh        VARCHAR(20),
    Acc_ControlLoyalCard   VARCHAR(20),
    Acc_TControlLoyalCard  VARCHAR(20),
    Acc_GCreditCard        VARCHAR(20),
    Acc_GDebitCard         VARCHAR(20),
    Acc_ControlCreditCard  VARCHAR(20),
    Acc_TControlCreditCard VARCHAR(20),
    Acc_VamPardakhtani     VARCHAR(20),
    Acc_MakharejeVam       VARCHAR(20),
    Acc_HazinehVan         VARCHAR(20),
    Acc_BoExhBes           VARCHAR(20),
    Acc_BoExhDaramad       VARCHAR(20),
    -- The headings of each cashier's account and of the cashier's additions and deductions.
    Acc_Cashier            VARCHAR(20),
    Acc_CashierSubAdd      VARCHAR(20)
);

-- Postable accounts of automatic postings (one row), each an account code or NULL.
CREATE TABLE AutoHesab (
    R_ID IDENTITY,
    Acc_BimePardakhti       VARCHAR(20),
    Acc_TaxPardakhti        VARCHAR(20),
    AccCode_Sarmayeh        VARCHAR(20),
    Acc_NotDivideSood       VARCHAR(20),
    Acc_Tarafe_H_KH         VARCHAR(20),
    Acc_Tarafe_H_FO         VARCHAR(20),
    Acc_Takh_Kh_S           VARCHAR(20),
    Acc_Takh_FO_S           VARCHAR(20),
    Acc_AssetsActionDaramad VARCHAR(20),
    Acc_AssetsActionHazine  VARCHAR(20),
    Acc_Bfo_T_Kolly         VARCHAR(20),
    Acc_Bkh_T_Kolly         VARCHAR(20),
    Acc_Takh_DVajh          VARCHAR(20),
    Acc_Takh_PVajh          VARCHAR(20),
    Acc_Zayeat_Hazineh      VARCHAR(20),
    Acc_Hesabe_Zayeat       VARCHAR(20),
    Acc_KMasraf_Hazineh     VARCHAR(20),
    Acc_Hesabe_Masraf       VARCHAR(20),
    Acc_KMafghod_Hazineh    VARCHAR(20),
    Acc_Hesabe_Mafghod      VARCHAR(20),
    Acc_Award_Hazineh       VARCHAR(20),
    Acc_Hesabe_Award        VARCHAR(20),
    Acc_MaliatBarArzeshKH   VARCHAR(20),
    Acc_MaliatBarArzeshFO   VARCHAR(20),
    Acc_Daramad_Aghsat      VARCHAR(20),
    Acc_Hazineh_Aghsat      VARCHAR(20),
    Acc_Tovlid_Hazineh      VARCHAR(20),
    Acc_Cheqe_Daryafty      VARCHAR(20),
    Acc_Cheqe_Pardakhty     VARCHAR(20),
    Acc_Cheqe_Bargashty     VARCHAR(20),
    Acc_LoyaltiHazineh      VARCHAR(20),
    Acc_GiftCardHazineh     VARCHAR(20),
    Acc_Kh_Kolly            VARCHAR(20),
    Acc_Bkh_Kolly           VARCHAR(20),
    Acc_Kh_T_Kolly          VARCHAR(20),
    Acc_Kh_H_Kolly          VARCHAR(20),
    Acc_Fo_Kolly            VARCHAR(20),
    Acc_Bfo_Kolly           VARCHAR(20),
    Acc_Fo_T_Kolly          VARCHAR(20),
    Acc_Fo_H_Kolly          VARCHAR(20),
    -- Ours: the cost of goods sold, debited with a sale's cost under perpetual inventory.
    Acc_BahayTamamShodeh    VARCHAR(20),
    -- The account an advance to an employee is paid from (a cash box or bank).
    Acc_PayMosaede          VARCHAR(20)
);

-- The company's options of the fiscal year (one row, rowID 1). Letters as the settings forms store
-- them; the colours are integer colour values.
CREATE TABLE Options (
    rowID                          INT NOT NULL,
    Collaps                        FLAG NOT NULL DEFAULT 0,
    FirstSanadNum                  INT,
    LastSanadNum_P                 INT,
    LastSanadNum_T                 INT,
    RPBarcode_AlertOnMojodi        FLAG,
    RPBarcode_AlertOnPrice         FLAG,
    RP_SingleErrorOnNotFindBarcode FLAG,
    RP_SendAutoSms                 FLAG,
    DoRepGActionCharge             FLAG,
    DoRepGActionFraction           FLAG,
    GActionChargeNuPrint           INT,
    GActionFractionNuPrint         INT,
    F_Fo_Color                     INT,
    F_Fo_GridColor                 INT,
    F_Bfo_Color                    INT,
    F_Bfo_GridColor                INT,
    F_Kh_Color                     INT,
    F_Kh_GridColor                 INT,
    F_Bkh_Color                    INT,
    F_Bkh_GridColor                INT,
    PriceList_Def                  VARCHAR(2),
    RepAccount_BdateKind           VARCHAR(2),
    RepFinance_BdateKind           VARCHAR(2),
    RepInventory_BdateKind         VARCHAR(2),
    RepBuySale_BdateKind           VARCHAR(2),
    RepAccount_DayAgo              INT,
    RepFinance_DayAgo              INT,
    RepInventory_DayAgo            INT,
    RepBuySale_DayAgo              INT,
    ActionOnIllegalCreadit         VARCHAR(1),
    VisUserIsActive                FLAG NOT NULL DEFAULT 0,
    VGuysDef                       VARCHAR(1),
    VKalaDef                       VARCHAR(1),
    VAccDef                        VARCHAR(1),
    VAnbarDef                      VARCHAR(1),
    VBankDef                       VARCHAR(1),
    VSandoghDef                    VARCHAR(1),
    VHazinehDef                    VARCHAR(1),
    VDaramadDef                    VARCHAR(1),
    VDefAvarez                     REAL,
    VDefTax                        REAL,
    BuyerKind_DefShow              VARCHAR(1),
    Send_PGatewayLink              FLAG NOT NULL DEFAULT 0,
    PGetWayActiveID                INT,
    PGetWayWithKala                FLAG NOT NULL DEFAULT 0,
    -- Shows the bank list's tab of payment tools declared to the tax service; off until chosen.
    TaxPaymentToolsOn              FLAG NOT NULL DEFAULT 0,
    -- The price the price-checker station shows: ZE, LA or LI; with LI the level RE, FO or P2 to P5.
    PriceChecker_Pr1               VARCHAR(2),
    PriceChecker_Pr2               VARCHAR(2),
    -- Whether the voucher procedures keep the chart's running totals (Accounting_Code.Bedeh, Bestan)
    -- with every line they write; off, only the voucher headers' totals are kept.
    AccTotalsOn                    FLAG NOT NULL DEFAULT 1,
    CONSTRAINT PK_Options PRIMARY KEY (rowID)
);

-- Store options of the counter-sale edition (one row, R_ID 1). Codes: P_ActionOnIllegalCreadit A warn, S
-- refuse; BuyerKind_DefShow A all, M wholesale, S small buyers; TmpDBKind S server, L client;
-- PosFactorPrice RE, FO, F2..F5; OnRepeatBarcode R a new line, S the same line; AutoTakhfifRndValue 0 none,
-- 1..4 below 10..10000, AutoTakhfifRndKind U up, D down. Texts are NULL when empty.
CREATE TABLE Options_Store (
    R_ID                             INT NOT NULL,
    SodoreWithSanad                  FLAG NOT NULL DEFAULT 0,
    CalcTaxIsEnable                  FLAG NOT NULL DEFAULT 0,
    AutoGetCashierMoneyAfterCloseCash FLAG NOT NULL DEFAULT 0,
    P_ActionOnIllegalCreadit         VARCHAR(1),
    BuyerKind_DefShow                VARCHAR(1),
    D_Sandogh                        VARCHAR(20),
    D_cheqe                          VARCHAR(20),
    D_Bon                            VARCHAR(20),
    D_Credit                         VARCHAR(20),
    NuTilleryDailyRefrence           INT NOT NULL DEFAULT 1,
    IsMarketManActiveInStore         FLAG NOT NULL DEFAULT 0,
    CoEnNameDispaly                  VARCHAR(100),
    TmpDBKind                        VARCHAR(1),
    IsVisibleTouchOnPOS              FLAG NOT NULL DEFAULT 0,
    S_T_Motto                        NVARCHAR(199),
    T_Motto_IV                       FLAG NOT NULL DEFAULT 0,
    S_Motto1                         NVARCHAR(199),
    Motto1_IV                        FLAG NOT NULL DEFAULT 0,
    S_Motto2                         NVARCHAR(199),
    Motto2_IV                        FLAG NOT NULL DEFAULT 0,
    S_B_Motto                        NVARCHAR(199),
    B_Motto_IV                       FLAG NOT NULL DEFAULT 0,
    PrintTitleVisible                FLAG NOT NULL DEFAULT 0,
    PosFactorPrice                   VARCHAR(2),
    EnableF5                         FLAG NOT NULL DEFAULT 0,
    OnRepeatBarcode                  VARCHAR(1),
    RndAfterCalcAutoTakhfif          FLAG NOT NULL DEFAULT 0,
    AutoTakhfifRndValue              INT NOT NULL DEFAULT 0,
    AutoTakhfifRndKind               VARCHAR(1),
    SaveAnynomusGuysFactor           FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Options_Store PRIMARY KEY (R_ID),
    CHECK (NuTilleryDailyRefrence BETWEEN 0 AND 1000000),
    CHECK (AutoTakhfifRndValue BETWEEN 0 AND 4)
);

-- Shortcut keys of the main form's actions, one row per operation number: the letter (KeyChar) with its
-- key code (KeyValue, the letter's upper-case code) and the modifiers; a read-only row keeps its key.
CREATE TABLE ShortCut (
    ShortID    INT NOT NULL,
    MenuName   NVARCHAR(100),
    KeyChar    NVARCHAR(1),
    KeyValue   INT,
    IsCtrl     FLAG NOT NULL DEFAULT 0,
    IsShift    FLAG NOT NULL DEFAULT 0,
    IsAlt      FLAG NOT NULL DEFAULT 0,
    IsReadOnly FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_ShortCut PRIMARY KEY (ShortID)
);
)sql";

// The one-row tables exist with their row from the start, so every reader finds a row to read and the
// settings forms only ever update it.
void seedAccountingOptions(engine::Connection& c)
{
    // The insert names one column only to have something to name: every heading is NULL
    // afterwards. The accounts module fills this row later and seedEntityHeadings reads it, so it
    // has to exist before either runs.
    c.exec(uR"sql(INSERT INTO AutoCode (Acc_Bedeh) VALUES (NULL))sql"_s);
    // Any nullable column would serve here as well; the row starts with no account chosen.
    c.exec(uR"sql(INSERT INTO AutoHesab (AccCode_Sarmayeh) VALUES (NULL))sql"_s);
    // rowID has no default and must be given, while the two flags repeat their defaults. Columns
    // left out take theirs: AccTotalsOn starts at 1, so a new year keeps the chart's running
    // totals, and the colours and report settings start as NULL.
    c.exec(uR"sql(INSERT INTO Options (rowID, Collaps, VisUserIsActive) VALUES (1, 0, 0))sql"_s);
    // The defaults fill the rest: NuTilleryDailyRefrence becomes 1, which its CHECK allows, and
    // the flags and AutoTakhfifRndValue become 0. Columns holding a letter code, such as
    // OnRepeatBarcode, stay NULL until the settings are saved, so readers need an answer for NULL.
    c.exec(uR"sql(INSERT INTO Options_Store (R_ID) VALUES (1))sql"_s);
    // Belongs to this seed because the ShortCut table is created by this module's schema.
    seedShortcuts(c);
}

// The unique index covers the pair, so one account code may be a heading of two entities, such as
// 101 and 106, but only once within each. Jary refers to Entity by the value of E_Code alone, with
// no foreign key declared, so whoever writes a heading must use an existing entity code.
// J_ReadOnly defaults to 0, which leaves a heading added without it removable; the seed sets 1.
const char* const kEntityHeadingsSchema = R"sql(
-- The kinds of things the program files accounts for automatically, and each kind's headings: a new
-- account of an entity is created under one of its Jary headings. A read-only heading cannot be removed.
CREATE TABLE Entity (
    E_Code INT NOT NULL,
    E_Name VARCHAR(100) NOT NULL,
    CONSTRAINT PK_Entity PRIMARY KEY (E_Code)
);

CREATE TABLE Jary (
    E_Code     INT NOT NULL,
    J_Code     VARCHAR(20) NOT NULL,
    J_ReadOnly FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Jary ON Jary (E_Code, J_Code);
)sql";

struct EntityRow {
    // Becomes the primary key E_Code, so it must be unique in kEntities.
    int code;
    // UTF-8 text, converted when the row is inserted; E_Name is NOT NULL, so each entity needs
    // one.
    const char* name;
};

// The codes are stored in every year database and repeated in kEntityHeadings, so an existing one
// cannot be renumbered here alone. They are not consecutive: 106 is followed by 108, and code must
// not derive a position from them.
const EntityRow kEntities[] = {
    {101, "کالا و فاکتورهاي خريد و فروش"},
    {102, "پرسنل"},
    {103, "دارايي هاي ثابت"},
    {104, "سهامداران"},
    {105, "بانک ها"},
    {106, "کالاهاي خدماتي"},
    {108, "صندوق هاي فروشگاه"},
};

// The AutoCode heading columns each entity's settings tab picks from its Jary headings; the cash boxes of
// the store draw on the cash-box heading.
struct EntityHeading {
    // Must be one of the codes in kEntities, or the Jary row would belong to no entity.
    int entity;
    // Placed into the SQL as a column name, so it must match a column of AutoCode exactly. A
    // misspelt name still compiles and shows only when a year database is seeded.
    const char* column;
};

// Each column appears once and so feeds one entity. AutoCode columns not listed, such as Acc_Bedeh
// or Acc_Daramad, give no Jary heading here. Within an entity the order matters little: if two
// columns hold the same account, the first creates the heading and the second adds nothing.
const EntityHeading kEntityHeadings[] = {
    {101, "Acc_KH"},
    {101, "Acc_BKH"},
    {101, "Acc_KH_Tkhafif"},
    {101, "Acc_KH_Hazine"},
    {101, "Acc_FO"},
    {101, "Acc_BFO"},
    {101, "Acc_FO_Takhfif"},
    {101, "Acc_FO_Hazine"},
    {101, "Acc_Mojodi_begin_year"},
    {102, "Acc_HoghooghPardakti"},
    {102, "Acc_HoghoghPersonnel"},
    {102, "Acc_SalaryInsurance"},
    {102, "Acc_SalaryTax"},
    {102, "Acc_SalaryMoreAgent"},
    {102, "Acc_KarmozdPersonnel"},
    {103, "Acc_Assets_Arzesh"},
    {103, "Acc_Assets_Zakhireh"},
    {103, "Acc_Assets_Hazineh"},
    {104, "Acc_Sarmayeh_Avaliyeh"},
    {105, "Acc_Bank_Jary"},
    {105, "Acc_Bank_InFlow"},
    {105, "Acc_Bank_Hazineh"},
    {106, "Acc_FO_S_Kala"},
    {106, "Acc_KH_S_Kala"},
    {108, "Acc_Sandogh"},
};

// Runs after the accounts module has filled AutoCode from its seed chart: every heading the chart chose
// becomes a read-only heading of its entity, so the settings tabs show the stored choice and the
// account-creating procedures find it.
void seedEntityHeadings(engine::Connection& c)
{
    // The entities go in first, then one INSERT ... SELECT per heading column copies its account
    // out of AutoCode's row. Take {105, "Acc_Bank_Jary"} with the account 1102 chosen: %1 becomes
    // 105, %2 the column name, and the row (105, 1102, 1) is added. If the column is NULL, the
    // SELECT yields nothing and no heading appears. If Acc_Bank_InFlow also holds 1102, NOT EXISTS
    // skips it; without that test IX_Jary would refuse the duplicate and the seed would fail.
    for (const EntityRow& e : kEntities)
        c.exec(uR"sql(INSERT INTO Entity (E_Code, E_Name) VALUES (:Code, :Name))sql"_s,
               {{u"Code"_s, e.code}, {u"Name"_s, QString::fromUtf8(e.name)}});
    // Column names and entity codes are this file's constants, never user text.
    for (const EntityHeading& h : kEntityHeadings)
        c.exec(uR"sql(
            INSERT INTO Jary (E_Code, J_Code, J_ReadOnly) SELECT %1, %2, 1 FROM AutoCode
            WHERE %2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Jary j WHERE j.E_Code = %1
            AND j.J_Code = AutoCode.%2))sql"_s.arg(h.entity)
                   .arg(QLatin1String(h.column)));
}

} // namespace

// Only tells the registry what a year database contains; no table is created here.
void registerYearOptionTables()
{
    // Stands outside the once block, so it is called each time this function is.
    registerAssistantSettings();
    static std::once_flag once;
    // Concurrent callers wait until the registration has finished. If it throws, the flag stays
    // unset and the next call starts again from the first module.
    std::call_once(once, [] {
        // This module depends on no other: its seed writes only to a table of its own schema.
        engine::schemas().add({u"counter-sale-options"_s,
                               engine::DatabaseKind::Year,
                               31,
                               QString::fromUtf8(kCounterSaleOptionsSchema),
                               seedScaleLayouts,
                               {}});
        // The number must stay below 50, because the accounts module's seed writes into the
        // AutoCode row that this module creates.
        engine::schemas().add({u"accounting-options"_s,
                               engine::DatabaseKind::Year,
                               32,
                               QString::fromUtf8(kAccountingOptionsSchema),
                               seedAccountingOptions,
                               {}});
        // After the accounts module (order 50), whose seed fills the AutoCode headings copied here.
        engine::schemas().add({u"entity-headings"_s,
                               engine::DatabaseKind::Year,
                               51,
                               QString::fromUtf8(kEntityHeadingsSchema),
                               seedEntityHeadings,
                               {}});
        // Lists all ten tables created by the three schemas above. A table added to one of them
        // needs its name here too, or it stays without a class.
        engine::schemas().classifyTables(engine::TableClass::Settings,
                                         {u"Options_Tillery"_s, u"Options_BAB"_s, u"Options_TScope"_s,
                                          u"AutoCode"_s, u"AutoHesab"_s, u"Options"_s, u"Options_Store"_s,
                                          u"ShortCut"_s, u"Entity"_s, u"Jary"_s});
    });
}

} // namespace server::company
