-- Parties (customers, suppliers and others) of the year database.
CREATE TABLE Guys (
    Guy_Code     VARCHAR(5) NOT NULL,
    G_Kind       VARCHAR(2),
    G_Name       VARCHAR(100) NOT NULL,
    Office_name  VARCHAR(100),
    Tel          VARCHAR(30),
    mobile       VARCHAR(11),
    Addr         VARCHAR(250),
    G_Group      INT,
    G_Credit     MONEY NOT NULL DEFAULT 0,
    LoyaltyScore REAL NOT NULL DEFAULT 0,
    G_active     FLAG NOT NULL DEFAULT 1,
    Tax_Code     VARCHAR(20),
    Tax_GKind    INT,
    CONSTRAINT PK_Guys PRIMARY KEY (Guy_Code)
);

-- The detail accounts of parties.
CREATE TABLE Guys_Acc (
    G_Code   VARCHAR(5) NOT NULL,
    Acc_Code VARCHAR(20) NOT NULL,
    CONSTRAINT PK_Guys_Acc PRIMARY KEY (G_Code, Acc_Code)
);
