-- The installed version of a fiscal-year database, and the audit rows every subsystem writes.
CREATE TABLE VerUpdH (
    UpdID       INT NOT NULL,
    AppVer      VARCHAR(20) NOT NULL,
    DBVer       VARCHAR(20),
    LastPatchID INT,
    UpdDate     DATETIME,
    CONSTRAINT PK_VerUpdH PRIMARY KEY (UpdID)
);

CREATE TABLE VerUpdD (
    RID       IDENTITY,
    UpdHID    INT NOT NULL,
    PatchNu   VARCHAR(10),
    PatchDesc VARCHAR(200)
);

CREATE TABLE UsersActivity (
    RowId     IDENTITY,
    Db_UserID INT NOT NULL,
    Ac_Date   SDATE NOT NULL,
    Ac_Time   VARCHAR(8) NOT NULL,
    Ac_Kind   INT NOT NULL,
    Ac_Desc   VARCHAR(200),
    Ref_Nu    VARCHAR(50)
);
CREATE INDEX IX_UsersActivity_Date ON UsersActivity (Ac_Date);

CREATE TABLE Pr_HistoryLog (
    RID     IDENTITY,
    K_Code  VARCHAR(15) NOT NULL,
    UCode   VARCHAR(20),
    Ch_Date SDATE NOT NULL,
    Ch_Time VARCHAR(8) NOT NULL,
    OldPrKh MONEY,
    OldPrFo MONEY,
    OldPrRe MONEY,
    OldPrF2 MONEY,
    OldPrF3 MONEY,
    OldPrF4 MONEY,
    OldPrF5 MONEY
);
CREATE INDEX IX_Pr_HistoryLog_Kala ON Pr_HistoryLog (K_Code);
