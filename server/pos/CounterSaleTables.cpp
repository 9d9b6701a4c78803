/*
 * Registers the Year database tables for counter sales, their lines, receipts and shifts, and the
 * checks that report when a record is still used by them. The schema entry carries the SQL script
 * and a callback that adds two columns to TmpHFactor. In the script H_Tillery comes before
 * D_Tillery and Pos_Vajh, whose foreign keys refer to it and delete their rows with the sale. The
 * shift and pay-back tables have no foreign keys, so the database does not keep their links to
 * sales and shifts consistent. The usage checks name tables and columns in query text, so a rename
 * has to be made there too.
 */
#include "CounterSales.h"

#include "PosProcedures.h"

#include "server/company/StoreOptionProcedures.h"
#include "server/core/UsageChecks.h"
#include "server/documents/EditBillProcedures.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/parties/PartyProcedures.h"
#include "server/payroll/PersonnelProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

// The counter sales of the stations and the shifts they are recorded under. Keys and numbers come from
// counter rows inside the writing transaction (never identities), so a refused or rolled-back sale gives
// its numbers back. Codes of other modules (stations, cashiers, goods, accounts) are checked by the
// writers, as the set-up tables do.
const char* const kCounterSaleTables = R"sql(
-- One turn of a work schedule on one date.
CREATE TABLE Pos_ShiftH (
    PSh_ID      INT NOT NULL,
    PSh_Code    VARCHAR(20),
    PSh_Desc    NVARCHAR(250),
    PS_DRowID   INT,
    ShiftDate   DATETIME,
    OpentAtDate DATETIME,
    OpenAtTime  VARCHAR(8),
    CloseAtDate DATETIME,
    CloseAtTime VARCHAR(8),
    CONSTRAINT PK_Pos_ShiftH PRIMARY KEY (PSh_ID)
);
CREATE INDEX IX_Pos_ShiftH_Date ON Pos_ShiftH (ShiftDate);
CREATE INDEX IX_Pos_ShiftH_Turn ON Pos_ShiftH (PS_DRowID);

-- The closing row of one station and cashier in a shift.
CREATE TABLE Pos_ShiftD (
    Psh_RowID      IDENTITY,
    PSh_HID        INT NOT NULL,
    Ch_Code        VARCHAR(10) NOT NULL,
    Chr_Code       VARCHAR(10) NOT NULL,
    CloseTime      DATETIME,
    Fo_NuDInSanad  INT,
    BFO_NuDInSanad INT,
    Tot_FO         MONEY,
    Tot_BFO        MONEY,
    Tot_Takhfif    MONEY,
    Tot_Af         MONEY,
    Tot_Ka         MONEY,
    P_Bedehkar     MONEY,
    Fo_NuGetVajh   INT,
    SToCnt         FLAG NOT NULL DEFAULT 0,
    SToCntDate     DATETIME,
    CntFoActID     BIGINT,
    CntBFoActID    BIGINT
);
CREATE UNIQUE INDEX IX_Pos_ShiftD ON Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code);

-- The settlement money of one station and cashier in a shift, per cash-box account.
CREATE TABLE Pos_ShiftVajh (
    PShV_RowID       IDENTITY,
    PSh_HID          INT NOT NULL,
    Ch_Code          VARCHAR(10) NOT NULL,
    Chr_Code         VARCHAR(10) NOT NULL,
    Cs_AccCode       VARCHAR(20) NOT NULL,
    SayByChrNumber   INT NOT NULL DEFAULT 0,
    SayByChrAmount   MONEY NOT NULL DEFAULT 0,
    HandyPayToChr    MONEY NOT NULL DEFAULT 0,
    HandyGetAzChr    MONEY NOT NULL DEFAULT 0,
    SysNumberGetVajh INT NOT NULL DEFAULT 0,
    SysAmountGetVajh MONEY NOT NULL DEFAULT 0,
    SysNumberPayVajh INT NOT NULL DEFAULT 0,
    SysAmountPayVajh MONEY NOT NULL DEFAULT 0,
    ChrRealVajh      MONEY NOT NULL DEFAULT 0,
    DiffValue        MONEY NOT NULL DEFAULT 0,
    SysFinalValue    MONEY NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IX_Pos_ShiftVajh ON Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode);

