#include "BulkSmsLists.h"

#include "base/Currency.h"
#include "core/ui/ListRows.h"
#include "server/core/Visibility.h"
#include "server/engine/Connection.h"
#include "server/parties/BuyerLists.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

QVariant orNone(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(-1) : v;
}

QVariant textOrNull(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

engine::ResultSet guysList(engine::Connection& db, const BulkSmsQuery& q, bool anyParty)
{
    engine::Params p{{u"GGroup"_s, orNone(q.advertisingGroup)},
                     {u"PGroup"_s, orNone(q.priceGroup)},
                     {u"Region"_s, orNone(q.region)},
                     {u"Vi_User"_s, q.userCode},
                     {u"NoPriceGroup"_s, q.noPriceGroup ? 1 : 0},
                     {u"AnyParty"_s, anyParty ? 1 : 0},
                     // The buyers' tab: every party but the sellers.
                     {u"BuyersOnly"_s, 1}};
    if (q.criterion == 2) {
        p.insert(u"AzDate"_s, textOrNull(q.from));
        p.insert(u"TaDate"_s, textOrNull(q.to));
        p.insert(u"Sazandeh"_s, q.maker);
        p.insert(u"KGroup"_s, q.goodsGroup);
        p.insert(u"KGroupItem"_s, q.goodsSection);
    }
    return db.selectFunction(u"GuysList"_s, p);
}

// The visible parties with a mobile and their accounts.
QString partiesWithMobile(const BulkSmsQuery& q)
{
    return uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Print_Title, G.mobile, GA.Acc_Code FROM Guys G
        JOIN Guys_Acc GA ON GA.G_Code = G.Guy_Code
        WHERE COALESCE(G.mobile, '') <> '' AND )sql"_s +
           server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s) +
           (q.noPriceGroup ? u" AND COALESCE(G.G_Group, 0) = 0"_s : QString()) +
           u" ORDER BY G.Guy_Code, GA.Acc_Code"_s;
}

// Criteria 3 and 4: the sales totals per account, summed per party, largest first.
engine::ResultSet topBuyers(engine::Connection& db, const BulkSmsQuery& q)
{
    const engine::ResultSet sums = db.selectFunction(
        u"Rep_SummeryFactor"_s, {{u"Kind"_s, 1}, {u"AzDate"_s, q.from}, {u"TaDate"_s, q.to}});
    const Currency least = Currency::fromUnits(q.criterion == 3 ? std::max<qint64>(q.minAmount, 0) : 0);
    const Currency most = q.criterion == 3 && q.maxAmount > 0 ? Currency::fromUnits(q.maxAmount)
                          : q.criterion == 3                  ? Currency::fromUnits(INT_MAX)
                                                              : Currency::max();
    QHash<QString, Currency> byAccount;
    const int acc = sums.columnIndex(u"AccCode"_s), price = sums.columnIndex(u"SumPrice"_s);
    for (const engine::Row& r : sums.rows) {
        const Currency v = gridkit::moneyValueOf(r.value(price));
        if (v >= least && v <= most)
            byAccount.insert(r.value(acc).toString(), v);
    }
    const engine::ResultSet parties =
        db.query(partiesWithMobile(q), server::core::visibilityParams(q.userCode));
    engine::ResultSet out;
    out.columns = {u"Guy_Code"_s, u"G_Name"_s, u"Print_Title"_s, u"mobile"_s, u"SPrice"_s};
    QHash<QString, int> rowOf;
    std::vector<Currency> totals;
    for (const engine::Row& r : parties.rows) {
        const auto it = byAccount.constFind(r.value(4).toString());
        if (it == byAccount.constEnd())
            continue;
        const QString code = r.value(0).toString();
        auto at = rowOf.constFind(code);
        if (at == rowOf.constEnd()) {
            at = rowOf.insert(code, out.rows.size());
            out.rows << engine::Row{r.value(0), r.value(1), r.value(2), r.value(3), QVariant()};
            totals.push_back(Currency());
        }
        totals[*at] = totals[*at] + *it;
    }
    std::vector<int> order(out.rows.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return totals[b] < totals[a]; });
    const int keep = std::min<int>(std::max(q.count, 1), int(order.size()));
    QVector<engine::Row> rows;
    rows.reserve(keep);
    for (int i = 0; i < keep; ++i) {
        engine::Row r = out.rows[order[i]];
        r[4] = QVariant::fromValue(totals[order[i]]);
        rows << r;
    }
    out.rows = std::move(rows);
    return out;
}

