-- Banks, cash boxes, expense and income accounts of the year database. Each row carries the detail account
-- its creating procedure filed in the chart. The forms recognise a duplicate by the key and index names.
CREATE TABLE Bank (
    B_Code      VARCHAR(6) NOT NULL,
    B_Name      VARCHAR(100) NOT NULL,
    B_Shobe     VARCHAR(100),
    B_Jary      VARCHAR(50),
    B_Acc_Code  VARCHAR(20),
    B_BYMojody  MONEY,
    B_L_Balance MONEY,
    B_Tel       VARCHAR(50),
    B_Fax       VARCHAR(50),
    B_Add       VARCHAR(250),
    B_Note      VARCHAR(250),
    B_NuCard    VARCHAR(20),
    B_NuIBAN    VARCHAR(34),
    B_Active    FLAG NOT NULL DEFAULT 1,
    -- The bank's card terminal: switched on, kind code, link kind (first character), port or address;
    -- a null address is no terminal.
    TB_IsPos2PCActive FLAG NOT NULL DEFAULT 0,
    TB_Pos2PcKind     VARCHAR(2),
    TB_Pos2PCPortKind VARCHAR(1),
    TB_Pos2PCAddr     VARCHAR(50),
    CONSTRAINT PK_Bank PRIMARY KEY (B_Code)
);
-- One bank is its name, office and account number together.
CREATE UNIQUE INDEX IX_Bank ON Bank (B_Name, B_Shobe, B_Jary);

-- The accounts made for a bank, one under each bank heading of AutoCode (current account, cheques in
-- collection, bank charges); readers tell a bank account from a cash box by it.
CREATE TABLE Bank_Acc (
    Acc_Code VARCHAR(20) NOT NULL,
    B_Code   VARCHAR(6) NOT NULL,
    P_Code   VARCHAR(20),
    CONSTRAINT PK_Bank_Acc PRIMARY KEY (Acc_Code)
);
CREATE INDEX IX_Bank_Acc_Bank ON Bank_Acc (B_Code);

CREATE TABLE Sandogh (
    S_Code      VARCHAR(6) NOT NULL,
    S_Name      VARCHAR(100) NOT NULL,
    S_Note      VARCHAR(250),
    S_Acc_Code  VARCHAR(20),
    S_BYMojody  MONEY,
    S_L_Balance MONEY,
    CONSTRAINT PK_Sandogh PRIMARY KEY (S_Code)
);
CREATE UNIQUE INDEX IX_Sandogh ON Sandogh (S_Name);

CREATE TABLE Hazineh (
    H_Code      VARCHAR(6) NOT NULL,
    H_Name      VARCHAR(100) NOT NULL,
    H_Note      VARCHAR(250),
    H_Acc_Code  VARCHAR(20),
    H_L_Balance MONEY,
    CONSTRAINT PK_Hazineh PRIMARY KEY (H_Code)
);
CREATE UNIQUE INDEX IX_Hazineh ON Hazineh (H_Name);

CREATE TABLE Daramad (
    D_Code      VARCHAR(6) NOT NULL,
    D_Name      VARCHAR(100) NOT NULL,
    D_Note      VARCHAR(250),
    D_Acc_Code  VARCHAR(20),
    D_L_Balance MONEY,
    CONSTRAINT PK_Daramad PRIMARY KEY (D_Code)
);
CREATE UNIQUE INDEX IX_Daramad ON Daramad (D_Name);

-- The opening-balance lines of a bank or cash box in the opening voucher (T_Kind 'B' or 'S'), so that
-- an edit takes back exactly those lines before posting the new amount.
CREATE TABLE Treasury_OpenLine (
    T_Kind   CHAR(1) NOT NULL,
    T_Code   VARCHAR(6) NOT NULL,
    Sanad_ID BIGINT NOT NULL
);
CREATE INDEX IX_Treasury_OpenLine ON Treasury_OpenLine (T_Kind, T_Code);

-- Payment-link accounts at the banks' gateways. Pass is a secret of the account, stored protected by the
-- program; never shown or logged. A gateway code names one account whatever its bank.
CREATE TABLE Bank_EPayment (
    RowID       IDENTITY,
    B_Code      VARCHAR(6),
    PayLinkID   VARCHAR(50),
    PayLinkName VARCHAR(100),
    PayLinkKind VARCHAR(10),
    UserName    VARCHAR(100),
    Pass        VARCHAR(400),
    BDesc       VARCHAR(250),
    Active      FLAG NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IX_Bank_EPayment ON Bank_EPayment (PayLinkID);
CREATE INDEX IX_Bank_EPayment_Bank ON Bank_EPayment (B_Code);

-- The bank's payment tools as declared to the tax service; TPass is stored protected as Pass above.
CREATE TABLE Bank_Terminal (
    B_Code      VARCHAR(6) NOT NULL,
    TID         VARCHAR(30) NOT NULL,
    TKind       INT NOT NULL DEFAULT 0,
    TUserName   VARCHAR(100),
    TPass       VARCHAR(400),
    TAcceptorNu VARCHAR(30),
    TIinn       VARCHAR(30),
    CONSTRAINT PK_Bank_Terminal PRIMARY KEY (B_Code, TID),
    CHECK (TKind IN (0, 1))
);

-- The store cash boxes and card-reader bank accounts a payment at the store is booked to; one row per
-- account.
CREATE TABLE CashSandogh (
    Cs_RowID    IDENTITY,
    Cs_AccCode  VARCHAR(20) NOT NULL,
    Cs_Alias    VARCHAR(100),
    Cs_IsActive FLAG NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IX_CashSandogh ON CashSandogh (Cs_AccCode);
