#pragma once

#include "ProcedureRegistry.h"
#include "core/base/Currency.h"

#include <algorithm>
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
