/*
 * Answers two trial-balance procedures from one shared calculation, trialBalanceSums, whose rows
 * hold an account's code and name followed by four raw money sums: debit and credit before the
 * range, then debit and credit inside it. usp_TarazJari folds the four into two sides and totals
 * them, while usp_RepTarazS keeps them and appends the closing sides. Both check the level before
 * asking for sums, so a level outside their range still gives a result set with its columns and no
 * rows.
 */
#include "CurrentTrialBalance.h"

#include "server/engine/ProcedureArgs.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// Sums travel as raw integers in the rows and become Currency only for arithmetic, so nothing
// passes through floating point. The column must be one of the sums, 2 to 5; 0 and 1 are the code
// and the name.
Currency currentMoney(const engine::Row& row, int column)
{
    return Currency::fromRaw(row.value(column).toLongLong());
}

// Every dated header: the books to date have no range, so the whole calendar the dates can hold is the
// turnover (four-digit years keep the text comparison of the dates sound).
TrialBalanceChoice wholeBooksChoice()
{
    TrialBalanceChoice choice;
    choice.from = QDate(1, 1, 1);
    choice.to = QDate(9998, 12, 30);
    return choice;
}

int usp_TarazJari(engine::ProcedureContext& ctx)
{
    const QString code = engine::args::text(ctx, u"Acc_Code"_s);
    TrialBalanceChoice choice = wholeBooksChoice();
    choice.withClosingVoucher = engine::args::flag(ctx, u"WithCloseVoucher"_s) == 1;
    choice.sanadKind = ctx.param(u"S_Type"_s).toInt();
    choice.vouchers = chosenVoucherKeys(ctx.table(u"SanadNums"_s));
    const bool onlyWithBalance = ctx.param(u"RepKind"_s).toInt() == 1;

    // Level 0 lies outside the accepted 2 to 4, so it serves as "nothing to list".
    int level = 0;
    if (code.isEmpty()) {
        const QVariant rowLevel = engine::args::optionalInt(ctx, u"RowLevel"_s);
        level = rowLevel.isNull() ? 2 : rowLevel.toInt();
    } else {
        // The children of a code sit one level below it: a level 2 code lists level 3. A level 4
        // code gives 5 and an unknown code gives 0, and both end with no rows.
        const QVariant own = ctx.db.scalar(
            uR"sql(SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, code}});
        level = own.isNull() ? 0 : own.toInt() + 1;
    }

    engine::ResultSet out;
    out.columns = {u"Acc_Code"_s, u"Acc_Name"_s, u"Bedeh"_s, u"Bestan"_s};
    Currency debitSum, creditSum;
    if (level >= 2 && level <= 4) {
        const engine::ResultSet sums = trialBalanceSums(ctx.db, choice, level, code);
        out.rows.reserve(sums.rowCount());
        for (const auto& row : sums.rows) {
            const Currency debit = currentMoney(row, 2) + currentMoney(row, 4);
            const Currency credit = currentMoney(row, 3) + currentMoney(row, 5);
            // The skip comes before the totals are added, so they cover just the rows answered. An
            // account with 500 on each side is left out when RepKind is 1.
            if (onlyWithBalance && debit == credit)
                continue;
            debitSum += debit;
            creditSum += credit;
            out.rows << engine::Row{row[0], row[1], debit.raw(), credit.raw()};
        }
    }
    ctx.setOutput(u"Sum_Bedeh"_s, debitSum.raw());
    ctx.setOutput(u"Sum_Bestan"_s, creditSum.raw());
    ctx.addResultSet(std::move(out));
    return 0;
}

int usp_RepTarazS(engine::ProcedureContext& ctx)
{
    const TrialBalanceChoice choice = levelTrialChoiceOf(ctx);
    const int level = ctx.param(u"Level"_s).toInt();

    engine::ResultSet out;
    out.columns = {u"Acc_Code"_s, u"AccName"_s,  u"G_Bedeh"_s, u"G_Bestan"_s,
                   u"D_Bedeh"_s,  u"D_Bestan"_s, u"M_Bedeh"_s, u"M_Bestan"_s};
    // Level 1 is accepted here, unlike in usp_TarazJari, which starts at 2.
    if (level >= 1 && level <= 4) {
        const engine::ResultSet sums = trialBalanceSums(ctx.db, choice, level);
        out.rows.reserve(sums.rowCount());
        for (const auto& row : sums.rows) {
            const ClosingSides closing = closingSides(currentMoney(row, 2), currentMoney(row, 3),
                                                      currentMoney(row, 4), currentMoney(row, 5));
            // The copy keeps the six columns in place, and the two closing values land in M_Bedeh
            // and M_Bestan, so the append order must follow out.columns.
            engine::Row shown = row;
            shown << closing.debit.raw() << closing.credit.raw();
            out.rows << std::move(shown);
        }
    }
    ctx.addResultSet(std::move(out));
    return 0;
}

} // namespace

void registerCurrentTrialBalance()
{
    engine::procedures().add(u"usp_TarazJari"_s, usp_TarazJari);
    engine::procedures().add(u"usp_RepTarazS"_s, usp_RepTarazS);
}

} // namespace server::finreports
