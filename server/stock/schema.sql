-- Issued goods documents and the stock they move, in the year database.
--
-- Invoices (H_FO/D_FO sales, H_KH/D_KH purchases, H_BFO/D_BFO sales returns, H_BKH/D_BKH purchase
-- returns) each have a warehouse note (H_Ghabz: Type_ghabz 0 receipt, 1 issue) whose lines (D_Resid,
-- D_Havaleh) keep the RowID of the invoice line they carry, and of the temporary line before it: the
-- RowIDs come from the one line counter of the temporary store (server/invoices/InvoiceIds.h). Only the
-- stock service (StockMovement.h) writes notes and moves stock; the note lines are the movements, each
-- with the value it moved, and Kala_Arzesh keeps every item's moving average over all warehouses.

CREATE TABLE H_Ghabz (
    Id_Ghabz      BIGINT NOT NULL,
    NuGhabz       BIGINT NOT NULL,
    Type_ghabz    INT NOT NULL,
    GH_Kind       INT NOT NULL,
    GH_Date       SDATE NOT NULL,
    HG_ShDate     SDATE,
    Items         INT NOT NULL DEFAULT 0,
    SenderName    NVARCHAR(35),
    ReceiverName  NVARCHAR(35),
    Note          NVARCHAR(150),
    Taraf_AccCode VARCHAR(20),
    ErsalKamel    CHAR(1) NOT NULL DEFAULT 'N',
    ShiperId      INT,
    IdLinkNumber  REAL,
    -- Ours: who wrote it and when.
    Creator_User  VARCHAR(20),
    GH_Time       DATETIME,
    CONSTRAINT PK_H_Ghabz PRIMARY KEY (Id_Ghabz),
    CHECK (Type_ghabz IN (0, 1)),
    CHECK (ErsalKamel IN ('Y', 'N'))
);
-- Receipts and issues share one counter, so a number names one note.
CREATE UNIQUE INDEX IX_H_Ghabz_Nu ON H_Ghabz (NuGhabz);
CREATE INDEX IX_H_Ghabz_Kind ON H_Ghabz (Type_ghabz, NuGhabz);
CREATE INDEX IX_H_Ghabz_Date ON H_Ghabz (GH_Date);

-- Note lines. Arzesh is the value the line moved (money), Unit_Cost that value per unit; Cost_Basis how it
-- was valued: 'P' at its own price (purchases, the opening stock), 'A' at the moving average (sales,
-- returns, issues by hand), 'T' a transfer between warehouses (the average stays).
CREATE TABLE D_Resid (
    RowID      BIGINT NOT NULL,
    Id_Resid   BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    K_Kind     CHAR(1) NOT NULL DEFAULT 'F',
    A_Code     VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code     VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1     REAL NOT NULL,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Desc     NVARCHAR(250),
    Unit_Cost  MONEY NOT NULL DEFAULT 0,
    Arzesh     MONEY NOT NULL DEFAULT 0,
    Cost_Basis CHAR(1) NOT NULL DEFAULT 'A',
    CONSTRAINT PK_D_Resid PRIMARY KEY (RowID),
    CHECK (Cost_Basis IN ('P', 'A', 'T'))
);
CREATE INDEX IX_D_Resid_Note ON D_Resid (Id_Resid);
CREATE INDEX IX_D_Resid_Stock ON D_Resid (A_Code, K_Code);
CREATE INDEX IX_D_Resid_Kala ON D_Resid (K_Code, Id_Resid);

CREATE TABLE D_Havaleh (
    RowID      BIGINT NOT NULL,
    Id_Havaleh BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    K_Kind     CHAR(1) NOT NULL DEFAULT 'F',
    A_Code     VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code     VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1     REAL NOT NULL,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Desc     NVARCHAR(250),
    Unit_Cost  MONEY NOT NULL DEFAULT 0,
    Arzesh     MONEY NOT NULL DEFAULT 0,
    Cost_Basis CHAR(1) NOT NULL DEFAULT 'A',
    CONSTRAINT PK_D_Havaleh PRIMARY KEY (RowID),
    CHECK (Cost_Basis IN ('P', 'A', 'T'))
);
CREATE INDEX IX_D_Havaleh_Note ON D_Havaleh (Id_Havaleh);
CREATE INDEX IX_D_Havaleh_Stock ON D_Havaleh (A_Code, K_Code);
CREATE INDEX IX_D_Havaleh_Kala ON D_Havaleh (K_Code, Id_Havaleh);

