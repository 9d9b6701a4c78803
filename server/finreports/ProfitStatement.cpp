/*
 * Computes the trading figures of a period and answers them as money outputs plus one result set
 * of income and expense lines. The procedure reads its parameters, rejects a reversed period, and
 * hands dates and filter to the figures function, which can also be called directly. That function
 * runs the same invoice sums over four sets of table names, values the stock at two days and adds
 * up the consumption notes. One goods condition serves all of these queries, so a filter means the
 * same goods in each. The result set comes from the ledger balances instead and does not follow
 * the goods filter.
 */
#include "ProfitStatement.h"

#include "StatementBalances.h"
#include "TrialBalance.h"

#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/StockValuation.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The goods condition on KalaId K, its values bound.
QString goodsCondition(const ProfitFilter& f, engine::Params& p)
{
    // The text continues an existing WHERE and relies on the alias K for KalaId. Filters given
    // together must all hold. Each one adds its binding to p together with its text, so a
    // statement without that filter gets no stray parameter.
    QString c;
    if (f.item) {
        c += u" AND K.K_Code = :K_Code"_s;
        p.insert(u"K_Code"_s, *f.item);
    }
    // An item carries its section only, so the group is found through the section's parent code.
    // EXISTS rather than a join keeps a line from being summed twice should GI_Kala match more
    // than once.
    if (f.group) {
        c += u" AND EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group)"_s;
        p.insert(u"K_Group"_s, *f.group);
    }
    if (f.section) {
        c += u" AND K.K_GI = :K_Item"_s;
        p.insert(u"K_Item"_s, *f.section);
    }
    if (f.maker) {
        c += u" AND K.M_Code = :K_Sazandeh"_s;
        p.insert(u"K_Sazandeh"_s, *f.maker);
    }
    return c;
}

// These names are pasted into the SQL text, not bound, so they must stay constants from the code
// and never come from a call.
struct InvoiceTables {
    const char* head;
    const char* lines;
    const char* id;
    const char* date;
    const char* gross;
    const char* freight; // nullptr: the kind carries none
};
constexpr InvoiceTables kSales{"H_FO", "D_FO", "Id_FO", "FO_Date", "Sum_FO", "Pr_Haz_Haml_FO"};
constexpr InvoiceTables kPurchases{"H_KH", "D_KH", "Id_KH", "KH_Date", "Sum_KH", "Pr_Haz_Haml_KH"};
constexpr InvoiceTables kSalesReturns{"H_BFO", "D_BFO", "Id_BFO", "BFO_Date", "Sum_BFO", nullptr};
constexpr InvoiceTables kPurchaseReturns{"H_BKH", "D_BKH", "Id_BKH", "BKH_Date", "Sum_BKH", nullptr};

struct InvoiceSums {
    Currency gross, discounts, freight;
};

// Reads the first row only; column counts from 0, and a result without rows gives zero.
Currency moneyAt(const engine::ResultSet& r, int column)
{
    return r.isEmpty() ? Currency() : Currency::fromRaw(r.rows[0].value(column).toLongLong());
}

