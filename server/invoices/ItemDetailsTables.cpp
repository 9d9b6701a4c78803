/*
 * Declares six tables as one SQL text and hands it to the schema registry as a module of the year
 * databases. The draft side is one header, H_Draft, with three tables hanging on it: H_PreFactor
 * holds at most one extra row per header, while D_Draft and D_Draft_OU hold any number of rows.
 * Deleting a header removes those rows by cascade, so a delete needs no statements of its own for
 * them. The production side is looser: ManFKala names its formula in Formula_ID without a foreign
 * key, so the code that writes or deletes there has to keep the two in step.
 */
#include "ItemDetailsTables.h"

#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// An item's production formula (its expense account, kind and batch costs) and the production documents'
// headers (server/stock/ProductionDocuments writes them); the draft
// documents (proformas, orders, inquiries, requests, and the temporary and cancelled invoices that share
// their tables), whose open orders the dialog sums (D_Kind '2' and '5' with D_Type '0').
const char* const kItemDetailsTables = R"sql(
CREATE TABLE ManfFormula (
    MFFormula_ID   INT NOT NULL,
    MFF_MasterCode VARCHAR(15) NOT NULL,
    MFF_AccHazineh VARCHAR(20),
    MFF_Kind         VARCHAR(2),
    MFF_UnitWage     MONEY NOT NULL DEFAULT 0,
    MFF_UnitOverload MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_ManfFormula PRIMARY KEY (MFFormula_ID)
);
CREATE INDEX IX_ManfFormula_Master ON ManfFormula (MFF_MasterCode);

CREATE TABLE ManFKala (
    Nu_ManF   BIGINT NOT NULL,
    Manf_Kind VARCHAR(2),
    Id_ManF      BIGINT,
    ManF_Desc    TEXT,
    Order_Num    BIGINT,
    Order_Client VARCHAR(20),
    Order_Note   NVARCHAR(250),
    Order_FDate  SDATE,
    Manf_ShDate  SDATE,
    Manf_Date    DATETIME,
    Formula_ID   INT,
    IdLinkNumber BIGINT,
    Creator_User VARCHAR(20),
    CONSTRAINT PK_ManFKala PRIMARY KEY (Nu_ManF)
);
CREATE UNIQUE INDEX IX_ManFKala_Id ON ManFKala (Id_ManF);

CREATE TABLE H_Draft (
    Id                    BIGINT NOT NULL,
    D_Kind                VARCHAR(1) NOT NULL,
    D_Type                VARCHAR(1) NOT NULL,
    NuDraft               BIGINT NOT NULL DEFAULT 0,
    Items                 INT NOT NULL DEFAULT 0,
    Sum_Price             MONEY NOT NULL DEFAULT 0,
    Sum_Takhfif           MONEY NOT NULL DEFAULT 0,
    Tot_Price             MONEY NOT NULL DEFAULT 0,
    Sum_Kahandeh          MONEY NOT NULL DEFAULT 0,
    Sum_Afzayandeh        MONEY NOT NULL DEFAULT 0,
    Sum_Tax               MONEY NOT NULL DEFAULT 0,
    Pr_Haz_Haml           MONEY NOT NULL DEFAULT 0,
    Divided_Kind_Haz_Haml INT NOT NULL DEFAULT 0,
    Usance                NVARCHAR(50),
    Tarikh_Draft          DATETIME,
    D_Tarikh              DATETIME,
    Draft_ShDate          SDATE,
    Note                  NVARCHAR(250),
    TDesc                 TEXT,
    Draftt_AccCode        VARCHAR(20),
    V_Code                VARCHAR(20),
    PCode_MarketMan       VARCHAR(20),
    PCode_Messenger       VARCHAR(20),
    Exporter              VARCHAR(3),
    IsConfirm             INT NOT NULL DEFAULT 0,
    confirmer             VARCHAR(20),
    confirmDate           DATETIME,
    confirmNote           NVARCHAR(250),
    NextStatusKind        VARCHAR(5),
    NuLastStatus          BIGINT,
    NextStatusLinkId      BIGINT,
    ConvertDate           DATETIME,
    NuDelFactor           BIGINT,
    RtsBalanceKind        INT,
    Id_LinkNumberTax      BIGINT,
    User_id               VARCHAR(20),
    ValidationName        NVARCHAR(100),
    ValidationDate        DATETIME,
    Convert_UserID        VARCHAR(20),
    CustomerSign          BLOB,
    CONSTRAINT PK_H_Draft PRIMARY KEY (Id),
    -- The document date is one date: the editor shows D_Tarikh and writes Tarikh_Draft.
    CHECK ((Tarikh_Draft IS NULL AND D_Tarikh IS NULL) OR Tarikh_Draft = D_Tarikh)
);
CREATE INDEX IX_H_Draft_Number ON H_Draft (D_Kind, D_Type, NuDraft);
CREATE INDEX IX_H_Draft_Party ON H_Draft (Draftt_AccCode, D_Kind);
CREATE INDEX IX_H_Draft_MarketMan ON H_Draft (PCode_MarketMan);
CREATE INDEX IX_H_Draft_Messenger ON H_Draft (PCode_Messenger);

