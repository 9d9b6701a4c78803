/*
 * Computes a visitor's wage on a temporary invoice and hands it back through CalcValue, with the
 * return code telling why it may be zero. One query picks the wage kind, a second reads the item
 * lines, and a rate lookup per line feeds the running total.
 */
#include "VisitorWage.h"

#include "base/Currency.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

namespace args = engine::args;

int CalcVisitPrice(engine::ProcedureContext& ctx)
{
    // Set before the checks, so both early returns leave a zero output.
    ctx.setOutput(u"CalcValue"_s, qint64(0));
    const qint64 tmpId = ctx.param(u"TmpFactorID"_s).toLongLong();
    // Only the first row is used: the latest AzDate wins, then the highest AgreeID. Agreements of
    // other bases are filtered out before that choice, so a newer one cannot hide a goods-decided
    // one.
    const auto kind =
        ctx.db.query(uR"sql(
        SELECT W.WK_ID, W.WK_ShapeOfCalc FROM Visitor_Agreement V JOIN WageKind W ON W.WK_ID = V.V_KindOfWageID
        WHERE V.V_Code = :V AND V.CalcType = 'OT' AND V.AzDate <= :D AND V.TaDate >= :D
          AND SUBSTR(W.WK_BaseOfDecision, 1, 1) = 'K'
        ORDER BY V.AzDate DESC, V.AgreeID DESC)sql"_s,
                     {{u"V"_s, args::text(ctx, u"V_Code"_s)}, {u"D"_s, args::text(ctx, u"FactorDate"_s)}});
    const auto lines = ctx.db.query(uR"sql(
        SELECT D.K_Code, D.K_Qty1, D.Sum_Price, D.Takhfif FROM TmpDFactor D
        WHERE D.Id = :Id AND D.K_Kind = 'F' ORDER BY D.RowID)sql"_s,
                                    {{u"Id"_s, tmpId}});
    if (lines.isEmpty())
        return VisitPriceNoLines;
    if (kind.isEmpty())
        return VisitPriceNoKind;
    const int kindId = kind.rows[0].value(0).toInt();
    const bool percent = kind.rows[0].value(1).toString().left(1) == u"D";
    Currency total;
    for (const engine::Row& line : lines.rows) {
        const QVariant rate = ctx.db.scalar(uR"sql(
            SELECT PricePercent FROM WageFactor WHERE WkID = :W AND K_Code = :K AND PricePercent > 0
            ORDER BY WF_ID)sql"_s,
                                            {{u"W"_s, kindId}, {u"K"_s, line.value(0)}});
        if (rate.isNull())
            continue;
        const Currency amount =
            Currency::fromRaw(args::moneyOf(line.value(2)) - args::moneyOf(line.value(3)));
        // At rate 2.5 an amount of 1000 earns 25 by percentage; per unit, rate 1500 on quantity 3
        // earns 4500, whatever the line's discount.
        const Currency wage =
            percent ? amount.multiplied(rate.toDouble(), Rounding::HalfEven).divided(100, Rounding::HalfEven)
                    : Currency::fromDouble(rate.toDouble(), Rounding::HalfEven)
                          .multiplied(line.value(1).toDouble(), Rounding::HalfEven);
        // Rounding comes before adding, so two wages of 10.5 total 20, not 21.
        total += wage.round(0, Rounding::HalfEven);
    }
    ctx.setOutput(u"CalcValue"_s, total.raw());
    return VisitPriceComputed;
}

} // namespace

void registerVisitorWage()
{
    engine::procedures().add(u"CalcVisitPrice;1"_s, CalcVisitPrice);
}

} // namespace server::invoices
