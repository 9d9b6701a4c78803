-- The chart of accounts and the accounting vouchers of a fiscal year.

-- Code lengths per level: a code of level n has Lvl_Len digits and begins with its parent's Parent_len digits.
CREATE TABLE Accounting_Lvl (
    A_Id       IDENTITY,
    Acc_Lvl    INT NOT NULL,
    Lvl_Name   VARCHAR(50),
    Lvl_Len    INT NOT NULL,
    Parent_len INT NOT NULL,
    Lvl_User   BIGINT, -- a user code; "User" is a reserved word on PostgreSQL
    tarik      DATETIME,
    CHECK (Lvl_Len > Parent_len)
);
CREATE UNIQUE INDEX IX_Accounting_Lvl ON Accounting_Lvl (Acc_Lvl);

CREATE TABLE Accounting_Code (
    Acc_Code      VARCHAR(20) NOT NULL,
    Acc_Name      VARCHAR(100),
    Acc_Level     INT NOT NULL,
    P_Code        VARCHAR(20),
    Has_Child     FLAG NOT NULL DEFAULT 0,
    Can_Child     FLAG NOT NULL DEFAULT 0,
    Acc_Type      INT,
    Status        CHAR(1),
    Bedeh         MONEY NOT NULL DEFAULT 0,
    Bestan        MONEY NOT NULL DEFAULT 0,
    L_Bedeh       MONEY NOT NULL DEFAULT 0,
    L_Bestan      MONEY NOT NULL DEFAULT 0,
    Desc_In_Sanad VARCHAR(240),
    ReadOnly      FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Accounting_Code PRIMARY KEY (Acc_Code),
    CHECK (Acc_Level BETWEEN 1 AND 4),
    CHECK ((Acc_Level = 1 AND P_Code IS NULL) OR (Acc_Level > 1 AND P_Code IS NOT NULL))
);
CREATE INDEX IX_Accounting_Code_Parent ON Accounting_Code (P_Code);

CREATE VIEW V_Groh AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 1;
CREATE VIEW V_Koll AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 2;
CREATE VIEW V_Moein AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 3;
CREATE VIEW V_Tafzil AS SELECT Acc_Code, Acc_Name, Bedeh, Bestan, Acc_Type, Status, Desc_In_Sanad, L_Bedeh, L_Bestan,
    Can_Child, ReadOnly, P_Code FROM Accounting_Code WHERE Acc_Level = 4;

-- Voucher headers. A finalised voucher balances: the check holds whatever statement writes the totals.
CREATE TABLE HeadS (
    A_Num         INT NOT NULL,
    M_Num         INT NOT NULL,
    User_Date     DATETIME,
    User_FDate    SDATE,
    Note          TEXT,
    AccuntManName VARCHAR(100),
    Fiexd         FLAG NOT NULL DEFAULT 0,
    Balance       FLAG NOT NULL DEFAULT 1,
    T_BEDEH       MONEY NOT NULL DEFAULT 0,
    T_BESTAN      MONEY NOT NULL DEFAULT 0,
    Locked_Date   DATETIME,
    Locked_User   VARCHAR(50),
    Tarikh        DATETIME,
    Index_ID      INT,
    CONSTRAINT PK_HeadS PRIMARY KEY (A_Num),
    CHECK (Fiexd = 0 OR T_BEDEH = T_BESTAN),
    CHECK (Balance = CASE WHEN T_BEDEH = T_BESTAN THEN 1 ELSE 0 END)
);
CREATE UNIQUE INDEX IX_HeadS_M_Num ON HeadS (M_Num);
-- The recorded vouchers of a date range, finalised or not, in date order: read from the index, not sorted.
CREATE INDEX IX_HeadS_Fiexd_User_Date ON HeadS (Fiexd, User_Date, M_Num);

