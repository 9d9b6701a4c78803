-- Issued expense invoices (internal consumption, waste, missing goods) and their lines, in the year
-- database. The number is unique within its kind; two kinds may share one.

CREATE TABLE H_FZ (
    Id_FZ        BIGINT NOT NULL,
    NuFZ         BIGINT NOT NULL,
    Fz_Kind      INT NOT NULL,
    S_A_Num      BIGINT,
    IdLinkNumber BIGINT,
    Acc_Hazineh  VARCHAR(20) NOT NULL,
    ExC_Code     VARCHAR(5),
    SumPrice     MONEY NOT NULL DEFAULT 0,
    FZ_Date      DATETIME NOT NULL,
    FZ_ShDate    SDATE NOT NULL,
    Nu_Havaleh   BIGINT NOT NULL,
    Note         NVARCHAR(250),
    Creator_User VARCHAR(20),
    CONSTRAINT PK_H_FZ PRIMARY KEY (Id_FZ),
    CHECK (Fz_Kind IN (1, 2, 3))
);
CREATE UNIQUE INDEX IX_H_FZ_Nu ON H_FZ (Fz_Kind, NuFZ);
CREATE INDEX IX_H_FZ_Number ON H_FZ (NuFZ);
CREATE INDEX IX_H_FZ_Link ON H_FZ (IdLinkNumber);

-- A line keeps the RowID of its temporary line, which its note line keeps too.
CREATE TABLE D_FZ (
    RowID       BIGINT NOT NULL,
    Id_FZ       BIGINT NOT NULL REFERENCES H_FZ (Id_FZ),
    A_Code      VARCHAR(5) NOT NULL REFERENCES AnbarId (A_Code),
    K_Code      VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty1      REAL NOT NULL,
    K_Qty2      REAL NOT NULL DEFAULT 0,
    R_Unit1_2   REAL NOT NULL DEFAULT 0,
    Price_Vahed MONEY NOT NULL DEFAULT 0,
    Sum_Price   MONEY NOT NULL DEFAULT 0,
    K_Height    REAL NOT NULL DEFAULT 0,
    K_Width     REAL NOT NULL DEFAULT 0,
    K_Num       REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_FZ PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_FZ_Head ON D_FZ (Id_FZ);
CREATE INDEX IX_D_FZ_Stock ON D_FZ (A_Code, K_Code);
CREATE INDEX IX_D_FZ_Kala ON D_FZ (K_Code, Id_FZ);
