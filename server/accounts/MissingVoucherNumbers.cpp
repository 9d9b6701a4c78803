#include "MissingVoucherNumbers.h"

#include "server/engine/ProcedureRegistry.h"

namespace server::accounts {

QVector<qint64> missingVoucherNumbers(engine::Connection& c, int limit)
{
    // Each gap is one row: the number before it and the number after it (0 stands before the first).
    const engine::ResultSet gaps = c.query(QStringLiteral(
        "SELECT PrevNum, M_Num FROM (SELECT M_Num, COALESCE(LAG(M_Num) OVER (ORDER BY M_Num), 0) AS PrevNum "
        "FROM HeadS WHERE M_Num > 0) n WHERE M_Num - PrevNum > 1 ORDER BY M_Num"));
    QVector<qint64> missing;
    for (int r = 0; r < gaps.rowCount() && missing.size() < limit; ++r) {
        const qint64 from = gaps.value(r, QStringLiteral("PrevNum")).toLongLong() + 1;
        const qint64 to = gaps.value(r, QStringLiteral("M_Num")).toLongLong();
        for (qint64 n = from; n < to && missing.size() < limit; ++n)
            missing << n;
    }
    return missing;
}

void registerFindMissSanad()
{
    engine::procedures().add(QStringLiteral("FindMissSanad"), [](engine::ProcedureContext& ctx) {
        engine::ResultSet rows;
        rows.columns = {QStringLiteral("tid")};
        for (qint64 n : missingVoucherNumbers(ctx.db))
            rows.rows.append({QVariant(n)});
        ctx.addResultSet(std::move(rows));
        return 0;
    });
}

} // namespace server::accounts
