-- Money vouchers of the year database: the temporary voucher a form builds (TmpHVajh, TmpDVajh and its
-- invoice links TmpFo_Vajh), the issued voucher (H_Vajh, D_Vajh), and the settlement of sales invoices
-- (H_Fo_Liqui, one row per issued sale; D_Fo_Liqui, its settlement lines). Amounts are ten-thousandths.
-- The header sums of a temporary voucher are the server's: every store procedure writes them again in
-- the transaction of its change (TmpMoneyVoucher.h).

CREATE TABLE TmpHVajh (
    Id_Vajh        IDENTITY,
    Type_Vajh      INT NOT NULL,
    Acc_TarafHesab VARCHAR(20),
    Sum_Naghd      MONEY NOT NULL DEFAULT 0,
    Sum_Cheqe      MONEY NOT NULL DEFAULT 0,
    Sum_Odat       MONEY NOT NULL DEFAULT 0,
    Sum_Vosol      MONEY NOT NULL DEFAULT 0,
    Sum_Credit     MONEY NOT NULL DEFAULT 0,
    Takhfif        MONEY NOT NULL DEFAULT 0,
    Items_Vajh     INT NOT NULL DEFAULT 0,
    Tot_Vajh       MONEY NOT NULL DEFAULT 0,
    Tarikh_Vajh    DATETIME,
    Note_Vajh      NVARCHAR(250),
    RefNu          NVARCHAR(50),
    RefNote        NVARCHAR(250),
    RefShDate      SDATE,
    Nu_LinkId      BIGINT,
    Nu_Vajh        BIGINT,
    S_A_Num        BIGINT,
    -- A correction's copy: the H_Vajh row it was made from (ours), so a copy of a voucher corrected
    -- meanwhile is refused.
    Src_Id_Vajh    BIGINT,
    -- The connection that holds the voucher open: the start-up clean-up spares it while that one lives.
    Holder_Session INT,
    CHECK (Type_Vajh IN (0, 1)),
    CHECK (Takhfif >= 0)
);
CREATE INDEX IX_TmpHVajh_Taraf ON TmpHVajh (Acc_TarafHesab, Type_Vajh);
CREATE INDEX IX_TmpHVajh_Nu ON TmpHVajh (Nu_Vajh);

CREATE TABLE TmpDVajh (
    V_SysNo                   IDENTITY,
    V_Id                      BIGINT NOT NULL REFERENCES TmpHVajh (Id_Vajh) ON DELETE CASCADE,
    V_kind                    CHAR(1) NOT NULL,
    V_Price                   MONEY NOT NULL,
    V_Date                    DATETIME,
    V_Desc                    NVARCHAR(250),
    V_No                      VARCHAR(30),
    Se_Acc                    VARCHAR(20),
    Dt_Acc                    VARCHAR(20),
    Ch_Jary                   NVARCHAR(20),
    Ch_Place                  NVARCHAR(30),
    Ch_UserCode               VARCHAR(20),
    Ch_P_AccBank              VARCHAR(20),
    Ch_Sayad                  VARCHAR(20),
    Ch_City                   NVARCHAR(50),
    Ch_OzName                 NVARCHAR(50),
    Ch_OzCode                 NVARCHAR(20),
    AutoId_SelectedExistsCheqe BIGINT,
    T_PS_AutoId               BIGINT,
    T_FS_AutoId               BIGINT,
    Bank_Cost                 MONEY,
    Term_Answer               NVARCHAR(1000),
    CHECK (V_kind IN ('0', '1', '2', '3', '4')),
    CHECK (V_Price > 0),
    CHECK (Bank_Cost IS NULL OR Bank_Cost > 0)
);
CREATE INDEX IX_TmpDVajh_Id ON TmpDVajh (V_Id, V_kind);
-- A cheque is named once on one temporary voucher.
CREATE UNIQUE INDEX IX_TmpDVajh_Cheqe ON TmpDVajh (V_Id, AutoId_SelectedExistsCheqe)
    WHERE AutoId_SelectedExistsCheqe IS NOT NULL;

CREATE TABLE TmpFo_Vajh (
    TFV_ID   IDENTITY,
    Id_Vajh  BIGINT NOT NULL REFERENCES TmpHVajh (Id_Vajh) ON DELETE CASCADE,
    Nu_Fo    BIGINT,
    TmpFo_ID BIGINT,
    HowMoney MONEY NOT NULL DEFAULT 0,
    CHECK (HowMoney >= 0)
);
CREATE INDEX IX_TmpFo_Vajh_Id ON TmpFo_Vajh (Id_Vajh);

