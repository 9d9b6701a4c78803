-- Goods, warehouses and stock rows of the year database.
--
-- Codes: a group is two digits, a section its group's two digits and three more, an item code
-- "GG-SSS-NNNNNNNN" (15 characters). The item code, barcode, technical code, user code and the secondary
-- codes share one name space across items; the unique indexes below hold each role, the procedures that
-- write codes hold the roles against each other (server/goods/KalaProcedures.h).

-- The two-level tree of groups (level 1) and sections (level 2). A group's GI_PCode is '0', so that the
-- name index also keeps group names apart (a NULL would let duplicates through).
CREATE TABLE GI_Kala (
    AutoID     IDENTITY,
    GI_Code    VARCHAR(5) NOT NULL,
    GI_Name    NVARCHAR(50) NOT NULL,
    GI_PCode   NVARCHAR(5) NOT NULL DEFAULT '0',
    GI_Lvl     INT NOT NULL,
    ReadOnly   FLAG NOT NULL DEFAULT 0,
    GI_User    NVARCHAR(100), -- who made the row; "User" is a reserved word on PostgreSQL
    Tarikh     DATETIME,
    GI_Pic     BLOB,
    GI_PicType VARCHAR(3),
    CHECK ((GI_Lvl = 1 AND length(GI_Code) = 2 AND GI_PCode = '0')
        OR (GI_Lvl = 2 AND length(GI_Code) = 5 AND substr(GI_Code, 1, 2) = GI_PCode)),
    CHECK (GI_PicType IS NULL OR GI_PicType IN ('jpg', 'png', 'gif', 'bmp'))
);
CREATE UNIQUE INDEX PK_GI_Kala ON GI_Kala (GI_Code);
CREATE UNIQUE INDEX IX_GI_Kala ON GI_Kala (GI_PCode, GI_Name);

-- Manufacturers; the eight-digit code opens the barcodes proposed for their goods.
CREATE TABLE Sazandeh (
    Sz_ID      IDENTITY,
    M_Code     VARCHAR(8) NOT NULL,
    SZ_Name    NVARCHAR(50) NOT NULL,
    SZ_B_Name  NVARCHAR(80),
    sz_Pic     BLOB,
    sz_PicType VARCHAR(3),
    CHECK (length(M_Code) = 8),
    CHECK (sz_PicType IS NULL OR sz_PicType IN ('jpg', 'png', 'gif', 'bmp'))
);
CREATE UNIQUE INDEX IX_Sazandeh ON Sazandeh (SZ_Name);
CREATE UNIQUE INDEX IX_MCode ON Sazandeh (M_Code);

-- Units of measure. PointFlag: quantities in the unit may have decimals; the goods whose main unit it is
-- then take decimals too (New_Kala and Edit_Unit keep that).
CREATE TABLE Unit1 (
    U_Code1    INT NOT NULL,
    Name       NVARCHAR(50) NOT NULL,
    PointFlag  FLAG NOT NULL DEFAULT 0,
    Tax_UnitID VARCHAR(20),
    CONSTRAINT PK_Unit1 PRIMARY KEY (U_Code1)
);
CREATE UNIQUE INDEX IX_Unit1 ON Unit1 (Name);

-- The values of the five goods properties; what each property means depends on the business kind.
CREATE TABLE Kala_Prop1 (KPr1_ID IDENTITY, KPr_Name NVARCHAR(50) NOT NULL, KPr_Desc NVARCHAR(50));
CREATE TABLE Kala_Prop2 (KPr2_ID IDENTITY, KPr_Name NVARCHAR(50) NOT NULL, KPr_Desc NVARCHAR(50));
CREATE TABLE Kala_Prop3 (KPr3_ID IDENTITY, KPr_Name NVARCHAR(50) NOT NULL, KPr_Desc NVARCHAR(50));
CREATE TABLE Kala_Prop4 (KPr4_ID IDENTITY, KPr_Name NVARCHAR(50) NOT NULL, KPr_Desc NVARCHAR(50));
CREATE TABLE Kala_Prop5 (KPr5_ID IDENTITY, KPr_Name NVARCHAR(50) NOT NULL, KPr_Desc NVARCHAR(50));

