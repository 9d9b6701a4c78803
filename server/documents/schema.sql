-- What the invoice editor keeps beside the issued invoices, in the year database.

-- The change counter of an issued invoice, by its link row (LinkNumber.LinkId): every write of the
-- invoice raises it.
CREATE TABLE Invoice_Version (
    LinkId  BIGINT NOT NULL,
    Version BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Invoice_Version PRIMARY KEY (LinkId)
);

-- A correction's copy: the temporary invoice, the issued invoice it copies (by link row and kind) and the
-- invoice's change counter when it was copied.
CREATE TABLE Tmp_Correction (
    TmpId   BIGINT NOT NULL,
    F_Kind  INT NOT NULL,
    LinkId  BIGINT NOT NULL,
    Version BIGINT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Tmp_Correction PRIMARY KEY (TmpId)
);
