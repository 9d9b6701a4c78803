#pragma once

// Every statement-like report (ledger books, account book, party, personnel and cashier statements,
// treasury turnovers) reads its lines in reading order with the running balance beside each line. One
// routine wraps a report's lines query and adds that balance in the same statement, from the opening
// totals of the same call: a window sum over the exact ten-thousandths, so no row-by-row walk and no
// floating point.

#include "core/base/Currency.h"
#include "server/engine/Connection.h"

#include <QString>

namespace server::finreports
{

// "بد" for a debit balance, "بس" for a credit one, "-" for zero: the marker follows the sign only, so a
// balance of 0.0001 is a debit.
QString balanceMarker(Currency signedBalance);
// Under a closing balance: "بدهکار", "بستانکار", "صفر".
QString closingBalanceText(Currency signedBalance);
// Beside an opening balance: "بدهکار", "بستانکار", "ندارد" when there is none.
QString openingBalanceText(Currency signedBalance);

struct OpeningTotals {
    Currency debit;
    Currency credit;
    // Signed: debit positive, credit negative.
    Currency balance() const { return debit - credit; }
};

// How a lines query is read. Every name is the program's own text, never the user's.
struct StatementShape {
    QString debit = QStringLiteral("S_Bedeh");
    QString credit = QStringLiteral("S_Bestan");
    // The reading order over the query's columns; it must order every row (end with a unique column),
    // since the keys and the balance follow it.
    QString order;
    QString key = QStringLiteral("RID");       // 1, 2, ... in reading order
    QString balance = QStringLiteral("Mandeh"); // the absolute running balance after the line
    QString marker = QStringLiteral("Tash");    // balanceMarker of it
    // The signed running balance, for reports that go on computing with it.
    QString signedBalance = QStringLiteral("SignedBalance");
    // The result's columns in order, by name (the lines' own and the four above); empty: the key, the
    // lines' columns, the signed balance, the balance and the marker.
    QStringList columns;
};

// The rows of `linesSql` (bound with `params`) in reading order, each with the key first, then its own
// columns, then the signed balance, the balance and the marker (or the shape's columns). Money columns come
// as ten-thousandths (qint64). An empty result is an empty set: the opening stands alone.
engine::ResultSet statementRows(engine::Connection& db, const QString& linesSql, const engine::Params& params,
                                const StatementShape& shape, const OpeningTotals& opening);

} // namespace server::finreports
