#pragma once

// The goods' own accounts under a heading (KalaAcc): line-by-line posting debits and credits each item on
// its account under the invoice heading, and the opening stock under perpetual inventory debits the same
// inventory account the issuing credits with the cost of sales.

#include "server/engine/Connection.h"

#include <QHash>
#include <QStringList>

namespace server::stock
{

// The item's account under `heading`, made on first use (the next child code, the item's name) inside the
// caller's transaction; empty when the heading cannot take it.
QString itemAccountUnder(engine::Connection& db, const QString& heading, const QString& kCode);
// The postable accounts the items `kCodes` have under `heading` already, read at once: item code to
// account. An item missing from the answer goes through itemAccountUnder.
QHash<QString, QString> itemAccountsUnder(engine::Connection& db, const QString& heading,
                                          const QStringList& kCodes);

// itemAccountUnder of each of `kCodes` (distinct), the ones that exist read at once and the others made in
// the codes' order: item code to account, an item the heading cannot take missing from the answer.
QHash<QString, QString> itemAccountsMadeUnder(engine::Connection& db, const QString& heading,
                                              const QStringList& kCodes);

// A postable account a settings table names in `column` (AutoCode, AutoHesab); empty when unset or not
// postable. Program constants only: neither name comes from a caller.
QString settingAccount(engine::Connection& db, const char* table, const char* column);

// The heading a settings table names in `column`, trimmed; empty when unset.
QString settingHeading(engine::Connection& db, const char* table, const char* column);

// Under perpetual inventory, the account that carries an item's stock value, the one sales credit with
// their cost: Acc_Kh_Kolly in summary posting, the item's own account under Acc_KH line by line. Empty
// when the settings name none.
QString perpetualInventoryAccount(engine::Connection& db, const QString& kCode);
// The same for each of `kCodes` (distinct) at once; an item without one is missing from the answer.
QHash<QString, QString> perpetualInventoryAccounts(engine::Connection& db, const QStringList& kCodes);

// True when the year keeps a perpetual inventory (Accountingkind 0 of its company).
bool perpetualInventory(engine::Connection& db);

} // namespace server::stock
