#include "MonthlyBuySell.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

#include <QHash>

#include <cmath>
#include <map>
#include <set>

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

struct MonthCell {
    double qty = 0;
    qint64 amount = 0;
};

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
    const auto [lines, params] = stock::tradeLineAmountsStatement(*kind, f);
    // Grouped by the server; the columns are made here, one per month of the range.
    const engine::ResultSet grouped = ctx.db.query(uR"sql(
        SELECT L.T_Code, L.K_Code, SUBSTR(L.shdate, 1, 7) AS YM, SUM(L.Qty), SUM(L.PriceKoll)
        FROM ()sql"_s + lines + uR"sql() L
        GROUP BY L.T_Code, L.K_Code, SUBSTR(L.shdate, 1, 7))sql"_s,
                                                   params);
    std::map<std::pair<QString, QString>, QHash<QString, MonthCell>> cells;
    std::set<QString> seenMonths, parties, goods;
    for (const engine::Row& r : grouped.rows) {
        const QString party = r[0].toString(), item = r[1].toString(), month = r[2].toString();
        MonthCell& c = cells[{party, item}][month];
        c.qty += r[3].toDouble();
        c.amount += r[4].toLongLong();
        seenMonths.insert(month);
        parties.insert(party);
        goods.insert(item);
    }
    QStringList months;
    if (f.fromDate && f.toDate)
        months = solarMonthsBetween(*f.fromDate, *f.toDate);
    else
        for (const QString& m : seenMonths)
            months << m;

    // The names, read once for the parties and goods that have rows.
    QHash<QString, QString> partyNames, goodsNames;
    const auto names = [&ctx](const QString& sql, const std::set<QString>& codes,
                              QHash<QString, QString>& out) {
        constexpr int kPerStatement = 500;
        const std::vector<QString> all(codes.begin(), codes.end());
        for (std::size_t from = 0; from < all.size(); from += kPerStatement) {
            QStringList marks;
            engine::Params p;
            for (std::size_t i = from; i < std::min(all.size(), from + kPerStatement); ++i) {
                marks << u":C%1"_s.arg(i - from);
                p.insert(u"C%1"_s.arg(i - from), all[i]);
            }
            for (const engine::Row& r : ctx.db.query(sql.arg(marks.join(u", "_s)), p).rows)
                out.insert(r[0].toString(), r[1].toString());
        }
    };
    names(u"SELECT Acc_Code, TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code IN (%1)"_s, parties,
          partyNames);
    names(u"SELECT K_Code, K_Name1 FROM KalaId WHERE K_Code IN (%1)"_s, goods, goodsNames);

    engine::ResultSet out;
    out.columns = {u"T_Name"_s, u"K_Code"_s, u"K_Name"_s};
    out.columns += months;
    for (const auto& [key, byMonth] : cells) {
        engine::Row row{partyNames.value(key.first), key.second, goodsNames.value(key.second)};
        for (const QString& m : std::as_const(months)) {
            const auto it = byMonth.constFind(m);
            if (it == byMonth.constEnd()) {
                row << QVariant();
                continue;
            }
            if (measure == 0)
                row << it->qty;
            else if (measure == 2)
                row << it->amount;
            else if (std::abs(it->qty) < 1e-9)
                row << QVariant(); // an amount without a quantity has no unit price
            else
                row << qint64(std::llround(double(it->amount) / it->qty));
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