-- Voucher lines: one side only, never negative.
CREATE TABLE Sanad (
    ID            IDENTITY,
    Num           INT NOT NULL,
    Acc_Code      VARCHAR(20) NOT NULL,
    Type          FLAG NOT NULL,
    BEDEH         MONEY NOT NULL DEFAULT 0,
    BESTAN        MONEY NOT NULL DEFAULT 0,
    NOTE          VARCHAR(240),
    Comment       TEXT,
    ExpenseCenter VARCHAR(5),
    Edit_FLag     FLAG NOT NULL DEFAULT 0,
    Auto_Create   FLAG NOT NULL DEFAULT 0,
    Act_Code      BIGINT,
    tarikh        DATETIME,
    -- The reconciliation mark: the line was matched against an outside record without discrepancy.
    RecVerify     FLAG NOT NULL DEFAULT 0,
    CHECK ((Type = 0 AND BEDEH > 0 AND BESTAN = 0) OR (Type = 1 AND BESTAN > 0 AND BEDEH = 0))
);
-- The lines by voucher and by account come from the wider indexes of the books and trial balances
-- (IX_Taraz_Sanad_Num on Num, IX_Taraz_Sanad and IX_Book_Sanad_Acc on Acc_Code): an index on a leading part
-- of one of them would only be one more write for every line.

-- The view EsSanad (the standard layout of finalised vouchers) is made from its statement in
-- StandardVoucherLayout.cpp, which also narrows it to one voucher.

-- The source document of automatic lines.
CREATE TABLE LinkNumber (
    LinkId    IDENTITY,
    NuKH      BIGINT,
    NuFO      BIGINT,
    NuBKH     BIGINT,
    NuBFO     BIGINT,
    NuMoney   BIGINT,
    NuCsc     BIGINT,
    NuKH_S    BIGINT,
    NuFO_S    BIGINT,
    NuTillery BIGINT,
    DS_ID     BIGINT,
    RefNu     VARCHAR(50),
    RefShDate VARCHAR(10),
    RefNote   VARCHAR(240),
    -- The tax-service reference of the document, behind an edition prefix: "BFO;", "TL;", "POS;".
    TaxRef    VARCHAR(100),
    NuGhabz   BIGINT
);

CREATE TABLE Special_Voucher (
    SV_ID       IDENTITY,
    A_Num       INT NOT NULL,
    M_Num       INT NOT NULL,
    LinkId      BIGINT,
    S_Date      DATETIME,
    S_Desc      VARCHAR(240),
    S_Type      VARCHAR(10) NOT NULL,
    S_Type_Kind VARCHAR(10)
);

-- Bank reconciliation lines: one row per main-voucher line on a bank's account (Acc_Bank), made when the
-- bank's list is brought up to date. Sanad_ID names the voucher line, Nu_A_Sanad its voucher; the copies
-- of its side, amount and dates are taken again when the line is verified (H_ID the operation of H_VB).
CREATE TABLE D_VB (
    VB_ID         IDENTITY,
    Acc_Bank      VARCHAR(20),
    Nu_A_Sanad    INT NOT NULL,
    Sanad_ID      BIGINT,
    Type_Sanad    FLAG,
    Price_Sanad   MONEY,
    ShDate_Sanad  SDATE,
    Date_Sanad    DATETIME,
    Bank_ShDate   VARCHAR(10),
    Bank_Sanad_Nu VARCHAR(50),
    Bank_Desc     VARCHAR(250),
    Verified      FLAG NOT NULL DEFAULT 0,
    Verify_Desc   VARCHAR(250),
    H_ID          BIGINT
);
CREATE INDEX IX_D_VB_Sanad ON D_VB (Nu_A_Sanad);
-- One row per voucher line: two workstations bringing a bank up to date never add a line twice.
CREATE UNIQUE INDEX IX_D_VB_Line ON D_VB (Sanad_ID);
CREATE INDEX IX_D_VB_Bank ON D_VB (Acc_Bank, Verified);
CREATE INDEX IX_D_VB_H_ID ON D_VB (H_ID);

