#pragma once

// The one core of every trial balance: the voucher headers chosen first (range, state, kind, closing
// voucher, an optional list of vouchers), their lines summed per posted account in one pass that splits
// the sums before the range from those inside it, then rolled up to the requested level by the level
// lengths. Whole months come from the turnover summary where it serves (see TurnoverSummary).

#include "base/Currency.h"
#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>
#include <QVector>

namespace server::finreports
{

// Which vouchers a trial balance counts.
struct TrialBalanceChoice {
    QDate from; // the range's first day; lines before it are the opening sums
    QDate to;   // its last day; later lines are not read
    enum State { AllVouchers = 0, FinalisedVouchers = 1, BalancedVouchers = 2 } state = AllVouchers;
    bool withClosingVoucher = true;
    int sanadKind = 1;        // 1 the main vouchers (HeadS/Sanad), any other the grade-2 ones
    QVector<qint64> vouchers; // voucher keys (A_Num); empty: every voucher the other choices allow
    bool withOpening = true;  // false: the sums before the range come back 0
};

// The accounts of `level` (1..4) whose code starts with `under` (empty: every one), in code order, as
// Acc_Code, AccName, G_Bedeh, G_Bestan (before the range), D_Bedeh, D_Bestan (inside it), money as
// ten-thousandths. An account without lines has zero sums. A line counts at a level only through the
// account of that level its code starts with, so lines posted above the level do not reach it.
engine::ResultSet trialBalanceSums(engine::Connection& db, const TrialBalanceChoice& choice, int level,
                                   const QString& under = {});

// How a range holding every dated header is read: the engine's sizes choose (the turnover summary where
// it is much smaller than the lines, else the lines' own index); the other two are for tests that hold
// one reading to the other.
enum class TrialBalanceReading { BySize, Lines, Summary };
void setTrialBalanceReading(TrialBalanceReading reading);

// The closing sides of a row: the net of its debits less its credits on the side it falls, the other 0.
struct ClosingSides {
    Currency debit;
    Currency credit;
};
ClosingSides closingSides(Currency openingDebit, Currency openingCredit, Currency debit, Currency credit);

// The code's parent by `Parent_len` of the level whose `Lvl_Len` is the code's length; empty when no
// level has that length (or its parent length is 0).
QString parentAccountCode(engine::Connection& db, const QString& code);

// A date parameter as the forms send it (a date, a date-time or a text of either calendar form), or
// `fallback` when it holds none.
QDate trialBalanceDateParam(const engine::ProcedureContext& ctx, const QString& name, const QDate& fallback);
// The voucher keys of a `SanadNums` table (column NuSanad); none when it has no such column.
QVector<qint64> chosenVoucherKeys(const engine::ResultSet& table);
// The choice of a level trial balance's call: AzDate, TaDate, S_Kind (1 finalised, 2 balanced, else all),
// WithCloseVoucher, S_Type, SanadNums.
TrialBalanceChoice levelTrialChoiceOf(const engine::ProcedureContext& ctx);

// usp_TarazDovre;1, usp_RepTarazF and the covering indexes they read through.
void registerTrialBalance();

} // namespace server::finreports