// Criterion 5: the buyers of the item on sale invoices and at the counter, by quantity. A party that
// bought both ways is listed once, on its larger part, so that it gets one message.
engine::ResultSet itemBuyers(engine::Connection& db, const BulkSmsQuery& q)
{
    engine::ResultSet out;
    out.columns = {u"Guy_Code"_s, u"G_Name"_s, u"Print_Title"_s, u"mobile"_s, u"SumQty"_s};
    struct Found {
        engine::Row row;
        double qty;
    };
    std::vector<Found> found;
    const engine::Params p = server::core::visibilityParams(
        q.userCode, {{u"K"_s, q.item}, {u"Az"_s, q.from}, {u"Ta"_s, q.to}, {u"Q"_s, q.leastQty}});
    for (const server::parties::SalesTables& s : server::parties::kSalesTables) {
        const engine::ResultSet part =
            db.query(uR"sql(
            SELECT G.Guy_Code, G.G_Name, G.Print_Title, G.mobile, SUM(L.K_Qty1) AS SumQty
            FROM %3 L JOIN %1 H ON H.%2 = L.%4
            JOIN Guys_Acc GA ON GA.Acc_Code = H.Debit_AccCode JOIN Guys G ON G.Guy_Code = GA.G_Code
            WHERE L.K_Code = :K AND H.%5 >= :Az AND H.%5 <= :Ta AND COALESCE(G.mobile, '') <> '' AND )sql"_s
                             .arg(QLatin1String(s.header), QLatin1String(s.key), QLatin1String(s.lines),
                                  QLatin1String(s.lineKey), QLatin1String(s.date)) +
                         server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s) +
                         (q.noPriceGroup ? u" AND COALESCE(G.G_Group, 0) = 0"_s : QString()) + uR"sql(
            GROUP BY G.Guy_Code, G.G_Name, G.Print_Title, G.mobile HAVING SUM(L.K_Qty1) >= :Q
            ORDER BY G.Guy_Code)sql"_s,
                     p);
        for (const engine::Row& r : part.rows)
            found.push_back({r, r.value(4).toDouble()});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return b.qty < a.qty; });
    QSet<QString> seen;
    for (const Found& f : found)
        if (!seen.contains(f.row.value(0).toString())) {
            seen.insert(f.row.value(0).toString());
            out.rows << f.row;
        }
    return out;
}

} // namespace

engine::ResultSet bulkSmsRows(engine::Connection& db, const BulkSmsQuery& q)
{
    switch (q.criterion) {
    case 1:
        return guysList(db, q, !q.onlyBuyers);
    case 2:
        return guysList(db, q, false);
    case 3:
    case 4:
        return topBuyers(db, q);
    case 5:
        return itemBuyers(db, q);
    default:
        return {};
    }
}

BulkSmsMessages buildBulkSmsMessages(const QString& message, const QList<BulkSmsRecipient>& rows,
                                     const std::function<bool(const QString&)>& mobileOk)
{
    BulkSmsMessages out;
    for (const BulkSmsRecipient& r : rows) {
        if (r.mobile.isNull())
            continue;
        const QString mobile = r.mobile.toString().trimmed();
        if (!mobileOk(mobile))
            continue;
        const QString name = r.printTitle.trimmed().isEmpty() ? r.name : r.printTitle;
        out.mobiles << mobile;
        out.texts << QString(message).replace(u"{GName}"_s, name);
    }
    return out;
}

} // namespace sms
