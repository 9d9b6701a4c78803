-- Cheque books of the outlet's banks, leaf by leaf. A leaf is blank (UseStatuse 0) until a cheque is
-- issued on it or it is voided; the cheque chain keeps LastStatuse and CheqeLastAutoId on the leaf's
-- cheque as it is cleared or returned.
CREATE TABLE H_DCheqe (
    Row_ID          IDENTITY,
    Bank_ID         VARCHAR(6) NOT NULL,
    DCheqeSerial_ID NVARCHAR(50) NOT NULL,
    PageNum         INT NOT NULL
);
CREATE UNIQUE INDEX IX_H_DCheqe_Serial ON H_DCheqe (Bank_ID, DCheqeSerial_ID);

CREATE TABLE D_DCheqe (
    H_DCheqeID      BIGINT NOT NULL,
    RowID           INT NOT NULL,
    SerialForm      VARCHAR(20) NOT NULL,
    UseStatuse      FLAG NOT NULL DEFAULT 0,
    LastStatuse     INT NOT NULL DEFAULT 0,
    CheqeLastAutoId BIGINT,
    CONSTRAINT PK_D_DCheqe PRIMARY KEY (H_DCheqeID, RowID)
);
CREATE INDEX IX_D_DCheqe_Serial ON D_DCheqe (SerialForm);
CREATE INDEX IX_D_DCheqe_Cheque ON D_DCheqe (CheqeLastAutoId);

-- Cheque print layouts of a bank: the cheque's size and, per printed item, its box in millimetres from the
-- cheque's top-left corner and its font.
CREATE TABLE H_CheqeChap (
    CId      IDENTITY,
    B_Code   VARCHAR(6) NOT NULL,
    C_Name   NVARCHAR(50) NOT NULL,
    C_Length INT NOT NULL,
    C_Width  INT NOT NULL,
    C_Pic    BLOB
);
CREATE UNIQUE INDEX IX_H_CheqeChap_Name ON H_CheqeChap (B_Code, C_Name);

CREATE TABLE D_CheqeChap (
    CId       BIGINT NOT NULL,
    W_InVajh  INT, T_InVajh INT, L_InVajh INT, FN_inVajh NVARCHAR(100), FS_inVajh INT,
    W_Date    INT, T_Date   INT, L_Date   INT, FN_Date   NVARCHAR(100), FS_Date   INT,
    W_Price   INT, T_Price  INT, L_Price  INT, FN_Price  NVARCHAR(100), FS_Price  INT,
    W_DPrice  INT, T_DPrice INT, L_DPrice INT, FN_DPrice NVARCHAR(100), FS_DPrice INT,
    W_DDate   INT, T_DDate  INT, L_DDate  INT, FN_DDate  NVARCHAR(100), FS_DDate  INT,
    CONSTRAINT PK_D_CheqeChap PRIMARY KEY (CId)
);
