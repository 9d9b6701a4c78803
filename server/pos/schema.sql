-- The counter back office of the year database: sale stations, cashiers, cashier groups and the store's
-- work schedules with their turns. The unique indexes keep the duplicate refusals true when two
-- workstations store at once; the writers also meet in order on their counter rows first.

-- A sale station and its devices. Ch_Code is given by the server from the counter Cash.Code.
CREATE TABLE Cash (
    Ch_Id             IDENTITY,
    Ch_Code           VARCHAR(10) NOT NULL,
    Ch_Name           NVARCHAR(100) NOT NULL,
    Ch_Place          NVARCHAR(100),
    Ch_PcName         NVARCHAR(128) NOT NULL,
    Ch_Ip             VARCHAR(15),
    Defult_A_Code     VARCHAR(5),
    Defult_G_Code     VARCHAR(5),
    P1_IsActive       FLAG NOT NULL DEFAULT 0,
    P1_Name           NVARCHAR(250),
    P1_Qty            INT,
    P1_FileName       NVARCHAR(250),
    P2_IsActive       FLAG NOT NULL DEFAULT 0,
    P2_Name           NVARCHAR(250),
    P2_Qty            INT,
    P2_FileName       NVARCHAR(250),
    Display_IsActive  FLAG NOT NULL DEFAULT 0,
    Display_Port      VARCHAR(10),
    MoneyBox_IsActive FLAG NOT NULL DEFAULT 0,
    MoneyBox_Port     VARCHAR(10),
    Balance_IsActive  FLAG NOT NULL DEFAULT 0,
    Balance_Port      VARCHAR(10)
);
CREATE UNIQUE INDEX IX_Cash_Code ON Cash (Ch_Code);
CREATE UNIQUE INDEX IX_Cash_Name ON Cash (Ch_Name);
CREATE UNIQUE INDEX IX_Cash_PcName ON Cash (Ch_PcName);
-- An empty address is stored as NULL, which any number of stations may share.
CREATE UNIQUE INDEX IX_Cash_Ip ON Cash (Ch_Ip);

-- A group of cashiers and what its members may do at the station: ChrG_Capability 20 and
-- ChrG_Accessibility 2 characters of '0'/'1'. Counter-sale groups have kind 'P'.
CREATE TABLE CashierGroup (
    ChrG_Id            IDENTITY,
    ChrG_Name          NVARCHAR(100) NOT NULL,
    ChrG_Capability    VARCHAR(20) NOT NULL,
    ChrG_Accessibility VARCHAR(2) NOT NULL,
    ChrG_Kind          VARCHAR(1) NOT NULL DEFAULT 'P'
);

-- A cashier. Chr_Code is given by the server from the counter Cashier.Code; Chr_Username is the sign-in
-- name enciphered as the login names are; Chr_Pass only the engine's password hash. Chr_AccCode is the
-- cashier's account under AutoCode.Acc_Cashier; Chr_SubAddAccCode (ours) the account of additions and
-- deductions under AutoCode.Acc_CashierSubAdd, where settlement differences post.
CREATE TABLE Cashier (
    Chr_Id            IDENTITY,
    Chr_Code          VARCHAR(10) NOT NULL,
    Chr_Name          NVARCHAR(60) NOT NULL,
    Chr_Famil         NVARCHAR(60) NOT NULL,
    Chr_Username      NVARCHAR(100) NOT NULL,
    Chr_Pass          VARCHAR(250) NOT NULL,
    Chr_GroupId       INT,
    Chr_IsActive      FLAG NOT NULL DEFAULT 1,
    Chr_Kind          VARCHAR(1) NOT NULL DEFAULT 'P',
    Max_FreeOf_Kala   REAL NOT NULL DEFAULT 0,
    Chr_Place         NVARCHAR(100),
    Chr_AccCode       VARCHAR(20),
    Chr_SubAddAccCode VARCHAR(20)
);
CREATE UNIQUE INDEX IX_Cashier_Code ON Cashier (Chr_Code);
CREATE UNIQUE INDEX IX_Cashier_Username ON Cashier (Chr_Username);
CREATE INDEX IX_Cashier_Group ON Cashier (Chr_GroupId);

-- A work schedule: a date range of the store's calendar (day starts as date-time text, shown as Solar
-- dates through PDate), and its turns, times as "hh:nn:ss" texts.
CREATE TABLE H_Pos_Schedule (
    Row_Id    IDENTITY,
    PS_HName  NVARCHAR(60) NOT NULL,
    PS_Desc   NVARCHAR(250),
    PS_AzDate DATETIME NOT NULL,
    PS_TaDate DATETIME NOT NULL
);

CREATE TABLE D_Pos_Schedule (
    Row_Id    IDENTITY,
    P_RowId   INT NOT NULL,
    PS_DName  NVARCHAR(60) NOT NULL,
    PS_AzTime VARCHAR(8) NOT NULL,
    Ps_TaTime VARCHAR(8) NOT NULL
);
CREATE INDEX IX_D_Pos_Schedule_Head ON D_Pos_Schedule (P_RowId);

-- Sale plans: an active plan from its start date holds its goods back from being added by hand to a
-- counter sale under correction.
CREATE TABLE SaleCondition_H (
    SCH_ID      IDENTITY,
    SCH_Name    NVARCHAR(100),
    SCh_Active  FLAG NOT NULL DEFAULT 0,
    SCH_AzDate  DATETIME NOT NULL
);

CREATE TABLE SaleCondition_D (
    SCD_ID IDENTITY,
    HID    INT NOT NULL,
    K_Code VARCHAR(15) NOT NULL
);
CREATE UNIQUE INDEX IX_SaleCondition_D ON SaleCondition_D (K_Code, HID);
