#include "PriceProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "BulkPriceProcedures.h"
#include "PartyPrices.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureRegistry.h"

#include <algorithm>
#include <iterator>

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

// Where a document kind keeps its issued lines: the line and header tables, the unit price, the party's
// account, the date and the number that order the documents.
struct RateSource {
    const char* kind;
    const char* lines;
    const char* heads;
    const char* join; // header key = line key
    const char* price;
    const char* party;
    const char* date;
    const char* number;
};

constexpr RateSource kRateSources[] = {
    {"fo", "D_FO", "H_FO", "H.Id_FO = D.Id_FO", "D.Price_FO", "H.Debit_AccCode", "H.FO_Date", "H.NuFO"},
    {"kh", "D_KH", "H_KH", "H.Id_KH = D.Id_KH", "D.Price_KH", "H.Credit_AccCode", "H.KH_Date", "H.NuKH"},
    {"bfo", "D_BFO", "H_BFO", "H.Id_BFO = D.Id_BFO", "D.Price_BFO", "H.Credit_AccCode", "H.BFO_Date",
     "H.NuBFO"},
    {"bkh", "D_BKH", "H_BKH", "H.Id_BKH = D.Id_BKH", "D.Price_BKH", "H.Debit_AccCode", "H.BKH_Date",
     "H.NuBKH"},
    {"for", "D_Tillery", "H_Tillery", "H.R_ID = D.Id_R", "D.Price_Tillery", "H.Debit_AccCode", "H.R_FDate",
     "H.R_Nu"},
};

// The unit price of the item's latest issued line of that kind (award lines carry no price of their
// own), with the party's account when one is given; 0 when there is none.
int kalaRate(ProcedureContext& ctx)
{
    const QString kind = args::text(ctx, u"F_Kind"_s).trimmed().toLower();
    const auto source = std::find_if(std::begin(kRateSources), std::end(kRateSources),
                                     [&](const RateSource& s) { return kind == QLatin1String(s.kind); });
    if (source == std::end(kRateSources))
        ctx.fail(RateUnknownKind);
    QString sql = u"SELECT %1 FROM %2 D JOIN %3 H ON %4 WHERE D.K_Code = :K AND D.K_Kind = 'F'"_s.arg(
        QLatin1String(source->price), QLatin1String(source->lines), QLatin1String(source->heads),
        QLatin1String(source->join));
    engine::Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}};
    const QString party = ctx.hasParam(u"AccHesab"_s) ? args::text(ctx, u"AccHesab"_s).trimmed() : QString();
    if (!party.isEmpty()) {
        sql += u" AND %1 = :T"_s.arg(QLatin1String(source->party));
        p.insert(u"T"_s, party);
    }
    sql += u" ORDER BY %1 DESC, %2 DESC, D.RowID DESC LIMIT 1"_s.arg(QLatin1String(source->date),
                                                                     QLatin1String(source->number));
    const engine::ResultSet r = ctx.db.query(sql, p);
    ctx.setOutput(u"SK_Price"_s,
                  money(r.isEmpty() ? Currency() : Currency::fromRaw(r.rows[0][0].toLongLong())));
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
    // On or before the day, of the supplier's account T_Code when one is given.
    QString condition = u" AND D.K_Code = :K"_s;
    engine::Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}};
    const QString day = ctx.hasParam(u"AtDate"_s) ? solarDayOf(ctx.param(u"AtDate"_s)) : QString();
    if (!day.isEmpty()) {
        condition += u" AND H.KH_Date <= :D"_s;
        p.insert(u"D"_s, day);
    }
    const QString party = ctx.hasParam(u"T_Code"_s) ? args::text(ctx, u"T_Code"_s).trimmed() : QString();
    if (!party.isEmpty()) {
        condition += u" AND H.Credit_AccCode = :T"_s;
        p.insert(u"T"_s, party);
    }
    const engine::ResultSet r =
        ctx.db.query(u"SELECT LP.Price_KH FROM "_s + lastPurchasePricesSql(condition) + u" LP"_s, p);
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

QString lastPurchasePricesSql(const QString& condition)
{
    return uR"sql((SELECT R.K_Code, R.Price_KH FROM (
            SELECT D.K_Code, D.Price_KH, ROW_NUMBER() OVER (PARTITION BY D.K_Code
                ORDER BY H.KH_Date DESC, H.NuKH DESC, D.RowID DESC) AS LastRank
            FROM D_KH D JOIN H_KH H ON H.Id_KH = D.Id_KH
            WHERE D.K_Kind = 'F')sql"_s +
           condition + uR"sql() R WHERE R.LastRank = 1))sql"_s;
}

void registerPriceProcedures()
{
    engine::procedures().add(u"Usp_KalaRate"_s, kalaRate);
    engine::procedures().add(u"CalcPriceForGuy"_s, calcPriceForGuy);
    engine::procedures().add(u"LastPr_KhAtDate"_s, lastPurchasePrice);
    engine::procedures().add(u"usp_SK_Arzesh"_s, quantityValue);
    registerBulkPriceProcedures();
}

} // namespace server::goods
