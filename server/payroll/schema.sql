-- Personnel of the year database: the register the counter-party picker, the employee dialog, the
-- warehouse keeper list and the warehouse list read. Dates are Solar date text.
CREATE TABLE Personnel (
    P_Code              VARCHAR(6) NOT NULL,
    P_Name              NVARCHAR(100) NOT NULL,
    P_FName             NVARCHAR(50),
    P_NCode             VARCHAR(20),
    P_Tel               VARCHAR(30),
    P_Mobile            VARCHAR(30),
    P_Add               NVARCHAR(250),
    P_BDate             SDATE,
    P_EDate             SDATE, -- start of work
    P_FWDate            SDATE, -- end of work
    P_S_TAAHOL          FLAG, -- 1 single
    P_S_TIMESHIFT       INT,
    -- Spelled as every reader of the table spells it.
    P_IsActice          FLAG NOT NULL DEFAULT 1,
    P_LastWorkStatus    INT, -- LS_ID of P_LastStatusWork
    P_IssueCode         VARCHAR(20), -- insurance number
    P_ChildNo           INT,
    P_Sex               FLAG, -- 1 male
    P_Nation            NVARCHAR(50),
    P_SalaryRate        MONEY NOT NULL DEFAULT 0,
    P_IsMarketMan       FLAG NOT NULL DEFAULT 0,
    P_MarketManDefValue REAL,
    P_IsMessenger       FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Personal PRIMARY KEY (P_Code)
);
CREATE UNIQUE INDEX IX_Personal ON Personnel (P_Name);

-- An employee's detail accounts: one row per account, P_Code the heading it lies under. A party made
-- from the employee shares the accounts under the headings both have; an account belongs to one
-- employee.
CREATE TABLE Personnel_Acc (
    Personnel_Code VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    P_Code         VARCHAR(20) NOT NULL,
    Acc_Code       VARCHAR(20) NOT NULL,
    CONSTRAINT PK_Personnel_Acc PRIMARY KEY (Personnel_Code, Acc_Code)
);
CREATE UNIQUE INDEX IX_Personnel_Acc ON Personnel_Acc (Acc_Code);

-- Employee work statuses.
CREATE TABLE P_LastStatusWork (
    LS_ID   INT NOT NULL,
    LS_Name NVARCHAR(100) NOT NULL,
    CONSTRAINT PK_P_LastStatusWork PRIMARY KEY (LS_ID)
);
