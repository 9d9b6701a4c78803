/*
 * Turns trade lines into a table with a row per party and item and a column per Solar month, each
 * cell holding a quantity, a unit price or an amount. The procedure checks its two kinds, gathers
 * the filter and then takes one of two paths: it groups the lines in memory, or has the database
 * pivot them with a generated statement. Both paths must give the same columns, row order and
 * empty cells, so a rule changed in one has to be changed in the other. Months are "yyyy/mm" text
 * throughout, matched against the first seven characters of a line's date.
 */
#include "MonthlyBuySell.h"

#include "base/Currency.h"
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

// An unknown number gives no kind instead of a default one, which lets the procedure refuse it.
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

// Keeps a missing argument apart from an empty one: null leaves the filter field unset, while
// empty text is passed on as a value. The text is not trimmed.
std::optional<QString> monthlyText(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// One cell of a measure from a month's sums, as the statement's columns give it.
QVariant monthlyCell(int measure, bool any, double qty, qint64 amount)
{
    // Empty differs from zero: a month whose lines cancel out has a quantity of 0, a month without
    // lines has no value.
    if (!any)
        return {}; // no line that month
    if (measure == 0)
        return qty;
    if (measure == 2)
        return amount;
    // Sums of fractions rarely cancel exactly (0.1 + 0.2 - 0.3 leaves about 5.6e-17), so anything
    // this close to zero counts as no quantity; dividing by it would give a huge price.
    if (std::abs(qty) < 1e-9)
        return {}; // an amount without a quantity has no unit price
    // Rounded to a whole number: an amount of 1000 over a quantity of 3 gives 333.
    return qint64(std::llround(double(amount) / qty));
}

} // namespace

// Adds each line into its cell in one pass over the lines, then sorts the pairs and looks up
// names. Both dates are expected: without them the month list is empty and the rows have names but
// no cells.
engine::ResultSet monthlyInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& f, int measure)
{
    const QStringList months =
        solarMonthsBetween(f.fromDate.value_or(QString()), f.toDate.value_or(QString()));
    struct Cell {
        bool any = false;
        double qty = 0;
        qint64 amount = 0;
    };
    struct Pair {
        // Numbers of texts held in the TradeTexts below, not the codes themselves; a negative one
        // stands for no code.
        int party, item;
        std::vector<Cell> cells;
    };
    // Has to live until the rows are written, as sorting and the name lookups turn numbers back
    // into text through it.
    stock::TradeTexts texts;
    QHash<QByteArray, int> monthOf; // a line's day "yyyy/mm/dd" by its first seven bytes
    for (int i = 0; i < months.size(); ++i)
        monthOf.insert(months[i].toUtf8(), i);
    // Many lines share a day, so each distinct date is cut and looked up once.
    QHash<int, int> monthOfDate; // the date's text number to its month, -1 outside the months
    // Holds positions rather than pointers, because pairs may move its elements as it grows.
    QHash<qint64, int> pairIndex;
    std::vector<Pair> pairs;
    stock::readTradeLines(db, kind, f, texts, [&](const stock::TradeLineRow& l) {
        // Party in the upper 32 bits, item in the lower: party 2 and item 5 give 8589934597. The
        // unsigned cast keeps an item of -1 from spreading its sign into the party's half.
        const qint64 key = (qint64(l.party) << 32) ^ quint32(l.item);
        auto found = pairIndex.constFind(key);
        // The pair is created before the month is tested, so a line dated outside the months still
        // yields a row, as it does in the statement.
        if (found == pairIndex.cend()) {
            found = pairIndex.insert(key, int(pairs.size()));
            pairs.push_back(Pair{l.party, l.item, std::vector<Cell>(months.size())});
        }
        auto month = monthOfDate.constFind(l.date);
        if (month == monthOfDate.cend())
            month =
                monthOfDate.insert(l.date, l.date < 0 ? -1 : monthOf.value(texts.bytes(l.date).left(7), -1));
        if (*month < 0)
            return;
        Cell& c = pairs[*found].cells[*month];
        c.any = true;
        c.qty += l.qty;
        c.amount += l.gross - l.discount;
    });
    // Missing codes come first, then the order of the text's bytes. The equality test is needed
    // for a valid sort: two missing codes would otherwise each count as less than the other.
    const auto less = [&](int a, int b) {
        if (a == b)
            return false;
        if (a < 0 || b < 0)
            return a < 0;
        return texts.bytes(a) < texts.bytes(b);
    };
    std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
        return a.party != b.party ? less(a.party, b.party) : less(a.item, b.item);
    });
    // The names, each read once.
    QSet<int> partyIds;
    for (const Pair& p : pairs)
        partyIds.insert(p.party);
    const QHash<QString, QVariant> partyNames = stock::tradePartyNames(db, texts, partyIds);
    QHash<QString, QVariant> goodsNames;
    // One read of all items in place of a query per row; a code that is not found gives an empty
    // name, like the LEFT JOIN of the statement.
    for (const engine::Row& r : db.query(u"SELECT K_Code, K_Name1 FROM KalaId"_s).rows)
        goodsNames.insert(r[0].toString(), r[1]);
    engine::ResultSet out;
    out.columns = {u"T_Name"_s, u"K_Code"_s, u"K_Name"_s};
    out.columns += months;
    out.rows.reserve(qsizetype(pairs.size()));
    for (const Pair& p : pairs) {
        const QString party = texts.text(p.party), item = texts.text(p.item);
        engine::Row row{p.party < 0 ? QVariant() : partyNames.value(party),
                        p.item < 0 ? QVariant() : QVariant(item),
                        p.item < 0 ? QVariant() : goodsNames.value(item)};
        row.reserve(3 + months.size());
        for (const Cell& c : p.cells)
            row << monthlyCell(measure, c.any, c.qty, c.amount);
        out.rows.push_back(std::move(row));
    }
    return out;
}

