/*
 * Prices stock movements and values stock at a date by replaying an item's dated movements through
 * a layered picture of its stock. itemHistories loads and sorts the movements, and addToHistory
 * slots in one more without sorting again. movementCost and historyValueAt each build a fresh
 * CostReplay, feed it up to the date and then question it, so nothing carries over between calls.
 * The replay stops at the first later date, so a history must stay ordered by date. Values are
 * ten-thousandths of a rial and leave rounded to whole rials.
 */
#include "MovementCost.h"

#include "base/Currency.h"
#include "base/SolarDate.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <deque>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// Quantities are doubles; one at or below this counts as nothing, so rounding remains do not live
// on as layers or shortages.
constexpr double kCostEps = 0.0005;
constexpr qint64 kRial = 10000;

// Under F and L the rest of one receipt; under the pooled methods the single layer that holds all
// the stock.
struct CostLayer {
    double qty = 0;
    double value = 0; // ten-thousandths, kept exact between the parts taken out
};

// The item's stock as the method keeps it, movement by movement.
class CostReplay
{
public:
    explicit CostReplay(QChar method) : m_method(method.toUpper())
    {
        // F takes the oldest layer first, L the newest, P prices by the last purchase, and any
        // other letter means the average. Receipts of 10 at 100 and 10 at 120, then 15 out: F
        // costs 1600, L 1700, A 1650, and P 1800 if the second receipt was priced.
        if (m_method != u'F' && m_method != u'L' && m_method != u'P')
            m_method = u'A';
    }

    void receive(double qty, double value, bool priced)
    {
        if (qty <= kCostEps)
            return;
        m_qty += qty;
        const double unit = value / qty;
        m_lastUnit = unit;
        m_known = true;
        if (priced) {
            m_purchaseUnit = unit;
            m_purchased = true;
        }
        // What went out before it arrived is paid for first.
        if (m_deficit > kCostEps) {
            // With 5 issued from empty stock, a receipt of 8 worth 80 first covers the 5 and
            // leaves a layer of 3 worth 30.
            const double covered = std::min(m_deficit, qty);
            m_deficit -= covered;
            qty -= covered;
            value -= unit * covered;
        }
        if (qty <= kCostEps)
            return;
        // Merging into the one layer is what makes the average: its value divided by its quantity.
        if (pooled() && !m_layers.empty()) {
            m_layers.back().qty += qty;
            m_layers.back().value += value;
        } else {
            m_layers.push_back({qty, value});
        }
    }

    // The cost of qty out; `shortQty` is what the stock could not give.
    double issue(double qty, double* shortQty = nullptr)
    {
        // May go below zero; takeLayers records the same shortage as a deficit for later receipts
        // to cover.
        m_qty -= qty;
        double left = qty;
        double cost = 0;
        if (m_method == u'P' && m_purchased) {
            // The last purchase prices what leaves; the stock still goes down by what it holds.
            cost = m_purchaseUnit * qty;
            // Called for its effect on the layers; the cost it returns is dropped. It lowers qty
            // through the reference, so the cost has to be computed before it.
            takeLayers(qty);
            if (shortQty)
                *shortQty = 0;
            m_lastIssueUnit = m_purchaseUnit;
            m_issued = true;
            return cost;
        }
        cost = takeLayers(left);
        if (shortQty)
            *shortQty = left > kCostEps ? left : 0;
        // The unit comes only from the part the layers supplied; an issue from empty stock leaves
        // the last issue unit as it was.
        if (qty - left > kCostEps) {
            m_lastIssueUnit = cost / (qty - left);
            m_issued = true;
        }
        return cost;
    }

    double qty() const { return m_qty; }

    double value() const
    {
        if (m_qty <= kCostEps)
            return 0;
        if (m_method == u'P' && m_purchased)
            return m_purchaseUnit * m_qty;
        double v = 0;
        double held = 0;
        for (const CostLayer& l : m_layers) {
            v += l.value;
            held += l.qty;
        }
        // Stock the layers do not hold (it left before it arrived) at the last unit known.
        if (m_qty - held > kCostEps && m_known)
            v += (m_qty - held) * m_lastUnit;
        return v;
    }

