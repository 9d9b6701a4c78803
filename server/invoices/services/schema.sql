-- Service items, their groups, issued service invoices and their correction copies (year database).

-- Ks_GCode is made by the server (at most 10000 groups).
CREATE TABLE Ks_Group (
    Ks_GCode INT NOT NULL,
    Ks_GName NVARCHAR(50) NOT NULL,
    CONSTRAINT PK_Ks_Group PRIMARY KEY (Ks_GCode)
);
CREATE UNIQUE INDEX IX_Ks_Group ON Ks_Group (Ks_GName);

-- Ks_Kind '0' a purchase service, '1' a sale service, '2' both. The tax and duty rates are whole
-- percents, 0 while Ks_HasTax is 0.
CREATE TABLE KalaS (
    Ks_Code     VARCHAR(6) NOT NULL,
    Ks_Name     NVARCHAR(52) NOT NULL,
    Ks_GCode    INT NOT NULL REFERENCES Ks_Group (Ks_GCode),
    Ks_UCode    INT NOT NULL REFERENCES Unit1 (U_Code1),
    Ks_Desc     NVARCHAR(52),
    Ks_PrFo     MONEY NOT NULL DEFAULT 0,
    Ks_PrKh     MONEY NOT NULL DEFAULT 0,
    Ks_PKarmozd REAL NOT NULL DEFAULT 0,
    Ks_UserCode VARCHAR(5),
    Ks_Kind     VARCHAR(1) NOT NULL DEFAULT '2',
    Ks_IsActive INT NOT NULL DEFAULT 1,
    Ks_HasTax   INT NOT NULL DEFAULT 0,
    Ks_TaxRate  REAL NOT NULL DEFAULT 0,
    Ks_DutyRate REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_KalaS PRIMARY KEY (Ks_Code),
    CHECK (Ks_Kind IN ('0', '1', '2')),
    CHECK (Ks_PrFo >= 0 AND Ks_PrKh >= 0)
);
CREATE UNIQUE INDEX IX_KalaS ON KalaS (Ks_Name);
CREATE UNIQUE INDEX IX_KalaS_UserCode ON KalaS (Ks_UserCode);

-- An issued service invoice; H_FS_Kind '0' purchase, '1' sale; the number is unique in its kind.
-- The additions and deductions (Tot_Af, Tot_Ka) are read by the reports and stay 0: no form attaches
-- any to a service invoice. Edit_Version (ours) rises with every change, so a correction copy made before
-- another workstation's change is refused on saving.
CREATE TABLE H_FS (
    H_FS_Id            BIGINT NOT NULL,
    H_FS_Nu            BIGINT NOT NULL,
    H_FS_Kind          VARCHAR(1) NOT NULL,
    H_FS_Date          DATETIME NOT NULL,
    H_FS_ShDate        SDATE NOT NULL,
    H_FS_AccTarafHesab VARCHAR(20) NOT NULL,
    H_FS_SumPrice      MONEY NOT NULL DEFAULT 0,
    H_FS_KTakhfif      MONEY NOT NULL DEFAULT 0,
    H_FS_Takhfif       MONEY NOT NULL DEFAULT 0,
    H_FS_Sum_Tax       MONEY NOT NULL DEFAULT 0,
    H_FS_Tot_Af        MONEY NOT NULL DEFAULT 0,
    H_FS_Tot_Ka        MONEY NOT NULL DEFAULT 0,
    H_FS_Note          NVARCHAR(256),
    H_FS_Desc          TEXT,
    H_FS_S_A_Num       BIGINT,
    ExC_Code           VARCHAR(5),
    IdLinkNumber       BIGINT,
    PCode_MarketMan    VARCHAR(20),
    MarketManDesc      NVARCHAR(250),
    MarketManPrice     MONEY NOT NULL DEFAULT 0,
    Creator_User       VARCHAR(20),
    Edit_Version       BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_H_FS PRIMARY KEY (H_FS_Id),
    CHECK (H_FS_Kind IN ('0', '1'))
);
CREATE UNIQUE INDEX IX_H_FS_Nu ON H_FS (H_FS_Kind, H_FS_Nu);
CREATE INDEX IX_H_FS_Link ON H_FS (IdLinkNumber);
CREATE INDEX IX_H_FS_MarketMan ON H_FS (PCode_MarketMan);

