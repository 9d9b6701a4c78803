#pragma once

// The detail accounts of a party and its opening balance. Accounts are made through the chart's own
// procedure (New_Acc_Code) and opening lines through the voucher procedures (N_Sanad_Record,
// D_Sanad_Record), so the chart's and the vouchers' rules hold for parties as for any other writer.

#include "server/engine/Connection.h"

#include <QStringList>

namespace server::parties
{

// The AutoCode headings a party of this kind has an account under, the first being the one documents
// take for it: a buyer the debtors heading, a seller the creditors heading, a colleague both (debtors
// first). An unset heading comes out empty.
QStringList partyHeadings(engine::Connection& db, int kind);

// Who a new party shares accounts with (at most one of them is set).
struct SharedWith {
    QString personnel;   // P_Code of Personnel
    QString shareholder; // Sh_Code of SahamDaran
};

// Gives the party an account under each heading of its kind it has none under yet: the account of the
// employee or shareholder under that heading when there is one, else a new account named after the
// party. Answers 0, or GuyHeadingPosted when a heading carries voucher lines of its own, GuyAccountFailed
// when an account could not be made (no heading set, the heading's children are full): New_Guy's codes.
int layOutPartyAccounts(engine::Connection& db, const QString& code, const QString& name, int kind,
                        const SharedWith& shared = {});
// The same for the headings given (the card headings of a card's holder, say).
int layOutAccountsUnder(engine::Connection& db, const QString& code, const QString& name,
                        const QStringList& headings, const SharedWith& shared = {});

// The party's account documents use: under the first heading of its kind; empty when it has none.
QString partyAccount(engine::Connection& db, const QString& code, int kind);

// True when the opening voucher exists and is final.
bool openingVoucherFinal(engine::Connection& db);
// The company's opening-capital account when it is set and postable; empty otherwise.
QString openingCapitalAccount(engine::Connection& db);

// Posts the opening balance into the opening voucher (made when missing): the party's line on its side
// and the capital line opposite, both remembered in Guys_OpenLine. Answers 0 or the refusal of a voucher
// procedure (negative).
int postOpeningBalance(engine::Connection& db, const QString& code, const QString& name, int kind,
                       qint64 amount, bool creditor);
// Takes back the party's opening lines. Answers 0 or the refusal of D_Sanad_Record.
int takeBackOpeningBalance(engine::Connection& db, const QString& code);
bool hasOpeningLines(engine::Connection& db, const QString& code);

// Unlinks every account of the party and removes from the chart those that are its own alone (not an
// employee's or a shareholder's) and carry no lines.
void removePartyAccounts(engine::Connection& db, const QString& code);

} // namespace server::parties