-- Stock below the item: per warehouse and item, by model, by colour of a model, by batch, by serial
-- number (Mojodi 1 while the serial is in the warehouse, 0 once it has left).
CREATE TABLE Model_Inventory (
    A_Code VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    M_Code VARCHAR(10) NOT NULL,
    Mojodi REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code)
);
CREATE INDEX IX_Model_Inventory_Kala ON Model_Inventory (K_Code, M_Code);

CREATE TABLE Color_Model_Inventory (
    A_Code VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    M_Code VARCHAR(10) NOT NULL,
    C_Code VARCHAR(10) NOT NULL,
    Mojodi REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Color_Model_Inventory PRIMARY KEY (A_Code, K_Code, M_Code, C_Code)
);
CREATE INDEX IX_Color_Model_Inventory_Model ON Color_Model_Inventory (M_Code, C_Code);

CREATE TABLE Exp_Inventory (
    A_Code      VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code      VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    BatchNo     NVARCHAR(50) NOT NULL,
    Manu_Date   DATETIME,
    Manu_Shdate SDATE,
    Exp_Date    DATETIME,
    Exp_ShDate  SDATE,
    Mojodi      REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Exp_Inventory PRIMARY KEY (A_Code, K_Code, BatchNo)
);
CREATE INDEX IX_Exp_Inventory_Batch ON Exp_Inventory (K_Code, BatchNo);

CREATE TABLE S_Inventory (
    A_Code   VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code   VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    SerialNu NVARCHAR(50) NOT NULL,
    Mojodi   REAL NOT NULL DEFAULT 0,
    BWar     SDATE,
    EWar     SDATE,
    CONSTRAINT PK_S_Inventory PRIMARY KEY (A_Code, K_Code, SerialNu)
);
CREATE INDEX IX_S_Inventory_Serial ON S_Inventory (SerialNu);
CREATE INDEX IX_S_Inventory_Kala ON S_Inventory (K_Code, SerialNu);

-- Saved variant rows of note lines: the note (ID_Resid / ID_Havaleh, the Id_Ghabz) and its line
-- (Resid_RowID / Havaleh_RowID); a colour row names its model row (MResid_RowID / MHavaleh_RowID). Their
-- ids come from the counters of their temporary twins. Each references its line and model by an index of
-- its own: a removed line or model row is looked up there, not by a scan of the table.
CREATE TABLE M_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      VARCHAR(5) NOT NULL,
    K_Code      VARCHAR(15) NOT NULL,
    M_Code      VARCHAR(10) NOT NULL,
    Qty         REAL NOT NULL,
    CONSTRAINT PK_M_Resid PRIMARY KEY (RowID)
);
CREATE INDEX IX_M_Resid_Line ON M_Resid (ID_Resid, Resid_RowID);
CREATE INDEX IX_M_Resid_Model ON M_Resid (M_Code);
CREATE INDEX IX_M_Resid_Row ON M_Resid (Resid_RowID);

CREATE TABLE C_Resid (
    RowID        BIGINT NOT NULL,
    MResid_RowID BIGINT NOT NULL REFERENCES M_Resid (RowID),
    ID_Resid     BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID  BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code       VARCHAR(5) NOT NULL,
    K_Code       VARCHAR(15) NOT NULL,
    M_Code       VARCHAR(10) NOT NULL,
    C_Code       VARCHAR(10) NOT NULL,
    Qty          REAL NOT NULL,
    CONSTRAINT PK_C_Resid PRIMARY KEY (RowID)
);
CREATE INDEX IX_C_Resid_Line ON C_Resid (ID_Resid, Resid_RowID);
CREATE INDEX IX_C_Resid_Color ON C_Resid (C_Code);
CREATE INDEX IX_C_Resid_Row ON C_Resid (Resid_RowID);
CREATE INDEX IX_C_Resid_Model ON C_Resid (MResid_RowID);

CREATE TABLE Exp_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      VARCHAR(5) NOT NULL,
    K_Code      VARCHAR(15) NOT NULL,
    BatchNo     NVARCHAR(50) NOT NULL,
    Manu_Date   DATETIME,
    Manu_ShDate SDATE,
    Exp_Date    DATETIME,
    Exp_ShDate  SDATE,
    Qty         REAL NOT NULL,
    Exp_Note    NVARCHAR(250),
    CONSTRAINT PK_Exp_Resid PRIMARY KEY (RowID)
);
CREATE INDEX IX_Exp_Resid_Line ON Exp_Resid (ID_Resid, Resid_RowID);
CREATE INDEX IX_Exp_Resid_Batch ON Exp_Resid (BatchNo);
CREATE INDEX IX_Exp_Resid_Row ON Exp_Resid (Resid_RowID);

