#include "StatementRows.h"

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
    // both engines (PostgreSQL's numeric sum is cast back).
    const QString window = u"OVER (ORDER BY "_s + shape.order + u" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)"_s;
    const QString sql = u"WITH StatementLines AS ("_s + linesSql + uR"sql(),
        StatementWalk AS (
            SELECT ROW_NUMBER() )sql"_s + window + u" AS "_s + shape.key + uR"sql(, StatementLines.*,
                CAST(:StatementOpening + SUM(COALESCE()sql"_s + shape.debit + u", 0) - COALESCE("_s + shape.credit +
                      u", 0)) "_s + window + u" AS BIGINT) AS "_s + shape.signedBalance + uR"sql(
            FROM StatementLines)
        SELECT StatementWalk.*,
            CASE WHEN )sql"_s + shape.signedBalance + u" < 0 THEN -"_s + shape.signedBalance + u" ELSE "_s +
                      shape.signedBalance + u" END AS "_s + shape.balance + uR"sql(,
            CASE WHEN )sql"_s + shape.signedBalance + uR"sql( > 0 THEN 'بد' WHEN )sql"_s + shape.signedBalance +
                      uR"sql( = 0 THEN '-' ELSE 'بس' END AS )sql"_s + shape.marker + uR"sql(
        FROM StatementWalk ORDER BY )sql"_s + shape.key;
    engine::Params bound = params;
    bound.insert(u"StatementOpening"_s, opening.balance().raw());
    return db.query(sql, bound);
}

} // namespace server::finreports