-- A counter sale. R_Nu is gap-free over the year, R_NuOnDAte over the day (from the store's first number
-- of the day); Tmp_Id (ours) is the temporary invoice it was issued from, once, so a till that lost its
-- connection finds its sale. WithSaveSanadForosh 1: posted when issued (S_A_Num its voucher); 0: the
-- settlement posts it. Is_Paid 1 once its money is settled with the cashier.
CREATE TABLE H_Tillery (
    R_ID                BIGINT NOT NULL,
    R_Nu                BIGINT NOT NULL,
    R_NuOnDAte          INT NOT NULL,
    R_Date              DATETIME NOT NULL,
    R_FDate             SDATE NOT NULL,
    HR_Time             VARCHAR(8),
    Tmp_Id              BIGINT NOT NULL,
    PSh_ID              INT,
    Cash_Code           VARCHAR(10),
    Cashier_Code        VARCHAR(10),
    Debit_AccCode       VARCHAR(20) NOT NULL,
    B_Name              NVARCHAR(100),
    B_Addr              NVARCHAR(250),
    B_Tel1              VARCHAR(30),
    B_Tel2              VARCHAR(30),
    R_Note              NVARCHAR(250),
    SumPrice            MONEY NOT NULL DEFAULT 0,
    SumTakhfif          MONEY NOT NULL DEFAULT 0,
    UnTakhfif           MONEY NOT NULL DEFAULT 0,
    Tot_Af              MONEY NOT NULL DEFAULT 0,
    Tot_Ka              MONEY NOT NULL DEFAULT 0,
    Sum_Tax             MONEY NOT NULL DEFAULT 0,
    Sum_Profit          MONEY NOT NULL DEFAULT 0,
    Tot_Price           MONEY NOT NULL DEFAULT 0,
    Tot_Vajh            MONEY NOT NULL DEFAULT 0,
    Nu_Havaleh          BIGINT,
    S_A_Num             BIGINT,
    NuSanad             BIGINT,
    V_Nu                BIGINT,
    IdLinkNumber        BIGINT,
    WithSaveSanadForosh FLAG NOT NULL DEFAULT 0,
    Is_Paid             FLAG NOT NULL DEFAULT 0,
    Is_Waste            FLAG NOT NULL DEFAULT 0,
    PCode_MarketMan     VARCHAR(20),
    MarketManPrice      MONEY NOT NULL DEFAULT 0,
    MarketManDesc       NVARCHAR(250),
    PCode_Messenger     VARCHAR(20),
    Creator_User        VARCHAR(20),
    CONSTRAINT PK_H_Tillery PRIMARY KEY (R_ID)
);
CREATE UNIQUE INDEX IX_H_Tillery_Nu ON H_Tillery (R_Nu);
CREATE UNIQUE INDEX IX_H_Tillery_Tmp ON H_Tillery (Tmp_Id);
CREATE INDEX IX_H_Tillery_Date ON H_Tillery (R_FDate, R_NuOnDAte);
CREATE INDEX IX_H_Tillery_Shift ON H_Tillery (PSh_ID, Cash_Code, Cashier_Code);
CREATE INDEX IX_H_Tillery_Cashier ON H_Tillery (Cashier_Code, Cash_Code);
CREATE INDEX IX_H_Tillery_Party ON H_Tillery (Debit_AccCode);
CREATE INDEX IX_H_Tillery_MarketMan ON H_Tillery (PCode_MarketMan);
CREATE INDEX IX_H_Tillery_Messenger ON H_Tillery (PCode_Messenger, R_FDate);

