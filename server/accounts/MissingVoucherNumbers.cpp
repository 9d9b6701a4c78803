/*
 * Lists the voucher numbers left unused below the highest one in HeadS. The query finds the gaps,
 * the function spells out the numbers inside them, and the procedure returns one number per row
 * under the default limit.
 */
#include "MissingVoucherNumbers.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

QVector<qint64> missingVoucherNumbers(engine::Connection& c, int limit)
{
    // Each gap is one row: the number before it and the number after it (0 stands before the first).
    const engine::ResultSet gaps = c.query(uR"sql(
            SELECT PrevNum, M_Num FROM (SELECT M_Num, COALESCE(LAG(M_Num) OVER (ORDER BY M_Num), 0) AS PrevNum
            FROM HeadS WHERE M_Num > 0) n WHERE M_Num - PrevNum > 1 ORDER BY M_Num)sql"_s);
    QVector<qint64> missing;
    // Both loops test the limit, so even a single huge gap stops once the list is full.
    for (int r = 0; r < gaps.rowCount() && missing.size() < limit; ++r) {
        // Vouchers 1, 2 and 5 give the row (2, 5): from is 3, to is 5, and 3 and 4 are listed.
        const qint64 from = gaps.value(r, u"PrevNum"_s).toLongLong() + 1;
        const qint64 to = gaps.value(r, u"M_Num"_s).toLongLong();
        for (qint64 n = from; n < to && missing.size() < limit; ++n)
            missing << n;
    }
    return missing;
}

void registerFindMissSanad()
{
    engine::procedures().add(u"FindMissSanad"_s, [](engine::ProcedureContext& ctx) {
        engine::ResultSet rows;
        rows.columns = {u"tid"_s};
        for (qint64 n : missingVoucherNumbers(ctx.db))
            rows.rows.append({QVariant(n)});
        ctx.addResultSet(std::move(rows));
        return 0;
    });
}

} // namespace server::accounts
