/*
 * Defines the tables for instalment plans and loans and answers two lists of unpaid instalments
 * falling due in a date range. Both plans and loans are a header table with a table of instalments
 * under it, and each list joins the two and adds a name from another table. The code here only
 * reads these tables; it has no procedure that fills them or changes a status.
 */
#include "Instalments.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// Gh_GhestStatus / L_GhestStatus: "NP" not paid, "NC" not collected; the lists read only those. The due
// date is kept twice: Solar text for the lists, a date-time for the reminders' lead days.
const char* const kInstalmentSchema = R"sql(
CREATE TABLE TGH_HGhest (
    HGh_RowID   IDENTITY,
    HGh_Nu      BIGINT NOT NULL,
    HGh_GuyCode VARCHAR(5) NOT NULL,
    HGh_Desc    NVARCHAR(250)
);
CREATE INDEX IX_TGH_HGhest_Guy ON TGH_HGhest (HGh_GuyCode);
CREATE TABLE TGH_DGhest (
    Gh_RowID       IDENTITY,
    Gh_HRowID      BIGINT NOT NULL REFERENCES TGH_HGhest (HGh_RowID) ON DELETE CASCADE,
    Gh_GhestNu     INT NOT NULL,
    Gh_GhestFDate  SDATE NOT NULL,
    Gh_GhestDate   DATETIME,
    Gh_GhestDesc   NVARCHAR(250),
    Gh_GhestPrice  MONEY NOT NULL DEFAULT 0,
    Gh_GhestMande  MONEY NOT NULL DEFAULT 0,
    Gh_GhestStatus CHAR(2) NOT NULL DEFAULT 'NP'
);
CREATE INDEX IX_TGH_DGhest_Due ON TGH_DGhest (Gh_GhestStatus, Gh_GhestFDate);
CREATE INDEX IX_TGH_DGhest_Date ON TGH_DGhest (Gh_GhestStatus, Gh_GhestDate);
CREATE INDEX IX_TGH_DGhest_Plan ON TGH_DGhest (Gh_HRowID);
CREATE TABLE TLo_HLoan (
    L_HRowID       IDENTITY,
    L_Nu           BIGINT NOT NULL,
    L_Desc         NVARCHAR(250),
    L_Value        MONEY NOT NULL DEFAULT 0,
    L_Interest     MONEY NOT NULL DEFAULT 0,
    L_SumDaryaftee MONEY NOT NULL DEFAULT 0,
    LenderAcc      VARCHAR(20)
);
CREATE TABLE TLo_DLoan (
    L_DRowID      IDENTITY,
    L_HRowID      BIGINT NOT NULL REFERENCES TLo_HLoan (L_HRowID) ON DELETE CASCADE,
    L_GhestNu     INT NOT NULL,
    L_GhestFDate  SDATE NOT NULL,
    L_GhestDate   DATETIME,
    L_GhestDesc   NVARCHAR(250),
    L_GhestPrice  MONEY NOT NULL DEFAULT 0,
    L_GhestStatus CHAR(2) NOT NULL DEFAULT 'NP'
);
CREATE INDEX IX_TLo_DLoan_Due ON TLo_DLoan (L_GhestStatus, L_GhestFDate);
CREATE INDEX IX_TLo_DLoan_Date ON TLo_DLoan (L_GhestStatus, L_GhestDate);
CREATE INDEX IX_TLo_DLoan_Loan ON TLo_DLoan (L_HRowID);
)sql";

// Both lists bind the same two names, AzDate and TaDate, and include both end days. The bounds are
// compared as text, which follows the calendar only for padded dates: "1403/02/10" sorts before
// "1403/11/01", but "1403/2/10" would sort after it.
engine::Params range(const engine::ProcedureContext& ctx)
{
    return {{u"AzDate"_s, engine::args::text(ctx, u"AzDate"_s)},
            {u"TaDate"_s, engine::args::text(ctx, u"TaDate"_s)}};
}

engine::ResultSet Rep_NotPayGhests(engine::ProcedureContext& ctx)
{
    // Guys is joined with an inner join, so an instalment whose party code has no row there does
    // not appear. Uncollected instalments ('NC') count as unpaid here. Gh_RowID closes the sort,
    // so rows equal in everything else still come in a fixed order.
    return ctx.db.query(uR"sql(
        SELECT H.HGh_Nu, D.Gh_GhestNu, D.Gh_GhestFDate, D.Gh_GhestDesc, D.Gh_GhestPrice, G.G_Name, G.Addr, G.Tel,
               D.Gh_GhestDate, G.mobile, D.Gh_GhestMande
        FROM TGH_DGhest D
        JOIN TGH_HGhest H ON H.HGh_RowID = D.Gh_HRowID
        JOIN Guys G ON G.Guy_Code = H.HGh_GuyCode
        WHERE D.Gh_GhestStatus IN ('NP', 'NC') AND D.Gh_GhestFDate >= :AzDate AND D.Gh_GhestFDate <= :TaDate
        ORDER BY D.Gh_GhestFDate, H.HGh_GuyCode, H.HGh_Nu, D.Gh_GhestNu, D.Gh_RowID)sql"_s,
                        range(ctx));
}

engine::ResultSet Rep_NotPayLoan(engine::ProcedureContext& ctx)
{
    // The lender's account is optional: the LEFT JOIN keeps a loan whose LenderAcc is NULL or
    // unknown, with a NULL Acc_Name. Only 'NP' is read here, unlike in the party list. An
    // instalment due on TaDate itself is included.
    return ctx.db.query(uR"sql(
        SELECT H.L_Nu, D.L_GhestNu, D.L_GhestFDate, D.L_GhestDesc, D.L_GhestPrice, H.L_Desc, H.L_Value,
               H.L_Interest, H.L_SumDaryaftee, H.LenderAcc, LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name
        FROM TLo_DLoan D
        JOIN TLo_HLoan H ON H.L_HRowID = D.L_HRowID
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.LenderAcc
        WHERE D.L_GhestStatus = 'NP' AND D.L_GhestFDate >= :AzDate AND D.L_GhestFDate <= :TaDate
        ORDER BY D.L_GhestFDate, H.L_Nu, D.L_GhestNu, D.L_DRowID)sql"_s,
                        range(ctx));
}

} // namespace

void registerInstalments()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // In the schema text each header table must come before its instalment table, because the
        // latter references it. The cascade means that deleting a plan or a loan deletes its
        // instalments as well.
        engine::schemas().add({u"finreports_instalments"_s,
                               engine::DatabaseKind::Year,
                               62,
                               QString::fromUtf8(kInstalmentSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {u"TGH_HGhest"_s, u"TGH_DGhest"_s, u"TLo_HLoan"_s, u"TLo_DLoan"_s});
        // These go in through addFunction because the handlers return their result set directly,
        // whereas handlers given to add return an int code and attach result sets to the context.
        engine::procedures().addFunction(u"Rep_NotPayGhests"_s, Rep_NotPayGhests);
        engine::procedures().addFunction(u"Rep_NotPayLoan"_s, Rep_NotPayLoan);
    });
}

} // namespace server::finreports
