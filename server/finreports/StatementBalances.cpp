/*
 * Computes the balance of each layout line of a financial statement from the trial balance's sums,
 * then totals the lines by item. The procedure checks the kind and reads the choices;
 * statementLineBalances reads the layout, fetches the sums for the levels found there and gives
 * each line its signed balance. The trimmed item code ties the lines to their headings, and all
 * sums live in local variables of the call.
 */
#include "StatementBalances.h"

#include "TrialBalance.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

Currency statementSumAt(const engine::Row& row, int column)
{
    return Currency::fromRaw(row.value(column).toLongLong());
}

int usp_Calc_Rpt_Bill(engine::ProcedureContext& ctx)
{
    const QString kind = engine::args::text(ctx, u"RepKind"_s).toUpper();
    // The kind is upper-cased first, so 't' passes as 'T'; any other kind returns before a query
    // runs and without a result set.
    if (kind != u"T" && kind != u"S")
        return StatementBalanceKindUnknown;
    // The fallback for AzDate is an invalid date, which statementLineBalances takes as "no start"
    // and answers with the opening included.
    const QDate from = trialBalanceDateParam(ctx, u"AzDate"_s, QDate());
    const QDate to = trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    const int sanadKind = ctx.param(u"S_Type"_s).isNull() ? 1 : ctx.param(u"S_Type"_s).toInt();
    const QVector<StatementLineBalance> lines = statementLineBalances(ctx.db, kind, from, to, sanadKind);

    engine::ResultSet shown;
    shown.columns = {u"Item_PCode"_s, u"Item_Code"_s,   u"Acc_Code"_s,
                     u"Item_Name"_s,  u"Kind_Mandeh"_s, u"Calc_Mandeh"_s};
    QHash<QString, Currency> sums;
    for (const StatementLineBalance& l : lines) {
        shown.rows << engine::Row{l.item, l.itemCode, l.code, l.name, l.credit ? 1 : 0, l.balance.raw()};
        // Lines of an item that is not visible are summed as well; the totals below just never
        // look them up.
        sums[l.item] += l.balance;
    }
    ctx.addResultSet(std::move(shown));

    const engine::ResultSet items = ctx.db.query(uR"sql(
        SELECT RepKind, Item_PCode, Item_Name, Mandeh_Kind FROM Rpt_Bill_H
        WHERE RepKind = :Kind AND visible = 1 ORDER BY Item_PCode)sql"_s,
                                                 {{u"Kind"_s, kind}});
    engine::ResultSet totals;
    totals.columns = {u"RepKind"_s, u"Item_PCode"_s, u"Item_Name"_s, u"Mandeh_Kind"_s, u"Sum_Mandeh"_s};
    for (const auto& row : items.rows) {
        const QString item = row.value(1).toString().trimmed();
        // An item without lines has no entry in sums and gets a zero total, so its row still
        // appears.
        totals.rows << engine::Row{kind, item, row.value(2).toString().trimmed(),
                                   row.value(3).toBool() ? 1 : 0, sums.value(item).raw()};
    }
    ctx.addResultSet(std::move(totals));
    return StatementBalancesComputed;
}

} // namespace

QVector<StatementLineBalance> statementLineBalances(engine::Connection& db, const QString& kind,
                                                    const QDate& from, const QDate& to, int sanadKind)
{
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT Item_PCode, Item_Code, Acc_Code, Item_Name, Kind_Mandeh FROM Rpt_Bill_D
        WHERE Rep_Kind = :Kind ORDER BY Item_PCode, Sort_Nu, Item_Code)sql"_s,
                                            {{u"Kind"_s, kind}});
    QVector<StatementLineBalance> lines;
    lines.reserve(rows.rowCount());
    const accounts::LevelLengths lengths = accounts::readLevelLengths(db);
    QSet<int> levels;
    for (const auto& row : rows.rows) {
        StatementLineBalance l;
        l.item = row.value(0).toString().trimmed();
        l.itemCode = row.value(1).toLongLong();
        l.code = row.value(2).toString().trimmed();
        l.name = row.value(3).toString().trimmed();
        l.credit = row.value(4).toBool();
        levels.insert(accounts::codeLevel(lengths, l.code));
        lines << l;
    }

    // One pass of the trial balances' core per level the lines stand at: a level-2 line takes every line
    // posted under it.
    TrialBalanceChoice choice;
    choice.from = from.isValid() ? from : QDate(1970, 1, 1);
    choice.to = to;
    choice.sanadKind = sanadKind;
    // Without a start day the opening has to be asked for; with one it must stay out, or the
    // period's turnover would carry earlier amounts.
    choice.withOpening = !from.isValid();
    QHash<QString, Currency> net; // debit less credit
    for (int level : levels) {
        // Lines at a level outside 1 to 4 get no entry in net and so end with a zero balance.
        if (level < 1 || level > 4)
            continue;
        // With 700 and 300 in columns 2 and 4, and 200 and 100 in columns 3 and 5, the net is 700;
        // a credit line then shows -700.
        for (const auto& row : trialBalanceSums(db, choice, level).rows)
            net.insert(row.value(0).toString().trimmed(), statementSumAt(row, 2) + statementSumAt(row, 4) -
                                                              statementSumAt(row, 3) -
                                                              statementSumAt(row, 5));
    }
    // Lines are matched by account code, so two lines with the same code each take its full net.
    for (StatementLineBalance& l : lines) {
        const Currency n = net.value(l.code);
        l.balance = l.credit ? -n : n;
    }
    return lines;
}

void registerStatementBalances()
{
    engine::procedures().add(u"usp_Calc_Rpt_Bill"_s, usp_Calc_Rpt_Bill);
}

} // namespace server::finreports
