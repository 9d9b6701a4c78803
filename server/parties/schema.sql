-- Parties (buyers, sellers and colleagues) of the year database, their detail accounts, groups,
-- regions, the phone book and the tax-service places. Texts typed by users are stored trimmed and an
-- empty text as NULL; the lengths document what the dialogs accept.

-- Party groups: price groups (GG_IsPriceGroup 1, a party's one price group is Guys.G_Group) and the
-- two-level marketing groups and sections (GG_IsPriceGroup 0, GGP_Id the group of a section).
CREATE TABLE Guy_Group (
    GG_Id             INT NOT NULL,
    GG_Name           NVARCHAR(240) NOT NULL,
    GG_Desc           NVARCHAR(240),
    GG_Formula        VARCHAR(2000),
    GG_PFurmula       NVARCHAR(2000),
    GGP_Id            INT NOT NULL DEFAULT 0,
    GG_IsPriceGroup   FLAG NOT NULL DEFAULT 0,
    RndAfterCalcValue FLAG NOT NULL DEFAULT 0,
    RndKind           VARCHAR(1) DEFAULT 'U',
    RndDigit          INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Guy_Group PRIMARY KEY (GG_Id)
);

-- Customer regions, a tree by PGR_Id (0 for a top region).
CREATE TABLE Guy_Region (
    GR_Id            INT NOT NULL,
    GR_Name          NVARCHAR(240) NOT NULL,
    GR_Desc          TEXT,
    PGR_Id           INT NOT NULL DEFAULT 0,
    GR_HaveChild     FLAG NOT NULL DEFAULT 0,
    GR_ManageOfVisit VARCHAR(6),
    GR_Visitor       VARCHAR(6),
    GR_VisitSchID    INT NOT NULL DEFAULT 0,
    GR_VisitPointID  INT,
    CONSTRAINT PK_Guy_Region PRIMARY KEY (GR_Id)
);
CREATE INDEX IX_Guy_Region_Manager ON Guy_Region (GR_ManageOfVisit);

-- Provinces (OstanCode NULL) and their cities (OstanCode the province's CityCode) of the tax service.
CREATE TABLE TaxCity (
    CityCode  INT NOT NULL,
    CityName  NVARCHAR(100) NOT NULL,
    OstanCode INT,
    CONSTRAINT PK_TaxCity PRIMARY KEY (CityCode)
);
CREATE INDEX IX_TaxCity_Ostan ON TaxCity (OstanCode);

-- One row per party. G_RFIDPass and LoyaltySitePass hold only the protected form of the secrets.
CREATE TABLE Guys (
    Guy_Code        VARCHAR(5) NOT NULL,
    G_Name          NVARCHAR(62) NOT NULL,
    G_Kind          INT NOT NULL DEFAULT 0, -- 0 buyer, 1 seller, 2 colleague
    BuyerKind       CHAR(1) NOT NULL DEFAULT 'M', -- M wholesale, S small-lot (buyers only)
    G_Credit        MONEY,
    BYPrice         MONEY NOT NULL DEFAULT 0, -- opening balance
    BYKind          FLAG NOT NULL DEFAULT 0, -- its side: 0 debtor, 1 creditor
    Addr            NVARCHAR(150),
    Tel             VARCHAR(15),
    mobile          VARCHAR(15),
    Fax             VARCHAR(15),
    Postal_Code     VARCHAR(20),
    National_Code   VARCHAR(20),
    Tax_Code        VARCHAR(20),
    Office_Name     NVARCHAR(100),
    Office_Adr      NVARCHAR(250),
    Office_Tel1     VARCHAR(30),
    Office_Tel2     VARCHAR(30),
    Mail            VARCHAR(100),
    Web             VARCHAR(100),
    Note            TEXT,
    Print_Title     NVARCHAR(100),
    G_Group         INT, -- price group
    G_Region        INT,
    PersonelCode    VARCHAR(6),
    GurantName      NVARCHAR(50),
    GurantTel       VARCHAR(30),
    GurantMobile    VARCHAR(30),
    GurantAddr      NVARCHAR(250),
    GurantDesc      TEXT,
    G_RFIDCode      VARCHAR(50), -- loyalty-club membership code
    G_RFIDPass      VARCHAR(255),
    LoyaltySitePass VARCHAR(255),
    LoyaltyScore    INT NOT NULL DEFAULT 0,
    G_SMSNumber     VARCHAR(30),
    RecommenderID   VARCHAR(5),
    Tax_GKind       INT,
    Tax_Skind       INT,
    Tax_OstanCode   INT,
    Tax_CityCode    INT,
    Tax_PreTelCode  VARCHAR(10),
    G_Active        FLAG NOT NULL DEFAULT 1,
    User_id         BIGINT,
    Tarikh          DATETIME,
    G_Ref           VARCHAR(20),
    GRef_OzCode     VARCHAR(20),
    CONSTRAINT PK_Guy PRIMARY KEY (Guy_Code),
    CHECK (BuyerKind IN ('M', 'S'))
);
CREATE UNIQUE INDEX IX_Guys ON Guys (G_Name);
CREATE UNIQUE INDEX IX_G_RFIDCode ON Guys (G_RFIDCode);
CREATE INDEX IX_Guys_mobile ON Guys (mobile);

-- The party's detail accounts; P_Code is the heading the account lies under. An account belongs to one
-- party (it may also be an employee's or a shareholder's).
CREATE TABLE Guys_Acc (
    G_Code   VARCHAR(5) NOT NULL REFERENCES Guys (Guy_Code),
    Acc_Code VARCHAR(20) NOT NULL,
    P_Code   VARCHAR(20),
    Active   FLAG NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IX_Guys_Acc ON Guys_Acc (Acc_Code);
CREATE INDEX IX_Guys_Acc_Guy ON Guys_Acc (G_Code);
CREATE INDEX IX_Guys_PersonelCode ON Guys (PersonelCode);

-- The opening-voucher lines that carry a party's opening balance (its line and the capital line), so
-- that an edit or a deletion takes back exactly those.
CREATE TABLE Guys_OpenLine (
    G_Code   VARCHAR(5) NOT NULL REFERENCES Guys (Guy_Code),
    Sanad_ID BIGINT NOT NULL,
    CONSTRAINT PK_Guys_OpenLine PRIMARY KEY (Sanad_ID)
);
CREATE INDEX IX_Guys_OpenLine_Guy ON Guys_OpenLine (G_Code);

CREATE TABLE Guy_Group_Member (
    GG_ID    INT NOT NULL REFERENCES Guy_Group (GG_Id),
    Guy_Code VARCHAR(5) NOT NULL REFERENCES Guys (Guy_Code),
    CONSTRAINT PK_Guy_Group_Member PRIMARY KEY (GG_ID, Guy_Code)
);
CREATE INDEX IX_Guy_Group_Member_Guy ON Guy_Group_Member (Guy_Code);

-- Parties that may receive an opening balance while they are edited.
CREATE TABLE LinkNewItem (
    G_Code VARCHAR(5) NOT NULL,
    CONSTRAINT PK_LinkNewItem PRIMARY KEY (G_Code)
);

-- The phone book; Guys_Code names the party an entry was copied from.
CREATE TABLE TelePhone (
    AutoID      IDENTITY,
    Guys_Code   VARCHAR(5),
    Name        NVARCHAR(62),
    BierthDate  DATETIME,
    Tel_1       VARCHAR(15),
    Tel_2       VARCHAR(15),
    Mobile      VARCHAR(15),
    Fax         VARCHAR(15),
    Site        VARCHAR(100),
    Mail        VARCHAR(100),
    Company     NVARCHAR(100),
    Title       NVARCHAR(100),
    Job_Title   NVARCHAR(100),
    Tel_Comany  VARCHAR(30),
    Company_Add NVARCHAR(250),
    Tel_Home    VARCHAR(15),
    Home_Add    NVARCHAR(250),
    Note        NVARCHAR(250)
);
CREATE INDEX IX_TelePhone_Guy ON TelePhone (Guys_Code);

-- Shareholders and their detail accounts (P_Code the heading), as the shared-code picker and the
-- counter-party lookups read them.
CREATE TABLE SahamDaran (
    Sh_Code   VARCHAR(6) NOT NULL,
    Sh_Name   NVARCHAR(100) NOT NULL,
    Sh_NCode  VARCHAR(20),
    Sh_Desc   NVARCHAR(250),
    SH_MOBILE VARCHAR(30),
    SH_TEL    VARCHAR(30),
    SH_ADD    NVARCHAR(250),
    CONSTRAINT PK_SahamDaran PRIMARY KEY (Sh_Code)
);

CREATE TABLE Sahamdaran_Acc (
    Sh_Code  VARCHAR(6) NOT NULL REFERENCES SahamDaran (Sh_Code),
    P_Code   VARCHAR(20) NOT NULL,
    Acc_Code VARCHAR(20) NOT NULL,
    CONSTRAINT PK_Sahamdaran_Acc PRIMARY KEY (Sh_Code, Acc_Code)
);
CREATE INDEX IX_Sahamdaran_Acc_Acc ON Sahamdaran_Acc (Acc_Code);