-- One row per goods item. Prices and the weight are money (ten-thousandths); quantities, ratios and
-- rates are real numbers. The references keep an item from naming a section, maker, unit or property
-- value that does not exist, and keep those from being deleted while an item names them.
CREATE TABLE KalaId (
    K_Code                   VARCHAR(15) NOT NULL,
    K_Name1                  NVARCHAR(120) NOT NULL,
    K_Name2                  NVARCHAR(120),
    K_Desc                   VARCHAR(255),
    K_GI                     VARCHAR(5) NOT NULL REFERENCES GI_Kala (GI_Code),
    M_Code                   VARCHAR(8) REFERENCES Sazandeh (M_Code),
    Barcode                  VARCHAR(30),
    K_CodeFani               VARCHAR(30),
    K_CodeUser               VARCHAR(30),
    K_CodeKala_Moshabeh      VARCHAR(30),
    U_Code1                  INT NOT NULL REFERENCES Unit1 (U_Code1),
    U_Code2                  INT REFERENCES Unit1 (U_Code1),
    K_NuInBox                REAL NOT NULL DEFAULT 0,
    R_Unit1_2                REAL NOT NULL DEFAULT 0,
    Point_Flag               FLAG NOT NULL DEFAULT 0,
    CtrMojodi                FLAG NOT NULL DEFAULT 0,
    Exp_Flag                 FLAG NOT NULL DEFAULT 0,
    Model_Flag               FLAG NOT NULL DEFAULT 0,
    Serial_flag              FLAG NOT NULL DEFAULT 0,
    Make_Flag                FLAG NOT NULL DEFAULT 0,
    Color_Flag               FLAG NOT NULL DEFAULT 0,
    Active                   FLAG NOT NULL DEFAULT 1,
    VisibilityOnFactorSearch FLAG NOT NULL DEFAULT 1,
    K_PrKH                   MONEY NOT NULL DEFAULT 0,
    K_PrFo                   MONEY NOT NULL DEFAULT 0,
    K_PrRe                   MONEY NOT NULL DEFAULT 0,
    P_Fo2                    MONEY NOT NULL DEFAULT 0,
    P_Fo3                    MONEY NOT NULL DEFAULT 0,
    P_Fo4                    MONEY NOT NULL DEFAULT 0,
    P_Fo5                    MONEY NOT NULL DEFAULT 0,
    Price2Percent            REAL NOT NULL DEFAULT 0,
    HasTax                   FLAG NOT NULL DEFAULT 0,
    TaxRate                  REAL NOT NULL DEFAULT 0,
    DutyRate                 REAL NOT NULL DEFAULT 0,
    K_Type                   VARCHAR(2) NOT NULL DEFAULT 'GO',
    K_ProviderKind           VARCHAR(1) NOT NULL DEFAULT 'I',
    K_ProviderCode           INT,
    K_PropID1                INT REFERENCES Kala_Prop1 (KPr1_ID),
    K_PropID2                INT REFERENCES Kala_Prop2 (KPr2_ID),
    K_PropID3                INT REFERENCES Kala_Prop3 (KPr3_ID),
    K_PropID4                INT REFERENCES Kala_Prop4 (KPr4_ID),
    K_PropID5                INT REFERENCES Kala_Prop5 (KPr5_ID),
    K_Thickness              REAL,
    K_HasDimension           INT NOT NULL DEFAULT 0,
    K_SalePeriod             INT NOT NULL DEFAULT 0,
    K_Weight                 MONEY NOT NULL DEFAULT 0,
    Karmozd_Per              REAL NOT NULL DEFAULT 0,
    K_WebView                FLAG NOT NULL DEFAULT 0,
    K_Note                   TEXT,
    K_Class                  VARCHAR(1),
    K_TaxCode                VARCHAR(20),
    K_TaxName                NVARCHAR(250),
    All_Inventory            REAL NOT NULL DEFAULT 0,
    FixInventory             REAL NOT NULL DEFAULT 0,
    RealInventory            REAL NOT NULL DEFAULT 0,
    Q_BYM                    REAL NOT NULL DEFAULT 0,
    Q_KH                     REAL NOT NULL DEFAULT 0,
    Q_BFO                    REAL NOT NULL DEFAULT 0,
    Q_FO                     REAL NOT NULL DEFAULT 0,
    Q_BKH                    REAL NOT NULL DEFAULT 0,
    Q_ManF_R                 REAL NOT NULL DEFAULT 0,
    Q_ManF_H                 REAL NOT NULL DEFAULT 0,
    K_NuInPack               REAL,
    K_MetrInPack             REAL,
    K_WebRate                REAL,
    K_WebState               VARCHAR(20),
    CONSTRAINT PK_KalaId PRIMARY KEY (K_Code),
    -- Records received from the head office may spell the kind in another letter case ("Go").
    CHECK (upper(K_Type) IN ('GO', 'PR', 'MA', 'SE', 'EG')),
    CHECK ((K_ProviderKind = 'I' AND K_ProviderCode IS NULL) OR (K_ProviderKind = 'E' AND K_Type = 'EG')),
    -- Without a package unit there is no content and no ratio; a package unit holds something.
    CHECK ((U_Code2 IS NULL AND K_NuInBox = 0 AND R_Unit1_2 = 0) OR (U_Code2 IS NOT NULL AND K_NuInBox > 0)),
    CHECK (HasTax = 1 OR (TaxRate = 0 AND DutyRate = 0)),
    CHECK (TaxRate BETWEEN 0 AND 100 AND DutyRate BETWEEN 0 AND 100 AND Karmozd_Per BETWEEN 0 AND 100),
    CHECK (K_Class IS NULL OR K_Class IN ('P', 'S'))
);
CREATE UNIQUE INDEX IX_KalaId ON KalaId (K_Name1);
CREATE UNIQUE INDEX IX_KalaId_1 ON KalaId (Barcode);
CREATE UNIQUE INDEX IX_KalaId_CodeFani ON KalaId (K_CodeFani);
CREATE UNIQUE INDEX IX_KalaId_CodeUser ON KalaId (K_CodeUser);
CREATE INDEX IX_KalaId_GI ON KalaId (K_GI);
CREATE INDEX IX_KalaId_Maker ON KalaId (M_Code);
CREATE INDEX IX_KalaId_Unit1 ON KalaId (U_Code1);

