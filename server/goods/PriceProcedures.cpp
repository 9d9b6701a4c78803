#include "PriceProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "BulkPriceProcedures.h"
#include "PartyPrices.h"

#include "core/base/Currency.h"
#include "core/base/SolarDate.h"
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

// The Solar day an AtDate names: Solar text as the invoices keep it, or a date-time; empty for none.
QString solarDayOf(const QVariant& at)
{
    if (at.isNull())
        return {};
    if (at.typeId() == QMetaType::QDate)
        return DateToSolarStr(at.toDate());
    if (at.typeId() == QMetaType::QDateTime)
        return DateToSolarStr(at.toDateTime());
    return at.toString().trimmed().left(10);
}

int lastPurchasePrice(ProcedureContext& ctx)
{
    // The price of the item's latest purchase line (awards carry no price of their own) on or before the
    // day, of the supplier's account T_Code when one is given; the latest invoice of a day wins.
    QString sql = uR"sql(
        SELECT D.Price_KH FROM D_KH D JOIN H_KH H ON H.Id_KH = D.Id_KH
        WHERE D.K_Code = :K AND D.K_Kind = 'F')sql"_s;
    engine::Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}};
    const QString day = ctx.hasParam(u"AtDate"_s) ? solarDayOf(ctx.param(u"AtDate"_s)) : QString();
    if (!day.isEmpty()) {
        sql += u" AND H.KH_Date <= :D"_s;
        p.insert(u"D"_s, day);
    }
    const QString party = ctx.hasParam(u"T_Code"_s) ? args::text(ctx, u"T_Code"_s).trimmed() : QString();
    if (!party.isEmpty()) {
        sql += u" AND H.Credit_AccCode = :T"_s;
        p.insert(u"T"_s, party);
    }
    sql += u" ORDER BY H.KH_Date DESC, H.NuKH DESC, D.RowID DESC LIMIT 1"_s;
    const engine::ResultSet r = ctx.db.query(sql, p);
    const Currency price = r.isEmpty() ? Currency() : Currency::fromRaw(r.rows[0][0].toLongLong());
    ctx.setOutput(u"LastPrice"_s, money(price));
    return price.raw() > 0 ? PriceDone : PriceNone;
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
