#include "StatementRows.h"

#include "server/engine/RowReader.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

QString balanceMarker(Currency signedBalance)
{
    if (signedBalance.isZero())
        return u"-"_s;
    return signedBalance.isNegative() ? u"بس"_s : u"بد"_s;
}

QString closingBalanceText(Currency signedBalance)
{
    if (signedBalance.isZero())
        return u"صفر"_s;
    return signedBalance.isNegative() ? u"بستانکار"_s : u"بدهکار"_s;
}

QString openingBalanceText(Currency signedBalance)
{
    if (signedBalance.isZero())
        return u"ندارد"_s;
    return signedBalance.isNegative() ? u"بستانکار"_s : u"بدهکار"_s;
}

namespace
{

// One column of the reading order as integers that order as its values do, nulls first (as SQLite orders
// them ascending): sorting a year's lines through QVariant or text comparisons, or in the engine's sorter,
// costs several times the query itself. Integers and dates are their own key; reals and texts their rank
// among the column's distinct values (a year's dates stored as text have a few hundred).
constexpr qint64 kNullKey = std::numeric_limits<qint64>::min();

// Both engines answer integer columns as 64-bit integers: read those without QVariant's conversions,
// which cost more than the walk itself over a year's lines.
qint64 integerOf(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData()) : v.toLongLong();
}

template <class T, class Less>
void rankInto(QVector<qint64>& keys, const QVector<std::optional<T>>& values, Less less)
{
    // The distinct values first (hashing is cheap beside sorting every line's value), then their order.
    QHash<T, qint64> rank;
    for (const auto& v : values)
        if (v)
            rank.insert(*v, 0);
    QVector<T> distinct = rank.keys();
    std::sort(distinct.begin(), distinct.end(), less);
    for (qsizetype i = 0; i < distinct.size(); ++i)
        rank[distinct[i]] = i;
    for (qsizetype i = 0; i < values.size(); ++i)
        keys[i] = values[i] ? rank.value(*values[i]) : kNullKey;
}

// Texts of one fixed form of digits and separators (a moment as "yyyy-MM-dd hh:mm:ss" or in ISO form, a
// code of digits): the digits read as one number order them as their comparison does, since every text has
// its separators at the same places as `form`. -1 for a text of another form or of more than 18 digits. A
// year's lines are ranked so without hashing a text per line.
qint64 digitsKey(const QVariant& v, const QString& form)
{
    if (v.typeId() != QMetaType::QString)
        return -1;
    const QString& text = *static_cast<const QString*>(v.constData());
    if (text.size() != form.size())
        return -1;
    qint64 key = 0;
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const char16_t f = form[i].unicode();
        if (f >= u'0' && f <= u'9') {
            if (ch < u'0' || ch > u'9' || ++digits > 18)
                return -1;
            key = key * 10 + (ch - u'0');
        } else if (ch != f) {
            return -1;
        }
    }
    return key;
}

// `at(i)` gives the i-th of n values.
template <class At> QVector<qint64> orderKeysOf(qsizetype n, At at)
{
    QVector<qint64> keys(n, kNullKey);
    int kind = QMetaType::UnknownType;
    for (qsizetype i = 0; i < n; ++i)
        if (!at(i).isNull()) {
            kind = at(i).typeId();
            break;
        }
    switch (kind) {
    case QMetaType::UnknownType:
        return keys;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = at(i); !v.isNull())
                keys[i] = integerOf(v);
        return keys;
    case QMetaType::QDateTime:
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = at(i); !v.isNull())
                keys[i] = v.toDateTime().toMSecsSinceEpoch();
        return keys;
    case QMetaType::QDate:
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = at(i); !v.isNull())
                keys[i] = v.toDate().toJulianDay();
        return keys;
    case QMetaType::Double: {
        QVector<std::optional<double>> values(n);
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = at(i); !v.isNull())
                values[i] = v.toDouble();
        rankInto(keys, values, std::less<double>());
        return keys;
    }
    default: {
        QString form;
        bool digits = true;
        for (qsizetype i = 0; i < n && digits; ++i)
            if (const QVariant& v = at(i); !v.isNull()) {
                if (form.isNull())
                    form = v.toString();
                keys[i] = digitsKey(v, form);
                digits = keys[i] >= 0;
            }
        if (digits)
            return keys;
        keys.fill(kNullKey);
        QVector<std::optional<QString>> values(n);
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = at(i); !v.isNull())
                values[i] = v.toString();
        rankInto(keys, values, [](const QString& x, const QString& y) { return x.compare(y) < 0; });
        return keys;
    }
    }
}

QVector<qint64> orderKeyOf(const QVector<engine::Row>& rows, int column)
{
    return orderKeysOf(rows.size(),
                       [&rows, column](qsizetype i) -> const QVariant& { return rows[i][column]; });
}