-- Secondary codes: a code serves one item.
CREATE TABLE KalaOCode (
    K_Code  VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_OCode VARCHAR(30) NOT NULL,
    CONSTRAINT PK_KalaOCode PRIMARY KEY (K_OCode)
);
CREATE INDEX IX_KalaOCode_Kala ON KalaOCode (K_Code);

-- The picture of an item and what the web shop shows of it: a description and a small, a medium and a
-- large picture, each with its type; K_WDate is when the web details were last saved.
CREATE TABLE Kala_WebProp (
    K_Code         VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Pic          BLOB,
    K__PicImgType  VARCHAR(3),
    K_WDesc        TEXT,
    K_SPic         BLOB,
    K_SPic_ImgType VARCHAR(3),
    K_MPic         BLOB,
    K_MPic_ImgType VARCHAR(3),
    K_LPic         BLOB,
    K_LPic_ImgType VARCHAR(3),
    K_WDate        DATETIME,
    CONSTRAINT PK_Kala_WebProp PRIMARY KEY (K_Code),
    CHECK (K__PicImgType IS NULL OR K__PicImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_SPic_ImgType IS NULL OR K_SPic_ImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_MPic_ImgType IS NULL OR K_MPic_ImgType IN ('jpg', 'png', 'gif', 'bmp')),
    CHECK (K_LPic_ImgType IS NULL OR K_LPic_ImgType IN ('jpg', 'png', 'gif', 'bmp'))
);

-- Every code an item answers to, one row per role: the lookup behind FnFindKala and the proposals.
CREATE VIEW KalaCodes AS
    SELECT K_Code AS Code, K_Code, 'AC' AS Role FROM KalaId
    UNION ALL SELECT Barcode, K_Code, 'BC' FROM KalaId WHERE Barcode IS NOT NULL
    UNION ALL SELECT K_CodeFani, K_Code, 'FC' FROM KalaId WHERE K_CodeFani IS NOT NULL
    UNION ALL SELECT K_CodeUser, K_Code, 'UC' FROM KalaId WHERE K_CodeUser IS NOT NULL
    UNION ALL SELECT K_OCode, K_Code, 'OC' FROM KalaOCode;

-- Warehouses. Codes are three digits so that the lists' text comparison with '900' orders them; codes
-- from 900 up belong to the system's own warehouses, which no list offers.
CREATE TABLE AnbarId (
    A_Code     VARCHAR(5) NOT NULL,
    A_Name     NVARCHAR(50) NOT NULL,
    CtrlMojodi FLAG NOT NULL DEFAULT 0,
    M_PCode    VARCHAR(6) REFERENCES Personnel (P_Code),
    CONSTRAINT PK_AnbarId PRIMARY KEY (A_Code)
);
CREATE UNIQUE INDEX IX_AnbarId ON AnbarId (A_Name);