CREATE TABLE S_Resid (
    RowID       BIGINT NOT NULL,
    ID_Resid    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Resid_RowID BIGINT NOT NULL REFERENCES D_Resid (RowID),
    A_Code      VARCHAR(5) NOT NULL,
    K_Code      VARCHAR(15) NOT NULL,
    SerialNu    NVARCHAR(50) NOT NULL,
    BWar        SDATE,
    EWar        SDATE,
    CONSTRAINT PK_S_Resid PRIMARY KEY (RowID)
);
CREATE INDEX IX_S_Resid_Line ON S_Resid (ID_Resid, Resid_RowID);
CREATE INDEX IX_S_Resid_Serial ON S_Resid (SerialNu);
CREATE INDEX IX_S_Resid_Row ON S_Resid (Resid_RowID);

CREATE TABLE M_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        VARCHAR(5) NOT NULL,
    K_Code        VARCHAR(15) NOT NULL,
    M_Code        VARCHAR(10) NOT NULL,
    Qty           REAL NOT NULL,
    CONSTRAINT PK_M_Havaleh PRIMARY KEY (RowID)
);
CREATE INDEX IX_M_Havaleh_Line ON M_Havaleh (ID_Havaleh, Havaleh_RowID);
CREATE INDEX IX_M_Havaleh_Model ON M_Havaleh (M_Code);
CREATE INDEX IX_M_Havaleh_Row ON M_Havaleh (Havaleh_RowID);

CREATE TABLE C_Havaleh (
    RowID          BIGINT NOT NULL,
    MHavaleh_RowID BIGINT NOT NULL REFERENCES M_Havaleh (RowID),
    ID_Havaleh     BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID  BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code         VARCHAR(5) NOT NULL,
    K_Code         VARCHAR(15) NOT NULL,
    M_Code         VARCHAR(10) NOT NULL,
    C_Code         VARCHAR(10) NOT NULL,
    Qty            REAL NOT NULL,
    CONSTRAINT PK_C_Havaleh PRIMARY KEY (RowID)
);
CREATE INDEX IX_C_Havaleh_Line ON C_Havaleh (ID_Havaleh, Havaleh_RowID);
CREATE INDEX IX_C_Havaleh_Color ON C_Havaleh (C_Code);
CREATE INDEX IX_C_Havaleh_Row ON C_Havaleh (Havaleh_RowID);
CREATE INDEX IX_C_Havaleh_Model ON C_Havaleh (MHavaleh_RowID);

CREATE TABLE Exp_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        VARCHAR(5) NOT NULL,
    K_Code        VARCHAR(15) NOT NULL,
    BatchNo       NVARCHAR(50) NOT NULL,
    Manu_Date     DATETIME,
    Manu_ShDate   SDATE,
    Exp_Date      DATETIME,
    Exp_ShDate    SDATE,
    Qty           REAL NOT NULL,
    Exp_Note      NVARCHAR(250),
    CONSTRAINT PK_Exp_Havaleh PRIMARY KEY (RowID)
);
CREATE INDEX IX_Exp_Havaleh_Line ON Exp_Havaleh (ID_Havaleh, Havaleh_RowID);
CREATE INDEX IX_Exp_Havaleh_Batch ON Exp_Havaleh (BatchNo);
CREATE INDEX IX_Exp_Havaleh_Row ON Exp_Havaleh (Havaleh_RowID);

CREATE TABLE S_Havaleh (
    RowID         BIGINT NOT NULL,
    ID_Havaleh    BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Havaleh_RowID BIGINT NOT NULL REFERENCES D_Havaleh (RowID),
    A_Code        VARCHAR(5) NOT NULL,
    K_Code        VARCHAR(15) NOT NULL,
    SerialNu      NVARCHAR(50) NOT NULL,
    BWar          SDATE,
    EWar          SDATE,
    CONSTRAINT PK_S_Havaleh PRIMARY KEY (RowID)
);
CREATE INDEX IX_S_Havaleh_Line ON S_Havaleh (ID_Havaleh, Havaleh_RowID);
CREATE INDEX IX_S_Havaleh_Serial ON S_Havaleh (SerialNu);
CREATE INDEX IX_S_Havaleh_Row ON S_Havaleh (Havaleh_RowID);

-- Ours: each item's moving average over all its warehouses. Qty is the stock of every warehouse
-- together, Arzesh its value and Avg_Price the unit value (the last one while the stock is nil).
CREATE TABLE Kala_Arzesh (
    K_Code    VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    Qty       REAL NOT NULL DEFAULT 0,
    Arzesh    MONEY NOT NULL DEFAULT 0,
    Avg_Price MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_Kala_Arzesh PRIMARY KEY (K_Code)
);