-- Grade-2 vouchers: the same shape and the same guarantees.
CREATE TABLE HeadS2 (
    A_Num         INT NOT NULL,
    M_Num         INT NOT NULL,
    User_Date     DATETIME,
    User_FDate    SDATE,
    Note          TEXT,
    AccuntManName VARCHAR(100),
    Fiexd         FLAG NOT NULL DEFAULT 0,
    Balance       FLAG NOT NULL DEFAULT 1,
    T_BEDEH       MONEY NOT NULL DEFAULT 0,
    T_BESTAN      MONEY NOT NULL DEFAULT 0,
    Locked_Date   DATETIME,
    Locked_User   VARCHAR(50),
    Tarikh        DATETIME,
    Index_ID      INT,
    CONSTRAINT PK_HeadS2 PRIMARY KEY (A_Num),
    CHECK (Fiexd = 0 OR T_BEDEH = T_BESTAN),
    CHECK (Balance = CASE WHEN T_BEDEH = T_BESTAN THEN 1 ELSE 0 END)
);
CREATE UNIQUE INDEX IX_HeadS2_M_Num ON HeadS2 (M_Num);

CREATE TABLE Sanad2 (
    ID            IDENTITY,
    Num           INT NOT NULL,
    Acc_Code      VARCHAR(20) NOT NULL,
    Type          FLAG NOT NULL,
    BEDEH         MONEY NOT NULL DEFAULT 0,
    BESTAN        MONEY NOT NULL DEFAULT 0,
    NOTE          VARCHAR(240),
    Comment       TEXT,
    ExpenseCenter VARCHAR(5),
    Edit_FLag     FLAG NOT NULL DEFAULT 0,
    Auto_Create   FLAG NOT NULL DEFAULT 0,
    Act_Code      BIGINT,
    tarikh        DATETIME,
    CHECK ((Type = 0 AND BEDEH > 0 AND BESTAN = 0) OR (Type = 1 AND BESTAN > 0 AND BEDEH = 0))
);
-- By voucher and by account through the wider indexes of the books and trial balances, as Sanad.

-- Expense centres and the free detail accounts attached to them: a voucher line reaches such an account
-- through its centre. No form maintains them yet; the detail-account picker reads them.
CREATE TABLE ExpenseCenter (
    ExC_Code    VARCHAR(5) NOT NULL,
    ExC_Name    VARCHAR(100) NOT NULL,
    ExC_AccCode VARCHAR(20),
    ExC_Desc    VARCHAR(240),
    CONSTRAINT PK_ExpenseCenter PRIMARY KEY (ExC_Code)
);

CREATE TABLE FreeTafzil (
    FT_Code VARCHAR(10) NOT NULL,
    FT_Name VARCHAR(100) NOT NULL,
    CONSTRAINT PK_FreeTafzil PRIMARY KEY (FT_Code)
);

CREATE TABLE Expense_AccCode (
    ExC_Code VARCHAR(5) NOT NULL,
    Acc_Code VARCHAR(20) NOT NULL,
    FT_Code  VARCHAR(10) NOT NULL,
    CONSTRAINT PK_Expense_AccCode PRIMARY KEY (ExC_Code, Acc_Code)
);

-- User-defined values (bank names, default descriptions, reasons...), one list per (Kind, Typ); a text
-- appears once in its list. Num orders a list and is handed out by New_Defined_Value.
CREATE TABLE Defined_Value (
    ID          IDENTITY,
    Num         INT NOT NULL,
    Note        VARCHAR(70) NOT NULL,
    Kind        INT NOT NULL,
    Typ         INT NOT NULL,
    GreaterThan REAL NOT NULL DEFAULT 0,
    LessThan    REAL NOT NULL DEFAULT 0,
    Def         INT NOT NULL DEFAULT 0,
    ReadOnly    FLAG NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Defined_Value ON Defined_Value (Kind, Typ, Note);
CREATE UNIQUE INDEX IX_Defined_Value_Num ON Defined_Value (Kind, Typ, Num);

-- Vouchers a form holds open, per connection: renumbering waits for none. A_Num NULL: the form shows the
-- year's numbers (a voucher list). Rows of ended connections do not count.
CREATE TABLE VoucherHold (
    SessionId INT NOT NULL,
    A_Num     INT,
    Form      VARCHAR(50) NOT NULL
);
CREATE INDEX IX_VoucherHold ON VoucherHold (SessionId, Form);

-- Renumbering's working map, empty outside its transaction.
CREATE TABLE VoucherRenumber (
    A_Num  INT NOT NULL,
    NewNum INT NOT NULL,
    CONSTRAINT PK_VoucherRenumber PRIMARY KEY (A_Num)
);
