// The year database's schema steps. Every change of a year schema file (year.sql, a subsystem's
// schema.sql, a schema text registered in C++, a seed) adds a step at the end of this list; see
// docs/design/core.md, "Schema levels and upgrades". The drift test (tests/server/upgrade) says when one is
// missing and what the digest below must become.
#include "SchemaSteps.h"

#include "Installation.h"

#include "server/engine/Numbering.h"
#include "server/engine/SchemaRegistry.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// These three are declared at global scope, ahead of the namespaces, because that is where their
// definitions live; moved into server::core they would name other symbols and the link would fail.
// A const pointer at namespace scope has internal linkage unless it is declared extern, so the
// defining side needs extern, or a declaration such as this one, as well. yearLevels reads all
// three as UTF-8 text.
extern const char* const kYearBaselineSqlite;
// The PostgreSQL text stands for the same schema level as the SQLite one. Both describe the point
// where the step list begins, so neither may take in what a later step adds: a table such as
// OzActLog, put into a baseline, would meet the plain CREATE TABLE of step 320 again and that step
// would fail on a database made from the baseline.
extern const char* const kYearBaselinePostgres;
// One text with an entry on each line; yearLevels cuts it at the line breaks. Blank lines and a
// trailing line break add no entries.
extern const char* const kYearBaselineColumns;