-- Sales invoices. Amounts are money; the party is its account (Debit_AccCode); Nu_Havaleh the number of
-- the issue note; Fo_T_ the buyer as typed on the invoice.
CREATE TABLE H_FO (
    Id_FO                 BIGINT NOT NULL,
    NuFO                  BIGINT NOT NULL,
    FO_Date               SDATE NOT NULL,
    FO_Time               DATETIME,
    Debit_AccCode         VARCHAR(20),
    SumPrice              MONEY NOT NULL DEFAULT 0,
    SumTakhfif            MONEY NOT NULL DEFAULT 0,
    UnTakhfif             MONEY NOT NULL DEFAULT 0,
    Tot_Ka                MONEY NOT NULL DEFAULT 0,
    Tot_Af                MONEY NOT NULL DEFAULT 0,
    Sum_Tax               MONEY NOT NULL DEFAULT 0,
    Sum_Profit            MONEY NOT NULL DEFAULT 0,
    Sum_Karmozd           MONEY NOT NULL DEFAULT 0,
    Tot_Price             MONEY NOT NULL DEFAULT 0,
    Pr_Haz_Haml_FO        MONEY NOT NULL DEFAULT 0,
    Acc_Tarafe_H_FO       VARCHAR(20),
    Divided_Kind_Haz_Haml FLAG NOT NULL DEFAULT 0,
    Note                  NVARCHAR(250),
    FO_Desc               TEXT,
    S_A_Num               BIGINT,
    ExC_Code              VARCHAR(5),
    IdLinkNumber          REAL,
    Nu_Money              BIGINT,
    HowMoney              INT,
    Nu_Havaleh            BIGINT,
    Usance                SDATE,
    Fo_T_Name             NVARCHAR(100),
    Fo_T_Tel1             VARCHAR(30),
    Fo_T_Addr             NVARCHAR(250),
    ShiperId              INT,
    PCode_MarketMan       VARCHAR(20),
    MarketManPrice        MONEY NOT NULL DEFAULT 0,
    MarketManDesc         NVARCHAR(250),
    Fo_PrintNU            INT NOT NULL DEFAULT 0,
    Creator_User          VARCHAR(20),
    CONSTRAINT PK_H_FO PRIMARY KEY (Id_FO)
);
CREATE UNIQUE INDEX IX_H_FO_Nu ON H_FO (NuFO);
CREATE INDEX IX_H_FO_Date ON H_FO (FO_Date);
CREATE INDEX IX_H_FO_Acc ON H_FO (Debit_AccCode);
CREATE INDEX IX_H_FO_Link ON H_FO (IdLinkNumber);

