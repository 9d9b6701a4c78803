/*
 * Carries a statement from the lines its query read to the reply. The split takes one pass over
 * the lines, its kept rows and opening feed the walk, and the walked rows go out with the opening
 * and totals. Nothing is stored between the calls, so the caller hands each result on.
 */
#include "StatementFamily.h"

#include "LedgerBooks.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

// Each part starts with AND, so the text must follow an existing condition; with no search it is
// empty and params stays untouched.
QString statementSearchCondition(const QString& text, Currency price, engine::Params& params)
{
    QString condition;
    if (!text.isEmpty()) {
        condition += u" AND lower(S.NOTE) LIKE lower(:SearchPattern) ESCAPE '!'"_s;
        params.insert(u"SearchPattern"_s, containsPattern(text));
    }
    if (!price.isZero()) {
        condition += u" AND (S.BEDEH = :SearchPrice OR S.BESTAN = :SearchPrice)"_s;
        params.insert(u"SearchPrice"_s, price.raw());
    }
    return condition;
}

// Say 500 debit and a closing voucher's 500 credit precede the start, and 200 debit follows it:
// the opening is 500 and 500, the totals 700 and 0.
SplitStatement splitStatementLines(engine::ResultSet read, const QString& closingColumn)
{
    const int debit = read.columnIndex(u"Bedeh"_s);
    const int credit = read.columnIndex(u"Bestan"_s);
    const int inRange = read.columnIndex(u"InRange"_s);
    // An index of -1 turns the closing test off, so every line counts as ordinary.
    const int closing = closingColumn.isEmpty() ? -1 : read.columnIndex(closingColumn);
    const int kept = read.columnIndex(u"Kept"_s);
    qint64 openingDebit = 0, openingCredit = 0, totalDebit = 0, totalCredit = 0;
    SplitStatement split;
    split.kept.columns = read.columns;
    split.kept.rows.reserve(read.rowCount());
    for (engine::Row& row : read.rows) {
        const qint64 d = row[debit].toLongLong();
        const qint64 c = row[credit].toLongLong();
        const bool closingVoucher = closing >= 0 && row[closing].toInt() != 0;
        if (!closingVoucher) {
            totalDebit += d;
            totalCredit += c;
        }
        if (row[inRange].toInt() == 0) {
            openingDebit += d;
            openingCredit += c;
        } else if (!closingVoucher && row[kept].toInt() != 0) {
            // A line in range that fails the choices is dropped only here, after it was added to
            // the totals, so a search leaves them unchanged.
            split.kept.rows << std::move(row);
        }
    }
    split.opening = {Currency::fromRaw(openingDebit), Currency::fromRaw(openingCredit)};
    split.totals = {Currency::fromRaw(totalDebit), Currency::fromRaw(totalCredit)};
    return split;
}

engine::ResultSet walkPartyStatement(engine::ResultSet lines, const QStringList& output,
                                     const OpeningTotals& opening, const QString& order)
{
    StatementShape shape;
    shape.debit = u"Bedeh"_s;
    shape.credit = u"Bestan"_s;
    shape.marker = u"Tashkis"_s;
    shape.order = order;
    shape.output = output;
    return walkStatement(std::move(lines), shape, opening);
}

void answerStatement(engine::ProcedureContext& ctx, engine::ResultSet rows, const OpeningTotals& opening,
                     const OpeningTotals& totals)
{
    ctx.addResultSet(std::move(rows));
    engine::ResultSet sums;
    sums.columns = {u"M_Bedeh"_s, u"M_Bestan"_s, u"S_Bedeh"_s, u"S_Bestan"_s};
    sums.rows << engine::Row{opening.debit.raw(), opening.credit.raw(), totals.debit.raw(),
                             totals.credit.raw()};
    // The outputs carry Currency values while the result set holds raw integers; this loop reads
    // sums, so it must run before sums is moved away.
    for (int i = 0; i < sums.columns.size(); ++i)
        ctx.setOutput(sums.columns[i], QVariant::fromValue(Currency::fromRaw(sums.rows[0][i].toLongLong())));
    ctx.addResultSet(std::move(sums));
}

} // namespace server::finreports