    // What one unit would go out at now; false when nothing is known of the item's cost.
    bool unitOut(double& unit) const
    {
        if (m_method == u'P' && m_purchased) {
            unit = m_purchaseUnit;
            return true;
        }
        if (!m_layers.empty()) {
            // The layer the next issue would draw on: the newest for L, the oldest for F, and the
            // only one when pooled.
            const CostLayer& l = m_method == u'L' || pooled() ? m_layers.back() : m_layers.front();
            if (l.qty > kCostEps) {
                unit = l.value / l.qty;
                return true;
            }
        }
        if (m_issued) {
            unit = m_lastIssueUnit;
            return true;
        }
        if (m_known) {
            unit = m_lastUnit;
            return true;
        }
        return false;
    }

    // The unit cost the item last went out at; false before any issue.
    bool lastIssueUnit(double& unit) const
    {
        if (!m_issued)
            return false;
        unit = m_lastIssueUnit;
        return true;
    }

    bool lastUnit(double& unit) const
    {
        // Writes unit in either case; it means something only when the answer is true.
        unit = m_lastUnit;
        return m_known;
    }

private:
    bool pooled() const { return m_method == u'A' || m_method == u'P'; }

    double takeLayers(double& left)
    {
        double cost = 0;
        while (left > kCostEps && !m_layers.empty()) {
            CostLayer& l = m_method == u'L' ? m_layers.back() : m_layers.front();
            const double take = std::min(left, l.qty);
            // The take that empties a layer gets all the value left, so no remainder is lost. From
            // 3 units worth 100, taking 1 costs 33.33 and taking the other 2 costs the remaining
            // 66.67.
            const double part = take >= l.qty - kCostEps ? l.value : l.value * take / l.qty;
            cost += part;
            l.value -= part;
            l.qty -= take;
            left -= take;
            if (l.qty <= kCostEps) {
                if (m_method == u'L')
                    m_layers.pop_back();
                else
                    m_layers.pop_front();
            }
        }
        if (left > kCostEps)
            m_deficit += left;
        return cost;
    }

    QChar m_method;
    std::deque<CostLayer> m_layers;
    double m_qty = 0, m_deficit = 0;
    double m_lastUnit = 0, m_purchaseUnit = 0, m_lastIssueUnit = 0;
    bool m_known = false, m_purchased = false, m_issued = false;
};

// Replays the movements dated on or before `date`; answers the index of the first one after it.
qsizetype replayUpTo(CostReplay& replay, const ItemHistory& history, const QString& date)
{
    qsizetype i = 0;
    // Movements on the date itself are included. Receipts enter with their stored value; issues
    // are priced again by the method, and their stored value is not read.
    for (; i < history.size() && history[i].date <= date; ++i) {
        const CostMovement& m = history[i];
        if (m.dir > 0)
            replay.receive(m.qty, double(m.value), m.priced);
        else
            replay.issue(m.qty);
    }
    return i;
}

bool replayOrder(const CostMovement& a, const CostMovement& b)
{
    if (a.date != b.date)
        return a.date < b.date;
    // Note and row settle the order within a day, so the replay gives the same result whatever
    // order the rows were read in.
    return a.note != b.note ? a.note < b.note : a.row < b.row;
}

} // namespace

qint64 wholeRial(qint64 raw)
{
    return Currency::fromRaw(raw).round(0, Rounding::HalfEven).raw();
}

qint64 wholeRial(double raw)
{
    // With the default rounding mode ties go to the even rial, as in the overload above: 25000
    // becomes 20000 and 35000 becomes 40000.
    return qint64(std::nearbyint(raw / double(kRial))) * kRial;
}

