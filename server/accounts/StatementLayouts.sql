-- Financial statement layouts: the items of the balance sheet (RepKind 'T', items 1 to 5) and of the
-- profit-and-loss statement ('S', items 6 and 7), and the accounts each item adds up.
CREATE TABLE Rpt_Bill_H (
    RepKind     CHAR(1) NOT NULL,
    Item_PCode  VARCHAR(1) NOT NULL,
    Item_Name   VARCHAR(100),
    -- The item's balance is a credit.
    Mandeh_Kind FLAG NOT NULL DEFAULT 0,
    visible     FLAG NOT NULL DEFAULT 1,
    CONSTRAINT PK_Rpt_Bill_H PRIMARY KEY (RepKind, Item_PCode)
);
CREATE TABLE Rpt_Bill_D (
    Rep_Kind    CHAR(1) NOT NULL,
    Item_Code   INT NOT NULL,
    Item_PCode  VARCHAR(1) NOT NULL,
    Acc_Code    VARCHAR(20) NOT NULL,
    Kind_Mandeh FLAG NOT NULL DEFAULT 0,
    -- The user may remove the row (the standard layout's rows stay).
    Can_Del     FLAG NOT NULL DEFAULT 1,
    Sort_Nu     INT NOT NULL,
    Item_Name   VARCHAR(100)
);
CREATE UNIQUE INDEX IX_Rpt_Bill_D_Acc ON Rpt_Bill_D (Rep_Kind, Item_PCode, Acc_Code);
CREATE UNIQUE INDEX IX_Rpt_Bill_D_Code ON Rpt_Bill_D (Rep_Kind, Item_PCode, Item_Code);