// The lines' positions in reading order: ascending keys, equal keys in the engine's order. The books have
// up to three keys a line; their keys and line sit together while sorting, so comparing two lines reads
// one short run of memory instead of two scattered ones.
std::vector<int> readingOrder(const std::vector<qint64>& keys, qsizetype keyCount, qsizetype n)
{
    std::vector<int> order(static_cast<size_t>(n));
    if (keyCount >= 1 && keyCount <= 3) {
        struct Keyed {
            qint64 k[3];
            int line;
        };
        std::vector<Keyed> keyed(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            Keyed& e = keyed[size_t(i)];
            for (qsizetype k = 0; k < 3; ++k)
                e.k[k] = k < keyCount ? keys[size_t(i * keyCount + k)] : 0;
            e.line = int(i);
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.k[0] != b.k[0])
                return a.k[0] < b.k[0];
            if (a.k[1] != b.k[1])
                return a.k[1] < b.k[1];
            if (a.k[2] != b.k[2])
                return a.k[2] < b.k[2];
            return a.line < b.line;
        });
        for (qsizetype p = 0; p < n; ++p)
            order[size_t(p)] = keyed[size_t(p)].line;
        return order;
    }
    std::iota(order.begin(), order.end(), 0);
    const qint64* data = keys.data();
    std::sort(order.begin(), order.end(), [data, keyCount](int a, int b) {
        const qint64* ka = data + a * keyCount;
        const qint64* kb = data + b * keyCount;
        const bool less = std::lexicographical_compare(ka, ka + keyCount, kb, kb + keyCount);
        if (less || std::lexicographical_compare(kb, kb + keyCount, ka, ka + keyCount))
            return less;
        return a < b; // equal keys keep the engine's order
    });
    return order;
}

} // namespace

engine::ResultSet statementRows(engine::Connection& db, const QString& linesSql, const engine::Params& params,
                                const StatementShape& shape, const OpeningTotals& opening)
{
    return walkStatement(db.query(linesSql, params), shape, opening);
}

QVector<qint64> orderKeys(const QVector<QVariant>& values)
{
    return orderKeysOf(values.size(), [&values](qsizetype i) -> const QVariant& { return values[i]; });
}

namespace
{

quint64 bytesHash(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const size_t n = size_t(bytes.size());
    quint64 h = 0x9e3779b97f4a7c15ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    }
    if (i < n) {
        quint64 w = 0;
        std::memcpy(&w, p + i, n - i);
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
    }
    return h ^ (h >> 29);
}

} // namespace

int TextIndex::indexOf(QByteArrayView bytes)
{
    const quint64 hash = bytesHash(bytes);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.index < 0) {
            slot = {hash, size()};
            m_bytes.append(bytes.data(), size_t(bytes.size()));
            m_starts.push_back(m_bytes.size());
            if (size_t(size()) * 2 > m_slots.size())
                grow();
            return size() - 1;
        }
        if (slot.hash == hash && text(slot.index) == bytes)
            return slot.index;
    }
}

void TextIndex::grow()
{
    std::vector<Slot> wider(m_slots.size() * 2);
    const size_t mask = wider.size() - 1;
    for (const Slot& s : m_slots) {
        if (s.index < 0)
            continue;
        size_t at = size_t(s.hash) & mask;
        while (wider[at].index >= 0)
            at = (at + 1) & mask;
        wider[at] = s;
    }
    m_slots = std::move(wider);
}

void ReadOrderColumn::add(engine::RowReader& reader, int column)
{
    if (!m_variants) {
        QByteArrayView bytes;
        if (reader.textBytes(column, bytes)) {
            m_textOf.push_back(m_texts.indexOf(bytes));
            return;
        }
        if (reader.isNull(column)) {
            m_textOf.push_back(-1);
            return;
        }
        // A value of another kind: every line's value goes to orderKeys from here on.
        m_variants = true;
        m_values.reserve(qsizetype(m_textOf.size()) + 1);
        for (const int t : m_textOf)
            m_values << (t < 0 ? QVariant() : QVariant(QString::fromUtf8(m_texts.text(t))));
        m_textOf = {};
    }
    m_values << reader.take(column);
}

QVector<qint64> ReadOrderColumn::keys() const
{
    if (m_variants)
        return orderKeys(m_values);
    std::vector<int> byText(size_t(m_texts.size()));
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(),
              [this](int a, int b) { return m_texts.text(a).compare(m_texts.text(b)) < 0; });
    std::vector<qint64> rank(byText.size());
    for (size_t i = 0; i < byText.size(); ++i)
        rank[size_t(byText[i])] = qint64(i);
    QVector<qint64> keys(qsizetype(m_textOf.size()));
    for (size_t i = 0; i < m_textOf.size(); ++i)
        keys[qsizetype(i)] = m_textOf[i] < 0 ? kNullKey : rank[size_t(m_textOf[i])];
    return keys;
}

