-- The temporary invoice store of the year database. Invoices, counter sales, corrections, notes and
-- production are built here before an issuing procedure turns them into documents.
--
-- Keys: a header's Id comes from the counter of every temporary header that owns sub-rows or additions
-- (InvoiceIds.h), so TmpFOU.H_Id and the sub-rows' TmpHeader_id never name two documents. A line's
-- RowID and every sub-row's id come from the counters the issued lines share: an issued line keeps its
-- temporary RowID, and no reseed is ever needed. The totals of a header are the database's (triggers,
-- InvoiceTotals.h); a deleted header takes its lines and sub-rows with it.

CREATE TABLE TmpHFactor (
    Id                    BIGINT NOT NULL,
    NuFactor              BIGINT,
    Items                 INT NOT NULL DEFAULT 0,
    Sum_Price             MONEY NOT NULL DEFAULT 0,
    Sum_Takhfif           MONEY NOT NULL DEFAULT 0,
    Un_Takhfif            MONEY NOT NULL DEFAULT 0,
    Tot_Takhfif           MONEY NOT NULL DEFAULT 0,
    Tot_Price             MONEY NOT NULL DEFAULT 0,
    Sum_Tax               MONEY NOT NULL DEFAULT 0,
    Sum_Profit            MONEY NOT NULL DEFAULT 0,
    Sum_Kahandeh          MONEY NOT NULL DEFAULT 0,
    Sum_Afzayandeh        MONEY NOT NULL DEFAULT 0,
    Sum_Karmozd           MONEY NOT NULL DEFAULT 0,
    Pr_Haz_Haml           MONEY NOT NULL DEFAULT 0,
    Divided_Kind_Haz_Haml INT NOT NULL DEFAULT 0,
    Tarikh_faktor         SDATE,
    TmpH_Time             DATETIME,
    Note                  NVARCHAR(250),
    TDesc                 TEXT,
    NuMoney               BIGINT,
    NuGhabz               BIGINT,
    S_A_Num               BIGINT,
    Recive_Name           NVARCHAR(100),
    Trans_Name            NVARCHAR(100),
    Usance                SDATE,
    RefNu                 NVARCHAR(50),
    RefNote               NVARCHAR(250),
    RefShDate             SDATE,
    TaxRef                NVARCHAR(50),
    Number_bar            NVARCHAR(50),
    MarketManPrice        MONEY NOT NULL DEFAULT 0,
    PCode_MarketMan       VARCHAR(20),
    MarketManDesc         NVARCHAR(250),
    PCode_Messenger       VARCHAR(20),
    AccCode_HazFactor     VARCHAR(20),
    ExC_Code              VARCHAR(5),
    Ch_Code               VARCHAR(20),
    Chr_Code              VARCHAR(20),
    -- Ours: who started it, and the connection (session id) that holds it open; NULL when none does.
    Creator_User          VARCHAR(20),
    Creator_Session       INT,
    Holder_Session        INT,
    CONSTRAINT PK_TmpHFactor PRIMARY KEY (Id)
);
CREATE INDEX IX_TmpHFactor_Date ON TmpHFactor (Tarikh_faktor);
CREATE INDEX IX_TmpHFactor_MarketMan ON TmpHFactor (PCode_MarketMan);
CREATE INDEX IX_TmpHFactor_Messenger ON TmpHFactor (PCode_Messenger);

