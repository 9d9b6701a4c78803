#pragma once

#include "server/engine/Connection.h"

namespace server::core
{

// N_UserActivity and Pr_HistoryLog: the audit rows of the year database.
void registerActivityProcedures();

// Writes one activity row (Ac_Kind 1 create, 2 change, 3 delete, 4 view) dated now, inside the caller's
// transaction: a document procedure records its own change with the change itself.
void writeUserActivity(engine::Connection& db, int userId, int kind, const QString& desc,
                       const QString& refNu);

// The user code of the connection's session; empty when the session names none.
QString sessionUserCode(engine::Connection& db);

// RETURN_VALUE codes of the two procedures, in the order they are checked. N_UserActivity answers the
// new row's key.
enum ActivityResult {
    ActivityNoUser = -2,     // no user given
    ActivityBadKind = -1,    // Ac_Kind is not 1 create, 2 change, 3 delete or 4 view
    PriceHistoryNoItem = -1, // no item code given
    PriceHistoryLogged = 1,
};

} // namespace server::core