-- Its lines; RowID kept from the temporary line, so the note line joins on it. Sum_Price is the gross,
-- Sum_Takhfif the line's discount, Price_Takhfif that discount per unit.
CREATE TABLE D_Tillery (
    RowID         BIGINT NOT NULL,
    Id_R          BIGINT NOT NULL REFERENCES H_Tillery (R_ID) ON DELETE CASCADE,
    K_Kind        CHAR(1) NOT NULL DEFAULT 'F',
    A_Code        VARCHAR(5) NOT NULL,
    K_Code        VARCHAR(15) NOT NULL,
    K_Desc        NVARCHAR(250),
    K_Qty1        REAL NOT NULL,
    K_Qty2        REAL NOT NULL DEFAULT 0,
    Price_Tillery MONEY NOT NULL,
    Price_Takhfif MONEY NOT NULL DEFAULT 0,
    Sum_Price     MONEY NOT NULL,
    Sum_Takhfif   MONEY NOT NULL DEFAULT 0,
    Tax           MONEY NOT NULL DEFAULT 0,
    Duty          MONEY NOT NULL DEFAULT 0,
    K_Profit      MONEY NOT NULL DEFAULT 0,
    KAward_PId    BIGINT,
    Ctrl_Flag     FLAG NOT NULL DEFAULT 0,
    K_Width       REAL,
    K_Height      REAL,
    K_Num         REAL,
    K_Weight      REAL,
    Unit_Cost     MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_Tillery PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_Tillery_Head ON D_Tillery (Id_R);
CREATE INDEX IX_D_Tillery_Kala ON D_Tillery (K_Code, Id_R);
CREATE INDEX IX_D_Tillery_Anbar ON D_Tillery (A_Code, K_Code);

-- The money received for a sale, one row per line of its receipt: PV_kind 0 cash or a card terminal into
-- PV_DtAcc, 1 a term cheque, 4 a customer-card deduction (Pos_RID its card action). PV_TermAnswer: the
-- card terminal's answer that approved the line ("Name=value;..."), null for money not taken by one.
CREATE TABLE Pos_Vajh (
    PV_RowID   BIGINT NOT NULL,
    R_Id       BIGINT NOT NULL REFERENCES H_Tillery (R_ID) ON DELETE CASCADE,
    PV_kind    INT NOT NULL,
    PV_Price   MONEY NOT NULL,
    PV_Date    DATETIME,
    PV_ShDate  SDATE,
    PV_Desc    NVARCHAR(250),
    PV_DtAcc   VARCHAR(20),
    PV_SeAcc   VARCHAR(20),
    PV_Serial  VARCHAR(30),
    PV_Jary    NVARCHAR(20),
    PV_Place   NVARCHAR(30),
    PV_City    NVARCHAR(50),
    PV_Sayad   VARCHAR(20),
    PV_UserCode VARCHAR(20),
    PV_Barcode VARCHAR(50),
    PV_Check   FLAG NOT NULL DEFAULT 0,
    Pos_RID    BIGINT,
    PV_TermAnswer NVARCHAR(1000),
    CONSTRAINT PK_Pos_Vajh PRIMARY KEY (PV_RowID),
    CHECK (PV_kind IN (0, 1, 4)),
    CHECK (PV_Price > 0)
);
CREATE INDEX IX_Pos_Vajh_Invoice ON Pos_Vajh (R_Id, PV_kind);
CREATE INDEX IX_Pos_Vajh_Account ON Pos_Vajh (PV_DtAcc);

-- Money paid back at a station for a sales return in a shift.
CREATE TABLE Pos_BVajh (
    PBV_RowID        IDENTITY,
    PSh_ID           INT NOT NULL,
    HBFO_Id          BIGINT NOT NULL,
    PBV_Cash_Code    VARCHAR(10) NOT NULL,
    PBV_Cashier_Code VARCHAR(10) NOT NULL,
    PBV_Price        MONEY NOT NULL,
    PBV_Date         DATETIME,
    PBV_DtAcc        VARCHAR(20),
    PBV_Desc         NVARCHAR(250),
    Is_Waste         FLAG NOT NULL DEFAULT 0
);
CREATE INDEX IX_Pos_BVajh_Shift ON Pos_BVajh (PSh_ID, PBV_Cash_Code, PBV_Cashier_Code);
CREATE INDEX IX_Pos_BVajh_Return ON Pos_BVajh (HBFO_Id);
)sql";

