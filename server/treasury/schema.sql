-- Banks, cash boxes, expense and income accounts of the year database.
CREATE TABLE Bank (
    B_Code     VARCHAR(6) NOT NULL,
    B_Name     VARCHAR(100) NOT NULL,
    B_Acc_Code VARCHAR(20),
    CONSTRAINT PK_Bank PRIMARY KEY (B_Code)
);

CREATE TABLE Sandogh (
    S_Code VARCHAR(6) NOT NULL,
    S_Name VARCHAR(100) NOT NULL,
    CONSTRAINT PK_Sandogh PRIMARY KEY (S_Code)
);

CREATE TABLE Hazineh (
    H_Code VARCHAR(6) NOT NULL,
    H_Name VARCHAR(100) NOT NULL,
    CONSTRAINT PK_Hazineh PRIMARY KEY (H_Code)
);

CREATE TABLE Daramad (
    D_Code VARCHAR(6) NOT NULL,
    D_Name VARCHAR(100) NOT NULL,
    CONSTRAINT PK_Daramad PRIMARY KEY (D_Code)
);

-- Payment-link accounts at the banks' gateways; Pass is a secret of the account, never shown or logged.
CREATE TABLE Bank_EPayment (
    RowID       IDENTITY,
    B_Code      VARCHAR(6),
    PayLinkName VARCHAR(100),
    UserName    VARCHAR(100),
    Pass        VARCHAR(200),
    Active      FLAG NOT NULL DEFAULT 1
);
