/*
 * Lists the sales or the sales returns of a region's customers between two dates. Both procedures
 * run through one routine that checks the input, puts the shared region query in front of the
 * chosen statement and adds the rows as a result set. The two statements must keep the same column
 * names and order, and both rely on the regs table that the shared part defines.
 */
#include "RegionSales.h"

#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// The region and, when asked, every region below it. UNION (not UNION ALL) drops a region met twice, so a
// parent loop left in the tree ends the recursion instead of running on.
const QString kRegionsStatement = uR"sql(
    WITH RECURSIVE regs(GR_Id) AS (
        SELECT GR_Id FROM Guy_Region WHERE GR_Id = :RegID
        UNION
        SELECT C.GR_Id FROM Guy_Region C JOIN regs R ON C.PGR_Id = R.GR_Id WHERE :WithChild = 1)
)sql"_s;

// The invoice names an account, not a party, so Guys_Acc leads from the debit account to the
// customer. An invoice whose account belongs to no party drops out of the inner joins. Both end
// dates are included.
const QString kSalesStatement = uR"sql(
    SELECT H.NuFO, H.Nu_Havaleh, H.FO_Date AS FO_ShDate, G.G_Name, H.SumPrice,
           H.SumTakhfif + H.UnTakhfif AS STakhfif, H.Sum_Tax, H.Tot_Af, H.Tot_Ka, H.Tot_Price AS KollPrice,
           H.FO_Desc
    FROM H_FO H
    JOIN Guys_Acc A ON A.Acc_Code = H.Debit_AccCode
    JOIN Guys G ON G.Guy_Code = A.G_Code
    WHERE G.G_Region IN (SELECT GR_Id FROM regs) AND H.FO_Date >= :AzDate AND H.FO_Date <= :TaDate
    ORDER BY H.FO_Date, H.NuFO)sql"_s;

// The returns in the columns of the sales, so that both pages show one layout.
const QString kReturnsStatement = uR"sql(
    SELECT H.NuBFO AS NuFO, H.Nu_Resid AS Nu_Havaleh, H.BFO_Date AS FO_ShDate, G.G_Name, H.SumPrice,
           H.SumTakhfif + H.UnTakhfif AS STakhfif, H.Sum_Tax, H.Tot_Af, H.Tot_Ka, H.Tot_Price AS KollPrice,
           H.BFO_Desc AS FO_Desc
    FROM H_BFO H
    JOIN Guys_Acc A ON A.Acc_Code = H.Credit_AccCode
    JOIN Guys G ON G.Guy_Code = A.G_Code
    WHERE G.G_Region IN (SELECT GR_Id FROM regs) AND H.BFO_Date >= :AzDate AND H.BFO_Date <= :TaDate
    ORDER BY H.BFO_Date, H.NuBFO)sql"_s;

// The statement passed in must use regs, :AzDate and :TaDate, since it is only the second half of
// the query.
int regionSales(engine::ProcedureContext& ctx, const QString& statement)
{
    bool ok = false;
    const qint64 region = ctx.param(u"RegID"_s).toString().trimmed().toLongLong(&ok);
    const QString from = args::text(ctx, u"AzDate"_s);
    const QString to = args::text(ctx, u"TaDate"_s);
    // The region is looked up last, so the database is asked only when the id and both dates are
    // readable. A start date after the end date is not refused; it gives an empty list.
    if (!ok || !IsValidSolarDate(from) || !IsValidSolarDate(to) ||
        args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guy_Region WHERE GR_Id = :Id)sql"_s,
                        {{u"Id"_s, region}}) == 0)
        ctx.fail(RegionSalesBadInput);
    // If region 2 contains 5 and 5 contains 9, WithChild 1 covers 2, 5 and 9. With 0 the recursive
    // half finds nothing, and only region 2 counts.
    ctx.addResultSet(
        ctx.db.query(kRegionsStatement + statement, {{u"RegID"_s, region},
                                                     {u"WithChild"_s, args::flag(ctx, u"WithChild"_s)},
                                                     {u"AzDate"_s, from},
                                                     {u"TaDate"_s, to}}));
    return RegionSalesListed;
}

} // namespace

// Each name is tied to its statement here; the once flag makes a repeated call do nothing.
void registerRegionSales()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::procedures().add(
            u"RegionFO"_s, [](engine::ProcedureContext& ctx) { return regionSales(ctx, kSalesStatement); });
        engine::procedures().add(u"RegionBFO"_s, [](engine::ProcedureContext& ctx) {
            return regionSales(ctx, kReturnsStatement);
        });
    });
}

} // namespace server::parties
