-- What issuing keeps beside the issued invoices, in the year database.

-- The items' own accounts of line-by-line posting: one per item under each invoice heading, made the
-- first time an invoice posts the item there (named after the item).
CREATE TABLE KalaAcc (
    P_Code   VARCHAR(20) NOT NULL,
    K_Code   VARCHAR(15) NOT NULL,
    Acc_Code VARCHAR(20) NOT NULL,
    CONSTRAINT PK_KalaAcc PRIMARY KEY (P_Code, K_Code)
);
CREATE UNIQUE INDEX IX_KalaAcc_Acc ON KalaAcc (Acc_Code);

-- The representatives' commission rows of issued invoices, by the invoice's link number (F_LinkID);
-- the issued twin of TmpFKarmozd.
CREATE TABLE FKarmozd (
    RowID       BIGINT NOT NULL,
    F_LinkID    REAL NOT NULL,
    V_Code      VARCHAR(20) NOT NULL,
    V_AgreeID   BIGINT,
    K_Price     MONEY NOT NULL DEFAULT 0,
    K_SanadDesc NVARCHAR(250),
    ShapeOfSabt VARCHAR(1),
    CONSTRAINT PK_FKarmozd PRIMARY KEY (RowID)
);
CREATE UNIQUE INDEX IX_FKarmozd_Unique ON FKarmozd (F_LinkID, V_Code);
