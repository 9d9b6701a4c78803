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

-- What a temporary document became (ours; TmpIssued.h), written by its issue in the issue's own
-- transaction, which also removes the temporary document: a workstation that lost the issue's answer
-- learns from the temporary header's table and id whether it stands and under which numbers. Holder_Session
-- is the session that issued it; Doc_Kind a TmpIssuedKind; Numbers the document's number, a split sale's
-- numbers joined by ",".
CREATE TABLE Tmp_Issued (
    Tmp_Table      VARCHAR(20) NOT NULL,
    Tmp_Id         BIGINT NOT NULL,
    Holder_Session INT,
    Doc_Kind       INT NOT NULL,
    Numbers        VARCHAR(400) NOT NULL,
    Nu_Sanad       BIGINT,
    Nu_Ghabz       BIGINT,
    Nu_Vajh        BIGINT,
    CONSTRAINT PK_Tmp_Issued_Doc PRIMARY KEY (Tmp_Table, Tmp_Id)
);