// Looks a column up through an ordinary query instead of the database's catalogue. The table has
// to exist already, which holds for TmpHFactor because this schema is registered to come after the
// one that creates the invoice tables.
bool hasColumn(engine::Connection& db, const QString& table, const QString& column)
{
    // LIMIT 0 returns no rows but still describes the columns, so the cost does not grow with the
    // table. The comparison ignores case as SQL does for plain identifiers: a column reported as
    // psh_id counts as PSh_ID and is not added twice. A table name cannot be a bound parameter, so
    // it is put into the text and must come from constants such as those below.
    return db.query(u"SELECT * FROM %1 LIMIT 0"_s.arg(table)).columns.contains(column, Qt::CaseInsensitive);
}

// The temporary invoice carries the shift a till sells in and, for a correction's copy, the sale it was
// made from. Added where the table lacks them.
void addCounterSaleColumns(engine::Connection& db)
{
    // The columns are added without NOT NULL or a default, so invoices already in the table get
    // NULL, meaning no shift and no source sale. Testing each column separately lets a table that
    // has only one of them gain the other, and a repeated run changes nothing. For the first entry
    // the statement becomes ALTER TABLE TmpHFactor ADD COLUMN PSh_ID INT. Further entries must
    // also be tuples of three QStrings, or the type of the braced list cannot be deduced.
    for (const auto& [table, column, type] :
         {std::tuple{u"TmpHFactor"_s, u"PSh_ID"_s, u"INT"_s},
          {u"TmpHFactor"_s, u"Src_R_ID"_s, u"BIGINT"_s}})
        if (!hasColumn(db, table, column))
            db.exec(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(table, column, type));
}

