#include "PriceProcedures.h"

#include "server/engine/ProcedureArgs.h"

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

int updatePrices(ProcedureContext& ctx)
{
    static const char* const params[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                          "NewPrF3", "NewPrF4", "NewPrF5"};
    engine::Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}};
    for (const char* name : params) {
        const qint64 raw = args::money(ctx, QLatin1String(name));
        if (raw < 0)
            ctx.fail(PriceNegative);
        p.insert(QLatin1String(name), raw);
    }
    const qint64 changed = ctx.db.exec(uR"sql(
            UPDATE KalaId SET K_PrKH = :NewPrKh, K_PrFo = :NewPrFo, K_PrRe = :NewPrRe,
            P_Fo2 = :NewPrF2, P_Fo3 = :NewPrF3, P_Fo4 = :NewPrF4, P_Fo5 = :NewPrF5 WHERE K_Code = :K)sql"_s,
                                       p);
    if (changed != 1)
        ctx.fail(PriceNoSuchItem);
    return PriceDone;
}

} // namespace

void registerPriceProcedures()
{
    engine::procedures().add(u"Usp_KalaRate"_s, kalaRate);
    engine::procedures().add(u"CalcPriceForGuy"_s, calcPriceForGuy);
    engine::procedures().add(u"LastPr_KhAtDate"_s, lastPurchasePrice);
    engine::procedures().add(u"usp_SK_Arzesh"_s, quantityValue);
    engine::procedures().add(u"UpdateKPriceByOne"_s, updatePrices);
}

} // namespace server::goods
