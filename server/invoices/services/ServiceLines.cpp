/*
 * Builds the report of service invoice lines and publishes it as two table functions, one for
 * sales and one for purchases' counterpart kind '0'. A call arrives with named arguments, which
 * are turned into a ServiceLineFilter. serviceLines then assembles one SQL statement from the
 * filter, runs it and fills in the line total in memory.
 */
#include "ServiceLines.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/stock/TradeLines.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// A null argument becomes an empty optional, which makes serviceLines leave that condition out of
// the SQL.
std::optional<QString> textArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

engine::ResultSet serviceLinesOf(engine::ProcedureContext& ctx, bool sales)
{
    ServiceLineFilter f;
    f.sales = sales;
    f.party = textArg(ctx, u"TCode"_s);
    f.service = textArg(ctx, u"KsCode"_s);
    f.fromDate = stock::tradeSolarDateOf(ctx.param(u"AzDate"_s));
    f.toDate = stock::tradeSolarDateOf(ctx.param(u"TaDate"_s));
    return serviceLines(ctx.db, f);
}

} // namespace

engine::ResultSet serviceLines(engine::Connection& db, const ServiceLineFilter& filter)
{
    // PriceKoll is selected as NULL to reserve its column, which is filled after the query. A line
    // whose service is not in KalaS drops out through the inner join, while an unknown party
    // account keeps its line with a null T_Name.
    QString sql = uR"sql(
        SELECT H.H_FS_Nu AS NuFactor,
            H.H_FS_ShDate AS shdate, H.H_FS_AccTarafHesab AS T_Code, TRIM(AC.Acc_Name) AS T_Name,
            D.De_FS_KsCode AS K_Code, S.Ks_Name AS K_Name, D.De_FS_KQty AS Qty, D.De_FS_KPrice AS Price,
            D.De_FS_Takhfif AS Takhfif, NULL AS PriceKoll, D.De_FS_Tax AS Tax, H.H_FS_Id AS Id,
            D.De_FS_RowID AS RowID
        FROM D_FS D JOIN H_FS H ON H.H_FS_Id = D.De_FS_Id
        JOIN KalaS S ON S.Ks_Code = D.De_FS_KsCode
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = H.H_FS_AccTarafHesab
        WHERE H.H_FS_Kind = :Kind)sql"_s;
    engine::Params params{{u"Kind"_s, filter.sales ? u"1"_s : u"0"_s}};
    // Each optional condition adds its SQL text and its bound value together, so the statement has
    // no placeholder without a parameter.
    if (filter.party) {
        sql += u" AND H.H_FS_AccTarafHesab = :TCode"_s;
        params.insert(u"TCode"_s, *filter.party);
    }
    if (filter.service) {
        sql += u" AND D.De_FS_KsCode = :KsCode"_s;
        params.insert(u"KsCode"_s, *filter.service);
    }
    if (filter.fromDate) {
        sql += u" AND H.H_FS_ShDate >= :AzDate"_s;
        params.insert(u"AzDate"_s, *filter.fromDate);
    }
    if (filter.toDate) {
        sql += u" AND H.H_FS_ShDate <= :TaDate"_s;
        params.insert(u"TaDate"_s, *filter.toDate);
    }
    sql += u"\n        ORDER BY H.H_FS_ShDate, H.H_FS_Nu, D.De_FS_RowID"_s;
    engine::ResultSet rows = db.query(sql, params);
    // The line's gross by the invoices' own rounding rule, less its discount.
    const int qty = rows.columnIndex(u"Qty"_s), price = rows.columnIndex(u"Price"_s);
    const int discount = rows.columnIndex(u"Takhfif"_s), total = rows.columnIndex(u"PriceKoll"_s);
    // With quantity 3, price 1,000 and discount 200 the total is 3,000 - 200 = 2,800. A null
    // discount reads as 0.
    for (engine::Row& r : rows.rows)
        r[total] = lineGross(r[qty].toDouble(), r[price].toLongLong()) - r[discount].toLongLong();
    return rows;
}

// Both names share one implementation and differ in the flag that selects H_FS_Kind.
void registerServiceLineFunctions()
{
    engine::procedures().addFunction(u"Rep_ForoshS"_s,
                                     [](engine::ProcedureContext& ctx) { return serviceLinesOf(ctx, true); });
    engine::procedures().addFunction(
        u"Rep_KharidS"_s, [](engine::ProcedureContext& ctx) { return serviceLinesOf(ctx, false); });
}

} // namespace server::invoices