-- K_Kind 'F' an item line, 'A' or 'G' an award line; Sum_FO the line's gross; Unit_Cost its cost of sale.
CREATE TABLE D_FO (
    RowID         BIGINT NOT NULL,
    Id_FO         BIGINT NOT NULL REFERENCES H_FO (Id_FO),
    K_Kind        CHAR(1) NOT NULL DEFAULT 'F',
    A_Code        VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_FO      MONEY NOT NULL DEFAULT 0,
    Price_Takhfif MONEY NOT NULL DEFAULT 0,
    Sum_FO        MONEY NOT NULL DEFAULT 0,
    Tax           MONEY NOT NULL DEFAULT 0,
    Duty          MONEY NOT NULL DEFAULT 0,
    K_Profit      MONEY NOT NULL DEFAULT 0,
    Hazineh       MONEY NOT NULL DEFAULT 0,
    Ctrl_Flag     FLAG NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    KAward_PId    BIGINT,
    Unit_Cost     MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_FO PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_FO_Head ON D_FO (Id_FO);
CREATE INDEX IX_D_FO_Stock ON D_FO (A_Code, K_Code);
CREATE INDEX IX_D_FO_Kala ON D_FO (K_Code, Id_FO);

-- Purchase invoices: the party is Credit_AccCode, the receipt note Nu_Resid; Oz_IDR the head office's
-- id of a received purchase.
CREATE TABLE H_KH (
    Id_KH                 BIGINT NOT NULL,
    NuKH                  BIGINT NOT NULL,
    KH_Date               SDATE NOT NULL,
    KH_Time               DATETIME,
    Credit_AccCode        VARCHAR(20),
    SumPrice              MONEY NOT NULL DEFAULT 0,
    SumTakhfif            MONEY NOT NULL DEFAULT 0,
    UnTakhfif             MONEY NOT NULL DEFAULT 0,
    Tot_Ka                MONEY NOT NULL DEFAULT 0,
    Tot_Af                MONEY NOT NULL DEFAULT 0,
    Sum_Tax               MONEY NOT NULL DEFAULT 0,
    Tot_Price             MONEY NOT NULL DEFAULT 0,
    Pr_Haz_Haml_KH        MONEY NOT NULL DEFAULT 0,
    Acc_Tarafe_H_KH       VARCHAR(20),
    Divided_Kind_Haz_Haml FLAG NOT NULL DEFAULT 0,
    Note                  NVARCHAR(250),
    KH_Desc               TEXT,
    S_A_Num               BIGINT,
    ExC_Code              VARCHAR(5),
    IdLinkNumber          REAL,
    Nu_Money              BIGINT,
    Nu_Resid              BIGINT,
    Oz_IDR                BIGINT,
    Kh_PrintNU            INT NOT NULL DEFAULT 0,
    Creator_User          VARCHAR(20),
    CONSTRAINT PK_H_KH PRIMARY KEY (Id_KH)
);
CREATE UNIQUE INDEX IX_H_KH_Nu ON H_KH (NuKH);
CREATE INDEX IX_H_KH_Date ON H_KH (KH_Date);
CREATE INDEX IX_H_KH_Acc ON H_KH (Credit_AccCode);
CREATE INDEX IX_H_KH_Link ON H_KH (IdLinkNumber);

CREATE TABLE D_KH (
    RowID         BIGINT NOT NULL,
    Id_KH         BIGINT NOT NULL REFERENCES H_KH (Id_KH),
    K_Kind        CHAR(1) NOT NULL DEFAULT 'F',
    A_Code        VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_KH      MONEY NOT NULL DEFAULT 0,
    Price_Takhfif MONEY NOT NULL DEFAULT 0,
    Sum_KH        MONEY NOT NULL DEFAULT 0,
    Tax           MONEY NOT NULL DEFAULT 0,
    Duty          MONEY NOT NULL DEFAULT 0,
    Hazineh       MONEY NOT NULL DEFAULT 0,
    Ctrl_Flag     FLAG NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_KH PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_KH_Head ON D_KH (Id_KH);
CREATE INDEX IX_D_KH_Stock ON D_KH (A_Code, K_Code);
CREATE INDEX IX_D_KH_Kala ON D_KH (K_Code, Id_KH);

-- Sales returns: the party is Credit_AccCode, the receipt note Nu_Resid; Is_Waste marks goods returned
-- as waste.
CREATE INDEX IX_H_FO_MarketMan ON H_FO (PCode_MarketMan);

CREATE TABLE H_BFO (
    Id_BFO         BIGINT NOT NULL,
    NuBFO          BIGINT NOT NULL,
    BFO_Date       SDATE NOT NULL,
    BFO_Time       DATETIME,
    Credit_AccCode VARCHAR(20),
    SumPrice       MONEY NOT NULL DEFAULT 0,
    SumTakhfif     MONEY NOT NULL DEFAULT 0,
    UnTakhfif      MONEY NOT NULL DEFAULT 0,
    Tot_Ka         MONEY NOT NULL DEFAULT 0,
    Tot_Af         MONEY NOT NULL DEFAULT 0,
    Sum_Tax        MONEY NOT NULL DEFAULT 0,
    Tot_Price      MONEY NOT NULL DEFAULT 0,
    Note           NVARCHAR(250),
    BFO_Desc       TEXT,
    S_A_Num        BIGINT,
    ExC_Code       VARCHAR(5),
    IdLinkNumber   REAL,
    Nu_Money       BIGINT,
    Nu_Resid       BIGINT,
    Is_Waste       FLAG NOT NULL DEFAULT 0,
    BFo_PrintNU    INT NOT NULL DEFAULT 0,
    Creator_User   VARCHAR(20),
    -- The marketer's commission of the sale returned, as the commission view reads it.
    PCode_MarketMan VARCHAR(20),
    MarketManPrice MONEY NOT NULL DEFAULT 0,
    MarketManDesc  NVARCHAR(250),
    CONSTRAINT PK_H_BFO PRIMARY KEY (Id_BFO)
);
CREATE UNIQUE INDEX IX_H_BFO_Nu ON H_BFO (NuBFO);
CREATE INDEX IX_H_BFO_Date ON H_BFO (BFO_Date);
CREATE INDEX IX_H_BFO_MarketMan ON H_BFO (PCode_MarketMan);
CREATE INDEX IX_H_BFO_Acc ON H_BFO (Credit_AccCode);
CREATE INDEX IX_H_BFO_Link ON H_BFO (IdLinkNumber);

CREATE TABLE D_BFO (
    RowID         BIGINT NOT NULL,
    Id_BFO        BIGINT NOT NULL REFERENCES H_BFO (Id_BFO),
    K_Kind        CHAR(1) NOT NULL DEFAULT 'F',
    A_Code        VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_BFO     MONEY NOT NULL DEFAULT 0,
    Price_Takhfif MONEY NOT NULL DEFAULT 0,
    Sum_BFO       MONEY NOT NULL DEFAULT 0,
    Tax           MONEY NOT NULL DEFAULT 0,
    Duty          MONEY NOT NULL DEFAULT 0,
    Hazineh       MONEY NOT NULL DEFAULT 0,
    Ctrl_Flag     FLAG NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_BFO PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_BFO_Head ON D_BFO (Id_BFO);
CREATE INDEX IX_D_BFO_Stock ON D_BFO (A_Code, K_Code);
CREATE INDEX IX_D_BFO_Kala ON D_BFO (K_Code, Id_BFO);

-- Purchase returns: the party is Debit_AccCode, the issue note Nu_Havaleh; Oz_IDH the head office's id.
CREATE TABLE H_BKH (
    Id_BKH        BIGINT NOT NULL,
    NuBKH         BIGINT NOT NULL,
    BKH_Date      SDATE NOT NULL,
    BKH_Time      DATETIME,
    Debit_AccCode VARCHAR(20),
    SumPrice      MONEY NOT NULL DEFAULT 0,
    SumTakhfif    MONEY NOT NULL DEFAULT 0,
    UnTakhfif     MONEY NOT NULL DEFAULT 0,
    Tot_Ka        MONEY NOT NULL DEFAULT 0,
    Tot_Af        MONEY NOT NULL DEFAULT 0,
    Sum_Tax       MONEY NOT NULL DEFAULT 0,
    Tot_Price     MONEY NOT NULL DEFAULT 0,
    Note          NVARCHAR(250),
    BKH_Desc      TEXT,
    S_A_Num       BIGINT,
    ExC_Code      VARCHAR(5),
    IdLinkNumber  REAL,
    Nu_Money      BIGINT,
    Nu_Havaleh    BIGINT,
    Oz_IDH        BIGINT,
    BKH_PrintNU   INT NOT NULL DEFAULT 0,
    Creator_User  VARCHAR(20),
    CONSTRAINT PK_H_BKH PRIMARY KEY (Id_BKH)
);
CREATE UNIQUE INDEX IX_H_BKH_Nu ON H_BKH (NuBKH);
CREATE INDEX IX_H_BKH_Date ON H_BKH (BKH_Date);
CREATE INDEX IX_H_BKH_Acc ON H_BKH (Debit_AccCode);
CREATE INDEX IX_H_BKH_Link ON H_BKH (IdLinkNumber);

CREATE TABLE D_BKH (
    RowID         BIGINT NOT NULL,
    Id_BKH        BIGINT NOT NULL REFERENCES H_BKH (Id_BKH),
    K_Kind        CHAR(1) NOT NULL DEFAULT 'F',
    A_Code        VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code        VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_BKH     MONEY NOT NULL DEFAULT 0,
    Price_Takhfif MONEY NOT NULL DEFAULT 0,
    Sum_BKH       MONEY NOT NULL DEFAULT 0,
    Tax           MONEY NOT NULL DEFAULT 0,
    Duty          MONEY NOT NULL DEFAULT 0,
    Hazineh       MONEY NOT NULL DEFAULT 0,
    Ctrl_Flag     FLAG NOT NULL DEFAULT 0,
    K_Width       REAL NOT NULL DEFAULT 0,
    K_Height      REAL NOT NULL DEFAULT 0,
    K_Num         REAL NOT NULL DEFAULT 0,
    K_Weight      REAL NOT NULL DEFAULT 0,
    Unit_Cost     MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_BKH PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_BKH_Head ON D_BKH (Id_BKH);
CREATE INDEX IX_D_BKH_Stock ON D_BKH (A_Code, K_Code);
CREATE INDEX IX_D_BKH_Kala ON D_BKH (K_Code, Id_BKH);

-- The additions and deductions of issued invoices, by the invoice's link number (F_LinkID). A counter
-- sale's points discount keeps its redemption method and the points it spent (NPointID, SUsedPoint).
CREATE TABLE D_OU_F (
    RowID        BIGINT NOT NULL,
    F_LinkID     REAL NOT NULL,
    OU_Id        BIGINT NOT NULL,
    OU_Price     MONEY NOT NULL DEFAULT 0,
    OU_SanadDesc NVARCHAR(250),
    OU_DefKind   INT,
    OU_DefValue  MONEY NOT NULL DEFAULT 0,
    OU_Kind      INT,
    NPointID     BIGINT,
    SUsedPoint   REAL,
    CONSTRAINT PK_D_OU_F PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_OU_F_Link ON D_OU_F (F_LinkID);
CREATE INDEX IX_D_OU_F_OU ON D_OU_F (OU_Id);

-- Ours: the dispatch loads of issued note lines (the issued twin of TmpGhabzErsal).
CREATE TABLE GhabzErsal (
    RowID      BIGINT NOT NULL,
    Id_Ghabz   BIGINT NOT NULL REFERENCES H_Ghabz (Id_Ghabz),
    Line_RowID BIGINT NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    K_Qty1     REAL NOT NULL DEFAULT 0,
    HDate      SDATE,
    DriverName NVARCHAR(100),
    CarName    NVARCHAR(100),
    CarNu      NVARCHAR(30),
    Note       NVARCHAR(250),
    Baskoll_Nu NVARCHAR(30),
    Extra1     NVARCHAR(100),
    Extra2     NVARCHAR(100),
    Extra3     NVARCHAR(100),
    CONSTRAINT PK_GhabzErsal PRIMARY KEY (RowID)
);
CREATE INDEX IX_GhabzErsal_Line ON GhabzErsal (Id_Ghabz, Line_RowID);

-- Models ("طرح") of goods and colours of models. A model belongs to one maker; names are unique per
-- maker, since a model created from a document line is found again by its name and maker. Codes are
-- made by New_Model / New_Color under a counter lock.
CREATE TABLE Model (
    M_Code     VARCHAR(10) NOT NULL,
    M_Name     NVARCHAR(50) NOT NULL,
    M_Desc     NVARCHAR(250),
    Maker_Code VARCHAR(8) NOT NULL REFERENCES Sazandeh (M_Code),
    Has_Color  FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Model PRIMARY KEY (M_Code)
);
CREATE UNIQUE INDEX IX_Model ON Model (Maker_Code, M_Name);

CREATE TABLE Color (
    C_Code VARCHAR(10) NOT NULL,
    C_Name NVARCHAR(50) NOT NULL,
    C_Desc NVARCHAR(250),
    CONSTRAINT PK_Color PRIMARY KEY (C_Code)
);
CREATE UNIQUE INDEX IX_Color ON Color (C_Name);

-- One chosen row per key of a temporary line: choosing a model or colour again edits its row.
CREATE UNIQUE INDEX IX_Tmp_Model_Key ON Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code);
CREATE UNIQUE INDEX IX_Tmp_Color_Key ON Tmp_Color (TmpHeader_Id, A_Code, K_Code, M_Code, Model_RowId, C_Code);

-- Counted models and colours of a stock-taking line (the tag ST_Id and its line D_ST_RowID). A colour
-- names its counted model row (M_ST_RowID), 0 until that row exists. RowID is the identity of the insert
-- itself, so a colour is never attached to a row another connection inserted meanwhile.
CREATE TABLE M_StockTaking (
    RowID      IDENTITY,
    ST_Id      BIGINT NOT NULL,
    D_ST_RowID BIGINT NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    M_Code     VARCHAR(10) NOT NULL,
    Qty        REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_M_StockTaking ON M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code);

CREATE TABLE C_StockTaking (
    RowID      IDENTITY,
    ST_Id      BIGINT NOT NULL,
    M_ST_RowID BIGINT NOT NULL DEFAULT 0,
    A_Code     VARCHAR(5) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    M_Code     VARCHAR(10) NOT NULL,
    C_Code     VARCHAR(10) NOT NULL,
    Qty        REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_C_StockTaking ON C_StockTaking (ST_Id, A_Code, K_Code, M_Code, M_ST_RowID, C_Code);

-- A serial number is in stock in one warehouse at most, and chosen once per temporary document and item;
-- a batch number once per line.
CREATE UNIQUE INDEX IX_S_Inventory_InStock ON S_Inventory (SerialNu) WHERE Mojodi > 0;
CREATE UNIQUE INDEX IX_Tmp_Serial_Key ON Tmp_Serial (TmpHeader_id, K_Code, SerialNu);
CREATE UNIQUE INDEX IX_Tmp_Exp_Key ON Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo);

-- Counted serial numbers and batches of a stock-taking line (the tag ST_Id and its line D_ST_RowID).
CREATE TABLE S_StockTaking (
    RowID      IDENTITY,
    ST_Id      BIGINT NOT NULL,
    D_ST_RowID BIGINT NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    SerialNu   NVARCHAR(50) NOT NULL,
    BWar       SDATE,
    EWar       SDATE
);
CREATE UNIQUE INDEX IX_S_StockTaking ON S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu);

CREATE TABLE Exp_StockTaking (
    RowId       IDENTITY,
    ST_Id       BIGINT NOT NULL,
    D_ST_RowID  BIGINT NOT NULL,
    A_Code      VARCHAR(5) NOT NULL,
    K_Code      VARCHAR(15) NOT NULL,
    BatchNo     NVARCHAR(50) NOT NULL,
    Manu_Date   DATETIME,
    Manu_Shdate SDATE,
    Exp_Date    DATETIME,
    Exp_ShDate  SDATE,
    Qty         REAL NOT NULL DEFAULT 0,
    Exp_Note    NVARCHAR(250)
);
CREATE UNIQUE INDEX IX_Exp_StockTaking ON Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo);
-- Lines of the warehouse exit documents: a sale (ID_FO, its header id) taken out under exit document
-- AeD_HID. Read by the invoice editor; written by the exit documents' forms.
CREATE TABLE AnbarExit_D (
    AeD_ID  IDENTITY,
    AeD_HID BIGINT NOT NULL,
    ID_FO   BIGINT NOT NULL
);
CREATE INDEX IX_AnbarExit_D_FO ON AnbarExit_D (ID_FO);
-- Ours: a stock transfer between two warehouses, an issue note from the source (GH_Kind 6) and a receipt
-- note into the destination (GH_Kind 6) written together; removed together by Del_TransAnbar.
CREATE TABLE TransAnbar (
    T_Id         BIGINT NOT NULL,
    Ha_Nu        BIGINT NOT NULL,
    Ha_Id        BIGINT NOT NULL,
    Re_Nu        BIGINT NOT NULL,
    Re_Id        BIGINT NOT NULL,
    S_ACode      VARCHAR(5) NOT NULL,
    D_ACode      VARCHAR(5) NOT NULL,
    T_SabtDate   SDATE NOT NULL,
    T_Note       NVARCHAR(150),
    Creator_User VARCHAR(20),
    CONSTRAINT PK_TransAnbar PRIMARY KEY (T_Id),
    CHECK (S_ACode <> D_ACode)
);
CREATE UNIQUE INDEX IX_TransAnbar_Ha ON TransAnbar (Ha_Nu);
CREATE UNIQUE INDEX IX_TransAnbar_Re ON TransAnbar (Re_Nu);
-- Stock-taking tags: one warehouse counted under a numbered tag. Finished is the outlet's closing of the
-- count; the verdict columns are written once, when the head office's answer is recorded (and with an
-- accepted count, the numbers of the shortage and surplus invoices booked for it).
CREATE TABLE H_StockTaking (
    ST_ID              BIGINT NOT NULL,
    ST_Num             INT NOT NULL,
    BeginDate          DATETIME,
    Stock_ACode        VARCHAR(5) NOT NULL,
    WareHouseman1      NVARCHAR(50),
    WareHouseman2      NVARCHAR(50),
    Finished           FLAG NOT NULL DEFAULT 0,
    FinishDate         DATETIME,
    FDate              SDATE,
    SndToOz            FLAG NOT NULL DEFAULT 0,
    SndToOzDate        DATETIME,
    GetResultDateAzCnt DATETIME,
    CntResultKind      VARCHAR(2),
    CntResultDesc      NVARCHAR(500),
    CntAmountOfAdd     MONEY,
    CntAmountOfKas     MONEY,
    NuFactorAdd        BIGINT,
    NuFactorMiss       BIGINT,
    SumOfAdd           MONEY,
    SumOfMissing       MONEY,
    NuSanad            BIGINT,
    Creator_User       INT,
    CONSTRAINT PK_H_StockTaking PRIMARY KEY (ST_ID)
);
CREATE UNIQUE INDEX IX_H_StockTaking_Num ON H_StockTaking (ST_Num);

-- A tag's lines, one per item of the warehouse: the system stock when filled or last refreshed, the count
-- (null until counted) and the valuation of the difference.
CREATE TABLE D_StockTaking (
    RowID      IDENTITY,
    ST_ID      BIGINT NOT NULL,
    A_Code     VARCHAR(5) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    RealMojodi REAL NOT NULL DEFAULT 0,
    Count1     REAL,
    Count2     REAL,
    Difrrence  REAL,
    DifKind    CHAR(1),
    K_Arzesh   MONEY,
    DiffPrice  MONEY
);
CREATE UNIQUE INDEX IX_D_StockTaking_Kala ON D_StockTaking (ST_ID, K_Code);
