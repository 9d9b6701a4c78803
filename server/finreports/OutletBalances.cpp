/*
 * Answers account balances at a date from the trial balance sums of levels 3 and 4, keeping
 * accounts that have no children and a balance other than zero. The procedure hands back one
 * result set and returns 0. A Kind other than A gets the same columns with no rows.
 */
#include "OutletBalances.h"

#include "TrialBalance.h"

#include "server/engine/ProcedureArgs.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

int CalcOzAccMandeh(engine::ProcedureContext& ctx)
{
    engine::ResultSet out;
    out.columns = {u"obj_Kind"_s, u"Obj_Acc"_s, u"Obj_Name"_s, u"ObjMBandeh"_s};
    if (engine::args::text(ctx, u"Kind"_s).trimmed().toUpper() != u"A"_s) {
        ctx.addResultSet(std::move(out));
        return 0;
    }
    TrialBalanceChoice choice;
    choice.from = QDate(1, 1, 1); // everything up to the date is the balance; nothing is an opening
    choice.to = trialBalanceDateParam(ctx, u"MDate"_s, QDate::currentDate());
    QSet<QString> postable;
    // Keeps parents out: a level 3 account and its level 4 children would otherwise both be
    // listed.
    for (const engine::Row& row :
         ctx.db
             .query(uR"sql(SELECT Acc_Code FROM Accounting_Code WHERE Acc_Level >= 3 AND Has_Child = 0)sql"_s)
             .rows)
        postable.insert(row[0].toString());
    QList<engine::Row> rows;
    for (int level : {3, 4}) {
        for (const engine::Row& row : trialBalanceSums(ctx.db, choice, level).rows) {
            const QString code = row[0].toString();
            if (!postable.contains(code))
                continue;
            // Both debit columns less both credit columns: 500 + 200 - 100 - 50 gives 550, and a
            // credit balance comes out negative.
            const Currency balance =
                Currency::fromRaw(row[2].toLongLong()) + Currency::fromRaw(row[4].toLongLong()) -
                Currency::fromRaw(row[3].toLongLong()) - Currency::fromRaw(row[5].toLongLong());
            if (balance.isZero())
                continue;
            rows << engine::Row{u"A"_s, code, row[1].toString().trimmed(), balance.raw()};
        }
    }
    // The loop adds level 3 before level 4, so this sort is what merges them into one code order.
    std::sort(rows.begin(), rows.end(),
              [](const engine::Row& a, const engine::Row& b) { return a[1].toString() < b[1].toString(); });
    out.rows = QVector<engine::Row>(rows.begin(), rows.end());
    ctx.addResultSet(std::move(out));
    return 0;
}

} // namespace

void registerOutletBalances()
{
    // Called as Outlet.CalcOzAccMandeh: the registry drops the schema.
    engine::procedures().add(u"CalcOzAccMandeh"_s, CalcOzAccMandeh);
}

} // namespace server::finreports