namespace server::core
{

namespace
{

// Declared ahead of its body because yearLevels stores its address in levels.record. The body
// stands in the second unnamed namespace below, which within one translation unit is the same
// namespace as this one, so both name one function. A change of the parameters has to be made in
// both places, or the declaration is left without a definition.
void recordYearLevel(engine::Connection& c, int level, const QString& purpose);

// SQLite's table statement edited in place, as SQLite describes for changes that leave the stored rows as
// they are (a declared type of the same storage, a constraint dropped); the schema's version moves on so
// that every connection reads it again.
void rewriteTableStatement(engine::Connection& c, const QString& table,
                           const std::function<void(QString&)>& edit)
{
    // The name is compared as text, and SQLite compares text with regard to case, so the table has
    // to be spelled as its CREATE TABLE spelled it. The statement returned is the one SQLite
    // parses to learn the table's columns and constraints. It also shows the effect of earlier
    // changes, such as columns added by ALTER TABLE, so an edit works on the table as it stands
    // and not on the text of the step that made it.
    QString sql = c.scalar(uR"sql(SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T)sql"_s,
                           {{u"T"_s, table}})
                      .toString();
    // The callback changes the text in place and reports nothing back. When its pattern matches
    // nothing, the text stays as it was, the statements below still write it and the schema
    // version still moves on. The edit must leave the number and the order of the columns alone,
    // because the stored rows are read by position and are not rewritten here.
    edit(sql);
    // Read before the schema table is changed, so that the number written afterwards is one above
    // the version other connections may already have loaded.
    const int version = c.scalar(u"PRAGMA schema_version"_s).toInt();
    // SQLite refuses an UPDATE of sqlite_master unless this switch is on. It belongs to the
    // connection, so the update has to run on the same one, and other connections keep refusing
    // such writes meanwhile.
    c.exec(u"PRAGMA writable_schema = ON"_s);
    // Only the statement text changes; the table's root page, its rows and its indexes stay where
    // they are, which is why this costs the same for an empty table and for a large one. SQLite
    // does not check the new text when it is stored but when the schema is next read, so text that
    // does not parse shows up as an error later, away from this line.
    c.exec(uR"sql(UPDATE sqlite_master SET sql = :Sql WHERE type = 'table' AND name = :T)sql"_s,
           {{u"Sql"_s, sql}, {u"T"_s, table}});
    c.exec(u"PRAGMA schema_version = %1"_s.arg(version + 1));
    // Switched off again so that later statements on this connection get the usual protection of
    // the schema table. It comes last, after the update that needed it.
    c.exec(u"PRAGMA writable_schema = OFF"_s);
}

// SQLite keeps a column's declared type only in the table's statement, and INTEGER and BIGINT store the
// same integers.
void declareColumnsBigint(engine::Connection& c, const QString& table, const QStringList& columns)
{
    // All the columns are handled in one rewrite, so the statement is stored once and the schema
    // version moves by one, however long the list is. A table whose columns were converted before
    // passes through unchanged, since no INTEGER is left behind the names.
    rewriteTableStatement(c, table, [&](QString& sql) {
        // The name must start at a word boundary and be followed by white space and the whole word
        // INTEGER. The name and its spacing are captured and put back, so "NuKH INTEGER" becomes
        // "NuKH BIGINT" with its alignment kept. "NuKH_S INTEGER" is not touched by the entry
        // NuKH, because an underscore follows where white space is needed; it has an entry of its
        // own. Matching minds case, and the names go into the pattern unescaped, so they have to
        // be plain identifiers.
        for (const QString& column : columns)
            sql.replace(QRegularExpression(uR"(\b(%1\s+)INTEGER\b)"_s.arg(column)), u"\\1BIGINT"_s);
    });
}

// A column's reference dropped from the table's statement.
void dropColumnReference(engine::Connection& c, const QString& table, const QString& reference)
{
    // The text is removed exactly as given, wherever it occurs in the statement, with case and
    // spacing compared literally. A caller therefore passes the clause as the table's statement
    // holds it, with the space before it, so that "NOT NULL REFERENCES H_Lottery (L_ID)" ends as
    // "NOT NULL". Should two columns carry the same clause, both would lose it, so the clause has
    // to be one that only the intended column has.
    rewriteTableStatement(c, table, [&](QString& sql) { sql.remove(reference); });
}

// The id sequences as step 343 made them (their counters, tables and columns).
const QVector<engine::IdSequence>& issuedIdSequences343()
{
    // Both halves of step 343 read this list: the PostgreSQL text that makes the sequences and the
    // function that sets their positions, so the two cannot name different sequences. Each entry
    // gives the counter as table and column joined by a dot, then the table, the column and the
    // sequence, whose name is vx_ids_ with the table's name in lower case. The list records what
    // that step did; a table that gets a sequence later belongs to a step of its own, because a
    // database already past 343 would not get it from here.
    static const QVector<engine::IdSequence> list{
        {u"H_Ghabz.Id_Ghabz"_s, u"H_Ghabz"_s, u"Id_Ghabz"_s, u"vx_ids_h_ghabz"_s},
        {u"H_FO.Id_FO"_s, u"H_FO"_s, u"Id_FO"_s, u"vx_ids_h_fo"_s},
        {u"H_KH.Id_KH"_s, u"H_KH"_s, u"Id_KH"_s, u"vx_ids_h_kh"_s},
        {u"H_BFO.Id_BFO"_s, u"H_BFO"_s, u"Id_BFO"_s, u"vx_ids_h_bfo"_s},
        {u"H_BKH.Id_BKH"_s, u"H_BKH"_s, u"Id_BKH"_s, u"vx_ids_h_bkh"_s},
        {u"D_OU_F.RowID"_s, u"D_OU_F"_s, u"RowID"_s, u"vx_ids_d_ou_f"_s},
        {u"FKarmozd.RowID"_s, u"FKarmozd"_s, u"RowID"_s, u"vx_ids_fkarmozd"_s},
        {u"H_Tillery.R_ID"_s, u"H_Tillery"_s, u"R_ID"_s, u"vx_ids_h_tillery"_s},
        {u"H_FZ.Id_FZ"_s, u"H_FZ"_s, u"Id_FZ"_s, u"vx_ids_h_fz"_s}};
    // The reference stays valid for the rest of the program, as the list is built once, on the
    // first call, and is never changed afterwards.
    return list;
}

} // namespace

// Puts together what an upgrade of a year database needs: the level and the texts it starts from,
// the ordered steps, the function that notes a level as reached and the digest of the resulting
// schema. It touches no database itself; the functions inside the steps get their connection when
// they are run. Each call builds the whole value afresh, so a caller that needs it often should
// keep it.
engine::SchemaLevels yearLevels()
{
    engine::SchemaLevels levels;
    // The schema of the year databases as the builds before the step lists made them, which wrote 315.
    levels.first = 316;
    // The number such older databases carry, one below first. The two belong together: a database
    // that says 315 holds the schema the step list starts from, and 317, the first step in the
    // list, is the first change made to it.
    levels.legacy = 315;
    // The constants are plain bytes, so the encoding is named here; read as Latin-1, any non-ASCII
    // name in them would be damaged. The QString holds a copy of its own and does not depend on
    // the constant afterwards.
    levels.baselineSqlite = QString::fromUtf8(kYearBaselineSqlite);
    levels.baselinePostgres = QString::fromUtf8(kYearBaselinePostgres);
    // Empty parts are dropped, so "a", a blank line, "b" and a final line break give two entries,
    // not four. A line that holds only spaces is not empty and would be kept as an entry.
    levels.baselineColumns = QString::fromUtf8(kYearBaselineColumns).split(u'\n', Qt::SkipEmptyParts);
    // Handed over as a function, so whoever applies the steps can note each level without knowing
    // the tables the year database keeps its history in. It is given the connection, the level and
    // the step's one-line purpose.
    levels.record = recordYearLevel;
    // Numbers rise by one, from 317 to 351, and the next change takes 352. Steps rest on earlier
    // ones: 325 renames the table 321 made, 341 drops a reference 337 wrote, 346 replaces a
    // function 334 set. Within a step the SQL has to run before the function: on SQLite, 334 drops
    // a trigger in its SQL and makes it again under the same name in its function. Trailing
    // members may be left out, as in 349, and are then empty. A step that databases have passed
    // stays as it is, since they will not run it again.
    levels.steps = {
        // {N, u"what the step does, in one line"_s, uR"sql(portable statements)sql"_s,
        //  uR"sql(SQLite only)sql"_s, uR"sql(PostgreSQL only)sql"_s, /* C++ data move */ {},
        //  /* derived tables rebuilt */ {}},
        {317,
         u"widens the document numbers of LinkNumber to BIGINT"_s,
         {},
         {},
         uR"sql(
            ALTER TABLE LinkNumber
                ALTER COLUMN NuKH TYPE BIGINT, ALTER COLUMN NuFO TYPE BIGINT,
                ALTER COLUMN NuBKH TYPE BIGINT, ALTER COLUMN NuBFO TYPE BIGINT,
                ALTER COLUMN NuMoney TYPE BIGINT, ALTER COLUMN NuCsc TYPE BIGINT,
                ALTER COLUMN NuKH_S TYPE BIGINT, ALTER COLUMN NuFO_S TYPE BIGINT,
                ALTER COLUMN NuTillery TYPE BIGINT, ALTER COLUMN NuGhabz TYPE BIGINT)sql"_s,
         [](engine::Connection& c, const auto&) {
             // PostgreSQL has widened these columns through the ALTER TABLE in its own text, so
             // this function has work on SQLite only, where ALTER TABLE cannot change a column's
             // type. The ten names are the same as in that text, and a column added to one list
             // has to be added to the other, or the engines would declare different types. The
             // numbers stored already need no conversion: SQLite gives both type names integer
             // affinity and keeps integers of up to 64 bits under either.
             if (c.dialect().kind() == engine::EngineKind::Sqlite)
                 declareColumnsBigint(c, u"LinkNumber"_s,
                                      {u"NuKH"_s, u"NuFO"_s, u"NuBKH"_s, u"NuBFO"_s, u"NuMoney"_s, u"NuCsc"_s,
                                       u"NuKH_S"_s, u"NuFO_S"_s, u"NuTillery"_s, u"NuGhabz"_s});
         },
         {}},
        {318,
         u"adds the payroll's lists, pay elements, contracts, work summaries and payroll history, and the marketer and courier indexes"_s,
         uR"sql(
            ALTER TABLE Personnel ADD COLUMN P_Title NVARCHAR(100);
            ALTER TABLE Personnel ADD COLUMN P_LastAgreeID INT;
            ALTER TABLE P_LastStatusWork ADD COLUMN LS_Desc NVARCHAR(250);
            UPDATE P_LastStatusWork SET LS_Name = LS_Name || ' ' || CAST(LS_ID AS VARCHAR(12))
                WHERE LS_ID NOT IN (SELECT MIN(LS_ID) FROM P_LastStatusWork GROUP BY LS_Name);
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
            CREATE TABLE PaySalaryType (
                PS_ID   INT NOT NULL,
                PS_Name NVARCHAR(100) NOT NULL,
                PS_Desc NVARCHAR(250),
                PS_Unit NVARCHAR(50) NOT NULL,
                CONSTRAINT PK_PaySalaryType PRIMARY KEY (PS_ID)
            );
            CREATE UNIQUE INDEX IX_PaySalaryType ON PaySalaryType (PS_Name);
            CREATE TABLE P_Ag_Type (
                Type_ID   INT NOT NULL,
                Type_Name NVARCHAR(100) NOT NULL,
                Type_Desc NVARCHAR(250),
                CONSTRAINT PK_P_Ag_Type PRIMARY KEY (Type_ID)
            );
            CREATE UNIQUE INDEX IX_P_Ag_Type ON P_Ag_Type (Type_Name);
            CREATE TABLE P_Rates (
                Rates_ID   INT NOT NULL,
                Rates_Name NVARCHAR(100) NOT NULL,
                Rates_Desc NVARCHAR(250),
                CONSTRAINT PK_P_Rates PRIMARY KEY (Rates_ID)
            );
            CREATE UNIQUE INDEX IX_P_Rates ON P_Rates (Rates_Name);
            CREATE TABLE P_DayName (
                Day_ID   INT NOT NULL,
                Day_Name NVARCHAR(20) NOT NULL,
                CONSTRAINT PK_P_DayName PRIMARY KEY (Day_ID)
            );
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
            CREATE TABLE SyS_SalaryAgent (
                sysAgentID   INT NOT NULL,
                sysAgentName NVARCHAR(100) NOT NULL,
                sysLName     VARCHAR(7) NOT NULL,
                sysResult    TEXT,
                CONSTRAINT PK_SyS_SalaryAgent PRIMARY KEY (sysAgentID)
            );
            CREATE TABLE PersonnelAgent (
                P_Code      VARCHAR(6) NOT NULL REFERENCES Personnel (P_Code),
                AgentID     INT NOT NULL REFERENCES SalaryAgent (AgentID),
                PA_Vlu      TEXT,
                PA_Desc     TEXT,
                PA_RowOrder INT NOT NULL DEFAULT 0,
                IsActive    FLAG NOT NULL DEFAULT 1,
                CONSTRAINT PK_PersonnelAgent PRIMARY KEY (P_Code, AgentID)
            );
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
                CONSTRAINT PK_TmpH_Agreement PRIMARY KEY (TmpAG_ID)
            );
            CREATE TABLE TmpD_Agreement (
                TmpH_AgreeID INT NOT NULL REFERENCES TmpH_Agreement (TmpAG_ID),
                AgentID      INT NOT NULL REFERENCES SalaryAgent (AgentID),
                AgentValues  MONEY NOT NULL DEFAULT 0,
                CONSTRAINT PK_TmpD_Agreement PRIMARY KEY (TmpH_AgreeID, AgentID)
            );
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
            CREATE TABLE P_Detail_Agent (
                Id_P_Hoghogh INT NOT NULL REFERENCES P_Detail (Id_P_Hoghogh),
                P_Code       VARCHAR(6) NOT NULL,
                AgentID      INT NOT NULL REFERENCES SalaryAgent (AgentID),
                Calc_Value   MONEY NOT NULL DEFAULT 0,
                AgentShape   INT NOT NULL DEFAULT 0,
                CONSTRAINT PK_P_Detail_Agent PRIMARY KEY (Id_P_Hoghogh, AgentID)
            );
            INSERT INTO P_Ag_Type (Type_ID, Type_Name) VALUES (1000, 'ساعتي'), (1001, 'روزانه'), (1002, 'ماهانه');
            INSERT INTO PaySalaryType (PS_ID, PS_Name, PS_Unit) VALUES (1000, 'ماهيانه', 'ماه');
            INSERT INTO P_DayName (Day_ID, Day_Name) VALUES (0, 'جمعه'), (1, 'شنبه'), (2, 'يکشنبه'),
                (3, 'دوشنبه'), (4, 'سه شنبه'), (5, 'چهارشنبه'), (6, 'پنجشنبه');
            ALTER TABLE H_BFO ADD COLUMN PCode_MarketMan VARCHAR(20);
            ALTER TABLE H_BFO ADD COLUMN MarketManPrice MONEY NOT NULL DEFAULT 0;
            ALTER TABLE H_BFO ADD COLUMN MarketManDesc NVARCHAR(250);
            CREATE INDEX IX_H_FO_MarketMan ON H_FO (PCode_MarketMan);
            CREATE INDEX IX_H_BFO_MarketMan ON H_BFO (PCode_MarketMan);
            CREATE INDEX IX_TmpHFactor_MarketMan ON TmpHFactor (PCode_MarketMan);
            CREATE INDEX IX_TmpHFactor_Messenger ON TmpHFactor (PCode_Messenger);
            CREATE INDEX IX_H_Draft_MarketMan ON H_Draft (PCode_MarketMan);
            CREATE INDEX IX_H_Draft_Messenger ON H_Draft (PCode_Messenger);
            CREATE INDEX IX_H_FS_MarketMan ON H_FS (PCode_MarketMan);
            CREATE INDEX IX_TmpH_FS_MarketMan ON TmpH_FS (PCode_MarketMan);
            CREATE INDEX IX_H_Tillery_MarketMan ON H_Tillery (PCode_MarketMan);
            CREATE INDEX IX_H_Tillery_Messenger ON H_Tillery (PCode_Messenger, R_FDate);
            CREATE INDEX IX_Guy_Region_Manager ON Guy_Region (GR_ManageOfVisit);
            CREATE INDEX IX_Guys_PersonelCode ON Guys (PersonelCode))sql"_s,
         {},
         {},
         {},
         {}},
        {319,
         u"holds of the temporary money vouchers, cheque documents and reconciliations, award lines of drafts, the bounced-cheques account"_s,
         uR"sql(
            ALTER TABLE TmpHVajh ADD COLUMN Holder_Session INT;
            ALTER TABLE TmpHCsc ADD COLUMN Holder_Session INT;
            ALTER TABLE TmpH_VB ADD COLUMN Holder_Session INT;
            ALTER TABLE D_Draft ADD COLUMN K_Kind CHAR(1) NOT NULL DEFAULT 'F' CHECK (K_Kind IN ('F', 'A'));
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                                         Status, ReadOnly)
                SELECT '10020005', 'چک هاي برگشتي', 3, '1002', 0, 0, Acc_Type, Status, 0 FROM Accounting_Code
                WHERE Acc_Code = '1002' AND Acc_Level = 2
                  AND NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '10020005');
            UPDATE AutoHesab SET Acc_Cheqe_Bargashty = '10020005'
                WHERE COALESCE(Acc_Cheqe_Bargashty, '') = ''
                  AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '10020005' AND Acc_Level = 3
                              AND Acc_Name = 'چک هاي برگشتي'))sql"_s,
         {},
         {},
         {},
         {}},
        {320,
         u"the exchange log of the outlet"_s,
         uR"sql(
            CREATE TABLE OzActLog (
                LogID        IDENTITY,
                LogDate      DATETIME NOT NULL,
                PrcName      NVARCHAR(250),
                PrcResult    VARCHAR(1),
                ResultDec    TEXT,
                OzUser       NVARCHAR(50),
                LogDesc      TEXT,
                ErrParamList TEXT
            );
            CREATE INDEX IX_OzActLog_Date ON OzActLog (LogDate))sql"_s,
         {},
         {},
         {},
         {}},
        {321,
         u"what each temporary invoice became, written by its issue"_s,
         uR"sql(
            CREATE TABLE Tmp_Issued (
                Tmp_Id   BIGINT NOT NULL,
                Doc_Kind INT NOT NULL,
                Numbers  VARCHAR(400) NOT NULL,
                Nu_Sanad BIGINT,
                Nu_Ghabz BIGINT,
                Nu_Vajh  BIGINT,
                CONSTRAINT PK_Tmp_Issued PRIMARY KEY (Tmp_Id)
            ))sql"_s,
         {},
         {},
         {},
         {}},
        {322,
         u"the goods rows' running totals of purchases, sales, returns and production; their stock figures filled in from the note lines"_s,
         uR"sql(
            ALTER TABLE KalaId ADD COLUMN Q_KH REAL NOT NULL DEFAULT 0;
            ALTER TABLE KalaId ADD COLUMN Q_BFO REAL NOT NULL DEFAULT 0;
            ALTER TABLE KalaId ADD COLUMN Q_FO REAL NOT NULL DEFAULT 0;
            ALTER TABLE KalaId ADD COLUMN Q_BKH REAL NOT NULL DEFAULT 0;
            ALTER TABLE KalaId ADD COLUMN Q_ManF_R REAL NOT NULL DEFAULT 0;
            ALTER TABLE KalaId ADD COLUMN Q_ManF_H REAL NOT NULL DEFAULT 0;
            UPDATE KalaId SET All_Inventory = 0, RealInventory = 0, FixInventory = 0;
            UPDATE KalaId SET All_Inventory = T.Q, RealInventory = T.Q, FixInventory = T.F, Q_KH = T.KH,
                Q_BFO = T.BFO, Q_FO = T.FO, Q_BKH = T.BKH, Q_ManF_R = T.MR, Q_ManF_H = T.MH
            FROM (SELECT K_Code, SUM(Q) AS Q, SUM(F) AS F, SUM(KH) AS KH, SUM(BFO) AS BFO, SUM(FO) AS FO,
                      SUM(BKH) AS BKH, SUM(MR) AS MR, SUM(MH) AS MH
                  FROM (SELECT L.K_Code, L.K_Qty1 AS Q,
                            CASE WHEN H.GH_Kind IN (7, 8) THEN 0 ELSE L.K_Qty1 END AS F,
                            CASE WHEN H.GH_Kind = 2 THEN L.K_Qty1 ELSE 0 END AS KH,
                            CASE WHEN H.GH_Kind = 3 THEN L.K_Qty1 ELSE 0 END AS BFO, 0 AS FO, 0 AS BKH,
                            CASE WHEN H.GH_Kind = 10 THEN L.K_Qty1 ELSE 0 END AS MR, 0 AS MH
                        FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
                        UNION ALL
                        SELECT L.K_Code, -L.K_Qty1, CASE WHEN H.GH_Kind IN (7, 8) THEN 0 ELSE -L.K_Qty1 END, 0, 0,
                            CASE WHEN H.GH_Kind IN (1, 5) THEN L.K_Qty1 ELSE 0 END,
                            CASE WHEN H.GH_Kind = 4 THEN L.K_Qty1 ELSE 0 END, 0,
                            CASE WHEN H.GH_Kind = 10 THEN L.K_Qty1 ELSE 0 END
                        FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh) X
                  GROUP BY K_Code) T
            WHERE T.K_Code = KalaId.K_Code)sql"_s,
         {},
         {},
         {},
         {}},
        {323,
         u"holder of the contract drafts"_s,
         uR"sql(ALTER TABLE TmpH_Agreement ADD COLUMN Holder_Session INT)sql"_s,
         {},
         {},
         {},
         {}},
        {324,
         u"the system agents salary formulas use: five numbers and four lists of the program"_s,
         uR"sql(
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 1, 'حقوق پايه', '{00001}', NULL WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 1);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 2, 'روزهاي کارکرد', '{00002}', NULL WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 2);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 3, 'روزهاي ماه', '{00003}', NULL WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 3);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 4, 'ساعات اضافه کار', '{00004}', NULL WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 4);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 5, 'تعداد فرزندان', '{00005}', NULL WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 5);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 6, 'نوع شغل', '{00006}', 'JobTypes' WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 6);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 7, 'وضعيت کاري', '{00007}', 'WorkStatuses' WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 7);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 8, 'نوع مرخصي', '{00008}', 'LeaveTypes' WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 8);
            INSERT INTO SyS_SalaryAgent (sysAgentID, sysAgentName, sysLName, sysResult)
                SELECT 9, 'دوره پرداخت', '{00009}', 'PayPeriods' WHERE NOT EXISTS (SELECT 1 FROM SyS_SalaryAgent WHERE sysAgentID = 9))sql"_s,
         {},
         {},
         {},
         {}},
        {325,
         u"what every temporary document became: the header's table and the issuing session beside the id"_s,
         uR"sql(
            ALTER TABLE Tmp_Issued RENAME TO Tmp_Issued_Invoices;
            CREATE TABLE Tmp_Issued (
                Tmp_Table      VARCHAR(20) NOT NULL,
                Tmp_Id         BIGINT NOT NULL,
                Holder_Session INT,
                Doc_Kind       INT NOT NULL,
                Numbers        VARCHAR(400) NOT NULL,
                Nu_Sanad       BIGINT,
                Nu_Ghabz       BIGINT,
                Nu_Vajh        BIGINT,
                CONSTRAINT PK_Tmp_Issued_Doc PRIMARY KEY (Tmp_Table, Tmp_Id)
            );
            INSERT INTO Tmp_Issued (Tmp_Table, Tmp_Id, Doc_Kind, Numbers, Nu_Sanad, Nu_Ghabz, Nu_Vajh)
                SELECT 'TmpHFactor', Tmp_Id, Doc_Kind, Numbers, Nu_Sanad, Nu_Ghabz, Nu_Vajh
                FROM Tmp_Issued_Invoices;
            DROP TABLE Tmp_Issued_Invoices)sql"_s,
         {},
         {},
         {},
         {}},
        {326,
         u"the log of sent SMS messages and the queue of event messages"_s,
         uR"sql(
            CREATE TABLE SendSms (
                SendID       IDENTITY,
                Guy_Code     VARCHAR(10),
                PhoneNum     VARCHAR(30),
                SmsText      NVARCHAR(2000),
                SendFDate    VARCHAR(10),
                SendFTime    VARCHAR(20),
                DeliveryCode VARCHAR(30)
            );
            CREATE INDEX IX_SendSms_Date ON SendSms (SendFDate);

            CREATE TABLE BulkSms (
                BulkID   IDENTITY,
                B_Name   NVARCHAR(100),
                Mobile   VARCHAR(30),
                SmsText  NVARCHAR(2000),
                SendDate DATETIME,
                SendTime VARCHAR(8),
                SentInfo NVARCHAR(100)
            ))sql"_s,
         {},
         {},
         {},
         {}},
        {327,
         u"production and conversion documents: their headers, notes, products, cost lines and links"_s,
         uR"sql(
            ALTER TABLE ManfFormula ADD COLUMN MFF_Kind VARCHAR(2);
            ALTER TABLE ManfFormula ADD COLUMN MFF_UnitWage MONEY NOT NULL DEFAULT 0;
            ALTER TABLE ManfFormula ADD COLUMN MFF_UnitOverload MONEY NOT NULL DEFAULT 0;
            ALTER TABLE ManFKala ADD COLUMN Id_ManF BIGINT;
            ALTER TABLE ManFKala ADD COLUMN ManF_Desc TEXT;
            ALTER TABLE ManFKala ADD COLUMN Order_Num BIGINT;
            ALTER TABLE ManFKala ADD COLUMN Order_Client VARCHAR(20);
            ALTER TABLE ManFKala ADD COLUMN Order_Note NVARCHAR(250);
            ALTER TABLE ManFKala ADD COLUMN Order_FDate SDATE;
            ALTER TABLE ManFKala ADD COLUMN Manf_ShDate SDATE;
            ALTER TABLE ManFKala ADD COLUMN Manf_Date DATETIME;
            ALTER TABLE ManFKala ADD COLUMN Formula_ID INT;
            ALTER TABLE ManFKala ADD COLUMN IdLinkNumber BIGINT;
            ALTER TABLE ManFKala ADD COLUMN Creator_User VARCHAR(20);
            UPDATE ManFKala SET Id_ManF = Nu_ManF WHERE Id_ManF IS NULL;
            CREATE UNIQUE INDEX IX_ManFKala_Id ON ManFKala (Id_ManF);
            ALTER TABLE KalaSector ADD COLUMN MFFormulaID INT;
            ALTER TABLE LinkNumber ADD COLUMN NuManF BIGINT;
            CREATE TABLE H_MF_H (
                Id_MF_H      BIGINT NOT NULL,
                Id_ManF      BIGINT NOT NULL,
                Nu_Havaleh   BIGINT NOT NULL,
                S_A_Num      BIGINT,
                SumKalaPrice MONEY NOT NULL DEFAULT 0,
                CONSTRAINT PK_H_MF_H PRIMARY KEY (Id_MF_H)
            );
            CREATE INDEX IX_H_MF_H_ManF ON H_MF_H (Id_ManF);
            CREATE INDEX IX_H_MF_H_Note ON H_MF_H (Nu_Havaleh);

            CREATE TABLE D_MF_H (
                RowID      IDENTITY,
                Id_MF_H    BIGINT NOT NULL REFERENCES H_MF_H (Id_MF_H) ON DELETE CASCADE,
                K_Code     VARCHAR(15) NOT NULL,
                A_Code     VARCHAR(5) NOT NULL,
                K_Qty1     REAL NOT NULL DEFAULT 0,
                Unit_Price MONEY NOT NULL DEFAULT 0,
                Sum_Price  MONEY NOT NULL DEFAULT 0
            );
            CREATE INDEX IX_D_MF_H_Head ON D_MF_H (Id_MF_H);

            CREATE TABLE H_MF_R (
                Id_MF_R  BIGINT NOT NULL,
                Id_ManF  BIGINT NOT NULL,
                Nu_Resid BIGINT NOT NULL,
                S_A_Num  BIGINT,
                CONSTRAINT PK_H_MF_R PRIMARY KEY (Id_MF_R)
            );
            CREATE INDEX IX_H_MF_R_ManF ON H_MF_R (Id_ManF);
            CREATE INDEX IX_H_MF_R_Note ON H_MF_R (Nu_Resid);

            CREATE TABLE D_MF_R (
                RowID      IDENTITY,
                Id_MF_R    BIGINT NOT NULL REFERENCES H_MF_R (Id_MF_R) ON DELETE CASCADE,
                K_Code     VARCHAR(15) NOT NULL,
                A_Code     VARCHAR(5) NOT NULL,
                K_Qty1     REAL NOT NULL DEFAULT 0,
                Unit_Price MONEY NOT NULL DEFAULT 0,
                Sum_Price  MONEY NOT NULL DEFAULT 0
            );
            CREATE INDEX IX_D_MF_R_Head ON D_MF_R (Id_MF_R);

            CREATE TABLE ManFLinkAcc (
                RowID      IDENTITY,
                ManFID     BIGINT NOT NULL,
                L_TAccCode VARCHAR(20) NOT NULL,
                L_Price    MONEY NOT NULL DEFAULT 0,
                L_Desc     NVARCHAR(250),
                L_Kind     CHAR(1) NOT NULL,
                IdSanad    BIGINT,
                CHECK (L_Kind IN ('W', 'O', 'A'))
            );
            CREATE INDEX IX_ManFLinkAcc_ManF ON ManFLinkAcc (ManFID);

            CREATE TABLE TmpManfLinkAcc (
                RowID      IDENTITY,
                ManfR_H_ID BIGINT NOT NULL,
                L_TAccCode VARCHAR(20) NOT NULL,
                L_Price    MONEY NOT NULL DEFAULT 0,
                L_Desc     NVARCHAR(250),
                L_Kind     CHAR(1) NOT NULL,
                CHECK (L_Kind IN ('W', 'O', 'A'))
            );
            CREATE INDEX IX_TmpManfLinkAcc_Head ON TmpManfLinkAcc (ManfR_H_ID);

            CREATE TABLE ManfFormulaHazine (
                RowID                 IDENTITY,
                ManfFormula_ID        INT NOT NULL,
                ManfF_HAccCode        VARCHAR(20) NOT NULL,
                ManfF_HDesc           NVARCHAR(250),
                ManfF_HRatio          REAL NOT NULL DEFAULT 0,
                ManfF_HazinehKind     CHAR(1) NOT NULL,
                ManfF_AccCodeIsActive INT NOT NULL DEFAULT 1,
                CHECK (ManfF_HazinehKind IN ('W', 'O'))
            );
            CREATE INDEX IX_ManfFormulaHazine_Formula ON ManfFormulaHazine (ManfFormula_ID))sql"_s,
         {},
         {},
         {},
         {}},
        {328,
         u"the salary's link column, the advance's paying account and the salary headings of the chart"_s,
         uR"sql(
            ALTER TABLE LinkNumber ADD COLUMN ID_P_Hoghogh BIGINT;
            ALTER TABLE AutoHesab ADD COLUMN Acc_PayMosaede VARCHAR(20);
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '20020003', 'بيمه پرداختني', 3, '2002', 0, 0, 1, '1', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '20020003')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '2002');
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '60010007', 'هزينه حقوق پرسنل', 3, '6001', 0, 1, 2, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010007')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '6001');
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '60010008', 'هزينه بيمه سهم کارفرما', 3, '6001', 0, 1, 2, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010008')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '6001');
            UPDATE AutoCode SET Acc_HoghoghPersonnel = '60010007' WHERE Acc_HoghoghPersonnel IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010007' AND Acc_Name = 'هزينه حقوق پرسنل');
            UPDATE AutoCode SET Acc_SalaryInsurance = '60010008' WHERE Acc_SalaryInsurance IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010008' AND Acc_Name = 'هزينه بيمه سهم کارفرما');
            UPDATE AutoHesab SET Acc_BimePardakhti = '20020003' WHERE Acc_BimePardakhti IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '20020003' AND Acc_Name = 'بيمه پرداختني');
            INSERT INTO Jary (E_Code, J_Code, J_ReadOnly) SELECT 102, Acc_HoghoghPersonnel, 1 FROM AutoCode
                WHERE Acc_HoghoghPersonnel = '60010007' AND NOT EXISTS (SELECT 1 FROM Jary j WHERE j.E_Code = 102
                AND j.J_Code = AutoCode.Acc_HoghoghPersonnel);
            INSERT INTO Jary (E_Code, J_Code, J_ReadOnly) SELECT 102, Acc_SalaryInsurance, 1 FROM AutoCode
                WHERE Acc_SalaryInsurance = '60010008' AND NOT EXISTS (SELECT 1 FROM Jary j WHERE j.E_Code = 102
                AND j.J_Code = AutoCode.Acc_SalaryInsurance))sql"_s,
         {},
         {},
         {},
         {}},
        {329,
         u"the customer cards and their actions"_s,
         uR"sql(
            CREATE TABLE GCard (
                RowID      IDENTITY,
                CardSN     VARCHAR(30) NOT NULL,
                GuyCode    VARCHAR(5) NOT NULL,
                CardKind   VARCHAR(1) NOT NULL,
                CardType   VARCHAR(1) NOT NULL DEFAULT 'N',
                LastStatus VARCHAR(1) NOT NULL DEFAULT 'A',
                LastValue  MONEY NOT NULL DEFAULT 0,
                ExpShDate  SDATE,
                ExpDate    DATETIME,
                CardPin1   VARCHAR(200),
                CardPin2   VARCHAR(30),
                CreateDate DATETIME,
                ChSUser    NVARCHAR(100),
                StoreCode  VARCHAR(10),
                CHECK (CardKind IN ('C', 'G', 'L', 'D')),
                CHECK (CardType IN ('N', 'M')),
                CHECK (LastStatus IN ('A', 'B', 'D')),
                CHECK (LastValue >= 0)
            );
            CREATE UNIQUE INDEX IX_GCard_SN ON GCard (CardSN);
            CREATE INDEX IX_GCard_Guy ON GCard (GuyCode);
            CREATE TABLE GCard_TAction (
                RowID          IDENTITY,
                CardSN         VARCHAR(30) NOT NULL,
                TA_NU          BIGINT NOT NULL,
                TA_Date        DATETIME,
                SysDate        DATETIME,
                TA_ActionKind  VARCHAR(1) NOT NULL,
                TA_ActionType  VARCHAR(1) NOT NULL,
                BfoCardvalue   MONEY NOT NULL,
                TA_Value       MONEY NOT NULL,
                AftCardValue   MONEY NOT NULL,
                TA_Desc        NVARCHAR(250),
                TA_User        NVARCHAR(100),
                UserID         INT,
                TA_ParentNU    BIGINT,
                DVajh_LinkID   BIGINT,
                Pos_RID        BIGINT,
                Vajh_Nu        BIGINT,
                CHECK (TA_ActionKind IN ('C', 'F')),
                CHECK (TA_ActionType IN ('C', 'R')),
                CHECK (TA_Value > 0)
            );
            CREATE UNIQUE INDEX IX_GCard_TAction_NU ON GCard_TAction (TA_NU);
            CREATE INDEX IX_GCard_TAction_Card ON GCard_TAction (CardSN, TA_ActionType);
            CREATE INDEX IX_GCard_TAction_Link ON GCard_TAction (DVajh_LinkID);
            CREATE INDEX IX_GCard_TAction_Pos ON GCard_TAction (Pos_RID))sql"_s,
         {},
         {},
         {},
         {}},
        {330,
         u"the received change list, the journal of the entries applied, the goods properties' descriptions"_s,
         uR"sql(
            CREATE TABLE OzEdtObject (
                CntID   INT NOT NULL,
                EdtKind VARCHAR(3),
                ObjKind VARCHAR(20),
                ObjCode VARCHAR(30),
                EdDate  VARCHAR(10),
                EdTime  VARCHAR(8),
                DoAct   INT NOT NULL DEFAULT 0,
                CONSTRAINT PK_OzEdtObject PRIMARY KEY (CntID)
            );
            CREATE TABLE OzEdtApplied (
                CntID     INT NOT NULL,
                ObjKind   VARCHAR(20),
                ObjCode   VARCHAR(30),
                EdtKind   VARCHAR(3),
                EdDate    VARCHAR(10),
                EdTime    VARCHAR(8),
                CONSTRAINT PK_OzEdtApplied PRIMARY KEY (CntID)
            );
            CREATE INDEX IX_OzEdtApplied_Object ON OzEdtApplied (ObjKind, ObjCode, EdtKind, EdDate, EdTime);
            ALTER TABLE Kala_Prop1 ADD COLUMN KPr_Desc NVARCHAR(50);
            ALTER TABLE Kala_Prop2 ADD COLUMN KPr_Desc NVARCHAR(50);
            ALTER TABLE Kala_Prop3 ADD COLUMN KPr_Desc NVARCHAR(50);
            ALTER TABLE Kala_Prop4 ADD COLUMN KPr_Desc NVARCHAR(50);
            ALTER TABLE Kala_Prop5 ADD COLUMN KPr_Desc NVARCHAR(50))sql"_s,
         {},
         {},
         {},
         {}},
        {331,
         u"the card terminal of a bank: its switch, kind, link kind and address"_s,
         uR"sql(
            ALTER TABLE Bank ADD COLUMN TB_IsPos2PCActive FLAG NOT NULL DEFAULT 0;
            ALTER TABLE Bank ADD COLUMN TB_Pos2PcKind VARCHAR(2);
            ALTER TABLE Bank ADD COLUMN TB_Pos2PCPortKind VARCHAR(1);
            ALTER TABLE Bank ADD COLUMN TB_Pos2PCAddr VARCHAR(50))sql"_s,
         {},
         {},
         {},
         {}},
        {332,
         u"the label scales and their PLU slots"_s,
         uR"sql(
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
            ))sql"_s,
         {},
         {},
         {},
         {}},
        {333,
         u"the head office's operation ids of a sent shift and the cash-count summaries still to send"_s,
         uR"sql(
            CREATE TABLE OzShiftSentAct (
                PSh_ID   INT NOT NULL,
                Ch_Code  VARCHAR(10) NOT NULL,
                Chr_Code VARCHAR(10) NOT NULL,
                Doc_Kind VARCHAR(3) NOT NULL,
                Acc_Code VARCHAR(20) NOT NULL,
                G_Code   VARCHAR(5),
                OzActID  BIGINT NOT NULL,
                SentDate DATETIME NOT NULL,
                CONSTRAINT PK_OzShiftSentAct PRIMARY KEY (PSh_ID, Ch_Code, Chr_Code, Doc_Kind, Acc_Code)
            );
            CREATE TABLE OzShiftDataDue (
                PSh_ID    INT NOT NULL,
                Ch_Code   VARCHAR(10) NOT NULL,
                Chr_Code  VARCHAR(10) NOT NULL,
                ShiftDate VARCHAR(10) NOT NULL,
                DueSince  DATETIME NOT NULL,
                CONSTRAINT PK_OzShiftDataDue PRIMARY KEY (PSh_ID, Ch_Code, Chr_Code)
            ))sql"_s,
         {},
         {},
         {},
         {}},
        {334,
         u"a whole stock of lines added to a temporary invoice totals its header once, not once per line"_s,
         uR"sql(
            CREATE TABLE TmpTotalsDeferred (
                Id BIGINT NOT NULL,
                CONSTRAINT PK_TmpTotalsDeferred PRIMARY KEY (Id)
            ))sql"_s,
         uR"sql(DROP TRIGGER TmpDFactor_Changed_Ins)sql"_s,
         {},
         // Trigger bodies hold semicolons: one statement each, as the texts stood when this step was written.
         [](engine::Connection& c, const auto&) {
             // The two engines divide the work differently. On SQLite the insert trigger is a
             // trigger of its own, so it alone is replaced. On PostgreSQL one function serves
             // inserts, updates and deletes, so the whole function is given again with the new
             // test inside it.
             if (c.dialect().kind() == engine::EngineKind::Sqlite) {
                 // SQLite cannot replace a trigger in place, hence the DROP in this step's SQLite
                 // text before this CREATE. The WHEN clause leaves the header alone while the
                 // invoice's id stands in TmpTotalsDeferred. Setting Items to itself changes no
                 // value; it serves to raise an update of the header row. With id 12 parked there,
                 // 300 lines added to invoice 12 cause no header update instead of 300, so whoever
                 // parks an id has to take it out again and update the header once, or the header
                 // would not follow those lines.
                 c.exec(uR"sql(CREATE TRIGGER TmpDFactor_Changed_Ins AFTER INSERT ON TmpDFactor
                     WHEN NOT EXISTS (SELECT 1 FROM TmpTotalsDeferred WHERE Id = NEW.Id)
                     BEGIN UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id; END)sql"_s);
                 // Ends the SQLite path; what follows is PL/pgSQL, which SQLite cannot run.
                 return;
             }
             // OR REPLACE keeps the function's identity, so the trigger that already calls it
             // picks up the new body and need not be made again. The body is a quoted string,
             // which is why each quote inside it is doubled. Deletion comes first and returns,
             // since there is no NEW row then; colours go before models because they are found
             // through the models. The deferral test looks at inserts only. A line moved from
             // invoice 5 to invoice 8 updates header 5 and then header 8, so neither keeps a stale
             // state.
             c.exec(
                 uR"sql(CREATE OR REPLACE FUNCTION TmpDFactor_Changed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP = ''DELETE'' THEN
        DELETE FROM Tmp_Color WHERE Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID);
        DELETE FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM Tmp_Exp WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM Tmp_Serial WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID = OLD.RowID;
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
        RETURN OLD;
    END IF;
    IF TG_OP = ''INSERT'' AND EXISTS (SELECT 1 FROM TmpTotalsDeferred WHERE Id = NEW.Id) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = ''UPDATE'' AND OLD.Id <> NEW.Id THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
    END IF;
    UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id;
    RETURN NEW;
END';)sql"_s);
         },
         {}},
        {335,
         u"the production headings of the chart: work in process, materials and products of production, its costs"_s,
         uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '10030002', 'کالاي در جريان ساخت', 3, '1003', 0, 1, 1, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '10030002')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '1003');
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '50010024', 'مواد ارسالي به توليد', 3, '5001', 0, 1, 2, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '50010024')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '5001');
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '50010025', 'محصولات دريافتي از توليد', 3, '5001', 0, 1, 2, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '50010025')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '5001');
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Has_Child, Can_Child, Acc_Type,
                Status, ReadOnly)
                SELECT '60010009', 'هزينه هاي توليد', 3, '6001', 0, 1, 2, '0', 0
                WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010009')
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '6001');
            UPDATE AutoCode SET Acc_InManuf_Mojodi = '10030002' WHERE Acc_InManuf_Mojodi IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '10030002' AND Acc_Name = 'کالاي در جريان ساخت');
            UPDATE AutoCode SET Acc_ManuF_H = '50010024' WHERE Acc_ManuF_H IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '50010024' AND Acc_Name = 'مواد ارسالي به توليد');
            UPDATE AutoCode SET Acc_ManuF_R = '50010025' WHERE Acc_ManuF_R IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '50010025' AND Acc_Name = 'محصولات دريافتي از توليد');
            UPDATE AutoCode SET Acc_HazainehTovlid = '60010009' WHERE Acc_HazainehTovlid IS NULL
                AND EXISTS (SELECT 1 FROM Accounting_Code WHERE Acc_Code = '60010009' AND Acc_Name = 'هزينه هاي توليد'))sql"_s,
         {},
         {},
         {},
         {}},
        {336,
         u"stock-taking tags and their lines"_s,
         uR"sql(
            CREATE TABLE H_StockTaking (
                ST_ID              BIGINT NOT NULL,
                ST_Num             INT NOT NULL,
                BeginDate          DATETIME,
                Stock_ACode        VARCHAR(5) NOT NULL,
                WareHouseman1      NVARCHAR(50),
                WareHouseman2      NVARCHAR(50),
                Finished           FLAG NOT NULL DEFAULT 0,
                FinishDate         DATETIME,
                FDate              SDATE,
                SndToOz            FLAG NOT NULL DEFAULT 0,
                SndToOzDate        DATETIME,
                GetResultDateAzCnt DATETIME,
                CntResultKind      VARCHAR(2),
                CntResultDesc      NVARCHAR(500),
                CntAmountOfAdd     MONEY,
                CntAmountOfKas     MONEY,
                NuFactorAdd        BIGINT,
                NuFactorMiss       BIGINT,
                SumOfAdd           MONEY,
                SumOfMissing       MONEY,
                NuSanad            BIGINT,
                Creator_User       INT,
                CONSTRAINT PK_H_StockTaking PRIMARY KEY (ST_ID)
            );
            CREATE UNIQUE INDEX IX_H_StockTaking_Num ON H_StockTaking (ST_Num);

            CREATE TABLE D_StockTaking (
                RowID      IDENTITY,
                ST_ID      BIGINT NOT NULL,
                A_Code     VARCHAR(5) NOT NULL,
                K_Code     VARCHAR(15) NOT NULL,
                RealMojodi REAL NOT NULL DEFAULT 0,
                Count1     REAL,
                Count2     REAL,
                Difrrence  REAL,
                DifKind    CHAR(1),
                K_Arzesh   MONEY,
                DiffPrice  MONEY
            );
            CREATE UNIQUE INDEX IX_D_StockTaking_Kala ON D_StockTaking (ST_ID, K_Code))sql"_s,
         {},
         {},
         {},
         {}},
        {337,
         u"the customer club: earning and redemption methods, points earned and spent, lottery draws"_s,
         uR"sql(
            ALTER TABLE D_OU_F ADD COLUMN NPointID BIGINT;
            ALTER TABLE D_OU_F ADD COLUMN SUsedPoint REAL;
            CREATE TABLE Lu_PointH (
                P_ID         INT NOT NULL,
                P_Name       NVARCHAR(100) NOT NULL,
                P_Desc       NVARCHAR(250),
                P_IsActive   FLAG NOT NULL DEFAULT 1,
                P_Priority   INT NOT NULL,
                P_AzDate     DATETIME NOT NULL,
                P_TaDate     DATETIME NOT NULL,
                DecisionBase VARCHAR(1) NOT NULL,
                CONSTRAINT PK_Lu_PointH PRIMARY KEY (P_ID),
                CHECK (DecisionBase IN ('F', 'K'))
            );
            CREATE INDEX IX_Lu_PointH_Priority ON Lu_PointH (P_Priority);

            CREATE TABLE Lu_PointD (
                RowID        IDENTITY,
                P_ID         INT NOT NULL REFERENCES Lu_PointH (P_ID) ON DELETE CASCADE,
                DecisionBase VARCHAR(2) NOT NULL,
                K_Code       VARCHAR(15),
                K_G          VARCHAR(2),
                K_I          VARCHAR(5),
                K_PBasket    INT,
                DecisionKind VARCHAR(1) NOT NULL,
                DecisionQty  MONEY NOT NULL,
                Kind         VARCHAR(1) NOT NULL,
                PointQty     INT NOT NULL,
                CHECK (DecisionBase IN ('PS', 'KC', 'KI', 'KG')),
                CHECK (DecisionKind IN ('Q', 'P')),
                CHECK (Kind IN ('M', 'T')),
                CHECK (DecisionQty > 0),
                CHECK (PointQty > 0)
            );
            CREATE INDEX IX_Lu_PointD_Method ON Lu_PointD (P_ID);

            CREATE TABLE Lu_NPointH (
                NP_ID        INT NOT NULL,
                NP_Name      NVARCHAR(100) NOT NULL,
                NP_Desc      NVARCHAR(250),
                NP_IsActive  FLAG NOT NULL DEFAULT 1,
                NP_AzDate    DATETIME NOT NULL,
                NP_TaDate    DATETIME NOT NULL,
                NP_Kind      VARCHAR(2) NOT NULL,
                RequirePoint INT NOT NULL,
                GainedCredit MONEY,
                CONSTRAINT PK_Lu_NPointH PRIMARY KEY (NP_ID),
                CHECK (NP_Kind IN ('CG', 'CC', 'CB', 'DG', 'KA', 'DI')),
                CHECK (RequirePoint >= 0)
            );

            CREATE TABLE Lu_NPointD (
                NPD_RowID     IDENTITY,
                NPH_ID        INT NOT NULL REFERENCES Lu_NPointH (NP_ID) ON DELETE CASCADE,
                Gained_KCode  VARCHAR(15) NOT NULL,
                Gained_KAnbar VARCHAR(5) NOT NULL,
                Gained_KQty   REAL NOT NULL,
                CHECK (Gained_KQty > 0)
            );
            CREATE INDEX IX_Lu_NPointD_Method ON Lu_NPointD (NPH_ID);

            CREATE TABLE LuEarnPoint (
                EPointRowID     IDENTITY,
                EPointID        INT NOT NULL,
                Guy_Code        VARCHAR(5) NOT NULL,
                EPointDesc      NVARCHAR(250),
                EPointScore     INT NOT NULL,
                EPoint_Date     DATETIME,
                EPointIDFo      BIGINT,
                EPointIDTillery BIGINT
            );
            CREATE INDEX IX_LuEarnPoint_Guy ON LuEarnPoint (Guy_Code);
            CREATE INDEX IX_LuEarnPoint_Method ON LuEarnPoint (EPointID);
            CREATE INDEX IX_LuEarnPoint_Fo ON LuEarnPoint (EPointIDFo);
            CREATE INDEX IX_LuEarnPoint_Tillery ON LuEarnPoint (EPointIDTillery);

            CREATE TABLE LuSpendPoint (
                SPointRowID IDENTITY,
                NPointID    INT NOT NULL,
                Guy_Code    VARCHAR(5) NOT NULL,
                SPoint_Date DATETIME,
                SPointDesc  NVARCHAR(250),
                SUsedPoint  INT NOT NULL,
                SPointNuFo  BIGINT,
                SPointNuRe  BIGINT,
                SPointDVajh BIGINT,
                CHECK (SUsedPoint > 0)
            );
            CREATE INDEX IX_LuSpendPoint_Guy ON LuSpendPoint (Guy_Code);
            CREATE INDEX IX_LuSpendPoint_Method ON LuSpendPoint (NPointID);
            CREATE INDEX IX_LuSpendPoint_Re ON LuSpendPoint (SPointNuRe);

            CREATE TABLE H_Lottery (
                L_ID        INT NOT NULL,
                L_Date      DATETIME NOT NULL,
                L_Time      VARCHAR(10),
                L_MinPoint  INT NOT NULL,
                L_MaxPoint  INT NOT NULL,
                L_QtyChance INT NOT NULL,
                L_NuOfWiner INT NOT NULL,
                CONSTRAINT PK_H_Lottery PRIMARY KEY (L_ID)
            );
            CREATE INDEX IX_H_Lottery_Date ON H_Lottery (L_Date);

            CREATE TABLE D_Lottery (
                RowID      IDENTITY,
                L_HID      INT NOT NULL REFERENCES H_Lottery (L_ID),
                G_Code     VARCHAR(5) NOT NULL,
                G_NuChanse INT NOT NULL,
                G_IsWinner FLAG NOT NULL DEFAULT 0
            );
            CREATE INDEX IX_D_Lottery_Draw ON D_Lottery (L_HID, G_IsWinner))sql"_s,
         {},
         {},
         {},
         {}},
        {338,
         u"the tax-reporting middleware's record of its requests and our ledger of the sends"_s,
         uR"sql(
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
                ResultDesc  NVARCHAR(1000)
            );
            CREATE UNIQUE INDEX IX_TaxSend_Document ON TaxSend (DocKind, DocNumber, Operation, CopyId))sql"_s,
         {},
         {},
         {},
         {}},
        {339,
         u"the journal of documents received from the head office, the price decrees applied, the counts sent unanswered"_s,
         uR"sql(
            CREATE TABLE OzInbox (
                Source     VARCHAR(1) NOT NULL,
                Oz_Id      INT NOT NULL,
                Doc_Kind   VARCHAR(3) NOT NULL,
                Oz_Nu      INT,
                ContentKey NVARCHAR(100),
                LocalNu    BIGINT,
                LinkNu     BIGINT,
                NuSanad    BIGINT,
                NuGhabz    BIGINT,
                State      VARCHAR(1) NOT NULL,
                BookedAt   DATETIME NOT NULL,
                AckAt      DATETIME,
                CONSTRAINT PK_OzInbox PRIMARY KEY (Source, Oz_Id)
            );
            CREATE TABLE OzRecipeChangePr_H (
                RecipeID         INT NOT NULL,
                RecipeDate       DATETIME NOT NULL,
                SumEffectedPrice MONEY NOT NULL DEFAULT 0,
                OzActID          BIGINT NOT NULL,
                AppDesc          NVARCHAR(250),
                CONSTRAINT PK_OzRecipeChangePr_H PRIMARY KEY (RecipeID)
            );
            CREATE INDEX IX_OzRecipeChangePr_H_Date ON OzRecipeChangePr_H (RecipeDate);
            CREATE TABLE OzRecipeChangePr_R (
                RecipeID    INT NOT NULL,
                rID         INT NOT NULL,
                K_Code      VARCHAR(15) NOT NULL,
                OldPrice    MONEY NOT NULL,
                NewPrice    MONEY NOT NULL,
                EffectedQty REAL NOT NULL DEFAULT 0,
                SumPrice    MONEY NOT NULL DEFAULT 0,
                CONSTRAINT PK_OzRecipeChangePr_R PRIMARY KEY (RecipeID, rID)
            );
            CREATE TABLE OzStockCountSend (
                ST_Num INT NOT NULL,
                TmpId  INT,
                SentAt DATETIME NOT NULL,
                CONSTRAINT PK_OzStockCountSend PRIMARY KEY (ST_Num)
            ))sql"_s,
         {},
         {},
         {},
         {}},
        // Rows already stored keep their full pages until they are next written elsewhere (a draw's first
        // update moves them onto pages of the new fill).
        {340,
         u"PostgreSQL keeps half of each page of the party table free, so a draw's balance updates stay on their pages"_s,
         {},
         {},
         u"ALTER TABLE Guys SET (fillfactor = 50)"_s,
         {},
         {}},
        // Only the draw writes its participants, with its header in the same call; the reference was
        // checked once for each of a large draw's rows.
        {341,
         u"a draw's participant rows no longer check their header row one by one"_s,
         {},
         {},
         u"ALTER TABLE D_Lottery DROP CONSTRAINT d_lottery_l_hid_fkey"_s,
         [](engine::Connection& c, const auto&) {
             // PostgreSQL drops the constraint by name in its own text; SQLite has no statement
             // for that, so the clause is cut out of the table's stored statement instead. The
             // text given has to match what step 337 wrote for L_HID, with the space before it.
             // From this step on neither engine refuses a participant row without its draw, nor
             // the deletion of a draw that still has participants, so the code that writes or
             // removes draws has to keep the two tables together.
             if (c.dialect().kind() == engine::EngineKind::Sqlite)
                 dropColumnReference(c, u"D_Lottery"_s, u" REFERENCES H_Lottery (L_ID)"_s);
         },
         {}},
        {342,
         u"the price-change history and its approvals"_s,
         uR"sql(
            CREATE TABLE PHistory_H (
                PrH_ID    IDENTITY,
                PrH_User  VARCHAR(20),
                PrH_Date  SDATE NOT NULL,
                PrH_Time  VARCHAR(8),
                Chk_Staus VARCHAR(1) NOT NULL DEFAULT 'N',
                Chk_Date  SDATE,
                Chk_Time  VARCHAR(8),
                Chk_User  VARCHAR(20),
                CHECK (Chk_Staus IN ('A', 'N'))
            );
            CREATE INDEX IX_PHistory_H_Date ON PHistory_H (PrH_Date);
            CREATE TABLE PHistory_D (
                phd_rID IDENTITY,
                ph_ID   BIGINT NOT NULL REFERENCES PHistory_H (PrH_ID) ON DELETE CASCADE,
                K_Code  VARCHAR(15) NOT NULL,
                OldPr   MONEY,
                NewPr   MONEY,
                PrKind  VARCHAR(2) NOT NULL,
                CHECK (PrKind IN ('KH', 'FO', 'RE', 'F2', 'F3', 'F4', 'F5'))
            );
            CREATE INDEX IX_PHistory_D_Head ON PHistory_D (ph_ID);
            CREATE INDEX IX_PHistory_D_Kala ON PHistory_D (K_Code))sql"_s,
         {},
         {},
         {},
         {}},
        // Ids (the note's, the invoice's, their rows') from sequences on PostgreSQL, taken outside the
        // issue's transaction: an issue no longer waits for another's commit to take its ids. Each
        // sequence starts after its table's largest id and its counter row's last number.
        {343,
         u"PostgreSQL takes the issued documents' ids from sequences"_s,
         {},
         {},
         engine::idSequencesSchema(issuedIdSequences343()),
         [](engine::Connection& c, const auto&) { engine::syncIdSequences(c, issuedIdSequences343()); },
         {}},
        // The books' lines read from one index on PostgreSQL, description included, in the place of the
        // index SQLite keeps (see LedgerBooks).
        {344,
         u"the ledger books read their lines from a covering index on PostgreSQL"_s,
         {},
         {},
         uR"sql(
            DROP INDEX IF EXISTS IX_Book_Sanad_Acc;
            CREATE INDEX IF NOT EXISTS IX_Book_Sanad_Cover ON Sanad (Acc_Code, Num)
                INCLUDE (Type, BEDEH, BESTAN, ID, NOTE, tarikh))sql"_s,
         {},
         {}},
        // PostgreSQL: the summaries follow a statement's inserted and deleted lines once per statement, not
        // once per line; updates of a line keep the trigger per line. Function bodies hold semicolons: one
        // statement each, as the texts stood when this step was written.
        {345,
         u"the turnover summaries follow inserted and deleted voucher lines once per statement on PostgreSQL"_s,
         {},
         {},
         {},
         [](engine::Connection& c, const auto&) {
             // Statement-level triggers that see all the changed rows as a table exist on
             // PostgreSQL and not on SQLite, whose triggers run for each row. SQLite therefore
             // keeps its triggers per line, and the summaries have to come out the same on both
             // engines: a change of what is summed here needs its counterpart there.
             if (c.dialect().kind() != engine::EngineKind::Postgres)
                 return;
             // The voucher lines live in two tables, each with its own summary and its own
             // triggers, and the same exchange is made for both. Each pass narrows the old trigger
             // to updates; the triggers for inserts and deletes are made after the loop. No
             // voucher line may be written in between, since nothing would count it then.
             for (const char* lines : {"Sanad", "Sanad2"}) {
                 // Turned into a QString once, because it is joined into both statements and
                 // compared when the summary's name is chosen.
                 const QString table = QString::fromLatin1(lines);
                 // The trigger and its function share the name formed from this one: Sanad gives
                 // Taraz_Month_Lines and Sanad2 gives Taraz_Month2_Lines. The names come from the
                 // two literals of the loop, so joining them into the SQL brings in no outside
                 // text.
                 const QString name = table == u"Sanad"_s ? u"Taraz_Month"_s : u"Taraz_Month2"_s;
                 // PostgreSQL cannot change the events of an existing trigger, so it is dropped
                 // and made again. It has to be gone before the new one is created, as a table
                 // cannot hold two triggers of one name. Left in place, it would go on handling
                 // inserted and deleted lines, and each of their amounts would reach the summaries
                 // twice once the statement triggers exist. No IF EXISTS is given, so a database
                 // without the trigger stops the step here.
                 c.exec(u"DROP TRIGGER "_s + name + u"_Lines ON "_s + table);
                 // The function is the one already there; only the events that call it change.
                 // Updates are followed when the statement sets one of the four columns the
                 // summaries are made from: the voucher number, the account and the two amounts.
                 // An update that sets only NOTE fires nothing. A column that is to count in a
                 // summary later has to be added to this list, otherwise changes to it would pass
                 // unnoticed.
                 c.exec(u"CREATE TRIGGER "_s + name +
                        u"_Lines AFTER UPDATE OF Num, Acc_Code, BEDEH, BESTAN ON "_s + table +
                        u" FOR EACH ROW EXECUTE FUNCTION "_s + name + u"_Lines()"_s);
             }
             // Sums a statement's new lines into three summaries. Grouping is needed, not only
             // quicker: PostgreSQL refuses an ON CONFLICT update that meets the same row twice in
             // one statement. Three lines of account 1001 under a voucher dated 2024-05-03, with
             // BEDEH 100, 50, 0 and BESTAN 0, 0, 30, add 150 and 30 to month 2024-05, and the
             // day's LineCount grows by 3. Lines of an undated voucher are left out of the months
             // but kept in Taraz_Day through COALESCE. The ordering makes concurrent statements
             // lock summary rows in the same sequence.
             c.exec(uR"sql(CREATE FUNCTION Taraz_Month_LinesIns() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN)
        FROM NewLines L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd ORDER BY 1, 2, 3
    ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;
    INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN)
        FROM NewLines L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_FDate IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_FDate, 1, 7) ORDER BY 1, 2
    ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;
    INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*)
        FROM NewLines L JOIN HeadS H ON H.A_Num = L.Num
        GROUP BY L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), '''') ORDER BY 1, 2
    ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
    RETURN NULL;
END')sql"_s);
             // Made after its function, which has to exist by then. NewLines is the name the body
             // reads from, so the two must agree. PostgreSQL allows such a row table only on a
             // trigger with a single event and no column list, so inserts and deletes need a
             // trigger each and cannot share one with the updates above. A statement that inserts
             // no rows still fires it, and the function then finds NewLines empty and writes
             // nothing.
             c.exec(
                 uR"sql(CREATE TRIGGER Taraz_Month_LinesIns AFTER INSERT ON Sanad REFERENCING NEW TABLE AS NewLines
    FOR EACH STATEMENT EXECUTE FUNCTION Taraz_Month_LinesIns())sql"_s);
             // The mirror of the insert function: the same groups, with the sums and the line
             // count negated, so one rule of adding serves both. Deleting the 50 line from a month
             // that stands at 150 leaves 100, and the day's LineCount goes from 3 to 2. Rows that
             // reach zero stay in the summaries. The dates come from HeadS at the time of the
             // deletion, so a voucher's header has to stand while its lines are deleted; with the
             // header gone, the join finds nothing to subtract.
             c.exec(uR"sql(CREATE FUNCTION Taraz_Month_LinesDel() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN)
        FROM OldLines L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd ORDER BY 1, 2, 3
    ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;
    INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_FDate, 1, 7), -SUM(L.BEDEH), -SUM(L.BESTAN)
        FROM OldLines L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_FDate IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_FDate, 1, 7) ORDER BY 1, 2
    ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;
    INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''''), -SUM(L.BEDEH), -SUM(L.BESTAN), -COUNT(*)
        FROM OldLines L JOIN HeadS H ON H.A_Num = L.Num
        GROUP BY L.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), '''') ORDER BY 1, 2
    ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
    RETURN NULL;
END')sql"_s);
             // OLD TABLE holds the deleted lines as they were, under the name the function reads.
             // They are gone from Sanad itself by the time an AFTER trigger runs, so the function
             // could not read their amounts from there.
             c.exec(
                 uR"sql(CREATE TRIGGER Taraz_Month_LinesDel AFTER DELETE ON Sanad REFERENCING OLD TABLE AS OldLines
    FOR EACH STATEMENT EXECUTE FUNCTION Taraz_Month_LinesDel())sql"_s);
             // Sanad2 feeds a single summary by month, with its headers in HeadS2, so there is no
             // day or Solar month part here. Lines of an undated voucher therefore leave no trace
             // in any summary of this table. Fiexd is part of the key: the lines of two vouchers
             // of the same month and account are summed apart when their Fiexd differs, and a
             // reader who wants the whole month adds the rows up.
             c.exec(uR"sql(CREATE FUNCTION Taraz_Month2_LinesIns() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN)
        FROM NewLines L JOIN HeadS2 H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd ORDER BY 1, 2, 3
    ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    RETURN NULL;
END')sql"_s);
             // The function returns NULL because PostgreSQL ignores the result of an AFTER
             // trigger; the work lies in what it writes. It runs in the transaction of the insert,
             // so an insert rolled back takes its additions to Taraz_Month2 with it.
             c.exec(
                 uR"sql(CREATE TRIGGER Taraz_Month2_LinesIns AFTER INSERT ON Sanad2 REFERENCING NEW TABLE AS NewLines
    FOR EACH STATEMENT EXECUTE FUNCTION Taraz_Month2_LinesIns())sql"_s);
             // Must group by exactly the keys the insert function uses. If one of the two were
             // changed alone, say by cutting the date elsewhere, deletions would be taken from
             // other rows than the ones the insertions went to, and the summary would drift
             // without any error. A key that has no row yet gets one with the negative sums, so
             // the order in which transactions bring their changes does not alter the total.
             c.exec(uR"sql(CREATE FUNCTION Taraz_Month2_LinesDel() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN)
        FROM OldLines L JOIN HeadS2 H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL
        GROUP BY L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd ORDER BY 1, 2, 3
    ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh,
        Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    RETURN NULL;
END')sql"_s);
             // With this trigger the exchange is complete: each of the two line tables now has a
             // trigger per line for updates and one per statement for inserts and for deletes, so
             // a change of a line is counted by exactly one of the three.
             c.exec(
                 uR"sql(CREATE TRIGGER Taraz_Month2_LinesDel AFTER DELETE ON Sanad2 REFERENCING OLD TABLE AS OldLines
    FOR EACH STATEMENT EXECUTE FUNCTION Taraz_Month2_LinesDel())sql"_s);
         },
         {}},
        // The note lines' variant rows (models, colours, batches, serials) indexed by the line and model row
        // they reference, so that a removed line's check finds them without a scan; and on PostgreSQL the
        // temporary invoice's deleted lines drop their sub-rows and touch their headers once per statement.
        // Function bodies hold semicolons: one statement each, as the texts stood when this step was written.
        {346,
         u"the note lines' variant rows indexed by their line; a temporary invoice's lines removed a statement at a time on PostgreSQL"_s,
         uR"sql(
            CREATE INDEX IF NOT EXISTS IX_M_Resid_Row ON M_Resid (Resid_RowID);
            CREATE INDEX IF NOT EXISTS IX_C_Resid_Row ON C_Resid (Resid_RowID);
            CREATE INDEX IF NOT EXISTS IX_C_Resid_Model ON C_Resid (MResid_RowID);
            CREATE INDEX IF NOT EXISTS IX_Exp_Resid_Row ON Exp_Resid (Resid_RowID);
            CREATE INDEX IF NOT EXISTS IX_S_Resid_Row ON S_Resid (Resid_RowID);
            CREATE INDEX IF NOT EXISTS IX_M_Havaleh_Row ON M_Havaleh (Havaleh_RowID);
            CREATE INDEX IF NOT EXISTS IX_C_Havaleh_Row ON C_Havaleh (Havaleh_RowID);
            CREATE INDEX IF NOT EXISTS IX_C_Havaleh_Model ON C_Havaleh (MHavaleh_RowID);
            CREATE INDEX IF NOT EXISTS IX_Exp_Havaleh_Row ON Exp_Havaleh (Havaleh_RowID);
            CREATE INDEX IF NOT EXISTS IX_S_Havaleh_Row ON S_Havaleh (Havaleh_RowID))sql"_s,
         {},
         {},
         [](engine::Connection& c, const auto&) {
             // The indexes in the portable text are made on both engines; the rest of the step
             // concerns PostgreSQL alone. On SQLite the temporary invoice lines keep their
             // triggers per row, among them the insert trigger step 334 made.
             if (c.dialect().kind() != engine::EngineKind::Postgres)
                 return;
             // The old trigger has to go because it fires on deletes too, and the events of a
             // trigger cannot be altered. Kept beside the new delete trigger, it would still call
             // the function for each deleted line. The function itself stays, since it is replaced
             // and not dropped, and it could not be dropped while a trigger depends on it.
             c.exec(u"DROP TRIGGER TmpDFactor_Changed ON TmpDFactor"_s);
             // The body of step 334 without its DELETE branch; inserts and updates behave as
             // before, the deferral through TmpTotalsDeferred included. It reads NEW throughout,
             // so it may be attached to inserts and updates only. The quotes stay doubled, because
             // the body is still a quoted string.
             c.exec(
                 uR"sql(CREATE OR REPLACE FUNCTION TmpDFactor_Changed() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    IF TG_OP = ''INSERT'' AND EXISTS (SELECT 1 FROM TmpTotalsDeferred WHERE Id = NEW.Id) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = ''UPDATE'' AND OLD.Id <> NEW.Id THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
    END IF;
    UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id;
    RETURN NEW;
END')sql"_s);
             // Still once for each row, as the function looks at a single NEW and OLD. A statement
             // that inserts 40 lines into one invoice therefore updates the header 40 times unless
             // the invoice's id is deferred; step 346 saves work on deletions only.
             c.exec(uR"sql(CREATE TRIGGER TmpDFactor_Changed AFTER INSERT OR UPDATE ON TmpDFactor
    FOR EACH ROW EXECUTE FUNCTION TmpDFactor_Changed())sql"_s);
             // Clears what hangs on the deleted lines, then updates their headers. Colours are
             // found through the models, so they go first; with the models deleted before them,
             // the inner select would find none and the colours would be left behind. IN matches a
             // header once however many of its lines are in OldLines, so deleting 40 lines of an
             // invoice updates its header once. TmpTotalsDeferred is not asked here: a deletion
             // updates the header even while insertions are deferred. When the header is already
             // gone, the last update simply finds no row.
             c.exec(uR"sql(CREATE FUNCTION TmpDFactor_LinesDel() RETURNS trigger LANGUAGE plpgsql AS '
BEGIN
    DELETE FROM Tmp_Color WHERE Model_RowId IN
        (SELECT M.AutoId FROM Tmp_Model M WHERE M.TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L));
    DELETE FROM Tmp_Model WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM Tmp_Exp WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM Tmp_Serial WHERE TmpDetail_RowId IN (SELECT L.RowID FROM OldLines L);
    DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID IN (SELECT L.RowID FROM OldLines L);
    UPDATE TmpHFactor SET Items = Items WHERE Id IN (SELECT L.Id FROM OldLines L);
    RETURN NULL;
END')sql"_s);
             // Deletes have their own trigger because PostgreSQL gives a row table only to a
             // trigger with a single event. OldLines carries both RowID, which leads to the
             // sub-rows, and Id, which leads to the headers. It fires once for a statement however
             // many lines it removes, so code that deletes lines one statement at a time gains
             // nothing from it, while one DELETE for the whole invoice does.
             c.exec(
                 uR"sql(CREATE TRIGGER TmpDFactor_LinesDel AFTER DELETE ON TmpDFactor REFERENCING OLD TABLE AS OldLines
    FOR EACH STATEMENT EXECUTE FUNCTION TmpDFactor_LinesDel())sql"_s);
         },
         {}},
        {347,
         u"the outlet requests whose recording at the head office went unanswered, with the temporary invoice that holds them; the tax id a document sent to the tax service refers to"_s,
         uR"sql(
            CREATE TABLE OzDraftSend (
                Id     BIGINT NOT NULL,
                TmpId  INT NOT NULL,
                SentAt DATETIME NOT NULL,
                CONSTRAINT PK_OzDraftSend PRIMARY KEY (Id)
            );
            ALTER TABLE TaxSend ADD COLUMN RefUid VARCHAR(100))sql"_s,
         {},
         {},
         {},
         {}},
        // A year restored by an earlier build started its temporary money vouchers' ids again at 1 while
        // the records of what the old ones became stayed (and an embedded database restored from a server
        // one kept stale id counters): every id and counter goes past what a row of the year names.
        {348,
         u"ids and counters put past every id a record of the year still names"_s,
         {},
         {},
         {},
         [](engine::Connection& c, const auto&) { engine::settleRestoredIds(c, {}, {}); },
         {}},
        // A sales return takes back the points its goods earned: the earned row names the return.
        {349,
         u"the customer club's earned rows name the sales return that took points back"_s,
         uR"sql(
            ALTER TABLE LuEarnPoint ADD COLUMN EPointIDBFo BIGINT;
            CREATE INDEX IF NOT EXISTS IX_LuEarnPoint_BFo ON LuEarnPoint (EPointIDBFo))sql"_s,
         {},
         {}},
        // A counter sale's money line keeps the card terminal's answer that approved it.
        {350,
         u"a counter sale's money lines keep the card terminal's answer that approved them"_s,
         uR"sql(
            ALTER TABLE TmpDVajh ADD COLUMN Term_Answer NVARCHAR(1000);
            ALTER TABLE Pos_Vajh ADD COLUMN PV_TermAnswer NVARCHAR(1000);
         )sql"_s,
         {},
         {},
         {},
         {}},
        // A spend row names a counter sale only when the sale spent the points; a draw writes one row for
        // each participant, none naming a sale, and each was entered in this index for nothing.
        {351,
         u"the customer club's spend rows indexed by their counter sale only when they name one"_s,
         uR"sql(
            DROP INDEX IF EXISTS IX_LuSpendPoint_Re;
            CREATE INDEX IX_LuSpendPoint_Re ON LuSpendPoint (SPointNuRe) WHERE SPointNuRe IS NOT NULL)sql"_s,
         {},
         {},
         {},
         {}},
    };
    // Belongs to the schema as it stands after the last step, so it changes whenever a step is
    // added. The value is taken from what the drift test reports, not worked out by hand, and it
    // must be the last thing changed: a schema text edited afterwards gives another digest.
    levels.digest = u"d182b58254b725cf"_s;
    return levels;
}

namespace
{

// The update history the connection check reads: a VerUpdD line under the program version's header.
void recordYearLevel(engine::Connection& c, int level, const QString& purpose)
{
    // MAX gives one row even when no header matches, with a null in it, and that null is what the
    // test below looks for. Should several headers carry the program's version, the newest takes
    // the line. All levels reached under one program version thus gather under one header:
    // applying 350 and 351 with the same program leaves one VerUpdH row and two VerUpdD rows.
    QVariant header = c.scalar(uR"sql(SELECT MAX(UpdID) FROM VerUpdH WHERE AppVer = :Ver)sql"_s,
                               {{u"Ver"_s, engine::kProgramVersion}});
    // Local time of the machine the program runs on, to the second, as text that sorts in order of
    // time. It is read once, so a new header's insert and the update at the end carry the same
    // moment.
    const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // Only the first level recorded under a program version comes in here; later ones find the
    // header made by it.
    if (header.isNull()) {
        // The id is counted up by hand: an empty table gives 0 + 1 = 1, and a largest id of 7
        // gives 8. Reading and inserting are two statements, so this relies on a single connection
        // writing the history at a time. The variable is reused, so the lines below work the same
        // with a header found and with one just made.
        header = c.scalar(uR"sql(SELECT COALESCE(MAX(UpdID), 0) + 1 FROM VerUpdH)sql"_s).toInt();
        // The header is inserted before its line, so the line below has an id to name. The program
        // version goes into both AppVer and DBVer, and it is AppVer that the look-up above
        // compares, so the next level recorded by the same program finds this row.
        c.exec(uR"sql(
            INSERT INTO VerUpdH (UpdID, AppVer, DBVer, LastPatchID, UpdDate)
            VALUES (:Id, :Ver, :Ver, 1, :Now))sql"_s,
               {{u"Id"_s, header}, {u"Ver"_s, engine::kProgramVersion}, {u"Now"_s, now}});
    }
    // One line for each level, with the number stored as text. The purpose is cut to 200
    // characters to bound what goes into PatchDesc; a shorter one is kept whole. Nothing here
    // looks for an earlier line of the same level, so calling this twice for one level writes two
    // lines, and the caller has to record a level once.
    c.exec(uR"sql(INSERT INTO VerUpdD (UpdHID, PatchNu, PatchDesc) VALUES (:H, :Patch, :Desc))sql"_s,
           {{u"H"_s, header}, {u"Patch"_s, QString::number(level)}, {u"Desc"_s, purpose.left(200)}});
    // Moves the header's date on to the latest level recorded under it. For a header inserted just
    // above this writes the same moment again; it matters for one that was already there, whose
    // date would otherwise stay at the first level.
    c.exec(uR"sql(UPDATE VerUpdH SET UpdDate = :Now WHERE UpdID = :H)sql"_s,
           {{u"H"_s, header}, {u"Now"_s, now}});
}

} // namespace

// Asks the schema registry for the year databases' number instead of reading the end of the step
// list, so the answer is whatever is registered there at the time of the call.
int yearLevel()
{
    return engine::schemas().patchNumber(engine::DatabaseKind::Year);
}

} // namespace server::core
