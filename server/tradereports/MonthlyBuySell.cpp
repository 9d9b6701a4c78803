#include "MonthlyBuySell.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

using server::stock::TradeFilter;
using server::stock::TradeKind;

std::optional<TradeKind> monthlyKind(int kind)
{
    switch (kind) {
    case 0:
        return TradeKind::Purchase;
    case 1:
        return TradeKind::Sale;
    case 2:
        return TradeKind::PurchaseReturn;
    case 3:
        return TradeKind::SaleReturn;
    default:
        return std::nullopt;
    }
}

std::optional<QString> monthlyText(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

int monthlyBuySell(engine::ProcedureContext& ctx)
{
    const QVariant kindArg = engine::args::optionalInt(ctx, u"S_Kind"_s);
    const auto kind = kindArg.isNull() ? std::nullopt : monthlyKind(kindArg.toInt());
    if (!kind)
        ctx.fail(MonthlyUnknownKind);
    const QVariant measureArg = engine::args::optionalInt(ctx, u"G_Kind"_s);
    const int measure = measureArg.isNull() ? -1 : measureArg.toInt();
    if (measure < 0 || measure > 2)
        ctx.fail(MonthlyUnknownMeasure);
    TradeFilter f;
    f.party = monthlyText(ctx, u"G_Code"_s);
    f.item = monthlyText(ctx, u"K_Code"_s);
    f.fromDate = stock::tradeSolarDateOf(ctx.param(u"AzDate"_s));
    f.toDate = stock::tradeSolarDateOf(ctx.param(u"TaDate"_s));
    f.group = monthlyText(ctx, u"K_Group"_s);
    f.section = monthlyText(ctx, u"K_GroupItem"_s);
    f.maker = monthlyText(ctx, u"K_Sazandeh"_s);
    auto [lines, params] = stock::tradeLineAmountsStatement(*kind, f);
    QStringList months;
    if (f.fromDate && f.toDate) {
        months = solarMonthsBetween(*f.fromDate, *f.toDate);
    } else {
        for (const engine::Row& r :
             ctx.db.query(u"SELECT DISTINCT SUBSTR(L.shdate, 1, 7) FROM ("_s + lines + u") L"_s, params).rows)
            months << r[0].toString();
        std::sort(months.begin(), months.end());
    }
    // The server sums each month in a column of its own: a row per party and item comes back, not one per
    // month of them.
    QStringList sums, picked;
    for (int i = 0; i < months.size(); ++i) {
        // Each measure sums only what it shows: the quantity, the amount, or both for the unit price.
        picked << (measure == 0   ? u"X.Q%1, NULL"_s
                   : measure == 2 ? u"NULL, X.A%1"_s
                                  : u"X.Q%1, X.A%1"_s)
                      .arg(i);
        params.insert(u"M%1"_s.arg(i), months[i]);
        if (measure != 2)
            sums << u"SUM(CASE WHEN SUBSTR(L.shdate, 1, 7) = :M%1 THEN L.Qty END) AS Q%1"_s.arg(i);
        if (measure != 0)
            sums
                << u"CAST(ROUND(SUM(CASE WHEN SUBSTR(L.shdate, 1, 7) = :M%1 THEN L.PriceKoll END)) AS BIGINT) AS A%1"_s
                       .arg(i);
    }
    const engine::ResultSet grouped =
        ctx.db.query(uR"sql(
        SELECT TRIM(AC.Acc_Name) AS T_Name, X.K_Code AS K_Code, K.K_Name1 AS K_Name%3
        FROM (SELECT L.T_Code AS T_Code, L.K_Code AS K_Code%1
              FROM (%2) L GROUP BY L.T_Code, L.K_Code) X
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = X.T_Code
        LEFT JOIN KalaId K ON K.K_Code = X.K_Code
        ORDER BY X.T_Code, X.K_Code)sql"_s.arg(sums.isEmpty() ? QString() : u", "_s + sums.join(u", "_s),
                                               lines,
                                               picked.isEmpty() ? QString() : u", "_s + picked.join(u", "_s)),
                     params);
    engine::ResultSet out;
    out.columns = {u"T_Name"_s, u"K_Code"_s, u"K_Name"_s};
    out.columns += months;
    // After the three names: a quantity and an amount per month.
    constexpr int kFirstSum = 3;
    out.rows.reserve(grouped.rows.size());
    for (const engine::Row& r : grouped.rows) {
        engine::Row row{r[0], r[1], r[2]};
        for (int i = 0; i < months.size(); ++i) {
            const QVariant qty = r.value(kFirstSum + 2 * i), amount = r.value(kFirstSum + 2 * i + 1);
            if (measure == 0)
                row << (qty.isNull() ? QVariant() : QVariant(qty.toDouble())); // empty: no line that month
            else if (measure == 2)
                row << (amount.isNull() ? QVariant() : QVariant(amount.toLongLong()));
            else if (qty.isNull() && amount.isNull())
                row << QVariant();
            else if (std::abs(qty.toDouble()) < 1e-9)
                row << QVariant(); // an amount without a quantity has no unit price
            else
                row << qint64(std::llround(double(amount.toLongLong()) / qty.toDouble()));
        }
        out.rows.push_back(std::move(row));
    }
    ctx.addResultSet(std::move(out));
    return int(MonthlyComputed);
}

} // namespace

QStringList solarMonthsBetween(const QString& from, const QString& to)
{
    QStringList months;
    int y = from.left(4).toInt(), m = from.mid(5, 2).toInt();
    const int lastY = to.left(4).toInt(), lastM = to.mid(5, 2).toInt();
    if (y <= 0 || m < 1 || m > 12 || lastM < 1 || lastM > 12)
        return months;
    while (y < lastY || (y == lastY && m <= lastM)) {
        months << u"%1/%2"_s.arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return months;
}

void registerMonthlyBuySell()
{
    engine::procedures().add(u"MonthLy_BuySell"_s, monthlyBuySell);
}

} // namespace server::tradereports
