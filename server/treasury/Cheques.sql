-- Cheques as a chain of state rows: a change appends a row, makes it the current one and marks the one it
-- supersedes. Every row is written by the chain routine (ChequeChain.h), whatever document moves the
-- cheque. Ch_Chain (ours) is the chain's first row on every row, the first included, so the two partial
-- unique indexes below hold on both engines: one current row per cheque, and a row superseded once. Two
-- documents moving one cheque at the same time cannot both commit.
CREATE TABLE Cheqe (
    Ch_AutoId          IDENTITY,
    Ch_Chain           BIGINT,
    Ch_Type            INT NOT NULL,
    Ch_Status          INT NOT NULL,
    Ch_IsLastStatus    FLAG NOT NULL DEFAULT 1,
    FS_AutoId          BIGINT NOT NULL DEFAULT 0,
    PS_AutoId          BIGINT NOT NULL DEFAULT 0,
    Vajh_Id            BIGINT,
    Ch_No              VARCHAR(20),
    Ch_Date            DATETIME,
    Ch_ShDate          SDATE,
    Ch_Price           MONEY NOT NULL,
    Ch_Desc            NVARCHAR(250),
    Ch_UserCode        VARCHAR(20),
    Ch_Place           NVARCHAR(30),
    Ch_Jary            NVARCHAR(20),
    Ch_Sayad           VARCHAR(20),
    Ch_City            NVARCHAR(50),
    Ch_OzName          NVARCHAR(50),
    Ch_OzCode          NVARCHAR(20),
    Ch_SeAcc           VARCHAR(20),
    Ch_DtAcc           VARCHAR(20),
    Ch_P_AccBank       VARCHAR(20),
    Ch_CanChangeStatus FLAG NOT NULL DEFAULT 1,
    CSC_S_A_Num        BIGINT,
    Ch_CSC_Note        NVARCHAR(250),
    CHECK (Ch_Price > 0),
    CHECK (Ch_IsLastStatus IN (0, 1))
);
CREATE INDEX IX_Cheqe_State ON Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Date);
CREATE INDEX IX_Cheqe_First ON Cheqe (FS_AutoId);
CREATE INDEX IX_Cheqe_Previous ON Cheqe (PS_AutoId);
CREATE UNIQUE INDEX IX_Cheqe_Current ON Cheqe (Ch_Chain) WHERE Ch_IsLastStatus = 1;
CREATE UNIQUE INDEX IX_Cheqe_Superseded ON Cheqe (PS_AutoId) WHERE PS_AutoId > 0;
