-- The installed version of the master database: one Options row per program version, the update
-- headers, and the patch lines each update applied.
CREATE TABLE Options (
    AppVer             VARCHAR(20) NOT NULL,
    CurVerID           INT,
    VexaTaxServiceURL  VARCHAR(200),
    VexaTaxServicePort VARCHAR(10),
    CONSTRAINT PK_Options PRIMARY KEY (AppVer)
);

CREATE TABLE UpdH (
    UpdID       INT NOT NULL,
    DBVer       VARCHAR(20),
    CurrPatchID INT,
    UpdDate     DATETIME,
    CONSTRAINT PK_UpdH PRIMARY KEY (UpdID)
);

CREATE TABLE UpdD (
    PatchID  INT NOT NULL,
    UpdHID   INT NOT NULL,
    PatchNu  VARCHAR(10),
    PatchDesc VARCHAR(200),
    CONSTRAINT PK_UpdD PRIMARY KEY (PatchID)
);
CREATE INDEX IX_UpdD_UpdHID ON UpdD (UpdHID);

-- The byte cipher's constants of user names and other short texts: one row per installation, made at
-- random when the installation is created, so every workstation reads what another enciphered.
CREATE TABLE CipherOptions (
    StartKey   INT NOT NULL,
    Multiplier INT NOT NULL,
    Addend     INT NOT NULL
);
