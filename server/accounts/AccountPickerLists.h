#pragma once

// The statements of the account pickers: the tree and the list of postable accounts, the level search,
// and the detail-account pickers' lists of expense centres, parties and their accounts. Every account
// list carries the user's account visibility; every value (the user, prefixes, owner codes) is bound.

#include "server/engine/Connection.h"

#include <QStringList>

namespace server::accounts
{

struct PickerStatement {
    QString sql;
    engine::Params params;
};

// The tree: every visible account with its parent, its path pieces and true_code ('1' postable).
// Accounts filed under a heading of entity 101 (goods and invoices: the accounts the invoice procedures
// create) are left out; groups, whose P_Code is NULL, always stay. With `parentFirstDigits` only the
// accounts whose parent code begins with one of those digits are kept (each digit bound); with
// `parentCode` only the children of that heading, with `parentPrefix` only accounts whose parent code
// begins with it (both bound). Ordered by code.
PickerStatement accountTreeStatement(const QString& userCode, const QStringList& parentFirstDigits = {},
                                     const QString& parentCode = {}, const QString& parentPrefix = {});

// The company's inventory accounting kind: 0 perpetual, 1 periodic. Read from the master database's
// Co_Options row of the company that owns `yearDbName`; NULL or no row counts as 1.
int accountingKind(engine::Connection& db, const QString& yearDbName);

// The code prefixes the list view leaves out: the purchase and sales accounts' parents (perpetual) or
// groups (periodic), from AutoCode's Acc_KH and Acc_FO. An empty AutoCode entry gives an empty prefix.
struct ListExclusions {
    QString purchasePrefix;
    QString salesPrefix;
};
ListExclusions listExclusions(engine::Connection& db, int accountingKind);

// The list view: every visible postable account outside the excluded prefixes, with its parent's name.
PickerStatement accountListStatement(const QString& userCode, const ListExclusions& exclusions);

// The level search. `level` 1..4 lists that level, 0 every level; `prefix` narrows levels 2, 3 and 4 to
// the codes whose first 1, 4 or 8 characters equal it (ignored for levels 0 and 1).
PickerStatement levelSearchStatement(const QString& userCode, int level, const QString& prefix);

// Every expense centre; the detail accounts attached to one centre.
PickerStatement expenseCentresStatement();
PickerStatement expenseCentreAccountsStatement(const QString& userCode, const QString& centreCode);

// The parties the user may see (Vi_Guys; an empty list sees all); the accounts of one party.
PickerStatement partiesStatement(const QString& userCode);
PickerStatement partyAccountsStatement(const QString& userCode, const QString& guyCode);

} // namespace server::accounts
