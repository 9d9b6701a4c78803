-- What the tax-reporting middleware sent and learned, one row per request it made: it writes the rows, the
-- status inquiry reads them and deletes a failed one so that the document can be sent again. LinkId is the
-- document's row in LinkNumber; InVoiceKind 'P' main invoice, 'D' cancellation, 'E' corrected copy.
CREATE TABLE LinkNumberTax (
    rID            IDENTITY,
    LinkId         BIGINT,
    InVoiceKind    VARCHAR(1),
    InvoiceUid     VARCHAR(100),
    InVoice_RefUID VARCHAR(100),
    SendDate       DATETIME,
    SR_RefNum      VARCHAR(100),
    SR_Uid         VARCHAR(100),
    SR_ErCode      INT,
    SR_ErDetail    NVARCHAR(1000),
    IQ_Status      VARCHAR(20),
    IQ_Date        DATETIME,
    IQ_ErrorList   TEXT,
    IQ_WarList     TEXT,
    IQ_Conf_RefId  VARCHAR(100)
);
CREATE INDEX IX_LinkNumberTax_LinkId ON LinkNumberTax (LinkId);
CREATE INDEX IX_LinkNumberTax_Uid ON LinkNumberTax (InvoiceUid);

-- Our record of every request this program made of the middleware, so that a document goes out at most
-- once: one row per document kind ('FO' sale, 'BFO' sales return), number, operation ('P' the invoice, 'E'
-- its corrected copy, 'D' its cancellation) and copy (the kept copy's or the draft's id, 0 for the invoice
-- itself). State: 'sending' claimed and on the wire, 'accepted', 'refused' (ResultKind and ResultDesc the
-- middleware's), 'unknown' (the request went out and no usable answer came), 'undelivered' (it never
-- reached the middleware). RefUid: the tax id the document refers to (a sales return's sale, a copy's
-- earlier copy), kept so that a document not sent can be sent again from the inquiry.
CREATE TABLE TaxSend (
    SendID      IDENTITY,
    DocKind     VARCHAR(4) NOT NULL,
    DocNumber   BIGINT NOT NULL,
    Operation   VARCHAR(1) NOT NULL,
    CopyId      BIGINT NOT NULL,
    State       VARCHAR(12) NOT NULL,
    Workstation NVARCHAR(100),
    ClaimedAt   DATETIME,
    SettledAt   DATETIME,
    ResultKind  INT,
    ResultDesc  NVARCHAR(1000),
    RefUid      VARCHAR(100)
);
CREATE UNIQUE INDEX IX_TaxSend_Document ON TaxSend (DocKind, DocNumber, Operation, CopyId);