-- A line keeps the RowID of its temporary line (the counter every invoice line shares).
CREATE TABLE D_FS (
    De_FS_RowID   BIGINT NOT NULL,
    De_FS_Id      BIGINT NOT NULL REFERENCES H_FS (H_FS_Id),
    De_FS_KsCode  VARCHAR(6) NOT NULL REFERENCES KalaS (Ks_Code),
    De_FS_Note    NVARCHAR(250),
    De_FS_KQty    REAL NOT NULL,
    De_FS_KPrice  MONEY NOT NULL DEFAULT 0,
    De_FS_Takhfif MONEY NOT NULL DEFAULT 0,
    De_FS_Tax     MONEY NOT NULL DEFAULT 0,
    De_FS_Duty    MONEY NOT NULL DEFAULT 0,
    De_FS_Desc    TEXT,
    CONSTRAINT PK_D_FS PRIMARY KEY (De_FS_RowID)
);
CREATE INDEX IX_D_FS_Id ON D_FS (De_FS_Id);

-- The correction copy of an issued service invoice. FS_Id comes from the counter every temporary header
-- shares. The totals are the database's (ServiceTotals.h): FS_Items, FS_SumPrice, FS_KTakhfif and
-- Fs_Sum_Tax from the lines, FS_TotPrice from them and FS_Takhfif. Source_Version is the invoice's
-- Edit_Version when copied; Holder_Session the connection that made it.
CREATE TABLE TmpH_FS (
    FS_Id            BIGINT NOT NULL,
    FS_Nu            BIGINT,
    FS_NuMoney       BIGINT,
    FS_Date          SDATE,
    FS_Items         INT NOT NULL DEFAULT 0,
    FS_Kind          VARCHAR(1) NOT NULL,
    FS_AccTarafHesab VARCHAR(20),
    FS_Note          NVARCHAR(256),
    FS_Desc          TEXT,
    FS_KTakhfif      MONEY NOT NULL DEFAULT 0,
    Fs_Sum_Tax       MONEY NOT NULL DEFAULT 0,
    FS_Takhfif       MONEY NOT NULL DEFAULT 0,
    FS_SumPrice      MONEY NOT NULL DEFAULT 0,
    FS_TotPrice      MONEY NOT NULL DEFAULT 0,
    RefNu            NVARCHAR(30),
    RefNote          NVARCHAR(200),
    RefDate          VARCHAR(10),
    MarketManPrice   MONEY NOT NULL DEFAULT 0,
    MarketManDesc    NVARCHAR(250),
    PCode_MarketMan  VARCHAR(20),
    ExC_Code         VARCHAR(5),
    Source_Version   BIGINT NOT NULL DEFAULT 0,
    Holder_Session   INT,
    CONSTRAINT PK_TmpH_FS PRIMARY KEY (FS_Id)
);

-- Ks_SumPrice is the line's gross (quantity x price truncated to whole rials), kept by the database.
CREATE TABLE TmpD_FS (
    D_FS_RowId  BIGINT NOT NULL,
    D_FS_Id     BIGINT NOT NULL REFERENCES TmpH_FS (FS_Id) ON DELETE CASCADE,
    Ks_Code     VARCHAR(6) NOT NULL,
    Ks_Note     NVARCHAR(250),
    Ks_Qty      REAL NOT NULL DEFAULT 0,
    Ks_Price    MONEY NOT NULL DEFAULT 0,
    Ks_Takhfif  MONEY NOT NULL DEFAULT 0,
    Ks_Tax      MONEY NOT NULL DEFAULT 0,
    Ks_Duty     MONEY NOT NULL DEFAULT 0,
    Ks_SumPrice MONEY NOT NULL DEFAULT 0,
    Ks_Desc     TEXT,
    CONSTRAINT PK_TmpD_FS PRIMARY KEY (D_FS_RowId)
);
CREATE INDEX IX_TmpD_FS_Id ON TmpD_FS (D_FS_Id);
CREATE INDEX IX_TmpH_FS_MarketMan ON TmpH_FS (PCode_MarketMan);
