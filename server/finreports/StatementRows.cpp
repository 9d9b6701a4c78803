#include "StatementRows.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <stdexcept>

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

// One column of the reading order, read once into a typed array: sorting a year's lines through
// QVariant comparisons, or in the engine's sorter, costs several times the query itself.
struct SortKey {
    enum class Kind { Integer, Real, Text } kind = Kind::Integer;
    QVector<bool> isNull;
    QVector<qint64> integers;
    QVector<double> reals;
    QVector<QString> texts;

    // Nulls first, as SQLite orders them ascending.
    int compare(int a, int b) const
    {
        if (isNull[a] != isNull[b])
            return isNull[a] ? -1 : 1;
        if (isNull[a])
            return 0;
        switch (kind) {
        case Kind::Integer:
            return integers[a] < integers[b] ? -1 : (integers[a] > integers[b] ? 1 : 0);
        case Kind::Real:
            return reals[a] < reals[b] ? -1 : (reals[a] > reals[b] ? 1 : 0);
        case Kind::Text:
            return texts[a].compare(texts[b]);
        }
        return 0;
    }
};

SortKey::Kind kindOf(const QVector<engine::Row>& rows, int column)
{
    for (const engine::Row& row : rows) {
        const QVariant& v = row[column];
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return SortKey::Kind::Integer;
        case QMetaType::Double:
            return SortKey::Kind::Real;
        default:
            return SortKey::Kind::Text;
        }
    }
    return SortKey::Kind::Integer;
}

SortKey sortKeyOf(const QVector<engine::Row>& rows, int column)
{
    SortKey k;
    k.kind = kindOf(rows, column);
    const qsizetype n = rows.size();
    k.isNull.resize(n);
    switch (k.kind) {
    case SortKey::Kind::Integer:
        k.integers.resize(n);
        break;
    case SortKey::Kind::Real:
        k.reals.resize(n);
        break;
    case SortKey::Kind::Text:
        k.texts.resize(n);
        break;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant& v = rows[i][column];
        k.isNull[i] = v.isNull();
        if (v.isNull())
            continue;
        switch (k.kind) {
        case SortKey::Kind::Integer:
            if (v.typeId() == QMetaType::QDateTime)
                k.integers[i] = v.toDateTime().toMSecsSinceEpoch();
            else if (v.typeId() == QMetaType::QDate)
                k.integers[i] = v.toDate().toJulianDay();
            else
                k.integers[i] = v.toLongLong();
            break;
        case SortKey::Kind::Real:
            k.reals[i] = v.toDouble();
            break;
        case SortKey::Kind::Text:
            k.texts[i] = v.toString();
            break;
        }
    }
    return k;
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
    QVector<SortKey> keys;
    for (const QString& name : shape.order.split(u',', Qt::SkipEmptyParts))
        keys << sortKeyOf(lines.rows, indexOf(name.trimmed()));
    const int debitColumn = indexOf(shape.debit);
    const int creditColumn = indexOf(shape.credit);

    QVector<int> order(lines.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        for (const SortKey& k : keys)
            if (const int c = k.compare(a, b); c != 0)
                return c < 0;
        return false;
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

    // Sums over ten-thousandths are exact; a null side counts as 0.
    engine::ResultSet out;
    out.columns = columns;
    out.rows.reserve(lines.rowCount());
    const QString debitMarker = balanceMarker(Currency::fromRaw(1));
    const QString creditMarker = balanceMarker(Currency::fromRaw(-1));
    const QString zeroMarker = balanceMarker(Currency());
    qint64 running = opening.balance().raw();
    qint64 rid = 0;
    for (const int at : std::as_const(order)) {
        const engine::Row& line = lines.rows[at];
        running += line[debitColumn].toLongLong() - line[creditColumn].toLongLong();
        ++rid;
        engine::Row row;
        row.reserve(source.size());
        for (const int s : std::as_const(source)) {
            switch (s) {
            case Key:
                row << QVariant(rid);
                break;
            case Signed:
                row << QVariant(running);
                break;
            case Balance:
                row << QVariant(running < 0 ? -running : running);
                break;
            case Marker:
                row << QVariant(running > 0 ? debitMarker : (running == 0 ? zeroMarker : creditMarker));
                break;
            default:
                row << line[s];
                break;
            }
        }
        out.rows << std::move(row);
    }
    return out;
}

} // namespace server::finreports
