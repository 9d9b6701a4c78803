-- The customer cards of the year database: one row per issued card and one per card action. The card's
-- balance LastValue is kept by the action procedure, under the card row's lock, equal to the sum of its
-- actions (charges in, deductions out, a cancellation the reverse of what it cancels). Vajh_Nu is the money
-- receipt a charge was received by: its link is written again when a correction issues the receipt anew.

CREATE TABLE GCard (
    RowID      IDENTITY,
    CardSN     VARCHAR(30) NOT NULL,
    GuyCode    VARCHAR(5) NOT NULL,
    CardKind   VARCHAR(1) NOT NULL,
    CardType   VARCHAR(1) NOT NULL DEFAULT 'N',
    LastStatus VARCHAR(1) NOT NULL DEFAULT 'A',
    LastValue  MONEY NOT NULL DEFAULT 0,
    ExpShDate  SDATE,
    ExpDate    DATETIME,
    CardPin1   VARCHAR(200),
    CardPin2   VARCHAR(30),
    CreateDate DATETIME,
    ChSUser    NVARCHAR(100),
    StoreCode  VARCHAR(10),
    CHECK (CardKind IN ('C', 'G', 'L', 'D')),
    CHECK (CardType IN ('N', 'M')),
    CHECK (LastStatus IN ('A', 'B', 'D')),
    CHECK (LastValue >= 0)
);
CREATE UNIQUE INDEX IX_GCard_SN ON GCard (CardSN);
CREATE INDEX IX_GCard_Guy ON GCard (GuyCode);

CREATE TABLE GCard_TAction (
    RowID          IDENTITY,
    CardSN         VARCHAR(30) NOT NULL,
    TA_NU          BIGINT NOT NULL,
    TA_Date        DATETIME,
    SysDate        DATETIME,
    TA_ActionKind  VARCHAR(1) NOT NULL,
    TA_ActionType  VARCHAR(1) NOT NULL,
    BfoCardvalue   MONEY NOT NULL,
    TA_Value       MONEY NOT NULL,
    AftCardValue   MONEY NOT NULL,
    TA_Desc        NVARCHAR(250),
    TA_User        NVARCHAR(100),
    UserID         INT,
    TA_ParentNU    BIGINT,
    DVajh_LinkID   BIGINT,
    Pos_RID        BIGINT,
    Vajh_Nu        BIGINT,
    CHECK (TA_ActionKind IN ('C', 'F')),
    CHECK (TA_ActionType IN ('C', 'R')),
    CHECK (TA_Value > 0)
);
CREATE UNIQUE INDEX IX_GCard_TAction_NU ON GCard_TAction (TA_NU);
CREATE INDEX IX_GCard_TAction_Card ON GCard_TAction (CardSN, TA_ActionType);
CREATE INDEX IX_GCard_TAction_Link ON GCard_TAction (DVajh_LinkID);
CREATE INDEX IX_GCard_TAction_Pos ON GCard_TAction (Pos_RID);