QVector<engine::Row> placeStatement(StatementLines lines, const StatementCells& cells,
                                    const OpeningTotals& opening)
{
    const qsizetype n = lines.rows.size();
    const qsizetype keyCount = lines.keyCount;
    Q_ASSERT(lines.keys.size() == size_t(n * keyCount) && lines.amounts.size() == size_t(n));
    std::vector<int> order = readingOrder(lines.keys, keyCount, n);

    // The balance is walked in reading order over the lines' amounts alone; the rows are then visited in the
    // order the engine gave the lines, each placed at its position. A year's lines fill tens of megabytes,
    // and visiting them in reading order (scattered over that memory) cost more than the rest of the walk.
    // Sums over ten-thousandths are exact.
    std::vector<qint64> balances(static_cast<size_t>(n));
    std::vector<int> positions(static_cast<size_t>(n));
    qint64 running = opening.balance().raw();
    for (qsizetype p = 0; p < n; ++p) {
        const int at = order[size_t(p)];
        running += lines.amounts[size_t(at)];
        balances[size_t(at)] = running;
        positions[size_t(at)] = int(p);
    }
    const QVariant debitMarker(balanceMarker(Currency::fromRaw(1)));
    const QVariant creditMarker(balanceMarker(Currency::fromRaw(-1)));
    const QVariant zeroMarker(balanceMarker(Currency()));
    QVector<engine::Row> out(n);
    for (qsizetype i = 0; i < n; ++i) {
        engine::Row& row = lines.rows[i];
        const qint64 b = balances[size_t(i)];
        const int position = positions[size_t(i)];
        QVariant* cell = row.data();
        if (cells.key >= 0)
            cell[cells.key] = QVariant(qint64(position) + 1);
        if (cells.signedBalance >= 0)
            cell[cells.signedBalance] = QVariant(b);
        if (cells.balance >= 0)
            cell[cells.balance] = QVariant(b < 0 ? -b : b);
        if (cells.marker >= 0)
            cell[cells.marker] = b > 0 ? debitMarker : (b == 0 ? zeroMarker : creditMarker);
        out[position] = std::move(row);
    }
    return out;
}

engine::ResultSet walkStatement(engine::ResultSet lines, const StatementShape& shape,
                                const OpeningTotals& opening)
{
    Q_ASSERT(!shape.order.isEmpty());

    const auto indexOf = [&lines](const QString& name) {
        const int i = lines.columnIndex(name);
        if (i < 0)
            throw std::invalid_argument("statement column missing: " + name.toStdString());
        return i;
    };
    const qsizetype n = lines.rowCount();
    // The keys row by row in one array, so comparing two lines reads two short runs of memory.
    const QStringList orderNames = shape.order.split(u',', Qt::SkipEmptyParts);
    StatementLines placed;
    placed.keyCount = int(orderNames.size());
    placed.keys.resize(size_t(n * placed.keyCount));
    for (qsizetype k = 0; k < placed.keyCount; ++k) {
        const QVector<qint64> column = orderKeyOf(lines.rows, indexOf(orderNames[k].trimmed()));
        for (qsizetype i = 0; i < column.size(); ++i)
            placed.keys[size_t(i * placed.keyCount + k)] = column[i];
    }
    const int debitColumn = indexOf(shape.debit);
    const int creditColumn = indexOf(shape.credit);
    placed.amounts.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        placed.amounts[size_t(i)] =
            integerOf(lines.rows[i][debitColumn]) - integerOf(lines.rows[i][creditColumn]);

    // Where each output column comes from: a query column, or one of the four the walk computes.
    QStringList columns = shape.output;
    if (columns.isEmpty()) {
        columns << shape.key << lines.columns << shape.signedBalance << shape.balance << shape.marker;
    }
    StatementCells cells;
    QVector<int> source;
    source.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        const QString& name = columns[c];
        source << -1;
        if (name.compare(shape.key, Qt::CaseInsensitive) == 0)
            cells.key = c;
        else if (name.compare(shape.signedBalance, Qt::CaseInsensitive) == 0)
            cells.signedBalance = c;
        else if (name.compare(shape.balance, Qt::CaseInsensitive) == 0)
            cells.balance = c;
        else if (name.compare(shape.marker, Qt::CaseInsensitive) == 0)
            cells.marker = c;
        else
            source.last() = indexOf(name);
    }

    // A column the output names twice is copied; the others move.
    QVector<bool> movable(lines.columns.size(), true);
    {
        QVector<int> uses(lines.columns.size(), 0);
        for (const int at : std::as_const(source))
            if (at >= 0)
                ++uses[at];
        for (int c = 0; c < uses.size(); ++c)
            movable[c] = uses[c] <= 1;
    }

    // Each line's row at the answer's width, in the engine's order; the walk places it.
    const qsizetype width = source.size();
    placed.rows.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        engine::Row& line = lines.rows[i];
        engine::Row row(width);
        QVariant* cell = row.data();
        for (qsizetype c = 0; c < width; ++c) {
            const int s = source[c];
            if (s < 0)
                continue;
            // Each line is read once: its values move to the output, none is copied.
            if (movable[s])
                cell[c] = std::move(line[s]);
            else
                cell[c] = line[s];
        }
        placed.rows[i] = std::move(row);
        line = engine::Row();
    }
    engine::ResultSet out;
    out.columns = columns;
    out.rows = placeStatement(std::move(placed), cells, opening);
    return out;
}

} // namespace server::finreports
