/*
 * Lets a procedure work on one party or thousands with the same code. The codes are gathered from
 * the parameters into one clean list, then handed to the caller's statement in chunks, with the
 * row counts summed.
 */
#include "PartyCodeLists.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{
// Well under the bound-parameter limits of both engines, so that 20,000 parties are 40 statements.
constexpr int kPartyCodeChunk = 500;
} // namespace

QStringList partyCodesOf(const engine::ProcedureContext& ctx)
{
    QStringList codes;
    // The set answers whether a code was seen, and the list keeps the order of arrival; " 12" and
    // "12" count as one code after trimming.
    QSet<QString> seen;
    const auto take = [&](const QString& raw) {
        const QString code = raw.trimmed();
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    };
    if (ctx.hasParam(u"Guy_Code"_s))
        take(ctx.param(u"Guy_Code"_s).toString());
    const engine::ResultSet list = ctx.table(u"Guys"_s);
    const int column = list.columnIndex(u"Guy_Code"_s);
    if (column >= 0)
        for (const auto& row : list.rows)
            take(row.value(column).toString());
    return codes;
}

qint64
forPartyCodeChunks(const QStringList& codes,
                   const std::function<qint64(const QString& inList, engine::Params params)>& statement)
{
    qint64 total = 0;
    // 1,200 codes give three statements of 500, 500 and 200; no codes give none and a total of 0.
    for (qsizetype from = 0; from < codes.size(); from += kPartyCodeChunk) {
        QStringList names;
        engine::Params params;
        for (qsizetype i = from; i < std::min<qsizetype>(codes.size(), from + kPartyCodeChunk); ++i) {
            // Names start again at C0 in each chunk, so the caller's own parameters must not be
            // named C with a number.
            const QString name = u"C%1"_s.arg(i - from);
            names << u":"_s + name;
            params.insert(name, codes[i]);
        }
        total += statement(u" IN ("_s + names.join(u", "_s) + u")"_s, params);
    }
    return total;
}

} // namespace server::parties
