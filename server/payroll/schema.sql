-- Personnel of the year database: the register the counter-party picker, the employee dialog, the
-- warehouse keeper list and the warehouse list read. Dates are Solar date text.
CREATE TABLE Personnel (
    P_Code              VARCHAR(6) NOT NULL,
    P_Name              NVARCHAR(100) NOT NULL,
    P_FName             NVARCHAR(50),
    P_NCode             VARCHAR(20),
    P_Tel               VARCHAR(30),
    P_Mobile            VARCHAR(30),
    P_Add               NVARCHAR(250),
    P_BDate             SDATE,
    P_EDate             SDATE, -- start of work
    P_FWDate            SDATE, -- end of work
    P_S_TAAHOL          FLAG, -- 1 single
    P_S_TIMESHIFT       INT,
    -- Spelled as every reader of the table spells it.
    P_IsActice          FLAG NOT NULL DEFAULT 1,
    P_LastWorkStatus    INT, -- LS_ID of P_LastStatusWork
    P_IssueCode         VARCHAR(20), -- insurance number
    P_ChildNo           INT,
    P_Sex               FLAG, -- 1 male
    P_Nation            NVARCHAR(50),
    P_SalaryRate        MONEY NOT NULL DEFAULT 0,
    P_IsMarketMan       FLAG NOT NULL DEFAULT 0,
    P_MarketManDefValue REAL,
    P_IsMessenger       FLAG NOT NULL DEFAULT 0,
    P_Title             NVARCHAR(100), -- job title
    P_LastAgreeID       INT, -- the latest contract, kept by the contract procedures
    CONSTRAINT PK_Personal PRIMARY KEY (P_Code)
);
CREATE UNIQUE INDEX IX_Personal ON Personnel (P_Name);

-- An employee's detail accounts: one row per account, P_Code the heading it lies under. A party made
-- from the employee shares the accounts under the headings both have; an account belongs to one
-- employee.
CREATE TABLE Personnel_Acc (
    Personnel_Code VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    P_Code         VARCHAR(20) NOT NULL,
    Acc_Code       VARCHAR(20) NOT NULL,
    CONSTRAINT PK_Personnel_Acc PRIMARY KEY (Personnel_Code, Acc_Code)
);
CREATE UNIQUE INDEX IX_Personnel_Acc ON Personnel_Acc (Acc_Code);

-- The payroll base lists. Ids come from counters (the procedures of PayrollLists); names are unique.
CREATE TABLE P_LastStatusWork (
    LS_ID   INT NOT NULL,
    LS_Name NVARCHAR(100) NOT NULL,
    LS_Desc NVARCHAR(250),
    CONSTRAINT PK_P_LastStatusWork PRIMARY KEY (LS_ID)
);
CREATE UNIQUE INDEX IX_P_LastStatusWork ON P_LastStatusWork (LS_Name);

CREATE TABLE P_LeaveType (
    L_ID   INT NOT NULL,
    L_Name NVARCHAR(100) NOT NULL,
    L_Desc NVARCHAR(250),
    CONSTRAINT PK_P_LeaveType PRIMARY KEY (L_ID)
);
CREATE UNIQUE INDEX IX_P_LeaveType ON P_LeaveType (L_Name);

CREATE TABLE P_JobType (
    Job_ID     INT NOT NULL,
    Job_Name   NVARCHAR(100) NOT NULL,
    baseSalary MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_P_JobType PRIMARY KEY (Job_ID)
);
CREATE UNIQUE INDEX IX_P_JobType ON P_JobType (Job_Name);

-- Pay periods; PS_Unit is the unit the period pays in, as the user names it.
CREATE TABLE PaySalaryType (
    PS_ID   INT NOT NULL,
    PS_Name NVARCHAR(100) NOT NULL,
    PS_Desc NVARCHAR(250),
    PS_Unit NVARCHAR(50) NOT NULL,
    CONSTRAINT PK_PaySalaryType PRIMARY KEY (PS_ID)
);
CREATE UNIQUE INDEX IX_PaySalaryType ON PaySalaryType (PS_Name);

-- Contract types; 1000 hourly, 1001 daily and 1002 monthly carry the pay kinds and are not deleted.
CREATE TABLE P_Ag_Type (
    Type_ID   INT NOT NULL,
    Type_Name NVARCHAR(100) NOT NULL,
    Type_Desc NVARCHAR(250),
    CONSTRAINT PK_P_Ag_Type PRIMARY KEY (Type_ID)
);
CREATE UNIQUE INDEX IX_P_Ag_Type ON P_Ag_Type (Type_Name);

