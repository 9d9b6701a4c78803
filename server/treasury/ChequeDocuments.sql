-- Status-change documents of cheques: the temporary document a form builds (TmpHCsc, one line per cheque in
-- TmpDCsc), the issued document (H_Csc, D_Csc: the row each line superseded and the row it made) and the
-- bounced cheques handed back to their first payer (CheqeReturns). The header totals of a temporary
-- document are the server's: every procedure that changes its lines writes them again.
CREATE TABLE TmpHCsc (
    Id_Csc    IDENTITY,
    KindofTmp INT NOT NULL DEFAULT 4,
    TypeTemp  INT NOT NULL DEFAULT 1,
    CscKind   INT,
    Nu_Csc    BIGINT,
    Csc_Items INT NOT NULL DEFAULT 0,
    SumPrice  MONEY NOT NULL DEFAULT 0,
    CscDate   DATETIME,
    CscDesc   NVARCHAR(250)
);

CREATE TABLE TmpDCsc (
    TmpDCsc_ID   IDENTITY,
    CscID        BIGINT NOT NULL REFERENCES TmpHCsc (Id_Csc) ON DELETE CASCADE,
    ch_AutoId    BIGINT NOT NULL,
    New_Status   INT NOT NULL,
    Ch_DtAccCode VARCHAR(20),
    ch_CSC_Note  NVARCHAR(250),
    CscCostPrice MONEY,
    CscCostDesc  NVARCHAR(250),
    CscCostAcc   VARCHAR(20)
);
-- A second action picked for a cheque replaces its line: one line per cheque and document.
CREATE UNIQUE INDEX IX_TmpDCsc_Cheqe ON TmpDCsc (CscID, ch_AutoId);

CREATE TABLE H_Csc (
    Id_Csc     IDENTITY,
    Nu_Csc     BIGINT NOT NULL,
    CscKind    INT NOT NULL,
    Csc_Date   DATETIME,
    Csc_ShDate SDATE,
    CscDesc    NVARCHAR(250),
    SumPrice   MONEY NOT NULL DEFAULT 0,
    Csc_Items  INT NOT NULL DEFAULT 0,
    S_A_NUM    BIGINT,
    IdLinkNumber BIGINT,
    User_Code  INT,
    CHECK (Nu_Csc > 0)
);
CREATE UNIQUE INDEX IX_H_Csc_Nu ON H_Csc (Nu_Csc);

CREATE TABLE D_Csc (
    D_CscID      IDENTITY,
    CscId        BIGINT NOT NULL REFERENCES H_Csc (Id_Csc) ON DELETE CASCADE,
    Ch_OldAutoId BIGINT NOT NULL,
    Ch_NewAutoId BIGINT NOT NULL,
    New_Status   INT NOT NULL,
    Ch_DtAccCode VARCHAR(20),
    Ch_CSC_Note  NVARCHAR(250)
);
CREATE INDEX IX_D_Csc_Doc ON D_Csc (CscId);
CREATE INDEX IX_D_Csc_New ON D_Csc (Ch_NewAutoId);
CREATE INDEX IX_D_Csc_Old ON D_Csc (Ch_OldAutoId);

CREATE TABLE CheqeReturns (
    ChR_RowID            IDENTITY,
    Ch_AutoID            BIGINT NOT NULL,
    ChR_Place            CHAR(1) NOT NULL DEFAULT 'C',
    ChR_Status           INT NOT NULL DEFAULT 0,
    ChR_ChangeStatusDate SDATE,
    ChR_GetMoneyLinkID   BIGINT NOT NULL DEFAULT 0,
    ChR_Desc             NVARCHAR(250),
    ChR_CscId            BIGINT
);
CREATE INDEX IX_CheqeReturns_Cheqe ON CheqeReturns (Ch_AutoID);
CREATE INDEX IX_CheqeReturns_Place ON CheqeReturns (ChR_Place, ChR_Status);