-- Headers whose totals a set-based write of many lines computes once, at its end, instead of once per line
-- (the lines' insert trigger skips them). A row lives only inside the writing transaction.
CREATE TABLE TmpTotalsDeferred (
    Id BIGINT NOT NULL,
    CONSTRAINT PK_TmpTotalsDeferred PRIMARY KEY (Id)
);

-- K_Kind 'F' an item line, 'A' an award line (outside the payable). Sum_Price is the line's gross, kept
-- by the database from K_Qty1 and Price.
CREATE TABLE TmpDFactor (
    RowID      BIGINT NOT NULL,
    Id         BIGINT NOT NULL REFERENCES TmpHFactor (Id) ON DELETE CASCADE,
    K_Kind     CHAR(1) NOT NULL DEFAULT 'F',
    A_Code     VARCHAR(10) NOT NULL,
    K_Code     VARCHAR(15) NOT NULL,
    K_Desc     NVARCHAR(250),
    K_Qty1     REAL NOT NULL DEFAULT 0,
    K_Qty2     REAL NOT NULL DEFAULT 0,
    Price      MONEY NOT NULL DEFAULT 0,
    Takhfif    MONEY NOT NULL DEFAULT 0,
    Sum_Price  MONEY NOT NULL DEFAULT 0,
    K_Profit   MONEY NOT NULL DEFAULT 0,
    K_Tax      MONEY NOT NULL DEFAULT 0,
    K_Duty     MONEY NOT NULL DEFAULT 0,
    Hazineh    MONEY NOT NULL DEFAULT 0,
    CtrMojodi  FLAG NOT NULL DEFAULT 0,
    K_Width    REAL NOT NULL DEFAULT 0,
    K_Height   REAL NOT NULL DEFAULT 0,
    K_Num      REAL NOT NULL DEFAULT 0,
    K_Weight   REAL NOT NULL DEFAULT 0,
    KAward_PId BIGINT,
    CONSTRAINT PK_TmpDFactor PRIMARY KEY (RowID),
    CHECK (K_Kind IN ('F', 'A'))
);
CREATE INDEX IX_TmpDFactor_Id ON TmpDFactor (Id, K_Kind);
CREATE INDEX IX_TmpDFactor_Item ON TmpDFactor (Id, A_Code, K_Code);

-- Variant sub-rows of temporary lines: TmpDetail_RowId is 0 until the line exists and the store attaches
-- them; a colour belongs to its model row (Model_RowId).
CREATE TABLE Tmp_Model (
    AutoId          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          VARCHAR(10) NOT NULL,
    K_Code          VARCHAR(15) NOT NULL,
    M_Code          VARCHAR(10) NOT NULL,
    Qty             REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Model PRIMARY KEY (AutoId)
);
CREATE INDEX IX_Tmp_Model ON Tmp_Model (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId);

CREATE TABLE Tmp_Color (
    RowId        BIGINT NOT NULL,
    Model_RowId  BIGINT NOT NULL DEFAULT 0,
    TmpHeader_Id BIGINT NOT NULL,
    A_Code       VARCHAR(10) NOT NULL,
    K_Code       VARCHAR(15) NOT NULL,
    M_Code       VARCHAR(10) NOT NULL,
    C_Code       VARCHAR(10) NOT NULL,
    Qty          REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Color PRIMARY KEY (RowId)
);
CREATE INDEX IX_Tmp_Color ON Tmp_Color (TmpHeader_Id, Model_RowId);

-- At most one row per line and batch number.
CREATE TABLE Tmp_Exp (
    AutoId          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          VARCHAR(10) NOT NULL,
    K_Code          VARCHAR(15) NOT NULL,
    BatchNo         NVARCHAR(50) NOT NULL,
    Manu_Date       DATETIME,
    Manu_Shdate     SDATE,
    Exp_Date        DATETIME,
    Exp_ShDate      SDATE,
    Qty             REAL NOT NULL DEFAULT 0,
    Exp_Note        NVARCHAR(250),
    CONSTRAINT PK_Tmp_Exp PRIMARY KEY (AutoId)
);
CREATE INDEX IX_Tmp_Exp ON Tmp_Exp (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId);

-- A serial number stands at most once in a line.
CREATE TABLE Tmp_Serial (
    AutoID          BIGINT NOT NULL,
    TmpHeader_id    BIGINT NOT NULL,
    TmpDetail_RowId BIGINT NOT NULL DEFAULT 0,
    A_Code          VARCHAR(10) NOT NULL,
    K_Code          VARCHAR(15) NOT NULL,
    SerialNu        NVARCHAR(50) NOT NULL,
    BWar            SDATE,
    EWar            SDATE,
    CONSTRAINT PK_Tmp_Serial PRIMARY KEY (AutoID)
);
CREATE INDEX IX_Tmp_Serial ON Tmp_Serial (TmpHeader_id, A_Code, K_Code, TmpDetail_RowId);

-- Dispatch loads of a line being entered.
CREATE TABLE TmpGhabzErsal (
    AutoID          BIGINT NOT NULL,
    TmpHeader_ID    BIGINT NOT NULL,
    TmpDetail_RowID BIGINT NOT NULL DEFAULT 0,
    A_Code          VARCHAR(10) NOT NULL,
    K_Code          VARCHAR(15) NOT NULL,
    K_Qty1          REAL NOT NULL DEFAULT 0,
    HDate           DATETIME,
    DriverName      NVARCHAR(100),
    CarName         NVARCHAR(100),
    CarNu           NVARCHAR(50),
    Note            NVARCHAR(250),
    Baskoll_Nu      NVARCHAR(50),
    Extra1          NVARCHAR(100),
    Extra2          NVARCHAR(100),
    Extra3          NVARCHAR(250),
    CONSTRAINT PK_TmpGhabzErsal PRIMARY KEY (AutoID)
);
CREATE INDEX IX_TmpGhabzErsal ON TmpGhabzErsal (TmpHeader_ID, A_Code, K_Code, TmpDetail_RowID);

-- The additions and deductions chosen for a temporary document. The counter-sale payment fills the
-- OU_Def*, OU_Kind, NPointID and SUsedPoint columns when it writes rows itself.
CREATE TABLE TmpFOU (
    RowID        IDENTITY,
    H_Id         BIGINT NOT NULL,
    OU_Id        BIGINT NOT NULL, -- kept from deletion by Del_OU's usage check, as every table naming OU_Id
    OU_Price     MONEY NOT NULL DEFAULT 0,
    OU_SanadDesc NVARCHAR(250) NOT NULL,
    OU_DefKind   INT,
    OU_DefValue  MONEY,
    OU_Kind      FLAG,
    NPointID     BIGINT,
    SUsedPoint   REAL
);
-- The same item with the same description once per document.
CREATE UNIQUE INDEX IX_TmpFOU_1 ON TmpFOU (H_Id, OU_Id, OU_SanadDesc);

-- Commission rows of a temporary invoice, one per representative.
CREATE TABLE TmpFKarmozd (
    RowID       IDENTITY,
    H_Id        BIGINT NOT NULL,
    V_Code      VARCHAR(20) NOT NULL,
    V_AgreeID   BIGINT,
    K_Price     MONEY NOT NULL DEFAULT 0,
    K_SanadDesc NVARCHAR(250),
    ShapeOfSabt VARCHAR(1) -- the registration kind, F for a representative wage
);
CREATE UNIQUE INDEX IX_TmpFKarmozd_Unique ON TmpFKarmozd (H_Id, V_Code);

