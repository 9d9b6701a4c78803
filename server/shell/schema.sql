-- Users, user groups and group rights of the year database.

-- The program's own users. User_Name holds the login name enciphered with the installation's byte
-- cipher (as text of the Arabic-script ANSI code page); User_Pass only the engine's password hash.
-- Codes 4999 and 5000 are reserved; 5000 is made with the database.
CREATE TABLE Users (
    User_code            INT NOT NULL,
    User_famil           VARCHAR(50),
    User_Name            VARCHAR(50) NOT NULL,
    User_Pass            VARCHAR(255),
    Gw_Code              INT,
    User_Active          FLAG NOT NULL DEFAULT 1,
    User_Note            VARCHAR(254),
    User_IsDelete        FLAG NOT NULL DEFAULT 0,
    CU_MaxValueToConfirm MONEY,
    -- Visibility lists: "ALL" or a comma-separated list of codes.
    Vi_Kala              TEXT,
    Vi_Guys              TEXT,
    Vi_Anbar             TEXT,
    Vi_Acc               TEXT,
    Vi_Bank              TEXT,
    Vi_Hazineh           TEXT,
    Vi_sandogh           TEXT,
    Vi_Daramad           TEXT,
    CONSTRAINT PK_Users PRIMARY KEY (User_code)
);
CREATE INDEX IX_Users_Name ON Users (User_Name);

-- User groups; 70000 is the administrators' group. Start and end dates bound the login; the hours are
-- stored and shown only.
CREATE TABLE GroupWorks (
    GW_CODE                  INT NOT NULL,
    GW_NAME                  VARCHAR(50) NOT NULL,
    GW_NOTE                  VARCHAR(254),
    GW_STARTTIME             VARCHAR(8) DEFAULT '00:00:00',
    GW_ENDTIME               VARCHAR(8) DEFAULT '23:59:59',
    GW_STARTDATE             DATETIME,
    GW_ENDDATE               DATETIME,
    GW_SeeAccReport          FLAG NOT NULL DEFAULT 0,
    GW_SeeOptionMenu         FLAG NOT NULL DEFAULT 0,
    GW_CanExporteport        FLAG NOT NULL DEFAULT 0,
    GW_SeeExportData         FLAG NOT NULL DEFAULT 0,
    GW_SeeChangeYear         FLAG NOT NULL DEFAULT 0,
    GW_SeeUserOption         FLAG NOT NULL DEFAULT 0,
    GW_CanChangeTarafFactor  FLAG NOT NULL DEFAULT 0,
    GW_CanEditDefalutPriceFo FLAG NOT NULL DEFAULT 0,
    GW_SortFactor            FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_GroupWorks PRIMARY KEY (GW_CODE)
);

-- One row per right granted to a group; the right code as decimal text.
CREATE TABLE Group_Access (
    GW_CODE INT NOT NULL,
    AC_CODE VARCHAR(20) NOT NULL,
    CONSTRAINT PK_Group_Access PRIMARY KEY (GW_CODE, AC_CODE)
);

-- The tree of rights shown when a group is edited (data of the database, not of the program).
CREATE TABLE ActionScript (
    Ac_Code      INT NOT NULL,
    ac_name      VARCHAR(150),
    Ac_P_Code    INT NOT NULL DEFAULT 0,
    Ac_Visible   FLAG NOT NULL DEFAULT 1,
    Ac_Component INT,
    CONSTRAINT PK_ActionScript PRIMARY KEY (Ac_Code)
);
CREATE INDEX IX_ActionScript_Parent ON ActionScript (Ac_P_Code);

-- Mobile order-taking app access, one row per user.
CREATE TABLE Apk_AppUser (
    AU_UCode      INT NOT NULL,
    AU_HostKind   CHAR(1) NOT NULL DEFAULT 'A',
    AU_BDate      DATETIME,
    AU_EDate      DATETIME,
    AU_Active     FLAG NOT NULL DEFAULT 1,
    AU_Mobile     VARCHAR(11),
    AU_ImeCode    VARCHAR(30),
    AU_ActionKind CHAR(1),
    CONSTRAINT PK_Apk_AppUser PRIMARY KEY (AU_UCode)
);
