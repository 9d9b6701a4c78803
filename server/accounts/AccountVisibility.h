#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// The per-user visibility of accounts: the `Vi_Acc` list of the user's `Users` row, "ALL" or a comma
// list of codes. A code is visible only when it is itself listed; a listed heading does not open its
// children. A user without a row (or a deleted one) sees no account at all: a missing row must not
// widen what anyone sees.
//
// The condition names the parameter :Vi_User; bind it with visibilityParams. `codeColumn` is a column
// reference written by the program ("A.Acc_Code"), never user text.
QString visibleAccountCondition(const QString& codeColumn);
// The bound user code; a code that is not a number binds NULL, which matches no user.
engine::Params visibilityParams(const QString& userCode, engine::Params more = {});

bool isAccountVisible(engine::Connection& db, const QString& userCode, const QString& accCode);
// The postable-account test of every voucher-line entry: visible, level 3 or 4, without children.
bool isVisiblePostable(engine::Connection& db, const QString& userCode, const QString& accCode);

// The rows of a level view (1 V_Groh, 2 V_Koll, 3 V_Moein, 4 V_Tafzil) the user sees, ordered by code;
// narrowed to the children of `parent` when it is not empty.
engine::ResultSet visibleLevelAccounts(engine::Connection& db, const QString& userCode, int level,
                                       const QString& parent = {});

} // namespace server::accounts
