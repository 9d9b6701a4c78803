#include "StatementRows.h"

#include <algorithm>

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

engine::ResultSet statementRows(engine::Connection& db, const QString& linesSql, const engine::Params& params,
                                const StatementShape& shape, const OpeningTotals& opening)
{
    Q_ASSERT(!shape.order.isEmpty());
    // The opening enters as a bound integer of ten-thousandths; the window sum over integers is exact on
    // both engines (PostgreSQL's numeric sum is cast back). Both windows are one, so one sort serves them.
    const QString balance = u"CASE WHEN "_s + shape.signedBalance + u" < 0 THEN -"_s + shape.signedBalance +
                            u" ELSE "_s + shape.signedBalance + u" END"_s;
    const QString marker = u"CASE WHEN "_s + shape.signedBalance + uR"sql( > 0 THEN 'بد' WHEN )sql"_s +
                           shape.signedBalance + uR"sql( = 0 THEN '-' ELSE 'بس' END)sql"_s;
    QString select;
    if (shape.columns.isEmpty()) {
        select = u"StatementWalk.*, "_s + balance + u" AS "_s + shape.balance + u", "_s + marker + u" AS "_s +
                 shape.marker;
    } else {
        QStringList parts;
        for (const QString& c : shape.columns) {
            if (c == shape.balance)
                parts << balance + u" AS "_s + c;
            else if (c == shape.marker)
                parts << marker + u" AS "_s + c;
            else
                parts << u"StatementWalk."_s + c;
        }
        select = parts.join(u", "_s);
    }
    // No ORDER BY of its own: the window's sort gives the rows in reading order, and a second sort of the
    // whole result doubled a long book's time. The order is checked below.
    const QString sql = u"WITH StatementLines AS ("_s + linesSql + uR"sql(),
        StatementWalk AS (
            SELECT ROW_NUMBER() OVER StatementOrder AS )sql"_s +
                        shape.key + uR"sql(, StatementLines.*,
                CAST(:StatementOpening + SUM(COALESCE()sql"_s +
                        shape.debit + u", 0) - COALESCE("_s + shape.credit +
                        uR"sql(, 0)) OVER StatementOrder AS BIGINT) AS )sql"_s + shape.signedBalance + uR"sql(
            FROM StatementLines
            WINDOW StatementOrder AS (ORDER BY )sql"_s +
                        shape.order + uR"sql( ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW))
        SELECT )sql"_s + select +
                        u" FROM StatementWalk"_s;
    engine::Params bound = params;
    bound.insert(u"StatementOpening"_s, opening.balance().raw());
    engine::ResultSet rows = db.query(sql, bound);
    // The names as the shape spells them: PostgreSQL answers unquoted names in lower case.
    if (!shape.columns.isEmpty())
        rows.columns = shape.columns;
    // Neither engine promises the order without an ORDER BY; should one answer otherwise, the keys put the
    // rows in reading order here.
    const int key = rows.columnIndex(shape.key);
    bool ordered = true;
    for (qsizetype i = 0; ordered && i < rows.rows.size(); ++i)
        ordered = rows.rows[i].value(key).toLongLong() == i + 1;
    if (!ordered && key >= 0)
        std::sort(rows.rows.begin(), rows.rows.end(), [key](const engine::Row& a, const engine::Row& b) {
            return a.value(key).toLongLong() < b.value(key).toLongLong();
        });
    return rows;
}

} // namespace server::finreports
