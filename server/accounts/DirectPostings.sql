-- Automatic postings: one two-sided money movement each (an expense paid, an income received, a transfer
-- between cash boxes, banks and accounts), with its lines in the voucher of Sanad_A_Num. The lines carry
-- the posting through their LinkNumber row (LinkNumber.DS_ID). A posting is named by its kind and its
-- number within the kind.
CREATE TABLE DirectInSanad (
    DS_ID         IDENTITY,
    D_Kind        VARCHAR(2) NOT NULL,
    D_Nu          INT NOT NULL,
    Acc_Bedeh     VARCHAR(20) NOT NULL,
    Acc_Bestan    VARCHAR(20) NOT NULL,
    D_Price       MONEY NOT NULL,
    D_Date        DATETIME,
    D_Note        VARCHAR(240),
    D_Nubarge     VARCHAR(50),
    Sanad_A_Num   INT,
    ExpenseCenter VARCHAR(5),
    -- The bank charge of the transfer; NULL when there is none.
    Bank_Cost     MONEY,
    -- Sent to the head office (NULL reads as not sent), when, and the head office's reference.
    SDtoCnt       FLAG,
    SDtoCntDate   DATETIME,
    cntActID      BIGINT,
    CHECK (D_Price > 0),
    CHECK (Bank_Cost IS NULL OR Bank_Cost > 0)
);
CREATE UNIQUE INDEX IX_DirectInSanad ON DirectInSanad (D_Kind, D_Nu);
CREATE INDEX IX_DirectInSanad_Date ON DirectInSanad (D_Kind, D_Date);
CREATE INDEX IX_LinkNumber_DS_ID ON LinkNumber (DS_ID);
CREATE INDEX IX_Sanad_Act_Code ON Sanad (Act_Code);