InvoiceSums invoiceSums(engine::Connection& db, const InvoiceTables& t, const engine::Params& period,
                        const ProfitFilter& f)
{
    // A copy, because the goods condition adds bindings; the header query below must still get the
    // period alone.
    engine::Params p = period;
    const QString goods = goodsCondition(f, p);
    InvoiceSums s;
    // The inner join to KalaId stands even without a filter, so a line whose item has no KalaId
    // row is never counted. The outer COALESCE turns the NULL sum of a period without lines into
    // 0.
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT COALESCE(SUM(D.%3), 0), COALESCE(SUM(D.Price_Takhfif), 0)
        FROM %2 D INNER JOIN %1 H ON H.%4 = D.%4 INNER JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE H.%5 >= :AzDate AND H.%5 <= :TaDate%6)sql"_s.arg(QLatin1String(t.head), QLatin1String(t.lines),
                                                               QLatin1String(t.gross), QLatin1String(t.id),
                                                               QLatin1String(t.date), goods),
                                             p);
    s.gross = moneyAt(lines, 0);
    s.discounts = moneyAt(lines, 1);
    if (f.goodsNarrowed())
        return s;
    // The invoice discount and the freight stand on the header and belong to no item.
    const QString freight = t.freight ? u"SUM(%1)"_s.arg(QLatin1String(t.freight)) : u"0"_s;
    // Headers are summed without their lines: joined, an invoice with three lines would count its
    // discount three times. With line discounts of 30 and an invoice discount of 20, discounts end
    // at 50 unfiltered, but stay at 30 under a goods filter.
    const engine::ResultSet heads = db.query(uR"sql(
        SELECT COALESCE(SUM(UnTakhfif), 0), COALESCE(%2, 0) FROM %1
        WHERE %3 >= :AzDate AND %3 <= :TaDate)sql"_s.arg(QLatin1String(t.head), freight,
                                                         QLatin1String(t.date)),
                                             period);
    s.discounts += moneyAt(heads, 0);
    s.freight = moneyAt(heads, 1);
    return s;
}

// The item goes into the valuation call itself; group, section and maker are applied afterwards by
// code.
Currency stockValue(engine::Connection& db, const QString& solarDay, QChar method, const ProfitFilter& f)
{
    QVector<stock::StockValue> values = stock::stockValueAt(db, solarDay, method, f.item.value_or(QString()));
    QSet<QString> goods;
    const bool narrowed = f.group || f.section || f.maker;
    // The condition includes the item too, so an item outside the chosen group leaves the set
    // empty and the value zero.
    if (narrowed) {
        engine::Params p;
        const QString c = goodsCondition(f, p);
        for (const auto& row : db.query(u"SELECT K.K_Code FROM KalaId K WHERE 1 = 1"_s + c, p).rows)
            goods.insert(row.value(0).toString());
    }
    Currency total;
    for (const stock::StockValue& v : values)
        if (!narrowed || goods.contains(v.kCode))
            total += Currency::fromRaw(v.value);
    return total;
}

// Sums the value stored on each note line, with no valuation at call time; only headers of kind 12
// count.
Currency consumptionValue(engine::Connection& db, const engine::Params& period, const ProfitFilter& f)
{
    engine::Params p = period;
    const QString goods = goodsCondition(f, p);
    return moneyAt(db.query(uR"sql(
        SELECT COALESCE(SUM(L.Arzesh), 0) FROM D_Havaleh L
        INNER JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh INNER JOIN KalaId K ON K.K_Code = L.K_Code
        WHERE H.GH_Kind = 12 AND H.GH_Date >= :AzDate AND H.GH_Date <= :TaDate%1)sql"_s.arg(goods),
                            p),
                   0);
}