-- Rates: a names list; no computation reads a value of it.
CREATE TABLE P_Rates (
    Rates_ID   INT NOT NULL,
    Rates_Name NVARCHAR(100) NOT NULL,
    Rates_Desc NVARCHAR(250),
    CONSTRAINT PK_P_Rates PRIMARY KEY (Rates_ID)
);
CREATE UNIQUE INDEX IX_P_Rates ON P_Rates (Rates_Name);

-- Weekdays: Saturday 1 ... Thursday 6, Friday 0.
CREATE TABLE P_DayName (
    Day_ID   INT NOT NULL,
    Day_Name NVARCHAR(20) NOT NULL,
    CONSTRAINT PK_P_DayName PRIMARY KEY (Day_ID)
);

-- Pay elements: Ag_Type 0 addition, 1 deduction; Ag_Kind 0 fixed, 1 formula; Ag_Shape 1 continuous.
-- Ag_LName is the element's code inside formulas, "{" five digits "}", set by the server.
CREATE TABLE SalaryAgent (
    AgentID             INT NOT NULL,
    Ag_Name             NVARCHAR(100) NOT NULL,
    Ag_LName            VARCHAR(7) NOT NULL,
    Ag_Desc             NVARCHAR(250),
    Ag_Type             INT NOT NULL DEFAULT 0,
    Ag_Kind             INT NOT NULL DEFAULT 0,
    Ag_Formula          TEXT,
    Ag_PersianFormula   TEXT,
    Ag_Shape            INT NOT NULL DEFAULT 1,
    IsReadOnly          FLAG NOT NULL DEFAULT 0,
    Ag_RowOrder         INT NOT NULL DEFAULT 0,
    VisibleInPaySleep   FLAG NOT NULL DEFAULT 1,
    cPayslip            NVARCHAR(100),
    VisibleInPayroll    FLAG NOT NULL DEFAULT 1,
    cPayroll            NVARCHAR(100),
    PosEffectShouldBe   INT NOT NULL DEFAULT 0,
    Ag_AccCode          VARCHAR(20),
    EffectedByIssiue    FLAG NOT NULL DEFAULT 0,
    EffectedByTax       FLAG NOT NULL DEFAULT 0,
    EffectedByDailyWork FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_SalaryAgent PRIMARY KEY (AgentID)
);
CREATE UNIQUE INDEX IX_SalaryAgent ON SalaryAgent (Ag_Name);

-- The system agents formulas may use; sysResult NULL for a number, else a statement of ID and Name.
CREATE TABLE SyS_SalaryAgent (
    sysAgentID   INT NOT NULL,
    sysAgentName NVARCHAR(100) NOT NULL,
    sysLName     VARCHAR(7) NOT NULL,
    sysResult    TEXT,
    CONSTRAINT PK_SyS_SalaryAgent PRIMARY KEY (sysAgentID)
);

-- The elements assigned to an employee, each at most once; PA_Vlu an amount or a formula.
CREATE TABLE PersonnelAgent (
    P_Code      VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    AgentID     INT NOT NULL REFERENCES SalaryAgent (AgentID),
    PA_Vlu      TEXT,
    PA_Desc     TEXT,
    PA_RowOrder INT NOT NULL DEFAULT 0,
    IsActive    FLAG NOT NULL DEFAULT 1,
    CONSTRAINT PK_PersonnelAgent PRIMARY KEY (P_Code, AgentID)
);