namespace
{

int monthlyBuySell(engine::ProcedureContext& ctx)
{
    const QVariant kindArg = engine::args::optionalInt(ctx, u"S_Kind"_s);
    // A missing S_Kind must not turn into 0, which would mean purchases.
    const auto kind = kindArg.isNull() ? std::nullopt : monthlyKind(kindArg.toInt());
    if (!kind)
        ctx.fail(MonthlyUnknownKind);
    const QVariant measureArg = engine::args::optionalInt(ctx, u"G_Kind"_s);
    // Missing becomes -1, so the range test below refuses it along with unknown numbers.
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
    // The memory path takes its month columns from the range, so an open range goes to the
    // statement, which can find the months from the lines.
    if (stock::groupTradeLinesInMemory(ctx.db, stock::TradeAnswer::AsManyAsTheLines) && f.fromDate &&
        f.toDate) {
        ctx.addResultSet(monthlyInMemory(ctx.db, *kind, f, measure));
        return int(MonthlyComputed);
    }
    auto [lines, params] = stock::tradeLineAmountsStatement(*kind, f, false);
    QStringList months;
    if (f.fromDate && f.toDate) {
        months = solarMonthsBetween(*f.fromDate, *f.toDate);
    } else {
        // Only months that have lines appear here, so gaps are skipped, whereas a closed range
        // shows its empty months too. The month parameters are added after this query, which has
        // no placeholders for them.
        for (const engine::Row& r :
             ctx.db.query(u"SELECT DISTINCT SUBSTR(L.shdate, 1, 7) FROM ("_s + lines + u") L"_s, params).rows)
            months << r[0].toString();
        // Text order is time order because year and month have fixed widths.
        std::sort(months.begin(), months.end());
    }
    // The server sums each month in a column of its own: a row per party and item comes back, not one per
    // month of them. The lines are summed per month first, so that each month's test runs once per party,
    // item and month rather than once per line.
    QStringList sums, picked;
    // Every month takes two result columns whatever the measure, with NULL for the unused one, so
    // that the reading loop can find a month by position alone.
    for (int i = 0; i < months.size(); ++i) {
        // Each measure sums only what it shows: the quantity, the amount, or both for the unit price.
        picked << (measure == 0   ? u"X.Q%1, NULL"_s
                   : measure == 2 ? u"NULL, X.A%1"_s
                                  : u"X.Q%1, X.A%1"_s)
                      .arg(i);
        params.insert(u"M%1"_s.arg(i), months[i]);
        // The CASE has no ELSE: a month without lines sums only nulls and stays null, which later
        // becomes an empty cell instead of 0.
        if (measure != 2)
            sums << u"SUM(CASE WHEN L.Mo = :M%1 THEN L.Qty END) AS Q%1"_s.arg(i);
        if (measure != 0)
            sums << u"CAST(ROUND(SUM(CASE WHEN L.Mo = :M%1 THEN L.PriceKoll END)) AS BIGINT) AS A%1"_s.arg(i);
    }
    // From the inside out: sums per party, item and month, then one row per party and item with
    // the months side by side, then the names. All three texts go into a single arg call, so
    // percent signs inside the inserted lines are not taken for markers. With no months both lists
    // are empty and just the three name columns remain.
    const engine::ResultSet grouped =
        ctx.db.query(uR"sql(
        SELECT TRIM(AC.Acc_Name) AS T_Name, X.K_Code AS K_Code, K.K_Name1 AS K_Name%3
        FROM (SELECT L.T_Code AS T_Code, L.K_Code AS K_Code%1
              FROM (SELECT M.T_Code AS T_Code, M.K_Code AS K_Code, SUBSTR(M.shdate, 1, 7) AS Mo, SUM(M.Qty) AS Qty,
                        SUM(M.PriceKoll) AS PriceKoll
                    FROM (%2) M GROUP BY M.T_Code, M.K_Code, SUBSTR(M.shdate, 1, 7)) L
              GROUP BY L.T_Code, L.K_Code) X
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
            // Month 0 is read from columns 3 and 4, month 2 from 7 and 8. The cases below follow
            // the rules of monthlyCell.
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

// Reads year and month by position and ignores the day, so "1403/11/05" to "1404/02/20" gives
// 1403/11, 1403/12, 1404/01 and 1404/02. Both ends are included, and a reversed range gives an
// empty list.
QStringList solarMonthsBetween(const QString& from, const QString& to)
{
    QStringList months;
    int y = from.left(4).toInt(), m = from.mid(5, 2).toInt();
    const int lastY = to.left(4).toInt(), lastM = to.mid(5, 2).toInt();
    // Empty or malformed dates convert to 0 and end here with no months.
    if (y <= 0 || m < 1 || m > 12 || lastM < 1 || lastM > 12)
        return months;
    while (y < lastY || (y == lastY && m <= lastM)) {
        // Zero padding matters, since these names are compared with the first seven characters of
        // the stored dates.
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
    // Registered with add, not addFunction: the handler returns a result code and hands its rows
    // over through the context.
    engine::procedures().add(u"MonthLy_BuySell"_s, monthlyBuySell);
}

} // namespace server::tradereports