// NULL and blank text both mean no filter, and surrounding blanks are dropped: " 12 " filters on
// "12". A "0" is kept as a real code.
std::optional<QString> filterParam(const engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = ctx.param(name);
    const QString text = v.isNull() ? QString() : v.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QVariant moneyOut(const Currency& c)
{
    return QVariant::fromValue(c);
}

int usp_Calc_Profit(engine::ProcedureContext& ctx)
{
    const QDate from = trialBalanceDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    const QDate to = trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    // Every output is set to zero before the date check, so a refused call still returns money
    // values and not unset outputs.
    for (const char* name : {"_Fo", "_Bfo", "_T_Fo", "_H_Fo", "_Bkh", "_T_Kh", "_Kh", "_H_Kh", "_BY_Mojodi",
                             "_EY_Mojodi", "_H_Masraf", "_ErsalToOz", "_ReturnAzOz"})
        ctx.setOutput(QLatin1String(name), moneyOut(Currency()));
    // Equal dates pass and give a one-day period. A refused call adds no result set.
    if (to < from)
        return ProfitEndBeforeStart;
    ProfitFilter f;
    f.item = filterParam(ctx, u"K_Code"_s);
    f.group = filterParam(ctx, u"K_Group"_s);
    f.section = filterParam(ctx, u"K_Item"_s);
    f.maker = filterParam(ctx, u"K_Sazandeh"_s);
    const ProfitFigures r = profitFigures(ctx.db, from, to, f);
    const std::pair<const char*, Currency> outputs[] = {{"_Fo", r.sales},
                                                        {"_Bfo", r.salesReturns},
                                                        {"_T_Fo", r.salesDiscounts},
                                                        {"_H_Fo", r.salesFreight},
                                                        {"_Bkh", r.purchaseReturns},
                                                        {"_T_Kh", r.purchaseDiscounts},
                                                        {"_Kh", r.purchases},
                                                        {"_H_Kh", r.purchaseFreight},
                                                        {"_BY_Mojodi", r.openingStock},
                                                        {"_EY_Mojodi", r.closingStock},
                                                        {"_H_Masraf", r.consumption},
                                                        {"_ErsalToOz", r.sentToOutlets},
                                                        {"_ReturnAzOz", r.returnsFromOutlets}};
    for (const auto& [name, value] : outputs)
        ctx.setOutput(QLatin1String(name), moneyOut(value));

    engine::ResultSet lines;
    lines.columns = {u"Acc_Code"_s, u"Item_Name"_s, u"Item_PCode"_s, u"Calc_Mandeh"_s};
    // Only items 6 and 7 are passed on. The balance goes out as its raw integer here, while the
    // outputs above carry Currency values.
    for (const StatementLineBalance& l : statementLineBalances(ctx.db, u"S"_s, from, to, 1))
        if (l.item == u"6" || l.item == u"7")
            lines.rows << engine::Row{l.code, l.name, l.item, l.balance.raw()};
    ctx.addResultSet(std::move(lines));
    return ProfitComputed;
}

} // namespace

ProfitFigures profitFigures(engine::Connection& db, const QDate& from, const QDate& to,
                            const ProfitFilter& filter)
{
    // The invoice and note dates are compared as Solar text, so both ends are converted once and
    // shared by those queries.
    const engine::Params period{{u"AzDate"_s, DateToSolarStr(from)}, {u"TaDate"_s, DateToSolarStr(to)}};
    ProfitFigures r;
    const InvoiceSums sales = invoiceSums(db, kSales, period, filter);
    const InvoiceSums purchases = invoiceSums(db, kPurchases, period, filter);
    const InvoiceSums salesReturns = invoiceSums(db, kSalesReturns, period, filter);
    const InvoiceSums purchaseReturns = invoiceSums(db, kPurchaseReturns, period, filter);
    r.sales = sales.gross;
    r.salesDiscounts = sales.discounts;
    r.salesFreight = sales.freight;
    r.purchases = purchases.gross;
    r.purchaseDiscounts = purchases.discounts;
    r.purchaseFreight = purchases.freight;
    // Returns are netted here, since they have no discount output of their own: gross 500 with
    // discounts 40 gives 460. Sales and purchases stay gross beside their discounts.
    r.salesReturns = salesReturns.gross - salesReturns.discounts;
    r.purchaseReturns = purchaseReturns.gross - purchaseReturns.discounts;
    // Read once, so that opening and closing stock are valued by the same method.
    const QChar method = stock::companyValuationMethod(db);
    // The day is subtracted before the conversion, so Solar month and year ends come out right:
    // from 1 Farvardin 1403 the opening is taken at 29 Esfand 1402. Movements of the first day
    // itself then belong to the period.
    r.openingStock = stockValue(db, DateToSolarStr(from.addDays(-1)), method, filter);
    r.closingStock = stockValue(db, DateToSolarStr(to), method, filter);
    r.consumption = consumptionValue(db, period, filter);
    return r;
}

void registerProfitStatement()
{
    engine::procedures().add(u"usp_Calc_Profit"_s, usp_Calc_Profit);
}

} // namespace server::finreports