QString solarDayOfParam(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return DateToSolarStr(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return DateToSolarStr(value.toDateTime());
    const QString text = value.toString().trimmed();
    // Text with slashes at these places is taken as a solar day already and only cut to ten
    // characters; the other forms are converted. Text that fits no form gives an empty string.
    if (text.size() >= 10 && text[4] == u'/' && text[7] == u'/')
        return text.left(10);
    const QDateTime at = QDateTime::fromString(text.left(19).replace(u'T', u' '), u"yyyy-MM-dd HH:mm:ss"_s);
    if (at.isValid())
        return DateToSolarStr(at);
    const QDate day = QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
    return day.isValid() ? DateToSolarStr(day) : QString();
}

QHash<QString, ItemHistory> itemHistories(engine::Connection& db, const QString& itemsSql,
                                          const engine::Params& p)
{
    QHash<QString, ItemHistory> out;
    // itemsSql is placed in both halves, so it must be a query or list that can stand inside IN
    // (...) twice with the same parameters. Lines with basis T are left out, and basis P marks a
    // receipt as priced. An item without movements gets no entry.
    for (const engine::Row& r : db.query(uR"sql(
             SELECT L.K_Code, H.GH_Date, H.Id_Ghabz, L.RowID, 1, L.K_Qty1, L.Arzesh, L.Cost_Basis
             FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
             WHERE L.Cost_Basis <> 'T' AND L.K_Code IN (%1)
             UNION ALL
             SELECT L.K_Code, H.GH_Date, H.Id_Ghabz, L.RowID, -1, L.K_Qty1, L.Arzesh, L.Cost_Basis
             FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
             WHERE L.Cost_Basis <> 'T' AND L.K_Code IN (%1))sql"_s.arg(itemsSql),
                                         p)
                                    .rows)
        out[r[0].toString()] << CostMovement{r[1].toString(),        r[2].toLongLong(), r[3].toLongLong(),
                                             r[4].toInt(),           r[5].toDouble(),   r[6].toLongLong(),
                                             r[7].toString() == u"P"};
    for (ItemHistory& h : out)
        std::sort(h.begin(), h.end(), replayOrder);
    return out;
}

void addToHistory(ItemHistory& history, const CostMovement& movement)
{
    CostMovement m = movement;
    // Last of its day: after everything of that date already written.
    qsizetype at = history.size();
    while (at > 0 && history[at - 1].date > m.date)
        --at;
    // A movement without a note number gets one past its predecessor's: after note 41 it becomes
    // 42, which keeps it behind that note under replayOrder.
    if (m.note == 0)
        m.note = at > 0 ? history[at - 1].note + 1 : 1;
    history.insert(at, m);
}

bool movedAfter(const ItemHistory& history, const QString& date)
{
    // Looks at the last entry alone, which is enough because the history is in date order.
    return !history.isEmpty() && history.last().date > date;
}

qint64 movementCost(const ItemHistory& history, const QString& date, double qty, int dir, QChar method,
                    qint64 bookedUnit)
{
    if (qty <= kCostEps)
        return 0;
    CostReplay replay(method);
    const qsizetype later = replayUpTo(replay, history, date);
    double unit = 0;
    if (dir > 0) {
        // Goods coming in are valued at what the item last went out at, except under P, which asks
        // unitOut and so prefers the last purchase. The booked unit serves only when the replay
        // knows no cost at all.
        if ((method.toUpper() != u'P' && replay.lastIssueUnit(unit)) || replay.unitOut(unit))
            return wholeRial(unit * qty);
        return wholeRial(double(bookedUnit) * qty);
    }
    double shortQty = 0;
    double cost = replay.issue(qty, &shortQty);
    // What the stock at the date could not give, from the receipts that came after it.
    for (qsizetype i = later; i < history.size() && shortQty > kCostEps; ++i) {
        const CostMovement& m = history[i];
        if (m.dir < 0 || m.qty <= kCostEps)
            continue;
        // If 4 are short and a later receipt brought 10 worth 500, this adds 200 and the shortage
        // is met.
        const double take = std::min(shortQty, m.qty);
        cost += double(m.value) * take / m.qty;
        shortQty -= take;
    }
    // What no receipt covers is priced at the last receipt's unit up to the date, or at the booked
    // unit if there was none.
    if (shortQty > kCostEps)
        cost += (replay.lastUnit(unit) ? unit : double(bookedUnit)) * shortQty;
    return wholeRial(cost);
}

HistoryValue historyValueAt(const ItemHistory& history, const QString& date, QChar method)
{
    CostReplay replay(method);
    replayUpTo(replay, history, date);
    HistoryValue out;
    // Clears a rounding remain to exactly 0. A real negative quantity is passed on, with a value
    // of 0.
    out.qty = std::fabs(replay.qty()) < kCostEps ? 0 : replay.qty();
    out.value = wholeRial(replay.value());
    return out;
}

} // namespace server::stock