-- Nu_Vajh numbers receipts and payments in one sequence (counter "H_Vajh.Nu_Vajh"); numbers below one
-- belong to the opening cheques.
CREATE TABLE H_Vajh (
    Id_Vajh        IDENTITY,
    Nu_Vajh        BIGINT NOT NULL,
    Type_Vajh      INT NOT NULL,
    Acc_TarafHesab VARCHAR(20) NOT NULL,
    Sum_Naghd      MONEY NOT NULL DEFAULT 0,
    Sum_Cheqe      MONEY NOT NULL DEFAULT 0,
    Sum_Odat       MONEY NOT NULL DEFAULT 0,
    Sum_Vosol      MONEY NOT NULL DEFAULT 0,
    Sum_Credit     MONEY NOT NULL DEFAULT 0,
    Takhfif_Vajh   MONEY NOT NULL DEFAULT 0,
    Items_Vajh     INT NOT NULL DEFAULT 0,
    Tot_Vajh       MONEY NOT NULL DEFAULT 0,
    Tarikh_Vajh    DATETIME,
    ShDate_Vajh    SDATE,
    Note_Vajh      NVARCHAR(250),
    RefNu          NVARCHAR(50),
    RefNote        NVARCHAR(250),
    RefShDate      SDATE,
    Nu_LinkId      BIGINT,
    IdLinkNumber   BIGINT,
    S_A_Num        BIGINT,
    IsForCnt       FLAG NOT NULL DEFAULT 0,
    SdToCnt        FLAG NOT NULL DEFAULT 0,
    SdToCntDate    DATETIME,
    CtnActId       BIGINT,
    User_Code      VARCHAR(20),
    CHECK (Type_Vajh IN (0, 1))
);
CREATE UNIQUE INDEX IX_H_Vajh_Nu ON H_Vajh (Nu_Vajh);
CREATE INDEX IX_H_Vajh_Taraf ON H_Vajh (Acc_TarafHesab, Type_Vajh);

-- Ch_AutoId (ours): the cheque row the line wrote (kind 1) or made (kinds 2, 3).
CREATE TABLE D_Vajh (
    V_SysNo                    IDENTITY,
    V_Id                       BIGINT NOT NULL REFERENCES H_Vajh (Id_Vajh),
    V_kind                     CHAR(1) NOT NULL,
    V_Price                    MONEY NOT NULL,
    V_Date                     DATETIME,
    V_ShDate                   SDATE,
    V_Desc                     NVARCHAR(250),
    Ch_No                      VARCHAR(30),
    Se_Acc                     VARCHAR(20),
    Dt_Acc                     VARCHAR(20),
    Ch_Jary                    NVARCHAR(20),
    Ch_Place                   NVARCHAR(30),
    Ch_UserCode                VARCHAR(20),
    Ch_P_AccBank               VARCHAR(20),
    Ch_Sayad                   VARCHAR(20),
    Ch_City                    NVARCHAR(50),
    Ch_OzName                  NVARCHAR(50),
    Ch_OzCode                  NVARCHAR(20),
    AutoId_SelectedExistsCheqe BIGINT,
    Ch_AutoId                  BIGINT,
    Bank_Cost                  MONEY,
    CHECK (V_kind IN ('0', '1', '2', '3', '4')),
    CHECK (V_Price > 0)
);
CREATE INDEX IX_D_Vajh_Id ON D_Vajh (V_Id, V_kind);

-- Fo_Vajh is the sum of the invoice's lines' effective amounts, written by the settlement routine in the
-- transaction of every change of D_Fo_Liqui (Settlement.h).
CREATE TABLE H_Fo_Liqui (
    Nu_Fo     BIGINT NOT NULL,
    Fo_Pure   MONEY NOT NULL DEFAULT 0,
    Fo_Vajh   MONEY NOT NULL DEFAULT 0,
    Fo_Usance SDATE,
    CONSTRAINT PK_H_Fo_Liqui PRIMARY KEY (Nu_Fo)
);

-- Nu_Vajh 0: a settlement without money.
CREATE TABLE D_Fo_Liqui (
    DL_ID           IDENTITY,
    Nu_Vajh         BIGINT NOT NULL,
    PureVajh        MONEY NOT NULL DEFAULT 0,
    Nu_Fo           BIGINT NOT NULL REFERENCES H_Fo_Liqui (Nu_Fo),
    HowMoney        MONEY NOT NULL,
    InAdditionValue MONEY NOT NULL DEFAULT 0,
    InAdditionKind  VARCHAR(3),
    InAdditionDesc  NVARCHAR(250),
    CHECK (HowMoney >= 0),
    CHECK (InAdditionValue >= 0),
    CHECK (InAdditionKind IS NULL OR InAdditionKind IN ('Bed', 'Bes'))
);
CREATE INDEX IX_D_Fo_Liqui_Fo ON D_Fo_Liqui (Nu_Fo);
CREATE INDEX IX_D_Fo_Liqui_Vajh ON D_Fo_Liqui (Nu_Vajh);

-- Current accounts whose cheques the business does not trust; a received cheque on one of them is
-- questioned before it is taken.
CREATE TABLE CheqeBlackListJary (
    RowID       IDENTITY,
    JaryCode    NVARCHAR(22) NOT NULL,
    Ch_BankName NVARCHAR(20) NOT NULL
);
CREATE INDEX IX_CheqeBlackListJary ON CheqeBlackListJary (JaryCode, Ch_BankName);

-- The line dialogs' duplicate look-ups: a deposit number over the cash lines, a Sayad id and a cheque
-- number over the cheques.
CREATE INDEX IX_D_Vajh_No ON D_Vajh (V_kind, Ch_No);
CREATE INDEX IX_TmpDVajh_No ON TmpDVajh (V_kind, V_No);
CREATE INDEX IX_Cheqe_Sayad ON Cheqe (Ch_Sayad);
CREATE INDEX IX_Cheqe_Number ON Cheqe (Ch_Type, Ch_No);
-- The counter-party's cheque lists: its returnable cheques by holder or giver.
CREATE INDEX IX_Cheqe_DtAcc ON Cheqe (Ch_DtAcc, Ch_Type, Ch_Status);
CREATE INDEX IX_Cheqe_SeAcc ON Cheqe (Ch_SeAcc, Ch_Type, Ch_Status);