CREATE TABLE H_PreFactor (
    D_Id                 BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    Customer_Title       NVARCHAR(59),
    Customer_Addr        NVARCHAR(100),
    Customer_Tel         NVARCHAR(14),
    PlaceOfKalaDelivery  NVARCHAR(250),
    Exp_PreFactor_ShDate SDATE,
    KindOfBalance        NVARCHAR(50),
    GarantySharayet      NVARCHAR(99),
    DescRiption          TEXT,
    CONSTRAINT PK_H_PreFactor PRIMARY KEY (D_Id)
);

CREATE TABLE D_Draft (
    RowID     BIGINT NOT NULL,
    D_Id      BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    A_Code    VARCHAR(10) NOT NULL,
    K_Code    VARCHAR(15) NOT NULL,
    K_Qty1    REAL NOT NULL DEFAULT 0,
    K_Qty2    REAL NOT NULL DEFAULT 0,
    R_Unit1_2 REAL NOT NULL DEFAULT 0,
    Price     MONEY NOT NULL DEFAULT 0,
    Takhfif   MONEY NOT NULL DEFAULT 0,
    Hazineh   MONEY NOT NULL DEFAULT 0,
    Sum_Price MONEY NOT NULL DEFAULT 0,
    Tax       MONEY NOT NULL DEFAULT 0,
    Duty      MONEY NOT NULL DEFAULT 0,
    K_Width   REAL NOT NULL DEFAULT 0,
    K_Height  REAL NOT NULL DEFAULT 0,
    K_Num     REAL NOT NULL DEFAULT 0,
    K_Weight  REAL NOT NULL DEFAULT 0,
    K_Desc    NVARCHAR(250),
    -- F an item line, A an award line (a cancelled sale keeps its awards).
    K_Kind    CHAR(1) NOT NULL DEFAULT 'F',
    CONSTRAINT PK_D_Draft PRIMARY KEY (RowID),
    CHECK (K_Kind IN ('F', 'A'))
);
CREATE INDEX IX_D_Draft_Kala ON D_Draft (K_Code, D_Id);
CREATE INDEX IX_D_Draft_Doc ON D_Draft (D_Id);

CREATE TABLE D_Draft_OU (
    RowID        IDENTITY,
    HDraft_ID    BIGINT NOT NULL REFERENCES H_Draft (Id) ON DELETE CASCADE,
    OU_Id        BIGINT NOT NULL,
    OU_SanadDesc NVARCHAR(250) NOT NULL,
    OU_Price     MONEY NOT NULL DEFAULT 0
);
CREATE INDEX IX_D_Draft_OU ON D_Draft_OU (HDraft_ID);
)sql";

} // namespace

// H_Draft has to stay ahead of the three tables that reference it in the text: PostgreSQL refuses
// a REFERENCES to a table that does not exist yet. Item codes, warehouse codes and OU_Id carry no
// such reference, so an unknown code is stored without complaint and the writer has to check it
// first. RowID of D_Draft has neither a default nor IDENTITY and must be supplied with the insert,
// unlike that of D_Draft_OU. The last two initialisers leave out a seed and a limit to one engine,
// so this one text serves both PostgreSQL and SQLite.
void registerItemDetailsTables()
{
    // After the temporary invoice store (72) and its totals (73).
    engine::schemas().add({u"item-details"_s,
                           engine::DatabaseKind::Year,
                           74,
                           QString::fromUtf8(kItemDetailsTables),
                           {},
                           std::nullopt});
    // MFF_MasterCode is indexed but not unique, so an item may have several formulas and a reader
    // must choose among them. The names in these lists are plain strings: a table renamed in the
    // SQL text has to be renamed here too.
    engine::schemas().classifyTables(engine::TableClass::Definitions, {u"ManfFormula"_s});
    // A row here records one production with its number and dates, hence the class, although
    // Formula_ID points at a definition. Id_ManF is unique where it is set, while several rows may
    // leave it NULL.
    engine::schemas().classifyTables(engine::TableClass::Documents, {u"ManFKala"_s});
    // Header and children share one class because the children cannot stand without their header:
    // a row whose D_Id or HDraft_ID has no H_Draft row breaks the foreign key. A further child
    // table belongs in this list as well.
    engine::schemas().classifyTables(engine::TableClass::Documents,
                                     {u"H_Draft"_s, u"H_PreFactor"_s, u"D_Draft"_s, u"D_Draft_OU"_s});
}

} // namespace server::invoices
