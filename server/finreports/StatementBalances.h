#pragma once

// The balances of the financial statements' layout lines, per call: nothing is written back into the
// layout tables, which every user of the year shares, so two users computing at once each get their own.
//
// usp_Calc_Rpt_Bill;1 (RepKind 'T' or 'S', Calc_Kind, AzDate, TaDate, S_Type): two result sets.
// - the lines of the kind's layout, in item and Sort_Nu order: Item_PCode, Item_Code, Acc_Code, Item_Name,
//   Kind_Mandeh, Calc_Mandeh (money, ten-thousandths): the account's balance over the vouchers of the books
//   of S_Type (1 the main ones) dated up to TaDate, on the line's side (credit less debit when Kind_Mandeh
//   is 1, else debit less credit). With AzDate, only the turnover from that day on (the profit-and-loss
//   statement of a period); without it, everything up to TaDate (the balance sheet). Every voucher state
//   counts, the temporary-account closing voucher included. Calc_Kind is accepted and not read.
// - the kind's visible items: RepKind, Item_PCode, Item_Name, Mandeh_Kind, Sum_Mandeh (the sum of its lines).
// RETURN_VALUE 0, or -1 for a kind that is neither.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QDate>

namespace server::finreports
{

enum StatementBalanceResult { StatementBalancesComputed = 0, StatementBalanceKindUnknown = -1 };

struct StatementLineBalance {
    QString item;
    qint64 itemCode = 0;
    QString code;
    QString name;
    bool credit = false;
    Currency balance;
};

// The lines of a kind's layout with their balances (see above); `from` invalid: everything up to `to`.
QVector<StatementLineBalance> statementLineBalances(engine::Connection& db, const QString& kind,
                                                    const QDate& from, const QDate& to, int sanadKind);

void registerStatementBalances();

} // namespace server::finreports