-- Employment contracts over whole Solar months (StartDate the first day, EndDate the last, Solar text).
-- BaseSalaryKind "M", "D" or "H"; durations in whole minutes.
CREATE TABLE P_Agreement (
    AgreeID                  INT NOT NULL,
    Ag_Num                   INT NOT NULL,
    P_Code                   VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    Ag_Type                  INT NOT NULL REFERENCES P_Ag_Type (Type_ID),
    CreateDate               SDATE,
    StartDate                SDATE NOT NULL,
    EndDate                  SDATE NOT NULL,
    JobType                  INT NOT NULL REFERENCES P_JobType (Job_ID),
    JobLocation              NVARCHAR(250),
    PaySalaryType            INT NOT NULL REFERENCES PaySalaryType (PS_ID),
    BaseSalaryKind           CHAR(1) NOT NULL DEFAULT 'M',
    PaySalaryInKind          MONEY NOT NULL DEFAULT 0,
    WorkTimeInKind           INT NOT NULL DEFAULT 0,
    PayForOneHour            MONEY NOT NULL DEFAULT 0,
    NuOfDayWorkInMount       INT NOT NULL DEFAULT 0,
    NuOfHourForCalcOverTime  INT NOT NULL DEFAULT 0,
    MaxLeaveInAgree_D        INT NOT NULL DEFAULT 0,
    MaxLeaveInAgree_H        INT NOT NULL DEFAULT 0,
    InsuranceAble            FLAG NOT NULL DEFAULT 0,
    InsurancePercent         REAL NOT NULL DEFAULT 0,
    InsurancePercentKarfarma REAL NOT NULL DEFAULT 0,
    BasePriceInsurance       MONEY NOT NULL DEFAULT 0,
    InsuranceTakhfif         FLAG NOT NULL DEFAULT 0,
    TaxAble                  FLAG NOT NULL DEFAULT 0,
    Ag_Desc                  NVARCHAR(250),
    CONSTRAINT PK_P_Agreement PRIMARY KEY (AgreeID)
);
CREATE UNIQUE INDEX IX_P_Agreement_Num ON P_Agreement (Ag_Num);
CREATE INDEX IX_P_Agreement_Personnel ON P_Agreement (P_Code);

CREATE TABLE P_AgreeAgent (
    AgreeID     INT NOT NULL REFERENCES P_Agreement (AgreeID),
    AgentID     INT NOT NULL REFERENCES SalaryAgent (AgentID),
    Agent_Value MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_P_AgreeAgent PRIMARY KEY (AgreeID, AgentID)
);

-- A contract being drafted in a dialog, one header per open dialog.
CREATE TABLE TmpH_Agreement (
    TmpAG_ID        INT NOT NULL,
    P_Code          VARCHAR(6),
    StartDate       SDATE,
    EndDate         SDATE,
    PaySalaryType   INT,
    BaseSalaryKind  CHAR(1),
    PaySalaryInKind MONEY NOT NULL DEFAULT 0,
    WorkTimeInKind  INT NOT NULL DEFAULT 0,
    PayForOneHour   MONEY NOT NULL DEFAULT 0,
    Ag_Desc         NVARCHAR(250),
    Holder_Session  INT, -- the connection whose dialog drafts it; the start-up clean-up spares a live one's
    CONSTRAINT PK_TmpH_Agreement PRIMARY KEY (TmpAG_ID)
);

CREATE TABLE TmpD_Agreement (
    TmpH_AgreeID INT NOT NULL REFERENCES TmpH_Agreement (TmpAG_ID),
    AgentID      INT NOT NULL REFERENCES SalaryAgent (AgentID),
    AgentValues  MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_TmpD_Agreement PRIMARY KEY (TmpH_AgreeID, AgentID)
);

-- One employee's work in one Solar month of one contract; durations in whole minutes, counts in days.
CREATE TABLE P_Summery_Work (
    P_Code                VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    PS_Year               INT NOT NULL,
    PS_Mount              INT NOT NULL,
    AgreeID               INT NOT NULL REFERENCES P_Agreement (AgreeID),
    WholeWork_D           INT NOT NULL DEFAULT 0,
    WholeWork_H           INT NOT NULL DEFAULT 0,
    Absence_D             INT NOT NULL DEFAULT 0,
    Absence_H             INT NOT NULL DEFAULT 0,
    Leave_D               INT NOT NULL DEFAULT 0,
    Leave_H               INT NOT NULL DEFAULT 0,
    OverWork_H            INT NOT NULL DEFAULT 0,
    DeficitWork_H         INT NOT NULL DEFAULT 0,
    HolidayWork_H         INT NOT NULL DEFAULT 0,
    HolidayWork_D         INT NOT NULL DEFAULT 0,
    NShiftWork_H          INT NOT NULL DEFAULT 0,
    DutyWork_H            INT NOT NULL DEFAULT 0,
    DutyWork_D            INT NOT NULL DEFAULT 0,
    NuDayInMount          INT NOT NULL DEFAULT 0,
    NuFridayInMount       INT NOT NULL DEFAULT 0,
    NuHolidayInMount      INT NOT NULL DEFAULT 0,
    NuNormalDayInMount    INT NOT NULL DEFAULT 0,
    SumH_HolidayInMount   INT NOT NULL DEFAULT 0,
    MinutOfDayworkInAgree INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_P_Summery_Work PRIMARY KEY (P_Code, PS_Year, PS_Mount, AgreeID)
);
CREATE INDEX IX_P_Summery_Work_Agree ON P_Summery_Work (AgreeID);

