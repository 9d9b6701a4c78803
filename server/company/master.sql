-- The companies of the installation, their fiscal years (one database each), the active company and
-- each company's active, first and last year.
CREATE TABLE Company (
    Co_Id           IDENTITY,
    Co_Name         VARCHAR(70) NOT NULL,
    Co_DbName       VARCHAR(10),
    Co_Manager      VARCHAR(50),
    Co_TaxCode      VARCHAR(20),
    Co_NCode        VARCHAR(20),
    Co_PostalCode   VARCHAR(20),
    Co_ProvinceName VARCHAR(50),
    Co_RegionName   VARCHAR(50),
    Co_CityNAme     VARCHAR(50),
    Co_Tel1         VARCHAR(30),
    Co_Tel2         VARCHAR(30),
    Co_Fax          VARCHAR(30),
    Co_Add1         VARCHAR(250),
    Co_www          VARCHAR(100),
    Co_Email        VARCHAR(100),
    Co_Desc         VARCHAR(250),
    Co_DDesc1       TEXT,
    Co_DDesc2       TEXT,
    Co_Logo         BLOB,
    -- An outlet company's databases admit only the outlet and POS-station editions.
    IsOutletInApp   FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Company_Name ON Company (Co_Name);

CREATE TABLE Years (
    Year_Id          IDENTITY,
    Co_Id            INT NOT NULL,
    Year_Name        VARCHAR(50),
    Year_Desc        VARCHAR(250),
    Year_Sall        INT,
    Year_BeginDate   DATETIME,
    Year_LastDate    DATETIME,
    Year_DbNAme      VARCHAR(50) NOT NULL,
    -- The year created from this one by the year closing; null while there is none.
    Next_Year_Id     INT,
    -- Closing state, in the order of the active year's close flags.
    Create_Next_Year FLAG NOT NULL DEFAULT 0,
    Trans_Kala       FLAG NOT NULL DEFAULT 0,
    Trans_Cheqe      FLAG NOT NULL DEFAULT 0,
    Close_TmpAcc     FLAG NOT NULL DEFAULT 0,
    Close_PerAcc     FLAG NOT NULL DEFAULT 0,
    Trans_Hesab      FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Years_DbName ON Years (Year_DbNAme);
CREATE INDEX IX_Years_Co_Id ON Years (Co_Id);

-- One row: the company the installation works on.
CREATE TABLE Active_Co (
    Co_Id INT NOT NULL,
    CONSTRAINT PK_Active_Co PRIMARY KEY (Co_Id)
);

-- Per company: the year it works on (A_Year), its first year (F_Year) and its last year (L_Year).
CREATE TABLE Active_Year (
    Co_Id  INT NOT NULL,
    A_Year INT,
    F_Year INT,
    L_Year INT,
    CONSTRAINT PK_Active_Year PRIMARY KEY (Co_Id)
);

-- Update scripts: one version row per company and database version text (`VerID` is the version's
-- digits read as one number, so companies share it), and the scripts recorded as run under it: on the
-- master database, and on a company's fiscal-year databases.
CREATE TABLE Version (
    VerID        INT NOT NULL,
    Co_Id        INT NOT NULL,
    Ver_Code     VARCHAR(20) NOT NULL,
    LastVXScript INT,
    LastDbScript INT,
    CONSTRAINT PK_Version PRIMARY KEY (Co_Id, Ver_Code)
);

CREATE TABLE VX_Script (
    VerID   INT NOT NULL,
    Sc_ID   INT NOT NULL,
    Sc_Code VARCHAR(20) NOT NULL,
    CONSTRAINT PK_VX_Script PRIMARY KEY (Sc_ID)
);
CREATE UNIQUE INDEX IX_VX_Script_Code ON VX_Script (VerID, Sc_Code);

CREATE TABLE DB_Script (
    VerID     INT NOT NULL,
    Sc_ID     INT NOT NULL,
    Co_ID     INT NOT NULL,
    Sc_Code   VARCHAR(20) NOT NULL,
    Exec_Date DATETIME,
    CONSTRAINT PK_DB_Script PRIMARY KEY (Sc_ID)
);
CREATE UNIQUE INDEX IX_DB_Script_Code ON DB_Script (VerID, Co_ID, Sc_Code);
