#pragma once

#include "ProcedureRegistry.h"
#include "base/Currency.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

// How procedures read their parameters: texts trimmed, empty optional texts as NULL, money as `Currency`
// (or its ten-thousandths), flags as 0/1.
namespace engine::args
{

// The first column of a COUNT(*) statement.
inline qint64 countRows(engine::Connection& db, const QString& sql, const engine::Params& p)
{
    return db.scalar(sql, p).toLongLong();
}

inline QString text(const engine::ProcedureContext& ctx, const QString& name)
{
    return ctx.param(name).toString().trimmed();
}

// A text trimmed, or a NULL of text type when it is NULL or blank.
inline QVariant textOrNull(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return v.isNull() || t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

inline QVariant optionalText(const engine::ProcedureContext& ctx, const QString& name)
{
    return textOrNull(ctx.param(name));
}

// Money arrives as a Currency from the program or as its ten-thousandths; a value left out is 0.
inline qint64 moneyOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().raw();
    return v.toLongLong();
}

inline qint64 money(const engine::ProcedureContext& ctx, const QString& name)
{
    return moneyOf(ctx.param(name));
}

// Money as moneyOf reads it, or nothing when the value is no amount that 64 bits hold: a NaN or infinite
// number, one past the range, a text that is not a number. A value left out is 0.
inline std::optional<qint64> checkedMoneyOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return qint64(0);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().raw();
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // 2^63 is the first double past the range.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(v.toULongLong());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return qint64(0);
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        return ok ? checkedMoneyOf(QVariant(d)) : std::nullopt;
    }
    default:
        break;
    }
    const qint64 n = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Money an amount must be: past 64 bits, not a number or infinite refuses the call with `badInput`, the
// procedure's bad-input code, before anything is written.
inline qint64 money(engine::ProcedureContext& ctx, const QString& name, int badInput)
{
    const std::optional<qint64> m = checkedMoneyOf(ctx.param(name));
    if (!m)
        ctx.fail(badInput);
    return *m;
}

// A quantity or measure: a finite number (a value left out is 0); NaN, an infinity or a text that is not
// a number refuses the call with `badInput`.
inline double real(engine::ProcedureContext& ctx, const QString& name, int badInput)
{
    const QVariant v = ctx.param(name);
    if (v.isNull() || !v.isValid() ||
        (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        ctx.fail(badInput);
    return d;
}

// A date and time as the tables keep it ("yyyy-MM-dd HH:mm:ss"), from a date, a date-time or its ISO
// text; NULL when it is left out or blank. A value that is no date ("abc", month 13) refuses the call with
// `badInput` instead of being kept as no date.
inline QVariant dateTime(engine::ProcedureContext& ctx, const QString& name, int badInput)
{
    const QVariant v = ctx.param(name);
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    QDateTime d;
    if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime();
    else if (v.typeId() == QMetaType::QDate)
        d = v.toDate().startOfDay();
    else {
        const QString t = v.toString().trimmed();
        d = QDateTime::fromString(t.left(19), Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!d.isValid())
            d = QDate::fromString(t.left(10), Qt::ISODate).startOfDay();
    }
    if (!d.isValid())
        ctx.fail(badInput);
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Prices and percentages that the screens send as 0 unless above 0.
inline qint64 positiveMoney(const engine::ProcedureContext& ctx, const QString& name)
{
    return std::max<qint64>(money(ctx, name), 0);
}

inline int flag(const engine::ProcedureContext& ctx, const QString& name)
{
    return ctx.param(name).toBool() ? 1 : 0;
}

inline QVariant optionalInt(const engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = ctx.param(name);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return {};
    return v.toLongLong();
}

// A picture and its format: both NULL without a picture; false when the format is not one the tables keep.
inline bool picture(const engine::ProcedureContext& ctx, const QString& bytesName, const QString& typeName,
                    QVariant* bytes, QVariant* type)
{
    const QByteArray data = ctx.param(bytesName).toByteArray();
    if (ctx.param(bytesName).isNull() || data.isEmpty()) {
        *bytes = QVariant();
        *type = QVariant();
        return true;
    }
    const QString t = text(ctx, typeName).toLower();
    if (t != u"jpg" && t != u"png" && t != u"gif" && t != u"bmp")
        return false;
    *bytes = data;
    *type = t;
    return true;
}

// The numbers of the first column's codes that are all digits (other codes are not numbered).
inline std::vector<qint64> numbers(const engine::ResultSet& rows)
{
    std::vector<qint64> out;
    out.reserve(rows.rowCount());
    for (const auto& row : rows.rows) {
        const QString code = row.value(0).toString();
        bool ok = !code.isEmpty() &&
                  std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 n = ok ? code.toLongLong(&ok) : 0;
        if (ok)
            out.push_back(n);
    }
    return out;
}

} // namespace engine::args