-- Weekly in and out patterns: one per job group and weekday; times in minutes of the day.
CREATE TABLE P_TaskSchedul (
    RowID            INT NOT NULL,
    Job_ID           INT NOT NULL REFERENCES P_JobType (Job_ID),
    Day_ID           INT NOT NULL REFERENCES P_DayName (Day_ID),
    StartDay         INT NOT NULL DEFAULT 0,
    AmIn             INT NOT NULL DEFAULT 0,
    AmOut            INT NOT NULL DEFAULT 0,
    PmIn             INT NOT NULL DEFAULT 0,
    PmOut            INT NOT NULL DEFAULT 0,
    ValidTask        INT NOT NULL DEFAULT 0,
    ValidDelay       INT NOT NULL DEFAULT 0,
    LunchTime        INT NOT NULL DEFAULT 0,
    MaxTaskTime      INT NOT NULL DEFAULT 0,
    TaskTime         INT NOT NULL DEFAULT 0,
    NormalWorkFactor REAL NOT NULL DEFAULT 0,
    SubWorkFactor    REAL NOT NULL DEFAULT 0,
    AddWorkFactor    REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_P_TaskSchedul PRIMARY KEY (RowID)
);
CREATE UNIQUE INDEX IX_P_TaskSchedul ON P_TaskSchedul (Job_ID, Day_ID);

-- Payroll history. A month is paid for an employee when a P_Detail row of the employee joins a PayRoll
-- row of that year and month with Payroll_S_A_Num above -1. Year_DbName names the year database the
-- salary was posted in: the history crosses the year closing, each year's pages show their own.
CREATE TABLE PayRoll (
    Payroll_ID      INT NOT NULL,
    PayRoll_Year    INT NOT NULL,
    Payroll_Month   INT NOT NULL,
    Year_DbName     VARCHAR(128) NOT NULL,
    Payroll_S_A_Num BIGINT NOT NULL DEFAULT -1,
    CONSTRAINT PK_PayRoll PRIMARY KEY (Payroll_ID)
);
CREATE INDEX IX_PayRoll_Month ON PayRoll (PayRoll_Year, Payroll_Month);

CREATE TABLE P_Detail (
    Id_P_Hoghogh   INT NOT NULL,
    P_ID           INT NOT NULL REFERENCES PayRoll (Payroll_ID),
    P_Code         VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
    AgreeID        INT NOT NULL,
    Base_Hoghog    MONEY NOT NULL DEFAULT 0,
    PR_OverWork    MONEY NOT NULL DEFAULT 0,
    PR_HolidayWork MONEY NOT NULL DEFAULT 0,
    PR_Deficit     MONEY NOT NULL DEFAULT 0,
    Pr_NShiftWork  MONEY NOT NULL DEFAULT 0,
    Pr_Absence     MONEY NOT NULL DEFAULT 0,
    NM_Ezafat      MONEY NOT NULL DEFAULT 0,
    NM_Kosorat     MONEY NOT NULL DEFAULT 0,
    Sum_Hoghog     MONEY NOT NULL DEFAULT 0,
    Note_Detail    NVARCHAR(250),
    CONSTRAINT PK_P_Detail PRIMARY KEY (Id_P_Hoghogh),
    CONSTRAINT FK_P_Detail_P_agreement FOREIGN KEY (AgreeID) REFERENCES P_Agreement (AgreeID)
);
CREATE INDEX IX_P_Detail_Personnel ON P_Detail (P_Code, P_ID);
CREATE INDEX IX_P_Detail_Agree ON P_Detail (AgreeID);

-- The element amounts of a posted salary; AgentShape 0 an addition, 1 a deduction.
CREATE TABLE P_Detail_Agent (
    Id_P_Hoghogh INT NOT NULL REFERENCES P_Detail (Id_P_Hoghogh),
    P_Code       VARCHAR(6) NOT NULL,
    AgentID      INT NOT NULL REFERENCES SalaryAgent (AgentID),
    Calc_Value   MONEY NOT NULL DEFAULT 0,
    AgentShape   INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_P_Detail_Agent PRIMARY KEY (Id_P_Hoghogh, AgentID)
);