-- Sections (AP_Under NULL) and shelves (AP_Under = the section) of a warehouse.
CREATE TABLE AnbarPart (
    AP_ID       IDENTITY,
    A_Code      VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    AP_Name     NVARCHAR(50) NOT NULL,
    AP_Under    BIGINT REFERENCES AnbarPart (AP_ID),
    AP_HasChild FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_AnbarPart ON AnbarPart (A_Code, AP_Name);
CREATE INDEX IX_AnbarPart_Under ON AnbarPart (AP_Under);

-- The goods held in each warehouse: an item is bought, sold or counted in a warehouse only once its row
-- exists. Mojodi is the current stock; BYearMojodi and BYearArzesh the opening stock and its unit value;
-- the L_P_ prices the last purchase, sale and counter-sale prices there.
CREATE TABLE Inventory (
    A_Code       VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code       VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    Mojodi       REAL NOT NULL DEFAULT 0,
    L_P_Kharid   MONEY NOT NULL DEFAULT 0,
    L_P_Forosh   MONEY NOT NULL DEFAULT 0,
    L_P_Omdeh    MONEY NOT NULL DEFAULT 0,
    AP_ID        BIGINT REFERENCES AnbarPart (AP_ID),
    Kala_Min     REAL NOT NULL DEFAULT 0,
    Kala_Max     REAL NOT NULL DEFAULT 0,
    Saghf_Forosh REAL NOT NULL DEFAULT 0,
    BYearMojodi  REAL NOT NULL DEFAULT 0,
    BYearArzesh  MONEY NOT NULL DEFAULT 0,
    Arzesh_FIFO  MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_Inventory PRIMARY KEY (A_Code, K_Code)
);
CREATE INDEX IX_Inventory_Kala ON Inventory (K_Code);

-- Part items of a master item: one unit of the master makes SectorRate units of the part item. The
-- warehouse codes and the master's rate are kept for the goods conversion that reads the links.
CREATE TABLE KalaSector (
    MasterCode  VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    SectorCode  VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    SectorRate  REAL NOT NULL,
    ChangeKind  VARCHAR(2) NOT NULL DEFAULT 'SE',
    MasterACode VARCHAR(5),
    SectorACode VARCHAR(5),
    MasterRate  REAL NOT NULL DEFAULT 1,
    -- The formula a production row ("TO") belongs to.
    MFFormulaID INT,
    CONSTRAINT PK_KalaSector PRIMARY KEY (MasterCode, SectorCode)
);
CREATE INDEX IX_KalaSector_Sector ON KalaSector (SectorCode);

-- Pairs of a single sale price and the consumer price that belongs to it, for goods sold at several prices.
CREATE TABLE KalaPrices (
    KP_ID         IDENTITY,
    K_Code        VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code) ON DELETE CASCADE,
    K_PriceFO     MONEY,
    K_PriceMasraf MONEY
);
CREATE INDEX IX_KalaPrices_Kala ON KalaPrices (K_Code);

-- Price-change history: one header per change event (a price writer's call), one line per item and price
-- kind whose price the event changed. Written in the writer's transaction when the company keeps price
-- history; Chk_Staus "N" until a manager approves the change ("A"), which is never taken back.
CREATE TABLE PHistory_H (
    PrH_ID    IDENTITY,
    PrH_User  VARCHAR(20),
    PrH_Date  SDATE NOT NULL,
    PrH_Time  VARCHAR(8),
    Chk_Staus VARCHAR(1) NOT NULL DEFAULT 'N',
    Chk_Date  SDATE,
    Chk_Time  VARCHAR(8),
    Chk_User  VARCHAR(20),
    CHECK (Chk_Staus IN ('A', 'N'))
);
CREATE INDEX IX_PHistory_H_Date ON PHistory_H (PrH_Date);
CREATE TABLE PHistory_D (
    phd_rID IDENTITY,
    ph_ID   BIGINT NOT NULL REFERENCES PHistory_H (PrH_ID) ON DELETE CASCADE,
    K_Code  VARCHAR(15) NOT NULL,
    OldPr   MONEY,
    NewPr   MONEY,
    PrKind  VARCHAR(2) NOT NULL,
    CHECK (PrKind IN ('KH', 'FO', 'RE', 'F2', 'F3', 'F4', 'F5'))
);
CREATE INDEX IX_PHistory_D_Head ON PHistory_D (ph_ID);
CREATE INDEX IX_PHistory_D_Kala ON PHistory_D (K_Code);
