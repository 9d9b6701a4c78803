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
    CscDesc   NVARCHAR(250),
    -- The connection that holds the document open: the start-up clean-up spares it while that one lives.
    Holder_Session INT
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

-- Received cheques given to banks for collection. InFlow holds one row each time a cheque is given to a
-- bank: written as '1' by the document that puts it into collection, and given the bank's action ('2'
-- bounced, '3' cleared, '4' taken back) by the document that settles it. TmpDInFlow holds the collection
-- details beside a line of a temporary document: the procedures that remove a line remove its details,
-- and they go with the document.
CREATE TABLE InFlow (
    IF_RowID       IDENTITY,
    Ch_AutoId      BIGINT NOT NULL,
    BankCode       VARCHAR(20),
    IF_Date        DATETIME,
    IF_NuResid     VARCHAR(50),
    Ch_Place       FLAG NOT NULL DEFAULT 0,
    ActionType     CHAR(1) NOT NULL DEFAULT '1',
    ActionDate     DATETIME,
    ActionExpense  MONEY NOT NULL DEFAULT 0,
    ExpenseDesc    NVARCHAR(250),
    Action_S_A_Num BIGINT,
    IF_CscId       BIGINT,
    CHECK (ActionType IN ('1', '2', '3', '4')),
    CHECK (ActionExpense >= 0)
);
CREATE UNIQUE INDEX IX_InFlow_Cheqe ON InFlow (Ch_AutoId);
CREATE INDEX IX_InFlow_Bank ON InFlow (ActionType, BankCode);

CREATE TABLE TmpDInFlow (
    TmpDInFlow_ID IDENTITY,
    CscID         BIGINT NOT NULL REFERENCES TmpHCsc (Id_Csc) ON DELETE CASCADE,
    ch_AutoId     BIGINT NOT NULL,
    IF_NuResid    VARCHAR(50),
    IF_Date       DATETIME,
    BankCode      VARCHAR(20),
    Ch_Place      FLAG NOT NULL DEFAULT 0,
    ActionType    CHAR(1),
    ActionExpense MONEY NOT NULL DEFAULT 0,
    ExpenseDesc   NVARCHAR(250),
    ActionDate    DATETIME,
    CHECK (ActionExpense >= 0)
);
CREATE UNIQUE INDEX IX_TmpDInFlow_Line ON TmpDInFlow (CscID, ch_AutoId);
