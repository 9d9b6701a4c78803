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
-- The installation's keys (one row each, made at random when the installation is created or, for an older
-- installation, at its first start): "SecretKey" seals the secrets stored in the databases (base64 of 32
-- bytes), "TextKey" is the text cipher's key. Only the program reads them; no list, export or year backup
-- holds them.
CREATE TABLE InstallationKeys (
    KeyName  VARCHAR(32) NOT NULL,
    KeyValue VARCHAR(255) NOT NULL,
    CONSTRAINT PK_InstallationKeys PRIMARY KEY (KeyName)
);

CREATE TABLE CipherOptions (
    StartKey   INT NOT NULL,
    Multiplier INT NOT NULL,
    Addend     INT NOT NULL
);

-- Report templates of every company: groups (a tree) and the templates themselves, each kept whole in
-- RepFileData and written to the company's report folder as <RepFileName>.fr3.
CREATE TABLE RepGroup (
    RG_RowID      IDENTITY,
    Co_Id         INT NOT NULL,
    RG_Name       VARCHAR(100) NOT NULL,
    RG_ParentId   INT,
    IsSystemGroup FLAG NOT NULL DEFAULT 0
);
CREATE INDEX IX_RepGroup_Co ON RepGroup (Co_Id);

CREATE TABLE RepItem (
    RepId       IDENTITY,
    Co_ID       INT NOT NULL,
    GroupID     INT,
    RepFileName VARCHAR(100) NOT NULL,
    RepUserName VARCHAR(100),
    RepUserDesc VARCHAR(254),
    BaseOnName  VARCHAR(100),
    BaseOnID    INT,
    RepFileSize INT,
    RepFileData BLOB,
    IsReadOnly  FLAG NOT NULL DEFAULT 0,
    -- A shipped template's digest as the program stored it (ours): a row whose data still has it is
    -- unedited and follows the next build's version; NULL for the user's own and for rows stored before.
    Shipped_Hash VARCHAR(64)
);
CREATE UNIQUE INDEX IX_RepItem_Name ON RepItem (Co_ID, RepFileName);
CREATE INDEX IX_RepItem_Base ON RepItem (Co_ID, BaseOnID);

-- What the installation holds of each set the program ships (ours): the digest of the set last brought
-- to every company. A start-up whose program ships another set brings it again.
CREATE TABLE Shipped_Set (
    Set_Name VARCHAR(50) NOT NULL,
    Digest   VARCHAR(64) NOT NULL,
    CONSTRAINT PK_Shipped_Set PRIMARY KEY (Set_Name)
);

-- The letterhead layout of each company: for every item its top, left, width, height (report units),
-- font name and size, alignment ("Left", "Right", "Center") and bold flag; and the logo's box.
CREATE TABLE PHeader (
    Co_Id    INT NOT NULL,
    T_Code INT, L_Code REAL, W_Code INT, H_Code INT, FN_Code VARCHAR(50), FS_Code INT, A_Code VARCHAR(10), B_Code INT,
    T_Name INT, L_Name REAL, W_Name INT, H_Name INT, FN_Name VARCHAR(50), FS_Name INT, A_Name VARCHAR(10), B_Name INT,
    T_Desc INT, L_Desc REAL, W_Desc INT, H_Desc INT, FN_Desc VARCHAR(50), FS_Desc INT, A_Desc VARCHAR(10), B_Desc INT,
    T_Tel1 INT, L_Tel1 REAL, W_Tel1 INT, H_Tel1 INT, FN_Tel1 VARCHAR(50), FS_Tel1 INT, A_Tel1 VARCHAR(10), B_Tel1 INT,
    T_Tel2 INT, L_Tel2 REAL, W_Tel2 INT, H_Tel2 INT, FN_Tel2 VARCHAR(50), FS_Tel2 INT, A_Tel2 VARCHAR(10), B_Tel2 INT,
    T_Fax INT, L_Fax REAL, W_Fax INT, H_Fax INT, FN_Fax VARCHAR(50), FS_Fax INT, A_Fax VARCHAR(10), B_Fax INT,
    T_Add INT, L_Add REAL, W_Add INT, H_Add INT, FN_Add VARCHAR(50), FS_Add INT, A_Add VARCHAR(10), B_Add INT,
    T_Web INT, L_Web REAL, W_Web INT, H_Web INT, FN_Web VARCHAR(50), FS_Web INT, A_Web VARCHAR(10), B_Web INT,
    T_Mail INT, L_Mail REAL, W_Mail INT, H_Mail INT, FN_Mail VARCHAR(50), FS_Mail INT, A_Mail VARCHAR(10), B_Mail INT,
    T_Image REAL, L_Image REAL, W_Image REAL, H_Image REAL,
    CONSTRAINT PK_PHeader PRIMARY KEY (Co_Id)
);