// Each entry ties a subject to an order number, a result code, a query and the table it reports.
// The query takes the record's key as :Key, and a returned row means the record is in use. LIMIT 1
// is enough because only existence matters, not the number of uses. A new column that refers to
// another module's record needs an entry here, since the tables hold such codes without foreign
// keys.
void registerCounterSaleUsageChecks()
{
    using core::registerUsageCheck;
    // The key is the station's Ch_Id, but a sale stores its Ch_Code, so the subquery translates
    // one into the other. An unknown key gives NULL there, which equals nothing, so no use is
    // found. Because the link is the code, a station whose Ch_Code were changed would no longer
    // match its earlier sales.
    registerUsageCheck({QLatin1String(kCashUsageSubject), 100, CashHasInvoices, uR"sql(
        SELECT 1 FROM H_Tillery WHERE Cash_Code = (SELECT Ch_Code FROM Cash WHERE Ch_Id = :Key) LIMIT 1)sql"_s,
                        u"H_Tillery"_s});
    // Works like the station check, from Chr_Id to Chr_Code. IX_H_Tillery_Cashier starts with
    // Cashier_Code, so the lookup need not scan the sales.
    registerUsageCheck({QLatin1String(kCashierUsageSubject), 100, CashierHasInvoices, uR"sql(
        SELECT 1 FROM H_Tillery
        WHERE Cashier_Code = (SELECT Chr_Code FROM Cashier WHERE Chr_Id = :Key) LIMIT 1)sql"_s,
                        u"H_Tillery"_s});
    // Here the key is compared directly, because a shift stores the turn's row id. One shift
    // recorded for the turn is enough, even if nothing was sold in it.
    registerUsageCheck({QLatin1String(kTurnUsageSubject), 200, TurnInShift,
                        uR"sql(SELECT 1 FROM Pos_ShiftH WHERE PS_DRowID = :Key LIMIT 1)sql"_s,
                        u"Pos_ShiftH"_s});
    // Shares the result code of the goods module's own movements check and takes the order number
    // right after it, so a caller gets the same answer whichever kind of movement is found. If
    // kalaUsageOrder gave 300, this check would stand at 301. Only issued sale lines count here,
    // not those of temporary invoices.
    registerUsageCheck({QLatin1String(goods::kKalaUsageSubject),
                        goods::kalaUsageOrder(goods::KalaHasMovements) + 1, goods::KalaHasMovements,
                        uR"sql(SELECT 1 FROM D_Tillery WHERE K_Code = :Key LIMIT 1)sql"_s, u"D_Tillery"_s});
    // A cash box or terminal account a sale's money went into stays offered to the cashiers.
    registerUsageCheck({QLatin1String(company::kCashSandoghUsageSubject), 100, company::CashSandoghInUse,
                        uR"sql(SELECT 1 FROM Pos_Vajh WHERE PV_DtAcc = :Key LIMIT 1)sql"_s, u"Pos_Vajh"_s});
    // A sale names an account, not a person, so the party's code is first turned into accounts
    // through Guys_Acc. If a party has two accounts and only the second was ever debited by a
    // sale, the join still finds that sale and the party counts as used.
    registerUsageCheck({QLatin1String(parties::kPartyUsageSubject), 510, parties::DelGuyUsed, uR"sql(
        SELECT 1 FROM Guys_Acc GA JOIN H_Tillery H ON H.Debit_AccCode = GA.Acc_Code WHERE GA.G_Code = :Key
        LIMIT 1)sql"_s,
                        u"H_Tillery"_s});
    // An employee named as a counter sale's marketer or courier is not deleted.
    const QString personnel = QLatin1String(payroll::kPersonnelUsageSubject);
    // The marketer and courier checks are separate entries with their own result codes, so the
    // answer tells in which role the employee is named. Their order numbers are offsets from the
    // payroll module's constants and move along if those change. Sales without a marketer hold
    // NULL and never match.
    registerUsageCheck({personnel, payroll::kPersonnelMarketerOrder + 4, payroll::PersonnelIsMarketer,
                        uR"sql(SELECT 1 FROM H_Tillery WHERE PCode_MarketMan = :Key LIMIT 1)sql"_s,
                        u"H_Tillery"_s});
    // IX_H_Tillery_Messenger starts with PCode_Messenger, so this lookup is served by an index, as
    // the marketer's is by IX_H_Tillery_MarketMan.
    registerUsageCheck({personnel, payroll::kPersonnelCourierOrder + 4, payroll::PersonnelIsCourier,
                        uR"sql(SELECT 1 FROM H_Tillery WHERE PCode_Messenger = :Key LIMIT 1)sql"_s,
                        u"H_Tillery"_s});
    // A sales return that names the counter sale as its reference keeps it as it is.
    registerUsageCheck({QLatin1String(documents::kInvoiceEditUsage), 100, documents::CanEditBranchReference,
                        uR"sql(
        SELECT 1 FROM H_Tillery T JOIN LinkNumber L ON L.NuBFO IS NOT NULL
            AND L.RefNu = CAST(T.R_Nu AS VARCHAR(50))
        WHERE T.IdLinkNumber = :Key LIMIT 1)sql"_s,
                        u"LinkNumber"_s});
}

} // namespace

// The only function here visible to other source files; everything else sits in the unnamed
// namespace. It passes addCounterSaleColumns as a callback and does not run it itself, so no
// database connection is needed at this point.
void registerCounterSaleTables()
{
    // After the payments (95): the temporary receipts, and the options and invoice tables it extends.
    engine::schemas().add({u"pos-sales"_s, engine::DatabaseKind::Year, 96,
                           QString::fromUtf8(kCounterSaleTables), addCounterSaleColumns, std::nullopt});
    // The list names the same seven tables the script creates. A table added to the script has to
    // be added here as well, or it stays unclassified. TmpHFactor is left out because this schema
    // only extends it.
    engine::schemas().classifyTables(engine::TableClass::Documents,
                                     {u"Pos_ShiftH"_s, u"Pos_ShiftD"_s, u"Pos_ShiftVajh"_s, u"H_Tillery"_s,
                                      u"D_Tillery"_s, u"Pos_Vajh"_s, u"Pos_BVajh"_s});
    // The checks are only registered here; their queries need the tables once a check is run.
    registerCounterSaleUsageChecks();
}

} // namespace server::pos
