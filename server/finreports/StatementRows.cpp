#include "StatementRows.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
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

QVector<qint64> orderKeyOf(const QVector<engine::Row>& rows, int column)
{
    const qsizetype n = rows.size();
    QVector<qint64> keys(n, kNullKey);
    int kind = QMetaType::UnknownType;
    for (const engine::Row& row : rows)
        if (!row[column].isNull()) {
            kind = row[column].typeId();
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
            if (const QVariant& v = rows[i][column]; !v.isNull())
                keys[i] = integerOf(v);
        return keys;
    case QMetaType::QDateTime:
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = rows[i][column]; !v.isNull())
                keys[i] = v.toDateTime().toMSecsSinceEpoch();
        return keys;
    case QMetaType::QDate:
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = rows[i][column]; !v.isNull())
                keys[i] = v.toDate().toJulianDay();
        return keys;
    case QMetaType::Double: {
        QVector<std::optional<double>> values(n);
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = rows[i][column]; !v.isNull())
                values[i] = v.toDouble();
        rankInto(keys, values, std::less<double>());
        return keys;
    }
    default: {
        QVector<std::optional<QString>> values(n);
        for (qsizetype i = 0; i < n; ++i)
            if (const QVariant& v = rows[i][column]; !v.isNull())
                values[i] = v.toString();
        rankInto(keys, values, [](const QString& x, const QString& y) { return x.compare(y) < 0; });
        return keys;
    }
    }
}

} // namespace

engine::ResultSet statementRows(engine::Connection& db, const QString& linesSql, const engine::Params& params,
                                const StatementShape& shape, const OpeningTotals& opening)
{
    return walkStatement(db.query(linesSql, params), shape, opening);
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
    // The keys row by row in one array, so comparing two lines reads two short runs of memory.
    const QStringList orderNames = shape.order.split(u',', Qt::SkipEmptyParts);
    const qsizetype keyCount = orderNames.size();
    std::vector<qint64> keys(size_t(lines.rowCount() * keyCount));
    for (qsizetype k = 0; k < keyCount; ++k) {
        const QVector<qint64> column = orderKeyOf(lines.rows, indexOf(orderNames[k].trimmed()));
        for (qsizetype i = 0; i < column.size(); ++i)
            keys[size_t(i * keyCount + k)] = column[i];
    }
    const int debitColumn = indexOf(shape.debit);
    const int creditColumn = indexOf(shape.credit);

    QVector<int> order(lines.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys, keyCount](int a, int b) {
        const qint64* ka = keys.data() + a * keyCount;
        const qint64* kb = keys.data() + b * keyCount;
        return std::lexicographical_compare(ka, ka + keyCount, kb, kb + keyCount);
    });

    // Where each output column comes from: a query column, or one of the four the walk computes.
    enum Computed { Key = -1, Signed = -2, Balance = -3, Marker = -4 };
    QStringList columns = shape.output;
    if (columns.isEmpty()) {
        columns << shape.key << lines.columns << shape.signedBalance << shape.balance << shape.marker;
    }
    QVector<int> source;
    source.reserve(columns.size());
    for (const QString& name : columns) {
        if (name.compare(shape.key, Qt::CaseInsensitive) == 0)
            source << Key;
        else if (name.compare(shape.signedBalance, Qt::CaseInsensitive) == 0)
            source << Signed;
        else if (name.compare(shape.balance, Qt::CaseInsensitive) == 0)
            source << Balance;
        else if (name.compare(shape.marker, Qt::CaseInsensitive) == 0)
            source << Marker;
        else
            source << indexOf(name);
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

    // Sums over ten-thousandths are exact; a null side counts as 0.
    engine::ResultSet out;
    out.columns = columns;
    out.rows.reserve(lines.rowCount());
    const QString debitMarker = balanceMarker(Currency::fromRaw(1));
    const QString creditMarker = balanceMarker(Currency::fromRaw(-1));
    const QString zeroMarker = balanceMarker(Currency());
    // The balance is walked in reading order over the lines' amounts alone; the rows are then made in the
    // order the engine gave the lines, each placed at its position. A year's lines fill tens of megabytes,
    // and visiting them in reading order (scattered over that memory) cost more than the rest of the walk.
    const qsizetype n = lines.rowCount();
    std::vector<qint64> balances(static_cast<size_t>(n));
    std::vector<int> positions(static_cast<size_t>(n));
    {
        std::vector<qint64> amounts(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i)
            amounts[size_t(i)] =
                integerOf(lines.rows[i][debitColumn]) - integerOf(lines.rows[i][creditColumn]);
        qint64 running = opening.balance().raw();
        for (qsizetype p = 0; p < n; ++p) {
            const int at = order[p];
            running += amounts[size_t(at)];
            balances[size_t(at)] = running;
            positions[size_t(at)] = int(p);
        }
    }
    const QVariant debitMarkerValue(debitMarker);
    const QVariant creditMarkerValue(creditMarker);
    const QVariant zeroMarkerValue(zeroMarker);
    const qsizetype width = source.size();
    out.rows.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
        engine::Row& line = lines.rows[i];
        const qint64 running = balances[size_t(i)];
        const int position = positions[size_t(i)];
        engine::Row row(width);
        QVariant* cell = row.data();
        for (qsizetype c = 0; c < width; ++c) {
            const int s = source[c];
            switch (s) {
            case Key:
                cell[c] = QVariant(qint64(position) + 1);
                break;
            case Signed:
                cell[c] = QVariant(running);
                break;
            case Balance:
                cell[c] = QVariant(running < 0 ? -running : running);
                break;
            case Marker:
                cell[c] =
                    running > 0 ? debitMarkerValue : (running == 0 ? zeroMarkerValue : creditMarkerValue);
                break;
            default:
                // Each line is read once: its values move to the output, none is copied.
                if (movable[s])
                    cell[c] = std::move(line[s]);
                else
                    cell[c] = line[s];
                break;
            }
        }
        out.rows[position] = std::move(row);
        line = engine::Row();
    }
    return out;
}

} // namespace server::finreports
