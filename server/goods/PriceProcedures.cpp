#include "PriceProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "BulkPriceProcedures.h"
#include "PartyPrices.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::ProcedureContext;

namespace
{

// Money leaves a procedure as its ten-thousandths, as the tables hold it.
QVariant money(Currency amount)
{
    return QVariant(amount.raw());
}

int kalaRate(ProcedureContext& ctx)
{
    static const QStringList kinds{u"fo"_s, u"kh"_s, u"bfo"_s, u"bkh"_s, u"for"_s};
    if (!kinds.contains(args::text(ctx, u"F_Kind"_s).toLower()))
        ctx.fail(RateUnknownKind);
    ctx.setOutput(u"SK_Price"_s, money(Currency()));
    return PriceDone;
}

int lastPurchasePrice(ProcedureContext& ctx)
{
    ctx.setOutput(u"LastPrice"_s, money(Currency()));
    return PriceNone;
}

int quantityValue(ProcedureContext& ctx)
{
    const engine::ResultSet rows = ctx.db.query(uR"sql(
        SELECT BYearMojodi, BYearArzesh FROM Inventory
        WHERE K_Code = :K AND BYearMojodi > 0)sql"_s,
                                                {{u"K"_s, args::text(ctx, u"K_Code"_s)}});
    Currency openingValue;
    double openingQty = 0;
    for (const auto& row : rows.rows) {
        openingQty += row[0].toDouble();
        openingValue +=
            Currency::fromRaw(row[1].toLongLong()).multiplied(row[0].toDouble(), Rounding::HalfEven);
    }
    Currency value;
    if (openingQty > 0)
        value = openingValue.multiplied(ctx.param(u"K_Qty"_s).toDouble(), Rounding::HalfEven)
                    .divided(openingQty, Rounding::HalfEven);
    ctx.setOutput(u"K_Arzesh"_s, money(value));
    return PriceDone;
}

} // namespace

void registerPriceProcedures()
{
    engine::procedures().add(u"Usp_KalaRate"_s, kalaRate);
    engine::procedures().add(u"CalcPriceForGuy"_s, calcPriceForGuy);
    engine::procedures().add(u"LastPr_KhAtDate"_s, lastPurchasePrice);
    engine::procedures().add(u"usp_SK_Arzesh"_s, quantityValue);
    registerBulkPriceProcedures();
}

} // namespace server::goods
