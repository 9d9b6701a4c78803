-- The label scales of the store and their PLU memory slots. A scale's slots are made with it (slot 1 to
-- kScaleSlots) and go with it; the client only sets and clears ItemCode, the barcode or technical code of
-- the goods in the slot.

CREATE TABLE Scale (
    Scale_ID   INT NOT NULL,
    Scale_Name NVARCHAR(128) NOT NULL,
    Scale_IP   VARCHAR(15) NOT NULL,
    S_Location NVARCHAR(100),
    Scale_Port INT NOT NULL,
    Row_ID     IDENTITY
);
CREATE UNIQUE INDEX IX_Scale_ID ON Scale (Scale_ID);
CREATE UNIQUE INDEX IX_Scale_Name ON Scale (Scale_Name);

CREATE TABLE Scale_PluList (
    Scale_ID INT NOT NULL,
    Plu_Num  INT NOT NULL,
    ItemCode VARCHAR(30),
    CONSTRAINT PK_Scale_PluList PRIMARY KEY (Scale_ID, Plu_Num)
);
