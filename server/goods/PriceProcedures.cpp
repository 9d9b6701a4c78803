#include "PriceProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureRegistry.h"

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
    static const QStringList kinds{QStringLiteral("fo"), QStringLiteral("kh"), QStringLiteral("bfo"),
                                   QStringLiteral("bkh"), QStringLiteral("for")};
    if (!kinds.contains(args::text(ctx, QStringLiteral("F_Kind")).toLower()))
        ctx.fail(RateUnknownKind);
    ctx.setOutput(QStringLiteral("SK_Price"), money(Currency()));
    return PriceDone;
}

int priceForGuy(ProcedureContext& ctx)
{
    ctx.setOutput(QStringLiteral("RetValue"), money(Currency()));
    return PriceDone;
}

int lastPurchasePrice(ProcedureContext& ctx)
{
    ctx.setOutput(QStringLiteral("LastPrice"), money(Currency()));
    return PriceNone;
}

int quantityValue(ProcedureContext& ctx)
{
    const engine::ResultSet rows =
        ctx.db.query(QStringLiteral("SELECT BYearMojodi, BYearArzesh FROM Inventory "
                                    "WHERE K_Code = :K AND BYearMojodi > 0"),
                     {{QStringLiteral("K"), args::text(ctx, QStringLiteral("K_Code"))}});
    Currency openingValue;
    double openingQty = 0;
    for (const auto& row : rows.rows) {
        openingQty += row[0].toDouble();
        openingValue +=
            Currency::fromRaw(row[1].toLongLong()).multiplied(row[0].toDouble(), Rounding::HalfEven);
    }
    Currency value;
    if (openingQty > 0)
        value = openingValue.multiplied(ctx.param(QStringLiteral("K_Qty")).toDouble(), Rounding::HalfEven)
                    .divided(openingQty, Rounding::HalfEven);
    ctx.setOutput(QStringLiteral("K_Arzesh"), money(value));
    return PriceDone;
}

int updatePrices(ProcedureContext& ctx)
{
    static const char* const params[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                          "NewPrF3", "NewPrF4", "NewPrF5"};
    engine::Params p{{QStringLiteral("K"), args::text(ctx, QStringLiteral("K_Code"))}};
    for (const char* name : params) {
        const qint64 raw = args::money(ctx, QLatin1String(name));
        if (raw < 0)
            ctx.fail(PriceNegative);
        p.insert(QLatin1String(name), raw);
    }
    const qint64 changed = ctx.db.exec(
        QStringLiteral(
            "UPDATE KalaId SET K_PrKH = :NewPrKh, K_PrFo = :NewPrFo, K_PrRe = :NewPrRe, "
            "P_Fo2 = :NewPrF2, P_Fo3 = :NewPrF3, P_Fo4 = :NewPrF4, P_Fo5 = :NewPrF5 WHERE K_Code = :K"),
        p);
    if (changed != 1)
        ctx.fail(PriceNoSuchItem);
    return PriceDone;
}

engine::ResultSet tilleryDiscount(ProcedureContext&)
{
    engine::ResultSet r;
    r.columns << QStringLiteral("KalaTakhfif");
    r.rows << engine::Row{money(Currency())};
    return r;
}

} // namespace

void registerPriceProcedures()
{
    engine::procedures().add(QStringLiteral("Usp_KalaRate"), kalaRate);
    engine::procedures().add(QStringLiteral("CalcPriceForGuy"), priceForGuy);
    engine::procedures().add(QStringLiteral("LastPr_KhAtDate"), lastPurchasePrice);
    engine::procedures().add(QStringLiteral("usp_SK_Arzesh"), quantityValue);
    engine::procedures().add(QStringLiteral("UpdateKPriceByOne"), updatePrices);
    engine::procedures().addFunction(QStringLiteral("CalcTilleryTakhfif"), tilleryDiscount);
}

} // namespace server::goods
