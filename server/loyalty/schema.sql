-- The customer club of the year database: the earning methods and their steps, the redemption methods and
-- their prize goods, what each member earned and spent, and the lottery draws. A member's balance
-- Guys.LoyaltyScore is kept by the booking routine, under the member's row lock, equal to what the member
-- earned less what the member spent.

CREATE TABLE Lu_PointH (
    P_ID         INT NOT NULL,
    P_Name       NVARCHAR(100) NOT NULL,
    P_Desc       NVARCHAR(250),
    P_IsActive   FLAG NOT NULL DEFAULT 1,
    P_Priority   INT NOT NULL,
    P_AzDate     DATETIME NOT NULL,
    P_TaDate     DATETIME NOT NULL,
    DecisionBase VARCHAR(1) NOT NULL,
    CONSTRAINT PK_Lu_PointH PRIMARY KEY (P_ID),
    CHECK (DecisionBase IN ('F', 'K'))
);
CREATE INDEX IX_Lu_PointH_Priority ON Lu_PointH (P_Priority);

CREATE TABLE Lu_PointD (
    RowID        IDENTITY,
    P_ID         INT NOT NULL REFERENCES Lu_PointH (P_ID) ON DELETE CASCADE,
    DecisionBase VARCHAR(2) NOT NULL,
    K_Code       VARCHAR(15),
    K_G          VARCHAR(2),
    K_I          VARCHAR(5),
    K_PBasket    INT,
    DecisionKind VARCHAR(1) NOT NULL,
    DecisionQty  MONEY NOT NULL,
    Kind         VARCHAR(1) NOT NULL,
    PointQty     INT NOT NULL,
    CHECK (DecisionBase IN ('PS', 'KC', 'KI', 'KG')),
    CHECK (DecisionKind IN ('Q', 'P')),
    CHECK (Kind IN ('M', 'T')),
    CHECK (DecisionQty > 0),
    CHECK (PointQty > 0)
);
CREATE INDEX IX_Lu_PointD_Method ON Lu_PointD (P_ID);

CREATE TABLE Lu_NPointH (
    NP_ID        INT NOT NULL,
    NP_Name      NVARCHAR(100) NOT NULL,
    NP_Desc      NVARCHAR(250),
    NP_IsActive  FLAG NOT NULL DEFAULT 1,
    NP_AzDate    DATETIME NOT NULL,
    NP_TaDate    DATETIME NOT NULL,
    NP_Kind      VARCHAR(2) NOT NULL,
    RequirePoint INT NOT NULL,
    GainedCredit MONEY,
    CONSTRAINT PK_Lu_NPointH PRIMARY KEY (NP_ID),
    CHECK (NP_Kind IN ('CG', 'CC', 'CB', 'DG', 'KA', 'DI')),
    CHECK (RequirePoint >= 0)
);

CREATE TABLE Lu_NPointD (
    NPD_RowID     IDENTITY,
    NPH_ID        INT NOT NULL REFERENCES Lu_NPointH (NP_ID) ON DELETE CASCADE,
    Gained_KCode  VARCHAR(15) NOT NULL,
    Gained_KAnbar VARCHAR(5) NOT NULL,
    Gained_KQty   REAL NOT NULL,
    CHECK (Gained_KQty > 0)
);
CREATE INDEX IX_Lu_NPointD_Method ON Lu_NPointD (NPH_ID);

CREATE TABLE LuEarnPoint (
    EPointRowID     IDENTITY,
    EPointID        INT NOT NULL,
    Guy_Code        VARCHAR(5) NOT NULL,
    EPointDesc      NVARCHAR(250),
    EPointScore     INT NOT NULL,
    EPoint_Date     DATETIME,
    EPointIDFo      BIGINT,
    EPointIDTillery BIGINT,
    EPointIDBFo     BIGINT
);
CREATE INDEX IX_LuEarnPoint_Guy ON LuEarnPoint (Guy_Code);
CREATE INDEX IX_LuEarnPoint_Method ON LuEarnPoint (EPointID);
CREATE INDEX IX_LuEarnPoint_Fo ON LuEarnPoint (EPointIDFo);
CREATE INDEX IX_LuEarnPoint_Tillery ON LuEarnPoint (EPointIDTillery);
CREATE INDEX IX_LuEarnPoint_BFo ON LuEarnPoint (EPointIDBFo);

CREATE TABLE LuSpendPoint (
    SPointRowID IDENTITY,
    NPointID    INT NOT NULL,
    Guy_Code    VARCHAR(5) NOT NULL,
    SPoint_Date DATETIME,
    SPointDesc  NVARCHAR(250),
    SUsedPoint  INT NOT NULL,
    SPointNuFo  BIGINT,
    SPointNuRe  BIGINT,
    SPointDVajh BIGINT,
    CHECK (SUsedPoint > 0)
);
CREATE INDEX IX_LuSpendPoint_Guy ON LuSpendPoint (Guy_Code);
CREATE INDEX IX_LuSpendPoint_Method ON LuSpendPoint (NPointID);
-- Only a counter sale's spend names its sale; a draw writes tens of thousands of rows without one.
CREATE INDEX IX_LuSpendPoint_Re ON LuSpendPoint (SPointNuRe) WHERE SPointNuRe IS NOT NULL;

CREATE TABLE H_Lottery (
    L_ID        INT NOT NULL,
    L_Date      DATETIME NOT NULL,
    L_Time      VARCHAR(10),
    L_MinPoint  INT NOT NULL,
    L_MaxPoint  INT NOT NULL,
    L_QtyChance INT NOT NULL,
    L_NuOfWiner INT NOT NULL,
    CONSTRAINT PK_H_Lottery PRIMARY KEY (L_ID)
);
CREATE INDEX IX_H_Lottery_Date ON H_Lottery (L_Date);

CREATE TABLE D_Lottery (
    RowID      IDENTITY,
    L_HID      INT NOT NULL,
    G_Code     VARCHAR(5) NOT NULL,
    G_NuChanse INT NOT NULL,
    G_IsWinner FLAG NOT NULL DEFAULT 0
);
CREATE INDEX IX_D_Lottery_Draw ON D_Lottery (L_HID, G_IsWinner);
